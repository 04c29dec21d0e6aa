// The white block that kvo::media::Gradient puts in a picture's top-left corner, found in a
// decoded picture: it shows which way the picture was turned.
#pragma once

#include "platform/kvo/media_file.h"

#include <gtest/gtest.h>

namespace kvo_test {

inline bool White(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
}

// The block lies in the corner on the right or left, at the bottom or top (inset pixels in), and
// not in the opposite corner.
inline ::testing::AssertionResult MarkerAt(const kvo::media::Image& img, bool right, bool bottom, int inset) {
    auto at = [&](int x, int y) { return img.argb[size_t(y) * size_t(img.width) + size_t(x)]; };
    const int x = right ? img.width - 1 - inset : inset, y = bottom ? img.height - 1 - inset : inset;
    if (!White(at(x, y)))
        return ::testing::AssertionFailure() << "no block at " << x << ", " << y;
    if (White(at(img.width - 1 - x, img.height - 1 - y)))
        return ::testing::AssertionFailure() << "a block in the opposite corner too";
    return ::testing::AssertionSuccess();
}

} // namespace kvo_test
