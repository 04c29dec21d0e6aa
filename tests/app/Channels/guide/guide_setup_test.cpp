// The guide-data set-up pages: the country and the service type written as they change, the
// entries that stay on their page (the password only as stars), the country's texts and the way
// back to the menu.
#include "app/Channels/EPGSetup.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

namespace binding_test {
namespace {

// Walks the guide set-up pages with dispatched key codes and checks where the focus lands, which
// boxes are checked, what reaches the persistent store and which page comes next. The fixture
// hands one store to the wrapper and reads the same store back, so a value a page writes shows up
// in the checks. A test opens a page, which also joins the focus chain, then presses keys; text
// entry is played by closing the real key pad and handing the page the message itself. Pages are
// closed before the next one is opened by hand, since the wizard's pages are looked up under a
// shared window id.
std::string Ascii(XString s) {
    char buf[256] = {};
    JqStringToAnsi(s, buf, sizeof buf, 0);
    return buf;
}

class GuideSetupTest : public OverlaysTest {
protected:
    // The base set-up comes first; the wrapper then gets the very store that Stored() reads, so no
    // test sees values through a second copy.
    void SetUp() override {
        OverlaysTest::SetUp();
        store_ = WithStore();
        W()->OnSetPersistentData(store_);
    }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    int32_t Stored(const char* key) { return store_->GetInteger(JqNewStringAnsi(key)); }
    // Joins the focus chain before the pass, so the page is ready for Press() when it is returned.
    // A page that the wizard opens by itself does not come through here, and the test has to join
    // the chain for it.
    template <class T> T* OpenPage() {
        T* page = Open<T>(-1, Constants::MSG_FROM_MENUSYSTEM);
        JoinFocusChain();
        Pass();
        return page;
    }
    void TearDown() override {
        LeaveFocusChain();
        OverlaysTest::TearDown();
    }
    void Press(int32_t code) {
        n_->DispatchEvent(Key(code));
        Pass();
    }
    // What the key pad sends back when its entry is done.
    static void KeyPadReturns(Primitives::KeyRoutingForm* page, const char* text) {
        // Goes straight to the page's HandleMessage and leaves any open pad alone, which is why
        // callers close the pad first. The text carries no target: the page picks the button from
        // its own focus.
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        auto* s = JqNew<Structures::RefString>();
        s->Value = JqNewStringAnsi(text);
        m->MessageData = s;
        page->HandleMessage(m);
        Pass();
    }
    PersistentData::PersistentData* store_ = nullptr;
    static NonMenuSystem::KeyPad* Pad() {
        return JqCast<NonMenuSystem::KeyPad>(Shown(WinIDs::WIN_ID_KeyPad));
    }
};

TEST_F(GuideSetupTest, CountryAndServiceTypeAreWrittenAsTheyChange) {
    auto* country = OpenPage<Channels::EPGCountrySelectDialog>();
    ASSERT_NE(country, nullptr);
    EXPECT_TRUE(country->UsaBox()->OnGetIsChecked());
    EXPECT_FALSE(country->CanadaBox()->OnGetIsChecked());
    EXPECT_EQ(country->OnGetFocus(), country->NextButton());
    // (360 - 110) / 2 gives a left edge of 125, leaving 125 free on both sides of a width of 110.
    EXPECT_EQ(country->NextButton()->OnGetBounds().X1, (360 - 110) / 2) << "Next centred";
    Press(4);
    ASSERT_EQ(country->OnGetFocus(), country->CanadaBox());
    Press(1);
    EXPECT_TRUE(country->CanadaBox()->OnGetIsChecked());
    EXPECT_FALSE(country->UsaBox()->OnGetIsChecked());
    EXPECT_EQ(Stored("EPGCountry"), 1) << "at once, not on Next";
    // A second OK on the same box tells a radio choice from a toggle: a toggle would clear the box
    // here and leave no country checked.
    Press(1);
    EXPECT_TRUE(country->CanadaBox()->OnGetIsChecked()) << "OK on the checked box keeps it";
    EXPECT_EQ(Stored("EPGCountry"), 1);
    Press(4);
    Press(1);
    EXPECT_TRUE(country->UsaBox()->OnGetIsChecked());
    EXPECT_FALSE(country->CanadaBox()->OnGetIsChecked());
    EXPECT_EQ(Stored("EPGCountry"), 0);

    // Set before the page is opened, so the checks below prove that the page takes its first state
    // from the stored medium: 1 checks cable, and the antenna box later writes 0.
    W()->OnSetEPGMedium(1);
    country->Close();
    auto* medium = OpenPage<Channels::EPGMediumSelectDialog>();
    EXPECT_TRUE(medium->CableBox()->OnGetIsChecked());
    EXPECT_FALSE(medium->AntennaBox()->OnGetIsChecked());
    Press(4);
    Press(4);
    ASSERT_EQ(medium->OnGetFocus(), medium->AntennaBox());
    Press(1);
    EXPECT_TRUE(medium->AntennaBox()->OnGetIsChecked());
    EXPECT_FALSE(medium->CableBox()->OnGetIsChecked());
    EXPECT_EQ(Stored("EPGMedium"), 0);
}

TEST_F(GuideSetupTest, EntriesStayOnThePageAndThePasswordShowsOnlyStars) {
    auto* login = OpenPage<Channels::EPGLoginAccountDialog>();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->OnGetFocus(), login->LoginButton());
    Press(1);
    ASSERT_NE(Pad(), nullptr) << "the login name opens the key pad";
    EXPECT_EQ(Pad()->OnGetMaxLabelLength(), 128);
    Pad()->Close();
    KeyPadReturns(login, "alice");
    EXPECT_EQ(Ascii(login->LoginButton()->OnGetText()), "alice");

    Press(5);
    ASSERT_EQ(login->OnGetFocus(), login->PasswordButton());
    Press(1);
    ASSERT_NE(Pad(), nullptr);
    EXPECT_EQ(Pad()->OnGetMaxLabelLength(), 64);
    EXPECT_EQ(Ascii(Pad()->OnGetLabelString()), "") << "the password starts empty";
    Pad()->Close();
    KeyPadReturns(login, "abc");
    EXPECT_EQ(Ascii(login->PasswordButton()->OnGetText()), "***");
    // The password text went to the focused button alone; the name entered before it must survive.
    EXPECT_EQ(Ascii(login->LoginButton()->OnGetText()), "alice");

    // Anything but the key pad's text changes nothing.
    auto* other = JqNew<Structures::Message>();
    // Same message id as a real entry but with an integer object as its data, so the page has to
    // look at the type of the data and not just at the id.
    other->MessageId = Constants::MSG_LABEL_CHANGE;
    other->MessageData = JqNew<SkinBin::UserRefInt>();
    login->HandleMessage(other);
    EXPECT_EQ(Ascii(login->PasswordButton()->OnGetText()), "***");
    // A text while the Next button has the focus is dropped.
    Press(5);
    ASSERT_EQ(login->OnGetFocus(), login->NextButton());
    KeyPadReturns(login, "zzz");
    EXPECT_EQ(Ascii(login->LoginButton()->OnGetText()), "alice");
    EXPECT_EQ(Ascii(login->PasswordButton()->OnGetText()), "***");

    // Next: the country page, with the login page behind it.
    Press(1);
    // The wizard's pages share this window id, so finding a form is not enough; the cast tells
    // which page is up.
    auto* country = JqCast<Channels::EPGCountrySelectDialog>(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    ASSERT_NE(country, nullptr);
    // The way back is held as a class, not as a pointer to the login page that was open.
    EXPECT_EQ(country->OnGetPrevState(), &Channels::EPGLoginAccountDialog::JqClass);
}

TEST_F(GuideSetupTest, CanadaAsksForThePostalCode) {
    auto* zip = OpenPage<Channels::EPGEnterZipCodeDialog>();
    EXPECT_EQ(Ascii(zip->OnGetWarningInfo()), "Enter Zip code of your location:");
    EXPECT_EQ(Ascii(zip->ZipLabel()->OnGetString()), "Zip Code:");
    Press(1);
    ASSERT_NE(Pad(), nullptr);
    EXPECT_EQ(Pad()->OnGetMaxLabelLength(), 8);
    Pad()->Close();
    KeyPadReturns(zip, "90210");
    EXPECT_EQ(Ascii(zip->ZipButton()->OnGetText()), "90210");
    zip->Close();

    // The country changes while no zip page is open; the page opened next has to pick its texts
    // from it. The old pointer is replaced because that page was closed.
    W()->OnSetEPGCountry(1);
    zip = OpenPage<Channels::EPGEnterZipCodeDialog>();
    EXPECT_EQ(Ascii(zip->OnGetWarningInfo()), "Enter Postal code of your location:");
    EXPECT_EQ(Ascii(zip->ZipLabel()->OnGetString()), "Postal Code:");
    EXPECT_EQ(Ascii(zip->ZipButton()->OnGetText()), "") << "the entry did not outlive its page";
    zip->Close();
    auto* provider = OpenPage<Channels::EPGSelectProviderDialog>();
    EXPECT_EQ(Ascii(provider->OnGetCaption()), "Postal Code: ");
    EXPECT_EQ(Ascii(provider->NextButton()->OnGetText()), "Done");
}

TEST_F(GuideSetupTest, ExitAndDoneLeadBackToTheMenuOrThePreviousPage) {
    const int32_t appearance = Constants::MSG_CHANGE_APPEARANCE;
    OpenPage<Channels::EPGMediumSelectDialog>();
    Press(41);
    auto* zip = JqCast<Channels::EPGEnterZipCodeDialog>(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    ASSERT_NE(zip, nullptr) << "Exit on the service type goes back to the zip page";
    // A step back inside the wizard must not call the menu; the message is counted first when the
    // wizard is left.
    EXPECT_EQ(Count(appearance), 0);
    // This zip page was opened by the Exit key and not by OpenPage(), so it is joined to the focus
    // chain here before the next key.
    JoinFocusChain();
    Press(41);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog), nullptr) << "the zip page leaves the wizard";
    EXPECT_EQ(Count(appearance), 1) << "the menu comes back";

    OpenPage<Channels::EPGSelectProviderDialog>();
    Press(1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog), nullptr);
    // The count runs on through the test: one from leaving the zip page plus one from Done makes
    // 2.
    EXPECT_EQ(Count(appearance), 2) << "Done closes the wizard and brings the menu back";
}

} // namespace
} // namespace binding_test
