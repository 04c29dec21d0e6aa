#include "platform/hgl/hgl_apps_sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

const char* const kDemoOptions = " --bgalpha 0 --contentdims 960,540 --name demo --compliance 1";

using runtime_test::Text;

std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::vector<int32_t> ReportCodes() {
    std::vector<int32_t> codes;
    for (const auto& r : sim::nusk::Reports())
        codes.push_back(r.code);
    return codes;
}

class AppsTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        SkinBin::Wrapper::SetContentRoot("/");
    }
    void TearDown() override {
        SkinBin::Wrapper::SetContentRoot("/");
        BindingTest::TearDown();
    }
};

TEST_F(AppsTest, FlashLaunchRecords) {
    const struct {
        int32_t index;
        bool flag;
        std::string command; // empty: nothing launched
    } cases[] = {
        {1, false, "netflix"},
        {7, true, "cinemanow"},
        {10, false, "skype"},
        {100, false, std::string("/KOVA/KR240_en.swf") + kDemoOptions},
        {131, true, std::string("/KOVA/KR820_fr.swf") + kDemoOptions},
        {122, false, std::string("/KOVA/KR330_sp.swf") + kDemoOptions},
        {50, false, ""},
        {103, false, ""},
        {133, false, ""},
        {-1, false, ""},
    };
    for (const auto& c : cases) {
        sim::nusk::Reset();
        w_->LaunchFlashApp(c.index, c.flag);
        const auto launches = sim::nusk::Launches();
        if (c.command.empty()) {
            EXPECT_TRUE(launches.empty()) << c.index;
            continue;
        }
        ASSERT_EQ(launches.size(), 1u) << c.index;
        const NUSK_APP_RECORD& r = launches[0];
        EXPECT_EQ(r.kind, NUSK_LAUNCH_FLASH);
        EXPECT_EQ(std::string(r.text), c.command);
        EXPECT_EQ(r.mode, c.flag ? 1 : 2);
        for (size_t i = c.command.size(); i < sizeof r.text; ++i)
            ASSERT_EQ(r.text[i], 0) << "the record is zero after the command";
    }
}

TEST_F(AppsTest, LaunchFlagFollowsFlashAndDock) {
    w_->LaunchFlashApp(-3, false);
    EXPECT_EQ(w_->AppLaunched, 0) << "a negative index does nothing";
    w_->LaunchFlashApp(50, false);
    EXPECT_EQ(w_->AppLaunched, 1) << "set even when the index has no command";
    w_->TerminateFlashApp();
    EXPECT_EQ(w_->AppLaunched, 0);
    w_->LaunchVuduDock(true, false);
    EXPECT_EQ(w_->AppLaunched, 1);
    w_->LaunchVuduDock(false, false);
    EXPECT_EQ(w_->AppLaunched, 0);
}

TEST_F(AppsTest, DemoContentLiesBelowTheContentRoot) {
    SkinBin::Wrapper::SetContentRoot(dir_.path() + "/");
    w_->LaunchFlashApp(111, false);
    ASSERT_EQ(sim::nusk::Launches().size(), 1u);
    EXPECT_EQ(std::string(sim::nusk::Launches()[0].text), dir_.path() + "/KOVA/KR260_fr.swf" + kDemoOptions);

    // A command that does not fit the record is not cut into another path.
    SkinBin::Wrapper::SetContentRoot("/" + std::string(600, 'x'));
    w_->LaunchFlashApp(111, false);
    EXPECT_EQ(sim::nusk::Launches().size(), 1u);
}

TEST_F(AppsTest, LaunchedApplicationsShowInTheStatus) {
    w_->LaunchVuduDock(true, true);
    w_->LaunchYahooApp(1, false);
    w_->LaunchYahooApp(5, false);
    w_->RefreshActiveAppStatus();
    EXPECT_EQ(w_->AllActiveAppStatus.Count, 3) << "the TV GUI's own entry, the dock and the widget engine";
    EXPECT_TRUE(w_->IsVuduDock()) << "the GUI's own entry is skipped";
    ASSERT_NE(w_->GetNetAppStatusById(NUSK_APP_WIDGET), nullptr);
    EXPECT_EQ(Text(w_->GetNetAppStatusById(NUSK_APP_WIDGET)->Name), u"nettvmenu");

    sim::nusk::Reset();
    w_->TerminateAllcApps();
    EXPECT_EQ(ReportCodes(), (std::vector<int32_t>{31, 28, 25}));
    w_->RefreshActiveAppStatus();
    EXPECT_EQ(w_->GetActiveNetAppStatus(), nullptr);
    EXPECT_FALSE(w_->IsVuduDock() || w_->IsYahoo() || w_->IsDemoFlash() || w_->IsFlashlite());
}

TEST_F(AppsTest, StatusCountIsBoundByTheRecords) {
    std::vector<sim::nusk::App> apps(8, {NUSK_APP_FLASH, "flingo", 0});
    apps[0] = {NUSK_APP_TV_GUI, "tvgui", 0};
    apps[1] = {NUSK_APP_WIDGET, "hidden", 32};
    apps[2] = {NUSK_APP_FLASH_2, "/KOVA/KR240_en.swf", 0};
    sim::nusk::SetActiveApps(apps);
    sim::nusk::SetReportedAppCount(40);
    w_->RefreshActiveAppStatus();
    EXPECT_EQ(w_->AllActiveAppStatus.Count, 8);
    EXPECT_TRUE(w_->IsDemoFlash()) << "the inactive entry is passed over";
    EXPECT_FALSE(w_->IsFlashlite());

    sim::nusk::FailActiveAppsStatus(1);
    w_->RefreshActiveAppStatus();
    EXPECT_EQ(w_->AllActiveAppStatus.Count, 8) << "a failed read keeps the list";
    sim::nusk::FailActiveAppsStatus(0);

    sim::nusk::SetActiveApps({{NUSK_APP_FLASH, "pandora", 0}});
    sim::nusk::SetReportedAppCount(-7);
    w_->RefreshActiveAppStatus();
    EXPECT_EQ(w_->AllActiveAppStatus.Count, 0);
    for (XObject* app : w_->AllActiveAppStatus.Apps)
        EXPECT_EQ(app, nullptr);

    sim::nusk::SetReportedAppCount(-1);
    w_->RefreshActiveAppStatus();
    EXPECT_TRUE(w_->IsFlashlite());
}

TEST_F(AppsTest, ServiceManagerReports) {
    w_->NotifySetupStatus(1);
    w_->NotifySetupStatus(2);
    w_->NotifySetupStatus(5);
    w_->RequestTVResources();
    const auto reports = sim::nusk::Reports();
    ASSERT_EQ(ReportCodes(), (std::vector<int32_t>{1, 10, 20}));
    ASSERT_EQ(reports[0].data.size(), 4u);
    EXPECT_EQ(reports[0].data[0], 1);
    EXPECT_TRUE(reports[1].data.empty());

    w_->DeactivateNetworkApp(2);
    w_->DeactivateNetworkApp(3);
    EXPECT_EQ(sim::nusk::ResetConnectedApps(), (std::vector<int32_t>{2, 3}));
}

TEST_F(AppsTest, CriticalSectionQuietsTheTimers) {
    w_->SetSleepTimer(30);
    w_->OnSetPlayclockIndex(2);
    w_->StartLumisenseThread();
    w_->EnterAppCriticalSection(false);
    EXPECT_EQ(w_->GetSleepTimer(), 0);
    EXPECT_EQ(w_->InApplication, 0);
    EXPECT_EQ(w_->OnGetPlayclockIndex(), 0);
    EXPECT_EQ(w_->LumisenseOn, 0);
    EXPECT_EQ(w_->GetApplicationTimer(3), 0) << "automatic power-off";

    w_->SetSleepTimer(30);
    w_->EnterAppCriticalSection(true);
    EXPECT_EQ(w_->GetSleepTimer(), 30) << "kept";
    EXPECT_TRUE(w_->InAppCriticalSection());
    w_->ExitAppCriticalSection();
    EXPECT_FALSE(w_->InAppCriticalSection());
    EXPECT_EQ(w_->LumisenseOn, 0) << "the sensor is off for this picture mode";
}

TEST_F(AppsTest, CriticalSectionLeaves3D) {
    const struct {
        int32_t series;
        bool leaves;
    } cases[] = {{2, true}, {3, true}, {1, false}};
    for (const auto& c : cases) {
        sim::hgl::SetValue("3DTV_VideoStatus", 2, 0); // a 3D input
        sim::hgl::SetValue("3DTV_VideoStatus", 2, 1);
        sim::hgl::SetValue("3DTV_VideoStatus", 2, 2); // on a 3D display
        w_->OnSetSeriesType(c.series);
        w_->Setup3D.Display = SkinBin::Setup3D_State_3D;
        w_->Remain3DTime = 20;
        w_->Accumulated3DTime = 10;
        sim::ClearCalls();
        w_->EnterAppCriticalSection(false);
        EXPECT_EQ(w_->Remain3DTime == 0 && w_->Accumulated3DTime == 0, c.leaves) << "series " << c.series;
        EXPECT_EQ(w_->Setup3D.Display == SkinBin::Setup3D_State_3Dto2D, c.leaves) << "series " << c.series;
        EXPECT_EQ(Calls("HGL_3DTV_GetVideoStatus").empty(), !c.leaves) << "series " << c.series;
        w_->ExitAppCriticalSection();
    }
}

TEST_F(AppsTest, DeviceIdentifiers) {
    EXPECT_EQ(Text(w_->GetNetflixESN()), U16(sim::hgl::Versions{}.esn));
    sim::hgl::Versions v;
    v.widevine = "0123456789ABCDEFGHIJ";
    sim::hgl::SetVersions(v);
    EXPECT_EQ(Text(w_->GetWidevineDeviceId()), u"0123456789ABCDEF") << "at most 16 characters";
    sim::Fail("HGL_NetFlixGetESN", 1, 1);
    sim::Fail("HGL_GetWidevineDeviceId", 1, 1);
    EXPECT_EQ(JqGetStringLength(w_->GetNetflixESN()), 0);
    EXPECT_EQ(JqGetStringLength(w_->GetWidevineDeviceId()), 0);
}

TEST_F(AppsTest, UpdateEntryPoints) {
    EXPECT_FALSE(w_->IsUSBUpdate());
    PersistentData::PersistentData* store = WithStore();
    EXPECT_FALSE(w_->IsUSBUpdate());
    store->PutString(JqNewStringAnsi("USBUpdate"), JqNewStringAnsi("/mnt/usb/fw.bin"));
    EXPECT_TRUE(w_->IsUSBUpdate());
    w_->UpdateReboot();
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{7});
}

} // namespace
} // namespace binding_test
