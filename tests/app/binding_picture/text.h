// The 8-bit form of a binding text for comparisons; "(null)" for the null string.
#pragma once

#include <string>

#include "kit/runtime/jq.h"

namespace binding_test {

inline std::string Text(XString s) {
    if (!s)
        return "(null)";
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(s[i]);
    return out;
}

} // namespace binding_test
