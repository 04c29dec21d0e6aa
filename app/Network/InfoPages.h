// The read-only network screens: the wireless information page (sixteen rows of connection,
// security and address data), the MAC address page (wired and wireless) and the streaming
// service's device-identifier box. A value the set cannot read shows as "--", never as a
// made-up address or zeros, and the security key is never shown.
#pragma once

#include "app/MenuSystem/TablePages.h"
#include "app/Network/ApListPages.h"
#include "app/Network/ScanDialog.h"
#include "app/NonMenuSystem/Widgets.h"

namespace Network {

// The text shown for a value: "--" when it could not be read.
XString ShownValue(XString value);
// The i-th address of an interface's configuration (IP address, subnet mask, gateway, DNS).
uint32_t IfAddress(const Structures::IF_Configuration* c, int32_t i);

// The first six rows of a connected status (Status, Signal, Speed, Mode, Channel, Network Name);
// a signal level above 4 is stored back into the record as 4 and modes of 16 or more as 0.
struct ConnectedTexts {
    static constexpr int32_t kRows = 6;
    XString text[kRows]{};
};
ConnectedTexts DescribeConnected(Structures::WLAN_Info* status);

class WirelessInformationMenu : public MenuSystem::TablePage {
    JQ_CLASS(WirelessInformationMenu, MenuSystem::TablePage)
public:
    // The rows in page order.
    enum InfoRow : int32_t {
        kStatus,
        kSignal,
        kSpeed,
        kMode,
        kChannel,
        kNetworkName,
        kAuthentication,
        kEncryption,
        kSecurityKey,
        kApMacAddress,
        kTvMacAddress,
        kDhcp,
        kIPAddress,
        kSubnetMask,
        kDefaultGateway,
        kDns,
        kInfoRows
    };

    WirelessInformationMenu(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Opens the list of access points in reach.
    void EnterNextState();
    // The row's option label for the page's value (rows with an option id).
    void LoadOptionItem(MenuSystem::SubMenuItem* row);

    int8_t OnGetSecurityMethod() const { return SecurityMethod_; }
    // Authentication and Encryption follow from the method's row of the security tables.
    void OnSetSecurityMethod(int8_t method);
    int32_t OnGetAuthentication() const { return Authentication_; }
    void OnSetAuthentication(int32_t v) { Authentication_ = v; }
    int32_t OnGetEncryption() const { return Encryption_; }
    void OnSetEncryption(int32_t v) { Encryption_ = v; }

    XString Value(int32_t row) const;

private:
    void Fill();
    void SetValue(int32_t row, XString value);
    // Moves the rows by whole lines; no row has the focus on this page.
    void Scroll(int32_t lines);

    int8_t SecurityMethod_ = 0;
    int32_t Authentication_ = 0;
    int32_t Encryption_ = 0;
};

// One access point's details, read-only: the first six rows of the wireless information page.
class WInfo_ApInfo : public Primitives::KeyRoutingForm {
    JQ_CLASS(WInfo_ApInfo, Primitives::KeyRoutingForm)
public:
    WInfo_ApInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void LoadWlanInfo(Structures::WLAN_Info* record);

    ApInfoItem* Row(int32_t i) { return &rows_[i]; }
    Structures::WLAN_Info* Record() const { return record_; }

private:
    ApInfoItem rows_[ConnectedTexts::kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Structures::WLAN_Info* record_ = nullptr;
};

class WirelessInformation_ApInfo : public NetworkWidgetClass {
    JQ_CLASS(WirelessInformation_ApInfo, NetworkWidgetClass)
public:
    WirelessInformation_ApInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Back to the list, which shows the same access points again without a scan.
    void EnterPrevState(XObject* sender) override;

    WInfo_ApInfo* Form() { return &form_; }

private:
    WInfo_ApInfo form_{this, 0};
};

// The access points in reach, from the wireless information page; OK shows one's details.
class WirelessInformation_ApList : public AssistedSetup_ApList {
    JQ_CLASS(WirelessInformation_ApList, AssistedSetup_ApList)
public:
    WirelessInformation_ApList(XObject* owner, intptr_t arg);
};

class MACAddressMenu : public MenuSystem::TablePage {
    JQ_CLASS(MACAddressMenu, MenuSystem::TablePage)
public:
    MACAddressMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class ESNDialog : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(ESNDialog, NonMenuSystem::BorderWidgetClass)
public:
    ESNDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    Views::Text* LabelView() { return &label_; }
    Views::Text* ValueView() { return &value_; }

private:
    Views::Text label_{this, 0};
    Views::Text value_{this, 0};
};

} // namespace Network
