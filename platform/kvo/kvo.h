/* The media library: finds and plays USB and home-network media. Every call but KvoInit and
 * KvoDeinit takes the library's context (globalKvo) first. Objects are GUI objects; texts
 * are GUI strings (16-bit). The library answers asynchronous requests by building events
 * through the GUI's exports and broadcasting them to rootObject under the GUI mutex. */
#ifndef PLATFORM_KVO_KVO_H
#define PLATFORM_KVO_KVO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t* KvoText;
#else
typedef uint16_t* KvoText;
#endif

/* The GUI kit's object: a class to the set's C++, an opaque record to C and to the outside
 * library, which sees the kit through jqexports.h alone. */
#if defined(__cplusplus) && !defined(JQ_OUTSIDE_LIBRARY)
class XObject;
#else
typedef struct XObject XObject;
#endif

/* The library's context, a word of the GUI program that KvoInit sets. */
extern void* globalKvo;

/* Four counters per content kind, filled by KvoMediaGetAvailabilityPerMedium. */
typedef struct KvoMediaCount {
    uint32_t Counter[4];
} KvoMediaCount;
typedef struct KvoMediaAvailability {
    uint8_t Flags;
    KvoMediaCount Music, Pictures, Movies, Flash, Avchd;
} KvoMediaAvailability;

/* The playback position, filled by KvoGuiPlaybackGetInfo. */
typedef struct KvoPlaybackInfo {
    uint32_t Reserved0;
    uint16_t Valid;
    uint16_t Reserved1[3];
    uint16_t RepeatMode;
    uint16_t MediaType;
    uint16_t NavStatus;
    uint32_t Reserved2[4];
    uint32_t ElapsedTime;
    uint32_t TotalTime;
    uint32_t TotalItems;
    uint32_t CurrentItem; /* 1-based */
    uint32_t PlayRate;
    char Uri[512]; /* the playing entry */
} KvoPlaybackInfo;

int KvoInit(XObject* wrapper, int32_t player, int32_t renderer, int32_t access);
int KvoDeinit(XObject* wrapper);
int KvoMediaEnableDLNA(void* kvo, int32_t bits);

int KvoMediaGetMediumList(void* kvo, int32_t zero, XObject* page);
int KvoMediaGetAvailabilityPerMedium(void* kvo, XObject* medium, KvoMediaAvailability* out);
int KvoMediaAVCHDGetMediumAvailabliity(void* kvo, int32_t uid, uint8_t* out);
int KvoMediaStart(void* kvo, uint16_t type, KvoText value);
int KvoMediaStop(void* kvo, uint16_t type);
int KvoMediaRequestBrowse(void* kvo, XObject* source, uint16_t format, int32_t start, int32_t count);
int KvoMediaConvertObject(void* kvo, uint32_t page, int32_t index, XObject* source, XObject** out);
int KvoMediaDeleteObject(void* kvo, uint32_t handle);
int KvoMediaDeleteObjectList(void* kvo, uint32_t handle);
int KvoMediaSelectItem(void* kvo, XObject* item);
int KvoMediaRequestMetadata(void* kvo, XObject* item);
int KvoMediaRequestPicture(void* kvo, XObject* item, int32_t mode);
/* Withdraws the metadata requests of the rows of that file still waiting (a page the viewer
 * left): 0 when one was withdrawn (its answer never comes), 1 when none waits (its answer came or
 * is on its way). */
int KvoMediaCancelMetadata(void* kvo, KvoText uri);

int KvoMediaPlaylistCreate(void* kvo, uint16_t type, uint16_t mode, XObject* item, XObject* source,
                           uint32_t* out);
int KvoMediaPlaylistDestroy(void* kvo, uint32_t handle, uint16_t type, uint16_t mode);
int KvoMediaPlaylistCount(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, int32_t* out);
int KvoMediaPlaylistGetItemAt(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, int32_t index,
                              KvoText* uri);
int KvoMediaPlaylistCurrent(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, KvoText* uri,
                            int32_t* index);
int KvoMediaPlaylistSeek(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, int32_t index,
                         KvoText* uri);
int KvoMediaPlaylistAdd(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, XObject* item);
int KvoMediaPlaylistRemove(void* kvo, uint32_t handle, uint16_t type, uint16_t mode, XObject* item);
int KvoMediaSetPlaylist(void* kvo, uint32_t handle, uint16_t type, uint16_t mode);

int KvoExternalSendNavCommand(void* kvo, int32_t command, int32_t a, int32_t b);
int KvoGuiSetRepeatMode(void* kvo, uint16_t mode);
int KvoGuiPlaybackGetInfo(void* kvo, KvoPlaybackInfo* info);

/* Decodes the file into the canvas (a Graphics::Canvas) at the size given; width and height
 * come back as decoded. Rotates the canvas's picture in place by 90, 180 or 270 degrees
 * (90 and 270 swap width and height). */
int KvoGuiDecodeImage(void* kvo, XObject* canvas, const char* file, int32_t* width, int32_t* height);
int KvoGuiRotateImage(void* kvo, XObject* canvas, int32_t* width, int32_t* height, int32_t degrees);
int KvoMediaSetPictureViewerPlaybackState(void* kvo, uint16_t state);
int KvoScreenSaverStart(void* kvo);
int KvoScreenSaverStop(void* kvo);
/* Writes the user wallpaper's path (empty when none) into text, size bytes. */
int KvoMediaWallpaperPath(void* kvo, char* text, int32_t size);
int KvoMediaWallpaperDelete(void* kvo);
int KvoNetworkStatusChanged(void* kvo, uint16_t status);
int updateDMRState(int32_t state);

/* Home-network controllers. The list page holds one row per controller the library knows (a
 * DmcRootDataItem: name, MAC address, whether it is registered). With access control on, only
 * registered controllers may control the set; the renderer caps what they set the volume to. */
int KvoDmcGetList(void* kvo, XObject* page);
int KvoDmcSetAllowed(void* kvo, KvoText mac, int32_t allowed);
int KvoDmcRemove(void* kvo, KvoText mac);
int KvoDmcSetAccessControl(void* kvo, int32_t on);
/* 1 on, 0 off. */
int KvoDmcGetAccessControl(void* kvo);
int KvoDmrSetMaxVolume(void* kvo, int32_t volume);

#ifdef __cplusplus
}
#endif

#endif
