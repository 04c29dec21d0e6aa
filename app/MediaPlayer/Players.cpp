/*
 * Runs the music and movie players on a shared full-screen base: constructors set pictures, window
 * id and the list to return to, Initialize opens the banner, and HandleEvent turns keys and status
 * events into requests to the media wrapper. In all but the renderer-fed music player, status 2, 3
 * or 11 asks for the current entry's metadata; the answer comes back as an event of its own and
 * reaches the banner if that entry is still current. The renderer-fed classes set IsDMR, clear the
 * return lists and hide the banner. Status events are acted on here and still passed to the base.
 */
#include "app/MediaPlayer/Players.h"

#include "app/Resources/Bitmaps.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/MediaPlayer/ListViews.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(MediaPlayer::MusicFullScreenPlay, "MediaPlayer::MusicFullScreenPlay")
JQ_CLASS_TABLE(MediaPlayer::MusicFullScreenPlayDMR, "MediaPlayer::MusicFullScreenPlayDMR")
JQ_CLASS_TABLE(MediaPlayer::MovieFullScreenPlay, "MediaPlayer::MovieFullScreenPlay")
JQ_CLASS_TABLE(MediaPlayer::MovieFullScreenPlayDMR, "MediaPlayer::MovieFullScreenPlayDMR")

namespace MediaPlayer {

namespace {

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

// The repeat setting of the menus (0 off, 1 all, 2 one) as the media wrapper's code.
uint16_t RepeatCode(int32_t setting) {
    // The codes do not follow the settings: 1 becomes 2 and 2 becomes 7, while 0 and any
    // unexpected value become 1. Callers of GetRepeatMode must compare against these codes.
    switch (setting) {
    case 1:
        return 2;
    case 2:
        return 7;
    default:
        return 1;
    }
}

// The "Unsupported File" bar ran out: skip to the next item unless the item repeats.
void SkipUnsupported(MediaPlayerFullScreenTemplate* player) {
    // A renderer-fed player leaves here at once: its bar, its place in the playlist and its
    // time-out stay as they are.
    if (player->IsDMR)
        return;
    const uint16_t repeat = player->GetRepeatMode();
    // Codes 1 and 2 stand for repeat off and repeat all. Repeat one arrives as 7 and returns here,
    // so the item is not left.
    if (repeat != 1 && repeat != 2)
        return;
    player->RemovePlaybackWarnMsg();
    Media::TheWrapper()->RequestNext();
    player->OnSetTimeOutValue(0);
}

// A metadata answer for the entry that plays now goes to the banner; a late one is dropped.
void TakeMetadata(MovieMusicFullPlayTemplate* player, Media::MetadataReadyEvent* ready) {
    // The playlist can move on between request and answer, so the two entries are matched by Uri.
    // An answer is also dropped when there is no current entry, no item in it or no banner to show
    // it.
    Media::MediaItem* current = Media::TheWrapper()->GetPlaylistCurrent();
    if (current && ready->Item && player->OnGetBanner() && JqCompString(current->Uri, ready->Item->Uri) == 0)
        player->OnGetBanner()->UpdateMetadata(ready->Item);
}

// Asks for the metadata of the entry that plays now; it comes back as a ready event.
void RequestCurrentMetadata() {
    // Without a current entry no request goes out. The request names the entry by its playlist
    // index, while TakeMetadata checks the answer by Uri.
    if (Media::MediaItem* current = Media::TheWrapper()->GetPlaylistCurrent())
        Media::TheWrapper()->RequestMetadata(current->Index);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MusicFullScreenPlay

MusicFullScreenPlay::MusicFullScreenPlay(XObject* owner, intptr_t arg)
    : MovieMusicFullPlayTemplate(owner, arg) {
    // Over the black rectangle, under the 3D labels.
    AddBehind(&background_, ThreeDStateLabel());
    AddBehind(&logo_, ThreeDStateLabel());
    background_.OnSetBitmap(Bmp(Bitmaps::MediaPlayerMediaPlayerBackground));
    background_.OnSetBounds(JqNewRect(0, 0, 960, 540));
    logo_.OnSetAutoSize(true);
    // An empty rectangle moved to the home point: it gives the logo its corner, and the size is
    // left to the auto-size setting above.
    logo_.OnSetBounds(JqSetRectOrigin(JqNewRect(0, 0, 0, 0), NonMenuSystem::kLogoHome));
    logo_.OnSetBitmap(Bmp(Bitmaps::ScreenSaverLogo));
    // Both fades report to the same two slots: MoveSlot0 starts the next fade when one ends, which
    // keeps the logo going without a timer here.
    NonMenuSystem::SetUpLogoFades(logo_, fadeIn_, fadeOut_, JqSlot<&MusicFullScreenPlay::MoveSlot0>(this),
                                  JqSlot<&MusicFullScreenPlay::HoldSlot>(this));
    OnSetWinID(WinIDs::WIN_ID_MusicPlayer);
    MediaFilter = kMusicFilter;
    // Both directions name the same list, so leaving the player either way leads back to the music
    // list.
    OnSetPrevState(&MusicListView::JqClass);
    OnSetNextState(&MusicListView::JqClass);
}

// Marks the pictures and fades held as members, then the base's own objects. A further member of
// this kind has to be marked here too.
void MusicFullScreenPlay::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&logo_);
    JqMarkObject(&fadeIn_);
    JqMarkObject(&fadeOut_);
    MovieMusicFullPlayTemplate::Mark();
}

// Hold and release arrive as separate calls, so what is needed between them is kept in the member
// heldLogo_.
void MusicFullScreenPlay::HoldSlot(XObject* fade) {
    NonMenuSystem::HoldWanderingLogo(logo_, fade, heldLogo_);
}

void MusicFullScreenPlay::MoveSlot0(XObject*) {
    // The area for the logo is taken from the player's present bounds, not from a fixed 960 by
    // 540.
    NonMenuSystem::StepWanderingLogo(logo_, fadeIn_, fadeOut_, LogoFadingOut, JqGetRectSize(OnGetBounds()));
}

// The base is set up before the banner opens. StartAnimation has its counterpart in CloseParts,
// and the two must stay paired.
void MusicFullScreenPlay::Initialize(Primitives::KeyRoutingParameter* param) {
    MovieMusicFullPlayTemplate::Initialize(param);
    OpenBanner(&MusicFullViewBanner::JqClass);
    if (SkinBin::Wrapper* w = W())
        w->StartAnimation();
}

void MusicFullScreenPlay::CloseParts() {
    if (SkinBin::Wrapper* w = W())
        w->StopAnimation();
    MovieMusicFullPlayTemplate::CloseParts();
}

// A missing wrapper counts as setting 0, which gives code 1, repeat off.
uint16_t MusicFullScreenPlay::GetRepeatMode() {
    SkinBin::Wrapper* w = W();
    return RepeatCode(w ? w->OnGetMusic_Repeat() : 0);
}

void MusicFullScreenPlay::WarningMsgTimeOutSlot(XObject*) {
    SkipUnsupported(this);
}

void MusicFullScreenPlay::UpdateName(bool request) {
    if (request)
        RequestCurrentMetadata();
}

XObject* MusicFullScreenPlay::HandleEvent(Core::Event* event) {
    // Metadata ends here and does not reach the base, unlike the status events below.
    if (auto* ready = JqCast<Media::MetadataReadyEvent>(event)) {
        TakeMetadata(this, ready);
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        switch (status->Code) {
        case 1:
            UpdateName(false);
            break;
        case 2:
        case 3:
        case 11:
            UpdateName(true);
            break;
        case 5:
            // The plain player closes as if Exit had been pressed: the key runs through this same
            // HandleEvent, and the status event still goes on to the base afterwards. A
            // renderer-fed player stays and gets a time-out of 10000, unless it is at 3000, which
            // is kept.
            if (!IsDMR)
                HandleEvent(NewKey(Core::KeyCode::Exit));
            else if (OnGetTimeOutValue() != 3000)
                OnSetTimeOutValue(10000);
            // Stops a running warning, so that its time-out cannot ask for the next item after
            // this status.
            WarningMsgTimer()->OnSetEnabled(false);
            break;
        default:
            break;
        }
    }
    return MovieMusicFullPlayTemplate::HandleEvent(event);
}

MusicFullScreenPlayDMR::MusicFullScreenPlayDMR(XObject* owner, intptr_t arg)
    : MusicFullScreenPlay(owner, arg) {
    // Set after the base constructors have run, so code in those constructors cannot depend on it.
    IsDMR = true;
    OnSetWinID(WinIDs::WIN_ID_MusicPlayerDMR);
    // Takes back the music list that the base constructor set on both sides.
    OnSetPrevState(nullptr);
    OnSetNextState(nullptr);
}

void MusicFullScreenPlayDMR::Initialize(Primitives::KeyRoutingParameter* param) {
    MusicFullScreenPlay::Initialize(param);
    // The base call above opens the banner, so it must come first. The banner is hidden but not
    // removed.
    if (OnGetBanner())
        OnGetBanner()->OnSetVisible(false);
}

// ---------------------------------------------------------------------------------------------
// MovieFullScreenPlay

MovieFullScreenPlay::MovieFullScreenPlay(XObject* owner, intptr_t arg)
    : MovieMusicFullPlayTemplate(owner, arg) {
    Add(&dolby_, 0);
    dolby_.OnSetAutoSize(true);
    // The rectangle is empty: it fixes the corner at (30, 12), and auto size is on for the rest.
    // The icon starts hidden until FollowBanner shows it.
    dolby_.OnSetBounds(JqNewRect(30, 12, 30, 12));
    dolby_.OnSetBitmap(Bmp(Bitmaps::MediaPlayerMediaPlayerDolbySound));
    dolby_.OnSetVisible(false);
    // The video shows through.
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    OnSetWinID(WinIDs::WIN_ID_MoviePlayer);
    MediaFilter = kMovieFilter;
    OnSetPrevState(&MovieListView::JqClass);
    OnSetNextState(&MovieListView::JqClass);
}

void MovieFullScreenPlay::Mark() {
    JqMarkObject(&dolby_);
    MovieMusicFullPlayTemplate::Mark();
}

void MovieFullScreenPlay::Initialize(Primitives::KeyRoutingParameter* param) {
    MovieMusicFullPlayTemplate::Initialize(param);
    OpenBanner(&MovieMusicFullViewBanner::JqClass);
}

uint16_t MovieFullScreenPlay::GetRepeatMode() {
    SkinBin::Wrapper* w = W();
    return RepeatCode(w ? w->OnGetMovie_Repeat() : 0);
}

void MovieFullScreenPlay::WarningMsgTimeOutSlot(XObject*) {
    SkipUnsupported(this);
}

// Format 3 and format 4 each have a picture; any other format, a missing wrapper or missing audio
// information clears it. Visibility is not touched here, FollowBanner sets that.
void MovieFullScreenPlay::UpdateDolbyIcon() {
    SkinBin::Wrapper* w = W();
    SkinBin::CurrentAudioServiceInfo* audio = w ? w->GetCurrentAudioServiceInfo(0) : nullptr;
    const int32_t format = audio ? audio->AudioFormat : 0;
    dolby_.OnSetBitmap(format == 3   ? Bmp(Bitmaps::MediaPlayerMediaPlayerDolbySound)
                       : format == 4 ? Bmp(Bitmaps::BannerDolbyDigitalPlus)
                                     : nullptr);
}

// Reads the banner's state as it is now, so it has to be called after a change of the banner.
void MovieFullScreenPlay::FollowBanner() {
    const bool visible = BannerVisible();
    dolby_.OnSetVisible(visible);
    Show3DInfo(visible);
}

XObject* MovieFullScreenPlay::HandleEvent(Core::Event* event) {
    // Each pressed key returns from within this block; key releases fall through to the base at
    // the end.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        switch (key->Code) {
        case Core::KeyCode::Captions:
            Media::TheWrapper()->RequestChangeSubtitle();
            return this;
        case Core::KeyCode::Audio:
            Media::TheWrapper()->RequestChangeAudioTrack();
            return this;
        case Core::KeyCode::Info: {
            // The base handles Info first, as the key may change the banner. Icon and labels are
            // then matched to the result, and the base's answer is returned.
            XObject* taken = MovieMusicFullPlayTemplate::HandleEvent(event);
            UpdateDolbyIcon();
            FollowBanner();
            return taken;
        }
        default:
            return MovieMusicFullPlayTemplate::HandleEvent(event);
        }
    }
    if (auto* ready = JqCast<Media::MetadataReadyEvent>(event)) {
        TakeMetadata(this, ready);
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        if (status->Code == 5) {
            // The plain player gets 10000 in every case; a renderer-fed one at 3000 keeps its
            // value. Unlike the music player, no Exit key is made here.
            if (!IsDMR || OnGetTimeOutValue() != 3000)
                OnSetTimeOutValue(10000);
            WarningMsgTimer()->OnSetEnabled(false);
        } else if (status->Code == 27) {
            // The icon's picture is worked out only while the banner shows; the visibility is
            // matched in both cases.
            if (BannerVisible())
                UpdateDolbyIcon();
            FollowBanner();
        } else if (status->Code == 2 || status->Code == 3 || status->Code == 11) {
            // As the music player does: the banner's file size comes with the metadata, and
            // without it the banner would show its label alone.
            RequestCurrentMetadata();
        }
    }
    return MovieMusicFullPlayTemplate::HandleEvent(event);
}

MovieFullScreenPlayDMR::MovieFullScreenPlayDMR(XObject* owner, intptr_t arg)
    : MovieFullScreenPlay(owner, arg) {
    IsDMR = true;
    OnSetWinID(WinIDs::WIN_ID_MoviePlayerDMR);
    OnSetPrevState(nullptr);
    OnSetNextState(nullptr);
}

void MovieFullScreenPlayDMR::Initialize(Primitives::KeyRoutingParameter* param) {
    MovieFullScreenPlay::Initialize(param);
    if (OnGetBanner())
        OnGetBanner()->OnSetVisible(false);
}

} // namespace MediaPlayer
