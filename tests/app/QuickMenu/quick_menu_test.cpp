// The context quick menu, its items and pages, the player control page and the 3D quick page, on
// the non-menu controller over the binding stand-in, pass by pass.
#include "app/Resources/Bitmaps.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/QuickMenu/PlayerControl.h"
#include "app/QuickMenu/Quick3DSettings.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/QuickMenu/QuickPages.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

#include <string>
#include <vector>

// Drives the quick menu and the screens it leads to by setting simulated state, opening a screen
// through the non-menu controller, sending key codes and checking what is shown, stored or sent to
// the platform. The fixture starts each test on the tuner with just the TV application active, so
// a test states only what differs. State goes in before a screen is opened, because the screen
// picks its context and items as it opens. Closing and opening take effect in a pass, so the
// helpers run one before the result is looked up by WinID or by the controller's focus.
JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
// The photo full view under a quick page: counts the events it is handed.
class PhotoViewProbe : public MediaPlayer::PhotoSingleView {
    JQ_CLASS(PhotoViewProbe, MediaPlayer::PhotoSingleView)
public:
    using MediaPlayer::PhotoSingleView::PhotoSingleView;
    // Returning this claims the event without running the base class's handling, so the probe only
    // counts and no slide show logic runs.
    XObject* HandleEvent(Core::Event*) override {
        ++seen;
        return this;
    }
    int seen = 0;
};
} // namespace binding_test
JQ_CLASS_TABLE(binding_test::PhotoViewProbe, "binding_test::PhotoViewProbe")

namespace binding_test {
namespace {

using namespace ::QuickMenu;

constexpr int32_t kTuner = 0, kHdmi = 15, kMediaSource = 22; // source types 1, 5 and 9
constexpr int32_t kMovieRepeat = int32_t(0x86000004);        // Off, All, Repeat One

// Narrows each character to one byte, so the comparisons hold only for plain ASCII captions such
// as the ones expected here.
std::string Text(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

class QuickMenuTest : public OverlaysTest {
protected:
    // The base fixture comes first because n_ and host_ are used right after it. The source is
    // asserted here, since a failed switch would make the context checks below meaningless.
    void SetUp() override {
        OverlaysTest::SetUp();
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
        ASSERT_EQ(W()->SetSource(0, kTuner), 0);
        // The overlays have the focus, as on the set.
        host_->UpdateFocus(true);
        host_->OnSetFocus(n_);
        Pass();
    }
    // The forms go before the base teardown, because HideScreens still needs the widget manager
    // and its locks must be released while the application is up.
    void TearDown() override {
        HideScreens();
        OverlaysTest::TearDown();
    }
    // Undoes ShowScreen: each form leaves the widget manager first and loses its lock after that.
    // Clearing the list lets the method run again, as the context test does after each case and
    // TearDown does at the end; with an empty list it does nothing.
    void HideScreens() {
        for (auto* f : screens_) {
            MainApp::TheWidgetManager()->DeleteForm(f);
            Unlock(f);
        }
        screens_.clear();
    }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    static Media::MediaWrapper* M() { return MainApp::TheMediaWrapper(); }

    // A media screen the context test finds by its WinID.
    void ShowScreen(int32_t winId) {
        // The lock covers the raw pointer kept in screens_ and is paired with the Unlock in
        // HideScreens. The WinID must be set before a context is worked out, as it is all that
        // tells these plain forms apart.
        auto* f = Lock(JqNew<Primitives::KeyRoutingForm>());
        f->OnSetWinID(winId);
        MainApp::TheWidgetManager()->InsertForm(f);
        screens_.push_back(f);
    }
    // Replaces the whole list of active applications, keeping the TV entry and adding one more.
    // Two calls therefore do not add up: the second drops the application of the first.
    static void RunApp(int32_t type, const char* name, int32_t flags) {
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}, {type, name, flags}});
    }
    // The Quick key's path: the open quick menu, or null when it closed at once.
    QuickMenu::QuickMenu* Quick() {
        // Calls the controller's handler directly instead of sending a key, so the test does not
        // depend on who has the focus. The lookup comes after the pass, when a menu without items
        // has already closed itself.
        n_->HandleQuickConditions();
        Pass();
        return JqCast<QuickMenu::QuickMenu>(Shown(WinIDs::WIN_ID_QuickMenu));
    }
    // Lists captions in control order and skips controls that are not menu items. Positions in the
    // result therefore match FocusIndex only while items come first on the page.
    static std::vector<std::string> Captions(Forms::Form* page) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < page->GetCount(); ++i)
            if (auto* item = JqCast<QuickMenuItem>(page->GetCtrlAt(i)))
                out.push_back(Text(item->OnGetText()));
        return out;
    }
    // Gives the position among the page's controls, not among the items alone; the first item is
    // 0.
    static int32_t FocusIndex(Forms::Form* page) { return page->GetIndexOf(JqCast<Forms::Ctrl>(page->OnGetFocus())); }
    // Hands the key to the given page itself, not to the controller. The codes used are 4 for Up,
    // 5 for Down, 7 for Right, 1 for OK, 41 for Back and 48 for Quick. The key may close the page,
    // so callers look up the new screen afterwards instead of going on with the old pointer.
    void Press(Core::Group* page, int32_t code) {
        page->DispatchEvent(Key(code));
        Pass();
    }

    // Forms put in by ShowScreen, each holding one lock until HideScreens releases it.
    std::vector<Primitives::KeyRoutingForm*> screens_;
};

// ---------------------------------------------------------------------------------------------
// Contexts

TEST_F(QuickMenuTest, ContextFollowsSourceOpenScreensAndApplications) {
    // An appType of 0 means no extra application, and the list from SetUp stays. A context of 0 or
    // -1 means no menu: 0 comes from a screen without one, -1 from an application that is not
    // recognised.
    struct Case {
        const char* what;
        int32_t source;
        std::vector<int32_t> screens;
        int32_t appType = 0;
        const char* appName = "";
        int32_t flags = 0;
        int32_t context;
    };
    // Media screens count only on the media source: the photo list gives 2 there but 1 on HDMI.
    // Which screen wins does not depend on when it was inserted: the music player goes in before
    // the photo view, yet the result is 3, not 9. Application names match in either case and
    // inside a longer name, so "MyNetflixApp" gives 7. For the dock, bit 0 of the flags turns 11
    // into 7, while the widget engine gives 11 with or without it.
    const Case cases[] = {
        {"TV", kTuner, {}, 0, "", 0, 1},
        {"media source, nothing open", kMediaSource, {}, 0, "", 0, 1},
        {"photo list", kMediaSource, {WinIDs::WIN_ID_PhotoMultiView}, 0, "", 0, 2},
        {"photo view", kMediaSource, {WinIDs::WIN_ID_PhotoSingleView}, 0, "", 0, 3},
        {"renderer photo", kMediaSource, {WinIDs::WIN_ID_PhotoSingleViewDMR}, 0, "", 0, 4},
        {"movie list", kMediaSource, {WinIDs::WIN_ID_MovieListView}, 0, "", 0, 5},
        {"movie player", kMediaSource, {WinIDs::WIN_ID_MoviePlayer}, 0, "", 0, 6},
        {"renderer movie", kMediaSource, {WinIDs::WIN_ID_MoviePlayerDMR}, 0, "", 0, 7},
        {"music list", kMediaSource, {WinIDs::WIN_ID_MusicListView}, 0, "", 0, 8},
        {"music player", kMediaSource, {WinIDs::WIN_ID_MusicPlayer}, 0, "", 0, 9},
        {"renderer music", kMediaSource, {WinIDs::WIN_ID_MusicPlayerDMR}, 0, "", 0, 10},
        {"photo frame", kMediaSource, {WinIDs::WIN_ID_PhotoFrame}, 0, "", 0, 0},
        {"first in order wins", kMediaSource, {WinIDs::WIN_ID_MusicPlayer, WinIDs::WIN_ID_PhotoSingleView}, 0, "",
         0, 3},
        {"media screen on HDMI", kHdmi, {WinIDs::WIN_ID_PhotoMultiView}, 0, "", 0, 1},
        {"dock, bit 0", kTuner, {}, NUSK_APP_DOCK, "dock", 1, 7},
        {"dock", kTuner, {}, NUSK_APP_DOCK, "dock", 0, 11},
        {"widget engine, bit 0", kTuner, {}, NUSK_APP_WIDGET, "yahoo", 1, 11},
        {"widget engine without the TV application", kTuner, {}, NUSK_APP_WIDGET, "yahoo", 0, 11},
        {"ytleanback mixed case, bit 0", kTuner, {}, NUSK_APP_FLASH, "YtLeanBack", 1, 7},
        {"ytleanback", kTuner, {}, NUSK_APP_FLASH_2, "ytleanback", 0, 11},
        {"netflix inside a name", kTuner, {}, NUSK_APP_FLASH, "MyNetflixApp", 1, 7},
        {"pandora in capitals", kTuner, {}, NUSK_APP_FLASH, "PANDORA", 1, 10},
        {"the Flash demo", kTuner, {}, NUSK_APP_FLASH, "KOVA demo", 0, 1},
        {"another Flash application", kTuner, {}, NUSK_APP_FLASH, "flingo", 0, -1},
        {"an unknown kind", kTuner, {}, 5, "other", 0, -1},
        {"a hidden application is none", kTuner, {}, NUSK_APP_FLASH, "flingo", NUSK_APP_INACTIVE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(W()->SetSource(0, c.source), 0);
        for (int32_t id : c.screens)
            ShowScreen(id);
        if (c.appType)
            RunApp(c.appType, c.appName, c.flags);
        // The menu is only constructed, never opened, so GetQuickType is checked by itself, even
        // for contexts whose menu would close at once.
        auto* q = Lock(JqNew<QuickMenu::QuickMenu>());
        q->GetQuickType();
        EXPECT_EQ(q->QuickType, c.context);
        Unlock(q);
        HideScreens();
        // Puts the list back for the next case, since cases with appType 0 do not set it
        // themselves.
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
    }
}

TEST_F(QuickMenuTest, DefinitionTableIsRangeChecked) {
    // Rows are context numbers and slots are positions in that context's menu: row 1, slot 0 is
    // PICTURE, the first item shown over TV. An unused slot and a position outside the table both
    // give null, so a caller needs just one check.
    ItemDataSource* data = QuickItemData();
    EXPECT_EQ(data, QuickItemData()); // one auto object
    ASSERT_NE(data->GetItemData(1, 0), nullptr);
    EXPECT_EQ(Text(data->GetItemData(1, 0)->OnGetCaption()), "PICTURE");
    EXPECT_EQ(data->GetItemData(1, 8), nullptr);
    EXPECT_EQ(data->GetItemData(0, 0), nullptr);
    EXPECT_EQ(data->GetItemData(13, 0), nullptr);
    // Covers both sides of each index, negative and too large, and one pair where both are far
    // out.
    for (auto [row, slot] : {std::pair{-1, 0}, {16, 0}, {1, -1}, {1, 10}, {1000, 1000}})
        EXPECT_EQ(data->GetItemData(row, slot), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Items shown

TEST_F(QuickMenuTest, TvShowsItsItemsAtTheBottomLeft) {
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    // With no time-shift running and no USB disk, the tuner offers the duration setting and leaves
    // out both status items.
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"PICTURE", "SOUND", "Scale Window", "System Info",
                                                      "Timeshift Duration"}));
    EXPECT_EQ(q->ItemCount, 5);
    // The height is 48 for the top, 5 items of 26 and 12 below: 48 + 130 + 12 = 190. The origin
    // follows from the fixed bottom edge, 530 - 190 = 340, so a menu with more items grows
    // upwards.
    EXPECT_EQ(JqGetRectSize(q->OnGetBounds()), (XPoint{366, 190}));
    EXPECT_EQ(q->OnGetWidgetOrigin(), (XPoint{10, 340}));
    EXPECT_EQ(q->OnGetBounds().Y2, 530);
    // Item 2 starts at 48 + 52 = 100 and ends at 126. The side margins of 15 plus the item width
    // of 336 make up the menu's 366.
    EXPECT_EQ(q->GetCtrlAt(2)->OnGetBounds(), JqNewRect(15, 48 + 2 * 26, 15 + 336, 48 + 3 * 26));
    EXPECT_EQ(FocusIndex(q), 0);
}

TEST_F(QuickMenuTest, TimeShiftAndUsbItemsFollowTheSet) {
    // The state is stored under the current tuner's id, so it must be set while the tuner is the
    // source.
    sim::hgl::SetValue("_TV_State", 2, W()->GetCurrentTunerId()); // time-shifting
    sim::hgl::SetUsbDisk(true, "/mnt/usb");
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    // Time-shifting swaps Timeshift Duration for Timeshift Status, so the two never stand together
    // here; the USB item is added after them.
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"PICTURE", "SOUND", "Scale Window", "System Info",
                                                      "Timeshift Status", "USB Disk Status"}));
    q->Close();

    // The tuner's time-shift state is left as it was, so the missing Timeshift item shows that the
    // source decides. The USB item does not depend on the source and stays.
    ASSERT_EQ(W()->SetSource(0, kHdmi), 0);
    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"PICTURE", "SOUND", "Scale Window", "System Info",
                                                      "USB Disk Status"}));
}

TEST_F(QuickMenuTest, MediaItemsNeedAServerAndWirelessNeedsAWirelessNetwork) {
    ASSERT_EQ(W()->SetSource(0, kMediaSource), 0);
    ShowScreen(WinIDs::WIN_ID_PhotoMultiView);
    // Type 1 is the wireless network in this test and stays set until the end, so the steps before
    // that change only the medium or the screen.
    W()->OnSetNetworkType(1);
    auto* server = JqNew<Media::MediumDevice>();
    server->Type = Media::MediumDevice::kServer;
    M()->SetCurMedium(server);
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"Interval Time", "Repeat", "Device Information",
                                                      "Wireless Information", "Scale Window", "Browse Mode"}));
    EXPECT_EQ(q->FrameView()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaQuickMenuBg));
    q->Close();

    // With a USB medium both information items go, although the network is still wireless: in the
    // photo list, Wireless Information needs the server as well.
    auto* usb = JqNew<Media::MediumDevice>();
    usb->Type = Media::MediumDevice::kUsb;
    M()->SetCurMedium(usb);
    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"Interval Time", "Repeat", "Scale Window", "Browse Mode"}));
    q->Close();

    // Outside the media contexts only the network decides.
    HideScreens();
    // The medium is still the USB one, yet Wireless Information comes back, because the renderer's
    // photo view does not ask for a server.
    ShowScreen(WinIDs::WIN_ID_PhotoSingleViewDMR);
    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"Wireless Information", "Scale Window"}));
    q->Close();
    W()->OnSetNetworkType(0);
    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"Scale Window"}));
}

TEST_F(QuickMenuTest, NoContextOrNoItemsClosesAtOnceAndStoresNothing) {
    // Plants a value under context 0, the one the photo frame yields. If closing the empty menu
    // stored its focus, the 4 would be overwritten and the check below would fail.
    n_->SetQuickMenuIndex(0, 4);
    ASSERT_EQ(W()->SetSource(0, kMediaSource), 0);
    ShowScreen(WinIDs::WIN_ID_PhotoFrame);
    EXPECT_EQ(Quick(), nullptr);
    EXPECT_EQ(n_->GetQuickMenuIndex(0), 4);

    ASSERT_EQ(W()->SetSource(0, kTuner), 0);
    // An application that is not recognised gives context -1, the other way to end up without a
    // menu.
    RunApp(NUSK_APP_FLASH, "flingo", 0);
    EXPECT_EQ(Quick(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Keys, the remembered item and the return

TEST_F(QuickMenuTest, UpAndDownWrapAndTheFocusedItemIsRememberedPerContext) {
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    // From item 0, Up wraps to item 4, the last of five, and Down wraps back to 0. Two more Downs
    // reach item 2, which closing the menu stores under context 1, the TV context.
    Press(q, 4);
    EXPECT_EQ(FocusIndex(q), 4);
    Press(q, 5);
    EXPECT_EQ(FocusIndex(q), 0);
    Press(q, 5);
    Press(q, 5);
    Press(q, 48); // the Quick key again closes it
    EXPECT_EQ(Shown(WinIDs::WIN_ID_QuickMenu), nullptr);
    EXPECT_EQ(n_->GetQuickMenuIndex(1), 2);

    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(FocusIndex(q), 2);
    q->Close();

    // Valid positions are 0 to 4. A stored 5, as left by a longer item list, must fall back to the
    // first item and not leave the menu without a focus.
    n_->SetQuickMenuIndex(1, 5); // five items now: beyond the last
    q = Quick();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(FocusIndex(q), 0);
}

TEST_F(QuickMenuTest, AnItemOpensItsScreenInQuickModeAndBackReturnsToTheItem) {
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    // One Down moves from item 0 to item 1, the position the menu must come back to at the end.
    Press(q, 5); // SOUND
    Press(q, 1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_QuickMenu), nullptr);
    auto* page = JqCast<AudioMenu>(n_->OnGetFocus());
    ASSERT_NE(page, nullptr);
    // These two values are what Back relies on: the flag says the page came from the quick menu,
    // and the previous state names the class to open again.
    EXPECT_TRUE(page->QuickMenuReturn());
    EXPECT_EQ(page->OnGetPrevState(), &QuickMenu::QuickMenu::JqClass);

    Press(page, 41);
    // The menu is looked up again because the first one closed when its item opened the page. The
    // focus on 1 comes from the remembered index, not from the old object.
    q = JqCast<QuickMenu::QuickMenu>(Shown(WinIDs::WIN_ID_QuickMenu));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(FocusIndex(q), 1);
}

TEST_F(QuickMenuTest, APendingKeyIsHandledAsIfPressedInTheMenu) {
    // The key travels in the state's parameter, so it reaches the menu when that opens and needs
    // no dispatch. Up from item 0 wraps to the last item, which shows that it was handled after
    // the items were in place.
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->PendingKey = Key(4);
    n_->ChangeState(SubSystem::NewState(&QuickMenu::QuickMenu::JqClass, p));
    Pass();
    auto* q = JqCast<QuickMenu::QuickMenu>(Shown(WinIDs::WIN_ID_QuickMenu));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(FocusIndex(q), q->ItemCount - 1);
}

TEST_F(QuickMenuTest, TheMenuTimesOutAloneAfterFifteenSeconds) {
    QuickMenu::QuickMenu* q = Quick();
    ASSERT_NE(q, nullptr);
    // Other steps may already have sent this message, so the test compares with a starting count
    // instead of with zero.
    const int clears = Count(Constants::MSG_CLEAR_ALL);
    // Stops one millisecond short of the limit and then adds the last one, so a timeout that is
    // slightly early or late fails.
    Wait(14999);
    EXPECT_NE(Shown(WinIDs::WIN_ID_QuickMenu), nullptr);
    Wait(1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_QuickMenu), nullptr);
    EXPECT_EQ(Count(Constants::MSG_CLEAR_ALL), clears) << "only the menu closes";

    // Its pages clear every screen when their time runs out.
    auto* page = n_->ChangeState(SubSystem::NewState(&PictureMenu::JqClass));
    Pass();
    ASSERT_NE(page, nullptr);
    Wait(15000);
    EXPECT_EQ(Count(Constants::MSG_CLEAR_ALL), clears + 1);
}

// ---------------------------------------------------------------------------------------------
// Items

TEST_F(QuickMenuTest, OptionItemStepsWithWrapAndWritesAtOnce) {
    // The page is never opened; it only supplies the ResetTimeout slot that LoadItem takes as the
    // item's callback.
    auto* page = Lock(JqNew<PictureMenu>());
    auto* item = JqNew<QuickOptionItemSelect>();
    item->OnSetOptionType(kMovieRepeat);
    // Set before LoadItem, which reads the stored value to choose the starting option: 2 of the
    // options 0 to 2.
    W()->OnSetMovie_Repeat(2);
    LoadItem(item, JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(page));
    ASSERT_EQ(item->OptionCount, 3);
    EXPECT_EQ(item->OptionIndex, 2);
    // Forward from the last option wraps to 0 and backward from 0 wraps to 2. The wrapper is
    // checked after each step because the item has no separate confirm step.
    item->ToggleOption(true);
    EXPECT_EQ(item->OptionIndex, 0);
    EXPECT_EQ(W()->OnGetMovie_Repeat(), 0);
    EXPECT_EQ(Text(item->OnGetValueString()), "Off");
    item->ToggleOption(false);
    EXPECT_EQ(item->OptionIndex, 2);
    EXPECT_EQ(W()->OnGetMovie_Repeat(), 2);

    // Keys: Left and Right step, OK does nothing; a disabled item ignores them.
    item->DispatchEvent(Key(7));
    // Right from option 2 wraps to 0, so the later checks for 0 prove that OK and the disabled
    // item changed nothing.
    EXPECT_EQ(W()->OnGetMovie_Repeat(), 0);
    EXPECT_EQ(item->DispatchEvent(Key(1)), item);
    EXPECT_EQ(W()->OnGetMovie_Repeat(), 0);
    item->OnSetIsDisabled(true);
    // The disabled item still returns itself, so the key counts as taken and is not passed on,
    // even though the option stays.
    EXPECT_EQ(item->DispatchEvent(Key(7)), item);
    EXPECT_EQ(W()->OnGetMovie_Repeat(), 0);
}

TEST_F(QuickMenuTest, UnknownOptionKeepsTheConstructionTexts) {
    auto* page = Lock(JqNew<PictureMenu>());
    auto* item = JqNew<QuickOptionItemSelect>();
    // An option number the wrapper does not know. Loading and stepping must leave the item as
    // constructed: the text "Value", and for the slider a maximum of 100 and a shown 0.
    item->OnSetOptionType(int32_t(0x86000077));
    LoadItem(item, JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(page));
    item->ToggleOption(true);
    EXPECT_EQ(Text(item->OnGetValueString()), "Value");
    auto* slider = JqNew<QuickSliderItemSelect>();
    slider->OnSetOptionType(int32_t(0x86000077));
    LoadItem(slider, {});
    EXPECT_EQ(slider->OnGetMax(), 100);
    EXPECT_EQ(Text(slider->ValueView()->OnGetString()), "0");
}

TEST_F(QuickMenuTest, SliderValueIsClampedToItsRange) {
    auto* slider = Lock(JqNew<QuickSliderItem>());
    // The range is set before the values because each value is limited as it is stored: 50 becomes
    // 10, -50 becomes -10 and 3 stays. The text and the inner slider must show the limited value,
    // not the one passed in.
    slider->OnSetMin(-10);
    slider->OnSetMax(10);
    for (auto [in, out] : {std::pair{50, 10}, {-50, -10}, {3, 3}}) {
        slider->OnSetValue(in);
        EXPECT_EQ(slider->OnGetValue(), out);
        EXPECT_EQ(Text(slider->OnGetValueString()), std::to_string(out));
        EXPECT_EQ(slider->Slider()->OnGetValue(), out);
    }
}

// ---------------------------------------------------------------------------------------------
// Pages

TEST_F(QuickMenuTest, PagesHaveTheirItemsAndGeometry) {
    // The height and the origin belong together: their sum must be 530, as in 246 + 284, 330 + 200
    // and 410 + 120. A page that gains an item needs both changed.
    struct Case {
        const XClass* cls;
        std::vector<std::string> items;
        XPoint origin;
        int32_t height, winId;
    };
    const Case cases[] = {
        {&PictureMenu::JqClass,
         {"Brightness", "Contrast", "Saturation", "Hue", "Color Temperature", "Dynamic Contrast", "Color Enhancement",
          "Reset"},
         {10, 246}, 284, 0},
        {&AudioMenu::JqClass,
         {"Treble", "Bass", "Balance", "Equalizer", "Lip Sync", "Optical Out (SPDIF)", "Auto Volume Level", "Reset"},
         {10, 246}, 284, 0},
        {&ScaleWindowMenu::JqClass, {"H-Position", "V-Position", "H-Size", "V-Size", "Reset"}, {10, 330}, 200,
         WinIDs::WIN_ID_BGM_SETUP_MENU},
        {&BgMusicMenu::JqClass, {"Background Music", "Select Music"}, {10, 410}, 120, WinIDs::WIN_ID_BGM_SETUP_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->Name);
        auto* page = JqCast<QuickMenuClass>(n_->ChangeState(SubSystem::NewState(c.cls)));
        Pass();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Captions(page), c.items);
        EXPECT_EQ(page->ItemCount, int32_t(c.items.size()));
        EXPECT_EQ(page->OnGetBounds(), JqNewRect(c.origin.X, c.origin.Y, c.origin.X + 434, c.origin.Y + c.height));
        EXPECT_EQ(page->OnGetBounds().Y2, 530) << "10 above the screen's bottom edge";
        EXPECT_EQ(page->OnGetWinID(), c.winId);
        EXPECT_EQ(FocusIndex(page), 0);
        const int32_t last = page->ItemCount - 1;
        // Items are 28 apart and 26 high from 50 down: with eight items the last ends at 50 + 196
        // + 26 = 272, which leaves 12 of the 284. The two-item music page has its own layout and
        // ends at 103, where the formula would give 104.
        EXPECT_EQ(page->GetCtrlAt(last)->OnGetBounds().Y2, c.height == 120 ? 103 : 50 + 28 * last + 26);
        // Closed before the next case, because the last two pages share one WinID and each case
        // expects a fresh page with the focus on its first item.
        page->Close();
        Pass();
    }
}

TEST_F(QuickMenuTest, ResetItemsOpenTheirConfirmation) {
    // The numbers are the confirmation types each page's Reset must ask for; a mix-up would offer
    // to reset the wrong group of settings.
    for (auto [cls, type] : {std::pair{&PictureMenu::JqClass, 17}, {&AudioMenu::JqClass, 51},
                             {&ScaleWindowMenu::JqClass, 60}}) {
        auto* page = JqCast<QuickMenuClass>(n_->ChangeState(SubSystem::NewState(cls)));
        Pass();
        ASSERT_NE(page, nullptr);
        Press(page, 4); // wraps to Reset
        Press(page, 1);
        auto* dialog = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(n_->OnGetFocus());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(int32_t(dialog->OnGetConfirmType()), type);
        // The flag is handed on from the page to the dialog, so the way back to the quick menu
        // survives one more screen.
        EXPECT_TRUE(dialog->QuickMenuReturn());
        dialog->Close();
        Pass();
    }
}

TEST_F(QuickMenuTest, SliderPageWritesItsOptionWhenTheSliderMoves) {
    auto* page = JqCast<PictureMenu>(n_->ChangeState(SubSystem::NewState(&PictureMenu::JqClass)));
    Pass();
    ASSERT_NE(page, nullptr);
    auto* brightness = JqCast<QuickSliderItemSelect>(page->GetCtrlAt(0));
    ASSERT_NE(brightness, nullptr);
    // The slider's value and the stored one are read separately, as their scales may differ; both
    // must move by one step. The start must lie at least one step below the maximum, since the
    // slider limits its value.
    const int32_t before = brightness->OnGetValue(), stored = W()->OnGetBrightness();
    // With a step of 0 the comparisons below would hold even if the key did nothing.
    ASSERT_GT(brightness->OnGetStep(), 0);
    Press(page, 7);
    EXPECT_EQ(brightness->OnGetValue(), before + brightness->OnGetStep());
    EXPECT_EQ(W()->OnGetBrightness(), stored + brightness->OnGetStep());
    EXPECT_EQ(Text(brightness->ValueView()->OnGetString()), std::to_string(before + brightness->OnGetStep()));
}

TEST_F(QuickMenuTest, BackgroundMusicFollowsTheOption) {
    struct Case {
        const char* what;
        int32_t from;
        bool slideshow, selected, playing;
        bool playsAfter, selectedAfter;
    };
    // Turning the option off stops the music and also drops the chosen playlist. Turning it on
    // starts music only when a slide show runs and a playlist is chosen; otherwise the choice is
    // kept for later.
    const Case cases[] = {
        {"off stops what plays", 1, true, true, true, false, false},
        {"on in a slide show with music chosen plays", 0, true, true, false, true, true},
        {"on outside a slide show starts nothing", 0, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W()->OnSetBackgroundMusicOnOff(c.from);
        W()->OnSetIsSlideshow(c.slideshow);
        // Both the choice and the playing state are set explicitly in each case, because the media
        // wrapper is shared and would carry over what the previous case left.
        if (c.selected)
            M()->SetBgmPlaylist(5, nullptr); // a chosen folder's playlist
        else
            M()->BgmReset();
        if (c.playing)
            M()->RequestBgmPlay();
        else
            M()->RequestBgmStop();
        auto* page = JqCast<BgMusicMenu>(n_->ChangeState(SubSystem::NewState(&BgMusicMenu::JqClass)));
        Pass();
        ASSERT_NE(page, nullptr);
        Press(page, 7);
        // The option has two values, so one Right turns 1 into 0 and 0 into 1.
        EXPECT_EQ(W()->OnGetBackgroundMusicOnOff(), 1 - c.from);
        EXPECT_EQ(M()->BgmPlaying != 0, c.playsAfter);
        EXPECT_EQ(M()->IsBgmSelected(), c.selectedAfter);
        page->Close();
        Pass();
    }
}

TEST_F(QuickMenuTest, SlideShowStatusGoesOnToThePhotoViewUnderThePage) {
    for (const XClass* cls : {&BgMusicMenu::JqClass, &ScaleWindowMenu::JqClass}) {
        SCOPED_TRACE(cls->Name);
        auto* page = n_->ChangeState(SubSystem::NewState(cls));
        Pass();
        ASSERT_NE(page, nullptr);
        auto* status = JqNew<Events::StatusEvent>();
        EXPECT_EQ(page->HandleEvent(status), page) << "taken without a photo view";
        // Made anew for each page, so its count starts at 0 and the expected 1 stands for this
        // page's event alone. It is put straight into the widget manager and never gets the focus,
        // so the event can reach it only through the page.
        auto* view = Lock(JqNew<PhotoViewProbe>());
        view->OnSetWinID(WinIDs::WIN_ID_PhotoSingleView);
        MainApp::TheWidgetManager()->InsertForm(view);
        // The page returns itself again: passing the status on to the view does not change who
        // took the event.
        EXPECT_EQ(page->HandleEvent(status), page);
        EXPECT_EQ(view->seen, 1);
        MainApp::TheWidgetManager()->DeleteForm(view);
        Unlock(view);
        page->Close();
        Pass();
    }
}

TEST_F(QuickMenuTest, ScaleWindowKeepsTheMoviePreviewInPlace) {
    auto* list = JqCast<MediaPlayer::MovieListView>(Open<MediaPlayer::MovieListView>());
    ASSERT_NE(list, nullptr);
    // Left 500, top 100, right 820 and bottom 280 make a window of 320 by 180, the numbers
    // expected in the platform call. It is set before the page opens, while the list is still the
    // top screen.
    list->PreviewRect = JqNewRect(500, 100, 820, 280);
    auto* page = JqCast<ScaleWindowMenu>(n_->ChangeState(SubSystem::NewState(&ScaleWindowMenu::JqClass)));
    Pass();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FrameView()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaQuickMenuBg));
    // Drops the calls made while the screens opened, so what remains comes from the key press.
    // Only the last call is compared, since one step may set the window more than once.
    sim::ClearCalls();
    Press(page, 7);
    const std::vector<std::string> calls = Calls("HGL_SetDisplayWindow");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "HGL_SetDisplayWindow 0 500 100 320 180");
}

// ---------------------------------------------------------------------------------------------
// Player control

TEST_F(QuickMenuTest, PlayerControlVisitsTheShownButtonsAndPowerClearsTheScreen) {
    auto* page = Open<PlayerControlMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Shown(WinIDs::WIN_ID_HelpBar), nullptr);
    // Focus starts on tag 1 and Down goes through 2, 3 and 0 before it wraps to 1. Each turn
    // records first and then moves, so the loop ends on tag 2; the two Ups below lead back over 1
    // to 0, the power button.
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(JqCast<Forms::Ctrl>(page->OnGetFocus())->OnGetTag());
        Press(page, 5);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 0, 1}));
    Press(page, 4);
    Press(page, 4);
    EXPECT_EQ(JqCast<Forms::Ctrl>(page->OnGetFocus())->OnGetTag(), 0);
    EXPECT_EQ(page->Choice(5)->OnGetBounds().Y1, 45);
    EXPECT_EQ(page->Choice(2)->OnGetBounds().Y1, 80 + 2 * 30);

    // Opening the page may already have sent CEC calls, so exactly one more is expected, not one
    // in total.
    const size_t before = Calls("HGL_HdmiCec_Set").size();
    Press(page, 1);
    const std::vector<std::string> calls = Calls("HGL_HdmiCec_Set");
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back(), "HGL_HdmiCec_Set 19 0");
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PlayerControlMenu), nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_HelpBar), nullptr);
    EXPECT_GE(Count(Constants::MSG_CLEAR_ALL), 1);
}

// ---------------------------------------------------------------------------------------------
// 3D quick settings

TEST_F(QuickMenuTest, ThreeDRowsAreGreyedByStateSourceAndApplication) {
    // The middleware's 3D video status: input format, mode, display.
    struct Case {
        const char* what;
        int32_t input, mode, display;
        bool app, signal;
        std::vector<bool> usable;
    };
    // Each triple picks the usable rows. 1, 2, 2 frees rows 0 and 3; 1, 1, 2 frees only row 2; a
    // display of 1 frees only row 1, and for input 1 that also needs a signal. A running
    // application takes rows 0 and 3 away but leaves row 2.
    const Case cases[] = {
        {"3D picture", 2, 2, 2, false, true, {false, false, false, false}},
        {"2D picture of a 3D source with signal", 1, 2, 1, false, true, {false, true, false, false}},
        {"the same without signal", 1, 2, 1, false, false, {false, false, false, false}},
        {"3D shown as 2D", 2, 2, 1, false, true, {false, true, false, false}},
        {"converted, another mode", 1, 2, 2, false, true, {true, false, false, true}},
        {"2D converted to 3D", 1, 1, 2, false, true, {false, false, true, false}},
        {"an application runs", 1, 1, 2, true, true, {false, false, true, false}},
        {"an application over 3D mode", 1, 2, 2, true, true, {false, false, false, false}},
    };
    ASSERT_EQ(W()->SetSource(0, kHdmi), 0);
    Pass();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.app)
            RunApp(NUSK_APP_FLASH, "flingo", 0);
        // The wrapper must read the application list again after it changes. The call also runs in
        // cases without an application, where it clears what the case before had set.
        W()->RefreshActiveAppStatus();
        // The last argument selects the field: 0 is the input format, 1 the mode and 2 the
        // display.
        sim::hgl::SetValue("3DTV_VideoStatus", c.input, 0);
        sim::hgl::SetValue("3DTV_VideoStatus", c.mode, 1);
        sim::hgl::SetValue("3DTV_VideoStatus", c.display, 2);
        // The event stays in the agent while the page initialises, so the page can find the signal
        // state there. It is deleted at the end of the case, or an old status would still be
        // around in the next one.
        auto* signal = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
        signal->Status = c.signal ? 16 : 0;
        MainApp::TheEventAgent()->InsertEvent(signal);
        auto* page = Lock(JqNew<Quick3DSettings>());
        // Called directly on a page that is never shown, so only the greying of the rows is tested
        // and no focus or timeout plays a part.
        page->Initialize(JqNew<Primitives::KeyRoutingParameter>());
        std::vector<bool> usable;
        for (int32_t i = 0; i < Quick3DSettings::kRows; ++i)
            usable.push_back(!page->Row(i)->OnGetIsDisabled());
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(page->OnGetWidgetOrigin(), (XPoint{20, 350}));
        MainApp::TheEventAgent()->DeleteEvent(signal);
        Unlock(page);
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
    }
}

TEST_F(QuickMenuTest, ThreeDDepthRowOpensTheAdjustmentBarInQuickMode) {
    sim::hgl::SetValue("3DTV_VideoStatus", 1, 0);
    sim::hgl::SetValue("3DTV_VideoStatus", 1, 1);
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2); // converted: only the depth row
    auto* page = Open<Quick3DSettings>();
    ASSERT_NE(page, nullptr);
    // The page must keep the focus: OK on a greyed row opens nothing.
    Press(page, 1); // the 3D format row is greyed
    EXPECT_EQ(n_->OnGetFocus(), page);
    // Two Downs lead from row 0 to row 2, the depth row and the only usable one in this state.
    // Right then opens the bar, and the page itself must be gone.
    Press(page, 5);
    Press(page, 5);
    Press(page, 7);
    auto* bar = JqCast<NonMenuSystem::AdjustmentBar>(n_->OnGetFocus());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->QuickMenuReturn());
    EXPECT_EQ(Shown(WinIDs::WIN_ID_Quick3DSettings), nullptr);
}

} // namespace
} // namespace binding_test
