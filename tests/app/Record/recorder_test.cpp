// The middleware stand-in's recorder: recordings that grow with the clock, the time-shift
// buffer and position under the transport keys, and the disk's format and speed test whose
// results a test scripts.
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

struct Seen {
    uint32_t event;
    std::vector<uint8_t> data;
};
std::mutex g_seenLock;
std::vector<Seen> g_seen;

void Collect(uint32_t, uint32_t event, const void* data, uint32_t size) {
    std::lock_guard<std::mutex> l(g_seenLock);
    const auto* b = static_cast<const uint8_t*>(data);
    g_seen.push_back({event, std::vector<uint8_t>(b, b + size)});
}

// Copies the bytes with memcpy, since the offset need not be aligned for an int32_t. A word that
// would run past the payload reads as 0, the same as a stored zero.
int32_t WordAt(const std::vector<uint8_t>& d, size_t offset) {
    int32_t v = 0;
    if (d.size() >= offset + 4)
        std::memcpy(&v, d.data() + offset, 4);
    return v;
}

constexpr const char* kMount = "/mnt/usb/sda1";

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        // Events an earlier test raised are delivered on the stand-in's thread: none of them
        // may be counted here.
        ASSERT_TRUE(sim::hgl::WaitDelivered(10000));
        {
            std::lock_guard<std::mutex> l(g_seenLock);
            g_seen.clear();
        }
        // Subscribed after the list is emptied, so that what a test finds there was raised during
        // that test.
        ASSERT_EQ(HGL_SubscribeEventClient(&Collect, 0), 0);
        sim::hgl::SetUsbDisk(true, kMount, "vfat", 2000000, 1000000);
        sim::hgl::SetGuideNow(1294047000);
    }
    void TearDown() override {
        HGL_UnsubscribeEventClient(&Collect, 0);
        sim::Reset();
    }
    // Waits before taking the lock: Collect needs the same lock to finish a delivery, so waiting
    // while holding it would stall until the timeout. The list is returned by value, so the caller
    // reads it without the lock.
    static std::vector<Seen> Events() {
        EXPECT_TRUE(sim::hgl::WaitDelivered(10000));
        std::lock_guard<std::mutex> l(g_seenLock);
        return g_seen;
    }
    static int32_t TvState() { return sim::hgl::Value("_TV_State", 0); }
};

TEST_F(RecorderTest, TimeshiftBufferAndPositionFollowTheClockAndTheKeys) {
    sim::hgl::SetUsbDisk(false);
    EXPECT_NE(HGL_TIMESHIFT_START(), 0) << "no buffer without a disk";
    sim::hgl::SetUsbDisk(true, kMount, "vfat", 2000000, 1000000);
    ASSERT_EQ(HGL_TIMESHIFT_START(), 0);
    EXPECT_EQ(TvState(), 2);
    // code is a transport key, 0 for none, followed by seconds on the clock; the rest is the
    // status expected afterwards. Rate n is a speed of 2 to the power n - 1 here. In the fourth
    // row rate 3 moves the position 5 * 4 = 20 s, from 30 to 50, while the buffer grows by 5 s.
    struct Step {
        int32_t code, seconds;
        int32_t buffered, position, rate, state;
    } steps[] = {
        {0, 60, 60, 0, 1, 1},       // paused: the buffer fills, the picture stays
        {104, 10, 70, 10, 1, 2},    // play at x1
        {110, 10, 80, 30, 2, 3},    // fast forward x2
        {110, 5, 85, 50, 3, 3},     // x4
        {110, 100, 185, 185, 1, 2}, // caught up with live TV: plays on
        {109, 10, 195, 165, 2, 5},  // fast backward x2
        {109, 100, 295, 0, 3, 5},   // stops at the start of the buffer
        {102, 0, 295, 0, 1, 2},
    };
    // The rows build on one another and cannot be reordered. In the fifth, even x4 would take the
    // position to 50 + 400, past the live edge, so it stops at 185 and the state returns to play
    // at x1. In the seventh, 165 - 400 stops at 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code * 1000 + s.seconds);
        if (s.code) {
            ASSERT_EQ(Timeshift_KeyProc(s.code), 0);
        }
        sim::hgl::AdvanceRecorder(s.seconds);
        const HGL_TIMESHIFT_STATUS t = sim::hgl::TimeshiftStatus();
        EXPECT_EQ(t.values[0], s.buffered);
        EXPECT_EQ(t.values[1], s.position);
        EXPECT_EQ(t.values[2], s.rate);
        EXPECT_EQ(t.values[5], s.state);
    }
    HGL_TIMESHIFT_STATUS asked{};
    ASSERT_EQ(HGL_TimeShifting_Status_Check(0, &asked), 0);
    EXPECT_EQ(asked.values[0], 295);
    ASSERT_EQ(HGL_TIMESHIFT_STOP(), 0);
    EXPECT_EQ(TvState(), 1);
    EXPECT_FALSE(sim::hgl::RecorderCalls().timeshifting);
}

TEST_F(RecorderTest, ARecordingGrowsOnTheClockAndBecomesAShow) {
    ASSERT_EQ(HGL_RECORDING_START(1, 7, 1, 0), 0);
    EXPECT_NE(HGL_RECORDING_START(1, 9, 1, 0), 0) << "one recording per tuner";
    EXPECT_EQ(sim::hgl::Value("_TV_State", 1), 3);
    ASSERT_EQ(sim::hgl::RecordedShows().size(), 1u);
    const HGL_RECORDED_SHOW started = sim::hgl::RecordedShows()[0];
    EXPECT_EQ(started.status, sim::hgl::kShowRecording);
    EXPECT_EQ(started.startSeconds, 1294047000);
    // 0 means the file exists and is still empty; a file that is gone gives -1, as after the
    // delete below.
    EXPECT_EQ(sim::hgl::FileSize(started.path), 0);
    // Two advances of 30 s must add up to 60 s, which gives an end of 1294047000 + 60 and a file
    // of 60 * 1500000 = 90000000 bytes.
    sim::hgl::AdvanceRecorder(30);
    sim::hgl::AdvanceRecorder(30);
    HGL_RECORDED_SHOW now{};
    ASSERT_EQ(HGL_Get_Recorded_Show(started.id, &now), 0);
    EXPECT_EQ(now.duration, 60);
    EXPECT_EQ(now.endSeconds, 1294047060);
    EXPECT_EQ(sim::hgl::FileSize(started.path), 60 * 1500000LL);
    EXPECT_NE(HGL_Delete_Recorded_Show(started.id), 0) << "not while it records";
    ASSERT_EQ(HGL_RECORDING_STOP(1), 0);
    EXPECT_EQ(sim::hgl::Value("_TV_State", 1), 1);
    ASSERT_EQ(HGL_Get_Recorded_Show(started.id, &now), 0);
    EXPECT_EQ(now.status, sim::hgl::kShowRecorded);
    sim::hgl::AdvanceRecorder(60);
    ASSERT_EQ(HGL_Get_Recorded_Show(started.id, &now), 0);
    EXPECT_EQ(now.duration, 60) << "a finished show keeps its length";
    ASSERT_EQ(HGL_Delete_Recorded_Show(started.id), 0);
    EXPECT_TRUE(sim::hgl::RecordedShows().empty());
    EXPECT_EQ(sim::hgl::FileSize(started.path), -1);
    EXPECT_NE(HGL_Delete_Recorded_Show(started.id), 0);
    EXPECT_NE(HGL_RECORDING_STOP(1), 0);
}

TEST_F(RecorderTest, FormatAnswersAsScriptedAndEmptiesOnlyTheDisk) {
    testing_support::TempDir dir;
    const std::string disk = dir.path() + "/disk";
    std::filesystem::create_directories(disk + "/Recordings");
    std::ofstream(disk + "/Recordings/a.ts") << "x";
    std::ofstream(dir.path() + "/beside.txt") << "kept";
    sim::hgl::SetUsbDiskFolder(disk);
    sim::hgl::SetFile(std::string(kMount) + "/Recordings/a.ts", 100);
    sim::hgl::SetFile("/mnt/other/b.ts", 100);
    HGL_RECORDED_SHOW show{};
    show.id = 5;
    sim::hgl::SetRecordedShows({show});

    // The scripted result is taken when a format starts, so a script must be set before its start.
    // Three starts follow: one fails with 7, one stays silent and one succeeds.
    sim::hgl::SetUsbFormatResult(7);
    ASSERT_EQ(HGL_USB_Format_Start(), 0);
    sim::hgl::SetUsbFormatResult(0, /*answers=*/false);
    ASSERT_EQ(HGL_USB_Format_Start(), 0);
    EXPECT_TRUE(std::filesystem::exists(disk + "/Recordings/a.ts"))
        << "a failed or silent format keeps the files";
    EXPECT_EQ(sim::hgl::RecordedShows().size(), 1u);
    sim::hgl::SetUsbFormatResult(0);
    ASSERT_EQ(HGL_USB_Format_Start(), 0);
    const auto seen = Events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event, sim::hgl::kEventUsbFormat);
    EXPECT_EQ(WordAt(seen[0].data, 0), 7);
    // This is the third format's answer: the silent second one raised no event, so three starts
    // leave two events.
    EXPECT_EQ(WordAt(seen[1].data, 0), 0);
    EXPECT_EQ(sim::hgl::RecorderCalls().formats, 3);
    EXPECT_TRUE(std::filesystem::is_directory(disk));
    EXPECT_TRUE(std::filesystem::is_empty(disk));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/beside.txt"));
    EXPECT_EQ(sim::hgl::FileSize(std::string(kMount) + "/Recordings/a.ts"), -1);
    EXPECT_EQ(sim::hgl::FileSize("/mnt/other/b.ts"), 100);
    EXPECT_TRUE(sim::hgl::RecordedShows().empty());

    sim::hgl::SetUsbDisk(false);
    EXPECT_NE(HGL_USB_Format_Start(), 0);
}

TEST_F(RecorderTest, SpeedTestReportsTheScriptedResult) {
    sim::hgl::SetUsbSpeedResult(0, 12.7);
    ASSERT_EQ(HGL_USB_Test(), 0);
    // Replacing the script at once leaves the first test's answer as it was, and the abort after
    // the second start does not withdraw its event, so both results arrive.
    sim::hgl::SetUsbSpeedResult(3, 0);
    ASSERT_EQ(HGL_USB_Test(), 0);
    ASSERT_EQ(HGL_USB_Test_Abort(), 0);
    const auto seen = Events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event, sim::hgl::kEventPerfStatus);
    // In this payload the status is the word at 4, the disk's two sizes follow at 8 and 12, the
    // speed is a double at 16 and the file system name starts at 24.
    EXPECT_EQ(WordAt(seen[0].data, 4), 0);
    EXPECT_EQ(WordAt(seen[0].data, 8), 2000000);
    EXPECT_EQ(WordAt(seen[0].data, 12), 1000000);
    double speed = 0;
    ASSERT_GE(seen[0].data.size(), 24u);
    std::memcpy(&speed, seen[0].data.data() + 16, sizeof speed);
    EXPECT_DOUBLE_EQ(speed, 12.7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(seen[0].data.data() + 24)), "vfat");
    EXPECT_EQ(WordAt(seen[1].data, 4), 3);
    EXPECT_EQ(sim::hgl::RecorderCalls().speedTests, 2);
    EXPECT_EQ(sim::hgl::RecorderCalls().speedAborts, 1);
}

} // namespace
