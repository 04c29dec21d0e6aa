// MainApp::Root: the root view of the GUI, 960 x 540, made once per power-on by the GUI
// thread. This is the part the GUI loop and the command thread call: the TV-application
// state, whether anything is on screen, and whether an animation runs.
#pragma once

#include <atomic>

#include "kit/units/Core/Root.h"

namespace MainApp {

class Root : public Core::Root {
    JQ_CLASS(Root, Core::Root)
public:
    Root(XObject* owner, intptr_t arg);

    // The TV application is active (1) or an embedded application has the screen (0); returns 0.
    // Also called by the command thread: it only stores the flag.
    int32_t SetTV101State(int32_t state);
    bool TV101State() const { return tv101_.load(std::memory_order_relaxed); }
    // True while any screen is open.
    bool HasUIOnScreen();
    // True while an effect is in progress.
    bool IsAnimationActive();

private:
    std::atomic<bool> tv101_{false};
};

} // namespace MainApp
