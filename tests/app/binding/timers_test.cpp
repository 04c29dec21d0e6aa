#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

class TimersTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        agent_ = Lock(MainApp::TheEventAgent());
        w_->OnSetEventAgent(agent_);
    }
    // Message-bar types of the parked warnings, oldest first.
    std::vector<int32_t> Warnings() {
        std::vector<int32_t> types;
        for (int32_t i = 1; i <= agent_->Length(); ++i)
            if (auto* e = JqCast<Events::USER_EVENT_CACHED_MESSAGE>(agent_->GetNode(i)->OnGetdata()))
                if (auto* m = JqCast<Structures::Message>(e->Message)) {
                    EXPECT_EQ(m->MessageId, Constants::MSG_SHOW_MESSAGE);
                    types.push_back(m->MessageParam);
                }
        return types;
    }
    Agent::EventAgent* agent_ = nullptr;
};

TEST_F(TimersTest, SleepTimerWarnsThenGoesToStandby) {
    w_->SetSleepTimer(2);
    EXPECT_EQ(w_->RemainSleepTime, 2) << "the property reads the count at once";
    EXPECT_EQ(w_->GetSleepTimer(), 2);
    Minute();
    EXPECT_EQ(Warnings(), std::vector<int32_t>{6});
    EXPECT_TRUE(root_->standbyReasons.empty());
    Minute();
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{5});
    EXPECT_FALSE(w_->ApplicationTimer.OnGetEnabled()) << "no slot needs the timer any more";
}

TEST_F(TimersTest, SleepTimerEndKeepsTheSetOnWhileARecordingRuns) {
    sim::hgl::SetValue("_TV_State", 2, 1); // tuner 1 records
    w_->SetSleepTimer(1);
    Minute();
    EXPECT_TRUE(root_->standbyReasons.empty());
    sim::hgl::SetValue("_TV_State", 1, 1);
    w_->SetSleepTimer(1);
    Minute();
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{5});
}

TEST_F(TimersTest, SleepWarningSkipsTheQueueOverTheMediaPlayer) {
    auto* player = Lock(JqNew<Primitives::KeyRoutingForm>());
    player->OnSetWinID(WinIDs::WIN_ID_MovieListView);
    MainApp::TheWidgetManager()->InsertForm(player);
    w_->SetSleepTimer(2);
    Minute();
    EXPECT_TRUE(Warnings().empty()) << "sent at once, not parked";
    MainApp::TheWidgetManager()->DeleteForm(player);
}

TEST_F(TimersTest, ApplicationKeepingTheSleepTimerSilencesIt) {
    w_->InApplication = 1;
    w_->SetSleepTimer(2);
    Minute();
    Minute();
    EXPECT_EQ(w_->RemainSleepTime, 0);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(root_->standbyReasons.empty());
}

TEST_F(TimersTest, SlotSetToZeroNeverFires) {
    w_->SetSleepTimer(5);
    w_->SetSleepTimer(0);
    EXPECT_EQ(w_->RemainSleepTime, 5) << "stopping does not set the property";
    Minute();
    EXPECT_EQ(w_->RemainSleepTime, 5);
    EXPECT_TRUE(root_->standbyReasons.empty());
}

TEST_F(TimersTest, FinishedSlotGoesIdleWhileAnotherRuns) {
    w_->SetSleepTimer(1);
    w_->OnSetPlayclockIndex(1);
    Minute();
    EXPECT_EQ(w_->RemainSleepTime, 0);
    Minute();
    Minute();
    EXPECT_EQ(w_->RemainSleepTime, 0) << "no -1, -2 ... after 0";
    EXPECT_EQ(w_->OnGetSleepIndex(), 0);
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{5});
}

TEST_F(TimersTest, PlayclockWarnsOnItsMarksAndLocksTheInput) {
    Tune(3, 0);
    w_->OnSetPlayclockIndex(1);
    EXPECT_EQ(w_->RemainGameTime, 30);
    // A newer warning replaces the parked one: note the minutes left whenever a new one is parked.
    std::vector<int32_t> warnedAt;
    XObject* parked = nullptr;
    for (int i = 0; i < 30; ++i) {
        Minute();
        XObject* now = agent_->FindEvent(&Events::USER_EVENT_CACHED_MESSAGE::JqClass, -1);
        if (now != parked)
            warnedAt.push_back(w_->RemainGameTime);
        parked = now;
    }
    EXPECT_EQ(warnedAt, (std::vector<int32_t>{10, 3, 1, 0}));
    EXPECT_EQ(Warnings(), std::vector<int32_t>{5});
    EXPECT_EQ(w_->PlayclockIndex, 0);
    EXPECT_EQ(w_->InputLock, 2);
    EXPECT_NE(agent_->FindEvent(&Events::USER_EVENT_LAST_CHANNEL::JqClass, -1), nullptr)
        << "watching 3-0 returns to the last channel";
}

TEST_F(TimersTest, AutoPowerOffNeedsTheSettingAndNoFactoryMode) {
    w_->OnSetAutomaticPowerDown(1);
    EXPECT_EQ(w_->AutoPowerTimer, 240);
    w_->FactoryMode = JqNewStringAnsi("M");
    w_->StartAutoPowerTimer();
    EXPECT_EQ(w_->GetApplicationTimer(3), 0);
    w_->FactoryMode = nullptr;
    w_->SetApplicationTimer(
        3, 2, JqRef<&SkinBin::Wrapper::OnGetAutoPowerTimer, &SkinBin::Wrapper::OnSetAutoPowerTimer>(w_));
    Minute();
    Minute();
    EXPECT_EQ(Warnings(), std::vector<int32_t>{11});
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{1});
}

TEST_F(TimersTest, OnTimerShutdownWarnsThenStandsBy) {
    w_->StartOnTimerShutdownTimer();
    EXPECT_EQ(w_->OnTimerShutdownTimer, 60);
    for (int i = 0; i < 60; ++i)
        Minute();
    EXPECT_EQ(Warnings(), std::vector<int32_t>{12});
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{2});
}

TEST_F(TimersTest, SlotsOutOfRangeAndTheLock) {
    EXPECT_FALSE(w_->SetApplicationTimer(12, 5, JqNullRef));
    EXPECT_EQ(w_->GetApplicationTimer(12), 0);
    EXPECT_EQ(w_->GetApplicationTimer(-1), 0);
    w_->SetOSDLock(true);
    EXPECT_TRUE(w_->SetApplicationTimer(
        0, 5, JqRef<&Wrapper::Wrapper::OnGetRemainSleepTime, &Wrapper::Wrapper::OnSetRemainSleepTime>(w_)));
    EXPECT_EQ(w_->GetApplicationTimer(0), 0) << "nothing changes under the lock";
}

TEST_F(TimersTest, AnotherSlotInMidMinuteDelaysEveryDecrement) {
    w_->SetSleepTimer(5);
    AdvanceClock(30000);
    w_->OnSetPlayclockIndex(1);
    AdvanceClock(30000);
    JqProcessTimers();
    EXPECT_EQ(w_->RemainSleepTime, 5);
    AdvanceClock(30000);
    JqProcessTimers();
    EXPECT_EQ(w_->RemainSleepTime, 4);
}

} // namespace
} // namespace binding_test
