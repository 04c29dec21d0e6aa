/*
 * Runs the media library for the user interface: it starts the library, lists media, servers and
 * controllers, and walks through folders, with a separate chain for background music. Each open
 * folder is a container source linked from the one above through Child, and the root, last and
 * current pointers move together as folders are opened and left. Asking a new source for row 0
 * starts its loading; the rows arrive later as an event in HandleEvent, which finds the right
 * source and then informs Root. Initialize has to come before browsing, because the sources refer
 * to Root.
 */
#include "app/Media/MediaWrapper.h"

#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Overlay/Player.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/hgl/hgl_world.h"

#include <sys/stat.h>

JQ_CLASS_TABLE(Media::VideoPlayWindow, "Media::VideoPlayWindow")
JQ_CLASS_TABLE(Media::MediaWrapper, "Media::MediaWrapper")

namespace Media {

// The one wrapper of the application, also used by the C entries that need a setting and not a
// row.
MediaWrapper* TheWrapper() {
    return MainApp::TheMediaWrapper();
}

MediaWrapper::MediaWrapper(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    // The registered servers are a list filled by hand through Insert and Remove. Its item class
    // matches the RootDataItem copies that RegisterMediaServer makes.
    Registered.OnSetType(ListWidgets::DataSource::kDynamic);
    Registered.ItemClass = &RootDataItem::JqClass;
}

void MediaWrapper::Mark() {
    // Every field that holds a collected object has to be marked here, or the collector may free
    // the object while the wrapper still uses it. Members held by value are marked by address so
    // that what they refer to is kept too. PlaylistClass is left out because it points to a static
    // class table.
    JqMarkObject(Root);
    JqMarkObject(&Registered);
    JqMarkObject(CustomPlaylist);
    JqMarkObject(BgmPlaylist);
    JqMarkObject(CurrentPlaylist);
    JqMarkObject(CurrentMedium);
    JqMarkObject(&Mediums);
    JqMarkObject(&Controllers);
    JqMarkObject(BrowseRoot);
    JqMarkObject(BrowseCurrent);
    JqMarkObject(BrowseCreated);
    JqMarkObject(BrowseLast);
    JqMarkObject(Canvas);
    JqMarkObject(ServerList);
    JqMarkObject(BgmCreated);
    JqMarkObject(BgmRoot);
    JqMarkObject(BgmLast);
    JqMarkObject(BgmCurrent);
    JqMarkObject(&DmrItem);
    JqMarkObject(BgmItem);
    JqMarkObject(&VideoWindow);
    XObject::Mark();
}

// ---------------------------------------------------------------------------------------------
// Start-up

int32_t MediaWrapper::IsDmrConfiged() {
    JqPrint("DMR feature is disabled");
    return 0;
}

void MediaWrapper::KvoInitialize(int32_t player, int32_t renderer, int32_t accessControl) {
    // The library is started once. After a failure LibraryReady stays 0, so a later call tries
    // again.
    if (LibraryReady)
        return;
    const int result = KvoInit(this, player, renderer, accessControl);
    if (result != 0) {
        JqTrace("%s%i", u"KvoInit() error, return", result);
        return;
    }
    LibraryReady = 1;
    DmrEnabled = renderer ? 1 : 0;
    DmpEnabled = player ? 1 : 0;
    // The renderer is enabled only together with the player: both give 3, the player alone gives
    // 1, and without a player the result is 0. SetEnableDlna derives the two flags again from
    // these bits, so player 0 with renderer 1 ends with both flags at 0.
    SetEnableDlna(player ? (renderer ? 3 : 1) : 0);
    JqTrace("%s", u"KvoInit() OK");
}

void MediaWrapper::KvoDeinitialize() {
    if (!LibraryReady)
        return;
    const int result = KvoDeinit(this);
    // If the library cannot shut down, LibraryReady stays set: the library still counts as running
    // and a later call may try again.
    if (result != 0) {
        JqTrace("%s%i", u"KvoDeinit() Error, return", result);
        return;
    }
    JqTrace("%s", u"KvoDeinit() OK");
    LibraryReady = 0;
}

void MediaWrapper::Initialize(Core::Root* root) {
    if (!root)
        JqPanicAnsi("Initialize root should not be null");
    // Each power-on starts afresh: the object outlives a power cycle when no collection ran in
    // between, and what the last one listed, browsed and chose must not show in this one. The
    // library stays started (it is started once).
    Reset();
    // Reset() does not cover the controllers, so their list is marked for reading again here.
    Controllers.OnSetChanged(true);
    // Takes away the first row until none is left. The count is read anew each time because every
    // removal shortens the list.
    while (ListWidgets::DataItem* row =
               Registered.OnGetCount() > 0 ? Registered.GetItemAtAbsolute(0) : nullptr)
        Registered.Remove(row);
    ServerList = nullptr;
    BgmPlaylist = nullptr;
    BgmCreated = BgmRoot = BgmLast = BgmCurrent = nullptr;
    BgmItem = nullptr;
    DmrName = nullptr;
    // Set so that the first page without an owner is accepted; a 0 left from the last session
    // would make HandleEvent drop it.
    AcceptNextPage = 1;
    BgmPlaying = BgmBrowse = 0;
    BgmPlaylistMode = 5;
    MediaSortMode = MediaFilter = 0;
    ThumbWidth = 160;
    ThumbHeight = 120;
    // Root must be set before the media list and any browse source refer to it.
    Root = root;
    Mediums.OnSetReference(root);
    // The canvas is made after Reset(), which sets the pointer to null. Its size is that of the
    // full video window in RequestPlay.
    Canvas = JqNew<Graphics::Canvas>();
    Canvas->OnSetSize(XPoint{960, 540});
    JqTrace("%s", u"Media Wrapper is Initialized ");
}

void MediaWrapper::SetEnableDlna(int32_t bits) {
    JqTrace("%s%i", u"-- Zelk: KvoMediaEnableDLNA --", bits);
    // Bit 0 stands for the player and bit 1 for the renderer, so 3 turns on both and 2 just the
    // renderer. The flags are set whatever the library answers.
    DmpEnabled = bits & 1 ? 1 : 0;
    DmrEnabled = bits & 2 ? 1 : 0;
    KvoMediaEnableDLNA(globalKvo, bits);
}

// Passes the bits on and returns the library's result, but leaves DmpEnabled and DmrEnabled alone.
// SetEnableDlna() is the one that keeps them in step.
int32_t MediaWrapper::EnableDlna(int32_t bits) {
    return KvoMediaEnableDLNA(globalKvo, bits);
}

// Clears the foreground side: medium, browse chain, playlists and canvas. The background chain,
// the registered servers and LibraryReady are not touched; Initialize() clears the first two
// itself.
void MediaWrapper::Reset() {
    Mediums.OnSetChanged(true);
    DmrActive = 0;
    CurrentMedium = nullptr;
    BrowseRoot = BrowseCurrent = BrowseCreated = BrowseLast = nullptr;
    Canvas = nullptr;
    CurrentPlaylist = nullptr;
    CustomPlaylist = nullptr;
    PlaylistClass = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Media

void MediaWrapper::RequestMediumList() {
    // Sends no request; it merely insists that Initialize() has supplied a root.
    if (!Root)
        JqPanicAnsi("Root cannot be null");
}

int32_t MediaWrapper::GetMediumCount() {
    if (!Mediums.FirstList)
        RequestMediumList();
    return Mediums.OnGetCount();
}

MediumDevice* MediaWrapper::GetMedium(int32_t index) {
    // The range is checked here, so an index of -1 or one equal to the count gives null instead of
    // reaching the list.
    if (index < 0 || index >= Mediums.OnGetCount())
        return nullptr;
    return ConvertToMedium(Mediums.GetItemAtAbsolute(index));
}

// Makes a new description of the row on each call. It is a copy that does not follow later
// changes, which is why RequestBgmBrowse searches for the row again by address.
MediumDevice* MediaWrapper::ConvertToMedium(ListWidgets::DataItem* item) {
    auto* row = JqCast<DataItem>(item);
    if (!row)
        return nullptr;
    auto* medium = JqNew<MediumDevice>();
    // The class of the row decides the type. Only servers and USB media are marked available here;
    // a medium of another kind keeps the value a new object has.
    if (JqCast<ServerRootDataItem>(row)) {
        medium->Type = MediumDevice::kServer;
        medium->Available = 1;
    } else if (JqCast<UsbRootDataItem>(row)) {
        medium->Type = MediumDevice::kUsb;
        medium->Available = 1;
    } else {
        medium->Type = MediumDevice::kOther;
    }
    medium->Name = row->Caption;
    medium->UID = row->UID;
    medium->Uri = row->Uri;
    return medium;
}

MediumDevice* MediaWrapper::GetMediumDetail(XString uri) {
    // The search is by address, so the answer does not depend on the position of the medium, which
    // can change when the list is read again.
    DataItem* row = Mediums.SearchByUri(uri);
    if (!row) {
        JqTrace("%s", u"Can not find the server");
        return nullptr;
    }
    if (JqCast<ServerRootDataItem>(row)) {
        auto* server = JqNew<MediaServer>();
        server->Type = MediumDevice::kServer;
        server->MacAddress = JqNewStringAnsi("00:00:00:00:00:00");
        // The cast needs no check of its own, because the class test above has already shown the
        // row to be a server root.
        server->IpAddress = static_cast<RootDataItem*>(row)->IpAddr;
        server->UID = row->UID;
        server->Name = row->Title;
        server->Registered = 1;
        server->Size1 = 1024;
        server->Size2 = 512;
        server->Available = 1;
        server->Removable = 0;
        return server;
    }
    if (JqCast<UsbRootDataItem>(row)) {
        auto* usb = JqNew<UsbMediumDevice>();
        usb->Type = MediumDevice::kUsb;
        usb->Port = JqNewStringAnsi("Port 1:1");
        usb->UID = row->UID;
        usb->Name = row->Title;
        usb->Size1 = 1024;
        usb->Size2 = 512;
        usb->Removable = 1;
        usb->Available = 1;
        return usb;
    }
    return nullptr;
}

XString MediaWrapper::ConvertRemovableCode(int32_t code) {
    static const char* const kNames[] = {"usba", "usbb", "usbc", "usbd", "mmc"};
    // Codes 242 to 246 are the whole table. The code minus 242 is the index, so 242 gives "usba",
    // 244 gives "usbc" and 246 gives "mmc".
    if (code < 242 || code > 246)
        return nullptr;
    return JqNewStringAnsi(kNames[code - 242]);
}

bool MediaWrapper::IsAVCHDContentPresent() {
    // The question concerns the medium being browsed, so the answer is false until
    // RequestBrowseMedium() has opened one.
    if (!CurrentMedium)
        return false;
    // Preset to 0 so that the answer is "not present" if the library leaves it unwritten; its
    // return value is not looked at.
    uint8_t present = 0;
    KvoMediaAVCHDGetMediumAvailabliity(globalKvo, CurrentMedium->UID, &present);
    return present != 0;
}

int32_t MediaWrapper::RequestWakeOnLan(int32_t uid) {
    const int32_t count = Mediums.OnGetCount();
    for (int32_t i = 0; i < count; ++i) {
        ListWidgets::DataItem* row = Mediums.GetItemAtAbsolute(i);
        if (row && row->UID == uid) {
            JqTrace("%s%i", u"RequestWakeOnLan ", uid);
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Media servers

DataSource* MediaWrapper::GetMediaServerList() {
    // Has the medium list fetch its first rows before they are counted below.
    Mediums.OnGetFirstList();
    auto* list = JqNew<DataSource>();
    list->OnSetType(ListWidgets::DataSource::kDynamic);
    list->ItemClass = &RootDataItem::JqClass;
    // Stored before it is filled, which lets Mark() keep the new list alive during the loop. The
    // other server calls take their index from this list.
    ServerList = list;
    const int32_t count = Mediums.OnGetCount();
    ListWidgets::DataItem* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto* row = JqCast<ServerRootDataItem>(Mediums.GetItemAtAbsolute(i));
        if (!row)
            continue;
        // Each row goes in behind the previous one, so the servers keep the order they have among
        // the media. The rows are the same objects as in Mediums, not copies.
        list->Insert(row, nullptr, last);
        last = row;
    }
    return list;
}

int32_t MediaWrapper::GetMediaServerCount() {
    // The count is 0 until GetMediaServerList() has built the list, and it does not change until
    // that is called again.
    return ServerList ? ServerList->OnGetCount() : 0;
}

// The index counts servers only. If the media are USB, server A, server B, then index 1 is server
// B although it is row 2 in Mediums.
MediaServer* MediaWrapper::GetMediaServer(int32_t index) {
    if (!ServerList)
        return nullptr;
    auto* row = JqCast<ServerRootDataItem>(ServerList->GetItemAtAbsolute(index));
    if (!row)
        return nullptr;
    auto* server = JqNew<MediaServer>();
    server->Type = MediumDevice::kServer;
    server->UID = row->UID;
    server->Name = row->Caption;
    server->Available = 1;
    // A server counts as registered if its address is found among the copies; the copies are
    // separate objects, so comparing rows would not work.
    server->Registered = Registered.SearchByUri(row->Uri) ? 1 : 0;
    return server;
}

void MediaWrapper::RegisterMediaServer(int32_t index) {
    // At the limit a further registration is ignored without a message, so the caller can compare
    // GetRegisteredServerCount() before and after.
    if (!ServerList || Registered.OnGetCount() >= kMaxRegisteredServers)
        return;
    auto* copy = JqNew<RootDataItem>();
    if (auto* row = JqCast<RootDataItem>(ServerList->GetItemAtAbsolute(index))) {
        // The fields are copied so that the registered entry stays the same when the medium list
        // is read again.
        copy->Caption = row->Caption;
        copy->UID = row->UID;
        copy->Uri = row->Uri;
        copy->Count = row->Count;
        copy->Title = row->Title;
        // The library's record belongs to the row it made; the copy must not give it back
        // a second time.
        copy->Handle = 0;
    }
    // Appended behind the last row, so registered servers are numbered in the order they were
    // added.
    Registered.Insert(copy, nullptr, Registered.OnGetLast());
}

// The index refers to the registered list, not to the server list that RegisterMediaServer() uses.
// Later entries move up by one after the removal.
void MediaWrapper::UnRegisterMediaServer(int32_t index) {
    if (index < 0 || index >= Registered.OnGetCount())
        return;
    if (ListWidgets::DataItem* row = Registered.GetItemAtAbsolute(index))
        Registered.Remove(row);
}

int32_t MediaWrapper::GetRegisteredServerCount() {
    return Registered.OnGetCount();
}

DataItem* MediaWrapper::GetRegisteredMeidaServer(int32_t index) {
    if (index < 0 || index >= Registered.OnGetCount())
        return nullptr;
    return JqCast<DataItem>(Registered.GetItemAtAbsolute(index));
}

// ---------------------------------------------------------------------------------------------
// Media controllers

void MediaWrapper::RequestMediaControllorList() {
    JqTrace("%s", u"RequestMediaControllorList, list will be get when GetMediaControllorCount() is called");
}

int32_t MediaWrapper::GetMediaControllorCount() {
    return Controllers.OnGetCount();
}

MediaControllor* MediaWrapper::GetMediaControllor(int32_t index) {
    auto* controller = JqNew<MediaControllor>();
    // Unlike GetMedium(), a bad index gives a fresh object with none of these fields set, not
    // null.
    if (index < 0 || index >= Controllers.OnGetCount())
        return controller;
    if (auto* row = JqCast<DmcRootDataItem>(Controllers.GetItemAtAbsolute(index))) {
        controller->UID = row->UID;
        controller->Name = row->Caption;
        controller->Available = 1;
        controller->Type = 6;
        controller->IpAddress = row->IpAddr;
        controller->MacAddress = row->MacAddress;
        controller->Allowed = row->Allowed;
        JqTrace("%s%s%i", u"DMC Mac and aprove ", row->MacAddress.Get(), row->Allowed);
    }
    return controller;
}

namespace {

// Shared by the calls that change a controller. It tests the range before it asks the list, and a
// null answer covers both a bad index and a row of another class.
DmcRootDataItem* ControllerRow(MediaControllorDataSource& list, int32_t index) {
    return index >= 0 && index < list.OnGetCount() ? JqCast<DmcRootDataItem>(list.GetItemAtAbsolute(index))
                                                   : nullptr;
}

} // namespace

// The registration goes to the library: with access control on it is what lets a controller in.
void MediaWrapper::RegisterMediaControllor(int32_t index) {
    DmcRootDataItem* row = ControllerRow(Controllers, index);
    if (!row)
        return;
    // The row shows what was read last. The test saves a needless call to the library when the
    // controller is already allowed.
    if (row->Allowed) {
        JqTrace("%s", u"Already registered");
        return;
    }
    if (globalKvo)
        KvoDmcSetAllowed(globalKvo, row->MacAddress, 1);
    // Allowed is not changed in the row itself. Marking the list makes it be read again, and the
    // new row then carries what the library has recorded.
    Controllers.OnSetChanged(true);
}

void MediaWrapper::UnRegisterMediaControllor(int32_t index) {
    DmcRootDataItem* row = ControllerRow(Controllers, index);
    if (!row)
        return;
    if (!row->Allowed) {
        JqTrace("%s", u"Already Unregistered");
        return;
    }
    // The controller is named by its MAC address, so the entry is still the right one if the order
    // of the list has changed in the library meanwhile.
    if (globalKvo)
        KvoDmcSetAllowed(globalKvo, row->MacAddress, 0);
    Controllers.OnSetChanged(true);
}

void MediaWrapper::RemoveMediaControllor(int32_t index) {
    // Removal does not look at Allowed, so a registered and an unregistered controller are both
    // taken out.
    if (DmcRootDataItem* row = ControllerRow(Controllers, index); row && globalKvo)
        KvoDmcRemove(globalKvo, row->MacAddress);
    Controllers.OnSetChanged(true);
}

int32_t MediaWrapper::GetDmcAccessControl() {
    // Without a library the answer is 1, that is, access control counts as on.
    return globalKvo ? KvoDmcGetAccessControl(globalKvo) : 1;
}

void MediaWrapper::SetDmcAccessControl(bool on) {
    if (globalKvo)
        KvoDmcSetAccessControl(globalKvo, on ? 1 : 0);
}

void MediaWrapper::ResetDmcAccessControl() {
    Controllers.OnSetChanged(true);
}

// ---------------------------------------------------------------------------------------------
// Browsing

ContainerDataSource* MediaWrapper::NewBrowseSource(uint16_t format) {
    // Makes the source that fits the format and sets MediaFilter with it: 1 is music, 2 pictures,
    // 3 video. RequestPlay() later picks the playlist class from that filter, so the two must
    // change together.
    ContainerDataSource* source = nullptr;
    switch (format) {
    case 2:
        source = JqNew<PictureContainerDataSource>();
        MediaFilter = kPictureType;
        break;
    case 3:
        source = JqNew<VideoContainerDataSource>();
        MediaFilter = kVideoType;
        break;
    case 1:
        source = JqNew<MusicContainerDataSource>();
        MediaFilter = kMusicType;
        break;
    default:
        JqTrace("%s", u"Unsupported media format\n");
        // MediaFilter and BrowseCreated keep their values here, so a wrong format does not disturb
        // the folder that is open.
        return nullptr;
    }
    // Keeps the new source marked until the caller has put it into the chain.
    BrowseCreated = source;
    return source;
}

void MediaWrapper::RequestBrowseMedium(int32_t index, uint16_t format) {
    // Comes before the index check on purpose: it sets MediaFilter, which the stop call below
    // needs to name the right media type.
    ContainerDataSource* source = NewBrowseSource(format);
    ListWidgets::DataItem* row =
        index >= 0 && index < GetMediumCount() ? Mediums.GetItemAtAbsolute(index) : nullptr;
    // An index outside the list means leaving the medium: index -1 with format 2 stops picture
    // media and clears CurrentMedium.
    if (index < 0 || index >= GetMediumCount()) {
        CurrentMedium = nullptr;
        KvoMediaStop(globalKvo, MediaFilter);
        return;
    }
    if (!row || !source)
        return;
    source->OnSetParent(row);
    // The library has to be started for this media type before the source asks for its first row.
    KvoMediaStart(globalKvo, MediaFilter, nullptr);
    // The new source becomes a chain of its own. The former chain is no longer reachable from
    // BrowseRoot, so pages still on their way to it are refused by InChain().
    BrowseRoot = BrowseLast = BrowseCurrent = source;
    CurrentMedium = ConvertToMedium(row);
    source->OnSetReference(Root);
    source->Loading = 0;
    // Pages that name no owner belong to the foreground folder from now on, not to background
    // music.
    BgmBrowse = 0;
    // Asking for row 0 makes the source fetch its first page. Null is usual while the page is
    // still to come, so it is logged and not treated as a failure.
    if (!source->GetItemAtAbsolute(0))
        JqTrace("%s", u"MediaWrapper.RequestBrowseMedium(): GetItemAtAbsolute(0) return null ");
}

void MediaWrapper::RequestBrowseFolder(XString uri, uint16_t format) {
    if (!BrowseCurrent)
        return;
    // The normal case goes one level down: the address is that of a folder among the rows now
    // shown.
    DataItem* folder = BrowseCurrent->SearchByUri(uri);
    // The folder shown now is read again in its place (a file in it was deleted).
    ContainerDataSource* above = nullptr;
    // Reading again needs all of these: the address is not among the rows, the open folder is not
    // the root, and the address is not empty and equals that of the open folder itself.
    const bool again = !folder && BrowseCurrent != BrowseRoot && JqGetStringLength(uri) > 0 &&
                       JqCompString(GetCurrentFolderUri(), uri) == 0;
    if (again) {
        folder = JqCast<DataItem>(BrowseCurrent->OnGetParent());
        // Child links lead only downwards, so the source above is found by walking from the root.
        // With root, A and B open, and B current, the walk stops at A.
        for (above = BrowseRoot; above && above->Child != BrowseCurrent;)
            above = above->Child;
    }
    if (!folder || (again && !above))
        return;
    // Made only after the folder is known, since it changes MediaFilter and a failed search should
    // leave that as it is.
    ContainerDataSource* source = NewBrowseSource(format);
    if (!source)
        return;
    source->OnSetParent(folder);
    // When reading again, the new source takes the place of the old one, so the depth stays the
    // same and late pages for the old source are dropped. Otherwise it is hung below the last
    // source.
    if (again)
        above->Child = source;
    else if (BrowseLast)
        BrowseLast->Child = source;
    BrowseLast = BrowseCurrent = source;
    source->OnSetReference(Root);
    source->Loading = 0;
    BgmBrowse = 0;
    source->GetItemAtAbsolute(0);
}

// Leaves one folder in either chain; last and current are references, so the caller's own fields
// are changed. It returns false when there is no chain or its root is already open.
bool MediaWrapper::PopChain(ContainerDataSource* root, ContainerDataSource*& last,
                            ContainerDataSource*& current) {
    if (!root || root == current)
        return false;
    ContainerDataSource* parent = root;
    // Stops at the source before the last one. With root, A and B the loop ends at A, cuts off B
    // and makes A both last and current.
    while (parent->Child && parent->Child->Child)
        parent = parent->Child;
    parent->Child = nullptr;
    last = current = parent;
    return true;
}

bool MediaWrapper::BrowsePreviousFolder() {
    // Must be worked out before PopChain, while BrowseCurrent is still the folder being left. If
    // that one is loading, its page may yet arrive, and the 0 makes HandleEvent drop one page that
    // names no owner.
    AcceptNextPage = BrowseCurrent && BrowseCurrent->Loading ? 0 : 1;
    return PopChain(BrowseRoot, BrowseLast, BrowseCurrent);
}

bool MediaWrapper::IsInRootFolder() const {
    // With nothing opened the answer is true as well, so a caller will not try to go further up.
    return !BrowseRoot || BrowseRoot == BrowseCurrent;
}

namespace {
// Counts the steps from the root to the current source: 0 at the root, 2 with root, A and B when B
// is open. Without a chain the depth is 0.
int32_t Depth(const ContainerDataSource* root, const ContainerDataSource* current) {
    int32_t depth = 0;
    for (const ContainerDataSource* s = root; s && s != current; s = s->Child)
        ++depth;
    return root ? depth : 0;
}
XString FolderTitle(ContainerDataSource* source) {
    // A source has no title of its own; the name is that of the row it was opened from, which for
    // the root is the medium.
    auto* row = source ? JqCast<DataItem>(source->OnGetParent()) : nullptr;
    return row ? row->Title.Get() : nullptr;
}
} // namespace

int32_t MediaWrapper::GetCurrentFolderDepth() const {
    return Depth(BrowseRoot, BrowseCurrent);
}

bool MediaWrapper::IsBrowseDataReady() const {
    // True once the open source has a first list; until then its count and rows do not yet
    // describe the folder.
    return BrowseCurrent && BrowseCurrent->FirstList;
}

XString MediaWrapper::GetCurrentFolder() const {
    return FolderTitle(BrowseCurrent);
}

XString MediaWrapper::GetCurrentFolderUri() const {
    // RequestBrowseFolder() compares this address with the requested one to notice that the open
    // folder is to be read again.
    auto* row = BrowseCurrent ? JqCast<DataItem>(BrowseCurrent->OnGetParent()) : nullptr;
    return row ? row->Uri.Get() : nullptr;
}

int32_t MediaWrapper::GetMediaItemCount() {
    return BrowseCurrent ? BrowseCurrent->OnGetCount() : 0;
}

bool MediaWrapper::IsFolderItem(int32_t index) {
    // The test is for "no media file", so rows that are neither files nor ContainerDataItem also
    // count as folders. ItemType() is the stricter test.
    return BrowseCurrent && !JqCast<MediaDataItem>(BrowseCurrent->GetItemAtAbsolute(index));
}

uint16_t MediaWrapper::ItemType(ListWidgets::DataItem* row) {
    // The first class that fits decides. If one of these classes is ever derived from another, the
    // derived one has to be tested first.
    if (JqCast<ContainerDataItem>(row))
        return MediaItem::kFolder;
    if (JqCast<VideoDataItem>(row))
        return MediaItem::kVideo;
    if (JqCast<MusicDataItem>(row))
        return MediaItem::kMusic;
    if (JqCast<PictureDataItem>(row))
        return MediaItem::kPicture;
    if (JqCast<FlashDataItem>(row))
        return MediaItem::kFlash;
    return MediaItem::kUnknown;
}

// Copies what a list needs to show the row. Thumbnail and metadata are not included; they follow
// in the item of a MetadataReadyEvent. The caller chooses the index: GetMediaItem passes the
// position, GetPlaylistCurrent the UID.
MediaItem* MediaWrapper::MakeItem(DataItem* row, int32_t index) {
    auto* item = JqNew<MediaItem>();
    item->Bitmap = row->Bitmap;
    item->Title = row->Caption;
    item->Uri = row->Uri;
    item->Index = index;
    item->Type = ItemType(row);
    return item;
}

MediaItem* MediaWrapper::GetMediaItem(int32_t index) {
    if (!BrowseCurrent) {
        JqTrace("%s", u"currentBrowseDataSource is null");
        return nullptr;
    }
    // The row may be null for a position the source cannot supply at the moment, so null is not
    // proof that the folder has no such entry.
    DataItem* row = BrowseCurrent->GetItemAtAbsolute(index);
    if (!row)
        return nullptr;
    if (ItemType(row) == MediaItem::kUnknown) {
        JqTrace("%s", u">>>>>MediaWrapper.GetMeidaItam(): unknown media type, return a null item <<<<<");
        return nullptr;
    }
    return MakeItem(row, index);
}

void MediaWrapper::SelectMediaItem(int32_t index) {
    if (!BrowseCurrent)
        return;
    // Folders are passed over, since just media files can be selected.
    if (auto* row = JqCast<MediaDataItem>(BrowseCurrent->GetItemAtAbsolute(index)))
        row->Select();
}

int32_t MediaWrapper::RequestMetadata(int32_t index) {
    if (!BrowseCurrent) {
        JqTrace("%s", u"currentBrowseDataSource is null");
        return 0;
    }
    auto* row = JqCast<MediaDataItem>(BrowseCurrent->GetItemAtAbsolute(index));
    if (!row)
        return 0;
    // The result 1 means only that the request was made. The data comes later as a MetadataEvent,
    // which HandleEvent turns into a MetadataReadyEvent.
    row->RequestMetadata();
    return 1;
}

bool MediaWrapper::CancelMetadata(XString uri) {
    // The library answers 0 for success, which becomes true here. A null address is refused
    // without a call.
    return uri && KvoMediaCancelMetadata(globalKvo, uri) == 0;
}

int32_t MediaWrapper::RequestMetadataOf(XString uri) {
    auto* row = BrowseCurrent ? JqCast<MediaDataItem>(BrowseCurrent->SearchByUri(uri)) : nullptr;
    if (!row)
        return 0;
    row->RequestMetadata();
    return 1;
}

void MediaWrapper::SetThumbnailSize(int32_t width, int32_t height) {
    ThumbWidth = width;
    ThumbHeight = height;
}

// ---------------------------------------------------------------------------------------------
// Background-music chain

void MediaWrapper::RequestBgmBrowse(XString uri) {
    // Background music is taken from the medium that is being browsed, so RequestBrowseMedium()
    // must have opened one before.
    if (!CurrentMedium)
        return;
    // The address "/" starts again at the top of the medium, whatever folder the background chain
    // has reached.
    const bool top = JqCompString(uri, JqNewStringAnsi("/")) == 0;
    ContainerDataSource* source = nullptr;
    // Goes one folder down from the open one. Without a chain the call starts at the top of the
    // medium, even if the address names a folder.
    if (BgmCurrent && !top) {
        DataItem* folder = BgmCurrent->SearchByUri(uri);
        if (!folder)
            return;
        source = JqNew<MusicContainerDataSource>();
        BgmCreated = source;
        source->OnSetParent(folder);
        if (BgmLast)
            BgmLast->Child = source;
        BgmLast = BgmCurrent = source;
    } else {
        // CurrentMedium is only a description, so the row itself is looked up again by address. If
        // the medium has gone, the old chain is left as it is.
        DataItem* medium = Mediums.SearchByUri(CurrentMedium->Uri);
        if (!medium)
            return;
        source = JqNew<MusicContainerDataSource>();
        BgmCreated = source;
        source->OnSetParent(medium);
        // Uses the music type directly and leaves MediaFilter alone, so pictures or video can go
        // on being browsed while the music chain is built.
        KvoMediaStart(globalKvo, kMusicType, nullptr);
        BgmRoot = BgmLast = BgmCurrent = source;
    }
    source->OnSetReference(Root);
    source->Loading = 0;
    // Set before the first row is asked for, so that a page without an owner goes to BgmCurrent.
    BgmBrowse = 1;
    source->GetItemAtAbsolute(0);
}

bool MediaWrapper::BrowseBgmPreviousFolder() {
    // The flag is shared with foreground browsing; here it depends on whether the background
    // folder being left is still loading.
    AcceptNextPage = BgmCurrent && BgmCurrent->Loading ? 0 : 1;
    return PopChain(BgmRoot, BgmLast, BgmCurrent);
}

bool MediaWrapper::IsInBgmRootFolder() const {
    return !BgmRoot || BgmRoot == BgmCurrent;
}

int32_t MediaWrapper::GetBgmCurrentFolderDepth() const {
    return Depth(BgmRoot, BgmCurrent);
}

bool MediaWrapper::IsBgmBrowseDataReady() const {
    return BgmCurrent && BgmCurrent->FirstList;
}

XString MediaWrapper::GetBgmCurrentFolder() const {
    return FolderTitle(BgmCurrent);
}

int32_t MediaWrapper::GetBgmItemCount() {
    return BgmCurrent ? BgmCurrent->OnGetCount() : 0;
}

bool MediaWrapper::IsBgmFolderItem(int32_t index) {
    return BgmCurrent && !JqCast<MediaDataItem>(BgmCurrent->GetItemAtAbsolute(index));
}

MediaItem* MediaWrapper::GetBgmItem(int32_t index) {
    if (!BgmCurrent) {
        JqTrace("%s", u"BgmCurrentBrowseDataSource is null");
        return nullptr;
    }
    DataItem* row = BgmCurrent->GetItemAtAbsolute(index);
    if (!row)
        return nullptr;
    const uint16_t type = ItemType(row);
    // Only folders and songs can appear in the background list; pictures and videos in the same
    // folder give null.
    if (type != MediaItem::kFolder && type != MediaItem::kMusic) {
        JqTrace("%s", u">>>>>MediaWrapper.GetBgmItam(): unknown media type, return a null item <<<<<");
        return nullptr;
    }
    return MakeItem(row, index);
}

void MediaWrapper::SelectBgmItem(int32_t index) {
    if (!BgmCurrent)
        return;
    if (auto* row = JqCast<MediaDataItem>(BgmCurrent->GetItemAtAbsolute(index)))
        row->Select();
}

// ---------------------------------------------------------------------------------------------
// Event entry

bool MediaWrapper::InChain(ContainerDataSource* source) const {
    // Looks through both chains, because a page may belong to either. Sources are compared by
    // identity, so a source replaced when its folder was read again is not found.
    for (ContainerDataSource* s = BrowseRoot; s; s = s->Child)
        if (s == source)
            return true;
    for (ContainerDataSource* s = BgmRoot; s; s = s->Child)
        if (s == source)
            return true;
    return false;
}

// Takes events from the library side, updates the wrapper and passes them or a follow-up event to
// Root. The first class that matches decides. The result is this for an event dealt with here;
// null is returned for one it does not know, and also after a controller event.
XObject* MediaWrapper::HandleEvent(Core::Event* event) {
    if (!Root) {
        JqTrace("%s", u"!!!MediaWrapper NOT Initialized!!!, Try get Root from outside");
        // An event can come before Initialize(), so the root is then taken from the global object;
        // without one the events below could not be passed on.
        Root = JqCast<Core::Root>(rootObject);
        if (!Root)
            JqPanicAnsi("Still Got Null Root");
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        JqTrace("%s%i%i%i%i%i", u"=========Media::StatusEvent ===========", status->Code, status->SubCode0,
                status->SubCode1, status->SubCode2, status->SubCode3);
        // The list is marked before the event is sent on, so a receiver that asks for the media at
        // once gets the new state.
        if (status->Code == 18 && (status->SubCode0 == 4 || status->SubCode0 == 5))
            Mediums.OnSetChanged(true);
        Root->DispatchEvent(event);
        return this;
    }
    if (JqCast<ServerEvent>(event)) {
        Mediums.OnSetChanged(true);
        Root->DispatchEvent(event);
        return this;
    }
    if (auto* pageEvent = JqCast<DataItemListEvent>(event)) {
        DataItemList* page = pageEvent->List;
        ContainerDataSource* target = nullptr;
        if (page && page->Owner) {
            // A page goes to the source that asked for it; a source that left its chain
            // takes no more pages.
            target = InChain(page->Owner) ? page->Owner : nullptr;
            // A page with an owner needs no guessing, so a pending refusal is lifted here and
            // cannot hit a later page without an owner.
            AcceptNextPage = 1;
        } else {
            // Without an owner the page is taken to be for the chain that browsed last, which
            // BgmBrowse tells.
            target = BgmBrowse ? BgmCurrent : BrowseCurrent;
            // Drops exactly one page, the one still expected for a folder that was left while
            // loading, and accepts pages again afterwards.
            if (target && !AcceptNextPage) {
                AcceptNextPage = 1;
                target = nullptr;
            }
        }
        if (!target || !page)
            return this;
        auto* update = JqNew<DataListUpdateEvent>();
        // The rows are added before the update event goes out, so its receivers already see them
        // in the list.
        target->AppendList(page);
        Root->DispatchEvent(update);
        return this;
    }
    if (auto* metadataEvent = JqCast<MetadataEvent>(event)) {
        MediaDataItem* row = metadataEvent->Item;
        if (!row) {
            JqTrace("%s", u"Wrong data item type");
            return this;
        }
        auto* ready = JqNew<MetadataReadyEvent>();
        auto* item = JqNew<MediaItem>();
        // The index in this item is the UID of the row, so receivers should match it by UID or
        // address.
        item->Index = row->UID;
        item->Thumb = row->Thumb;
        item->Title = row->Title;
        item->Uri = row->Uri;
        item->Metadata = row->Metadata;
        if (auto* picture = JqCast<PictureMetadata>(row->Metadata)) {
            // Makes the time readable by replacing the first T with a space: "2010-05-01T12:30:00"
            // becomes "2010-05-01 12:30:00". The row's own metadata is changed, which the item
            // shares, so a second event for the same row finds no T and changes nothing.
            const int32_t t = JqStringFindChar(picture->Creation, u'T', 0);
            if (t >= 0)
                picture->Creation = JqSetStringChar(picture->Creation, t, u' ');
        }
        ready->Item = item;
        Root->DispatchEvent(ready);
        return this;
    }
    if (auto* pictureEvent = JqCast<PictureEvent>(event)) {
        if (!pictureEvent->Item) {
            JqTrace("%s", u"Data item cannot be null");
            return this;
        }
        Root->DispatchEvent(event);
        return this;
    }
    if (auto* dmr = JqCast<Events::DMRStatusEvent>(event)) {
        // While the renderer is off, its events count as dealt with but have no effect.
        if (!DmrEnabled)
            return this;
        JqTrace("%s%i%i%s", u"===========Media::DMRStatusEvent===========", dmr->Code1, dmr->Code2,
                dmr->Uri.Get());
        // The row supplies picture, thumbnail and UID. DmrItem is the wrapper's own object, so the
        // fields are copied into it one by one.
        if (auto* row = JqCast<DataItem>(dmr->DataItem)) {
            DmrItem.Bitmap = row->Bitmap;
            DmrItem.UID = row->UID;
            DmrItem.ThumbState = row->ThumbState;
            DmrItem.Thumb = row->Thumb;
            DmrItem.Uri = row->Uri;
            DmrItem.Title = row->Title;
            DmrItem.Caption = row->Caption;
        }
        // Comes after the row's values on purpose: the address and title the event brings replace
        // those of the row.
        DmrItem.Uri = dmr->Uri;
        DmrItem.Title = dmr->Title;
        DmrItem.Caption = dmr->Title;
        // From now on GetPlaybackInfo() shows the caption of DmrItem instead of the local
        // playlist's title.
        DmrActive = 1;
        Root->DispatchEvent(event);
        return this;
    }
    if (auto* dmc = JqCast<DmcEvent>(event)) {
        JqTrace("%s%s%i", u"==================DmcEvent===============", dmc->Text.Get(), dmc->Code);
        // Only marks the list to be read again. The event is not sent to Root, and the null result
        // tells the caller that it was not used up here.
        Controllers.OnSetChanged(true);
        JqTrace("%s", u"DMC list is changed");
        return nullptr;
    }
    return nullptr;
}

} // namespace Media
