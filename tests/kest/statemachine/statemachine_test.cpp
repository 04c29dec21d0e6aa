// The source-change state machine: the steps it takes per input, state and transition,
// preemption, and what it returns.
#include <string>
#include <vector>

#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;

// The input handed to the state machine. None becomes neither a source nor a channel, which the
// machine takes as a request to stop.
enum class Input { None, Composite, Hdmi, Usb, External, DigitalChannel, AnalogChannel };

// The second field is the source id, which comes back in the logged calls: 3 here appears as
// "RUQ_source_SetVideoSource 0,3,0".
const KEST_SOURCE kComposite{nullptr, 3, 0};
const KEST_SOURCE kHdmi{nullptr, 15, 0};
const KEST_SOURCE kUsb{nullptr, 9, 0};
const KEST_SOURCE kExternal{nullptr, 11, 0};
const KEST_CHANNEL kDigital{0, {0x34, 0x31, 0x30}, 2, 0, nullptr, 57000, 2, 1};
// Differs from kDigital in its modulation, 4 instead of 2, so a test can see which channel was
// remembered last.
const KEST_CHANNEL kDigital2{0, {0x44, 0x41, 0x40}, 2, 0, nullptr, 63000, 4, 1};
const KEST_CHANNEL kAnalog{0, {KEST_NO_PID, KEST_NO_PID, KEST_NO_PID}, 1, 0, nullptr, 55250, 1, 1};

// Together with ChannelOf this turns an Input into the two pointers of the call. At most one of
// them is set, and for None both are null.
const KEST_SOURCE* SourceOf(Input in) {
    switch (in) {
    case Input::Composite: return &kComposite;
    case Input::Hdmi: return &kHdmi;
    case Input::Usb: return &kUsb;
    case Input::External: return &kExternal;
    default: return nullptr;
    }
}

const KEST_CHANNEL* ChannelOf(Input in) {
    return in == Input::DigitalChannel ? &kDigital : in == Input::AnalogChannel ? &kAnalog : nullptr;
}

// Global because the observer is a plain function without a context pointer; SetUp empties it for
// each test.
std::vector<std::string> gSteps;

// Writes a step as the state it leads to, plus the sides that take it: state 4 for video and audio
// becomes "4va", state 2 for video alone "2v".
void Observe(const KEST_PATH*, int32_t next, uint32_t stepSet) {
    std::string s = std::to_string(next);
    if (stepSet & KEST_OP_VIDEO)
        s += "v";
    if (stepSet & KEST_OP_AUDIO)
        s += "a";
    gSteps.push_back(s);
}

std::string StepTrace() {
    std::string out;
    for (const std::string& s : gSteps)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// Compares the start of "name arguments". A bare name therefore matches a call with whatever
// arguments, and "RUQ_source_SetAudioSource 0,3" would also match a source id of 30.
bool Logged(const std::string& prefix) {
    for (const sim::Call& c : sim::Calls())
        if ((c.name + " " + c.args).compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

class StateMachine : public KestTest {
protected:
    // The observer is installed and the log cleared after KEST_Init, so traces and logged calls
    // belong to the test and not to bringing the library up.
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        path = Path(0);
        gSteps.clear();
        kest_step_observer = Observe;
        sim::ClearCalls();
    }
    // Puts the path into a state without running the steps that lead there, so a case can begin at
    // any rung, including video and audio at different ones.
    void SetStates(int32_t video, int32_t audio) {
        path->videoState = video;
        path->audioState = audio;
    }
    // In opType, 1 stands for video, 2 for audio and 3 for both; type picks the transition.
    KEST_RESULT Change(Input in, uint32_t opType, uint32_t type) {
        return kest_source_change_state_machine(path, SourceOf(in), ChannelOf(in), opType, 1, type);
    }
    // As a member it is constructed before SetUp, and so it is in place when KEST_Init runs.
    ComponentRecorder recorder;
    KEST_PATH* path = nullptr;
};

// One run of the machine: starting states, request, expected trace, final states and result. The
// two lists default to empty, so a row names calls only where they matter.
struct StepCase {
    const char* what;
    int32_t video, audio;
    uint32_t opType, type;
    Input input;
    const char* steps;
    int32_t finalVideo, finalAudio;
    KEST_RESULT rc;
    std::vector<std::string> logged = {};    // stand-in or component calls that must appear
    std::vector<std::string> notLogged = {}; // and that must not
};

// GoogleTest prints the parameter of a failed case through this; without it the struct would show
// up as raw bytes.
std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.what; }

// In "video ahead of audio" the path starts at 7 and 4: video steps back to 2 alone, both meet at
// 3, then climb together to 7. A refused transition gives 23 with an empty trace, while transition
// 4 gives 23 after a step it did take, so the states end at 2. A request for the state already
// reached succeeds without steps.
const StepCase kStepCases[] = {
    {"full change from idle", 1, 1, 3, 0, Input::Composite, "4va 5va 6va 7va", 7, 7, 0,
     {"RUQ_source_SetVideoSource 0,3,0", "RUQ_source_SetAudioSource 0,3", "RUQ_GetProcessingVideoInfo 3"}},
    {"full change from started", 7, 7, 3, 0, Input::Composite, "2va 3va 4va 5va 6va 7va", 7, 7, 0,
     {"tuzk_libtune_ForceRetune 1"}},
    {"stop of a started path", 7, 7, 3, 0, Input::None, "2va 3va", 3, 3, 0, {"RUQ_source_SetAudioSource 0,-1"}},
    {"stop of a configured path goes down", 5, 5, 3, 0, Input::None, "3va", 3, 3, 0, {},
     {"aal.start", "RUQ_source_SetVideoSource"}},
    {"stop of a ready path goes down", 6, 6, 3, 0, Input::None, "2va 3va", 3, 3, 0, {}, {"aal.start"}},
    {"stop of a disconnected path", 3, 3, 3, 0, Input::None, "", 3, 3, 0, {}, {"RUQ_source_SetAudioSource"}},
    {"stop request on a stopped path", 2, 2, 3, 2, Input::Composite, "", 2, 2, 0},
    {"start request on a started path", 7, 7, 3, 3, Input::Composite, "", 7, 7, 0},
    {"reconfigure a started path", 7, 7, 3, 1, Input::DigitalChannel, "2va 5va 6va 7va", 7, 7, 0, {},
     {"RUQ_GetSourceType"}},
    {"video ahead of audio", 7, 4, 3, 0, Input::Composite, "2v 3va 4va 5va 6va 7va", 7, 7, 0},
    {"video only from idle", 1, 1, 1, 0, Input::Composite, "4v 5v 6v 7v", 7, 1, 0, {},
     {"RUQ_source_SetAudioSource"}},
    {"audio reconnect", 7, 7, 2, 5, Input::Composite, "2a 3a 4a 5a 6a 7a", 7, 7, 0, {},
     {"RUQ_source_SetVideoSource", "RUQ_GetProcessingVideoInfo"}},
    {"stop transition", 7, 7, 3, 2, Input::Composite, "2va", 2, 2, 0},
    {"start a configured path", 5, 5, 3, 3, Input::Composite, "6va 7va", 7, 7, 0},
    {"transition 4 ends where nothing follows", 7, 7, 3, 4, Input::Composite, "2va", 2, 2, 23},
    {"reconnect from idle refused", 1, 1, 3, 5, Input::Composite, "", 1, 1, 23},
    {"reconfigure a disconnected path refused", 3, 3, 3, 1, Input::Composite, "", 3, 3, 23},
    {"stop from idle refused", 1, 1, 3, 2, Input::Composite, "", 1, 1, 23},
    {"start after a stop refused", 2, 2, 3, 3, Input::Composite, "", 2, 2, 23},
    {"op type 0 does nothing", 7, 7, 0, 0, Input::Composite, "", 7, 7, 0},
    {"transition type out of range", 7, 7, 3, 6, Input::Composite, "", 7, 7, 6},
    {"digital channel", 1, 1, 3, 0, Input::DigitalChannel, "4va 5va 6va 7va", 7, 7, 0,
     {"aal.action 0x12000000", "aal.action 0x1000000", "B_NRM_CheckoutHandleSync 4,7"}},
    {"analog channel", 1, 1, 3, 0, Input::AnalogChannel, "4va 5va 6va 7va", 7, 7, 0, {"aal.action 0x1000000"},
     {"aal.action 0x12000000", "B_NRM_CheckoutHandleSync"}},
    {"USB applies the video properties instead of monitoring", 1, 1, 3, 0, Input::Usb, "4va 5va 6va 7va", 7, 7, 0,
     {"TUZK_ApplyPathVideoProperties 0,9"}},
    {"external applies the audio properties", 1, 1, 3, 0, Input::External, "4va 5va 6va 7va", 7, 7, 0,
     {"TUZK_ApplyPathAudioProperties 0,11"}},
    {"HDMI before its audio is known", 1, 1, 3, 0, Input::Hdmi, "4va 5va 6va 7va", 7, 7, 0,
     {"RUQ_source_SetVideoSource 0,15,0"}, {"RUQ_source_SetAudioSource 0,15"}},
};

class Ladder : public StateMachine, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Ladder, FollowsTheTables) {
    const StepCase& c = GetParam();
    SetStates(c.video, c.audio);
    EXPECT_EQ(Change(c.input, c.opType, c.type), c.rc);
    EXPECT_EQ(StepTrace(), c.steps);
    EXPECT_EQ(path->videoState, c.finalVideo);
    EXPECT_EQ(path->audioState, c.finalAudio);
    for (const std::string& s : c.logged)
        EXPECT_TRUE(Logged(s)) << "expected " << s;
    for (const std::string& s : c.notLogged)
        EXPECT_FALSE(Logged(s)) << "unexpected " << s;
}

INSTANTIATE_TEST_SUITE_P(Inputs, Ladder, ::testing::ValuesIn(kStepCases));

TEST_F(StateMachine, PreemptionTakesOneStepOfItsOwnTable) {
    SetStates(5, 5);
    // The flag makes the first step come from the preemption table, here from 5 back to 3; after
    // that the normal steps climb to 7. The run uses the flag up.
    path->preemption = 1;
    EXPECT_EQ(Change(Input::Composite, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(StepTrace(), "3va 4va 5va 6va 7va") << "5 goes back to 3 first";
    EXPECT_EQ(path->preemption, 0u);

    gSteps.clear();
    SetStates(4, 4);
    path->preemption = 1;
    EXPECT_EQ(Change(Input::None, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(StepTrace(), "3va");
    EXPECT_EQ(path->videoState, 3);

    gSteps.clear();
    // The states are still 3 from the run above. That state has no preemption step, so the call
    // answers busy and moves nothing.
    path->preemption = 1;
    EXPECT_EQ(Change(Input::Composite, 3, 0), KEST_ERR_BUSY) << "no preemption step from 3";
    EXPECT_EQ(StepTrace(), "");
    EXPECT_EQ(path->videoState, 3);
}

TEST_F(StateMachine, StopWithoutStepsClearsOnlyTheInputType) {
    path->info.inputType = 6;
    // State 3 is already disconnected, so a stop has no step to take; the input type must be
    // cleared even so.
    SetStates(3, 3);
    EXPECT_EQ(Change(Input::None, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(path->info.inputType, 0);
}

TEST_F(StateMachine, StopClearsThePathInformation) {
    ASSERT_EQ(Change(Input::DigitalChannel, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(path->info.inputType, 2);
    EXPECT_EQ(gModulation[0], 2);
    ASSERT_EQ(Change(Input::None, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(path->info.inputType, 0);
    EXPECT_EQ(path->info.sourceId, 0);
    // The audio word goes back to a default that is not zero, unlike the other fields checked
    // here.
    EXPECT_EQ(path->info.audioWord, 0x100000u);
    EXPECT_EQ(gModulation[0], 0);
}

TEST_F(StateMachine, ChainFailureIsReturnedAndTheLadderGoesOn) {
    // Two failures with different codes are planted, 12 and 4, so the result shows which one is
    // kept. Neither stops the climb to 7.
    recorder.FailOp("connect", "AVDC>WINDOW0", 12);
    recorder.FailOp("start", "AADC", 4);
    EXPECT_EQ(Change(Input::Composite, 3, 0), 12) << "the first failure";
    EXPECT_EQ(StepTrace(), "4va 5va 6va 7va");
    EXPECT_EQ(path->videoState, 7);
    EXPECT_EQ(path->audioState, 7);
}

TEST_F(StateMachine, MonitorStartFailureEndsTheRoutineWithStatesKept) {
    // With the monitor already ended, the step to 6 cannot start it. Unlike a failure in the
    // chain, this ends the run.
    ASSERT_EQ(kest_monitor_terminate(), KEST_SUCCESS);
    EXPECT_EQ(Change(Input::Composite, 3, 0), KEST_ERR_RESOURCE);
    // The trace reaches 6 while the states stay at 5: the observer hears of a step before it is
    // carried out, and the state is stored only once it has succeeded.
    EXPECT_EQ(StepTrace(), "4va 5va 6va");
    EXPECT_EQ(path->videoState, 5);
    EXPECT_EQ(path->audioState, 5);
}

TEST_F(StateMachine, ChannelChangesRememberTheModulation) {
    ASSERT_EQ(Change(Input::DigitalChannel, 3, 0), KEST_SUCCESS);
    // Called directly because Change has no Input for the second digital channel.
    EXPECT_EQ(kest_source_change_state_machine(path, nullptr, &kDigital2, 3, 2, 0), KEST_SUCCESS);
    EXPECT_EQ(bSkipVideoWindowReconnect[0], 1u) << "digital to digital";
    EXPECT_EQ(gModulation[0], 4);

    ASSERT_EQ(Change(Input::AnalogChannel, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(bSkipVideoWindowReconnect[0], 0u);
    // A planted value, so that the 0 expected below proves a reset and not a field that was never
    // set.
    path->monitoredAudioState = 5;
    ASSERT_EQ(Change(Input::AnalogChannel, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(path->monitoredAudioState, 0) << "analog to analog";
}

TEST_F(StateMachine, FirstConfigurationTakesTheFormatHint) {
    // The source keeps a pointer to the hint, so the hint has to live until the call returns.
    // Width, height, aspect ratio 2 and frame rate 4 arrive unchanged, while the third value, 1,
    // ends as progressive 0.
    const KEST_FORMAT_HINT hint{720, 480, 1, 2, 4, {0, 0}};
    const KEST_SOURCE source{&hint, 3, 0};
    ASSERT_EQ(kest_source_change_state_machine(path, &source, nullptr, 3, 1, 0), KEST_SUCCESS);
    EXPECT_EQ(path->info.vsi.avWidth, 720);
    EXPECT_EQ(path->info.vsi.avHeight, 480);
    EXPECT_EQ(path->info.vsi.progressive, 0u);
    EXPECT_EQ(path->info.vsi.VideoAspectRatio, 2u);
    EXPECT_EQ(path->info.vsi.frameRate, 4u);
    EXPECT_EQ(path->info.firstConfig, 1);

    // This channel brings no hint, and the 720 x 480 of the earlier source must not survive: the
    // defaults replace it.
    ASSERT_EQ(Change(Input::DigitalChannel, 3, 0), KEST_SUCCESS);
    EXPECT_EQ(path->info.vsi.avWidth, 1920) << "a digital channel without a hint";
    EXPECT_EQ(path->info.vsi.avHeight, 540);
    EXPECT_EQ(path->info.analogVideo, 0);
}

TEST_F(StateMachine, FrameSyncSubscriptionInstallsTheDecodedFrameCallback) {
    path->subscriptions[4].callback = [](uint32_t, uint32_t, void*, uintptr_t) {};
    ASSERT_EQ(Change(Input::DigitalChannel, 3, 0), KEST_SUCCESS);
    EXPECT_TRUE(Logged("aal.action 0x3000008 1"));
    // Installing and removing log the same action, so the log is emptied to make the next match
    // belong to the stop.
    sim::ClearCalls();
    ASSERT_EQ(Change(Input::None, 3, 0), KEST_SUCCESS);
    EXPECT_TRUE(Logged("aal.action 0x3000008 1")) << "removed again on stop";
    // Taken out by hand because it was put in by hand, without a subscribe call.
    path->subscriptions[4].callback = nullptr;
}

TEST_F(StateMachine, ThreeDOutputIsSwitchedOffOnDisconnect) {
    // A started path is needed: from state 3 a stop takes no steps, and the disconnect that
    // switches 3D off would not run.
    SetStates(7, 7);
    path->info.vsi.dtv3DStatus.status[0] = 1;
    path->info.vsi.dtv3DStatus.status[1] = 2;
    ASSERT_EQ(Change(Input::None, 3, 0), KEST_SUCCESS);
    EXPECT_TRUE(Logged("tuzk_apply_3d 0"));
    EXPECT_TRUE(Logged("RUQ_frc_set_3d_Output 1"));
}

} // namespace
