// The information banner with its panels and the volume and mute bars, on the binding stand-in.
#include "app/Resources/Bitmaps.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// The tests bring up the banner or a bar, mostly by a key sent through the subsystem, and look at
// its fields, its picture and the binding's state. Press dispatches from the focused widget, so
// the same code opens a bar when none is up and acts on it when one is. Banner() and Shown() look
// the widget up anew, and null means it has closed. A pointer kept from before is still used after
// closing to check that the widget has left its group.
class BannersBarsTest : public OverlaysTest {
protected:
    // The application's binding, which the screens use.
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    InfoBanner* Banner() { return JqCast<InfoBanner>(Shown(WinIDs::WIN_ID_InfoBanner)); }
    // May return null if no banner came up, so callers assert before using it.
    InfoBanner* ShowBanner() {
        n_->ShowInfoBar(true, W()->GetCurrentSource(0));
        Pass();
        return Banner();
    }
    XObject* Press(int32_t code) {
        XObject* r = n_->DispatchEvent(Key(code)); // through the focused widget first, as from the root
        Pass();
        return r;
    }
    // Narrows each character to a char, which is enough for the plain ASCII texts compared here.
    static std::string Text(XString s) {
        std::string out;
        for (int32_t i = 0; i < JqGetStringLength(s); ++i)
            out += char(JqGetStringChar(s, i));
        return out;
    }
    // The tests compare the returned pointers, which relies on loading the same resource twice
    // giving the same object.
    static Resources::Bitmap* Bmp(const XResourceVariant& v) { return JqLoadResource<Resources::Bitmap>(&v); }
    // The main window on the HDMI input of the stand-in's world.
    void OnHdmi(int32_t width, int32_t height) {
        ASSERT_EQ(W()->SetSource(0, 15), 0);
        HGL_VIDEO_CONTENT_INFO v{};
        v.width = width;
        v.height = height;
        v.scanType = 2;
        v.rateIndex = 9;
        v.colourDepth = 4;
        sim::hgl::SetVideoContent(0, v);
        Pass();
        ASSERT_EQ(W()->GetSourceType(W()->GetCurrentSource(0)), 5);
    }
};

// These lookups need no widget on screen, so they are called directly with values on both sides of
// each choice.
TEST_F(BannersBarsTest, IconAndTextTables) {
    struct Video {
        bool pc;
        int32_t w, h;
        const XResourceVariant *sdhd, *resolution;
    } video[] = {
        {false, 720, 480, &Bitmaps::BannerSD, &Bitmaps::Banner480},
        {false, 1280, 720, &Bitmaps::BannerHD, &Bitmaps::Banner720},
        {false, 1920, 1080, &Bitmaps::BannerHD, &Bitmaps::Banner1080},
        {false, 1280, 800, &Bitmaps::BannerHD, &Bitmaps::Banner720},
        {true, 1360, 768, nullptr, &Bitmaps::BannerWXGA},
        {true, 1280, 1024, nullptr, &Bitmaps::BannerSXGA},
        {true, 1920, 1080, nullptr, nullptr}, // unknown PC timing: the timing text instead
    };
    for (const Video& v : video) {
        const BannerVideoIcons icons = VideoIconsFor(v.pc, v.w, v.h);
        EXPECT_EQ(icons.sdhd, v.sdhd) << v.w << "x" << v.h;
        EXPECT_EQ(icons.resolution, v.resolution) << v.w << "x" << v.h;
    }
    EXPECT_EQ(SourceIconFor(12), &Bitmaps::BannerRF2Input);
    EXPECT_EQ(SourceIconFor(10), &Bitmaps::BannerHDMIInput);
    EXPECT_EQ(SourceIconFor(3), &Bitmaps::BannerVideoInput);
    EXPECT_EQ(SourceIconFor(7), nullptr);
    // Zero strength has frame 0 of its own. Above that a frame covers 20 points, strength / 20 +
    // 1, so 19 gives 1, 20 gives 2 and 99 gives 5. From 100 on the formula would give 6 or more,
    // and the result is held at 5.
    const std::pair<int32_t, int32_t> signal[] = {{0, 0}, {1, 1}, {19, 1}, {20, 2}, {99, 5}, {100, 5}, {250, 5}};
    for (auto [strength, frame] : signal)
        EXPECT_EQ(SignalFrameFor(strength), frame) << strength;
    // Codes without a text, negative ones included, give "Other" instead of an empty string.
    const std::pair<int32_t, const char*> rates[] = {{2, "24Hz"}, {4, "30Hz"}, {9, "60Hz"},
                                                     {13, "75Hz"}, {3, "Other"}, {-1, "Other"}};
    for (auto [code, text] : rates)
        EXPECT_EQ(Text(BannerHDMIInfo::GetFrameRateString(code)), text) << code;
    EXPECT_EQ(Text(BannerHDMIInfo::GetColorDepthString(4)), "24 bit");
    EXPECT_EQ(Text(BannerHDMIInfo::GetColorDepthString(7)), "Other");
}

TEST_F(BannersBarsTest, BasicPanelOnATunerShowsChannelAndOnlyTheBasicPanel) {
    // SetChannel returns 0 on success; the Pass after it lets the change be handled before the
    // banner reads the channel.
    ASSERT_EQ(W()->SetChannel(5, 1, true, true), 0);
    Pass();
    InfoBanner* banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    BannerBasicInfo* basic = banner->Basic();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->OwnerGroup(), banner);
    EXPECT_EQ(basic->OnGetBounds().X1, 40);
    EXPECT_EQ(basic->OnGetBounds().Y1, 40);
    EXPECT_EQ(banner->EPG(), nullptr);
    EXPECT_EQ(banner->HDMI(), nullptr);
    Structures::VirtualChannel* c = W()->GetCurrentChannel();
    ASSERT_NE(c, nullptr);
    // JqCompString returns 0 for equal strings. The expected text is built by the same wrapper
    // call with the channel's own digital flag, so the test does not depend on how a number is
    // written.
    EXPECT_EQ(JqCompString(basic->channelNumber.OnGetString(),
                           W()->GetChannelNumberStr(W()->IsDigitalChannel(c->Major, c->Minor), c->Major, c->Minor)),
              0);
    EXPECT_TRUE(basic->channelNumber.OnGetVisible());
    EXPECT_NE(Text(basic->inputName.OnGetString()).find(" - "), std::string::npos);
    // With the basic panel alone the banner stays 6000 ms; the programme panel raises this to
    // 60000 ms in a later test.
    EXPECT_EQ(banner->OnGetTimeOutValue(), 6000);
}

TEST_F(BannersBarsTest, InfoKeyOnHdmiAddsTheSignalPanelThenCloses) {
    OnHdmi(1920, 1080);
    W()->OnSetHDMIInformationDisplay(1);
    // The key that opens the banner also counts as its first press, so the count is already 1 and
    // the signal panel is there.
    ASSERT_NE(Press(79), nullptr);
    InfoBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->InfoKeyCount(), 1);
    EXPECT_EQ(banner->GetInfoType(), 9);
    BannerHDMIInfo* hdmi = banner->HDMI();
    ASSERT_NE(hdmi, nullptr);
    // The values begin with a colon because they are drawn after separate labels.
    EXPECT_EQ(Text(hdmi->values[0].OnGetString()), ": 1920x1080");
    EXPECT_EQ(Text(hdmi->values[1].OnGetString()), ": Progressive");
    EXPECT_EQ(Text(hdmi->values[2].OnGetString()), ": 60Hz");
    EXPECT_EQ(Text(hdmi->values[4].OnGetString()), ": 24 bit");
    BannerBasicInfo* basic = banner->Basic();
    ASSERT_NE(basic, nullptr);
    EXPECT_FALSE(basic->channelNumber.OnGetVisible()) << "no channel on an input";
    // Opening the banner anew (a source change) clears the count: the next press is a first again.
    banner->OnSetInfoKeyPressed(false);
    EXPECT_EQ(banner->InfoKeyCount(), 0);
    // With the count back at 0, loading the settings drops the signal panel although the source is
    // still HDMI.
    banner->LoadSettings();
    EXPECT_EQ(banner->HDMI(), nullptr);
    // A result equal to the banner means that the banner itself handled the key.
    EXPECT_EQ(Press(79), banner);
    EXPECT_NE(banner->HDMI(), nullptr);
    EXPECT_EQ(Press(79), banner);
    EXPECT_EQ(Banner(), nullptr) << "the second press closes the banner";

    // Without the HDMI-information setting the key shows the basic panel only.
    W()->OnSetHDMIInformationDisplay(0);
    Press(79);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->HDMI(), nullptr);
}

TEST_F(BannersBarsTest, ProgrammePanelCyclesNowNextAndCloses) {
    ASSERT_EQ(W()->SetChannel(5, 1, true, true), 0);
    Pass();
    InfoBanner* banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->OnGetIsEPGDisplayed()) << "the world's tuner shows a digital channel";
    EXPECT_EQ(banner->HandleEvent(Key(79)), nullptr) << "on a digital channel the key goes on to the guide";
    // The key cannot be used here, since the banner lets it through on a digital channel, so the
    // method behind it is called directly. Three calls go through the present programme at index
    // 0, the next one at index 1, and closing.
    banner->ProcessInfoKey();
    BannerEPGInfo* epg = banner->EPG();
    ASSERT_NE(epg, nullptr);
    EXPECT_EQ(epg->OnGetEPGIndex(), 0);
    EXPECT_TRUE(banner->Basic()->OnGetHasEPG());
    EXPECT_EQ(banner->OnGetTimeOutValue(), 60000);
    banner->ProcessInfoKey();
    EXPECT_EQ(epg->OnGetEPGIndex(), 1);
    // rfind with position 0 can match at the very start alone, so this checks that the title
    // begins with the words.
    EXPECT_EQ(Text(epg->title.OnGetString()).rfind("Next: ", 0), 0u);
    banner->ProcessInfoKey();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(epg->OwnerGroup(), nullptr);
}

TEST_F(BannersBarsTest, BannerTimeOutClosesOnlyTheBannerAndItReloadsWhileOpen) {
    auto* other = JqNew<WidgetClass>(); // a widget on another layer, with a long time-out
    other->OnSetLayer(0x40);
    other->OnSetWinID(0x2000006);
    other->OnSetTimeOutValue(60000);
    // Setting FormInstance makes the state show this very widget instead of a new one, as the
    // ASSERT_EQ on the result confirms.
    auto* s = SubSystem::NewState(&WidgetClass::JqClass);
    s->FormInstance = other;
    ASSERT_EQ(n_->ChangeState(s), other);
    InfoBanner* banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    BannerBasicInfo* basic = banner->Basic();
    // The name is blanked by hand, so finding text there again can come from a reload and nothing
    // else.
    basic->channelName.OnSetString(nullptr);
    Wait(2000); // the first reload
    EXPECT_NE(basic->channelName.OnGetString(), nullptr);
    // The total is now 6000 ms since the banner opened. It closes on time, so the reload at 2000
    // ms did not restart the time-out.
    Wait(4000);
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_NE(Shown(0x2000006), nullptr) << "the other widget stays";
    // A refresh timer left running would go on reloading a banner that is no longer shown.
    EXPECT_FALSE(banner->RefreshTimer()->OnGetEnabled());
}

TEST_F(BannersBarsTest, VolumeKeysStepTheVolumeAndClampAtTheLimits) {
    W()->OnSetVolume(98);
    ASSERT_NE(Press(46), nullptr);
    auto* bar = JqCast<CommonVolumeBar>(Shown(WinIDs::WIN_ID_VolumeBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetBounds().X1, 265);
    EXPECT_EQ(bar->OnGetBounds().Y1, 460);
    EXPECT_EQ(W()->GetVolume(), 99) << "the key that opened the bar already acts";
    EXPECT_EQ(Text(bar->value.OnGetString()), "99");
    // The first of these presses takes 99 to 100 and the second is held there.
    Press(46);
    Press(46);
    EXPECT_EQ(W()->GetVolume(), 100);
    EXPECT_EQ(Text(bar->value.OnGetString()), "100");
    Wait(1500);
    bar->HandleEvent(Key(46)); // at the maximum: kept, written again, time-out restarted
    // 3000 ms have passed since the presses before and 1500 ms since the last one, so the bar is
    // still up because the key at the limit restarted its 2000 ms. The next 600 ms bring that to
    // 2100.
    Wait(1500);
    EXPECT_NE(Shown(WinIDs::WIN_ID_VolumeBar), nullptr);
    Wait(600);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VolumeBar), nullptr) << "2000 ms after the last key";
    EXPECT_EQ(W()->GetVolume(), 100);
}

TEST_F(BannersBarsTest, MuteTogglesAndVolumeKeysSwitchBetweenTheBars) {
    W()->OnSetVolume(20);
    // The first press both opens the bar and mutes, so index 1 and the binding's mute state agree
    // right away.
    ASSERT_NE(Press(84), nullptr);
    auto* mute = JqCast<CommonMuteBar>(Shown(WinIDs::WIN_ID_MuteBar));
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->OnGetMuteIndex(), 1);
    EXPECT_EQ(W()->OnGetMute(), 1);
    EXPECT_EQ(mute->image.OnGetBitmap(), Bmp(Bitmaps::FullMuteImage));
    Press(84); // the second press unmutes and closes the bar at once
    EXPECT_EQ(W()->OnGetMute(), 0);
    EXPECT_EQ(mute->OwnerGroup(), nullptr);
    // A volume key on the mute bar opens the volume bar, which applies the same press.
    Press(84);
    ASSERT_NE(Shown(WinIDs::WIN_ID_MuteBar), nullptr);
    Press(47);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_MuteBar), nullptr);
    ASSERT_NE(JqCast<CommonVolumeBar>(Shown(WinIDs::WIN_ID_VolumeBar)), nullptr);
    // One step down from 20, which proves that the key was applied once and not by both bars.
    EXPECT_EQ(W()->GetVolume(), 19);
    // Mute on the volume bar opens the mute bar.
    Press(84);
    EXPECT_NE(JqCast<CommonMuteBar>(Shown(WinIDs::WIN_ID_MuteBar)), nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VolumeBar), nullptr);
}

// The bar for an external amplifier has no level to show: keys 47 and 46 change the picture to
// minus or plus while the set's own volume stays at 30.
TEST_F(BannersBarsTest, AmplifierVolumeBarOnlyShowsTheDirection) {
    W()->OnSetVolume(30);
    auto* bar = Open<AmplifierVolumeBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->HandleEvent(Key(47)), bar);
    EXPECT_EQ(bar->direction.OnGetBitmap(), Bmp(Bitmaps::AmplifierVolumeMinus));
    bar->HandleEvent(Key(46));
    EXPECT_EQ(bar->direction.OnGetBitmap(), Bmp(Bitmaps::AmplifierVolumePlus));
    EXPECT_EQ(W()->GetVolume(), 30);
    auto* mute = Open<AmplifierMuteBar>();
    ASSERT_NE(mute, nullptr);
    // The mute state is remembered first, because the check is that it does not change, whatever
    // it was.
    const int32_t before = W()->OnGetMute();
    mute->ToggleMute();
    EXPECT_EQ(mute->OnGetMuteIndex(), 1);
    EXPECT_EQ(W()->OnGetMute(), before) << "the amplifier mutes itself";
    // As on the set's own mute bar, the second toggle closes the bar.
    mute->ToggleMute();
    EXPECT_EQ(mute->OwnerGroup(), nullptr);
}

} // namespace
} // namespace binding_test
