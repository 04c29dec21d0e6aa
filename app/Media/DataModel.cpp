/*
 * Implements the rows, pages, descriptors and events through which screens see the media library's
 * content. The library turns page entries into rows on request, and rows ask it in turn for
 * metadata and pictures. Two kinds of lifetime meet here: objects live in the collected heap, so
 * each Mark must report the references its class holds, while the library's records are given back
 * through Handle in the destructors. Row constructors also choose the classes used later for
 * browsing and metadata, with derived constructors overriding the choice of their bases.
 */
#include "app/Media/DataModel.h"

#include "app/Media/DataSources.h"
#include "app/Media/MediaWrapper.h"
#include "kit/units/Graphics/Canvas.h"

JQ_CLASS_TABLE(Media::DataItem, "Media::DataItem")
JQ_CLASS_TABLE(Media::ContainerDataItem, "Media::ContainerDataItem")
JQ_CLASS_TABLE(Media::RootDataItem, "Media::RootDataItem")
JQ_CLASS_TABLE(Media::UsbRootDataItem, "Media::UsbRootDataItem")
JQ_CLASS_TABLE(Media::ServerRootDataItem, "Media::ServerRootDataItem")
JQ_CLASS_TABLE(Media::OpticalRootDataItem, "Media::OpticalRootDataItem")
JQ_CLASS_TABLE(Media::PlaylistRootDataItem, "Media::PlaylistRootDataItem")
JQ_CLASS_TABLE(Media::UsbTopDataItem, "Media::UsbTopDataItem")
JQ_CLASS_TABLE(Media::ServerTopDataItem, "Media::ServerTopDataItem")
JQ_CLASS_TABLE(Media::OpticalTopDataItem, "Media::OpticalTopDataItem")
JQ_CLASS_TABLE(Media::MediaTopDataItem, "Media::MediaTopDataItem")
JQ_CLASS_TABLE(Media::DmcRootDataItem, "Media::DmcRootDataItem")
JQ_CLASS_TABLE(Media::MusicContainerDataItem, "Media::MusicContainerDataItem")
JQ_CLASS_TABLE(Media::PictureContainerDataItem, "Media::PictureContainerDataItem")
JQ_CLASS_TABLE(Media::VideoContainerDataItem, "Media::VideoContainerDataItem")
JQ_CLASS_TABLE(Media::MediaDataItem, "Media::MediaDataItem")
JQ_CLASS_TABLE(Media::MusicDataItem, "Media::MusicDataItem")
JQ_CLASS_TABLE(Media::VideoDataItem, "Media::VideoDataItem")
JQ_CLASS_TABLE(Media::FlashDataItem, "Media::FlashDataItem")
JQ_CLASS_TABLE(Media::PictureDataItem, "Media::PictureDataItem")
JQ_CLASS_TABLE(Media::DataItemList, "Media::DataItemList")
JQ_CLASS_TABLE(Media::MediaItem, "Media::MediaItem")
JQ_CLASS_TABLE(Media::MediumDevice, "Media::MediumDevice")
JQ_CLASS_TABLE(Media::UsbMediumDevice, "Media::UsbMediumDevice")
JQ_CLASS_TABLE(Media::NetworkMediumDevice, "Media::NetworkMediumDevice")
JQ_CLASS_TABLE(Media::MediaServer, "Media::MediaServer")
JQ_CLASS_TABLE(Media::MediaControllor, "Media::MediaControllor")
JQ_CLASS_TABLE(Media::Metadata, "Media::Metadata")
JQ_CLASS_TABLE(Media::MusicMetadata, "Media::MusicMetadata")
JQ_CLASS_TABLE(Media::PictureMetadata, "Media::PictureMetadata")
JQ_CLASS_TABLE(Media::VideoMetadata, "Media::VideoMetadata")
JQ_CLASS_TABLE(Media::FlashMetadata, "Media::FlashMetadata")
JQ_CLASS_TABLE(Media::MediaAvailability, "Media::MediaAvailability")
JQ_CLASS_TABLE(Media::MediaEvent, "Media::MediaEvent")
JQ_CLASS_TABLE(Media::DataItemListEvent, "Media::DataItemListEvent")
JQ_CLASS_TABLE(Media::MetadataEvent, "Media::MetadataEvent")
JQ_CLASS_TABLE(Media::PictureEvent, "Media::PictureEvent")
JQ_CLASS_TABLE(Media::ServerEvent, "Media::ServerEvent")
JQ_CLASS_TABLE(Media::NetworkEvent, "Media::NetworkEvent")
JQ_CLASS_TABLE(Media::DmcEvent, "Media::DmcEvent")
JQ_CLASS_TABLE(Media::DataListUpdateEvent, "Media::DataListUpdateEvent")
JQ_CLASS_TABLE(Media::MetadataReadyEvent, "Media::MetadataReadyEvent")
JQ_CLASS_TABLE(Media::PictureReadyEvent, "Media::PictureReadyEvent")

namespace Media {

// ---------------------------------------------------------------------------------------------
// Rows

DataItem::DataItem(XObject* owner, intptr_t arg) : ListWidgets::DataItem(owner, arg) {
    // Both texts start as "0", not as null or empty, so a test for an unset value must compare
    // with that.
    Uri = JqNewStringAnsi("0");
    Title = JqNewStringAnsi("0");
}

// A zero Handle, the initial value, means there is no library record to give back, as with the
// shared Loading row.
DataItem::~DataItem() {
    // Runs in the sweep: the library frees only its own record.
    if (Handle)
        KvoMediaDeleteObject(globalKvo, Handle);
}

// Thumb is a plain pointer the collector does not learn of by itself; without this call the canvas
// could be freed while the row still uses it.
void DataItem::Mark() {
    JqMarkObject(Thumb);
    ListWidgets::DataItem::Mark();
}

void DataItem::Release() {
    // Without a thumbnail the test skips the call, so ThumbState keeps its value instead of
    // returning to 0.
    if (HasThumb())
        DestroyThumb(0);
}

// The state is stored even when there is no thumbnail. Clearing the pointer only drops this row's
// reference; the canvas itself is left to the collector.
void DataItem::DestroyThumb(uint16_t state) {
    ThumbState = state;
    Thumb = nullptr;
}

Graphics::Canvas* DataItem::CreateThumb() {
    const XPoint size = TheWrapper()->ThumbnailSize();
    auto* canvas = JqNew<Graphics::Canvas>();
    canvas->OnSetSize(size);
    // The canvas is checked before it is stored, so on failure the row keeps its earlier Thumb.
    // ThumbState is left to the caller in both cases.
    if (!canvas->GetBitmap()) {
        JqTrace("%s", u">>>>>Media::DataItem.CreateThumb Can not create thumb<<<<<");
        return nullptr;
    }
    Thumb = canvas;
    return canvas;
}

RootDataItem::RootDataItem(XObject* owner, intptr_t arg) : ContainerDataItem(owner, arg) {
    // Overrides the container default of 1 for every kind of root row; Count keeps its default of
    // 64.
    SupportsPaging = 0;
    IpAddr = JqNewStringAnsi("NA");
}

namespace {
// A medium row of the medium list opens the Music/Picture/Video chooser.
void LeadToChooser(DataItem* row) {
    row->DataSourceClass = &MediaTopDataSource::JqClass;
    row->MenuClass = nullptr;
    row->InfoClass = nullptr;
}
} // namespace

UsbTopDataItem::UsbTopDataItem(XObject* owner, intptr_t arg) : UsbRootDataItem(owner, arg) {
    // The body runs after all base constructors, so these choices replace whatever they set.
    LeadToChooser(this);
}
ServerTopDataItem::ServerTopDataItem(XObject* owner, intptr_t arg) : ServerRootDataItem(owner, arg) {
    LeadToChooser(this);
}
OpticalTopDataItem::OpticalTopDataItem(XObject* owner, intptr_t arg) : OpticalRootDataItem(owner, arg) {
    LeadToChooser(this);
}

// Fills only this class's own fields; IpAddr keeps the "NA" from the root constructor unless it is
// set separately.
void DmcRootDataItem::Initialize(XString text, XString address, uint8_t allowed) {
    Text = text;
    MacAddress = address;
    Allowed = allowed;
}

MusicContainerDataItem::MusicContainerDataItem(XObject* owner, intptr_t arg) : ContainerDataItem(owner, arg) {
    // Records only which source class belongs to this folder; no source is created here.
    DataSourceClass = &MusicContainerDataSource::JqClass;
}
PictureContainerDataItem::PictureContainerDataItem(XObject* owner, intptr_t arg)
    : ContainerDataItem(owner, arg) {
    DataSourceClass = &PictureContainerDataSource::JqClass;
}
VideoContainerDataItem::VideoContainerDataItem(XObject* owner, intptr_t arg) : ContainerDataItem(owner, arg) {
    DataSourceClass = &VideoContainerDataSource::JqClass;
}

MediaDataItem::MediaDataItem(XObject* owner, intptr_t arg) : DataItem(owner, arg) {
    // A default for plain media rows; the music, video, flash and picture constructors run later
    // and replace it. Before the :: only type and namespace names are looked up, so this means the
    // class, not the member of the same name.
    MetadataClass = &Metadata::JqClass;
}

void MediaDataItem::Mark() {
    JqMarkObject(Metadata);
    DataItem::Mark();
}

void MediaDataItem::Select() {
    KvoMediaSelectItem(globalKvo, this);
    ListWidgets::DataItem::Select();
}

void MediaDataItem::Release() {
    // Thumbnail first, then metadata. Handle stays, so the library record lives on until the row
    // is destroyed.
    DataItem::Release();
    Metadata = nullptr;
}

void MediaDataItem::DebugMetadata() {
    JqPanicAnsi("This can only be used in prototyper");
}

XObject* MediaDataItem::CreateMetadata() {
    // Each call makes a new record and drops the previous one. A null MetadataClass falls back to
    // the plain record.
    Metadata = JqNewObjectIndirect(MetadataClass ? MetadataClass : &Metadata::JqClass, 0);
    return Metadata;
}

void MediaDataItem::RequestMetadata() {
    // Only hands the row over; Metadata is not changed by this method itself.
    KvoMediaRequestMetadata(globalKvo, this);
}

MusicDataItem::MusicDataItem(XObject* owner, intptr_t arg) : MediaDataItem(owner, arg) {
    MetadataClass = &MusicMetadata::JqClass;
    Bitmap = nullptr;
    MenuClass = nullptr;
    InfoClass = nullptr;
}
// Unlike a music row, a video or flash row leaves InfoClass as its bases set it.
VideoDataItem::VideoDataItem(XObject* owner, intptr_t arg) : MediaDataItem(owner, arg) {
    MetadataClass = &VideoMetadata::JqClass;
    Bitmap = nullptr;
    MenuClass = nullptr;
}
FlashDataItem::FlashDataItem(XObject* owner, intptr_t arg) : MediaDataItem(owner, arg) {
    MetadataClass = &FlashMetadata::JqClass;
    Bitmap = nullptr;
    MenuClass = nullptr;
}

// Does not call the base version, so the row is neither reported through KvoMediaSelectItem nor
// made its source's current row.
void FlashDataItem::Select() {
    KvoMediaStart(globalKvo, 26, Uri);
}

PictureDataItem::PictureDataItem(XObject* owner, intptr_t arg) : MediaDataItem(owner, arg) {
    MetadataClass = &PictureMetadata::JqClass;
    MenuClass = nullptr;
}

// Target must be reported too, since the library decodes into that canvas and it has to outlive
// the request.
void PictureDataItem::Mark() {
    JqMarkObject(Target);
    MediaDataItem::Mark();
}

void PictureDataItem::SetPictureInfo(uint16_t state, int32_t width, int32_t height) {
    PictureState = state;
    Width = width;
    Height = height;
    // The size is copied only into a picture record that already exists. With one present, a 640
    // by 480 picture sets Width 640 and Height 480 in both places; a record created afterwards
    // does not get them from here.
    if (auto* md = JqCast<PictureMetadata>(Metadata)) {
        md->Width = width;
        md->Height = height;
    }
}

void PictureDataItem::RequestPicture() {
    // The reset must come before the request: done afterwards, it could wipe out a result that had
    // already been delivered.
    SetPictureInfo(0, 0, 0);
    KvoMediaRequestPicture(globalKvo, this, 0);
}

namespace {
void InitLoading(XObject* obj) {
    // The cast is unchecked, so this initialiser may only be used for an object made as a
    // DataItem, as LoadingDataItem does.
    static_cast<DataItem*>(obj)->Caption = JqNewStringAnsi("Loading");
}
void InitEndPicture(XObject* obj) {
    // The end row is marked with state 1, where an ordinary picture row begins at 0.
    static_cast<PictureDataItem*>(obj)->PictureState = 1;
}
const XAutoInit kLoadingCell = &InitLoading;
const XAutoInit kEndPictureCell = &InitEndPicture;
const XAutoObject kLoading{&kLoadingCell, 1, nullptr};
const XAutoObject kEndPicture{&kEndPictureCell, 1, nullptr};
} // namespace

DataItem* LoadingDataItem() {
    return JqGetAutoObject<DataItem>(&kLoading);
}

PictureDataItem* EndPictureDataItem() {
    return JqGetAutoObject<PictureDataItem>(&kEndPicture);
}

// ---------------------------------------------------------------------------------------------
// Pages

DataItemList::~DataItemList() {
    // A page has its own release call, distinct from the one rows use, so the two kinds of handle
    // must not be mixed.
    if (Handle)
        KvoMediaDeleteObjectList(globalKvo, Handle);
}

void DataItemList::Mark() {
    JqMarkObject(Reference);
    // Marking Next reaches the following page, whose Mark does the same, so holding the first page
    // keeps the whole chain alive.
    JqMarkObject(Next);
    JqMarkObject(Owner);
    XObject::Mark();
}

// The index is relative to this page, from 0 to Count - 1, and Start is not applied. On a page
// with Start 256 and Count 256, absolute row 300 is entry 44; passing 300 would panic.
DataItem* DataItemList::GetObjectAt(int32_t index) {
    if (index < 0) {
        JqTrace("%s%i", u"aIndex ", index);
        JqPanicAnsi("Index out of bounds");
    }
    if (index >= Count)
        JqPanicAnsi("Index exceeds number of objects in the list");
    // Starts as null so that the cast below has a defined value even if the library writes no row.
    // Rows are not cached here: every call asks the library again.
    XObject* row = nullptr;
    KvoMediaConvertObject(globalKvo, Handle, index, Owner, &row);
    return JqCast<DataItem>(row);
}

// ---------------------------------------------------------------------------------------------
// Descriptors, metadata, events

MediaItem::MediaItem(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Uri = JqNewStringAnsi("0");
    Title = JqNewStringAnsi("0");
}

// The picture, thumbnail and metadata may be shared with a row; marking them here keeps them alive
// for as long as the descriptor is.
void MediaItem::Mark() {
    JqMarkObject(Bitmap);
    JqMarkObject(Thumb);
    JqMarkObject(Metadata);
    XObject::Mark();
}

// Six neighbouring parameters share one type, so the compiler will not catch swapped arguments;
// note that track comes before year and genre, unlike the field order.
void MusicMetadata::Initialize(XString title, XString artist, XString album, XString track, XString year,
                               XString genre, uint32_t value) {
    Title = title;
    Artist = artist;
    Album = album;
    Track = track;
    Year = year;
    Genre = genre;
    Value = value;
}

// Leaves Width and Height alone; PictureDataItem::SetPictureInfo supplies those.
void PictureMetadata::Initialize(XString title, XString artist, XString make, XString model, XString creation,
                                 uint32_t value) {
    Title = title;
    Artist = artist;
    Make = make;
    Model = model;
    Creation = creation;
    Value = value;
}

// The event may be the only holder of the page until a screen handles it, so it must keep the page
// alive itself.
void DataItemListEvent::Mark() {
    JqMarkObject(List);
    MediaEvent::Mark();
}
void MetadataEvent::Mark() {
    JqMarkObject(Item);
    MediaEvent::Mark();
}
void PictureEvent::Mark() {
    JqMarkObject(Item);
    MediaEvent::Mark();
}
// Item here is a MediaItem descriptor, not a row as in the metadata and picture events, but it
// needs marking for the same reason.
void MetadataReadyEvent::Mark() {
    JqMarkObject(Item);
    MediaEvent::Mark();
}

} // namespace Media
