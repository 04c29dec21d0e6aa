// The application root's key pre-filter and the power states: the front-panel remap by open
// screens, idle timers and the store demo, factory mode, the power key, wake-up by SetupStep,
// the factory reset and the aging-mode wake-up.
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/InitialSetup/ScanPages.h"
#include "app/Media/MediaWrapper.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "tests/app/root/root_fixture.h"

#include <cstdio>

namespace {

using namespace root_test;

class MainAppTest : public RootTest {
protected:
    // Keeps the locked root in the member that Wake and St use. A test that needs several roots
    // has to unlock the old one before calling this again.
    MainApp::Root* MakeRoot() { return root = Lock(JqNew<MainApp::Root>()); }
    MainApp::Standby* St() { return root->StandbyGroup(); }
    // The defaults describe a press on the remote. Source 1 stands for the front panel.
    static Events::HGL_EVENT_KEY* HglKey(uint16_t code, int32_t source = 0, bool down = true) {
        auto* k = JqNew<Events::HGL_EVENT_KEY>();
        k->Code = code;
        k->Down = down;
        k->KeySource = source;
        return k;
    }
    // The default reason is the power key. The tests also pass 2 for the timer and 5 for aging
    // mode.
    void Wake(int32_t reason = 1) {
        auto* w = JqNew<Events::HGL_EVENT_WAKEUP>();
        w->Reason = reason;
        root->DispatchEvent(w);
    }
    MainApp::Root* root{};
};

TEST_F(MainAppTest, DefaultsAreWrittenToANewSettingsFile) {
    MakeRoot();
    // Nothing was stored beforehand, so these values can only come from the root that has just
    // been made.
    EXPECT_EQ(Stored("NoSignalPowerDown"), 0x3FFFFF);
    EXPECT_EQ(Stored("AutoInput_Cable"), -1);
    EXPECT_EQ(Stored("StickerDemo"), 1);
    EXPECT_FALSE(MainApp::ThePersistentData()->GetBool(JqNewStringAnsi("OSDLockStatus")));
    // A missing settings file is a normal first start and must not end in a panic message.
    EXPECT_EQ(TakeOutput().find("PANIC"), std::string::npos);
}

TEST_F(MainAppTest, FrontPanelRemapFollowsTheOpenScreens) {
    MakeRoot();
    SubSystem::SubSystemClass* host = JqNew<SubSystem::SubSystemClass>();
    root->Add(host, 0);
    // One row per key: the windows open at the time, the code and source sent, and the code
    // expected afterwards. In the first row the main menu is open and front-panel code 3 turns
    // into 41, while the same key from source 0 keeps its 3.
    struct Case {
        int32_t open; // WinIDs open besides, 0 for none
        int32_t open2;
        uint16_t code;
        int32_t source;
        uint16_t expect;
    } cases[] = {
        {0x1000001, 0, 3, 1, 41},          // main menu: Menu -> Exit
        {0x1000001, 0, 36, 1, 4},          {0x1000001, 0, 37, 1, 5},  {0x1000001, 0, 46, 1, 7},
        {0x1000001, 0, 47, 1, 6},          {0x1000001, 0, 83, 1, 1},  {0x1000001, 0, 10, 1, 10},
        {0x1000001, 0, 3, 0, 3},           // remote keys stay
        {0x4000000, 0, 36, 1, 4},          // a setup screen
        {0x1000001, 0x12000034, 3, 1, 3},  // a media player stops the remap
        {0x2000009, 0, 3, 1, 3},           // other screens: no remap
    };
    for (const Case& c : cases) {
        OpenIn(Form("a", c.open, 1), host);
        if (c.open2)
            OpenIn(Form("b", c.open2, 2), host);
        // Sent as a release, so the idle timers and the demo handling stay out of it; the remap
        // applies to releases as well.
        Events::HGL_EVENT_KEY* k = HglKey(c.code, c.source, false);
        root->DispatchEvent(k);
        // The root changes the code inside the event itself, so the test reads it from the object
        // it sent.
        EXPECT_EQ(k->Code, c.expect) << c.open << " " << c.code;
        // Closes the forms of this row, which would otherwise decide the remap of the next one.
        MainApp::TheWidgetManager()->CloseLayers(-1);
    }
}

TEST_F(MainAppTest, Key54BecomesExitOnlyWhileAScreenIsOpen) {
    MakeRoot();
    // The same event goes through twice. It keeps 54 with nothing open and becomes 41 afterwards,
    // so the open screen is the only difference.
    auto* k = JqNew<Core::KeyEvent>()->Initialize(54, true);
    root->DispatchEvent(k);
    EXPECT_EQ(k->Code, 54);
    SubSystem::SubSystemClass* host = JqNew<SubSystem::SubSystemClass>();
    root->Add(host, 0);
    OpenIn(Form("a", 0x2000001, 1), host);
    EXPECT_TRUE(root->HasUIOnScreen());
    root->DispatchEvent(k);
    EXPECT_EQ(k->Code, 41);
}

TEST_F(MainAppTest, KeyPressesRestartIdleTimersAndStopTheDemo) {
    MakeRoot();
    binding.demo = true;
    binding.frozen = true;
    // One press makes exactly these three timer calls in this order, ends the freeze and leaves
    // the demo running.
    root->DispatchEvent(HglKey(46)); // volume keeps the demo; 89 keeps the freeze
    EXPECT_TRUE(binding.demo);
    EXPECT_FALSE(binding.frozen);
    EXPECT_EQ(binding.calls, (std::vector<std::string>{"StartAutoPowerTimer", "StartAutoDemoTimer",
                                                       "StopOnTimerShutdownTimer"}));
    binding.frozen = true;
    // The opposite case to 46: the freeze survives and the demo stops.
    root->DispatchEvent(HglKey(89));
    EXPECT_TRUE(binding.frozen);
    EXPECT_FALSE(binding.demo); // only the volume and mute keys keep it
    binding.demo = true;
    // Code 84 belongs to the keys that keep the demo. The demo is switched on again just before,
    // as the last key ended it.
    root->DispatchEvent(HglKey(84));
    EXPECT_TRUE(binding.demo);
    root->DispatchEvent(HglKey(4));
    EXPECT_FALSE(binding.demo);

    // Key releases and keys inside a critical section touch nothing.
    binding.calls.clear();
    binding.demo = true;
    root->DispatchEvent(HglKey(4, 0, false));
    // This key is a press again, so the critical section is the only reason left for ignoring it.
    binding.critical = true;
    root->DispatchEvent(HglKey(4));
    EXPECT_TRUE(binding.calls.empty());
    EXPECT_TRUE(binding.demo);
}

TEST_F(MainAppTest, FactoryModeDropsFrontPanelKeysOnly) {
    // Has to be stored before the root exists, so that the wake-up below opens normal TV and there
    // is an active app to lose.
    Store("SetupStep", 9);
    MakeRoot();
    Wake();
    ASSERT_NE(St()->OnGetActiveApp(), nullptr);
    binding.SetFactoryMode("M");
    // Getting the root back as the result means that it consumed the key itself.
    EXPECT_EQ(root->DispatchEvent(HglKey(80, 1)), root);
    EXPECT_NE(St()->OnGetActiveApp(), nullptr); // the power key never arrived
    // The same power key from the remote gets through and switches to standby.
    root->DispatchEvent(HglKey(80, 0));
    EXPECT_EQ(St()->OnGetActiveApp(), nullptr);
    EXPECT_TRUE(binding.Called("Standby"));
}

// A wake-up with SetupStep 9 opens normal TV; 1 or missing opens the language page.
TEST_F(MainAppTest, WakeUpBySetupStep) {
    struct Case {
        int32_t step; // -1: not stored
        bool normal;
    } cases[] = {{9, true}, {1, false}, {-1, false}};
    for (const Case& c : cases) {
        // With -1 nothing is written, so the root finds no step of its own and behaves as with
        // step 1.
        if (c.step >= 0)
            Store("SetupStep", c.step);
        MakeRoot();
        Wake();
        if (c.normal) {
            ASSERT_NE(St()->OnGetActiveApp(), nullptr);
            EXPECT_EQ(St()->OnGetInitialSetup(), nullptr);
            EXPECT_EQ(St()->OnGetFocus(), St()->OnGetActiveApp());
            // Normal TV also brings up the media wrapper, which is checked on this path only.
            EXPECT_TRUE(MainApp::TheMediaWrapper()->Initialized());
        } else {
            ASSERT_NE(St()->OnGetInitialSetup(), nullptr);
            EXPECT_EQ(St()->OnGetActiveApp(), nullptr);
            EXPECT_NE(JqCast<InitialSetup::LanguageDialog>(MainApp::TheWidgetManager()->FindForm(0x4000000)),
                      nullptr);
        }
        Wake(); // a second wake-up only traces
        EXPECT_NE(TakeOutput().find("*** System is already in wakeup state."), std::string::npos);
        // The old root is let go, its pending signals run and its memory is reclaimed before the
        // settings file is deleted. Without the deletion the case without a stored step would find
        // the 1 left by the case before it.
        Unlock(root);
        Settle();
        JqReclaimMemory();
        std::remove(PersistentData::StoragePath(PersistentData::kSettingsFile).c_str());
    }
}

TEST_F(MainAppTest, PowerKeyDuringSetupAndWakeUpAgain) {
    MakeRoot();
    Wake();
    ASSERT_NE(St()->OnGetInitialSetup(), nullptr);
    auto* clear = Form("listener");
    // Registered after the wake-up, so the log shows only what leaving set-up sends out.
    MainApp::TheMessageAgent()->Register(clear);
    root->DispatchEvent(HglKey(80));
    EXPECT_EQ(St()->OnGetInitialSetup(), nullptr);
    EXPECT_TRUE(MainApp::TheWidgetManager()->Empty());
    EXPECT_TRUE(binding.Called("Standby"));
    EXPECT_NE(TakeOutput().find("**** standby reason power"), std::string::npos);
    // The whole log is compared, so the clear-all message has to arrive exactly once.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"listener msg " + std::to_string(Constants::MSG_CLEAR_ALL)}));
    // The interrupted set-up was never finished, so waking again opens it once more.
    Wake();
    EXPECT_NE(St()->OnGetInitialSetup(), nullptr);
}

TEST_F(MainAppTest, TimerWakeUpWhileOnParksOneEventAndProcessesIt) {
    Store("SetupStep", 9);
    MakeRoot();
    Wake();
    // Lets the first wake-up finish, so that the agent holds only what the second one adds.
    Settle();
    Wake(2);
    Agent::EventAgent* agent = MainApp::TheEventAgent();
    ASSERT_EQ(agent->Length(), 1);
    // Nodes count from 1. The wake-up that was sent is parked as an event of another class, which
    // carries the AlreadyOn and Handled marks.
    auto* e = JqCast<Events::USER_EVENT_TIMER_WAKEUP>(agent->GetNode(1)->OnGetdata());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AlreadyOn, 1);
    // The product agent takes a timer wake-up at the first pass: nothing left to retry.
    EXPECT_EQ(e->Handled, 1);
    EXPECT_FALSE(agent->RetryTimer()->OnGetEnabled());
}

TEST_F(MainAppTest, FactoryResetShowsTheMessageThenResetsToStandby) {
    Store("SetupStep", 9);
    MakeRoot();
    Wake();
    // The message bar appears and the active app closes during this call. The reset itself waits
    // for a later pass, as the check on ResetAll before Settle shows.
    root->DispatchEvent(JqNew<Events::HGL_EVENT_FACTORY_RESET>());
    NonMenuSystem::DirectMessageBar* bar = St()->ResetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetMessageType(), 27);
    EXPECT_EQ(bar->OwnerGroup(), St());
    EXPECT_EQ(bar->OnGetBounds().X1, 270);
    EXPECT_EQ(St()->OnGetActiveApp(), nullptr);
    EXPECT_FALSE(binding.Called("ResetAll"));
    Settle(); // the reset runs in a later loop pass
    EXPECT_TRUE(binding.Called("ResetAll"));
    EXPECT_TRUE(binding.Called("Standby"));
    // The bar is taken out of the standby group once the reset is done.
    EXPECT_EQ(bar->OwnerGroup(), nullptr);
    // The step is back at 1, which is why the next wake-up opens first-time set-up instead of
    // normal TV.
    EXPECT_EQ(Stored("SetupStep"), 1);
    EXPECT_NE(TakeOutput().find("Force Power Down immediately"), std::string::npos);
    Wake();
    EXPECT_NE(St()->OnGetInitialSetup(), nullptr);
}

// With the product binding: after the reset neither the settings file nor its backup holds the
// old PIN or set-up step, so a damaged file recovered from the backup starts first-time setup.
TEST_F(MainAppTest, FactoryResetRefreshesTheBackupToo) {
    {
        auto* pd = JqNew<PersistentData::PersistentData>();
        pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
        pd->PutString(JqNewStringAnsi("Password"), JqNewStringAnsi("4711"));
        pd->PutInteger(JqNewStringAnsi("SetupStep"), 9);
        // A result of 0 means that the copy was made. The file and its backup now both hold the
        // PIN and step 9, so a reset that cleaned only the file would be noticed below.
        ASSERT_EQ(pd->Backup(), 0);
    }
    // The recording binding only notes ResetAll and would leave both files as they are, so the
    // product binding has to take over before the root is made.
    MainApp::SetBinding(nullptr);
    MakeRoot();
    Wake();
    root->DispatchEvent(JqNew<Events::HGL_EVENT_FACTORY_RESET>());
    Settle();
    ASSERT_EQ(Stored("SetupStep"), 1);

    // Overwrites the settings with text that cannot be read as settings, so that the next open has
    // to turn to the backup.
    std::FILE* f = std::fopen(PersistentData::StoragePath(PersistentData::kSettingsFile).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("damaged", f);
    std::fclose(f);
    auto* recovered = Lock(JqNew<PersistentData::PersistentData>());
    // Has to be set before Initialize, which is where the recovery takes place.
    recovered->OnSetRecoverFile(true);
    ASSERT_EQ(recovered->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile)), 1);
    // A backup from before the reset would bring back the PIN here and step 9 on the next line.
    EXPECT_FALSE(recovered->IsStringExist(JqNewStringAnsi("Password")));
    EXPECT_EQ(recovered->GetInteger(JqNewStringAnsi("SetupStep")), 1);
    Unlock(recovered);
}

TEST_F(MainAppTest, AgingWakeUpClosesScreensFirst) {
    Store("SetupStep", 9);
    MakeRoot();
    SubSystem::SubSystemClass* host = JqNew<SubSystem::SubSystemClass>();
    root->Add(host, 0);
    // Gives the aging wake-up an open screen to close; the count of 0 further down would prove
    // nothing without it.
    OpenIn(Form("a", 0x2000001, 1), host);
    Wake(5);
    EXPECT_TRUE(binding.GetTVAgingMode());
    EXPECT_EQ(MainApp::TheWidgetManager()->Length(), 0);
    EXPECT_NE(St()->OnGetActiveApp(), nullptr);
}

TEST_F(MainAppTest, RestartInitialSetupMessage) {
    Store("SetupStep", 9);
    MakeRoot();
    Wake();
    // The standby group is addressed by its exact class, so the message goes straight to it and to
    // no other screen.
    MainApp::TheMessageAgent()->Send(Constants::MSG_RESTART_INITIAL_SETUP, &MainApp::Standby::JqClass);
    EXPECT_EQ(St()->OnGetActiveApp(), nullptr);
    EXPECT_NE(St()->OnGetInitialSetup(), nullptr);
    // The new step is stored as well, so first-time set-up also comes back after a power cycle.
    EXPECT_EQ(Stored("SetupStep"), 1);
}

TEST_F(MainAppTest, StandbyParksAcquisitionEventsAndTakesCachedOnes) {
    MakeRoot();
    auto* ch = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    // No wake-up was sent, so the set is still in standby. The standby group reports the event as
    // taken and the agent keeps that same object.
    EXPECT_EQ(root->DispatchEvent(ch), St());
    EXPECT_EQ(MainApp::TheEventAgent()->GetMainWindowAcquiredEvent(), ch);
    EXPECT_NE(TakeOutput().find("to EventAgent in Standby"), std::string::npos);
    // An event that nobody in standby takes gives null.
    EXPECT_EQ(root->DispatchEvent(JqNew<Events::HGL_EVENT_TIMER_NOTIFY>()), nullptr);

    // A wake-up inside a cached-event message; a message without an event is ignored.
    MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("SetupStep"), 9);
    MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED, &MainApp::Standby::JqClass);
    EXPECT_EQ(St()->OnGetActiveApp(), nullptr);
    auto* w = JqNew<Events::HGL_EVENT_WAKEUP>();
    w->Reason = 9;
    // The event inside the message is handled like a dispatched wake-up. Reason 9 is unknown and
    // only leaves a trace, and the stored step still opens normal TV.
    MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED, &MainApp::Standby::JqClass, w);
    EXPECT_NE(St()->OnGetActiveApp(), nullptr);
    EXPECT_NE(TakeOutput().find("**** Unknown reason to wakeup"), std::string::npos);
}

} // namespace
