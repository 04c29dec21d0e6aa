// The folder and file list of the media player's list views (ListForm::MediaContentList) and
// of the background-music chooser (ListForm::BGMList), filled from the media wrapper. The
// content list previews a file that keeps the focus for 500 ms and loads the rows' metadata
// and thumbnails one request at a time.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/Media/DataModel.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"

namespace ListForm {

class MediaContentListItemCourier : public ListCourier {
    JQ_CLASS(MediaContentListItemCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    void Mark() override;
    Media::MediaItem* MediaItem = nullptr;
};

// The base of the rows of media entries (also the photo grid's cells).
class MediaListItem : public ListItem {
    JQ_CLASS(MediaListItem, ListItem)
public:
    MediaListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    virtual void OnSetIsFolder(bool value) { IsFolder = value; }
    // Marks the row's entry loaded and takes the thumbnail and metadata.
    virtual void UpdateMetadata(Media::MediaItem* item);
    // Asks the wrapper for the row's metadata; false when there is nothing to ask.
    bool LoadMetadata();

    bool IsFolder = false;
    Media::MediaItem* MediaItem = nullptr;
};

class MediaContentListItem : public MediaListItem {
    JQ_CLASS(MediaContentListItem, MediaListItem)
public:
    MediaContentListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void OnSetIsFolder(bool value) override;
    void UpdateMetadata(Media::MediaItem* item) override;
    void Refresh(XObject* sender) override;
    // "hh:mm:ss" (hours modulo 100); null for a negative value.
    static XString FormatDuration(int32_t seconds);

    bool IsLast = false;
    Views::Image* FolderIcon() { return &folder_; }

private:
    Views::Image folder_{this, 0};
};

class BGMListItem : public MediaContentListItem {
    JQ_CLASS(BGMListItem, MediaContentListItem)
public:
    using MediaContentListItem::MediaContentListItem;
};

class MediaContentList : public ListClass {
    JQ_CLASS(MediaContentList, ListClass)
public:
    static constexpr int32_t kPlayDelay = 500;
    static constexpr int32_t kThumbPause = 100;
    enum : uint16_t { kMusic = 1, kPhoto = 2, kVideo = 3 };

    MediaContentList(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    void forceReload(XObject* sender) override;
    int32_t GetItemsNum() override;

    virtual void DoOnActivate(XObject* sender);
    virtual void DoFocus(XObject* sender);
    virtual void UpdateGroupInfo();
    void UpdateContentInfo();
    void StartToPlay(XObject* sender);
    void StartRetrieveThumb(XObject* sender);
    void LoadItemMetadata(XObject* sender);
    bool UpdateItemMetadata(Media::MetadataReadyEvent* event);

    bool IsLoaded = false;
    bool LoadMetadataEnable = true;
    bool IsPreviewStarted = false;
    bool MetadataPending = false;
    bool IsPlayOnFocus = true;
    uint16_t Filter = kVideo;
    MediaContentListItem* LastItemCtrl = nullptr;
    int32_t PreviewIndex = -1;
    Core::Timer PlayTimer{this, 0};
    int32_t PrevFocusedItemIndex = -1;
    Forms::ImageIndicator PrevArrow{this, 0};
    Forms::ImageIndicator NextArrow{this, 0};
    Core::Timer ThumbTimer{this, 0};

private:
    XSlot DoOnActivateSlot() { return JqSlot<&MediaContentList::ActivateEntry>(this); }
    XSlot DoFocusSlot() { return JqSlot<&MediaContentList::FocusEntry>(this); }
    // Reached through the class table, so that subclasses replace them.
    void ActivateEntry(XObject* sender) { DoOnActivate(sender); }
    void FocusEntry(XObject* sender) { DoFocus(sender); }
};

class BGMList : public MediaContentList {
    JQ_CLASS(BGMList, MediaContentList)
public:
    BGMList(XObject* owner, intptr_t arg);
    void DoOnActivate(XObject* sender) override;
    void DoFocus(XObject* sender) override;
    void UpdateGroupInfo() override {}
    void forceReload(XObject* sender) override { MediaContentList::forceReload(sender); }
    int32_t GetItemsNum() override;
};

} // namespace ListForm
