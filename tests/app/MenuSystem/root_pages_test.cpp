// The pages of the root menu tree: the rows each page shows for the source, channel, sound
// effect, network type, PIN and stored state that change them, and where their rows lead.
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/db/db.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/MenuSystem/menus_fixture.h"

#include <vector>

namespace binding_test {
namespace {

using Captions = std::vector<std::string>;

// Opens pages of the root tree and reads back what a viewer would see: captions in order, where a
// row leads and the form it opens. The tests look rows up by caption more often than by number,
// because rows that are taken out shift the ones after them.
class RootPagesTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Gives the wrapper the same store that WithPin() and the screen saver test write to. It
        // comes after the base SetUp, which has to prepare both first.
        W()->OnSetPersistentData(MainApp::ThePersistentData());
    }
    // Opens a page by its class and lets the change settle before returning it. The result is null
    // if the form that came up is not a T, so a test that does not check it relies on the page
    // opening.
    template <class T> T* Page() {
        auto* page = JqCast<T>(m_->ChangeState(SubSystem::NewState(&T::JqClass)));
        Pass();
        return page;
    }
    // The captions of the rows the page shows, in order.
    static Captions Shown(ReraSubMenu* page) {
        Captions c;
        // A row that is not shown reads as null from Row() and is passed over, so the list has no
        // gaps.
        for (int32_t i = 0; i < page->ItemsNum; ++i)
            if (ReraSubMenuItem* row = page->Row(i))
                c.push_back(Text(row->OnGetText()));
        return c;
    }
    // Finds the first row with this caption as it is displayed, and therefore in the current menu
    // language. Gives null if there is none, which the tests also use to check for absence.
    static ReraSubMenuItem* Shown(ReraSubMenu* page, const char* caption) {
        for (int32_t i = 0; i < page->ItemsNum; ++i)
            if (ReraSubMenuItem* row = page->Row(i); row && Text(row->OnGetText()) == caption)
                return row;
        return nullptr;
    }
    void WithPin() {
        // An assertion in a helper leaves only the helper. The test goes on after a failure here,
        // though it is marked as failed.
        ASSERT_TRUE(
            PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("1234")));
    }
    // Nothing here goes back to the tuner, so a test does its tuner checks before calling this.
    void OnHdmi() { W()->SetSource(0, 15); }
    // Activates a shown row as OK does; the form the page opened.
    Primitives::KeyRoutingForm* Activate(ReraSubMenu* page, const char* caption) {
        ReraSubMenuItem* row = Shown(page, caption);
        // EXPECT is used because ASSERT needs a function that returns nothing; the check after it
        // keeps a missing row from being activated.
        EXPECT_NE(row, nullptr) << caption;
        if (!row)
            return nullptr;
        page->DoActivate(row);
        Pass();
        // Asks for the form of the row's target only after Pass(), when it is on screen. Null
        // means that nothing of that class opened.
        return OpenForm(row->OnGetNextState());
    }
};

// Pages whose rows do not depend on the set's state: what each shows after opening.
TEST_F(RootPagesTest, FixedPagesShowTheirRowsAfterTheirRemovals) {
    // Pages are given by class and not by type, so one loop can open them all and treat them as
    // ReraSubMenu.
    struct Case {
        const XClass* page;
        Captions rows;
    };
    const Case cases[] = {
        {&ReraPictureMenu::JqClass,
         {"Picture Settings", "Advanced Settings", "Auto Aspect", "View Mode", "RESET PICTURE"}},
        {&ReraPictureSettingsMenu::JqClass,
         {"Brightness", "Contrast", "Saturation", "Hue", "Sharpness", "Preset", "Color Temperature"}},
        {&ReraAdvancedSettingsMenu::JqClass, {"Dynamic Contrast"}},
        {&ReraHVsizeMenu::JqClass, {"H-Size", "V-Size"}},
        {&ReraTrebleBassMenu::JqClass, {"Treble", "Bass"}},
        {&ReraSettingsMenu::JqClass,
         {"Input Labels", "Scale Window", "Closed Captions", "Date & Time", "Menu Language", "System Info",
          "Networking", "Home Network", "Reset All"}},
        {&ReraInputMenu::JqClass, {"Input Labels", "HDMI CEC"}},
        {&ReraCECMenu::JqClass, {"HDMI CEC", "Auto Power On", "Dev Auto Power Off"}},
        {&ReraScaleWindowMenu::JqClass, {"H-Position", "V-Position", "H-Size", "V-Size", "Reset"}},
        {&ReraCCMenu::JqClass,
         {"Caption Rendering", "Basic Selection", "Advanced Selection", "Advanced Appearance",
          "Caption Preference", "RESET CC"}},
        {&ReraDateTimeMenu::JqClass, {"Time Zone", "Daylight Saving Time", "Manual Time Setting"}},
        {&ReraWirelessSetup::JqClass,
         {"Scan for Access Points", "Wireless Advance", "WPS - Push Button", "WPS - PIN"}},
        {&ReraWPSPinMenu::JqClass, {"PIN Mode", "Start Scan"}},
        {&ReraChannelsMenu::JqClass, {"Master List", "Favorites", "Tuner", "Scan Channels", "Find Channel"}},
        {&ReraLocksMenu::JqClass,
         {"Ratings Locks", "Channel Locks", "Front Panel Lock", "Change PIN", "RESET LOCKS"}},
        {&ReraMediaMenu::JqClass, {"Video", "Music", "Photo"}},
        {&ReraScheduleRecordMenu::JqClass, {"Program Guide", "Manual Schedule"}},
    };
    for (const Case& c : cases) {
        auto* page = JqCast<ReraSubMenu>(m_->ChangeState(SubSystem::NewState(c.page)));
        Pass();
        ASSERT_NE(page, nullptr) << c.page->Name;
        // Compares captions and order together, so a row that is missing, extra or out of place
        // fails.
        EXPECT_EQ(Shown(page), c.rows) << c.page->Name;
        // Closes everything so that no page opens on top of, or remembers, the one before.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

// Page captions are put together from a group and a page name with a dash between. The level
// counts the depth in the tree, so the WPS page at 5 lies one below the caption style page at 4.
TEST_F(RootPagesTest, CaptionsJoinTheirPartsAndLevelsChain) {
    auto* page = Page<ReraDTVCCStyleMenu>();
    EXPECT_EQ(Text(page->OnGetLabelstring()), "Closed Caption - Advanced Appearance");
    EXPECT_EQ(page->MenuLevel, 4);
    // Leads one step up, to the closed caption page, and not to the root.
    EXPECT_EQ(page->OnGetPrevState(), &ReraCCMenu::JqClass);
    EXPECT_EQ(Shown(page).size(), 8u);
    EXPECT_EQ(Text(Page<ReraWPSPinMenu>()->OnGetLabelstring()), "Wireless Setup - WPS PIN");
    EXPECT_EQ(Page<ReraWPSPinMenu>()->MenuLevel, 5);
}

// Changes the language under an open page. Neither the row nor the page is made again, so both
// captions must be looked up when they are read.
TEST_F(RootPagesTest, CaptionsFollowTheMenuLanguage) {
    auto* page = Page<ReraWirelessSetup>();
    ReraSubMenuItem* pbc = page->Row(2);
    const std::string english = Text(page->OnGetLabelstring());
    // English comes last, so the label check below, and whatever follows, runs in the starting
    // language. \xF3 is the single byte of an accented o in Latin-1; the n after it is no hex
    // digit and so ends the escape.
    for (auto [lang, text] : {std::pair{1, "WPS - bouton-poussoir"}, std::pair{2, "WPS - Bot\xF3n"},
                              std::pair{0, "WPS - Push Button"}}) {
        JqSetLanguage(XLangId(lang));
        EXPECT_EQ(Text(pbc->OnGetText()), text) << lang;
    }
    EXPECT_EQ(Text(page->OnGetLabelstring()), english) << "the joined caption is built again";
    EXPECT_EQ(english, "Settings - Wireless Setup");
}

// Each row carries a target class and an option number, and what it opens is made from the two.
TEST_F(RootPagesTest, PictureRowsOpenTheirTargets) {
    auto* page = Page<ReraPictureSettingsMenu>();
    ReraSubMenuItem* preset = Shown(page, "Preset");
    ReraSubMenuItem* saturation = Shown(page, "Saturation");
    ReraSubMenuItem* temperature = Shown(page, "Color Temperature");
    // Guards the calls below, since Shown() gives null for a caption it does not find.
    ASSERT_TRUE(preset && saturation && temperature);
    EXPECT_EQ(preset->OnGetNextState(), &ReraOptionMenu::JqClass);
    EXPECT_EQ(preset->OnGetOptionType(), int32_t(0x8100001B));
    EXPECT_EQ(saturation->OnGetOptionType(), 0x01000004);
    EXPECT_EQ(temperature->OnGetOptionType(), int32_t(0x81000013));
    auto* bar = JqCast<NonMenuSystem::AdjustmentBarRDX>(Activate(page, "Color Temperature"));
    ASSERT_NE(bar, nullptr);
    // Hidden but not removed, so the page can come back when the bar closes.
    EXPECT_FALSE(page->OnGetVisible()) << "the page hides under the bar";

    auto* picture = Page<ReraPictureMenu>();
    auto* confirm = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(Activate(picture, "RESET PICTURE"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->OnGetConfirmType(), 17);
}

// Two ways of acting on a row: an inline slider changes its option at once, while a dialog row
// opens a form that is told which of its modes to use.
TEST_F(RootPagesTest, InlineSlidersWriteAtOnceAndDialogsGetTheirNumber) {
    auto* page = Page<ReraTrebleBassMenu>();
    // Keys follow the focus, so the host and then the page must have it before the press; the top
    // row, Treble, then receives it.
    host_->UpdateFocus(true);
    m_->OnSetFocus(page);
    Pass();
    OptionDatabase::OptionDataClass* treble = OptionDatabase::FindOption(0x02000003);
    // Compares with the earlier value, so the test does not depend on the starting level or the
    // size of a step.
    const int32_t before = JqOnGetInt32(treble->OnGetRefValue());
    Press(7);
    EXPECT_NE(JqOnGetInt32(treble->OnGetRefValue()), before) << "Right moves the treble in place";
    EXPECT_TRUE(page->OnGetVisible()) << "no dialog over the page";

    auto* scan = JqCast<Network::WirelessScanDialog>(Activate(Page<ReraWPSPinMenu>(), "Start Scan"));
    ASSERT_NE(scan, nullptr);
    // Both rows open the same dialog class, and only the mode tells them apart: 1 from the PIN
    // page, 0 from the access point scan.
    EXPECT_EQ(scan->ScanMode, 1);
    scan = JqCast<Network::WirelessScanDialog>(Activate(Page<ReraWirelessSetup>(), "Scan for Access Points"));
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->ScanMode, 0);
}

// A row makes its slider only when it shows one, in the place among its views that the slider
// always had (over the value, under the arrow and the swatch), with the option's value.
TEST_F(RootPagesTest, OnlySliderRowsHaveASliderInItsPlace) {
    int sliders = 0;
    // The casts give the list one common type, which a braced list needs. All three pages are
    // opened before the loop starts, so the first two are checked after a later page has come up.
    for (ReraSubMenu* page : {static_cast<ReraSubMenu*>(Page<ReraPictureSettingsMenu>()),
                              static_cast<ReraSubMenu*>(Page<ReraPictureMenu>()),
                              static_cast<ReraSubMenu*>(Page<ReraAudioMenu>())}) {
        for (int32_t i = 0; i < page->ItemsNum; ++i) {
            ReraSubMenuItem* row = page->Row(i);
            ASSERT_NE(row, nullptr);
            const std::string caption = Text(row->OnGetText());
            // Works both ways: no slider may be missing where one is shown, and none may exist on
            // a row that shows none.
            ASSERT_EQ(row->HasSlider(), row->OnGetIsSlider()) << caption;
            if (!row->HasSlider())
                continue;
            ++sliders;
            Core::View* slider = row->Slider();
            EXPECT_EQ(slider->OwnerGroup(), row) << caption;
            // The order among siblings is the drawing order, so a slider in another place would
            // cover the arrow or lie under the value.
            EXPECT_EQ(slider->PrevSibling(), row->ValueView()) << caption;
            EXPECT_EQ(slider->NextSibling(), row->Arrow()) << caption;
            EXPECT_TRUE(slider->OnGetVisible()) << caption;
            OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(row->OnGetOptionType());
            ASSERT_NE(option, nullptr) << caption;
            EXPECT_EQ(row->Slider()->OnGetValue(), option->Index) << caption;
        }
    }
    // Without this count the loop would pass even if no row had a slider. The picture page adds
    // none.
    EXPECT_EQ(sliders, 7) << "six picture settings and the balance";
}

// The focus is checked first, because activating the reset row moves on to the dialog and hides
// the page.
TEST_F(RootPagesTest, LocksPageTakesTheFocusWhenItOpens) {
    auto* page = Page<ReraLocksMenu>();
    EXPECT_EQ(m_->OnGetFocus(), page);
    auto* confirm = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(Activate(page, "RESET LOCKS"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->OnGetConfirmType(), 53u);
    EXPECT_FALSE(page->OnGetVisible());
}

// The sound effect chooses the first two rows, and source and channel choose between digital and
// analog preference. The other rows are the same in all cases.
TEST_F(RootPagesTest, AudioPageFollowsSourceChannelAndEffect) {
    struct Case {
        bool hdmi;
        int32_t effect;
        Captions rows;
    };
    // The tuner case must come first, since the switch to HDMI is not undone between cases.
    const Case cases[] = {
        {false,
         0,
         {"Treble & Bass", "Equalizer", "Optical Out (SPDIF)", "Digital Preference", "Balance",
          "RESET AUDIO"}},
        {true,
         1,
         {"Dynamic Volume", "AEQ", "Optical Out (SPDIF)", "Analog Preference", "Balance", "RESET AUDIO"}},
        {true,
         2,
         {"SRS TruVolume", "SRS TruSurround", "Optical Out (SPDIF)", "Analog Preference", "Balance",
          "RESET AUDIO"}},
        {true,
         3,
         {"SS TruVolume", "SS TruSurround HD", "Optical Out (SPDIF)", "Analog Preference", "Balance",
          "RESET AUDIO"}},
    };
    // Tunes digital channel 5.1, which gives the first case its digital preference.
    ASSERT_EQ(W()->SetChannel(5, 1, true, true), 0);
    for (const Case& c : cases) {
        if (c.hdmi)
            OnHdmi();
        W()->OnSetAudioEffect(c.effect);
        auto* page = Page<ReraAudioMenu>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(page), c.rows) << "effect " << c.effect;
        // Despite its name this is the top row, the one that changes most with the effect.
        ReraSubMenuItem* second = page->Row(0);
        if (c.effect == 0) {
            // Without an effect the row leads to a page of its own and has no value to show; with
            // one it is an option whose value stands beside the caption.
            EXPECT_EQ(second->OnGetNextState(), &ReraTrebleBassMenu::JqClass);
            EXPECT_FALSE(second->OnGetIsItemValue());
        } else {
            EXPECT_EQ(second->OnGetNextState(), &ReraOptionMenu::JqClass);
            EXPECT_TRUE(second->OnGetIsItemValue());
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
    // The SRS row leads to its own option.
    W()->OnSetAudioEffect(2);
    EXPECT_EQ(Page<ReraAudioMenu>()->Row(0)->OnGetOptionType(), 0x0200000C);
}

TEST_F(RootPagesTest, AnalogChannelOffersTheAnalogPreference) {
    // The channel has to be in the simulated list before it can be tuned. The source is still the
    // tuner, so the analog preference here comes from the channel and not, as above, from the
    // input.
    sim::hgl::SetChannels(0, {{.major = 3, .minor = 0, .physical = 3, .digital = false, .name = {}}});
    ASSERT_EQ(W()->SetChannel(3, 0, true, true), 0);
    EXPECT_NE(Shown(Page<ReraAudioMenu>(), "Analog Preference"), nullptr);
}

// With a PIN stored, both rows lead to the PIN dialog instead of their own. Reset All changes its
// number from 33 to 4, while the scan keeps 3, so the number must be checked with the target.
TEST_F(RootPagesTest, ResetAllAndScanAskForThePinOnlyWhenOneIsStored) {
    ReraSubMenuItem* reset = Shown(Page<ReraSettingsMenu>(), "Reset All");
    EXPECT_EQ(reset->OnGetNextState(), &NonMenuSystem::ConfirmMultiOptionDialog::JqClass);
    EXPECT_EQ(reset->OnGetOptionType(), 33);
    ReraSubMenuItem* scan = Shown(Page<ReraChannelsMenu>(), "Scan Channels");
    EXPECT_EQ(scan->OnGetNextState(), &Channels::AutoTuningConfirmDialog::JqClass);
    EXPECT_EQ(scan->OnGetOptionType(), 3);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    // Rows take their target when the page opens, so both pages are opened again after this.
    WithPin();
    reset = Shown(Page<ReraSettingsMenu>(), "Reset All");
    EXPECT_EQ(reset->OnGetNextState(), &NonMenuSystem::EnterPinDialog::JqClass);
    EXPECT_EQ(reset->OnGetOptionType(), 4);
    scan = Shown(Page<ReraChannelsMenu>(), "Scan Channels");
    EXPECT_EQ(scan->OnGetNextState(), &NonMenuSystem::EnterPinDialog::JqClass);
    EXPECT_EQ(scan->OnGetOptionType(), 3);
}

// The wireless row belongs second, directly after the network type. Coming back at the end of the
// list would also make it visible, so the order is compared each time.
TEST_F(RootPagesTest, NetworkTypeShowsOrHidesTheWirelessRowInOrder) {
    W()->OnSetNetworkType(0);
    auto* page = Page<ReraNetworkingMenu>();
    const Captions wired = {"Network Type", "Network Setup", "Test Connection"};
    const Captions wireless = {"Network Type", "Wireless Setup", "Network Setup", "Test Connection"};
    EXPECT_EQ(Shown(page), wired);
    // On, off and on again, to see that a row once hidden returns to the same place.
    for (int32_t type : {1, 0, 1}) {
        W()->OnSetNetworkType(type);
        // Has the open page read the type again; the page itself is not replaced.
        page->LoadSettings();
        Pass();
        EXPECT_EQ(Shown(page), type ? wireless : wired) << type;
        // BuiltRow() reaches the row even while it is hidden, when Row() no longer gives it.
        EXPECT_EQ(page->BuiltRow(2)->OnGetVisible(), type == 1);
    }
}

TEST_F(RootPagesTest, FavoritesChoosesTheBrowserListBySource) {
    // List 1 is neither of the results expected below, so both must be set by the row.
    W()->OnSetCurrentCBList(1);
    auto* page = Page<ReraChannelsMenu>();
    Activate(page, "Favorites");
    EXPECT_EQ(W()->OnGetCurrentCBList(), 3) << "a tuner browses its favourites";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    // The source changes before the page opens again, and the same row then chooses list 0.
    OnHdmi();
    Activate(Page<ReraChannelsMenu>(), "Favorites");
    EXPECT_EQ(W()->OnGetCurrentCBList(), 0) << "any other input browses the history";
}

// A remembered position may point past the end of a page that has lost rows, and the page must
// then fall back to its first row.
TEST_F(RootPagesTest, RatingsPageWithoutADownloadableRegionHasFiveRows) {
    m_->SetMenuIndex(3, 6);
    auto* page = Page<ReraRatingsLocksMenu>();
    EXPECT_EQ(Shown(page),
              (Captions{"Block Unrated Shows", "USA - TV", "USA - Movie", "CAN - English", "CAN - French"}));
    // Positions count from 1 and Row() from 0, so index 1 and Row(0) are the same row.
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1) << "the remembered sixth row is gone";
    EXPECT_EQ(page->OnGetFocus(), page->Row(0));
}

// Opens the page twice. On the tuner, without a disk, it has seven rows; on HDMI, with a disk and
// a PIN, it has six and the disk rows lead elsewhere.
TEST_F(RootPagesTest, RecordPageFollowsSourceTimeshiftAndDisk) {
    // Must be set for the current tuner before the page opens; the page then ends with the
    // timeshift status row.
    sim::hgl::SetValue("_TV_State", 2, W()->GetCurrentTunerId());
    auto* page = Page<ReraRecordMenu>();
    EXPECT_EQ(Shown(page),
              (Captions{"Schedule Recordings", "Upcoming Recordings", "Recorded Shows", "USB Disk Status",
                        "USB Speed Check", "USB Disk Format", "Timeshift Status"}));
    // Without a disk the three disk rows all lead to the same error dialog.
    for (const char* row : {"USB Disk Status", "USB Speed Check", "USB Disk Format"})
        EXPECT_EQ(Shown(page, row)->OnGetNextState(), &Record::USBDiskErrorDialog::JqClass) << row;
    MainApp::TheWidgetManager()->CloseLayers(-1);

    sim::hgl::SetUsbDisk(true, "/mnt/usb");
    WithPin();
    // Remembers the seventh row. The page has only six on HDMI, so the position falls back to 1
    // below.
    m_->SetMenuIndex(2, 7);
    OnHdmi();
    page = Page<ReraRecordMenu>();
    EXPECT_EQ(Shown(page), (Captions{"Upcoming Recordings", "Recorded Shows", "USB Disk Status",
                                     "USB Speed Check", "USB Disk Format", "Timeshift Duration"}));
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1);
    ReraSubMenuItem* format = Shown(page, "USB Disk Format");
    // Formatting asks for the PIN first and passes 12 along; the status row needs no PIN.
    EXPECT_EQ(format->OnGetNextState(), &NonMenuSystem::EnterPinDialog::JqClass);
    EXPECT_EQ(format->OnGetOptionType(), 12);
    EXPECT_EQ(Shown(page, "USB Disk Status")->OnGetNextState(), &Record::USBDiskStatusDialog::JqClass);
}

// The same row is activated twice, first with timers free and then with none. The second time it
// must explain itself in a message bar instead of opening the timer dialog.
TEST_F(RootPagesTest, ManualScheduleRefusesWhenEveryTimerIsTaken) {
    auto* page = Page<ReraScheduleRecordMenu>();
    auto* timer = JqCast<Record::RecordTimerDialog>(Activate(page, "Manual Schedule"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->IsUpdate);
    EXPECT_EQ(timer->RecordSourceType, 1);
    // The hour, 3600 seconds, is set on the dialog by whoever opens it, so it can be read only
    // after activation.
    EXPECT_EQ(timer->DurationSeconds, 3600) << "applied by the opener";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    // Takes every number from 0 up to the limit. A single one left free would let the dialog open
    // again.
    for (int32_t id = 0; id < DB_MAX_TIMERS; ++id)
        DB_CheckOut_Timer(id);
    page = Page<ReraScheduleRecordMenu>();
    auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Activate(page, "Manual Schedule"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetMessageType(), 44);
    EXPECT_TRUE(bar->OnGetIsShortcut());
    EXPECT_FALSE(page->OnGetVisible());
}

// The page starts with one row and gains five when the mode goes on, without being opened again.
TEST_F(RootPagesTest, PipPageShowsOnlyTheModeWhileOff) {
    W()->OnSetPipMode(0);
    auto* page = Page<ReraPIPMenu>();
    EXPECT_EQ(Shown(page), (Captions{"Mode"}));
    W()->OnSetPipMode(1);
    // Reads the mode again on the open page; changing it on the wrapper alone is not relied on
    // here.
    page->LoadSettings();
    EXPECT_EQ(Shown(page), (Captions{"Mode", "Source", "Swap", "Position", "Size", "Audio"}));
    page->DoActivate(Shown(page, "Position"));
    Pass();
    EXPECT_TRUE(page->OwnerGroup()) << "Position does nothing";
    // Calls the row's own activation handler directly, with the row as sender, where Position
    // above goes through the page.
    JqSignal(Shown(page, "Swap")->OnGetOnActivate(), Shown(page, "Swap"));
    Pass();
    EXPECT_FALSE(m_->MenusOpen()) << "Swap closes every menu";
}

// The stored text is two leading characters and three groups of three digits: 06 255 000 000 gives
// red 255, green 0 and blue 0. The other cases each break one rule: 256 is above the range, seven
// characters are too few, and -01 is not made of digits only.
TEST_F(RootPagesTest, ScreenSaverSwatchShowsOnlyAValidStoredColour) {
    struct Case {
        const char* stored;
        bool applied;
    };
    const Case cases[] = {
        {"06255000000", true}, {"06256000000", false}, {"0625500", false}, {"06-01000000", false}};
    for (const Case& c : cases) {
        // Stored before the page opens, because the swatch gets its colour at that point.
        MainApp::ThePersistentData()->PutString(JqNewStringAnsi("ScreenSaverColor"),
                                                JqNewStringAnsi(c.stored));
        auto* page = Page<ReraScreenSaverMenu>();
        const XColor color = page->BuiltRow(2)->OnGetColor();
        if (c.applied) {
            EXPECT_EQ(color.Red, 255) << c.stored;
            EXPECT_EQ(color.Green, 0) << c.stored;
            EXPECT_EQ(color.Blue, 0) << c.stored;
        } else {
            // A refused text leaves the row's initial colour, which is read from a newly made row
            // so that the test need not know it.
            EXPECT_EQ(color, JqNew<ReraSubMenuItem>()->OnGetColor()) << c.stored;
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

} // namespace
} // namespace binding_test
