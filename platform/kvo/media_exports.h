/* The media module's C interface for the media library: the exported class records, the
 * factories that build rows, pages and metadata inside the GUI heap, the event initialisers
 * and the few accessors of fields the library reads or fills. Call only while holding the
 * GUI mutex. For C code, and for an outside library written in C++ that defines
 * JQ_OUTSIDE_LIBRARY; C++ code of the set includes the Media headers instead. */
#ifndef PLATFORM_KVO_MEDIA_EXPORTS_H
#define PLATFORM_KVO_MEDIA_EXPORTS_H

#include "kit/units/Core/CoreExports.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Words of the program. */
extern void* globalKvo;
extern XObject* rootObject;

/* Class records. */
extern const XClass __vmt_ListWidgetsDataItem;
extern const XClass __vmt_ListWidgetsDataSource;
extern const XClass __vmt_MediaDataItem;
extern const XClass __vmt_MediaMediaDataItem;
extern const XClass __vmt_MediaMusicDataItem;
extern const XClass __vmt_MediaPictureDataItem;
extern const XClass __vmt_MediaVideoDataItem;
extern const XClass __vmt_MediaUsbRootDataItem;
extern const XClass __vmt_MediaServerRootDataItem;
extern const XClass __vmt_MediaOpticalRootDataItem;
extern const XClass __vmt_MediaPlaylistRootDataItem;
extern const XClass __vmt_MediaDmcRootDataItem;
extern const XClass __vmt_MediaDataItemList;
extern const XClass __vmt_MediaContainerDataSource;
extern const XClass __vmt_MediaRootDataSource;
extern const XClass __vmt_MediaMusicMetadata;
extern const XClass __vmt_MediaPictureMetadata;
extern const XClass __vmt_MediaDataItemListEvent;
extern const XClass __vmt_MediaMetadataEvent;
extern const XClass __vmt_MediaPictureEvent;
extern const XClass __vmt_MediaServerEvent;
extern const XClass __vmt_MediaNetworkEvent;
extern const XClass __vmt_EventsStatusEvent;
extern const XClass __vmt_EventsDMRStatusEvent;
extern const XClass __vmt_MessageDialogsMediaEvent;
extern const XClass __vmt_MessageDialogsMediaInvalidFileFormatDialog;
extern const XClass __vmt_MessageDialogsMediaNotSuppAudioCodecDialog;
extern const XClass __vmt_MessageDialogsMediaNotSuppAudioSampDialog;
extern const XClass __vmt_MessageDialogsMediaNotSuppAudioBitRateDialog;

/* Factories. Texts are taken as given (retained by the row). */
XObject* MediaRootDataSource_CreateRoot(XObject* source, const XClass* rootClass, XString uri, XString title,
                                        uint32_t handle, int32_t count, uint8_t recursive, XString ip);
XObject* MediaContainerDataSource_CreateContainer(XObject* source, XString uri, XString title,
                                                  uint32_t handle, int32_t count, uint8_t recursive,
                                                  uint8_t paging);
XObject* MediaContainerDataSource_CreateItem(XObject* source, XString uri, XString title, int32_t unused,
                                             uint32_t handle);
int32_t MediaContainerDataSource_OnGetCount(XObject* source);
XObject* MediaContainerDataSource_GetItemAtAbsolute(XObject* source, int32_t index);
void MediaDmcRootDataItem_Initialize(XObject* item, XString text, XString address, uint8_t allowed);
XObject* MediaMediaDataItem_CreateMetadata(XObject* item);
void MediaMusicMetadata_Initialize(XObject* metadata, XString title, XString artist, XString album,
                                   XString track, XString year, XString genre, uint32_t value);
void MediaPictureMetadata_Initialize(XObject* metadata, XString title, XString artist, XString make,
                                     XString model, XString creation, uint32_t value);

/* Row services. */
void MediaPictureDataItem_SetPictureInfo(XObject* item, uint16_t state, int32_t width, int32_t height);
void MediaPictureDataItem_OnSetPictureState(XObject* item, uint16_t state);
XObject* MediaDataItem_CreateThumb(XObject* item);
/* The size CreateThumb gives the row's thumbnail, so that it can be decoded before it is made;
 * 0 x 0 for a wrong object. */
void MediaDataItem_GetThumbSize(XObject* item, int32_t* width, int32_t* height);
void MediaDataItem_DestroyThumb(XObject* item, uint16_t state);
void MediaDataItem_OnSetThumbState(XObject* item, uint16_t state);
XObject* MediaDataItem__OnGetThumb(XObject* item);

/* Event initialisers; each answers the event. */
XObject* MediaDataItemListEvent__Initialize(XObject* event, XObject* list);
XObject* MediaMetadataEvent__Initialize(XObject* event, XObject* item);
XObject* MediaPictureEvent__Initialize(XObject* event, XObject* item);
XObject* MediaServerEvent__Initialize(XObject* event, int32_t code, XString name);
XObject* MediaNetworkEvent__Initialize(XObject* event, int32_t code);
XObject* EventsStatusEvent__Initialize(XObject* event, uint16_t code, int32_t sub0, int32_t sub1,
                                       int32_t sub2, int32_t sub3);
XObject* EventsDMRStatusEvent__Initialize(XObject* event, uint16_t code1, uint16_t code2, XString uri,
                                          const char* title);
XObject* MessageDialogsMediaEvent__Initialize(XObject* event, const XClass* dialog, int32_t code,
                                              int32_t subCode, XString text);

/* Fields the library fills or reads. A wrong object is ignored (answers 0 or null). */
void MediaDataItemList_SetResult(XObject* list, uint32_t handle, int32_t count);
/* The container source that asked for the page (pages are routed by it). */
void MediaDataItemList_SetOwner(XObject* list, XObject* source);
XObject* MediaDataSource_GetParent(XObject* source);
uint32_t MediaDataItem_GetHandle(XObject* item);
XString MediaDataItem_GetUri(XObject* item);
XObject* MediaPictureDataItem_GetTarget(XObject* item);
int32_t MediaPictureDataItem_GetRotation(XObject* item);
void EventsDMRStatusEvent_SetDataItem(XObject* event, XObject* item);
/* The DirectFB surface (IDirectFBSurface*) of a Graphics::Canvas, null without one; after
 * writing its pixels the library tells the canvas, so that views showing it redraw. */
void* GraphicsCanvas_GetSurface(XObject* canvas);
void GraphicsCanvas_Changed(XObject* canvas);

#ifdef __cplusplus
}
#endif

#endif
