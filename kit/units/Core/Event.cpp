#include "kit/units/Core/Event.h"

JQ_CLASS_TABLE(Core::Event, "Core::Event")
JQ_CLASS_TABLE(Core::KeyEvent, "Core::KeyEvent")
JQ_CLASS_TABLE(Core::LanguageEvent, "Core::LanguageEvent")
JQ_CLASS_TABLE(Core::StylesEvent, "Core::StylesEvent")
JQ_CLASS_TABLE(Core::CursorEvent, "Core::CursorEvent")
JQ_CLASS_TABLE(Core::DragEvent, "Core::DragEvent")

namespace Core {

namespace {
// Characters of the punctuation keys 160-188; 0 where a key carries none (175, 186).
constexpr char16_t kPunctuation[] = {
    u'/', u'=', u';', u' ', u',', u'@', u'!', u'#', u'$',  u'%', u'^', u'&', u'*', u'~', u'?',
    0,    u'-', u'<', u'>', u'[', u']', u'(', u')', u'\\', u'+', u':', 0,    u'"', u'_',
};
static_assert(sizeof(kPunctuation) / sizeof(kPunctuation[0]) == 29);
} // namespace

char16_t KeyCodeToChar(uint16_t code) {
    if (code >= KeyCode::Digit0 && code <= KeyCode::Digit9)
        return char16_t(u'0' + (code - KeyCode::Digit0));
    if (code == KeyCode::Dot)
        return u'.';
    if (code >= KeyCode::LetterA && code <= KeyCode::LetterZ)
        return char16_t(u'A' + (code - KeyCode::LetterA));
    if (code >= KeyCode::LetterSmallA && code <= KeyCode::LetterSmallZ)
        return char16_t(u'a' + (code - KeyCode::LetterSmallA));
    if (code >= KeyCode::FirstPunctuation && code <= KeyCode::LastPunctuation)
        return kPunctuation[code - KeyCode::FirstPunctuation];
    return 0;
}

KeyEvent* KeyEvent::Initialize(uint16_t code, bool down) {
    Down = down;
    Code = code;
    CharCode = KeyCodeToChar(code);
    return this;
}

LanguageEvent* LanguageEvent::Initialize(int32_t previous, int32_t current) {
    Previous = previous;
    Current = current;
    return this;
}

StylesEvent* StylesEvent::Initialize(uint32_t previous, uint32_t current) {
    Previous = previous;
    Current = current;
    return this;
}

} // namespace Core
