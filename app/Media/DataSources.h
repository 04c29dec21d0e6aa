// The media data sources. A container source holds no rows of its own but the pages the
// library delivers on request, and turns an entry into a row only when a list asks for it;
// the medium, controller and chooser sources, and the playlist sources that mirror a playlist
// the library keeps.
#pragma once

#include "app/Media/DataModel.h"

namespace Media {

class DataSource : public ListWidgets::DataSource {
    JQ_CLASS(DataSource, ListWidgets::DataSource)
public:
    DataSource(XObject* owner, intptr_t arg);
    // The first row whose Uri is the given one (whole text); null when none.
    DataItem* SearchByUri(XString uri);
    DataItem* Search(DataItem* item);

    int32_t Value = 0;
    const XClass* ItemClass = nullptr;
};

class ContainerDataSource : public DataSource {
    JQ_CLASS_EXPORTED(ContainerDataSource, DataSource, "__vmt_MediaContainerDataSource")
public:
    static constexpr int32_t kPage = 256;
    static constexpr int32_t kWholePage = 65536;

    ContainerDataSource(XObject* owner, intptr_t arg);
    void Mark() override;

    void OnSetChanged(bool value) override;
    int32_t OnGetCount() override;
    DataItem* GetItemAtAbsolute(int32_t index) override;
    virtual DataItemList* OnGetFirstList() { return FirstList; }
    // A page the library delivered for this source (from the wrapper's event entry).
    void AppendList(DataItemList* page);

    DataItem* CreateContainer(XString uri, XString title, uint32_t handle, int32_t count, uint8_t recursive,
                              uint8_t paging);
    DataItem* CreateItem(XString uri, XString title, uint32_t handle);

    uint8_t Loading = 0;
    uint16_t MediaFormat = 0;
    DataItemList* FirstList = nullptr;
    const XClass* ContainerItemClass = nullptr;
    ContainerDataSource* Child = nullptr;

protected:
    // The page asked for, and whether an empty folder was already reported.
    int32_t RequestStart = 0;
    int32_t RequestCount = 0;
    bool EmptyReported = false;

private:
    ContainerDataItem* ParentFolder();
};

class MusicContainerDataSource : public ContainerDataSource {
    JQ_CLASS(MusicContainerDataSource, ContainerDataSource)
public:
    MusicContainerDataSource(XObject* owner, intptr_t arg);
};
class PictureContainerDataSource : public ContainerDataSource {
    JQ_CLASS(PictureContainerDataSource, ContainerDataSource)
public:
    PictureContainerDataSource(XObject* owner, intptr_t arg);
};
class VideoContainerDataSource : public ContainerDataSource {
    JQ_CLASS(VideoContainerDataSource, ContainerDataSource)
public:
    VideoContainerDataSource(XObject* owner, intptr_t arg);
};

class RootDataSource : public ContainerDataSource {
    JQ_CLASS_EXPORTED(RootDataSource, ContainerDataSource, "__vmt_MediaRootDataSource")
public:
    RootDataSource(XObject* owner, intptr_t arg);
    virtual RootDataItem* CreateRootItem(const XClass* cls);
    DataItem* CreateRoot(const XClass* cls, XString uri, XString title, uint32_t handle, int32_t count,
                         uint8_t recursive, XString ip);

    uint8_t HasCustomPlaylist = 1;
    const XClass* ItemMenuClass = nullptr;
    const XClass* ItemDataSourceClass = nullptr;
};

// The wrapper's medium list; the library fills its one page at once.
class MediumTopDataSource : public RootDataSource {
    JQ_CLASS(MediumTopDataSource, RootDataSource)
public:
    using RootDataSource::RootDataSource;
    RootDataItem* CreateRootItem(const XClass* cls) override;
    DataItemList* OnGetFirstList() override;
    int32_t OnGetCount() override;
    // Drops the page, so the next access fetches the list again.
    void OnSetChanged(bool value) override;
    uint8_t OnGetDlnaEnabled();

    uint8_t DlnaEnabled = 1;
};

// The wrapper's media-controller list: always empty, the library is not asked.
class MediaControllorDataSource : public RootDataSource {
    JQ_CLASS(MediaControllorDataSource, RootDataSource)
public:
    MediaControllorDataSource(XObject* owner, intptr_t arg);
    DataItemList* OnGetFirstList() override;
    int32_t OnGetCount() override;
    void OnSetChanged(bool value) override;
};

// The Music/Picture/Video chooser of a medium: only the kinds present are visible.
class MediaTopDataSource : public DataSource {
    JQ_CLASS(MediaTopDataSource, DataSource)
public:
    MediaTopDataSource(XObject* owner, intptr_t arg);
    void Mark() override;
    bool ItemIsVisible(ListWidgets::DataItem* item) override;

    MediaTopDataItem Music{this, 0};
    MediaTopDataItem Picture{this, 0};
    MediaTopDataItem Video{this, 0};
};

// Media type codes of playlists and of the wrapper's filter.
enum : uint16_t { kMusicType = 7, kPictureType = 10, kVideoType = 11 };

class MediaPlaylistDataSource : public DataSource {
    JQ_CLASS(MediaPlaylistDataSource, DataSource)
public:
    enum : uint16_t { kCustom = 1, kWhole = 2, kContainer = 3, kSingleFile = 4, kFolder = 5 };
    MediaPlaylistDataSource(XObject* owner, intptr_t arg);
    ~MediaPlaylistDataSource() override;

    void OnSetPlaylistMode(uint16_t mode);
    void Initialize(uint16_t mode, DataItem* item, ListWidgets::DataSource* source);

    void Insert(ListWidgets::DataItem* item, ListWidgets::DataItem* before,
                ListWidgets::DataItem* after) override;
    void Remove(ListWidgets::DataItem* item) override;
    void OnSetCurrent(ListWidgets::DataItem* item) override;
    ListWidgets::DataItem* OnGetCurrent() override;
    int32_t OnGetCount() override;
    ListWidgets::DataItem* GetItemAtAbsolute(int32_t index) override;
    void SetRandom(int32_t) {}

    uint16_t MediaType = 0;
    uint16_t PlaylistMode = 0;
    uint32_t PlaylistHandle = 0;

private:
    DataItem* MakeRow(int32_t index, XString uri);
    bool ExternalList() const { return OnGetType() == kExternal; }
    bool modeSet_ = false;
    bool created_ = false;
    DataItem* current_ = nullptr;

public:
    void Mark() override;
};

class MusicPlaylistDataSource : public MediaPlaylistDataSource {
    JQ_CLASS(MusicPlaylistDataSource, MediaPlaylistDataSource)
public:
    MusicPlaylistDataSource(XObject* owner, intptr_t arg);
};
class PicturePlaylistDataSource : public MediaPlaylistDataSource {
    JQ_CLASS(PicturePlaylistDataSource, MediaPlaylistDataSource)
public:
    PicturePlaylistDataSource(XObject* owner, intptr_t arg);
};
class VideoPlaylistDataSource : public MediaPlaylistDataSource {
    JQ_CLASS(VideoPlaylistDataSource, MediaPlaylistDataSource)
public:
    VideoPlaylistDataSource(XObject* owner, intptr_t arg);
};

} // namespace Media
