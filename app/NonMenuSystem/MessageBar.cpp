/*
 * Shows a short message bar whose behaviour comes from a table row picked by message number.
 * Initialize takes the number from the routing parameter and hands it to OnSetMessageType, which
 * applies the row's size, text, icon, frame and time-out. OnSetMessageInfo wraps the text and
 * enlarges the bar when it does not fit, and Refresh then places icon and text inside the final
 * bounds. HandleEvent looks the row up again for its key rule, while Close does the follow-up work
 * that some message numbers need.
 */
#include "app/NonMenuSystem/MessageBar.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/ParentalLocks/PinPopups.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuDirectMessageBar = NonMenuSystem::DirectMessageBar;
JQ_CLASS_TABLE(NonMenuDirectMessageBar, "NonMenuSystem::DirectMessageBar")

namespace NonMenuSystem {

namespace {
using R = MessageRow;
using T = R::Text;
using I = R::Icon;
using S = R::Size;
using A = R::Action;
using K = R::Keys;

// These match the literals that OnSetMessageType resets to. A row with Size::Default never has its
// own numbers applied, so changing only these constants does not move or resize such a message.
constexpr int16_t kW = 420, kH = 60, kX = 270, kY = 450;
// The text keeps this far from the left and right frame edges.
constexpr int32_t kTextInset = 10;

constexpr R Row(uint8_t type, T text, const XStringVariant* sid, I icon = I::Shown, int32_t timeOut = 6000,
                A action = A::Close, K keys = K::Base) {
    return R{type, text, sid, false, icon, S::Default, kW, kH, kX, kY, timeOut, action, keys, false};
}
constexpr R Say(uint8_t type, const XStringVariant* sid, I icon = I::Shown, int32_t timeOut = 6000,
                A action = A::Close, K keys = K::Base) {
    return Row(type, T::Fixed, sid, icon, timeOut, action, keys);
}
// The 6000 still reaches the time-out value, but A::Stays installs a null slot, so its expiry does
// not close the bar.
constexpr R Stays(uint8_t type, const XStringVariant* sid, I icon = I::Shown, K keys = K::Base) {
    return Row(type, T::Fixed, sid, icon, 6000, A::Stays, keys);
}
// The Size value decides when the numbers take effect: before the text is wrapped, so that it can
// still enlarge the bar, or after it, so that they are final.
constexpr R Sized(R r, S size, int16_t w, int16_t h, int16_t x = kX, int16_t y = kY) {
    r.size = size, r.width = w, r.height = h, r.x = x, r.y = y;
    return r;
}
constexpr R Indent(R r) {
    r.indent = true;
    return r;
}
// The recorder's and the timers' messages.
constexpr R Recorder(uint8_t type, const XStringVariant* sid, I icon = I::Shown, int32_t timeOut = 6000,
                     K keys = K::Base) {
    return Row(type, T::Fixed, sid, icon, timeOut, A::Close, keys);
}
// Centred, with the quick-menu frame.
constexpr R Timer(R r) {
    // An origin of -1, -1 is a marker that OnSetMessageInfo leaves untouched when the bar grows.
    // Width and height stay those of the wrapped row.
    r.size = S::Centred, r.x = -1, r.y = -1, r.quickMenuFrame = true;
    return r;
}
constexpr R Small(R r) {
    return Sized(r, S::AfterText, 360, 40, 550, 370);
}
} // namespace

using namespace Strings;

// The array is indexed by message number, so a row must stand at the position its type states. A
// new row also means raising the 51 here and in the bounds checks of OnSetMessageType, Refresh and
// HandleEvent.
const MessageRow kMessageRows[51] = {
    Row(0, T::Initial, nullptr),
    Row(1, T::FailReason, nullptr, I::Hidden, 6000, A::Stays, K::Failure),
    Sized(Indent(Say(2, &SID_MSG_LOCKS_INCORRECT_PIN_CODE, I::AlertLeft, 6000, A::Close, K::AnyCloses)),
          S::BeforeText, 330, 46),
    Sized(Say(3, &SID_MSG_LOCKS_ZERO_PIN_CODE, I::Shown, 6000, A::Close, K::AnyCloses), S::BeforeText, 320, 46),
    Indent(Say(4, &SID_NOT_AVAILABLE, I::Alert, 2000)),
    Row(5, T::GameTime, nullptr, I::Hidden),
    Row(6, T::SleepTimer, nullptr, I::Hidden, 6000, A::Stays),
    Say(7, &SID_NO_DEVICES_CONNECTED),
    Say(8, &SID_3D_SIGNAL_DETECTED, I::Hidden, 2000, A::ThreeDWizard, K::Swallow),
    Stays(9, &SID_UNSUPPORTED_SIGNAL_FORMAT),
    Stays(10, &SID_NO_SIGNAL_POWER_DOWN_MSG),
    Stays(11, &SID_AUTO_POWER_DOWN_MESSAGE),
    Stays(12, &SID_ON_TIMER_SHUTDOWN, I::Shown, K::OnTimerShutdown),
    Say(13, &SID_PANEL_LOCK),
    Stays(14, &SID_AUDIO_CONFIG_WARNING, I::Shown, K::Closes),
    Say(15, &SID_NO_UPGRADE_AVAILABLE),
    Say(16, &SID_SWU_MSG_WARNING),
    Stays(17, &SID_UPGRADE_ERROR, I::Alert, K::ExitKeysOnly),
    Say(18, &SID_SWU_NETWORK_UPGRADE_COMPLETE_2, I::Hidden, 8000, A::Close, K::Swallow),
    Say(19, &SID_SWU_MSG_ATTENTION_COMPLETE, I::Hidden, 8000, A::Close, K::Swallow),
    Sized(Say(20, &SID_PIN_IS_NOT_SET, I::Shown, 6000, A::Close, K::AnyCloses), S::BeforeText, 320, 46),
    Say(21, &SID_DEVICE_IS_REMOVED),
    Small(Say(22, &SID_CH_LOCKED, I::Hidden, 2000)),
    Small(Say(23, &SID_INPUT_LOCK, I::Hidden, 2000)),
    Small(Say(24, &SID_CH_RATINGS, I::Hidden, 2000)),
    Say(25, &SID_CH_LOW_SIGNAL, I::Hidden),
    Small(Say(26, &SID_CH_LOW_SIGNAL, I::Hidden, 2000)),
    Stays(27, &SID_MSG_PLEASE_WAIT, I::Hidden, K::Swallow),
    Stays(28, &SID_MSG_COOLING_FAN_STOPPED, I::Shown, K::Swallow),
    Stays(29, &SID_NETWORK_UNAVAILABLE, I::Shown, K::ClearOnExit),
    Row(30, T::Initial, nullptr),
    Sized(Say(31, &SID_USB_OVER_CURRENT_DETECTED, I::Hidden, 2000, A::Close, K::ClearOnExit), S::Centred, kW, kH,
          -1, -1),
    Say(32, &SID_NOT_AVAILABLE_FROM_CURRENT_VIDEO_MODE, I::Shown, 2000),
    Say(33, &SID_RESET_YAHOO_WARNING),
    Recorder(34, &SID_RECORD_NOT_RF_DIGITAL),
    Recorder(35, &SID_RECORD_NO_RF_SIGNAL),
    Recorder(36, &SID_RECORD_NO_USB_DISK),
    Recorder(37, &SID_RECORD_NO_SPACE),
    Recorder(38, &SID_RECORD_TUNER_IN_USE),
    Recorder(39, &SID_RECORD_FAILED),
    Recorder(40, &SID_RECORDING_STOPPED, I::Hidden),
    Recorder(41, &SID_RECORD_STOP_TO_CHANGE_CHANNEL, I::Alert, 5000),
    Recorder(42, &SID_TIMESHIFT_STOPPED, I::Hidden),
    Recorder(43, &SID_RECORD_NOT_IN_ANALOG, I::Alert, 2000),
    Timer(Recorder(44, &SID_TIMER_ALL_TAKEN, I::Hidden, 4000, K::AnyCloses)),
    Timer(Recorder(45, &SID_TIMER_DURATION_INVALID, I::Hidden, 4000, K::AnyCloses)),
    Timer(Recorder(46, &SID_TIMER_OVERLAPPED, I::Hidden, 4000, K::AnyCloses)),
    Recorder(47, &SID_TIMER_NOT_RF_SOURCE, I::Alert, 2000),
    Timer(Recorder(48, &SID_TIMER_ONCE_IN_PAST, I::Hidden, 5000)),
    Timer(Recorder(49, &SID_TIMER_CHANNEL_INVALID, I::Hidden, 4000)),
    Timer(Recorder(50, &SID_SCHEDULE_IN_RECORDING, I::Hidden, 4000)),
};

namespace {
template <class T> T* Res(const XResourceVariant& v) {
    return JqLoadResource<T>(&v);
}

// While one of these statuses holds, Mute on the failure message opens the temporary unlock.
bool IsLockStatus(int32_t status) {
    return status == 4 || status == 5 || status == 20 || status == 23;
}

// The text of a row for the situation now; null when there is none (the bar shows nothing).
XString RowText(const MessageRow& row) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    switch (row.text) {
    case MessageRow::Text::Initial: return nullptr;
    case MessageRow::Text::FailReason: {
        // An empty reason is turned into null, so the bar is marked empty instead of showing a
        // blank frame.
        XString s = w ? w->GetFailReasonString(MainApp::TheEventAgent()->GetMainWindowAcquiredStatus()) : nullptr;
        return JqGetStringLength(s) ? s : nullptr;
    }
    case MessageRow::Text::GameTime: {
        // Only the exact values 0, 1, 3 and 10 have a text. A remaining time of 2, or the -1 used
        // without a wrapper, gives null and the bar closes.
        switch (w ? w->OnGetRemainGameTime() : -1) {
        case 0: return JqGetVariantOfString(&SID_PLAY_CLOCK_DONE);
        case 1: return JqGetVariantOfString(&SID_PLAY_CLOCK_1_MIN_LEFT);
        case 3: return JqGetVariantOfString(&SID_PLAY_CLOCK_3_MIN_LEFT);
        case 10: return JqGetVariantOfString(&SID_PLAY_CLOCK_10_MIN_LEFT);
        default: return nullptr;
        }
    }
    case MessageRow::Text::SleepTimer:
        return JqConcatString(JqConcatStringChar(JqGetVariantOfString(&SID_TIMER_STARTING_MESSAGE), u' '),
                              JqGetVariantOfString(&SID_SLEEP_TIMER));
    case MessageRow::Text::Fixed: break;
    }
    XString s = JqGetVariantOfString(row.sid);
    // The indent is made of real spaces in the string, so it counts towards the width when the
    // text is wrapped.
    return row.indent ? JqConcatString(JqNewString(u"      "), s) : s;
}
} // namespace

DirectMessageBar::DirectMessageBar(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&icon_, 0);
    Add(&text_, 0);
    text_.OnSetFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
    text_.OnSetColor(Colors::StandardTextColor);
    text_.OnSetAlignH(1);
    text_.OnSetAlignV(1);
    text_.OnSetBounds(JqNewRect(0, 0, 520, 80));
    // Stays visible for rows with Text::Initial, which set no text of their own.
    text_.OnSetString(JqNewString(u"This is a message"));
    MessageInfo_ = JqNewString(u"This is a message");
    icon_.OnSetBounds(JqNewRect(20, 10, 60, 50));
    icon_.OnSetAutoSize(true);
    OnSetWinID(WinIDs::WIN_ID_DirectMessageBar);
    OnSetLayer(0x100);
    OnSetBounds(JqNewRect(0, 0, 420, 60));
    OnSetWidgetOrigin(JqNewPoint(270, 450));
    OnSetIsPersistent(false);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    Background()->OnSetVisible(false);
    FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    FrameView()->OnSetVisible(true);
}

// Both views are members of the bar, so it passes them to the collector's marking itself.
void DirectMessageBar::Mark() {
    JqMarkObject(&text_);
    JqMarkObject(&icon_);
    WidgetClass::Mark();
}

void DirectMessageBar::ReInit() {
    WidgetClass::ReInit();
    text_.ReInit();
    icon_.ReInit();
}

void DirectMessageBar::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // Without a parameter, or with data of another type, the constructor's settings remain. A
    // negative value becomes a large unsigned number and takes the out-of-range path.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetMessageType(uint32_t(p->Value));
    // The setter only records that there is no text; closing waits until the type has been applied
    // completely.
    if (empty_)
        Close();
}

void DirectMessageBar::OnSetMessageType(uint32_t type) {
    MessageType_ = type;
    // Size, origin and the empty flag are reset first, so nothing of an earlier message's geometry
    // carries over. For a number of 51 or more this reset is all that happens.
    OnSetBounds(JqSetRectSize(OnGetBounds(), JqNewPoint(420, 60)));
    OnSetWidgetOrigin(JqNewPoint(270, 450));
    empty_ = false;
    if (type >= 51)
        return;
    const MessageRow& row = kMessageRows[type];
    auto applySize = [&] {
        OnSetBounds(JqSetRectSize(OnGetBounds(), JqNewPoint(row.width, row.height)));
        OnSetWidgetOrigin(JqNewPoint(row.x, row.y));
    };
    // Must precede the text, because OnSetMessageInfo wraps to the current width and grows from
    // the current height. Message 3, for example, is 320 wide and so wraps at 300.
    if (row.size == MessageRow::Size::BeforeText || row.size == MessageRow::Size::Centred)
        applySize();
    if (row.text != MessageRow::Text::Initial) {
        XString text = RowText(row);
        if (!text)
            empty_ = true;
        else
            OnSetMessageInfo(text);
    }
    // These rows wrap in the default 420-wide bar, at 400, and then get their fixed size even if
    // the text had enlarged the bar.
    if (row.size == MessageRow::Size::AfterText)
        applySize();
    // Icon::Shown only makes the icon view visible; no bitmap is chosen for it here, and Refresh
    // makes room for an icon only when it has one.
    icon_.OnSetVisible(row.icon != MessageRow::Icon::Hidden);
    if (row.icon == MessageRow::Icon::Alert || row.icon == MessageRow::Icon::AlertLeft)
        icon_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::Alert_Large));
    if (row.quickMenuFrame)
        FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
    OnSetTimeOutValue(row.timeOut);
    switch (row.action) {
    case MessageRow::Action::Close: OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this)); break;
    case MessageRow::Action::Stays: OnSetOnTimeOut(JqNullSlot); break;
    case MessageRow::Action::ThreeDWizard:
        // The next state has to be in place before the time-out fires, since EnterNextState is
        // what the slot runs.
        OnSetNextState(&ThreeD::Start3DWizard::JqClass);
        OnSetOnTimeOut(JqSlot<&WidgetClass::EnterNextState>(this));
        break;
    }
}

// Measures the text by letting the view size itself within the bar's width less both insets, then
// enlarges the bar if needed. It relies on bounds and origin already being set for this message.
void DirectMessageBar::OnSetMessageInfo(XString text) {
    MessageInfo_ = text;
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XRect tb = text_.OnGetBounds();
    text_.OnSetBounds(JqNewRect(kTextInset, tb.Y1, size.X - kTextInset, tb.Y2));
    text_.OnSetAutoSize(true);
    text_.OnSetString(text);
    text_.AdjustBounds();
    // A text that could not be laid out (no font) has no extent.
    const XPoint extent = text_.LineCount() ? JqGetRectSize(text_.OnGetBounds()) : XPoint{};
    // Auto-size serves the measuring only; Refresh later gives the text view explicit bounds.
    text_.OnSetAutoSize(false);
    // With 30 pixels of vertical room, a 60-high bar holds text up to 30 high. Text 50 high needs
    // 80.
    const int32_t needed = extent.Y + 30;
    if (needed <= size.Y)
        return;
    const int32_t width = extent.X > size.X ? extent.X : size.X;
    OnSetBounds(JqSetRectSize(OnGetBounds(), JqNewPoint(width, needed)));
    XPoint o = OnGetWidgetOrigin();
    // Growth is spread evenly around the old centre, and the bottom edge is kept at 535 or above.
    // A bar at y 450 growing from 60 to 160 moves to 400, would end at 560, and is therefore put
    // at 375.
    if (o.X != -1 || o.Y != -1) {
        o.X -= (width - size.X) / 2;
        o.Y -= (needed - size.Y) / 2;
        if (o.Y + needed >= 536)
            o.Y = 535 - needed;
        OnSetWidgetOrigin(o);
    }
}

// Runs on the final bar size, so the layout also follows a bar that was enlarged for its text.
void DirectMessageBar::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    // The 10-pixel inset the text was wrapped in stays, so no line touches the frame.
    XRect text = JqNewRect(kTextInset, 0, size.X - kTextInset, size.Y);
    if (MessageType_ < 51 && kMessageRows[MessageType_].icon == MessageRow::Icon::AlertLeft) {
        const XPoint icon = JqGetRectSize(icon_.OnGetBounds());
        // Centres the icon vertically at the left edge: one 30 high in a 46-high bar lands at y 8.
        // This comes before the text's left edge is worked out from the icon.
        icon_.OnSetBounds(JqSetRectOrigin(icon_.OnGetBounds(), JqNewPoint(5, (size.Y - icon.Y) / 2)));
    }
    // An icon whose right edge is at 60 makes the text start at 70; a hidden icon or one without a
    // bitmap leaves the inset.
    if (icon_.OnGetBitmap() && icon_.OnGetVisible())
        text.X1 = icon_.OnGetBounds().X2 + 10;
    // Comes last, so it replaces the edge derived from the icon as well.
    if (MessageType_ == 17)
        text.X1 = 30;
    text_.OnSetBounds(text);
}

XObject* DirectMessageBar::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // A number outside the table has no row, so its keys get the base class handling.
    const MessageRow::Keys keys = MessageType_ < 51 ? kMessageRows[MessageType_].keys : MessageRow::Keys::Base;
    // Key releases and events that are not keys go to the base class, so the key rules below act
    // on presses only. Message 19 additionally ends when media is removed.
    if (!key || !key->Down) {
        if (MessageType_ == 19 && JqCast<Events::MediaRemovedEvent>(event)) {
            Close();
            if (SkinBin::Wrapper* w = MainApp::TheWrapper())
                w->UpdateReboot();
            return this;
        }
        return WidgetClass::HandleEvent(event);
    }
    const int32_t code = key->Code;
    const bool exitKey = code == Core::KeyCode::CloseAllAlt || code == Core::KeyCode::CloseAll;
    switch (keys) {
    case MessageRow::Keys::AnyCloses: Close(); return this;
    case MessageRow::Keys::Swallow: return this;
    case MessageRow::Keys::ExitKeysOnly: return exitKey ? WidgetClass::HandleEvent(event) : this;
    // Clearing everything is signalled with the bar as sender; other keys are held back without
    // effect.
    case MessageRow::Keys::ClearOnExit:
        if (exitKey || code == Core::KeyCode::Ok)
            JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
        return this;
    case MessageRow::Keys::OnTimerShutdown:
        // Exit keys stop the shutdown timer first and are still passed on, so the base class
        // handles them as usual.
        if (exitKey)
            if (SkinBin::Wrapper* w = MainApp::TheWrapper())
                w->StopOnTimerShutdownTimer();
        return WidgetClass::HandleEvent(event);
    case MessageRow::Keys::Closes:
        if (exitKey || code == Core::KeyCode::Ok || code == Core::KeyCode::Exit) {
            Close();
            return this;
        }
        return WidgetClass::HandleEvent(event);
    case MessageRow::Keys::Failure:
        // These keys are consumed here, so they cannot dismiss the failure message.
        if (exitKey || code == Core::KeyCode::Exit)
            return this;
        if (code == Core::KeyCode::Mute &&
            IsLockStatus(MainApp::TheEventAgent()->GetMainWindowAcquiredStatus())) {
            // The owner is fetched before Close and checked afterwards, so the change to the
            // unlock screen does not depend on the state of a closed bar.
            NonMenuSystem* owner = OnGetNonMenuSystem();
            Close();
            if (owner)
                owner->ChangeState(SubSystem::NewState(&ParentalLocks::TempUnlock::JqClass));
            return this;
        }
        return WidgetClass::HandleEvent(event);
    case MessageRow::Keys::Base: break;
    }
    return WidgetClass::HandleEvent(event);
}

void DirectMessageBar::Close() {
    // Read before the base class closes the bar. A further Close on a bar that is in no group
    // skips the follow-up, so signals and reboot updates are not repeated.
    const bool wasOpen = OwnerGroup() != nullptr;
    WidgetClass::Close();
    if (!wasOpen)
        return;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    // Gives the focus back to a form only if it exists and still belongs to a group; otherwise the
    // focus is left alone.
    auto refocus = [&](int32_t winId) {
        Primitives::KeyRoutingForm* f = wm->FindForm(winId);
        if (f && f->OwnerGroup())
            f->OwnerGroup()->OnSetFocus(f);
    };
    // The PIN messages return to the PIN entry form, and the failure message resumes signal events
    // if it had a text.
    if (MessageType_ == 1 && JqGetStringLength(MessageInfo_) && w)
        w->ResumeSignalEvent();
    else if (MessageType_ == 2 || MessageType_ == 3)
        refocus(WinIDs::WIN_ID_PinEntry);
    else if (MessageType_ == 20)
        refocus(0x2000026);
    else if ((MessageType_ == 18 || MessageType_ == 19) && w) {
        // Applies to both upgrade-complete messages, whether a key, the time-out or media removal
        // led to this Close.
        w->PowerKeyControl(1);
        w->UpdateReboot();
    }
    // Returns to the menu only when the bar was opened as a shortcut from the schedule recording
    // menu.
    if (OnGetIsShortcut() && OnGetPrevState() == &MenuSystem::ReraScheduleRecordMenu::JqClass)
        ReturnToMenu();
}

} // namespace NonMenuSystem
