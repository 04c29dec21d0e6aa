#include "app/MainApp.h"

JQ_CLASS_TABLE(MainApp::Root, "MainApp::Root")

namespace MainApp {

Root::Root(XObject* owner, intptr_t arg) : Core::Root(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 960, 540));
}

int32_t Root::SetTV101State(int32_t state) {
    tv101_.store(state == 1, std::memory_order_relaxed);
    return 0;
}

// No screen subsystem is attached yet, so nothing is open and nothing animates.
bool Root::HasUIOnScreen() { return false; }

bool Root::IsAnimationActive() { return false; }

} // namespace MainApp
