/*
 * Runs the guide setup as a chain of dialogs: login, country, zip or postal code, medium,
 * provider, then back to the menu. Each constructor names its neighbours by class through the
 * previous and next state properties. Text steps open the key pad as a separate state and get the
 * entry back as a message, so they must be registered with the message agent while open. Choice
 * steps write to the wrapper as soon as a box is picked, and the zip and provider steps read the
 * country from there to choose their wording.
 */
#include "app/Channels/EPGSetup.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Channels::EPGSetupDialogClass, "Channels::EPGSetupDialogClass")
JQ_CLASS_TABLE(Channels::EPGLoginAccountDialog, "Channels::EPGLoginAccountDialog")
JQ_CLASS_TABLE(Channels::EPGCountrySelectDialog, "Channels::EPGCountrySelectDialog")
JQ_CLASS_TABLE(Channels::EPGEnterZipCodeDialog, "Channels::EPGEnterZipCodeDialog")
JQ_CLASS_TABLE(Channels::EPGMediumSelectDialog, "Channels::EPGMediumSelectDialog")
JQ_CLASS_TABLE(Channels::EPGSelectProviderDialog, "Channels::EPGSelectProviderDialog")

namespace Channels {

namespace {

constexpr int32_t kUp = 4, kDown = 5;
constexpr int32_t kItemWidth = 110, kItemHeight = 27;
// The longest texts the key pad takes for each entry.
constexpr int32_t kLoginLength = 128, kPasswordLength = 64, kZipLength = 8;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
XString Sid(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}
// Can be null, so the callers below test it before use and fall back to the first choice or the
// zip code wording.
SkinBin::Wrapper* Binding() {
    return MainApp::TheWrapper();
}

void Label(Views::Text& t, XRect r, XString text) {
    t.OnSetBounds(r);
    t.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t.OnSetColor(Colors::StandardTextColor);
    t.OnSetAlignV(1);
    t.OnSetAutoSize(true);
    t.OnSetString(text);
}

void Box(SkinBin::CheckBoxWithCaption& b, XRect r, const XStringVariant& caption, XSlot activate) {
    b.OnSetBounds(r);
    b.OnSetText(Sid(caption));
    b.OnSetOnActivate(activate);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// EPGSetupDialogClass

EPGSetupDialogClass::EPGSetupDialogClass(XObject* owner, intptr_t arg) : ConfirmOptionDialog(owner, arg) {
    // These are defaults; the derived constructors run afterwards and put in their own bounds,
    // caption and texts.
    OnSetWinID(WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    OnSetBounds(JqNewRect(0, 0, 420, 200));
    OnSetCaption(Sid(Strings::FixedEPGSetup));
    OnSetFrameWidth(0);
    WarningText()->OnSetBounds(JqNewRect(53, 81, 480, 120));
    WarningText()->OnSetColor(Colors::StandardTextColor);
    OnSetItemWidth(kItemWidth);
    OnSetItemHeight(kItemHeight);
    Add(&next_, 0);
    next_.OnSetBounds(JqNewRect(140, 130, 250, 157));
    next_.OnSetText(Sid(Strings::SID_NEXT));
    next_.OnSetNonfocused_Bitmap(Bmp(Bitmaps::DialogButtonNonfocus));
    next_.OnSetFocused_Bitmap(Bmp(Bitmaps::DialogButtonFocus));
    next_.OnSetOnActivate(JqSlot<&WidgetClass::EnterNextState>(this));
    // Next takes the focus unless a derived constructor moves it, as the text entry steps do to
    // their first entry.
    OnSetFocus(&next_);
}

// Each Mark in this chain reports its own members and then calls its base. Leaving out the base
// call would leave next_ and the inherited members unreported.
void EPGSetupDialogClass::Mark() {
    JqMarkObject(&next_);
    ConfirmOptionDialog::Mark();
}

XObject* EPGSetupDialogClass::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Acts on the press and not on the release, so one key stroke moves the selection once.
    // Returning this marks the event as handled; other events go on to the base dialog.
    if (key && key->Down && (key->Code == kUp || key->Code == kDown)) {
        if (key->Code == kUp)
            SelectUpper();
        else
            SelectLower();
        RestartTimeOut();
        return this;
    }
    return ConfirmOptionDialog::HandleEvent(event);
}

void EPGSetupDialogClass::HandleFocus(bool focused) {
    ConfirmOptionDialog::HandleFocus(focused);
    // Clears the help bar on gaining focus, so hints from the state before do not stay under the
    // dialog. Losing focus leaves the bar alone.
    if (focused)
        if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
            nms->ClearHelpBar();
}

void EPGSetupDialogClass::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    // Centres Next across the dialog and keeps it 25 above the bottom frame, replacing the
    // constructor's fixed bounds. A 400 by 300 dialog with a 110 by 27 item and no frame gives x =
    // 145 and y = 300 - 27 - 25 = 248.
    const int32_t x = (size.X - OnGetItemWidth()) / 2;
    const int32_t y = size.Y - OnGetItemHeight() - OnGetFrameWidth() - 25;
    next_.OnSetBounds(JqNewRect(x, y, x + OnGetItemWidth(), y + OnGetItemHeight()));
}

void EPGSetupDialogClass::OnSetWarningInfo(XString value) {
    Views::MultilineText* text = WarningText();
    // The base setter may resize the text view, so its height is taken before and after. Callers
    // that want their own text bounds must therefore set them before the warning text, as the
    // login and zip constructors do.
    const int32_t before = JqGetRectH(text->OnGetBounds());
    ConfirmOptionDialog::OnSetWarningInfo(value);
    const int32_t after = JqGetRectH(text->OnGetBounds());
    // An unchanged text height keeps the dialog bounds the constructor chose.
    if (before == after)
        return;
    // Uses the larger of the two heights, so a shorter text does not pull the dialog in below the
    // old one. With no frame, a caption, and a text growing from 63 to 84, the height is 200 + 84
    // + 30 = 314.
    const int32_t height =
        2 * OnGetFrameWidth() + 200 + (before > after ? before : after) + (OnGetHasCaption() ? 30 : 0);
    OnSetBounds(JqSetRectH(OnGetBounds(), height));
}

void EPGSetupDialogClass::SetUpTextButton(Network::OptionButton& b, XRect bounds) {
    Add(&b, 0);
    b.OnSetBounds(bounds);
    b.OnSetText(nullptr); // empty until the key pad gives a text
}

// Leaves this dialog for the key pad state; the entry comes back later through HandleMessage, not
// as a result here. The reference carries the length limit in Value and the starting text in Text,
// where null means none. Without a NonMenuSystem nothing opens.
void EPGSetupDialogClass::OpenKeyPad(int32_t maxLength, XString text) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Flag = 1;
    ref->OpenMode = OpenMode();
    ref->Value = maxLength;
    ref->Text = text;
    SubSystem::State* state = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, ref);
    // Records the dialog's own class as the previous one, so the new state knows which dialog it
    // was opened from.
    state->PrevClass = JqClassOf(this);
    nms->ChangeState(state);
}

// Null means the message is not a label change or carries no string, and the caller then ignores
// it. The focus is moved to this dialog only after both tests pass, so unrelated messages have no
// side effect.
XString EPGSetupDialogClass::LabelText(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return nullptr;
    auto* text = JqCast<Structures::RefString>(message->MessageData);
    if (!text)
        return nullptr;
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->OnSetFocus(this);
    // An empty entry is a text too: a non-null empty string.
    XString s = text->Value.Get();
    // Keeps an emptied entry apart from the null that means "not for us"; without it a user could
    // not clear a text.
    return s ? s : JqNewString(u"");
}

// ---------------------------------------------------------------------------------------------
// EPGTextEntryDialog

void EPGTextEntryDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EPGSetupDialogClass::Initialize(param);
    // Registration lasts from here to Close. The two calls must stay paired, or a closed dialog
    // would remain on the agent's list.
    MainApp::TheMessageAgent()->Register(this);
}

void EPGTextEntryDialog::Close() {
    EPGSetupDialogClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void EPGTextEntryDialog::HandleMessage(Structures::Message* message) {
    // An empty entry still gets through, as LabelText returns a non-null string for it.
    if (XString text = LabelText(message))
        UpdateLabel(text);
}

// ---------------------------------------------------------------------------------------------
// EPGChoiceDialog

EPGChoiceDialog::EPGChoiceDialog(XObject* owner, intptr_t arg, Getter get, Setter set)
    : EPGSetupDialogClass(owner, arg), get_(get), set_(set) {}

void EPGChoiceDialog::Mark() {
    JqMarkObject(&first_);
    JqMarkObject(&second_);
    EPGSetupDialogClass::Mark();
}

void EPGChoiceDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EPGSetupDialogClass::Initialize(param);
    // Zero, or no wrapper, checks the first box and any other value the second, so exactly one box
    // is checked when the dialog opens.
    const bool second = Binding() && (Binding()->*get_)() != 0;
    second_.OnSetIsChecked(second);
    first_.OnSetIsChecked(!second);
}

// Both boxes share one slot; Pick tells them apart by the sender.
void EPGChoiceDialog::SetUpBoxes(const XStringVariant& firstCaption, XRect first,
                                 const XStringVariant& secondCaption, XRect second, XSlot pick) {
    Add(&first_, 0);
    Box(first_, first, firstCaption, pick);
    Add(&second_, 0);
    Box(second_, second, secondCaption, pick);
}

// Makes the two check boxes behave as radio buttons. A sender that is neither box is ignored.
void EPGChoiceDialog::Pick(XObject* sender) {
    SkinBin::CheckBoxWithCaption* box = sender == &first_ ? &first_ : sender == &second_ ? &second_ : nullptr;
    if (!box)
        return;
    // Activating a box that is already the choice must not leave both empty, so the picked box
    // always ends up checked and the other one unchecked.
    if (!box->OnGetIsChecked())
        box->OnSetIsChecked(true);
    (box == &first_ ? second_ : first_).OnSetIsChecked(false);
    // Stored at once, without waiting for Next. The values match the test in Initialize: 0 for the
    // first box, 1 for the second.
    if (Binding())
        (Binding()->*set_)(box == &first_ ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------
// EPGLoginAccountDialog

EPGLoginAccountDialog::EPGLoginAccountDialog(XObject* owner, intptr_t arg) : EPGTextEntryDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 400, 300));
    OnSetCaption(Sid(Strings::SID_EPG_LOGIN_TITLE));
    // Set before the warning text, because OnSetWarningInfo compares heights against these bounds.
    // The dialog's own bounds come earlier still, since that call may change their height.
    WarningText()->OnSetBounds(JqNewRect(19, 47, 410, 110));
    OnSetWarningInfo(Sid(Strings::SID_EPG_LOGIN_INFO));
    // The first step of the chain, so no previous state is set here.
    OnSetNextState(&EPGCountrySelectDialog::JqClass);
    OnSetIsShortcut(true);
    Add(&loginLabel_, 0);
    Label(loginLabel_, JqNewRect(40, 123, 147, 145), Sid(Strings::SID_EPG_LOGIN_NAME));
    Add(&passwordLabel_, 0);
    Label(passwordLabel_, JqNewRect(40, 162, 108, 184), JqConcatStringChar(Sid(Strings::SID_PASSWORD), u':'));
    SetUpTextButton(login_, JqNewRect(200, 120, 350, 147));
    SetUpTextButton(password_, JqNewRect(200, 159, 350, 186));
    login_.OnSetOnActivate(JqSlot<&EPGLoginAccountDialog::DoActivate>(this));
    password_.OnSetOnActivate(JqSlot<&EPGLoginAccountDialog::DoActivate>(this));
    OnSetFocus(&login_);
}

void EPGLoginAccountDialog::Mark() {
    JqMarkObject(&loginLabel_);
    JqMarkObject(&passwordLabel_);
    JqMarkObject(&login_);
    JqMarkObject(&password_);
    EPGTextEntryDialog::Mark();
}

void EPGLoginAccountDialog::DoActivate(XObject* sender) {
    // The login name reopens with its present text for editing. The password starts from nothing,
    // since its button holds stars and not the characters typed.
    if (sender == &login_)
        OpenKeyPad(kLoginLength, login_.OnGetText());
    else if (sender == &password_)
        OpenKeyPad(kPasswordLength, nullptr);
}

void EPGLoginAccountDialog::UpdateLabel(XString text) {
    // The message carries just the text, so the focused button tells which entry it belongs to.
    // With the focus on Next the text is dropped.
    if (OnGetFocus() == &login_) {
        login_.OnSetText(text);
    } else if (OnGetFocus() == &password_) {
        // Only as many stars as characters: the password itself is not kept.
        XString stars = JqNewString(u"");
        // A four character entry shows "****"; an empty one gives an empty string, which clears
        // the button.
        for (int32_t i = 0; i < JqGetStringLength(text); ++i)
            stars = JqConcatStringChar(stars, u'*');
        password_.OnSetText(stars);
    }
}

// ---------------------------------------------------------------------------------------------
// EPGCountrySelectDialog

EPGCountrySelectDialog::EPGCountrySelectDialog(XObject* owner, intptr_t arg)
    : EPGChoiceDialog(owner, arg, &SkinBin::Wrapper::OnGetEPGCountry, &SkinBin::Wrapper::OnSetEPGCountry) {
    OnSetBounds(JqNewRect(0, 0, 360, 290));
    OnSetCaption(Sid(Strings::SID_EPG_LINEUP_STEP1));
    OnSetWarningInfo(Sid(Strings::SID_EPG_SELECT_COUNTRY));
    OnSetPrevState(&EPGLoginAccountDialog::JqClass);
    OnSetNextState(&EPGEnterZipCodeDialog::JqClass);
    OnSetIsShortcut(false);
    // The order of the boxes fixes the stored values: 0 is USA and 1 is Canada. The zip and
    // provider steps treat any non-zero country as one with postal codes.
    SetUpBoxes(Strings::SID_EPG_USA, JqNewRect(100, 90, 230, 117), Strings::SID_CANADA,
               JqNewRect(100, 130, 230, 157), JqSlot<&EPGCountrySelectDialog::UpdateCountry>(this));
}

void EPGCountrySelectDialog::UpdateCountry(XObject* sender) {
    Pick(sender);
}

// ---------------------------------------------------------------------------------------------
// EPGEnterZipCodeDialog

EPGEnterZipCodeDialog::EPGEnterZipCodeDialog(XObject* owner, intptr_t arg) : EPGTextEntryDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 360, 300));
    OnSetCaption(Sid(Strings::SID_EPG_LINEUP_STEP2));
    WarningText()->OnSetBounds(JqNewRect(19, 47, 410, 110));
    OnSetWarningInfo(Sid(Strings::SID_EPG_ENTER_ZIP));
    OnSetPrevState(&EPGCountrySelectDialog::JqClass);
    OnSetNextState(&EPGMediumSelectDialog::JqClass);
    OnSetIsShortcut(true);
    Add(&label_, 0);
    Label(label_, JqNewRect(44, 103, 105, 125), Sid(Strings::SID_EPG_ZIP_CODE));
    SetUpTextButton(zip_, JqNewRect(170, 100, 320, 127));
    zip_.OnSetOnActivate(JqSlot<&EPGEnterZipCodeDialog::DoActivate>(this));
    OnSetFocus(&zip_);
}

void EPGEnterZipCodeDialog::Mark() {
    JqMarkObject(&label_);
    JqMarkObject(&zip_);
    EPGTextEntryDialog::Mark();
}

void EPGEnterZipCodeDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EPGTextEntryDialog::Initialize(param);
    // The constructor has already put in the zip code wording, so only a non-zero country needs a
    // change. It is read here so that the choice made in the step before counts. The new warning
    // text may also change the dialog's height.
    if (Binding() && Binding()->OnGetEPGCountry() != 0) {
        OnSetWarningInfo(Sid(Strings::SID_EPG_ENTER_POSTAL));
        label_.OnSetString(Sid(Strings::SID_EPG_POSTAL_CODE));
    }
}

void EPGEnterZipCodeDialog::DoActivate(XObject* sender) {
    // Reopens with the text entered so far, limited to kZipLength characters.
    if (sender == &zip_)
        OpenKeyPad(kZipLength, zip_.OnGetText());
}

void EPGEnterZipCodeDialog::UpdateLabel(XString text) {
    // Text that arrives while another control has the focus is ignored.
    if (OnGetFocus() == &zip_)
        zip_.OnSetText(text);
}

// ---------------------------------------------------------------------------------------------
// EPGMediumSelectDialog

EPGMediumSelectDialog::EPGMediumSelectDialog(XObject* owner, intptr_t arg)
    : EPGChoiceDialog(owner, arg, &SkinBin::Wrapper::OnGetEPGMedium, &SkinBin::Wrapper::OnSetEPGMedium) {
    OnSetBounds(JqNewRect(0, 0, 400, 290));
    OnSetCaption(Sid(Strings::SID_EPG_LINEUP_STEP3));
    OnSetWarningInfo(Sid(Strings::SID_EPG_SERVICE_TYPE));
    OnSetPrevState(&EPGEnterZipCodeDialog::JqClass);
    OnSetNextState(&EPGSelectProviderDialog::JqClass);
    OnSetIsShortcut(false);
    // Wide enough for the longer caption in the set's font.
    SetUpBoxes(Strings::SID_EPG_BROADCAST_ANTENNA, JqNewRect(80, 110, 330, 137),
               Strings::SID_EPG_CABLE_DIGITAL, JqNewRect(80, 150, 330, 177),
               JqSlot<&EPGMediumSelectDialog::UpdateMedium>(this));
}

void EPGMediumSelectDialog::UpdateMedium(XObject* sender) {
    Pick(sender);
}

// ---------------------------------------------------------------------------------------------
// EPGSelectProviderDialog

EPGSelectProviderDialog::EPGSelectProviderDialog(XObject* owner, intptr_t arg)
    : EPGSetupDialogClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 400, 290));
    OnSetCaption(JqConcatStringChar(Sid(Strings::SID_EPG_ZIP_CODE), u' '));
    WarningText()->OnSetBounds(JqNewRect(19, 47, 310, 110));
    OnSetWarningInfo(Sid(Strings::SID_EPG_SELECT_PROVIDER));
    OnSetPrevState(&EPGMediumSelectDialog::JqClass);
    OnSetNextState(&MenuSystem::ReraChannelsMenu::JqClass);
    OnSetIsShortcut(false);
    // This is the last step, so the inherited Next button reads "Done".
    NextButton()->OnSetText(Sid(Strings::SID_DONE));
}

void EPGSelectProviderDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EPGSetupDialogClass::Initialize(param);
    // Replaces the zip code caption from the constructor when the stored country is not 0, in step
    // with the wording of the zip dialog.
    if (Binding() && Binding()->OnGetEPGCountry() != 0)
        OnSetCaption(JqConcatStringChar(Sid(Strings::SID_EPG_POSTAL_CODE), u' '));
}

// Ends the chain: the dialog is closed first, then the help bar is cleared, and ReturnToMenu comes
// last. A missing NonMenuSystem skips just the help bar.
void EPGSelectProviderDialog::EnterNextState(XObject*) {
    Close();
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->ClearHelpBar();
    ReturnToMenu();
}

} // namespace Channels
