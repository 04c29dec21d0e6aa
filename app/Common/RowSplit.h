// Where a row's caption gives way to its value.
#pragma once

#include <algorithm>
#include <cstdint>

// The split between a caption and the value after it: `preferred` where both fit there; else it
// moves towards the side that lacks room, as far as the other allows, so that only what cannot
// fit beside the other is cut. captionNeeds is the least split that shows the caption whole,
// valueAllows the greatest that shows the value whole.
inline int32_t RowSplit(int32_t preferred, int32_t captionNeeds, int32_t valueAllows) {
    return std::clamp(preferred, std::min(captionNeeds, valueAllows), std::max(captionNeeds, valueAllows));
}
