// The media module's C entries for the media library (declared in platform/kvo/media_exports.h,
// the interface that both sides include).
// Each checks the class of what it is handed: a wrong object is ignored, not trusted.
#include "app/Common/Events.h"
#include "app/Media/DataSources.h"
#include "app/Media/MediaWrapper.h"
#include "app/MessageDialogs/MediaDialogs.h"
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Graphics/Canvas.h"

// Used on each entry below. C linkage keeps the plain name that the shared header declares,
// default visibility exports the symbol even in a build that hides symbols, and "used" makes the
// compiler emit the function although it sees no caller here.
#define MEDIA_EXPORT extern "C" __attribute__((visibility("default"), used))

extern "C" {
// The library handle that the media wrapper passes as first argument to most library calls. It
// starts out null, which is why the controller and volume calls in MediaWrapper test it first.
__attribute__((visibility("default"), used)) void* globalKvo = nullptr;
}

using namespace Media;

// Of the objects passed in, only the source is checked; rootClass and the other arguments go to
// CreateRoot as they came. A null answer means that no row was made, so the caller has to test it.
MEDIA_EXPORT XObject* MediaRootDataSource_CreateRoot(XObject* source, const XClass* rootClass, XString uri,
                                                     XString title, uint32_t handle, int32_t count,
                                                     uint8_t recursive, XString ip) {
    auto* s = JqCast<RootDataSource>(source);
    return s ? s->CreateRoot(rootClass, uri, title, handle, count, recursive, ip) : nullptr;
}

MEDIA_EXPORT XObject* MediaContainerDataSource_CreateContainer(XObject* source, XString uri, XString title,
                                                               uint32_t handle, int32_t count,
                                                               uint8_t recursive, uint8_t paging) {
    auto* s = JqCast<ContainerDataSource>(source);
    return s ? s->CreateContainer(uri, title, handle, count, recursive, paging) : nullptr;
}

// The unnamed fourth argument keeps its place in the C signature but is not forwarded; the handle
// after it is.
MEDIA_EXPORT XObject* MediaContainerDataSource_CreateItem(XObject* source, XString uri, XString title,
                                                          int32_t, uint32_t handle) {
    auto* s = JqCast<ContainerDataSource>(source);
    return s ? s->CreateItem(uri, title, handle) : nullptr;
}

// A wrong object counts as an empty list, so a caller that loops up to this number does nothing.
MEDIA_EXPORT int32_t MediaContainerDataSource_OnGetCount(XObject* source) {
    auto* s = JqCast<ContainerDataSource>(source);
    return s ? s->OnGetCount() : 0;
}

MEDIA_EXPORT XObject* MediaContainerDataSource_GetItemAtAbsolute(XObject* source, int32_t index) {
    auto* s = JqCast<ContainerDataSource>(source);
    return s ? s->GetItemAtAbsolute(index) : nullptr;
}

MEDIA_EXPORT void MediaDmcRootDataItem_Initialize(XObject* item, XString text, XString address,
                                                  uint8_t allowed) {
    if (auto* row = JqCast<DmcRootDataItem>(item))
        row->Initialize(text, address, allowed);
}

MEDIA_EXPORT XObject* MediaMediaDataItem_CreateMetadata(XObject* item) {
    auto* row = JqCast<MediaDataItem>(item);
    return row ? row->CreateMetadata() : nullptr;
}

MEDIA_EXPORT void MediaMusicMetadata_Initialize(XObject* metadata, XString title, XString artist,
                                                XString album, XString track, XString year, XString genre,
                                                uint32_t value) {
    if (auto* md = JqCast<MusicMetadata>(metadata))
        md->Initialize(title, artist, album, track, year, genre, value);
}

MEDIA_EXPORT void MediaPictureMetadata_Initialize(XObject* metadata, XString title, XString artist,
                                                  XString make, XString model, XString creation,
                                                  uint32_t value) {
    if (auto* md = JqCast<PictureMetadata>(metadata))
        md->Initialize(title, artist, make, model, creation, value);
}

MEDIA_EXPORT void MediaPictureDataItem_SetPictureInfo(XObject* item, uint16_t state, int32_t width,
                                                      int32_t height) {
    if (auto* row = JqCast<PictureDataItem>(item))
        row->SetPictureInfo(state, width, height);
}

MEDIA_EXPORT void MediaPictureDataItem_OnSetPictureState(XObject* item, uint16_t state) {
    if (auto* row = JqCast<PictureDataItem>(item))
        row->OnSetPictureState(state);
}

// Asks the row to make a thumbnail object. MediaDataItem__OnGetThumb only reads the one the row
// already holds.
MEDIA_EXPORT XObject* MediaDataItem_CreateThumb(XObject* item) {
    auto* row = JqCast<Media::DataItem>(item);
    return row ? row->CreateThumb() : nullptr;
}

// The size is one setting for the whole wrapper, not a property of the row. The row only serves as
// the class check, and a wrong object gives 0 by 0.
MEDIA_EXPORT void MediaDataItem_GetThumbSize(XObject* item, int32_t* width, int32_t* height) {
    const XPoint size = JqCast<Media::DataItem>(item) ? TheWrapper()->ThumbnailSize() : XPoint{0, 0};
    // Either pointer may be null when the caller wants just one of the two sizes.
    if (width)
        *width = size.X;
    if (height)
        *height = size.Y;
}

MEDIA_EXPORT void MediaDataItem_DestroyThumb(XObject* item, uint16_t state) {
    if (auto* row = JqCast<Media::DataItem>(item))
        row->DestroyThumb(state);
}

MEDIA_EXPORT void MediaDataItem_OnSetThumbState(XObject* item, uint16_t state) {
    if (auto* row = JqCast<Media::DataItem>(item))
        row->OnSetThumbState(state);
}

MEDIA_EXPORT XObject* MediaDataItem__OnGetThumb(XObject* item) {
    auto* row = JqCast<Media::DataItem>(item);
    return row ? row->Thumb : nullptr;
}

// The event initializers return the object they were given even when its class does not match, so
// the result alone does not tell whether the fields were set. A list of the wrong class is stored
// as null, and MediaWrapper::HandleEvent then appends nothing.
MEDIA_EXPORT XObject* MediaDataItemListEvent__Initialize(XObject* event, XObject* list) {
    if (auto* e = JqCast<DataItemListEvent>(event))
        e->List = JqCast<DataItemList>(list);
    return event;
}

// An item that is no MediaDataItem becomes null here; HandleEvent logs that and sends no ready
// event.
MEDIA_EXPORT XObject* MediaMetadataEvent__Initialize(XObject* event, XObject* item) {
    if (auto* e = JqCast<MetadataEvent>(event))
        e->Item = JqCast<MediaDataItem>(item);
    return event;
}

// With a null Item, HandleEvent logs the event and does not pass it on to the root.
MEDIA_EXPORT XObject* MediaPictureEvent__Initialize(XObject* event, XObject* item) {
    if (auto* e = JqCast<PictureEvent>(event))
        e->Item = JqCast<PictureDataItem>(item);
    return event;
}

MEDIA_EXPORT XObject* MediaServerEvent__Initialize(XObject* event, int32_t code, XString name) {
    if (auto* e = JqCast<ServerEvent>(event)) {
        e->Code = code;
        e->Name = name;
    }
    return event;
}

MEDIA_EXPORT XObject* MediaNetworkEvent__Initialize(XObject* event, int32_t code) {
    if (auto* e = JqCast<NetworkEvent>(event))
        e->Code = code;
    return event;
}

MEDIA_EXPORT XObject* MessageDialogsMediaEvent__Initialize(XObject* event, const XClass* dialog, int32_t code,
                                                           int32_t subCode, XString text) {
    if (auto* e = JqCast<MessageDialogs::MediaEvent>(event))
        e->Initialize(dialog, code, subCode, text);
    return event;
}

MEDIA_EXPORT void MediaDataItemList_SetResult(XObject* list, uint32_t handle, int32_t count) {
    if (auto* page = JqCast<DataItemList>(list)) {
        page->Handle = handle;
        // A negative count is stored as 0, so -1 becomes an empty page while 20 stays 20.
        page->Count = count < 0 ? 0 : count;
    }
}

// The owner decides where the page ends up. HandleEvent gives the page to this source if it is
// still in a browse chain and drops it otherwise; without an owner it falls back to the folder now
// open.
MEDIA_EXPORT void MediaDataItemList_SetOwner(XObject* list, XObject* source) {
    if (auto* page = JqCast<DataItemList>(list))
        page->Owner = JqCast<ContainerDataSource>(source);
}

// Accepts every toolkit data source, not just the media ones. For a folder the parent is the row
// it was opened from, as set with OnSetParent.
MEDIA_EXPORT XObject* MediaDataSource_GetParent(XObject* source) {
    auto* s = JqCast<ListWidgets::DataSource>(source);
    return s ? s->OnGetParent() : nullptr;
}

// Returns 0 for a wrong object, which is also the handle of a row that owns no library record,
// such as the copies RegisterMediaServer makes.
MEDIA_EXPORT uint32_t MediaDataItem_GetHandle(XObject* item) {
    auto* row = JqCast<Media::DataItem>(item);
    return row ? row->Handle : 0;
}

MEDIA_EXPORT XString MediaDataItem_GetUri(XObject* item) {
    auto* row = JqCast<Media::DataItem>(item);
    return row ? row->Uri.Get() : nullptr;
}

MEDIA_EXPORT XObject* MediaPictureDataItem_GetTarget(XObject* item) {
    auto* row = JqCast<PictureDataItem>(item);
    return row ? row->Target : nullptr;
}

MEDIA_EXPORT int32_t MediaPictureDataItem_GetRotation(XObject* item) {
    auto* row = JqCast<PictureDataItem>(item);
    return row ? row->Rotation : 0;
}

// When the item is not a media row, DataItem is null and HandleEvent takes just the address and
// title from the event.
MEDIA_EXPORT void EventsDMRStatusEvent_SetDataItem(XObject* event, XObject* item) {
    if (auto* e = JqCast<Events::DMRStatusEvent>(event))
        e->DataItem = JqCast<Media::DataItem>(item);
}

// Hands out the surface of the canvas's own bitmap, not a copy, so drawing into it changes the
// canvas. GraphicsCanvas_Changed has to follow once the pixels are written.
MEDIA_EXPORT void* GraphicsCanvas_GetSurface(XObject* canvas) {
    auto* c = JqCast<Graphics::Canvas>(canvas);
    GenBitmap* bitmap = c ? c->GetBitmap() : nullptr;
    if (!bitmap)
        return nullptr;
    // The lock must be ended before the surface is returned, or the library would meet it still
    // locked.
    GenEndLock(bitmap->Surface); // the library locks it itself
    return bitmap->Surface;
}

MEDIA_EXPORT void GraphicsCanvas_Changed(XObject* canvas) {
    auto* c = JqCast<Graphics::Canvas>(canvas);
    if (!c)
        return;
    // New pixels may differ in opacity from the old ones, so what was noted about the bitmap is
    // dropped before observers are told and can draw it again.
    if (GenBitmap* bitmap = c->GetBitmap())
        GenForgetOpacity(bitmap);
    JqNotifyObjObservers(c, 0);
}
