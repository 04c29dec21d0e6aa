#include "app/Record/TimeshiftStatus.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"

#include <algorithm>
#include <iterator>

JQ_CLASS_TABLE(Record::TimeshiftStatusDialog, "Record::TimeshiftStatusDialog")

namespace Record {

using NonMenuSystem::Parts::FittingWidth;
using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {

constexpr int32_t kBarWidth = 470; // the buffer bar's width
constexpr int32_t kMarkerOffset = 12;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return Res<Resources::Bitmap>(v);
}

void Place(Views::Text* t, XRect r, const XResourceVariant& font, uint32_t alignH = 0) {
    t->OnSetBounds(r);
    t->OnSetFont(Res<Resources::Font>(font));
    t->OnSetColor(Colors::White);
    t->OnSetAlignV(1);
    t->OnSetAlignH(alignH);
}

void Place(Views::Image* i, XRect r, const XResourceVariant* bitmap, bool visible) {
    i->OnSetBounds(r);
    if (bitmap)
        i->OnSetBitmap(Bmp(*bitmap));
    i->OnSetVisible(visible);
}

const XResourceVariant* PlayStateIcon(int32_t state) {
    switch (state) {
    case HGL_TIMESHIFT_PLAY_STATE_PAUSE:
        return &Bitmaps::MediaPause;
    case HGL_TIMESHIFT_PLAY_STATE_PLAY:
        return &Bitmaps::MediaPlay;
    case HGL_TIMESHIFT_PLAY_STATE_FAST_FORWARD:
    case HGL_TIMESHIFT_PLAY_STATE_SLOW_FORWARD:
        return &Bitmaps::MediaForward;
    case HGL_TIMESHIFT_PLAY_STATE_FAST_BACKWARD:
    case HGL_TIMESHIFT_PLAY_STATE_SLOW_BACKWARD:
        return &Bitmaps::MediaBackward;
    default:
        return nullptr;
    }
}

// The transport keys: the middleware's key index and how the bar follows the key at once.
enum class Follow { None, Play, PauseToggle, Forward, Backward };
struct TransportKey {
    int32_t code;
    int32_t index;
    Follow follow;
};
constexpr TransportKey kTransportKeys[] = {
    {Core::KeyCode::Play, 0, Follow::Play},          {Core::KeyCode::Pause, 1, Follow::PauseToggle},
    {Core::KeyCode::ScrollDown, 2, Follow::Forward}, {Core::KeyCode::ScrollUp, 3, Follow::Backward},
    {Core::KeyCode::PageDown, 4, Follow::None},      {Core::KeyCode::PageUp, 5, Follow::None},
    {Core::KeyCode::Yellow, 6, Follow::None},        {Core::KeyCode::Blue, 7, Follow::None},
};

XString Clock(SkinBin::Wrapper* w, const Structures::LocalTime* t) {
    return t ? w->GetTimeAMPM(t->hour, t->min) : nullptr;
}

} // namespace

int32_t TimeshiftBufferLimit(int32_t setting) {
    static constexpr int32_t kLimits[] = {300, 600, 1200, 1800, 3600};
    return setting >= 0 && setting < int32_t(std::size(kLimits)) ? kLimits[setting] : kLimits[0];
}

TimeshiftStatusDialog::TimeshiftStatusDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &channelNumber, &channelName,   &dateClock,     &separator,        &inputIcon,      &dolbyIcon,
             &sdhdIcon,      &rating,        &audioIcon,     &resolutionIcon,   &ccIcon,         &recordIcon,
             &barBackground, &playStateIcon, &speed,         &bufferStartClock, &bufferEndClock, &bufferBar,
             &positionBar,   &marker,        &positionClock, &programTitle,     &programTime})
        Add(v, 0);
    OnSetFrameWidth(0);
    // As tall as its rows need, so that it ends 10 above the screen's bottom edge.
    OnSetBounds(JqNewRect(0, 0, 790, 170));
    OnSetWidgetOrigin(JqNewPoint(119, 360));
    OnSetWinID(WinIDs::WIN_ID_TimeshiftStatusDialog);
    OnSetLayer(0x20);
    OnSetTimeOutValue(60000);
    OnSetIsShortcut(true);
    OnSetHasCaption(false);

    Place(&channelNumber, JqNewRect(11, 6, 77, 29), Fonts::BannerBasicInfo);
    channelNumber.OnSetAutoSize(true);
    Place(&channelName, JqNewRect(14, 40, 42, 63), Fonts::BannerBasicInfo);
    channelName.OnSetAutoSize(true);
    Place(&dateClock, JqNewRect(544, 6, 707, 29), Fonts::BannerBasicInfo, 2);
    dateClock.OnSetAutoSize(true); // grows to the left: the right edge stays
    separator.OnSetPoint1(JqNewPoint(4, 32));
    separator.OnSetPoint2(JqNewPoint(756, 32));
    separator.OnSetColor(Colors::CBOptionBg);
    Place(&inputIcon, JqNewRect(6, 5, 37, 28), &Bitmaps::BannerRF1Input, true);
    Place(&dolbyIcon, JqNewRect(159, 7, 189, 27), &Bitmaps::BannerDolbyDigital, false);
    Place(&sdhdIcon, JqNewRect(233, 3, 269, 32), &Bitmaps::BannerSD, false);
    Place(&rating, JqNewRect(421, 5, 469, 28), Fonts::BannerBasicInfo);
    rating.OnSetVisible(false);
    Place(&audioIcon, JqNewRect(200, 4, 224, 28), &Bitmaps::BannerStereo, false);
    Place(&resolutionIcon, JqNewRect(272, 5, 309, 29), &Bitmaps::Banner480, false);
    Place(&ccIcon, JqNewRect(319, 1, 351, 33), &Bitmaps::BannerCC, false);
    Place(&recordIcon, JqNewRect(358, 6, 412, 27), &Bitmaps::BannerRecord, false);
    barBackground.OnSetBounds(JqNewRect(70, 70, 660, 130));
    barBackground.OnSetBitmap(Bmp(Bitmaps::MediaPopBg));
    Place(&playStateIcon, JqNewRect(70, 70, 130, 130), &Bitmaps::MediaPlay, true);
    playStateIcon.OnSetAlignH(1);
    playStateIcon.OnSetAlignV(1);
    Place(&speed, JqNewRect(92, 134, 109, 156), Fonts::MediumFont);
    speed.OnSetVisible(false);
    Place(&bufferStartClock, JqNewRect(160, 77, 225, 98), Fonts::MediumFont);
    Place(&bufferEndClock, JqNewRect(566, 77, 630, 98), Fonts::MediumFont, 2);
    // The clocks take the width of their text: a clock cut short reads as another time.
    bufferStartClock.OnSetAutoSize(true);
    bufferEndClock.OnSetAutoSize(true);
    bufferBar.OnSetBounds(JqNewRect(160, 96, 630, 108));
    bufferBar.OnSetStretchIndicator(::Progress::kFill);
    positionBar.OnSetBounds(JqNewRect(160, 96, 630, 108));
    positionBar.OnSetBgFrameBitmap(nullptr);
    positionBar.OnSetIndicatorFrameBitmap(Bmp(Bitmaps::SliderIndicatorRed0));
    for (SkinBin::ProgressRDX* bar : {&bufferBar, &positionBar}) {
        bar->OnSetReadOnly(true);
        bar->OnSetMin(0);
        bar->OnSetMax(0);
        bar->OnSetValue(0);
    }
    marker.OnSetPoint1(JqNewPoint(270, 94));
    marker.OnSetPoint2(JqNewPoint(270, 110));
    marker.OnSetColor(Colors::White);
    Place(&positionClock, JqNewRect(251, 110, 291, 132), Fonts::MediumFont);
    positionClock.OnSetAutoSize(true);
    Place(&programTitle, JqNewRect(160, 40, 288, 63), Fonts::BannerBasicInfo);
    programTitle.OnSetEllipsis(true);
    Place(&programTime, JqNewRect(550, 40, 713, 63), Fonts::BannerBasicInfo, 2);
    programTime.OnSetVisible(false);

    // Set directly: the setters would skip the first status that equals them.
    PlayState = HGL_TIMESHIFT_PLAY_STATE_PLAY;
    PlayRate = 2;
    StatusTimer.OnSetOnTrigger(JqSlot<&TimeshiftStatusDialog::StatusCheckSlot>(this));
    StatusTimer.OnSetPeriod(1000);
    StatusTimer.OnSetEnabled(true);
}

void TimeshiftStatusDialog::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &channelNumber, &channelName,   &dateClock,     &separator,        &inputIcon,      &dolbyIcon,
             &sdhdIcon,      &rating,        &audioIcon,     &resolutionIcon,   &ccIcon,         &recordIcon,
             &barBackground, &playStateIcon, &speed,         &bufferStartClock, &bufferEndClock, &bufferBar,
             &positionBar,   &marker,        &positionClock, &programTitle,     &programTime})
        JqMarkObject(v);
    JqMarkObject(&StatusTimer);
    JqMarkObject(BufferStart);
    JqMarkObject(NowTime);
    JqMarkObject(ProgramInfo);
    RDXWidgetClass::Mark();
}

void TimeshiftStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    if (QuickMenuReturn()) {
        OnSetPrevState(&QuickMenu::QuickMenu::JqClass);
        OnSetNextState(&QuickMenu::QuickMenu::JqClass);
    }
    LoadSettings();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    BufferLimit = TimeshiftBufferLimit(w->OnGetTimeshiftDuration());
    bufferBar.OnSetMax(BufferLimit);
    positionBar.OnSetMax(BufferLimit);
    ProgramInfo = w->DB_GetCurrentProgramInfo();
    HasProgramInfo = ProgramInfo != nullptr;
    if (ProgramInfo && ProgramInfo->StartTime) {
        const Structures::LocalTime* start = ProgramInfo->StartTime;
        // The binding's event records carry their length in seconds.
        programTime.OnSetString(JqConcatString(JqConcatString(Clock(w, start), JqNewString(u" - ")),
                                               Clock(w, start->AddTicks(ProgramInfo->Word))));
        programTime.OnSetVisible(true);
        // The set's font is wider than the row was drawn for: the time grows to the left to
        // fit, and the title starts after the channel name and ends before the time.
        const XRect pt = programTime.OnGetBounds();
        const int32_t timeWidth = std::max(JqGetRectW(pt), FittingWidth(&programTime));
        programTime.OnSetBounds(JqNewRect(pt.X2 - timeWidth, pt.Y1, pt.X2, pt.Y2));
        const XRect t = programTitle.OnGetBounds();
        const int32_t left = std::max(t.X1, channelName.OnGetBounds().X1 + FittingWidth(&channelName) + 10);
        programTitle.OnSetAutoSize(false);
        programTitle.OnSetBounds(JqNewRect(left, t.Y1, programTime.OnGetBounds().X1 - 10, t.Y2));
        programTitle.OnSetString(ProgramInfo->Title);
        programTitle.OnSetVisible(true);
    } else {
        HasProgramInfo = false;
        programTitle.OnSetString(nullptr);
        programTime.OnSetString(nullptr);
        programTitle.OnSetVisible(false);
        programTime.OnSetVisible(false);
    }
    StatusCheckSlot(this);
}

void TimeshiftStatusDialog::Close() {
    StatusTimer.OnSetEnabled(false);
    RDXWidgetClass::Close();
}

void TimeshiftStatusDialog::UpdateBanner() {
    channelName.OnSetString(nullptr);
    channelNumber.OnSetString(nullptr);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (Structures::VirtualChannel* c = w ? w->GetCurrentChannel() : nullptr) {
        Structures::ChannelData* info = w->GetChannelInfo(c->Major, c->Minor);
        if (info && info->Valid) {
            channelName.OnSetString(info->Name);
            XString number = w->GetChannelNumberStr(info->Digital != 0, c->Major, c->Minor);
            channelNumber.OnSetString(JqCompString(number, JqNewString(u"---")) == 0 ? nullptr : number);
        }
    }
    const XRect n = channelNumber.OnGetBounds();
    const int32_t x = inputIcon.OnGetBounds().X2 + 8;
    channelNumber.OnSetBounds(JqNewRect(x, n.Y1, x + JqGetRectW(n), n.Y2));
}

void TimeshiftStatusDialog::ShowClock() {
    if (NowTime && NowTime->day)
        dateClock.OnSetString(DateTexts::Clock(NowTime));
}

void TimeshiftStatusDialog::HideAllInfo() {
    for (Core::View* v : std::initializer_list<Core::View*>{&dolbyIcon, &audioIcon, &resolutionIcon,
                                                            &sdhdIcon, &ccIcon, &recordIcon, &rating})
        v->OnSetVisible(false);
}

void TimeshiftStatusDialog::LoadSettings() {
    UpdateBanner();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    NowTime = w->GetCurrentTime();
    ShowClock();
    rating.OnSetString(nullptr);
    HideAllInfo();
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    if (type != 1 && type != 12)
        return;
    inputIcon.OnSetBitmap(Bmp(type == 1 ? Bitmaps::BannerRF1Input : Bitmaps::BannerRF2Input));
    const int32_t acquired = MainApp::TheEventAgent()->GetMainWindowAcquiredStatus();
    if (acquired == 0 || acquired == 4 || acquired == 5) {
        if (SkinBin::CurrentAudioServiceInfo* a = w->GetCurrentAudioServiceInfo(0)) {
            if (a->AudioFormat == 3)
                dolbyIcon.OnSetVisible(true);
            const XResourceVariant* icon =
                a->ChannelMode == 1                          ? &Bitmaps::BannerMono
                : a->ChannelMode >= 2 && a->ChannelMode <= 4 ? &Bitmaps::BannerStereo
                : a->ChannelMode >= 5 && a->ChannelMode <= 8 ? &Bitmaps::BannerMultiAudio
                                                             : nullptr;
            if (icon) {
                audioIcon.OnSetBitmap(Bmp(*icon));
                audioIcon.OnSetVisible(true);
            }
        }
        Structures::VideoContentInfo* video = w->GetVideoContentInfo(0);
        const int32_t height = video ? video->ActiveHeight : 0;
        sdhdIcon.OnSetBitmap(Bmp(height < 601 ? Bitmaps::BannerSD : Bitmaps::BannerHD));
        resolutionIcon.OnSetBitmap(Bmp(height < 601   ? Bitmaps::Banner480
                                       : height < 801 ? Bitmaps::Banner720
                                                      : Bitmaps::Banner1080));
        sdhdIcon.OnSetVisible(true);
        resolutionIcon.OnSetVisible(true);
        // The first copied byte of the current-channel record carries the caption flag.
        if (w->GetCurrentChannelDetailInfo()->Bytes[0])
            ccIcon.OnSetVisible(true);
        if (Structures::EventInfo* r = w->GetCurrentRatingInfo()) {
            if (r->Rating[0]) {
                rating.OnSetString(UsRatingText(w, r->Rating[0]));
                rating.OnSetVisible(true);
            }
            // A Canadian rating alone fills the text but leaves it hidden.
            const int32_t can = r->Rating[1];
            const int32_t index = can ? SkinBin::Wrapper::GetCanRatingIndex(can) : -1;
            if (index >= 0 && index < 11)
                rating.OnSetString(
                    AppendRatingName(rating.OnGetString(), SkinBin::Wrapper::GetCanRatingText(can)));
        }
    }
    const int32_t live = w->GetLiveTVState(w->GetCurrentTunerId());
    if (live == Constants::HGL_TV_STATE_RECORDING_LIVE_TV || live == Constants::HGL_TV_STATE_PAUSE_LIVE_TV) {
        recordIcon.OnSetBitmap(Bmp(live == Constants::HGL_TV_STATE_RECORDING_LIVE_TV
                                       ? Bitmaps::BannerRecord
                                       : Bitmaps::BannerTimeshift));
        recordIcon.OnSetVisible(true);
    }
}

void TimeshiftStatusDialog::StatusCheckSlot(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    Structures::LocalTime* now = w->GetCurrentTime();
    SkinBin::TimeshiftStatus* st = w->GetTimeshiftStatus();
    // The binding gives an all-zero time when the middleware has none.
    if (!now || now->day == 0 || !st)
        return;
    NowTime = now;
    ShowClock();
    OnSetPlayState(st->Values[5]);
    OnSetPlayRate(st->Values[2]);
    if (BufferLimit <= 0)
        return; // not initialised yet: nothing to scale the bar by
    int32_t buffered = std::max(st->Values[0], 0);
    int32_t position = st->Values[1];
    if (buffered > BufferLimit) {
        position -= buffered - BufferLimit;
        buffered = BufferLimit;
    }
    // The position lies inside the buffer: a status whose position fell out of the kept part
    // would put the marker left of the bar.
    position = std::clamp(position, 0, buffered);
    BufferStart = NowTime->AddTicks(-buffered);
    bufferStartClock.OnSetString(Clock(w, BufferStart));
    bufferEndClock.OnSetString(Clock(w, BufferStart->AddTicks(BufferLimit)));
    bufferBar.OnSetValue(NowTime->Difference(BufferStart));
    positionBar.OnSetValue(position);
    const int32_t x =
        std::min(int32_t(int64_t(kBarWidth) * position / BufferLimit) + kMarkerOffset, kBarWidth);
    const int32_t left = bufferBar.OnGetBounds().X1 + x;
    marker.OnSetPoint1(JqNewPoint(left, marker.OnGetPoint1().Y));
    marker.OnSetPoint2(JqNewPoint(left, marker.OnGetPoint2().Y));
    positionClock.OnSetString(Clock(w, BufferStart->AddTicks(position)));
    const XRect c = positionClock.OnGetBounds();
    positionClock.OnSetBounds(JqNewRect(left, c.Y1, left + JqGetRectW(c), c.Y2));
}

void TimeshiftStatusDialog::OnSetPlayState(int32_t value) {
    if (value == PlayState)
        return;
    PlayState = value;
    if (const XResourceVariant* icon = PlayStateIcon(value))
        playStateIcon.OnSetBitmap(Bmp(*icon));
    // The label reads differently in the fast and slow states: a new state with the same rate
    // (play at x2 to fast forward at x2) must not keep the old one.
    ShowSpeed();
}

void TimeshiftStatusDialog::OnSetPlayRate(int32_t value) {
    if (value == PlayRate)
        return;
    PlayRate = value;
    ShowSpeed();
}

void TimeshiftStatusDialog::ShowSpeed() {
    const bool fast = PlayState == HGL_TIMESHIFT_PLAY_STATE_FAST_FORWARD ||
                      PlayState == HGL_TIMESHIFT_PLAY_STATE_FAST_BACKWARD;
    const bool slow = PlayState == HGL_TIMESHIFT_PLAY_STATE_SLOW_FORWARD ||
                      PlayState == HGL_TIMESHIFT_PLAY_STATE_SLOW_BACKWARD;
    // Outside the fast and slow states a speed means nothing to the viewer: no label.
    if (PlayRate < 2 || PlayRate > 9 || (!fast && !slow)) {
        speed.OnSetVisible(false);
        return;
    }
    const int32_t factor = 1 << (PlayRate - 1);
    speed.OnSetAutoSize(true);
    speed.OnSetString(JqConcatString(JqNewString(fast ? u"x" : u"x1/"), JqNewStringInt(factor, 0)));
    speed.OnSetVisible(true);
}

XObject* TimeshiftStatusDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    const TransportKey* k = nullptr;
    if (key)
        for (const TransportKey& row : kTransportKeys)
            if (row.code == key->Code)
                k = &row;
    if (!k)
        return RDXWidgetClass::HandleEvent(event);
    switch (k->follow) {
    case Follow::None:
        break;
    case Follow::Play:
        OnSetPlayRate(1);
        OnSetPlayState(HGL_TIMESHIFT_PLAY_STATE_PLAY);
        break;
    case Follow::PauseToggle:
        OnSetPlayRate(1);
        OnSetPlayState(PlayState == HGL_TIMESHIFT_PLAY_STATE_PAUSE ? HGL_TIMESHIFT_PLAY_STATE_PLAY
                                                                   : HGL_TIMESHIFT_PLAY_STATE_PAUSE);
        break;
    case Follow::Forward:
    case Follow::Backward: {
        const int32_t state = k->follow == Follow::Forward ? HGL_TIMESHIFT_PLAY_STATE_FAST_FORWARD
                                                           : HGL_TIMESHIFT_PLAY_STATE_FAST_BACKWARD;
        if (PlayState == state) {
            OnSetPlayRate(PlayRate >= 9 ? 2 : PlayRate + 1);
        } else {
            OnSetPlayState(state);
            OnSetPlayRate(2);
        }
        break;
    }
    }
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->TimeshiftKeyProc(k->index);
    RestartTimeOut();
    return this;
}

} // namespace Record
