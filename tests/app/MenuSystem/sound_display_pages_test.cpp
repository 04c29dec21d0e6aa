// The sound pages (mute lifted by any change, Dynamic Volume against Dynamic Range Control, the
// front-panel combination to the equaliser) and the display pages (4:3 stretch follows Auto
// Aspect, the position pages open only where they apply).
#include "app/MenuSystem/Targets.h"
#include "app/Screens/Agent.h"
#include "app/Common/Events.h"
#include "tests/app/MenuSystem/pages_fixture.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "simset/ScreenLines.h"

namespace pages_test {
namespace {

using namespace MenuSystem;
using S = SoundMenu;
using D = DisplaySettingsMenu;

class SoundDisplayPagesTest : public PagesTest {
protected:
    void AudioFormat(int32_t format) {
        HGL_CURRENT_AUDIO_SERVICE_INFO info{};
        info.codingType = format;
        sim::hgl::SetCurrentAudioServiceInfo(0, info);
    }
};

TEST_F(SoundDisplayPagesTest, DynamicVolumeAndRangeControlExcludeEachOtherAndChangesUnmute) {
    ASSERT_EQ(w_->SetSource(0, kHdmi), 0);
    AudioFormat(3);
    w_->OnSetDynamicVolume(0);
    w_->OnSetDynamicRangeControl(0);
    auto* page = Open<SoundMenu>();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->Row(S::kDynamicRangeControl)->OnGetIsDisabled());
    auto* dv = page->RowAs<SubMenuItemValueSelect>(S::kDynamicVolume);
    auto* drc = page->RowAs<SubMenuItemValueSelect>(S::kDynamicRangeControl);
    PressOn(page, S::kDynamicRangeControl, 7);
    ASSERT_EQ(w_->OnGetDynamicRangeControl(), 1);
    PressOn(page, S::kDynamicVolume, 7);
    EXPECT_EQ(w_->OnGetDynamicVolume(), 1);
    EXPECT_EQ(w_->OnGetDynamicRangeControl(), 0);
    EXPECT_EQ(drc->OnGetValue(), 0) << "the page shows it at once";
    PressOn(page, S::kDynamicRangeControl, 7);
    EXPECT_EQ(w_->OnGetDynamicVolume(), 0);
    EXPECT_EQ(dv->OnGetValue(), 0);

    for (int32_t row : {S::kMTS, S::kBalance, S::kBass, S::kTreble}) {
        w_->OnSetMute(1);
        ASSERT_EQ(w_->OnGetMute(), 1);
        PressOn(page, row, 6);
        EXPECT_EQ(w_->OnGetMute(), 0) << "row " << row;
    }
    auto* adv = Open<AdvancedSoundSettingsMenu>();
    w_->OnSetMute(1);
    PressOn(adv, AdvancedSoundSettingsMenu::kDynamicBassBoost, 7);
    EXPECT_EQ(w_->OnGetMute(), 0);
}

TEST_F(SoundDisplayPagesTest, RangeControlNeedsADolbyTrackOnADigitalSource) {
    struct Case {
        const char* what;
        int32_t source;
        bool digital;
        int32_t format;
        bool available;
    } cases[] = {
        {"hdmi dolby", kHdmi, false, 3, true},          {"hdmi pcm", kHdmi, false, 1, false},
        {"vga dolby", kVga, false, 3, false},           {"digital channel dd+", kRf, true, 4, true},
        {"analog channel dolby", kRf, false, 3, false},
    };
    for (const Case& c : cases) {
        if (c.source == kRf)
            OnChannel(c.digital);
        else
            ASSERT_EQ(w_->SetSource(0, c.source), 0);
        AudioFormat(c.format);
        auto* page = Open<SoundMenu>();
        EXPECT_EQ(page->Row(S::kDynamicRangeControl)->OnGetIsDisabled(), !c.available) << c.what;
    }
    EXPECT_EQ(Open<SoundMenu>(Constants::MSG_FROM_QUICKMENU)->OnGetPrevState(),
              &QuickMenu::QuickMenu::JqClass);
}

TEST_F(SoundDisplayPagesTest, FrontPanelOkLeftOpensTheEqualiserAndExitComesBack) {
    auto* adv = Open<AdvancedSoundSettingsMenu>();
    ASSERT_NE(adv, nullptr);
    Press(6);
    PressPanel(6);
    EXPECT_EQ(Form(WinIDs::WIN_ID_AudEQMenu), nullptr) << "without the OK key held Left stays on the page";
    EXPECT_NE(adv->OwnerGroup(), nullptr);
    sim::hgl::SetValue("ExtOemProperty", 1, 52); // the panel's OK key held
    EXPECT_EQ(PressPanel(6), adv);
    auto* eq = JqCast<AudysseyEQMenu>(Form(WinIDs::WIN_ID_AudEQMenu));
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(adv->OwnerGroup(), nullptr);
    Press(41);
    EXPECT_NE(JqCast<AdvancedSoundSettingsMenu>(Form(WinIDs::WIN_ID_AdvancedSoundSettingsMenu)), nullptr);
}

TEST_F(SoundDisplayPagesTest, StretchFollowsAutoAspect) {
    w_->OnSetAutoAspect(1);
    w_->OnSetStretch43(1);
    ASSERT_EQ(w_->OnGetStretch43(), 1);
    auto* page = Open<DisplaySettingsMenu>();
    ASSERT_NE(page, nullptr);
    auto* stretch = page->RowAs<SubMenuItemValueSelect>(D::kStretch43);
    EXPECT_FALSE(stretch->OnGetIsDisabled());
    PressOn(page, D::kAutoAspect, 7);
    ASSERT_EQ(w_->OnGetAutoAspect(), 0);
    EXPECT_EQ(w_->OnGetStretch43(), 0);
    EXPECT_TRUE(stretch->OnGetIsDisabled());
    EXPECT_EQ(stretch->OnGetValue(), 0) << "shown at once";
    PressOn(page, D::kAutoAspect, 7);
    EXPECT_FALSE(stretch->OnGetIsDisabled());
    EXPECT_EQ(w_->OnGetStretch43(), 0) << "switching Auto Aspect on leaves the value";
}

TEST_F(SoundDisplayPagesTest, PositionPagesOpenOnlyWhereTheyApply) {
    struct Case {
        const char* what;
        int32_t source;
        bool digital;
        int32_t size;
        bool position;
    } cases[] = {
        {"analog, size 3", kRf, false, 3, true},  {"analog, size 4", kRf, false, 4, true},
        {"analog, size 1", kRf, false, 1, false}, {"digital, size 3", kRf, true, 3, false},
        {"hdmi, size 4", kHdmi, false, 4, true},  {"vga, size 4", kVga, false, 4, false},
    };
    for (const Case& c : cases) {
        if (c.source == kRf)
            OnChannel(c.digital);
        else
            ASSERT_EQ(w_->SetSource(0, c.source), 0);
        w_->OnSetViewMode(c.size);
        ASSERT_EQ(w_->OnGetViewMode(), c.size) << c.what;
        EXPECT_EQ(Open<DisplaySettingsMenu>()->Row(D::kPicturePosition)->OnGetIsDisabled(), !c.position)
            << c.what;
    }
    // PC Settings: the VGA input only, once it reported a signal.
    ASSERT_EQ(w_->SetSource(0, kVga), 0);
    EXPECT_TRUE(Open<DisplaySettingsMenu>()->Row(D::kPCSettings)->OnGetIsDisabled());
    for (int32_t status : {17, 16}) {
        auto* e = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
        e->SourceId = kVga;
        e->Window = 0;
        e->Status = status;
        MainApp::TheEventAgent()->InsertEvent(e);
        EXPECT_EQ(Open<DisplaySettingsMenu>()->Row(D::kPCSettings)->OnGetIsDisabled(), status != 16)
            << status;
        MainApp::TheEventAgent()->DeleteEvent(e);
    }
    auto* pc = Open<PCSettingsMenu>();
    EXPECT_TRUE(pc->RowAs<AdjustItemSlider>(PCSettingsMenu::kHorizontal)->OnGetSliderMiddlePoint());
    EXPECT_FALSE(Open<PicturePositionMenu>()->RowAs<AdjustItemSlider>(0)->OnGetSliderMiddlePoint());
}

} // namespace
} // namespace pages_test

namespace pages_test {
namespace {

TEST_F(SoundDisplayPagesTest, TheSimulatedSetsLineOpensAPageByItsName) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"page"}, "usage: page NAME"},
        {{"page", "MenuSystem::ThirdMenu"}, "no settings page MenuSystem::ThirdMenu"},
        {{"page", "MenuSystem::SoundMenu", "x"}, "usage: page NAME"},
        {{"page", "MenuSystem::SoundMenu"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qmv::OpenSettingsPageLine(c.words), c.error) << c.words.size();
    Pass();
    EXPECT_NE(JqCast<MenuSystem::SoundMenu>(Form(WinIDs::WIN_ID_SoundMenu)), nullptr);
    EXPECT_EQ(m_->OnGetFocus(), Form(WinIDs::WIN_ID_SoundMenu));
}

} // namespace
} // namespace pages_test
