// Text and bit helpers of the binding.
#include "app/FactorySystem/SerialConsole.h"
#include "app/Resources/Strings.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"

#include <algorithm>
#include <cstring>

namespace Wrapper {

namespace {
bool Is(XString s, const char* ascii) {
    return JqCompString(s, JqNewStringAnsi(ascii)) == 0;
}
} // namespace

XString FieldText(const char* field, size_t size) {
    return JqNewStringUtf8N(field, std::min<size_t>(size, 255));
}

XString Wrapper::GetFailReasonString(int32_t status) {
    const XStringVariant* text = nullptr;
    switch (status) {
    case 1:
    case 17:
        text = &Strings::SID_NO_SIGNAL_MSG;
        break;
    case 2:
    case 6:
    case 7:
        text = &Strings::SID_NO_CHANNELS_WARNING;
        break;
    case 3:
        text = &Strings::SID_NO_VIDEO;
        break;
    case 4:
        text = &Strings::SID_CH_BLOCKED;
        break;
    case 5:
    case 20:
        text = &Strings::SID_RATING_OSD_MESG;
        break;
    case 18:
    case 19:
        text = &Strings::SID_UNSUPPORTED_VIDEO_SIGNAL;
        break;
    case 23:
        text = &Strings::SID_INPUT_LOCK;
        break;
    case 48:
        text = &Strings::SID_RE_TUNE;
        break;
    default:
        return nullptr;
    }
    return JqGetVariantOfString(text);
}

bool Wrapper::GetUsTVContent(int32_t ratingWord, XString letter) {
    if (Is(letter, "D"))
        return IsBitSet(ratingWord, 24);
    if (Is(letter, "L"))
        return IsBitSet(ratingWord, 20);
    if (Is(letter, "S"))
        return IsBitSet(ratingWord, 16);
    if (Is(letter, "V"))
        return IsBitSet(ratingWord, 12);
    if (Is(letter, "FV"))
        return ratingWord == 528;
    return false;
}

XString Wrapper::GetFullLangName(XString code) {
    static const char* const kNames[][2] = {{"fre", "French"}, {"spa", "Spanish"}, {"eng", "English"},
                                            {"ger", "German"}, {"ita", "Italian"}, {"dut", "Dutch"}};
    const XString lower = JqGetStringLower(code);
    for (const auto& n : kNames)
        if (Is(lower, n[0]))
            return JqNewStringAnsi(n[1]);
    return nullptr;
}

XString Wrapper::LanguageFromHGL(XString code) {
    const XString lower = JqGetStringLower(code);
    if (Is(lower, "fre"))
        return JqGetVariantOfString(&Strings::Language2);
    if (Is(lower, "spa"))
        return JqGetVariantOfString(&Strings::Language3);
    if (Is(lower, "eng"))
        return JqGetVariantOfString(&Strings::Language1);
    const char16_t first = JqGetStringLength(code) > 0 ? JqGetStringChar(code, 0) : 0;
    return first >= u'a' && first <= u'z' ? code : nullptr;
}

void Wrapper::OpenUART(int32_t on) {
    if (on)
        HGL_OpenUART();
    else
        HGL_CloseUART();
}

void Wrapper::PrintJqString(XString text) {
    if (JqGetStringLength(text) == 0)
        return;
    // 253 characters at most, so that CR, LF and the terminating zero fit the 256 bytes.
    char line[256] = {};
    const int32_t written = JqStringToAnsi(text, line, 254, '?'); // at most 253 and the zero
    const int32_t n = written > 0 ? written - 1 : 0;
    line[n] = '\r';
    line[n + 1] = '\n';
    line[n + 2] = 0;
    HGL_PrintStringUART(line);
}

XString Wrapper::ReplaceString(XString text, XString oldText, XString newText) {
    const int32_t oldLen = JqGetStringLength(oldText);
    if (oldLen == 0)
        return text;
    // Each search starts again from the beginning; when the new text holds the old one that
    // would never end, so then it goes on after the inserted text instead.
    const bool holdsOld = JqStringFind(newText, oldText, 0) >= 0;
    const int32_t newLen = JqGetStringLength(newText);
    for (int32_t at = JqStringFind(text, oldText, 0); at >= 0;
         at = JqStringFind(text, oldText, holdsOld ? at + newLen : 0))
        text = JqStringInsert(JqStringRemove(text, at, oldLen), newText, at);
    return text;
}

XString Wrapper::ParseStringItem(XString text, int32_t index, XString separator) {
    if (index < 0)
        return nullptr;
    const int32_t sepLen = JqGetStringLength(separator);
    int32_t start = 0;
    for (int32_t i = 0; i < index; ++i) {
        const int32_t at = sepLen ? JqStringFind(text, separator, start) : -1;
        if (at < 0)
            return nullptr;
        start = at + sepLen;
    }
    const int32_t end = sepLen ? JqStringFind(text, separator, start) : -1;
    return JqStringMiddle(text, start, (end < 0 ? JqGetStringLength(text) : end) - start);
}

} // namespace Wrapper
