// ListForm::GridView: a list form whose recycled item controls stand in rows and columns and
// whose data is split into pages of exactly as many rows as there are controls; keys move the
// focus by an item, a grid row or a page, and moving past a page's ends turns the page.
// ListForm::PhotoGridView: the photo browser's 7 x 4 thumbnail page, loading one thumbnail at
// a time.
#pragma once

#include "app/SkinBin/Controls.h"

#include <vector>

#include "app/ListForm/ListClass.h"
#include "app/ListForm/MediaContentLists.h"
#include "app/Media/Canvases.h"
#include "app/Controls/PrimitivesListForm.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Image.h"

namespace ListForm {

class GridView : public Primitives::KeyRoutingListForm {
    JQ_CLASS(GridView, Primitives::KeyRoutingListForm)
public:
    GridView(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    int32_t MoveCursor(int32_t delta, uint16_t mode) override;
    XObject* GetItemData(int32_t offset) override;
    int32_t GetItemsCount() override;
    void forceReload(XObject* sender) override;
    int32_t ScrollItems(int32_t delta) override;
    int32_t ScrollRows(int32_t rows) override;
    int32_t ScrollPages(int32_t pages) override;

    int32_t OnGetItemNum() const { return ItemNum_; }
    void OnSetItemNum(int32_t value);
    int32_t OnGetCurrentItemIndex();
    void OnSetCurrentItemIndex(int32_t value);
    ListDataSource* OnGetDataSource() const { return DataSource_; }
    void OnSetDataSource(ListDataSource* value);
    const std::vector<Forms::Ctrl*>& Items() const { return items_; }
    // The cells in use on a page.
    int32_t ItemsOnPage(int32_t page);

    bool WrapAroundPage = true;
    bool WrapAround = false;
    uint16_t PageDownKey = Core::KeyCode::NextPage;
    uint16_t PageUpKey = Core::KeyCode::PreviousPage;
    uint16_t IncreaseRowKey = Core::KeyCode::Down;
    uint16_t DecreaseRowKey = Core::KeyCode::Up;
    uint16_t IncreaseItemKey = Core::KeyCode::Right;
    uint16_t DecreaseItemKey = Core::KeyCode::Left;
    uint16_t ArrangeMode = 0;
    int32_t TotalRows = 4;
    int32_t ItemXOffset = 0;
    int32_t ItemYOffset = 0;
    int32_t ItemXInterval = 0;
    XSlot OnActivateOption{};
    XSlot OnFocusOption{};
    XSlot OnUnfocusOption{};
    const XClass* ItemClass = nullptr;
    XSlot FocusMove{};
    XSlot OnExit{};
    int32_t ItemYInterval = 0;
    int32_t MaxItemNum = 0;
    int32_t PageNum = 0;
    int32_t CurrentPage = 0;
    int32_t LastItemIndex = 0;

protected:
    // Position of the focused control among the controls, -1 without focus.
    int32_t FocusPos() const;
    void PostScrollBars();
    // Turns to the page with the focus on position (0-based) and the cursor on its row.
    void TurnTo(int32_t page, int32_t position);

private:
    int32_t ItemNum_ = -1;
    int32_t CurrentItemIndex_ = 0;
    ListDataSource* DataSource_ = nullptr;
    std::vector<Forms::Ctrl*> items_;
};

class PhotoGridItem : public MediaListItem {
    JQ_CLASS(PhotoGridItem, MediaListItem)
public:
    PhotoGridItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void OnSetIsFolder(bool value) override;
    void UpdateMetadata(Media::MediaItem* item) override;
    Resources::Bitmap* OnGetBitmap() const { return Bitmap_; }
    void OnSetBitmap(Resources::Bitmap* value);
    Media::ScalableImage* Thumbnail() { return &thumb_; }

private:
    Media::ScalableImage thumb_{this, 0};
    Resources::Bitmap* Bitmap_ = nullptr;
};

class PhotoGridView : public GridView {
    JQ_CLASS(PhotoGridView, GridView)
public:
    static constexpr uint16_t kPageUp = 39, kPageDown = 40; // Core codes of the remote's page keys
    PhotoGridView(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void updateScrollBars(XObject* sender) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void forceReload(XObject* sender) override;
    // The media row at offset from the cursor; the grid is no list and asks the media getter
    // itself (a subclass has no rows of its own).
    XObject* GetItemData(int32_t offset) override;

    void DoFocus(XObject* sender);
    void DoOnActivate(XObject* sender);
    // Requests outstanding at most: enough to keep the library's readers busy, few enough for
    // the runtime's root set, where the library holds each row it owes an answer.
    static constexpr size_t kMetadataWindow = 6;
    // Asks for the thumbnails and metadata of the cells of the page that have none, in the
    // order the viewer reads them, a few at a time; a request of a row no longer shown is
    // withdrawn.
    void LoadItemMetadata(XObject* sender);
    bool UpdateItemMetadata(Media::MetadataReadyEvent* event);
    // Withdraws the requests still waiting, but those of the rows the page shows when keepShown.
    void WithdrawMetadata(bool keepShown);

    // Some request of a cell is outstanding.
    bool MetadataPending = false;
    // The browser's media type (MediaContentList's music, photo or video); 0 until the browser
    // sets it on Initialize.
    uint16_t Filter = 0;
    Views::Image NextPageArrow{this, 0};
    Views::Image PrevPageArrow{this, 0};
    // Drawn around the focused cell; every cell in use shares it.
    SkinBin::FocusFrame ThumbFocusFrame{this, 0};

private:
    // A row asked for whose answer has not come: its index and its file.
    struct Request {
        int32_t index = 0;
        std::u16string uri;
    };
    bool Shown(const Request& r);
    std::vector<Request> requested_;
};

} // namespace ListForm
