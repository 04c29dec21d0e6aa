// The 3D start wizard's steps, the 3D dialogs and the 3D settings pages on the binding stand-in,
// pass by pass on the manual clock.
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/Storage/PersistentData.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace binding_test {
namespace {

using SkinBin::Setup3D_State_2D;
using SkinBin::Setup3D_State_2Dto3D;
using SkinBin::Setup3D_State_3D;

// Tests set the wrapper's 3D fields directly through w_, open a form in n_ and let Pass() run it.
// What followed is then read from the open forms, the recorded HGL calls and the message log. The
// fields keep their values between forms within one test, so a step that depends on one has to set
// it again or rely on what the step before it left.
class ThreeDTest : public DialogTest {
protected:
    // The base set-up has to run first, since the lines after it use the store, host and form
    // container that this class inherits. Without the focus calls, opening a format form would
    // focus a button but not apply its format, and the tests that count HGL_3DTV_SetMode would
    // fail.
    void SetUp() override {
        DialogTest::SetUp();
        w_ = MainApp::TheWrapper();
        w_->OnSetPersistentData(store_);
        w_->OnSetSeriesType(2);
        // The overlays have the focus, as on the set: a focused button applies its format.
        host_->UpdateFocus(true);
        host_->OnSetFocus(n_);
        store_->PutString(JqNewStringAnsi("ThreeD_First"), JqNewStringAnsi(""));
    }
    // Opens the wizard as a form of `prev` hands back to it.
    Primitives::KeyRoutingForm* Wizard(const XClass* prev) {
        // PrevClass tells the wizard which step comes next. With the same 3D state, coming from
        // SelectFormat leads to the DisplayMode banner, while coming from StartMessage opens
        // nothing more. It has to be set before ChangeState, which opens the form from this state.
        auto* s = SubSystem::NewState(&ThreeD::Start3DWizard::JqClass);
        s->PrevClass = prev;
        return n_->ChangeState(s);
    }
    // The one form open besides the help bar, or null.
    Primitives::KeyRoutingForm* OnlyOpen() {
        // Null stands for two results: no form is open, or more than one is. A row that expects a
        // form therefore also fails when a second one is left open beside it. The help bar is
        // skipped because it isn't part of the wizard's flow.
        Primitives::KeyRoutingForm* found = nullptr;
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (auto* f = JqCast<Primitives::KeyRoutingForm>(v);
                f && f->OnGetWinID() != WinIDs::WIN_ID_HelpBar) {
                if (found)
                    return nullptr;
                found = f;
            }
        return found;
    }
    // Confirm types and message types are returned through the same int, so a number means
    // something only together with the form's class. Any other form gives -1, which the step table
    // uses for "don't check the type".
    static int32_t TypeOf(Primitives::KeyRoutingForm* f) {
        if (auto* c = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(f))
            return int32_t(c->OnGetConfirmType());
        if (auto* b = JqCast<NonMenuSystem::DirectMessageBar>(f))
            return int32_t(b->OnGetMessageType());
        return -1;
    }
    SkinBin::Wrapper* w_ = nullptr;
};

// Runs the wizard once per row: the previous form and the 3D state go in, and the class of the
// form that opens comes out. Some rows differ in a single value to show which one decides. For
// example, the last two rows have equal numbers and differ in prev, and the two SelectFormat rows
// before them differ in startMessage: 1 opens StartMessage, 0 goes straight to DisplayMode.
TEST_F(ThreeDTest, WizardStepTable) {
    struct Case {
        const char* name;
        const XClass* prev;
        // A remain above 0 means a viewing period is already running, so neither the viewing time
        // question nor the PIN comes up. In "period running after the flag" timer and lock are
        // both 1, yet remain 10 leads straight to the banner.
        int32_t input, display, remain, displayInfo;
        const char* first;
        // With timer and lock both at 1 and no period running, continual decides between asking
        // and locking: 5 opens the viewing time question (confirm type 4), 0 opens the PIN dialog.
        int32_t enableTimer, continual, lock, startMessage;
        const XClass* opens; // null: nothing follows
        int32_t type;        // message or confirm type of what opens, -1 for another form
    } cases[] = {
        {"no previous form", nullptr, 2, 1, 0, 0, "", 0, 0, 0, 0, nullptr, -1},
        {"unsupported format", &ThreeD::SelectMode_Button::JqClass, 0, 1, 0, 0, "", 0, 0, 0, 0,
         &NonMenuSystem::DirectMessageBar::JqClass, 9},
        {"period running, no format", &NonMenuSystem::DirectMessageBar::JqClass, 1, 2, 10, 0, "", 0, 0, 0, 0,
         &ThreeD::SelectFormat::JqClass, -1},
        {"period running after the flag", &ThreeD::SelectMode_Flag::JqClass, 1, 2, 10, 1, "1", 1, 5, 1, 0,
         &ThreeD::DisplayMode::JqClass, -1},
        {"first start", &ThreeD::SelectMode_Flag::JqClass, 2, 1, 0, 0, "1", 0, 0, 0, 0,
         &ThreeD::ImportantInfoDialog::JqClass, -1},
        {"information every time", &NonMenuSystem::DirectMessageBar::JqClass, 2, 1, 0, 1, "", 0, 0, 0, 0,
         &ThreeD::ImportantInfoDialog::JqClass, -1},
        {"viewing time question", &ThreeD::ImportantInfoDialog::JqClass, 2, 1, 0, 0, "", 1, 5, 1, 0,
         &NonMenuSystem::ConfirmMultiOptionDialog::JqClass, 4},
        {"no window left: the PIN", &ThreeD::ImportantInfoDialog::JqClass, 2, 1, 0, 0, "", 1, 0, 1, 0,
         &NonMenuSystem::EnterPinDialog::JqClass, -1},
        {"unlocked, no format", &NonMenuSystem::EnterPinDialog::JqClass, 1, 1, 0, 0, "", 0, 0, 0, 0,
         &ThreeD::SelectFormat::JqClass, -1},
        {"format chosen, start message", &ThreeD::SelectFormat::JqClass, 2, 1, 0, 0, "", 0, 0, 0, 1,
         &ThreeD::StartMessage::JqClass, -1},
        {"format chosen, no message", &ThreeD::SelectFormat::JqClass, 2, 1, 0, 0, "", 0, 0, 0, 0,
         &ThreeD::DisplayMode::JqClass, -1},
        {"message read", &ThreeD::StartMessage::JqClass, 2, 1, 0, 0, "", 0, 0, 0, 0, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forms left by the row before must be gone before this one starts, or OnlyOpen would find
        // two and return null. The values below are all written again for the same reason, since
        // the wizard changes some of them itself.
        n_->ClearAll();
        Pass();
        w_->Setup3D.Input = c.input;
        w_->Setup3D.Display = c.display;
        w_->Remain3DTime = c.remain;
        w_->Remain3DContinualTime = c.continual;
        w_->OnSetThreeD_DisplayInfo(c.displayInfo);
        w_->OnSetThreeD_EnableTimer(c.enableTimer);
        w_->Remain3DTime = c.remain;
        w_->OnSetThreeDLock(c.lock);
        w_->OnSetThreeDStartMessage(c.startMessage);
        store_->PutString(JqNewStringAnsi("ThreeD_First"), JqNewStringAnsi(c.first));
        log_->seen.clear();
        Wizard(c.prev);
        Pass();
        EXPECT_EQ(ShownClass(&ThreeD::Start3DWizard::JqClass), nullptr) << "the wizard closes";
        Primitives::KeyRoutingForm* open = OnlyOpen();
        EXPECT_EQ(open ? open->JqGetClass() : nullptr, c.opens);
        // The message bar and the confirm dialog each serve several purposes, so their class alone
        // doesn't prove that the right one opened. Those rows also name a type, 9 for the
        // unsupported format and 4 for the viewing time question.
        if (c.type >= 0) {
            EXPECT_EQ(TypeOf(open), c.type);
        }
    }
    // What the steps left behind: the unsupported state, the key of the first start, the window.
    EXPECT_EQ(Stored("ThreeD_First"), "");
    EXPECT_EQ(w_->Remain3DContinualTime, 0);
}

// Three wizard runs in one test, checking what the wizard writes or sends rather than which form
// it opens. State carries over between them: the Input of 2 set for the second run is still in use
// in the third.
TEST_F(ThreeDTest, WizardSideEffectsOfItsSteps) {
    // Unsupported: the state says so.
    w_->Setup3D.Input = -2;
    Wizard(&ThreeD::SelectMode_Flag::JqClass);
    Pass();
    EXPECT_EQ(w_->Setup3D.Display, SkinBin::Setup3D_State_Unsupported);

    // The viewing-time question is asked once per window.
    w_->Setup3D.Input = 2;
    w_->OnSetThreeD_EnableTimer(1);
    // No period may be running here, or the wizard would pass over the question and leave
    // Remain3DContinualTime alone.
    w_->Remain3DTime = 0;
    w_->Remain3DContinualTime = 5;
    Wizard(&ThreeD::ImportantInfoDialog::JqClass);
    Pass();
    // The 5 is replaced by -1, not by 0, because 0 has a meaning of its own: in the step table it
    // is the value that leads to the PIN dialog.
    EXPECT_EQ(w_->Remain3DContinualTime, -1);

    // A running period after the detection notice: the 3D state applies and the screens hear of it.
    n_->ClearAll();
    w_->Remain3DTime = 10;
    w_->Setup3D.Display = Setup3D_State_3D;
    // Log and call list are emptied right before the wizard opens, so that the exact count of 1
    // and the SetOutput check cover this run and not the two before it.
    log_->seen.clear();
    sim::ClearCalls();
    Wizard(&NonMenuSystem::DirectMessageBar::JqClass);
    Pass();
    EXPECT_EQ(log_->Count(Constants::MSG_3D_STARTED), 1);
    EXPECT_FALSE(Calls("HGL_3DTV_SetOutput").empty());
}

// Follows the wizard through its waiting state after the PIN. The period starts as soon as the
// form opens, the mode reaches the HGL a pass later, and then the start message takes the wizard's
// place.
TEST_F(ThreeDTest, UnlockedWithAFormatAppliesTheStateOnePassLaterThenGoesOn) {
    w_->Setup3D.Input = 2; // a 3D input: the format is known
    w_->Setup3D.Display = Setup3D_State_3D;
    w_->OnSetThreeD_EnableTimer(2);
    w_->OnSetThreeDStartMessage(1);
    sim::ClearCalls();
    auto* wizard = Wizard(&NonMenuSystem::EnterPinDialog::JqClass);
    ASSERT_NE(wizard, nullptr);
    // Checked before any signal is processed, so the period must have been started while the
    // wizard was opening, not when the mode is applied.
    EXPECT_GT(w_->Remain3DTime, 0) << "the viewing period starts at once";
    // This pass: nothing applied, nothing opened, the wizard waits.
    JqProcessSignals();
    // Up to here the pending signals were processed without a full Pass(). A Pass() in that place
    // would already apply the mode and open the next form, and the waiting state could not be
    // seen.
    EXPECT_TRUE(Calls("HGL_3DTV_SetMode").empty());
    EXPECT_EQ(ShownClass(&ThreeD::StartMessage::JqClass), nullptr);
    Pass();
    EXPECT_FALSE(Calls("HGL_3DTV_SetMode").empty());
    EXPECT_NE(ShownClass(&ThreeD::StartMessage::JqClass), nullptr);
    EXPECT_EQ(ShownClass(&ThreeD::Start3DWizard::JqClass), nullptr);
}

// Covers both ways into the format choice. In the wizard's flow, leaving the form goes on to the
// next step; from the quick settings it goes back to the form that opened it.
TEST_F(ThreeDTest, FormatFollowsTheFocusOnePassLaterAndExitContinues) {
    w_->Setup3D.Mode = 1;
    w_->Setup3D.Display = Setup3D_State_3D;
    // Choice 1 is top and bottom, which is Mode 3; choice 0 is side by side, Mode 2. Mode starts
    // at 1, so the 3 found after opening shows that focusing the last choice was enough to apply
    // it, without any key.
    w_->Last3DFormatChoice = 1;
    sim::ClearCalls();
    auto* f = Open<ThreeD::SelectFormat>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->OnGetFocus(), f->TopAndBottom()) << "the last choice";
    EXPECT_EQ(w_->Setup3D.Mode, 3);
    EXPECT_EQ(Calls("HGL_3DTV_SetMode").size(), 1u);
    sim::ClearCalls();
    // The key is dispatched directly and no pass follows, which keeps the two halves of the change
    // apart: Mode and Last3DFormatChoice change at once, while the SetMode call waits for the next
    // pass. Of the two buttons the second was focused, so Right goes round to the first, and the
    // choice goes from 1 to 0.
    f->DispatchEvent(Key(7)); // Right wraps to side by side
    EXPECT_EQ(w_->Setup3D.Mode, 2);
    EXPECT_EQ(w_->Last3DFormatChoice, 0);
    EXPECT_TRUE(Calls("HGL_3DTV_SetMode").empty()) << "applied in the next pass";
    Pass();
    EXPECT_EQ(Calls("HGL_3DTV_SetMode").size(), 1u);
    // Back is swallowed; Exit keeps the format and the wizard goes on with the start message.
    Press(f, {41});
    EXPECT_EQ(ShownClass(&ThreeD::SelectFormat::JqClass), f);
    // Set while the form is already open, so the flag has to be read when the form is left, not
    // when it is built.
    w_->OnSetThreeDStartMessage(1);
    Press(f, {45});
    EXPECT_EQ(ShownClass(&ThreeD::SelectFormat::JqClass), nullptr);
    EXPECT_NE(ShownClass(&ThreeD::StartMessage::JqClass), nullptr);
    EXPECT_EQ(w_->Setup3D.Mode, 2);

    // From the quick settings nothing follows, and Back returns.
    n_->ClearAll();
    auto* s = SubSystem::NewState(&ThreeD::SelectFormat::JqClass, nullptr);
    auto* p = JqNew<SkinBin::UserRefInt>();
    // The open mode travels in the form parameter and has to be in place before ChangeState. With
    // it the form has no next state, so the wizard isn't resumed, and PrevClass decides where Back
    // leads.
    p->OpenMode = Constants::MSG_FROM_QUICKMENU;
    s->FormParameter = p;
    s->PrevClass = &NonMenuSystem::SleepTimerDialog::JqClass;
    auto* q = JqCast<ThreeD::SelectFormat>(n_->ChangeState(s));
    Pass();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->OnGetNextState(), nullptr);
    Press(q, {41});
    EXPECT_NE(ShownClass(&NonMenuSystem::SleepTimerDialog::JqClass), nullptr);
}

// Compares the two forms that ask for the mode. The one for the 3D key remembers its last choice,
// times out and closes on a second press; the one for a detected signal waits for an answer.
TEST_F(ThreeDTest, ModeChoices) {
    // The 3D key's question: its last choice is focused, OK on 3D starts the wizard.
    w_->Last3DModeChoice = 1;
    w_->Setup3D.Input = 1;
    auto* b = Open<ThreeD::SelectMode_Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->OnGetFocus(), b->ThreeDButton());
    EXPECT_EQ(b->OnGetTimeOutValue(), 6000);
    Press(b, {6});
    EXPECT_EQ(b->OnGetFocus(), b->TwoDTo3DButton());
    Press(b, {1});
    EXPECT_EQ(w_->Setup3D.Display, Setup3D_State_2Dto3D);
    EXPECT_EQ(w_->Setup3D.Mode, 1);
    EXPECT_EQ(w_->Last3DModeChoice, 0);
    // 2D converted to 3D needs no format: the wizard shows the banner.
    EXPECT_NE(ShownClass(&ThreeD::DisplayMode::JqClass), nullptr);
    // A second 3D key closes it.
    n_->ClearAll();
    b = Open<ThreeD::SelectMode_Button>();
    Press(b, {95});
    EXPECT_EQ(ShownClass(&ThreeD::SelectMode_Button::JqClass), nullptr);

    // The detected signal's question never times out; Exit means 2D, with the banner after 3D.
    w_->Setup3D.Display = Setup3D_State_3D;
    auto* flag = Open<ThreeD::SelectMode_Flag>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->OnGetFocus(), flag->ThreeDButton());
    // Twenty times the 6000 of the other question, long enough to tell a form without a time-out
    // from one with the same time-out.
    Wait(120000);
    EXPECT_EQ(ShownClass(&ThreeD::SelectMode_Flag::JqClass), flag);
    Press(flag, {41});
    EXPECT_EQ(ShownClass(&ThreeD::SelectMode_Flag::JqClass), flag) << "Back is swallowed";
    Press(flag, {2});
    EXPECT_EQ(ShownClass(&ThreeD::SelectMode_Flag::JqClass), nullptr);
    EXPECT_EQ(w_->Setup3D.Display, Setup3D_State_2D);
    EXPECT_NE(ShownClass(&ThreeD::DisplayMode::JqClass), nullptr);
}

// A disabled button still takes the focus but applies nothing. The focus starts on button 0 with
// Mode 1; the first Right reaches the disabled button 1 and Mode stays 1; the second reaches
// button 2 and Mode becomes 3. Skipping disabled buttons would make the first Right already change
// the mode.
TEST_F(ThreeDTest, TwoDFormatDisablesTheHalfTheInputLacks) {
    w_->Setup3D.Input = 3; // top and bottom
    w_->Setup3D.Mode = 1;
    auto* d = Open<ThreeD::Select2DFormat>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsDisabled(1));
    EXPECT_FALSE(d->IsDisabled(2));
    EXPECT_EQ(d->OnGetFocus(), d->ButtonAt(0));
    Press(d, {7}); // side by side: focused, changes nothing
    EXPECT_EQ(d->OnGetFocus(), d->ButtonAt(1));
    EXPECT_EQ(w_->Setup3D.Mode, 1);
    Press(d, {7});
    EXPECT_EQ(w_->Setup3D.Mode, 3);
}

// The same dialog treats Back in two ways, depending on PrevClass: without the settings page
// behind it, Back sets the display state to 2D; with the page as previous class, it returns there.
TEST_F(ThreeDTest, ImportantInformationFromTheWizardAndFromThePage) {
    auto* d = Open<ThreeD::ImportantInfoDialog>();
    ASSERT_NE(d, nullptr);
    // The focus starts on the text, so OK does nothing until key 5 has moved it to the option. The
    // presses below rely on that order.
    EXPECT_EQ(d->OnGetFocus(), d->TextView());
    Wait(60000);
    EXPECT_EQ(ShownClass(&ThreeD::ImportantInfoDialog::JqClass), d) << "no time-out";
    Press(d, {1});
    EXPECT_EQ(ShownClass(&ThreeD::ImportantInfoDialog::JqClass), d) << "OK only on the option";
    // Back leaves 3D without applying anything.
    w_->Setup3D.Display = Setup3D_State_3D;
    sim::ClearCalls();
    Press(d, {41});
    EXPECT_EQ(ShownClass(&ThreeD::ImportantInfoDialog::JqClass), nullptr);
    EXPECT_EQ(w_->Setup3D.Display, Setup3D_State_2D);
    EXPECT_TRUE(Calls("HGL_3DTV_").empty());

    // OK on the option goes on to the wizard (step 3: nothing locked, the format).
    d = Open<ThreeD::ImportantInfoDialog>();
    // Input 1 has no known 3D format, so the wizard must ask for one. With an input of 2 it would
    // have no need to.
    w_->Setup3D.Input = 1;
    Press(d, {5});
    EXPECT_EQ(d->OnGetFocus(), d->OptionView());
    Press(d, {1});
    EXPECT_NE(ShownClass(&ThreeD::SelectFormat::JqClass), nullptr);

    // Opened by the settings page, Back returns to it.
    n_->ClearAll();
    auto* s = SubSystem::NewState(&ThreeD::ImportantInfoDialog::JqClass);
    s->PrevClass = &ThreeD::ThreeDMenu::JqClass;
    d = JqCast<ThreeD::ImportantInfoDialog>(n_->ChangeState(s));
    Pass();
    ASSERT_NE(d, nullptr);
    Press(d, {41});
    EXPECT_NE(ShownClass(&ThreeD::ThreeDMenu::JqClass), nullptr);
}

// The start message can be left by waiting, and the banner's picture follows the display state.
// Both 2D states, plain and converted from 3D, share one bitmap, so four states map to three
// pictures.
TEST_F(ThreeDTest, StartMessageAndBanner) {
    auto* m = Open<ThreeD::StartMessage>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(JqGetRectSize(m->OnGetBounds()), JqNewPoint(900, 190));
    EXPECT_EQ(m->OnGetBounds().X1, 30);
    Press(m, {5});
    EXPECT_EQ(ShownClass(&ThreeD::StartMessage::JqClass), m) << "other keys are swallowed";
    Wait(20000);
    EXPECT_EQ(ShownClass(&ThreeD::StartMessage::JqClass), nullptr) << "the time-out continues";

    struct Case {
        int32_t display;
        const XResourceVariant* bitmap;
    } cases[] = {{Setup3D_State_3D, &Bitmaps::Mode3D_3D},
                 {Setup3D_State_2Dto3D, &Bitmaps::Mode3D_2Dto3D},
                 {Setup3D_State_2D, &Bitmaps::Mode3D_2D},
                 {SkinBin::Setup3D_State_3Dto2D, &Bitmaps::Mode3D_2D}};
    for (const Case& c : cases) {
        w_->Setup3D.Display = c.display;
        auto* banner = Open<ThreeD::DisplayMode>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->ImageView()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(c.bitmap))
            << c.display;
        EXPECT_EQ(banner->OnGetBounds().Y1, 430);
        // Closing the banner here also clears the way for the next state, whose banner must be
        // built after Display has changed.
        Press(banner, {1});
        EXPECT_EQ(ShownClass(&ThreeD::DisplayMode::JqClass), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Settings pages

class ThreeDPagesTest : public ThreeDTest {
protected:
    // Settings pages open in menu_, not in n_ as the dialogs do. The result is null if the form
    // that opened isn't a P, and the pass lets the page finish setting up before its rows are
    // read.
    template <class P> P* Page() {
        auto* p = JqCast<P>(menu_->ChangeState(SubSystem::NewState(&P::JqClass)));
        Pass();
        return p;
    }
    // Counts menu items alone, from 0, in the order of the page's children. The cast is tested
    // before n--, so other views don't use up a number: for n = 2 the first two items lower it to
    // 1 and 0, and the third is returned. Past the last item the result is null.
    static MenuSystem::SubMenuItem* Row(Core::Group* page, int32_t n) {
        for (Core::View* v = page->FirstChild(); v; v = v->NextSibling())
            if (auto* item = JqCast<MenuSystem::SubMenuItem>(v); item && n-- == 0)
                return item;
        return nullptr;
    }
};

// Row 2 is the PIN entry, row 3 the safety page and row 0 the depth. Without a PIN, row 2 leads to
// setting one; with a PIN, it asks for it first and row 3 becomes available.
TEST_F(ThreeDPagesTest, SetupPageEntriesFollowTheStoredPin) {
    auto* page = Page<ThreeD::ThreeDMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->OnGetWinID(), 0x100154A);
    EXPECT_EQ(Row(page, 2)->OnGetNextState(), &NonMenuSystem::ChangePinDialog::JqClass);
    EXPECT_EQ(Row(page, 2)->OnGetOptionType(), 2);
    EXPECT_FALSE(Row(page, 3)->OnGetEnabled()) << "no PIN: no safety page";
    EXPECT_FALSE(Row(page, 0)->OnGetEnabled()) << "depth only while converting 2D";
    // The page is closed and opened again after the PIN and the video status change, so the second
    // set of checks is about what a newly built page shows, not about an open page updating
    // itself.
    page->Close();

    PinCode::Store(store_, PinCode::k3DPinKey, JqNewStringAnsi("1234"));
    sim::hgl::SetValue("3DTV_VideoStatus", 1, 0); // a 2D input
    sim::hgl::SetValue("3DTV_VideoStatus", 1, 1); // native
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2); // shown in 3D
    page = Page<ThreeD::ThreeDMenu>();
    EXPECT_EQ(Row(page, 2)->OnGetNextState(), &NonMenuSystem::EnterPinDialog::JqClass);
    EXPECT_EQ(Row(page, 2)->OnGetOptionType(), 9);
    EXPECT_TRUE(Row(page, 3)->OnGetEnabled());
    EXPECT_EQ(Row(page, 3)->OnGetOptionType(), 10);
    EXPECT_TRUE(Row(page, 0)->OnGetEnabled());
}

// Row 1 is the lock and row 2 the timer lock, which depends on it. Both start at 1, so the 0 found
// in the timer lock after one toggle of row 1 must come from the lock being turned off.
TEST_F(ThreeDPagesTest, SafetyPageLockOffTurnsTheTimerLockOff) {
    w_->OnSetThreeDLock(1);
    w_->OnSetThreeDTimerLock(1);
    auto* page = Page<ThreeD::ThreeDSafetyMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->OnGetPrevState(), &ThreeD::ThreeDMenu::JqClass);
    EXPECT_TRUE(Row(page, 2)->OnGetEnabled());
    auto* lock = JqCast<MenuSystem::SubMenuItemValueSelect>(Row(page, 1));
    ASSERT_NE(lock, nullptr);
    lock->ToggleOption(true); // On -> Off
    Pass();
    EXPECT_EQ(w_->OnGetThreeDLock(), 0);
    EXPECT_EQ(w_->OnGetThreeDTimerLock(), 0);
    EXPECT_FALSE(Row(page, 2)->OnGetEnabled());
    // The wrapper's value is already known to be 0 here; this looks at the row itself, which would
    // go on showing the old 1 if the page changed the setting without reloading the item.
    auto* timer = JqCast<MenuSystem::SubMenuItemValue>(Row(page, 2));
    EXPECT_EQ(timer->OnGetValue(), 0) << "the shown value was reloaded";
    // Turns the lock on again, which makes the timer row available once more.
    lock->ToggleOption(true);
    Pass();
    EXPECT_TRUE(Row(page, 2)->OnGetEnabled());
}

} // namespace
} // namespace binding_test
