// The event classes of the Core unit and the Core key codes. Events are ordinary collected
// objects, made per occurrence and handed to DispatchEvent, Broadcast or HandleEvent.
#pragma once

#include "kit/runtime/jqobject.h"

#include <initializer_list>

namespace Core {

class Event : public XObject {
    JQ_CLASS_EXPORTED(Event, XObject, "__vmt_CoreEvent")
public:
    Event(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
};

// Core key codes, the Code of a key event. The kit and the application frame fix the roles of
// Ok, Menu, the arrows, the digits, the channel and volume keys, Exit, Dot, Power, Input, Mute,
// the letters and the punctuation keys; the screens that handle the others give them theirs.
namespace KeyCode {
enum Name : uint16_t {
    None = 0,
    Ok = 1,
    CloseAllAlt = 2, // a second key that closes every screen, as CloseAll
    Menu = 3,
    Up = 4,
    Down = 5,
    Left = 6,
    Right = 7,
    Remote8 = 8, // further keys of the remote that no screen gives a role
    Remote9 = 9,
    Digit0 = 10, // 10-19: digits 0-9
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Red = 20,
    Green = 21,
    Blue = 22,
    Yellow = 23,
    User1 = 29, // picture-in-picture audio
    User2 = 30, // picture-in-picture swap
    ChannelUp = 36,
    ChannelDown = 37,
    PictureMode = 38,
    PageUp = 39,
    PageDown = 40,
    Exit = 41, // one screen back
    Dot = 44,
    CloseAll = 45, // closes every screen
    VolumeUp = 46,
    VolumeDown = 47,
    Quick = 48,
    Play = 50,
    Pause = 51,
    Record = 52,
    Stop = 53,
    Rewind = 54, // the last channel on live TV; Exit while a screen is open
    FastForward = 55,
    SkipBack = 56,
    SkipForward = 57,
    ScrollUp = 58, // a description one page up
    ScrollDown = 59,
    Remote60 = 60,
    Tv = 63,
    Remote64 = 64,
    Remote65 = 65,
    Guide = 66,
    Pip = 69,
    Audio = 70,
    Remote73 = 73,
    Captions = 76,
    PictureSize = 77,
    Info = 79,
    Power = 80,
    Factory = 81,
    Input = 83,
    Mute = 84,
    MarkRecall = 86,
    Remote87 = 87,
    Remote88 = 88,
    Freeze = 89,
    Remote90 = 90,
    Remote91 = 91,
    Remote92 = 92,
    Remote93 = 93,
    OutputMode = 94,
    ThreeD = 95,
    PanelLock = 96,
    Sleep = 97,
    Remote98 = 98,
    PreviousPage = 99,
    NextPage = 100,
    NotAvailable = 101,
    YouTube = 102,
    Widgets = 103,
    ClearScreens = 104,
    LetterA = 105,     // 105-130: 'A'-'Z'
    NextPageAlt = 110, // also the letter 'F'
    TestReset = 122,   // also the letter 'R'
    LetterZ = 130,
    LetterSmallA = 132, // 132-157: 'a'-'z'
    LetterSmallZ = 157,
    FirstPunctuation = 160, // 160-188: punctuation keys
    Dash = 176,
    LastPunctuation = 188,
    Remote195 = 195, // 189-196: further keys of the keyboard
};

// An inclusive run of key codes, for the key tables of the screens; one code is a run of one.
struct Range {
    constexpr Range(uint16_t only) : first(only), last(only) {}
    constexpr Range(uint16_t from, uint16_t to) : first(from), last(to) {}
    constexpr bool Holds(uint32_t code) const { return code >= first && code <= last; }
    uint16_t first;
    uint16_t last;
};

constexpr bool InRanges(std::initializer_list<Range> ranges, uint32_t code) {
    for (const Range& r : ranges)
        if (r.Holds(code))
            return true;
    return false;
}
} // namespace KeyCode

// The character a key code carries, or 0.
char16_t KeyCodeToChar(uint16_t code);

class KeyEvent : public Event {
    JQ_CLASS_EXPORTED(KeyEvent, Event, "__vmt_CoreKeyEvent")
public:
    KeyEvent(XObject* owner, intptr_t arg) : Event(owner, arg) {}

    // Stores the key and its character; returns the event.
    KeyEvent* Initialize(uint16_t code, bool down);

    bool Down{};
    uint16_t Code{};
    char16_t CharCode{};
};

class LanguageEvent : public Event {
    JQ_CLASS(LanguageEvent, Event)
public:
    LanguageEvent(XObject* owner, intptr_t arg) : Event(owner, arg) {}
    LanguageEvent* Initialize(int32_t previous, int32_t current);

    int32_t Previous{};
    int32_t Current{};
};

class StylesEvent : public Event {
    JQ_CLASS(StylesEvent, Event)
public:
    StylesEvent(XObject* owner, intptr_t arg) : Event(owner, arg) {}
    StylesEvent* Initialize(uint32_t previous, uint32_t current);

    uint32_t Previous{};
    uint32_t Current{};
};

class CursorEvent : public Event {
    JQ_CLASS(CursorEvent, Event)
public:
    CursorEvent(XObject* owner, intptr_t arg) : Event(owner, arg) {}

    bool Deflected{};
    bool Down{};
    int32_t Finger{};
    XPoint CurrentPos{};
    XPoint HitPos{};
    int32_t HoldTime{};
    int32_t RepetitionCount{};
};

class DragEvent : public Event {
    JQ_CLASS(DragEvent, Event)
public:
    DragEvent(XObject* owner, intptr_t arg) : Event(owner, arg) {}

    int32_t Finger{};
    XPoint CurrentPos{};
    XPoint HitPos{};
    XPoint Offset{};
    int32_t HoldTime{};
    int32_t RepetitionCount{};
};

} // namespace Core
