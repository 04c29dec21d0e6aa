/*
 * Edits the IPv4 addresses of the network settings, one row of four octet fields per address, and
 * moves them between the rows and the wrapper. LoadSettings reads the interface state, fills the
 * rows and greys them while automatic setup is on. In a row, Left or Right starts editing; saving
 * copies the fields into the row's octets and signals the page, whose SaveAddress maps the row to
 * a property index and stores the value or, on the IP page, may refuse it. A refusal opens an
 * error box, and closing that box reloads the address rows from the wrapper.
 */
#include "app/MenuSystem/Targets.h"
#include "app/Network/AddressPages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/Network/Buttons.h"
#include "app/Network/Common.h"
#include "app/Network/InfoPages.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

JQ_CLASS_TABLE(Network::SubMenuItemNetworkAddress, "Network::SubMenuItemNetworkAddress")
JQ_CLASS_TABLE(Network::AdvancedNetworkSetupMenu, "Network::AdvancedNetworkSetupMenu")
JQ_CLASS_TABLE(Network::AddressSetupPage, "Network::AddressSetupPage")
JQ_CLASS_TABLE(Network::IPAddressSetupMenu, "Network::IPAddressSetupMenu")
JQ_CLASS_TABLE(Network::DNSSetupMenu, "Network::DNSSetupMenu")

namespace Network {

namespace {

using MenuSystem::SettingsRow;
using MenuSystem::SubMenuItem;

constexpr int32_t kAutoSetupOption = 0x0400000A;
constexpr int32_t kEditingMask = 0x40286; // digits, Left/Right, Down, OK, Return
constexpr int32_t kShowingMask = 0x40004; // Left/Right, Return
// Left edges of the four fields, each 50 wide, which leaves gaps of 8, 10 and 8 pixels for the
// dots.
constexpr int32_t kSpinnerLeft[4] = {255, 313, 373, 431};
constexpr XPoint kErrorBoxOrigin{115, 61};

constexpr SettingsRow kAdvancedRows[] = {
    {&Strings::SID_IP_ADDRESS_SETUP, &SubMenuItem::JqClass, &IPAddressSetupMenu::JqClass, 0},
    {&Strings::SID_DNS_SETUP, &SubMenuItem::JqClass, &DNSSetupMenu::JqClass, 0},
    {&Strings::SID_MAC_ADDRESS, &SubMenuItem::JqClass, &MACAddressMenu::JqClass, 0},
};

// The order matters: row 0 is the automatic switch and address i sits in row 1 + i, with the same
// i that PropertyOf and kKinds use.
constexpr SettingsRow kIPRows[] = {
    {&Strings::SID_AUTO_NETWORK_SETUP, &MenuSystem::SubMenuItemValueSelect::JqClass, nullptr,
     kAutoSetupOption},
    {&Strings::SID_IP_ADDRESS, &SubMenuItemNetworkAddress::JqClass, nullptr, 0},
    {&Strings::SID_SUBNET_MASK, &SubMenuItemNetworkAddress::JqClass, nullptr, 0},
    {&Strings::SID_DEFAULT_GATEWAY, &SubMenuItemNetworkAddress::JqClass, nullptr, 0},
};

constexpr SettingsRow kDNSRows[] = {
    {&Strings::SID_AUTO_NETWORK_SETUP, &MenuSystem::SubMenuItemValueSelect::JqClass, nullptr,
     kAutoSetupOption},
    {&Strings::SID_PRIMARY_DNS_ADDRESS, &SubMenuItemNetworkAddress::JqClass, nullptr, 0},
    {&Strings::SID_SECONDARY_DNS_ADDRESS, &SubMenuItemNetworkAddress::JqClass, nullptr, 0},
};

// The three dots between the octet fields, one in each gap: spaces set them apart by the
// font's own widths, so that they stay in the gaps whatever font the set has.
XString SeparatorText(Resources::Font* font, int32_t left) {
    const XString dot = JqNewStringAnsi("."), space = JqNewStringAnsi(" ");
    const int32_t dotWidth = font ? font->GetTextWidth(dot, 0, 1) : 0;
    const int32_t spaceWidth = font ? font->GetTextWidth(space, 0, 1) : 0;
    // A missing font ends here too; a space of zero width would keep the loop below from
    // advancing.
    if (dotWidth <= 0 || spaceWidth <= 0)
        return JqNewStringAnsi(".           .           .");
    XString text = nullptr;
    int32_t x = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // Aims the dot's middle at the gap's middle, counted from the label's left edge. With left
        // 307, a dot 4 wide and spaces 5 wide, the targets are 0, 59 and 118, reached with no,
        // eleven and eleven spaces.
        const int32_t gap = (kSpinnerLeft[i] + 50 + kSpinnerLeft[i + 1]) / 2 - dotWidth / 2 - left;
        for (; text && x + spaceWidth <= gap; x += spaceWidth)
            text = JqConcatString(text, space);
        text = text ? JqConcatString(text, dot) : dot;
        x += dotWidth;
    }
    return text;
}

} // namespace

void ReloadIfConfig() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    w->OnSetIfConfig(w->Network.LAN_ReadIfState(w->GetCurrentLanDevId()));
}

// Takes the index that PropertyOf yields. An unknown index or an absent wrapper gives 0, which a
// row shows as 0.0.0.0.
uint32_t GetAddressProperty(int32_t index) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return 0;
    switch (index) {
    case 0:
        return uint32_t(w->OnGetIPAddress());
    case 1:
        return uint32_t(w->OnGetSubnetMask());
    case 2:
        return uint32_t(w->OnGetDefaultGateway());
    case 3:
        return uint32_t(w->OnGetDNS1());
    case 4:
        return uint32_t(w->OnGetDNS2());
    default:
        return 0;
    }
}

void SetAddressProperty(int32_t index, uint32_t value) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    switch (index) {
    case 0:
        w->OnSetIPAddress(int32_t(value));
        break;
    case 1:
        w->OnSetSubnetMask(int32_t(value));
        break;
    case 2:
        w->OnSetDefaultGateway(int32_t(value));
        break;
    case 3:
        w->OnSetDNS1(int32_t(value));
        break;
    case 4:
        w->OnSetDNS2(int32_t(value));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// SubMenuItemNetworkAddress

SubMenuItemNetworkAddress::SubMenuItemNetworkAddress(XObject* owner, intptr_t arg) : SubMenuItem(owner, arg) {
    UseOptionButtonBitmaps();
    editBackground_.OnSetBounds(JqNewRect(245, 0, 490, 25));
    editBackground_.OnSetColor(Colors::StandardOptionBgColor);
    editBackground_.OnSetVisible(false);
    Add(&editBackground_, 0);
    for (int32_t i = 0; i < 4; ++i) {
        NumberSpinner& s = spinners_[i];
        s.OnSetBounds(JqNewRect(kSpinnerLeft[i], 0, kSpinnerLeft[i] + 50, 25));
        s.OnSetOnValueChange(JqSlot<&SubMenuItemNetworkAddress::DoValueChanged>(this));
        s.OnSetOnValueSaved(JqSlot<&SubMenuItemNetworkAddress::DoValueSaved>(this));
        s.OnSetOnValueBack(JqSlot<&SubMenuItemNetworkAddress::DoBack>(this));
        Add(&s, 0);
    }
    separator_.OnSetBounds(JqNewRect(307, 3, 457, 25));
    separator_.OnSetFont(MediumFont());
    // 307 must equal the label's left edge set above, since the gaps are measured from it.
    separator_.OnSetString(SeparatorText(MediumFont(), 307));
    separator_.OnSetAlignH(0);
    separator_.OnSetAlignV(1);
    separator_.OnSetColor(Colors::StandardTextColor);
    Add(&separator_, 0);
}

void SubMenuItemNetworkAddress::Mark() {
    JqMarkObject(&editBackground_);
    for (NumberSpinner& s : spinners_)
        JqMarkObject(&s);
    JqMarkObject(&separator_);
    JqMarkSlot(OnResetTimeout_);
    JqMarkSlot(OnValueSaved_);
    SubMenuItem::Mark();
}

uint32_t SubMenuItemNetworkAddress::OnGetAddress() {
    Address_ =
        uint32_t(octets_[0]) << 24 | uint32_t(octets_[1]) << 16 | uint32_t(octets_[2]) << 8 | octets_[3];
    return Address_;
}

// Sets octets and fields together, which discards digits typed but not saved. For 0xC0A8010A and i
// = 1 the shift by 16 leaves 0xC0A8, whose low byte is 168.
void SubMenuItemNetworkAddress::OnSetAddress(uint32_t value) {
    Address_ = value;
    for (int32_t i = 0; i < 4; ++i) {
        octets_[i] = uint8_t(value >> (24 - 8 * i));
        spinners_[i].OnSetCurrent(octets_[i]);
    }
}

// Starts, moves and ends editing; an index outside 0 to 3 ends it and is stored as -1. A disabled
// row ignores the call.
void SubMenuItemNetworkAddress::OnSetAddrIndex(int32_t index) {
    if (index == AddrIndex_ || OnGetIsDisabled())
        return;
    const bool editing = index >= 0 && index <= 3;
    if (!editing && AddrIndex_ == -1)
        return;
    AddrIndex_ = editing ? index : -1;
    // A cleared field that loses the focus here signals DoBack, which writes its octet back
    // without touching the index.
    OnSetFocus(editing ? &spinners_[index] : nullptr);
    editBackground_.OnSetVisible(editing);
    const int32_t mask = editing ? kEditingMask : kShowingMask;
    // Moving between octets keeps the mask, so the help is rebuilt only when editing starts or
    // ends.
    if (mask == OnGetHelpMask())
        return;
    OnSetHelpMask(mask);
    OnSetHelpString(editing ? HelpTexts({&Strings::SID_INPUT, &Strings::SID_SELECT, &Strings::SID_CLEAR,
                                         &Strings::SID_SAVE, &Strings::SID_BACK})
                            : HelpTexts({&Strings::SID_EDIT, &Strings::SID_BACK}));
    // The page shows the help of the focused row.
    JqSignal(OnGetOnFocus(), this);
}

XObject* SubMenuItemNetworkAddress::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right)) {
        // From -1 either key starts editing at the first octet.
        const int32_t i = AddrIndex_ + (key->Code == Core::KeyCode::Left ? -1 : 1);
        // At the ends the index stays: Left on 0 gives -1, held at 0, and Right on 3 gives 4, held
        // at 3.
        OnSetAddrIndex(AddrIndex_ < 0 ? 0 : std::clamp(i, 0, 3));
        JqSignal(OnResetTimeout_, this);
        return this;
    }
    return SubMenuItem::HandleEvent(event);
}

void SubMenuItemNetworkAddress::HandleFocus(bool focused) {
    SubMenuItem::HandleFocus(focused);
    if (!focused)
        OnSetAddrIndex(-1);
}

void SubMenuItemNetworkAddress::Refresh(XObject* sender) {
    SubMenuItem::Refresh(sender);
    const XRect c = CaptionView()->OnGetBounds();
    // Ends the caption at half the row, before the octets: a row 490 wide gives 245, the left edge
    // of the edit background.
    CaptionView()->OnSetBounds(JqNewRect(c.X1, c.Y1, JqGetRectW(OnGetBounds()) / 2, c.Y2));
}

void SubMenuItemNetworkAddress::OnSetIsDisabled(bool value) {
    SubMenuItem::OnSetIsDisabled(value);
    for (NumberSpinner& s : spinners_)
        s.OnSetIsDisabled(value);
    separator_.OnSetColor(value ? Colors::DisableTextColor : Colors::StandardTextColor);
}

void SubMenuItemNetworkAddress::DoValueChanged(XObject*) {
    JqSignal(OnResetTimeout_, this);
}

void SubMenuItemNetworkAddress::DoValueSaved(XObject*) {
    // Takes all four fields, so octets changed before moving on with Left or Right are saved too.
    // The page's handler reads these octets through OnGetAddress, so they are set before the
    // signal.
    for (int32_t i = 0; i < 4; ++i)
        octets_[i] = uint8_t(spinners_[i].OnGetCurrent());
    // Editing ends before the page is told, since its answer may be to give the focus to the error
    // box.
    OnSetAddrIndex(-1);
    JqSignal(OnValueSaved_, this);
}

// Reached by Exit, by OK on a cleared field and by a cleared field losing the focus. If octet 168
// was changed to 16, the first Exit shows 168 again and editing goes on; the second finds no
// difference and ends it.
void SubMenuItemNetworkAddress::DoBack(XObject* sender) {
    auto* s = JqCast<NumberSpinner>(sender);
    const int32_t i = s ? int32_t(s - spinners_) : -1;
    if (i < 0 || i > 3 || s != &spinners_[i]) {
        OnSetAddrIndex(-1);
        return;
    }
    // A changed octet comes back first; an unchanged one ends editing (a cleared one shows again).
    if (s->OnGetCurrent() != octets_[i] || s->Cleared())
        s->OnSetCurrent(octets_[i]);
    else
        OnSetAddrIndex(-1);
}

// ---------------------------------------------------------------------------------------------
// Pages

AdvancedNetworkSetupMenu::AdvancedNetworkSetupMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_NetworkSetupMenu, 5, &MenuSystem::NetworkSetupMenu::JqClass,
               &Strings::SID_ADVANCED_NETWORK_SETUP},
              kAdvancedRows);
}

AddressSetupPage::AddressSetupPage(XObject* owner, intptr_t arg) : TablePage(owner, arg) {}

void AddressSetupPage::Mark() {
    JqMarkObject(refused_);
    JqMarkObject(errorBox_);
    TablePage::Mark();
}

void AddressSetupPage::BuildAddressPage(const MenuSystem::SettingsPage& page,
                                        std::span<const MenuSystem::SettingsRow> rows) {
    // The rows must be built before their slots are set.
    BuildRows(page, rows);
    OnValueChanged(0, JqSlot<&AddressSetupPage::RefreshGrayout>(this));
    for (int32_t i = 0; i < AddressCount(); ++i)
        if (SubMenuItemNetworkAddress* row = AddressRow(i)) {
            // Left, Right and each typed digit restart the page's time-out, so it does not run out
            // during entry.
            row->OnSetOnResetTimeout(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
            row->OnSetOnValueSaved(JqSlot<&AddressSetupPage::SaveAddress>(this));
        }
}

bool AddressSetupPage::IsExcluded(Core::View* view) {
    // The null test keeps a null view from matching while no box is open.
    return (errorBox_ && view == errorBox_) || TablePage::IsExcluded(view);
}

// Gives the address number, not the row number, or -1. A null sender is ruled out first because
// AddressRow may give null as well.
int32_t AddressSetupPage::RowIndex(XObject* sender) const {
    for (int32_t i = 0; i < AddressCount(); ++i)
        if (sender && sender == AddressRow(i))
            return i;
    return -1;
}

void AddressSetupPage::ReloadAddresses() {
    for (int32_t i = 0; i < AddressCount(); ++i)
        if (SubMenuItemNetworkAddress* row = AddressRow(i))
            row->OnSetAddress(GetAddressProperty(PropertyOf(i)));
}

void AddressSetupPage::LoadSettings() {
    ReloadIfConfig();
    TablePage::LoadSettings();
    ReloadAddresses();
    RefreshGrayout();
}

void AddressSetupPage::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Only the value 1 greys the addresses; without a wrapper they stay enabled.
    const bool automatic = w && w->OnGetAutoSetup() == 1;
    for (int32_t i = 0; i < AddressCount(); ++i)
        SetDisabled(1 + i, automatic);
}

void AddressSetupPage::Refuse(SubMenuItemNetworkAddress* row, const XStringVariant& text) {
    refused_ = row;
    if (errorBox_ && errorBox_->OwnerGroup() == this)
        Remove(errorBox_);
    errorBox_ = JqNew<AddressErrorInfo>();
    const XRect b = errorBox_->OnGetBounds();
    // Has to come before OnSetCaption: b holds the earlier width and would undo the widening.
    errorBox_->OnSetBounds(JqSetRectOrigin(b, kErrorBoxOrigin));
    errorBox_->OnSetCaption(Text(text));
    errorBox_->OnSetOnClose(JqSlot<&AddressSetupPage::DoCloseErrorInfo>(this));
    Add(errorBox_, 0);
    OnSetFocus(errorBox_);
    // The box's time-out runs while it has the focus; a page out of the focus chain starts it here.
    if (!errorBox_->IsFocused())
        errorBox_->SetTimeout(true);
}

void AddressSetupPage::DoCloseErrorInfo(XObject* sender) {
    // A late signal from a box already closed or replaced stops here.
    if (!errorBox_ || sender != errorBox_ || errorBox_->OwnerGroup() != this)
        return;
    AddressErrorInfo* box = errorBox_;
    // Cleared before the focus moves, so a second OnClose from the same box during the steps below
    // is ignored.
    errorBox_ = nullptr;
    box->SetTimeout(false);
    // The focus goes back to the refused row, or to the first row if none is held, before the box
    // is removed.
    OnSetFocus(refused_ ? static_cast<Core::View*>(refused_) : Row(0));
    Remove(box);
    refused_ = nullptr;
    // The refused value is dropped: every row shows the binding's value again.
    ReloadAddresses();
    Refresh(this);
}

IPAddressSetupMenu::IPAddressSetupMenu(XObject* owner, intptr_t arg) : AddressSetupPage(owner, arg) {
    BuildAddressPage({WinIDs::WIN_ID_NetworkSetupMenu, 6, &AdvancedNetworkSetupMenu::JqClass,
                      &Strings::SID_IP_ADDRESS_SETUP},
                     kIPRows);
}

int32_t IPAddressSetupMenu::PropertyOf(int32_t i) const {
    return i; // IP address, subnet mask, default gateway
}

void IPAddressSetupMenu::SaveAddress(XObject* sender) {
    const int32_t i = RowIndex(sender);
    if (i < 0)
        return;
    SubMenuItemNetworkAddress* row = AddressRow(i);
    const uint32_t value = row->OnGetAddress();
    constexpr AddressKind kKinds[3] = {AddressKind::IP, AddressKind::SubnetMask, AddressKind::Gateway};
    // Null means accepted. On refusal the wrapper keeps its old value, which DoCloseErrorInfo
    // later loads back into the row.
    if (const XStringVariant* refusal = AddressRefusal(kKinds[i], value)) {
        Refuse(row, *refusal);
        return;
    }
    SetAddressProperty(PropertyOf(i), value);
}

DNSSetupMenu::DNSSetupMenu(XObject* owner, intptr_t arg) : AddressSetupPage(owner, arg) {
    BuildAddressPage(
        {WinIDs::WIN_ID_NetworkSetupMenu, 6, &AdvancedNetworkSetupMenu::JqClass, &Strings::SID_DNS_SETUP},
        kDNSRows);
}

// For the second server, i = 1 gives 4, which GetAddressProperty reads with OnGetDNS2.
int32_t DNSSetupMenu::PropertyOf(int32_t i) const {
    return 3 + i; // first and second name server
}

void DNSSetupMenu::LoadSettings() {
    AddressSetupPage::LoadSettings();
    // Automatic addresses can only be switched off here.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // RefreshGrayout starts at row 1, so the automatic switch needs its own call: it is disabled
    // when setup is already manual or there is no wrapper.
    SetDisabled(0, !w || w->OnGetAutoSetup() == 0);
}

// Stores the value without the kind check of the IP page, so no refusal box opens from here.
void DNSSetupMenu::SaveAddress(XObject* sender) {
    const int32_t i = RowIndex(sender);
    if (i >= 0)
        SetAddressProperty(PropertyOf(i), AddressRow(i)->OnGetAddress());
}

} // namespace Network
