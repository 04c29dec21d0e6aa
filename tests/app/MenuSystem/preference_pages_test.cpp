// The preferences hub and its pages: rows by model series, PIN routing, AV connection and the
// hidden HDMI input-mode page, the illustrated auto-input page, the HDMI-CEC cascade, the network
// type and the channel-browser lists; the applications page and the on-timer page.
#include "app/MenuSystem/Targets.h"
#include "app/Resources/Bitmaps.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/Storage/PinCode.h"
#include "kit/units/Resources/Bitmap.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/MenuSystem/pages_fixture.h"

namespace pages_test {
namespace {

using namespace MenuSystem;
using Pref = PreferencesMenu;
using AV = AVConnectionMenu;
using AI = AutoInputMenu;
using CEC = CECSetupMenu;
using App = ApplicationsMenu;
using OT = OnTimerMenu;

// Adds to PagesTest only a way to read where the auto-input page puts its light. The tests set the
// series, switches and sources on w_, open a page, and compare the rows that are gone or greyed;
// several then press keys on the open page to see it follow at once.
class PreferencePagesTest : public PagesTest {
protected:
    // The top left corner is enough to tell a light on the picture from one parked off the page.
    static XPoint LightAt(AutoInputMenu* page) {
        const XRect r = page->LightView()->OnGetBounds();
        return JqNewPoint(r.X1, r.Y1);
    }
};

// Checks three things in turn: the rows by series, the PIN routing, and the greying under a
// running application. The steps build on each other, since the PIN stored halfway stays for the
// rest of the test.
TEST_F(PreferencePagesTest, PreferenceRowsFollowTheSeriesAndThePin) {
    struct Case {
        int32_t series;
        // Rows that are taken out altogether, as opposed to greyed ones that remain on the page.
        std::set<int32_t> gone;
    } cases[] = {
        {3, {Pref::kPowerOnControl, Pref::kMediaRenderer}},
        {2, {Pref::kPowerOnControl, Pref::kMediaRenderer, Pref::kPowerLed}},
        {1, {Pref::k3DSetup, Pref::kPowerOnControl, Pref::kMediaRenderer, Pref::kIRControl, Pref::kPowerLed}},
        {0x10002, {Pref::kPowerOnControl, Pref::kMediaRenderer, Pref::kPowerLed}},
    };
    // Every case below expects the media renderer row to be gone, which holds only while none is
    // configured.
    ASSERT_FALSE(MainApp::TheMediaWrapper()->IsDmrConfiged()) << "no media renderer on this model";
    for (const Case& c : cases) {
        w_->OnSetSeriesType(c.series);
        auto* page = Open<PreferencesMenu>();
        ASSERT_NE(page, nullptr);
        // Covers all 19 row numbers. Series 1 loses five and leaves 14; 0x10002 gives the same
        // rows as series 2 because the upper half of the number does not count.
        EXPECT_EQ(Gone(page, 19), c.gone) << c.series;
        EXPECT_EQ(page->ItemsNum, 19 - int32_t(c.gone.size()));
        // Taking rows out must not leave the page without a focused row.
        EXPECT_NE(page->OnGetFocus(), nullptr);
    }
    // Without a PIN: the PIN is created first and the locks are greyed; with one both ask for it.
    auto* page = Open<PreferencesMenu>();
    EXPECT_EQ(page->Row(Pref::kPinSetting)->OnGetNextState(), &NonMenuSystem::ChangePinDialog::JqClass);
    EXPECT_TRUE(page->Row(Pref::kParentalLocks)->OnGetIsDisabled());
    // Has to come after the checks without a PIN. The page is opened again afterwards to route its
    // rows by the new state.
    ASSERT_TRUE(
        PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("1234")));
    page = Open<PreferencesMenu>();
    EXPECT_EQ(page->Row(Pref::kPinSetting)->OnGetNextState(), &NonMenuSystem::EnterPinDialog::JqClass);
    EXPECT_EQ(page->Row(Pref::kPinSetting)->OnGetOptionType(), 1);
    EXPECT_FALSE(page->Row(Pref::kParentalLocks)->OnGetIsDisabled());
    // A running application greys the media pages; the VUDU dock its own deactivation.
    RunApp(6, "vudu");
    page = Open<PreferencesMenu>();
    // Parental locks are missing from this set because the PIN stored above is still there.
    EXPECT_EQ(Greyed(page), (std::set<int32_t>{Pref::kVuduDeactivation, Pref::kWallpaper}));
}

// The first part compares rows by series, the second the HDMI settings row by source, and the last
// opens the hidden page from the HDMI settings page.
TEST_F(PreferencePagesTest, AVConnectionRowsBySeriesAndTheHiddenInputModePage) {
    struct Case {
        int32_t series;
        std::set<int32_t> gone;
    } cases[] = {
        {0, {AV::kSideAudio, AV::kRearAudio, AV::kPCInput}},
        {2, {AV::kVideo1Audio, AV::kPCHDMI3Audio}},
        {7, {AV::kSideAudio, AV::kRearAudio, AV::kPCInput, AV::kVideo1Audio, AV::kPCHDMI3Audio}},
    };
    for (const Case& c : cases) {
        w_->OnSetSeriesType(c.series);
        auto* page = Open<AVConnectionMenu>();
        // Series 7 loses the rows of both earlier cases together, five of eight, so three remain.
        EXPECT_EQ(Gone(page, 8), c.gone) << c.series;
        EXPECT_EQ(page->ItemsNum, 8 - int32_t(c.gone.size()));
    }
    ASSERT_EQ(w_->SetSource(0, kRf), 0);
    // The row is live only when the current source is HDMI, as the pair of checks shows.
    EXPECT_TRUE(Open<AVConnectionMenu>()->Row(AV::kHDMISettings)->OnGetIsDisabled());
    ASSERT_EQ(w_->SetSource(0, kHdmi), 0);
    EXPECT_FALSE(Open<AVConnectionMenu>()->Row(AV::kHDMISettings)->OnGetIsDisabled());

    auto* hdmi = Open<HDMISettingsMenu>();
    // Before the property is set, key 6 opens nothing, neither from the remote nor from the panel.
    Press(6);
    PressPanel(6);
    EXPECT_EQ(Form(WinIDs::WIN_ID_HDMIInputModeMenu), nullptr);
    // Set while the HDMI page is already open: the same panel key now works, so the property is
    // looked at when the key comes in and not when the page opens.
    sim::hgl::SetValue("ExtOemProperty", 1, 52);
    PressPanel(6);
    auto* mode = JqCast<HDMIInputModeMenu>(Form(WinIDs::WIN_ID_HDMIInputModeMenu));
    ASSERT_NE(mode, nullptr);
    // The hidden page replaces its opener, so Exit below has to bring up a new HDMI settings page.
    EXPECT_EQ(hdmi->OwnerGroup(), nullptr);
    EXPECT_EQ(mode->Row(0)->OnGetBounds().Y1, 70);
    Press(41);
    EXPECT_NE(JqCast<HDMISettingsMenu>(Form(WinIDs::WIN_ID_HDMISettingsMenu)), nullptr);
}

TEST_F(PreferencePagesTest, AutoInputGreysItsModesAndThePictureFollowsTheFocus) {
    // Starts with the switch off, so that the first check finds all rows but the switch greyed and
    // the press below can release them.
    w_->OnSetEnableAutoInput(0);
    w_->OnSetSeriesType(2);
    auto* page = Open<AutoInputMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(JqGetRectSize(page->OnGetBounds()), JqNewPoint(756, 320));
    EXPECT_EQ(Greyed(page), (std::set<int32_t>{AI::kTV, AI::kCableSat, AI::kBDDVD, AI::kAUX, AI::kReset}));
    PressOn(page, AI::kEnable, 7);
    ASSERT_NE(w_->OnGetEnableAutoInput(), 0);
    EXPECT_EQ(Greyed(page), std::set<int32_t>{});
    EXPECT_EQ(page->Row(AI::kEnable)->OnGetBounds().Y1, 95);
    // Reset stands apart from the list, with a gap of 20 under the AUX row.
    EXPECT_EQ(page->Row(AI::kReset)->OnGetBounds().Y1, page->Row(AI::kAUX)->OnGetBounds().Y2 + 20);
    // Listed in the order in which the focus moves. Reset and the switch have no picture of their
    // own and show the base one, and the last step wraps from the bottom row to the top.
    struct Step {
        int32_t row;
        const XResourceVariant* picture;
    } steps[] = {{AI::kTV, &Bitmaps::AutoInputTV},      {AI::kCableSat, &Bitmaps::AutoInputCable},
                 {AI::kBDDVD, &Bitmaps::AutoInputBD},   {AI::kAUX, &Bitmaps::AutoInputAUX},
                 {AI::kReset, &Bitmaps::AutoInputBase}, {AI::kEnable, &Bitmaps::AutoInputBase}};
    // A fixed start makes the first press land on the TV row, whatever was focused before.
    page->OnSetFocus(page->Row(AI::kEnable));
    for (const Step& s : steps) {
        Press(5);
        // The focus is asserted first, since a picture compared on the wrong row would say
        // nothing.
        ASSERT_EQ(page->OnGetFocus(), page->Row(s.row));
        EXPECT_EQ(page->RemoteView()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(s.picture)) << s.row;
    }
    EXPECT_EQ(LightAt(page), JqNewPoint(163, 178));
    w_->OnSetSeriesType(3);
    // Series 3 shows no light. Its corner is put at (756, 320), which is exactly the page's size
    // and so just beyond the bottom right edge.
    page = Open<AutoInputMenu>();
    EXPECT_EQ(LightAt(page), JqNewPoint(756, 320)) << "off the page";
}

// Switches one thing off at a time and follows what goes with it: first the amplifier takes the
// speaker preference, then CEC takes the rest, including a row on another page.
TEST_F(PreferencePagesTest, CecOffCascadesAndTheAmplifierTakesTheSpeakerPreference) {
    // All four options start on, so that nothing is greyed and each later change has a visible
    // cause.
    w_->OnSetEnableMIREL(1);
    w_->OnSetAmplifierControl(1);
    w_->OnSetSpeakerPreference(1);
    w_->OnSetMIRELLinkList(1);
    auto* page = Open<CECSetupMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Greyed(page), std::set<int32_t>{});
    PressOn(page, CEC::kAmplifierControl, 7);
    ASSERT_EQ(w_->OnGetAmplifierControl(), 0);
    EXPECT_EQ(w_->OnGetSpeakerPreference(), 0);
    // The row holds a value of its own, so it is checked besides the stored option. Only the
    // stored one changing would leave the old choice on screen.
    EXPECT_EQ(page->RowAs<SubMenuItemValueSelect>(CEC::kSpeakerPreference)->OnGetValue(), 0)
        << "shown at once";
    EXPECT_EQ(Greyed(page), std::set<int32_t>{CEC::kSpeakerPreference});
    PressOn(page, CEC::kEnable, 7);
    ASSERT_EQ(w_->OnGetEnableMIREL(), 0);
    EXPECT_EQ(Greyed(page), (std::set<int32_t>{CEC::kTVAutoPower, CEC::kAutoStandby, CEC::kAmplifierControl,
                                               CEC::kSpeakerPreference}));
    // The link list has no row on this page but is cleared as well, and the channel browser page
    // then greys its CEC list.
    EXPECT_EQ(w_->OnGetMIRELLinkList(), 0);
    EXPECT_TRUE(Open<ChBrowserSetupMenu>()->Row(ChBrowserSetupMenu::kCECList)->OnGetIsDisabled());
}

// The two halves are independent: the network type frees the wireless row on the open page, then
// the channel browser page is checked for its layout.
TEST_F(PreferencePagesTest, NetworkTypeAndChannelBrowserLayout) {
    w_->OnSetNetworkType(0);
    auto* net = Open<NetworkSetupMenu>();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Greyed(net), std::set<int32_t>{NetworkSetupMenu::kWirelessSetup});
    PressOn(net, NetworkSetupMenu::kNetworkType, 7);
    ASSERT_NE(w_->OnGetNetworkType(), 0);
    EXPECT_EQ(Greyed(net), std::set<int32_t>{});

    // The CEC list row would be greyed without this, as the previous test ends by showing.
    w_->OnSetEnableMIREL(1);
    auto* cb = Open<ChBrowserSetupMenu>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(JqGetRectH(cb->OnGetBounds()), 258);
    EXPECT_EQ(Greyed(cb), std::set<int32_t>{});
    const XRect reset = cb->Row(ChBrowserSetupMenu::kReset)->OnGetBounds();
    const XRect list = cb->Row(ChBrowserSetupMenu::kCECList)->OnGetBounds();
    EXPECT_EQ(JqGetRectW(reset), 140);
    // Centred across a page 526 wide: (526 - 140) / 2 = 193.
    EXPECT_EQ(reset.X1, (526 - 140) / 2);
    // Centred between the end of the list and the bottom of the page at 258. If the list ended at
    // 200 and the button were 30 high, its top would be (258 + 200 - 30) / 2 = 214, with 14 free
    // above and below.
    EXPECT_EQ(reset.Y1, (258 + list.Y2 - JqGetRectH(reset)) / 2);
    EXPECT_TRUE(cb->Row(ChBrowserSetupMenu::kReset)->OnGetVisible());
}

// Location 0 removes the auto demo and location 1 brings it back, while the dummy row is gone in
// both. The later steps grey rows and then launch from one.
TEST_F(PreferencePagesTest, ApplicationRowsAndLaunches) {
    w_->OnSetLocation(0);
    w_->OnSetHistoryList(true);
    auto* page = Open<ApplicationsMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Gone(page, 9), (std::set<int32_t>{App::kDummy, App::kAutoDemo}));
    w_->OnSetLocation(1);
    page = Open<ApplicationsMenu>();
    EXPECT_EQ(Gone(page, 9), std::set<int32_t>{App::kDummy});
    w_->OnSetFavoritesList(false);
    page = Open<ApplicationsMenu>();
    EXPECT_EQ(Greyed(page), std::set<int32_t>{App::kFavoritesBrowser});
    // The favourites list is still off from the step before, so that row stays greyed along with
    // the three the application greys.
    RunApp(3, "netflix");
    page = Open<ApplicationsMenu>();
    EXPECT_EQ(Greyed(page), (std::set<int32_t>{App::kMediaPlayer, App::kChannelBrowser,
                                               App::kFavoritesBrowser, App::kAutoDemo}));
    // Puts the TV back as the only active application and has w_ take note of it. Otherwise the
    // rows greyed by the running one would stay so.
    sim::nusk::SetActiveApps({{1, "tv", 0}});
    w_->RefreshActiveAppStatus();

    // Favorites Browser opens the browser on the favourites list whatever list was last used.
    w_->OnSetFavoritesList(true);
    // Starts from a list other than 3, so that the 3 read below can only come from the launch.
    w_->OnSetCurrentCBList(1);
    page = Open<ApplicationsMenu>();
    PressOn(page, App::kFavoritesBrowser, 1);
    EXPECT_EQ(w_->OnGetCurrentCBList(), 3);
    EXPECT_NE(JqCast<NonMenuSystem::ChBrowserDialog>(n_->OnGetFocus()), nullptr);
    EXPECT_EQ(page->OwnerGroup(), nullptr);
}

// Runs the same key press in 3D and in 2D. The menus close either way, and only what follows
// differs: a message bar, or the launch line in the output.
TEST_F(PreferencePagesTest, WidgetsInThreeDShowTheNoticeInsteadOfStarting) {
    struct Case {
        bool threeD;
        int launches;
    } cases[] = {{true, 0}, {false, 1}};
    for (const Case& c : cases) {
        // The page opens before the 3D status is set, so the status must count at the moment of
        // the press.
        auto* page = Open<ApplicationsMenu>();
        // The middleware's 3D status: input format, mode, display.
        for (int32_t i = 0; i < 3; ++i)
            sim::hgl::SetValue("3DTV_VideoStatus", c.threeD ? 2 : 1, i);
        // Discards what was printed so far, leaving only the output of this press for the search
        // below.
        TakeOutput();
        PressOn(page, App::kWidgets, 1);
        EXPECT_EQ(page->OwnerGroup(), nullptr) << "the menus close";
        auto* bar = Form(WinIDs::WIN_ID_DirectMessageBar);
        EXPECT_EQ(bar != nullptr, c.threeD) << c.threeD;
        EXPECT_EQ(TakeOutput().find("Launch Yahoo") != std::string::npos, c.launches == 1);
        // The bar of the 3D case must be gone before the 2D case, which expects to find none.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

// Uses one simulated timer record, enabled and on the tuner, so that the page starts with no
// greyed row. The second half opens the page again with the state the first half left.
TEST_F(PreferencePagesTest, OnTimerGreysByTheSwitchAndCommitsOnlyOnDone) {
    HGL_TIMER_RECORD record{};
    record.enabled = 1;
    record.source = 0;
    sim::hgl::SetTimer(0, record);
    w_->OnSetOnTimerTime(30); // the set wakes in half an hour
    auto* page = Open<OnTimerMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(JqGetRectH(page->OnGetBounds()), 240);
    EXPECT_EQ(page->ItemsNum, 5);
    EXPECT_EQ(Greyed(page), std::set<int32_t>{});
    EXPECT_EQ(page->Row(OT::kDone)->OnGetBounds(), JqNewRect(120, 191, 415, 221));
    // An input other than the tuner greys the channel at once.
    PressOn(page, OT::kInput, 7);
    // The input reaches w_ on the press itself, unlike the time, which the page holds back until
    // Done.
    ASSERT_NE(w_->OnGetTimerSource(), 0);
    EXPECT_EQ(Greyed(page), std::set<int32_t>{OT::kChannel});
    // Exit keeps the earlier power-on time although the time row moved.
    const int32_t before = w_->OnGetOnTimerTime();
    // Moves the time on the page only; Exit then drops it, and the stored value must equal the one
    // read before.
    PressOn(page, OT::kTime, 7);
    Press(41);
    EXPECT_EQ(w_->OnGetOnTimerTime(), before);
    EXPECT_NE(JqCast<ApplicationsMenu>(Form(WinIDs::WIN_ID_ApplicationsMenu)), nullptr);

    // Switched off: everything but the switch and Done greys; Done cancels and steps back.
    page = Open<OnTimerMenu>();
    PressOn(page, OT::kEnable, 7);
    ASSERT_EQ(w_->OnGetEnableTimer(), 0);
    EXPECT_EQ(Greyed(page), (std::set<int32_t>{OT::kInput, OT::kChannel, OT::kVolume, OT::kTime}));
    // Done stays live with the switch off, since it is the row that carries the switching off
    // through.
    PressOn(page, OT::kDone, 1);
    EXPECT_EQ(page->OwnerGroup(), nullptr);
    EXPECT_NE(JqCast<ApplicationsMenu>(Form(WinIDs::WIN_ID_ApplicationsMenu)), nullptr);
    // After the cancel all seven day bits are set, 0x7F, and the duration is back to 0.
    EXPECT_EQ(w_->OnGetTimerDaysOfWeek(), 0x7F);
    EXPECT_EQ(w_->OnGetTimerDuration(), 0);
}

} // namespace
} // namespace pages_test
