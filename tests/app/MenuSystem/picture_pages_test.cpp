// The picture pages: which rows grey by screen guard, picture mode, changed options, source,
// series, photo viewing and PC timing; the options the rows edit in picture mode Auto and with
// the brightness sensor; the tuning pages below.
#include "app/MenuSystem/Targets.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/MenuSystem/pages_fixture.h"

namespace pages_test {
namespace {

using namespace MenuSystem;
using P = PictureMenu;
using A = AdvancedPictureMenu;

// Gives the picture page tests their shared set-up steps on top of PagesTest: marking an option
// group as changed, putting a photo viewer on screen and describing the video signal. A test sets
// state on w_ and the simulators, opens a page, and compares the whole set of greyed rows, so a
// row that greys by mistake fails as surely as one that stays live.
class PicturePagesTest : public PagesTest {
protected:
    // The photo viewer asks the media library for its picture: no answer is left waiting.
    void TearDown() override {
        // Runs before the base TearDown, so pending library requests are dropped while the fixture
        // they belong to still stands.
        sim::kvo::Reset();
        PagesTest::TearDown();
    }
    // Only ever marks a group. A test that needs an unchanged group passes false to
    // SetOptionChange itself.
    void Changed(const char* group) { w_->SetOptionChange(JqNewStringAnsi(group), true); }
    // A photo viewer (a media-player form) is on screen.
    void ShowPhoto() {
        // The viewer has to be up before the page under test opens, so callers use ShowPhoto()
        // ahead of Open().
        n_->ChangeState(SubSystem::NewState(&MediaPlayer::PhotoSingleViewDMR::JqClass));
        Pass();
    }
    // Describes the signal on video 0. A scan of 2 is progressive and 1 is not, as the Cinema Mode
    // check shows; pc marks PC timing, which the page weighs together with the size.
    void Content(int32_t width, int32_t height, int32_t scan, bool pc) {
        HGL_VIDEO_CONTENT_INFO info{};
        info.width = width;
        info.height = height;
        info.scanType = scan;
        info.pcSignal = pc ? 1 : 0;
        sim::hgl::SetVideoContent(0, info);
    }
};

// Each case sets the guard, mode, changed group and opener afresh, then opens the page. The cases
// use each of the three option groups in turn, and a change in any one of them is enough to keep
// Reset live.
TEST_F(PicturePagesTest, PicturePageGreysByScreenGuardModeAndOpener) {
    struct Case {
        const char* what;
        int32_t guard, preset;
        // Null means that no group is marked changed, the one case with the guard off where Reset
        // greys.
        const char* changed;
        bool photo, quick;
        std::set<int32_t> greyed;
    } cases[] = {
        {"guard",
         1,
         2,
         "CommonPicture",
         false,
         false,
         {P::kReset, P::kBacklight, P::kContrast, P::kBrightness, P::kColor, P::kTint, P::kSharpness,
          P::kAdvanced, P::kExpert}},
        {"standard, nothing changed", 0, 2, nullptr, false, false, {P::kReset}},
        {"standard, an expert option changed", 0, 2, "ExpertPicture", false, false, {}},
        {"auto", 0, 0, "AdvancedPicture", false, false, {P::kContrast, P::kExpert}},
        {"sports", 0, 1, "CommonPicture", false, false, {P::kExpert}},
        {"movie 2 from the quick menu", 0, 4, "CommonPicture", false, true, {P::kExpert}},
        {"photo viewer", 0, 3, "CommonPicture", true, false, {P::kSharpness, P::kExpert}},
    };
    for (const Case& c : cases) {
        // The cases share one w_, so marks from the case before must go. Without this the
        // CommonPicture mark of the guard case would keep Reset live in the "nothing changed"
        // case.
        w_->SetOptionChange(JqNewStringAnsi("CommonPicture"), false);
        w_->SetOptionChange(JqNewStringAnsi("AdvancedPicture"), false);
        w_->SetOptionChange(JqNewStringAnsi("ExpertPicture"), false);
        w_->OnSetScreenguard(c.guard);
        w_->OnSetVideoPreset(c.preset);
        if (c.changed)
            Changed(c.changed);
        if (c.photo)
            ShowPhoto();
        // The opening message decides where the page goes back to: the quick menu becomes its
        // previous state, while the menu system leaves that null.
        auto* page =
            Open<PictureMenu>(c.quick ? Constants::MSG_FROM_QUICKMENU : Constants::MSG_FROM_MENUSYSTEM);
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(Greyed(page), c.greyed) << c.what;
        EXPECT_EQ(page->OnGetPrevState(), c.quick ? &QuickMenu::QuickMenu::JqClass : nullptr) << c.what;
        // Takes the page down so that the next case opens a new one under its own settings.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

// Works on one open page throughout, so the greying has to follow the key press without the page
// being opened again. CommonPicture is marked changed so that Reset does not grey for its own
// reason, which is why the set ends up empty.
TEST_F(PicturePagesTest, ScreenGuardRegreysAtOnceAndExitEndsTheTestPattern) {
    w_->OnSetVideoPreset(2);
    Changed("CommonPicture");
    auto* page = Open<PictureMenu>();
    ASSERT_NE(page, nullptr);
    auto* guard = page->RowAs<SubMenuItemValueSelect>(P::kScreenguard);
    ASSERT_NE(guard, nullptr);
    // With exactly two choices, one press of Right turns the guard on and the next wraps round to
    // off. The steps below depend on that.
    ASSERT_EQ(guard->ChoiceCount, 2);
    PressOn(page, P::kScreenguard, 7);
    ASSERT_NE(w_->OnGetScreenguard(), 0);
    // The nine rows are the ones listed in the guard case above: Reset, Backlight, Contrast,
    // Brightness, Color, Tint, Sharpness, Advanced and Expert.
    EXPECT_EQ(Greyed(page).size(), 9u) << "all but the mode and the guard";
    PressOn(page, P::kScreenguard, 7);
    EXPECT_EQ(w_->OnGetScreenguard(), 0);
    EXPECT_EQ(Greyed(page), std::set<int32_t>{});

    // The pattern is a source of its own.
    sim::hgl::SetSources({{0, 1}, {29, 12}, {15, 5}, {12, 4}, {1, 2}, {21, 6}, {22, 9}, {24, 7}, {27, 11}});
    // Source 27 must be in the simulated list before it can be selected, hence the call above; a
    // result of 0 means that the switch was accepted.
    ASSERT_EQ(w_->SetSource(0, 27), 0);
    w_->OnSetTestPattern(1);
    ASSERT_NE(w_->OnGetTestPattern(), 0);
    // A single Exit must do both things: switch the pattern off in w_ and take the page off its
    // owner.
    Press(41);
    EXPECT_EQ(w_->OnGetTestPattern(), 0);
    EXPECT_EQ(page->OwnerGroup(), nullptr);
}

// Checks which option a row edits, not only how it looks. The first case is mode 2 with the sensor
// off, the second mode 0 (Auto) with it on, and between them the rows change both their option
// number and whether the slider has a middle point.
TEST_F(PicturePagesTest, AutoModeAndBrightnessSensorChooseTheEditedOptions) {
    struct Case {
        int32_t preset, sensor;
        // Numbers from 0x81000000 up do not fit a signed 32-bit integer, so the table casts them.
        // Without the cast, the brace initialisation would be a narrowing conversion and would not
        // compile.
        int32_t backlight;
        bool backlightCentred;
        int32_t colorTemperature, dynamicContrast;
        bool dynamicCentred;
        int32_t level;
        bool levelCentred;
    } cases[] = {
        {2, 0, 0x01000001, false, int32_t(0x81000013), 0x01000011, false, int32_t(0x81000019), true},
        {0, 1, int32_t(0x81000001), true, int32_t(0x81000014), int32_t(0x81000007), true, int32_t(0x8100001D),
         false},
    };
    for (const Case& c : cases) {
        w_->OnSetVideoPreset(c.preset);
        w_->OnSetAutoBrightnessSensor(c.sensor);
        auto* pic = Open<PictureMenu>();
        auto* backlight = pic->RowAs<AdjustItemSlider>(P::kBacklight);
        EXPECT_EQ(backlight->OnGetOptionType(), c.backlight) << c.preset;
        EXPECT_EQ(backlight->OnGetSliderMiddlePoint(), c.backlightCentred);
        auto* contrast = pic->RowAs<AdjustItemSlider>(P::kContrast);
        // In Auto the contrast row has no slider and shows a text in its place; in the other mode
        // the slider is there.
        EXPECT_EQ(contrast->OnGetSliderVisible(), c.preset != 0);
        if (c.preset == 0) {
            EXPECT_EQ(Text(contrast->OnGetValueString()), "Auto");
        }
        auto* adv = Open<AdvancedPictureMenu>();
        EXPECT_EQ(adv->Row(A::kColorTemperature)->OnGetOptionType(), c.colorTemperature);
        EXPECT_EQ(adv->Row(A::kDynamicContrast)->OnGetOptionType(), c.dynamicContrast);
        EXPECT_EQ(adv->RowAs<AdjustItemSlider>(A::kDynamicContrast)->OnGetSliderMiddlePoint(),
                  c.dynamicCentred);
        auto* edge = Open<FineliftPlusMenu>();
        // The level runs the opposite way to the backlight and dynamic contrast: its slider has a
        // middle point in mode 2 and none in Auto.
        EXPECT_EQ(edge->Row(FineliftPlusMenu::kLevel)->OnGetOptionType(), c.level);
        EXPECT_EQ(edge->RowAs<AdjustItemSlider>(FineliftPlusMenu::kLevel)->OnGetSliderMiddlePoint(),
                  c.levelCentred);
    }
    // Right on the backlight row opens the bar on the option the row edits.
    auto* pic = Open<PictureMenu>();
    // The last case of the loop left the mode in Auto and the sensor on, so the bar must come up
    // with 0x81000001 and not 0x01000001.
    PressOn(pic, P::kBacklight, 7);
    auto* bar = JqCast<NonMenuSystem::AdjustmentBar>(n_->OnGetFocus());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetOptionType(), int32_t(0x81000001));
    // The bar takes the page's place rather than lying over it.
    EXPECT_EQ(pic->OwnerGroup(), nullptr);
}

// Of six motion rows each series keeps one or two, and a row that is taken out reads as null from
// Row().
TEST_F(PicturePagesTest, SeriesKeepsItsMotionRowsAndTheColourSensorNeverShows) {
    struct Case {
        int32_t series;
        std::set<int32_t> kept;
    } cases[] = {
        {3, {A::kSmoothrun480, A::kFilmStabilization240}},
        {2, {A::kSmoothrun240, A::kFilmStabilization}},
        {1, {A::kSwiftpane, A::kFilmStabilization}},
        {0, {A::kCinemaMode}},
        {5, {A::kFilmStabilization}},
        {0x70003, {A::kSmoothrun480, A::kFilmStabilization240}}, // only the low 16 bits count
    };
    for (const Case& c : cases) {
        w_->OnSetSeriesType(c.series);
        auto* page = Open<AdvancedPictureMenu>();
        ASSERT_NE(page, nullptr);
        std::set<int32_t> kept;
        // Relies on the six motion rows having consecutive numbers from kSmoothrun480 to
        // kCinemaMode. A row added in between would also change the 6 in the count below.
        for (int32_t r = A::kSmoothrun480; r <= A::kCinemaMode; ++r)
            if (page->Row(r))
                kept.insert(r);
        EXPECT_EQ(kept, c.kept) << c.series;
        EXPECT_EQ(page->Row(A::kColorSensor), nullptr);
        // The page has 17 rows in full, loses the colour sensor, and loses the motion rows not
        // kept. Series 3 keeps two, so 17 - 1 - 4 = 12; series 0 keeps one, which gives 11.
        EXPECT_EQ(page->ItemsNum, 17 - 1 - (6 - int32_t(c.kept.size())));
    }
}

// Each case selects a source, mode and signal, then compares all greyed rows. PC timing on HDMI
// counts by size: 640 x 480 stays video and greys nothing, while 800 x 600 greys the two noise
// rows.
TEST_F(PicturePagesTest, AdvancedPageGreysBySourceModeAndContent) {
    const std::set<int32_t> noise{A::kNoiseReduction, A::kEdgeEnhancer};
    struct Case {
        const char* what;
        int32_t source, preset, width, height, scan;
        bool pc, photo, colorManager;
        // Leaves out Swiftpane, which the loop adds by rule.
        std::set<int32_t> greyed;
    } cases[] = {
        {"tuner, plain", kRf, 2, 720, 480, 1, false, false, true, {}},
        {"prismtune off", kRf, 2, 720, 480, 1, false, false, false, {A::kBaseColor}},
        {"vga",
         kVga,
         2,
         800,
         600,
         2,
         true,
         false,
         true,
         {A::kPrismtune, A::kBaseColor, A::kNoiseReduction, A::kEdgeEnhancer, A::kFilmStabilization}},
        {"multimedia",
         kMultiMedia,
         2,
         720,
         480,
         1,
         false,
         false,
         true,
         {A::kPrismtune, A::kBaseColor, A::kNoiseReduction, A::kEdgeEnhancer, A::kFilmStabilization,
          A::kGlowshift, A::kDynamicContrast}},
        {"hdmi 640 x 480 is video", kHdmi, 2, 640, 480, 1, true, false, true, {}},
        {"hdmi 800 x 600 pc", kHdmi, 2, 800, 600, 1, true, false, true, noise},
        {"game",
         kRf,
         6,
         720,
         480,
         1,
         false,
         false,
         true,
         {A::kNoiseReduction, A::kEdgeEnhancer, A::kFilmStabilization}},
        {"pc mode", kRf, 7, 720, 480, 1, false, false, true, noise},
        {"photo on ext",
         kExt,
         2,
         720,
         480,
         1,
         false,
         true,
         true,
         {A::kPrismtune, A::kBaseColor, A::kNoiseReduction, A::kEdgeEnhancer, A::kFilmStabilization,
          A::kGlowshift, A::kDynamicContrast}},
    };
    w_->OnSetSeriesType(1); // Swiftpane and Film Stabilization shown, Cinema Mode taken off
    for (const Case& c : cases) {
        ASSERT_EQ(w_->SetSource(0, c.source), 0) << c.what;
        w_->OnSetVideoPreset(c.preset);
        // Switched off in one case only, where Base Color alone greys; the other cases set it
        // again, so the order of the table does not matter.
        w_->OnSetColorManager(c.colorManager ? 1 : 0);
        Content(c.width, c.height, c.scan, c.pc);
        // Keeps Reset live in every case, so it need not appear in the expected sets.
        Changed("AdvancedPicture");
        if (c.photo)
            ShowPhoto();
        auto* page = Open<AdvancedPictureMenu>();
        ASSERT_NE(page, nullptr) << c.what;
        std::set<int32_t> expected = c.greyed;
        // Swiftpane goes with multimedia, photo and game.
        if (c.source == kMultiMedia || c.photo || c.preset == 6)
            expected.insert(A::kSwiftpane);
        EXPECT_EQ(Greyed(page), expected) << c.what;
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
    // With the mark removed the Reset row greys again, the counterpart of the mark set in the
    // loop.
    w_->SetOptionChange(JqNewStringAnsi("AdvancedPicture"), false);
    EXPECT_TRUE(Open<AdvancedPictureMenu>()->Row(A::kReset)->OnGetIsDisabled());
    // Cinema Mode (series 0) goes with progressive content.
    w_->OnSetSeriesType(0);
    for (int32_t scan : {1, 2}) {
        Content(1920, 1080, scan, false);
        EXPECT_EQ(Open<AdvancedPictureMenu>()->Row(A::kCinemaMode)->OnGetIsDisabled(), scan == 2) << scan;
    }
    // A series-3 set with 3D on screen greys Smoothrun 480.
    w_->OnSetSeriesType(3);
    w_->Setup3D.Display = SkinBin::Setup3D_State_3D;
    EXPECT_TRUE(Open<AdvancedPictureMenu>()->Row(A::kSmoothrun480)->OnGetIsDisabled());
}

// Goes through the expert page in three states, then the two tuning pages. The RGB filter greys
// both in Auto and on the ext input, while the test pattern greys only on the latter.
TEST_F(PicturePagesTest, ExpertPageAndTuningPagesGrey) {
    using E = ExpertPictureMenu;
    w_->OnSetVideoPreset(0);
    auto* expert = Open<ExpertPictureMenu>();
    EXPECT_EQ(Greyed(expert), (std::set<int32_t>{E::kRGBFilter, E::kReset}));
    w_->OnSetVideoPreset(3);
    // Without this mark Reset would stay greyed as in the first check and hide what the source
    // does.
    Changed("ExpertPicture");
    ASSERT_EQ(w_->SetSource(0, kExt), 0);
    expert = Open<ExpertPictureMenu>();
    EXPECT_EQ(Greyed(expert), (std::set<int32_t>{E::kTestPattern, E::kRGBFilter}));
    ASSERT_EQ(w_->SetSource(0, kRf), 0);
    EXPECT_EQ(Greyed(Open<ExpertPictureMenu>()), std::set<int32_t>{});

    w_->OnSetSuperResolutionStatus(0);
    EXPECT_EQ(Greyed(Open<FineliftPlusMenu>()), std::set<int32_t>{FineliftPlusMenu::kLevel});
    w_->OnSetAutoBrightnessSensor(0);
    EXPECT_EQ(Greyed(Open<AutoBrightnessSensorMenu>()),
              std::set<int32_t>{AutoBrightnessSensorMenu::kBacklightPro});
    // The dependence turns round here: with the sensor on the backlight row is live, but Auto mode
    // greys the sensor switch itself.
    w_->OnSetAutoBrightnessSensor(1);
    w_->OnSetVideoPreset(0);
    EXPECT_EQ(Greyed(Open<AutoBrightnessSensorMenu>()), std::set<int32_t>{AutoBrightnessSensorMenu::kSensor});
}

// Each page is opened directly, without its parent, so the parent found after Exit was opened by
// Exit itself.
TEST_F(PicturePagesTest, ExitClimbsTheTreeAndDeepconReturnsToSystemInformation) {
    auto* adv = Open<AdvancedPictureMenu>();
    ASSERT_NE(adv, nullptr);
    Press(41);
    EXPECT_NE(JqCast<PictureMenu>(Form(WinIDs::WIN_ID_PictureMenu)), nullptr);
    auto* noise = Open<NoiseReductionMenu>();
    ASSERT_NE(noise, nullptr);
    Press(41);
    EXPECT_NE(JqCast<AdvancedPictureMenu>(Form(WinIDs::WIN_ID_AdvancedPictureMenu)), nullptr);
    auto* deep = Open<DeepconMenu>();
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->ItemsNum, 1);
    EXPECT_EQ(deep->Row(0)->OnGetBounds().Y1, 70);
    // Row bounds are relative to the page, so the bottom edge is compared with the page's height
    // and not with its own lower edge.
    EXPECT_LE(deep->Row(0)->OnGetBounds().Y2, JqGetRectH(deep->OnGetBounds()))
        << "the lowered row is on the page";
    Press(41);
    EXPECT_EQ(deep->OwnerGroup(), nullptr);
    // This page goes back to a dialog outside the menu tree, which must also hold the focus.
    EXPECT_NE(JqCast<NonMenuSystem::SystemInfoDialog>(n_->OnGetFocus()), nullptr);
}

} // namespace
} // namespace pages_test
