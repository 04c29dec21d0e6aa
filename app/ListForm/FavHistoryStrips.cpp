/*
 * Shows the channel browser's favourite and history strips, tunes to their tiles and edits the
 * favourite ring. The data source getters at the end build one courier per row, and a tile copies
 * it in SetData, so tuning and removing work from the focused tile's own values. Both lists tune
 * through TuneTile before handing over to CBListClass. The favourites depend on the channel table,
 * which has to hold the right ring before rows are counted or fetched, while the history reads its
 * entries from the binding.
 */
#include "app/ListForm/FavHistoryStrips.h"

#include <algorithm>

#include "app/ListForm/RowViews.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(ListForm::CBFavHistoryListCourier, "ListForm::CBFavHistoryListCourier")
JQ_CLASS_TABLE(ListForm::CBFavHistoryListItem, "ListForm::CBFavHistoryListItem")
JQ_CLASS_TABLE(ListForm::CBFavoritesList, "ListForm::CBFavoritesList")
JQ_CLASS_TABLE(ListForm::CBHistoryList, "ListForm::CBHistoryList")

namespace ListForm {

namespace {

// The browser's own keys that step on like Right.
constexpr uint16_t kStepKeys[] = {Core::KeyCode::NextPage, Core::KeyCode::NextPageAlt};

// Tunes to the focused tile of a favourites or history strip: a channel on its tuner, else
// its input (and device) unless the input lock forbids it. True when an input was selected.
bool TuneTile(CBListClass* strip) {
    auto* tile = JqCast<CBFavHistoryListItem>(strip->OnGetFocus());
    SkinBin::Wrapper* w = Binding();
    if (!tile || !w)
        return false;
    // A channel answers false even though it was tuned, so CBHistoryList::TuneAction inserts no
    // history slot for it.
    if (IsTunerType(tile->OnGetSourceType())) {
        w->SetChannel(tile->Major, tile->Minor, true, true);
        return false;
    }
    if (strip->IsInputLock(tile->SourceId))
        return false;
    // Only a CEC tile names a device, and it does so before SetSource switches to the input.
    if (tile->IsCec)
        w->HdmiCec.SetHdmiCecAddr(tile->SourceId, tile->CecAddress);
    return w->SetSource(0, tile->SourceId) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tile

XObject* CBFavHistoryListItem::SetData(XObject* data) {
    // The base class runs first, so the channel number written below replaces any text it set. A
    // courier of another class gets only the base handling.
    CBListItem::SetData(data);
    if (auto* c = JqCast<CBFavHistoryListCourier>(data)) {
        ShowMinor = c->ShowMinor;
        IsCec = c->IsCec;
        CecAddress = c->CecAddress;
        Major = c->Major;
        Minor = c->Minor;
        if (IsTunerType(OnGetSourceType()))
            OnSetText(ChannelNumberText(ShowMinor, Major, Minor));
    }
    return data;
}

XObject* CBFavHistoryListItem::GetData(XObject* data) {
    auto* c = FillCourier<CBFavHistoryListCourier>(data);
    c->ShowMinor = ShowMinor;
    c->IsCec = IsCec;
    c->CecAddress = CecAddress;
    c->Major = Major;
    c->Minor = Minor;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Favourites

CBFavoritesList::CBFavoritesList(XObject* owner, intptr_t arg) : CBListClass(owner, arg) {
    OnSetItemClass(&CBFavHistoryListItem::JqClass);
}

void CBFavoritesList::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = Binding();
    SkinBin::ChannelListData* t = ChannelTable(true);
    const int32_t shown = w ? w->OnGetCurrentCBList() : 0;
    // Strip to ring: kCBFavorites2 gives 2, kCBFavorites3 gives 3, any other strip 1. Later
    // reloads, additions and removals use this number.
    FavListNumber = shown == kCBFavorites2 ? 2 : shown == kCBFavorites3 ? 3 : 1;
    // The ring is loaded before the base class initializes, because the row count and the focus
    // row are read from the loaded channels.
    if (t)
        t->LoadFavoritesChannels(FavListNumber, w);
    CBListClass::Initialize(param);
}

int32_t CBFavoritesList::GetItemsNum() {
    return ChannelCount();
}

int32_t CBFavoritesList::GetFocusItemIndex() {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return 0;
    // An input matches on its source alone; a tuner must also match the channel, since many
    // channels share one tuner. If the ring holds 5-1 and 7-1 and 7-1 is on screen, the answer is
    // 1. Without a match it is 0.
    const int32_t source = w->GetCurrentSource(0);
    const bool tuner = IsTunerType(w->GetSourceType(source));
    for (int32_t r = 0; r < ChannelCount(); ++r) {
        const SkinBin::ChannelData* e = ChannelAt(r);
        if (!e || e->SourceId != source)
            continue;
        if (!tuner || IsCurrentChannel(e->Major, e->Minor))
            return r;
    }
    return 0;
}

XObject* CBFavoritesList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return CBListClass::HandleEvent(event);
    if (key->Code == Keys::Green || key->Code == Keys::Red) {
        if (key->Code == Keys::Green)
            AddSourceToFav();
        else
            RemoveSourcefromFav();
        // Sent for both keys whether or not the ring changed, and the key counts as handled either
        // way.
        JqSignal(OnGetFocusMove(), this);
        return this;
    }
    if (std::find(std::begin(kStepKeys), std::end(kStepKeys), key->Code) != std::end(kStepKeys)) {
        // A new Right press goes to the base class; the received event keeps its own code.
        auto* right = JqNew<Core::KeyEvent>();
        right->Code = Core::KeyCode::Right;
        right->Down = true;
        return CBListClass::HandleEvent(right);
    }
    return CBListClass::HandleEvent(event);
}

void CBFavoritesList::RefreshFavList() {
    if (SkinBin::ChannelListData* t = ChannelTable(false))
        t->LoadFavoritesChannels(FavListNumber, Binding());
    JqTrace("%s%i", u"**********  Fav List number is", GetItemsNum());
    RefreshRows();
}

void CBFavoritesList::AddSourceToFav() {
    SkinBin::Wrapper* w = Binding();
    // With an input on screen nothing is reloaded; a tuner without a current channel adds nothing
    // but still reloads the strip.
    if (!w || !IsTunerType(w->GetSourceType(w->GetCurrentSource(0))))
        return;
    const Structures::VirtualChannel* cur = w->GetCurrentChannel();
    if (cur)
        w->AddChannelToRing(FavListNumber, ChannelPair(cur->Major, cur->Minor));
    RefreshFavList();
}

void CBFavoritesList::RemoveSourcefromFav() {
    // The channel comes from the focused tile, not from the screen, so a favourite can be removed
    // without tuning to it.
    auto* tile = JqCast<CBFavHistoryListItem>(OnGetFocus());
    if (SkinBin::Wrapper* w = Binding(); tile && w)
        w->RemoveChannelFromRing(FavListNumber, ChannelPair(tile->Major, tile->Minor));
    RefreshFavList();
}

void CBFavoritesList::TuneAction(XObject* sender) {
    // The answer is dropped: only the history strip records a slot for a selected input.
    TuneTile(this);
    CBListClass::TuneAction(sender);
}

// ---------------------------------------------------------------------------------------------
// History

CBHistoryList::CBHistoryList(XObject* owner, intptr_t arg) : CBListClass(owner, arg) {
    OnSetItemClass(&CBFavHistoryListItem::JqClass);
}

void CBHistoryList::Initialize(Primitives::KeyRoutingParameter* param) {
    // Added before the base class initializes, so that GetItemsNum already counts the entry and
    // the focus on row 0 finds it.
    if (SkinBin::Wrapper* w = Binding())
        w->AddCurrentInputToHistory();
    CBListClass::Initialize(param);
}

int32_t CBHistoryList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->History.GetHistoryNum() : 0;
}

int32_t CBHistoryList::GetFocusItemIndex() {
    // The history keeps its newest entry first.
    return 0;
}

void CBHistoryList::TuneAction(XObject* sender) {
    const bool selected = TuneTile(this);
    // Only an input that was really selected gets a slot; a channel, a locked input or a failed
    // switch does not. The rows are refreshed in every case.
    if (SkinBin::Wrapper* w = Binding(); selected && w)
        w->History.InsertHistorySlot();
    CBListClass::TuneAction(sender);
    RefreshRows();
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetFavBrowserItemData(int32_t row) {
    auto* c = JqNew<CBFavHistoryListCourier>();
    c->DataIndex = row;
    SkinBin::Wrapper* w = Binding();
    const SkinBin::ChannelData* e = ChannelAt(row);
    // Without a binding or a channel at this row, the courier carries just its row index; the
    // caller still gets an object, not null.
    if (!w || !e)
        return c;
    c->Major = e->Major;
    c->Minor = ShownMinor(e);
    c->ShowMinor = e->Digital;
    c->Text = e->Name.Get();
    c->SourceType = e->SourceType;
    c->SourceId = e->SourceId;
    // A CEC device connected on the entry's source lends its name to the label; otherwise the
    // label repeats the channel name.
    if (const Structures::CECDeviceInfo* d = w->HdmiCec.IsCecDeviceConnected(e->SourceId)) {
        c->IsCec = 1;
        c->LabelText = d->Name.Get();
        c->CecAddress = d->Kind;
    } else {
        c->LabelText = e->Name.Get();
    }
    return c;
}

ListCourier* ListDataSource::GetHistoryBrowserItemData(int32_t row) {
    auto* c = JqNew<CBFavHistoryListCourier>();
    c->DataIndex = row;
    SkinBin::Wrapper* w = Binding();
    // History entries count from 1 and rows from 0, so row 0 asks for entry 1.
    const Structures::HistoryInfo* h = w ? w->History.GetHistory(row + 1) : nullptr;
    if (!h)
        return c;
    switch (h->Type) {
    case SkinBin::kHistoryRF1:
    case SkinBin::kHistoryRF2:
        // Text stays unset here, because a tuner tile writes its own from the channel numbers. If
        // the entry has no channel, both numbers stay 0.
        if (const Structures::HistoryChannelInfo* d = h->Channel) {
            c->SourceId = d->SourceId;
            c->SourceType = w->GetSourceType(d->SourceId);
            if (d->Channel) {
                c->Major = d->Channel->Major;
                c->Minor = d->Channel->Minor;
            }
            c->ShowMinor = d->Digital;
            c->LabelText = d->Name.Get();
        }
        break;
    case SkinBin::kHistoryNonRF:
        if (const Structures::HistorySourceInfo* d = h->Source) {
            c->SourceId = d->SourceId;
            c->SourceType = w->GetSourceType(d->SourceId);
            c->Text = w->GetSourceName(d->SourceId);
            c->LabelText = w->GetSourceLabel(d->SourceId);
        }
        break;
    case SkinBin::kHistoryCEC:
        if (const Structures::HistoryCECInfo* d = h->CEC) {
            c->SourceType = 5;
            c->IsCec = 1;
            c->SourceId = d->SourceId;
            // Only the low byte of the word is kept: 0x0104 would give 4.
            c->CecAddress = uint8_t(d->DeviceWord);
            c->Text = w->GetSourceName(d->SourceId);
            c->LabelText = d->Name.Get();
        }
        break;
    default:
        break;
    }
    return c;
}

} // namespace ListForm
