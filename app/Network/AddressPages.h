// The address settings pages: Advanced Network Setup with its IP Address Setup and DNS Setup pages,
// and Network::SubMenuItemNetworkAddress, the row that edits one IPv4 address in four octet
// fields. Every accepted address is written at once to the binding, which applies the whole
// interface record; a refused one shows the two-second error box and the stored values again.
#pragma once

#include "app/MenuSystem/TablePages.h"
#include "app/Network/AddressEntry.h"

namespace Network {

class SubMenuItemNetworkAddress : public MenuSystem::SubMenuItem {
    JQ_CLASS(SubMenuItemNetworkAddress, MenuSystem::SubMenuItem)
public:
    SubMenuItemNetworkAddress(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void OnSetIsDisabled(bool value) override;

    // Composed from the stored octets, first octet highest.
    uint32_t OnGetAddress();
    void OnSetAddress(uint32_t value);
    int32_t OnGetAddrIndex() const { return AddrIndex_; }
    // 0 to 3 edits that octet; any other value ends editing.
    void OnSetAddrIndex(int32_t index);
    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(XSlot, OnValueSaved)

    void DoValueChanged(XObject* sender);
    void DoValueSaved(XObject* sender);
    void DoBack(XObject* sender);

    NumberSpinner* Spinner(int32_t i) { return &spinners_[i]; }
    Views::Rectangle* EditBackground() { return &editBackground_; }
    Views::Text* Separator() { return &separator_; }

private:
    Views::Rectangle editBackground_{this, 0};
    NumberSpinner spinners_[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    uint32_t Address_ = 0xFFFFFFFF;
    XSlot OnResetTimeout_{};
    Views::Text separator_{this, 0};
    uint8_t octets_[4] = {255, 255, 255, 255};
    int32_t AddrIndex_ = -1;
    XSlot OnValueSaved_{};
};

class AdvancedNetworkSetupMenu : public MenuSystem::TablePage {
    JQ_CLASS(AdvancedNetworkSetupMenu, MenuSystem::TablePage)
public:
    AdvancedNetworkSetupMenu(XObject* owner, intptr_t arg);
};

// The two address pages: an "Auto Setup" row, then address rows bound to the binding's properties.
class AddressSetupPage : public MenuSystem::TablePage {
    JQ_CLASS(AddressSetupPage, MenuSystem::TablePage)
public:
    AddressSetupPage(XObject* owner, intptr_t arg);
    void Mark() override;

    bool IsExcluded(Core::View* view) override;
    void LoadSettings() override;

    // The address rows are greyed while addresses are obtained automatically.
    void RefreshGrayout(XObject* sender = nullptr);
    // Checks and writes the address of the row that saved.
    virtual void SaveAddress(XObject*) {}
    void DoCloseErrorInfo(XObject* sender);

    SubMenuItemNetworkAddress* AddressRow(int32_t i) const { return RowAs<SubMenuItemNetworkAddress>(1 + i); }
    AddressErrorInfo* ErrorBox() const { return errorBox_; }

protected:
    void BuildAddressPage(const MenuSystem::SettingsPage& page,
                          std::span<const MenuSystem::SettingsRow> rows);
    // Each address row shows its binding property again.
    void ReloadAddresses();
    // Refuses the row's value with the text: the error box over the page.
    void Refuse(SubMenuItemNetworkAddress* row, const XStringVariant& text);
    int32_t RowIndex(XObject* sender) const;
    int32_t AddressCount() const { return RowCount - 1; }
    // The binding property of address row i.
    virtual int32_t PropertyOf(int32_t i) const { return i; }

    SubMenuItemNetworkAddress* refused_ = nullptr;

private:
    AddressErrorInfo* errorBox_ = nullptr;
};

class IPAddressSetupMenu : public AddressSetupPage {
    JQ_CLASS(IPAddressSetupMenu, AddressSetupPage)
public:
    IPAddressSetupMenu(XObject* owner, intptr_t arg);
    void SaveAddress(XObject* sender) override;

protected:
    int32_t PropertyOf(int32_t i) const override;
};

class DNSSetupMenu : public AddressSetupPage {
    JQ_CLASS(DNSSetupMenu, AddressSetupPage)
public:
    DNSSetupMenu(XObject* owner, intptr_t arg);
    void LoadSettings() override;
    void SaveAddress(XObject* sender) override;

protected:
    int32_t PropertyOf(int32_t i) const override;
};

// Reads the active interface's record into the binding. A failed read keeps no record, so
// that a later save cannot write zeros over the interface's mask, gateway and name servers.
void ReloadIfConfig();
// The binding's address property by index (0 IP address .. 4 second name server).
uint32_t GetAddressProperty(int32_t index);
void SetAddressProperty(int32_t index, uint32_t value);

} // namespace Network
