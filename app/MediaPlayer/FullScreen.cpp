/*
 * Carries the full-screen players from opening to leaving. Initialize takes over the source,
 * registers for messages and sets open_; the ways out go through Close, which runs CloseParts once
 * per opening. HandleEvent sorts keys, renderer status, network changes and removed media, and the
 * film and music template looks at playback keys and status codes before passing the rest down to
 * it. IsDMR separates the renderer screens, which are driven from outside and return to the last
 * source, from players that were started by a browser and return to it.
 */
#include "app/MediaPlayer/FullScreen.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/MediaPlayer/Browser.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::MediaPlayerFullScreenTemplate, "MediaPlayer::MediaPlayerFullScreenTemplate")
JQ_CLASS_TABLE(MediaPlayer::MovieMusicFullPlayTemplate, "MediaPlayer::MovieMusicFullPlayTemplate")

namespace MediaPlayer {

namespace {

constexpr XRect kMessageBarBounds{230, 390, 790, 452};

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
Media::MediaWrapper* MW() {
    return Media::TheWrapper();
}
SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

// Labels start hidden with a provisional text; Show3DInfo sets the real one and shows them.
void SetUpLabel(SkinBin::Button& b, XRect bounds, const XStringVariant& text) {
    b.OnSetBounds(bounds);
    b.OnSetTextFont(JqLoadResource<Resources::Font>(&Fonts::BannerDescription));
    b.OnSetTextColor(Colors::BannerDescription);
    b.OnSetBackgroundBitmap(Bmp(Bitmaps::MediaPlayerMediaPlayerBannerBackground));
    b.OnSetText(Sid(text));
    b.OnSetVisible(false);
}

// A missing wrapper counts as series 0 and gives false, so a caller that got true may use the
// wrapper without another null check.
bool SeriesHas3D(SkinBin::Wrapper* w) {
    const int32_t series = w ? w->OnGetSeriesType() : 0;
    return series == 2 || series == 3;
}

// The bar is not opened here: callers set its time-out and slot first and then call Open.
NonMenuSystem::DirectMessageBar* NewBar(Core::Group* parent, const XStringVariant& text) {
    auto* bar = JqNew<NonMenuSystem::DirectMessageBar>();
    bar->OnSetBounds(kMessageBarBounds);
    bar->OnSetMessageInfo(Sid(text));
    bar->OnSetParent(parent);
    return bar;
}

// Takes the pointer by reference and clears it, so closing twice, or closing a bar that was never
// made, does nothing.
void CloseBar(NonMenuSystem::DirectMessageBar*& bar) {
    if (bar)
        bar->Close();
    bar = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MediaPlayerFullScreenTemplate

MediaPlayerFullScreenTemplate::MediaPlayerFullScreenTemplate(XObject* owner, intptr_t arg)
    : WidgetClass(owner, arg) {
    Add(&threeDState_, 0);
    Add(&threeDFormat_, 0);
    // The film and music template starts this timer on the PageUp key; its slot tells a lone press
    // from a quick repeat.
    keyPressTimer_.OnSetBegin(2000);
    keyPressTimer_.OnSetPeriod(0);
    keyPressTimer_.OnSetEnabled(false);
    keyPressTimer_.OnSetOnTrigger(JqSlot<&MediaPlayerFullScreenTemplate::KeyPressTimerSlot>(this));
    SetUpLabel(threeDState_, JqNewRect(30, 38, 110, 58), Strings::SID_3D_TO_2D);
    SetUpLabel(threeDFormat_, JqNewRect(30, 61, 130, 81), Strings::SID_TOP_AND_BOTTOM);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(JqNewPoint(0, 0));
    OnSetLayer(1);
    OnSetPreemptiveFocus(true);
    OnSetFocusOnOpen(true);
    OnSetTimeOutValue(0);
    OnSetOnTimeOut(XSlot{});
    Background()->OnSetColor(Colors::Black);
    Background()->OnSetVisible(true);
}

void MediaPlayerFullScreenTemplate::Mark() {
    JqMarkObject(&playbackInfo_);
    JqMarkObject(&keyPressTimer_);
    JqMarkObject(DmrStartMsg);
    JqMarkObject(PlaybackWarnMsg);
    WidgetClass::Mark();
}

// Makes a key-down event, so that a time-out or a message can leave the player along the same path
// as a real key.
Core::KeyEvent* MediaPlayerFullScreenTemplate::NewKey(int32_t code) {
    return JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true);
}

void MediaPlayerFullScreenTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    SkinBin::Wrapper* w = W();
    if (w && w->GetCurrentSource(0) != w->GetExtSourceId())
        w->SetSource(0, w->GetExtSourceId());
    MainApp::TheMessageAgent()->Register(this);
    open_ = true;
    // Without a SelectedParam the values from an earlier opening stay. ItemIndex starts as the
    // launched row, but the Exit key changes it to the item playing by then.
    if (auto* launch = JqCast<SelectedParam>(param ? param->Data : nullptr)) {
        launchIndex_ = launch->ItemIndex;
        ItemIndex = launch->ItemIndex;
        BrowserPrevState = launch->PrevStateClass;
    }
    if (w)
        w->OnSetIsInDmrPlay(IsDMR);
    OnSetTimeOutValue(0);
    if (IsDMR) {
        if (OnGetNonMenuSystem())
            OnGetNonMenuSystem()->ClearAll();
        // Sets what will happen, not when: the time-out value is 0 until the renderer reports a
        // stop, and HandleRendererEvent then sets 3000.
        OnSetOnTimeOut(JqSlot<&MediaPlayerFullScreenTemplate::ExitDMR>(this));
        ShowDmrStartMsg();
    } else {
        OnSetOnTimeOut(XSlot{});
    }
    // The waiting circle stays until a playback status or one of the exits sends 0.
    OnSetShowWaiting(1);
}

void MediaPlayerFullScreenTemplate::Close() {
    // A second close (the exit key closes, then the walk back closes again) must not undo
    // another holder's state.
    if (!open_) {
        WidgetClass::Close();
        return;
    }
    // Cleared before the base closes, so that a close arriving from inside it does not run
    // CloseParts again.
    open_ = false;
    WidgetClass::Close();
    CloseParts();
}

// Undoes what Initialize and playback set up, and is overridden by the film and music template to
// add its own parts. Close runs it only while open_ is set, so the UnRegister here matches the
// Register in Initialize.
void MediaPlayerFullScreenTemplate::CloseParts() {
    if (SkinBin::Wrapper* w = W())
        w->OnSetIsInDmrPlay(false);
    keyPressTimer_.OnSetEnabled(false);
    if (IsDMR)
        RemoveDmrStartMsg();
    RemovePlaybackWarnMsg();
    MainApp::TheMessageAgent()->UnRegister(this);
    // Asked while 3D may still be on; the Exit key calls Exit3DMode only after Close for this
    // reason.
    if (Is3DMode())
        if (SkinBin::Wrapper* w = W())
            w->Clear3DLockTimer();
}

void MediaPlayerFullScreenTemplate::EnterPrevState(XObject*) {
    Close();
    const XClass* prev = OnGetPrevState();
    if (!prev || !OnGetNonMenuSystem())
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    // Tells the browser which row to return to.
    p->Value = ItemIndex;
    p->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(prev, p);
    // Restores the screen that the browser itself had been opened from, as received in the
    // SelectedParam. A renderer screen was not launched by a browser and skips this.
    if (BrowserPrevState && !IsDMR)
        s->PrevClass = BrowserPrevState;
    OnGetNonMenuSystem()->ChangeState(s);
}

// 1 shows the waiting circle and 0 removes it. A negative value is stored but not sent.
void MediaPlayerFullScreenTemplate::OnSetShowWaiting(int32_t value) {
    ShowWaiting = value;
    if (value >= 0)
        MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_WAITING_CIRCLE,
                                         &NonMenuSystem::NonMenuSystem::JqClass, nullptr, value);
}

void MediaPlayerFullScreenTemplate::ShowPlaybackWarnMsg() {
    // A bar that still has an owner group is on screen, so no second one is opened. A pointer to a
    // bar without an owner does not block a new one.
    if (PlaybackWarnMsg && PlaybackWarnMsg->OwnerGroup())
        return;
    PlaybackWarnMsg = NewBar(this, Strings::SID_UNSUPPORTED_FILE);
    PlaybackWarnMsg->OnSetOnTimeOut(JqSlot<&MediaPlayerFullScreenTemplate::WarningMsgTimeOutSlot>(this));
    PlaybackWarnMsg->OnSetTimeOutValue(2000);
    PlaybackWarnMsg->Open();
}

void MediaPlayerFullScreenTemplate::RemovePlaybackWarnMsg() {
    CloseBar(PlaybackWarnMsg);
}

void MediaPlayerFullScreenTemplate::ShowDmrStartMsg() {
    if (DmrStartMsg && DmrStartMsg->OwnerGroup())
        return;
    DmrStartMsg = NewBar(this, Strings::SID_DLNA_DMR_STARTING);
    // This bar has no time-out of its own: it stays until playback reports a status or the screen
    // closes.
    DmrStartMsg->OnSetOnTimeOut(XSlot{});
    DmrStartMsg->IconView()->OnSetVisible(false);
    DmrStartMsg->Open();
}

void MediaPlayerFullScreenTemplate::RemoveDmrStartMsg() {
    CloseBar(DmrStartMsg);
}

void MediaPlayerFullScreenTemplate::WarningMsgTimeOutSlot(XObject*) {
    RemovePlaybackWarnMsg();
}

// Not a plain getter: it refreshes the 3D state first, so the answer reflects the present display.
// The wrapper cannot be null past the series check.
bool MediaPlayerFullScreenTemplate::Is3DMode() {
    SkinBin::Wrapper* w = W();
    if (!SeriesHas3D(w))
        return false;
    w->Setup3D.RefreshState();
    return w->Setup3D.Is3DDisplay();
}

void MediaPlayerFullScreenTemplate::Exit3DMode() {
    if (!Is3DMode())
        return;
    // Is3DMode was true, so the wrapper exists. If the status cannot be read, or the display value
    // is not 2, the 3D set-up is left alone.
    SkinBin::Setup3D& s = W()->Setup3D;
    int32_t input = 0, mode = 0, display = 0;
    if (s.ReadVideoStatus(input, mode, display) && display == 2) {
        s.SetMode(1);
        s.SetOutput(false);
    }
}

void MediaPlayerFullScreenTemplate::Show3DInfo(bool show) {
    SkinBin::Wrapper* w = W();
    if (!show || !SeriesHas3D(w)) {
        threeDState_.OnSetVisible(false);
        threeDFormat_.OnSetVisible(false);
        return;
    }
    // Uses the stored state as it is; unlike Is3DMode, nothing is refreshed here.
    const SkinBin::Setup3D& s = w->Setup3D;
    switch (s.Display) {
    case SkinBin::Setup3D_State_2Dto3D:
        threeDState_.OnSetText(Sid(Strings::SID_2D_TO_3D));
        break;
    case SkinBin::Setup3D_State_3Dto2D:
        threeDState_.OnSetText(Sid(Strings::SID_3D_TO_2D));
        break;
    case SkinBin::Setup3D_State_3D:
        threeDState_.OnSetText(Sid(Strings::SID_3D));
        break;
    default:
        threeDState_.OnSetText(Sid(Strings::SID_2D));
        break;
    }
    // In any other state both labels stay hidden, even though the 2D text has just been set.
    const bool shown = s.Display == SkinBin::Setup3D_State_2Dto3D ||
                       s.Display == SkinBin::Setup3D_State_3Dto2D || s.Display == SkinBin::Setup3D_State_3D;
    threeDState_.OnSetVisible(shown);
    threeDFormat_.OnSetVisible(shown);
    if (!shown)
        return;
    switch (s.Mode) {
    case 2:
        threeDFormat_.OnSetText(Sid(Strings::SID_SIDE_BY_SIDE));
        break;
    case 3:
        threeDFormat_.OnSetText(Sid(Strings::SID_TOP_AND_BOTTOM));
        break;
    case 5:
    case 6:
        threeDFormat_.OnSetText(Sid(Strings::SID_FRAME_PACKING));
        break;
    // An unlisted mode hides the format label again. State 3D with mode 2 shows both labels, while
    // with mode 4 only the state label remains.
    default:
        threeDFormat_.OnSetText(nullptr);
        threeDFormat_.OnSetVisible(false);
        break;
    }
}

// For the ways out that give up the medium altogether. The Exit key does not use it, since the
// viewer goes back to the browser. Playback is stopped before the browse request and the reset.
void MediaPlayerFullScreenTemplate::StopAndResetBrowse() {
    Media::MediaWrapper* m = MW();
    m->RequestStop();
    m->RequestBrowseMedium(-1, MediaFilter);
    m->Reset();
}

void MediaPlayerFullScreenTemplate::ExitByDeviceRemoved() {
    StopAndResetBrowse();
    Close();
    OnSetShowWaiting(0);
    if (SkinBin::Wrapper* w = W())
        w->SetLastSource();
    // Clears the screen before the message is sent; the other way round the clearing could remove
    // the message too.
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
    MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass,
                                     nullptr, 21);
}

// Runs when the time-out set after a renderer stop expires without new playback. There is no
// browser to go back to, so the set returns to its last source.
void MediaPlayerFullScreenTemplate::ExitDMR(XObject*) {
    OnSetShowWaiting(0);
    Close();
    MW()->Reset();
    if (OnGetNonMenuSystem())
        OnGetNonMenuSystem()->ClearAll();
    if (SkinBin::Wrapper* w = W())
        w->SetLastSource();
    JqTrace("%s", u"ExitDMR is clalled");
}

XObject* MediaPlayerFullScreenTemplate::HandleKey(Core::KeyEvent* key) {
    Media::MediaWrapper* m = MW();
    switch (key->Code) {
    case Core::KeyCode::Exit: {
        // Read before the stop request, while the wrapper still has a current item. An item with
        // Index 4 gives ItemIndex 5, and no item gives -1; EnterPrevState passes the number to the
        // browser.
        Media::MediaItem* current = m->GetPlaylistCurrent();
        ItemIndex = current ? current->Index + 1 : -1;
        // Background music plays on through Exit; the close-all keys below stop it.
        if (!m->BgmPlaying)
            m->RequestStop();
        OnSetShowWaiting(0);
        Close();
        // Has to follow Close: CloseParts clears the 3D lock timer only if Is3DMode still holds.
        Exit3DMode();
        if (!IsDMR)
            return WidgetClass::HandleEvent(key);
        if (SkinBin::Wrapper* w = W())
            w->SetLastSource();
        m->Reset();
        if (OnGetNonMenuSystem())
            JqPostSignal(JqSlot<&WidgetClass::ClearAll>(this));
        return this;
    }
    case Core::KeyCode::CloseAll:
    case Core::KeyCode::CloseAllAlt:
        if (m->BgmPlaying)
            m->RequestBgmStop();
        StopAndResetBrowse();
        // Only the photo view resets the background music and switches its setting off; the other
        // players leave the setting as it is.
        if (OnGetWinID() == WinIDs::WIN_ID_PhotoSingleView) {
            m->BgmReset();
            if (SkinBin::Wrapper* w = W())
                w->OnSetBackgroundMusicOnOff(0);
        }
        OnSetShowWaiting(0);
        Close();
        if (SkinBin::Wrapper* w = W())
            w->SetLastSource();
        return WidgetClass::HandleEvent(key);
    default:
        return WidgetClass::HandleEvent(key);
    }
}

// Answers the renderer's reports: code 3 brings an item of some kind, codes 4 and 5 a stop.
// HandleEvent calls it only on a renderer screen with a menu system, so the latter is not checked
// again.
XObject* MediaPlayerFullScreenTemplate::HandleRendererEvent(Events::DMRStatusEvent* event) {
    switch (event->Code2) {
    case 3: {
        OnSetShowWaiting(0);
        // Cancels the exit that an earlier stop report had started.
        OnSetTimeOutValue(0);
        const uint16_t kind = event->Code1;
        // Kind 10 belongs to the photo screen, 11 to the film screen and 7 to the music screen. An
        // item of the same kind stays here; a film (11) reported to the photo screen opens
        // MovieFullScreenPlayDMR. Other kinds are ignored.
        const bool same = (MediaFilter == kPhotoFilter && kind == 10) ||
                          (MediaFilter == kMovieFilter && kind == 11) ||
                          (MediaFilter == kMusicFilter && kind == 7);
        if (same || MediaFilter < kMusicFilter || MediaFilter > kMovieFilter)
            return this;
        const XClass* next = kind == 10   ? &PhotoSingleViewDMR::JqClass
                             : kind == 11 ? &MovieFullScreenPlayDMR::JqClass
                             : kind == 7  ? &MusicFullScreenPlayDMR::JqClass
                                          : nullptr;
        if (!next)
            return this;
        JqTrace("%s%$", u"DMR change to ", next);
        // The renderer screen of the new kind takes over from this one.
        NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
        Close();
        n->ChangeState(SubSystem::NewState(next));
        return this;
    }
    case 4:
    case 5:
        JqTrace("%s", u"DMR Stop requested");
        OnSetShowWaiting(1);
        // Gives the sender three seconds to start something else. A code 3 in that time sets the
        // time-out back to 0; otherwise ExitDMR runs.
        OnSetTimeOutValue(3000);
        return this;
    default:
        return this;
    }
}

XObject* MediaPlayerFullScreenTemplate::HandleRemoval(Events::StatusEvent* event) {
    Media::MediaWrapper* m = MW();
    Media::MediumDevice* medium = m->GetCurMedium();
    // Only a removal report while a USB medium is playing matters; other status events that get
    // this far are consumed without effect.
    if (event->Code != 18 || event->SubCode0 != 5 || !medium || medium->Type != Media::MediumDevice::kUsb)
        return this;
    // Only the low 16 bits are passed on: 0x00020003 becomes 3.
    XString name = Media::MediaWrapper::ConvertRemovableCode(event->SubCode2 & 0xFFFF);
    // Only the medium that is playing: another stick going away leaves the player alone.
    if (name && UriHasComponent(medium->Uri, name))
        ExitByDeviceRemoved();
    return this;
}

// The order of the checks matters. Key presses go first, renderer reports count only on a renderer
// screen, and what no branch claims falls through to the widget class. The film and music template
// calls this for whatever it does not handle itself.
XObject* MediaPlayerFullScreenTemplate::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down)
        return HandleKey(key);
    Media::MediaWrapper* m = MW();
    if (auto* dmr = JqCast<Events::DMRStatusEvent>(event); dmr && IsDMR && OnGetNonMenuSystem())
        return HandleRendererEvent(dmr);
    auto* net = JqCast<Media::NetworkEvent>(event);
    if (JqCast<Events::NetworkInterfaceDownEvent>(event) || (net && net->Code != 0)) {
        // Losing the network ends playback from a server; playback from a local medium goes on.
        if (m->GetCurMediumType() == Media::MediumDevice::kServer)
            ExitByDeviceRemoved();
        return this;
    }
    // A network event that gets here has code 0 and is consumed like an interface coming up.
    if (JqCast<Events::NetworkInterfaceUpEvent>(event) || net)
        return this;
    if (auto* status = JqCast<Events::StatusEvent>(event))
        return HandleRemoval(status);
    if (auto* server = JqCast<Media::ServerEvent>(event)) {
        Media::MediumDevice* medium = m->GetCurMedium();
        // The vanished server is compared with both the name and the address of the medium being
        // played. An empty name is ruled out first, since it would equal an empty field of the
        // medium.
        if (server->Code == 0 && medium && JqGetStringLength(server->Name) &&
            (JqCompString(server->Name, medium->Name) == 0 || JqCompString(server->Name, medium->Uri) == 0))
            ExitByDeviceRemoved();
        return this;
    }
    if (JqCast<Events::HGL_EVENT_STANDBY>(event)) {
        // Playback is stopped and the player closed before the widget class sees the standby
        // event.
        StopAndResetBrowse();
        Close();
        return WidgetClass::HandleEvent(event);
    }
    return WidgetClass::HandleEvent(event);
}

void MediaPlayerFullScreenTemplate::HandleMessage(Structures::Message* message) {
    WidgetClass::HandleMessage(message);
    if (!message)
        return;
    if (message->MessageId == Constants::MSG_MM_STATUS_INFO) {
        // Status code 27 can also arrive as a message; it is fed back through HandleEvent, so a
        // subclass treats it like the event.
        if (auto* status = JqCast<Events::StatusEvent>(message->MessageData); status && status->Code == 27)
            HandleEvent(status);
    } else if (message->MessageId == Constants::MSG_EXIT_MEDIA_STATE) {
        HandleEvent(NewKey(Core::KeyCode::CloseAll));
    }
}

// ---------------------------------------------------------------------------------------------
// MovieMusicFullPlayTemplate

MovieMusicFullPlayTemplate::MovieMusicFullPlayTemplate(XObject* owner, intptr_t arg)
    : MediaPlayerFullScreenTemplate(owner, arg) {
    // Begins at 0 and repeats every 200 ms, so the first tick comes almost at once;
    // SeekDownKeyTimerSlot lets it pass and acts on the next.
    seekTimer_.OnSetBegin(0);
    seekTimer_.OnSetPeriod(200);
    seekTimer_.OnSetEnabled(false);
    seekTimer_.OnSetOnTrigger(JqSlot<&MovieMusicFullPlayTemplate::SeekDownKeyTimerSlot>(this));
    warningTimer_.OnSetBegin(500);
    warningTimer_.OnSetPeriod(0);
    warningTimer_.OnSetEnabled(false);
    warningTimer_.OnSetOnTrigger(JqSlot<&MovieMusicFullPlayTemplate::ShowWarningMsg>(this));
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
}

void MovieMusicFullPlayTemplate::Mark() {
    JqMarkObject(Banner);
    JqMarkObject(&seekTimer_);
    JqMarkObject(&warningTimer_);
    MediaPlayerFullScreenTemplate::Mark();
}

bool MovieMusicFullPlayTemplate::BannerVisible() const {
    return Banner && Banner->OnGetVisible();
}

void MovieMusicFullPlayTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerFullScreenTemplate::Initialize(param);
    if (OnGetNonMenuSystem())
        OnGetNonMenuSystem()->ClearHelpBar();
    if (SkinBin::Wrapper* w = W())
        w->StartAnimation();
    // A renderer screen does not start playback itself, and a negative launch index means that no
    // row was given.
    if (!IsDMR && LaunchIndex() >= 0 && (MediaFilter == kMusicFilter || MediaFilter == kMovieFilter)) {
        if (Media::MediaItem* item = MW()->GetMediaItem(LaunchIndex())) {
            MW()->RequestPlay(item, 5);
            ApplyRepeatChange();
        }
    }
    if (!IsDMR) {
        // Replaces the empty slot from the base. The value 0 keeps the time-out off until it is
        // set to something else.
        OnSetOnTimeOut(JqSlot<&MovieMusicFullPlayTemplate::ExitByTimeout>(this));
        OnSetTimeOutValue(0);
    }
}

// The caller names the banner class. An object that is not a MovieMusicFullViewBanner leaves
// Banner null, which is why the other methods test it before use.
void MovieMusicFullPlayTemplate::OpenBanner(const XClass* cls) {
    Banner = JqCast<MovieMusicFullViewBanner>(JqNewObjectIndirect(cls, 0));
    if (Banner)
        Banner->OpenOver(this);
}

void MovieMusicFullPlayTemplate::CloseParts() {
    MediaPlayerFullScreenTemplate::CloseParts();
    if (Banner)
        Banner->Close();
    if (SkinBin::Wrapper* w = W())
        w->StopAnimation();
    // A warning still waiting for its delay must not open over a closed player.
    warningTimer_.OnSetEnabled(false);
}

// Gives the same mode to the wrapper and the banner, so that what is shown matches what is played.
void MovieMusicFullPlayTemplate::ApplyRepeatChange() {
    const uint16_t mode = GetRepeatMode();
    MW()->SetRepeatMode(mode);
    if (Banner)
        Banner->OnSetRepeatMode(mode);
}

// Runs once PageUp has been left alone for two seconds: the next press then restarts the current
// item and does not step back.
void MovieMusicFullPlayTemplate::KeyPressTimerSlot(XObject*) {
    PrevKeyReady = true;
}

void MovieMusicFullPlayTemplate::Exit3DMode() {
    MediaPlayerFullScreenTemplate::Exit3DMode();
    if (BannerVisible())
        Show3DInfo(false);
}

// Switching off and on starts the 500 ms anew, so a burst of refused files gives one warning after
// the last of them.
void MovieMusicFullPlayTemplate::RestartWarningTimer(XObject*) {
    warningTimer_.OnSetEnabled(false);
    warningTimer_.OnSetEnabled(true);
}

void MovieMusicFullPlayTemplate::ShowWarningMsg(XObject*) {
    ShowPlaybackWarnMsg();
}

void MovieMusicFullPlayTemplate::UpdateBanner() {
    if (!Banner)
        return;
    const uint32_t total = Banner->Info()->Info.TotalTime;
    // A length of zero would be a division by zero below.
    if (total == 0)
        return;
    // The product is formed in 64 bits, because SeekTime * 100 can exceed 32. A SeekTime of 30 in
    // a total of 120 gives 25.
    Banner->ProgressBar()->OnSetValue(int32_t(uint64_t(SeekTime) * 100 / total));
    Banner->ElapsedText()->OnSetString(Overlay::FormatTime(SeekTime));
}

void MovieMusicFullPlayTemplate::SeekDownKeyTimerSlot(XObject*) {
    // The first tick only arms the seek and the second sends it. Afterwards the step is back to 1,
    // so the next round of presses starts small again.
    if (!SeekArmed) {
        SeekArmed = true;
        return;
    }
    seekTimer_.OnSetEnabled(false);
    SeekStep = 1;
    MW()->RequestSeek(int32_t(SeekTime));
    if (Banner)
        Banner->GetPlaybackInfo();
    SeekArmed = false;
}

void MovieMusicFullPlayTemplate::ExitByTimeout(XObject*) {
    HandleEvent(NewKey(Core::KeyCode::Exit));
}

// Handles playback keys with or without a banner: the small helpers below skip a null one. Keys
// that are not listed go on to the base.
XObject* MovieMusicFullPlayTemplate::HandleKey(Core::KeyEvent* key) {
    MovieMusicFullViewBanner* b = Banner;
    Media::MediaWrapper* m = MW();
    auto show = [b] {
        if (b)
            b->OnSetVisible(true);
    };
    auto hideSpeed = [b] {
        if (b)
            b->SpeedText()->OnSetVisible(false);
    };
    auto timeOut = [b](int32_t ms) {
        if (b)
            b->ChangeTimeOut(ms);
    };
    // Without a banner the state is 0, which none of the branches using b directly accept; this is
    // what makes their missing null checks correct.
    const uint16_t nav = b ? b->NavStatus : 0;
    switch (key->Code) {
    case Core::KeyCode::Ok:
    case Core::KeyCode::Play:
        if (nav == 2 || nav == 3 || nav == 4) {
            m->RequestResume();
            b->OnSetNavStatus(1);
            // States 3 and 4 may have a speed text on show, which must go when normal play
            // resumes.
            if (nav != 2)
                hideSpeed();
            show();
        }
        timeOut(8000);
        return this;
    case Core::KeyCode::Left:
    case Core::KeyCode::Right: {
        // The arrows seek only in state 2; in any other state they go to the base.
        if (nav != 2)
            return MediaPlayerFullScreenTemplate::HandleEvent(key);
        seekTimer_.OnSetEnabled(false);
        seekTimer_.OnSetEnabled(true);
        const int64_t elapsed = b->Info()->Info.ElapsedTime;
        // Signed 64-bit values let a target before the start become negative instead of wrapping.
        // With ElapsedTime 2, Left gives 1, then 0, and then -1, which is refused and leaves
        // SeekTime and the step alone. The step grows with each accepted press while ElapsedTime
        // stays as last read.
        const int64_t target = key->Code == Core::KeyCode::Left ? elapsed - SeekStep : elapsed + SeekStep;
        if (key->Code == Core::KeyCode::Left ? target >= 0 : target <= int64_t(b->Info()->Info.TotalTime)) {
            SeekTime = uint32_t(target);
            ++SeekStep;
            UpdateBanner();
        }
        timeOut(4000);
        show();
        return this;
    }
    case Core::KeyCode::PageUp:
        if (IsDMR)
            return this;
        if (b && b->RepeatMode == 7) {
            m->RequestRestart();
        } else {
            // After a quiet spell the first press restarts the item; another within two seconds
            // goes to the previous one, unless this is the first in the playlist and the repeat
            // mode is not 2. Mode 7 always restarts.
            if (PrevKeyReady) {
                PrevKeyReady = false;
                m->RequestRestart();
            } else if (m->GetPlaylistCurUID() > 0 || (b && b->RepeatMode == 2)) {
                m->RequestPrevious();
                if (b)
                    b->OnSetNavStatus(10);
            } else {
                m->RequestRestart();
            }
            // Each press starts the two seconds again, so a run of quick presses keeps stepping
            // back.
            KeyPressTimer()->OnSetEnabled(false);
            KeyPressTimer()->OnSetEnabled(true);
        }
        timeOut(4000);
        hideSpeed();
        show();
        OnSetTimeOutValue(0);
        return this;
    case Core::KeyCode::PageDown:
        if (IsDMR)
            return this;
        m->RequestNext();
        if (b)
            b->OnSetNavStatus(12);
        timeOut(4000);
        hideSpeed();
        show();
        OnSetTimeOutValue(0);
        return this;
    case Core::KeyCode::Pause:
        show();
        hideSpeed();
        m->RequestPause();
        timeOut(4000);
        return this;
    case Core::KeyCode::Stop:
        // Stop leaves the player exactly as Exit does, remembered row included.
        return MediaPlayerFullScreenTemplate::HandleEvent(NewKey(Core::KeyCode::Exit));
    case Core::KeyCode::ScrollUp:
    case Core::KeyCode::ScrollDown:
        if (key->Code == Core::KeyCode::ScrollUp)
            m->RequestRewind();
        else
            m->RequestFastForward();
        // Time-out 0 goes with winding, and the Info key below ignores a banner with that value.
        timeOut(0);
        show();
        return this;
    case Core::KeyCode::Info:
        if (!b || b->OnGetTimeOutValue() == 0)
            return this;
        b->OnSetVisible(!b->OnGetVisible());
        if (b->OnGetVisible()) {
            // A banner called up on purpose gets a minute, and the other pop-ups are cleared to
            // make room.
            b->ChangeTimeOut(60000);
            if (OnGetNonMenuSystem())
                JqPostSignal(JqSlot<&WidgetClass::ClearAll>(this));
        }
        return this;
    default:
        return MediaPlayerFullScreenTemplate::HandleEvent(key);
    }
}

// Translates the player's status codes into banner, waiting circle and warning changes. Codes that
// are not listed go to the base, which is how a removal (18) reaches HandleRemoval.
XObject* MovieMusicFullPlayTemplate::HandleStatus(Events::StatusEvent* event) {
    MovieMusicFullViewBanner* b = Banner;
    switch (event->Code) {
    case 1:
        JqTrace("%s%i%i%i%i", u">>>>> Prohibited Event:", event->SubCode0, event->SubCode1, event->SubCode2,
                event->SubCode3);
        // The warning comes only after a delay, which code 3 or 27 cancels if playback gets going
        // after all.
        JqPostSignal(JqSlot<&MovieMusicFullPlayTemplate::RestartWarningTimer>(this));
        if (b)
            b->RefreshBannerInfo();
        return this;
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 29:
        OnSetShowWaiting(0);
        if (b) {
            if (event->Code == 2)
                b->GetPlaybackInfo();
            else
                b->RefreshBannerInfo();
        }
        // The first playback status on a renderer screen swaps the starting message for the
        // banner. The owner group shows whether the message is still up.
        if (IsDMR && DmrStartBar() && DmrStartBar()->OwnerGroup()) {
            if (b)
                b->OnSetVisible(true);
            RemoveDmrStartMsg();
        }
        if (event->Code == 3) {
            warningTimer_.OnSetEnabled(false);
            RemovePlaybackWarnMsg();
            // Stops the countdown that a stop report had begun, so ExitDMR does not interrupt the
            // new item.
            if (IsDMR)
                OnSetTimeOutValue(0);
        }
        return this;
    case 4:
    case 5:
        return this;
    case 27:
        // In state 2 only the playback figures are read again; the banner is not refreshed and a
        // warning is left in place.
        if (b && b->NavStatus == 2) {
            b->GetPlaybackInfo();
            return this;
        }
        if (b)
            b->RefreshBannerInfo();
        warningTimer_.OnSetEnabled(false);
        RemovePlaybackWarnMsg();
        return this;
    default:
        return MediaPlayerFullScreenTemplate::HandleEvent(event);
    }
}

XObject* MovieMusicFullPlayTemplate::HandleEvent(Core::Event* event) {
    // Depends on the order of the key codes: Power and those above it go to the base, as do status
    // codes from 30 up.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down && key->Code < Core::KeyCode::Power)
        return HandleKey(key);
    if (auto* status = JqCast<Events::StatusEvent>(event); status && status->Code < 30)
        return HandleStatus(status);
    return MediaPlayerFullScreenTemplate::HandleEvent(event);
}

void MovieMusicFullPlayTemplate::HandleMessage(Structures::Message* message) {
    MediaPlayerFullScreenTemplate::HandleMessage(message);
    if (!message)
        return;
    // The 3D labels accompany the banner: without a visible banner, or with a parameter other than
    // 1, this hides them.
    if (message->MessageId == Constants::MSG_3D_STARTED)
        Show3DInfo(message->MessageParam == 1 && BannerVisible());
    else if (message->MessageId == Constants::MSG_APPLY_REPEAT)
        ApplyRepeatChange();
}

} // namespace MediaPlayer
