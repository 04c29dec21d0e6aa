#include "app/Network/SetupDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Network/AddressPages.h"
#include "app/Network/Common.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

JQ_CLASS_TABLE(Network::RDXNumberSpinner, "Network::RDXNumberSpinner")
JQ_CLASS_TABLE(Network::IPConfigDialog, "Network::IPConfigDialog")
JQ_CLASS_TABLE(Network::NetworkSetupDialog, "Network::NetworkSetupDialog")

namespace Network {

namespace {

constexpr int32_t kOctetMax = 255;
constexpr int32_t kOctetLeft[4] = {26, 96, 166, 236};
constexpr int32_t kDotLeft[3] = {84, 154, 224};
constexpr int32_t kButtonTop[kAddressSettings] = {86, 121, 156, 191, 226};
constexpr int32_t kLabelTop[4] = {88, 124, 160, 196};
constexpr const XStringVariant* kLabels[4] = {&Strings::IPAddress, &Strings::SubnetMask,
                                              &Strings::DefaultGateway, &Strings::DNSServer};
constexpr XPoint kErrorBoxOrigin{115, 61};

template <class T> T* Res(const XResourceVariant& v) {
    return JqLoadResource<T>(&v);
}

Core::KeyEvent* KeyDown(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

AddressKind RuleOf(int32_t setting) {
    switch (setting) {
    case kIPAddress:
        return AddressKind::IP;
    case kSubnetMask:
        return AddressKind::SubnetMask;
    case kDefaultGateway:
        return AddressKind::Gateway;
    default:
        return AddressKind::DNS;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RDXNumberSpinner

RDXNumberSpinner::RDXNumberSpinner(XObject* owner, intptr_t arg) : OctetField(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 50, 30));
    OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::IPAddressNonfocus));
    OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::IPAddressFocus));
    OnSetNonfocused_TextFont(Res<Resources::Font>(Fonts::MediumFont));
    OnSetFocused_TextFont(Res<Resources::Font>(Fonts::EPGListFont));
    const XColor text = JqNewColor(200, 200, 200, 255);
    OnSetNonfocused_TextColor(text);
    OnSetFocused_TextColor(text);
}

// Typing does not signal a value change here; Down does. OK reaches the activation slot.
XObject* RDXNumberSpinner::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::Up)
            return this;
        if (key->Code == Core::KeyCode::Down) {
            Clear();
            JqSignal(OnGetOnValueChange(), this);
            return this;
        }
    }
    return OctetField::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// IPConfigDialog

IPConfigDialog::IPConfigDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    for (int32_t i = 0; i < 4; ++i) {
        RDXNumberSpinner& s = spinners_[i];
        s.OnSetBounds(JqNewRect(kOctetLeft[i], 31, kOctetLeft[i] + 50, 61));
        s.OnSetTag(i);
        s.OnSetOnActivate(JqSlot<&IPConfigDialog::DoActivate>(this));
        s.OnSetOnValueChange(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
        s.OnSetOnValueBack(JqSlot<&IPConfigDialog::DoBack>(this));
        Add(&s, 0);
    }
    for (int32_t i = 0; i < 3; ++i) {
        Views::Text& d = dots_[i];
        d.OnSetBounds(JqNewRect(kDotLeft[i], 42, kDotLeft[i] + 5, 66));
        d.OnSetFont(Res<Resources::Font>(Fonts::EPGListFont));
        d.OnSetColor(Colors::StandardTextColor);
        d.OnSetAutoSize(true);
        d.OnSetString(JqNewStringAnsi("."));
        Add(&d, 0);
    }
    OnSetFrameWidth(0);
    OnSetHasCaption(false);
    OnSetBounds(JqNewRect(0, 0, 380, 160));
    OnSetLayer(0x40);
    OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::Exit>(this));
    OnSetFocus(&spinners_[0]);
}

void IPConfigDialog::Mark() {
    for (RDXNumberSpinner& s : spinners_)
        JqMarkObject(&s);
    for (Views::Text& d : dots_)
        JqMarkObject(&d);
    JqMarkSlot(OnValueSaved_);
    RDXWidgetClass::Mark();
}

uint32_t IPConfigDialog::OnGetAddress() {
    Address_ =
        uint32_t(octets_[0]) << 24 | uint32_t(octets_[1]) << 16 | uint32_t(octets_[2]) << 8 | octets_[3];
    return Address_;
}

void IPConfigDialog::OnSetAddress(uint32_t value) {
    Address_ = value;
    for (int32_t i = 0; i < 4; ++i) {
        octets_[i] = uint8_t(value >> (24 - 8 * i));
        spinners_[i].OnSetCurrent(octets_[i]);
    }
}

void IPConfigDialog::DoActivate(XObject*) {
    for (int32_t i = 0; i < 4; ++i)
        octets_[i] = uint8_t(std::clamp(spinners_[i].OnGetCurrent(), 0, kOctetMax));
    JqSignal(OnValueSaved_, this);
}

void IPConfigDialog::DoBack(XObject* sender) {
    auto* s = JqCast<RDXNumberSpinner>(sender);
    const int32_t i = s ? s->OnGetTag() : -1;
    if (i < 0 || i > 3)
        return;
    if (s->OnGetCurrent() != octets_[i] || s->Cleared())
        s->OnSetCurrent(octets_[i]);
}

XObject* IPConfigDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return RDXWidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Right:
    case Core::KeyCode::Left: {
        Forms::Ctrl* focus = FocusedCtrl();
        const int32_t i = focus ? focus->OnGetTag() : 0;
        const int32_t next = (i + (key->Code == Core::KeyCode::Right ? 1 : 3)) % 4;
        OnSetFocus(&spinners_[next]);
        break;
    }
    case Core::KeyCode::Exit:
        Close();
        break;
    default:
        return RDXWidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// NetworkSetupDialog

NetworkSetupDialog::NetworkSetupDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&dhcp_, 0);
    // Wide enough for the whole caption.
    dhcp_.OnSetBounds(JqNewRect(26, 46, 494, 73));
    dhcp_.OnSetText(Text(Strings::DHCP));
    dhcp_.OnSetOnActivate(JqSlot<&NetworkSetupDialog::SetDHCP>(this));
    for (int32_t k = 0; k < kAddressSettings; ++k) {
        IPAddressButton& b = buttons_[k];
        b.OnSetBounds(JqNewRect(236, kButtonTop[k], 416, kButtonTop[k] + 27));
        b.OnSetTag(k);
        b.OnSetOnActivate(JqSlot<&NetworkSetupDialog::DoActivate>(this));
        b.OnSetNextState(&IPConfigDialog::JqClass);
        Add(&b, 0);
    }
    for (int32_t i = 0; i < 4; ++i) {
        Views::Text& l = labels_[i];
        l.OnSetBounds(JqNewRect(26, kLabelTop[i], 226, kLabelTop[i] + 22));
        l.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
        l.OnSetColor(Colors::StandardTextColor);
        l.OnSetAutoSize(true);
        l.OnSetString(Text(*kLabels[i]));
        Add(&l, 0);
    }
    Add(&ok_, 0);
    ok_.OnSetBounds(JqNewRect(306, 270, 416, 297));
    ok_.OnSetText(Text(Strings::SID_OK));
    ok_.OnSetOnActivate(JqSlot<&NonMenuSystem::WidgetClass::EnterPrevState>(this));
    OnSetFrameWidth(0);
    OnSetBounds(JqNewRect(0, 0, 520, 390));
    OnSetCaption(Text(Strings::SID_NETWORK_SETUP));
    OnSetIsShortcut(true);
    OnSetFocus(&dhcp_);
}

void NetworkSetupDialog::Mark() {
    JqMarkObject(&dhcp_);
    for (IPAddressButton& b : buttons_)
        JqMarkObject(&b);
    for (Views::Text& l : labels_)
        JqMarkObject(&l);
    JqMarkObject(&ok_);
    JqMarkObject(errorBox_);
    RDXWidgetClass::Mark();
}

void NetworkSetupDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    ReloadIfConfig();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    dhcp_.OnSetIsChecked(w && w->OnGetAutoSetup() == 1);
    for (int32_t k = 0; k < kAddressSettings; ++k)
        buttons_[k].OnSetAddress(GetAddressProperty(k));
    RefreshGrayout();
}

void NetworkSetupDialog::SetDHCP(XObject*) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetAutoSetup(dhcp_.OnGetIsChecked() ? 1 : 0);
    RefreshGrayout();
}

void NetworkSetupDialog::RefreshGrayout() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const bool automatic = w && w->OnGetAutoSetup() == 1;
    for (IPAddressButton& b : buttons_)
        SetGreyed(&b, automatic);
}

void NetworkSetupDialog::MoveFocus(bool forward) {
    Forms::Ctrl* focus = FocusedCtrl();
    Forms::Ctrl* next = focus ? (forward ? GetNextCtrl(focus) : GetPrevCtrl(focus)) : nullptr;
    if (!next)
        next = forward ? GetFirstCtrl() : GetLastCtrl();
    if (next)
        OnSetFocus(next);
}

XObject* NetworkSetupDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (key && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down)) {
        MoveFocus(key->Code == Core::KeyCode::Down);
        RestartTimeOut();
        return this;
    }
    return RDXWidgetClass::HandleEvent(event);
}

void NetworkSetupDialog::DoActivate(XObject* sender) {
    auto* b = JqCast<IPAddressButton>(sender);
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!b || !b->OnGetNextState() || !nms)
        return;
    SubSystem::State* s = SubSystem::NewState(b->OnGetNextState(), nullptr);
    s->PrevClass = JqGetClass();
    if (auto* dialog = JqCast<IPConfigDialog>(nms->ChangeState(s))) {
        dialog->OnSetAddress(b->OnGetAddress());
        dialog->AddressKind = b->OnGetTag();
        dialog->OnSetOnValueSaved(JqSlot<&NetworkSetupDialog::SaveAddress>(this));
    }
}

void NetworkSetupDialog::SaveAddress(XObject* sender) {
    auto* dialog = JqCast<IPConfigDialog>(sender);
    if (!dialog)
        return;
    const uint32_t value = dialog->OnGetAddress();
    const int32_t kind = dialog->AddressKind;
    const XStringVariant* refusal = nullptr;
    if (kind >= 0 && kind < kAddressSettings) {
        refusal = AddressRefusal(RuleOf(kind), value);
        if (!refusal) {
            buttons_[kind].OnSetAddress(value);
            SetAddressProperty(kind, value);
        }
    }
    dialog->Close();
    if (!refusal)
        return;
    refusedKind_ = kind;
    if (errorBox_ && errorBox_->OwnerGroup() == this)
        Remove(errorBox_);
    errorBox_ = JqNew<AddressErrorInfo>();
    errorBox_->OnSetBounds(JqSetRectOrigin(errorBox_->OnGetBounds(), kErrorBoxOrigin));
    errorBox_->OnSetCaption(Text(*refusal));
    errorBox_->OnSetOnClose(JqSlot<&NetworkSetupDialog::DoCloseErrorInfo>(this));
    Add(errorBox_, 0);
    OnSetFocus(errorBox_);
    if (!errorBox_->IsFocused())
        errorBox_->SetTimeout(true);
}

void NetworkSetupDialog::DoCloseErrorInfo(XObject* sender) {
    if (!errorBox_ || sender != errorBox_ || errorBox_->OwnerGroup() != this)
        return;
    AddressErrorInfo* box = errorBox_;
    errorBox_ = nullptr;
    box->SetTimeout(false);
    // The focus goes back to the button whose value was refused.
    if (refusedKind_ >= 0 && refusedKind_ < kAddressSettings && buttons_[refusedKind_].OnGetEnabled())
        OnSetFocus(&buttons_[refusedKind_]);
    else
        OnSetFocus(&dhcp_);
    refusedKind_ = -1;
    Remove(box);
    for (int32_t k : {kIPAddress, kSubnetMask, kDefaultGateway})
        buttons_[k].OnSetAddress(GetAddressProperty(k));
}

} // namespace Network
