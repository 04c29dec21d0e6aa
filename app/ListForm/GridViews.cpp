/*
 * Lays out the rows of a data source as pages of cells, moves the data cursor together with the
 * focus, and builds the photo browser's grid on top of that. The cursor's row belongs to the
 * focused cell and the other cells are filled by their distance from it, so cursor and focus must
 * agree before a reload. Key presses become steps by item, row or page. The photo grid also asks
 * for thumbnails after each reload, withdraws requests for photos no longer shown, and lets each
 * answer make room for the next request. Initialize has to run first, since paging divides by the
 * page size it sets.
 */
#include "app/ListForm/GridViews.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Graphics/Canvas.h"

JQ_CLASS_TABLE(ListForm::GridView, "ListForm::GridView")
JQ_CLASS_TABLE(ListForm::PhotoGridItem, "ListForm::PhotoGridItem")
JQ_CLASS_TABLE(ListForm::PhotoGridView, "ListForm::PhotoGridView")

namespace ListForm {

// ---------------------------------------------------------------------------------------------
// GridView

GridView::GridView(XObject* owner, intptr_t arg) : Primitives::KeyRoutingListForm(owner, arg) {
    OnSetItemsPerRow(7);
    OnSetOnTimeOut(JqNullSlot);
}

void GridView::Mark() {
    // The slots, the source and the cells are reported to the collector here; something the grid
    // refers to but leaves out could be collected while still in use.
    JqMarkSlot(OnActivateOption);
    JqMarkSlot(OnFocusOption);
    JqMarkSlot(OnUnfocusOption);
    JqMarkSlot(FocusMove);
    JqMarkSlot(OnExit);
    JqMarkObject(DataSource_);
    for (Forms::Ctrl* c : items_)
        JqMarkObject(c);
    KeyRoutingListForm::Mark();
}

int32_t GridView::FocusPos() const {
    // Zero-based place of the focused cell, or -1 without one; OnGetCurrentItemIndex counts the
    // same place from 1.
    const auto it = std::find(items_.begin(), items_.end(), OnGetFocus());
    return it == items_.end() ? -1 : int32_t(it - items_.begin());
}

void GridView::PostScrollBars() {
    JqPostSignal(JqSlot<&Primitives::KeyRoutingListForm::updateScrollBars>(this));
}

void GridView::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingListForm::Initialize(param);
    // The page size, for example 2 rows of 7 = 14 cells. OnSetItemNum and the page arithmetic rely
    // on it.
    MaxItemNum = TotalRows * OnGetItemsPerRow();
}

void GridView::OnSetBounds(XRect value) {
    // The old size is read before the base class overwrites it; a move that keeps the size posts
    // no new layout.
    const XPoint old = JqGetRectSize(OnGetBounds());
    KeyRoutingListForm::OnSetBounds(value);
    if (JqGetRectSize(value) != old)
        JqPostSignal(JqSlot<&Primitives::KeyRoutingForm::Refresh>(this));
}

void GridView::Refresh(XObject*) {
    // The first enabled cell gives the size for all. With the photo grid's numbers (cells of 112
    // by 84, offsets 24 and 6, gaps 14 and 12), row 1, column 2 starts at 24 + 2 * 126 = 276 and 6
    // + 96 = 102.
    XPoint cell{};
    for (Forms::Ctrl* c : items_)
        if (c->OnGetEnabled()) {
            cell = JqGetRectSize(c->OnGetBounds());
            break;
        }
    const int32_t columns = OnGetItemsPerRow();
    size_t next = 0;
    auto place = [&](int32_t r, int32_t k) {
        Forms::Ctrl* c = items_[next++];
        c->OnSetBounds(JqSetRectOrigin(c->OnGetBounds(), XPoint{ItemXOffset + k * (cell.X + ItemXInterval),
                                                                ItemYOffset + r * (cell.Y + ItemYInterval)}));
    };
    // Mode 0 fills row after row, mode 1 column after column: the second cell lands in row 0,
    // column 1 or in row 1, column 0. Any other mode moves nothing.
    if (ArrangeMode == 0) {
        for (int32_t r = 0; r < TotalRows && next < items_.size(); ++r)
            for (int32_t k = 0; k < columns && next < items_.size(); ++k)
                place(r, k);
    } else if (ArrangeMode == 1) {
        for (int32_t k = 0; k < columns && next < items_.size(); ++k)
            for (int32_t r = 0; r < TotalRows && next < items_.size(); ++r)
                place(r, k);
    }
}

void GridView::OnSetItemNum(int32_t value) {
    if (value == ItemNum_)
        return;
    ItemNum_ = value;
    // The number is stored even without an item class, but no cells are made, and repeating the
    // same number later does nothing. ItemClass therefore has to be set first.
    if (!ItemClass)
        return;
    const bool made = CreateItemControls(this, items_, MaxItemNum, ItemClass,
                                         ItemSlots{OnActivateOption, OnFocusOption, OnUnfocusOption});
    if (made)
        Refresh(this);
    // With 14 cells, a value of 20 shows 14 and a negative one shows none. Visible and enabled
    // change together, because layout and reload look at enabled cells.
    const int32_t shown = std::clamp(value, 0, int32_t(items_.size()));
    for (int32_t i = int32_t(items_.size()) - 1; i >= 0; --i) {
        Forms::Ctrl* c = items_[size_t(i)];
        const bool on = i < shown;
        if (c->OnGetVisible() != on || c->OnGetEnabled() != on) {
            c->OnSetVisible(on);
            c->OnSetEnabled(on);
        }
    }
}

int32_t GridView::OnGetCurrentItemIndex() {
    // Reading has a side effect: the former index moves to LastItemIndex, so a second read without
    // a focus change makes both equal. An answer of 0 means no focus.
    LastItemIndex = CurrentItemIndex_;
    CurrentItemIndex_ = FocusPos() + 1;
    return CurrentItemIndex_;
}

void GridView::OnSetCurrentItemIndex(int32_t value) {
    CurrentItemIndex_ = value;
    // An index outside the cells is stored, but the focus stays where it is.
    if (value >= 1 && size_t(value) <= items_.size())
        OnSetFocus(items_[size_t(value - 1)]);
}

void GridView::OnSetDataSource(ListDataSource* value) {
    if (value == DataSource_)
        return;
    DataSource_ = value;
    Reload();
}

int32_t GridView::MoveCursor(int32_t delta, uint16_t mode) {
    return DataSource_ ? DataSource_->MoveCursor(delta, mode) : 0;
}

XObject* GridView::GetItemData(int32_t offset) {
    return DataSource_ ? DataSource_->GetItemData(JqClassOf(this), offset) : nullptr;
}

int32_t GridView::GetItemsCount() {
    return DataSource_ ? DataSource_->OnGetNum() : 0;
}

void GridView::forceReload(XObject*) {
    // Without a focused cell the offsets below have no starting point, so cell 0 takes the focus
    // if the cursor has a row.
    if (FocusPos() == -1 && GetItemData(0) && !items_.empty() && items_[0]->OnGetEnabled())
        OnSetFocus(items_[0]);
    const int32_t f = FocusPos();
    // With the focus on cell 3 and the cursor on row 17, cell 0 gets offset -3, which is row 14,
    // and cell 4 gets row 18. Moving only the cursor or only the focus would shift the whole page.
    for (int32_t i = 0; i < int32_t(items_.size()); ++i)
        if (items_[size_t(i)]->OnGetEnabled())
            items_[size_t(i)]->SetData(GetItemData(i - f));
    if (!GetItemData(0) && !OnGetFixed())
        OnSetFocus(nullptr);
}

int32_t GridView::ItemsOnPage(int32_t page) {
    const int32_t count = GetItemsCount();
    if (MaxItemNum < 1)
        return 0;
    if (page < PageNum - 1)
        return MaxItemNum;
    // Size of the last page: 30 rows at 14 a page leave 2. A remainder of 0 means a full page for
    // 28 rows but none for an empty source, hence the minimum.
    const int32_t rest = count % MaxItemNum;
    return rest == 0 ? std::min(count, MaxItemNum) : rest;
}

void GridView::TurnTo(int32_t page, int32_t position) {
    // The order matters: the cell count first, so that the target cell is enabled, then cursor and
    // focus on the same row, then the reload. Page 1, position 3 at 14 a page is row 17 and item
    // index 4.
    CurrentPage = page;
    OnSetItemNum(ItemsOnPage(page));
    MoveCursor(MaxItemNum * CurrentPage + position, Primitives::kCursorFirst);
    OnSetCurrentItemIndex(position + 1);
    Reload();
}

int32_t GridView::ScrollItems(int32_t delta) {
    // This relative move is limited to the rows. When the step leaves the page, the branches below
    // set the cursor again as an absolute row that matches the new focus.
    const int32_t moved = MoveCursor(delta, Primitives::kCursorRelative);
    const int32_t f = FocusPos();
    if (!OnGetFixed() && f != -1) {
        const int32_t p = f + delta;
        const int32_t n = ItemNum_;
        if (p >= n) {
            if (PageNum >= 2) {
                // One step on from cell 13 of 14 gives p = 14 and (14 - 14) / 14 = 0 extra pages,
                // so the next page. With 3 pages, page 3 wraps to 0.
                int32_t page = CurrentPage + 1 + (p - n) / MaxItemNum;
                if (page > PageNum - 1 && !WrapAround)
                    return moved;
                if (page >= PageNum)
                    page -= PageNum;
                TurnTo(page, 0);
            } else if (PageNum == 1) {
                if (!WrapAround)
                    return moved;
                // The cursor follows the focus to the start of the page.
                const int32_t q = p - n;
                MoveCursor(MaxItemNum * CurrentPage + q, Primitives::kCursorFirst);
                OnSetCurrentItemIndex(q + 1);
            } else {
                OnSetCurrentItemIndex(p + 1);
            }
        } else if (p < 0) {
            if (PageNum >= 2) {
                // Division truncates toward zero: -1 / 14 is 0, so one step back from cell 0
                // reaches the previous page. From page 0 that is -1, which wraps to the last.
                int32_t page = CurrentPage - 1 + p / MaxItemNum;
                if (page < 0 && !WrapAround)
                    return moved;
                if (page < 0)
                    page += PageNum;
                // The target page may be short, so its own count places the focus: with 30 rows,
                // page 2 has 2 items and the focus goes to position 1, row 29.
                const int32_t items = ItemsOnPage(page);
                TurnTo(page, items - 1);
            } else if (PageNum == 1) {
                if (!WrapAround)
                    return moved;
                const int32_t q = n + p;
                MoveCursor(MaxItemNum * CurrentPage + q, Primitives::kCursorFirst);
                OnSetCurrentItemIndex(q + 1);
            }
        } else {
            OnSetCurrentItemIndex(p + 1);
        }
    }
    PostScrollBars();
    return moved;
}

int32_t GridView::ScrollRows(int32_t rows) {
    if (rows == 0)
        return 0;
    const int32_t columns = OnGetItemsPerRow();
    const int32_t p = FocusPos();
    if ((p < columns && rows < 0) || (p >= (TotalRows - 1) * columns && rows > 0))
        return 0;
    // Row steps stay on the page, which may end within a row. With 10 items in 7 columns, down
    // from cell 2 reaches 9, but down from cell 5 would be 12 and is refused.
    const int32_t t = p + rows * columns;
    if (t < 0 || t >= ItemNum_)
        return 0;
    const int32_t moved = MoveCursor(rows * columns, Primitives::kCursorRelative);
    if (!OnGetFixed() && p != -1 && moved != 0)
        OnSetCurrentItemIndex(p + moved + 1);
    PostScrollBars();
    return moved;
}

int32_t GridView::ScrollPages(int32_t pages) {
    if (PageNum < 2)
        return 0;
    const int32_t p = FocusPos();
    // On the last page, paging on first goes to the last item, and on the first page paging back
    // goes to the first. With 5 items and the focus on cell 1, the cursor moves 5 - 1 - 1 = 3
    // rows.
    if (p != ItemNum_ - 1 && CurrentPage == PageNum - 1 && pages > 0) {
        const int32_t moved = MoveCursor(ItemNum_ - p - 1, Primitives::kCursorRelative);
        OnSetCurrentItemIndex(ItemNum_);
        return moved;
    }
    if (p > 0 && CurrentPage == 0 && pages < 0) {
        const int32_t moved = MoveCursor(-p, Primitives::kCursorRelative);
        OnSetCurrentItemIndex(1);
        return moved;
    }
    int32_t t = CurrentPage + pages;
    if (t < 0 || t > PageNum - 1) {
        // Turning past an end needs both wrap flags; with 3 pages, -1 then becomes 2 and 3 becomes
        // 0.
        if (!(WrapAround && WrapAroundPage))
            return 0;
        t += t < 0 ? PageNum : -PageNum;
    }
    CurrentPage = t;
    OnSetItemNum(ItemsOnPage(t));
    int32_t moved = 0;
    if (!OnGetFixed() && OnGetFocus()) {
        // The answer is the cursor's real distance: from row 3 on page 0 to row 14, the start of
        // page 1, it is 11.
        const int32_t before = DataSource_ ? DataSource_->OnGetCursor() : 0;
        MoveCursor(MaxItemNum * CurrentPage, Primitives::kCursorFirst);
        moved = (DataSource_ ? DataSource_->OnGetCursor() : 0) - before;
        OnSetCurrentItemIndex(1);
        Reload();
    }
    PostScrollBars();
    return moved;
}

XObject* GridView::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down) {
        bool handled = true;
        if (key->Code == IncreaseItemKey)
            ScrollItems(1);
        else if (key->Code == DecreaseItemKey)
            ScrollItems(-1);
        else if (key->Code == IncreaseRowKey)
            ScrollRows(1);
        else if (key->Code == DecreaseRowKey)
            ScrollRows(-1);
        else if (key->Code == PageUpKey)
            ScrollPages(-1);
        else if (key->Code == PageDownKey)
            ScrollPages(1);
        else
            handled = false;
        // A mapped key is used up and FocusMove is sent even if the step was refused at an edge.
        if (handled) {
            JqSignal(FocusMove, this);
            return this;
        }
    }
    return KeyRoutingListForm::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The photo cell

PhotoGridItem::PhotoGridItem(XObject* owner, intptr_t arg) : MediaListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 112, 84));
    OnSetText(nullptr);
    IconView()->OnSetBitmap(LoadBitmap(Bitmaps::InputListSource0));
    IconView()->OnSetAlignH(1);
    IconView()->OnSetAlignV(1);
    IconView()->OnSetBounds(JqNewRect(11, 0, 90, 30));
    // The icon goes behind the button's own views, and the background bitmaps are never drawn:
    // the grid's focus frame marks the focused cell.
    Restack(IconView(), -4);
    FrameView()->OnSetVisible(false);
    ImageView()->OnSetVisible(false);
    CaptionView()->OnSetVisible(false);
    CaptionView()->OnSetBounds(JqNewRect(0, 0, 180, 30));
    CaptionView()->OnSetAutoSize(false);
    thumb_.OnSetAlignH(1);
    thumb_.OnSetAlignV(1);
    thumb_.OnSetAutoSize(true);
    thumb_.OnSetBounds(JqNewRect(240, 0, 265, 19));
    Add(&thumb_, 0);
}

void PhotoGridItem::Mark() {
    JqMarkObject(&thumb_);
    JqMarkObject(Bitmap_);
    MediaListItem::Mark();
}

void PhotoGridItem::OnSetBitmap(Resources::Bitmap* value) {
    Bitmap_ = value;
    thumb_.OnSetBitmap(value);
}

void PhotoGridItem::Refresh(XObject* sender) {
    MediaListItem::Refresh(sender);
    // Centres the picture: 100 by 60 in a cell of 112 by 84 starts at (6, 12). A larger picture
    // gets a negative origin.
    const XPoint cell = JqGetRectSize(OnGetBounds());
    const XPoint size = JqGetRectSize(thumb_.OnGetBounds());
    thumb_.OnSetBounds(
        JqSetRectOrigin(thumb_.OnGetBounds(), XPoint{(cell.X - size.X) / 2, (cell.Y - size.Y) / 2}));
}

void PhotoGridItem::OnSetIsFolder(bool value) {
    MediaListItem::OnSetIsFolder(value);
    OnSetBitmap(LoadBitmap(value ? Bitmaps::MediaPlayerThumbnailFolder : Bitmaps::MediaPlayerThumbnailPhoto));
}

void PhotoGridItem::UpdateMetadata(Media::MediaItem* item) {
    MediaListItem::UpdateMetadata(item);
    if (IsFolder)
        return;
    // A folder has returned above and keeps its folder picture; a photo whose item has no
    // thumbnail shows the broken one.
    Resources::Bitmap* thumb = MediaItem ? MediaItem->Thumb : nullptr;
    OnSetBitmap(thumb ? thumb : LoadBitmap(Bitmaps::MediaPlayerThumbnailBroken));
    InvalidateView();
}

// ---------------------------------------------------------------------------------------------
// The photo grid

PhotoGridView::PhotoGridView(XObject* owner, intptr_t arg) : GridView(owner, arg) {
    for (Views::Image* arrow : {&NextPageArrow, &PrevPageArrow}) {
        arrow->OnSetAutoSize(true);
        arrow->OnSetVisible(false);
        Add(arrow, 0);
    }
    NextPageArrow.OnSetBitmap(LoadBitmap(Bitmaps::MediaPlayerArrowRight));
    NextPageArrow.OnSetBounds(JqNewRect(898, 329, 916, 343));
    PrevPageArrow.OnSetBitmap(LoadBitmap(Bitmaps::MediaPlayerArrowLeft));
    PrevPageArrow.OnSetBounds(JqNewRect(0, 41, 18, 55));
    // The frame measures 124 by 96: the cell's 112 by 84 plus a border of 6 on each side.
    ThumbFocusFrame.OnSetBounds(JqNewRect(19, 2, 143, 98));
    ThumbFocusFrame.OnSetFrameBitmap(LoadBitmap(Bitmaps::MediaPlayerThumbnailCellFocus));
    ThumbFocusFrame.OnSetBorderWidth(6);
    ThumbFocusFrame.OnSetClientBounds(JqNewRect(0, 0, 112, 84));
    ThumbFocusFrame.OnSetVisible(false);
    Add(&ThumbFocusFrame, 0);
    OnSetBounds(JqNewRect(0, 0, 916, 388));
    // Seven columns end at 24 + 7 * 112 + 6 * 14 = 892, just left of the next-page arrow at 898.
    ItemXOffset = 24;
    ItemYOffset = 6;
    ItemXInterval = 14;
    ItemYInterval = 12;
    ItemClass = &PhotoGridItem::JqClass;
    // Single steps run on from the last photo to the first and back, while page keys stop at the
    // ends, since ScrollPages asks for both flags.
    WrapAround = true;
    WrapAroundPage = false;
    OnActivateOption = JqSlot<&PhotoGridView::DoOnActivate>(this);
    OnFocusOption = JqSlot<&PhotoGridView::DoFocus>(this);
}

void PhotoGridView::Mark() {
    JqMarkObject(&NextPageArrow);
    JqMarkObject(&PrevPageArrow);
    JqMarkObject(&ThumbFocusFrame);
    GridView::Mark();
}

void PhotoGridView::ReInit() {
    GridView::ReInit();
    NextPageArrow.ReInit();
    PrevPageArrow.ReInit();
}

void PhotoGridView::Initialize(Primitives::KeyRoutingParameter* param) {
    WithdrawMetadata(false); // the folder shown before
    GridView::Initialize(param);
    // The browser reuses its grid for every folder: each starts on its first page.
    CurrentPage = 0;
    const int32_t count = Media::TheWrapper()->GetMediaItemCount();
    if (count < 1) {
        OnSetItemNum(0);
        NextPageArrow.OnSetVisible(false);
        PrevPageArrow.OnSetVisible(false);
        OnSetVisible(false);
        ThumbFocusFrame.OnSetVisible(false);
        OnSetFocus(nullptr);
        JqTrace("%s%i", u">>>>ListForm::PhotoGridView.Initialize(): No Media Item Found!<<<<", count);
        MainApp::TheMessageAgent()->Send(Constants::MSG_NO_MEDIA_FILES, nullptr);
        return;
    }
    // Rounds up: 30 photos at 14 a page give 29 / 14 + 1 = 3 pages, 28 give 2.
    PageNum = (count - 1) / MaxItemNum + 1;
    NextPageArrow.OnSetVisible(PageNum >= 2);
    PrevPageArrow.OnSetVisible(PageNum >= 2);
    auto* source = JqNew<ListDataSource>();
    source->OnSetNum(count);
    source->OnSetFolder(Media::TheWrapper()->OnGetBrowseCurrent());
    // The cells are enabled before the source is set, because setting it reloads and only enabled
    // cells are filled.
    OnSetItemNum(std::min(MaxItemNum, count));
    OnSetDataSource(source);
    // One frame serves all cells. No page has more cells than the first, so those enabled on later
    // pages got the frame here.
    for (Forms::Ctrl* c : Items())
        if (auto* cell = JqCast<PhotoGridItem>(c); cell && cell->OnGetEnabled())
            cell->OnSetFocusFrame(&ThumbFocusFrame);
    // The frame stays on top of the cells that were made after it.
    RestackTop(&ThumbFocusFrame);
    OnSetCurrentItemIndex(1);
    MetadataPending = false;
}

void PhotoGridView::updateScrollBars(XObject* sender) {
    GridView::updateScrollBars(sender);
    // The arrows tell of real neighbours only: of 3 pages, page 0 shows just the next arrow and
    // page 2 just the previous one, although single steps wrap.
    PrevPageArrow.OnSetVisible(CurrentPage >= 1);
    NextPageArrow.OnSetVisible(CurrentPage < PageNum - 1);
}

XObject* PhotoGridView::GetItemData(int32_t offset) {
    ListDataSource* source = OnGetDataSource();
    if (!source || JqClassOf(this) != &PhotoGridView::JqClass)
        return nullptr;
    // Added in 64 bits, so that cursor plus offset cannot overflow before the range test.
    const int64_t row = int64_t(source->OnGetCursor()) + offset;
    if (row < 0 || row > int64_t(source->OnGetNum()) - 1)
        return nullptr;
    return source->GetMediaListItemData(int32_t(row));
}

void PhotoGridView::forceReload(XObject* sender) {
    // The cells must hold their new rows first, since WithdrawMetadata compares the requests with
    // them. Withdrawing before asking again frees places in the window.
    GridView::forceReload(sender);
    WithdrawMetadata(true); // a page turned
    if (!OnGetFocus())
        return;
    DoFocus(this);
    LoadItemMetadata(this);
}

void PhotoGridView::DoFocus(XObject*) {
    auto* owner = JqCast<MediaPlayer::PhotoMultiView>(OnGetParent());
    if (owner && OnGetFocus())
        owner->UpdateMediaInfo();
}

void PhotoGridView::DoOnActivate(XObject*) {
    auto* owner = JqCast<MediaPlayer::PhotoMultiView>(OnGetParent());
    if (auto* cell = owner ? JqCast<PhotoGridItem>(OnGetFocus()) : nullptr)
        owner->DoItemActivate(cell);
}

namespace {
std::u16string Text(XString s) {
    // Copies the characters, so a stored request needs no marking for the collector; null gives an
    // empty string.
    return s ? std::u16string(s, size_t(JqGetStringLength(s))) : std::u16string();
}
} // namespace

void PhotoGridView::LoadItemMetadata(XObject*) {
    // The library decodes a page's thumbnails in parallel and answers in the order asked.
    for (Forms::Ctrl* c : Items()) {
        // Limits the requests in flight. HandleEvent calls again after each answer, so with room
        // for 4 and 10 photos the fifth is asked for once an earlier one is answered.
        if (requested_.size() >= kMetadataWindow)
            break;
        auto* cell = JqCast<PhotoGridItem>(c);
        if (!cell || !cell->OnGetEnabled() || !cell->MediaItem)
            continue;
        const Request r{cell->OnGetDataIndex(), Text(cell->MediaItem->Uri)};
        // Index and address together keep a repeated call from asking twice. A request that
        // LoadMetadata turns down is not recorded, so a later call can try it again.
        if (std::none_of(requested_.begin(), requested_.end(),
                         [&](const Request& q) { return q.index == r.index && q.uri == r.uri; }) &&
            cell->LoadMetadata())
            requested_.push_back(r);
    }
    MetadataPending = !requested_.empty();
}

bool PhotoGridView::Shown(const Request& r) {
    // Disabled cells do not count: a reload skips them, so they may still hold an item of an
    // earlier page.
    return std::any_of(Items().begin(), Items().end(), [&r](Forms::Ctrl* c) {
        auto* cell = JqCast<PhotoGridItem>(c);
        return cell && cell->OnGetEnabled() && cell->OnGetDataIndex() == r.index && cell->MediaItem &&
               Text(cell->MediaItem->Uri) == r.uri;
    });
}

void PhotoGridView::WithdrawMetadata(bool keepShown) {
    // With keepShown, requests of shown cells stay, and so does one that could not be cancelled,
    // holding its place until its answer comes. Without it the list ends up empty whatever
    // CancelMetadata answers.
    std::erase_if(requested_, [&](const Request& r) {
        if (keepShown && Shown(r))
            return false;
        const bool withdrawn = Media::TheWrapper()->CancelMetadata(JqNewString(r.uri.c_str()));
        // An answer still on its way finds no cell of its own: a cell takes only its file's.
        return withdrawn || !keepShown;
    });
    MetadataPending = !requested_.empty();
}

bool PhotoGridView::UpdateItemMetadata(Media::MetadataReadyEvent* event) {
    const std::u16string uri = Text(event->Item->Uri);
    // Struck off before a cell is looked for, so an answer that no cell shows any more still frees
    // its place.
    std::erase_if(requested_, [&](const Request& r) { return r.index == event->Item->Index && r.uri == uri; });
    MetadataPending = !requested_.empty();
    for (Forms::Ctrl* c : Items()) {
        auto* cell = JqCast<PhotoGridItem>(c);
        // A late answer of a folder left may carry the index of a cell of this one.
        if (cell && cell->OnGetEnabled() && cell->OnGetDataIndex() == event->Item->Index && cell->MediaItem &&
            JqCompString(cell->MediaItem->Uri, event->Item->Uri) == 0) {
            cell->UpdateMetadata(event->Item);
            if (OnGetFocus() == cell)
                DoFocus(this);
            return true;
        }
    }
    return false;
}

XObject* PhotoGridView::HandleEvent(Core::Event* event) {
    if (auto* ready = JqCast<Media::MetadataReadyEvent>(event); ready && ready->Item) {
        UpdateItemMetadata(ready);
        LoadItemMetadata(this);
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    // A hidden grid, as after an empty folder, swallows key presses; only the exit and close keys
    // pass.
    if (key && key->Down && !OnGetVisible() && key->Code != Core::KeyCode::Exit &&
        key->Code != Core::KeyCode::CloseAll && key->Code != Core::KeyCode::CloseAllAlt)
        return this;
    // The help bar offers "Page": the remote's page keys and channel keys turn the pages, as
    // in the media lists.
    if (key && key->Down && (key->Code == kPageUp || key->Code == Core::KeyCode::ChannelUp))
        key->Code = PageUpKey;
    else if (key && key->Down && (key->Code == kPageDown || key->Code == Core::KeyCode::ChannelDown))
        key->Code = PageDownKey;
    // The page codes were written into the event itself, so the base class sees its own page keys;
    // ChannelUp therefore turns to the previous page.
    return GridView::HandleEvent(event);
}

} // namespace ListForm
