// The timer editor's fixture: the overlays on the application's binding over the simulated set's
// world (channels, guide, clock at Monday 2024-03-04 19:30, 32 cleared timer slots).
#pragma once

#include "app/Record/RecordOptionsDialog.h"
#include "app/Record/RecordTimerDialog.h"
#include "app/Record/RecordTimerDuration.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/sim/world.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

#include <string>

namespace record_timer_test {

class RecordTimerTest : public binding_test::OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        sim::world::Load();
        sim::hgl::SetAutoAcquire(false);
        w = Lock(MainApp::TheWrapper());
        w->OnSetRoot(root_);
        w->Initialize();
        ASSERT_EQ(w->SetChannel(5, 1, true, true), 0);
        Pass();
        sim::ClearCalls();
    }
    void TearDown() override {
        w = nullptr;
        OverlaysTest::TearDown();
    }

    static std::string Ascii(XString s) {
        std::string out;
        for (int32_t i = 0; i < JqGetStringLength(s); ++i)
            out += char(s[i]);
        return out;
    }
    static std::string Text(SkinBin::Button* b) { return Ascii(b->OnGetText()); }
    static HGL_TIMER_RECORD Stored(int32_t id) {
        HGL_TIMER_RECORD r{};
        EXPECT_TRUE(sim::hgl::TimerRecord(id, &r));
        return r;
    }
    static void SetNow(int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min) {
        HGL_LOCAL_TIME t{};
        t.year = year - 1900, t.mon = mon - 1, t.mday = day, t.hour = hour, t.min = min;
        sim::hgl::SetLocalTime(t);
    }

    // The editor as the Record menu's manual-timer item opens it, on the first free timer.
    Record::RecordTimerDialog* OpenManual() {
        if (w->GetFirstAvailableTimerId() < 0)
            return nullptr;
        auto* e = Open<Record::RecordTimerDialog>(Record::kSourceTimer, Constants::MSG_FROM_NONMENUSYSTEM);
        if (!e)
            return nullptr;
        e->OnSetIsUpdate(false);
        e->ApplySourceType();
        Pass();
        return e;
    }
    // The editor as the guide opens it for a later programme (minutes long, at the start given).
    Record::RecordTimerDialog* OpenGuide(int32_t hour, int32_t minute, int32_t minutes) {
        if (w->GetFirstAvailableTimerId() < 0)
            return nullptr;
        auto* e = Open<Record::RecordTimerDialog>(Record::kSourceGuide, Constants::MSG_FROM_NONMENUSYSTEM);
        if (!e)
            return nullptr;
        e->OnSetPrevState(nullptr);
        e->OnSetNextState(nullptr);
        e->OnSetIsShortcut(false);
        auto* start = JqNew<Structures::LocalTime>();
        start->year = 124, start->mon = 2, start->day = 4, start->hour = hour, start->min = minute;
        e->StartTime = start;
        e->DurationSeconds = minutes * 60;
        e->ApplySourceType();
        Pass();
        return e;
    }
    static bool IsOpen(Core::Group* form) { return form->OwnerGroup() != nullptr; }

    SkinBin::Wrapper* w = nullptr;
};

} // namespace record_timer_test
