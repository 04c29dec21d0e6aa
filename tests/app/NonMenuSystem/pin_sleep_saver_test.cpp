// The sleep-timer dialog, the PIN dialogs over the PIN store, the screen saver and its colour pad.
#include "app/Channels/AutoTuning.h"
#include "app/Common/Constants.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/Storage/PinCode.h"
#include "app/Common/WinIDs.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// ---------------------------------------------------------------------------------------------
// Sleep timer

TEST_F(DialogTest, SleepTimerChoicesWrapSetTheTimerAndClose) {
    // The dialog is built for the timer state at the moment it opens: with no timer running it has
    // the short caption and a width of 232. It is therefore opened again below, once a timer has
    // been set, to see the other form.
    auto* d = Open<SleepTimerDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ascii(d->OnGetCaption()), "Sleep");
    EXPECT_EQ(JqGetRectW(d->OnGetBounds()), 232);
    EXPECT_EQ(d->OnGetFocus(), d->Choice(0));
    // The numbers given to Press are key codes. As the checks in these tests show, 4 is up, 5
    // down, 6 left, 7 right, 1 OK and 41 Back.
    Press(d, {4});
    EXPECT_EQ(d->OnGetFocus(), d->Choice(6)) << "up from the first wraps to 120 minutes";
    Press(d, {5});
    EXPECT_EQ(d->OnGetFocus(), d->Choice(0)) << "down from 120 minutes wraps to the first";
    // Two steps down from choice 0 reach choice 2, and OK there sets 30 minutes.
    Press(d, {5, 5, 1});
    EXPECT_EQ(MainApp::TheWrapper()->GetSleepTimer(), 30);
    EXPECT_EQ(Shown(0x2000028), nullptr);

    d = Open<SleepTimerDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ascii(d->OnGetCaption()), "Sleep: STB will turn off in 30 minutes");
    // While a timer runs, the longer caption needs the wider form, 450 instead of 232.
    EXPECT_EQ(JqGetRectW(d->OnGetBounds()), 450);
    Pass();
    // The choices are 180 wide, so the left edge is (450 - 180) / 2 = 135. Neighbouring choices
    // lie 31 apart, measured from top to top.
    const XRect b = d->Choice(3)->OnGetBounds();
    EXPECT_EQ(b.X1, (450 - 180) / 2) << "centred in the wider dialog";
    EXPECT_EQ(d->Choice(4)->OnGetBounds().Y1 - b.Y1, 31);
    Press(d, {1});
    EXPECT_EQ(MainApp::TheWrapper()->GetSleepTimer(), 0) << "Leave STB On switches the timer off";
    d = Open<SleepTimerDialog>();
    // Back closes the dialog without choosing, so the timer keeps the 0 set just before.
    Press(d, {41});
    EXPECT_EQ(Shown(0x2000028), nullptr);
    EXPECT_EQ(MainApp::TheWrapper()->GetSleepTimer(), 0);
}

// ---------------------------------------------------------------------------------------------
// PIN entry

TEST_F(DialogTest, EnterPinTypesLeadToTheirScreensOnTheRightPinOnly) {
    struct Case {
        int32_t type;
        // The text "digest" here and in the next field is a marker for the set-up code below and
        // never reaches the store itself.
        const char* parental; // stored under "Password" ("" none; four digits: the older plain form)
        const char* threeD;   // stored under "PIN3D" (digest)
        const char* typed;
        const XClass* next;   // the screen a right PIN opens
    };
    // Types 1, 2, 3 and 12 are checked against the parental PIN, and 9, 10 and 11 against the 3D
    // PIN. Type 4 accepts the 3D PIN here because its row has no parental one. Type 3 appears
    // twice to cover both stored forms of the same PIN.
    const Case cases[] = {
        {1, "digest", "", "1234", &MenuSystem::PINSettingMenu::JqClass},
        {2, "digest", "", "1234", &MenuSystem::ParentalLocksMenu::JqClass},
        {3, "digest", "", "1234", &Channels::AutoTuningConfirmDialog::JqClass},
        {3, "1234", "", "1234", &Channels::AutoTuningConfirmDialog::JqClass},
        {4, "", "digest", "1234", &ConfirmMultiOptionDialog::JqClass},
        {9, "", "digest", "1234", &ThreeD::ThreeDPinMenu::JqClass},
        {10, "", "digest", "1234", &ThreeD::ThreeDSafetyMenu::JqClass},
        {11, "", "digest", "1234", &ThreeD::SelectFormat::JqClass}, // the wizard goes on to the format
        {12, "digest", "", "1234", &Record::USBDiskFormatDialog::JqClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both keys are emptied so that a case sees only the PINs of its own row. The 3D key is
        // otherwise written only for "digest" rows, so the PIN of the type 11 row would still be
        // there for type 12.
        store_->PutString(JqNewStringAnsi("Password"), JqNewStringAnsi(""));
        store_->PutString(JqNewStringAnsi("PIN3D"), JqNewStringAnsi(""));
        // Only the marker goes through PinCode::Store. Other text is written raw, which is how
        // "1234" gets into the store in the plain form and how "" stands for no PIN.
        if (std::string(c.parental) == "digest")
            PinCode::Store(store_, PinCode::kParentalPinKey, JqNewStringAnsi("1234"));
        else
            store_->PutString(JqNewStringAnsi("Password"), JqNewStringAnsi(c.parental));
        if (std::string(c.threeD) == "digest")
            PinCode::Store(store_, PinCode::k3DPinKey, JqNewStringAnsi("1234"));

        // Wrong digits and "0000" keep the dialog open with the notice and a cleared entry.
        for (const char* wrong : {"4321", "0000"}) {
            auto* d = Open<EnterPinDialog>(c.type);
            ASSERT_NE(d, nullptr);
            Digits(d, wrong);
            EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), d);
            EXPECT_EQ(BarType(), 2);
            // The refused digits must be gone, or the next attempt would be added to them.
            EXPECT_EQ(d->Entry()->DigitCount(), 0);
            MainApp::TheWidgetManager()->CloseLayers(-1);
        }
        auto* d = Open<EnterPinDialog>(c.type);
        Digits(d, c.typed);
        EXPECT_EQ(ShownClass(&EnterPinDialog::JqClass), nullptr);
        EXPECT_NE(ShownClass(c.next), nullptr);
        // A plain PIN that matched is kept as a digest from now on.
        EXPECT_FALSE(KeptInTheClear(Stored("Password"), "1234"));
        EXPECT_FALSE(KeptInTheClear(Stored("PIN3D"), "1234"));
        MainApp::TheWidgetManager()->CloseLayers(-1);
        // Pages opened by a right PIN hang under menu_ and are closed one by one. The loop ends
        // only because Close takes the page out of menu_, so that FirstChild moves on and is null
        // at last.
        for (Core::View* v; (v = menu_->FirstChild());)
            static_cast<Primitives::KeyRoutingForm*>(v)->Close();
    }
}

// Type 4 asks for the 3D PIN only while there is no parental PIN. With 1111 and 2222 both stored,
// 2222 is refused and 1111 opens the confirm dialog.
TEST_F(DialogTest, EnterPinWithoutAStoredPinNeverMatchesAndTypeFourPrefersTheParentalPin) {
    auto* d = Open<EnterPinDialog>(2);
    Digits(d, "0000");
    EXPECT_EQ(BarType(), 2) << "no PIN stored: nothing matches";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    PinCode::Store(store_, PinCode::kParentalPinKey, JqNewStringAnsi("1111"));
    PinCode::Store(store_, PinCode::k3DPinKey, JqNewStringAnsi("2222"));
    d = Open<EnterPinDialog>(4);
    Digits(d, "2222");
    EXPECT_EQ(BarType(), 2) << "with a parental PIN the 3D PIN is not asked for";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    d = Open<EnterPinDialog>(4);
    Digits(d, "1111");
    auto* confirm = JqCast<ConfirmMultiOptionDialog>(ShownClass(&ConfirmMultiOptionDialog::JqClass));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->OnGetConfirmType(), 33u);
}

TEST_F(DialogTest, EnterPinSpecialTypes) {
    PinCode::Store(store_, PinCode::kParentalPinKey, JqNewStringAnsi("1234"));
    // 7: the locks page gets a plain value 5; Back returns to the menus.
    auto* d = Open<EnterPinDialog>(7);
    Digits(d, "1234");
    auto* locks = ShownClass(&MenuSystem::ParentalLocksMenu::JqClass);
    ASSERT_NE(locks, nullptr);
    // The page names its own parent: the dialog's state does not replace it.
    EXPECT_EQ(locks->OnGetPrevState(), &MenuSystem::PreferencesMenu::JqClass);
    locks->Close();
    d = Open<EnterPinDialog>(7);
    Press(d, {41});
    EXPECT_EQ(ShownClass(&MenuSystem::TimerMenu::JqClass), nullptr) << "Back goes to the menus, not a page";
    EXPECT_EQ(log_->Count(Constants::MSG_CHANGE_APPEARANCE), 1);
    // 8: a right PIN restarts first-time setup; Back hands the confirm dialog type 2.
    d = Open<EnterPinDialog>(8);
    Digits(d, "1234");
    // A count of 0 does not mean that the restart was not requested, since this log does not see a
    // message addressed to another screen. That the PIN was accepted shows in the closed dialog,
    // checked next.
    ASSERT_EQ(log_->Count(Constants::MSG_RESTART_INITIAL_SETUP), 0) << "addressed to the standby screen only";
    EXPECT_EQ(ShownClass(&EnterPinDialog::JqClass), nullptr);
    d = Open<EnterPinDialog>(8);
    Press(d, {41});
    auto* confirm = JqCast<ConfirmMultiOptionDialog>(ShownClass(&ConfirmMultiOptionDialog::JqClass));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->OnGetConfirmType(), 2u);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    // 11: Back and arrows are swallowed, there is no time-out without the 3D timer lock, the
    // exit keys close everything.
    d = Open<EnterPinDialog>(11);
    EXPECT_EQ(Ascii(d->OnGetCaption()), "3D viewing is locked.");
    Press(d, {41, 4, 6, 1});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), d);
    // Two minutes is far beyond both time-outs of the other types, 6 s and 15 s, so a dialog still
    // open has no time-out running.
    Wait(120000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), d);
    Press(d, {45});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), nullptr);
    // Others: arrows and OK only restart the time-out of 6 s (15 s framed) .
    d = Open<EnterPinDialog>(2);
    // The framed limit of 15 s applies here. After 10 s + 10 s the dialog is open only because the
    // arrow restarted the time-out. Another 6 s makes 16 s since that key, and it closes.
    Wait(10000);
    Press(d, {4});
    Wait(10000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), d);
    Wait(6000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), nullptr);
}

TEST_F(DialogTest, ChangePinStoresADigestOnlyForTwoEqualEntriesOtherThanZeros) {
    struct Case {
        int32_t type;
        const char* first;
        const char* second;
        int32_t bar; // -1: stored and moved on
        const char* key;
    };
    // The entries are compared only when both are complete: 0000 followed by 1234 gives bar 2, the
    // mismatch, and not bar 3, which is for two equal entries of zeros. Type 1 writes the parental
    // key and type 2 the 3D key.
    const Case cases[] = {
        {1, "0000", "0000", 3, "Password"}, {1, "1234", "1243", 2, "Password"}, {1, "0000", "1234", 2, "Password"},
        {1, "5678", "5678", -1, "Password"}, {2, "5678", "5678", -1, "PIN3D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        // Starting from an empty key lets the check for "" below prove that a refused change wrote
        // nothing.
        store_->PutString(JqNewStringAnsi(c.key), JqNewStringAnsi(""));
        auto* d = Open<ChangePinDialog>(c.type);
        ASSERT_NE(d, nullptr);
        Press(d, {5});
        EXPECT_EQ(d->OnGetFocus(), d->FirstEntry()) << "the arrows do not move between the entries";
        Digits(d, c.first);
        // Even 0000 moves on to the second entry, as zeros are not refused at this point.
        EXPECT_EQ(d->OnGetFocus(), d->SecondEntry());
        Digits(d, c.second);
        EXPECT_EQ(BarType(), c.bar);
        if (c.bar < 0) {
            EXPECT_TRUE(PinCode::Check(store_, c.key, JqNewStringAnsi(c.second)));
            EXPECT_FALSE(KeptInTheClear(Stored(c.key), c.second));
        } else {
            // After a refusal the user starts over: nothing is stored, both entries are empty and
            // the focus is back on the first.
            EXPECT_EQ(Stored(c.key), "");
            EXPECT_EQ(d->OnGetFocus(), d->FirstEntry());
            EXPECT_EQ(d->FirstEntry()->DigitCount() + d->SecondEntry()->DigitCount(), 0);
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
        for (Core::View* v; (v = menu_->FirstChild());)
            static_cast<Primitives::KeyRoutingForm*>(v)->Close();
    }
    // The 3D PIN change goes back to the 3D menu while no 3D PIN exists.
    store_->PutString(JqNewStringAnsi("PIN3D"), JqNewStringAnsi(""));
    auto* d = Open<ChangePinDialog>(2);
    EXPECT_EQ(d->OnGetPrevState(), &ThreeD::ThreeDMenu::JqClass);
    EXPECT_EQ(Ascii(d->Title()->OnGetString()), "3D PIN");
}

// ---------------------------------------------------------------------------------------------
// Screen saver and colour pad

TEST_F(DialogTest, ColourStringFormatAndFallbacks) {
    // The string has eleven digits: the row, the column, then red, green and blue with three
    // digits each, padded with zeros, so 21 becomes 021. Alpha is not stored.
    EXPECT_EQ(Ascii(ScreenSaverColorValue(1, 2, XColor{249, 255, 21, 255})), "12249255021");
    EXPECT_EQ(Ascii(ScreenSaverColorValue(0, 6, ColorPad::kPalette[0][6])), "06017017017");
    struct Case {
        const char* stored;
        bool parsed;
        XPoint swatch; // column, row
    };
    // Colour and swatch are read independently. Row 7 or column 9 lies outside the pad and falls
    // back to 0 while the colour still parses. A string one digit short, a part of 256 or a minus
    // sign spoils the colour, yet the swatch is still taken from the first two digits.
    const Case cases[] = {
        {"12249255021", true, {2, 1}}, {"46000051043", true, {6, 4}}, {"72249255021", true, {2, 0}},
        {"19249255021", true, {0, 1}}, {"1224925502", false, {2, 1}}, {"12256000000", false, {2, 1}},
        {"12-01000000", false, {2, 1}}, {"", false, {0, 0}},
    };
    for (const Case& c : cases) {
        // The odd start value shows that a failed parse leaves the caller's colour untouched.
        XColor color{1, 2, 3, 4};
        EXPECT_EQ(ParseScreenSaverColor(JqNewStringAnsi(c.stored), &color), c.parsed) << c.stored;
        if (!c.parsed) {
            EXPECT_EQ(color, (XColor{1, 2, 3, 4})) << c.stored;
        }
        EXPECT_EQ(ScreenSaverColorSwatch(JqNewStringAnsi(c.stored)), c.swatch) << c.stored;
    }
}

TEST_F(DialogTest, ColourPadMovesStoresAndTheScreenSaverShowsTheColour) {
    // The pad reads the stored choice when it gains the focus.
    auto* pad = Open<ColorPad>();
    ASSERT_NE(pad, nullptr);
    pad->HandleFocus(true);
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(0, 0)) << "nothing stored: the lightest grey";
    // Left and right run through all swatches as one ring of five rows with seven columns, so left
    // from the first lands on the last, and right leads back again.
    Press(pad, {6});
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(4, 6));
    Press(pad, {5});
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(4, 6)) << "no wrap downwards";
    Press(pad, {7});
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(0, 0));
    // Up in the top row stays put. Six steps right then reach column 6, and the seventh goes to
    // row 1, column 0.
    Press(pad, {4, 7, 7, 7, 7, 7, 7, 7});
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(1, 0)) << "right from column 6 goes to the next row's start";
    Press(pad, {6});
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(0, 6)) << "left from column 0 goes to the previous row's end";
    // From row 0, column 6, three steps right end at row 1, column 2, which gives the leading "12"
    // of the stored string.
    Press(pad, {7, 7, 7, 1});
    EXPECT_EQ(Stored("ScreenSaverColor"), "12249255021");
    // Only OK announces a change; the moves before it sent nothing.
    EXPECT_EQ(log_->Count(Constants::MSG_OPTION_CHANGE), 1);

    pad = Open<ColorPad>();
    pad->HandleFocus(true);
    EXPECT_EQ(pad->OnGetFocus(), pad->Swatch(1, 2)) << "the stored choice is focused again";
    pad->Close();

    // The saver counts as a running animation from opening to Close, so the count must return to
    // this value.
    const int before = MainApp::TheWrapper()->AnimationCount;
    auto* saver = Open<ScreenSaverWindow>();
    ASSERT_NE(saver, nullptr);
    // Alpha is compared with itself because the stored string has none; only red, green and blue
    // come from the store.
    EXPECT_EQ(saver->Background()->OnGetColor(), (XColor{249, 255, 21, saver->Background()->OnGetColor().Alpha}));
    EXPECT_EQ(MainApp::TheWrapper()->AnimationCount, before + 1);
    saver->Close();
    EXPECT_EQ(MainApp::TheWrapper()->AnimationCount, before);
    store_->PutString(JqNewStringAnsi("ScreenSaverColor"), JqNewStringAnsi("12300255021"));
    saver = Open<ScreenSaverWindow>();
    // A saver that is constructed but not opened supplies the default colour to compare with.
    const XColor plain = JqNew<ScreenSaverWindow>()->Background()->OnGetColor();
    EXPECT_EQ(saver->Background()->OnGetColor(), plain) << "a part of 256 or more keeps the colour";
}

TEST_F(DialogTest, ScreenSaverLogoFadesJumpsAndAnyKeyOnlyLeaves) {
    auto* saver = Open<ScreenSaverWindow>();
    ASSERT_NE(saver, nullptr);
    EXPECT_TRUE(saver->FadingOut());
    // Time advances in single steps of 50 ms, one for each frame of the fade.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            Wait(50);
    };
    frames(32);
    EXPECT_TRUE(saver->FadingOut());
    frames(1);
    EXPECT_FALSE(saver->FadingOut()) << "the fade-out finished after its 32 frames: jump and fade in";
    const XRect b = saver->Logo()->OnGetBounds();
    EXPECT_GE(b.X1, 0);
    EXPECT_LE(b.X2, 960);
    EXPECT_LE(b.Y2, 540);
    // The fade-in takes 33 steps like the fade-out: 32 frames and one more to turn round. The logo
    // is then fully opaque and begins to fade out again.
    frames(33);
    EXPECT_TRUE(saver->FadingOut());
    EXPECT_EQ(saver->Logo()->OnGetOpacity(), 255);
    // A logo as large as the window stays inside it.
    saver->Logo()->OnSetBounds(JqNewRect(0, 0, 960, 540));
    saver->MoveSlot0(saver);
    saver->MoveSlot0(saver);
    EXPECT_EQ(saver->Logo()->OnGetBounds().X1, 0);
    // With this flag off, a key still closes the saver but does not send the message that Back
    // sends from the type 7 PIN dialog.
    saver->ReturnOnKey = false;
    Press(saver, {12});
    EXPECT_EQ(ShownClass(&ScreenSaverWindow::JqClass), nullptr);
    EXPECT_EQ(log_->Count(Constants::MSG_CHANGE_APPEARANCE), 0) << "the key did nothing else";
}

} // namespace
} // namespace binding_test
