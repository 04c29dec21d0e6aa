/*
 * Builds the full-screen guide, then keeps its header, its two lists, the details panel and the
 * shrunken live picture in step. Opening goes through Initialize, which registers for messages,
 * lays the header out from left to right, hands the current channel to both lists and shrinks the
 * picture; Close undoes the registration, the timers and the picture size. Keys arrive in
 * HandleEvent and move the focus or change the volume, while the lists report back through slots
 * set in the constructor. The channel pair held by the channel list is the shared state: it is
 * copied to the programme list whenever the guide's channel changes, and UpdateEPGInfo then reads
 * the focused programme from the wrapper.
 */
#include "app/Channels/FullEPG.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Channels::FullEPGDialog, "Channels::FullEPGDialog")

namespace Channels {

namespace {

// Key codes that HandleEvent switches on; UpdateVolume also compares its argument with kVolumeUp
// to choose the direction.
constexpr int32_t kOk = 1, kUp = 4, kDown = 5, kLeft = 6, kRight = 7, kVolumeUp = 46, kVolumeDown = 47,
                  kDescriptionUp = 58, kDescriptionDown = 59, kGuide = 66, kMute = 84;
// The two live TV states in which Initialize shows the record flag and switches the channel list
// to browsing only.
constexpr int32_t kPauseLiveTV = 2, kRecordingLiveTV = 3;
// Where the live picture shows while the guide is open.
constexpr int32_t kVideoX = 10, kVideoY = 324, kVideoW = 366, kVideoH = 206;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}

void Box(Views::Frame& f, XRect r) {
    f.OnSetBounds(r);
    f.OnSetBitmap(Bmp(Bitmaps::EPG_PopupBackground));
}

// Auto size is on, so the right edge of a text follows its string; the header layout reads these
// bounds after setting a string and places the neighbours from them.
void Label(Views::Text& t, XRect r, XColor color, uint32_t alignH = 0) {
    t.OnSetBounds(r);
    t.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    t.OnSetColor(color);
    t.OnSetAlignH(alignH);
    t.OnSetAlignV(1);
    t.OnSetAutoSize(true);
}

// The acquired-event statuses after which HandleAcquired reloads the programme list; with any
// other status the list keeps the channel it had.
bool ProgrammesShow(int32_t status) {
    return status == 0 || status == 4 || status == 5;
}

} // namespace

// The header coordinates given here are only starting places: Initialize, LayoutClock and
// UpdateBanner shift them once real texts are set. Each box is added ahead of the text that lies
// on it.
FullEPGDialog::FullEPGDialog(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_FullEPGDialog);
    OnSetLayer(0x20);
    OnSetTimeOutValue(kTimeOutMs);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(XPoint{0, 0});
    OnSetIsShortcut(true);
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    FrameView()->OnSetBitmap(Bmp(Bitmaps::EPG_Background));
    FrameView()->OnSetVisible(true);

    Add(&sourceBox_, 0);
    Box(sourceBox_, JqNewRect(10, 10, 180, 40));
    Add(&sourceLabel_, 0);
    Label(sourceLabel_, JqNewRect(20, 14, 86, 37), Colors::QuenbarMenuTextFocused);
    Add(&channelBox_, 0);
    Box(channelBox_, JqNewRect(200, 10, 390, 40));
    Add(&channelNumber_, 0);
    Label(channelNumber_, JqNewRect(210, 14, 276, 37), Colors::QuenbarMenuTextFocused);
    Add(&channelName_, 0);
    Label(channelName_, JqNewRect(290, 14, 318, 37), Colors::QuenbarMenuTextFocused);
    Add(&volumeText_, 0);
    Label(volumeText_, JqNewRect(550, 13, 581, 37), Colors::QuenbarMenuTextFocused);
    volumeText_.OnSetVisible(false);
    Add(&clockBox_, 0);
    Box(clockBox_, JqNewRect(760, 10, 950, 40));
    Add(&clock_, 0);
    Label(clock_, JqNewRect(777, 14, 940, 37), Colors::QuenbarMenuTextFocused, 2);
    Add(&channelPanel_, 0);
    Box(channelPanel_, JqNewRect(10, 50, 376, 320));
    Add(&programPanel_, 0);
    Box(programPanel_, JqNewRect(380, 50, 950, 320));
    Add(&channelTitle_, 0);
    Label(channelTitle_, JqNewRect(134, 54, 246, 78), Colors::TitleTextColor);
    Add(&programTitle_, 0);
    Label(programTitle_, JqNewRect(610, 54, 714, 78), Colors::TitleTextColor);
    for (Views::Line& l : rules_) {
        Add(&l, 0);
        l.OnSetColor(Colors::CBOptionBg);
    }
    rules_[0].OnSetPoint1(XPoint{13, 78});
    rules_[0].OnSetPoint2(XPoint{373, 78});
    rules_[1].OnSetPoint1(XPoint{383, 78});
    rules_[1].OnSetPoint2(XPoint{947, 78});
    Add(&channels_, 0);
    channels_.OnSetBounds(JqNewRect(25, 87, 361, 315));
    Add(&programs_, 0);
    programs_.OnSetBounds(JqNewRect(400, 87, 930, 315));
    programs_.OnSetParent(this);
    Add(&videoBorder_, 0);
    // One pixel larger than the live picture on each side: the picture spans 10 to 376 across and
    // 324 to 530 down, the border 9 to 377 and 323 to 531. Change it together with the kVideo
    // constants.
    videoBorder_.OnSetBounds(JqNewRect(9, 323, 377, 531));
    videoBorder_.OnSetBitmap(Bmp(Bitmaps::EPG_VideoBorder));
    Add(&recordFlag_, 0);
    recordFlag_.OnSetBounds(JqNewRect(340, 350, 352, 362));
    recordFlag_.OnSetBitmap(Bmp(Bitmaps::EPG_ProgramRecordFlag));
    recordFlag_.OnSetVisible(false);
    Add(&details_, 0);
    details_.OnSetBounds(JqNewRect(380, 324, 950, 530));
    // The panel only shows: the focus moves between the two lists.
    details_.OnSetEnabled(false);
    LoadTexts();

    channels_.OnSetFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    channels_.OnSetOnFocusChanged(JqSlot<&FullEPGDialog::ChannelChangeSlot>(this));
    programs_.OnSetFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    programs_.OnSetOnProgramChanged(JqSlot<&FullEPGDialog::UpdateEPGInfo>(this));
    // With a period of 0 the timer fires once, 2000 ms after being enabled, and ClearVolume hides
    // the text. It is not started here; a volume or mute key does that.
    volumeTimer_.OnSetBegin(kVolumeMs);
    volumeTimer_.OnSetPeriod(0);
    volumeTimer_.OnSetOnTrigger(JqSlot<&FullEPGDialog::ClearVolume>(this));
    // Begin and period are equal, so the clock text is renewed every 2000 ms for as long as the
    // timer stays enabled.
    clockTimer_.OnSetBegin(kClockMs);
    clockTimer_.OnSetPeriod(kClockMs);
    clockTimer_.OnSetOnTrigger(JqSlot<&FullEPGDialog::RefreshSlot>(this));
    clockTimer_.OnSetEnabled(true);
}

// The views and timers are members of the dialog rather than separate allocations, so each one has
// to be reported here by hand. A view added to the class must also join this list.
void FullEPGDialog::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &sourceBox_, &sourceLabel_, &channelBox_, &channelNumber_, &channelName_, &volumeText_,
             &clockBox_, &clock_, &channelPanel_, &programPanel_, &channelTitle_, &programTitle_, &rules_[0],
             &rules_[1], &channels_, &programs_, &videoBorder_, &recordFlag_, &details_})
        JqMarkObject(v);
    JqMarkObject(&volumeTimer_);
    JqMarkObject(&clockTimer_);
    WidgetClass::Mark();
}

void FullEPGDialog::LoadTexts() {
    channelTitle_.OnSetString(JqGetVariantOfString(&Strings::SID_GUIDE_CHANNEL_NAME));
    programTitle_.OnSetString(JqGetVariantOfString(&Strings::SID_GUIDE_PROGRAM_TITLE));
}

// The two column titles are the only captions set once and kept, so they are read again here; the
// other texts are looked up at the moment they are shown.
void FullEPGDialog::ReInit() {
    WidgetClass::ReInit();
    LoadTexts();
}

// The order matters: the source label sets the width of its box, that box places the channel box,
// and the clock must be laid out before UpdateBanner, which centres the volume text between the
// channel and clock boxes. Without a wrapper the method stops early, with the dialog registered
// and focused but the lists not initialized.
void FullEPGDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    clockTimer_.OnSetEnabled(true);
    details_.RefreshTimer()->OnSetEnabled(true);
    OnSetFocus(&channels_);
    sourceBox_.OnSetVisible(true);
    sourceLabel_.OnSetVisible(true);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    XString label = w->GetSourceLabel(source);
    // A source without a label of its own is shown under its name instead.
    if (!JqGetStringLength(label))
        label = w->GetSourceName(source);
    sourceLabel_.OnSetString(
        JqConcatString(JqConcatString(label, JqNewStringAnsi(" - ")),
                       Sid(w->OnGetAntCableIn() == 1 ? Strings::SID_CABLE_UPPERCASE : Strings::SID_ANT)));
    SetRightEdge(&sourceBox_, sourceLabel_.OnGetBounds().X2 + 10);
    MoveLeftEdge(&channelBox_, sourceBox_.OnGetBounds().X2 + 20);
    MoveLeftEdge(&channelNumber_, channelBox_.OnGetBounds().X1 + 10);
    clock_.OnSetString(DateTexts::Clock(w->GetCurrentTime()));
    // LayoutClock works leftwards from this edge, so it has to be in place first.
    SetRightEdge(&clockBox_, 950);
    LayoutClock();
    UpdateBanner();

    const int32_t state = w->GetLiveTVState(w->GetCurrentTunerId());
    // BrowseOnly is set before the channel list is initialized further down, so the list starts in
    // the right mode.
    if (state == kPauseLiveTV || state == kRecordingLiveTV) {
        recordFlag_.OnSetVisible(true);
        channels_.BrowseOnly = true;
    }
    // The parameter may be null, in which case a new one is made; either way the owner becomes
    // this dialog before the channel list receives it.
    auto* p = param ? param : JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    // The guide's own copy: browsing writes the focused row's numbers into it.
    const Structures::VirtualChannel* current = w->GetCurrentChannel();
    // With no current channel the pair is 0, 0. It must be set before the list is initialized and
    // before the programme list copies it.
    channels_.GuideChannel =
        ListForm::ChannelPair(current ? current->Major : 0, current ? current->Minor : 0);
    channels_.SetBusy(true);
    channels_.Initialize(p);
    programs_.OnSetm_channel(channels_.GuideChannel);
    channels_.SetBusy(false);
    JqSignal(JqSlot<&FullEPGDialog::UpdateEPGInfo>(this), this);
    details_.UpdateBanner();
    w->SetDisplayWindow(kVideoX, kVideoY, kVideoW, kVideoH);
}

// Counterpart of Initialize: what was registered or started there is released here, and the live
// picture goes back to the full 960 by 540 screen.
void FullEPGDialog::Close() {
    WidgetClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
    // A closed guide reads nothing more from the set.
    volumeTimer_.OnSetEnabled(false);
    clockTimer_.OnSetEnabled(false);
    details_.RefreshTimer()->OnSetEnabled(false);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetDisplayWindow(0, 0, 960, 540);
}

// Keeps the right edge of the box fixed and lets the left edge follow the text. With the box
// ending at 950 and a clock text 100 wide, the text starts at 840 and the box at 830.
void FullEPGDialog::LayoutClock() {
    const int32_t right = clockBox_.OnGetBounds().X2;
    MoveLeftEdge(&clock_, right - JqGetRectW(clock_.OnGetBounds()) - 10);
    SetLeftEdge(&clockBox_, clock_.OnGetBounds().X1 - 10);
}

void FullEPGDialog::RefreshSlot(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    clock_.OnSetString(DateTexts::Clock(w->GetCurrentTime()));
    LayoutClock();
}

// Runs after a channel change as well as on opening, since number and name can change width. The
// volume text is centred in the gap: with the channel box ending at 390, the clock box starting at
// 760 and a text 31 wide, it starts at (760 + 390 - 31) / 2 = 559.
void FullEPGDialog::UpdateBanner() {
    CurrentChannelTexts(&channelNumber_, &channelName_);
    // An empty text keeps its bounds: the layout runs from them as they are.
    MoveLeftEdge(&channelName_, channelNumber_.OnGetBounds().X2 + 20);
    SetRightEdge(&channelBox_, channelName_.OnGetBounds().X2 + 10);
    const int32_t width = JqGetRectW(volumeText_.OnGetBounds());
    MoveLeftEdge(&volumeText_, (clockBox_.OnGetBounds().X1 + channelBox_.OnGetBounds().X2 - width) / 2);
}

// Shows the focused programme, or the no-information texts when there is no wrapper, no list or no
// event.
void FullEPGDialog::UpdateEPGInfo(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::EPGEventsInfo_DB* holder = w ? w->OnGetEPGProgramList() : nullptr;
    if (holder && holder->GetNumEvents() > 0) {
        const int32_t i = programs_.FocusedRow;
        const int32_t n = std::min(holder->GetNumEvents(), SkinBin::EPGEventsInfo_DB::kCapacity);
        // The row is checked against both the event count and the array's capacity. With 3 events,
        // rows 0 to 2 are valid; row 3, a negative row or an empty slot leaves the panel as it
        // was.
        Structures::EventInfo* e = i >= 0 && i < n ? holder->Events[i] : nullptr;
        if (!e)
            return;
        details_.OnSetTitle(e->Title);
        details_.OnSetDescriptionText(e->Description);
        details_.Duration = ListForm::EventMinutes(e);
        details_.OnSetStartTime(e->StartTime);
        return;
    }
    details_.OnSetTitle(Sid(Strings::SID_NO_INFORMATION_AVAILABLE));
    details_.OnSetDescriptionText(Sid(Strings::SID_NO_INFORMATION_AVAILABLE));
    details_.Duration = 0;
    details_.OnSetStartTime(nullptr);
}

// Runs when the channel list reports a new focus. By then GuideChannel already holds that row's
// numbers, so the programme list only has to copy them; the busy state ends here.
void FullEPGDialog::ChannelChangeSlot(XObject*) {
    programs_.OnSetm_channel(channels_.GuideChannel);
    details_.UpdateBanner();
    channels_.SetBusy(false);
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->ShowWaitingCircle(0, 0);
}

// The cast needs no check because HandleEvent calls this only after the same cast succeeded. The
// banner is refreshed for every status, the lists only for those ProgrammesShow accepts.
void FullEPGDialog::HandleAcquired(Core::Event* event) {
    auto* e = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event);
    UpdateBanner();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && ProgrammesShow(e->Status)) {
        const Structures::VirtualChannel* c = w->GetCurrentChannel();
        // Browsing may have left other numbers in the pair, so it is set back to the channel now
        // tuned before the programme list takes it.
        channels_.GuideChannel = ListForm::ChannelPair(c ? c->Major : 0, c ? c->Minor : 0);
        programs_.OnSetm_channel(channels_.GuideChannel);
        JqSignal(JqSlot<&FullEPGDialog::UpdateEPGInfo>(this), this);
        details_.UpdateBanner();
    }
    // Outside the status test on purpose of effect: the busy state ends even when the status
    // brings no programmes.
    channels_.SetBusy(false);
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->ShowWaitingCircle(0, 0);
}

// Only changes the volume and its text; the caller restarts the timer that hides it. At 100 a
// further step up gives 100 again, so nothing is written to the set but the text still appears.
void FullEPGDialog::UpdateVolume(int32_t key) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    volumeText_.OnSetVisible(true);
    // Both keys keep the volume inside 0..100, and a step at either end still moves it back.
    const int32_t before = std::clamp(w->GetVolume(), 0, 100);
    const int32_t after = std::clamp(before + (key == kVolumeUp ? 1 : -1), 0, 100);
    if (after != before)
        w->OnSetVolume(after);
    volumeText_.OnSetString(JqConcatString(JqConcatString(Sid(Strings::SID_VOLUME), JqNewStringAnsi(": ")),
                                           JqNewStringInt(after, 0)));
}

// Unmuting removes the text at once. Muting shows it for 2000 ms only, so the sound can still be
// off after the text has gone.
void FullEPGDialog::ToggleMute() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (w->OnGetMute() != 0) {
        volumeText_.OnSetVisible(false);
        volumeTimer_.OnSetEnabled(false);
        w->OnSetMute(0);
        return;
    }
    volumeText_.OnSetString(Sid(Strings::SID_MUTE_FULL));
    volumeText_.OnSetVisible(true);
    // Switching the timer off and on again starts the delay afresh, so the text stays its full
    // time after the latest key press.
    volumeTimer_.OnSetEnabled(false);
    volumeTimer_.OnSetEnabled(true);
    w->OnSetMute(1);
}

void FullEPGDialog::ClearVolume(XObject*) {
    volumeText_.OnSetVisible(false);
    volumeTimer_.OnSetEnabled(false);
}

// Every message goes to the programme list first, whatever its id. The preview message then puts
// the live picture back into the guide's corner.
void FullEPGDialog::HandleMessage(Structures::Message* message) {
    programs_.HandleMessage(message);
    if (message && message->MessageId == Constants::MSG_SET_VIDEO_PREVIEW_WINDOW)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->SetDisplayWindow(kVideoX, kVideoY, kVideoW, kVideoH);
}

// Returning this marks a key as used, and handled keys also restart the dialog's time-out. Key
// releases, other events and unlisted keys go to the base class instead. An acquired event is both
// handled here and passed on.
XObject* FullEPGDialog::HandleEvent(Core::Event* event) {
    if (JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event)) {
        HandleAcquired(event);
        return WidgetClass::HandleEvent(event);
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return WidgetClass::HandleEvent(event);
    switch (key->Code) {
    case kOk:
        // OK on a programme row hands over to the recording screens, as the record key does.
        if (OnGetFocus() == &programs_)
            if (Core::View* row = programs_.OnGetFocus())
                programs_.ToggleRecord(row);
        break;
    case kUp:
        SelectUpper();
        break;
    case kDown:
        SelectLower();
        break;
    case kLeft:
        SelectLeft();
        break;
    case kRight:
        SelectRight();
        break;
    case kVolumeUp:
    case kVolumeDown:
        UpdateVolume(key->Code);
        volumeTimer_.OnSetEnabled(false);
        volumeTimer_.OnSetEnabled(true);
        break;
    case kDescriptionUp:
    case kDescriptionDown:
        // The details panel is disabled and never holds the focus, so the scroll keys are handed
        // straight to its description view.
        details_.Description()->HandleEvent(key);
        break;
    case kGuide:
        // Returns directly, so the time-out is not restarted on a dialog that has just closed.
        Close();
        return this;
    case kMute:
        ToggleMute();
        break;
    default:
        return WidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

} // namespace Channels
