// Attributed text: markup (fonts, colours, underlining, inline images, links, paragraphs
// with alignment and margins, column layouts) compiled for a width into positioned
// drawing records, which are measured, asked for link regions and drawn.
#pragma once

#include "kit/GE/GenBitmap.h"
#include "kit/GE/GenFont.h"

#include <cstdint>

// Fonts, bitmaps and colours the markup refers to by index; one block, entries empty.
struct GenAttrSet {
    int32_t NoOfFonts{};
    int32_t NoOfBitmaps{};
    int32_t NoOfColors{};
    GenFont** Fonts{};
    GenBitmap** Bitmaps{};
    uint32_t* Colors{};
};

struct GenAttrLink {
    const uint16_t* Start{}; // its "L" record
    int32_t NoOfRegions{};
    int32_t X{};
    int32_t Y{};
};

// The compiled text; the words and the link table follow in the same block.
struct GenAttrString {
    int32_t NoOfWords{};
    uint16_t* Words{};
    int32_t NoOfLinks{};
    GenAttrLink* Links{};
};

// Record types (the first word of each record).
enum : uint16_t {
    GEN_ATTR_TEXT = 'T',      // x, baseline y, length, font, colour, characters
    GEN_ATTR_JUSTIFIED = 'J', // as 'T', then the run's target width
    GEN_ATTR_IMAGE = 'I',     // x, y, bitmap, frame
    GEN_ATTR_RECT = 'R',      // x1, y1, x2, y2, colour
    GEN_ATTR_AREA = 'A',      // x1, y1, x2, y2, baseline: one region of a link
    GEN_ATTR_LINK = 'L',      // length, name, 0
    GEN_ATTR_GROUP = 'G',     // x, y, width, height, length, x adjustment, content
};

GenAttrSet* GenCreateAttrSet(int32_t fonts, int32_t bitmaps, int32_t colors);
void GenFreeAttrSet(GenAttrSet* set);
int32_t GenGetNoOfAttrFonts(const GenAttrSet* set);
int32_t GenGetNoOfAttrBitmaps(const GenAttrSet* set);
int32_t GenGetNoOfAttrColors(const GenAttrSet* set);
GenFont* GenGetAttrFont(const GenAttrSet* set, int32_t index);
GenBitmap* GenGetAttrBitmap(const GenAttrSet* set, int32_t index);
uint32_t GenGetAttrColor(const GenAttrSet* set, int32_t index);
void GenSetAttrFont(GenAttrSet* set, int32_t index, GenFont* font);
void GenSetAttrBitmap(GenAttrSet* set, int32_t index, GenBitmap* bitmap);
void GenSetAttrColor(GenAttrSet* set, int32_t index, uint32_t color);

GenAttrString* GenParseAttrString(const GenAttrSet* set, const char16_t* text, int32_t width);
void GenFreeAttrString(GenAttrString* string);

// Width (X) and height (Y) of the union of the top-level records; 0 for null or empty.
void GenGetAttrTextSize(const GenAttrString* string, int32_t* width, int32_t* height);

int32_t GenGetNoOfAttrLinks(const GenAttrString* string);
// The link's name (zero-terminated), or null.
const char16_t* GenGetAttrLinkName(const GenAttrString* string, int32_t link);
int32_t GenGetNoOfAttrLinkRegions(const GenAttrString* string, int32_t link);
void GenGetAttrLinkRect(const GenAttrString* string, int32_t link, int32_t region, GenRect* rect);
int32_t GenGetAttrLinkBaseline(const GenAttrString* string, int32_t link, int32_t region);

// Every colour's alpha is scaled by the opacity; blend goes to every drawing call.
void GenDrawAttrText(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, const GenAttrSet* set,
                     const GenAttrString* string, uint8_t opacity, int32_t blend);
