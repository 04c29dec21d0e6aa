// The bitmap generator: the application's bitmaps have names, sizes and frame grids but no
// artwork, so each is drawn at build time as a simple, legible shape (an arrow, a frame,
// a button, a ball, a bar, a check mark, ...) and packed into the compiled bitmap records
// that Resources::Bitmap loads (ARGB rows, LZW-coded like the string blocks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/tool.h"

namespace bmpgen {

// One row of the list.
struct Entry {
    std::string name;       // a C++ identifier, unique in the list
    int32_t frameWidth = 0; // size of one frame
    int32_t frameHeight = 0;
    int32_t columns = 1; // frame grid
    int32_t rows = 1;
    std::string shape;     // what to draw (see Shapes())
    uint32_t color = 0;    // ARGB; 0 takes the shape's own colour
    int32_t languages = 1; // 1, or 3 for one variant per language
    int line = 0;
};

// The shape names the generator knows.
const std::vector<std::string>& Shapes();

// List format, UTF-8, one bitmap per line, tab-separated:
//   name  WIDTHxHEIGHT (one frame)  COLUMNSxROWS (frame grid)  shape  [AARRGGBB]  [languages]
// Empty lines and lines starting with '#' are skipped. Animated bitmaps (more than one
// frame) get a delay of 100 ms per frame.
bool ParseList(const std::string& content, std::vector<Entry>* entries, std::string* error);

// An image: width x height ARGB words, row by row.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Draws the whole bitmap (every frame of the grid); variant 1 and 2 are the French and
// Spanish variants of a per-language bitmap (marked apart by a small tick).
Image Draw(const Entry& e, int variant = 0);

// Header and source of the constants: one XResourceVariant per entry in namespace unit,
// with the GenBitmapResource records behind them.
using tool::Generated;
Generated Generate(const std::vector<Entry>& entries, const std::string& unit,
                   const std::string& includePath);

} // namespace bmpgen
