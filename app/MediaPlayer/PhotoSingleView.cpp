/*
 * Drives a slideshow engine that draws into two full-screen images owned by this page. HandleEvent
 * sorts events by type: key presses become engine requests, status events end or skip, and decoded
 * pictures update the banner before the engine gets them. IsSlideshow says what the viewer wants,
 * while the engine's own state may be paused under it, for instance when focus is lost. Local
 * viewing starts from a playlist set up in Initialize; renderer mode, marked by IsDMR, has no
 * playlist and decodes the addresses its events bring. CloseParts stops the engine and clears the
 * slideshow flag.
 */
#include "app/MediaPlayer/PhotoSingleView.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Root.h"

JQ_CLASS_TABLE(MediaPlayer::PhotoSingleView, "MediaPlayer::PhotoSingleView")
JQ_CLASS_TABLE(MediaPlayer::PhotoSingleViewDMR, "MediaPlayer::PhotoSingleViewDMR")

namespace MediaPlayer {

namespace {

using Media::SlideShowAnimator;
using Overlay::Player;

// Help keys by mask bit: left/right 2, up/down 5, OK 9, quick 10, return 18.
constexpr int32_t kLocalHelpMask = (1 << 2) | (1 << 5) | (1 << 9) | (1 << 10) | (1 << 18);
// Without the left/right and OK bits, since HandleKey ignores those keys in renderer mode. The
// three bits left match the three texts ShowHelpBar passes.
constexpr int32_t kRendererHelpMask = (1 << 5) | (1 << 10) | (1 << 18);

// Callers test this for null and fall back to a default or skip the step.
SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}
Media::MediaWrapper* MW() {
    return Media::TheWrapper();
}

} // namespace

PhotoSingleView::PhotoSingleView(XObject* owner, intptr_t arg) : MediaPlayerFullScreenTemplate(owner, arg) {
    // The pictures lie over the black rectangle and under the 3D labels.
    for (Media::ScalableImage* image : {&imageA_, &imageB_}) {
        AddBehind(image, ThreeDStateLabel());
        image->OnSetBounds(JqNewRect(0, 0, 960, 540));
        image->OnSetVisible(false);
    }
    // The engine holds plain pointers to images that are members of this page, so it must not be
    // used beyond the page's life.
    engine_.ImageA = &imageA_;
    engine_.ImageB = &imageB_;
    engine_.Bounds = JqNewRect(0, 0, 960, 540);
    OnSetWinID(WinIDs::WIN_ID_PhotoSingleView);
    MediaFilter = kPhotoFilter;
}

// Banner is created with JqNew in Initialize and held by a plain pointer, so it has to be marked
// here like the member objects.
void PhotoSingleView::Mark() {
    JqMarkObject(&engine_);
    JqMarkObject(&imageA_);
    JqMarkObject(&imageB_);
    JqMarkObject(Banner);
    MediaPlayerFullScreenTemplate::Mark();
}

bool PhotoSingleView::BannerVisible() const {
    return Banner && Banner->OnGetVisible();
}

void PhotoSingleView::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerFullScreenTemplate::Initialize(param);
    if (SkinBin::Wrapper* w = W())
        w->Setup3D.SetVideoStatus(1, 1, 1);
    ShowHelpBar();
    Show3DInfo(true);
    // Until HandlePicture sets this again, metadata answers are dropped, so one left from an
    // earlier session cannot reach the new banner.
    PictureShown = false;
    Media::MediaWrapper* m = MW();
    engine_.OnSetRoot(m->OnGetRoot());
    engine_.InvalidText.OnSetString(JqGetVariantOfString(&Strings::SID_UNSUPPORTED_FILE));
    // The order counts: the playlist is created, its current entry is chosen by address, and
    // repeat and speed are set before the engine is given a picture. With a negative index or no
    // item at it, the engine gets no playlist here.
    if (!IsDMR && LaunchIndex() >= 0) {
        if (Media::MediaItem* item = m->GetMediaItem(LaunchIndex())) {
            engine_.Playlist = m->SetSlideshowPlaylist();
            m->SetPlaylistCurrent(item->Uri);
            ApplyRepeatChange();
            ApplyIntervalChange();
            // The UID comes from the playlist's current entry, not from LaunchIndex, because the
            // playlist and the folder number their entries differently.
            ListWidgets::DataItem* current = engine_.Playlist ? engine_.Playlist->OnGetCurrent() : nullptr;
            if (current)
                engine_.OnSetCurrentUID(current->UID);
        }
    }
    Banner = JqNew<PhotoFullViewBanner>();
    Banner->OpenOver(this);
}

void PhotoSingleView::CloseParts() {
    MediaPlayerFullScreenTemplate::CloseParts();
    if (Banner)
        Banner->Close();
    engine_.OnSetState(Player::kStopped);
    OnSetIsSlideshow(false);
}

// The flag is stored first because ShowHelpBar reads it to name the OK key's next action. The
// IsOpen test keeps a call on a page that is not open from drawing its help bar.
void PhotoSingleView::OnSetIsSlideshow(bool value) {
    IsSlideshow = value;
    if (Banner)
        Banner->OnSetSlideshow(value);
    if (SkinBin::Wrapper* w = W())
        w->OnSetIsSlideshow(value ? 1 : 0);
    if (OnGetNonMenuSystem() && !IsDMR && IsOpen())
        ShowHelpBar();
}

void PhotoSingleView::ShowHelpBar() {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    namespace S = Strings;
    if (IsDMR)
        n->UpdateHelp(kRendererHelpMask,
                      NonMenuSystem::Parts::HelpTexts({&S::SID_ROTATE, &S::SID_FEATURES, &S::SID_BACK}));
    else
        n->UpdateHelp(kLocalHelpMask,
                      NonMenuSystem::Parts::HelpTexts({&S::SID_PREV_NEXT, &S::SID_ROTATE,
                                                       IsSlideshow ? &S::SID_SINGLE_VIEW : &S::SID_SLIDE_SHOW,
                                                       &S::SID_FEATURES, &S::SID_BACK}));
}

void PhotoSingleView::HideHelpBar() {
    if (OnGetNonMenuSystem())
        OnGetNonMenuSystem()->ClearHelpBar();
}

// Runs from a posted signal, by which time the focus or the banner may be gone again, so both are
// tested anew.
void PhotoSingleView::UpdateHelpBar(XObject*) {
    if (BannerVisible() && IsFocused())
        ShowHelpBar();
}

uint16_t PhotoSingleView::GetRepeatMode() {
    SkinBin::Wrapper* w = W();
    // A setting of 1 gives mode 2; any other value, or no wrapper, gives mode 1.
    return w && w->OnGetPhoto_Repeat() == 1 ? 2 : 1;
}

void PhotoSingleView::ApplyRepeatChange() {
    const uint16_t mode = GetRepeatMode();
    engine_.OnSetRepeat(mode);
    if (Banner)
        Banner->OnSetRepeatMode(mode);
}

int32_t PhotoSingleView::GetIntervalSetting() {
    SkinBin::Wrapper* w = W();
    return w ? w->OnGetMM_IntervalTime() : 0;
}

void PhotoSingleView::ApplyIntervalChange() {
    // The setting is passed on as the engine's speed, which HandleStatus later uses as an index
    // into kIntervals.
    engine_.OnSetSpeed(GetIntervalSetting());
}

void PhotoSingleView::ResumeSlideshow(XObject*) {
    // Acts only on a slideshow that HandleFocus or a key left paused. The focus is tested again
    // because the signal is posted and may run after another change of focus.
    if (IsSlideshow && engine_.OnGetState() == Player::kPaused && IsFocused())
        engine_.OnSetState(Player::kStepped);
}

void PhotoSingleView::SlideshowExit(XObject*) {
    // If the viewer stopped the slideshow while the time-out ran, the flag is false and the page
    // stays open.
    if (IsSlideshow)
        HandleEvent(NewKey(Core::KeyCode::Exit));
}

void PhotoSingleView::ResetRotation() {
    engine_.ResetOrentation();
}

void PhotoSingleView::Exit3DMode() {
    MediaPlayerFullScreenTemplate::Exit3DMode();
    if (BannerVisible())
        Show3DInfo(false);
}

void PhotoSingleView::ShowBannerFor(int32_t ms) {
    if (Banner) {
        Banner->OnSetVisible(true);
        Banner->ChangeTimeOut(ms);
    }
    ShowHelpBar();
    Show3DInfo(true);
}

void PhotoSingleView::DecodeRendererPicture(XString uri) {
    // The engine is paused and restarted before the new decode is asked for. The row is made by
    // hand because the renderer's picture belongs to no playlist.
    engine_.OnSetState(Player::kPaused);
    engine_.Restart();
    auto* row = JqNew<Media::PictureDataItem>();
    row->Uri = uri;
    engine_.DecodeItem(row, &engine_.CanvasA);
}

XObject* PhotoSingleView::HandleKey(Core::KeyEvent* key) {
    switch (key->Code) {
    case Core::KeyCode::Ok: {
        if (IsDMR)
            return this;
        // The flag flips first, so the code below and the help bar both see the new mode.
        OnSetIsSlideshow(!IsSlideshow);
        if (!IsSlideshow) {
            engine_.OnSetState(Player::kPaused);
        } else {
            if (engine_.GetTotalItems() >= 1) {
                JqTrace("%s%i", u"+++++++++++slideshowAnimator.State = ", int32_t(engine_.OnGetState()));
                // A playing engine is paused first and a pending decode restarted, so the step
                // always sets out from a settled state. With no items the engine is left alone,
                // though the flag stays on.
                if (engine_.OnGetState() == Player::kPlaying)
                    engine_.OnSetState(Player::kPaused);
                if (engine_.DecodePending)
                    engine_.Restart();
                engine_.OnSetState(Player::kStepped);
            }
            Media::MediaWrapper* m = MW();
            SkinBin::Wrapper* w = W();
            // Music needs both the setting and a selected track. It is requested only if none
            // plays, and the banner then gets the wrapper's value as it stands after the request.
            if (w && w->OnGetBackgroundMusicOnOff() == 1 && m->IsBgmSelected()) {
                if (!m->BgmPlaying)
                    m->RequestBgmPlay();
                if (Banner)
                    Banner->OnSetIsBGM(m->BgmPlaying != 0);
            }
        }
        ShowBannerFor(8000);
        return this;
    }
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        // Turning is refused in 3D mode, in line with HandleMessage, which resets the rotation
        // when 3D starts.
        if (!Is3DMode())
            engine_.RotatePicture(key->Code == Core::KeyCode::Up ? 0 : 1);
        return this;
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        if (IsDMR)
            return this;
        if (key->Code == Core::KeyCode::Left)
            engine_.Prev();
        else
            engine_.Next();
        ShowBannerFor(4000);
        return this;
    case Core::KeyCode::Info:
        if (!Banner)
            return this;
        // Toggles the banner; the help bar and 3D labels follow it. Opened this way it gets 60000
        // ms, against 8000 after OK and 4000 after a change of picture.
        Banner->OnSetVisible(!Banner->OnGetVisible());
        if (Banner->OnGetVisible()) {
            Banner->ChangeTimeOut(60000);
            if (OnGetNonMenuSystem())
                JqPostSignal(JqSlot<&WidgetClass::ClearAll>(this));
            ShowHelpBar();
            Show3DInfo(true);
        } else {
            HideHelpBar();
            Show3DInfo(false);
        }
        return this;
    default:
        return MediaPlayerFullScreenTemplate::HandleEvent(key);
    }
}

XObject* PhotoSingleView::HandleStatus(Events::StatusEvent* event) {
    switch (event->Code) {
    case 1:
        // Code 1 covers two failures: SubCode3 of 1 concerns the picture, and other values concern
        // the music if it is playing.
        if (event->SubCode3 == 1)
            engine_.ShowInvalidText();
        else if (MW()->BgmPlaying)
            MW()->RequestNext(); // the music track that cannot be played
        return this;
    case 5: {
        if (event->SubCode2 != 1 || event->SubCode3 != 0)
            return MediaPlayerFullScreenTemplate::HandleEvent(event);
        // Outside a slideshow the stop leaves the page at once through an Exit key; in a slideshow
        // the exit waits for the time-out set below.
        if (!IsSlideshow)
            return HandleEvent(NewKey(Core::KeyCode::Exit));
        JqTrace("%s", u"Slideshow got full stop event");
        OnSetOnTimeOut(JqSlot<&PhotoSingleView::SlideshowExit>(this));
        const int32_t speed = engine_.OnGetSpeed();
        // The last picture stays for one interval. Speeds 0 to 6 index the table directly; others,
        // such as -1 or 7, use entry 0 so that the read stays in bounds.
        OnSetTimeOutValue(SlideShowAnimator::kIntervals[speed >= 0 && speed < 7 ? speed : 0]);
        return MediaPlayerFullScreenTemplate::HandleEvent(event);
    }
    case 27:
        // Code 27 counts only with SubCode3 of 1, and is then handled like codes 11 and 14:
        // waiting ends and the banner is refreshed.
        if (event->SubCode3 != 1)
            return this;
        [[fallthrough]];
    case 11:
    case 14:
        OnSetShowWaiting(0);
        if (Banner)
            Banner->RefreshBannerInfo();
        return this;
    default:
        return MediaPlayerFullScreenTemplate::HandleEvent(event);
    }
}

XObject* PhotoSingleView::HandlePicture(Core::Event* event) {
    // The cast relies on HandleEvent having tested the type with JqCast before calling.
    Media::PictureDataItem* item = static_cast<Media::PictureEvent*>(event)->Item;
    if (!item) {
        JqTrace("%s", u"Data item cannot be null");
        return this;
    }
    // A picture that cannot be shown has no resolution, but its file still has its own size:
    // neither may stay the previous photo's. The decode's size is the size drawn; the file's
    // own comes with its metadata, asked of its row in the folder (the playlist's UIDs do not
    // count the folder's sub-folders).
    shownUri_ = item->Uri.Get();
    if (Banner) {
        // The address is stored before this request so that the answer can be matched against it
        // in HandleEvent.
        if (!IsDMR)
            MW()->RequestMetadataOf(item->Uri);
        // A local photo shows no resolution until its metadata arrives. A renderer picture uses
        // the decoded size at once, unless its state is 2.
        if (item->PictureState == 2 || !IsDMR)
            Banner->UpdateResolution(0, 0);
        else
            Banner->UpdateResolution(item->Width, item->Height);
    }
    PictureShown = true;
    engine_.HandleEvent(event);
    OnSetShowWaiting(0);
    if (!IsDMR)
        return this;
    // State 3 is not reported to the controller. State 1 is sent as 2, and the rest, such as 2, as
    // 1.
    if (item->PictureState != 3) {
        const int32_t state = item->PictureState == 1 ? 2 : 1;
        JqPrint("------CALLING UPDATEDMRSTATE TO %d\n", int(state));
        MW()->UpdateDmrState(state);
    }
    if (DmrStartBar() && DmrStartBar()->OwnerGroup()) {
        ShowHelpBar();
        Show3DInfo(true);
        if (Banner)
            Banner->OnSetVisible(true);
        RemoveDmrStartMsg();
    }
    return this;
}

XObject* PhotoSingleView::HandleEvent(Core::Event* event) {
    // Key releases fail this test and pass through to the base class at the end, as do status
    // codes of 28 and above.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down)
        return HandleKey(key);
    if (auto* status = JqCast<Events::StatusEvent>(event); status && status->Code < 28)
        return HandleStatus(status);
    if (JqCast<Media::PictureEvent>(event))
        return HandlePicture(event);
    if (auto* ready = JqCast<Media::MetadataReadyEvent>(event)) {
        // A late answer for the picture before does not reach the banner.
        if (ready->Item && PictureShown && Banner && JqCompString(ready->Item->Uri, shownUri_) == 0)
            Banner->UpdateMetadata(ready->Item);
        return this;
    }
    auto* dmr = JqCast<Events::DMRStatusEvent>(event);
    if (dmr && IsDMR) {
        // A new renderer picture ends the waiting sign and cancels the time-out; an empty address
        // does no more than that.
        if (dmr->Code2 == 3 && dmr->Code1 == 10) {
            OnSetShowWaiting(0);
            OnSetTimeOutValue(0);
            if (JqGetStringLength(dmr->Uri))
                DecodeRendererPicture(dmr->Uri);
            return this;
        }
        // Codes 4 and 5 restart the engine, and the base class still gets the event below.
        if ((dmr->Code2 == 4 || dmr->Code2 == 5) && dmr->Code1 == 10)
            engine_.Restart();
    }
    return MediaPlayerFullScreenTemplate::HandleEvent(event);
}

void PhotoSingleView::HandleFocus(bool focused) {
    MediaPlayerFullScreenTemplate::HandleFocus(focused);
    if (focused) {
        // Posted rather than called, so both slots run after the focus change and check the focus
        // for themselves.
        JqPostSignal(JqSlot<&PhotoSingleView::ResumeSlideshow>(this));
        JqPostSignal(JqSlot<&PhotoSingleView::UpdateHelpBar>(this));
        return;
    }
    // Pauses the engine but leaves IsSlideshow set; the two together are what ResumeSlideshow
    // looks for when the focus returns.
    if (IsSlideshow)
        engine_.OnSetState(Player::kPaused);
    if (BannerVisible())
        ShowHelpBar();
}

void PhotoSingleView::HandleMessage(Structures::Message* message) {
    MediaPlayerFullScreenTemplate::HandleMessage(message);
    if (!message)
        return;
    if (message->MessageId == Constants::MSG_3D_STARTED) {
        if (message->MessageParam == 1) {
            if (BannerVisible())
                Show3DInfo(true);
            ResetRotation();
        } else {
            Show3DInfo(false);
        }
    } else if (message->MessageId == Constants::MSG_APPLY_REPEAT) {
        ApplyRepeatChange();
    }
}

// ---------------------------------------------------------------------------------------------
// PhotoSingleViewDMR

PhotoSingleViewDMR::PhotoSingleViewDMR(XObject* owner, intptr_t arg) : PhotoSingleView(owner, arg) {
    // Set here so that Initialize, which runs later, already skips the playlist.
    IsDMR = true;
    OnSetWinID(WinIDs::WIN_ID_PhotoSingleViewDMR);
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
}

void PhotoSingleViewDMR::Initialize(Primitives::KeyRoutingParameter* param) {
    PhotoSingleView::Initialize(param);
    // The base Initialize has just shown the help bar and opened the banner; both are hidden again
    // until a picture arrives and HandlePicture brings them back with the start bar's removal.
    HideHelpBar();
    if (OnGetBanner())
        OnGetBanner()->OnSetVisible(false);
    Media::DataItem* item = MW()->GetDmrMediaItem();
    if (!item || JqGetStringLength(item->Uri) == 0) {
        // Nothing to show yet: the renderer's next event brings a picture or the way out.
        if (OnGetNonMenuSystem())
            OnGetNonMenuSystem()->ClearAll();
        return;
    }
    DecodeRendererPicture(item->Uri);
}

void PhotoSingleViewDMR::CloseParts() {
    // The base goes first, as it closes the banner and stops the engine; the help bar and 3D
    // labels are then taken down last.
    PhotoSingleView::CloseParts();
    HideHelpBar();
    Show3DInfo(false);
}

} // namespace MediaPlayer
