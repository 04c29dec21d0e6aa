// The wireless access points on screen: Network::WirelessScanDialog, the framed dialog that scans,
// lists what it found and goes on to the key or WPS PIN entry for the chosen one; and
// Network::ApInfo with its rows Network::ApInfoItem, the form of one access point (name,
// authentication, encryption, key) that the wizard pages embed and that builds the join request.
#pragma once

#include "app/ListForm/AccessPointLists.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/Network/FramedDialogs.h"
#include "app/Network/Security.h"
#include "app/Controls/Primitives.h"

namespace Structures {
class WLAN_Info;
class WLAN_Connection;
} // namespace Structures

namespace Network {

class NoApFound;

class WirelessScanDialog : public RDXNetworkWidgetClass {
    JQ_CLASS(WirelessScanDialog, RDXNetworkWidgetClass)
public:
    WirelessScanDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void EnterNextState(XObject* sender) override;
    // Stops the scan first.
    void DoCancel() override;

    void ConfigScan(bool scanning);
    void ScanTimeout(XObject* sender);
    void ShowNoApFound(bool show);
    // The list's choice: the key or PIN entry, or the status screen for an open network.
    void DoSelectAP(XObject* sender);

    ListForm::RDXAccessPointList* AccessPointList() { return &list_; }
    NoApFound* NoApFoundView() const { return box_; }
    // 1 from the WPS PIN page, else a join with a key.
    int32_t ScanMode = 0;

private:
    ListForm::RDXAccessPointList list_{this, 0};
    NoApFound* box_ = nullptr;
};

class ApInfoItem : public MenuSystem::SubMenuItemValue {
    JQ_CLASS(ApInfoItem, MenuSystem::SubMenuItemValue)
public:
    ApInfoItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetValueString(XString value) override;

    // One choice on or back, wrapping; written through RefValue; nothing on a greyed row.
    void ToggleOption(bool forward);

    uint16_t ToggleIncreaseKey = Core::KeyCode::Right;
    uint16_t ToggleDecreaseKey = Core::KeyCode::Left;
    XSlot OnGetOnValueChanged() const { return OnValueChanged_; }
    void OnSetOnValueChanged(XSlot value) { OnValueChanged_ = value; }
    XRef OnGetRefValue() const { return RefValue_; }
    void OnSetRefValue(XRef value) { RefValue_ = value; }

private:
    XSlot OnValueChanged_{};
    XRef RefValue_{};
};

class ApInfo : public Primitives::KeyRoutingForm {
    JQ_CLASS(ApInfo, Primitives::KeyRoutingForm)
public:
    ApInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    // Shows the parameter's access point (a blank one, method 4, without a record).
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void LoadWlanInfo(Structures::WLAN_Info* info);
    void LoadOptionItem(ApInfoItem* row);

    // The pair's method (stored too); setting one sets the pair.
    int8_t OnGetSecurityMethod();
    void OnSetSecurityMethod(int8_t method);
    int32_t OnGetAuthentication() const { return Authentication_; }
    // A new authentication brings the encryption that goes with it.
    void OnSetAuthentication(int32_t value);
    int32_t OnGetEncryption() const { return Encryption_; }
    // Without encryption the key row is greyed out.
    void OnSetEncryption(int32_t value);
    int32_t OnGetKeyID() const { return KeyID_; }
    void OnSetKeyID(int32_t value) { KeyID_ = value; }

    // A disabled form only shows: every row is greyed out.
    bool OnGetIsDisabled() const { return disabled_; }
    void OnSetIsDisabled(bool value);

    Structures::WLAN_Connection* GetConnection();
    // 1 taken, 2 name too long, 3 key refused; applies to the focused row.
    int32_t UpdateLabel(XString text);
    bool IsKeyHex(XString key) const { return Network::IsKeyHex(key); }
    bool CheckKey(XString key) { return Network::CheckKey(OnGetSecurityMethod(), key); }

    // The name and key rows ask the access-point page for the key pad.
    void DoActivate(XObject* sender);
    void DoFocus(XObject* sender);

    XSlot OnGetOnResetTimeout() const { return OnResetTimeout_; }
    void OnSetOnResetTimeout(XSlot value) { OnResetTimeout_ = value; }
    XSlot OnGetOnFocus() const { return OnFocus_; }
    void OnSetOnFocus(XSlot value) { OnFocus_ = value; }

    ApInfoItem* NetworkNameItem() { return &rows_[0]; }
    ApInfoItem* AuthenticationItem() { return &rows_[1]; }
    ApInfoItem* EncryptionItem() { return &rows_[2]; }
    ApInfoItem* SecurityKeyItem() { return &rows_[3]; }
    ApInfoItem* KeyIdItem() { return &rows_[4]; }
    Structures::WLAN_Info* ApRecord() const { return ApRecord_; }
    XString KeyPhrase() const { return KeyPhrase_; }
    // Drops the typed key (after the join).
    void ForgetKey() { KeyPhrase_ = nullptr; }

private:
    int8_t SecurityMethod_ = Method::Wpa2Aes;
    ApInfoItem rows_[5]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    XSlot OnResetTimeout_{};
    Structures::WLAN_Info* ApRecord_ = nullptr;
    XStringField KeyPhrase_{};
    int32_t Authentication_ = 0;
    int32_t Encryption_ = 0;
    int32_t KeyID_ = 0;
    XSlot OnFocus_{};
    bool disabled_ = false;
};

} // namespace Network
