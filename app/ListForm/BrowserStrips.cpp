#include "app/ListForm/BrowserStrips.h"

#include <algorithm>

#include "app/Resources/Colors.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/NonMenuSystem/ChBrowser.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(ListForm::CBListCourier, "ListForm::CBListCourier")
JQ_CLASS_TABLE(ListForm::CBInputListCourier, "ListForm::CBInputListCourier")
JQ_CLASS_TABLE(ListForm::CBChannelListCourier, "ListForm::CBChannelListCourier")
JQ_CLASS_TABLE(ListForm::CBCECListCourier, "ListForm::CBCECListCourier")
JQ_CLASS_TABLE(ListForm::CBListItem, "ListForm::CBListItem")
JQ_CLASS_TABLE(ListForm::CBInputListItem, "ListForm::CBInputListItem")
JQ_CLASS_TABLE(ListForm::CBChannelListItem, "ListForm::CBChannelListItem")
JQ_CLASS_TABLE(ListForm::CBCECListItem, "ListForm::CBCECListItem")
JQ_CLASS_TABLE(ListForm::CBListClass, "ListForm::CBListClass")
JQ_CLASS_TABLE(ListForm::CBChannelList, "ListForm::CBChannelList")
JQ_CLASS_TABLE(ListForm::CBInputList, "ListForm::CBInputList")
JQ_CLASS_TABLE(ListForm::CBCECList, "ListForm::CBCECList")

namespace ListForm {

namespace {

// The message bar's "Input Lock" notice.
constexpr int32_t kInputLockNotice = 23;
constexpr XColor kTileBackground{0x5A, 0x5A, 0x5A, 0xB7};

XString Numbered(const char* word, int32_t n) {
    return JqConcatString(JqNewStringAnsi(word), JqNewStringInt(n, 0));
}

} // namespace

int32_t TunerSource() {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return 0;
    const int32_t current = w->GetCurrentSource(0);
    if (IsTunerType(w->GetSourceType(current)))
        return current;
    for (int32_t i = 0; i < w->GetValidSourceNum(); ++i)
        if (const int32_t id = w->GetSourceId(i); IsTunerType(w->GetSourceType(id)))
            return id;
    return current;
}

// ---------------------------------------------------------------------------------------------
// Tiles

CBListItem::CBListItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 130, 40));
    OnSetNonfocused_BackgroundColor(kTileBackground);
    OnSetFocused_BackgroundColor(kTileBackground);
    OnSetTextAlignH(0);
    CaptionView()->OnSetAlignV(0);
    icon_.OnSetBitmap(LoadBitmap(Bitmaps::BannerRF2Input));
    icon_.OnSetBounds(JqNewRect(0, 20, 30, 40));
    icon_.OnSetAutoSize(true);
    Add(&icon_, 0);
    label_.OnSetString(JqNewStringAnsi("ABC"));
    label_.OnSetColor(Colors::Black);
    label_.OnSetEllipsis(true); // a long channel name ends in "..." in its tile
    // A long input name ends in "..." beside its icon: the caption keeps the tile's width.
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    Add(&label_, 0);
}

void CBListItem::Mark() {
    JqMarkObject(&icon_);
    JqMarkObject(&label_);
    ListItem::Mark();
}

void CBListItem::OnSetLabelText(XString value) {
    LabelText_ = value;
    label_.OnSetString(value);
}

void CBListItem::OnSetSourceType(int32_t value) {
    SourceType_ = value;
    UpdateSourceImage(value);
}

void CBListItem::UpdateSourceImage(int32_t type) {
    icon_.OnSetBitmap(SourceTypeIcon(type));
}

XObject* CBListItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<CBListCourier>(data)) {
        OnSetLabelText(c->LabelText);
        OnSetSourceType(c->SourceType);
        SourceId = c->SourceId;
    }
    return data;
}

XObject* CBListItem::GetData(XObject* data) {
    return FillCourier<CBListCourier>(data);
}

void CBListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = OnGetBounds();
    icon_.OnSetBounds(JqSetRectOrigin(icon_.OnGetBounds(), XPoint{2, -1}));
    Views::Text* caption = CaptionView();
    XRect cb = caption->OnGetBounds();
    cb.X1 = icon_.OnGetBounds().X2 + 2;
    cb.X2 = JqGetRectW(b) - 3;
    // The caption takes the tile's upper half and the tails of its letters (the "y" of a French
    // tuner name) reach two pixels into the lower half, where the label's letters begin lower.
    cb.Y2 = JqGetRectH(b) / 2 + 2;
    caption->OnSetBounds(cb);
    XRect lb = JqNewRect(0, 0, JqGetRectW(b), JqGetRectH(b));
    lb.X1 = 8;
    lb.Y1 = JqGetRectH(b) / 2;
    label_.OnSetBounds(lb);
    FollowCaption(&label_, this);
}

XObject* CBInputListItem::GetData(XObject* data) {
    return FillCourier<CBInputListCourier>(data);
}

XObject* CBChannelListItem::SetData(XObject* data) {
    CBListItem::SetData(data);
    if (auto* c = JqCast<CBChannelListCourier>(data)) {
        ShowMinor = c->ShowMinor;
        Major = c->Major;
        Minor = c->Minor;
        OnSetText(ChannelNumberText(ShowMinor, Major, Minor));
    }
    return data;
}

XObject* CBChannelListItem::GetData(XObject* data) {
    auto* c = FillCourier<CBChannelListCourier>(data);
    c->ShowMinor = ShowMinor;
    c->Major = Major;
    c->Minor = Minor;
    return c;
}

XObject* CBCECListItem::SetData(XObject* data) {
    CBListItem::SetData(data);
    if (auto* c = JqCast<CBCECListCourier>(data))
        CecAddress = c->CecAddress;
    return data;
}

XObject* CBCECListItem::GetData(XObject* data) {
    auto* c = FillCourier<CBCECListCourier>(data);
    c->CecAddress = CecAddress;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Strips

CBListClass::CBListClass(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    frame_.OnSetVisible(false);
    Add(&frame_, 0);
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(kTuneDelayMs);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&CBListClass::TuneAction>(this));
    AddArrows(&prev_, Bitmaps::ChBrowserArrowLeft, JqNewRect(0, 17, 13, 27), &next_,
              Bitmaps::ChBrowserArrowRight, JqNewRect(834, 17, 847, 27));
    OnSetBounds(JqNewRect(0, 0, 847, 48));
    OnSetItemClass(&CBListItem::JqClass);
    MaxItemNum = 6;
    OnSetArrangeMode(kArrangeRow);
    OnSetItemXOffset(21);
    OnSetItemYOffset(4);
    OnSetItemInterval(5);
    OnSetDecreaseKey(Core::KeyCode::Left);
    OnSetIncreaseKey(Core::KeyCode::Right);
}

void CBListClass::Mark() {
    JqMarkObject(&frame_);
    JqMarkSlot(OnUpdateBanner_);
    JqMarkObject(&timer_);
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

void CBListClass::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = Binding();
    if (w && w->OnGetNavigation() != 0)
        OnSetOnFocusOption(JqSlot<&CBListClass::DoFocus>(this));
    else
        OnSetOnActivateOption(JqSlot<&CBListClass::TuneAction>(this));
    ListClass::Initialize(param);
}

void CBListClass::Close() {
    timer_.OnSetEnabled(false);
    ListClass::Close();
}

XObject* CBListClass::HandleEvent(Core::Event* event) {
    const bool outer = inKey_;
    inKey_ = true;
    XObject* r = ListClass::HandleEvent(event);
    inKey_ = outer;
    return r;
}

void CBListClass::InitializeItems() {
    for (Forms::Ctrl* c : Items())
        if (auto* tile = JqCast<::Button::ButtonClass>(c))
            tile->OnSetFocusFrame(&frame_);
}

void CBListClass::DoFocus(XObject*) {
    // Only the viewer's moves tune: the strip's own refocusing (on opening, after an edit or a
    // tune) lands on what is on screen already.
    if (!inKey_)
        return;
    if (!timer_.OnGetEnabled())
        timer_.OnSetEnabled(true);
    timer_.Activate();
}

void CBListClass::TuneAction(XObject*) {
    JqSignal(OnUpdateBanner_, this);
}

bool CBListClass::IsInputLock(int32_t sourceId) {
    SkinBin::Wrapper* w = Binding();
    if (!w || IsTunerType(w->GetSourceType(sourceId)) || w->OnGetInputLock() == 0)
        return false;
    if (auto* browser = JqCast<NonMenuSystem::ChBrowserDialog>(OnGetParent()))
        if (NonMenuSystem::NonMenuSystem* nms = browser->OnGetNonMenuSystem())
            nms->ShowMessage(kInputLockNotice);
    return true;
}

void CBListClass::RefreshRows() {
    const int32_t n = std::max(GetItemsNum(), 0);
    OnSetItemNum(std::min(n, MaxItemNum));
    if (ListDataSource* s = OnGetDataSource())
        s->OnSetNum(n);
    Reload();
    OnSetCurrentItemIndex(GetFocusItemIndex() + 1);
}

CBChannelList::CBChannelList(XObject* owner, intptr_t arg) : CBListClass(owner, arg) {
    OnSetItemClass(&CBChannelListItem::JqClass);
}

void CBChannelList::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = Binding();
    if (SkinBin::ChannelListData* t = ChannelTable(true); t && w)
        t->LoadGuideChannelTable(w->OnGetChannelTuningMode() == 2 && w->OnGetAntCableIn() == 0);
    CBListClass::Initialize(param);
}

int32_t CBChannelList::GetItemsNum() {
    return ChannelCount();
}

int32_t CBChannelList::GetFocusItemIndex() {
    return CurrentChannelRow(ChannelCount());
}

void CBChannelList::TuneAction(XObject* sender) {
    auto* tile = JqCast<CBChannelListItem>(OnGetFocus());
    SkinBin::ChannelData* e = tile ? ChannelAt(tile->OnGetDataIndex()) : nullptr;
    if (SkinBin::Wrapper* w = Binding(); e && w && !IsCurrentChannel(e->Major, e->Minor))
        w->SetChannel(e->Major, e->Minor, true, true);
    CBListClass::TuneAction(sender);
}

CBInputList::CBInputList(XObject* owner, intptr_t arg) : CBListClass(owner, arg) {
    OnSetItemClass(&CBInputListItem::JqClass);
}

int32_t CBInputList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->GetValidSourceNum() : 0;
}

int32_t CBInputList::GetFocusItemIndex() {
    SkinBin::Wrapper* w = Binding();
    return w ? std::max(w->GetSourceIndex(w->GetCurrentSource(0)), 0) : 0;
}

void CBInputList::TuneAction(XObject* sender) {
    auto* tile = JqCast<CBInputListItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (tile && w && tile->SourceId != w->GetCurrentSource(0) && !IsInputLock(tile->SourceId))
        w->SetSource(0, tile->SourceId);
    CBListClass::TuneAction(sender);
}

CBCECList::CBCECList(XObject* owner, intptr_t arg) : CBListClass(owner, arg) {
    OnSetItemClass(&CBCECListItem::JqClass);
}

void CBCECList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::Wrapper* w = Binding())
        w->HdmiCec.InitDevList();
    CBListClass::Initialize(param);
}

int32_t CBCECList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    return w ? std::clamp(w->HdmiCec.Count, 0, SkinBin::HdmiCecData::kSlots) : 0;
}

int32_t CBCECList::GetFocusItemIndex() {
    SkinBin::Wrapper* w = Binding();
    for (int32_t i = 0; i < GetItemsNum(); ++i)
        if (const Structures::CECDeviceInfo* d = w->HdmiCec.Devices[i]; d && d->Valid)
            return i;
    return 0;
}

void CBCECList::TuneAction(XObject* sender) {
    auto* tile = JqCast<CBCECListItem>(OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    // No test against the current source: the device may be a new one on the same input.
    if (tile && w && !IsInputLock(tile->SourceId)) {
        w->HdmiCec.SetHdmiCecAddr(tile->SourceId, tile->CecAddress);
        w->SetSource(0, tile->SourceId);
    }
    CBListClass::TuneAction(sender);
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetBrowserItemData(int32_t row) {
    auto* c = JqNew<CBListCourier>();
    c->DataIndex = row;
    c->Text = Numbered("Name", row);
    c->LabelText = Numbered("Label", row);
    c->SourceType = 1;
    return c;
}

ListCourier* ListDataSource::GetChannelBrowserItemData(int32_t row) {
    auto* c = JqNew<CBChannelListCourier>();
    c->DataIndex = row;
    // The tiles stand for the tuner the channel is received on.
    c->SourceId = TunerSource();
    if (SkinBin::Wrapper* w = Binding())
        c->SourceType = w->GetSourceType(c->SourceId);
    if (ChannelCount() < 1) {
        c->Major = -2;
        c->Minor = -2;
        c->LabelText = Text(Strings::SID_NO_PROGRAMME);
        return c;
    }
    if (const SkinBin::ChannelData* e = ChannelAt(row)) {
        c->Major = e->Major;
        c->Minor = ShownMinor(e);
        c->ShowMinor = e->Digital;
        c->LabelText = e->Name.Get();
    }
    return c;
}

ListCourier* ListDataSource::GetInputBrowserItemData(int32_t row) {
    auto* c = JqNew<CBInputListCourier>();
    c->DataIndex = row;
    if (SkinBin::Wrapper* w = Binding()) {
        c->SourceId = w->GetSourceId(row);
        c->SourceType = w->GetSourceType(c->SourceId);
        c->Text = w->GetSourceName(c->SourceId);
        c->LabelText = w->GetSourceLabel(c->SourceId);
    }
    return c;
}

ListCourier* ListDataSource::GetCECBrowserItemData(int32_t row) {
    auto* c = JqNew<CBCECListCourier>();
    c->SourceType = 5;
    c->DataIndex = row;
    SkinBin::Wrapper* w = Binding();
    const int32_t n = w ? std::clamp(w->HdmiCec.Count, 0, SkinBin::HdmiCecData::kSlots) : 0;
    const Structures::CECDeviceInfo* d = row >= 0 && row < n ? w->HdmiCec.Devices[row] : nullptr;
    if (!d)
        return c;
    c->SourceId = d->RequestedId;
    c->CecAddress = d->Kind;
    c->Text = w->GetSourceName(d->RequestedId);
    c->LabelText = d->Name.Get();
    return c;
}

} // namespace ListForm
