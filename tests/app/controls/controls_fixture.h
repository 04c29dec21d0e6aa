// Controls tests: the views fixture (DirectFB on the set's panel, bitmaps from pixels, a
// root), slot recorders and a form under a root to hold the controls.
#pragma once

#include <string>
#include <vector>

#include "app/Controls/Primitives.h"
#include "tests/kit/units_views/view_fixture.h"

namespace controls_test {

using namespace kit_test; // colours and bitmaps of the views fixture

// Counts the signals of the slots made from it and keeps their senders.
class Recorder : public XObject {
    JQ_CLASS(Recorder, XObject)
public:
    Recorder(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Hit(XObject* sender) {
        senders.push_back(sender);
        ++count;
    }
    XSlot Slot() { return JqSlot<&Recorder::Hit>(this); }
    int count = 0;
    std::vector<XObject*> senders;
};

class ControlsTest : public kit_test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        root = MakeRoot();
        form = JqNew<Primitives::KeyRoutingForm>();
        form->OnSetBounds(JqNewRect(0, 0, 960, 540));
        root->Add(form, 0);
        root->OnSetFocus(form);
        rec = Lock(JqNew<Recorder>());
    }
    // Delivers a key down the root's focus path, as the GUI loop does.
    XObject* Press(uint16_t code, bool down = true) { return root->DispatchEvent(Key(code, down)); }
    // Runs passes until no signal is left posted.
    static void Settle() {
        for (int i = 0; i < 8 && JqAnyPendingSignals(); ++i)
            RunPass();
    }
    // The text of a runtime string, as ASCII.
    static std::string Ascii(XString s) {
        std::string out;
        for (int32_t i = 0; i < JqGetStringLength(s); ++i)
            out += char(JqGetStringChar(s, i));
        return out;
    }

    kit_test::ProbeRoot* root{};
    Primitives::KeyRoutingForm* form{};
    Recorder* rec{};
};

} // namespace controls_test
