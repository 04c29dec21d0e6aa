// The event classes of the Core unit and the Core key codes. Events are ordinary collected
// objects, made per occurrence and handed to DispatchEvent, Broadcast or HandleEvent.
#pragma once

#include "kit/runtime/jqobject.h"

namespace Core {

class Event : public XObject {
    JQ_CLASS_EXPORTED(Event, XObject, "__vmt_CoreEvent")
public:
    Event(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
};

// Core key codes with a fixed role in the kit and the application frame.
namespace KeyCode {
inline constexpr uint16_t None = 0;
inline constexpr uint16_t Ok = 1;
inline constexpr uint16_t Menu = 3;
inline constexpr uint16_t Up = 4;
inline constexpr uint16_t Down = 5;
inline constexpr uint16_t Left = 6;
inline constexpr uint16_t Right = 7;
inline constexpr uint16_t Digit0 = 10; // 10-19: digits 0-9
inline constexpr uint16_t ChannelUp = 36;
inline constexpr uint16_t ChannelDown = 37;
inline constexpr uint16_t Exit = 41;
inline constexpr uint16_t Dot = 44;
inline constexpr uint16_t VolumeUp = 46;
inline constexpr uint16_t VolumeDown = 47;
inline constexpr uint16_t Power = 80;
inline constexpr uint16_t Input = 83;
inline constexpr uint16_t Mute = 84;
inline constexpr uint16_t LetterA = 105;          // 105-130: 'A'-'Z'
inline constexpr uint16_t LetterSmallA = 132;     // 132-157: 'a'-'z'
inline constexpr uint16_t FirstPunctuation = 160; // 160-188: punctuation keys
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
