/*
 * Shows the 3D dialogs: the choice of mode or format, the safety information, the start message
 * and a short display of the current mode. SelectMode holds up to three icon buttons and the keys
 * that move between them; its subclasses supply the buttons and say what choosing, focusing or
 * leaving means. Their choices go into the Setup3D state inside the shared wrapper, which may be
 * missing and is tested for each time. Several dialogs then lead on to Start3DWizard: they set it
 * as their next state and enter it, so the next state must be in place before EnterNextState runs.
 */
#include "app/ThreeD/Dialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/ThreeD/Pages.h"
#include "app/ThreeD/Start3DWizard.h"
#include "app/Common/WinIDs.h"

using ThreeD_IconButton = ThreeD::IconButton;
using ThreeD_SelectMode = ThreeD::SelectMode;
using ThreeD_SelectMode_Button = ThreeD::SelectMode_Button;
using ThreeD_SelectMode_Flag = ThreeD::SelectMode_Flag;
using ThreeD_SelectFormat = ThreeD::SelectFormat;
using ThreeD_Select2DFormat = ThreeD::Select2DFormat;
using ThreeD_ImportantInfoDialog = ThreeD::ImportantInfoDialog;
using ThreeD_StartMessage = ThreeD::StartMessage;
using ThreeD_DisplayMode = ThreeD::DisplayMode;
JQ_CLASS_TABLE(ThreeD_IconButton, "ThreeD::IconButton")
JQ_CLASS_TABLE(ThreeD_SelectMode, "ThreeD::SelectMode")
JQ_CLASS_TABLE(ThreeD_SelectMode_Button, "ThreeD::SelectMode_Button")
JQ_CLASS_TABLE(ThreeD_SelectMode_Flag, "ThreeD::SelectMode_Flag")
JQ_CLASS_TABLE(ThreeD_SelectFormat, "ThreeD::SelectFormat")
JQ_CLASS_TABLE(ThreeD_Select2DFormat, "ThreeD::Select2DFormat")
JQ_CLASS_TABLE(ThreeD_ImportantInfoDialog, "ThreeD::ImportantInfoDialog")
JQ_CLASS_TABLE(ThreeD_StartMessage, "ThreeD::StartMessage")
JQ_CLASS_TABLE(ThreeD_DisplayMode, "ThreeD::DisplayMode")

namespace ThreeD {

using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {

constexpr int32_t kFormatTimeOut = 8000;
constexpr int32_t kStartMessageTimeOut = 20000;
constexpr int32_t kDisplayDialogOption = int32_t(0x84000015); // ThreeD_DisplayInfo

// Points into the wrapper, which keeps ownership; null while there is no wrapper.
SkinBin::Setup3D* State3D() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? &w->Setup3D : nullptr;
}

Resources::Bitmap* Bitmap(const XResourceVariant& b) {
    return Res<Resources::Bitmap>(b);
}

XString Sid(const XStringVariant& s) {
    return JqGetVariantOfString(&s);
}

// A changed format mode is stored and applied at the next idle moment.
void ApplyMode(int32_t mode) {
    // An unchanged mode returns early, so focusing the current format again applies nothing.
    SkinBin::Setup3D* s = State3D();
    if (!s || s->Mode == mode)
        return;
    // The mode is stored at once and only its effect waits. A further focus change before the idle
    // moment thus compares with the newest mode, and ApplyState finds the last one chosen.
    s->Mode = mode;
    JqIdleSignal(JqSlot<&SkinBin::Setup3D::ApplyState>(s));
}

void SetUpMultiline(Views::MultilineText* t, XRect bounds, XString text, XColor color) {
    t->OnSetBounds(bounds);
    t->OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    t->OnSetColor(color);
    t->OnSetAutoSize(true);
    t->OnSetString(text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// IconButton

IconButton::IconButton(XObject* owner, intptr_t arg) : ::Button::IconButton(owner, arg) {
    // Both states get the same colour and font, so the caption looks alike with and without focus;
    // the icons show the difference.
    OnSetNonfocused_TextColor(Colors::HighlightTextColor);
    OnSetFocused_TextColor(Colors::HighlightTextColor);
    OnSetNonfocused_TextFont(Res<Resources::Font>(Fonts::MediumFont));
    OnSetFocused_TextFont(Res<Resources::Font>(Fonts::MediumFont));
    CaptionView()->OnSetAlignV(2);
}

// ---------------------------------------------------------------------------------------------
// SelectMode

SelectMode::SelectMode(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    // Added first, ahead of the buttons that the subclasses add in their own constructors.
    Add(&message_, 0);
    OnSetWinID(WinIDs::WIN_ID_3D_Dialog);
    OnSetBounds(JqNewRect(0, 0, 470, 190));
    OnSetCaption(Sid(Strings::SID_3D_MODE_SELECT));
    SetUpMultiline(&message_, JqNewRect(18, 40, 253, 62), Sid(Strings::SID_SELECT_DESIRED_SETTING_MSG),
                   Colors::StandardTextColor);
}

// The views are members held by value, yet each is marked by the class that declares it; a new
// view member needs its line in Mark too.
void SelectMode::Mark() {
    JqMarkObject(&message_);
    BorderWidgetClass::Mark();
}

// The order of the calls fixes each button's index, on which FocusButton, the left and right keys
// and the format numbers of Select2DFormat rely.
void SelectMode::AddButton(::Button::IconButton* button, XRect bounds, const XResourceVariant& icon,
                           const XResourceVariant& focusedIcon, XSlot onActivate, XSlot onFocus) {
    // A further button is ignored, neither shown nor counted.
    if (count_ >= 3)
        return;
    Add(button, 0);
    button->OnSetBounds(bounds);
    button->OnSetNonfocused_Icon(Bitmap(icon));
    button->OnSetFocused_Icon(Bitmap(focusedIcon));
    // The current icon is set as well, so the button has its picture before any focus change.
    button->OnSetIcon(Bitmap(icon));
    button->OnSetOnActivate(onActivate);
    button->OnSetOnFocus(onFocus);
    buttons_[count_++] = button;
}

// Focusing is more than a highlight: a button with an onFocus slot acts on it, which is how the
// format dialogs apply their choice. The time-out starts anew in either case.
void SelectMode::FocusButton(int32_t index) {
    if (::Button::IconButton* b = ButtonAt(index))
        OnSetFocus(b);
    RestartTimeOut();
}

void SelectMode::MoveFocus(int32_t step) {
    if (count_ == 0)
        return;
    // Without a focused button the step counts from the first one.
    int32_t at = 0;
    for (int32_t i = 0; i < count_; ++i)
        if (OnGetFocus() == buttons_[i])
            at = i;
    // Adding count_ keeps the sum from going negative, so the focus wraps. With three buttons,
    // left from index 0 gives (0 - 1 + 3) % 3 = 2, and right from index 2 gives 3 + 3 = 6, which
    // is 0 again.
    FocusButton((at + step + count_) % count_);
}

XObject* SelectMode::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    // Codes from VolumeUp on go straight to the base class, without restarting the time-out here.
    if (!key || key->Code >= Core::KeyCode::VolumeUp)
        return BorderWidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Ok:
        break; // the focused button took OK already
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // The dialog itself is the sender, not a button. SelectMode_Flag depends on this to tell
        // leaving from choosing 3D.
        JqSignal(OnExit_, this);
        break;
    case Core::KeyCode::Left:
        MoveFocus(-1);
        break;
    case Core::KeyCode::Right:
        MoveFocus(1);
        break;
    default:
        return BorderWidgetClass::HandleEvent(event);
    }
    // Reached for the keys handled above; the others have already returned through the base class.
    RestartTimeOut();
    return this;
}

void SelectMode::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x80004, HelpTexts({&Strings::SID_OK, &Strings::SID_EXIT}));
}

// ---------------------------------------------------------------------------------------------
// SelectMode_Button

SelectMode_Button::SelectMode_Button(XObject* owner, intptr_t arg) : SelectMode(owner, arg) {
    // One slot serves both buttons and tells them apart by the sender.
    const XSlot choose = JqSlot<&SelectMode_Button::SelectModeSlot>(this);
    AddButton(&twoDTo3D_, JqNewRect(110, 80, 230, 170), Bitmaps::Mode3D_2Dto3D, Bitmaps::Mode3D_2Dto3D_Focus,
              choose);
    AddButton(&threeD_, JqNewRect(242, 80, 362, 170), Bitmaps::Mode3D_3D, Bitmaps::Mode3D_3D_Focus, choose);
    // Leaving this question only closes it; the 3D state stays as it is.
    OnSetOnExit(JqSlot<&WidgetClass::ClearAll>(this));
}

void SelectMode_Button::Mark() {
    JqMarkObject(&twoDTo3D_);
    JqMarkObject(&threeD_);
    SelectMode::Mark();
}

void SelectMode_Button::Initialize(Primitives::KeyRoutingParameter* param) {
    SelectMode::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Starts on the mode chosen last: 1 is the 3D button at index 1. Any other value, or no
    // wrapper, gives the 2D to 3D button at index 0.
    FocusButton(w && w->Last3DModeChoice == 1 ? 1 : 0);
}

XObject* SelectMode_Button::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        // Exit is swallowed here and merely keeps the dialog open for longer.
        if (key->Code == Core::KeyCode::Exit) {
            RestartTimeOut();
            return this;
        }
        // The 3D key again closes the question.
        if (key->Code == Core::KeyCode::ThreeD) {
            JqSignal(OnGetOnExit(), this);
            RestartTimeOut();
            return this;
        }
    }
    return SelectMode::HandleEvent(event);
}

void SelectMode_Button::SelectModeSlot(XObject* sender) {
    // Closing comes first, so the dialog goes away even when there is no wrapper to store the
    // choice in.
    ClearAll(this);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (sender == &threeD_) {
        w->Last3DModeChoice = 1;
        // Only the display state is set here; the format mode keeps its value, unlike in the other
        // branch, which sets it to 1.
        w->Setup3D.Display = SkinBin::Setup3D_State_3D;
    } else {
        w->Setup3D.Display = SkinBin::Setup3D_State_2Dto3D;
        w->Setup3D.Mode = 1;
        w->Last3DModeChoice = 0;
    }
    // Set only now, after a choice: leaving the dialog by another way does not lead to the wizard
    // from here.
    OnSetNextState(&Start3DWizard::JqClass);
    EnterNextState(this);
}

// ---------------------------------------------------------------------------------------------
// SelectMode_Flag

SelectMode_Flag::SelectMode_Flag(XObject* owner, intptr_t arg) : SelectMode(owner, arg) {
    const XSlot choose = JqSlot<&SelectMode_Flag::SelectModeSlot>(this);
    AddButton(&threeD_, JqNewRect(110, 80, 230, 170), Bitmaps::Mode3D_3D, Bitmaps::Mode3D_3D_Focus, choose);
    AddButton(&twoD_, JqNewRect(242, 80, 362, 170), Bitmaps::Mode3D_2D, Bitmaps::Mode3D_2D_Focus, choose);
    // Two texts in one view: the notice that a 3D signal was found, a line break and then the
    // question.
    MessageView()->OnSetString(JqConcatString(JqConcatStringChar(Sid(Strings::SID_3D_SIGNAL_DETECTED), u'\n'),
                                              Sid(Strings::SID_SELECT_DESIRED_SETTING_MSG)));
    // The exit keys run the same slot as the buttons. Their sender is the dialog, which is not the
    // 3D button, so they count as the choice of 2D.
    OnSetOnExit(choose);
}

void SelectMode_Flag::Mark() {
    JqMarkObject(&threeD_);
    JqMarkObject(&twoD_);
    SelectMode::Mark();
}

void SelectMode_Flag::Initialize(Primitives::KeyRoutingParameter* param) {
    SelectMode::Initialize(param);
    // An empty slot takes the time-out action away, so the question is not answered by waiting. It
    // comes after the base Initialize, so that nothing set there remains.
    OnSetOnTimeOut(XSlot{});
    FocusButton(0);
}

XObject* SelectMode_Flag::HandleEvent(Core::Event* event) {
    // Swallowed without any effect, not even on the time-out.
    if (Core::KeyEvent* key = KeyDown(event); key && key->Code == Core::KeyCode::Exit)
        return this;
    return SelectMode::HandleEvent(event);
}

// The 3D button goes on to the wizard; the 2D button or the exit keys leave 3D.
void SelectMode_Flag::SelectModeSlot(XObject* sender) {
    ClearAll(this);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (sender == &threeD_) {
        w->Setup3D.Display = SkinBin::Setup3D_State_3D;
        OnSetNextState(&Start3DWizard::JqClass);
        EnterNextState(this);
        return;
    }
    // Read before the switch, which may change Display; afterwards the earlier state could no
    // longer be told.
    const int32_t was = w->Setup3D.Display;
    w->Setup3D.SwitchTo2DState(true);
    // The mode picture appears only when the set really left a 3D display. If it was showing 2D
    // already, the dialog just closes.
    if (SkinBin::Setup3D::Is3DDisplay(was)) {
        OnSetNextState(&DisplayMode::JqClass);
        EnterNextState(this);
    }
}

// ---------------------------------------------------------------------------------------------
// SelectFormat

SelectFormat::SelectFormat(XObject* owner, intptr_t arg) : SelectMode(owner, arg) {
    // OK on a button, the exit keys and the time-out all end in ExitSlot. They need no separate
    // handling, because the format was applied when its button got the focus.
    const XSlot exit = JqSlot<&SelectFormat::ExitSlot>(this);
    const XSlot focus = JqSlot<&SelectFormat::SelectFormatSlot>(this);
    OnSetCaption(Sid(Strings::SID_3D_FORMAT_SELECT));
    AddButton(&sideBySide_, JqNewRect(105, 50, 225, 180), Bitmaps::Format3D_SBS, Bitmaps::Format3D_SBS_Focus,
              exit, focus);
    AddButton(&topAndBottom_, JqNewRect(242, 50, 362, 180), Bitmaps::Format3D_TAB,
              Bitmaps::Format3D_TAB_Focus, exit, focus);
    sideBySide_.OnSetText(Sid(Strings::SID_SIDE_BY_SIDE));
    topAndBottom_.OnSetText(Sid(Strings::SID_TOP_AND_BOTTOM));
    OnSetOnExit(exit);
    OnSetTimeOutValue(kFormatTimeOut);
    OnSetOnTimeOut(exit);
    // The usual way on; Initialize takes it back when the dialog was opened from the quick
    // settings.
    OnSetNextState(&Start3DWizard::JqClass);
}

void SelectFormat::Mark() {
    JqMarkObject(&sideBySide_);
    JqMarkObject(&topAndBottom_);
    SelectMode::Mark();
}

void SelectFormat::Initialize(Primitives::KeyRoutingParameter* param) {
    SelectMode::Initialize(param);
    // From the quick settings nothing follows the choice.
    if (QuickMenuReturn())
        OnSetNextState(nullptr);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t mode = w ? w->Setup3D.Mode : 0;
    // The current mode decides if it is one of the two formats: 3 picks top and bottom, 2 picks
    // side by side. For another mode, say 1, the last choice counts, so a Last3DFormatChoice of 1
    // gives top and bottom and anything else side by side.
    const bool tab = mode == 3 || (mode != 2 && w && w->Last3DFormatChoice == 1);
    // Focusing a button applies its format.
    FocusButton(tab ? 1 : 0);
}

XObject* SelectFormat::HandleEvent(Core::Event* event) {
    // Outside the quick settings Exit only restarts the time-out; from there it goes on to the
    // general handling.
    if (Core::KeyEvent* key = KeyDown(event); key && key->Code == Core::KeyCode::Exit && !QuickMenuReturn()) {
        RestartTimeOut();
        return this;
    }
    return SelectMode::HandleEvent(event);
}

// Runs on focus, not on OK, so the picture follows while the viewer moves between the buttons. The
// choice is remembered even when the mode is already the current one.
void SelectFormat::SelectFormatSlot(XObject* sender) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (sender == &sideBySide_) {
        w->Last3DFormatChoice = 0;
        ApplyMode(2);
    } else if (sender == &topAndBottom_) {
        w->Last3DFormatChoice = 1;
        ApplyMode(3);
    }
}

// Leads to the wizard, or to nothing further after the quick settings cleared the next state.
void SelectFormat::ExitSlot(XObject*) {
    ClearAll(this);
    EnterNextState(this);
}

// ---------------------------------------------------------------------------------------------
// Select2DFormat

Select2DFormat::Select2DFormat(XObject* owner, intptr_t arg) : SelectMode(owner, arg) {
    // OK and the exit keys only close the dialog, since focusing a button has already applied its
    // format.
    const XSlot clear = JqSlot<&WidgetClass::ClearAll>(this);
    const XSlot focus = JqSlot<&Select2DFormat::SelectFormatSlot>(this);
    OnSetCaption(Sid(Strings::SID_2D_FORMAT_SELECT));
    // Added in the order native, side by side, top and bottom: index plus one is the mode to
    // apply, and disabled_ uses the same indexes.
    AddButton(&native_, JqNewRect(52, 50, 172, 180), Bitmaps::Format3D_Native, Bitmaps::Format3D_Native_Focus,
              clear, focus);
    AddButton(&sideBySide_, JqNewRect(174, 50, 294, 180), Bitmaps::Format2D_SBS, Bitmaps::Format2D_SBS_Focus,
              clear, focus);
    AddButton(&topAndBottom_, JqNewRect(296, 50, 416, 180), Bitmaps::Format2D_TAB,
              Bitmaps::Format2D_TAB_Focus, clear, focus);
    sideBySide_.OnSetDisabled_Icon(Bitmap(Bitmaps::Format2D_SBS_Disabled));
    topAndBottom_.OnSetDisabled_Icon(Bitmap(Bitmaps::Format2D_TAB_Disabled));
    native_.OnSetText(Sid(Strings::SID_NATIVE));
    sideBySide_.OnSetText(Sid(Strings::SID_SIDE_BY_SIDE));
    topAndBottom_.OnSetText(Sid(Strings::SID_TOP_AND_BOTTOM));
    OnSetOnExit(clear);
    OnSetTimeOutValue(kFormatTimeOut);
}

void Select2DFormat::Mark() {
    JqMarkObject(&native_);
    JqMarkObject(&sideBySide_);
    JqMarkObject(&topAndBottom_);
    SelectMode::Mark();
}

void Select2DFormat::Initialize(Primitives::KeyRoutingParameter* param) {
    SelectMode::Initialize(param);
    SkinBin::Setup3D* s = State3D();
    // Input 3 rules out side by side and input 2 rules out top and bottom; with any other value
    // all three formats can be chosen. This must be settled before FocusButton below, because
    // focusing runs SelectFormatSlot, which reads disabled_.
    const int32_t input = s ? s->Input : 0;
    // The half the input does not carry keeps the focus look of a disabled button.
    if (input == 3) {
        disabled_[1] = true;
        // The button can still take the focus and is not switched off as a widget. It only gets
        // the disabled pictures, while disabled_ keeps it from applying anything.
        sideBySide_.OnSetNonfocused_Icon(Bitmap(Bitmaps::Format2D_SBS_Disabled));
        sideBySide_.OnSetFocused_Icon(Bitmap(Bitmaps::Format2D_SBS_Disabled_Focus));
        sideBySide_.OnSetIcon(Bitmap(Bitmaps::Format2D_SBS_Disabled));
    } else if (input == 2) {
        disabled_[2] = true;
        topAndBottom_.OnSetNonfocused_Icon(Bitmap(Bitmaps::Format2D_TAB_Disabled));
        topAndBottom_.OnSetFocused_Icon(Bitmap(Bitmaps::Format2D_TAB_Disabled_Focus));
        topAndBottom_.OnSetIcon(Bitmap(Bitmaps::Format2D_TAB_Disabled));
    }
    const int32_t mode = s ? s->Mode : 1;
    // Mode 2 starts on index 1 and mode 3 on index 2; every other mode, and a missing state,
    // starts on native.
    FocusButton(mode == 2 ? 1 : mode == 3 ? 2 : 0);
}

void Select2DFormat::SelectFormatSlot(XObject* sender) {
    // The index gives the mode: top and bottom at index 2 applies mode 3. Focusing a ruled-out
    // format leaves the mode as it was.
    for (int32_t i = 0; i < ButtonCount(); ++i)
        if (sender == ButtonAt(i) && !disabled_[i])
            ApplyMode(i + 1);
}

// ---------------------------------------------------------------------------------------------
// ImportantInfoDialog

ImportantInfoDialog::ImportantInfoDialog(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    // The background goes in before the text and the controls that lie on it.
    for (Core::View* v : std::initializer_list<Core::View*>{&back_, &text_, &bar_, &option_, &label_})
        Add(v, 0);
    OnSetWinID(WinIDs::WIN_ID_3D_Dialog);
    OnSetBounds(JqNewRect(0, 0, 730, 390));
    OnSetCaption(Sid(Strings::SID_3D_INFORMATION));
    back_.OnSetBounds(JqNewRect(19, 36, 709, 316));
    back_.OnSetColor(Colors::StandardBgColor);
    text_.OnSetBounds(JqNewRect(30, 45, 670, 310));
    text_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    text_.OnSetColor(Colors::StandardTextColor);
    text_.OnSetString(Sid(Strings::SID_3D_INFORMATION_MSG));
    text_.OnSetPageUpKey(Core::KeyCode::PageUp);
    text_.OnSetPageDownKey(Core::KeyCode::PageDown);
    bar_.OnSetBounds(JqNewRect(693, 36, 709, 315));
    // The text drives the bar, so paging with its keys moves both.
    text_.OnSetVertScrollBar(&bar_);
    // Paging the text and changing the option both count as activity and go to the same reset.
    const XSlot reset = JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this);
    text_.OnSetOnResetTimeout(reset);
    option_.OnSetBounds(JqNewRect(450, 337, 530, 362));
    option_.OnSetToggleDecreaseKey(Core::KeyCode::Left);
    option_.OnSetToggleIncreaseKey(Core::KeyCode::Right);
    option_.OnSetOptionType(kDisplayDialogOption);
    option_.OnSetOnResetTimeout(reset);
    option_.OnSetOnValueChanged(reset);
    // Starts further left than the set's, so that the question fits before its option in the
    // font here.
    NonMenuSystem::Parts::SetText(&label_, JqNewRect(110, 340, 440, 362),
                                  Sid(Strings::SID_DO_NOT_DISPLAY_AGAIN), Colors::StandardTextColor);
    // The text has the focus first, so OK does nothing until the viewer moves down to the option.
    OnSetFocus(&text_);
}

void ImportantInfoDialog::Mark() {
    for (XObject* o : std::initializer_list<XObject*>{&back_, &text_, &bar_, &option_, &label_})
        JqMarkObject(o);
    BorderWidgetClass::Mark();
}

// Tells the two uses apart. Opened from the 3D page, the dialog returns there; otherwise it stands
// before the wizard, and leaving it means giving up 3D.
bool ImportantInfoDialog::FromPage() const {
    return OnGetPrevState() == &ThreeDMenu::JqClass;
}

void ImportantInfoDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Replaces the text set in the constructor for this one series.
    if (w && w->OnGetSeriesType() == 2)
        text_.OnSetString(Sid(Strings::SID_3D_INFORMATION_MSG_KR330));
    // The information stays until a key closes it.
    OnSetOnTimeOut(XSlot{});
    UpdateHelp();
}

// The help line depends on which of the two has the focus, so it is renewed after each change of
// focus as well as at the start.
void ImportantInfoDialog::UpdateHelp() {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    if (OnGetFocus() == &option_)
        n->UpdateHelp(0x40244, HelpTexts({&Strings::SID_SELECT, &Strings::SID_PAGE, &Strings::SID_ENTER,
                                          &Strings::SID_BACK}));
    else
        n->UpdateHelp(0x40020, HelpTexts({&Strings::SID_PAGE, &Strings::SID_BACK}));
}

XObject* ImportantInfoDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return BorderWidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Ok:
        // OK counts only on the option; on the text it is swallowed, so the information cannot be
        // confirmed from there.
        if (OnGetFocus() != &option_)
            return this;
        if (FromPage()) {
            EnterPrevState(this);
        } else {
            OnSetNextState(&Start3DWizard::JqClass);
            EnterNextState(this);
        }
        return this;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // Closing everything before the wizard switches the set to 2D at once, whereas Exit below
        // only records 2D. From the page the 3D state is not touched.
        if (!FromPage())
            if (SkinBin::Setup3D* s = State3D())
                s->SwitchTo2DState(true);
        ClearAll(this);
        return this;
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        // Only two views take the focus, so up and down do the same. The cast gives both branches
        // a common type.
        OnSetFocus(OnGetFocus() == &option_ ? static_cast<Core::View*>(&text_) : &option_);
        UpdateHelp();
        return this;
    case Core::KeyCode::Exit:
        if (FromPage()) {
            EnterPrevState(this);
        } else {
            // Left without a choice: 2D, not applied.
            if (SkinBin::Setup3D* s = State3D())
                s->Display = SkinBin::Setup3D_State_2D;
            ClearAll(this);
        }
        return this;
    default:
        break;
    }
    // The focused text or option had its own keys first.
    if (FromPage())
        return BorderWidgetClass::HandleEvent(event);
    // Before the wizard the remaining keys end here and do not reach the base class, so they
    // cannot lead away from the information.
    return this;
}

// ---------------------------------------------------------------------------------------------
// StartMessage

StartMessage::StartMessage(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&image_, 0);
    Add(&text_, 0);
    OnSetWinID(WinIDs::WIN_ID_3D_Dialog);
    OnSetBounds(JqNewRect(0, 0, 900, 190));
    OnSetWidgetOrigin(JqNewPoint(30, 300));
    OnSetTimeOutValue(kStartMessageTimeOut);
    // Waiting has the same result as OK: the message gives way to the wizard.
    OnSetOnTimeOut(JqSlot<&WidgetClass::EnterNextState>(this));
    OnSetNextState(&Start3DWizard::JqClass);
    image_.OnSetBounds(JqNewRect(10, 54, 86, 130));
    image_.OnSetAutoSize(true);
    image_.OnSetBitmap(Bitmap(Bitmaps::Mode3D_3D));
    // The text starts at x = 100, to the right of the picture, which ends at 86.
    SetUpMultiline(&text_, JqNewRect(100, 9, 770, 189), Sid(Strings::SID_3D_WARNING),
                   Colors::DefaultTextColor);
    text_.OnSetAlignV(0);
}

void StartMessage::Mark() {
    JqMarkObject(&image_);
    JqMarkObject(&text_);
    WidgetClass::Mark();
}

void StartMessage::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(512, Sid(Strings::SID_EXIT));
}

XObject* StartMessage::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return WidgetClass::HandleEvent(event);
    // The two closing keys go on to the wizard as OK does; they do not cancel 3D here.
    if (key->Code == Core::KeyCode::Ok || key->Code == Core::KeyCode::CloseAllAlt ||
        key->Code == Core::KeyCode::CloseAll)
        EnterNextState(this);
    // Every other key press is swallowed too and only makes the message stay longer.
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// DisplayMode

DisplayMode::DisplayMode(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&image_, 0);
    OnSetWinID(WinIDs::WIN_ID_3D_Dialog);
    OnSetBounds(JqNewRect(0, 0, 76, 76));
    OnSetWidgetOrigin(JqNewPoint(30, 430));
    image_.OnSetBounds(JqNewRect(0, 0, 76, 76));
    image_.OnSetAutoSize(true);
    image_.OnSetBitmap(Bitmap(Bitmaps::Mode3D_3D));
}

void DisplayMode::Mark() {
    JqMarkObject(&image_);
    WidgetClass::Mark();
}

void DisplayMode::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // Set after the base Initialize, so these values are the ones that hold; when the time is up
    // the picture closes by itself.
    OnSetTimeOutValue(6000);
    OnSetOnTimeOut(JqSlot<&WidgetClass::ClearAll>(this));
    SkinBin::Setup3D* s = State3D();
    // The picture is chosen once, from the state at opening. Without a state the -1 matches no
    // case and the 3D picture from the constructor stays.
    switch (s ? s->Display : -1) {
    case SkinBin::Setup3D_State_3D:
        image_.OnSetBitmap(Bitmap(Bitmaps::Mode3D_3D));
        break;
    case SkinBin::Setup3D_State_2Dto3D:
        image_.OnSetBitmap(Bitmap(Bitmaps::Mode3D_2Dto3D));
        break;
    case SkinBin::Setup3D_State_2D:
    // Both states show a flat picture, so they share one icon.
    case SkinBin::Setup3D_State_3Dto2D:
        image_.OnSetBitmap(Bitmap(Bitmaps::Mode3D_2D));
        break;
    default:
        break;
    }
}

XObject* DisplayMode::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::Ok) {
            ClearAll(this);
            return this;
        }
        // Taken without closing the picture; keys other than this one and OK go on to the base
        // class.
        if (key->Code == Core::KeyCode::CloseAll)
            return this;
    }
    return WidgetClass::HandleEvent(event);
}

} // namespace ThreeD
