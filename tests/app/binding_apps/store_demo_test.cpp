#include "app/Frame/MainAppSingletons.h"
#include "app/Controls/Primitives.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

using runtime_test::S;

class StoreDemoTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        SkinBin::Wrapper::SetContentRoot(dir_.path());
        store_ = WithStore();
    }
    void TearDown() override {
        SkinBin::Wrapper::SetContentRoot("/");
        for (auto* f : opened_) {
            MainApp::TheWidgetManager()->DeleteForm(f);
            JqUnlockObject(f);
        }
        BindingTest::TearDown();
    }
    // The set in the store with the sticker demo on, the demo timer armed.
    void InStore() {
        w_->OnSetLocation(1);
        ASSERT_NE(w_->AutoDemoTimer, nullptr);
        ASSERT_TRUE(w_->AutoDemoTimer->OnGetEnabled());
    }
    bool DemoArmed() const { return w_->AutoDemoTimer && w_->AutoDemoTimer->OnGetEnabled(); }
    void Open(int32_t winId) {
        auto* f = JqNew<Primitives::KeyRoutingForm>();
        f->OnSetWinID(winId);
        JqLockObject(f);
        MainApp::TheWidgetManager()->InsertForm(f);
        opened_.push_back(f);
    }
    size_t Launches() const { return sim::nusk::Launches().size(); }

    PersistentData::PersistentData* store_ = nullptr;
    std::vector<Primitives::KeyRoutingForm*> opened_;
};

TEST_F(StoreDemoTest, LocationRoundTripKeepsTheHomePowerDown) {
    w_->OnSetAutomaticPowerDown(2);
    w_->OnSetLocation(1);
    EXPECT_EQ(store_->GetInteger(S("AutomaticPowerDown_User")), 3) << "the home value plus one";
    EXPECT_EQ(w_->OnGetAutomaticPowerDown(), 0);
    EXPECT_TRUE(w_->OnGetRetailMode());
    EXPECT_EQ(w_->OnGetLocation(), 1);
    EXPECT_EQ(w_->OnGetStickerDemo(), 1);
    EXPECT_EQ(sim::hgl::PathProperty(0, HGL_EXT_PATH_LOCATION), 1);

    w_->OnSetLocation(0);
    EXPECT_EQ(w_->OnGetAutomaticPowerDown(), 2);
    EXPECT_EQ(store_->GetInteger(S("AutomaticPowerDown_User")), 0) << "the restore removes the saved value";
    EXPECT_FALSE(w_->OnGetRetailMode());
    EXPECT_EQ(w_->OnGetLocation(), 0);
    EXPECT_EQ(w_->OnGetStickerDemo(), 0);
    EXPECT_EQ(sim::hgl::PathProperty(0, HGL_EXT_PATH_LOCATION), 0);
    EXPECT_FALSE(DemoArmed());
}

TEST_F(StoreDemoTest, DemoOfTheSeriesAndCountryStartsOnce) {
    w_->OnSetSeriesType(1);
    w_->OnSetCountry(1);
    EXPECT_EQ(w_->GetDemoIndex(w_->OnGetSeriesType()), 111);
    w_->OnSetStartDemo(1);
    w_->OnSetStartDemo(1);
    ASSERT_EQ(Launches(), 1u);
    EXPECT_EQ(std::string(sim::nusk::Launches()[0].text).rfind(dir_.path() + "/KOVA/KR260_fr.swf ", 0), 0u);

    w_->OnSetSeriesType(9);
    w_->OnSetStartDemo(0);
    w_->OnSetStartDemo(1);
    EXPECT_EQ(Launches(), 1u) << "a series without a demo starts nothing";
}

TEST_F(StoreDemoTest, TimerStartsTheDemoWhenNothingElseIsOn) {
    InStore();
    Wait(29000);
    EXPECT_EQ(w_->OnGetStartDemo(), 0);
    Wait(1000);
    EXPECT_EQ(w_->OnGetStartDemo(), 1);
    ASSERT_EQ(Launches(), 1u);

    // Ending the demo re-arms the timer; the running demo does not hold the next one back.
    w_->RefreshActiveAppStatus();
    w_->OnSetStartDemo(0);
    EXPECT_TRUE(DemoArmed());
    sim::nusk::SetActiveApps({{NUSK_APP_FLASH, "/KOVA/KR260_en.swf", 0}});
    w_->RefreshActiveAppStatus();
    Wait(30000);
    EXPECT_EQ(w_->OnGetStartDemo(), 1);
}

TEST_F(StoreDemoTest, TimerHoldsBack) {
    InStore();
    sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tvgui", 0}, {NUSK_APP_FLASH, "pandora", 0}});
    w_->RefreshActiveAppStatus();
    Wait(30000);
    EXPECT_EQ(w_->OnGetStartDemo(), 0) << "another application runs";

    sim::nusk::SetActiveApps({});
    w_->RefreshActiveAppStatus();
    Open(WinIDs::WIN_ID_VolumeBar);
    w_->StartAutoDemoTimer();
    Wait(30000);
    EXPECT_EQ(w_->OnGetStartDemo(), 1) << "the volume bar does not count";

    w_->OnSetStartDemo(0);
    Open(WinIDs::WIN_ID_VQP_Updating);
    w_->StartAutoDemoTimer();
    EXPECT_FALSE(DemoArmed()) << "an update is on screen";
}

TEST_F(StoreDemoTest, CriticalSectionAndTheDemoTimer) {
    InStore();
    w_->EnterAppCriticalSection(true);
    EXPECT_FALSE(DemoArmed());
    w_->ExitAppCriticalSection();
    EXPECT_FALSE(DemoArmed()) << "an entry that kept the sleep timer leaves the demo stopped";

    w_->EnterAppCriticalSection(false);
    w_->ExitAppCriticalSection();
    EXPECT_TRUE(DemoArmed());

    w_->OnSetStickerDemo(0);
    EXPECT_FALSE(DemoArmed());
    w_->StartAutoDemoTimer();
    EXPECT_FALSE(DemoArmed()) << "no sticker demo";
}

TEST_F(StoreDemoTest, AtHomeNoDemoTimer) {
    w_->OnSetStickerDemo(1);
    EXPECT_EQ(w_->AutoDemoTimer, nullptr);
    w_->OnSetStartDemo(1);
    w_->OnSetStartDemo(0);
    EXPECT_EQ(w_->AutoDemoTimer, nullptr);
}

} // namespace
} // namespace binding_test
