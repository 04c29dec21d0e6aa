// The first-time setup driver: the page of the stored step, forward and backward along the
// pages' own classes, completion and abort, the help bar.
#include "app/InitialSetup/ScanPages.h"
#include "app/MenuSystem/MenuSystem.h"
#include "tests/app/root/root_fixture.h"

#include <sys/stat.h>

namespace {

using namespace root_test;

class MenuOwnedForm : public ProbeForm {
    JQ_CLASS(MenuOwnedForm, ProbeForm)
public:
    MenuOwnedForm(XObject* owner, intptr_t arg) : ProbeForm(owner, arg) {
        OnSetSubSystemClass(&MenuSystem::MenuSystem::JqClass);
    }
};

} // namespace

JQ_CLASS_TABLE(MenuOwnedForm, "MenuOwnedForm")

namespace {

class SetupTest : public RootTest {
protected:
    // The settings singleton on the settings file, as the root opens it.
    void SetUp() override {
        RootTest::SetUp();
        settings = Lock(MainApp::ThePersistentData());
        settings->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
    }
    void Put(const char* key, int32_t value) { settings->PutInteger(JqNewStringAnsi(key), value); }
    PersistentData::PersistentData* settings{};
    // A driver opened in a host group, as the power states open it.
    MainApp::InitialSetup* Driver() {
        host = Lock(JqNew<Primitives::KeyRoutingGroup>());
        auto* d = JqNew<MainApp::InitialSetup>();
        d->OnSetParent(host);
        d->Open();
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host;
        d->OnSetOnCompleteSetup(JqSlot<&Counter::Hit>(recorder()));
        d->Initialize(p);
        return d;
    }
    InitialSetup::InitialSetupDialog* Page() {
        return JqCast<InitialSetup::InitialSetupDialog>(MainApp::TheWidgetManager()->FindForm(0x4000000));
    }
    static bool BackupExists() {
        struct stat st;
        return stat(PersistentData::StoragePath(std::string(PersistentData::kSettingsFile) + ".bakup").c_str(),
                    &st) == 0;
    }
    // Counts the completion signals.
    class Counter : public XObject {
        JQ_CLASS(Counter, XObject)
    public:
        using XObject::XObject;
        void Hit(XObject*) { ++hits; }
        int hits = 0;
    };
    Counter* recorder();
    Primitives::KeyRoutingGroup* host{};
    Counter* counter_{};
};

} // namespace

JQ_CLASS_TABLE(SetupTest::Counter, "SetupTest::Counter")

namespace {

SetupTest::Counter* SetupTest::recorder() {
    if (!counter_)
        counter_ = Lock(JqNew<Counter>());
    return counter_;
}

TEST_F(SetupTest, StoredStepChoosesThePage) {
    struct Case {
        int32_t stored;
        const XClass* page;
    } cases[] = {
        {3, &InitialSetup::DaylightSavingDialog::JqClass},
        {7, &InitialSetup::LanguageDialog::JqClass}, // no page for step 7
        {0, &InitialSetup::LanguageDialog::JqClass},
    };
    for (const Case& c : cases) {
        Put("SetupStep", c.stored);
        MainApp::InitialSetup* d = Driver();
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(JqClassOf(Page()), c.page) << c.stored;
        EXPECT_EQ(d->OnGetSetupStep(), Page()->OnGetSetupStep());
        d->Close();
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Unlock(host);
    }
}

TEST_F(SetupTest, ForwardBackwardDoneAndAbort) {
    Put("SetupStep", 1);
    MainApp::InitialSetup* d = Driver();
    InitialSetup::InitialSetupDialog* first = Page();
    ASSERT_NE(first, nullptr);
    JqSignal(first->OnPrevStep, first); // nothing before the first page
    EXPECT_EQ(Page(), first);
    JqSignal(first->OnNextStep, first);
    EXPECT_NE(JqCast<InitialSetup::TimeZoneDialog>(Page()), nullptr);
    EXPECT_EQ(first->OwnerGroup(), nullptr); // one page at a time
    EXPECT_EQ(d->OnGetSetupStep(), 1); // every question page reports step 1
    JqSignal(Page()->OnPrevStep, Page());
    EXPECT_NE(JqCast<InitialSetup::LanguageDialog>(Page()), nullptr);

    // Forward on the last page (no next state) completes setup.
    d->ChangeState(SubSystem::NewState(&InitialSetup::TunerSelectDialog::JqClass));
    Page()->OnSetNextState(nullptr);
    EXPECT_EQ(recorder()->hits, 0);
    EXPECT_FALSE(BackupExists());
    JqSignal(Page()->OnNextStep, Page());
    EXPECT_EQ(recorder()->hits, 1);
    EXPECT_EQ(Stored("SetupStep"), 9);
    EXPECT_TRUE(binding.Called("SetExtOutputMute"));
    EXPECT_TRUE(BackupExists());

    // Done again with 9 stored: nothing written, no new backup.
    std::remove(PersistentData::StoragePath(std::string(PersistentData::kSettingsFile) + ".bakup").c_str());
    JqSignal(Page()->OnCompleteSetup, Page());
    EXPECT_EQ(recorder()->hits, 2);
    EXPECT_FALSE(BackupExists());

    // Abort only sets the field.
    Put("SetupStep", 4);
    JqSignal(Page()->OnAbortSetup, Page());
    EXPECT_EQ(recorder()->hits, 3);
    EXPECT_EQ(d->OnGetSetupStep(), 1);
    EXPECT_EQ(Stored("SetupStep"), 4);
}

TEST_F(SetupTest, FormsOfOtherSubsystemsAndTheHelpBar) {
    MainApp::InitialSetup* d = Driver();
    Primitives::KeyRoutingForm* other = d->ChangeState(SubSystem::NewState(&MenuOwnedForm::JqClass));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->OwnerGroup(), nullptr);
    EXPECT_EQ(d->ChangeState(SubSystem::NewState(&Structures::RefInt::JqClass)), nullptr);

    d->UpdateHelp(1 << 28, JqNewStringAnsi("a,b"));
    auto* bar = JqCast<InitialSetup::HelpBar>(MainApp::TheWidgetManager()->FindForm(0x2000007));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OwnerGroup(), d);
    EXPECT_EQ(bar->OnGetBounds().X1, 660);
    EXPECT_NE(d->OnGetFocus(), bar); // the bar does not take the focus
    d->UpdateHelp(0, nullptr); // the open bar is reused
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0x2000007), bar);
    EXPECT_EQ(bar->OnGetBounds().X1, 0);
    d->ClearHelpBar();
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0x2000007), nullptr);
}

} // namespace
