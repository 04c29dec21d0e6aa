// The wireless setup wizard's pages on the non-menu controller over the binding stand-in, pass by
// pass on the manual clock: the busy and idle key rules, the cancel question with a result kept
// meanwhile, the push-button and PIN waiting pages' results and time-outs, and the standby rule.
#include "app/Network/AssistedPages.h"
#include "app/Network/EasySetup.h"
#include "app/Network/ErrorPages.h"
#include "app/Network/EntryMenus.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_sim.h"
#include "tests/app/Network/network_fixture.h"

JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
namespace {

Events::WlanConnectCompleteEvent* Connected(int32_t status) {
    auto* e = JqNew<Events::WlanConnectCompleteEvent>();
    e->Status = status;
    return e;
}

using WizardPagesTest = NetworkScreensTest;

TEST_F(WizardPagesTest, BusyPageIgnoresOkAndAsksBeforeCancelling) {
    auto* page = Open<Network::EasySetupPBC>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Busy());
    EXPECT_EQ(Circle(), 1);
    EXPECT_EQ(Str(page->OnGetCaption()), "Easy Setup - PBC");
    Press(page, 1);
    EXPECT_TRUE(IsOpen(page)) << "OK is ignored while busy";
    Press(page, 18); // a digit is swallowed too
    EXPECT_TRUE(IsOpen(page));

    log_->seen.clear();
    Press(page, 41);
    auto* question = Find<Network::CancelDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(page->OnGetVisible());
    EXPECT_TRUE(IsOpen(page)) << "the page stays open under the question";
    EXPECT_EQ(question->Page(), page);
    EXPECT_EQ(Str(question->OnGetCaption()), "Easy Setup - PBC");
    EXPECT_EQ(Str(question->Button()->ValueText()->OnGetString()), "No");
    EXPECT_EQ(Circle(), 0) << "hidden under the question";

    // A result arriving now waits for the answer.
    question->HandleEvent(Connected(2));
    EXPECT_EQ(page->OnGetAP_Num(), -1);
    log_->seen.clear();
    Press(question, 1); // "No"
    EXPECT_FALSE(IsOpen(question));
    EXPECT_TRUE(page->OnGetVisible());
    EXPECT_EQ(Circle(), 1) << "the waiting circle comes back";
    EXPECT_EQ(page->OnGetAP_Num(), 1) << "the kept result is handed over";
    EXPECT_EQ(Str(page->OnGetInfo()), "AP found.\nPlease wait until setup is complete.");
    EXPECT_EQ(Calls("HGL_WLAN_QuitNetwork").size(), 0);
}

TEST_F(WizardPagesTest, YesQuitsTheJoinAndReturnsToEasySetup) {
    auto* page = Open<Network::EasySetupPIN>();
    Press(page, 45); // exit asks too
    auto* question = Find<Network::CancelDialog>();
    ASSERT_NE(question, nullptr);
    question->HandleEvent(Connected(2));
    Press(question, 6); // to "Yes"
    EXPECT_EQ(Str(question->Button()->ValueText()->OnGetString()), "Yes");
    Press(question, 1);
    EXPECT_FALSE(IsOpen(question));
    EXPECT_FALSE(IsOpen(page));
    EXPECT_EQ(Calls("HGL_WLAN_QuitNetwork").size(), 1);
    EXPECT_NE(Find<Network::EasySetupMenu>(), nullptr);
    EXPECT_EQ(page->OnGetAP_Status(), -1) << "the kept result goes with the question";
}

TEST_F(WizardPagesTest, WaitingPageResultsAndTimeOuts) {
    // No result within the time allowed: the failure text, idle, a minute to go back.
    auto* pbc = Open<Network::EasySetupPBC>();
    Wait(119999);
    EXPECT_TRUE(pbc->Busy());
    Wait(1);
    EXPECT_EQ(pbc->OnGetAP_Num(), 0);
    EXPECT_FALSE(pbc->Busy());
    EXPECT_EQ(pbc->OnGetHelpMask(), Network::Help::Enter);
    EXPECT_EQ(Str(pbc->OnGetInfo()),
              "Unable to find the AP.\nPlease push the appropriate button on your AP and try again.");
    Wait(60000);
    EXPECT_FALSE(IsOpen(pbc));
    EXPECT_NE(Find<Network::EasySetupMenu>(), nullptr);

    // A failed join: idle at once; OK goes back.
    auto* pin = Open<Network::EasySetupPIN>();
    pin->HandleEvent(Connected(0));
    Pass();
    EXPECT_EQ(Str(pin->OnGetInfo()), "Setup timed out.\nPlease select an AP and try again.");
    EXPECT_FALSE(pin->Busy());
    Press(pin, 1);
    EXPECT_FALSE(IsOpen(pin));

    // Found: still busy for two seconds, then the complete page of its flow, which reads the
    // connection; the open mode of the chain is handed on.
    sim::ClearCalls();
    auto* found = Open<Network::EasySetupPIN>(-1, Constants::MSG_FROM_MENUSYSTEM);
    found->HandleEvent(Connected(2));
    Pass();
    Press(found, 1);
    EXPECT_TRUE(IsOpen(found)) << "OK is ignored after a find";
    Wait(2000);
    EXPECT_FALSE(IsOpen(found));
    auto* done = Find<Network::EasySetup_PINApInfo>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(Str(done->OnGetCaption()), "Easy Setup - PIN");
    EXPECT_TRUE(done->OnGetMenuTriggered());
    EXPECT_NE(done->Status(), nullptr);
    EXPECT_EQ(Calls("HGL_WLAN_StatusEx").size(), 1);
    Press(done, 1);
    EXPECT_NE(Find<Network::WirelessSetupMenu>(), nullptr);
}

TEST_F(WizardPagesTest, IdleKeysAndStandby) {
    auto* done = Open<Network::EasySetup_ApInfo>();
    Press(done, 41);
    EXPECT_FALSE(IsOpen(done));
    EXPECT_NE(Find<Network::EasySetupMenu>(), nullptr) << "back from an idle page goes back at once";

    // Standby on a busy modal page stops its join and hands the event to the standby screens.
    auto* page = Open<Network::EasySetupPBC>();
    log_->seen.clear();
    page->HandleEvent(JqNew<Events::HGL_EVENT_STANDBY>());
    Pass();
    EXPECT_FALSE(IsOpen(page));
    EXPECT_EQ(Calls("HGL_WLAN_QuitNetwork").size(), 1);
    EXPECT_EQ(Circle(), -1);
}

TEST_F(WizardPagesTest, ErrorPagesReturnToThePageTheyCameFrom) {
    struct Case {
        const XClass* page;
        const char* caption;
        const XClass* back;
        const char* info;
    } cases[] = {
        {&Network::AssistedSetupSecureError::JqClass, "Assisted Setup", &Network::AssistedSetup_ApInfo::JqClass,
         "Authentication and Encryption are incorrect. Please check your settings and try again."},
        {&Network::AssistedSetupInvalidName::JqClass, "Manual Setup", &Network::ManualSetup_ApInfo::JqClass,
         "Please enter 32 characters or fewer."},
        {&Network::AssistedSetupNoApFound::JqClass, "Assisted Setup", &Network::AssistedSetup_ApInfo::JqClass,
         "No APs found.\nPlease check your settings and try again."},
    };
    for (const Case& c : cases) {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Text = JqNewStringAnsi(c.caption);
        auto* page = JqCast<Network::AssistedSetupSecureError>(n_->ChangeState(SubSystem::NewState(c.page, p)));
        ASSERT_NE(page, nullptr);
        Pass();
        EXPECT_EQ(Str(page->OnGetCaption()), c.caption);
        EXPECT_EQ(Str(page->OnGetInfo()), c.info);
        EXPECT_EQ(page->OnGetNextState(), c.back);
        EXPECT_EQ(page->OnGetPrevState(), c.back);
        Wait(60000);
        EXPECT_FALSE(IsOpen(page)) << "its minute goes back";
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

} // namespace
} // namespace binding_test
