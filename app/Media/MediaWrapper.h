// The one controller between the media screens, the rest of the GUI and the media library:
// the medium, server and controller lists, the browse chains of the browser and of the
// background-music chooser, the playlists and commands of playback, and the first receiver of
// every event broadcast to the root.
#pragma once

#include "app/Media/DataSources.h"
#include "kit/runtime/jq.h"

namespace Core {
class Event;
class Root;
} // namespace Core

namespace Graphics {
class Canvas;
}

namespace Overlay {
class PlaybackInfo;
}

namespace Media {

class VideoPlayWindow : public XObject {
    JQ_CLASS(VideoPlayWindow, XObject)
public:
    using XObject::XObject;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 1920;
    int32_t Height = 1080;
};

class MediaWrapper : public XObject {
    JQ_CLASS(MediaWrapper, XObject)
public:
    static constexpr int32_t kMaxRegisteredServers = 8;

    MediaWrapper(XObject* owner, intptr_t arg);
    void Mark() override;

    // Start-up
    int32_t IsDmrConfiged();
    void KvoInitialize(int32_t player, int32_t renderer, int32_t accessControl);
    void KvoDeinitialize();
    void Initialize(Core::Root* root);
    void SetEnableDlna(int32_t bits);
    int32_t EnableDlna(int32_t bits);
    void Reset();

    // Media
    void RequestMediumList();
    int32_t GetMediumCount();
    MediumDevice* GetMedium(int32_t index);
    MediumDevice* ConvertToMedium(ListWidgets::DataItem* row);
    MediumDevice* GetCurMedium() const { return CurrentMedium; }
    // The medium the browser shows (set when it opens one).
    void SetCurMedium(MediumDevice* medium) { CurrentMedium = medium; }
    uint16_t GetCurMediumType() const {
        return CurrentMedium ? CurrentMedium->Type : uint16_t(MediumDevice::kNone);
    }
    MediumDevice* GetMediumDetail(XString uri);
    static XString ConvertRemovableCode(int32_t code);
    bool IsAVCHDContentPresent();
    int32_t RequestWakeOnLan(int32_t uid);

    // Media servers
    DataSource* GetMediaServerList();
    int32_t GetMediaServerCount();
    MediaServer* GetMediaServer(int32_t index);
    void RegisterMediaServer(int32_t index);
    void UnRegisterMediaServer(int32_t index);
    int32_t GetRegisteredServerCount();
    DataItem* GetRegisteredMeidaServer(int32_t index);
    void GetRegisteredServerList() {}

    // Media controllers: the library's list; registration and access control are the library's.
    void RequestMediaControllorList();
    int32_t GetMediaControllorCount();
    MediaControllor* GetMediaControllor(int32_t index);
    void RegisterMediaControllor(int32_t index);
    void UnRegisterMediaControllor(int32_t index);
    void RemoveMediaControllor(int32_t index);
    // Before the library runs access control reads as on.
    int32_t GetDmcAccessControl();
    void SetDmcAccessControl(bool on);
    void ResetDmcAccessControl();

    // Browsing
    void RequestBrowseMedium(int32_t index, uint16_t format);
    void RequestBrowseFolder(XString uri, uint16_t format);
    bool BrowsePreviousFolder();
    bool IsInRootFolder() const;
    int32_t GetCurrentFolderDepth() const;
    bool IsBrowseDataReady() const;
    XString GetCurrentFolder() const;
    // The URI of the folder shown now (the medium's for the top folder), or null.
    XString GetCurrentFolderUri() const;
    int32_t GetMediaItemCount();
    bool IsFolderItem(int32_t index);
    MediaItem* GetMediaItem(int32_t index);
    void SelectMediaItem(int32_t index);
    int32_t RequestMetadata(int32_t index);
    // Withdraws the metadata requests of the file's rows still waiting: true when their answer
    // will not come.
    bool CancelMetadata(XString uri);
    // The same for the row of the folder shown whose URI is uri.
    int32_t RequestMetadataOf(XString uri);
    void SetMediaSortMode(uint16_t mode) { MediaSortMode = mode; }
    uint16_t GetMediaSortMode() const { return MediaSortMode; }
    void SetThumbnailSize(int32_t width, int32_t height);
    XPoint ThumbnailSize() const { return XPoint{ThumbWidth, ThumbHeight}; }
    void SetDisplaySizeMode(int32_t) {}
    void DispatchEvent(Core::Event*) {}

    // Background-music chain
    void RequestBgmBrowse(XString uri);
    bool BrowseBgmPreviousFolder();
    bool IsInBgmRootFolder() const;
    int32_t GetBgmCurrentFolderDepth() const;
    bool IsBgmBrowseDataReady() const;
    XString GetBgmCurrentFolder() const;
    int32_t GetBgmItemCount();
    bool IsBgmFolderItem(int32_t index);
    MediaItem* GetBgmItem(int32_t index);
    void SelectBgmItem(int32_t index);

    // Offered every broadcast first; non-null when it took the event.
    XObject* HandleEvent(Core::Event* event);

    // Playlists and playback
    void SetPlaylist(uint16_t mode, DataItem* row, ListWidgets::DataSource* source);
    MediaPlaylistDataSource* SetSlideshowPlaylist();
    void SetPlaylistCurrent(XString uri);
    int32_t GetPlaylistCurUID();
    int32_t GetPlaylistTotal();
    uint16_t GetCurPlaylistMode() const;
    MediaItem* GetPlaylistCurrent();
    void RequestPlay(MediaItem* item, uint16_t mode);
    void RequestMoviePreviewPlay(MediaItem* item, uint16_t mode);
    int32_t RequestResume();
    int32_t RequestStop();
    int32_t RequestPause();
    int32_t RequestNext();
    int32_t RequestPrevious();
    int32_t RequestFastForward();
    int32_t RequestRewind();
    int32_t RequestStepForward();
    int32_t RequestStepBackward();
    int32_t RequestRestart();
    int32_t RequestSeek(int32_t seconds);
    int32_t RequestChangeSubtitle();
    int32_t RequestChangeAudioTrack();
    int32_t SetShufflePlayMode();
    void SetRepeatMode(uint16_t mode);
    int32_t StartMedia(uint16_t type, XString value);
    int32_t StopMedia(uint16_t type);
    Overlay::PlaybackInfo* GetPlaybackInfo(Overlay::PlaybackInfo* info);

    // Background music
    void SetBgmPlaylist(uint16_t mode, MediaItem* item);
    void SetBgmPlaylistCurrent(XString uri);
    void RequestBgmPlay();
    void RequestBgmStop();
    void BgmReset();
    bool IsBgmSelected() const { return BgmPlaylist != nullptr; }

    // Renderer settings
    XString GetDmrName();
    int32_t SetDmrName(XString name);
    void ResetDmrName();
    DataItem* GetDmrMediaItem() { return &DmrItem; }
    bool GetDmrEnable();
    void SetDmrEnable(bool value);
    void SetMaxDMCVolume(int32_t volume);
    // Tells the renderer controller the state of the picture shown (1 shown, 2 failed).
    int32_t UpdateDmrState(int32_t state);

    // Video window
    VideoPlayWindow* GetVideoWindow();
    void RestoreVideoWindow();
    void SetVideoPreviewWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    void SetMediaPreviewFrame(int32_t x, int32_t y, int32_t width, int32_t height);

    // Pictures and wallpaper
    XPoint SetBitmapOrientation(Graphics::Canvas* canvas, int32_t degrees, int32_t width, int32_t height);
    bool IsUserWallpaperSet();
    XString GetWallpaperPath();
    void CopyUserWallpaper(int32_t index, XString unused);
    void DeleteUserWallpaper(XString path);
    Graphics::Canvas* GetDecodedPicture();

    bool Initialized() const { return LibraryReady != 0; }
    int32_t HomeNetworkMode() const { return LibraryReady ? (DmrEnabled ? 3 : 1) : 0; }
    Core::Root* OnGetRoot() const { return Root; }
    MediumTopDataSource* MediumList() { return &Mediums; }
    ContainerDataSource* OnGetBrowseCurrent() const { return BrowseCurrent; }
    ContainerDataSource* OnGetBgmCurrent() const { return BgmCurrent; }
    MediaPlaylistDataSource* OnGetCurrentPlaylist() const { return CurrentPlaylist; }
    MediaPlaylistDataSource* OnGetBgmPlaylist() const { return BgmPlaylist; }

    uint8_t AcceptNextPage = 1;
    uint8_t BgmPlaying = 0;
    uint8_t DmrActive = 0;
    uint8_t BgmBrowse = 0;
    uint8_t LibraryReady = 0;
    uint8_t DmrEnabled = 1;
    uint8_t DmpEnabled = 1;
    uint16_t BgmPlaylistMode = 5;
    uint16_t MediaSortMode = 0;
    uint16_t MediaFilter = 0;

private:
    ContainerDataSource* NewBrowseSource(uint16_t format);
    MediaItem* MakeItem(DataItem* row, int32_t index);
    static uint16_t ItemType(ListWidgets::DataItem* row);
    int32_t Command(int32_t command, int32_t a = 0, int32_t b = 0);
    int32_t PlayEntryNumber(MediaPlaylistDataSource* playlist);
    bool InChain(ContainerDataSource* source) const;
    static bool PopChain(ContainerDataSource* root, ContainerDataSource*& last,
                         ContainerDataSource*& current);

    Core::Root* Root = nullptr;
    DataSource Registered{this, 0};
    MediaPlaylistDataSource* CustomPlaylist = nullptr;
    MediaPlaylistDataSource* BgmPlaylist = nullptr;
    MediaPlaylistDataSource* CurrentPlaylist = nullptr;
    MediumDevice* CurrentMedium = nullptr;
    MediumTopDataSource Mediums{this, 0};
    MediaControllorDataSource Controllers{this, 0};
    ContainerDataSource* BrowseRoot = nullptr;
    ContainerDataSource* BrowseCurrent = nullptr;
    ContainerDataSource* BrowseCreated = nullptr;
    ContainerDataSource* BrowseLast = nullptr;
    const XClass* PlaylistClass = nullptr;
    int32_t ThumbWidth = 160;
    int32_t ThumbHeight = 120;
    Graphics::Canvas* Canvas = nullptr;
    DataSource* ServerList = nullptr;
    ContainerDataSource* BgmCreated = nullptr;
    ContainerDataSource* BgmRoot = nullptr;
    ContainerDataSource* BgmLast = nullptr;
    ContainerDataSource* BgmCurrent = nullptr;
    DataItem DmrItem{this, 0};
    XStringField DmrName{};
    MediaItem* BgmItem = nullptr;
    VideoPlayWindow VideoWindow{this, 0};
};

// The live wrapper (the auto object).
MediaWrapper* TheWrapper();

} // namespace Media
