// Anti-aliased diagonal lines (Wu's algorithm) through a pixel function.
#pragma once

#include <cstdint>

// Draws one pixel of colour (ARGB, its alpha already weighted by the coverage).
using GenPixelFunction = void (*)(void* context, int32_t x, int32_t y, uint32_t color);

void WuLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, GenPixelFunction pixel, void* context);
// Calls the running line's pixel function with the alpha scaled by the coverage.
void AlphaBlendPixel(double coverage, int32_t x, int32_t y, uint32_t color);
