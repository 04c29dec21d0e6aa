// The screen texts all screens share: one language-variant constant per string id (English,
// French, Spanish; a language without its own text shows the English one), packed at build
// time from app/data/strings.tsv. Read a text with JqGetVariantOfString(&Strings::SID_OK).
#pragma once

#include "app/StringsTable.h" // generated
#include "kit/runtime/jqstring.h"

namespace Strings {

// The text with its first "%" replaced by another text; a text without one as it is.
inline XString WithText(XString text, XString value) {
    const int32_t at = JqStringFindChar(text, u'%', 0);
    if (at < 0)
        return text;
    return JqConcatString(JqConcatString(JqStringMiddle(text, 0, at), value),
                          JqStringMiddle(text, at + 1, JqGetStringLength(text) - at - 1));
}

// The text with its first "%" replaced by the number.
inline XString WithNumber(XString text, int32_t number) {
    return WithText(text, JqNewStringInt(number, 0));
}

} // namespace Strings
