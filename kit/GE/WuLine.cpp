/*
 * Walks the longer axis of a line pixel by pixel, splitting the colour between the two pixels
 * either side of the exact position. WuLine leaves the callback and context in shared state for
 * AlphaBlendPixel, so a callback that starts another line would redirect the rest of this one.
 */
#include "kit/GE/WuLine.h"

#include "kit/runtime/jqcore.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The running line's pixel function and context (GUI thread only).
GenPixelFunction g_pixel = nullptr;
void* g_context = nullptr;

} // namespace

void AlphaBlendPixel(double coverage, int32_t x, int32_t y, uint32_t color) {
    if (coverage <= 0.0 || !g_pixel)
        return;
    // Rounds down: alpha 255 at coverages 0.25 and 0.75 gives 63 and 191.
    const auto alpha = static_cast<uint32_t>(std::floor(static_cast<double>(color >> 24) * coverage));
    g_pixel(g_context, x, y, (color & 0x00FFFFFFu) | (alpha << 24));
}

void WuLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, GenPixelFunction pixel, void* context) {
    g_pixel = pixel;
    g_context = context;
    const int32_t dx = std::abs(x2 - x1);
    const int32_t dy = std::abs(y2 - y1);
    if (dx == 0 || dy == 0) {
        JqPrint("Support diagonal line only!");
        return;
    }
    if (dy < dx) {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const double gradient = static_cast<double>(y2 - y1) / dx;
        double y = y1;
        // From (0,0) to (4,2) the gradient is 0.5, so x = 1 shares its colour equally between rows
        // 0 and 1.
        for (int32_t x = x1; x <= x2; ++x, y += gradient) {
            const double i = std::floor(y);
            const double f = y - i;
            AlphaBlendPixel(1.0 - f, x, static_cast<int32_t>(i), color);
            AlphaBlendPixel(f, x, static_cast<int32_t>(i) + 1, color);
        }
    } else {
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const double gradient = static_cast<double>(x2 - x1) / dy;
        double x = x1;
        for (int32_t y = y1; y <= y2; ++y, x += gradient) {
            // Floor, unlike a plain cast, keeps f in [0, 1) left of zero: -0.5 gives i = -1, f =
            // 0.5.
            const double i = std::floor(x);
            const double f = x - i;
            AlphaBlendPixel(1.0 - f, static_cast<int32_t>(i), y, color);
            AlphaBlendPixel(f, static_cast<int32_t>(i) + 1, y, color);
        }
    }
}
