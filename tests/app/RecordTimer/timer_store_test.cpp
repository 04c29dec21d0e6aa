// The stand-in's files of the timers and schedules: what one set wrote, the next one reads; a
// damaged file is refused whole.
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class TimerStoreTest : public testing::Test {
protected:
    void SetUp() override { sim::Reset(); }
    void TearDown() override { sim::Reset(); }
    testing_support::TempDir dir_;
};

TEST_F(TimerStoreTest, KeptTimersAndSchedulesComeBackAfterAReset) {
    ASSERT_TRUE(sim::hgl::UseTimerStore(dir_.path()));
    ASSERT_TRUE(sim::db::UseStore(dir_.path()));
    sim::hgl::FillFreeTimerSlots();
    HGL_TIMER_RECORD r{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &r));
    r.duration = 1234;
    ASSERT_EQ(HGL_SetTimer(7, &r), 0);
    DB_SCHEDULED_DATA d{};
    d.year = 124, d.mon = 2, d.mday = 4, d.hour = 20;
    std::snprintf(d.title, sizeof d.title, "News");
    ASSERT_EQ(DB_Insert_Scheduled_Data(7, &d), 0);
    ASSERT_EQ(DB_CheckOut_Timer(7), 0);

    sim::Reset(); // the set is off: nothing in memory, no file in use
    HGL_TIMER_RECORD none{};
    EXPECT_FALSE(sim::hgl::TimerRecord(7, &none));
    EXPECT_TRUE(sim::db::Schedules().empty());

    ASSERT_TRUE(sim::hgl::UseTimerStore(dir_.path()));
    ASSERT_TRUE(sim::db::UseStore(dir_.path()));
    HGL_TIMER_RECORD back{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &back));
    EXPECT_EQ(back.duration, 1234);
    ASSERT_TRUE(sim::hgl::TimerRecord(31, &back)) << "every slot was kept";
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_STREQ(sim::db::Schedules()[0].title, "News");
    EXPECT_TRUE(sim::db::CheckedOut(7));
    // A new schedule gets an id of its own, after the kept one.
    ASSERT_EQ(DB_Insert_Scheduled_Data(8, &d), 0);
    EXPECT_GT(sim::db::Schedules()[1].scheduleId, sim::db::Schedules()[0].scheduleId);
}

TEST_F(TimerStoreTest, DamagedFilesAreRefusedWhole) {
    const struct {
        const char* file;
        std::string bytes;
    } files[] = {
        {"/hgl_timers.dat", "TVTIMER1\x05\x00\x00\x00short"},     // fewer records than it says
        {"/hgl_timers.dat", std::string("TVTIMER2\0\0\0\0", 12)}, // another format
        {"/db_schedules.dat", std::string("TVSCHED1\0\0\0\0\x20\0\0\0\x01\0\0\0", 20)}, // no record
        {"/db_schedules.dat", "garbage"},
    };
    for (const auto& f : files) {
        sim::Reset();
        std::ofstream(dir_.path() + f.file, std::ios::binary) << f.bytes;
        const bool timers = std::string(f.file) == "/hgl_timers.dat";
        EXPECT_FALSE(timers ? sim::hgl::UseTimerStore(dir_.path()) : sim::db::UseStore(dir_.path()))
            << f.file;
        HGL_TIMER_RECORD r{};
        EXPECT_FALSE(sim::hgl::TimerRecord(0, &r));
        EXPECT_TRUE(sim::db::Schedules().empty());
        std::remove((dir_.path() + f.file).c_str());
    }
}

} // namespace
