// The media data model: the rows the media library builds inside the GUI heap (folders,
// media, files), the browse page, the descriptors the wrapper hands to screens, the metadata
// records and the media events. Every row and page the library made gives its handle back to
// the library when the collector frees it.
#pragma once

#include "app/ListWidgets/DataSource.h"
#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"
#include "platform/kvo/kvo.h"

namespace Graphics {
class Canvas;
}

namespace Media {

class ContainerDataSource;

class DataItem : public ListWidgets::DataItem {
    JQ_CLASS_EXPORTED(DataItem, ListWidgets::DataItem, "__vmt_MediaDataItem")
public:
    DataItem(XObject* owner, intptr_t arg);
    ~DataItem() override;
    void Mark() override;

    // Drops the thumbnail when there is one.
    void Release() override;
    bool HasThumb() const { return Thumb != nullptr; }
    void DestroyThumb(uint16_t state);
    // A canvas of the wrapper's thumbnail size; null (with a trace) when none can be made.
    Graphics::Canvas* CreateThumb();
    uint16_t OnGetThumbState() const { return ThumbState; }
    void OnSetThumbState(uint16_t value) { ThumbState = value; }

    uint16_t ThumbState = 0;
    XStringField Uri{};
    XStringField Title{};
    uint32_t Handle = 0;
    Graphics::Canvas* Thumb = nullptr;
};

class ContainerDataItem : public DataItem {
    JQ_CLASS(ContainerDataItem, DataItem)
public:
    using DataItem::DataItem;
    uint8_t SupportsPaging = 1;
    uint8_t CanRecursiveScan = 0;
    int32_t Count = 64;
};

class RootDataItem : public ContainerDataItem {
    JQ_CLASS(RootDataItem, ContainerDataItem)
public:
    RootDataItem(XObject* owner, intptr_t arg);
    XStringField IpAddr{};
};

class UsbRootDataItem : public RootDataItem {
    JQ_CLASS_EXPORTED(UsbRootDataItem, RootDataItem, "__vmt_MediaUsbRootDataItem")
public:
    UsbRootDataItem(XObject* owner, intptr_t arg) : RootDataItem(owner, arg) { Bitmap = nullptr; }
};
class ServerRootDataItem : public RootDataItem {
    JQ_CLASS_EXPORTED(ServerRootDataItem, RootDataItem, "__vmt_MediaServerRootDataItem")
public:
    ServerRootDataItem(XObject* owner, intptr_t arg) : RootDataItem(owner, arg) { Bitmap = nullptr; }
};
class OpticalRootDataItem : public RootDataItem {
    JQ_CLASS_EXPORTED(OpticalRootDataItem, RootDataItem, "__vmt_MediaOpticalRootDataItem")
public:
    OpticalRootDataItem(XObject* owner, intptr_t arg) : RootDataItem(owner, arg) { Bitmap = nullptr; }
};
class PlaylistRootDataItem : public RootDataItem {
    JQ_CLASS_EXPORTED(PlaylistRootDataItem, RootDataItem, "__vmt_MediaPlaylistRootDataItem")
public:
    PlaylistRootDataItem(XObject* owner, intptr_t arg) : RootDataItem(owner, arg) { Bitmap = nullptr; }
};

// Medium rows of the medium list: each leads to the Music/Picture/Video chooser.
class UsbTopDataItem : public UsbRootDataItem {
    JQ_CLASS(UsbTopDataItem, UsbRootDataItem)
public:
    UsbTopDataItem(XObject* owner, intptr_t arg);
};
class ServerTopDataItem : public ServerRootDataItem {
    JQ_CLASS(ServerTopDataItem, ServerRootDataItem)
public:
    ServerTopDataItem(XObject* owner, intptr_t arg);
};
class OpticalTopDataItem : public OpticalRootDataItem {
    JQ_CLASS(OpticalTopDataItem, OpticalRootDataItem)
public:
    OpticalTopDataItem(XObject* owner, intptr_t arg);
};
// The three fixed rows of the chooser.
class MediaTopDataItem : public RootDataItem {
    JQ_CLASS(MediaTopDataItem, RootDataItem)
public:
    using RootDataItem::RootDataItem;
};

// A media controller: its name is the Caption, its address the IpAddr.
class DmcRootDataItem : public RootDataItem {
    JQ_CLASS_EXPORTED(DmcRootDataItem, RootDataItem, "__vmt_MediaDmcRootDataItem")
public:
    using RootDataItem::RootDataItem;
    void Initialize(XString text, XString address, uint8_t allowed);
    uint8_t Allowed = 0;
    XStringField MacAddress{};
    XStringField Text{};
};

class MusicContainerDataItem : public ContainerDataItem {
    JQ_CLASS(MusicContainerDataItem, ContainerDataItem)
public:
    MusicContainerDataItem(XObject* owner, intptr_t arg);
};
class PictureContainerDataItem : public ContainerDataItem {
    JQ_CLASS(PictureContainerDataItem, ContainerDataItem)
public:
    PictureContainerDataItem(XObject* owner, intptr_t arg);
};
class VideoContainerDataItem : public ContainerDataItem {
    JQ_CLASS(VideoContainerDataItem, ContainerDataItem)
public:
    VideoContainerDataItem(XObject* owner, intptr_t arg);
};

// A file.
class MediaDataItem : public DataItem {
    JQ_CLASS_EXPORTED(MediaDataItem, DataItem, "__vmt_MediaMediaDataItem")
public:
    MediaDataItem(XObject* owner, intptr_t arg);
    void Mark() override;
    // The library is told first, then the row becomes its source's current row.
    void Select() override;
    void Release() override;
    virtual void DebugMetadata();
    XObject* CreateMetadata();
    void RequestMetadata();

    const XClass* MetadataClass = nullptr;
    XObject* Metadata = nullptr;
    XStringField CreationInfo{};
};

class MusicDataItem : public MediaDataItem {
    JQ_CLASS_EXPORTED(MusicDataItem, MediaDataItem, "__vmt_MediaMusicDataItem")
public:
    MusicDataItem(XObject* owner, intptr_t arg);
};
class VideoDataItem : public MediaDataItem {
    JQ_CLASS_EXPORTED(VideoDataItem, MediaDataItem, "__vmt_MediaVideoDataItem")
public:
    VideoDataItem(XObject* owner, intptr_t arg);
};
class FlashDataItem : public MediaDataItem {
    JQ_CLASS(FlashDataItem, MediaDataItem)
public:
    FlashDataItem(XObject* owner, intptr_t arg);
    // Starts the entry directly.
    void Select() override;
};
class PictureDataItem : public MediaDataItem {
    JQ_CLASS_EXPORTED(PictureDataItem, MediaDataItem, "__vmt_MediaPictureDataItem")
public:
    PictureDataItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void SetPictureInfo(uint16_t state, int32_t width, int32_t height);
    // Asks the library to decode the picture into Target; a PictureEvent answers.
    void RequestPicture();
    void OnSetPictureState(uint16_t value) { PictureState = value; }

    uint16_t PictureState = 0;
    Graphics::Canvas* Target = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Rotation = 0;
};

// The row of a page that has not arrived, and the row that ends a slideshow: the live
// per-class instances (compare with these, they are made again after a collection).
DataItem* LoadingDataItem();
PictureDataItem* EndPictureDataItem();

// One answer of the library to a browse or medium-list request.
class DataItemList : public XObject {
    JQ_CLASS_EXPORTED(DataItemList, XObject, "__vmt_MediaDataItemList")
public:
    using XObject::XObject;
    ~DataItemList() override;
    void Mark() override;
    // Entry index of the page, built by the library on behalf of Owner.
    DataItem* GetObjectAt(int32_t index);

    XObject* Reference = nullptr;
    DataItemList* Next = nullptr;
    uint32_t Handle = 0;
    int32_t Count = 256;
    ContainerDataSource* Owner = nullptr;
    int32_t Number = 0;
    // Absolute index of entry 0: pages need not arrive in index order.
    int32_t Start = 0;
};

// Descriptors handed to screens, made anew on every call.
class MediaItem : public XObject {
    JQ_CLASS(MediaItem, XObject)
public:
    enum : uint16_t {
        kFolder = 0,
        kVideo = 1,
        kPicture = 2,
        kMusic = 3,
        kUnknown = 4,
        kFlash = 5,
        kController = 6
    };
    MediaItem(XObject* owner, intptr_t arg);
    void Mark() override;
    uint8_t Flag = 0;
    uint16_t Type = kUnknown;
    Resources::Bitmap* Bitmap = nullptr;
    XStringField Uri{};
    XStringField Title{};
    Graphics::Canvas* Thumb = nullptr;
    XObject* Metadata = nullptr;
    int32_t Index = 0;
};

class MediumDevice : public XObject {
    JQ_CLASS(MediumDevice, XObject)
public:
    enum : uint16_t { kUsb = 0, kSdCard = 1, kServer = 2, kNone = 3, kOther = 4 };
    using XObject::XObject;
    uint8_t Removable = 0;
    uint8_t Available = 0;
    uint16_t Type = kNone;
    XStringField Name{};
    int32_t UID = 0;
    int32_t Size1 = 0;
    int32_t Size2 = 0;
    XStringField Uri{};
};
class UsbMediumDevice : public MediumDevice {
    JQ_CLASS(UsbMediumDevice, MediumDevice)
public:
    using MediumDevice::MediumDevice;
    XStringField Port{};
};
class NetworkMediumDevice : public MediumDevice {
    JQ_CLASS(NetworkMediumDevice, MediumDevice)
public:
    using MediumDevice::MediumDevice;
    XStringField IpAddress{};
    XStringField MacAddress{};
};
class MediaServer : public NetworkMediumDevice {
    JQ_CLASS(MediaServer, NetworkMediumDevice)
public:
    using NetworkMediumDevice::NetworkMediumDevice;
    uint8_t Registered = 0;
    uint16_t Value = 0;
};
class MediaControllor : public NetworkMediumDevice {
    JQ_CLASS(MediaControllor, NetworkMediumDevice)
public:
    using NetworkMediumDevice::NetworkMediumDevice;
    uint8_t Allowed = 0;
};

// Metadata records, made by the library through CreateMetadata.
class Metadata : public XObject {
    JQ_CLASS(Metadata, XObject)
public:
    using XObject::XObject;
    void Initialize(XString title) { Title = title; }
    XStringField Title{};
};
class MusicMetadata : public Metadata {
    JQ_CLASS_EXPORTED(MusicMetadata, Metadata, "__vmt_MediaMusicMetadata")
public:
    using Metadata::Metadata;
    void Initialize(XString title, XString artist, XString album, XString track, XString year, XString genre,
                    uint32_t value);
    XStringField Artist{};
    XStringField Album{};
    XStringField Year{};
    XStringField Genre{};
    XStringField Track{};
    uint32_t Value = 0;
};
class PictureMetadata : public Metadata {
    JQ_CLASS_EXPORTED(PictureMetadata, Metadata, "__vmt_MediaPictureMetadata")
public:
    using Metadata::Metadata;
    void Initialize(XString title, XString artist, XString make, XString model, XString creation,
                    uint32_t value);
    XStringField Artist{};
    XStringField Make{};
    XStringField Model{};
    XStringField Creation{};
    uint32_t Value = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};
class VideoMetadata : public Metadata {
    JQ_CLASS(VideoMetadata, Metadata)
public:
    using Metadata::Metadata;
};
class FlashMetadata : public Metadata {
    JQ_CLASS(FlashMetadata, Metadata)
public:
    using Metadata::Metadata;
};

// What kinds of content a medium holds, as the library counts them.
class MediaAvailability : public XObject {
    JQ_CLASS(MediaAvailability, XObject)
public:
    using XObject::XObject;
    bool isMusicAvailable() const { return AnyOfFour(Counts.Music); }
    bool arePicturesAvailable() const { return AnyOfFour(Counts.Pictures); }
    bool areMoviesAvailable() const { return AnyOfFour(Counts.Movies); }
    bool isFlashAvailable() const { return AnyOfThree(Counts.Flash); }
    bool isAVCHDAvailable() const { return AnyOfThree(Counts.Avchd); }
    KvoMediaAvailability Counts{};

private:
    static bool AnyOfFour(const KvoMediaCount& c) {
        return c.Counter[0] || c.Counter[1] || c.Counter[2] || int32_t(c.Counter[3]) > 0;
    }
    static bool AnyOfThree(const KvoMediaCount& c) {
        return c.Counter[0] || c.Counter[1] || int32_t(c.Counter[2]) > 0;
    }
};

// Media events: the library builds the first five, the wrapper the update events.
class MediaEvent : public Core::Event {
    JQ_CLASS(MediaEvent, Core::Event)
public:
    using Core::Event::Event;
};
class DataItemListEvent : public MediaEvent {
    JQ_CLASS_EXPORTED(DataItemListEvent, MediaEvent, "__vmt_MediaDataItemListEvent")
public:
    using MediaEvent::MediaEvent;
    void Mark() override;
    DataItemList* List = nullptr;
};
class MetadataEvent : public MediaEvent {
    JQ_CLASS_EXPORTED(MetadataEvent, MediaEvent, "__vmt_MediaMetadataEvent")
public:
    using MediaEvent::MediaEvent;
    void Mark() override;
    MediaDataItem* Item = nullptr;
};
class PictureEvent : public MediaEvent {
    JQ_CLASS_EXPORTED(PictureEvent, MediaEvent, "__vmt_MediaPictureEvent")
public:
    using MediaEvent::MediaEvent;
    void Mark() override;
    PictureDataItem* Item = nullptr;
};
class ServerEvent : public MediaEvent {
    JQ_CLASS_EXPORTED(ServerEvent, MediaEvent, "__vmt_MediaServerEvent")
public:
    using MediaEvent::MediaEvent;
    int32_t Code = 0;
    XStringField Name{};
};
class NetworkEvent : public MediaEvent {
    JQ_CLASS_EXPORTED(NetworkEvent, MediaEvent, "__vmt_MediaNetworkEvent")
public:
    using MediaEvent::MediaEvent;
    int32_t Code = 0;
};
class DmcEvent : public MediaEvent {
    JQ_CLASS(DmcEvent, MediaEvent)
public:
    using MediaEvent::MediaEvent;
    void Initialize(XString text, uint16_t code) {
        Text = text;
        Code = code;
    }
    uint16_t Code = 2;
    XStringField Text{};
};
class DataListUpdateEvent : public MediaEvent {
    JQ_CLASS(DataListUpdateEvent, MediaEvent)
public:
    using MediaEvent::MediaEvent;
};
class MetadataReadyEvent : public MediaEvent {
    JQ_CLASS(MetadataReadyEvent, MediaEvent)
public:
    using MediaEvent::MediaEvent;
    void Mark() override;
    MediaItem* Item = nullptr;
};
class PictureReadyEvent : public MediaEvent {
    JQ_CLASS(PictureReadyEvent, MediaEvent)
public:
    using MediaEvent::MediaEvent;
    int32_t Value = -1;
};

} // namespace Media
