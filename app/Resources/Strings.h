// The screen texts all screens share: one language-variant constant per string id (English,
// French, Spanish; a language without its own text shows the English one), packed at build
// time from app/data/strings.tsv. Read a text with JqGetVariantOfString(&Strings::SID_OK).
#pragma once

#include "app/StringsTable.h" // generated
#include "kit/runtime/jqstring.h"

namespace Strings {

// The text with its first "%" replaced by the number; a text without one as it is.
inline XString WithNumber(XString text, int32_t number) {
    const int32_t at = JqStringFindChar(text, u'%', 0);
    if (at < 0)
        return text;
    return JqConcatString(JqConcatString(JqStringMiddle(text, 0, at), JqNewStringInt(number, 0)),
                          JqStringMiddle(text, at + 1, JqGetStringLength(text) - at - 1));
}

} // namespace Strings
