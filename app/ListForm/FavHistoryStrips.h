// The channel browser's mixed strips: a favourite ring (channels the viewer adds with Green and
// removes with Red) and the viewing history (channels, inputs and HDMI-CEC devices).
#pragma once

#include "app/ListForm/BrowserStrips.h"

namespace ListForm {

class CBFavHistoryListCourier : public CBListCourier {
    JQ_CLASS(CBFavHistoryListCourier, CBListCourier)
public:
    using CBListCourier::CBListCourier;
    uint8_t ShowMinor = 0;
    uint8_t IsCec = 0;
    uint8_t CecAddress = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

// A channel tile (tuner source) shows the channel number, any other its courier's text.
class CBFavHistoryListItem : public CBListItem {
    JQ_CLASS(CBFavHistoryListItem, CBListItem)
public:
    using CBListItem::CBListItem;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    bool ShowMinor = false;
    bool IsCec = false;
    uint8_t CecAddress = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class CBFavoritesList : public CBListClass {
    JQ_CLASS(CBFavoritesList, CBListClass)
public:
    CBFavoritesList(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    // Loads the ring of the strip the browser shows.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetFocusItemIndex() override;
    int32_t GetItemsNum() override;
    void TuneAction(XObject* sender) override;

    // Reloads the ring and shows it again, focused on what is on screen.
    void RefreshFavList();
    // The channel on screen into the ring (nothing for an input).
    void AddSourceToFav();
    // The focused tile's channel out of the ring.
    void RemoveSourcefromFav();

    uint8_t FavListNumber = 1;
};

class CBHistoryList : public CBListClass {
    JQ_CLASS(CBHistoryList, CBListClass)
public:
    CBHistoryList(XObject* owner, intptr_t arg);
    // What is on screen enters the history first.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetFocusItemIndex() override;
    int32_t GetItemsNum() override;
    void TuneAction(XObject* sender) override;
};

} // namespace ListForm
