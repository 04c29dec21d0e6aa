/*
 * Turns digit and channel keys into a tuned channel, keeping typing and stepping apart through
 * shared flags. A digit goes to the number field, whose text changes come back through
 * OnTextChanged, and OK or the time-out leads to TuneChannelAndExit. A channel key goes to
 * ChannelChange, which uses one timer in turn to enter the surf mode, to leave it, or to tune the
 * number shown. Both paths end in TuneChannel, which resolves the text against the channel list
 * and falls back to a scan of one channel. It clears typing_, so callers that need that flag read
 * it first.
 */
#include "app/NonMenuSystem/ChannelEntry.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuChannelNumberEdit = NonMenuSystem::ChannelNumberEdit;
using NonMenuChannelEntry = NonMenuSystem::ChannelEntry;
JQ_CLASS_TABLE(NonMenuChannelNumberEdit, "NonMenuSystem::ChannelNumberEdit")
JQ_CLASS_TABLE(NonMenuChannelEntry, "NonMenuSystem::ChannelEntry")

namespace NonMenuSystem {

namespace {

using OptionDatabase::OptionDataClass;

constexpr int32_t kTail = 3; // digits kept of each number (MaxLength / 2)

// Gives null for key releases as well as for events that are not keys, so callers handle both in
// one branch and a key acts once, when pressed.
Core::KeyEvent* DownKey(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}
bool IsDigit(int32_t code) {
    return code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit0 + 9;
}
XString Dash() {
    return JqNewStringAnsi("-");
}

// The last kTail characters of s without leading zeros; empty when only zeros are left.
XString TrimNumber(XString s) {
    // "0012" is cut to "012" and then to "12", and "1234" becomes "234". Cutting comes before the
    // zeros are dropped, so "1005" gives "5", not "005".
    const int32_t n = JqGetStringLength(s);
    XString tail = n > kTail ? JqStringRight(s, kTail) : s;
    int32_t zeros = 0;
    const int32_t m = JqGetStringLength(tail);
    while (zeros < m && JqGetStringChar(tail, zeros) == u'0')
        ++zeros;
    return JqStringRight(tail, m - zeros);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ChannelNumberEdit

ChannelNumberEdit::ChannelNumberEdit(XObject* owner, intptr_t arg) : TextEdit(owner, arg) {
    OnSetMaxLength(6);
    // The dot of the base edit serves as the dash between major and minor. HandleNumber and
    // TuneChannel search for this same string, so changing it here changes what they split on.
    OnSetSupportDot(true);
    OnSetDotString(Dash());
    OnSetEditModeEnabled(true);
    OnSetEnableEraseKey(false);
    OnSetCursorString(nullptr);
    // The same font and colour are set for each focus state, so the number does not change its
    // look when ChannelEntry gives the focus to the field or takes it away.
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::BannerChannelNumber);
    OnSetTextFont(font);
    OnSetFocused_TextFont(font);
    OnSetNonfocused_TextFont(font);
    OnSetDefault_TextFont(font);
    OnSetDisabled_TextFont(font);
    OnSetTextColor(Colors::White);
    OnSetFocused_TextColor(Colors::White);
    OnSetNonfocused_TextColor(Colors::White);
    OnSetDefault_TextColor(Colors::White);
    OnSetDisabled_TextColor(Colors::White);
    OnSetTextAlignH(0);
    OnSetTextString(JqNewStringAnsi("11-2"));
}

XObject* ChannelNumberEdit::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = DownKey(event);
    if (!key)
        return TextEdit::HandleEvent(event);
    // The text-changed signal goes first: it sets typing_ in ChannelEntry, and TuneChannelAndExit
    // then treats the number as typed and keeps the panel up for one more time-out. With nothing
    // connected to OnActivate, OK is left to the base edit.
    if (key->Code == Core::KeyCode::Ok && OnGetOnActivate().Object) {
        JqSignal(OnGetTextChanged(), this);
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    // The first digit after a tune or a channel step starts a new number instead of extending the
    // one shown. A zero leaves the flag set, so the next digit clears it again: 0 then 5 gives
    // "5". The digit itself is still entered by the base class below.
    if (IsDigit(key->Code) && NeedClearNumber_) {
        ClearText();
        if (key->Code != Core::KeyCode::Digit0)
            NeedClearNumber_ = false;
        JqSignal(OnGetTextChanged(), this);
    }
    return TextEdit::HandleEvent(event);
}

XString ChannelNumberEdit::HandleNumber(XString text) {
    const int32_t dash = JqStringFind(text, OnGetDotString(), 0);
    if (dash < 0) {
        // Without a dash the whole text is the major number. Typing 1, 2, 3, 4 leaves "234".
        XString kept = TrimNumber(text);
        if (JqGetStringLength(kept))
            return kept;
        // Reached when the last three characters are all zeros, or there are none. "1000" falls
        // back to its first three characters, "100", so a further 0 does not wipe the number; "00"
        // and an empty text become "0".
        return JqGetStringLength(text) > kTail ? JqStringLeft(text, kTail) : JqNewStringAnsi("0");
    }
    // Counts the characters behind the dash. For "11-02" that is 5 - 2 - 1 = 2, so the head is
    // "11-", dash included, and the minor "02" is trimmed to "2". A minor of zeros only becomes
    // "0".
    const int32_t after = JqGetStringLength(text) - dash - JqGetStringLength(OnGetDotString());
    XString head = JqStringLeft(text, JqGetStringLength(text) - after);
    if (after <= 0)
        return head; // the dash was just typed: no minor digit yet
    XString minor = TrimNumber(JqStringRight(text, after));
    return JqConcatString(head, JqGetStringLength(minor) ? minor : JqNewStringAnsi("0"));
}

// ---------------------------------------------------------------------------------------------
// ChannelEntry

ChannelEntry::ChannelEntry(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&number, 0);
    Add(&sourceIcon, 0);
    Add(&sourceText, 0);
    OnSetBounds(JqNewRect(0, 0, 219, 97));
    OnSetWidgetOrigin(XPoint{40, 40});
    OnSetWinID(WinIDs::WIN_ID_ChannelEntry);
    Background()->OnSetVisible(false);
    FrameView()->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::MiniGuideBackground));
    FrameView()->OnSetVisible(true);
    // This is the time-out action while a number may be pending. TuneChannelAndExit later replaces
    // it with a plain Exit, and a new digit in HandleEvent puts it back.
    OnSetOnTimeOut(JqSlot<&ChannelEntry::TuneChannelAndExit>(this));

    number.OnSetBounds(JqNewRect(10, 30, 220, 68));
    number.OnSetOnActivate(JqSlot<&ChannelEntry::TuneChannelAndExit>(this));
    number.OnSetTextChanged(JqSlot<&ChannelEntry::OnTextChanged>(this));

    sourceIcon.OnSetBounds(JqNewRect(10, 10, 41, 33));
    sourceIcon.OnSetAutoSize(true);
    sourceIcon.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::BannerRF1Input));
    sourceText.OnSetBounds(JqNewRect(44, 6, 73, 29));
    sourceText.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::BannerBasicInfo));
    sourceText.OnSetColor(Colors::BannerBasicColor1);
    sourceText.OnSetAlignV(1);
    sourceText.OnSetAutoSize(true);
    sourceText.OnSetString(JqGetVariantOfString(&Strings::SID_ANT));

    // The action set here is only the initial one; StartSurfTimer replaces it each time the timer
    // is armed.
    surfTimer.OnSetBegin(kSurfMs);
    surfTimer.OnSetPeriod(0);
    surfTimer.OnSetOnTrigger(JqSlot<&ChannelEntry::SurfTuneChannel>(this));
}

void ChannelEntry::Mark() {
    JqMarkObject(&number);
    JqMarkObject(&sourceIcon);
    JqMarkObject(&sourceText);
    JqMarkObject(&surfTimer);
    WidgetClass::Mark();
}

// Fills the header from the current source and takes the count and index that ChannelChange steps
// through. Without the option count_ keeps its value, zero in a new entry, and ChannelChange then
// leaves the index alone.
void ChannelEntry::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    UpdateSourceImage(w->GetSourceType(source));
    sourceText.OnSetString(InputNameText(w, source));
    if (OptionDataClass* option = OptionDatabase::FindOption(kChannelOption)) {
        OptionDatabase::ReadChoice(option, this);
        count_ = option->OnGetNum();
        index_ = option->Index;
    }
}

void ChannelEntry::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XRect icon = JqSetRectOrigin(sourceIcon.OnGetBounds(), XPoint{6, 6});
    sourceIcon.OnSetBounds(icon);
    const XRect text = sourceText.OnGetBounds();
    sourceText.OnSetBounds(JqNewRect(icon.X2 + 4, icon.Y1, icon.X2 + 4 + JqGetRectW(text), icon.Y2));
    // The number field ends inside the panel, as far from its right edge as it starts from the left.
    const XRect n = JqSetRectOrigin(number.OnGetBounds(), XPoint{12, icon.Y2});
    // With the constructor's sizes the field is 210 wide and would run from 12 to 222, so its
    // right edge is pulled in to 219 - 12 = 207.
    number.OnSetBounds(JqNewRect(n.X1, n.Y1, std::min(n.X2, JqGetRectW(OnGetBounds()) - 12), n.Y2));
}

void ChannelEntry::Close() {
    // A closed entry keeps no timer running.
    surfTimer.OnSetEnabled(false);
    // Both flags are cleared with the timer, so the next channel key counts as a first one and
    // tunes at once.
    surfMode_ = surfWait_ = false;
    WidgetClass::Close();
}

void ChannelEntry::UpdateSourceImage(int32_t sourceType) {
    sourceIcon.OnSetBitmap(SourceIconBitmap(sourceType));
}

XObject* ChannelEntry::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = DownKey(event);
    if (!key) {
        // Scan progress is consumed here whether or not the no-channel notice is shown.
        if (JqCast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>(event)) {
            if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->IsChannelRingEmpty(0, false))
                w->DisplayNoChannel();
            return this;
        }
        return WidgetClass::HandleEvent(event);
    }
    const int32_t code = key->Code;
    if (IsDigit(code)) {
        // The digit replaces the whole text and the focus moves to the number field, which has its
        // own digit handling. The clear flag is then dropped so that a second digit is appended: 5
        // then 1 gives "51".
        number.OnSetTextString(JqNewStringInt(code - Core::KeyCode::Digit0, 0));
        typing_ = true;
        Tuned = false;
        OnSetFocus(&number);
        OnSetOnTimeOut(JqSlot<&ChannelEntry::TuneChannelAndExit>(this));
        number.OnSetNeedClearNumber(false);
    } else if (code == Core::KeyCode::ChannelUp || code == Core::KeyCode::ChannelDown) {
        // After a successful tune or scan start the step is skipped, but the key still restarts
        // the time-out and is consumed.
        if (!Tuned)
            ChannelChange(code == Core::KeyCode::ChannelUp);
    } else if (code == Core::KeyCode::Dot) {
        number.OnSetTextString(number.OnGetDotString());
    } else {
        return WidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void ChannelEntry::StartSurfTimer(XSlot action) {
    surfTimer.OnSetOnTrigger(action);
    // Switching off before on makes the full 1500 ms run again even if the timer was already
    // running, so each key in surf mode postpones the tuning.
    surfTimer.OnSetEnabled(false);
    surfTimer.OnSetEnabled(true);
}

void ChannelEntry::ChannelChange(bool up) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // With no channel there is nothing to step to: the entry closes and arms nothing.
    if (w->IsChannelRingEmpty(0, false)) {
        Exit(this);
        return;
    }
    Tuned = false;
    // Still inside the first 1500 ms: the key is dropped without restarting the timer, so holding
    // the key cannot delay the surf mode.
    if (surfWait_ && !surfMode_)
        return;
    const bool first = !surfMode_;
    if (surfMode_) {
        StartSurfTimer(JqSlot<&ChannelEntry::SurfTuneChannel>(this));
    } else {
        // The first key tunes through the wrapper and arms the switch to surf mode. Later keys
        // take the branch above, which touches neither the wrapper nor the tuner until the timer
        // fires.
        w->ChannelChange(up, true, true);
        surfWait_ = true;
        StartSurfTimer(JqSlot<&ChannelEntry::EnterSurfMode>(this));
        number.OnSetNeedClearNumber(true);
    }
    // Adding count_ before the second modulo keeps the result in range when stepping below zero:
    // with 5 channels, down from 0 gives (-1 + 5) % 5 = 4, and up from 4 gives 0. The test also
    // avoids a modulo by zero.
    if (count_ > 0)
        index_ = ((up ? index_ + 1 : index_ - 1) % count_ + count_) % count_;
    OptionDataClass* option = OptionDatabase::FindOption(kChannelOption);
    if (!option)
        return;
    if (first && !w->GetCurrentChannelDetailInfo()->Bytes[3]) {
        // The channel the set tuned to is where the preview starts.
        OptionDatabase::ReadChoice(option, this);
        index_ = option->Index;
    } else {
        // GetData is called after the index is set, so the courier read below holds the text of
        // the stepped channel and not of the previous one.
        option->Index = index_;
        option->GetData(this);
    }
    auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
    XString text = courier ? courier->Text.Get() : nullptr;
    Structures::VirtualChannel* current = w->GetCurrentChannel();
    // The field is emptied when the text is the number of the channel already current.
    if (JqCompString(text, w->GetChannelNumberStr(true, current->Major, current->Minor)) == 0)
        text = nullptr;
    number.OnSetTextString(text);
}

// Resolves the field's text to a channel and tunes to it, or starts a scan for it. Tuned is set
// only when the wrapper reports success with 0, which is what makes HandleEvent ignore the channel
// keys afterwards.
void ChannelEntry::TuneChannel(XObject*) {
    number.OnSetNeedClearNumber(true);
    RestartTimeOut();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    XString text = number.OnGetTextString();
    bool noMinor = JqStringFind(text, number.OnGetDotString(), 0) < 0;
    Structures::VirtualChannel* channel = w->GetVirtualChannelByString(text, number.OnGetDotString());
    const int32_t major = channel->Major;
    int32_t minor = channel->Minor;
    // A typed major alone takes the minor of the first listed channel with that major: "11" with
    // 11-1 and 11-2 in that order gives 11-1. If none matches, mode 2 closes the entry, while mode
    // 1 goes on with noMinor still set. Numbers from surf mode skip this search.
    if (typing_ && !surfMode_ && noMinor && w->OnGetAntCableIn() == 0) {
        const int32_t mode = w->OnGetChannelTuningMode();
        if (mode == 1 || mode == 2) {
            bool found = false;
            if (auto* table = JqCast<SkinBin::ChannelListData>(w->OnGetChannelList()))
                for (int32_t k = 0; k < table->GetNumChannels() && k < SkinBin::ChannelListData::kCapacity;
                     ++k)
                    if (Structures::ChannelData* c = table->Channels[k]; c && c->Major == major) {
                        minor = c->Minor;
                        noMinor = false;
                        found = true;
                        break;
                    }
            if (!found && mode == 2) {
                typing_ = false;
                Exit(this);
                return;
            }
        }
    }
    typing_ = false;
    Structures::ChannelData* info = w->GetChannelInfo(major, minor);
    if (!info) {
        // A major without a minor is tried with minor -2 first, and only then searched for. A full
        // number that is unknown starts no scan; it changes the channel only when the ring is
        // empty.
        if (noMinor) {
            if (w->GetChannelInfo(major, -2)) {
                auto* analog = JqNew<Structures::VirtualChannel>();
                analog->Major = major;
                analog->Minor = -2;
                if (!w->IsSameChannelWithCurrent(analog) && w->SetChannel(major, -2, true, true) == 0)
                    Tuned = true;
            } else {
                FindChannel(major);
            }
        } else if (w->IsChannelRingEmpty(0, false)) {
            w->ChannelChange(true, true, true);
        }
        return;
    }
    auto* target = JqNew<Structures::VirtualChannel>();
    target->Major = major;
    target->Minor = minor;
    if (w->IsSameChannelWithCurrent(target) || info->Copied[2])
        return;
    if (w->SetChannel(major, minor, true, true) == 0)
        Tuned = true;
}

void ChannelEntry::FindChannel(int32_t major) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t medium = w->GetMedium();
    // Majors outside 2 to 69 for medium 0, or 1 to 135 for medium 1, start no scan: 70 is refused
    // for the first and accepted for the second. Other media are not limited here.
    if ((medium == 0 && (major < 2 || major > 69)) || (medium == 1 && (major < 1 || major > 135)))
        return;
    const bool digitalOnly = w->GetSourceType(w->GetCurrentSource(0)) == 12;
    const int32_t analog = digitalOnly ? 0 : w->OnGetAddAnalog();
    const int32_t digital = digitalOnly ? 1 : w->OnGetAddDigital();
    if (w->StartSingleChannelScan(major, analog, digital, 1, 0, 0) == 0)
        Tuned = true;
    else
        w->AbortSingleChannelScan();
}

void ChannelEntry::TuneChannelAndExit(XObject*) {
    // Read before TuneChannel runs, because that clears typing_.
    const bool typed = typing_;
    OnSetFocus(nullptr);
    JqSignal(JqSlot<&ChannelEntry::TuneChannel>(this), this);
    // TuneChannel may already have closed the entry, when tuning mode 2 finds no match. Stopping
    // here avoids arming a time-out for a closed panel.
    if (!IsOpen())
        return;
    if (!typed) {
        JqSignal(JqSlot<&WidgetClass::Exit>(this), this);
        return;
    }
    // The tuned number stays for one more time-out.
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    RestartTimeOut();
}

// An edit cancels the surf timer, so a pending surf tune cannot fire on a half-typed number, and
// it makes the channel keys work again.
void ChannelEntry::OnTextChanged(XObject*) {
    RestartTimeOut();
    Tuned = false;
    typing_ = true;
    JqSignal(JqSlot<&ChannelEntry::ExitSurfMode>(this), this);
}

void ChannelEntry::EnterSurfMode(XObject*) {
    if (!IsOpen())
        return;
    surfMode_ = true;
    surfWait_ = false;
    // If no further channel key comes, the entry closes: with a first key at 0 ms, surf mode
    // starts at 1500 ms and ends at 3000 ms. A key in between replaces this action with the tuning
    // one.
    StartSurfTimer(JqSlot<&ChannelEntry::ExitSurfModeAndExit>(this));
}

void ChannelEntry::ExitSurfMode(XObject*) {
    surfMode_ = surfWait_ = false;
    surfTimer.OnSetEnabled(false);
}

void ChannelEntry::ExitSurfModeAndExit(XObject* sender) {
    JqSignal(JqSlot<&ChannelEntry::ExitSurfMode>(this), this);
    Exit(sender);
}

void ChannelEntry::SurfTuneChannel(XObject*) {
    // Tuning comes before leaving surf mode, because TuneChannel checks surfMode_ to skip the
    // search meant for typed majors. The entry stays open until its time-out.
    JqSignal(JqSlot<&ChannelEntry::TuneChannel>(this), this);
    JqSignal(JqSlot<&ChannelEntry::ExitSurfMode>(this), this);
}

} // namespace NonMenuSystem
