/*
 * Runs the movie, music and photo browsers: a list of folders and files beside a details box, a
 * transport panel and a help row. A shared base loads the rows, turns keys into playback requests
 * and follows playback status; each browser adds its own layout and details. UpdateContentInfo and
 * UpdateMediaInfo fill the details from the focused row. A key sets NavStatus at once, and a later
 * status event fetches the playback info, from which the movie and music browsers correct state,
 * rate and time. The movie browser also deletes files, and the photo browser can be swapped for
 * another in place.
 */
#include "app/MediaPlayer/ListViews.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/Canvases.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::MediaListViewTemplate, "MediaPlayer::MediaListViewTemplate")
JQ_CLASS_TABLE(MediaPlayer::MovieListView, "MediaPlayer::MovieListView")
JQ_CLASS_TABLE(MediaPlayer::MusicListView, "MediaPlayer::MusicListView")
JQ_CLASS_TABLE(MediaPlayer::PhotoListView, "MediaPlayer::PhotoListView")

namespace MediaPlayer {

namespace {
constexpr XColor kWhite{255, 255, 255, 0xFF};
constexpr XColor kYellow{229, 208, 23, 0xFF};
constexpr XColor kGrey{120, 120, 120, 0xFF};
constexpr XColor kBlue{40, 188, 249, 0xFF};
constexpr XColor kDark{64, 64, 64, 0xFF};
constexpr XColor kBlack{0, 0, 0, 0xFF};
constexpr int32_t kWarningTime = 2000;
// The preview picture of the movie and photo browsers, in the details box.
constexpr XRect kPreviewRect{465, 86, 865, 311};
// The help row's icons and texts where they fit; the row keeps inside the transport panel.
constexpr int32_t kHelpIconX[] = {400, 520, 640, 755, 867};
// Each text starts 36 or 37 pixels right of its icon, for example 437 beside 400, so an icon moved
// above needs its text moved too.
constexpr int32_t kHelpTextX[] = {437, 557, 676, 792, 903};
constexpr int32_t kHelpLeft = 386;
constexpr int32_t kHelpRight = 942;

XString S(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
XString A(const char* text) {
    return JqNewStringAnsi(text);
}
Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
Resources::Font* Font(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}
Media::MediaWrapper* Mw() {
    return MainApp::TheMediaWrapper();
}
void Text(Views::Text* t, XRect bounds, XColor color, bool visible, const XResourceVariant& font = Fonts::MediumFont) {
    t->OnSetBounds(bounds);
    t->OnSetFont(Font(font));
    t->OnSetColor(color);
    t->OnSetVisible(visible);
}
void Line(Views::Line* l, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    l->OnSetPoint1(JqNewPoint(x1, y1));
    l->OnSetPoint2(JqNewPoint(x2, y2));
    l->OnSetColor(kGrey);
}
// Sizes the view from the bitmap's own frame, so the caller gives only the corner. Without a
// bitmap the size falls back to an empty point.
void ImageAt(Views::Image* image, const XResourceVariant& bitmap, int32_t x, int32_t y) {
    image->OnSetBitmap(Bmp(bitmap));
    const XPoint size = image->OnGetBitmap() ? image->OnGetBitmap()->OnGetFrameSize() : XPoint{};
    image->OnSetBounds(JqNewRect(x, y, x + size.X, y + size.Y));
}
// The circle is not this screen's own view, so it is switched off by a message sent to the
// NonMenuSystem class, with parameter 0 for off.
void WaitingCircleOff() {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_SHOW_WAITING_CIRCLE;
    m->MessageParam = 0;
    MainApp::TheMessageAgent()->Dispatch(m, &NonMenuSystem::NonMenuSystem::JqClass);
}
// Builds the bar and gives it a parent but does not open it. The caller must call Open itself,
// which leaves room to attach a time-out slot first.
NonMenuSystem::DirectMessageBar* OpenWarning(Core::Group* parent, XString text) {
    auto* bar = JqNew<NonMenuSystem::DirectMessageBar>();
    bar->Initialize(nullptr);
    bar->OnSetBounds(JqNewRect(230, 390, 790, 452));
    bar->OnSetMessageInfo(text);
    bar->OnSetTimeOutValue(kWarningTime);
    bar->OnSetParent(parent);
    return bar;
}
// Maps the stored setting to the media wrapper's repeat code: 1 becomes 2 (all), 2 becomes 7
// (one), and 0 or anything else becomes 1 (off).
uint16_t RepeatFromSetting(int32_t setting) {
    return setting == 1 ? 2 : setting == 2 ? 7 : 1;
}
} // namespace

// Accepts only a path strictly below the root of a USB or SD medium. With the root "/mnt/usb" (8
// characters), "/mnt/usb/a.avi" passes, while "/mnt/usb2/a.avi" begins with the same text but
// fails because character 8 is not a slash. The root alone, or with a bare slash, is too short.
// The medium's Uri has to come without a closing slash.
bool IsDeletableMovie(XString uri, const Media::MediumDevice* medium) {
    if (!medium || (medium->Type != Media::MediumDevice::kUsb && medium->Type != Media::MediumDevice::kSdCard))
        return false;
    const int32_t root = JqGetStringLength(medium->Uri);
    // An empty root would count as the start of every path, so it is refused before any text is
    // compared.
    if (root == 0 || JqGetStringLength(uri) <= root + 1 || JqStringFind(uri, medium->Uri, 0) != 0 ||
        JqGetStringChar(uri, root) != u'/')
        return false;
    // A matching start is not enough: "/mnt/usb/../x" begins with the root yet names something
    // outside it, so paths with dot components are refused.
    return !UriHasComponent(uri, A("..")) && !UriHasComponent(uri, A("."));
}

// Swaps the file's extension for "nav". In "/a/film.avi" the last slash is at 2 and the last dot
// at 7, so the first 8 characters are kept and the result is "/a/film.nav". Returns null when the
// name has no extension to swap, which callers must test.
XString CompanionPath(XString uri) {
    const int32_t slash = [&] {
        int32_t last = -1;
        for (int32_t i = JqStringFindChar(uri, u'/', 0); i >= 0; i = JqStringFindChar(uri, u'/', i + 1))
            last = i;
        return last;
    }();
    int32_t dot = -1;
    // The search starts after the last slash, so a dot in a folder name, as in "/a.b/film", is
    // never taken for the start of an extension.
    for (int32_t i = JqStringFindChar(uri, u'.', slash + 1); i >= 0; i = JqStringFindChar(uri, u'.', i + 1))
        dot = i;
    // Covers a name without a dot, where dot is still -1, and a name whose only dot comes first,
    // such as ".avi". Neither has a stem to keep.
    if (dot <= slash + 1)
        return nullptr;
    return JqConcatString(JqStringLeft(uri, dot + 1), A("nav"));
}

// ---------------------------------------------------------------------------------------------
// List view template

MediaListViewTemplate::MediaListViewTemplate(XObject* owner, intptr_t arg) : MediaPlayerTemplate(owner, arg) {
    // The positions and colours set in this constructor are defaults. The subclass constructors
    // run afterwards and move, hide or recolour many of these views, so a change here reaches a
    // browser only where its own constructor does not override it.
    Add(&previewArea_, 0);
    previewArea_.OnSetBounds(JqNewRect(30, 370, 286, 514));
    previewArea_.OnSetColor(kDark);
    Add(&previewPicture_, 0);
    previewPicture_.OnSetBounds(JqNewRect(30, 370, 286, 514));
    previewPicture_.OnSetAlignH(1);
    previewPicture_.OnSetAlignV(1);
    previewPicture_.OnSetBitmap(Bmp(Bitmaps::MediaDefaultMusic));
    previewPicture_.OnSetVisible(false);
    Add(&transportBackdrop_, 0);
    transportBackdrop_.OnSetBounds(JqNewRect(422, 395, 912, 455));
    transportBackdrop_.OnSetBitmap(Bmp(Bitmaps::MediaPopBg));
    Add(&titleText_, 0);
    Text(&titleText_, JqNewRect(420, 110, 1000, 130), kWhite, false);
    titleText_.OnSetEllipsis(true);
    Add(&elapsedText_, 0);
    // Small enough for "00:00:00" in its narrow box.
    Text(&elapsedText_, JqNewRect(522, 401, 587, 422), kWhite, false, Fonts::SmallestFont);
    elapsedText_.OnSetString(A("00:00:00"));
    Add(&totalText_, 0);
    Text(&totalText_, JqNewRect(818, 401, 882, 422), kWhite, false, Fonts::SmallestFont);
    totalText_.OnSetAlignH(2);
    totalText_.OnSetString(A("00:00:00"));
    Add(&artistText_, 0);
    Text(&artistText_, JqNewRect(420, 140, 1000, 160), kWhite, false);
    artistText_.OnSetEllipsis(true);
    artistText_.OnSetString(JqConcatStrings({S(Strings::SID_DLNA_CONTENT_ARTIST), A(": ")}));
    Add(&list_, 0);
    list_.OnSetBounds(JqNewRect(25, 87, 361, 315));
    Add(&progress_, 0);
    progress_.OnSetBounds(JqNewRect(522, 421, 882, 433));
    progress_.OnSetValue(50);
    progress_.OnSetStretchIndicator(2);
    progress_.OnSetVisible(false);
    // The delay gives playback a chance to start: a status code 3 that arrives in time stops this
    // timer before the bar is shown.
    previewWarnTimer_.OnSetBegin(500);
    previewWarnTimer_.OnSetPeriod(0);
    previewWarnTimer_.OnSetOnTrigger(JqSlot<&MediaListViewTemplate::ShowWarningMsg>(this));
    for (Views::Frame* f : {&listBorder_, &detailsBorder_}) {
        Add(f, 0);
        f->OnSetBitmap(Bmp(Bitmaps::EPG_VideoBorder));
    }
    listBorder_.OnSetBounds(JqNewRect(10, 50, 376, 320));
    detailsBorder_.OnSetBounds(JqNewRect(380, 50, 950, 320));
    Add(&headerLines_[0], 0);
    Line(&headerLines_[0], 13, 78, 373, 78);
    Add(&headerLines_[1], 0);
    Line(&headerLines_[1], 383, 78, 947, 78);
    Add(&detailsHeading_, 0);
    Text(&detailsHeading_, JqNewRect(633, 54, 733, 78), kYellow, true, Fonts::EPGListFont);
    detailsHeading_.OnSetString(S(Strings::SID_DLNA_CONTENT_DETAILS));
    Add(&transportBorder_, 0);
    transportBorder_.OnSetBounds(JqNewRect(380, 324, 950, 530));
    transportBorder_.OnSetBitmap(Bmp(Bitmaps::EPG_VideoBorder));
    Add(&playIcon_, 0);
    playIcon_.OnSetBounds(JqNewRect(420, 395, 480, 455));
    playIcon_.OnSetAlignH(1);
    playIcon_.OnSetAlignV(1);
    Add(&transportLine_, 0);
    Line(&transportLine_, 383, 492, 947, 492);
    Add(&repeatIcon_, 0);
    ImageAt(&repeatIcon_, Bitmaps::MediaRepeatDisabled, 720, 460);
    repeatIcon_.OnSetVisible(false);
    resumeTimer_.OnSetBegin(500);
    resumeTimer_.OnSetPeriod(0);
    resumeTimer_.OnSetOnTrigger(JqSlot<&MediaListViewTemplate::FFPlayDelaySlot>(this));
    // The window in which another PageUp asks for the previous item instead of a restart;
    // KeyPressTimerSlot marks its end.
    prevKeyTimer_.OnSetBegin(2000);
    prevKeyTimer_.OnSetPeriod(0);
    prevKeyTimer_.OnSetOnTrigger(JqSlot<&MediaListViewTemplate::KeyPressTimerSlot>(this));
    // With a begin of 0 the first trigger comes at once and the second 200 later.
    // SeekDownKeyTimerSlot skips the first, so the seek is sent 200 after the last key press.
    seekTimer_.OnSetBegin(0);
    seekTimer_.OnSetPeriod(200);
    seekTimer_.OnSetOnTrigger(JqSlot<&MediaListViewTemplate::SeekDownKeyTimerSlot>(this));
    static const XResourceVariant* const kHelpIcons[kHelpItems] = {
        &Bitmaps::MediaHelpChUp, &Bitmaps::MediaHelpChDown, &Bitmaps::HelpBarQuick, &Bitmaps::HelpBarReturn,
        &Bitmaps::HelpBarExit};
    static const XStringVariant* const kHelpTexts[kHelpItems] = {
        &Strings::SID_HELP_PAGE_UP, &Strings::SID_HELP_PAGE_DN, &Strings::SID_DLNA_FEATURE,
        &Strings::SID_BACK, &Strings::SID_EXIT};
    for (int32_t i = 0; i < kHelpItems; ++i) {
        // SetHelpItem lays out the whole row on each pass, so the final positions come from the
        // last pass, when every text is set.
        Add(&helpIcons_[i], 0);
        Add(&helpTexts_[i], 0);
        // The other help rows' font: the French and Spanish rows fit the panel in it.
        Text(&helpTexts_[i], JqNewRect(kHelpTextX[i], 501, kHelpTextX[i] + 110, 524), kWhite, true,
             Fonts::EPGListFont0);
        SetHelpItem(i, *kHelpIcons[i], S(*kHelpTexts[i]));
    }
    Add(&helpLine_, 0);
    Line(&helpLine_, 13, 500, 373, 500);
    Add(&rateText_, 0);
    Text(&rateText_, JqNewRect(442, 460, 459, 482), kWhite, false);
    rateText_.OnSetAlignH(1);
    rateText_.OnSetString(A("x2"));
    Add(&previewBorder_, 0);
    // The same numbers as kPreviewRect, so this border frames the preview picture of the movie and
    // photo browsers; a change to one needs the other.
    previewBorder_.OnSetBounds(JqNewRect(465, 86, 865, 311));
    previewBorder_.OnSetWidth(2);
    previewBorder_.OnSetColor(kBlue);
    FolderIcon()->OnSetBounds(JqSetRectOrigin(FolderIcon()->OnGetBounds(), JqNewPoint(19, 55)));
    SortText()->OnSetBounds(JqNewRect(20, 503, 56, 527));
    PathText()->OnSetBounds(JqNewRect(50, 56, 370, 75));
    CounterText()->OnSetBounds(JqNewRect(250, 503, 368, 527));
    OnSetFocus(&list_);
}

// Clears the last file's times so that they do not stand beside a newly focused file until
// playback reports its own.
void MediaListViewTemplate::ResetTransport() {
    elapsedText_.OnSetString(A("00:00:00"));
    totalText_.OnSetString(A("00:00:00"));
    progress_.OnSetValue(0);
}

// Replaces one entry of the help row and then lays out the whole row, since a longer text may need
// its neighbours to move. The layout starts from the preferred columns, not from the present
// positions, so repeated changes do not add up to a drift.
void MediaListViewTemplate::SetHelpItem(int32_t i, const XResourceVariant& icon, XString text) {
    ImageAt(&helpIcons_[i], icon, kHelpIconX[i], 496);
    helpTexts_[i].OnSetString(text);
    NonMenuSystem::HelpRowItem items[kHelpItems];
    for (int32_t k = 0; k < kHelpItems; ++k)
        items[k] = {&helpIcons_[k], &helpTexts_[k], kHelpIconX[k], kHelpTextX[k]};
    NonMenuSystem::LayOutHelpRow(items, kHelpLeft, kHelpRight);
}

// The layout shared by the movie and photo browsers. The separator and resolution views are
// members of the subclass, which passes them from its constructor body, when they already exist.
// It overrides defaults of the base constructor, so it has to run after that.
void MediaListViewTemplate::LayOutPreviewBrowser(const XResourceVariant& background,
                                                 const XResourceVariant& header, Views::Line* separator,
                                                 Views::Text* resolution) {
    BackgroundImage()->OnSetBitmap(Bmp(background));
    TitleIcon()->OnSetBitmap(Bmp(header));
    TitleIcon()->OnSetBounds(JqNewRect(10, 2, 210, 52));
    // The box measures 865 - 465 = 400 by 311 - 86 = 225, the size the movie browser gives its
    // display window and the photo browser asks for its thumbnails.
    previewArea_.OnSetBounds(kPreviewRect);
    previewArea_.OnSetColor(kBlack);
    previewArea_.OnSetVisible(false);
    previewPicture_.OnSetBounds(kPreviewRect);
    previewPicture_.OnSetBitmap(Bmp(Bitmaps::MediaDefaultMovie));
    titleText_.OnSetBounds(JqNewRect(392, 53, 942, 77)); // as tall as the font's line
    titleText_.OnSetFont(Font(Fonts::EPGListFont));
    titleText_.OnSetColor(kYellow);
    artistText_.OnSetBounds(JqNewRect(330, 440, 910, 460));
    artistText_.OnSetString(nullptr);
    // No cover box lies below the list in these browsers, so it reaches down to 497 instead of
    // 315.
    list_.OnSetBounds(JqNewRect(25, 87, 361, 497));
    FileSizeText()->OnSetBounds(JqNewRect(390, 330, 535, 354));
    listBorder_.OnSetBounds(JqNewRect(10, 50, 376, 530));
    detailsHeading_.OnSetVisible(false);
    repeatIcon_.OnSetBounds(JqSetRectOrigin(repeatIcon_.OnGetBounds(), JqNewPoint(740, 460)));
    Add(separator, 0);
    Line(separator, 383, 356, 947, 356);
    Add(resolution, 0);
    Text(resolution, JqNewRect(820, 330, 938, 354), kYellow, false);
    resolution->OnSetAlignH(2);
    resolution->OnSetString(JqConcatStrings({S(Strings::SID_RESOLUTION), A(": 640x480")}));
}

// The timers and the two bars are not handed to Add, so they are marked here by hand. A new timer
// or object pointer in this class needs the same. The bar pointers are null while no bar is held.
void MediaListViewTemplate::Mark() {
    for (Core::Timer* t : {&previewWarnTimer_, &resumeTimer_, &prevKeyTimer_, &seekTimer_})
        JqMarkObject(t);
    JqMarkObject(&list_);
    JqMarkObject(previewBar_);
    JqMarkObject(playbackBar_);
    MediaPlayerTemplate::Mark();
}

// The filter must reach the list before UpdateMediaList initializes it. GetRepeatMode is virtual,
// so the value comes from the subclass's own setting; during renderer playback the stored setting
// is not applied.
void MediaListViewTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerTemplate::Initialize(param);
    ShowHelpBar();
    list_.Filter = MediaFilter;
    UpdateMediaList();
    if (!MainApp::TheWrapper()->OnGetIsInDmrPlay())
        OnSetRepeatMode(GetRepeatMode());
}

// The timers stop before the bars are removed; a warning delay still running could otherwise open
// a new bar on a screen that is closing. The base class closes last.
void MediaListViewTemplate::Close() {
    list_.PlayTimer.OnSetEnabled(false);
    previewWarnTimer_.OnSetEnabled(false);
    RemovePreviewWarnMsg();
    RemovePlaybackWarnMsg();
    list_.Close();
    MediaPlayerTemplate::Close();
}

// Brings the list in line with the browse data, in one of three ways: hide everything while the
// data is not ready, refill the rows in place when the same folder has grown, or set the list up
// afresh for a new folder.
void MediaListViewTemplate::UpdateMediaList() {
    // The rows still show the folder left until they reload: a preview due now would ask for a
    // file of that folder in the new one. The new focus arms it again.
    list_.PlayTimer.OnSetEnabled(false);
    if (!Mw()->IsBrowseDataReady()) {
        list_.OnSetVisible(false);
        HideMediaInfo();
        return;
    }
    // A later page of the folder shown fills in its rows; the page and the focus stay.
    if (ListForm::ListDataSource* s = list_.OnGetDataSource();
        s && list_.OnGetVisible() && s->HoldsRowsOf(Mw()->OnGetBrowseCurrent(), Mw()->GetMediaItemCount())) {
        // Taken only for a visible list. One hidden by the branch above goes through the full
        // set-up below, which also makes it visible again.
        list_.Reload();
        return;
    }
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
    // The starting row counts for one load only and is then reset to -1, so folders opened later
    // begin where the list puts the focus. A value of 0 or less changes nothing.
    if (InitialFocusRow > 0) {
        list_.OnSetCurrentItemIndex(InitialFocusRow);
        InitialFocusRow = -1;
    }
    list_.OnSetVisible(true);
    OnSetFocus(&list_);
    OnSetShowWaiting(0);
}

// Null when nothing is focused or the focus is not on a content row, as in an empty list, so test
// the result before use.
ListForm::MediaContentListItem* MediaListViewTemplate::FocusRow() {
    return JqCast<ListForm::MediaContentListItem>(list_.OnGetFocus());
}

ListForm::MediaListItem* MediaListViewTemplate::GetFocusItem() {
    return FocusRow();
}

// Shows the title and position of the focused row. For a folder it hides the file details instead;
// HideMediaInfo is virtual, so the subclass's extra views go as well.
void MediaListViewTemplate::UpdateContentInfo() {
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row)
        return;
    // The bar speaks of the file focused before, so it goes before the new row is described.
    RemovePreviewWarnMsg();
    if (row->IsFolder) {
        HideMediaInfo();
        ShowHelpBar();
        return;
    }
    titleText_.OnSetString(JqConcatStrings({S(Strings::SID_DLNA_CONTENT_TITLE), A(": "), row->OnGetText()}));
    titleText_.OnSetVisible(true);
    // The cursor counts from 0 and the viewer from 1: cursor 0 in a list of 12 is passed on as
    // position 1 of 12. Without a data source the cursor is taken as 0.
    const int32_t cursor = list_.OnGetDataSource() ? list_.OnGetDataSource()->OnGetCursor() : 0;
    CounterText()->OnSetString(PositionOf(cursor + 1, list_.GetItemsNum()));
    CounterText()->OnSetVisible(true);
    ShowHelpBar();
}

void MediaListViewTemplate::UpdateMediaInfo() {
    ListForm::MediaContentListItem* row = FocusRow();
    if (row && !row->IsFolder && row->MediaItem)
        ShowFileSize(row->MediaItem->Uri);
}

// The common part of the movie and photo browsers' UpdateMediaInfo. It returns the row only when a
// file is focused; null means that there is no row, or that a folder has been fully dealt with by
// showing the given folder picture, and the caller should stop.
ListForm::MediaContentListItem* MediaListViewTemplate::UpdatePreviewDetails(const XResourceVariant& folder) {
    // The class name is needed here. A plain call would go to the subclass's UpdateMediaInfo,
    // which calls this method again, without end.
    MediaListViewTemplate::UpdateMediaInfo();
    artistText_.OnSetVisible(false);
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row)
        return nullptr;
    if (row->IsFolder) {
        previewPicture_.OnSetBitmap(Bmp(folder));
        previewPicture_.OnSetVisible(true);
        return nullptr;
    }
    // A null text means there is no size to show, so the field is hidden.
    FileSizeText()->OnSetVisible(FileSizeText()->OnGetString() != nullptr);
    return row;
}

// Leaves the preview picture alone, because a focused folder still shows its folder picture there.
// Subclasses extend this with their own views.
void MediaListViewTemplate::HideMediaInfo() {
    for (Core::View* v : std::initializer_list<Core::View*>{CounterText(), &titleText_, &artistText_, &elapsedText_,
                                                           &totalText_, &progress_, &rateText_, &repeatIcon_,
                                                           &playIcon_, &transportBackdrop_, FileSizeText()})
        v->OnSetVisible(false);
}

// This screen draws its own help row, so showing it means clearing the shared help bar of the
// NonMenuSystem.
void MediaListViewTemplate::ShowHelpBar() {
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearHelpBar();
}

// Fills the screen's PlaybackInfo object from the media wrapper. The time, rate and state code
// reads that copy, so it is only as fresh as the last call here.
void MediaListViewTemplate::GetPlaybackInfo() {
    Mw()->GetPlaybackInfo(PlaybackInfo());
}

// The info is fetched first because what follows may read it. The movie and music browsers extend
// this with state, rate and times; the base itself leaves NavStatus alone.
void MediaListViewTemplate::RefreshBannerInfo() {
    GetPlaybackInfo();
    OnSetRepeatMode(RepeatMode);
    ShowInfo(true);
}

// The argument is not used. The base only hides the repeat icon during renderer playback, where
// the stored repeat setting is not applied.
void MediaListViewTemplate::ShowInfo(bool) {
    if (MainApp::TheWrapper()->OnGetIsInDmrPlay())
        repeatIcon_.OnSetVisible(false);
}

// Records the playback state and picks its icon: 1 is playing, 2 paused, 3 winding forward, 4
// winding back, 7 and 8 stopped. Reaching 1, 7 or 8 also ends the waiting circle. Setting the
// present state again does nothing.
void MediaListViewTemplate::OnSetNavStatus(uint16_t status) {
    if (status == NavStatus)
        return;
    // Stored before the switch because OnSetPlayRate reads NavStatus to choose between the forward
    // and the backward icon.
    NavStatus = status;
    switch (status) {
    case 1:
        playIcon_.OnSetBitmap(Bmp(Bitmaps::MediaPlay));
        WaitingCircleOff();
        break;
    case 2: playIcon_.OnSetBitmap(Bmp(Bitmaps::MediaPause)); break;
    case 3:
    case 4: OnSetPlayRate(PlaybackInfo()->Info.PlayRate); break;
    case 7:
    case 8:
        playIcon_.OnSetBitmap(Bmp(Bitmaps::MediaStop));
        WaitingCircleOff();
        break;
    case 10:
    // Set by PageUp and PageDown while a change of item is under way; the icon stays as it is
    // until the next state arrives.
    case 12: break;
    default: playIcon_.OnSetBitmap(nullptr); break;
    }
}

// Stores the rate in every state but shows it only while winding. Rate 8 in state 3, for example,
// gives the forward icon and the text "x8". The text is hidden first, so a rate outside the
// handled steps leaves none behind.
void MediaListViewTemplate::OnSetPlayRate(uint32_t rate) {
    if (rate == PlayRate)
        return;
    PlayRate = rate;
    rateText_.OnSetVisible(false);
    if (NavStatus != 3 && NavStatus != 4)
        return;
    // While winding, a rate of 0 or 1 means no speed-up, so the play icon is shown without a rate
    // text.
    if (rate <= 1) {
        playIcon_.OnSetBitmap(Bmp(Bitmaps::MediaPlay));
    } else if (rate == 2 || rate == 4 || rate == 8 || rate == 16 || rate == 32) {
        playIcon_.OnSetBitmap(Bmp(NavStatus == 3 ? Bitmaps::MediaForward : Bitmaps::MediaBackward));
        rateText_.OnSetString(JqConcatString(A("x"), JqNewStringUInt(rate, 0)));
        rateText_.OnSetVisible(true);
    }
}

void MediaListViewTemplate::UpdateTime() {
    Overlay::PlaybackInfo* info = PlaybackInfo();
    progress_.OnSetValue(int32_t(info->GetProgress()));
    // An elapsed time beyond the total cannot belong to this file and is shown as 0: 50 out of 40
    // reads "00:00:00".
    const uint32_t position = info->Info.ElapsedTime > info->Info.TotalTime ? 0 : info->Info.ElapsedTime;
    elapsedText_.OnSetString(Overlay::FormatTime(position));
    totalText_.OnSetString(Overlay::FormatTime(info->Info.TotalTime));
}

// Shows where a pending seek would land, before SeekDownKeyTimerSlot sends it; the playback info
// itself is not changed. A target of 45 in a total of 180 sets the bar to 45 * 100 / 180 = 25.
void MediaListViewTemplate::UpdateBanner() {
    const uint32_t duration = PlaybackInfo()->Info.TotalTime;
    // Without a known length there is no percentage, and the division below would be by zero.
    if (duration == 0)
        return;
    // The product is formed in 64 bits, since a target above 21474836 times 100 no longer fits in
    // 32.
    progress_.OnSetValue(int32_t(int64_t(SeekTarget) * 100 / duration));
    elapsedText_.OnSetString(Overlay::FormatTime(uint32_t(SeekTarget)));
}

// previewBar_ doubles as the sign that a bar is held, so repeated warnings do not stack. No
// time-out slot is attached, so the pointer stays set until RemovePreviewWarnMsg clears it, for
// instance when the focus moves.
void MediaListViewTemplate::ShowPreviewWarnMsg() {
    if (previewBar_)
        return;
    previewBar_ = OpenWarning(this, S(Strings::SID_UNSUPPORTED_FILE));
    previewBar_->Open();
}

void MediaListViewTemplate::ShowWarningMsg(XObject*) {
    previewWarnTimer_.OnSetEnabled(false);
    ShowPreviewWarnMsg();
}

void MediaListViewTemplate::RemovePreviewWarnMsg() {
    if (!previewBar_)
        return;
    NonMenuSystem::DirectMessageBar* bar = previewBar_;
    // The pointer is cleared before Close, so a call that came back here during closing would find
    // nothing left to close.
    previewBar_ = nullptr;
    bar->Close();
}

void MediaListViewTemplate::ShowPlaybackWarnMsg() {
    if (playbackBar_)
        return;
    playbackBar_ = OpenWarning(this, S(Strings::SID_UNSUPPORTED_FILE));
    // Attached before Open so that the time-out ends in RemovePlaybackWarnMsg. Without it
    // playbackBar_ would stay set and hold back the next warning.
    playbackBar_->OnSetOnTimeOut(JqSlot<&MediaListViewTemplate::WarningMsgTimeOutSlot>(this));
    playbackBar_->Open();
}

void MediaListViewTemplate::RemovePlaybackWarnMsg() {
    if (!playbackBar_)
        return;
    NonMenuSystem::DirectMessageBar* bar = playbackBar_;
    playbackBar_ = nullptr;
    bar->Close();
}

void MediaListViewTemplate::WarningMsgTimeOutSlot(XObject*) {
    RemovePlaybackWarnMsg();
}

// No PageUp came within the window, so the next one restarts the current item again.
void MediaListViewTemplate::KeyPressTimerSlot(XObject*) {
    prevKeyTimer_.OnSetEnabled(false);
    prevWindowOver_ = true;
}

// Sends the seek once Left and Right have rested. The first trigger only sets seekTick_; the
// second stops the timer, puts the step back to 1 and requests the target, so a burst of presses
// ends in a single seek.
void MediaListViewTemplate::SeekDownKeyTimerSlot(XObject*) {
    if (!seekTick_) {
        seekTick_ = true;
        return;
    }
    seekTimer_.OnSetEnabled(false);
    SeekStep = 1;
    Mw()->RequestSeek(SeekTarget);
    GetPlaybackInfo();
    seekTick_ = false;
}

void MediaListViewTemplate::FFPlayDelaySlot(XObject*) {
    resumeTimer_.OnSetEnabled(false);
    Mw()->RequestResume();
}

// Returns this when the key is used up and null to let the base class handle it. Most keys send a
// request and then set NavStatus themselves, so the icon answers at once instead of waiting for a
// status event.
XObject* MediaListViewTemplate::HandleTransportKey(int32_t code) {
    switch (code) {
    case Core::KeyCode::Left:
    case Core::KeyCode::Right: {
        // Left and Right seek only while paused; in other states they pass on to the base class.
        if (NavStatus != 2)
            return nullptr;
        // Each press starts the wait anew, and seekTick_ is cleared with it so that the immediate
        // first trigger is skipped again.
        if (seekTimer_.OnGetEnabled()) {
            seekTimer_.OnSetEnabled(false);
            seekTick_ = false;
        }
        seekTimer_.OnSetEnabled(true);
        // The base is the last fetched position, which a pending seek does not move; the growing
        // step does the moving. From 100, three presses of Right with steps 1, 2 and 3 give 101,
        // 102 and 103.
        const int32_t position = int32_t(PlaybackInfo()->Info.ElapsedTime);
        const int32_t target = code == Core::KeyCode::Left ? position - SeekStep : position + SeekStep;
        // A target outside the file is dropped, but the key still counts as used. At 3 out of 5,
        // Right gives 4, then 5; the third press would give 6, so SeekTarget and SeekStep stay as
        // they are.
        if (target < 0 || target > int32_t(PlaybackInfo()->Info.TotalTime))
            return this;
        SeekTarget = target;
        ++SeekStep;
        UpdateBanner();
        return this;
    }
    case Core::KeyCode::PageUp:
        rateText_.OnSetVisible(false);
        // Under a renderer controller PageUp is swallowed without a request.
        if (IsDMR)
            return this;
        // With repeat one there is no other item to go back to, so each press restarts the current
        // one.
        if (RepeatMode == 7) {
            Mw()->RequestRestart();
        } else if (prevWindowOver_) {
            // The first press after a pause restarts the item and opens the window; a press inside
            // the window takes the branch below and goes back.
            prevWindowOver_ = false;
            Mw()->RequestRestart();
            prevKeyTimer_.OnSetEnabled(true);
        } else {
            // UID 0 is treated as the first entry. From there only repeat all has a previous item
            // to go to; otherwise the item restarts.
            if (Mw()->GetPlaylistCurUID() != 0 || RepeatMode == 2) {
                Mw()->RequestPrevious();
                OnSetNavStatus(10);
            } else {
                Mw()->RequestRestart();
            }
            // Switching the timer off and on restarts its count, so each quick press prolongs the
            // window and a series of presses steps back item by item.
            prevKeyTimer_.OnSetEnabled(false);
            prevKeyTimer_.OnSetEnabled(true);
        }
        return this;
    case Core::KeyCode::PageDown:
        rateText_.OnSetVisible(false);
        Mw()->RequestNext();
        OnSetNavStatus(12);
        return this;
    case Core::KeyCode::Play:
        // Play ends a pause or winding by resuming; from stop, where there is nothing to resume,
        // it starts the focused row again. While already playing it is used up without effect.
        if (NavStatus == 2 || NavStatus == 3 || NavStatus == 4) {
            const bool winding = NavStatus != 2;
            Mw()->RequestResume();
            OnSetNavStatus(1);
            if (winding)
                rateText_.OnSetVisible(false);
        } else if (NavStatus == 7) {
            if (ListForm::MediaContentListItem* row = FocusRow(); row && row->MediaItem)
                Mw()->RequestMoviePreviewPlay(row->MediaItem, 4);
            OnSetNavStatus(1);
        }
        return this;
    case Core::KeyCode::Pause:
        rateText_.OnSetVisible(false);
        Mw()->RequestPause();
        OnSetNavStatus(2);
        return this;
    case Core::KeyCode::Stop:
        rateText_.OnSetVisible(false);
        Mw()->RequestStop();
        OnSetNavStatus(7);
        // A stop does not wait for a status event to clear the position; the total time stays on
        // show.
        progress_.OnSetValue(0);
        elapsedText_.OnSetString(A("00:00:00"));
        return this;
    case Core::KeyCode::ScrollUp:
        // The wrapper chooses the speed; the rate shown comes from the playback info fetched with
        // a later status event.
        Mw()->RequestRewind();
        OnSetNavStatus(4);
        return this;
    case Core::KeyCode::ScrollDown:
        Mw()->RequestFastForward();
        OnSetNavStatus(3);
        return this;
    default: return nullptr;
    }
}

// Returns this for the codes it knows, even those that need no action, and null for the rest,
// which then reach the base class.
XObject* MediaListViewTemplate::HandleStatus(Events::StatusEvent* status) {
    switch (status->Code) {
    case 1:
        JqTrace("%s%i%i%i%i", u">>>>> Prohibited Event:", status->SubCode0, status->SubCode1, status->SubCode2,
                status->SubCode3);
        // Off and on again restarts the delay, so with several refusals in a row the bar follows
        // the last one.
        previewWarnTimer_.OnSetEnabled(false);
        previewWarnTimer_.OnSetEnabled(true);
        RefreshBannerInfo();
        return this;
    case 2:
        WaitingCircleOff();
        GetPlaybackInfo();
        return this;
    case 3:
        WaitingCircleOff();
        RefreshBannerInfo();
        // Playback is running after all, so a warning still waiting is called off and an open
        // playback bar is removed.
        previewWarnTimer_.OnSetEnabled(false);
        RemovePlaybackWarnMsg();
        return this;
    case 4:
    case 5: return this;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 29:
        WaitingCircleOff();
        RefreshBannerInfo();
        return this;
    case 27: {
        // A report may still concern the preview played before the focus moved. Times are
        // therefore taken over only when the reported Uri equals that of the focused row.
        if (list_.IsPreviewStarted) {
            GetPlaybackInfo();
            ListForm::MediaContentListItem* row = FocusRow();
            const bool same = row && row->MediaItem &&
                              JqCompString(row->MediaItem->Uri, JqNewStringAnsi(PlaybackInfo()->Info.Uri)) == 0;
            if (same)
                UpdateTime();
            else
                JqTrace("%s", u"previous playstatus event, ignore it");
            previewWarnTimer_.OnSetEnabled(false);
            RemovePreviewWarnMsg();
        }
        // While paused the info is fetched but the banner is not refreshed, so this report does
        // not replace the paused state set by the Pause key.
        if (NavStatus == 2) {
            GetPlaybackInfo();
        } else {
            RefreshBannerInfo();
            previewWarnTimer_.OnSetEnabled(false);
            RemovePlaybackWarnMsg();
        }
        return this;
    }
    default: return nullptr;
    }
}

// Offers key presses and status codes below 30 to the template's own handlers first, and passes on
// whatever they return null for. The key test relies on the transport codes lying between Left and
// ScrollDown; a transport key outside that range would never reach HandleTransportKey.
XObject* MediaListViewTemplate::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event);
        key && key->Down && key->Code >= Core::KeyCode::Left && key->Code <= Core::KeyCode::ScrollDown)
        if (XObject* done = HandleTransportKey(key->Code))
            return done;
    if (auto* status = JqCast<Events::StatusEvent>(event); status && status->Code < 30)
        if (XObject* done = HandleStatus(status))
            return done;
    return MediaPlayerTemplate::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Movie browser

MovieListView::MovieListView(XObject* owner, intptr_t arg) : MediaListViewTemplate(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_MovieListView);
    // Set in the constructor because Initialize copies MediaFilter into the list before the first
    // load.
    MediaFilter = kMovieFilter;
    PreviewRect = kPreviewRect;
    LayOutPreviewBrowser(Bitmaps::MediaMovieBg, Bitmaps::MediaMovieHeader, &separator_, &resolution_);
    // Entry 3 showed Back in the base row; here it advertises the red key, which HandleEvent turns
    // into a delete request.
    SetHelpItem(3, Bitmaps::HelpBarRedBall, S(Strings::SID_DELETE));
    folderTimer_.OnSetBegin(1000);
    folderTimer_.OnSetPeriod(0);
    folderTimer_.OnSetOnTrigger(JqSlot<&MovieListView::BrowseCurrentFolder>(this));
}

// openingParam_ is kept beyond Initialize, so it has to be marked for as long as this screen holds
// it.
void MovieListView::Mark() {
    JqMarkObject(&folderTimer_);
    JqMarkObject(openingParam_);
    MediaListViewTemplate::Mark();
}

void MovieListView::Initialize(Primitives::KeyRoutingParameter* param) {
    openingParam_ = param;
    MediaListViewTemplate::Initialize(param);
    // Confines the video to the preview box, 400 by 225 at the box's corner. Close has to undo
    // this by giving back the full 960 by 540.
    MainApp::TheWrapper()->SetDisplayWindow(PreviewRect.X1, PreviewRect.Y1, 400, 225);
}

void MovieListView::Close() {
    MediaListViewTemplate::Close();
    PreviewPicture()->OnSetVisible(false);
    PreviewArea()->OnSetVisible(false);
    MainApp::TheWrapper()->SetDisplayWindow(0, 0, 960, 540);
}

uint16_t MovieListView::GetRepeatMode() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? RepeatFromSetting(w->OnGetMovie_Repeat()) : 1;
}

void MovieListView::ApplyRepeatChange() {
    Mw()->SetRepeatMode(GetRepeatMode());
    RepeatMode = GetRepeatMode();
}

// Notes the folder before the base class acts on the row, since opening it may replace the rows.
// Only folder rows change CurrentFolder.
void MovieListView::DoItemActivate(XObject* item) {
    auto* row = JqCast<ListForm::MediaListItem>(item);
    if (row && row->MediaItem && row->MediaItem->Type == Media::MediaItem::kFolder)
        CurrentFolder = row->MediaItem->Uri;
    MediaListViewTemplate::DoItemActivate(item);
}

void MovieListView::GetCurrentFolder() {
    if (ListForm::MediaContentListItem* row = FocusRow(); row && row->MediaItem)
        CurrentFolder = row->MediaItem->Uri;
}

// Slot of the one-shot folderTimer_. The data asked for may not be ready on return, in which case
// UpdateMediaList hides the list until it is called again.
void MovieListView::BrowseCurrentFolder(XObject*) {
    folderTimer_.OnSetEnabled(false);
    Mw()->RequestBrowseFolder(CurrentFolder, MediaFilter);
    UpdateFolderInfo();
    UpdateMediaList();
}

void MovieListView::UpdateMediaInfo() {
    if (!UpdatePreviewDetails(Bitmaps::MediaMovieFolder))
        return;
    // A folder focused earlier may have left its picture in the box, so it is hidden for a file.
    PreviewPicture()->OnSetVisible(false);
    resolution_.OnSetVisible(false);
    ResetTransport();
}

void MovieListView::UpdateContentInfo() {
    MediaListViewTemplate::UpdateContentInfo();
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row || row->IsFolder)
        return;
    // The transport views are hidden whenever a folder is focused, so they have to be shown again
    // for each file.
    for (Core::View* v : std::initializer_list<Core::View*>{ElapsedText(), TotalText(), ProgressBar(),
                                                           PlayStateIcon(), TransportBackdrop()})
        v->OnSetVisible(true);
}

void MovieListView::HideMediaInfo() {
    MediaListViewTemplate::HideMediaInfo();
    FileSizeText()->OnSetVisible(false);
    resolution_.OnSetVisible(false);
}

void MovieListView::RefreshBannerInfo() {
    MediaListViewTemplate::RefreshBannerInfo();
    // The state goes first: OnSetPlayRate shows a rate only when NavStatus already says that
    // playback is winding.
    OnSetNavStatus(PlaybackInfo()->Info.NavStatus);
    OnSetPlayRate(PlaybackInfo()->Info.PlayRate);
    UpdateTime();
}

// Runs after the viewer has confirmed, from HandleMessage, and looks up the focused row afresh.
// The order matters: check the path, stop playback, delete the file and its companion, then read
// the folder again so that the row disappears.
void MovieListView::DeleteFocusedMovie() {
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row || row->IsFolder || !row->MediaItem)
        return;
    // Taken before the stop and the new browse, after which the row may no longer stand for this
    // file.
    XString uri = row->MediaItem->Uri;
    if (!IsDeletableMovie(uri, Mw()->GetCurMedium())) {
        JqTrace("%s", u"Movie delete refused: not a file of the USB or SD medium");
        return;
    }
    // Playback stops first, so the player is asked to let go of the file before it is deleted.
    Mw()->RequestStop();
    // A file that stays would otherwise go unnoticed: the viewer is told.
    if (MainApp::TheWrapper()->DeleteFile(uri) != 0)
        OpenWarning(this, S(Strings::SID_DELETE_FAILED))->Open();
    // CompanionPath gives null for a name without an extension, and then there is nothing more to
    // delete. The result of this second delete is ignored, as a companion need not exist.
    if (XString companion = CompanionPath(uri))
        MainApp::TheWrapper()->DeleteFile(companion);
    // The folder shown now is read again: the one entered last may lie deeper, left by Back.
    if (!Mw()->IsInRootFolder()) {
        CurrentFolder = Mw()->GetCurrentFolderUri();
        Mw()->RequestBrowseFolder(CurrentFolder, MediaFilter);
    } else {
        // At the root there is no folder to name, so the medium itself is browsed again by its
        // index.
        Mw()->RequestBrowseMedium(MediumIndex, MediaFilter);
    }
    UpdateFolderInfo();
    UpdateMediaList();
}

XObject* MovieListView::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down && key->Code == Core::KeyCode::Red) {
        ListForm::MediaContentListItem* row = FocusRow();
        // The key only opens the question; the delete itself waits for MSG_DELETE_ITEM. On a
        // folder the red key is used up without a dialog.
        if (row && !row->IsFolder)
            if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
                n->ShowConfirmDialog(59, Constants::MSG_FROM_NONMENUSYSTEM);
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event); status && status->Code == 1) {
        // The base goes first to start the warning delay; the default picture then fills the box
        // in place of the video that was refused.
        MediaListViewTemplate::HandleEvent(event);
        PreviewPicture()->OnSetBitmap(Bmp(Bitmaps::MediaDefaultMovie));
        PreviewPicture()->OnSetVisible(true);
        return this;
    }
    return MediaListViewTemplate::HandleEvent(event);
}

void MovieListView::HandleMessage(Structures::Message* message) {
    MediaListViewTemplate::HandleMessage(message);
    switch (message->MessageId) {
    case Constants::MSG_DELETE_ITEM:
        // The parameter is checked because the same message id can carry other kinds of deletion.
        if (message->MessageParam == Constants::DELETE_MOVIE_FILE)
            DeleteFocusedMovie();
        break;
    case Constants::MSG_SET_VIDEO_PREVIEW_WINDOW:
        Mw()->SetVideoPreviewWindow(PreviewRect.X1, PreviewRect.Y1, JqGetRectW(PreviewRect), JqGetRectH(PreviewRect));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Music browser

MusicListView::MusicListView(XObject* owner, intptr_t arg) : MediaListViewTemplate(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_MusicListView);
    MediaFilter = kMusicFilter;
    TitleIcon()->OnSetBitmap(Bmp(Bitmaps::MediaMusicHeader));
    TitleIcon()->OnSetBounds(JqNewRect(7, 2, 230, 50));
    PreviewArea()->OnSetVisible(false);
    PreviewArea()->OnSetColor(XColor{});
    Add(&coverFrame_, 0);
    coverFrame_.OnSetBounds(JqNewRect(10, 324, 376, 530));
    coverFrame_.OnSetBitmap(Bmp(Bitmaps::EPG_VideoBorder));
    // The frame just added has the same rectangle as the cover picture, so the picture is raised
    // above it.
    RestackTop(PreviewPicture());
    PreviewPicture()->OnSetBounds(JqNewRect(10, 324, 376, 530));
    TitleText()->OnSetBounds(JqNewRect(430, 120, 930, 140));
    ArtistText()->OnSetBounds(JqNewRect(430, 152, 930, 172));
    SortText()->OnSetBounds(JqNewRect(390, 330, 426, 354));
    CounterText()->OnSetBounds(JqNewRect(820, 330, 940, 350));
    FileSizeText()->OnSetBounds(JqNewRect(390, 330, 535, 354));
    // The base's help line is reused as the separator below the file details, where the other two
    // browsers add a line of their own.
    HelpLine()->OnSetPoint1(JqNewPoint(383, 356));
    HelpLine()->OnSetPoint2(JqNewPoint(947, 356));
    PreviewBorder()->OnSetBounds(JqNewRect(33, 337, 353, 517));
    PreviewBorder()->OnSetVisible(false);
    Add(&album_, 0);
    Text(&album_, JqNewRect(430, 184, 930, 204), kWhite, false);
    album_.OnSetEllipsis(true);
    album_.OnSetString(JqConcatStrings({S(Strings::SID_DLNA_CONTENT_ALBUM), A(": ")}));
    Add(&genre_, 0);
    Text(&genre_, JqNewRect(430, 216, 930, 236), kWhite, false);
    genre_.OnSetEllipsis(true);
    genre_.OnSetString(JqConcatStrings({S(Strings::SID_DLNA_CONTENT_GENRE), A(": ")}));
    const XResourceVariant* icons[4] = {&Bitmaps::MediaMusicTitle, &Bitmaps::MediaMusicArtist,
                                        &Bitmaps::MediaMusicAlbum, &Bitmaps::MediaMusicGenre};
    for (int32_t i = 0; i < 4; ++i) {
        Add(&icons_[i], 0);
        // Rows are 32 apart: the icons stand at 115, 147, 179 and 211, each 5 above its text at
        // 120, 152, 184 and 216.
        ImageAt(&icons_[i], *icons[i], 396, 115 + 32 * i);
        icons_[i].OnSetVisible(false);
    }
    ContentList()->Filter = kMusicFilter;
}

void MusicListView::Mark() {
    MediaListViewTemplate::Mark();
}

void MusicListView::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaListViewTemplate::Initialize(param);
    // Matches the inside of the cover border: 353 - 33 = 320 by 517 - 337 = 180.
    Mw()->SetThumbnailSize(320, 180);
}

uint16_t MusicListView::GetRepeatMode() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? RepeatFromSetting(w->OnGetMusic_Repeat()) : 1;
}

void MusicListView::ApplyRepeatChange() {
    Mw()->SetRepeatMode(GetRepeatMode());
    RepeatMode = GetRepeatMode();
}

// Fills in the song's details, or the folder picture for a folder. Without music metadata the
// labels are written bare, so the previous song's artist, album and genre do not linger.
void MusicListView::UpdateMediaInfo() {
    MediaListViewTemplate::UpdateMediaInfo();
    RemovePreviewWarnMsg();
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row)
        return;
    Views::Image* cover = PreviewPicture();
    if (row->IsFolder) {
        cover->OnSetBitmap(Bmp(Bitmaps::MediaMusicFolder));
    } else {
        Media::MediaItem* item = row->MediaItem;
        auto* md = item ? JqCast<Media::MusicMetadata>(item->Metadata) : nullptr;
        XString artistLabel = JqConcatStrings({S(Strings::SID_DLNA_CONTENT_ARTIST), A(": ")});
        ArtistText()->OnSetString(md ? JqConcatString(artistLabel, md->Artist) : artistLabel);
        const XString albumLabel = JqConcatStrings({S(Strings::SID_DLNA_CONTENT_ALBUM), A(": ")});
        const XString genreLabel = JqConcatStrings({S(Strings::SID_DLNA_CONTENT_GENRE), A(": ")});
        album_.OnSetString(md ? JqConcatString(albumLabel, md->Album) : albumLabel);
        genre_.OnSetString(md ? JqConcatString(genreLabel, md->Genre) : genreLabel);
        // A file without a thumbnail gets the default cover, never the one left from the last
        // song.
        cover->OnSetBitmap(item && item->Thumb ? item->Thumb : Bmp(Bitmaps::MediaDefaultMusic));
        ResetTransport();
        ShowSongTitle();
        InvalidateView();
    }
    cover->OnSetVisible(true);
}

// Prefers the title from the song's metadata over the row's text. An absent or empty title changes
// nothing, so the text written by the base UpdateContentInfo stands.
void MusicListView::ShowSongTitle() {
    ListForm::MediaContentListItem* row = FocusRow();
    Media::MediaItem* item = row && !row->IsFolder ? row->MediaItem : nullptr;
    auto* md = item ? JqCast<Media::MusicMetadata>(item->Metadata) : nullptr;
    if (md && JqGetStringLength(md->Title) > 0)
        TitleText()->OnSetString(JqConcatStrings({S(Strings::SID_DLNA_CONTENT_TITLE), A(": "), md->Title}));
}

void MusicListView::UpdateContentInfo() {
    MediaListViewTemplate::UpdateContentInfo();
    ListForm::MediaContentListItem* row = FocusRow();
    if (!row || row->IsFolder)
        return;
    // Must follow the base call, which writes the row's text into the same field.
    ShowSongTitle();
    for (Core::View* v : std::initializer_list<Core::View*>{ArtistText(), &icons_[0], &icons_[1], &icons_[2],
                                                           &icons_[3], &album_, &genre_, TitleIcon(), ElapsedText(),
                                                           TotalText(), ProgressBar(), PlayStateIcon(),
                                                           TransportBackdrop()})
        v->OnSetVisible(true);
}

void MusicListView::HideMediaInfo() {
    MediaListViewTemplate::HideMediaInfo();
    for (Core::View* v : std::initializer_list<Core::View*>{&icons_[0], &icons_[1], &icons_[2], &icons_[3], &album_,
                                                           &genre_})
        v->OnSetVisible(false);
}

void MusicListView::RefreshBannerInfo() {
    MediaListViewTemplate::RefreshBannerInfo();
    // State before rate, as OnSetPlayRate depends on NavStatus; the times come from the same
    // fetched info.
    OnSetNavStatus(PlaybackInfo()->Info.NavStatus);
    OnSetPlayRate(PlaybackInfo()->Info.PlayRate);
    UpdateTime();
}

// Draws the bitmap into a canvas of its own. Both rectangles, 112 by 84 and 240 by 180, are 4:3,
// so the picture is scaled without distortion.
void MusicListView::SetPreviewPhoto(Resources::Bitmap* bitmap) {
    auto* canvas = JqNew<Media::ScalingCanvas>();
    canvas->OnSetFrameSize(JqNewPoint(240, 180));
    canvas->DrawScaledBitmap(JqNewRect(0, 0, 240, 180), JqNewRect(0, 0, 240, 180), JqNewRect(0, 0, 112, 84), bitmap,
                             1, 255);
    PreviewPicture()->OnSetBitmap(canvas);
}

// ---------------------------------------------------------------------------------------------
// Photo list

PhotoListView::PhotoListView(XObject* owner, intptr_t arg) : MediaListViewTemplate(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_PhotoMultiView);
    MediaFilter = kPhotoFilter;
    LayOutPreviewBrowser(Bitmaps::MediaPhotoBg, Bitmaps::MediaPhotoHeader, &separator_, &resolution_);
    // Photos have no play state or progress, so the base's transport views are hidden here and not
    // shown again by this class.
    for (Core::View* v : std::initializer_list<Core::View*>{TransportBackdrop(), PlayStateIcon(), ProgressBar()})
        v->OnSetVisible(false);
}

void PhotoListView::Mark() {
    MediaListViewTemplate::Mark();
}

void PhotoListView::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaListViewTemplate::Initialize(param);
    // The size of the preview box, so a thumbnail fills it without further scaling.
    Mw()->SetThumbnailSize(400, 225);
}

void PhotoListView::Close() {
    MediaListViewTemplate::Close();
    PreviewPicture()->OnSetVisible(false);
    PreviewArea()->OnSetVisible(false);
}

void PhotoListView::UpdateMediaInfo() {
    ListForm::MediaContentListItem* row = UpdatePreviewDetails(Bitmaps::MediaPhotoFolder);
    if (!row)
        return;
    Media::MediaItem* item = row->MediaItem;
    auto* md = item ? JqCast<Media::PictureMetadata>(item->Metadata) : nullptr;
    if (md) {
        // The text is set before it is fitted, since the fit depends on what it says. Without
        // picture metadata the field is hidden below, so the last photo's size does not remain.
        resolution_.OnSetString(ResolutionOf(md->Width, md->Height));
        FitTextRight(&resolution_);
    }
    resolution_.OnSetVisible(md != nullptr);
    if (item && item->Thumb) {
        PreviewPicture()->OnSetBitmap(item->Thumb);
        PreviewPicture()->OnSetVisible(true);
    }
}

void PhotoListView::HideMediaInfo() {
    MediaListViewTemplate::HideMediaInfo();
    FileSizeText()->OnSetVisible(false);
    resolution_.OnSetVisible(false);
}

// Browse mode 0 asks for the multi view. The switch closes this screen, so it has to stay the last
// step of the handler.
void PhotoListView::HandleMessage(Structures::Message* message) {
    MediaListViewTemplate::HandleMessage(message);
    if (message->MessageId == Constants::MSG_APPLY_PHOTO_BROWSE && MainApp::TheWrapper()->OnGetPhotoBrowseMode() == 0)
        SwitchPhotoBrowser(this, &PhotoMultiView::JqClass);
}

// Replaces one photo browser with the other on the same medium. The new state inherits the old
// one's previous and next classes, so leaving it leads where leaving the old one would have.
// Without a NonMenuSystem nothing happens and the old browser stays open.
void SwitchPhotoBrowser(MediaPlayerTemplate* from, const XClass* to) {
    NonMenuSystem::NonMenuSystem* n = from->OnGetNonMenuSystem();
    if (!n)
        return;
    auto* p = JqNew<SelectedParam>();
    p->MediumIndex = from->MediumIndex;
    p->PrevStateClass = MainApp::TheWrapper()->MediaPrevStateClass;
    SubSystem::State* s = SubSystem::NewState(to, p);
    s->PrevClass = from->OnGetPrevState();
    s->NextClass = from->OnGetNextState();
    // Both flags are read before Close, so that closing cannot change them, and are handed to the
    // new screen once ChangeState has returned it.
    const bool menu = from->OnGetMenuTriggered();
    const bool quick = from->QuickMenuReturn();
    from->Close();
    if (auto* next = JqCast<NonMenuSystem::WidgetClass>(n->ChangeState(s))) {
        next->OnSetMenuTriggered(menu);
        next->SetQuickMenuReturn(quick);
    }
    // An open quick menu gets the focus back, as the new screen may have taken it while being
    // opened.
    if (Primitives::KeyRoutingForm* quickMenu = MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_QuickMenu))
        if (Core::Group* owner = quickMenu->OwnerGroup())
            owner->OnSetFocus(quickMenu);
}

} // namespace MediaPlayer
