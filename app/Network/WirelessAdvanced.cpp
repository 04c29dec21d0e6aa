/*
 * Runs the manual wireless entry from building the rows to sending the join request. The row table
 * decides whether a press opens an option dialog or the key pad; a picked option comes back
 * through DoValueChange, typed text as a label-change message through HandleMessage. Mode,
 * authentication and encryption are held by the binding and read from it at each use, while the
 * typed name and key stay with the dialog until ConnectAp builds a request from both. Messages
 * arrive only between Initialize, which registers with the agent, and Close.
 */
#include "app/Network/WirelessAdvanced.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/AssistedPages.h"
#include "app/Network/Common.h"
#include "app/Network/ErrorPages.h"
#include "app/Network/Security.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/NonMenuSystem/OptionDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::WirelessAdvancedDialog, "Network::WirelessAdvancedDialog")

namespace Network {

namespace {

// These ids are handed to OptionDialog as its Value and compared with its option type when a
// choice comes back.
constexpr int32_t kConnectModeOption = 0x0400000C;
constexpr int32_t kAuthenticationOption = 0x04000007;
constexpr int32_t kEncryptionOption = 0x04000008;
constexpr int32_t kManualMode = 2;
constexpr int32_t kNormalMode = 1;

struct RowSpec {
    const XStringVariant* label; // followed by ":"
    // Zero marks a row typed on the key pad; any other value is the option its dialog edits.
    int32_t option;
};

// The order must match the Row enum, because the table, labels_ and buttons_ share one index.
constexpr RowSpec kRowSpecs[WirelessAdvancedDialog::kRows] = {
    {&Strings::SID_CONNECTING_MODE, kConnectModeOption},
    {&Strings::SID_AUTHENTICATION, kAuthenticationOption},
    {&Strings::SID_ENCRYPTION, kEncryptionOption},
    {&Strings::SID_NETWORK_NAME, 0},
    {&Strings::SID_PASSWORD, 0},
};

SkinBin::Wrapper* Binding() {
    return MainApp::TheWrapper();
}

} // namespace

WirelessAdvancedDialog::WirelessAdvancedDialog(XObject* owner, intptr_t arg)
    : NetworkConfirmDialog(owner, arg) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    for (int i = 0; i < kRows; ++i) {
        Views::Text& l = labels_[i];
        Add(&l, 0);
        l.OnSetFont(font);
        l.OnSetColor(Colors::StandardTextColor);
        l.OnSetAlignV(1);
        // Rows are 39 apart: for row 2 the label spans 142 to 164 and its button 139 to 166, three
        // units taller at the top and two at the bottom.
        l.OnSetBounds(JqNewRect(26, 64 + 39 * i, 176, 86 + 39 * i));
        l.OnSetAutoSize(true);
        const RowSpec& r = kRowSpecs[i];
        l.OnSetString(JqConcatStringChar(Text(*r.label), u':'));
        OptionButton& b = buttons_[i];
        Add(&b, 0);
        // Clear of the longest label, "Connecting Mode:".
        b.OnSetBounds(JqNewRect(210, 61 + 39 * i, 360, 88 + 39 * i));
        b.OnSetOnActivate(JqSlot<&WirelessAdvancedDialog::DoActivate>(this));
        b.OnSetText(JqNewString(u""));
    }
    OnSetBounds(JqNewRect(0, 0, 440, 390));
    OnSetOnYesSlot(JqSlot<&WirelessAdvancedDialog::ConnectAp>(this));
    OnSetFocus(&buttons_[ConnectMode]);
}

// The row controls are members of the dialog, so each is marked here by hand; a control added as a
// member needs the same.
void WirelessAdvancedDialog::Mark() {
    for (int i = 0; i < kRows; ++i) {
        JqMarkObject(&labels_[i]);
        JqMarkObject(&buttons_[i]);
    }
    NetworkConfirmDialog::Mark();
}

void WirelessAdvancedDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkConfirmDialog::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    // An access point that is already current is kept. Otherwise an empty-named one with WPA2-AES
    // is put in place.
    if (SkinBin::NetworkSetup* holder = Holder(); holder && !holder->CurrentAp) {
        auto* ap = JqNew<Structures::WLAN_Info>();
        ap->Name = JqNewString(u"");
        ap->Bytes[5] = uint8_t(Method::Wpa2Aes);
        holder->CurrentAp = ap;
    }
    // Just the option rows have a stored value to show; name and password keep the empty text set
    // in the constructor.
    for (Row r : {ConnectMode, Authentication, Encryption})
        LoadOptionItem(&buttons_[r]);
    RefreshGrayout();
}

void WirelessAdvancedDialog::Close() {
    // A key-pad result after closing must never reach the dialog.
    MainApp::TheMessageAgent()->UnRegister(this);
    NetworkConfirmDialog::Close();
}

// Normal mode gives Any whatever pair is stored, so the pair counts in Manual mode alone. A
// missing binding gives the same NoMatch as an unknown mode.
int32_t WirelessAdvancedDialog::GetSecurityMethod() const {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return Method::NoMatch;
    if (w->OnGetConnectMode() == kNormalMode)
        return Method::Any;
    if (w->OnGetConnectMode() == kManualMode)
        return MethodOfPair(w->OnGetAuthentication(), w->OnGetEncryption());
    return Method::NoMatch;
}

// Builds a new object from the present name, key and options on each call, so a result kept from
// earlier does not follow later edits.
Structures::WLAN_Connection* WirelessAdvancedDialog::GetConnection() const {
    SkinBin::Wrapper* w = Binding();
    const bool normal = w && w->OnGetConnectMode() == kNormalMode;
    return NewConnection(OnGetNetworkName(), KeyPhrase_, GetSecurityMethod(), normal);
}

void WirelessAdvancedDialog::ConnectAp(XObject* sender) {
    // The class needs its Network:: prefix here, since the method of the same name hides it. The
    // cast turns the sender into the flag that says the open network was already confirmed.
    const JoinStep step = RequestJoin(GetConnection(), JqCast<Network::CheckNoEncryption>(sender) != nullptr);
    if (step == JoinStep::AskOpen) {
        CheckNoEncryption();
        // Leaves before the key is cleared: the confirmed question calls this method again, and
        // GetConnection then needs the same entry.
        return;
    }
    KeyPhrase_ = nullptr;
    // The next state must be chosen before EnterNextState, which reads it to decide where to go.
    // With neither error, the state set earlier stands.
    if (step == JoinStep::NoMatch)
        OnSetNextState(&AssistedSetupSecureError::JqClass);
    else if (step == JoinStep::Refused)
        OnSetNextState(&AssistedSetupNoApFound::JqClass);
    // A request made: the status screen waits for its result.
    EnterNextState(this);
}

void WirelessAdvancedDialog::CheckNoEncryption() {
    AskNoEncryption(this);
}

void WirelessAdvancedDialog::UndoCancel() {
    OnSetVisible(true);
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->OnSetFocus(this);
}

// Finds the edited row from the dialog's own focus, which is why the focus must still be on the
// button that opened the key pad. The text is checked before anything is stored, so a refused
// entry leaves the former name or key and its display as they were.
int32_t WirelessAdvancedDialog::UpdateLabel(XString text) {
    Core::View* focus = OnGetFocus();
    const LabelRow row = focus == &buttons_[NetworkName] ? LabelRow::Name
                         : focus == &buttons_[Password]  ? LabelRow::Key
                                                         : LabelRow::Other;
    const int32_t result = CheckLabel(row, GetSecurityMethod(), text);
    if (result != Label::Taken)
        return result;
    if (row == LabelRow::Name) {
        OnSetNetworkName(text);
        buttons_[NetworkName].OnSetText(text);
    } else if (row == LabelRow::Key) {
        KeyPhrase_ = text;
        // The button gets asterisks while KeyPhrase_ holds the real text; reading the key back
        // from the button would lose it.
        buttons_[Password].OnSetText(Asterisks(JqGetStringLength(text)));
    }
    return result;
}

void WirelessAdvancedDialog::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return;
    // Focus comes back before the text is examined, so the dialog regains it even when the message
    // carries no string.
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->OnSetFocus(this);
    auto* text = JqCast<Structures::RefString>(message->MessageData);
    if (!text)
        return;
    ShowLabelRefusal(this, UpdateLabel(text->Value.Get()),
                     [this] { return int8_t(GetConnection()->Security) == Method::Wep; });
}

// Matches the sender to a row by address. A sender that is no row, such as the OK button, is left
// to the base, while a row press without a subsystem ends here.
void WirelessAdvancedDialog::DoActivate(XObject* sender) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    for (int i = 0; i < kRows; ++i) {
        if (sender != &buttons_[i])
            continue;
        if (!nms)
            return;
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = OpenMode();
        const XClass* target = &NonMenuSystem::KeyPad::JqClass;
        // Value has two meanings: the option id for an option dialog, the greatest entry length
        // for the key pad.
        if (kRowSpecs[i].option) {
            p->Value = kRowSpecs[i].option;
            target = &NonMenuSystem::OptionDialog::JqClass;
        } else {
            p->Flag = 1;
            p->Value = i == NetworkName ? kMaxNameEntry : kMaxKeyEntry;
            // The name can be edited further from its present text, but a key is typed anew each
            // time.
            p->Text = i == NetworkName ? OnGetNetworkName() : JqNewString(u"");
        }
        SubSystem::State* s = SubSystem::NewState(target, p);
        s->PrevClass = JqGetClass();
        Primitives::KeyRoutingForm* form = nms->ChangeState(s);
        // ChangeState can return null or another kind of form, so the exact class is checked
        // before the static cast and the callback is attached.
        if (form && form->JqGetClass() == &NonMenuSystem::OptionDialog::JqClass)
            static_cast<NonMenuSystem::OptionDialog*>(form)->OnSetOnValueChanged(
                JqSlot<&WirelessAdvancedDialog::DoValueChange>(this));
        return;
    }
    NetworkConfirmDialog::DoActivate(sender);
}

// The button is looked up by address to find its option id. Its text changes only if ReadOption
// succeeds, and a button outside the array is ignored.
void WirelessAdvancedDialog::LoadOptionItem(OptionButton* button) {
    for (int i = 0; i < kRows; ++i) {
        OptionChoice choice;
        if (button == &buttons_[i] && ReadOption(kRowSpecs[i].option, this, JqNullRef, choice))
            button->OnSetText(choice.text);
    }
}

void WirelessAdvancedDialog::DoValueChange(XObject* sender) {
    auto* dialog = JqCast<NonMenuSystem::OptionDialog>(sender);
    if (!dialog || dialog->JqGetClass() != &NonMenuSystem::OptionDialog::JqClass)
        return;
    for (int i = 0; i < kRows; ++i)
        if (kRowSpecs[i].option && kRowSpecs[i].option == dialog->OnGetOptionType())
            LoadOptionItem(&buttons_[i]);
    RefreshGrayout();
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->OnSetFocus(this);
}

// In Manual mode with encryption 0 the password alone is grey. In Normal mode authentication and
// encryption are grey and the password stays usable. Testing manual first also keeps a null
// binding from being read.
void WirelessAdvancedDialog::RefreshGrayout() {
    SkinBin::Wrapper* w = Binding();
    const bool manual = w && w->OnGetConnectMode() == kManualMode;
    SetGreyed(&buttons_[Authentication], !manual);
    SetGreyed(&buttons_[Encryption], !manual);
    SetGreyed(&buttons_[Password], manual && w->OnGetEncryption() == 0);
}

Forms::Ctrl* WirelessAdvancedDialog::SelectUpper() {
    if (OnGetFocus() != OkButton())
        return NetworkConfirmDialog::SelectUpper();
    // Going up from OK passes over a disabled password and lands on the network name, which
    // RefreshGrayout never greys.
    OptionButton* to = buttons_[Password].OnGetEnabled() ? &buttons_[Password] : &buttons_[NetworkName];
    OnSetFocus(to);
    return to;
}

void WirelessAdvancedDialog::EnterNextState(XObject* sender) {
    const XClass* next = OnGetNextState();
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    // Only the secure-error class, or one derived from it, takes the special path below; any other
    // next state goes to the base.
    if (!next || !nms || !JqCastClass(next, &AssistedSetupSecureError::JqClass)) {
        NetworkConfirmDialog::EnterNextState(sender);
        return;
    }
    Close();
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Text = OnGetCaption();
    p->OpenMode = OpenMode();
    if (Primitives::KeyRoutingForm* page = nms->ChangeState(SubSystem::NewState(next, p))) {
        // Both ways out of the error page name this class, so going on and going back each lead to
        // the manual entry.
        page->OnSetNextState(JqGetClass());
        page->OnSetPrevState(JqGetClass());
    }
}

void WirelessAdvancedDialog::DoCleanup() {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->KeepScanResults = 1;
}

void WirelessAdvancedDialog::EnterPrevState(XObject* sender) {
    // The keep flag is set before the base leaves, so that the page opened by that step already
    // finds it.
    DoCleanup();
    NetworkConfirmDialog::EnterPrevState(sender);
}

} // namespace Network
