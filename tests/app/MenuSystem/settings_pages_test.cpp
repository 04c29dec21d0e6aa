// The small settings pages, the PIN and parental-lock pages, the RGB filter, the base-colour
// table with its panel and the white-balance pages: their rows for the state that changes them,
// the writes that reach the binding and what Exit restores.
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/Targets.h"
#include "kit/units/Core/Root.h"
#include "app/Resources/Colors.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/BaseColor.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/MenuSystem/menus_fixture.h"

#include <cstring>
#include <vector>

namespace binding_test {
namespace {

// Runs the settings pages against the simulated platform. A test puts its state into the binding
// behind W() or into the option store, opens a page with Page, then sends keys with Key or raises
// a row's slot. It reads the outcome back from the rows, the binding, the store or the list of
// open forms. State that decides how a page first looks has to be set before Page is called. RowAt
// counts rows from 1, while the vector from Captions counts from 0.
class SettingsPagesTest : public MenusTest {
protected:
    // The base fixture is set up first. The binding is then given the application's persistent
    // data, so the store is attached before a test opens its page.
    void SetUp() override {
        MenusTest::SetUp();
        W()->OnSetPersistentData(MainApp::ThePersistentData());
    }
    template <class T> T* Page(int32_t value = 0) { return Open<T>(value); }
    // n is one-based, so RowAt(page, 1) asks Nth for index 0. The tests use the result without a
    // null check, so n must be an existing row and R a class that row really has.
    template <class R = SubMenuItem> static R* RowAt(Core::Group* page, int32_t n) {
        return JqCast<R>(Nth(page, n - 1));
    }
    // Items that are not a SubMenuItem are skipped, so the vector can be shorter than ItemsNum. An
    // index matches a row number less one only when no item before it was skipped.
    static std::vector<std::string> Captions(ThirdMenu* page) {
        std::vector<std::string> c;
        for (int32_t i = 0; i < page->ItemsNum; ++i)
            if (auto* row = JqCast<SubMenuItem>(Nth(page, i)))
                c.push_back(Text(row->OnGetText()));
        return c;
    }
    // The event goes straight to the target instead of through the current focus, so a test can
    // key a row that is not focused. The codes used here are 1 for OK, 4 for Up, 5 to move to the
    // next row, 6 for Left, 7 for Right and 41 for Exit.
    static void Key(Core::Group* target, int32_t code) {
        target->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true));
        Pass();
    }
    // A failed ASSERT in a helper returns from the helper only. An unknown id therefore marks the
    // test as failed, but the test body carries on after the call.
    static void SetOption(int32_t id, int32_t value) {
        OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(id);
        ASSERT_NE(option, nullptr);
        JqOnSetInt32(option->OnGetRefValue(), value);
    }
    // The id must belong to an existing option, because the result of FindOption is used directly.
    // ASSERT cannot be used in a function that returns a value.
    static int32_t OptionValue(int32_t id) {
        return JqOnGetInt32(OptionDatabase::FindOption(id)->OnGetRefValue());
    }
};

// ---------------------------------------------------------------------------------------------
// Small pages

TEST_F(SettingsPagesTest, NoSignalRowsSetAndClearTheirSourceBitOnly) {
    // A source id past the 32 bits of the mask has a row but no bit.
    sim::hgl::SetSources(
        {{0, sim::hgl::kSourceRfTuner}, {15, sim::hgl::kSourceHdmi}, {40, sim::hgl::kSourceHdmi}});
    // 0x3FFFFF has bits 0 to 21 set, so sources 0 and 15 start switched on, while source 40 lies
    // outside the mask.
    W()->OnSetNoSignalPowerDown(0x3FFFFF);
    auto* page = Page<NoSignalPowerDownMenu>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ItemsNum, 3);
    EXPECT_EQ(Captions(page)[1], Text(W()->GetSourceName(15)));
    auto* hdmi = RowAt<SubMenuItemValueSelect>(page, 2);
    auto* far = RowAt<SubMenuItemValueSelect>(page, 3);
    EXPECT_EQ(hdmi->OnGetValue(), 1);
    EXPECT_EQ(far->OnGetValue(), 0) << "no bit, so off";
    hdmi->ToggleOption(true);
    // Bit 15 is 0x8000, so switching the row off must leave 0x3F7FFF. Comparing the whole mask
    // also shows that no neighbouring bit moved.
    EXPECT_EQ(W()->OnGetNoSignalPowerDown(), 0x3FFFFF & ~(1 << 15));
    hdmi->ToggleOption(true);
    EXPECT_EQ(W()->OnGetNoSignalPowerDown(), 0x3FFFFF);
    // Bit 8 is set at this point, so a shift by 40 that wrapped to 8 would show up here as
    // 0x3FFEFF.
    far->ToggleOption(true);
    EXPECT_EQ(W()->OnGetNoSignalPowerDown(), 0x3FFFFF) << "id 40 changes no bit (it would have wrapped to 8)";
}

TEST_F(SettingsPagesTest, StoreLocationGreysAutomaticPowerDown) {
    W()->OnSetLocation(1);
    auto* page = Page<EnergySavingSettingsMenu>();
    EXPECT_TRUE(RowAt(page, 1)->OnGetIsDisabled());
    EXPECT_FALSE(RowAt(page, 2)->OnGetIsDisabled());
    // The row's target is compared as a class pointer, so the test checks where the row leads
    // without opening that page.
    EXPECT_EQ(RowAt(page, 2)->OnGetNextState(), &NoSignalPowerDownMenu::JqClass);
}

TEST_F(SettingsPagesTest, StickerDemoGreysStartDemoAndStartClosesEverything) {
    W()->OnSetStickerDemo(0);
    auto* page = Page<AutoDemoMenu>();
    SubMenuItem* start = RowAt(page, 3);
    EXPECT_TRUE(start->OnGetIsDisabled());
    // The start row was fetched before this toggle and is checked again on the same open page.
    // That is what proves the greying follows the change without the page being reopened.
    RowAt<SubMenuItemValueSelect>(page, 1)->ToggleOption(true);
    EXPECT_EQ(W()->OnGetStickerDemo(), 1);
    EXPECT_FALSE(start->OnGetIsDisabled()) << "the row's value-changed slot re-greys at once";
    // The activate slot is raised directly with the row as its sender, so neither the focus nor a
    // key code plays a part.
    JqSignal(start->OnGetOnActivate(), start);
    Pass();
    EXPECT_EQ(W()->OnGetStartDemo(), 1);
    EXPECT_EQ(OpenForm(&AutoDemoMenu::JqClass), nullptr) << "every screen closes";
}

TEST_F(SettingsPagesTest, DeactivationIsGreyedUnderTheRunningNetflix) {
    struct Case {
        int32_t kind;
        const char* name;
        bool greyed;
    };
    // The name matches in any letter case and anywhere in the text, as "my netflix app" shows. The
    // kind counts as well: 3 and 4 grey the row, while kind 2 leaves it free even with the right
    // name.
    const Case cases[] = {
        {3, "NetFlix", true}, {4, "my netflix app", true}, {3, "pandora", false}, {2, "netflix", false}};
    for (const Case& c : cases) {
        sim::nusk::SetActiveApps({{c.kind, c.name, 0}});
        // The simulated list of applications reaches the binding through this refresh, so it must
        // come after SetActiveApps and before the page opens.
        W()->RefreshActiveAppStatus();
        auto* page = Page<NetflixSetupMenu>();
        EXPECT_EQ(RowAt(page, 2)->OnGetIsDisabled(), c.greyed) << c.kind << " " << c.name;
        // Closing the page after each case makes the next one open against the new application
        // status.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

TEST_F(SettingsPagesTest, MediaPlayerRowsNeedAMediumOrAServer) {
    // The fixture's set has no stick and no server: the three media rows are greyed.
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    if (!media->OnGetRoot())
        media->Initialize(Lock(JqNew<Core::Root>()));
    // This is the precondition of the whole test: with a medium or a server present, the greyed
    // rows below would no longer be expected.
    ASSERT_EQ(media->GetMediumCount() + media->GetRegisteredServerCount(), 0);
    auto* page = Page<AppMediaPlayerMenu>();
    for (int32_t n : {1, 2, 3})
        EXPECT_TRUE(RowAt(page, n)->OnGetIsDisabled()) << n;
    EXPECT_FALSE(RowAt(page, 4)->OnGetIsDisabled()) << "Setup";
    MainApp::TheWidgetManager()->CloseLayers(-1);
}

TEST_F(SettingsPagesTest, DummyRowsLaunchTheirServiceAndCloseEverything) {
    struct Case {
        int32_t row;
        const char* command;
    };
    const Case cases[] = {{1, "netflix"}, {2, "vudu"}, {3, "ytleanback"}, {7, "napster"}, {8, "pandora"}};
    for (const Case& c : cases) {
        auto* page = Page<DummyMenu>();
        ASSERT_EQ(page->ItemsNum, 8);
        // The launch record keeps growing across the cases, so each one measures its own starting
        // size and expects exactly one more entry.
        const size_t before = sim::nusk::Launches().size();
        SubMenuItem* row = RowAt(page, c.row);
        JqSignal(row->OnGetOnActivate(), row);
        Pass();
        const auto launches = sim::nusk::Launches();
        ASSERT_EQ(launches.size(), before + 1) << c.command;
        // The command only has to occur somewhere in the launch text, so other text around it does
        // not matter.
        EXPECT_NE(std::strstr(launches.back().text, c.command), nullptr) << launches.back().text;
        EXPECT_EQ(OpenForm(&DummyMenu::JqClass), nullptr);
    }
    auto* page = Page<DummyMenu>();
    const size_t before = sim::nusk::Launches().size();
    // The page passes itself as the sender, which matches no row. The launch count must stay the
    // same and, unlike after a real launch, the page must stay open.
    page->DoActivateChannels(page);
    EXPECT_EQ(sim::nusk::Launches().size(), before) << "a sender that is no row launches nothing";
    EXPECT_NE(OpenForm(&DummyMenu::JqClass), nullptr);
}

TEST_F(SettingsPagesTest, PinPagesLeadToThePinScreens) {
    auto* pin = Page<PINSettingMenu>();
    EXPECT_EQ(pin->OnGetFocus(), RowAt(pin, 1));
    EXPECT_EQ(RowAt(pin, 1)->OnGetNextState(), &NonMenuSystem::ChangePinDialog::JqClass);
    EXPECT_EQ(RowAt(pin, 2)->OnGetOptionType(), 34);
    auto* locks = Page<ParentalLocksMenu>();
    EXPECT_EQ(locks->ItemsNum, 5);
    EXPECT_FALSE(locks->OnGetIsShortcut()) << "no timer page open";
    auto* panel = RowAt<SubMenuItemValueSelect>(locks, 4);
    const int32_t before = OptionValue(0x3000008);
    // The key goes to the panel row itself, so the page's focus is irrelevant. Only a difference
    // from the value read before is checked, so the test works from either starting state.
    Key(panel, 7);
    EXPECT_NE(OptionValue(0x3000008), before) << "Right toggles the panel lock at once";
}

TEST_F(SettingsPagesTest, ParentalLocksOverTheTimerPageIsAShortcut) {
    // The timer form has to be open and carry its window ID before the locks page is opened. The
    // previous test opens the same locks page without it and expects no shortcut.
    Primitives::KeyRoutingForm* timer = m_->ChangeState(SubSystem::NewState(&TimerMenu::JqClass));
    Pass();
    ASSERT_NE(timer, nullptr);
    timer->OnSetWinID(WinIDs::WIN_ID_TimerMenu);
    EXPECT_TRUE(Page<ParentalLocksMenu>()->OnGetIsShortcut());
}

// ---------------------------------------------------------------------------------------------
// RGB filter

TEST_F(SettingsPagesTest, LastChannelOnCannotBeSwitchedOff) {
    // The hex digits stand for red, green and blue, and the group of three appears twice. Green
    // alone is therefore 0x010010, and switching red on adds 0x100100 to give 0x110110.
    W()->SetRGBFilter(0x010010); // green only
    auto* page = Page<RGBFilterMenu>();
    auto* red = RowAt<RGBFilterOptionItem>(page, 1);
    auto* green = RowAt<RGBFilterOptionItem>(page, 2);
    // Two channels off means one is left, and the row of that one is disabled. Once red is
    // switched on below, only blue is off and green becomes free again.
    EXPECT_EQ(page->OffCount, 2);
    EXPECT_TRUE(green->OnGetIsDisabled());
    Key(green, 7);
    EXPECT_EQ(W()->GetRGBFilter(), 0x010010) << "the disabled row takes the key and changes nothing";
    Key(red, 7);
    EXPECT_EQ(W()->GetRGBFilter(), 0x110110);
    EXPECT_FALSE(green->OnGetIsDisabled());
    EXPECT_EQ(RowAt(page, 4)->OnGetNextState(), &NonMenuSystem::AdjustmentBar::JqClass);
    EXPECT_EQ(RowAt(page, 5)->OnGetNextState(), &NonMenuSystem::AdjustmentBarTint::JqClass);
}

TEST_F(SettingsPagesTest, AllChannelsOffLeavesEveryRowFree) {
    // With three channels off there is no last one to protect. Disabling rows here would leave the
    // user no way to switch a channel back on.
    W()->SetRGBFilter(0);
    auto* page = Page<RGBFilterMenu>();
    EXPECT_EQ(page->OffCount, 3);
    for (int32_t n : {1, 2, 3})
        EXPECT_FALSE(RowAt(page, n)->OnGetIsDisabled()) << n;
}

TEST_F(SettingsPagesTest, ExitPassesEveryChannelAgain) {
    W()->SetRGBFilter(0x110110); // blue off
    auto* page = Page<RGBFilterMenu>();
    // Exit does not keep the user's choice: it writes the full mask, so the two blue digits
    // missing from 0x110110 come back.
    Key(page, 41);
    EXPECT_EQ(W()->GetRGBFilter(), 0x111111);
    EXPECT_EQ(OpenForm(&RGBFilterMenu::JqClass), nullptr);
    EXPECT_NE(OpenForm(&ExpertPictureMenu::JqClass), nullptr) << "back to the expert picture page";
}

// ---------------------------------------------------------------------------------------------
// Base colours

TEST_F(SettingsPagesTest, BaseColourRowsShowSignedValuesAndOpenThePanel) {
    // Each colour owns three consecutive ids, in the order hue, saturation, brightness. Green
    // starts at 0x87000003, blue at 0x87000006 and magenta at 0x8700000C. The cast is needed
    // because these literals do not fit a signed 32-bit integer.
    SetOption(int32_t(0x87000003), 5);
    SetOption(int32_t(0x87000004), 0);
    SetOption(int32_t(0x87000005), -5);
    auto* page = Page<BaseColorAdjustmentMenu>();
    EXPECT_EQ(JqGetRectH(page->OnGetBounds()), 258);
    auto* green = RowAt<BaseColorAdjustItem>(page, 2);
    EXPECT_EQ(Text(green->HueView()->OnGetString()), "+5");
    EXPECT_EQ(Text(green->SaturationView()->OnGetString()), "0");
    EXPECT_EQ(Text(green->BrightView()->OnGetString()), "-5");
    auto* red = RowAt<BaseColorAdjustItem>(page, 1);
    EXPECT_TRUE(red->FocusArrowView()->OnGetVisible());
    Key(page, 5);
    EXPECT_FALSE(red->FocusArrowView()->OnGetVisible()) << "moving the focus hides the arrow";
    EXPECT_TRUE(green->FocusArrowView()->OnGetVisible());
    Key(page, 1);
    Key(page, 6);
    EXPECT_NE(OpenForm(&BaseColorAdjustmentMenu::JqClass), nullptr) << "OK and Left open nothing";
    // Right opens the panel for the focused row, which is green by now. The panel must therefore
    // carry green's first id, the one for hue, and show a green swatch.
    Key(page, 7);
    auto* bar = JqCast<NonMenuSystem::BaseColorAdjustmentBar>(
        OpenForm(&NonMenuSystem::BaseColorAdjustmentBar::JqClass));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetOptionType(), int32_t(0x87000003));
    EXPECT_EQ(bar->ColourSwatch()->OnGetColor(), Colors::Green);
}

TEST_F(SettingsPagesTest, BaseColourRowsShowStoredValuesWithinTheOptionsRange) {
    SetOption(int32_t(0x87000006), -128); // never adjusted: the store's raw default
    // The shown range is -15 to +15, so 99 is shown as +15 and -128 as -15. The -15 stored for
    // brightness is the bound itself and is shown unchanged.
    SetOption(int32_t(0x87000007), 99);
    SetOption(int32_t(0x87000008), -15);
    auto* blue = RowAt<BaseColorAdjustItem>(Page<BaseColorAdjustmentMenu>(), 3);
    EXPECT_EQ(Text(blue->HueView()->OnGetString()), "-15");
    EXPECT_EQ(Text(blue->SaturationView()->OnGetString()), "+15");
    EXPECT_EQ(Text(blue->BrightView()->OnGetString()), "-15");
}

TEST_F(SettingsPagesTest, PanelStepsWritesAtTheBoundAndWrapsItsFocus) {
    host_->OnSetFocus(n_); // the panel is an overlay: the overlays hold the focus
    // The panel learns its colour from this launch value, which holds the id of the colour's hue
    // option. Items 0 to 2 then take that id and the two after it, here 0x8700000C to 0x8700000E.
    auto* v = JqNew<SkinBin::UserRefInt>();
    v->Value = int32_t(0x8700000C); // magenta
    auto* bar = JqCast<NonMenuSystem::BaseColorAdjustmentBar>(
        n_->ChangeState(SubSystem::NewState(&NonMenuSystem::BaseColorAdjustmentBar::JqClass, v)));
    Pass();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ColourSwatch()->OnGetColor(), Colors::Magenta);
    NonMenuSystem::BaseColorAdjustItem* hue = bar->Item(0);
    EXPECT_EQ(hue->OnGetOptionType(), int32_t(0x8700000C));
    EXPECT_EQ(bar->Item(2)->OnGetOptionType(), int32_t(0x8700000E));
    // The item and the store are both put one step below the maximum, so they agree before the key
    // and a single Up lands exactly on the bound.
    hue->OnSetValue(hue->Max - hue->Step);
    SetOption(hue->OnGetOptionType(), hue->OnGetValue());
    Key(bar, 4);
    EXPECT_EQ(hue->OnGetValue(), hue->Max);
    // The store is set to 0 behind the panel's back. The item already stands at its maximum, so
    // only the stored value can reveal whether the second Up writes.
    SetOption(hue->OnGetOptionType(), 0);
    Key(bar, 4);
    EXPECT_EQ(hue->OnGetValue(), hue->Max) << "Up at the maximum keeps it";
    EXPECT_EQ(OptionValue(hue->OnGetOptionType()), hue->Max) << "and still writes it";
    EXPECT_EQ(Text(hue->OnGetText()), "+" + std::to_string(hue->Max));
    hue->OnSetValue(0);
    EXPECT_EQ(Text(hue->OnGetText()), "0");
    Key(bar, 6);
    EXPECT_EQ(bar->OnGetFocus(), bar->Item(2)) << "Left from hue goes to brightness";
    Key(bar, 7);
    EXPECT_EQ(bar->OnGetFocus(), bar->Item(0)) << "Right from brightness goes to hue";
    EXPECT_TRUE(hue->UpArrow()->OnGetVisible());
    EXPECT_FALSE(bar->Item(2)->UpArrow()->OnGetVisible());
}

TEST_F(SettingsPagesTest, PanelRefusesALaunchValueOutsideTheColourOptions) {
    host_->OnSetFocus(n_);
    // The ids are taken from both sides of the colour options and from both ends of the signed
    // range. From 0x80000000 upwards they become negative as int32_t, so a check that mixes signed
    // and unsigned comparison would be caught here.
    for (uint32_t id : {0x7FFFFFFFu, 0x80000000u, 0x86FFFFFFu, 0x87000010u, 0x87000012u, 0u}) {
        auto* v = JqNew<SkinBin::UserRefInt>();
        v->Value = int32_t(id);
        auto* bar = JqCast<NonMenuSystem::BaseColorAdjustmentBar>(
            n_->ChangeState(SubSystem::NewState(&NonMenuSystem::BaseColorAdjustmentBar::JqClass, v)));
        Pass();
        ASSERT_NE(bar, nullptr);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(bar->Item(i)->OnGetOptionType(), 0) << std::hex << id << " binds nothing";
        // A refused id still opens the panel, with its three items bound to option 0 and the
        // swatch on red.
        EXPECT_EQ(bar->ColourSwatch()->OnGetColor(), Colors::Red) << std::hex << id;
        bar->Close();
        Pass();
    }
}

// ---------------------------------------------------------------------------------------------
// White balance

TEST_F(SettingsPagesTest, WhiteBalancePageShowsThreeRowsAndExitSwitchesTheWindowOff) {
    auto* page = Page<WhiteBalanceMenu>();
    EXPECT_EQ(Captions(page),
              (std::vector<std::string>{"Window Display", "2P White Balance", "Copy to All Inputs"}));
    EXPECT_EQ(JqGetRectH(page->OnGetBounds()), 128);
    EXPECT_FALSE(RowAt(page, 1)->OnGetIsDisabled());
    // The window is switched on only after the page is open, so the 0 read after Exit must come
    // from leaving the page.
    W()->OnSetWB_WindowDisplay(1);
    Key(page, 41);
    EXPECT_EQ(W()->OnGetWB_WindowDisplay(), 0);
    EXPECT_NE(OpenForm(&ExpertPictureMenu::JqClass), nullptr);
}

TEST_F(SettingsPagesTest, ExternalInputGreysTheTestWindow) {
    // The source is changed before the page opens. The previous test expects the same row to be
    // free without this change.
    W()->SetSource(0, 22);
    auto* page = Page<WhiteBalanceMenu>();
    EXPECT_TRUE(RowAt(page, 1)->OnGetIsDisabled());
}

TEST_F(SettingsPagesTest, TwoPointPageListsOffsetsThenGains) {
    auto* page = Page<WhiteBalance2PMenu>();
    // Comparing the whole vector fixes the wording, the order and the number of rows together.
    EXPECT_EQ(Captions(page), (std::vector<std::string>{"Red-Offset", "Green-Offset", "Blue-Offset",
                                                        "Red-Gain", "Green-Gain", "Blue-Gain"}));
    auto* first = RowAt<AdjustItemSlider>(page, 1);
    EXPECT_TRUE(first->OnGetSliderMiddlePoint());
    EXPECT_EQ(first->OnGetNextState(), &NonMenuSystem::AdjustmentBar::JqClass);
    EXPECT_EQ(Captions(Page<WhiteBalance10PMenu>()).size(), 4u);
}

} // namespace
} // namespace binding_test
