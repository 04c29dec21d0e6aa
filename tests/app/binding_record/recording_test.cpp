/*
 * Exercises the recording side of the wrapper: packed file sizes, file deletion, USB disk status,
 * record and timeshift commands, and tuner queries. A test prepares the simulated HGL layer with
 * setters or injected failures, calls w_, then compares the answer and the log of simulated calls.
 * The log grows in call order, so several tests clear it between steps to keep setup calls out of
 * a comparison.
 */
#include "platform/hgl/hgl_record_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

using RecordingTest = BindingTest;

TEST_F(RecordingTest, FileSizeIsPackedByMagnitude) {
    // The unit is in the top two bits. Up to 0xFFFFF the value is plain bytes; with bit 30 it
    // counts KiB, so 5000000 gives 4882; with bit 31 it counts MiB, so 4 GiB plus 3 MiB gives 4096
    // + 3 = 4099.
    struct Case {
        int64_t bytes;
        uint32_t packed;
    } cases[] = {
        {1000, 1000},
        {0xFFFFF, 0xFFFFF},
        {5000000, (5000000 >> 10) | 0x40000000u},
        {0x3FFFFFFF, (0x3FFFFFFF >> 10) | 0x40000000u},
        {int64_t(1) << 30, 1024u | 0x80000000u},
        {(int64_t(1) << 32) + (int64_t(3) << 20), ((1u << 12) | 3u) | 0x80000000u},
        {int64_t(uint64_t(0xFFFFFFFF00000007ull)), 7u}, // negative high word: the low word as it is
    };
    for (const auto& c : cases) {
        sim::hgl::SetFile("/mnt/usb/show.ts", c.bytes);
        // The cast compares bit patterns, because a result with bit 31 set does not fit a positive
        // 32-bit int.
        EXPECT_EQ(uint32_t(w_->GetFileSize(S("/mnt/usb/show.ts"))), c.packed) << c.bytes;
    }
    // The 7 is left over from the last row of the table, so that row has to stay last.
    EXPECT_EQ(w_->GetFileSize(S("file:///mnt/usb/show.ts")), 7) << "the scheme is dropped";
    sim::hgl::SetFile("/mnt/file:///x", 9);
    EXPECT_EQ(w_->GetFileSize(S("/mnt/file:///x")), 9) << "a scheme inside the path stays";
}

TEST_F(RecordingTest, FilePathsThatCannotBePassedAreRefused) {
    // 255 characters in all, the longest path that is accepted.
    const std::string longest = "/" + std::string(254, 'a');
    sim::hgl::SetFile(longest, 10);
    EXPECT_EQ(w_->GetFileSize(S(longest.c_str())), 10);
    // The query above was logged; without this the check for no HGL_ calls would fail.
    sim::ClearCalls();

    EXPECT_EQ(w_->GetFileSize(S("")), -1);
    EXPECT_EQ(w_->DeleteFile(S("")), -1);
    // One character more would be cut to the name of the file above.
    EXPECT_EQ(w_->GetFileSize(S((longest + "b").c_str())), -1);
    EXPECT_EQ(w_->DeleteFile(S((longest + "b").c_str())), -1);
    // Both kinds of bad path are turned away in the wrapper, before the layer below is called.
    EXPECT_TRUE(Calls("HGL_").empty());
    // The scheme does not count towards the limit: 262 characters go in and 255 are left once it
    // is dropped.
    EXPECT_EQ(w_->DeleteFile(S(("file://" + longest).c_str())), 0);
    EXPECT_EQ(sim::hgl::DeletedFiles(), std::vector<std::string>{longest});
}

TEST_F(RecordingTest, FailedFileSizeQueryIsMinusOneWhateverTheCode) {
    sim::hgl::SetFile("/a", 100);
    for (int rc : {1, 2, -3}) {
        // Fails the first such call made from here on, so it has to be armed again in each round.
        sim::Fail("HGL_Get_File_Size", 1, rc);
        EXPECT_EQ(w_->GetFileSize(S("/a")), -1) << rc;
    }
    EXPECT_EQ(w_->GetFileSize(S("/missing")), -1);
}

// Every focus move of a browser asks a size: the stand-in keeps the most recent paths only.
TEST_F(RecordingTest, PathsAskedForAreKeptAsASmallRing) {
    // With 44 paths more than fit, /f0 to /f43 drop out and /f44 becomes the oldest one kept.
    constexpr size_t kExtra = 44;
    for (size_t i = 0; i < sim::hgl::kAskedFilesCapacity + kExtra; ++i)
        w_->GetFileSize(S(("/f" + std::to_string(i)).c_str()));
    const std::vector<std::string> asked = sim::hgl::AskedFiles();
    ASSERT_EQ(asked.size(), sim::hgl::kAskedFilesCapacity);
    EXPECT_EQ(asked.front(), "/f" + std::to_string(kExtra));
    EXPECT_EQ(asked.back(), "/f" + std::to_string(sim::hgl::kAskedFilesCapacity + kExtra - 1));
}

TEST_F(RecordingTest, AMediumsFileHasTheSizeOfTheFileBehindIt) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tv-size-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sub");
    // The temporary stream closes at the end of this statement, so all five bytes are on disk
    // before the size is asked.
    std::ofstream(dir / "clip.avi", std::ios::binary) << "12345";
    // Maps a path of the medium to a host file. The prefix is 12 characters long, so substr(12)
    // leaves "clip.avi"; an empty answer means there is no file behind the path.
    sim::hgl::SetMediaFiles([&](const std::string& path) {
        return path.rfind("/media/usba/", 0) == 0 ? (dir / path.substr(12)).string() : std::string();
    });
    EXPECT_EQ(w_->GetFileSize(S("/media/usba/clip.avi")), 5);
    EXPECT_EQ(w_->GetFileSize(S("/media/usba/none.avi")), -1);
    EXPECT_EQ(w_->GetFileSize(S("/media/usba/sub")), -1) << "a folder has no size";
    EXPECT_EQ(w_->GetFileSize(S("/elsewhere/clip.avi")), -1);
    // The callback holds dir by reference, so it is taken out before dir goes out of scope. The
    // same path then has no size any more.
    sim::hgl::SetMediaFiles(nullptr);
    EXPECT_EQ(w_->GetFileSize(S("/media/usba/clip.avi")), -1);
    std::filesystem::remove_all(dir);
}

TEST_F(RecordingTest, UsbDiskStatus) {
    SkinBin::USBDiskStatus* none = w_->GetUSBDiskStatus();
    EXPECT_EQ(none->Mounted, 0);
    EXPECT_EQ(Text(none->MountPoint), u"---");
    EXPECT_EQ(Text(none->FileSystem), u"---");
    EXPECT_EQ(none->TotalMiB, 0);
    EXPECT_EQ(none->FreeMiB, 0);
    EXPECT_EQ(w_->IsUSBDiskMounted(), 0);
    // With no disk mounted the space query is skipped, and the sizes stay 0.
    EXPECT_TRUE(Calls("HGL_CheckUSB_Space").empty());

    // Sizes go in as KiB and are rounded down to MiB: the extra 1023 KiB vanish, and 2048 KiB
    // become 2.
    sim::hgl::SetUsbDisk(true, "/mnt/usb1", "vfat", 8 * 1024 * 1024 + 1023, 2048);
    SkinBin::USBDiskStatus* disk = w_->GetUSBDiskStatus();
    EXPECT_EQ(disk->Mounted, 1);
    EXPECT_EQ(Text(disk->MountPoint), u"/mnt/usb1");
    EXPECT_EQ(Text(disk->FileSystem), u"vfat");
    EXPECT_EQ(disk->TotalMiB, 8 * 1024);
    EXPECT_EQ(disk->FreeMiB, 2);
    EXPECT_EQ(w_->IsUSBDiskMounted(), 1);
    sim::FailAlways("HGL_Get_USB_MountPoint", 1);
    EXPECT_EQ(w_->IsUSBDiskMounted(), 0);
}

TEST_F(RecordingTest, RecordAndTimeshiftCallsPassTheirArguments) {
    auto* channel = JqNew<Structures::VirtualChannel>();
    channel->Major = 7;
    channel->Minor = 2;
    w_->StartRecord(1, channel);
    w_->StopRecord(1);
    w_->SetTimerRecordValid(1, 2, 3, 4);
    w_->SetSourceRecord(5);
    // An empty filter matches the whole log, so order and extra calls count too. The first two
    // arguments of SetTimerRecordValid arrive swapped, as 2 1 3 4, and SetSourceRecord gets a
    // leading 0.
    EXPECT_EQ(Calls(""), (std::vector<std::string>{
                             "HGL_RECORDING_START 1 7 2 0",
                             "HGL_Update_Scheduled_Show_Status 1 3",
                             "HGL_CheckIn_TimerId 1",
                             "HGL_RECORDING_STOP 1",
                             "HGL_Set_Timer_Record_Valid 2 1 3 4",
                             "hgl_setsource_record 0 5",
                         }));
    sim::ClearCalls();
    // Keys 0 to 7 map to the codes 102 to 115 listed below, in no numeric order. The two outside
    // the range, -1 and 8, are still sent, as 0.
    for (int key = -1; key <= 8; ++key)
        w_->TimeshiftKeyProc(key);
    EXPECT_EQ(
        Calls("Timeshift_KeyProc"),
        (std::vector<std::string>{"Timeshift_KeyProc 0", "Timeshift_KeyProc 102", "Timeshift_KeyProc 104",
                                  "Timeshift_KeyProc 110", "Timeshift_KeyProc 109", "Timeshift_KeyProc 108",
                                  "Timeshift_KeyProc 107", "Timeshift_KeyProc 114", "Timeshift_KeyProc 115",
                                  "Timeshift_KeyProc 0"}));
}

TEST_F(RecordingTest, TunerAndTimeshiftQueriesFallBackOnFailure) {
    sim::hgl::SetValue("Current_TunerId", 1);
    sim::hgl::SetValue("_TV_State", 3, 1);
    EXPECT_EQ(w_->GetCurrentTunerId(), 1);
    EXPECT_EQ(w_->GetLiveTVState(1), 3);
    HGL_TIMESHIFT_STATUS s{};
    s.flags[1] = 1;
    s.values[0] = 600;
    s.values[1] = 120;
    s.values[2] = 2;
    s.values[5] = 4;
    sim::hgl::SetTimeshiftStatus(s);
    SkinBin::TimeshiftStatus* status = w_->GetTimeshiftStatus();
    EXPECT_EQ(status->Flags[1], 1);
    EXPECT_EQ(status->Values[0], 600);
    EXPECT_EQ(status->Values[5], 4);
    EXPECT_EQ(Calls("HGL_TimeShifting_Status_Check").back(), "HGL_TimeShifting_Status_Check 1");

    // Each query has its own fallback: tuner 2, the live TV state, and a null status that callers
    // must check for.
    sim::FailAlways("HGL_GetCurrent_TunerId", 1);
    sim::FailAlways("HGL_Get_TV_State", 1);
    sim::FailAlways("HGL_TimeShifting_Status_Check", 1);
    EXPECT_EQ(w_->GetCurrentTunerId(), 2);
    EXPECT_EQ(w_->GetLiveTVState(1), Constants::HGL_TV_STATE_LIVE_TV);
    EXPECT_EQ(w_->GetTimeshiftStatus(), nullptr);
}

TEST_F(RecordingTest, RecordAllAndTimeshiftDurationProperties) {
    w_->OnSetTuner2RecordAll(1);
    EXPECT_EQ(sim::hgl::Value("_Record_All", 1), 1);
    EXPECT_EQ(w_->OnGetTuner1RecordAll(), 0);
    sim::hgl::SetValue("_Record_All", 5, 1);
    EXPECT_EQ(w_->OnGetTuner2RecordAll(), 1) << "any set value reads as 1";
    w_->OnSetTimeshiftDuration(300);
    // One byte is kept of the duration, so 300 is stored and read back as 44.
    EXPECT_EQ(sim::hgl::Value("_Timeshift_Interval"), 300 & 255);
    EXPECT_EQ(w_->OnGetTimeshiftDuration(), 300 & 255);
}

} // namespace
} // namespace binding_test
