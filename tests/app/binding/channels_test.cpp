/*
 * Drives the wrapper w_ through channel changes against a simulated HGL layer and checks what each
 * one leaves behind. A test sets up the simulated channel lists, sources or failures, acts through
 * w_, then reads the channel tuned, the events the root recorded and the log of HGL calls.
 * sim::ClearCalls comes after the setup and right before the action, because setup calls land in
 * the same log and would break the exact comparisons. The acquisition test also subscribes to
 * events, which arrive on another thread and are collected under a lock.
 */
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <mutex>

namespace binding_test {
namespace {

using Seen = RecordingRoot::Seen;

TEST_F(BindingTest, SetChannelTunesAndRecordsTheChannelLeft) {
    Tune(3, 0);
    Tune(5, 1);
    EXPECT_EQ(Current().major, 5);
    EXPECT_EQ(w_->RecordedChannel->Major, 3);
    EXPECT_EQ(w_->OnGetCurrentChannel(), Wrapper::UniteChannelNum(5, 1));
    w_->OnSetCurrentChannel(Wrapper::UniteChannelNum(8, 0));
    EXPECT_EQ(Current().major, 8);
}

// The two refusals differ in what they report. A negative major returns before any tune call and
// raises no event, so the one event expected at the end belongs to the empty channel map. Its
// third field is 1 because CurrentWindow was set to 1.
TEST_F(BindingTest, SetChannelRefusals) {
    EXPECT_EQ(w_->SetChannel(-1, 0, true, true), Wrapper::kOperationNotAvailable);
    EXPECT_TRUE(Calls("HGL_SetChannel").empty());
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {});
    w_->CurrentWindow = 1;
    EXPECT_EQ(w_->SetChannel(3, 0, true, true), Wrapper::kOperationNotAvailable);
    EXPECT_EQ(root_->channelEvents, (std::vector<Seen>{{0, 0, 1, Wrapper::kChannelMapIsEmpty}}));
}

// The return value is the failing HGL code itself, 3, while the event carries the wrapper's own
// status.
TEST_F(BindingTest, FailedTuneReportsStatus6OnTheMainWindow) {
    sim::FailAlways("HGL_SetChannel", 3);
    EXPECT_EQ(w_->SetChannel(3, 0, true, true), 3);
    EXPECT_EQ(root_->channelEvents, (std::vector<Seen>{{0, 0, 0, Wrapper::kChannelNotAvailable}}));
}

// With the dual window on, the call is refused even though its third argument is true; the next
// test has the same sources without the dual window, and there that argument makes the main window
// switch to source 0.
TEST_F(BindingTest, WithoutTunerAndPipOnNothingIsTuned) {
    HGL_SetSource(0, 15);
    HGL_SetSource(1, 16);
    HGL_SetDualWindow(1);
    sim::ClearCalls();
    EXPECT_EQ(w_->SetChannel(3, 0, true, true), Wrapper::kOperationNotAvailable);
    EXPECT_TRUE(Calls("HGL_SetChannel").empty());
    EXPECT_EQ(root_->channelEvents, (std::vector<Seen>{{-2, -2, 0, Wrapper::kOperationNotAvailable}}));
}

TEST_F(BindingTest, WithoutTunerTheMainWindowSwitchesAndNothingIsRecorded) {
    HGL_SetSource(0, 15);
    HGL_SetSource(1, 16);
    EXPECT_EQ(w_->SetChannel(3, 0, false, true), Wrapper::kOperationNotAvailable);
    // LastSource takes the source left, 15, but no channel was left, so RecordedChannel stays at
    // -1.
    EXPECT_EQ(w_->SetChannel(3, 0, true, true), 0);
    int32_t source = -1;
    HGL_GetCurrentSource(0, &source);
    EXPECT_EQ(source, 0);
    EXPECT_EQ(w_->LastSource, 15);
    EXPECT_EQ(w_->RecordedChannel->Major, -1);
}

TEST_F(BindingTest, ChannelUpAndDownWalkRingZero) {
    Tune(3, 0);
    w_->ChannelChange(true, false, true);
    EXPECT_EQ(Current().major, 5);
    EXPECT_EQ(w_->RecordedChannel->Major, 3);
    // Two steps down from 5: the first returns to 3, the second wraps to 10.
    w_->ChannelChange(false, false, true);
    w_->ChannelChange(false, false, true);
    EXPECT_EQ(Current().major, 10) << "wraps past the first";
}

TEST_F(BindingTest, WalkMasksFollowTuningModeAndMedium) {
    struct Case {
        int32_t mode, medium;
        // Only mode 2 together with medium 0 asks with 21; changing either one alone gives 5.
        const char* walk;
    } cases[] = {{2, 0, "HGL_GetNextChannel -1 -1 0 2 0 21 0 1"},
                 {2, 1, "HGL_GetNextChannel -1 -1 0 2 0 5 0 1"},
                 {0, 0, "HGL_GetNextChannel -1 -1 0 2 0 5 0 1"}};
    for (const auto& c : cases) {
        w_->OnSetChannelTuningMode(c.mode);
        // Written directly, since OnSetAntCableIn would also retune. HGL itself stays on the
        // antenna in every case, so the walk is shown to follow this field and not the HGL medium.
        w_->AntCableIn = c.medium;
        HGL_SetMedium(HGL_MEDIUM_ANTENNA);
        HGL_SetChannel(0, 2, 0);
        sim::ClearCalls();
        w_->ChannelChange(true, false, true);
        EXPECT_EQ(Calls("HGL_GetNextChannel"), std::vector<std::string>{c.walk}) << c.mode << " " << c.medium;
    }
    // Antenna in mode 2 walks the digital channels only.
    w_->AntCableIn = 0;
    // The loop ended in mode 0, so mode 2 has to be set again. Up from 2 gives 4, and down from 4
    // wraps to 9.
    w_->OnSetChannelTuningMode(2);
    HGL_SetChannel(0, 2, 0);
    w_->ChannelChange(true, false, false);
    EXPECT_EQ(Current().major, 4);
    w_->ChannelChange(false, false, false);
    EXPECT_EQ(Current().major, 9);
}

// The channel is tuned before the list is emptied, so the second event can still name 3-0, while
// the first carries zeros.
TEST_F(BindingTest, ChannelChangeOnEmptyRingReports7Then48) {
    Tune(3, 0);
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {});
    w_->ChannelChange(true, false, true);
    EXPECT_EQ(root_->channelEvents, (std::vector<Seen>{{0, 0, 0, Wrapper::kChannelMapIsEmpty},
                                                       {3, 0, 0, Wrapper::kOperationNotAvailable}}));
}

// Each toggle must also record the channel it leaves: after 5 to 3 the record has to be 5, or the
// second call would stay on 3.
TEST_F(BindingTest, LastChannelTogglesBetweenTwoChannels) {
    Tune(3, 0); // A
    Tune(5, 1); // B, records A
    EXPECT_EQ(w_->SetLastChannel(), 0);
    EXPECT_EQ(Current().major, 3);
    EXPECT_EQ(w_->SetLastChannel(), 0);
    EXPECT_EQ(Current().major, 5);
    EXPECT_EQ(w_->SetLastChannel(), 0);
    EXPECT_EQ(Current().major, 3);
    Tune(8, 0); // C, records A (current when C was set)
    EXPECT_EQ(w_->SetLastChannel(), 0);
    EXPECT_EQ(Current().major, 3);
}

TEST_F(BindingTest, LastChannelWithNothingRecordedDisarms) {
    Tune(3, 0);
    w_->ResetLastChannel();
    EXPECT_EQ(w_->SetLastChannel(), Wrapper::kChannelNotAvailable);
    EXPECT_EQ(w_->ToggleArmed, 0);
}

TEST_F(BindingTest, LastChannelToAnalogIsRefusedInMode2) {
    w_->OnSetChannelTuningMode(2);
    Tune(3, 0); // analog
    Tune(5, 1);
    sim::ClearCalls();
    EXPECT_EQ(w_->SetLastChannel(), Wrapper::kChannelNotAvailable);
    EXPECT_TRUE(Calls("HGL_SetChannel").empty());
}

TEST_F(BindingTest, SwitchingToCableRetunesWithMinorZeroWithoutRecording) {
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {[] {
                              sim::hgl::Channel c;
                              c.major = 5;
                              c.minor = 0;
                              return c;
                          }()});
    sim::hgl::SetChannels(HGL_MEDIUM_ANTENNA, {[] {
                              sim::hgl::Channel c;
                              c.major = 5;
                              c.minor = -1;
                              return c;
                          }()});
    HGL_SetMedium(HGL_MEDIUM_ANTENNA);
    // Tuned past the wrapper, so RecordedChannel is still -1 and would show it if the retune below
    // recorded a channel.
    HGL_SetChannel(0, 5, -1);
    sim::ClearCalls();
    w_->OnSetAntCableIn(HGL_MEDIUM_CABLE);
    EXPECT_EQ(Calls("HGL_SetChannel"), std::vector<std::string>{"HGL_SetChannel 0 5 0"});
    EXPECT_EQ(w_->RecordedChannel->Major, -1);
    EXPECT_EQ(w_->IsTuningChannel, 1);
    EXPECT_EQ(w_->OnGetAntCableIn(), HGL_MEDIUM_CABLE);
}

TEST_F(BindingTest, PhysicalChannelPicksTheEntryAndFreesTheList) {
    EXPECT_TRUE(w_->SetPhysicalChannel(10, 7)) << "an index past the list takes entry 0";
    EXPECT_EQ(Current().major, 10);
    EXPECT_FALSE(w_->SetPhysicalChannel(99, 0));
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

// Guards g_seen, which the subscriber fills on the middleware's thread while the test reads it on
// its own.
std::mutex g_seenLock;
std::vector<std::pair<uint32_t, std::vector<int32_t>>> g_seen;

void Subscriber(uint32_t, uint32_t event, const void* data, uint32_t size) {
    std::vector<int32_t> words(size / 4);
    // The word count rounds down, so 14 bytes give 3 words and the rest is dropped. Below 4 bytes
    // the vector is empty and data is not touched.
    if (size >= 4)
        std::memcpy(words.data(), data, words.size() * 4);
    std::lock_guard<std::mutex> l(g_seenLock);
    g_seen.push_back({event, words});
}

TEST_F(BindingTest, TuningRaisesTheAcquisitionFromTheMiddlewareThread) {
    g_seen.clear();
    ASSERT_EQ(HGL_SubscribeEventClient(&Subscriber, 0), 0);
    sim::hgl::SetAutoAcquire(true);
    // This is a copy, so the changed status takes effect only once SetChannels hands the list
    // back.
    auto channels = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    channels[1].status = 1; // 5-1 has no signal
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, channels);
    Tune(3, 0);
    Tune(5, 1);
    // Wait before unsubscribing, or events still on their way would be missed and the count of 2
    // would fail.
    ASSERT_TRUE(sim::hgl::WaitDelivered(5000));
    HGL_UnsubscribeEventClient(&Subscriber, 0);
    std::lock_guard<std::mutex> l(g_seenLock);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].first, sim::hgl::kEventChannelAcquired);
    EXPECT_EQ(g_seen[0].second, (std::vector<int32_t>{0, 3, 0}));
    EXPECT_EQ(g_seen[1].first, sim::hgl::kEventChannelNotAcquired);
    // Unlike the acquired event, this one has a fourth word, equal to the status 1 given to 5-1
    // above.
    EXPECT_EQ(g_seen[1].second, (std::vector<int32_t>{0, 5, 1, 1}));
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

TEST_F(BindingTest, TuneLeaves3DForPlain2D) {
    // A frame-packed 3D input shown in 3D.
    sim::hgl::SetValue("3DTV_VideoStatus", 5, 0);
    sim::hgl::SetValue("3DTV_VideoStatus", 5, 1);
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2);
    sim::ClearCalls();
    Tune(3, 0);
    // Comparing whole vectors also proves that the tune makes each of these calls exactly once.
    EXPECT_EQ(Calls("HGL_3DTV_SetMode"), std::vector<std::string>{"HGL_3DTV_SetMode 1"});
    EXPECT_EQ(Calls("HGL_3DTV_SetOutput"), std::vector<std::string>{"HGL_3DTV_SetOutput 0"});
    EXPECT_EQ(w_->Setup3D.Display, SkinBin::Setup3D_State_2D);
}

} // namespace
} // namespace binding_test
