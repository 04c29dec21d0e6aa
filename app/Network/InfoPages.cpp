/*
 * Shows read-only connection data: the wireless status table, the details of one scanned access
 * point, the MAC addresses and the ESN. The pages read from Holder() or the wrapper when they are
 * initialized, and missing data becomes blanks or "--". DescribeConnected turns a WLAN_Info into
 * texts for both the status table and the access-point form, so their first rows share one order.
 * The red key leads from the status table to the scan list, whose selection in the holder tells
 * WirelessInformation_ApInfo which record to show.
 */
#include "app/MenuSystem/Targets.h"
#include "app/Network/InfoPages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/Network/AddressPages.h"
#include "app/Network/Common.h"
#include "app/Network/NetworkWidget.h"
#include "app/Network/Security.h"
#include "app/Network/ValueItem.h"
#include "app/Common/Events.h"
#include "app/ListForm/AccessPointLists.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/Network/ApListPages.h"
#include "app/Network/Buttons.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Common/Constants.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

JQ_CLASS_TABLE(Network::WirelessInformationMenu, "Network::WirelessInformationMenu")
JQ_CLASS_TABLE(Network::WInfo_ApInfo, "Network::WInfo_ApInfo")
JQ_CLASS_TABLE(Network::WirelessInformation_ApInfo, "Network::WirelessInformation_ApInfo")
JQ_CLASS_TABLE(Network::WirelessInformation_ApList, "Network::WirelessInformation_ApList")
JQ_CLASS_TABLE(Network::MACAddressMenu, "Network::MACAddressMenu")
JQ_CLASS_TABLE(Network::ESNDialog, "Network::ESNDialog")

namespace Network {

namespace {

// The order matters: MACAddressMenu uses the row number as the interface number, 0 for wired and 1
// for wireless.
constexpr MenuSystem::SettingsRow kMacRows[] = {
    {&Strings::SID_WIRED, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_WIRELESS, &SubMenuItemValue::JqClass, nullptr, 0},
};

using Info = WirelessInformationMenu;

// These two ids mark the rows that go through LoadOptionItem; the rest of the table carries 0 and
// gets its text straight from Fill.
constexpr int32_t kAuthenticationOption = 0x4000007;
constexpr int32_t kEncryptionOption = 0x4000008;
constexpr int32_t kLineHeight = 26;
constexpr int32_t kRedKey = Core::KeyCode::Red;
constexpr uint32_t kScanBackHelp = 0x41000;

// The rows must stand in the order of the row constants used by Fill. The first five also index
// ConnectedTexts, and the four address rows must stay together.
constexpr MenuSystem::SettingsRow kWirelessInfoTable[Info::kInfoRows] = {
    {&Strings::SID_STATUS, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_SIGNAL, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_SPEED, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_MODE, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_CHANNEL, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_NETWORK_NAME, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_AUTHENTICATION, &SubMenuItemValue::JqClass, nullptr, kAuthenticationOption},
    {&Strings::SID_ENCRYPTION, &SubMenuItemValue::JqClass, nullptr, kEncryptionOption},
    {&Strings::SID_SECURITY_KEY, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_AP_MAC_ADDRESS, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_MAC_ADDRESS, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_DHCP, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_IP_ADDRESS, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_SUBNET_MASK, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_DEFAULT_GATEWAY, &SubMenuItemValue::JqClass, nullptr, 0},
    {&Strings::SID_DNS, &SubMenuItemValue::JqClass, nullptr, 0},
};

XString Join(XString a, const char* b) {
    return JqConcatString(a, JqNewStringAnsi(b));
}

// "n Mbps".
XString Mbps(int32_t rate) {
    return JqConcatString(Join(JqNewStringInt(rate, 0), " "), Text(Strings::SID_MBPS));
}

void PlaceText(Views::Text& t, XRect bounds) {
    t.OnSetBounds(bounds);
    t.OnSetFont(MediumFont());
    t.OnSetColor(Colors::StandardTextColor);
    t.OnSetAlignV(1);
}

} // namespace

// The first byte becomes the highest: 192, 168, 1, 20 gives 0xC0A80114. The index i must be within
// the configuration's addresses; it is not checked here.
uint32_t IfAddress(const Structures::IF_Configuration* c, int32_t i) {
    const uint8_t* a = c->Addresses[i];
    return uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3];
}

// Null and empty strings both come out as "--", so callers can pass on a failed read as it is.
XString ShownValue(XString value) {
    return JqGetStringLength(value) > 0 ? value : JqNewStringAnsi("--");
}

// Gives the six texts in the order status, signal, speed, mode, channel, name. A null record
// returns the texts as first constructed. The status text is "connected" for whatever record comes
// in, so the caller decides whether that applies.
ConnectedTexts DescribeConnected(Structures::WLAN_Info* status) {
    ConnectedTexts out;
    if (!status)
        return out;
    // These are references, so the limits below are written back into the caller's record: a
    // signal of 7 is stored as 4, and a mode of 16 or more as 0. Both happen before the bytes are
    // used to look up their texts.
    uint8_t& signal = status->Bytes[2];
    uint8_t& mode = status->Bytes[3];
    signal = std::min<uint8_t>(signal, 4);
    if (mode >= 16)
        mode = 0;
    out.text[0] = Text(Strings::SID_CONNECTED);
    out.text[1] = ListForm::SignalText(signal);
    // The word counts half megabits: 108 shows as 54 Mbps. Whole-number division drops a half, so
    // 11 shows as 5.
    out.text[2] = Mbps(status->Word / 2);
    out.text[3] = ListForm::WifiModeText(mode);
    out.text[4] = JqNewStringInt(ListForm::ApChannel(status), 0);
    out.text[5] = status->Name;
    return out;
}

// ---------------------------------------------------------------------------------------------
// WirelessInformationMenu

WirelessInformationMenu::WirelessInformationMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    ItemXOffset = 20;
    BuildRows({WinIDs::WIN_ID_NetworkSetupMenu, MenuLevel, nullptr, &Strings::SID_WIRELESS_INFORMATION},
              kWirelessInfoTable);
    OnSetNextState(&WirelessInformation_ApList::JqClass);
    // The prefix tells this row from the access point's own MAC address row.
    if (MenuSystem::SubMenuItem* tv = Row(kTvMacAddress))
        tv->OnSetText(JqConcatString(JqNewStringAnsi("TV "), Text(Strings::SID_MAC_ADDRESS)));
}

XString WirelessInformationMenu::Value(int32_t row) const {
    auto* item = RowAs<SubMenuItemValue>(row);
    return item ? item->OnGetValueString() : nullptr;
}

// Null is turned into an empty string, so a row is cleared by passing either. A row that is
// missing or of another type is skipped.
void WirelessInformationMenu::SetValue(int32_t row, XString value) {
    if (auto* item = RowAs<SubMenuItemValue>(row))
        item->OnSetValueString(value ? value : JqNewStringAnsi(""));
}

// Splits one security method into the authentication and encryption values that the two option
// rows show. A method outside 0 to 6 uses entry 6 of both tables, so -1 and 9 give the same pair,
// while SecurityMethod_ keeps the number as it came.
void WirelessInformationMenu::OnSetSecurityMethod(int8_t method) {
    const int32_t index = method >= 0 && method <= 6 ? method : 6;
    Authentication_ = kAuthenticationTable[index];
    Encryption_ = kEncryptionTable[index];
    SecurityMethod_ = method;
}

// Meant for the authentication and encryption rows only: an id other than kAuthenticationOption is
// bound to the encryption value.
void WirelessInformationMenu::LoadOptionItem(MenuSystem::SubMenuItem* row) {
    auto* item = JqCast<SubMenuItemValue>(row);
    if (!item)
        return;
    const int32_t id = item->OnGetOptionType();
    // The row shows the page's value, not the binding's.
    const XRef ref = id == kAuthenticationOption
                         ? JqRef<&Info::OnGetAuthentication, &Info::OnSetAuthentication>(this)
                         : JqRef<&Info::OnGetEncryption, &Info::OnSetEncryption>(this);
    OptionChoice choice;
    // When the option cannot be read, the row keeps the text it had; the timeout slot below is set
    // either way.
    if (ReadOption(id, this, ref, choice)) {
        item->ChoiceCount = choice.count;
        item->ValueIndex = choice.index;
        item->OnSetValueString(choice.text);
    }
    item->OnSetOnResetTimeout(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
}

void WirelessInformationMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // No row holds the focus, because Up and Down scroll the whole table here instead of moving
    // between rows.
    OnSetFocus(nullptr);
    if (MenuSystem::MenuSystem* m = Controller())
        m->UpdateHelp(int32_t(kScanBackHelp),
                      JqConcatString(Join(Text(Strings::SID_AP_SCAN), ","), Text(Strings::SID_BACK)));
    Fill();
    Refresh(this);
}

// Fills the table from one status read and one interface read. A link of 1 shows everything; -1
// blanks the name and security rows as well as the radio rows; other values show "disconnected"
// but keep the name and security of the record.
void WirelessInformationMenu::Fill() {
    SkinBin::NetworkSetup* net = Holder();
    Structures::WLAN_Info* status = net ? net->WLAN_GetStatus() : nullptr;
    // A missing record counts as -1, so in the branches for other values status is known not to be
    // null.
    const int8_t link = status ? int8_t(status->LinkState) : -1;
    const XString empty = JqNewStringAnsi("");
    if (link == 1) {
        const ConnectedTexts shown = DescribeConnected(status);
        for (int32_t row : {kStatus, kSignal, kSpeed, kMode, kChannel})
            SetValue(row, shown.text[row]);
        SetValue(kApMacAddress, status->Text);
    } else {
        SetValue(kStatus, Text(Strings::SID_DISCONNECTED));
        for (int32_t row : {kSignal, kSpeed, kMode, kChannel, kApMacAddress})
            SetValue(row, empty);
    }
    if (link == -1) {
        for (int32_t row : {kNetworkName, kAuthentication, kEncryption, kSecurityKey})
            SetValue(row, empty);
    } else {
        SetValue(kNetworkName, status->Name);
        // The method comes first: the two rows loaded next show the values it sets on the page.
        OnSetSecurityMethod(ListForm::ApSecurity(status));
        LoadOptionItem(Row(kAuthentication));
        LoadOptionItem(Row(kEncryption));
        // Never the key itself.
        SetValue(kSecurityKey, JqNewStringAnsi("*********"));
    }
    // Interface 1 is the wireless one, as in MACAddressMenu.
    SetValue(kTvMacAddress, ShownValue(net ? net->LAN_GetMacAddr(1) : nullptr));
    Structures::IF_Configuration* config = net ? net->LAN_ReadIfState(1) : nullptr;
    if (!config) {
        // An interface that cannot tell shows that, not zeros as addresses.
        for (int32_t row : {kDhcp, kIPAddress, kSubnetMask, kDefaultGateway, kDns})
            SetValue(row, ShownValue(nullptr));
        return;
    }
    SetValue(kDhcp, Text(config->Mode ? Strings::SID_ENABLED : Strings::SID_DISABLED));
    // With DHCP on and no link, the addresses are left blank. With DHCP off they are shown even
    // without a link: link 0 and Mode 0 still list the configured four.
    const bool none = link != 1 && config->Mode;
    // Address i goes to the row i places after the IP address: 0 IP, 1 subnet mask, 2 gateway, 3
    // DNS. This relies on the row order of the table.
    for (int32_t i = 0; i < 4; ++i)
        SetValue(kIPAddress + i, none ? empty : AddressText(IfAddress(config, i)));
}

// Moves the rows by one line of 26; only the sign of lines counts, so a 3 still moves one line.
// The callers pass 1 for down and -1 for up.
void WirelessInformationMenu::Scroll(int32_t lines) {
    Forms::Ctrl* first = GetFirstCtrl();
    Forms::Ctrl* last = GetLastCtrl();
    if (!first || !last)
        return;
    const XRect area = GetPageArea();
    // Scrolling stops once the last row's bottom is inside the page area, or the first row's top
    // is when going up. A table that fits the area therefore does not move.
    if ((lines > 0 && last->OnGetBounds().Y2 <= area.Y2) || (lines < 0 && first->OnGetBounds().Y1 >= area.Y1))
        return;
    const int32_t shift = lines > 0 ? -kLineHeight : kLineHeight;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
        auto* c = JqCast<Forms::Ctrl>(v);
        // Children that are not controls, or that the page excludes, stay in place while the rows
        // pass.
        if (!c || IsExcluded(v))
            continue;
        const XRect r = c->OnGetBounds();
        const XRect moved = JqNewRect(r.X1, r.Y1 + shift, r.X2, r.Y2 + shift);
        c->OnSetBounds(moved);
        // A row is shown only when it lies wholly inside the area. With the area's top at 100, a
        // row moved to start at 74 is hidden rather than drawn over what is above.
        c->OnSetVisible(moved.Y1 >= area.Y1 && moved.Y2 <= area.Y2);
    }
    RefreshArrow();
}

XObject* WirelessInformationMenu::HandleEvent(Core::Event* event) {
    // A finished speed test replaces the speed that Fill took from the record. The result is
    // divided by 1024, so 20480 shows as 20 Mbps.
    if (auto* result = JqCast<Events::NetworkTestResultsEvent>(event)) {
        SetValue(kSpeed, Mbps(result->Word0 / 1024));
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    // Only presses of these three keys are consumed here; their releases and other keys go to the
    // base page.
    if (key && key->Down &&
        (key->Code == Core::KeyCode::Down || key->Code == Core::KeyCode::Up || key->Code == kRedKey)) {
        if (key->Code == kRedKey)
            EnterNextState();
        else
            Scroll(key->Code == Core::KeyCode::Down ? 1 : -1);
        ResetTimeout(this);
        return this;
    }
    return TablePage::HandleEvent(event);
}

// Opens the scan list as a page of its own, marked as coming from the menu system. The controller
// is fetched and the state built before Close; the change itself comes after it. Without a next
// class or a controller the page stays open.
void WirelessInformationMenu::EnterNextState() {
    MenuSystem::MenuSystem* m = Controller();
    if (!OnGetNextState() || !m)
        return;
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(OnGetNextState(), value);
    state->PrevClass = JqGetClass();
    Close();
    m->ChangeState(state);
}

// ---------------------------------------------------------------------------------------------
// WInfo_ApInfo, WirelessInformation_ApInfo

WInfo_ApInfo::WInfo_ApInfo(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    // These captions must keep the order of DescribeConnected's texts, since row i takes caption i
    // and text i.
    static constexpr const XStringVariant* kCaptions[ConnectedTexts::kRows] = {
        &Strings::SID_STATUS, &Strings::SID_SIGNAL,  &Strings::SID_SPEED,
        &Strings::SID_MODE,   &Strings::SID_CHANNEL, &Strings::SID_NETWORK_NAME};
    OnSetBounds(JqNewRect(0, 0, 415, 156));
    for (int32_t i = 0; i < ConnectedTexts::kRows; ++i) {
        ApInfoItem& row = rows_[i];
        // Rows are 26 apart and 25 high. The sixth, at i = 5, runs from 130 to 155 and just fits
        // the form's height of 156.
        row.OnSetBounds(JqNewRect(0, 26 * i, 415, 26 * i + 25));
        row.OnSetText(Text(*kCaptions[i]));
        Add(&row, 0);
    }
}

void WInfo_ApInfo::Mark() {
    for (ApInfoItem& row : rows_)
        JqMarkObject(&row);
    // The form keeps the record after Initialize, so it is marked along with the rows.
    JqMarkObject(record_);
    KeyRoutingForm::Mark();
}

// No parameter leaves the rows untouched. A parameter whose data is not a WLAN_Info loads a new,
// unfilled record instead, so LoadWlanInfo gets one in either case.
void WInfo_ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingForm::Initialize(param);
    if (!param)
        return;
    auto* record = JqCast<Structures::WLAN_Info>(param->Data);
    LoadWlanInfo(record ? record : JqNew<Structures::WLAN_Info>());
}

// The record is kept by pointer, not copied, and DescribeConnected may lower values in it. When it
// comes from the holder's scan list, the entry there changes too.
void WInfo_ApInfo::LoadWlanInfo(Structures::WLAN_Info* record) {
    record_ = record;
    const ConnectedTexts shown = DescribeConnected(record);
    for (int32_t i = 0; i < ConnectedTexts::kRows; ++i)
        rows_[i].OnSetValueString(shown.text[i] ? shown.text[i] : JqNewStringAnsi(""));
}

WirelessInformation_ApInfo::WirelessInformation_ApInfo(XObject* owner, intptr_t arg)
    : NetworkWidgetClass(owner, arg) {
    Add(&form_, 0);
    OnSetBounds(JqNewRect(0, 0, 470, 220));
    OnSetIsModal(false);
    OnSetPrevState(&WirelessInformation_ApList::JqClass);
    OnSetNextState(&WirelessInformation_ApList::JqClass);
    OnSetCaption(Text(Strings::SID_WIRELESS_INFORMATION));
    SetHelp({&Strings::SID_BACK}, Help::Back);
    OnSetShowWaiting(0);
    // The box is 415 by 156 (27 to 442, 45 to 201), the same size the form gave itself, so its
    // rows fit without being laid out again.
    form_.OnSetBounds(JqNewRect(27, 45, 442, 201));
    form_.OnSetEnabled(false); // read-only
}

void WirelessInformation_ApInfo::Mark() {
    JqMarkObject(&form_);
    NetworkWidgetClass::Mark();
}

void WirelessInformation_ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    SkinBin::NetworkSetup* net = Holder();
    Structures::WLAN_Info* record = nullptr;
    // The selection is checked against both the number found and the size of the array, as the
    // count alone does not bound the index. A selection of -1 or beyond either limit leaves the
    // record null, and the form then loads an unfilled one.
    if (net && net->SelectedAp >= 0 && net->SelectedAp < net->ApCount &&
        net->SelectedAp < SkinBin::NetworkSetup::kMaxAccessPoints)
        record = net->ApList[net->SelectedAp];
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    p->Data = record;
    form_.Initialize(p);
}

XObject* WirelessInformation_ApInfo::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // OK is consumed here and only restarts the timeout; otherwise the base class would get the
    // key and the next state set above could open.
    if (key && key->Down && key->Code == Core::KeyCode::Ok) {
        RestartTimeOut();
        return this;
    }
    return NetworkWidgetClass::HandleEvent(event);
}

// Opened over the media browser, the browser shows its own help as it loses the focus to this
// page: the page's Back comes back once it holds the focus.
void WirelessInformation_ApInfo::HandleFocus(bool focused) {
    NetworkWidgetClass::HandleFocus(focused);
    if (focused)
        ShowHelp();
}

void WirelessInformation_ApInfo::EnterPrevState(XObject* sender) {
    // Set before the base class changes the page, so the flag already stands when the list opens.
    // Without a holder the page still goes back.
    if (SkinBin::NetworkSetup* net = Holder())
        net->KeepScanResults = 1;
    NetworkWidgetClass::EnterPrevState(sender);
}

// ---------------------------------------------------------------------------------------------
// WirelessInformation_ApList

WirelessInformation_ApList::WirelessInformation_ApList(XObject* owner, intptr_t arg)
    : AssistedSetup_ApList(owner, arg) {
    OnSetCaption(Text(Strings::SID_WIRELESS_INFORMATION));
    OnSetPrevState(&WirelessInformationMenu::JqClass);
    OnSetNextState(&WirelessInformation_ApInfo::JqClass);
}

// ---------------------------------------------------------------------------------------------
// MACAddressMenu

MACAddressMenu::MACAddressMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows(
        {WinIDs::WIN_ID_NetworkSetupMenu, 6, &AdvancedNetworkSetupMenu::JqClass, &Strings::SID_MAC_ADDRESS},
        kMacRows);
    Resources::Bitmap* plain = JqLoadResource<Resources::Bitmap>(&Bitmaps::OptionButtonNonFocused);
    const XString back = Text(Strings::SID_BACK);
    for (int32_t i = 0; i < RowCount; ++i)
        if (MenuSystem::SubMenuItem* row = Row(i)) {
            // The focused picture is the plain one, so the focus does not make a row look
            // selectable. The help offers only Back for the same reason.
            row->OnSetFocused_Bitmap(plain);
            row->OnSetHelpString(back);
            row->OnSetHelpMask(int32_t(Help::Back));
        }
}

void MACAddressMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    SkinBin::NetworkSetup* net = Holder();
    // The row number is passed on as the interface number. Without a holder, or without an
    // address, the row shows "--".
    for (int32_t id = 0; id < 2; ++id)
        if (auto* row = RowAs<SubMenuItemValue>(id))
            row->OnSetValueString(ShownValue(net ? net->LAN_GetMacAddr(id) : nullptr));
}

// ---------------------------------------------------------------------------------------------
// ESNDialog

ESNDialog::ESNDialog(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&label_, 0);
    Add(&value_, 0);
    PlaceText(label_, JqNewRect(18, 40, 118, 60));
    label_.OnSetAutoSize(true); // the whole label, whatever the font
    label_.OnSetString(JqNewStringAnsi("Netflix ESN:"));
    PlaceText(value_, JqNewRect(18, 70, 118, 90));
    // The box above is only a starting size; the value widens to its text like the label.
    value_.OnSetAutoSize(true);
    OnSetBounds(JqNewRect(0, 0, 480, 120));
    OnSetCaption(Text(Strings::SID_ESN));
    OnSetPrevState(&MenuSystem::NetflixSetupMenu::JqClass);
}

void ESNDialog::Mark() {
    JqMarkObject(&label_);
    JqMarkObject(&value_);
    BorderWidgetClass::Mark();
}

void ESNDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->UpdateHelp(int32_t(Help::Back), Text(Strings::SID_BACK));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Read again each time the page is initialized; a missing wrapper or an empty result shows
    // "--".
    value_.OnSetString(ShownValue(w ? w->GetNetflixESN() : nullptr));
}

XObject* ESNDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && key->Code == Core::KeyCode::Ok) {
        // OK works like going back here. The constructor sets a previous page, so ClearAll runs
        // only if that was cleared afterwards.
        if (OnGetPrevState())
            EnterPrevState(this);
        else
            ClearAll(this);
        return this;
    }
    return BorderWidgetClass::HandleEvent(event);
}

} // namespace Network
