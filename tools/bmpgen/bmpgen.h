// The bitmap generator: the application's bitmaps have names, sizes and frame grids, and are
// drawn at build time: a shape of our own (an arrow, a frame, a button, a bar, a check
// mark, ...), and on icons a mark from a free symbolic icon theme (rendered by rsvg-convert)
// or letters of our own pixel font; then packed into the compiled bitmap records that
// Resources::Bitmap loads (ARGB rows, LZW-coded like the string blocks).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/common/tool.h"

namespace bmpgen {

// An image: width x height ARGB words, row by row.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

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
    // The mark drawn over the shape, centred in every frame: rendered icons (their alpha,
    // tinted; frame f shows marks[f % count]) or else a text label; an icon shape with neither
    // shows the tail of its name.
    std::vector<const Image*> marks;
    std::string label;
    uint32_t tint = 0; // 0: white, or dark on a light shape
};

// The shape names the generator knows.
const std::vector<std::string>& Shapes();

// List format, UTF-8, one bitmap per line, tab-separated:
//   name  WIDTHxHEIGHT (one frame)  COLUMNSxROWS (frame grid)  shape  [AARRGGBB]  [languages]
// Empty lines and lines starting with '#' are skipped. Animated bitmaps (more than one
// frame) get a delay of 100 ms per frame.
bool ParseList(const std::string& content, std::vector<Entry>* entries, std::string* error);

// Icon table format, tab-separated: name, "svg" and a path below the theme folder (or
// several, separated by commas, that the frames show in turn), or "text" and a label; then an
// optional tint AARRGGBB. Every name must be in the list and every SVG must exist. Renders
// each SVG with the rsvg-convert at rsvg, to the size the entry's frame gives, and attaches
// the marks to the entries (images kept in store).
bool ApplyIcons(const std::string& table, const std::string& themeDir, const std::string& rsvg,
                std::vector<Entry>* entries, std::deque<Image>* store, std::string* error);

// The side of the square mark of an entry.
int32_t MarkSide(const Entry& e);

// Whether the entry's shape is a tile that its mark is drawn on (an icon, a key cap); on the
// other shapes a rendered icon takes the shape's place.
bool UnderMark(const Entry& e);

// Draws the whole bitmap (every frame of the grid); every language's variant of a per-language
// bitmap is this same drawing.
Image Draw(const Entry& e);

// Header and source of the constants: one XResourceVariant per entry in namespace unit,
// with the GenBitmapResource records behind them.
using tool::Generated;
Generated Generate(const std::vector<Entry>& entries, const std::string& unit,
                   const std::string& includePath);

} // namespace bmpgen
