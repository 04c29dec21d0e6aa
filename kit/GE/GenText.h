// Text runs drawn again unchanged: a run's glyph coverage composed into one row-major mask, so
// that the redraw blends one wide mask in place of a glyph look-up and a narrow blend per
// character. The masks have a byte budget of their own, apart from the glyph cache's.
#pragma once

#include <cstdint>

// A later glyph's coverage of a mask pixel that an earlier glyph covers too: blending each in
// turn is not the blend of their sum, so it is blended after the mask, in the glyphs' order.
struct GenTextOverlap {
    int32_t At; // the pixel's offset in the mask
    uint8_t Coverage;
};

// The glyph coverage of one run, placed relative to the pen's start.
struct GenTextMask {
    int32_t X{};
    int32_t Y{};
    int32_t Width{};
    int32_t Height{};
    // Width x Height coverage bytes, each pixel's first glyph's; null when the run is drawn
    // glyph by glyph (a glyph is missing, or the mask is past the budget).
    const uint8_t* Coverage{};
    const GenTextOverlap* Overlaps{};
    int32_t NoOfOverlaps{};
    int32_t Advance{}; // the sum of the glyphs' advances: the run's width as measured
};

// What a run's pixels depend on besides the colour: the font's glyphs, the characters and,
// for a justified run, its width (-1 otherwise).
struct GenTextRunKey {
    const void* FontKey{};
    const char16_t* Text{};
    int32_t Count{};
    int32_t JustifyWidth{-1};
};

// The mask kept for the run, or null.
const GenTextMask* GenFindTextMask(const GenTextRunKey& key);
// Keeps a mask of width x height bytes for the run with its overlaps, or returns false when it
// does not fit the budget. Masks least recently found go first.
bool GenKeepTextMask(const GenTextRunKey& key, int32_t x, int32_t y, int32_t width, int32_t height,
                     const uint8_t* coverage, const GenTextOverlap* overlaps, int32_t noOfOverlaps, int32_t advance);
// Remembers that the run is drawn glyph by glyph.
void GenKeepGlyphByGlyph(const GenTextRunKey& key, int32_t advance);
void GenDropTextMasks();

// The bytes held (masks, their keys and records), the budget and the number of runs kept.
int32_t GenTextMaskCost();
int32_t GenTextMaskBudget();
int32_t GenTextMaskCount();
// The budget in bytes; 0 keeps nothing (every run is drawn glyph by glyph).
void GenSetTextMaskBudget(int32_t bytes);
