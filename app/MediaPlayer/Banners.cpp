/*
 * Draws the information strips that lie over the full-screen movie, music and photo players and
 * hide themselves after a while. OpenOver attaches a banner to its player and places it;
 * RefreshBannerInfo then fetches the playback info into one shared record and feeds it to the
 * setters, which pick icons and texts. Several setters return early on an unchanged value, so
 * repeated refreshes load no bitmaps again, and some depend on what an earlier one stored. The
 * photo banner takes most of its record from the slideshow engine instead of the wrapper. While a
 * DMR play is on, the counter and the repeat icon stay hidden.
 */
#include "app/MediaPlayer/Banners.h"

#include "app/MediaPlayer/Browser.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/FullScreen.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::MediaPlayerBannerTemplate, "MediaPlayer::MediaPlayerBannerTemplate")
JQ_CLASS_TABLE(MediaPlayer::MovieMusicFullViewBanner, "MediaPlayer::MovieMusicFullViewBanner")
JQ_CLASS_TABLE(MediaPlayer::MusicFullViewBanner, "MediaPlayer::MusicFullViewBanner")
JQ_CLASS_TABLE(MediaPlayer::PhotoFullViewBanner, "MediaPlayer::PhotoFullViewBanner")

namespace MediaPlayer {

namespace {

// In milliseconds, so a banner goes after 8 seconds unless ChangeTimeOut sets another value.
constexpr int32_t kBannerTimeOut = 8000;

using NonMenuSystem::Parts::Res;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return Res<Resources::Bitmap>(v);
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
XString Ansi(const char* s) {
    return JqNewStringAnsi(s);
}

void SetUpText(Views::Text& t, XRect bounds, XColor color, const char* text) {
    t.OnSetBounds(bounds);
    t.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    t.OnSetColor(color);
    t.OnSetString(text ? Ansi(text) : nullptr);
}

// An auto-size view keeps its size when it moves.
void MoveTo(Views::Image& v, XPoint at) {
    v.OnSetBounds(JqSetRectOrigin(v.OnGetBounds(), at));
}

void SetUpIcon(Views::Image& v, XPoint at, const XResourceVariant& bitmap) {
    v.OnSetAutoSize(true);
    // The rectangle is empty on purpose: it only gives the top left corner, and auto-size takes
    // the extent from the bitmap.
    v.OnSetBounds(JqNewRect(at.X, at.Y, at.X, at.Y));
    v.OnSetBitmap(Bmp(bitmap));
}

// "Artist: " and the like: a label and the separator of the text tables.
XString Labelled(XString label, XString value) {
    // The constructors pass a null value to get the bare label, which stands until the metadata
    // arrives.
    return JqConcatString(JqConcatString(label, Sid(Strings::SID_PSIP_TITLE_COMMA)), value);
}

// The player a banner was opened over (renderer-fed forms included), or null.
template <class T> T* ParentAs(Primitives::KeyRoutingForm* banner) {
    return JqCast<T>(banner->OnGetParent());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MediaPlayerBannerTemplate

MediaPlayerBannerTemplate::MediaPlayerBannerTemplate(XObject* owner, intptr_t arg)
    : KeyRoutingForm(owner, arg) {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&background_, &title_, &counter_, &repeat_, &fileSize_})
        Add(v, 0);
    background_.OnSetBitmap(Bmp(Bitmaps::MiniGuideBackground));
    background_.OnSetOpacity(255);
    SetUpText(title_, JqNewRect(40, 30, 390, 52), Colors::TitleTextColor, nullptr);
    title_.OnSetEllipsis(true);
    SetUpText(counter_, JqNewRect(40, 5, 390, 28), Colors::White, nullptr);
    counter_.OnSetAlignV(1);
    SetUpIcon(repeat_, JqNewPoint(704, 19), Bitmaps::MediaPlayerMediaPlayerRepeatDisable);
    SetUpText(fileSize_, JqNewRect(490, 5, 710, 28), Colors::White, nullptr);
    fileSize_.OnSetString(JqGetVariantOfString(&Strings::SID_FILE_SIZE));
    fileSize_.OnSetAlignH(2);
    fileSize_.OnSetAutoSize(true);
    // Shown by ShowFileSize with a size: the label alone reads as a size that is missing.
    fileSize_.OnSetVisible(false);
    OnSetBounds(JqNewRect(0, 0, 960, 55));
    OnSetTimeOutValue(kBannerTimeOut);
}

void MediaPlayerBannerTemplate::Mark() {
    JqMarkObject(&info_);
    KeyRoutingForm::Mark();
}

void MediaPlayerBannerTemplate::OnSetBounds(XRect value) {
    KeyRoutingForm::OnSetBounds(value);
    // The background is laid out in the banner's own coordinates. For the movie banner at (80,
    // 410, 880, 520) it becomes (0, 0, 800, 110), so a subclass only has to set its bounds.
    background_.OnSetBounds(JqNewRect(0, 0, JqGetRectW(value), JqGetRectH(value)));
}

void MediaPlayerBannerTemplate::TimeOutSlot(XObject*) {
    // The banner is hidden but not closed, so its texts and its stored modes remain for the next
    // time it is shown.
    OnSetVisible(false);
}

bool MediaPlayerBannerTemplate::InDmrPlay() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper this answers false, and the banner behaves as in local playback.
    return w && w->OnGetIsInDmrPlay();
}

void MediaPlayerBannerTemplate::SetRepeatBitmap(const XResourceVariant& bitmap) {
    repeat_.OnSetBitmap(Bmp(bitmap));
}

void MediaPlayerBannerTemplate::ChangeTimeOut(int32_t ms) {
    OnSetTimeOutValue(ms);
    // The new value is set first and the restart of the countdown is posted, so it runs with the
    // new value once the signal is delivered.
    JqPostSignal(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
}

void MediaPlayerBannerTemplate::GetPlaybackInfo() {
    // The record is filled in place; without a wrapper it keeps its former content.
    if (Media::MediaWrapper* m = Media::TheWrapper())
        m->GetPlaybackInfo(&info_);
}

void MediaPlayerBannerTemplate::RefreshBannerInfo() {
    // Has to come first, since each line below reads the record it fills.
    GetPlaybackInfo();
    OnSetRepeatMode(info_.Info.RepeatMode);
    // Item 3 of 12 gives "3/12". The text is set during a DMR play too, where ShowInfo keeps it
    // hidden.
    counter_.OnSetString(JqConcatString(JqConcatString(JqNewStringUInt(info_.Info.CurrentItem, 0), Ansi("/")),
                                        JqNewStringUInt(info_.Info.TotalItems, 0)));
    title_.OnSetString(info_.Title);
    ShowInfo(true);
}

void MediaPlayerBannerTemplate::ShowInfo(bool visible) {
    if (InDmrPlay()) {
        // Hidden whatever the argument says; only the title below still follows it.
        counter_.OnSetVisible(false);
        repeat_.OnSetVisible(false);
    } else {
        counter_.OnSetVisible(visible);
        repeat_.OnSetVisible(visible);
    }
    title_.OnSetVisible(visible);
}

void MediaPlayerBannerTemplate::ShowFileSize(XString uri) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Both a missing wrapper and a size that yields no text end in null, which hides the field
    // instead of showing a stale size.
    XString text = w ? MediaPlayer::FileSizeText(w->GetFileSize(uri)) : nullptr;
    fileSize_.OnSetVisible(text != nullptr);
    if (text)
        fileSize_.OnSetString(text);
}

void MediaPlayerBannerTemplate::OpenOver(Core::Group* parent) {
    // The parent must be set before Open, because the Open methods of the subclasses ask it for
    // the repeat mode.
    OnSetParent(parent);
    OnSetBounds(JqSetRectOrigin(OnGetBounds(), WidgetOrigin));
    // By now the banner has moved to WidgetOrigin with its size kept: the movie banner's 800 by
    // 110 starts at (80, 410).
    Open();
}

// ---------------------------------------------------------------------------------------------
// MovieMusicFullViewBanner

MovieMusicFullViewBanner::MovieMusicFullViewBanner(XObject* owner, intptr_t arg)
    : MediaPlayerBannerTemplate(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&transportBg_, &elapsed_, &total_, &progress_,
                                                            &transport_, &speed_})
        Add(v, 0);
    transportBg_.OnSetBitmap(Bmp(Bitmaps::MediaPopBg));
    SetUpText(elapsed_, {}, Colors::White, "00:00:00");
    SetUpText(total_, {}, Colors::White, "00:00:00");
    // The time boxes are 70 to 77 pixels wide: a smaller face than the banner's texts.
    for (Views::Text* t : {&elapsed_, &total_})
        t->OnSetFont(Res<Resources::Font>(Fonts::SmallestFont));
    total_.OnSetAlignH(2);
    progress_.OnSetValue(50);
    progress_.OnSetStretchIndicator(::Progress::kFill);
    transport_.OnSetBitmap(Bmp(Bitmaps::MediaPlay));
    transport_.OnSetAlignH(1);
    transport_.OnSetAlignV(1);
    SetUpText(speed_, {}, Colors::White, "x2");
    speed_.OnSetAlignH(1);
    speed_.OnSetAutoSize(true);
    // These stay hidden until there is something to show: ShowInfo brings up the times and the
    // progress bar, OnSetPlayRate the speed.
    for (Core::View* v : std::initializer_list<Core::View*>{&elapsed_, &total_, &progress_, &speed_})
        v->OnSetVisible(false);
    // The texts above were given empty bounds, so this call is what places them.
    LayOutTransport(0);
    Background()->OnSetOpacity(200);
    TitleText()->OnSetBounds(JqNewRect(30, 45, 380, 67));
    CounterText()->OnSetBounds(JqNewRect(30, 20, 380, 43));
    MoveTo(*RepeatIcon(), JqNewPoint(610, 85));
    FileSizeText()->OnSetBounds(JqNewRect(30, 70, 95, 94));
    FileSizeText()->OnSetAlignH(0);
    FileSizeText()->AdjustBounds();
    // Kept apart from the bounds, which start at (0, 0), and applied by OpenOver.
    WidgetOrigin = JqNewPoint(80, 410);
    OnSetBounds(JqNewRect(0, 0, 800, 110));
}

void MovieMusicFullViewBanner::Mark() {
    MediaPlayerBannerTemplate::Mark();
}

// Moves the transport group down as a whole: the movie banner uses 0, the music banner 20, which
// takes the progress bar from rows 44 to 56 down to 64 to 76. The speed text ends at 107 or 130,
// inside the banner heights of 110 and 140.
void MovieMusicFullViewBanner::LayOutTransport(int32_t dy) {
    transportBg_.OnSetBounds(JqNewRect(392, 20 + dy, 780, 80 + dy));
    elapsed_.OnSetBounds(JqNewRect(480, 25 + dy, 557, 46 + dy));
    total_.OnSetBounds(JqNewRect(680, 25 + dy, 750, 46 + dy));
    progress_.OnSetBounds(JqNewRect(480, 44 + dy, 750, 56 + dy));
    transport_.OnSetBounds(JqNewRect(390, 20 + dy, 450, 80 + dy));
    // The speed text sits below the transport icon, its row 23 pixels further down for music.
    const int32_t sy = dy ? 108 : 85;
    speed_.OnSetBounds(JqNewRect(410, sy, 427, sy + 22));
}

void MovieMusicFullViewBanner::Open() {
    if (!InDmrPlay())
        if (auto* player = ParentAs<MovieMusicFullPlayTemplate>(this);
            player && (JqCast<MovieFullScreenPlay>(player) || JqCast<MusicFullScreenPlay>(player)))
            RepeatMode = player->GetRepeatMode();
    MediaPlayerBannerTemplate::Open();
    // The fields are hidden after opening, so no old or placeholder times show before
    // RefreshBannerInfo has set real ones.
    ShowInfo(false);
}

void MovieMusicFullViewBanner::RefreshBannerInfo() {
    MediaPlayerBannerTemplate::RefreshBannerInfo();
    // The status goes before the rate because OnSetPlayRate looks at NavStatus. In the reverse
    // order a change to status 3 at rate 4 would store the rate first, and the later call would
    // return early without the speed text.
    OnSetNavStatus(Info()->Info.NavStatus);
    OnSetPlayRate(int32_t(Info()->Info.PlayRate));
    UpdateTime();
    ShowInfo(true);
}

void MovieMusicFullViewBanner::ShowInfo(bool visible) {
    MediaPlayerBannerTemplate::ShowInfo(visible);
    // The speed text is left out on purpose: it depends on status and rate, and OnSetPlayRate
    // alone shows it.
    for (Core::View* v : std::initializer_list<Core::View*>{&transport_, &total_, &elapsed_, &progress_})
        v->OnSetVisible(visible);
    InvalidateView();
}

void MovieMusicFullViewBanner::UpdateTime() {
    Overlay::PlaybackInfo* info = Info();
    progress_.OnSetValue(int32_t(info->GetProgress()));
    const uint32_t total = info->Info.TotalTime;
    // An elapsed time beyond the total is shown as zero. With a total of 0 and 12 elapsed, both
    // texts show the time 0.
    const uint32_t elapsed = info->Info.ElapsedTime > total ? 0 : info->Info.ElapsedTime;
    elapsed_.OnSetString(Overlay::FormatTime(elapsed));
    total_.OnSetString(Overlay::FormatTime(total));
}

void MovieMusicFullViewBanner::UpdateMetadata(Media::MediaItem* item) {
    if (item)
        ShowFileSize(item->Uri);
}

void MovieMusicFullViewBanner::OnSetRepeatMode(uint16_t value) {
    if (value == RepeatMode)
        return;
    RepeatMode = value;
    JqTrace("%s%i", u"++++MovieMusicFullViewBanner.RepeatMode : ", int32_t(value));
    // Modes 2 and 7 have icons of their own; every other value gets the disabled one.
    SetRepeatBitmap(value == 2   ? Bitmaps::MediaPlayerMediaPlayerRepeatAll
                    : value == 7 ? Bitmaps::MediaPlayerMediaPlayerRepeatOne
                                 : Bitmaps::MediaPlayerMediaPlayerRepeatDisable);
}

void MovieMusicFullViewBanner::OnSetNavStatus(uint16_t value) {
    if (value == NavStatus)
        return;
    // Stored before the switch, because OnSetPlayRate, called for 3 and 4, reads it to choose the
    // icon.
    NavStatus = value;
    // Playing and stopping both end a wait, so statuses 1, 7 and 8 put out the waiting circle; a
    // pause leaves it alone.
    auto hideWaiting = [] {
        MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_WAITING_CIRCLE,
                                         &NonMenuSystem::NonMenuSystem::JqClass, nullptr, 0);
    };
    switch (value) {
    case 1:
        transport_.OnSetBitmap(Bmp(Bitmaps::MediaPlay));
        hideWaiting();
        break;
    case 2:
        transport_.OnSetBitmap(Bmp(Bitmaps::MediaPause));
        break;
    case 3:
    case 4:
        // The icon of these two statuses depends on the rate as well, so the choice is left to
        // OnSetPlayRate.
        OnSetPlayRate(int32_t(Info()->Info.PlayRate));
        break;
    case 7:
    case 8:
        transport_.OnSetBitmap(Bmp(Bitmaps::MediaStop));
        hideWaiting();
        break;
    // These two keep the icon that is showing, while a status not listed here clears it.
    case 10:
    case 12:
        break;
    default:
        transport_.OnSetBitmap(nullptr);
        break;
    }
}

void MovieMusicFullViewBanner::OnSetPlayRate(int32_t value) {
    if (value == PlayRate)
        return;
    PlayRate = value;
    // Hidden first, so that each early return below leaves no speed on the screen; only the end of
    // the method shows it again.
    speed_.OnSetVisible(false);
    // In the other statuses the icon belongs to OnSetNavStatus, and the rate is only remembered.
    if (NavStatus != 3 && NavStatus != 4)
        return;
    // Normal speed is shown as plain playing, without a number.
    if (value == 0 || value == 1) {
        transport_.OnSetBitmap(Bmp(Bitmaps::MediaPlay));
        return;
    }
    if (value != 2 && value != 4 && value != 8 && value != 16 && value != 32)
        return;
    // Status 3 points forward and 4 backward: status 4 at rate 8 gives the backward icon with
    // "x8".
    transport_.OnSetBitmap(Bmp(NavStatus == 3 ? Bitmaps::MediaForward : Bitmaps::MediaBackward));
    speed_.OnSetVisible(true);
    speed_.OnSetString(JqConcatString(Ansi("x"), JqNewStringInt(value, 0)));
}

// ---------------------------------------------------------------------------------------------
// MusicFullViewBanner

MusicFullViewBanner::MusicFullViewBanner(XObject* owner, intptr_t arg)
    : MovieMusicFullViewBanner(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&artist_, &album_, &genre_, &artistIcon_,
                                                            &albumIcon_, &genreIcon_, &titleIcon_})
        Add(v, 0);
    SetUpText(artist_, JqNewRect(47, 46, 383, 66), Colors::TitleTextColor, nullptr);
    SetUpText(album_, JqNewRect(47, 78, 383, 98), Colors::TitleTextColor, nullptr);
    SetUpText(genre_, JqNewRect(47, 110, 383, 130), Colors::TitleTextColor, nullptr);
    artist_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_ARTIST), nullptr));
    album_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_ALBUM), nullptr));
    genre_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_GENRE), nullptr));
    for (Views::Text* t : {&artist_, &album_, &genre_})
        t->OnSetEllipsis(true);
    SetUpIcon(artistIcon_, JqNewPoint(13, 40), Bitmaps::MediaMusicArtist);
    SetUpIcon(albumIcon_, JqNewPoint(13, 71), Bitmaps::MediaMusicAlbum);
    SetUpIcon(genreIcon_, JqNewPoint(13, 102), Bitmaps::MediaMusicGenre);
    SetUpIcon(titleIcon_, JqNewPoint(13, 9), Bitmaps::MediaMusicTitle);
    // Replaces the layout the base constructor made with 0, to suit the taller banner.
    LayOutTransport(20);
    TitleText()->OnSetBounds(JqNewRect(47, 14, 397, 36));
    TitleText()->OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_TITLE), nullptr));
    CounterText()->OnSetBounds(JqNewRect(430, 10, 780, 33));
    CounterText()->OnSetAlignH(2);
    MoveTo(*RepeatIcon(), JqNewPoint(610, 108));
    // It stays hidden, because this class has its own UpdateMetadata, which does not call
    // ShowFileSize.
    FileSizeText()->OnSetVisible(false);
    WidgetOrigin = JqNewPoint(80, 380);
    OnSetBounds(JqNewRect(0, 0, 800, 140));
}

void MusicFullViewBanner::Mark() {
    MovieMusicFullViewBanner::Mark();
}

void MusicFullViewBanner::RefreshBannerInfo() {
    MovieMusicFullViewBanner::RefreshBannerInfo();
    // The base class has just written the bare title, so the labelled one must be set after it.
    TitleText()->OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_TITLE), Info()->Title));
}

void MusicFullViewBanner::UpdateMetadata(Media::MediaItem* item) {
    auto* music = item ? JqCast<Media::MusicMetadata>(item->Metadata) : nullptr;
    // No item, or metadata of another kind, leaves all the texts as they are.
    if (!music)
        return;
    // The tag's title where the song has one (later refreshes read it from the same row).
    if (JqGetStringLength(music->Title) > 0)
        TitleText()->OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_TITLE), music->Title));
    // Set even when a tag is empty, so that the previous song's artist, album or genre does not
    // stay on the screen.
    artist_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_ARTIST), music->Artist));
    album_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_ALBUM), music->Album));
    genre_.OnSetString(Labelled(Sid(Strings::SID_DLNA_CONTENT_GENRE), music->Genre));
}

// ---------------------------------------------------------------------------------------------
// PhotoFullViewBanner

PhotoFullViewBanner::PhotoFullViewBanner(XObject* owner, intptr_t arg)
    : MediaPlayerBannerTemplate(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&resolution_, &slideshowIcon_, &bgmIcon_})
        Add(v, 0);
    SetUpText(resolution_, JqNewRect(490, 30, 710, 52), Colors::TitleTextColor, nullptr);
    resolution_.OnSetAlignH(2);
    resolution_.OnSetVisible(false);
    SetUpIcon(slideshowIcon_, JqNewPoint(748, 19), Bitmaps::MediaPlayerMediaPlayerSlideshowGray);
    SetUpIcon(bgmIcon_, JqNewPoint(866, 19), Bitmaps::MediaPlayerBgmGrayout);
    // Wider than in the base class, yet ending at 460, short of the size and resolution column
    // that starts at 490.
    TitleText()->OnSetBounds(JqNewRect(40, 30, 460, 52));
    CounterText()->OnSetBounds(JqNewRect(40, 5, 460, 28));
    // Puts the repeat icon between the slideshow icon at 748 and the music icon at 866.
    MoveTo(*RepeatIcon(), JqNewPoint(840, 19));
}

void PhotoFullViewBanner::Mark() {
    MediaPlayerBannerTemplate::Mark();
}

void PhotoFullViewBanner::Open() {
    if (auto* view = ParentAs<PhotoSingleView>(this))
        RepeatMode = view->GetRepeatMode();
    MediaPlayerBannerTemplate::Open();
    // The fields are shown right at opening here, unlike in the movie banner, which hides them
    // until its first refresh.
    ShowInfo(true);
}

// Starts from the wrapper's record and overwrites it with the state of the slideshow engine.
// During a DMR play, or over a parent of another type, the wrapper's values stand.
void PhotoFullViewBanner::GetPlaybackInfo() {
    MediaPlayerBannerTemplate::GetPlaybackInfo();
    auto* view = ParentAs<PhotoSingleView>(this);
    if (!view || InDmrPlay())
        return;
    Media::SlideShowAnimator* engine = view->Engine();
    KvoPlaybackInfo& info = Info()->Info;
    info.MediaType = 10;
    info.RepeatMode = engine->OnGetRepeat();
    // The engine counts from zero and the banner from one, so index 4 is shown as 5. An index of
    // -1 gives 0, which below also clears the total and marks the record as not valid.
    info.CurrentItem = uint32_t(engine->OnGetCurrentUID() + 1);
    if (info.CurrentItem != 0) {
        info.TotalItems = uint32_t(engine->GetTotalItems());
    } else {
        info.TotalItems = 0;
        info.Valid = 0;
    }
    // The engine's state takes the place of the player status in the record.
    info.NavStatus = engine->OnGetState();
}

void PhotoFullViewBanner::ShowInfo(bool visible) {
    MediaPlayerBannerTemplate::ShowInfo(visible);
    if (InDmrPlay()) {
        slideshowIcon_.OnSetVisible(false);
        bgmIcon_.OnSetVisible(false);
    } else {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        slideshowIcon_.OnSetVisible(true);
        // Chosen anew from the stored setting at each call, so it replaces an icon that OnSetIsBGM
        // set earlier.
        bgmIcon_.OnSetBitmap(Bmp(w && w->OnGetBackgroundMusicOnOff() == 1 ? Bitmaps::MediaPlayerMediaPlayerBGM
                                                                          : Bitmaps::MediaPlayerBgmGrayout));
        bgmIcon_.OnSetVisible(visible);
    }
    // Unlike the icons, the resolution follows the argument during a DMR play as well.
    resolution_.OnSetVisible(visible);
    InvalidateView();
}

void PhotoFullViewBanner::OnSetRepeatMode(uint16_t value) {
    if (value == RepeatMode)
        return;
    RepeatMode = value;
    // Mode 1 means no repeat here; the slideshow engine supports only 1 and 2, so a single other
    // icon is enough.
    SetRepeatBitmap(value == 1 ? Bitmaps::MediaPlayerMediaPlayerRepeatDisable
                               : Bitmaps::MediaPlayerMediaPlayerRepeat);
}

void PhotoFullViewBanner::OnSetIsBGM(bool value) {
    IsBGM = value;
    bgmIcon_.OnSetBitmap(Bmp(value ? Bitmaps::MediaPlayerMediaPlayerBGM : Bitmaps::MediaPlayerBgmGrayout));
}

void PhotoFullViewBanner::OnSetSlideshow(bool value) {
    Slideshow = value;
    slideshowIcon_.OnSetBitmap(
        Bmp(value ? Bitmaps::MediaPlayerMediaPlayerSlideshow : Bitmaps::MediaPlayerMediaPlayerSlideshowGray));
}

void PhotoFullViewBanner::UpdateResolution(int32_t width, int32_t height) {
    // A size that is not known clears the text, so the previous picture's resolution does not
    // remain.
    if (width < 1 || height < 1) {
        resolution_.OnSetString(nullptr);
        return;
    }
    // 1920 and 1080 give the label followed by "1920 X 1080".
    resolution_.OnSetString(JqConcatString(
        JqConcatString(Labelled(Sid(Strings::SID_RESOLUTION), JqNewStringInt(width, 0)), Ansi(" X ")),
        JqNewStringInt(height, 0)));
}

void PhotoFullViewBanner::UpdateMetadata(Media::MediaItem* item) {
    if (!item)
        return;
    ShowFileSize(item->Uri);
    // The file's own size, as the browsers show it.
    if (auto* md = JqCast<Media::PictureMetadata>(item->Metadata))
        UpdateResolution(md->Width, md->Height);
}

void PhotoFullViewBanner::TimeOutSlot(XObject*) {
    OnSetVisible(false);
    Core::Group* parent = OnGetParent();
    auto* view = parent ? JqCast<PhotoSingleView>(parent) : nullptr;
    // JqCast also accepts subclasses, so the exact class is compared: only the two photo views
    // named here have their help bar and 3D info tidied up.
    if (!view || (parent->JqGetClass() != &PhotoSingleView::JqClass &&
                  parent->JqGetClass() != &PhotoSingleViewDMR::JqClass))
        return;
    // A dialog or menu page over the photo keeps its help bar.
    static constexpr int32_t kKeepHelp[] = {0x2000029, 0x2000030, 0x2000031, 0x1000151, 0x1000152, 0x1001542};
    // One open form from the list is enough to keep the help bar.
    bool keep = false;
    for (int32_t id : kKeepHelp)
        keep = keep || MainApp::TheWidgetManager()->FindForm(id) != nullptr;
    if (!keep)
        view->HideHelpBar();
    // The 3D info goes with the banner in either case, whether or not the help bar is kept.
    view->Show3DInfo(false);
}

} // namespace MediaPlayer
