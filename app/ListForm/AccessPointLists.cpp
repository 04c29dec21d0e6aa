#include "app/ListForm/AccessPointLists.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(ListForm::ApCourier, "ListForm::ApCourier")
JQ_CLASS_TABLE(ListForm::RDXApCourier, "ListForm::RDXApCourier")
JQ_CLASS_TABLE(ListForm::ApRowBase, "ListForm::ApRowBase")
JQ_CLASS_TABLE(ListForm::ApItem, "ListForm::ApItem")
JQ_CLASS_TABLE(ListForm::ApItem_Protocol, "ListForm::ApItem_Protocol")
JQ_CLASS_TABLE(ListForm::RDXApItem, "ListForm::RDXApItem")
JQ_CLASS_TABLE(ListForm::ApListBase, "ListForm::ApListBase")
JQ_CLASS_TABLE(ListForm::AccessPointList, "ListForm::AccessPointList")
JQ_CLASS_TABLE(ListForm::RDXAccessPointList, "ListForm::RDXAccessPointList")

namespace ListForm {

namespace {

SkinBin::NetworkSetup* Holder() {
    SkinBin::Wrapper* w = Binding();
    return w ? &w->Network : nullptr;
}

const XStringVariant* const kSignalTexts[5] = {&Strings::SID_WEAK, &Strings::SID_WEAK, &Strings::SID_MEDIUM_U,
                                               &Strings::SID_MEDIUM_U, &Strings::SID_STRONG};

const XStringVariant* const kModeTexts[16] = {
    &Strings::SID_NONE,          &Strings::SID_WIFI_11A,      &Strings::SID_WIFI_11B,
    &Strings::SID_WIFI_11A_B,    &Strings::SID_WIFI_11G,      &Strings::SID_WIFI_11A_G,
    &Strings::SID_WIFI_11B_G,    &Strings::SID_WIFI_11A_B_G,  &Strings::SID_WIFI_11N,
    &Strings::SID_WIFI_11A_N,    &Strings::SID_UNSUPPORTED,   &Strings::SID_UNSUPPORTED,
    &Strings::SID_WIFI_11G_N,    &Strings::SID_WIFI_11A_G_N,  &Strings::SID_WIFI_11B_G_N,
    &Strings::SID_WIFI_11A_B_G_N,
};

void ColumnText(Views::Text* t, const char* sample) {
    t->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t->OnSetColor(Colors::White);
    t->OnSetAlignH(1);
    t->OnSetAlignV(1);
    t->OnSetAutoSize(true);
    t->OnSetEllipsis(true);
    t->OnSetString(JqNewStringAnsi(sample));
}

// The caption is centred when it fits its column and left-aligned when it is shortened.
void PlaceCaption(::Button::Button* row, int32_t x2) {
    Views::Text* caption = row->CaptionView();
    const int32_t h = JqGetRectH(row->OnGetBounds());
    caption->OnSetBounds(JqNewRect(0, 0, x2, h));
    Resources::Font* font = caption->OnGetFont();
    const int32_t width = font ? font->GetTextWidth(caption->OnGetString(), 0, 0) : 0;
    caption->OnSetAlignH(width <= x2 ? 1 : 0);
}

bool Empty(XString s) {
    return JqGetStringLength(s) == 0;
}

// A courier of class C for the row with what both rows take of the holder's scan result; ap is
// that result, null past the results (the row stays empty).
template <class C> C* ScanCourier(int32_t row, const Structures::WLAN_Info*& ap) {
    auto* c = JqNew<C>();
    c->DataIndex = row;
    ap = nullptr;
    SkinBin::NetworkSetup* holder = Holder();
    if (!holder || row < 0 || row >= holder->ApCount || row >= SkinBin::NetworkSetup::kMaxAccessPoints)
        return c;
    ap = holder->ApList[row];
    if (!ap)
        return c;
    c->NetworkName = ap->Name;
    c->MacAddr = ap->Text;
    c->Signal = ApSignalLevel(ap);
    c->Protocol = ApWifiMode(ap);
    return c;
}

} // namespace

uint8_t ApChannel(const Structures::WLAN_Info* ap) {
    return ap ? ap->Bytes[0] : 0;
}
uint8_t ApSignalLevel(const Structures::WLAN_Info* ap) {
    return ap ? ap->Bytes[2] : 0;
}
uint8_t ApWifiMode(const Structures::WLAN_Info* ap) {
    return ap ? ap->Bytes[3] : 0;
}
int8_t ApSecurity(const Structures::WLAN_Info* ap) {
    return ap ? int8_t(ap->Bytes[5]) : 0;
}

XString SignalText(uint32_t signal) {
    return Text(*kSignalTexts[std::min<uint32_t>(signal, 4)]);
}

XString WifiModeText(uint32_t mode) {
    return Text(*kModeTexts[mode < 16 ? mode : 0]);
}

// ---------------------------------------------------------------------------------------------
// Rows

void ApRowBase::OnSetText(XString value) {
    ListItem::OnSetText(value);
    PostRefresh();
}

void ApRowBase::OnSetNetworkName(XString value) {
    NetworkName_ = value;
    OnSetText(value);
}

ApItem::ApItem(XObject* owner, intptr_t arg) : ApRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 682, 26));
    OnSetNonfocused_BackgroundColor(Colors::StandardBgColor);
    OnSetFocused_BackgroundColor(Colors::HighlightBgColor);
    IconView()->OnSetVisible(false);
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    for (Views::Rectangle& r : separators_) {
        r.OnSetColor(Colors::MenuBgColor);
        Add(&r, 0);
    }
    ColumnText(&signal_, "WEAK");
    ColumnText(&second_, "12:23:45:56:45:67");
    ColumnText(&channel_, "12");
    Add(&signal_, 0);
    Add(&second_, 0);
    Add(&channel_, 0);
}

void ApItem::Mark() {
    for (Views::Rectangle& r : separators_)
        JqMarkObject(&r);
    JqMarkObject(&signal_);
    JqMarkObject(&second_);
    JqMarkObject(&channel_);
    ListItem::Mark();
}

void ApItem::OnSetSignal(uint8_t value) {
    Signal_ = value;
    signal_.OnSetString(SignalText(value));
}

void ApItem::OnSetChannel(uint8_t value) {
    Channel_ = value;
    channel_.OnSetString(JqNewStringInt(value, 0));
}

void ApItem::ClearColumns() {
    second_.OnSetString(nullptr);
    channel_.OnSetString(nullptr);
    signal_.OnSetString(nullptr);
}

XObject* ApItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<ApCourier>(data);
    if (!c) {
        OnSetNetworkName(nullptr);
        ClearColumns();
        return data;
    }
    OnSetNetworkName(c->NetworkName);
    second_.OnSetString(c->MacAddr);
    if (Empty(c->NetworkName) && Empty(c->MacAddr)) {
        channel_.OnSetString(nullptr);
        signal_.OnSetString(nullptr);
    } else {
        OnSetChannel(c->Channel);
        OnSetSignal(c->Signal);
    }
    return data;
}

XObject* ApItem::GetData(XObject* data) {
    auto* c = WriteCourier<ApCourier>(data);
    c->NetworkName = OnGetNetworkName();
    c->MacAddr = second_.OnGetString();
    c->Signal = Signal_;
    c->Channel = Channel_;
    return c;
}

void ApItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t h = JqGetRectH(b), w = JqGetRectW(b);
    const int32_t bars[3] = {274, 480, 550};
    for (int i = 0; i < 3; ++i)
        separators_[i].OnSetBounds(JqNewRect(bars[i], 0, bars[i] + 2, h));
    PlaceCaption(this, 274);
    // Auto-sized texts centre themselves on their bounds' middle: give each its column first.
    second_.OnSetAutoSize(false);
    channel_.OnSetAutoSize(false);
    signal_.OnSetAutoSize(false);
    second_.OnSetBounds(JqNewRect(276, 0, 480, h));
    channel_.OnSetBounds(JqNewRect(482, 0, 550, h));
    signal_.OnSetBounds(JqNewRect(552, 0, w, h));
}

ApItem_Protocol::ApItem_Protocol(XObject* owner, intptr_t arg) : ApItem(owner, arg) {
    SecondView()->OnSetString(JqNewStringAnsi("11a"));
}

void ApItem_Protocol::OnSetProtocol(uint8_t value) {
    Protocol_ = value;
    SecondView()->OnSetString(WifiModeText(value));
}

XObject* ApItem_Protocol::SetData(XObject* data) {
    auto* c = JqCast<ApCourier>(data);
    if (!c) {
        ListItem::SetData(data);
        OnSetNetworkName(nullptr);
        ClearColumns();
        return data;
    }
    ApItem::SetData(data);
    OnSetProtocol(c->Protocol);
    if (Empty(c->NetworkName) && Empty(c->MacAddr))
        SecondView()->OnSetString(nullptr);
    return data;
}

XObject* ApItem_Protocol::GetData(XObject* data) {
    auto* c = JqCast<ApCourier>(ApItem::GetData(data));
    if (c)
        c->Protocol = Protocol_;
    return c;
}

RDXApItem::RDXApItem(XObject* owner, intptr_t arg) : ApRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 440, 30));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::WiFiScanButtonFocus));
    IconView()->OnSetVisible(false);
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    bar_.OnSetMax(4);
    bar_.OnSetValue(2);
    bar_.OnSetPositionMode(1);
    bar_.OnSetVisible(false);
    ColumnText(&protocol_, "11a/b/g/n");
    lock_.OnSetBitmap(LoadBitmap(Bitmaps::LockImage));
    lock_.OnSetAlignH(1);
    lock_.OnSetAlignV(1);
    lock_.OnSetAutoSize(true);
    lock_.OnSetVisible(false);
    Add(&bar_, 0);
    Add(&protocol_, 0);
    Add(&lock_, 0);
}

void RDXApItem::Mark() {
    JqMarkObject(&bar_);
    JqMarkObject(&protocol_);
    JqMarkObject(&lock_);
    ListItem::Mark();
}

void RDXApItem::OnSetSecurity(int8_t value) {
    Security_ = value;
    if (lock_.OnGetVisible() != (value > 0))
        PostRefresh(); // the name's room follows the lock
    lock_.OnSetVisible(value > 0);
}

void RDXApItem::OnSetSignal(uint8_t value) {
    Signal_ = value;
    bar_.OnSetValue(std::min<int32_t>(value, 4));
}

void RDXApItem::OnSetProtocol(uint8_t value) {
    Protocol_ = value;
    protocol_.OnSetString(WifiModeText(value));
}

XObject* RDXApItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<RDXApCourier>(data);
    if (!c) {
        OnSetNetworkName(nullptr);
        protocol_.OnSetString(nullptr);
        bar_.OnSetVisible(false);
        OnSetSecurity(0);
        return data;
    }
    OnSetNetworkName(c->NetworkName);
    MacAddr_ = c->MacAddr;
    OnSetSecurity(c->Security);
    OnSetProtocol(c->Protocol);
    OnSetSignal(c->Signal);
    // No bars while a scan runs.
    auto* list = JqCast<Forms::Ctrl>(OwnerGroup());
    bar_.OnSetVisible(list && list->OnGetEnabled());
    if (Empty(c->NetworkName) && Empty(c->MacAddr))
        protocol_.OnSetString(nullptr);
    return data;
}

XObject* RDXApItem::GetData(XObject* data) {
    auto* c = WriteCourier<RDXApCourier>(data);
    c->NetworkName = OnGetNetworkName();
    c->MacAddr = MacAddr_;
    c->Signal = Signal_;
    c->Security = Security_;
    c->Protocol = Protocol_;
    return c;
}

void RDXApItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    // A name without the lock after it may take the lock's room, up to a gap before the protocol.
    PlaceCaption(this, lock_.OnGetVisible() ? 160 : 200);
    const XRect lock = lock_.OnGetBounds();
    lock_.OnSetBounds(JqSetRectOrigin(lock, XPoint{175, 0}));
    const int32_t px = 175 + JqGetRectW(lock) + 15;
    protocol_.OnSetAutoSize(false);
    protocol_.OnSetBounds(JqNewRect(px, 0, px + 100, h));
    const XRect bar = bar_.OnGetBounds();
    const int32_t bh = JqGetRectH(bar), bx = px + 100 + 10;
    bar_.OnSetBounds(JqNewRect(bx, (h - bh) / 2, bx + 100, (h - bh) / 2 + bh));
    // The protocol text follows the row's focus styling.
    if (protocol_.OnGetFont() != CaptionView()->OnGetFont())
        protocol_.OnSetFont(CaptionView()->OnGetFont());
    if (JqCompColor(protocol_.OnGetColor(), CaptionView()->OnGetColor()))
        protocol_.OnSetColor(CaptionView()->OnGetColor());
}

// ---------------------------------------------------------------------------------------------
// Lists

void ApListBase::SetUp(XRect bounds, XRect prev, XRect next, int32_t items, int32_t interval,
                       const XClass* itemClass, const Column (&columns)[4], XColor headerColor) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, prev, &next_, Bitmaps::OptionButtonDownArrow, next);
    for (int i = 0; i < 4; ++i) {
        Views::Text& t = headers_[i];
        t.OnSetBounds(JqNewRect(columns[i].x1, 0, columns[i].x2, 28));
        t.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
        t.OnSetColor(headerColor);
        t.OnSetAlignH(1);
        t.OnSetAlignV(1);
        t.OnSetEllipsis(true);
        t.OnSetString(Text(*columns[i].text));
        NonMenuSystem::Parts::FitAboutCentre(&t); // "Security" is wider than its column
        Add(&t, 0);
    }
    OnSetBounds(bounds);
    MaxItemNum = items;
    OnSetItemXOffset(0);
    OnSetItemYOffset(30);
    OnSetItemInterval(interval);
    OnSetItemClass(itemClass);
}

void ApListBase::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    for (Views::Text& t : headers_)
        JqMarkObject(&t);
    JqMarkSlot(OnConnectAP_);
    ListClass::Mark();
}

void ApListBase::ReInit() {
    ListClass::ReInit();
    prev_.ReInit();
    next_.ReInit();
}

void ApListBase::Initialize(Primitives::KeyRoutingParameter* param) {
    // The base's own steps (row count, focus row) do not apply: the rows come from a scan.
    KeyRoutingListForm::Initialize(param);
    BeforeRows();
    OnSetItemNum(MaxItemNum);
    OnSetDataSource(JqNew<ListDataSource>());
    SkinBin::NetworkSetup* holder = Holder();
    if (holder && holder->KeepScanResults && holder->ApCount > 0) {
        holder->KeepScanResults = 0;
        OnGetDataSource()->OnSetNum(holder->ApCount);
        return;
    }
    OnGetDataSource()->OnSetNum(MaxItemNum);
    StartScan();
}

void ApListBase::StartScan() {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->WLAN_ScanAccessPoint(nullptr);
    OnSetCurrentItemIndex(1);
    OnSetEnabled(false);
    forceReload(this);
}

int32_t ApListBase::GetScanResult() {
    SkinBin::NetworkSetup* holder = Holder();
    const int32_t n = holder ? holder->WLAN_LoadAccessPoints() : 0;
    if (!OnGetDataSource() || n < 1)
        return n;
    OnSetEnabled(true);
    OnGetDataSource()->OnSetNum(n);
    forceReload(this);
    return n;
}

void ApListBase::SelectRow(int32_t dataIndex) {
    SkinBin::NetworkSetup* holder = Holder();
    if (holder && dataIndex >= 0 && dataIndex < holder->ApCount)
        holder->SelectedAp = dataIndex;
}

constexpr ApListBase::Column kTableColumns[4] = {
    {&Strings::SID_NETWORK_NAME, 0, 274},
    {&Strings::SID_MAC_ADDRESS, 276, 480},
    {&Strings::SID_CH, 482, 550},
    {&Strings::SID_SIGNAL, 550, 682},
};

AccessPointList::AccessPointList(XObject* owner, intptr_t arg) : ApListBase(owner, arg) {
    SetUp(JqNewRect(0, 0, 710, 250), JqNewRect(690, 30, 710, 50), JqNewRect(690, 228, 710, 248), 8, 1,
          &ApItem::JqClass, kTableColumns, Colors::DialogInfoTextColor);
    OnSetOnActivateOption(JqSlot<&AccessPointList::ConnectAP>(this));
}

void AccessPointList::Mark() {
    ApListBase::Mark();
}

void AccessPointList::BeforeRows() {
    if (!ProtocolMode_)
        return;
    headers_[1].OnSetString(Text(Strings::SID_MODE));
    OnSetItemClass(&ApItem_Protocol::JqClass);
}

void AccessPointList::MoveArrows(int32_t x) {
    for (Forms::ImageIndicator* a : {&prev_, &next_})
        a->OnSetBounds(JqSetRectOrigin(a->OnGetBounds(), XPoint{x, a->OnGetBounds().Y1}));
}

void AccessPointList::StartScan() {
    ApListBase::StartScan();
    MoveArrows(OnGetBounds().X2);
}

int32_t AccessPointList::GetScanResult() {
    const int32_t n = ApListBase::GetScanResult();
    if (OnGetDataSource() && n >= 1)
        MoveArrows(690);
    return n;
}

void AccessPointList::ConnectAP(XObject* item) {
    auto* row = JqCast<ApItem>(item);
    if (!row || Empty(row->OnGetNetworkName()))
        return;
    SelectRow(row->OnGetDataIndex());
    SkinBin::NetworkSetup* holder = Holder();
    if (!Empty(PIN_) && holder) {
        auto* wps = JqNew<Structures::WPS_Connection>();
        wps->Mode = 1;
        wps->Texts[0] = row->OnGetNetworkName();
        wps->Texts[1] = PIN_;
        wps->Word = 0;
        holder->WPS_Join(wps);
        wps->Texts[1] = nullptr;
    }
    JqSignal(OnGetOnConnectAP(), this);
}

// The security heading is wider than 60: the headings around it keep a word space apart.
constexpr ApListBase::Column kFramedColumns[4] = {
    {&Strings::SID_NETWORK_NAME, 0, 150},
    {&Strings::SID_AP_SECURITY, 150, 236},
    {&Strings::SID_AP_PROTOCOL, 236, 320},
    {&Strings::SID_SIGNAL, 320, 440},
};

RDXAccessPointList::RDXAccessPointList(XObject* owner, intptr_t arg) : ApListBase(owner, arg) {
    SetUp(JqNewRect(0, 0, 460, 210), JqNewRect(420, 30, 440, 50), JqNewRect(420, 190, 440, 210), 6, 0,
          &RDXApItem::JqClass, kFramedColumns, Colors::StandardTextColor);
    OnSetWrapAround(false);
    OnSetOnActivateOption(JqSlot<&RDXAccessPointList::ConnectAP>(this));
}

void RDXAccessPointList::Mark() {
    ApListBase::Mark();
}

void RDXAccessPointList::Refresh(XObject* sender) {
    ApListBase::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    prev_.OnSetBounds(JqSetRectOrigin(prev_.OnGetBounds(), XPoint{w - 20, OnGetItemYOffset() - 4}));
    next_.OnSetBounds(JqSetRectOrigin(next_.OnGetBounds(), XPoint{w - 20, h - 16}));
}

XObject* RDXAccessPointList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down || key->Code != OnGetIncreaseKey())
        return ApListBase::HandleEvent(event);
    if (ScrollItems(+1) != 0) {
        JqSignal(OnGetFocusMove(), this);
        return this;
    }
    // The last row: the owning dialog moves the focus below the list.
    auto* owner = JqCast<Core::Group>(OwnerGroup());
    return owner ? owner->HandleEvent(event) : nullptr;
}

void RDXAccessPointList::ConnectAP(XObject* item) {
    auto* row = JqCast<RDXApItem>(item);
    if (!row || Empty(row->OnGetNetworkName()))
        return;
    SelectRow(row->OnGetDataIndex());
    SelectedSecurity = row->OnGetSecurity();
    SelectedNetworkName = row->OnGetNetworkName();
    SkinBin::NetworkSetup* holder = Holder();
    if (SelectedSecurity == 0 && holder) {
        auto* join = JqNew<Structures::WLAN_Connection>();
        join->Security = 0xFF; // the access point decides
        join->Flag = 0;
        join->Name = SelectedNetworkName;
        holder->WLAN_JoinNetwork(join);
    }
    JqSignal(OnGetOnConnectAP(), this);
}

// ---------------------------------------------------------------------------------------------
// The rows: the holder's scan results; beyond them, empty rows.

ListCourier* ListDataSource::GetApItemData(int32_t row) {
    const Structures::WLAN_Info* ap = nullptr;
    auto* c = ScanCourier<ApCourier>(row, ap);
    if (ap)
        c->Channel = ApChannel(ap);
    return c;
}

ListCourier* ListDataSource::GetRDXApItemData(int32_t row) {
    const Structures::WLAN_Info* ap = nullptr;
    auto* c = ScanCourier<RDXApCourier>(row, ap);
    if (ap)
        c->Security = ApSecurity(ap);
    return c;
}

} // namespace ListForm
