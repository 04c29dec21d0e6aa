// The network setup dialog of the root menu tree (the DHCP choice and the five addresses of the
// active interface) and the four-octet dialog that edits one address. Every accepted address is
// written at once to the binding; a refused one shows the two-second error box.
#pragma once

#include "app/Controls/ButtonSpinner.h"
#include "app/Network/AddressEntry.h"
#include "app/Network/Buttons.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace Network {

// The five settings of the dialog, in button order.
enum AddressSetting : int32_t {
    kIPAddress,
    kSubnetMask,
    kDefaultGateway,
    kFirstDNS,
    kSecondDNS,
    kAddressSettings
};

class RDXNumberSpinner : public OctetField {
    JQ_CLASS(RDXNumberSpinner, OctetField)
public:
    RDXNumberSpinner(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
};

class IPConfigDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(IPConfigDialog, NonMenuSystem::RDXWidgetClass)
public:
    IPConfigDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;

    uint32_t OnGetAddress();
    void OnSetAddress(uint32_t value);
    BUTTON_STORED(XSlot, OnValueSaved)
    int32_t AddressKind = kIPAddress;

    void DoActivate(XObject* sender);
    void DoBack(XObject* sender);

    RDXNumberSpinner* Octet(int32_t i) { return &spinners_[i]; }

private:
    RDXNumberSpinner spinners_[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text dots_[3]{{this, 0}, {this, 0}, {this, 0}};
    uint8_t octets_[4] = {255, 255, 255, 255};
    uint32_t Address_ = 0xFFFFFFFF;
    XSlot OnValueSaved_{};
};

class NetworkSetupDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(NetworkSetupDialog, NonMenuSystem::RDXWidgetClass)
public:
    NetworkSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    void SetDHCP(XObject* sender);
    void RefreshGrayout();
    void DoActivate(XObject* sender);
    void SaveAddress(XObject* sender);
    void DoCloseErrorInfo(XObject* sender);

    SkinBin::CheckBoxWithCaption* DhcpCheckBox() { return &dhcp_; }
    IPAddressButton* AddressButton(int32_t kind) { return &buttons_[kind]; }
    SkinBin::Button* OkButton() { return &ok_; }
    AddressErrorInfo* ErrorBox() const { return errorBox_; }

private:
    void MoveFocus(bool forward);

    SkinBin::CheckBoxWithCaption dhcp_{this, 0};
    IPAddressButton buttons_[kAddressSettings]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text labels_[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    SkinBin::Button ok_{this, 0};
    AddressErrorInfo* errorBox_ = nullptr;
    int32_t refusedKind_ = -1;
};

} // namespace Network
