// The playback side of the media wrapper: playlists, play requests and navigation commands,
// background music, the renderer settings, the video window and the wallpaper.
#include "app/Media/MediaWrapper.h"

#include "app/Overlay/Player.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/hgl/hgl_world.h"

#include <sys/stat.h>

#include <string>

namespace Media {

namespace {
// The library's navigation commands.
enum : int32_t {
    // These numbers go to the library unchanged through Command(), so they have to match its own
    // table and cannot be renumbered here.
    kPlay = 3,
    kStop = 5,
    kPause = 7,
    kNext = 21,
    kPrevious = 23,
    kFastForward = 25,
    kRewind = 27,
    kStepForward = 31,
    kStepBackward = 32,
    // The one command here that is sent with arguments: first the kind of target, then its value.
    kGoTo = 38,
    kSubtitle = 45,
    kAudioTrack = 51,
    kShuffle = 58,
};
// kGoToEntry takes a playlist entry counted from 1, as PlayEntryNumber() returns it; kGoToTime
// takes a position in seconds.
enum : int32_t { kGoToEntry = 1, kGoToTime = 2 };
} // namespace

// The single way from this class to the library's navigation. The library's result is returned as
// it is, without being interpreted.
int32_t MediaWrapper::Command(int32_t command, int32_t a, int32_t b) {
    return KvoExternalSendNavCommand(globalKvo, command, a, b);
}

// ---------------------------------------------------------------------------------------------
// Playlists

void MediaWrapper::SetPlaylist(uint16_t mode, DataItem* row, ListWidgets::DataSource* source) {
    // A custom playlist is taken ready-made from CustomPlaylist and not built, so the row and
    // source arguments and PlaylistClass play no part in this branch.
    if (mode == MediaPlaylistDataSource::kCustom) {
        // Nothing makes a custom playlist: without one there is nothing to play.
        if (!CustomPlaylist) {
            JqTrace("%s", u"SetPlaylist: no custom playlist, refused");
            return;
        }
        CurrentPlaylist = CustomPlaylist;
        KvoMediaSetPlaylist(globalKvo, CustomPlaylist->PlaylistHandle, MediaFilter, 1);
        return;
    }
    // Modes 1 to 5 are the valid range. Mode 0 is what GetCurPlaylistMode() answers when there is
    // no playlist, so it may not be used to make one.
    if (mode == 0 || mode > 5)
        JqPanicAnsi("Invalid playmode");
    // The caller chooses the concrete class by setting PlaylistClass beforehand. Without a class
    // nothing is made, and CurrentPlaylist keeps its former value.
    auto* playlist =
        JqCast<MediaPlaylistDataSource>(PlaylistClass ? JqNewObjectIndirect(PlaylistClass, 0) : nullptr);
    if (!playlist)
        return;
    // Once stored in CurrentPlaylist the new list is among the objects that Mark() keeps alive, so
    // it is held while Initialize works on it.
    CurrentPlaylist = playlist;
    playlist->Initialize(mode, row, source);
    // The handle is read after Initialize has filled the list for this mode, so the two steps must
    // stay in this order.
    KvoMediaSetPlaylist(globalKvo, playlist->PlaylistHandle, MediaFilter, mode);
}

MediaPlaylistDataSource* MediaWrapper::SetSlideshowPlaylist() {
    if (!BrowseCurrent)
        return nullptr;
    // A slideshow shows pictures, so the class is set here directly and not derived from
    // MediaFilter as RequestPlay does.
    PlaylistClass = &PicturePlaylistDataSource::JqClass;
    // The folder row is the one the open source was entered from, which makes the slideshow cover
    // the folder now on screen.
    SetPlaylist(MediaPlaylistDataSource::kFolder, JqCast<DataItem>(BrowseCurrent->OnGetParent()),
                BrowseCurrent);
    return CurrentPlaylist;
}

namespace {
// Shared by the foreground and the background-music list. An address that is not in the list
// leaves the current entry as it was.
void SetCurrentByUri(MediaPlaylistDataSource* playlist, XString uri) {
    if (!playlist)
        return;
    if (DataItem* row = playlist->SearchByUri(uri))
        playlist->OnSetCurrent(row);
}
} // namespace

void MediaWrapper::SetPlaylistCurrent(XString uri) {
    SetCurrentByUri(CurrentPlaylist, uri);
}

// Returns -1 when there is no playlist or no current entry, since 0 is the UID of a first entry.
int32_t MediaWrapper::GetPlaylistCurUID() {
    ListWidgets::DataItem* row = CurrentPlaylist ? CurrentPlaylist->OnGetCurrent() : nullptr;
    return row ? row->UID : -1;
}

int32_t MediaWrapper::GetPlaylistTotal() {
    return CurrentPlaylist ? CurrentPlaylist->OnGetCount() : 0;
}

uint16_t MediaWrapper::GetCurPlaylistMode() const {
    return CurrentPlaylist ? CurrentPlaylist->PlaylistMode : 0;
}

// Finds the playing entry among the rows of the folder now open, by its address. The answer is
// therefore null as soon as the viewer browses to a folder that does not contain the entry, even
// while it goes on playing.
MediaItem* MediaWrapper::GetPlaylistCurrent() {
    if (!CurrentPlaylist || !BrowseCurrent)
        return nullptr;
    auto* current = JqCast<DataItem>(CurrentPlaylist->OnGetCurrent());
    if (!current || JqGetStringLength(current->Uri) == 0)
        return nullptr;
    DataItem* row = BrowseCurrent->SearchByUri(current->Uri);
    if (!row)
        return nullptr;
    if (ItemType(row) == MediaItem::kUnknown) {
        JqTrace("%s",
                u">>>>>MediaWrapper.GetPlaylistCurrent(): unknown media type, return a null item <<<<<");
        return nullptr;
    }
    // The index of the item is the UID of the browsed row, not the position in the playlist.
    return MakeItem(row, row->UID);
}

// Converts the UID, which counts from 0, to the library's entry number, which counts from 1: UID 4
// gives 5. The result 0 means that there is no current entry.
int32_t MediaWrapper::PlayEntryNumber(MediaPlaylistDataSource* playlist) {
    ListWidgets::DataItem* row = playlist ? playlist->OnGetCurrent() : nullptr;
    return row ? row->UID + 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Play requests

void MediaWrapper::RequestPlay(MediaItem* item, uint16_t mode) {
    // Runs in three steps: MediaFilter picks the playlist class, the mode decides how the list is
    // filled, and a command then starts playback. Item and open folder are checked first because
    // both are read without further tests below.
    if (!item) {
        JqTrace("%s", u"item is null, Can't start play");
        return;
    }
    if (!BrowseCurrent) {
        JqTrace("%s", u"currentBrowseDataSource is null, Can't start play");
        return;
    }
    // MediaFilter was set when the open folder's source was made, so the playlist kind follows
    // what is being browsed and not the item's own type.
    switch (MediaFilter) {
    case kPictureType:
        PlaylistClass = &PicturePlaylistDataSource::JqClass;
        break;
    case kVideoType:
        PlaylistClass = &VideoPlaylistDataSource::JqClass;
        break;
    case kMusicType:
        PlaylistClass = &MusicPlaylistDataSource::JqClass;
        break;
    default:
        PlaylistClass = nullptr;
        break;
    }
    if (PlaylistClass) {
        switch (mode) {
        // A single file is found by its position in the open folder. It needs no search by address
        // afterwards, unlike the list modes.
        case MediaPlaylistDataSource::kSingleFile:
            SetPlaylist(mode, BrowseCurrent->GetItemAtAbsolute(item->Index), BrowseCurrent);
            break;
        // The list is filled first and the chosen item made current second; PlayEntryNumber()
        // below reads that current entry.
        case MediaPlaylistDataSource::kFolder:
            SetPlaylist(mode, JqCast<DataItem>(BrowseCurrent->OnGetParent()), BrowseCurrent);
            SetPlaylistCurrent(item->Uri);
            break;
        // Both modes start from the browse source alone, without a row. For a custom list,
        // SetPlaylist ignores the source as well.
        case MediaPlaylistDataSource::kCustom:
        case MediaPlaylistDataSource::kWhole:
            SetPlaylist(mode, nullptr, BrowseCurrent);
            SetPlaylistCurrent(item->Uri);
            break;
        default:
            break;
        }
    }
    // Video starts on the whole 960 by 540 area, which undoes a preview window left from before.
    if (MediaFilter == kVideoType)
        HGL_SetDisplayWindow(0, 0, 0, 960, 540);
    // A list of one file just needs the play command, because there is no entry to choose.
    if (mode == MediaPlaylistDataSource::kSingleFile) {
        Command(kPlay);
        return;
    }
    // Video and music jump to the chosen entry, for example UID 4 as entry 5. Pictures in a list
    // mode send no command; setting the playlist is all that happens for them.
    if (MediaFilter == kVideoType || MediaFilter == kMusicType)
        Command(kGoTo, kGoToEntry, PlayEntryNumber(CurrentPlaylist));
}

// Does the work of RequestPlay for video alone and does not touch the display window, so a preview
// window set earlier stays in force.
void MediaWrapper::RequestMoviePreviewPlay(MediaItem* item, uint16_t mode) {
    if (!item) {
        JqTrace("%s", u"item is null, Can't start play");
        return;
    }
    if (!BrowseCurrent) {
        JqTrace("%s", u"currentBrowseDataSource is null, Can't start play");
        return;
    }
    if (MediaFilter != kVideoType) {
        // The class is cleared so that a later SetPlaylist cannot build a list of a kind left over
        // from an earlier request.
        PlaylistClass = nullptr;
        JqTrace("%s", u"playlistClass is null");
        return;
    }
    PlaylistClass = &VideoPlaylistDataSource::JqClass;
    switch (mode) {
    case MediaPlaylistDataSource::kSingleFile:
        SetPlaylist(mode, BrowseCurrent->GetItemAtAbsolute(item->Index), BrowseCurrent);
        Command(kPlay);
        break;
    case MediaPlaylistDataSource::kFolder:
        SetPlaylist(mode, JqCast<DataItem>(BrowseCurrent->OnGetParent()), BrowseCurrent);
        SetPlaylistCurrent(item->Uri);
        Command(kGoTo, kGoToEntry, PlayEntryNumber(CurrentPlaylist));
        break;
    case MediaPlaylistDataSource::kCustom:
    case MediaPlaylistDataSource::kWhole:
        SetPlaylist(mode, nullptr, BrowseCurrent);
        SetPlaylistCurrent(item->Uri);
        Command(kGoTo, kGoToEntry, PlayEntryNumber(CurrentPlaylist));
        break;
    // Another mode builds no list; the command then refers to the current entry of the playlist
    // that is already set.
    default:
        Command(kGoTo, kGoToEntry, PlayEntryNumber(CurrentPlaylist));
        break;
    }
    JqTrace("%s%i", u"++++++Started MediaWrapper.RequestMoviePreviewPlay()++++++", mode);
}

// ---------------------------------------------------------------------------------------------
// Transport

// Each transport request is one navigation command without arguments.
#define MEDIA_TRANSPORT_REQUESTS(X)                                                                      \
    X(RequestResume, kPlay)                                                                              \
    X(RequestStop, kStop)                                                                                \
    X(RequestPause, kPause)                                                                              \
    X(RequestNext, kNext)                                                                                \
    X(RequestPrevious, kPrevious)                                                                        \
    X(RequestFastForward, kFastForward)                                                                  \
    X(RequestRewind, kRewind)                                                                            \
    X(RequestStepForward, kStepForward)                                                                  \
    X(RequestStepBackward, kStepBackward)                                                                \
    X(RequestChangeSubtitle, kSubtitle)                                                                  \
    X(RequestChangeAudioTrack, kAudioTrack)                                                              \
    X(SetShufflePlayMode, kShuffle)
// Turns each row of the table into a member function: X(RequestPause, kPause) becomes
// RequestPause() returning Command(kPause). A new request needs a row above and a matching
// declaration in the class.
#define MEDIA_TRANSPORT_REQUEST(Name, command)                                                           \
    int32_t MediaWrapper::Name() { return Command(command); }
MEDIA_TRANSPORT_REQUESTS(MEDIA_TRANSPORT_REQUEST)
#undef MEDIA_TRANSPORT_REQUEST
#undef MEDIA_TRANSPORT_REQUESTS

int32_t MediaWrapper::RequestRestart() {
    // A restart is a seek to second 0, so the entry that is playing stays selected.
    return Command(kGoTo, kGoToTime, 0);
}
// The position counts from the start of the entry and is passed on without a range check.
int32_t MediaWrapper::RequestSeek(int32_t seconds) {
    return Command(kGoTo, kGoToTime, seconds);
}

void MediaWrapper::SetRepeatMode(uint16_t mode) {
    JqTrace("%s%i", u"Set Repeat Mode as", mode);
    KvoGuiSetRepeatMode(globalKvo, mode);
}

int32_t MediaWrapper::StartMedia(uint16_t type, XString value) {
    return KvoMediaStart(globalKvo, type, value);
}

int32_t MediaWrapper::StopMedia(uint16_t type) {
    return KvoMediaStop(globalKvo, type);
}

// Fills the object the caller brings and returns that same object, or null if there was none. The
// figures come from the library, while the title is worked out here.
Overlay::PlaybackInfo* MediaWrapper::GetPlaybackInfo(Overlay::PlaybackInfo* info) {
    if (!info)
        return nullptr;
    KvoGuiPlaybackGetInfo(globalKvo, &info->Info);
    // The renderer goes first: while an item pushed by a controller is active, the local playlist
    // says nothing about what is being shown. DmrActive is set in HandleEvent and cleared by
    // Reset().
    if (DmrActive) {
        info->Title = DmrItem.Caption;
    } else if (CurrentPlaylist && BrowseCurrent) {
        // The title is cleared first so that a reused object does not keep the name of the
        // previous entry when the search below finds nothing.
        info->Title = nullptr;
        auto* current = JqCast<DataItem>(CurrentPlaylist->OnGetCurrent());
        // The row is taken from the open folder and not from the playlist, because Select and
        // metadata requests work on the browsed rows.
        if (DataItem* row = current ? BrowseCurrent->SearchByUri(current->Uri) : nullptr) {
            // A song's tag title once its metadata has come, else its name.
            auto* media = JqCast<MediaDataItem>(row);
            auto* music = media ? JqCast<MusicMetadata>(media->Metadata) : nullptr;
            info->Title =
                music && JqGetStringLength(music->Title) > 0 ? music->Title.Get() : row->Title.Get();
        }
    }
    return info;
}

// ---------------------------------------------------------------------------------------------
// Background music

void MediaWrapper::SetBgmPlaylist(uint16_t mode, MediaItem* item) {
    // Only prepares the background list. The library hears of it when RequestBgmPlay() sends the
    // handle.
    auto* playlist = JqNew<MusicPlaylistDataSource>();
    BgmPlaylist = playlist;
    if (!BgmCurrent || !item) {
        JqTrace("%s", u"BgmCurrentBrowseDataSource or aItem or BgmCurrentPlaylist is null, Can't start play");
        return;
    }
    // Mode and item are kept because RequestBgmPlay() takes no arguments and reads both from here.
    BgmPlaylistMode = mode;
    BgmItem = item;
    switch (mode) {
    case MediaPlaylistDataSource::kSingleFile:
        playlist->Initialize(mode, BgmCurrent->GetItemAtAbsolute(item->Index), BgmCurrent);
        break;
    // Custom and whole are treated alike here, unlike in SetPlaylist, where custom needs a
    // ready-made list.
    case MediaPlaylistDataSource::kCustom:
    case MediaPlaylistDataSource::kWhole:
        playlist->Initialize(mode, nullptr, BgmCurrent);
        break;
    case MediaPlaylistDataSource::kFolder:
        playlist->Initialize(mode, JqCast<DataItem>(BgmCurrent->OnGetParent()), BgmCurrent);
        break;
    default:
        // The new list was stored before the mode was known to be valid, so it is taken back;
        // RequestBgmPlay() then has no playlist to send.
        BgmPlaylist = nullptr;
        JqTrace("%s", u"Invalid BGM playmode");
        break;
    }
    JqTrace("%s", u"BGM Playlist is set");
}

void MediaWrapper::SetBgmPlaylistCurrent(XString uri) {
    SetCurrentByUri(BgmPlaylist, uri);
}

void MediaWrapper::RequestBgmPlay() {
    // The order matters: the library must know the list before it is told to jump to one of its
    // entries. The type is given as music outright, since MediaFilter belongs to foreground
    // browsing.
    if (BgmPlaylist)
        KvoMediaSetPlaylist(globalKvo, BgmPlaylist->PlaylistHandle, kMusicType, BgmPlaylistMode);
    if (BgmItem)
        SetBgmPlaylistCurrent(BgmItem->Uri);
    // Has to come after the current entry is set, or it would number the old one. If the chosen
    // song has UID 2, the jump goes to entry 3.
    const int32_t n = PlayEntryNumber(BgmPlaylist);
    Command(kGoTo, kGoToEntry, n);
    Command(kPlay);
    SetRepeatMode(2);
    JqTrace("%s%i", u">>>>>MediaWrapper.RequestBgmPlay()<<<<<", n);
    BgmPlaying = 1;
}

void MediaWrapper::RequestBgmStop() {
    // The stop command carries no media type, so sending it while no background music plays would
    // stop whatever else is playing.
    if (!BgmPlaying)
        return;
    Command(kStop);
    BgmPlaying = 0;
}

// Forgets the whole background chain, but keeps BgmItem and BgmPlaylistMode. The library is told
// to stop music only if a list had been set up.
void MediaWrapper::BgmReset() {
    if (BgmPlaylist)
        KvoMediaStop(globalKvo, kMusicType);
    BgmPlaying = 0;
    // From here on, pages that name no owner go to the foreground folder again.
    BgmBrowse = 0;
    BgmCreated = BgmRoot = BgmLast = BgmCurrent = nullptr;
    BgmPlaylist = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Renderer settings

// The name the set announces as a renderer: the viewer's once set, else the product's.
XString MediaWrapper::GetDmrName() {
    return DmrName.Get() ? DmrName.Get() : JqNewStringAnsi("CORVANE LCDTV");
}

// Stores the name and returns its length in characters; the library is not called.
int32_t MediaWrapper::SetDmrName(XString name) {
    DmrName = name;
    return JqGetStringLength(name);
}

// With no name stored, GetDmrName() answers the built-in one again.
void MediaWrapper::ResetDmrName() {
    DmrName = nullptr;
}

bool MediaWrapper::GetDmrEnable() {
    JqPrint("%s : This API will be obsolete\n", "GetDmrEnable");
    return DmrEnabled != 0;
}

void MediaWrapper::SetDmrEnable(bool value) {
    // An unchanged value returns before the notice below, so repeated calls do not fill the log.
    if (DmrEnabled == uint8_t(value))
        return;
    JqPrint("%s : This API will be obsolete\n", "SetDmrEnable");
    // Only the flag changes, and with it whether HandleEvent accepts renderer events.
    // SetEnableDlna() is the call that also informs the library.
    DmrEnabled = value ? 1 : 0;
}

int32_t MediaWrapper::UpdateDmrState(int32_t state) {
    return updateDMRState(state);
}

// The renderer caps what a controller sets the volume to.
void MediaWrapper::SetMaxDMCVolume(int32_t volume) {
    // Both ends are allowed, so 0 and 100 pass. A value such as 101 is refused and not cut to 100,
    // which leaves the earlier limit in place.
    if (volume < 0 || volume > 100) {
        JqTrace("%s%i", u"Maximum controller volume out of range: ", volume);
        return;
    }
    // The limit is not remembered on this side, so a call made while there is no library handle
    // has no later effect.
    if (globalKvo)
        KvoDmrSetMaxVolume(globalKvo, volume);
}

// ---------------------------------------------------------------------------------------------
// Video window

VideoPlayWindow* MediaWrapper::GetVideoWindow() {
    // The middleware keeps no readable window here: the saved one stays as it is.
    return &VideoWindow;
}

// Goes back to the window saved in VideoWindow. A caller changes that window through the pointer
// GetVideoWindow() returns.
void MediaWrapper::RestoreVideoWindow() {
    HGL_SetDisplayWindow(0, VideoWindow.X, VideoWindow.Y, VideoWindow.Width, VideoWindow.Height);
    JqPrint("\n >>>>>>>>>>>>>>>>>Restore Video Window as %d, %d, %d, %d <<<<<<<<<<<<<<<<<<<<\n\n",
            VideoWindow.X, VideoWindow.Y, VideoWindow.Width, VideoWindow.Height);
}

// Does not write to VideoWindow, so RestoreVideoWindow() can still return to the saved one.
void MediaWrapper::SetVideoPreviewWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    HGL_SetDisplayWindow(0, x, y, width, height);
    JqPrint("\n >>>>>>>>>>>>>>>>>Set Video Window as %d, %d, %d, %d <<<<<<<<<<<<<<<<<<<<\n\n", x, y, width,
            height);
}

void MediaWrapper::SetMediaPreviewFrame(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Preview frames come in units of two display pixels: a frame of 480 by 270 at 10, 20 becomes
    // a window of 960 by 540 at 20, 40.
    HGL_SetDisplayWindow(0, 2 * x, 2 * y, 2 * width, 2 * height);
}

// ---------------------------------------------------------------------------------------------
// Pictures and wallpaper

XPoint MediaWrapper::SetBitmapOrientation(Graphics::Canvas* canvas, int32_t degrees, int32_t width,
                                          int32_t height) {
    // Only 90, 180, 270 and 360 degrees get through; 0 fails the lower limit and 45 the division
    // by 90. A size of 0 by 0 tells the caller that nothing was turned.
    if (!canvas || width < 1 || height < 1 || degrees < 1 || degrees > 360 || degrees % 90 != 0)
        return XPoint{0, 0};
    // A turn the library could not make answers no size: the picture is as it was.
    if (KvoGuiRotateImage(globalKvo, canvas, &width, &height, degrees) != 0)
        return XPoint{0, 0};
    return XPoint{width, height};
}

bool MediaWrapper::IsUserWallpaperSet() {
    // The buffer starts out zeroed, so it reads as "no wallpaper" if the library writes nothing
    // into it.
    char path[256] = {};
    KvoMediaWallpaperPath(globalKvo, path, sizeof path);
    return path[0] != 0;
}

XString MediaWrapper::GetWallpaperPath() {
    char path[256] = {};
    KvoMediaWallpaperPath(globalKvo, path, sizeof path);
    // The viewer's own picture has priority and is returned as the library names it, without
    // checking that the file exists.
    if (path[0])
        return JqNewStringUtf8(path);
    JqTrace("%s", u"No user wallpaper set, check if there is a default wallpaper");
    // The default picture lives below the set's content folder.
    const std::string name = SkinBin::Wrapper::ContentPath("/KOVA/default_wallpaper.jpg");
    struct stat st {};
    // The default picture counts only if it is a regular file and its path has at most 255
    // characters, which fits the 256-byte buffers used for paths here. A directory of that name is
    // passed over.
    if (name.size() < 256 && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return JqNewStringAnsi(name.c_str());
    JqTrace("%s", u"No default wallpaper either");
    return JqNewStringAnsi("");
}

void MediaWrapper::CopyUserWallpaper(int32_t index, XString) {
    if (!BrowseCurrent) {
        JqTrace("%s", u"currentBrowseDataSource is null");
        return;
    }
    // The picture is chosen by its position in the open folder; the address argument is unused. A
    // folder or a row of another media type starts no request.
    if (auto* row = JqCast<PictureDataItem>(BrowseCurrent->GetItemAtAbsolute(index)))
        KvoMediaRequestPicture(globalKvo, row, 1);
    JqTrace("%s", u"Copying the user wallpaper ......");
}

void MediaWrapper::DeleteUserWallpaper(XString path) {
    char text[256] = {};
    // The path serves just the log line, cut to the buffer's size. The library is not given a path
    // and removes the wallpaper it keeps itself.
    JqStringToUtf8(path, text, sizeof text);
    JqPrint(">>>>>%s: Delete user wallpaper %s\n", "DeleteUserWallpaper", text);
    KvoMediaWallpaperDelete(globalKvo);
}

Graphics::Canvas* MediaWrapper::GetDecodedPicture() {
    JqTrace("%s", u"This API is obsolete, Do not use it");
    // The canvas made in Initialize(), or null once Reset() has dropped it.
    return Canvas;
}

} // namespace Media
