// The setup pages: the menu language re-texts the open page at once, tuning and the reset ask
// for a PIN when one is set, rows grey by source, antenna input and a running application; the
// caption pages: analog or digital settings by channel, colours that never collide, and the
// sample caption on screen exactly while the digital page is open.
#include "app/MenuSystem/Targets.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/Storage/PinCode.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/MenuSystem/pages_fixture.h"

namespace pages_test {
namespace {

using namespace MenuSystem;
using Setup = SetupMenu;
using TV = TVSettingsMenu;
using CC = ClosedCaptionMenu;
using DCC = DigitalCCMenu;

// Checks the setup and caption pages by putting the simulated set into a state, opening a page and
// reading its rows, its greyed set or the platform's record of calls. Channel, source, captions
// and application are set before the page opens, while PressOn changes a row on the open page. The
// tests share the language setting, so TearDown puts it back before the base fixture is taken
// down. Row constants count from 0.
class SetupPagesTest : public PagesTest {
protected:
    // The language is set through a global call and would otherwise carry over from the language
    // test into later ones, whose expected texts are English.
    void TearDown() override {
        JqSetLanguage(0);
        PagesTest::TearDown();
    }
    // Without an open help bar the result is an empty string, so a comparison fails with a
    // readable message instead of a null access.
    std::string HelpBarText() {
        auto* bar = JqCast<NonMenuSystem::HelpBar>(Form(WinIDs::WIN_ID_HelpBar));
        return bar ? Text(bar->OnGetHelpStringList()) : "";
    }
};

TEST_F(SetupPagesTest, MenuLanguageReTextsTheOpenPage) {
    auto* page = Open<SetupMenu>();
    ASSERT_NE(page, nullptr);
    page->DoFocus(page->Row(Setup::kMenuLanguage));
    Pass();
    EXPECT_EQ(HelpBarText(), "Edit,Back");
    // The second choice is Spanish.
    PressOn(page, Setup::kMenuLanguage, 7);
    // The order of the choices is not the order of the language numbers: the second choice gives
    // language 2 and the next one gives language 1.
    ASSERT_EQ(JqGetLanguage(), 2);
    // Accented letters are expected as single bytes, here 0xD3. A hex escape runs on through any
    // following hex digits, which works in these literals because the next letter, such as N, is
    // not one.
    EXPECT_EQ(Text(page->OnGetCaption()), "CONFIGURACI\xD3N");
    EXPECT_EQ(Text(page->Row(Setup::kTVSettings)->OnGetText()), "Configuraci\xF3n del televisor");
    EXPECT_EQ(Text(page->Row(Setup::kTVSettings)->OnGetHelpString()), "Entrar,Volver");
    EXPECT_EQ(Text(page->Row(Setup::kLocation)->OnGetHelpString()), "Editar,Volver");
    EXPECT_EQ(HelpBarText(), "Editar,Volver") << "the focused row's help in the new language at once";
    // And on to French.
    PressOn(page, Setup::kMenuLanguage, 7);
    ASSERT_EQ(JqGetLanguage(), 1);
    EXPECT_EQ(Text(page->Row(Setup::kResetTV)->OnGetHelpString()), "Entrer,Retour");
    EXPECT_EQ(Text(page->Row(Setup::kResetTV)->OnGetText()), "R\xE9initialiser le t\xE9l\xE9viseur");
}

TEST_F(SetupPagesTest, RowsGreyBySourceAntennaInputAndRunningApplication) {
    // Antenna input with an analog channel is the baseline in which neither page greys a row. Each
    // later block changes one condition from a known state.
    w_->OnSetAntCableIn(0);
    OnChannel(false);
    EXPECT_EQ(Greyed(Open<SetupMenu>()), std::set<int32_t>{});
    EXPECT_EQ(Greyed(Open<TVSettingsMenu>()), std::set<int32_t>{});
    w_->OnSetAntCableIn(1);
    EXPECT_EQ(Greyed(Open<TVSettingsMenu>()), std::set<int32_t>{TV::kTuningMode}) << "cable input";
    ASSERT_EQ(w_->SetSource(0, kHdmi), 0);
    EXPECT_EQ(Greyed(Open<SetupMenu>()), (std::set<int32_t>{Setup::kAntCableIn, Setup::kAutoTuning,
                                                            Setup::kManualTuning, Setup::kQuickSetup}));
    EXPECT_EQ(Greyed(Open<TVSettingsMenu>()),
              (std::set<int32_t>{TV::kChannelOptions, TV::kClosedCaptions, TV::kTuningMode}));
    // Going back to a channel removes the greying caused by HDMI, so the rows greyed next are due
    // to the running application alone.
    OnChannel(false);
    RunApp(3, "netflix");
    EXPECT_EQ(Greyed(Open<SetupMenu>()), (std::set<int32_t>{Setup::kSoftwareUpgrade, Setup::kResetTV}));
    // The kind is the same as for netflix, so it is the name that makes the difference here.
    RunApp(3, "KOVA demo");
    EXPECT_EQ(Greyed(Open<SetupMenu>()), std::set<int32_t>{}) << "the Flash demo blocks nothing";
}

TEST_F(SetupPagesTest, TuningAndResetAskForAPinWhenOneIsSet) {
    // Each case says which PINs are stored and what the two rows must then open. The parental PIN
    // guards both tuning and the reset, while the 3D PIN guards only the reset. resetValue is the
    // option type passed along: 33 for the confirm dialog and 4 for the PIN dialog.
    struct Case {
        bool parental, threeD;
        const XClass *tuning, *reset;
        int32_t resetValue;
    } cases[] = {
        {false, false, &Channels::AutoTuningConfirmDialog::JqClass,
         &NonMenuSystem::ConfirmMultiOptionDialog::JqClass, 33},
        {false, true, &Channels::AutoTuningConfirmDialog::JqClass, &NonMenuSystem::EnterPinDialog::JqClass,
         4},
        {true, false, &NonMenuSystem::EnterPinDialog::JqClass, &NonMenuSystem::EnterPinDialog::JqClass, 4},
    };
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    for (const Case& c : cases) {
        // Both PINs are removed first, because the store outlives a case. Without this the 3D PIN
        // of the second case would still be there in the third.
        store->RemoveString(JqNewStringAnsi(PinCode::kParentalPinKey));
        store->RemoveString(JqNewStringAnsi(PinCode::k3DPinKey));
        if (c.parental) {
            ASSERT_TRUE(PinCode::Store(store, PinCode::kParentalPinKey, JqNewStringAnsi("1234")));
        }
        if (c.threeD) {
            ASSERT_TRUE(PinCode::Store(store, PinCode::k3DPinKey, JqNewStringAnsi("4321")));
        }
        auto* page = Open<SetupMenu>();
        EXPECT_EQ(page->Row(Setup::kAutoTuning)->OnGetNextState(), c.tuning) << c.parental << c.threeD;
        EXPECT_EQ(page->Row(Setup::kAutoTuning)->OnGetOptionType(), 3);
        EXPECT_EQ(page->Row(Setup::kResetTV)->OnGetNextState(), c.reset);
        EXPECT_EQ(page->Row(Setup::kResetTV)->OnGetOptionType(), c.resetValue);
    }
    // The PIN dialog's Exit returns to the Setup page.
    auto* page = Open<SetupMenu>();
    // The current item index counts from 1, whereas the row constants count from 0, hence the
    // added one. The last case left a parental PIN in the store, and that is why OK on this row
    // opens the PIN dialog.
    page->OnSetCurrentItemIndex(Setup::kResetTV + 1);
    Press(1);
    auto* pin = JqCast<NonMenuSystem::EnterPinDialog>(n_->OnGetFocus());
    ASSERT_NE(pin, nullptr);
    n_->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(41, true));
    Pass();
    EXPECT_NE(JqCast<SetupMenu>(Form(WinIDs::WIN_ID_SetupMenu)), nullptr);
}

TEST_F(SetupPagesTest, CaptionsSwitchOffGreysBothAndOnEnablesOneByChannel) {
    for (bool digital : {false, true}) {
        OnChannel(digital);
        // In this state value 2 means off and 1 means on, so it cannot be read as a plain boolean.
        w_->OnSetClosedCaptionState(2);
        auto* page = Open<ClosedCaptionMenu>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Greyed(page), (std::set<int32_t>{CC::kAnalogMode, CC::kDigitalSettings}));
        PressOn(page, CC::kCaptions, 7);
        ASSERT_EQ(w_->OnGetClosedCaptionState(), 1);
        // On a digital channel the analog row stays grey, and on an analog channel the digital one
        // does. The same open page is read again, so the switch must re-grey its rows at once.
        EXPECT_EQ(Greyed(page), std::set<int32_t>{digital ? CC::kAnalogMode : CC::kDigitalSettings})
            << digital;
    }
}

TEST_F(SetupPagesTest, CaptionColoursNeverCollideButTheFirst) {
    // text and back are the starting indexes, and the last two fields are the indexes expected
    // after the key. In the first case text 2 moves right onto 3, which the background holds, so
    // it goes on to 4. Index 0 is the exception that both may share.
    struct Case {
        const char* what;
        int32_t row, text, back, key;
        int32_t textAfter, backAfter;
    } cases[] = {
        {"text up onto the background", DCC::kTextColor, 2, 3, 7, 4, 3},
        {"text down onto the background", DCC::kTextColor, 4, 3, 6, 2, 3},
        {"text down from 0 wraps to 8 and goes on down", DCC::kTextColor, 0, 8, 6, 7, 8},
        {"text onto a shared first colour", DCC::kTextColor, 1, 0, 6, 0, 0},
        {"background up onto the text", DCC::kBackgroundColor, 5, 4, 7, 5, 6},
        {"background down onto the text", DCC::kBackgroundColor, 5, 6, 6, 5, 4},
        {"no collision", DCC::kBackgroundColor, 5, 1, 7, 5, 2},
    };
    for (const Case& c : cases) {
        auto* page = Open<DigitalCCMenu>();
        ASSERT_NE(page, nullptr);
        auto* text = page->RowAs<SubMenuItemValueSelect>(DCC::kTextColor);
        auto* back = page->RowAs<SubMenuItemValueSelect>(DCC::kBackgroundColor);
        // Nine choices give the indexes 0 to 8. The wrap case relies on this, since moving down
        // from 0 has to land on 8.
        ASSERT_EQ(text->ChoiceCount, 9);
        // Start from the case's colours, as the page had last seen them.
        text->ValueIndex = c.text;
        back->ValueIndex = c.back;
        // The remembered indexes are set together with the values, so the key press is the only
        // change the page finds.
        page->LastTextColorIndex = c.text;
        page->LastBackColorIndex = c.back;
        PressOn(page, c.row, c.key);
        EXPECT_EQ(text->ValueIndex, c.textAfter) << c.what;
        EXPECT_EQ(back->ValueIndex, c.backAfter) << c.what;
        // The remembered index must be the final one after any skip, not the colliding one passed
        // on the way.
        EXPECT_EQ(page->LastTextColorIndex, c.textAfter);
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

TEST_F(SetupPagesTest, SampleCaptionIsShownExactlyWhileTheDigitalPageIsOpen) {
    auto sample = [] { return sim::hgl::LastSampleCaption(); };
    // The simulation counts calls from before this page too, so the checks are relative to this
    // value.
    const int before = sample().calls;
    auto* page = Open<DigitalCCMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sample().calls, before + 1);
    EXPECT_EQ(sample().show, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sample().bytes)), "ABC123");
    EXPECT_EQ(sample().x, 350);
    EXPECT_EQ(sample().y, 50);
    EXPECT_EQ(page->Row(DCC::kReset)->OnGetBounds(), JqNewRect(202, 310, 322, 340));
    EXPECT_TRUE(page->Row(DCC::kReset)->OnGetVisible());
    PressOn(page, DCC::kSize, 7);
    // Opening made one call, and the change adds two more, one to remove the sample and one to
    // draw it.
    EXPECT_EQ(sample().calls, before + 3) << "removed and drawn again after a change";
    EXPECT_EQ(sample().show, 1);
    // Whatever closes the page takes the sample away: Exit, a clear-all, the time-out.
    Press(41);
    EXPECT_EQ(sample().show, 0);
    Open<DigitalCCMenu>();
    // Each round first confirms that the sample is back on screen. Otherwise the 0 read after
    // closing could be left over from the round before.
    ASSERT_EQ(sample().show, 1);
    m_->ClearAll();
    Pass();
    EXPECT_EQ(sample().show, 0);
    Open<DigitalCCMenu>();
    ASSERT_EQ(sample().show, 1);
    // No key is sent during the wait, so the page has to close through its own time-out. The
    // missing form below confirms that it did.
    Wait(60000);
    EXPECT_EQ(Form(WinIDs::WIN_ID_DigitalCCMenu), nullptr);
    EXPECT_EQ(sample().show, 0);
}

} // namespace
} // namespace pages_test
