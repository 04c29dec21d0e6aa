/* Builds a music row with its metadata, a page, and events from C, through the program's
 * exported functions and class records only, as the media library does. 0 is success,
 * otherwise the number of the step that failed. */
#include "platform/kvo/media_exports.h"

#include <stddef.h>

int MediaTestBuildInC(XObject* source, XObject** row, XObject** pageEvent, XObject** dialogEvent) {
    XString uri = JqNewStringAnsi("/media/usba/song.mp3");
    XString title = JqNewStringAnsi("song.mp3");
    XObject* item = MediaContainerDataSource_CreateItem(source, uri, title, 0, 77);
    if (!JqCastObject(item, &__vmt_MediaMusicDataItem) || !JqCastObject(item, &__vmt_ListWidgetsDataItem))
        return 1;
    if (MediaDataItem_GetHandle(item) != 77 || JqGetStringLength(MediaDataItem_GetUri(item)) != 20)
        return 2;
    XObject* md = MediaMediaDataItem_CreateMetadata(item);
    if (!JqCastObject(md, &__vmt_MediaMusicMetadata))
        return 3;
    MediaMusicMetadata_Initialize(md, title, JqNewStringAnsi("Artist"), JqNewStringAnsi("Album"),
                                  JqNewStringAnsi("7"), JqNewStringAnsi("2009"), JqNewStringAnsi("Jazz"), 0);
    /* A wrong object is refused, not trusted. */
    if (MediaContainerDataSource_CreateItem(item, uri, title, 0, 1) != NULL ||
        MediaMediaDataItem_CreateMetadata(source))
        return 4;
    XObject* page = JqNewObjectIndirect(&__vmt_MediaDataItemList, 0);
    MediaDataItemList_SetResult(page, 5, 1);
    MediaDataItemList_SetOwner(page, source);
    XObject* e = JqNewObjectIndirect(&__vmt_MediaDataItemListEvent, 0);
    if (MediaDataItemListEvent__Initialize(e, page) != e)
        return 5;
    XObject* d = JqNewObjectIndirect(&__vmt_MessageDialogsMediaEvent, 0);
    MessageDialogsMediaEvent__Initialize(d, &__vmt_MessageDialogsMediaInvalidFileFormatDialog, 9, 2,
                                         JqNewStringAnsi("song.mp3"));
    XObject* s = JqNewObjectIndirect(&__vmt_EventsStatusEvent, 0);
    if (EventsStatusEvent__Initialize(s, 18, 4, 0, 242, 0) != s || !JqCastObject(s, &__vmt_CoreEvent))
        return 6;
    *row = item;
    *pageEvent = e;
    *dialogEvent = d;
    return 0;
}
