// Stream-interface buffers, the playback and PVR mode sequences, still images and the video
// memory of a path.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/kest_memory_pool.h"
#include "src/KEST/kest_stream.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;

// Drives the stream-interface ring buffers, playback and PVR modes, image display and video memory
// queries through the library's calls, then checks global state and recorded actions. Plain
// function callbacks can't carry a test object, so they leave their results in the globals here,
// which the fixture clears before each test. Path helpers write the started state directly and
// install the step observer, so the recorded steps come from the mode change under test. Each
// buffer completion names its path and buffer in one packed code.
std::vector<std::string> gSteps;

// Records one state step as the next state's number followed by the sub-paths it covers: "3va" for
// video and audio, "3a" for audio alone.
void Observe(const KEST_PATH*, int32_t next, uint32_t stepSet) {
    gSteps.push_back(std::to_string(next) + (stepSet & KEST_OP_VIDEO ? "v" : "") +
                     (stepSet & KEST_OP_AUDIO ? "a" : ""));
}

// The starting values differ from what the test expects, so a field that the callback failed to
// set shows up. In particular the data pointer starts non-null because null is the expected value.
struct Completion {
    uint32_t path = 99, event = 0, index = 99;
    void* data = reinterpret_cast<void*>(1);
    int calls = 0;
};
Completion gCompletion;

// The buffer index arrives in the last argument, and the call count lets a test prove that a later
// completion was not delivered.
void OnCompletion(uint32_t path, uint32_t event, void* data, uintptr_t user) {
    gCompletion.path = path;
    gCompletion.event = event;
    gCompletion.data = data;
    gCompletion.index = static_cast<uint32_t>(user);
    ++gCompletion.calls;
}

// A completion's subscriber that stays in its callback until the unsubscribe has returned,
// or for half a second: it notes whether the unsubscribe returned while it was still inside.
struct HeldCompletion {
    kest_test::Signal entered;
    std::mutex m;
    std::condition_variable cv;
    bool returned = false;
    bool returnedWhileInside = false;

    // Sets the flag under the mutex that the waiting callback uses, so the wake-up can't fall
    // between its check and its wait.
    void Returned() {
        std::lock_guard<std::mutex> g(m);
        returned = true;
        cv.notify_all();
    }
};
// Set before subscribing and cleared after both threads have been joined, since the object lives
// on the test's stack.
HeldCompletion* gHeldCompletion = nullptr;

void HoldCompletion(uint32_t, uint32_t, void*, uintptr_t) {
    HeldCompletion& h = *gHeldCompletion;
    h.entered.Set();
    std::unique_lock<std::mutex> l(h.m);
    // The wait yields the value of the flag: false after the full half second is the good result,
    // so a passing run takes that long. Checking the flag first also covers an unsubscribe that
    // returned before the wait began.
    h.returnedWhileInside = h.cv.wait_for(l, std::chrono::milliseconds(500), [&] { return h.returned; });
}

class StreamTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), 0);
        // Cleared after the library has started, so that nothing left in the globals is counted in
        // the test.
        gSteps.clear();
        gCompletion = {};
    }
    KEST_SI_DESCRIPTOR& Si(uint32_t i) { return gpConfigNb->si[i]; }
    // Puts the path in the upper half and the buffer index in the lower 16 bits: path 1, buffer 5
    // gives 0x10005.
    static uint32_t Code(uint32_t path, uint32_t index) { return path << 16 | index; }
    // A path that plays a digital channel: both sub-paths started.
    KEST_PATH* StartedChannelPath(uint32_t p) {
        KEST_PATH* path = Path(p);
        path->info.input.channel = KEST_CHANNEL{0, {0x34, 0x31, 0x30}, 2, 0, nullptr, 57000, 2, 1};
        path->info.inputType = RUQ_INPUT_TYPE_RF;
        // Sets the state without running the start sequence, so no step is recorded yet.
        path->audioState = path->videoState = KEST_STATE_STARTED;
        kest_step_observer = Observe;
        return path;
    }
    // A media path that plays: both sub-paths started.
    KEST_PATH* StartedMediaPath(uint32_t p) {
        KEST_PATH* path = Path(p);
        path->info.input.source = KEST_SOURCE{nullptr, 9, 0};
        path->info.inputType = RUQ_INPUT_TYPE_USB;
        path->audioState = path->videoState = KEST_STATE_STARTED;
        kest_step_observer = Observe;
        return path;
    }
    // Joins the steps with spaces, as in "3a 4a 5a", so a whole sequence can be compared with one
    // string.
    std::string Steps() const {
        std::string out;
        for (const std::string& s : gSteps)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // Large enough for the biggest ring used here, 20 buffers of 16384 bytes, or 327680 bytes.
    uint8_t ring_[20 * 16384] = {};
};

// The pointer is noted before each completion, so entry n holds its place after n completions.
// Entry 19 is the last buffer, and the twentieth completion brings it back to the base.
TEST_F(StreamTest, ACompletionMovesTheHardwarePointerRoundTheRing) {
    KEST_SI_DESCRIPTOR& si = Si(3); // 20 buffers of 16384 bytes
    si.base = si.hwPointer = ring_;
    std::vector<uint8_t*> seen;
    for (int i = 0; i < 21; ++i) {
        seen.push_back(si.hwPointer);
        ASSERT_EQ(SI_Completion_Notification(0, 0, 0, Code(0, 3)), 0);
    }
    EXPECT_EQ(seen[1], ring_ + 16384);
    EXPECT_EQ(seen[19], ring_ + 19 * 16384);
    EXPECT_EQ(seen[20], ring_) << "back at the base after the last buffer";
}

TEST_F(StreamTest, TheAmountsMoveByWhoFillsTheBuffer) {
    // A completion moves one unit from one amount to the other, in a direction that depends on who
    // fills the buffer. Index 2 gains 16384 readable bytes and stops at 327680; index 1 turns
    // 16384 readable bytes into writable ones. Index 0 counts buffers, so 2 and 2 become 1 and 3.
    struct Case {
        uint32_t index, readable, writable;
        uint32_t expectReadable, expectWritable;
    } const cases[] = {
        {2, 0, 0, 16384, 0},                   // hardware fills: writable stays at 0
        {2, 20 * 16384, 16384, 20 * 16384, 0}, // readable does not pass the ring
        {1, 16384, 0, 0, 16384},               // caller fills
        {0, 0, 4, 0, 4},                       // whole buffers: right after a stop nothing moves
        {0, 2, 2, 1, 3},
    };
    for (const Case& c : cases) {
        KEST_SI_DESCRIPTOR& si = Si(c.index);
        // Set afresh for each case, because index 0 occurs twice and must not inherit amounts from
        // the case before.
        si.base = si.hwPointer = ring_;
        si.readable = c.readable;
        si.writable = c.writable;
        ASSERT_EQ(SI_Completion_Notification(0, 0, 0, Code(1, c.index)), 0);
        EXPECT_EQ(si.readable, c.expectReadable) << c.index;
        EXPECT_EQ(si.writable, c.expectWritable) << c.index;
    }
}

TEST_F(StreamTest, CompletionsOutOfRangeAreRefusedAndSubscribersAreTold) {
    // The last buffer is 5 and the last path is 1, so these two codes are the first beyond each
    // limit.
    EXPECT_EQ(SI_Completion_Notification(0, 0, 0, Code(0, 6)), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(SI_Completion_Notification(0, 0, 0, Code(2, 0)), KEST_ERR_OUT_OF_RANGE);
    // The subscription is written straight into path 1, which lets the completion for path 0 at
    // the end show that paths are kept apart.
    Path(1)->subscriptions[2] = {OnCompletion, 1, 0};
    Si(5).base = Si(5).hwPointer = ring_;
    ASSERT_EQ(SI_Completion_Notification(0, 0, 0, Code(1, 5)), 0);
    EXPECT_EQ(gCompletion.calls, 1);
    EXPECT_EQ(gCompletion.path, 1u);
    EXPECT_EQ(gCompletion.event, 4u);
    EXPECT_EQ(gCompletion.data, nullptr);
    EXPECT_EQ(gCompletion.index, 5u);
    ASSERT_EQ(SI_Completion_Notification(0, 0, 0, Code(0, 5)), 0);
    EXPECT_EQ(gCompletion.calls, 1) << "path 0 has no subscriber";
}

// One thread delivers a completion and stays inside the callback while a second one unsubscribes.
// Unsubscribe has to wait for the callback to leave; otherwise a caller could free what the
// callback still uses.
TEST_F(StreamTest, UnsubscribeReturnsOnlyOnceACompletionsCallbackHasLeft) {
    HeldCompletion held;
    gHeldCompletion = &held;
    Si(5).base = Si(5).hwPointer = ring_;
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_SI_BUFFER, HoldCompletion, 0), KEST_SUCCESS);
    std::thread owner([this] { EXPECT_EQ(SI_Completion_Notification(0, 0, 0, Code(0, 5)), 0); });
    // The second thread may start only when the callback is running; an earlier unsubscribe would
    // find nothing to wait for.
    ASSERT_TRUE(held.entered.Wait());
    std::thread middleware([&] {
        EXPECT_EQ(KEST_UnsubscribeEvent(0, KEST_EVENT_SI_BUFFER), KEST_SUCCESS);
        held.Returned();
    });
    owner.join();
    middleware.join();
    gHeldCompletion = nullptr;
    EXPECT_FALSE(held.returnedWhileInside) << "the subscriber was still called after unsubscribing";
}

TEST_F(StreamTest, BufferOffsetsHandTheSoftwarePointerAndTheCallersAmount) {
    Si(2).swPointer = ring_ + 100;
    // Both amounts get different values, so the result shows which one was picked. Buffer 2 is
    // filled by hardware and reports the readable 11; buffer 4 reports the writable 44.
    Si(2).readable = 11;
    Si(2).writable = 22;
    Si(4).readable = 33;
    Si(4).writable = 44;
    void* pointer = nullptr;
    uint32_t amount = 0;
    ASSERT_EQ(KEST_GetBufferOffset(2, &pointer, &amount), 0);
    EXPECT_EQ(pointer, ring_ + 100);
    EXPECT_EQ(amount, 11u);
    ASSERT_EQ(KEST_GetBufferOffset(4, &pointer, &amount), 0);
    EXPECT_EQ(amount, 44u);
    EXPECT_EQ(KEST_GetBufferOffset(6, &pointer, &amount), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_GetBufferOffset(0, nullptr, &amount), KEST_ERR_NULL_POINTER);
    // Setting an offset returns 0 even for index 9, unlike the getter, which refuses index 6.
    EXPECT_EQ(KEST_SetBufferOffset(9, nullptr, 0), 0);
    KEST_Terminate();
    EXPECT_EQ(KEST_GetBufferOffset(2, &pointer, &amount), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(SI_Completion_Notification(0, 0, 0, Code(0, 2)), KEST_ERR_NOT_INITIALIZED);
}

// Follows one path through the playback states, where 2 is playing, 1 paused and 3 stopped. Pause
// and resume keep the audio path running and inform the equalizer, while stop takes the audio down
// and play has to bring it up again.
TEST_F(StreamTest, PlaybackModesPauseResumeStopAndPlayAgain) {
    ComponentRecorder recorder;
    KEST_PATH* path = StartedMediaPath(0);
    // A rate of 0 selects the default of 44100, whereas 32000 further down is taken as given.
    const uint16_t noRate = 0;
    // Play from the start-up "stopped" on a running path: 44.1 kHz, nothing to start.
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PLAY, &noRate), 0);
    EXPECT_EQ(path->info.audio.word[KEST_AUDIO_INFO_SAMPLE_RATE], 44100u);
    EXPECT_EQ(gpConfigNb->playbackState, 2u);
    EXPECT_EQ(Steps(), "");
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PLAY, nullptr), 0); // playing already: no call
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PAUSE, nullptr), 0);
    EXPECT_EQ(gpConfigNb->playbackState, 1u);
    // One action so far means that the two play calls before the pause sent none.
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_EQUALIZER_PLAYBACK).size(), 1u);
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PLAY, nullptr), 0);
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_EQUALIZER_PLAYBACK).size(), 2u);
    EXPECT_EQ(Steps(), "");

    // Leaves the buffer partly used, so the reset by stop is visible: the software pointer returns
    // to the base, readable falls from 3 to 0 and writable becomes 4.
    Si(0).base = ring_;
    Si(0).readable = 3;
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_STOP, nullptr), 0);
    EXPECT_EQ(Steps(), "2a");
    EXPECT_EQ(path->audioState, KEST_STATE_STOPPED);
    EXPECT_EQ(Si(0).swPointer, ring_);
    EXPECT_EQ(Si(0).readable, 0u);
    EXPECT_EQ(Si(0).writable, 4u);
    ASSERT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PAUSE, nullptr), 0); // stopped: nothing
    EXPECT_EQ(gpConfigNb->playbackState, 3u);

    // Play after a stop reconnects the audio instead of asking for a start from "stopped".
    gSteps.clear();
    const uint16_t rate = 32000;
    EXPECT_EQ(KEST_SetPlaybackMode(0, KEST_PLAYBACK_PLAY, &rate), 0);
    // Audio climbs from state 3 to 7 with no "v" in any step, so the video keeps running through
    // stop and play.
    EXPECT_EQ(Steps(), "3a 4a 5a 6a 7a");
    EXPECT_EQ(path->audioState, KEST_STATE_STARTED);
    EXPECT_EQ(path->info.audio.word[KEST_AUDIO_INFO_SAMPLE_RATE], 32000u);
    // An unknown mode is ignored with result 0, but a path number of 2 is refused.
    EXPECT_EQ(KEST_SetPlaybackMode(0, 9, nullptr), 0);
    EXPECT_EQ(KEST_SetPlaybackMode(2, KEST_PLAYBACK_PLAY, nullptr), KEST_ERR_INVALID_PATH);
}

TEST_F(StreamTest, PvrModeEntersAndLeavesThroughAFullRestart) {
    ComponentRecorder recorder;
    KEST_PATH* path = StartedChannelPath(0);
    // A height of 240 gives buffer mode 0 on entry; the next test uses 540 and gets mode 1.
    path->info.vsi.avHeight = 240;
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_PAUSE), KEST_ERR_BUSY) << "not in PVR mode";
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_LEAVE), KEST_ERR_BUSY);
    EXPECT_EQ(KEST_SetPVRMode(0, 7), KEST_ERR_INVALID_MODE);

    // Kept for comparison, because the restart on entry must hold on to the tuned channel.
    const KEST_CHANNEL channel = path->info.input.channel;
    (void)KEST_SetPVRMode(0, KEST_PVR_ENTER);
    EXPECT_EQ(path->pvr, 1u);
    EXPECT_EQ(gpConfigNb->bufferMode, 0u);
    EXPECT_EQ(gpConfigNb->pvrPauseRequest, 1u);
    EXPECT_EQ(gpConfigNb->pvrActive, 1u);
    EXPECT_EQ(path->info.input.channel.frequency, channel.frequency);
    // The first 11 characters are the first three steps. Both sub-paths go down to state 2 and
    // climb again together, unlike the audio-only steps of a playback stop.
    EXPECT_EQ(Steps().substr(0, 11), "2va 3va 4va") << Steps();
    uint32_t flag = 0;
    ASSERT_EQ(KEST_GetPVRMode(0, &flag), 0);
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(KEST_GetPVRMode(0, nullptr), KEST_ERR_NULL_POINTER);
    // Entering twice is refused, while pause and resume are accepted now that the mode is active.
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_ENTER), KEST_ERR_BUSY);
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_PAUSE), 0);
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_RESUME), 0);

    (void)KEST_SetPVRMode(0, KEST_PVR_LEAVE);
    EXPECT_EQ(path->pvr, 0u);
    EXPECT_EQ(gpConfigNb->pvrActive, 0u);
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_LEAVE), KEST_ERR_BUSY);
}

TEST_F(StreamTest, PvrModeIsRefusedForAnalogVideoAndWhileThePipWindowIsUsed) {
    KEST_PATH* path = StartedChannelPath(0);
    path->info.input.channel.videoType = KEST_VIDEO_TYPE_ANALOG;
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_ENTER), KEST_ERR_BUSY);
    path->info.input.channel.videoType = 2;
    // Gives the second output slot to path 1, which blocks PVR on path 0 although its channel is
    // digital again.
    gpKEST->outputSlot[1].ownerPath = 1;
    EXPECT_EQ(KEST_SetPVRMode(0, KEST_PVR_ENTER), KEST_ERR_BUSY);
    // The same unknown mode gave KEST_ERR_INVALID_MODE on a free path, so the busy check comes
    // before the mode check.
    EXPECT_EQ(KEST_SetPVRMode(0, 7), KEST_ERR_BUSY);
    EXPECT_EQ(path->pvr, 0u);
    EXPECT_EQ(Steps(), "");
    // With the slot free again, entry goes through and picks the buffer mode for the larger
    // height.
    gpKEST->outputSlot[1].ownerPath = -1;
    path->info.vsi.avHeight = 540;
    (void)KEST_SetPVRMode(0, KEST_PVR_ENTER);
    EXPECT_EQ(gpConfigNb->bufferMode, 1u);
}

TEST_F(StreamTest, ImagesShowOnlyOnAMediaPath) {
    ComponentRecorder recorder;
    const uint32_t pixels[4] = {};
    KEST_IMAGE image{2, 2, 7, pixels};
    KEST_IMAGE_WINDOW window{10, 20, 300, 200, {0, 0}, 1};
    KEST_IMAGE noPixels{2, 2, 7, nullptr};
    // Missing pixels are reported even though path 0 has no media input yet, so this check comes
    // before the one that answers busy.
    EXPECT_EQ(KEST_DisplayImage(0, &noPixels, &window), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_DisplayImage(2, &image, &window), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_DisplayImage(0, &image, &window), KEST_ERR_BUSY);
    EXPECT_TRUE(ComponentRecorder::Actions(AAL_ACTION_IMAGE_SHOW).empty());

    // Turning the input into a media type is what lifts the busy answer above.
    Path(0)->info.inputType = RUQ_INPUT_TYPE_USB;
    Path(0)->destinationMask = KEST_DEST_MAIN | KEST_DEST_SPEAKERS;
    EXPECT_EQ(KEST_DisplayImage(0, &image, &window), 0);
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_IMAGE_SET_FORMAT),
              std::vector<std::string>{"0x8000011 1"});
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_IMAGE_SHOW).size(), 1u);
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_WINDOW_SET_MUTE_ALIAS),
              std::vector<std::string>{"0x6000019 1"});
    // Element 2 of the stored rectangle is the window's third value, its 300, not the image's own
    // 2.
    EXPECT_EQ(Path(0)->imageRect[2], 300u);
    // These four share one signature and one contract, so a loop covers them: 0 for a valid path,
    // an error for path 2.
    for (auto fn :
         {KEST_TransferImage, KEST_ClearImage, KEST_GetRenderSurfaceMemory, KEST_FlushRenderSurface}) {
        EXPECT_EQ(fn(0), 0);
        EXPECT_EQ(fn(2), KEST_ERR_INVALID_PATH);
    }
}

TEST_F(StreamTest, VideoMemoryIsTheWindowsShareOfThePool) {
    constexpr uintptr_t kBase = 0x50000000;
    mm_PoolInit(0, kBase);
    uintptr_t address = 0;
    uint32_t size = 0;
    Path(0)->destinationMask = KEST_DEST_MAIN | KEST_DEST_PIP;
    // A path that feeds both windows has no single share to report, so the query is refused.
    EXPECT_EQ(KEST_GetAvailableVideoMemory(0, &address, &size), KEST_ERR_INVALID_DESTINATION);
    Path(0)->destinationMask = KEST_DEST_MAIN;
    ASSERT_EQ(KEST_GetAvailableVideoMemory(0, &address, &size), 0);
    EXPECT_EQ(size, 34000896u);
    EXPECT_EQ(address, kBase + 1);
    Path(1)->destinationMask = KEST_DEST_PIP;
    ASSERT_EQ(KEST_GetAvailableVideoMemory(1, &address, &size), 0);
    EXPECT_EQ(size, 20369408u);
    // The PIP share begins 14155776 bytes into the pool. That lies inside the 34000896 bytes
    // reported for the main window, so the two shares overlap and can't be treated as separate
    // memory.
    EXPECT_EQ(address, kBase + 14155776u + 1);
    EXPECT_EQ(KEST_GetAvailableVideoMemory(2, &address, &size), KEST_ERR_INVALID_PATH);
    KEST_Terminate();
    EXPECT_EQ(KEST_GetAvailableVideoMemory(0, &address, &size), KEST_ERR_NOT_INITIALIZED);
}

} // namespace
