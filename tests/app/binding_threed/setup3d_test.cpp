/*
 * Tests the 3D switching of the binding's Setup3D holder, and the lock timers around it, against a
 * simulated middleware. The tests put values into the simulated video status or straight into the
 * holder's fields, run a step, then compare the fields with the calls the simulator logged.
 * RefreshState turns the status into Input, Mode and Display; ApplyState turns those three into
 * mode and output calls. The timer tests share Display with them, because whether 3D is on screen
 * decides what happens when a period ends.
 */
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/SubSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>
#include <vector>

namespace binding_test {
namespace {

using SkinBin::Setup3D;

class Setup3DTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The binding gets the same agent that ParkedQuestions walks later, so a question the
        // binding parks can be found through agent_.
        agent_ = Lock(MainApp::TheEventAgent());
        w_->OnSetEventAgent(agent_);
    }
    // The simulated status is one value with three slots: 0 is the input format, 1 the mode and 2
    // the display. RefreshState sees them on its next read.
    static void Status(int32_t input, int32_t mode, int32_t display) {
        sim::hgl::SetValue("3DTV_VideoStatus", input, 0);
        sim::hgl::SetValue("3DTV_VideoStatus", mode, 1);
        sim::hgl::SetValue("3DTV_VideoStatus", display, 2);
    }
    // The mode and output calls of the 3D switches, in order.
    static std::vector<std::string> Switches() {
        // The left/right swap call HGL_3DTV_Set3DLRReverse begins with the same letters, so the
        // names are filtered again by prefix; the arguments stay in the strings and the order is
        // kept.
        std::vector<std::string> out;
        for (const std::string& c : Calls("HGL_3DTV_Set"))
            if (c.rfind("HGL_3DTV_SetMode", 0) == 0 || c.rfind("HGL_3DTV_SetOutput", 0) == 0)
                out.push_back(c);
        return out;
    }
    // The confirm questions parked in the event agent.
    std::vector<SkinBin::UserRefInt*> ParkedQuestions() {
        std::vector<SkinBin::UserRefInt*> out;
        // The agent's nodes are numbered from 1, so the loop includes Length(). Nodes that are not
        // cached messages are skipped, but a cached message with an id other than MSG_CHANGE_STATE
        // fails the running test.
        for (int32_t i = 1; i <= agent_->Length(); ++i)
            if (auto* e = JqCast<Events::USER_EVENT_CACHED_MESSAGE>(agent_->GetNode(i)->OnGetdata()))
                if (auto* m = JqCast<Structures::Message>(e->Message)) {
                    EXPECT_EQ(m->MessageId, Constants::MSG_CHANGE_STATE);
                    auto* state = JqCast<SubSystem::State>(m->MessageData);
                    if (auto* p = state ? JqCast<SkinBin::UserRefInt>(state->FormParameter) : nullptr)
                        out.push_back(p);
                }
        return out;
    }
    Setup3D& s() { return w_->Setup3D; }
    Agent::EventAgent* agent_ = nullptr;
};

TEST_F(Setup3DTest, HolderStartsAsA2DInputWithNoState) {
    EXPECT_EQ(s().Mode, 1);
    EXPECT_EQ(s().Input, 1);
    EXPECT_EQ(s().Display, SkinBin::Setup3D_State_None);
}

TEST_F(Setup3DTest, RefreshMatchesInputAndDisplay) {
    struct Case {
        int32_t input, display, state;
        bool swapReset;
    };
    // An input above 1 counts as 3D and a display above 1 as shown in 3D, so input 3 on display 1
    // gives 3Dto2D and input 0 on display 3 gives 2Dto3D. The left/right swap is reset in the
    // listed states except 2Dto3D.
    const Case cases[] = {
        {3, 1, SkinBin::Setup3D_State_3Dto2D, true},  {3, 2, SkinBin::Setup3D_State_3D, true},
        {1, 2, SkinBin::Setup3D_State_2Dto3D, false}, {1, 1, SkinBin::Setup3D_State_2D, true},
        {0, 3, SkinBin::Setup3D_State_2Dto3D, false},
    };
    for (const Case& c : cases) {
        Status(c.input, 2, c.display);
        // The swap starts at 1 and the log is emptied in each round, otherwise a reset to 0 could
        // not be told from a value or call left by the round before.
        s().ThreeD_LeftRightImage = 1;
        sim::ClearCalls();
        s().RefreshState();
        EXPECT_EQ(s().Display, c.state) << c.input << "/" << c.display;
        EXPECT_EQ(s().Input, c.input);
        EXPECT_EQ(s().Mode, 2);
        EXPECT_EQ(s().ThreeD_LeftRightImage, c.swapReset ? 0 : 1);
        EXPECT_EQ(Calls("HGL_3DTV_Set3DLRReverse"),
                  c.swapReset ? std::vector<std::string>{"HGL_3DTV_Set3DLRReverse 0"}
                              : std::vector<std::string>{});
    }
}

TEST_F(Setup3DTest, FailedStatusReadIsA2DInputOnA2DDisplay) {
    // Read normally, this status would give a 3D input shown in 3D. Ending at 1, 1 and 2D
    // therefore shows that the failed read falls back to defaults and uses none of these values.
    Status(3, 3, 2);
    sim::Fail("HGL_3DTV_GetVideoStatus", 1, 1);
    s().RefreshState();
    EXPECT_EQ(s().Input, 1);
    EXPECT_EQ(s().Mode, 1);
    EXPECT_EQ(s().Display, SkinBin::Setup3D_State_2D);
}

TEST_F(Setup3DTest, ApplyStateSwitchesModeAndOutputByState) {
    struct Case {
        int32_t state, input, mode;
        std::vector<std::string> calls;
        int32_t modeAfter;
    };
    // A 3D input's own format wins over Mode: input 7 with mode 3 sends 7 and leaves Mode at 7.
    // With a 2D input the 3D state keeps the mode already chosen. Output is 1 for 3D and 2Dto3D
    // and 0 for 2D and 3Dto2D; Unsupported and None send neither call.
    const Case cases[] = {
        {SkinBin::Setup3D_State_3D, 1, 3, {"HGL_3DTV_SetMode 3", "HGL_3DTV_SetOutput 1"}, 3},
        {SkinBin::Setup3D_State_3D, 7, 3, {"HGL_3DTV_SetMode 7", "HGL_3DTV_SetOutput 1"}, 7},
        {SkinBin::Setup3D_State_2D, 3, 1, {"HGL_3DTV_SetMode 1", "HGL_3DTV_SetOutput 0"}, 1},
        {SkinBin::Setup3D_State_3Dto2D, 3, 3, {"HGL_3DTV_SetMode 3", "HGL_3DTV_SetOutput 0"}, 3},
        {SkinBin::Setup3D_State_2Dto3D, 1, 2, {"HGL_3DTV_SetMode 2", "HGL_3DTV_SetOutput 1"}, 2},
        {SkinBin::Setup3D_State_2D, 1, -1, {"HGL_3DTV_SetOutput 0"}, -1}, // a negative mode is not sent
        {SkinBin::Setup3D_State_Unsupported, 3, 3, {}, 3},
        {SkinBin::Setup3D_State_None, 3, 3, {}, 3},
    };
    for (const Case& c : cases) {
        s().Display = c.state;
        s().Input = c.input;
        s().Mode = c.mode;
        sim::ClearCalls();
        s().ApplyState();
        EXPECT_EQ(Switches(), c.calls) << "state " << c.state << " input " << c.input;
        EXPECT_EQ(s().Mode, c.modeAfter);
    }
}

TEST_F(Setup3DTest, SwitchTo2DKeepsA3DInputsFormat) {
    // The conversion mode 2 is replaced by the input's format 5, because the picture arriving is
    // still 3D and only its output becomes 2D. With input 1 below, the mode falls back to 1 and
    // the state to plain 2D.
    s().Input = 5;
    s().Mode = 2;
    s().Display = SkinBin::Setup3D_State_3D;
    s().SwitchTo2DState(false);
    EXPECT_EQ(s().Mode, 5);
    EXPECT_EQ(s().Display, SkinBin::Setup3D_State_3Dto2D);
    EXPECT_EQ(Switches(), (std::vector<std::string>{"HGL_3DTV_SetMode 5", "HGL_3DTV_SetOutput 0"}));

    s().Input = 1;
    s().Mode = 3;
    sim::ClearCalls();
    s().SwitchTo2DState(false);
    EXPECT_EQ(s().Mode, 1);
    EXPECT_EQ(s().Display, SkinBin::Setup3D_State_2D);
    EXPECT_EQ(Switches(), (std::vector<std::string>{"HGL_3DTV_SetMode 1", "HGL_3DTV_SetOutput 0"}));
}

TEST_F(Setup3DTest, DeferredSwitchAppliesInTheNextPass) {
    s().Input = 3;
    s().SwitchTo2DState(true);
    EXPECT_EQ(s().Display, SkinBin::Setup3D_State_3Dto2D) << "the state changes at once";
    // The fields change inside the call, but the middleware calls need two signal passes: the
    // first sends nothing and the second sends both. Code that reads Display in between sees a
    // state the middleware has not received yet.
    JqProcessSignals();
    EXPECT_TRUE(Switches().empty()) << "not in this pass";
    JqProcessSignals();
    EXPECT_EQ(Switches(), (std::vector<std::string>{"HGL_3DTV_SetMode 3", "HGL_3DTV_SetOutput 0"}));
}

TEST_F(Setup3DTest, LeftRightSwapGoesToTheMiddleware) {
    s().OnSetThreeD_LeftRightImage(1);
    EXPECT_EQ(s().OnGetThreeD_LeftRightImage(), 1);
    EXPECT_EQ(sim::hgl::Value("3DTV_Set3DLRReverse"), 1);
    sim::FailAlways("HGL_3DTV_Set3DLRReverse", 1);
    s().OnSetThreeD_LeftRightImage(0);
    EXPECT_EQ(s().OnGetThreeD_LeftRightImage(), 0) << "the field follows even when the middleware fails";
}

// A format counts as selected when the input is 3D or a 2D input is being converted. Input 2 in
// the 3Dto2D state therefore passes although Is3DDisplay is false, so the two questions cannot
// replace each other.
TEST_F(Setup3DTest, FormatSelectedByA3DInputOrConversion) {
    s().Input = 1;
    s().Display = SkinBin::Setup3D_State_2D;
    EXPECT_FALSE(s().IsFormatSelected());
    s().Display = SkinBin::Setup3D_State_2Dto3D;
    EXPECT_TRUE(s().IsFormatSelected());
    s().Display = SkinBin::Setup3D_State_3Dto2D;
    s().Input = 2;
    EXPECT_TRUE(s().IsFormatSelected());
    EXPECT_FALSE(s().Is3DDisplay());
}

// ---- The binding's 3D properties and timers

TEST_F(Setup3DTest, LockTimerRunOutAddsItsMinutesAndAsksOnlyWhile3DIsShown) {
    // The timer slot counts through this property reference, so the minute's new value goes
    // through OnSetRemain3DTime rather than straight into the field.
    const XRef ref = JqRef<&SkinBin::Wrapper::OnGetRemain3DTime, &SkinBin::Wrapper::OnSetRemain3DTime>(w_);
    s().Display = SkinBin::Setup3D_State_2D;
    w_->SetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_3D, 2, ref);
    EXPECT_EQ(w_->Remain3DTime, 2);
    Minute();
    EXPECT_EQ(w_->Remain3DTime, 1);
    EXPECT_EQ(w_->Accumulated3DTime, 0);
    Minute();
    EXPECT_EQ(w_->Remain3DTime, 0);
    // Minutes are added when the period runs out, not as they pass: the total is still 0 after one
    // of the two minutes and becomes 2 at the end. The next periods of one minute bring it to 3
    // and 4.
    EXPECT_EQ(w_->Accumulated3DTime, 2);
    EXPECT_TRUE(ParkedQuestions().empty()) << "no 3D on screen, no question";

    s().Display = SkinBin::Setup3D_State_2Dto3D;
    w_->SetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_3D, 1, ref);
    Minute();
    EXPECT_EQ(w_->Accumulated3DTime, 3);
    const std::vector<SkinBin::UserRefInt*> asked = ParkedQuestions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->Value, 4);
    EXPECT_EQ(asked[0]->OpenMode, Constants::MSG_FROM_MENUSYSTEM);
    Minute();
    EXPECT_EQ(w_->Remain3DTime, 0) << "the finished slot stays idle";
    EXPECT_EQ(w_->Accumulated3DTime, 3);

    // Over a media player the question goes to the overlays at once instead of waiting.
    auto* player = Lock(JqNew<Primitives::KeyRoutingForm>());
    player->OnSetWinID(WinIDs::WIN_ID_MoviePlayer);
    MainApp::TheWidgetManager()->InsertForm(player);
    w_->SetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_3D, 1, ref);
    Minute();
    EXPECT_EQ(w_->Accumulated3DTime, 4);
    EXPECT_EQ(ParkedQuestions().size(), 1u) << "nothing more parked";
    MainApp::TheWidgetManager()->DeleteForm(player);
}

TEST_F(Setup3DTest, EnablingTheTimerCountsTheElapsedPartOfARunningPeriod) {
    struct Case {
        int32_t configured, remaining, value, accumulated, slotAfter;
    };
    // With 20 configured and 5 left, 20 - 5 = 15 minutes are added to the 10 already counted,
    // giving 25. Values 1 and 2 restart a running period at 30 and 60. At 0 or -3 left nothing is
    // added and the slot keeps its 20, as no period was running. Value 0 clears both the slot and
    // the total.
    const Case cases[] = {
        {20, 5, 1, 10 + 15, 30}, // 15 minutes of the running period were watched; restarted at 30
        {20, 20, 2, 10, 60},     // nothing watched yet
        {20, 0, 3, 10, 20},      // no period runs: nothing restarts
        {20, -3, 3, 10, 20},     // a negative count is no running period
        {20, 5, 0, 0, 0},        // switched off: the lock stops and the count starts again
    };
    for (const Case& c : cases) {
        w_->ApplicationTimerValues[SkinBin::Wrapper::APPTIMER_ID_3D] = c.configured;
        w_->Remain3DTime = c.remaining;
        w_->Accumulated3DTime = 10;
        w_->OnSetThreeD_EnableTimer(c.value);
        EXPECT_EQ(w_->Accumulated3DTime, c.accumulated) << c.remaining << " of " << c.configured;
        EXPECT_EQ(w_->OnGetThreeD_EnableTimer(), c.value);
        EXPECT_EQ(w_->GetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_3D), c.slotAfter);
    }
}

TEST_F(Setup3DTest, ContinualTimerRunsOnlyWithTheLockEnabled) {
    WithStore();
    w_->Start3DContinualTimer();
    EXPECT_EQ(w_->GetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_CONTINUAL_3D), 0);
    w_->OnSetThreeD_EnableTimer(2);
    w_->Start3DContinualTimer();
    EXPECT_EQ(w_->GetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_CONTINUAL_3D), 15);
    EXPECT_EQ(w_->Remain3DContinualTime, 15);
    Minute();
    EXPECT_EQ(w_->Remain3DContinualTime, 14);
    w_->Stop3DContinualTimer();
    Minute();
    // Stopping freezes the remaining count at 14 instead of clearing it. No other slot is running
    // here, so the application timer is switched off as well.
    EXPECT_EQ(w_->Remain3DContinualTime, 14) << "stopped";
    EXPECT_FALSE(w_->ApplicationTimer.OnGetEnabled());
}

TEST_F(Setup3DTest, ContinualWindowEndClearsTheLockTimingOnlyWithout3D) {
    const XRef ref = JqRef<&SkinBin::Wrapper::OnGetRemain3DTime, &SkinBin::Wrapper::OnSetRemain3DTime>(w_);
    for (int32_t state : {SkinBin::Setup3D_State_3D, SkinBin::Setup3D_State_2D}) {
        w_->SetApplicationTimer(SkinBin::Wrapper::APPTIMER_ID_3D, 30, ref);
        w_->Accumulated3DTime = 45;
        s().Display = state;
        // Writing 0 is how the continual window reports its end. While 3D is shown, the 30 minutes
        // left and the 45 counted survive; in 2D both become 0 and the slot lets go of its
        // reference.
        w_->OnSetRemain3DContinualTime(0);
        const bool cleared = state == SkinBin::Setup3D_State_2D;
        EXPECT_EQ(w_->Remain3DTime, cleared ? 0 : 30) << "state " << state;
        EXPECT_EQ(w_->Accumulated3DTime, cleared ? 0 : 45);
        EXPECT_EQ(w_->ApplicationTimerRefs[SkinBin::Wrapper::APPTIMER_ID_3D].Object, cleared ? nullptr : w_);
    }
}

TEST_F(Setup3DTest, PersistentSettingsUseTheirKeys) {
    using W = SkinBin::Wrapper;
    struct Row {
        const char* key;
        // The lambdas below capture nothing, so they convert to this plain function pointer, and
        // one loop can drive four differently typed getter and setter pairs.
        XRef (*ref)(W*);
    };
    const Row rows[] = {
        {"ThreeD_DisplayInfo",
         [](W* w) { return JqRef<&W::OnGetThreeD_DisplayInfo, &W::OnSetThreeD_DisplayInfo>(w); }},
        {"ThreeD_StartMessage",
         [](W* w) { return JqRef<&W::OnGetThreeDStartMessage, &W::OnSetThreeDStartMessage>(w); }},
        {"ThreeD_AutoStart",
         [](W* w) { return JqRef<&W::OnGetThreeDAutoStart, &W::OnSetThreeDAutoStart>(w); }},
        {"ThreeD_EnableTimer",
         [](W* w) { return JqRef<&W::OnGetThreeD_EnableTimer, &W::OnSetThreeD_EnableTimer>(w); }},
    };
    // Before a store is attached the settings hold their value themselves. The 2 written here is
    // not carried over: once the store is attached, the same properties read 0 from it.
    for (const Row& r : rows) {
        JqOnSet<int32_t>(r.ref(w_), 2);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 2) << r.key << " without a store";
    }
    auto* store = WithStore();
    for (const Row& r : rows) {
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 0) << r.key << ": the store holds nothing yet";
        JqOnSet<int32_t>(r.ref(w_), 3);
        EXPECT_EQ(store->GetInteger(JqNewStringAnsi(r.key)), 3) << r.key;
        // The store is changed behind the property's back. Reading 1 rather than the 3 written
        // just before shows that the getter asks the store and does not return a kept copy.
        store->PutInteger(JqNewStringAnsi(r.key), 1);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 1) << r.key << " is read from the store";
    }
}

TEST_F(Setup3DTest, DepthGoesThroughTheMiddleware) {
    w_->OnSetThreeDDepth(7);
    EXPECT_EQ(w_->OnGetThreeDDepth(), 7);
    // The failed read also overwrites the field, so the 7 set earlier does not survive in
    // ThreeDDepth.
    sim::Fail("HGL_3DTV_GetPreferredDepth", 1, 1);
    EXPECT_EQ(w_->OnGetThreeDDepth(), 0) << "the default when the read fails";
    EXPECT_EQ(w_->ThreeDDepth, 0);
}

} // namespace
} // namespace binding_test
