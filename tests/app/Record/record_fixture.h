// The recording screens on the binding stand-in: the dialogs' fixture with the set's clock at
// a known time and helpers to read texts and send the middleware's results.
#pragma once

#include "app/Common/Events.h"
#include "app/Record/RecordListDialogs.h"
#include "app/Record/TimeshiftStatus.h"
#include "app/Record/USBDisk.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace record_test {

using binding_test::Ascii;

// Monday, January 3 2011, 09:30:00.
inline HGL_LOCAL_TIME Morning(int32_t hour = 9, int32_t minute = 30, int32_t second = 0) {
    HGL_LOCAL_TIME t{};
    t.sec = second;
    t.min = minute;
    t.hour = hour;
    t.mday = 3;
    t.mon = 0;
    t.year = 111;
    t.wday = 1;
    return t;
}

class RecordTest : public binding_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        sim::hgl::SetLocalTime(Morning());
        // The screens sit on a focused path as on the set, so that rows report their focus.
        host_->OnSetFocus(n_);
        host_->UpdateFocus(true);
    }
    static std::string Text(Views::Text* t) { return Ascii(t->OnGetString()); }
    template <class E> static void Send(Core::Group* form, E* e) {
        form->DispatchEvent(e);
        Pass();
    }
};

} // namespace record_test
