/*
 * Runs a wireless scan in a dialog, leads from the chosen access point to the next page, and
 * supplies the form that shows or edits one access point's settings. A scan ends with the
 * scan-complete event or with ScanTimeout; the list's connect signal then reaches DoSelectAP,
 * which picks the next class, and EnterNextState passes the choice on. In the form, option rows
 * write through references to ApInfo's setters, which keep authentication, encryption and the key
 * row in step. GetConnection finally gathers the edited values into a connection.
 */
#include "app/Network/ScanDialog.h"

#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/ApListPages.h"
#include "app/Network/AssistedPages.h"
#include "app/Network/Common.h"
#include "app/Network/ConnectionTest.h"
#include "app/Network/WpsDialogs.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/units/Core/Event.h"

JQ_CLASS_TABLE(Network::WirelessScanDialog, "Network::WirelessScanDialog")
JQ_CLASS_TABLE(Network::ApInfoItem, "Network::ApInfoItem")
JQ_CLASS_TABLE(Network::ApInfo, "Network::ApInfo")

namespace Network {

namespace {

constexpr uint16_t kRescanKey = Core::KeyCode::Red;
// Option types that the form's rows pass to ReadOption and WriteOption. A row with type 0 has no
// choices and shows no arrows.
constexpr int32_t kAuthenticationOption = 0x04000007;
constexpr int32_t kEncryptionOption = 0x04000008;
constexpr int32_t kKeyIdOption = 0x0400000B;
constexpr int32_t kEnterBack = 0x40200;
constexpr int32_t kEnrollPinMode = 0;
constexpr int32_t kRegisterPinMode = 1;

} // namespace

// ---------------------------------------------------------------------------------------------
// WirelessScanDialog

WirelessScanDialog::WirelessScanDialog(XObject* owner, intptr_t arg) : RDXNetworkWidgetClass(owner, arg) {
    Add(&list_, 0);
    OnSetBounds(JqNewRect(0, 0, 560, 360));
    OnSetCaption(Text(Strings::NetworkingMenuWirelessScan));
    OnSetIsShortcut(true);
    OnSetNextState(&NetworkStatusDialog::JqClass);
    list_.OnSetBounds(JqNewRect(16, 56, 476, 266));
    list_.OnSetOnConnectAP(JqSlot<&WirelessScanDialog::DoSelectAP>(this));
    OnSetFocus(&list_);
    OnSetShowWaiting(1);
}

void WirelessScanDialog::Mark() {
    JqMarkObject(&list_);
    JqMarkObject(box_);
    RDXNetworkWidgetClass::Mark();
}

void WirelessScanDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXNetworkWidgetClass::Initialize(param);
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        ScanMode = p->Value;
    OpenScanList(this, &list_);
}

// Swaps the time-out handler along with the circle: a running scan ends in ScanTimeout, an idle
// page in ClearAll. Only the idle branch sets the time-out value; the scanning branch leaves it as
// it was.
void WirelessScanDialog::ConfigScan(bool scanning) {
    if (scanning) {
        ShowNoApFound(false);
        OnSetShowWaiting(1);
        OnSetOnTimeOut(JqSlot<&WirelessScanDialog::ScanTimeout>(this));
    } else {
        OnSetShowWaiting(0);
        OnSetTimeOutValue(60000);
        OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::ClearAll>(this));
    }
    SetTimeout(true);
    RestartTimeOut();
}

void WirelessScanDialog::ScanTimeout(XObject*) {
    // Going idle first removes the circle and replaces this handler, so the next time-out closes
    // the screens instead of coming back here.
    ConfigScan(false);
    ShowNoApFound(true);
}

void WirelessScanDialog::ShowNoApFound(bool show) {
    // The helper takes the current box and returns the one to keep, so its result must be stored
    // for the next call.
    box_ = ShowNoApFoundIn(this, box_, show, XPoint{283, 145}, &list_);
}

void WirelessScanDialog::DoCancel() {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->WLAN_StopScan();
    RDXNetworkWidgetClass::DoCancel();
}

void WirelessScanDialog::DoSelectAP(XObject*) {
    if (Waiting())
        return;
    // In scan mode 1 the wrapper's PIN mode picks the page: 0 generates a PIN, 1 asks for one. Any
    // other mode, including the -1 used when there is no wrapper, leaves the next state as already
    // set, which is NetworkStatusDialog from the constructor on.
    if (ScanMode == 1) {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        const int32_t mode = w ? w->OnGetWPSPinMode() : -1;
        if (mode == kEnrollPinMode)
            OnSetNextState(&WPSGeneratePinDialog::JqClass);
        else if (mode == kRegisterPinMode)
            OnSetNextState(&PinEnterDialog::JqClass);
    } else {
        // An open network was joined by the list already.
        OnSetNextState(list_.SelectedSecurity != 0 ? static_cast<const XClass*>(&PinEnterDialog::JqClass)
                                                   : &NetworkStatusDialog::JqClass);
    }
    EnterNextState(this);
}

void WirelessScanDialog::EnterNextState(XObject*) {
    Close();
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!OnGetNextState() || !nms)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = ScanMode;
    p->Text = list_.SelectedNetworkName;
    p->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(OnGetNextState(), p);
    // Names this dialog as the next page's previous one, so that going back leads to the scan
    // again.
    s->PrevClass = JqGetClass();
    nms->ChangeState(s);
}

XObject* WirelessScanDialog::HandleEvent(Core::Event* event) {
    if (JqCast<Events::WlanScanCompleteEvent>(event)) {
        EndScan(this, &list_);
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    // Ok is swallowed here, because moving on happens through the list's connect signal and
    // DoSelectAP. The rescan key during a scan starts nothing, yet still restarts the time-out.
    if (key && key->Down && (key->Code == Core::KeyCode::Ok || key->Code == kRescanKey)) {
        if (key->Code == kRescanKey && !Waiting()) {
            // The waiting state is set up before the scan starts, which also takes away a "no
            // access point" box left from the last one.
            ConfigScan(true);
            list_.StartScan();
        }
        RestartTimeOut();
        return this;
    }
    return RDXNetworkWidgetClass::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// ApInfoItem

ApInfoItem::ApInfoItem(XObject* owner, intptr_t arg) : SubMenuItemValue(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 415, 25));
    OnSetNonfocused_Bitmap(nullptr);
    OnSetFocused_Bitmap(nullptr);
    OnSetDisabled_Bitmap(nullptr);
    OnSetDefault_Bitmap(nullptr);
    OnSetDisabled_BackgroundColor(Colors::DisableOptionBgColor);
    OnSetNonfocused_BackgroundColor(Colors::StandardOptionBgColor);
    OnSetDefault_BackgroundColor(Colors::DefaultOptionBgColor);
    OnSetFocused_BackgroundColor(Colors::HighlightOptionBgColor);
}

void ApInfoItem::Mark() {
    JqMarkSlot(OnValueChanged_);
    JqMarkRef(RefValue_);
    SubMenuItemValue::Mark();
}

void ApInfoItem::ToggleOption(bool forward) {
    if (OnGetIsDisabled() || ChoiceCount < 1)
        return;
    int32_t index = ValueIndex;
    // The index wraps at both ends: with four choices, forward from 3 gives 0 and backward from 0
    // gives 3.
    if (forward)
        index = index >= ChoiceCount - 1 ? 0 : index + 1;
    else
        index = index <= 0 ? ChoiceCount - 1 : index - 1;
    OptionChoice choice;
    // The row's index and text change only when WriteOption returns true, so the display stays in
    // step with the stored value.
    if (WriteOption(OnGetOptionType(), this, RefValue_, index, choice)) {
        ValueIndex = index;
        OnSetValueString(choice.text);
    }
    JqSignal(OnValueChanged_, this);
}

XObject* ApInfoItem::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        if (key->Code == Core::KeyCode::Ok && !OnGetIsDisabled()) {
            JqSignal(OnGetOnActivate(), this);
            JqSignal(OnGetOnResetTimeout(), this);
            return this;
        }
        for (bool forward : {false, true}) {
            const uint16_t k = forward ? ToggleIncreaseKey : ToggleDecreaseKey;
            // A toggle key of 0 means that none is assigned, so it must not match a key code.
            if (k && k == key->Code) {
                ToggleOption(forward);
                JqSignal(OnGetOnResetTimeout(), this);
                return this;
            }
        }
    }
    return SubMenuItemValue::HandleEvent(event);
}

void ApInfoItem::OnSetValueString(XString value) {
    SubMenuItemValue::OnSetValueString(value);
    // The refresh is posted, not run inside the setter, so callers should not count on the arrows
    // being up to date on return.
    JqPostSignal(JqSlot<&ApInfoItem::Refresh>(this));
}

void ApInfoItem::Refresh(XObject* sender) {
    SubMenuItemValue::Refresh(sender);
    const bool arrows =
        OnGetOptionType() && !OnGetIsDisabled() && OnGetCtrlState() == Forms::CtrlStates::Focused;
    LeftArrowView()->OnSetVisible(arrows);
    RightArrowView()->OnSetVisible(arrows);
}

// ---------------------------------------------------------------------------------------------
// ApInfo

ApInfo::ApInfo(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 415, 130));
    // Each reference pairs a getter with a setter, so a value written through a row runs ApInfo's
    // own rules, such as the change of encryption that follows a new authentication. The two rows
    // that activate open the keyboard instead and have no option or reference.
    struct RowSpec {
        const XStringVariant* text;
        int32_t option;
        XRef ref;
        bool activates;
    } const specs[5] = {
        {&Strings::SID_NETWORK_NAME, 0, JqNullRef, true},
        {&Strings::SID_AUTHENTICATION, kAuthenticationOption,
         JqRef<&ApInfo::OnGetAuthentication, &ApInfo::OnSetAuthentication>(this), false},
        {&Strings::SID_ENCRYPTION, kEncryptionOption,
         JqRef<&ApInfo::OnGetEncryption, &ApInfo::OnSetEncryption>(this), false},
        {&Strings::SID_SECURITY_KEY, 0, JqNullRef, true},
        {&Strings::SID_KEY_ID, kKeyIdOption, JqRef<&ApInfo::OnGetKeyID, &ApInfo::OnSetKeyID>(this), false},
    };
    for (int i = 0; i < 5; ++i) {
        ApInfoItem& row = rows_[i];
        Add(&row, 0);
        // Rows are 25 high at a step of 26, so the fifth spans 104 to 129 and just fits the form's
        // height of 130.
        row.OnSetBounds(JqNewRect(0, 26 * i, 415, 26 * i + 25));
        row.OnSetText(Text(*specs[i].text));
        row.OnSetOptionType(specs[i].option);
        row.OnSetRefValue(specs[i].ref);
        row.OnSetOnFocus(JqSlot<&ApInfo::DoFocus>(this));
        if (specs[i].activates) {
            row.OnSetOnActivate(JqSlot<&ApInfo::DoActivate>(this));
            row.OnSetHelpMask(kEnterBack);
            row.OnSetHelpString(
                JqConcatString(JqConcatStringChar(Text(Strings::SID_ENTER), u','), Text(Strings::SID_BACK)));
        }
    }
    OnSetFocus(SecurityKeyItem());
}

void ApInfo::Mark() {
    for (ApInfoItem& row : rows_)
        JqMarkObject(&row);
    JqMarkSlot(OnResetTimeout_);
    JqMarkObject(ApRecord_);
    JqMarkSlot(OnFocus_);
    KeyRoutingForm::Mark();
}

void ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    // The key number is never asked for.
    if (KeyIdItem()->OwnerGroup() == this)
        Remove(KeyIdItem());
    KeyRoutingForm::Initialize(param);
    for (ApInfoItem& row : rows_)
        LoadOptionItem(&row);
    if (!param)
        return;
    auto* info = JqCast<Structures::WLAN_Info>(param->Data);
    if (!info) {
        // Without a record the form starts from a fresh one preset to WPA2 with AES, so the option
        // rows have a method to show.
        info = JqNew<Structures::WLAN_Info>();
        info->Name = JqNewString(u"");
        info->Bytes[5] = uint8_t(Method::Wpa2Aes);
    }
    LoadWlanInfo(info);
}

void ApInfo::LoadWlanInfo(Structures::WLAN_Info* info) {
    ApRecord_ = info;
    NetworkNameItem()->OnSetValueString(info ? info->Name.Get() : JqNewString(u""));
    // Must come before the two loads below: it sets Authentication_ and Encryption_, which the
    // rows then read through their references.
    OnSetSecurityMethod(ListForm::ApSecurity(info));
    LoadOptionItem(AuthenticationItem());
    LoadOptionItem(EncryptionItem());
    // A read-only form shows that a key is set, never the key.
    SecurityKeyItem()->OnSetValueString(disabled_ ? JqNewString(u"******") : JqNewString(u""));
}

void ApInfo::LoadOptionItem(ApInfoItem* row) {
    OptionChoice choice;
    if (row->OnGetOptionType() && ReadOption(row->OnGetOptionType(), this, row->OnGetRefValue(), choice)) {
        row->ChoiceCount = choice.count;
        row->ValueIndex = choice.index;
        row->OnSetValueString(choice.text);
    }
    row->OnSetOnResetTimeout(OnResetTimeout_);
}

int8_t ApInfo::OnGetSecurityMethod() {
    // Worked out anew from the pair on each call, because toggling a row changes Authentication_
    // or Encryption_ without touching SecurityMethod_.
    SecurityMethod_ = MethodOfPair(Authentication_, Encryption_);
    return SecurityMethod_;
}

void ApInfo::OnSetSecurityMethod(int8_t method) {
    SecurityMethod_ = method;
    const int32_t index = MethodIndex(method);
    // Assigned directly, because OnSetAuthentication would choose an encryption of its own.
    // Encryption does go through its setter, which greys or frees the key row.
    Authentication_ = kAuthenticationTable[index];
    OnSetEncryption(kEncryptionTable[index]);
}

// A changed value also moves encryption to a matching one: 0 gives 1, while 1 and 2 give 3. Going
// from 2 to 0 therefore stores encryption 1 and reloads that row. Setting the same value again
// keeps the encryption already chosen.
void ApInfo::OnSetAuthentication(int32_t value) {
    if (value != Authentication_) {
        if (value == 0)
            OnSetEncryption(1);
        else if (value == 1 || value == 2)
            OnSetEncryption(3);
        LoadOptionItem(EncryptionItem());
    }
    Authentication_ = value;
}

void ApInfo::OnSetEncryption(int32_t value) {
    Encryption_ = value;
    // Encryption 0 uses no key, so the key row is greyed; in a disabled form it stays greyed
    // whatever the encryption.
    SetGreyed(SecurityKeyItem(), disabled_ || value == 0);
}

void ApInfo::OnSetIsDisabled(bool value) {
    disabled_ = value;
    for (ApInfoItem& row : rows_)
        SetGreyed(&row, value);
    // The loop treats all rows alike, so enabling the form would also free the key row when
    // encryption is 0. Setting the encryption again restores that rule, and it relies on disabled_
    // being updated first.
    OnSetEncryption(Encryption_);
}

Structures::WLAN_Connection* ApInfo::GetConnection() {
    // The key comes from KeyPhrase_, since its row holds only asterisks.
    return NewConnection(NetworkNameItem()->OnGetValueString(), KeyPhrase_, OnGetSecurityMethod(),
                         !ApRecord_);
}

// The focused row decides which field the text is meant for, so the focus must still be on that
// row when the entry comes back. Unless CheckLabel answers Label::Taken, its result is returned
// and nothing changes. A ten-character key is kept in KeyPhrase_ and shown as ten asterisks.
int32_t ApInfo::UpdateLabel(XString text) {
    Core::View* focus = OnGetFocus();
    const LabelRow row = focus == NetworkNameItem()   ? LabelRow::Name
                         : focus == SecurityKeyItem() ? LabelRow::Key
                                                      : LabelRow::Other;
    const int32_t result = CheckLabel(row, OnGetSecurityMethod(), text);
    if (result != Label::Taken)
        return result;
    if (row == LabelRow::Name) {
        NetworkNameItem()->OnSetValueString(text);
    } else if (row == LabelRow::Key) {
        KeyPhrase_ = text;
        SecurityKeyItem()->OnSetValueString(Asterisks(JqGetStringLength(text)));
    }
    return result;
}

void ApInfo::DoActivate(XObject* sender) {
    // The keyboard belongs to the page, so under any other kind of parent the rows do nothing.
    // Name entry starts from the current name; key entry is not given the stored key.
    auto* page = JqCast<AssistedSetup_ApInfo>(OnGetParent());
    if (!page)
        return;
    if (sender == NetworkNameItem())
        page->ShowKeyboard(kMaxNameEntry, NetworkNameItem()->OnGetValueString());
    else if (sender == SecurityKeyItem())
        page->ShowKeyboard(kMaxKeyEntry, JqNewString(u""));
}

void ApInfo::DoFocus(XObject*) {
    // Listeners get the form as sender, not the row, and have to ask the form which row has the
    // focus.
    JqSignal(OnFocus_, this);
}

XObject* ApInfo::HandleEvent(Core::Event* event) {
    // Up and Down move between the rows; past the first or last the page moves on.
    if (auto* key = JqCast<Core::KeyEvent>(event);
        key && key->Down && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down)) {
        Forms::Ctrl* from = FocusedCtrl();
        Forms::Ctrl* to = key->Code == Core::KeyCode::Up ? GetUpperCtrl(from) : GetLowerCtrl(from);
        if (from && to && to != from) {
            OnSetFocus(to);
            JqSignal(OnResetTimeout_, this);
            return this;
        }
        // Null reports the key as unused, which lets the page take over at either end of the rows.
        return nullptr;
    }
    return KeyRoutingForm::HandleEvent(event);
}

} // namespace Network
