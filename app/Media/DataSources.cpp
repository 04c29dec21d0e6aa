/*
 * Supplies list rows for media browsing and playback, either from pages cached here or straight
 * from the library behind globalKvo. A container source answers a read from its page chain; an
 * index that no page covers starts one browse request and yields the loading row until AppendList
 * files the delivered page and notifies the lists. The medium and controller lists reuse that page
 * chain but fetch a single page on first access and take their count from it. Playlist sources
 * need a mode and a library handle first; after that an external one asks the library at each
 * read, while a custom one keeps linked rows here and reports changes to the library.
 */
#include "app/Media/DataSources.h"

#include "app/Media/MediaWrapper.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Root.h"

JQ_CLASS_TABLE(Media::DataSource, "Media::DataSource")
JQ_CLASS_TABLE(Media::ContainerDataSource, "Media::ContainerDataSource")
JQ_CLASS_TABLE(Media::MusicContainerDataSource, "Media::MusicContainerDataSource")
JQ_CLASS_TABLE(Media::PictureContainerDataSource, "Media::PictureContainerDataSource")
JQ_CLASS_TABLE(Media::VideoContainerDataSource, "Media::VideoContainerDataSource")
JQ_CLASS_TABLE(Media::RootDataSource, "Media::RootDataSource")
JQ_CLASS_TABLE(Media::MediumTopDataSource, "Media::MediumTopDataSource")
JQ_CLASS_TABLE(Media::MediaControllorDataSource, "Media::MediaControllorDataSource")
JQ_CLASS_TABLE(Media::MediaTopDataSource, "Media::MediaTopDataSource")
JQ_CLASS_TABLE(Media::MediaPlaylistDataSource, "Media::MediaPlaylistDataSource")
JQ_CLASS_TABLE(Media::MusicPlaylistDataSource, "Media::MusicPlaylistDataSource")
JQ_CLASS_TABLE(Media::PicturePlaylistDataSource, "Media::PicturePlaylistDataSource")
JQ_CLASS_TABLE(Media::VideoPlaylistDataSource, "Media::VideoPlaylistDataSource")

namespace Media {

// ---------------------------------------------------------------------------------------------
// Base

DataSource::DataSource(XObject* owner, intptr_t arg) : ListWidgets::DataSource(owner, arg) {
    // Only a default: constructors of derived sources run later and put their own row class here.
    ItemClass = &MediaDataItem::JqClass;
}

// An external source is read by index and the search ends at the first row that is missing or
// still loading, so null can also mean "not loaded yet". Reaching such a gap in a container source
// also requests the page for it. Other sources are walked through their linked rows.
DataItem* DataSource::SearchByUri(XString uri) {
    // Whole-text comparison: "/a/b" must not find "/a/bc".
    if (OnGetType() == kExternal) {
        const int32_t count = OnGetCount();
        DataItem* loading = LoadingDataItem();
        for (int32_t i = 0; i < count; ++i) {
            auto* row = JqCast<DataItem>(GetItemAtAbsolute(i));
            if (!row || row == loading)
                return nullptr;
            if (JqCompString(row->Uri, uri) == 0)
                return row;
        }
        return nullptr;
    }
    for (ListWidgets::DataItem* item = OnGetFirst(); item; item = item->OnGetNext()) {
        auto* row = JqCast<DataItem>(item);
        if (row && JqCompString(row->Uri, uri) == 0)
            return row;
    }
    return nullptr;
}

// Matches by Uri, not by identity, so the row returned may be a different object from the one
// passed in.
DataItem* DataSource::Search(DataItem* item) {
    return item ? SearchByUri(item->Uri) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Container sources

ContainerDataSource::ContainerDataSource(XObject* owner, intptr_t arg) : DataSource(owner, arg) {
    // External type makes readers go by index through GetItemAtAbsolute instead of following
    // linked rows.
    OnSetType(kExternal);
    ContainerItemClass = &ContainerDataItem::JqClass;
}

// Both are raw pointers, so the collector learns of them only here. Sources that inherit FirstList
// are covered as well.
void ContainerDataSource::Mark() {
    JqMarkObject(FirstList);
    JqMarkObject(Child);
    DataSource::Mark();
}

// Null when the parent is not a container; callers then treat the folder as one without paging or
// a known count.
ContainerDataItem* ContainerDataSource::ParentFolder() {
    return JqCast<ContainerDataItem>(OnGetParent());
}

// The loaded pages stay in place here, whereas the medium and controller lists drop theirs on the
// same call.
void ContainerDataSource::OnSetChanged(bool value) {
    DataSource::OnSetChanged(value);
}

// A Count_ of -1 means the count has not been taken from the folder yet. Once taken it is kept, so
// a lower value set by AppendList is not overwritten by the folder's original figure.
int32_t ContainerDataSource::OnGetCount() {
    if (Count_ == -1) {
        if (ContainerDataItem* folder = ParentFolder()) {
            Count_ = folder->Count;
            return Count_;
        }
    }
    return DataSource::OnGetCount();
}

// Returns a loaded row, the shared loading row while its page is on the way, or null past the end.
// A negative index panics, except in an empty list, which is handled first.
DataItem* ContainerDataSource::GetItemAtAbsolute(int32_t index) {
    if (OnGetType() != kExternal)
        return JqCast<DataItem>(DataSource::GetItemAtAbsolute(index));
    DataItemList* first = OnGetFirstList();
    const int32_t count = OnGetCount();
    if (count < 1) {
        JqTrace("%s%i", u"Count -> ", count);
        // Reported once, so that the screens get their update for an empty folder.
        if (!EmptyReported) {
            // Set before the broadcast, so that a listener reading this source again from the
            // event does not raise a second one.
            EmptyReported = true;
            auto* page = JqNew<DataItemList>();
            page->Count = 0;
            page->Owner = this;
            auto* event = JqNew<DataItemListEvent>();
            event->List = page;
            if (Core::Root* root = TheWrapper()->OnGetRoot())
                root->Broadcast(event);
        }
        return nullptr;
    }
    if (index < 0) {
        JqTrace("%s%i", u"aIndex ", index);
        JqPanicAnsi("Index out of bounds");
    }
    if (index >= count)
        return nullptr;
    // Pages are looked up by the range they cover, whatever order they came in.
    for (DataItemList* page = first; page; page = page->Next) {
        // Subtracting Start instead of adding Count keeps the sum from overflowing. With Start 512
        // and Count 256, index 700 is entry 188 of the page. An empty entry in a covering page
        // returns null and starts no new request.
        if (index >= page->Start && index - page->Start < page->Count) {
            DataItem* row = page->GetObjectAt(index - page->Start);
            if (row)
                row->UID = index;
            return row;
        }
    }
    // One request runs at a time: RequestStart and RequestCount describe a single page, and a
    // second request would overwrite them before AppendList has used them.
    if (Loading)
        return LoadingDataItem();
    // The default is to ask for the whole folder at once; it holds for a paging folder below 256
    // entries and for any other below 65536.
    int32_t start = 0;
    int32_t size = count;
    ContainerDataItem* folder = ParentFolder();
    if (folder && folder->SupportsPaging) {
        if (count >= kPage) {
            // Rounds down to a page boundary: index 700 of 1000 asks for 256 rows from 512. Index
            // 900 asks for 256 from 768 although only 232 are left, so the last page may rightly
            // come back short.
            start = index / kPage * kPage;
            size = kPage;
        }
    } else if (count > kWholePage - 1) {
        start = index / kWholePage * kWholePage;
        size = kWholePage;
    }
    JqTrace("%s%o%i%i%i", u">>>>>ContainerDataSource.GetItemAtAbsolute(): call KvoMediaRequestBrowse <<<<<",
            static_cast<const XObject*>(this), MediaFormat, start, size);
    // The range and Loading are set before the call, because AppendList places the page by them
    // and must find them even if the delivery happens inside the call.
    RequestStart = start;
    RequestCount = size;
    Loading = 1;
    KvoMediaRequestBrowse(globalKvo, this, MediaFormat, start, size);
    return LoadingDataItem();
}

// Links a delivered page at the end of the chain and gives it its Start from the pending request.
// A page that arrives with no request pending is taken to start at 0.
void ContainerDataSource::AppendList(DataItemList* page) {
    if (!page)
        return;
    // The page becomes the tail, and both the walk below and the lookup by index rely on a null
    // Next to stop.
    page->Next = nullptr;
    const bool asked = Loading != 0;
    page->Start = asked ? RequestStart : 0;
    if (!FirstList) {
        FirstList = page;
        page->Number = 0;
    } else {
        DataItemList* last = FirstList;
        int32_t number = 1;
        while (last->Next) {
            last = last->Next;
            ++number;
        }
        last->Next = page;
        page->Number = number;
    }
    page->Owner = this;
    // A page shorter than asked ends the data, unless more pages of a paging folder follow.
    // Pages may come in any order, so a full page says nothing about the end.
    const int32_t end = page->Start + page->Count;
    // Example: a folder without paging claims 500 entries, 500 are asked for and 480 come, so 20
    // remain and Count_ drops to 480. In a paging folder of 1000, a first page of 200 leaves 800,
    // at least one more page, so the count stands. A last page of 232 from 768 ends at 1000 and
    // leaves nothing to correct.
    const int32_t remaining = OnGetCount() - end;
    if (remaining > 0 && (!asked || page->Count < RequestCount)) {
        ContainerDataItem* folder = ParentFolder();
        if (!(remaining >= kPage && folder && folder->SupportsPaging))
            Count_ = end;
    }
    // Cleared before Notify, so that a list reading again from there can request its next page
    // instead of getting the loading row.
    Loading = 0;
    Notify();
}

// Builds a folder row of the class chosen by the concrete source. The row is returned to the
// caller and not added to a page here.
DataItem* ContainerDataSource::CreateContainer(XString uri, XString title, uint32_t handle, int32_t count,
                                               uint8_t recursive, uint8_t paging) {
    // The class is known only at run time, so this check is what makes the static_cast below
    // valid.
    if (!ContainerItemClass || !JqCastClass(ContainerItemClass, &ContainerDataItem::JqClass))
        JqPanicAnsi("container class invalid");
    auto* row = static_cast<ContainerDataItem*>(JqNewObjectIndirect(ContainerItemClass, 0));
    row->Uri = uri;
    row->Title = title;
    row->Handle = handle;
    row->Count = count;
    row->CanRecursiveScan = recursive;
    row->SupportsPaging = paging;
    row->Caption = title;
    row->OnSetgroup(this);
    return row;
}

DataItem* ContainerDataSource::CreateItem(XString uri, XString title, uint32_t handle) {
    if (!ItemClass || !JqCastClass(ItemClass, &MediaDataItem::JqClass))
        JqPanicAnsi("item class invalid");
    auto* row = static_cast<MediaDataItem*>(JqNewObjectIndirect(ItemClass, 0));
    row->Uri = uri;
    row->Title = title;
    row->Handle = handle;
    row->Caption = title;
    row->OnSetgroup(this);
    return row;
}

MusicContainerDataSource::MusicContainerDataSource(XObject* owner, intptr_t arg)
    : ContainerDataSource(owner, arg) {
    // MediaFormat goes to the library with each browse request. These values 1 to 3 are a separate
    // numbering from the playlist codes kMusicType, kPictureType and kVideoType.
    MediaFormat = 1;
    ItemClass = &MusicDataItem::JqClass;
    ContainerItemClass = &MusicContainerDataItem::JqClass;
}
PictureContainerDataSource::PictureContainerDataSource(XObject* owner, intptr_t arg)
    : ContainerDataSource(owner, arg) {
    MediaFormat = 2;
    ItemClass = &PictureDataItem::JqClass;
    ContainerItemClass = &PictureContainerDataItem::JqClass;
}
VideoContainerDataSource::VideoContainerDataSource(XObject* owner, intptr_t arg)
    : ContainerDataSource(owner, arg) {
    MediaFormat = 3;
    ItemClass = &VideoDataItem::JqClass;
    ContainerItemClass = &VideoContainerDataItem::JqClass;
}

// ---------------------------------------------------------------------------------------------
// Media and controllers

RootDataSource::RootDataSource(XObject* owner, intptr_t arg) : ContainerDataSource(owner, arg) {
    ItemClass = &RootDataItem::JqClass;
    // With no container class, CreateContainer panics on a root source; its rows are made through
    // CreateRoot.
    ContainerItemClass = nullptr;
    // Any value but -1 keeps OnGetCount from looking for a parent folder.
    Count_ = 65536;
}

// Returns null for a missing class or one not derived from RootDataItem, which CreateRoot turns
// into a panic. Overrides can swap the class before it is checked.
RootDataItem* RootDataSource::CreateRootItem(const XClass* cls) {
    if (!cls || !JqCastClass(cls, &RootDataItem::JqClass))
        return nullptr;
    return static_cast<RootDataItem*>(JqNewObjectIndirect(cls, 0));
}

DataItem* RootDataSource::CreateRoot(const XClass* cls, XString uri, XString title, uint32_t handle,
                                     int32_t count, uint8_t recursive, XString ip) {
    RootDataItem* row = CreateRootItem(cls);
    if (!row)
        JqPanicAnsi("root class invalid");
    row->Uri = uri;
    row->Handle = handle;
    row->Title = title;
    row->Count = count;
    row->CanRecursiveScan = recursive;
    row->Caption = title;
    row->OnSetgroup(this);
    row->IpAddr = ip;
    // A source class set by the row's own type wins; the list's default only fills the gap.
    if (!row->DataSourceClass)
        row->DataSourceClass = ItemDataSourceClass;
    return row;
}

// Swaps three root classes for their top-level counterparts by exact match, so a class derived
// from one of them passes through unchanged.
RootDataItem* MediumTopDataSource::CreateRootItem(const XClass* cls) {
    if (cls == &OpticalRootDataItem::JqClass)
        cls = &OpticalTopDataItem::JqClass;
    else if (cls == &UsbRootDataItem::JqClass)
        cls = &UsbTopDataItem::JqClass;
    else if (cls == &ServerRootDataItem::JqClass)
        cls = &ServerTopDataItem::JqClass;
    return RootDataSource::CreateRootItem(cls);
}

// DlnaEnabled is read together with the list, so the flag describes the same moment as the cached
// page.
DataItemList* MediumTopDataSource::OnGetFirstList() {
    if (!FirstList) {
        auto* page = JqNew<DataItemList>();
        page->Count = 0;
        KvoMediaGetMediumList(globalKvo, 0, page);
        DlnaEnabled = TheWrapper()->DmpEnabled;
        page->Owner = this;
        FirstList = page;
    }
    return FirstList;
}

// The count is that of the fetched page, not Count_, so merely asking for it can trigger the
// fetch.
int32_t MediumTopDataSource::OnGetCount() {
    return OnGetFirstList()->Count;
}

void MediumTopDataSource::OnSetChanged(bool value) {
    RootDataSource::OnSetChanged(value);
    // Dropped after the base call, so that a page fetched while that call runs does not survive
    // the change either.
    FirstList = nullptr;
}

uint8_t MediumTopDataSource::OnGetDlnaEnabled() {
    // Called for its side effect: until the list has been fetched, DlnaEnabled holds just its
    // initial 1.
    OnGetFirstList();
    return DlnaEnabled;
}

MediaControllorDataSource::MediaControllorDataSource(XObject* owner, intptr_t arg)
    : RootDataSource(owner, arg) {
    ItemClass = &DmcRootDataItem::JqClass;
    Count_ = 0;
}

// Without globalKvo the page stays empty, and that empty page is cached too: the library is asked
// again only after OnSetChanged has dropped it.
DataItemList* MediaControllorDataSource::OnGetFirstList() {
    if (!FirstList) {
        auto* page = JqNew<DataItemList>();
        page->Count = 0;
        if (globalKvo)
            KvoDmcGetList(globalKvo, page);
        page->Owner = this;
        FirstList = page;
        JqTrace("%s%i", u"Get DMC list, cout = ", page->Count);
    }
    return FirstList;
}

int32_t MediaControllorDataSource::OnGetCount() {
    return OnGetFirstList()->Count;
}

void MediaControllorDataSource::OnSetChanged(bool value) {
    RootDataSource::OnSetChanged(value);
    FirstList = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The Music/Picture/Video chooser

MediaTopDataSource::MediaTopDataSource(XObject* owner, intptr_t arg) : DataSource(owner, arg) {
    struct Row {
        MediaTopDataItem* item;
        int32_t uid;
        const char* caption;
        const XClass* source;
    };
    const Row rows[] = {{&Music, 1, "Music", &MusicContainerDataSource::JqClass},
                        {&Picture, 2, "Picture", &PictureContainerDataSource::JqClass},
                        {&Video, 3, "Video", &VideoContainerDataSource::JqClass}};
    // The UIDs set here are what ItemIsVisible switches on, so the two must change together.
    for (const Row& r : rows) {
        r.item->UID = r.uid;
        r.item->Caption = JqNewStringAnsi(r.caption);
        r.item->DataSourceClass = r.source;
    }
    // Both directions are linked by hand, since the three rows are members and are not added
    // through Insert.
    Music.OnSetNext(&Picture);
    Picture.OnSetPrev(&Music);
    Picture.OnSetNext(&Video);
    Video.OnSetPrev(&Picture);
    OnSetFirst(&Music);
}

void MediaTopDataSource::Mark() {
    JqMarkObject(&Music);
    JqMarkObject(&Picture);
    JqMarkObject(&Video);
    DataSource::Mark();
}

// Availability is fetched anew for the parent medium at each call, so nothing here goes stale. A
// null item or an unknown UID is hidden.
bool MediaTopDataSource::ItemIsVisible(ListWidgets::DataItem* item) {
    auto* availability = JqNew<MediaAvailability>();
    KvoMediaGetAvailabilityPerMedium(globalKvo, OnGetParent(), &availability->Counts);
    switch (item ? item->UID : 0) {
    case 1:
        return availability->isMusicAvailable();
    case 2:
        return availability->arePicturesAvailable();
    case 3:
        return availability->areMoviesAvailable();
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Playlists

MediaPlaylistDataSource::MediaPlaylistDataSource(XObject* owner, intptr_t arg) : DataSource(owner, arg) {}

// The handle means something only after KvoMediaPlaylistCreate, so a source that was never
// initialised releases nothing.
MediaPlaylistDataSource::~MediaPlaylistDataSource() {
    if (created_)
        KvoMediaPlaylistDestroy(globalKvo, PlaylistHandle, MediaType, PlaylistMode);
}

void MediaPlaylistDataSource::Mark() {
    JqMarkObject(current_);
    DataSource::Mark();
}

// The mode is fixed after the first call because the library is given it along with the handle in
// later calls. Custom mode needs no item and is initialised at once; for the others the caller
// must still call Initialize.
void MediaPlaylistDataSource::OnSetPlaylistMode(uint16_t mode) {
    if (modeSet_)
        JqPanicAnsi("Can only set playlist mode once");
    // Both fields are set before Initialize, which then finds the mode equal and does not enter
    // this setter again.
    modeSet_ = true;
    PlaylistMode = mode;
    if (mode == kCustom)
        Initialize(kCustom, nullptr, nullptr);
}

// Accepts modes 1 to 5, checks that the item suits the mode and creates the library's playlist. If
// a different mode was set earlier, the setter panics.
void MediaPlaylistDataSource::Initialize(uint16_t mode, DataItem* item, ListWidgets::DataSource* source) {
    if (mode == 0 || mode >= 6)
        JqPanicAnsi("Invalid playlist mode");
    if (mode != PlaylistMode) {
        OnSetPlaylistMode(mode);
        // Initialize(kCustom) on a new source runs the setter, which calls back here and creates
        // the playlist. Going on would create a second one and lose the first handle.
        if (mode == kCustom)
            return; // initialised by the mode setter
    }
    switch (mode) {
    case kCustom:
    case kWhole:
        if (item)
            JqPanicAnsi("DataItem should be null");
        break;
    case kContainer:
    case kFolder:
        if (!JqCast<ContainerDataItem>(item))
            JqPanicAnsi("DataItem should be a container");
        break;
    case kSingleFile:
        if (!JqCast<MediaDataItem>(item))
            JqPanicAnsi("DataItem should be a file");
        break;
    }
    // A custom list keeps its own linked rows; the other modes read theirs from the library by
    // index.
    OnSetType(mode == kCustom ? kDynamic : kExternal);
    KvoMediaPlaylistCreate(globalKvo, MediaType, mode, item, source, &PlaylistHandle);
    created_ = true;
}

// Makes a new row at each call, so two reads of one index give different objects: compare rows by
// UID or Uri, not by pointer. UID carries the playlist position, which OnSetCurrent relies on.
DataItem* MediaPlaylistDataSource::MakeRow(int32_t index, XString uri) {
    auto* row = JqCast<DataItem>(JqNewObjectIndirect(ItemClass ? ItemClass : &MediaDataItem::JqClass, 0));
    if (!row)
        return nullptr;
    row->UID = index;
    row->Uri = uri;
    row->OnSetgroup(this);
    return row;
}

int32_t MediaPlaylistDataSource::OnGetCount() {
    if (!ExternalList())
        return DataSource::OnGetCount();
    // Starts at 0, so the list reads as empty if the library leaves the value alone.
    int32_t count = 0;
    KvoMediaPlaylistCount(globalKvo, PlaylistHandle, MediaType, PlaylistMode, &count);
    return count;
}

// An index out of range gives null, also a negative one, unlike in a container source, where that
// panics.
ListWidgets::DataItem* MediaPlaylistDataSource::GetItemAtAbsolute(int32_t index) {
    if (!ExternalList())
        return DataSource::GetItemAtAbsolute(index);
    if (index < 0)
        return nullptr;
    const int32_t count = OnGetCount();
    if (count < 1 || index >= count)
        return nullptr;
    XString uri = nullptr;
    KvoMediaPlaylistGetItemAt(globalKvo, PlaylistHandle, MediaType, PlaylistMode, index, &uri);
    return MakeRow(index, uri);
}

ListWidgets::DataItem* MediaPlaylistDataSource::OnGetCurrent() {
    if (!ExternalList())
        return DataSource::OnGetCurrent();
    XString uri = nullptr;
    // Starting from null and -1 lets an untouched result read as "no current item".
    int32_t index = -1;
    KvoMediaPlaylistCurrent(globalKvo, PlaylistHandle, MediaType, PlaylistMode, &uri, &index);
    if (!uri || index < 0)
        return nullptr;
    return MakeRow(index, uri);
}

// For an external list only the item's UID matters: the library seeks to that position and returns
// the Uri for a new row. An empty list or a null item is ignored, while a UID outside 0 to count -
// 1 panics.
void MediaPlaylistDataSource::OnSetCurrent(ListWidgets::DataItem* item) {
    if (!ExternalList()) {
        DataSource::OnSetCurrent(item);
        return;
    }
    const int32_t count = OnGetCount();
    if (count < 1 || !item)
        return;
    if (item->UID >= count || item->UID < 0)
        JqPanicAnsi("Index out of bounds");
    XString uri = nullptr;
    KvoMediaPlaylistSeek(globalKvo, PlaylistHandle, MediaType, PlaylistMode, item->UID, &uri);
    // Held in a field so that Mark keeps the new row alive.
    current_ = MakeRow(item->UID, uri);
    DataSource::OnSetCurrent(current_);
}

// In a custom list the row is linked here and also added to the library's playlist. In the other
// modes only the library's list changes, and later reads pick that up.
void MediaPlaylistDataSource::Insert(ListWidgets::DataItem* item, ListWidgets::DataItem* before,
                                     ListWidgets::DataItem* after) {
    if (JqCast<ContainerDataItem>(item))
        JqPanicAnsi("Cannot add container to list");
    if (OnGetType() == kDynamic)
        DataSource::Insert(item, before, after);
    KvoMediaPlaylistAdd(globalKvo, PlaylistHandle, MediaType, PlaylistMode, item);
    if (item)
        item->OnSetgroup(this);
}

// The library is told first, while the item still has its links and group; the group is cleared
// last.
void MediaPlaylistDataSource::Remove(ListWidgets::DataItem* item) {
    KvoMediaPlaylistRemove(globalKvo, PlaylistHandle, MediaType, PlaylistMode, item);
    if (OnGetType() == kDynamic)
        DataSource::Remove(item);
    if (item)
        item->OnSetgroup(nullptr);
}

MusicPlaylistDataSource::MusicPlaylistDataSource(XObject* owner, intptr_t arg)
    : MediaPlaylistDataSource(owner, arg) {
    // Set after the base constructor, which leaves MediaType at 0. Mode and Initialize must
    // therefore wait until construction is complete, as the type is passed to
    // KvoMediaPlaylistCreate.
    MediaType = kMusicType;
    ItemClass = &MusicDataItem::JqClass;
}
PicturePlaylistDataSource::PicturePlaylistDataSource(XObject* owner, intptr_t arg)
    : MediaPlaylistDataSource(owner, arg) {
    MediaType = kPictureType;
    ItemClass = &PictureDataItem::JqClass;
}
VideoPlaylistDataSource::VideoPlaylistDataSource(XObject* owner, intptr_t arg)
    : MediaPlaylistDataSource(owner, arg) {
    MediaType = kVideoType;
    ItemClass = &VideoDataItem::JqClass;
}

} // namespace Media
