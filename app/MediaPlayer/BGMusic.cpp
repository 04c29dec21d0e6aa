/*
 * Browses the music folders of the current medium in a dialog and turns the chosen file into the
 * background playlist. Browsing is asynchronous: a request is followed by the waiting circle and a
 * call of UpdateList, which fills the list if the data is there, and otherwise DataListUpdateEvent
 * calls it again later. Activating a file hands it to the media wrapper and goes back to the menu
 * page the dialog belongs to. HandleEvent also watches for the loss of the medium, which closes
 * the dialog with a message, and passes slideshow events on to the photo viewer behind.
 */
#include "app/MediaPlayer/BGMusic.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/MediaPlayer/Browser.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/QuickPages.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::SelectBGMusicDialog, "MediaPlayer::SelectBGMusicDialog")

namespace MediaPlayer {

namespace {
constexpr int32_t kDeviceRemovedMessage = 21;
// The background-music playlist is the chosen file's folder.
constexpr uint16_t kFolderPlaylist = 5;

Media::MediaWrapper* Mw() {
    return MainApp::TheMediaWrapper();
}
void Send(int32_t id, int32_t param, const XClass* target) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = id;
    m->MessageParam = param;
    MainApp::TheMessageAgent()->Dispatch(m, target);
}
} // namespace

SelectBGMusicDialog::SelectBGMusicDialog(XObject* owner, intptr_t arg) : MediaPlayerDialogTemplate(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_BGM_SELECT);
    OnSetBounds(JqNewRect(0, 0, 444, 386));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_SELECT_MUSIC));
    OnSetFrameWidth(0);
    // Both neighbours are the same menu page, so EnterPrevState in DoItemActivate leads back to
    // it.
    OnSetPrevState(&QuickMenu::BgMusicMenu::JqClass);
    OnSetNextState(&QuickMenu::BgMusicMenu::JqClass);
    Add(&list_, 0);
    list_.OnSetBounds(JqNewRect(20, 70, 356, 298));
    list_.IsPlayOnFocus = false;
    Add(&folder_, 0);
    folder_.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaListFolderWhite));
    folder_.OnSetBounds(JqNewRect(17, 46, 43, 65));
    Add(&path_, 0);
    path_.OnSetBounds(JqNewRect(44, 46, 364, 66));
    path_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    path_.OnSetColor(XColor{255, 255, 255, 0xFF});
    OnSetFocus(&list_);
}

void SelectBGMusicDialog::Mark() {
    JqMarkObject(&list_);
    MediaPlayerDialogTemplate::Mark();
}

// Starts at the root folder. The request comes before UpdateList, which asks the wrapper whether
// the data of that request is ready.
void SelectBGMusicDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerDialogTemplate::Initialize(param);
    Mw()->RequestBgmBrowse(JqNewStringAnsi("/"));
    UpdateFolderInfo();
    ShowHelp();
    // The circle must go on before UpdateList: if the data is already there, UpdateList puts it
    // out again, and in the reverse order it would stay on.
    OnSetShowWaiting(1);
    UpdateList();
}

void SelectBGMusicDialog::ShowHelp() {
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40A00, NonMenuSystem::Parts::HelpTexts({&Strings::SID_SELECT, &Strings::SID_PAGE,
                                                               &Strings::SID_BACK}));
}

void SelectBGMusicDialog::HandleFocus(bool focused) {
    MediaPlayerDialogTemplate::HandleFocus(focused);
    if (focused)
        JqPostSignal(JqSlot<&SelectBGMusicDialog::UpdateHelpBar>(this));
}

void SelectBGMusicDialog::UpdateHelpBar(XObject*) {
    // The call was posted, so the focus may have moved on in the meantime; the help bar then
    // belongs to another form.
    if (IsFocused())
        ShowHelp();
}

// Runs after a request and again on each DataListUpdateEvent, so it has to cope with data that has
// not come yet.
void SelectBGMusicDialog::UpdateList() {
    UpdateFolderInfo();
    if (!Mw()->IsBgmBrowseDataReady()) {
        // The old folder's rows are hidden so that none of them can be seen while the new folder
        // loads; the circle is left as it is.
        list_.OnSetVisible(false);
        return;
    }
    // The list is initialized anew for every folder, with the dialog as the owner in its
    // parameter.
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
    list_.OnSetVisible(true);
    OnSetFocus(&list_);
    OnSetShowWaiting(0);
}

void SelectBGMusicDialog::UpdateFolderInfo() {
    if (Mw()->IsInBgmRootFolder()) {
        path_.OnSetString(JqNewStringAnsi("/"));
        return;
    }
    folder_.OnSetVisible(true);
    path_.OnSetVisible(true);
    // A null text leaves the path that was shown before.
    if (XString text = FolderPathText(Mw()->GetBgmCurrentFolder(), Mw()->GetBgmCurrentFolderDepth()))
        path_.OnSetString(text);
}

void SelectBGMusicDialog::OnSetShowWaiting(int32_t flag) {
    ShowWaiting_ = flag;
    // 1 shows the circle and 0 hides it; a negative value, like the initial -1, is only stored and
    // sends no message.
    if (flag >= 0)
        Send(Constants::MSG_SHOW_WAITING_CIRCLE, flag, &NonMenuSystem::NonMenuSystem::JqClass);
}

void SelectBGMusicDialog::DoItemActivate(XObject* item) {
    auto* row = JqCast<ListForm::BGMListItem>(item);
    Media::MediaItem* descriptor = row ? row->MediaItem : nullptr;
    // Nothing focused, a row of another type and a row without a media item all end here, so OK on
    // an empty list does nothing.
    if (!descriptor)
        return;
    if (descriptor->Type == Media::MediaItem::kFolder) {
        // The same order as in Initialize: request, circle, then UpdateList.
        Mw()->RequestBgmBrowse(descriptor->Uri);
        OnSetShowWaiting(1);
        UpdateList();
        return;
    }
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Whatever was playing is stopped before the playlist is replaced, even if the new one is not
    // started below.
    Mw()->RequestBgmStop();
    Mw()->SetBgmPlaylist(kFolderPlaylist, descriptor);
    // Music starts at once only if it is switched on and a slideshow is running; otherwise the
    // playlist is just set.
    if (w->OnGetBackgroundMusicOnOff() == 1 && w->OnGetIsSlideshow())
        Mw()->RequestBgmPlay();
    // The viewer or its banner may not exist. The flag is read after the play request, so the icon
    // follows the outcome of the lines above.
    if (auto* viewer = JqCast<PhotoSingleView>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_PhotoSingleView)))
        if (PhotoFullViewBanner* banner = viewer->OnGetBanner())
            banner->OnSetIsBGM(Mw()->BgmPlaying != 0);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearHelpBar();
    EnterPrevState(this);
}

// The circle is put out here because a browse may be pending, and UpdateList, which otherwise ends
// the wait, is not called on this path.
void SelectBGMusicDialog::ExitByDeviceRemoved() {
    Close();
    Send(Constants::MSG_CLEAR_ALL, -1, nullptr);
    OnSetShowWaiting(0);
    Send(Constants::MSG_SHOW_MESSAGE, kDeviceRemovedMessage, &NonMenuSystem::NonMenuSystem::JqClass);
}

// Returning this marks the event as handled. The checks run from the particular to the general, so
// their order matters.
XObject* SelectBGMusicDialog::HandleEvent(Core::Event* event) {
    // Key releases and codes from Pause upwards skip the switch, match none of the event types
    // below and reach the base class at the end.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down && key->Code < Core::KeyCode::Pause) {
        NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
        switch (key->Code) {
        case Core::KeyCode::Ok:
        case Core::KeyCode::Play:
            DoItemActivate(list_.OnGetFocus());
            return this;
        case Core::KeyCode::CloseAllAlt:
        case Core::KeyCode::CloseAll:
            Close();
            if (n)
                n->ClearHelpBar();
            OnSetShowWaiting(0);
            break;
        case Core::KeyCode::Exit:
            OnSetShowWaiting(0);
            // Exit climbs one folder at a time; only when there is no folder to go back to does
            // the dialog close, and the key then goes on to the base class.
            if (Mw()->BrowseBgmPreviousFolder()) {
                UpdateList();
                return this;
            }
            Close();
            if (n)
                n->ClearHelpBar();
            break;
        default: break;
        }
        return MediaPlayerDialogTemplate::HandleEvent(event);
    }
    const bool onServer = Mw()->GetCurMediumType() == Media::MediumDevice::kServer;
    if (JqCast<Media::DataListUpdateEvent>(event)) {
        UpdateList();
        return this;
    }
    auto* net = JqCast<Media::NetworkEvent>(event);
    // A network event with a non-zero code counts as an interface that went down. It closes the
    // dialog only if the music comes from a server; with USB it is swallowed.
    if (JqCast<Events::NetworkInterfaceDownEvent>(event) || (net && net->Code != 0)) {
        if (onServer)
            ExitByDeviceRemoved();
        return this;
    }
    if (net || JqCast<Events::NetworkInterfaceUpEvent>(event))
        return this;
    auto* status = JqCast<Events::StatusEvent>(event);
    // Must stand before the general status branch, which would swallow code 27 and leave the
    // viewer without it.
    if ((status && status->Code == 27) || JqCast<Media::PictureEvent>(event)) {
        // The slideshow behind the dialog keeps running.
        if (Primitives::KeyRoutingForm* viewer = MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_PhotoSingleView))
            viewer->HandleEvent(event);
        return this;
    }
    if (status) {
        Media::MediumDevice* medium = Mw()->GetCurMedium();
        // The removed device has to be part of the medium's URI, so pulling another USB device
        // leaves the dialog open.
        if (status->Code == 18 && status->SubCode0 == 5 && medium && medium->Type == Media::MediumDevice::kUsb &&
            UriHasComponent(medium->Uri, Media::MediaWrapper::ConvertRemovableCode(status->SubCode2)))
            ExitByDeviceRemoved();
        return this;
    }
    if (auto* server = JqCast<Media::ServerEvent>(event)) {
        Media::MediumDevice* medium = Mw()->GetCurMedium();
        // Likewise, only the server whose name is in the medium's URI closes the dialog.
        if (server->Code == 0 && medium && UriHasComponent(medium->Uri, server->Name))
            ExitByDeviceRemoved();
        return this;
    }
    return MediaPlayerDialogTemplate::HandleEvent(event);
}

} // namespace MediaPlayer
