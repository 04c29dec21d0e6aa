/*
 * Base behaviour of the full-screen media browsers, together with the text helpers for file sizes,
 * folder paths, positions and resolutions. Initialize takes the medium or the focus row from its
 * parameter, registers for messages and asks the media wrapper to browse. HandleEvent then sends
 * pressed keys to HandleKey and tests network, USB and server events for the loss of the browsed
 * medium. Activating a row either opens a folder or posts the launch of the player that fits
 * MediaFilter. The ways out all go through Close, which undoes the animation and the registration
 * that Initialize made.
 */
#include "app/MediaPlayer/Browser.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/MediaContentLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

JQ_CLASS_TABLE(MediaPlayer::MediaPlayerTemplate, "MediaPlayer::MediaPlayerTemplate")

namespace MediaPlayer {

namespace {
constexpr XColor kYellow{229, 208, 23, 0xFF};
constexpr XColor kBlue{40, 188, 249, 0xFF};
constexpr int32_t kVolumeShown = 2000;
constexpr int32_t kWarningTime = 2000;
constexpr int32_t kDeviceRemovedMessage = 21;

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
// The size comes from the bitmap's frame, so the bitmap is set before this call. An image without
// one gets a box of no size at x, y.
void Place(Views::Image* image, int32_t x, int32_t y) {
    Resources::Bitmap* b = image->OnGetBitmap();
    const XPoint size = b ? b->OnGetFrameSize() : XPoint{};
    image->OnSetBounds(JqNewRect(x, y, x + size.X, y + size.Y));
}
void Label(Views::Text* t, XRect bounds, XColor color, bool visible) {
    t->OnSetBounds(bounds);
    t->OnSetFont(Font(Fonts::EPGListFont));
    t->OnSetColor(color);
    t->OnSetVisible(visible);
}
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

// True when name is a whole path component of uri, not merely part of one. With "usb1" in
// "/mnt/usb10/usb1" the hit at 5 fails because '0' follows it, and the hit at 11 passes because a
// slash precedes it and the string ends after it.
bool UriHasComponent(XString uri, XString name) {
    const int32_t n = JqGetStringLength(name);
    const int32_t len = JqGetStringLength(uri);
    // An empty name matches nothing, so a removal event that carries no name cannot throw the user
    // out of the browser.
    if (n == 0)
        return false;
    // The search resumes one character after the last hit, not after the whole name, so
    // overlapping hits are tested too.
    for (int32_t at = JqStringFind(uri, name, 0); at >= 0; at = JqStringFind(uri, name, at + 1)) {
        const bool startOk = at == 0 || JqGetStringChar(uri, at - 1) == u'/';
        const bool endOk = at + n == len || JqGetStringChar(uri, at + n) == u'/';
        if (startOk && endOk)
            return true;
    }
    return false;
}

// Shows the depth as leading slashes and then the last folder alone: "/mnt/usb1/Music/Rock" at
// depth 2 gives "//Rock". Null, for an empty folder or a depth of 0 or less, tells the caller that
// there is nothing to show.
XString FolderPathText(XString folder, int32_t depth) {
    if (JqGetStringLength(folder) == 0 || depth <= 0)
        return nullptr;
    int32_t last = -1;
    for (int32_t i = JqStringFindChar(folder, u'/', 0); i >= 0; i = JqStringFindChar(folder, u'/', i + 1))
        last = i;
    // A folder without any slash is its own last component.
    XString tail = last < 0 ? folder : JqStringMiddle(folder, last + 1, JqGetStringLength(folder) - last - 1);
    return JqConcatString(JqNewStringChar(u'/', depth), tail);
}

// A measurement of 0 or less keeps the present width, so the box does not collapse.
int32_t FittedWidth(Views::Text* t) {
    const int32_t need = NonMenuSystem::Parts::FittingWidth(t);
    return need > 0 ? need : JqGetRectW(t->OnGetBounds());
}

// Moves the box to x, y and fits its width to the text; the height stays. The string must be set
// beforehand, because the width is measured from it.
void FitText(Views::Text* t, int32_t x, int32_t y) {
    const XRect b = t->OnGetBounds();
    const int32_t w = FittedWidth(t);
    t->OnSetBounds(JqNewRect(x, y, x + w, y + JqGetRectH(b)));
}

// Set in one step: a box moved to the left edge and back would have the whole line redrawn.
void FitTextRight(Views::Text* t) {
    const XRect b = t->OnGetBounds();
    t->OnSetBounds(JqNewRect(b.X2 - FittedWidth(t), b.Y1, b.X2, b.Y2));
}

// The top two bits hold the unit (0 bytes, 1 KB, 2 MB) and the low 30 bits the number. 0x400005DC
// is unit 1 and number 1500, shown as "1,500" with the KB text where the group mark is a comma.
XString FileSizeText(int32_t sizeWord) {
    // Sizes of 1 GB and more come in MB with bit 31 set: only the unit 3 (the -1 of a failed
    // read) means no size.
    const uint32_t unit = uint32_t(sizeWord) >> 30;
    if (unit > 2)
        return nullptr;
    static const XStringVariant* const kUnits[] = {&Strings::SID_FILE_SIZE_BYTE, &Strings::SID_FILE_SIZE_KB,
                                                   &Strings::SID_FILE_SIZE_MB};
    // Digits from the right, the language's group mark ("1,000", "1 000", "1.000") before every
    // further group of three.
    const XString mark = S(Strings::SID_DIGIT_GROUP);
    // One character of the mark is used, and a comma stands in when the language's string is
    // empty.
    const char16_t group = JqGetStringLength(mark) > 0 ? JqGetStringChar(mark, 0) : u',';
    // Room to spare: 30 bits give at most 1073741823, which is ten digits, three marks and the
    // closing zero.
    char16_t buf[32];
    int32_t at = int32_t(std::size(buf)) - 1;
    buf[at] = 0;
    uint32_t n = uint32_t(sizeWord) & 0x3FFFFFFFu;
    // The digits == 0 test forces one pass, so that a size of 0 prints "0" rather than nothing.
    // For 1500 the passes write 0, 0 and 5, then the mark and 1.
    for (int32_t digits = 0; digits == 0 || n; ++digits, n /= 10) {
        if (digits && digits % 3 == 0)
            buf[--at] = group;
        buf[--at] = char16_t(u'0' + n % 10);
    }
    return JqConcatStrings({S(Strings::SID_FILE_SIZE), A(": "), JqNewString(buf + at), S(*kUnits[unit])});
}

// Each text is made in one conversion of the whole: the counter and the resolution change with
// every focus move.
XString PositionOf(int32_t position, int32_t count) {
    return A((std::to_string(position) + "/" + std::to_string(count)).c_str());
}

XString ResolutionOf(int32_t width, int32_t height) {
    return JqConcatString(S(Strings::SID_RESOLUTION),
                          A((": " + std::to_string(width) + " X " + std::to_string(height)).c_str()));
}

MediaPlayerTemplate::MediaPlayerTemplate(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Background()->OnSetVisible(false);
    for (Core::View* v : std::initializer_list<Core::View*>{&background_, &titleIcon_, &folderIcon_, &sortText_,
                                                           &pathText_, &counterText_, &clockPanel_, &clockText_,
                                                           &volumeText_, &fileSizeText_})
        Add(v, 0);
    background_.OnSetBitmap(Bmp(Bitmaps::MediaPlayerBg));
    Place(&background_, 0, 0);
    Place(&titleIcon_, 6, 12);
    folderIcon_.OnSetBitmap(Bmp(Bitmaps::MediaPlayerListFolderBlue));
    Place(&folderIcon_, 30, 160);
    folderIcon_.OnSetVisible(false);
    Label(&sortText_, JqNewRect(650, 161, 822, 180), kYellow, false);
    sortText_.OnSetString(A("Sort:"));
    Label(&pathText_, JqNewRect(60, 160, 370, 180), kYellow, false);
    pathText_.OnSetEllipsis(true);
    Label(&counterText_, JqNewRect(795, 481, 913, 496), kYellow, false);
    counterText_.OnSetAlignH(2);
    clockPanel_.OnSetBounds(JqNewRect(760, 10, 950, 40));
    clockPanel_.OnSetBitmap(Bmp(Bitmaps::MediaPopBg));
    Label(&clockText_, JqNewRect(777, 14, 940, 37), kBlue, true);
    clockText_.OnSetAlignH(2);
    Label(&volumeText_, JqNewRect(410, 13, 479, 37), kBlue, false);
    // The countdown for the volume and mute text. It starts when the timer is enabled, and
    // ClearVolume disables it again once it has fired.
    volumeTimer_.OnSetBegin(kVolumeShown);
    volumeTimer_.OnSetPeriod(0);
    volumeTimer_.OnSetOnTrigger(JqSlot<&MediaPlayerTemplate::ClearVolume>(this));
    Label(&fileSizeText_, JqNewRect(520, 280, 665, 304), kYellow, false);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    // A full-screen view: the dialogs' centring, 18 above the middle, would cut its top.
    OnSetWidgetOrigin(JqNewPoint(0, 0));
    OnSetTimeOutValue(0);
    OnSetOnTimeOut(XSlot{});
    // The default place to go back to. EnterPrevState opens it, and LaunchFullScreenPlayer hands
    // it on to the player.
    OnSetPrevState(&MediaDeviceSelectDialog::JqClass);
    OnSetPreemptiveFocus(true);
    OnSetLayer(1);
}

// warningBar_ is created on demand and held by a plain pointer, so it has to be marked here for as
// long as it is up. It is null the rest of the time.
void MediaPlayerTemplate::Mark() {
    JqMarkObject(&playbackInfo_);
    JqMarkObject(&volumeTimer_);
    JqMarkObject(warningBar_);
    WidgetClass::Mark();
}

bool MediaPlayerTemplate::IsPhotoBrowser(int32_t winId) {
    return winId == WinIDs::WIN_ID_PhotoMultiView;
}

// The type of the parameter's data tells how the view was entered: SelectedParam brings the medium
// and the class to return to, UserRefInt the row to focus. Other data changes neither. The return
// class is kept in the wrapper, where EnterPrevState picks it up.
void MediaPlayerTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // animating_ and registered_ pair these calls with their opposites in Close, so a second
    // Initialize without a Close in between does not start or register twice.
    if (!animating_) {
        w->StartAnimation();
        animating_ = true;
    }
    XObject* data = param ? param->Data : nullptr;
    if (auto* selected = JqCast<SelectedParam>(data)) {
        MediumIndex = selected->MediumIndex;
        w->MediaPrevStateClass = selected->PrevStateClass;
    } else if (auto* ref = JqCast<SkinBin::UserRefInt>(data)) {
        InitialFocusRow = ref->Value;
    }
    if (!registered_) {
        MainApp::TheMessageAgent()->Register(this);
        registered_ = true;
    }
    if (w->GetCurrentSource(0) != kMediaSource)
        w->SetSource(0, kMediaSource);
    // Without the library there is nothing to browse (it panics on a request without its root).
    if (!Mw()->GetCurMedium() && Mw()->OnGetRoot()) {
        // Reached when no medium is current. Otherwise no request goes out, and the view shows the
        // folder the media wrapper is already in.
        OnSetShowWaiting(1);
        Mw()->RequestBrowseMedium(MediumIndex, MediaFilter);
    }
    UpdateFolderInfo();
    UpdateClock();
}

// Without a time the old text stays. For a text 60 wide the right edge is 950 - 10 = 940, so the
// text spans 880 to 940 and the panel 870 to 950.
void MediaPlayerTemplate::UpdateClock() {
    Structures::LocalTime* now = MainApp::TheWrapper()->GetCurrentTime();
    if (!now)
        return;
    XString text = DateTexts::Clock(now);
    clockText_.OnSetString(text);
    // The panel hugs the text from its fixed right edge.
    Resources::Font* font = clockText_.OnGetFont();
    const int32_t width = font ? font->GetTextWidth(text, 0, 0) : JqGetRectW(clockText_.OnGetBounds());
    const XRect panel = clockPanel_.OnGetBounds();
    const XRect t = clockText_.OnGetBounds();
    const int32_t right = panel.X2 - 10;
    clockText_.OnSetBounds(JqNewRect(right - width, t.Y1, right, t.Y2));
    clockPanel_.OnSetBounds(JqNewRect(right - width - 10, panel.Y1, panel.X2, panel.Y2));
}

// Several exits end here, and a repeated call must do no harm: each flag is cleared before its
// call, so the animation is stopped and the registration withdrawn once per Initialize.
void MediaPlayerTemplate::Close() {
    WidgetClass::Close();
    if (animating_) {
        animating_ = false;
        MainApp::TheWrapper()->StopAnimation();
    }
    RemoveWarningMessage();
    if (registered_) {
        registered_ = false;
        MainApp::TheMessageAgent()->UnRegister(this);
    }
}

void MediaPlayerTemplate::UpdateFolderInfo() {
    folderIcon_.OnSetVisible(true);
    pathText_.OnSetVisible(true);
    if (Mw()->IsInRootFolder()) {
        pathText_.OnSetString(A("/"));
        return;
    }
    // A null text, from an empty folder name or a depth of 0, leaves the previous path on screen.
    if (XString path = FolderPathText(Mw()->GetCurrentFolder(), Mw()->GetCurrentFolderDepth()))
        pathText_.OnSetString(path);
}

void MediaPlayerTemplate::ShowFileSize(XString path) {
    XString text = MediaPlayer::FileSizeText(MainApp::TheWrapper()->GetFileSize(path));
    fileSizeText_.OnSetVisible(text != nullptr);
    if (!text)
        return;
    // The string goes in before the fitting below, which measures it.
    fileSizeText_.OnSetString(text);
    // The box grows to the size's text from the edge it is aligned to.
    if (fileSizeText_.OnGetAlignH() == 2)
        FitTextRight(&fileSizeText_);
    else
        FitText(&fileSizeText_, fileSizeText_.OnGetBounds().X1, fileSizeText_.OnGetBounds().Y1);
}

// Reduces the stored setting to the three modes used here: 2 and 3 pass, and any other value
// becomes 0, which UpdateSortName labels as sorting by name.
uint16_t MediaPlayerTemplate::GetSortMode() {
    const int32_t mode = MainApp::TheWrapper()->OnGetMM_SortMode();
    return mode == 2 || mode == 3 ? uint16_t(mode) : 0;
}

// Changes the label alone. The list and the media wrapper's sort mode are left to ApplySortChange.
void MediaPlayerTemplate::OnSetSortType(uint16_t value) {
    if (value == SortType_)
        return;
    SortType_ = value;
    UpdateSortName();
}

// In mode 0 the name depends on the medium: a server's items go by title, other media by file
// name. The type is read at the time of the call, so the label holds for the medium current then.
void MediaPlayerTemplate::UpdateSortName() {
    XString name;
    if (SortType_ == 2)
        name = S(Strings::SID_DLNA_NEW);
    else if (SortType_ == 3)
        name = S(Strings::SID_DLNA_OLD);
    else if (Mw()->GetCurMediumType() == Media::MediumDevice::kServer)
        name = S(Strings::SID_DLNA_CONTENT_TITLE);
    else
        name = S(Strings::SID_DLNA_CONTENT_FILE_NAME);
    sortText_.OnSetString(JqConcatString(JqConcatString(S(Strings::SID_SORT), A(": ")), name));
}

// SortType_ is written directly because OnSetSortType returns early on an equal value; here the
// label and the list are renewed even if the mode is unchanged. The media wrapper gets the mode
// before the list is sorted.
void MediaPlayerTemplate::ApplySortChange() {
    SortType_ = GetSortMode();
    Mw()->SetMediaSortMode(SortType_);
    UpdateSortName();
    SortMediaList();
}

// Steps the volume by one and shows it. At 100 a further VolumeUp leaves next equal to volume, so
// nothing is written, yet the text still appears. The caller starts the countdown that hides it.
void MediaPlayerTemplate::UpdateVolume(int32_t key) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    volumeText_.OnSetVisible(true);
    int32_t volume = w->OnGetVolume();
    // Clamped at both ends: the ends themselves stay reachable from either side.
    const int32_t next = std::clamp(volume + (key == Core::KeyCode::VolumeUp     ? 1
                                              : key == Core::KeyCode::VolumeDown ? -1
                                                                                 : 0),
                                    0, 100);
    if (next != volume) {
        volume = next;
        w->OnSetVolume(volume);
    }
    volumeText_.OnSetString(
        JqConcatString(JqConcatString(S(Strings::SID_VOLUME), A(": ")), JqNewStringInt(volume, 0)));
}

void MediaPlayerTemplate::ClearVolume(XObject*) {
    volumeTimer_.OnSetEnabled(false);
    volumeText_.OnSetVisible(false);
}

// Muting shows its text for the length of the volume countdown. Unmuting hides the text at once
// and stops the countdown, which would have nothing left to hide.
void MediaPlayerTemplate::ToggleMute() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w->OnGetMute()) {
        volumeText_.OnSetVisible(false);
        volumeTimer_.OnSetEnabled(false);
        w->OnSetMute(0);
        return;
    }
    volumeText_.OnSetString(S(Strings::SID_MUTE_FULL));
    volumeText_.OnSetVisible(true);
    // Off and on again, so that a countdown already running from a volume key starts afresh and
    // the mute text gets its full time.
    volumeTimer_.OnSetEnabled(false);
    volumeTimer_.OnSetEnabled(true);
    w->OnSetMute(1);
}

// A non-null warningBar_ means that a bar is up, so repeated MSG_NO_MEDIA_FILES messages do not
// stack bars.
void MediaPlayerTemplate::ShowWarningMessage() {
    if (warningBar_)
        return;
    auto* bar = JqNew<NonMenuSystem::DirectMessageBar>();
    bar->Initialize(nullptr);
    bar->OnSetBounds(JqNewRect(230, 390, 790, 452));
    bar->OnSetMessageInfo(S(Strings::SID_NO_APPLICABLE_MEDIA_FILES));
    bar->OnSetTimeOutValue(kWarningTime);
    bar->OnSetParent(this);
    bar->OnSetOnTimeOut(JqSlot<&MediaPlayerTemplate::WarningMessageTimeOutSlot>(this));
    warningBar_ = bar;
    bar->Open();
}

void MediaPlayerTemplate::RemoveWarningMessage() {
    if (!warningBar_)
        return;
    NonMenuSystem::DirectMessageBar* bar = warningBar_;
    // Cleared before the bar closes, so a call that comes back here during Close finds nothing to
    // remove.
    warningBar_ = nullptr;
    bar->Close();
}

// The flag is passed on as the message's parameter: callers here use 1 to show the circle and 0 to
// hide it. A negative flag is stored without a message.
void MediaPlayerTemplate::OnSetShowWaiting(int32_t flag) {
    ShowWaiting_ = flag;
    if (flag >= 0)
        Send(Constants::MSG_SHOW_WAITING_CIRCLE, flag, &NonMenuSystem::NonMenuSystem::JqClass);
}

// Playback is stopped before the browse request with -1, which stands in for a medium's index.
void MediaPlayerTemplate::ReleaseMedium() {
    Mw()->RequestStop();
    Mw()->RequestBrowseMedium(-1, MediaFilter);
}

// The way out when the browsed medium has vanished. The order of the last two messages matters:
// the notice follows MSG_CLEAR_ALL, so that it is not cleared along with the rest.
void MediaPlayerTemplate::ExitByDeviceRemoved() {
    ReleaseMedium();
    Mw()->Reset();
    Close();
    OnSetShowWaiting(0);
    MainApp::TheWrapper()->SetLastSource();
    Send(Constants::MSG_CLEAR_ALL, -1, nullptr);
    Send(Constants::MSG_SHOW_MESSAGE, kDeviceRemovedMessage, &NonMenuSystem::NonMenuSystem::JqClass);
}

// Leaves from any folder depth, on a close-all key or MSG_EXIT_MEDIA_STATE. The photo browser also
// resets the background music and switches its setting off, after the stop request for music still
// playing.
void MediaPlayerTemplate::LeaveMediaPlayer() {
    if (Mw()->BgmPlaying)
        Mw()->RequestBgmStop();
    ReleaseMedium();
    Mw()->Reset();
    if (IsPhotoBrowser(OnGetWinID())) {
        Mw()->BgmReset();
        MainApp::TheWrapper()->OnSetBackgroundMusicOnOff(0);
    }
    OnSetShowWaiting(0);
    Close();
    MainApp::TheWrapper()->SetLastSource();
}

// The way out by Exit when there is no folder above. Unlike LeaveMediaPlayer it does not reset the
// media wrapper, and it leaves the waiting circle alone because HandleKey has already hidden it.
void MediaPlayerTemplate::LeaveAtTopFolder() {
    if (Mw()->BgmPlaying)
        Mw()->RequestBgmStop();
    ReleaseMedium();
    MainApp::TheWrapper()->SetLastSource();
    if (IsPhotoBrowser(OnGetWinID())) {
        Mw()->BgmReset();
        MainApp::TheWrapper()->OnSetBackgroundMusicOnOff(0);
    }
    Close();
}

void MediaPlayerTemplate::DoItemActivate(XObject* item) {
    auto* row = JqCast<ListForm::MediaListItem>(item);
    Media::MediaItem* descriptor = row ? row->MediaItem : nullptr;
    if (!descriptor)
        return;
    if (descriptor->Type == Media::MediaItem::kFolder) {
        // The folder is only requested here; when its contents arrive, a DataListUpdateEvent makes
        // HandleEvent refresh the list again.
        Mw()->RequestBrowseFolder(descriptor->Uri, MediaFilter);
        OnSetShowWaiting(1);
        UpdateFolderInfo();
        UpdateMediaList();
        return;
    }
    // Posted, because the launch closes this view and should run after the key has been dealt
    // with. The slot reads the focused row anew instead of being given this one.
    JqPostSignal(JqSlot<&MediaPlayerTemplate::LaunchFullScreenPlayer>(this));
}

// MediaFilter picks the player. All checks come before Close, so with an unknown filter, no
// focused row or no menu system the browser simply stays open.
void MediaPlayerTemplate::LaunchFullScreenPlayer(XObject*) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    const XClass* target = MediaFilter == kPhotoFilter   ? &PhotoSingleView::JqClass
                           : MediaFilter == kMovieFilter ? &MovieFullScreenPlay::JqClass
                           : MediaFilter == kMusicFilter ? &MusicFullScreenPlay::JqClass
                                                         : nullptr;
    ListForm::MediaListItem* focus = GetFocusItem();
    if (!n || !target || !focus)
        return;
    auto* p = JqNew<SelectedParam>();
    p->ItemIndex = focus->OnGetDataIndex();
    p->PrevStateClass = OnGetPrevState();
    if (focus->MediaItem)
        p->Title = focus->MediaItem->Title;
    // The item is selected in the media wrapper before the state changes, so the player starts
    // with its selection in place. PrevClass below names this browser's actual class as the one to
    // come back to.
    Mw()->SelectMediaItem(p->ItemIndex);
    SubSystem::State* s = SubSystem::NewState(target, p);
    s->PrevClass = JqGetClass();
    Close();
    n->ChangeState(s);
}

// Closes first and in every case; without a previous state or a menu system nothing is opened
// afterwards.
void MediaPlayerTemplate::EnterPrevState(XObject*) {
    Close();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!OnGetPrevState() || !n)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    // Tells the previous state which kind of media was browsed, or -1 for a filter outside the
    // range. The test relies on the numeric order of the filter constants.
    ref->Value = MediaFilter >= kMusicFilter && MediaFilter <= kMovieFilter ? MediaFilter : -1;
    ref->Flag = 1;
    ref->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(OnGetPrevState(), ref);
    s->PrevClass = MainApp::TheWrapper()->MediaPrevStateClass;
    n->ChangeState(s);
}

// On gaining focus the help bar is posted, on losing it the bar is updated at once.
void MediaPlayerTemplate::HandleFocus(bool focused) {
    WidgetClass::HandleFocus(focused);
    if (focused)
        JqPostSignal(JqSlot<&MediaPlayerTemplate::UpdateHelpBar>(this));
    else
        ShowHelpBar();
}

void MediaPlayerTemplate::UpdateHelpBar(XObject*) {
    // Focus may have moved on between the post and this call, in which case the bar belongs to
    // another view.
    if (IsFocused())
        ShowHelpBar();
}

// The removed device's code is turned into a name and looked up as a whole component of the
// medium's URI, so pulling out another USB device leaves the browser open.
bool MediaPlayerTemplate::IsBrowsedUsbRemoved(const Events::StatusEvent* status) const {
    Media::MediumDevice* medium = Mw()->GetCurMedium();
    if (status->SubCode0 != 5 || !medium || medium->Type != Media::MediumDevice::kUsb)
        return false;
    return UriHasComponent(medium->Uri, Media::MediaWrapper::ConvertRemovableCode(status->SubCode2));
}

bool MediaPlayerTemplate::IsBrowsedServerGone(const Media::ServerEvent* event) const {
    Media::MediumDevice* medium = Mw()->GetCurMedium();
    return event->Code == 0 && medium && UriHasComponent(medium->Uri, event->Name);
}

// Returning this means the key is used up. The keys that leave the browser break out of the switch
// instead, so the base class still gets them after the view has closed.
XObject* MediaPlayerTemplate::HandleKey(int32_t code, Core::Event* event) {
    switch (code) {
    case Core::KeyCode::Ok:
        DoItemActivate(GetFocusItem());
        return this;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        LeaveMediaPlayer();
        break;
    case Core::KeyCode::Exit:
        // Hidden before going up, as a folder request may still have the circle on screen.
        OnSetShowWaiting(0);
        if (Mw()->BrowsePreviousFolder()) {
            UpdateFolderInfo();
            UpdateMediaList();
            // The warning was about the folder just left.
            RemoveWarningMessage();
            return this;
        }
        LeaveAtTopFolder();
        break;
    case Core::KeyCode::VolumeUp:
    case Core::KeyCode::VolumeDown:
        UpdateVolume(code);
        volumeTimer_.OnSetEnabled(false);
        volumeTimer_.OnSetEnabled(true);
        return this;
    case Core::KeyCode::Mute:
        ToggleMute();
        return this;
    default: break;
    }
    return WidgetClass::HandleEvent(event);
}

// Released keys go straight to the base class, so one press acts once. Most of the other events
// are used up here even when they change nothing.
XObject* MediaPlayerTemplate::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event)) {
        if (!key->Down)
            return WidgetClass::HandleEvent(event);
        return HandleKey(key->Code, event);
    }
    const bool onServer = Mw()->GetCurMediumType() == Media::MediumDevice::kServer;
    if (JqCast<Media::DataListUpdateEvent>(event)) {
        UpdateMediaList();
        return this;
    }
    if (JqCast<Events::NetworkInterfaceDownEvent>(event)) {
        // Losing the network ends the browsing of a server; a USB medium does not need it and
        // stays open.
        if (onServer)
            ExitByDeviceRemoved();
        return this;
    }
    if (JqCast<Events::NetworkInterfaceUpEvent>(event))
        return this;
    if (auto* net = JqCast<Media::NetworkEvent>(event)) {
        if (net->Code != 0 && onServer)
            ExitByDeviceRemoved();
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        if (status->Code == 18 && IsBrowsedUsbRemoved(status))
            ExitByDeviceRemoved();
        return this;
    }
    if (auto* server = JqCast<Media::ServerEvent>(event)) {
        if (IsBrowsedServerGone(server))
            ExitByDeviceRemoved();
        return this;
    }
    if (JqCast<Events::HGL_EVENT_STANDBY>(event)) {
        // Standby lets go of the medium but does not close the view here, and the event travels on
        // to the base class.
        ReleaseMedium();
        Mw()->Reset();
    }
    return WidgetClass::HandleEvent(event);
}

void MediaPlayerTemplate::HandleMessage(Structures::Message* message) {
    WidgetClass::HandleMessage(message);
    switch (message->MessageId) {
    case Constants::MSG_NO_MEDIA_FILES: ShowWarningMessage(); break;
    case Constants::MSG_MM_STATUS_INFO:
        // A status that comes as a message is handed to HandleEvent for code 27 alone; other codes
        // are ignored on this route.
        if (auto* status = JqCast<Events::StatusEvent>(message->MessageData); status && status->Code == 27)
            HandleEvent(status);
        break;
    case Constants::MSG_EXIT_MEDIA_STATE:
        // Acts as a pressed CloseAll key, so the exit takes the same path through HandleKey and
        // LeaveMediaPlayer. It must count as pressed, since released keys skip HandleKey.
        HandleEvent(JqNew<Core::KeyEvent>()->Initialize(Core::KeyCode::CloseAll, true));
        break;
    default: break;
    }
}

} // namespace MediaPlayer
