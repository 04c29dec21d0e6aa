// The record component: file recording, the time-shift FIFO limits, playback behind live with
// its jumps, and what a failing time-shift playback gives back.
#include <gtest/gtest.h>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/nexus_playback.h"
#include "platform/nexus/nexus_record.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/Nexus/nxs_record.h"
#include "src/KEST/AAL/aal_internal.h"

namespace {

class Record : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(component_record.open(&component_record), KEST_SUCCESS);
        block.tuner = 1;
        block.video_pid = 0x100;
        block.audio_pid = 0x101;
        block.dataFileName = "ts.mpg";
        block.indexFileName = "ts.nav";
    }
    void TearDown() override {
        Do(AAL_ACTION_RECORD_TIMESHIFT_STOP);
        if (block.recording)
            Do(AAL_ACTION_RECORD_STOP);
        component_record.close(&component_record);
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Thread);
    }
    KEST_RESULT Do(AAL_ACTION action, uintptr_t w1 = 0) { return aal::Action(action, &block, w1); }
    static size_t Count(const char* call) { return sim::CallNames(call).size(); }
    void StartTimeShift() {
        ASSERT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_START), KEST_SUCCESS);
        ASSERT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_PLAY), KEST_SUCCESS);
        ASSERT_EQ(block.playing, 1u);
    }
    // Nothing the time-shift playback took is still held.
    static void ExpectPlaybackReleased() {
        EXPECT_EQ(sim::nexus::OpenPlaypumps(), 0);
        EXPECT_EQ(sim::nexus::OpenFilePlays(), 0);
        EXPECT_FALSE(sim::nexus::LastPlayback().exists);
        EXPECT_EQ(sim::NrmSharedRefs(B_NRM_KIND_VIDEO_DECODER, 5), 0);
        EXPECT_EQ(sim::NrmSharedRefs(B_NRM_KIND_AUDIO_DECODER, 8), 0);
        EXPECT_EQ(sim::NrmSharedRefs(B_NRM_KIND_STC_CHANNEL, 7), 0);
        EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_WINDOW, 3), nullptr);
    }
    AAL_RECORD_BLOCK block{};
};

TEST_F(Record, FileRecordingStartsAndTearsDown) {
    ASSERT_EQ(Do(AAL_ACTION_RECORD_START), KEST_SUCCESS);
    EXPECT_EQ(block.recording, 1u);
    EXPECT_EQ(sim::nexus::LastRecord().pidChannels, 2);
    EXPECT_TRUE(sim::nexus::LastRecord().started);
    EXPECT_EQ(sim::CallNames("NEXUS_Record_AddPidChannel", true)[0], "NEXUS_Record_AddPidChannel 0,1,2");
    EXPECT_EQ(sim::nexus::LastFileNames(), "ts.mpg,ts.nav");
    ASSERT_EQ(Do(AAL_ACTION_RECORD_GET_STATUS), KEST_SUCCESS);
    EXPECT_GT(block.recordStatus.bytesRecorded, 0u);

    ASSERT_EQ(Do(AAL_ACTION_RECORD_STOP), KEST_SUCCESS);
    EXPECT_EQ(block.recording, 0u);
    EXPECT_EQ(block.record, nullptr);
    EXPECT_EQ(sim::nexus::OpenRecpumps(), 0);
    EXPECT_EQ(sim::nexus::OpenFiles(), 0);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
}

TEST_F(Record, WrongTunerMissingBlockAndFailedFilesAreRefused) {
    block.tuner = 3;
    EXPECT_EQ(Do(AAL_ACTION_RECORD_START), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_START), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(aal::Action(AAL_ACTION_RECORD_START, nullptr), KEST_ERR_NULL_POINTER);
    block.tuner = 2;
    sim::Fail("NEXUS_FileRecord_OpenPosix", 1, 1);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_START), AAL_RECORD_ERR_FILE);
    sim::Fail("NEXUS_Record_Create", 1, 1);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_START), AAL_RECORD_ERR_FILE);
    EXPECT_EQ(sim::nexus::OpenRecpumps(), 0); // given back each time
    EXPECT_EQ(block.recording, 0u);
}

struct FifoCase {
    uint8_t choice;
    uint32_t interval;
    uint64_t dataSize;
};

TEST_F(Record, FifoLimitsFollowTheBufferLength) {
    const FifoCase cases[] = {{0, 300, 983040000ull}, {3, 1800, 5898240000ull}, {4, 3600, 11796480000ull},
                              {7, 300, 983040000ull}};
    for (const FifoCase& c : cases) {
        SCOPED_TRACE(int{c.choice});
        block.bufferLength = c.choice;
        ASSERT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_START), KEST_SUCCESS);
        NEXUS_FifoRecordSettings s;
        NEXUS_FifoRecord_GetSettings(block.fifoRecord, &s);
        EXPECT_EQ(s.interval, c.interval);
        EXPECT_EQ(s.data.soft, c.dataSize / 192512 * 192512);
        EXPECT_EQ(s.data.hard, 2 * c.dataSize / 192512 * 192512);
        EXPECT_EQ(s.data.soft % 192512, 0u);
        EXPECT_EQ(s.index.soft, uint64_t{c.interval} * 7680);
        EXPECT_EQ(s.index.hard, uint64_t{c.interval} * 15360);
        EXPECT_EQ(block.fifoDataSize, c.dataSize);
        ASSERT_EQ(Do(AAL_ACTION_RECORD_STOP), KEST_SUCCESS);
        EXPECT_EQ(sim::nexus::OpenFiles(), 0);
    }
    // Thirty minutes: 5898240000 is not a multiple of 192512.
    EXPECT_EQ(5898240000ull / 192512 * 192512, 5898182656ull);
}

TEST_F(Record, JumpsMoveFifteenSecondsWhilePlaying) {
    // Not playing: nothing is read or sought.
    EXPECT_EQ(Do(AAL_ACTION_RECORD_JUMP_FORWARD), KEST_SUCCESS);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_JUMP_BACK), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_Playback_GetStatus"), 0u);

    StartTimeShift();
    sim::nexus::SetPlaybackPosition(14999);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_JUMP_BACK), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::LastPlayback().seeks.empty());
    sim::nexus::SetPlaybackPosition(15000);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_JUMP_BACK), KEST_SUCCESS);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_JUMP_FORWARD), KEST_SUCCESS); // from 0, where the seek left it
    EXPECT_EQ(sim::nexus::LastPlayback().seeks, (std::vector<uint32_t>{0, 15000}));

    sim::Fail("NEXUS_Playback_GetStatus", 1, 2);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_JUMP_FORWARD), KEST_ERR_NULL_POINTER);
    sim::nexus::SetPlaybackPosition(4000, 1000, 9000);
    sim::nexus::SetFifoPosition({188, 1000, 0}, {1880, 9000, 0});
    ASSERT_EQ(Do(AAL_ACTION_RECORD_UPDATE_POSITION), KEST_SUCCESS);
    EXPECT_EQ(block.playbackStatus.position, 4000u);
    EXPECT_EQ(block.fifoLast.timestamp, 9000u);
}

TEST_F(Record, TrickPauseAndSeekReachThePlayback) {
    StartTimeShift();
    block.trickSpeed = 4000;
    ASSERT_EQ(Do(AAL_ACTION_RECORD_TRICK), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::LastPlayback().rate, 4000);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_PAUSE), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::LastPlayback().paused);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_SEEK, 1234), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::LastPlayback().seeks.back(), 1234u);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_GET_PLAYBACK_SETTINGS), KEST_SUCCESS);
    EXPECT_EQ(block.playbackSettings.endOfStreamAction, NEXUS_PlaybackLoopMode_ePlay);
}

TEST_F(Record, TheEndOfTheStreamGoesBackToNormalPlay) {
    StartTimeShift();
    gRecordInfoData = AAL_RECORD_INFO{1, 4000, 0};
    const size_t starts = Count("NEXUS_AudioDecoder_Start");
    sim::nexus::PlaybackReachesEnd();
    sim::Pump();
    EXPECT_EQ(gRecordInfoData.playState, 2u);
    EXPECT_EQ(gRecordInfoData.speed, 1000);
    EXPECT_EQ(gRecordInfoData.normalPlay, 1u);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_Start"), starts + 1);
}

TEST_F(Record, TimeShiftStopGivesEverythingBack) {
    StartTimeShift();
    EXPECT_TRUE(sim::nexus::LastRecord().withPlayback);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_STOP), KEST_SUCCESS);
    EXPECT_EQ(block.playing, 0u);
    EXPECT_EQ(block.playback, nullptr);
    EXPECT_FALSE(sim::nexus::LastRecord().withPlayback);
    ExpectPlaybackReleased();
    ASSERT_EQ(Do(AAL_ACTION_RECORD_STOP), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
}

TEST_F(Record, AFailingTimeShiftPlaybackReleasesWhatItTookAndSaysSo) {
    ASSERT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_START), KEST_SUCCESS);
    const struct {
        const char* call;
        KEST_RESULT rc;
    } failures[] = {{"NEXUS_Playpump_Open", KEST_ERR_NULL_POINTER},
                    {"NEXUS_FifoPlay_Open", AAL_RECORD_ERR_FILE},
                    {"NEXUS_VideoDecoder_Start", KEST_ERR_NULL_POINTER},
                    {"NEXUS_Playback_Start", AAL_RECORD_ERR_FILE}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.call);
        sim::Fail(f.call, 1, 2);
        EXPECT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_PLAY), f.rc);
        EXPECT_EQ(block.playing, 0u);
        ExpectPlaybackReleased();
    }
    // The window held elsewhere: no wait, and an error.
    B_NRM_ClientHandle other = nullptr;
    ASSERT_EQ(B_NRM_RegisterClient("test", 1, 0, 0, &other), 0);
    ASSERT_NE(B_NRM_CheckoutHandle(B_NRM_KIND_VIDEO_WINDOW, 3, other), nullptr);
    EXPECT_EQ(Do(AAL_ACTION_RECORD_TIMESHIFT_PLAY), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(sim::NrmSharedRefs(B_NRM_KIND_VIDEO_DECODER, 5), 0);
    B_NRM_UnregisterClient(other);
    ASSERT_EQ(Do(AAL_ACTION_RECORD_STOP), KEST_SUCCESS);
}

TEST_F(Record, ClosingGivesTheClientBack) {
    const int clients = sim::NrmClients();
    component_record.close(&component_record);
    EXPECT_EQ(sim::NrmClients(), clients - 1);
    ASSERT_EQ(component_record.open(&component_record), KEST_SUCCESS);
    EXPECT_EQ(component_record.gethandle("RECORD"), nullptr);
}

} // namespace
