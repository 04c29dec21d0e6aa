/*
 * Lists the media wrapper's folders and files, with a variant for background music. The data
 * source wraps each MediaItem in a courier, and SetData passes it to a row control, which keeps a
 * reference to that same item. Focusing a new row restarts a delay timer, and its expiry starts a
 * preview. Metadata loads as a chain with one request open at a time: LoadItemMetadata sends one,
 * the MetadataReadyEvent stores the result and triggers the next, and MetadataPending guards the
 * gap between. IsLoaded holds back previews until the rows have been filled.
 */
#include "app/ListForm/MediaContentLists.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Font.h"

#include <cstdio>

JQ_CLASS_TABLE(ListForm::MediaContentListItemCourier, "ListForm::MediaContentListItemCourier")
JQ_CLASS_TABLE(ListForm::MediaListItem, "ListForm::MediaListItem")
JQ_CLASS_TABLE(ListForm::MediaContentListItem, "ListForm::MediaContentListItem")
JQ_CLASS_TABLE(ListForm::BGMListItem, "ListForm::BGMListItem")
JQ_CLASS_TABLE(ListForm::MediaContentList, "ListForm::MediaContentList")
JQ_CLASS_TABLE(ListForm::BGMList, "ListForm::BGMList")

namespace ListForm {

void MediaContentListItemCourier::Mark() {
    // Keeps the item alive while the courier is the one holding it, between the data source and
    // SetData.
    JqMarkObject(MediaItem);
    ListCourier::Mark();
}

// ---------------------------------------------------------------------------------------------
// Rows

MediaListItem::MediaListItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    const XRect b = CaptionView()->OnGetBounds();
    // The right edge never falls left of 30, so a caption that ended at 20 gets width 0 and not a
    // negative one.
    CaptionView()->OnSetBounds(JqNewRect(30, b.Y1, b.X2 > 30 ? b.X2 : 30, b.Y2));
    CaptionView()->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    OnSetTextAlignH(0);
    CaptionView()->OnSetAlignV(0);
}

void MediaListItem::Mark() {
    JqMarkObject(MediaItem);
    ListItem::Mark();
}

XObject* MediaListItem::SetData(XObject* data) {
    // Must come first: it writes the courier's Text, which EntryCourier leaves unset, and the
    // item's title below then replaces it.
    ListItem::SetData(data);
    auto* c = JqCast<MediaContentListItemCourier>(data);
    if (c && c->MediaItem) {
        MediaItem = c->MediaItem;
        OnSetText(MediaItem->Title);
        OnSetIsDisabled(false);
        OnSetIsFolder(MediaItem->Type == Media::MediaItem::kFolder);
    }
    return data;
}

XObject* MediaListItem::GetData(XObject* data) {
    auto* c = WriteCourier<MediaContentListItemCourier>(data);
    c->MediaItem = MediaItem;
    c->IsDisabled = OnGetIsDisabled();
    return c;
}

// Copies the result into the row's own item, which may be a different object from the one in the
// event. The Flag set here is what stops LoadMetadata from asking again.
void MediaListItem::UpdateMetadata(Media::MediaItem* item) {
    if (!item || !MediaItem)
        return;
    MediaItem->Flag = 1; // loaded
    MediaItem->Thumb = item->Thumb;
    MediaItem->Metadata = item->Metadata;
}

// True means a request went out and a reply is to be awaited. A folder, a row without an item and
// an item already loaded give false, so the caller moves on to the next row.
bool MediaListItem::LoadMetadata() {
    if (!MediaItem || MediaItem->Flag || IsFolder)
        return false;
    Media::TheWrapper()->RequestMetadata(OnGetDataIndex());
    return true;
}

MediaContentListItem::MediaContentListItem(XObject* owner, intptr_t arg) : MediaListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 336, 26));
    OnSetText(JqNewStringAnsi("Folder or File Name"));
    OnSetFocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    OnSetNonfocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    OnSetDefault_TextFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    OnSetDisabled_TextFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::EPG_ChanButtonFocus));
    OnSetFocused_TextColor(Colors::White);
    OnSetNonfocused_TextColor(Colors::White);
    OnSetDefault_TextColor(Colors::White);
    folder_.OnSetBitmap(LoadBitmap(Bitmaps::MediaPlayerListFolderBlue));
    folder_.OnSetAutoSize(true);
    folder_.OnSetVisible(false);
    Add(&folder_, 0);
    // The caption keeps a fixed width and long titles end in an ellipsis; with automatic sizing
    // the view would grow with the text.
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
}

void MediaContentListItem::Mark() {
    // The icon is a member, but what it refers to, such as its bitmap, is reached by the collector
    // through this line.
    JqMarkObject(&folder_);
    MediaListItem::Mark();
}

// Keeps the icon in step with the flag. Controls are recycled, so a row that showed a folder has
// to hide it again for a file.
void MediaContentListItem::OnSetIsFolder(bool value) {
    MediaListItem::OnSetIsFolder(value);
    folder_.OnSetVisible(value);
}

void MediaContentListItem::UpdateMetadata(Media::MediaItem* item) {
    // Runs first, because the test below looks at the metadata that this call has just stored.
    // Only music and video metadata lead to a redraw.
    MediaListItem::UpdateMetadata(item);
    if (!IsFolder && MediaItem &&
        (JqCast<Media::MusicMetadata>(MediaItem->Metadata) ||
         JqCast<Media::VideoMetadata>(MediaItem->Metadata)))
        InvalidateView();
}

void MediaContentListItem::Refresh(XObject* sender) {
    MediaListItem::Refresh(sender);
    const XRect icon = folder_.OnGetBounds();
    const int32_t iw = JqGetRectW(icon), ih = JqGetRectH(icon);
    // Centres the icon vertically: in a row 26 high, an icon 16 high starts at 5.
    const int32_t y = (JqGetRectH(OnGetBounds()) - ih) / 2;
    folder_.OnSetBounds(JqNewRect(8, y, 8 + iw, y + ih));
    const XRect b = CaptionView()->OnGetBounds();
    // The space for the icon is kept even while it is hidden, so file titles line up with folder
    // titles. An icon 20 wide puts the text at 32.
    const int32_t x = 8 + iw + 4;
    CaptionView()->OnSetBounds(JqNewRect(x, 1, std::max(x, b.X2), 1 + JqGetRectH(b)));
}

// For example, 3725 seconds give 01:02:05. Hours wrap at 100 to stay at two digits, so the text is
// 8 characters long and fits the buffer. A negative value gives a null string.
XString MediaContentListItem::FormatDuration(int32_t seconds) {
    if (seconds < 0)
        return nullptr;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 100, seconds % 3600 / 60,
                  seconds % 60);
    return JqNewStringAnsi(text);
}

// ---------------------------------------------------------------------------------------------
// The content list

MediaContentList::MediaContentList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    // The timers are only configured here. DoFocus starts PlayTimer and HandleEvent starts
    // ThumbTimer; both handlers switch their timer off again.
    PlayTimer.OnSetBegin(kPlayDelay);
    PlayTimer.OnSetPeriod(0);
    PlayTimer.OnSetOnTrigger(JqSlot<&MediaContentList::StartToPlay>(this));
    ThumbTimer.OnSetBegin(kThumbPause);
    ThumbTimer.OnSetPeriod(0);
    ThumbTimer.OnSetOnTrigger(JqSlot<&MediaContentList::StartRetrieveThumb>(this));
    AddArrows(&PrevArrow, Bitmaps::EPG_ListScrollUp, JqNewRect(0, 0, 16, 10), &NextArrow,
              Bitmaps::EPG_ListScrollDown, JqNewRect(0, 0, 16, 10));
    OnSetBounds(JqNewRect(0, 0, 336, 228));
    OnSetItemClass(&MediaContentListItem::JqClass);
    OnSetPageUpKey(Core::KeyCode::ChannelUp);
    OnSetPageDownKey(Core::KeyCode::ChannelDown);
    OnSetWrapAround(true);
    // Set here because each control receives its slots when it is made, which happens later, in
    // Initialize.
    OnSetOnActivateOption(DoOnActivateSlot());
    OnSetOnFocusOption(DoFocusSlot());
}

void MediaContentList::Mark() {
    JqMarkObject(LastItemCtrl);
    JqMarkObject(&PlayTimer);
    JqMarkObject(&PrevArrow);
    JqMarkObject(&NextArrow);
    JqMarkObject(&ThumbTimer);
    ListClass::Mark();
}

void MediaContentList::ReInit() {
    ListClass::ReInit();
    PrevArrow.ReInit();
    NextArrow.ReInit();
}

int32_t MediaContentList::GetItemsNum() {
    return Media::TheWrapper()->GetMediaItemCount();
}

void MediaContentList::Initialize(Primitives::KeyRoutingParameter* param) {
    // Calls the grandparent and skips ListClass::Initialize: this method sizes the pool from the
    // list's height and makes its own data source, and the base version would do that set-up in
    // its own way.
    Primitives::KeyRoutingListForm::Initialize(param);
    const int32_t n = GetItemsNum();
    if (n < 1) {
        OnSetItemNum(0);
        PrevArrow.OnSetVisible(false);
        NextArrow.OnSetVisible(false);
        // While the list is hidden, HandleEvent swallows key presses other than the exit and close
        // keys.
        OnSetVisible(false);
        OnSetFocus(nullptr);
        JqTrace("%s%i", u">>>>>MediaContentList.Initialize() : No Media Item Found ", n);
        MainApp::TheMessageAgent()->Send(Constants::MSG_NO_MEDIA_FILES, nullptr);
        return;
    }
    OnSetVisible(true);
    PrevArrow.OnSetVisible(true);
    NextArrow.OnSetVisible(true);
    // PreviewIndex names a row of the old content, so a running preview ends before the rows are
    // replaced.
    if (IsPreviewStarted) {
        Media::TheWrapper()->RequestStop();
        IsPreviewStarted = false;
    }
    // A throwaway control, made only to read the height of the item class. It is never added to
    // the list and is left to the collector.
    auto* probe = JqCast<Forms::Ctrl>(JqNewObjectIndirect(OnGetItemClass(), 0));
    const int32_t itemHeight = probe ? JqGetRectH(probe->OnGetBounds()) : 0;
    const int32_t step = itemHeight + OnGetItemInterval();
    // Only whole rows count: a height of 228 with items of 26 and no interval gives 8. A step of 0
    // would divide by zero and gives no controls instead.
    MaxItemNum = step > 0 ? JqGetRectH(OnGetBounds()) / step : 0;
    OnSetItemNum(std::min(MaxItemNum, n));
    // A new object each time, because OnSetDataSource does nothing for the source it already holds
    // and would skip the reload.
    auto* source = JqNew<ListDataSource>();
    OnSetDataSource(source);
    source->OnSetNum(n);
    source->OnSetFolder(Media::TheWrapper()->OnGetBrowseCurrent());
    OnSetCurrentItemIndex(1);
    // No row has index -1, so the first focus counts as a change even on row 0.
    PrevFocusedItemIndex = -1;
    PreviewIndex = -1;
    MetadataPending = false;
    const int32_t last = OnGetItemNum();
    // The last shown control, not the last one made: with 8 in the pool and 5 rows this is
    // Items()[4].
    auto* lastCtrl = last >= 1 && size_t(last) <= Items().size()
                         ? JqCast<MediaContentListItem>(Items()[size_t(last - 1)])
                         : nullptr;
    // The pool outlives the content, so the control marked last time loses the mark when the
    // number of rows changes.
    if (LastItemCtrl && LastItemCtrl != lastCtrl)
        LastItemCtrl->IsLast = false;
    if (lastCtrl)
        lastCtrl->IsLast = true;
    LastItemCtrl = lastCtrl;
}

void MediaContentList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    const int32_t w = JqGetRectW(OnGetBounds()), h = JqGetRectH(OnGetBounds());
    // Both arrows sit side by side at the bottom right. In a list of 336 by 228 they start at x
    // 296 and 316, with y 214.
    PrevArrow.OnSetBounds(JqSetRectOrigin(PrevArrow.OnGetBounds(), XPoint{w - 40, h - 14}));
    NextArrow.OnSetBounds(JqSetRectOrigin(NextArrow.OnGetBounds(), XPoint{w - 20, h - 14}));
}

void MediaContentList::Close() {
    ListClass::Close();
    ThumbTimer.OnSetEnabled(false);
}

void MediaContentList::forceReload(XObject* sender) {
    ListClass::forceReload(sender);
    if (!OnGetFocus())
        return;
    // Opens the gate in DoFocus. The focus slot is then posted to run later, so the row focused
    // before loading still gets its selection and preview delay.
    IsLoaded = true;
    JqPostSignal(DoFocusSlot());
    if (LoadMetadataEnable)
        JqPostSignal(JqSlot<&MediaContentList::LoadItemMetadata>(this));
}

namespace {
MediaPlayer::MediaListViewTemplate* ListView(MediaContentList* list) {
    // Null when the parent is of another class; the callers then do nothing.
    return JqCast<MediaPlayer::MediaListViewTemplate>(list->OnGetParent());
}
} // namespace

void MediaContentList::DoOnActivate(XObject*) {
    auto* row = JqCast<MediaContentListItem>(OnGetFocus());
    if (MediaPlayer::MediaListViewTemplate* owner = row ? ListView(this) : nullptr)
        owner->DoItemActivate(row);
}

void MediaContentList::DoFocus(XObject*) {
    auto* row = JqCast<MediaContentListItem>(OnGetFocus());
    if (!row)
        return;
    // The focus slot also fires when data scrolls under a control that keeps the focus, so the
    // data index is compared and not the control. Repeated signals for the same row neither select
    // it again nor restart the delay.
    if (IsLoaded && row->OnGetDataIndex() != PrevFocusedItemIndex) {
        PrevFocusedItemIndex = row->OnGetDataIndex();
        UpdateGroupInfo();
        if (IsPlayOnFocus) {
            Media::TheWrapper()->SelectMediaItem(row->OnGetDataIndex());
            // Started again on every focus change: quick scrolling starts nothing.
            PlayTimer.OnSetEnabled(false);
            PlayTimer.OnSetEnabled(true);
        }
    }
    // Runs for repeated signals and before loading too, unlike the group information above.
    UpdateContentInfo();
}

void MediaContentList::UpdateGroupInfo() {
    if (MediaPlayer::MediaListViewTemplate* owner = OnGetFocus() ? ListView(this) : nullptr)
        owner->UpdateMediaInfo();
}

void MediaContentList::UpdateContentInfo() {
    if (MediaPlayer::MediaListViewTemplate* owner = OnGetFocus() ? ListView(this) : nullptr)
        owner->UpdateContentInfo();
}

void MediaContentList::StartToPlay(XObject*) {
    // Switched off before anything else, since the method returns from several places.
    PlayTimer.OnSetEnabled(false);
    auto* row = JqCast<MediaContentListItem>(OnGetFocus());
    Media::MediaWrapper* media = Media::TheWrapper();
    if (row && !row->IsFolder) {
        // The row already being previewed is left to play on and not started again.
        if (!row->MediaItem || PreviewIndex == row->OnGetDataIndex())
            return;
        if (Filter == kMusic)
            media->RequestPlay(row->MediaItem, 4);
        else if (Filter == kVideo && JqCast<MediaPlayer::MovieListView>(OnGetParent()))
            media->RequestMoviePreviewPlay(row->MediaItem, 4);
        media->SetRepeatMode(1);
        IsPreviewStarted = true;
        PreviewIndex = row->OnGetDataIndex();
        return;
    }
    // Reached when the focus rests on a folder or on no row: a preview of an earlier file stops,
    // and the reset index lets that file be previewed again.
    if (IsPreviewStarted) {
        media->RequestStop();
        IsPreviewStarted = false;
        PreviewIndex = -1;
    }
}

void MediaContentList::StartRetrieveThumb(XObject*) {
    ThumbTimer.OnSetEnabled(false);
    JqPostSignal(JqSlot<&MediaContentList::LoadItemMetadata>(this));
}

// Asks for the first shown row that still lacks metadata, in pool order, then returns. Surplus
// controls are disabled and passed over. When no row needs loading nothing is sent, and the chain
// ends until something posts this method again.
void MediaContentList::LoadItemMetadata(XObject*) {
    if (MetadataPending)
        return;
    for (Forms::Ctrl* c : Items()) {
        auto* row = JqCast<MediaContentListItem>(c);
        if (row && row->OnGetEnabled() && row->LoadMetadata()) {
            MetadataPending = true;
            return;
        }
    }
}

bool MediaContentList::UpdateItemMetadata(Media::MetadataReadyEvent* event) {
    // Cleared before the checks, so a reply that matches no row still lets the next request go
    // out.
    MetadataPending = false;
    if (!event || !event->Item)
        return false;
    for (Forms::Ctrl* c : Items()) {
        auto* row = JqCast<MediaListItem>(c);
        // Matched by data index because rows may have scrolled since the request. A reply for a
        // row no longer shown finds no control and gives false.
        if (row && row->OnGetEnabled() && row->OnGetDataIndex() == event->Item->Index) {
            row->UpdateMetadata(event->Item);
            if (OnGetFocus() == row)
                UpdateGroupInfo();
            return true;
        }
    }
    return false;
}

XObject* MediaContentList::HandleEvent(Core::Event* event) {
    if (auto* ready = JqCast<Media::MetadataReadyEvent>(event); ready && ready->Item) {
        // Photos take a pause between loads: a stored result restarts ThumbTimer, which requests
        // the next one when it expires. Music and video post the next request at once.
        if (Filter == kPhoto) {
            if (LoadMetadataEnable && UpdateItemMetadata(ready)) {
                ThumbTimer.OnSetEnabled(false);
                ThumbTimer.OnSetEnabled(true);
            } else {
                JqPostSignal(JqSlot<&MediaContentList::LoadItemMetadata>(this));
            }
            return this;
        }
        if (LoadMetadataEnable && UpdateItemMetadata(ready)) {
            JqPostSignal(JqSlot<&MediaContentList::LoadItemMetadata>(this));
            return this;
        }
        return ListClass::HandleEvent(event);
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && !OnGetVisible()) {
        // An empty list passes on only the keys that leave it.
        if (key->Code == Core::KeyCode::Exit || key->Code == Core::KeyCode::CloseAll ||
            key->Code == Core::KeyCode::CloseAllAlt)
            return ListClass::HandleEvent(event);
        return this;
    }
    return ListClass::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The background-music list

BGMList::BGMList(XObject* owner, intptr_t arg) : MediaContentList(owner, arg) {
    // Replaces the item class set by the base constructor. This works because no control is made
    // before Initialize.
    OnSetItemClass(&BGMListItem::JqClass);
    Filter = kMusic;
    LoadMetadataEnable = false;
}

// Initialize of the base class calls this hook, so the pool size and the row count follow the
// background music here.
int32_t BGMList::GetItemsNum() {
    return Media::TheWrapper()->GetBgmItemCount();
}

void BGMList::DoOnActivate(XObject*) {
    auto* owner = JqCast<MediaPlayer::SelectBGMusicDialog>(OnGetParent());
    auto* row = JqCast<BGMListItem>(OnGetFocus());
    if (owner && row)
        owner->DoItemActivate(row);
}

// Only selects the item: no delay timer is started and no owner is told, unlike in the base list.
void BGMList::DoFocus(XObject*) {
    if (auto* row = JqCast<BGMListItem>(OnGetFocus()))
        Media::TheWrapper()->SelectBgmItem(row->OnGetDataIndex());
}

// ---------------------------------------------------------------------------------------------
// The rows: descriptors the wrapper makes per request.

namespace {
// Makes a new courier per request and leaves its Text unset, as MediaListItem::SetData takes the
// caption from the item's title.
ListCourier* EntryCourier(int32_t row, Media::MediaItem* item) {
    auto* c = JqNew<MediaContentListItemCourier>();
    c->DataIndex = row;
    c->MediaItem = item;
    return c;
}
} // namespace

// The row is an index into the whole content and not a position in the pool; it comes back as the
// DataIndex that metadata replies are matched against.
ListCourier* ListDataSource::GetMediaListItemData(int32_t row) {
    return EntryCourier(row, Media::TheWrapper()->GetMediaItem(row));
}

ListCourier* ListDataSource::GetBgmListItemData(int32_t row) {
    return EntryCourier(row, Media::TheWrapper()->GetBgmItem(row));
}

} // namespace ListForm
