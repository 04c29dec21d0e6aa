// GE fonts over the font engine, the glyph cache, and text measuring and wrapping.
#pragma once

#include "kit/GE/GenBase.h"
#include "platform/itype/itype.h"

#include <cstdint>

// A range of codes served by one face, with an offset added to its codes.
struct GenCodeRange {
    uint16_t First;
    uint16_t Last;
    int32_t Offset;
    int32_t Face;
};

// One face of a font resource.
struct GenFontFace {
    const char* Name; // family name known to the font engine
    int32_t Size;     // pixels from the ascender to the descender
    int32_t Bold;
    int32_t Italic;
    float Aspect;     // horizontal scale, 1.0 for normal width
};

// Compiled font resource.
struct GenFontResource {
    const GenFontFace* Faces;
    const GenCodeRange* Ranges;
    int32_t NoOfFaces;
    int32_t NoOfRanges;
    const int32_t* Mode; // 13: 16-level grey glyphs; any other: 1-bit glyphs
};

constexpr int32_t GEN_FONT_MODE_GREY = 13;

struct GenFont {
    int16_t Ascent{};
    int16_t Descent{}; // positive downwards
    int16_t Reserved{};
    int16_t Leading{};
    FS_STATE** Clients{}; // one per face, owned
    const GenCodeRange* Ranges{};
    int32_t NoOfFaces{};
    int32_t NoOfRanges{};
    int32_t Mode{};
    // Cached glyphs belong to this key: the resource record, so that fonts made from one
    // record share glyphs and fonts of different records (sizes) never do.
    const void* Key{};
};

struct GenGlyph {
    GenGlyph* Older{};
    GenGlyph* Newer{};
    uint32_t Code{}; // a code point: a surrogate pair's character is one glyph
    int32_t UseCount{};
    const void* FontKey{};
    int16_t OriginX{}; // left column relative to the pen
    int16_t OriginY{}; // top row relative to the baseline, negative above it
    int16_t Width{};
    int16_t Height{};
    int16_t AdvanceX{};
    int16_t AdvanceY{};
    uint8_t* Pixels{}; // Width x Height coverage bytes: 0..15 grey, 0/1 for 1-bit glyphs
};

// The engine state shared by every font.
extern FS_STATE GenFontEngine;

int32_t GenInitGlyphCache(int32_t budget);
extern "C" void GenDoneGlyphCache(void); // exported to the other libraries of the process
void GenRegisterFont(const char* path);

GenFont* GenLoadFont(const GenFontResource* resource);
void GenFreeFont(GenFont* font);

GenGlyph* GenLoadGlyph(GenFont* font, uint32_t code);
void GenFreeGlyph(GenGlyph* glyph);

// Cache figures: the cost of the cached glyphs (width x height + 32 each), the budget and
// the number of cached glyphs.
int32_t GenGlyphCacheCost();
int32_t GenGlyphCacheBudget();
int32_t GenGlyphCacheCount();

int32_t IntegerDivision(int32_t a, int32_t b);

// The character at text[i] of a zero-terminated text as one code point: a surrogate pair is
// one character, read at its first half; its second half reads as 0 (nothing to draw).
inline uint32_t GenCodeAt(const char16_t* text, int32_t i) {
    const auto high = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
    const char16_t c = text[i];
    if (high(c) && low(text[i + 1]))
        return 0x10000u + ((uint32_t(c) - 0xD800u) << 10) + (uint32_t(text[i + 1]) - 0xDC00u);
    if (low(c) && i > 0 && high(text[i - 1]))
        return 0;
    return c;
}

// Text is zero-terminated. Starts are clamped to 0..length; count 0 means 65535.
// The range of characters [first, last) that an operation takes.
void GenTextRange(const char16_t* text, int32_t start, int32_t count, int32_t* first, int32_t* last);

int32_t GenGetTextWidth(GenFont* font, const char16_t* text, int32_t start, int32_t count);
void GenGetTextSize(GenFont* font, const char16_t* text, int32_t start, int32_t count, GenRect* size);

// Multiline text record (16-bit words): line count; per line its length in words
// (2 + kept characters + 1 when it ended at a line feed), the source characters it used,
// the kept characters and the line feed; a 0 word after the last line.
uint16_t* GenCreateMultilineText(GenFont* font, const char16_t* text, int32_t start, int32_t maxWidth,
                                 int32_t maxHeight);
void GenFreeMultilineText(uint16_t* record);
