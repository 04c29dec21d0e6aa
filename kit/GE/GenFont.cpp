/*
 * Keeps a cache of glyph images rendered by the iType engine and measures and wraps text with it.
 * Loading a font gives each face an engine client scaled to the face's size, and loading a glyph
 * looks in the cache before asking that client for an image. A list ordered by use, an index and a
 * table of recent hits share the same glyph objects, so inserting and evicting must keep all three
 * in step with the cost and the count. Callers pair each successful glyph load with a free, as
 * only glyphs with a zero use count can be evicted. The engine must be initialised before fonts
 * are registered or loaded.
 */
#include "kit/GE/GenFont.h"

#include "kit/GE/GenText.h"
#include "kit/runtime/jqcore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

FS_STATE GenFontEngine{};

namespace {

constexpr int32_t kMinimumBudget = 4096;
constexpr FS_ULONG kEngineHeap = 1048000;
// Charged on top of the pixels, so that a glyph without pixels still counts towards the budget.
constexpr int32_t kGlyphOverhead = 32;
constexpr uint16_t kLineFeed = 10;
constexpr uint16_t kSpace = 32;

// Most recently used first.
GenGlyph* g_newest = nullptr;
GenGlyph* g_oldest = nullptr;
// The sum of Cost over the listed glyphs; it can stay above the budget while glyphs are in use.
int32_t g_cost = 0;
int32_t g_budget = 0;
int32_t g_count = 0;

// The glyph last found for each slot of (font, code): text repeats the same few glyphs, and
// a look-up here saves the walk through the cache list.
constexpr int kRecentSlots = 512;
GenGlyph* g_recent[kRecentSlots] = {};

// The mask picks a slot only because kRecentSlots is a power of two. Different glyphs can share a
// slot, so a hit must be checked against both font and code.
int RecentSlot(const void* fontKey, uint32_t code) {
    const uintptr_t k = reinterpret_cast<uintptr_t>(fontKey);
    return static_cast<int>((code ^ (k >> 4) ^ (k >> 13)) & (kRecentSlots - 1));
}

// Every cached glyph by (font, code), so that a glyph missing from the recent slots is found
// without a walk through the cache list; the list alone keeps the order of use.
struct GlyphKey {
    // The address of the font resource, not of the GenFont, so fonts loaded from the same resource
    // share their glyphs.
    const void* font;
    uint32_t code;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        return std::hash<const void*>()(k.font) * 31u + k.code;
    }
};
std::unordered_map<GlyphKey, GenGlyph*, GlyphKeyHash>& Index() {
    static auto* index = new std::unordered_map<GlyphKey, GenGlyph*, GlyphKeyHash>(); // outlives static teardown
    return *index;
}

// A 10 x 12 glyph costs 120 + 32 = 152. Evict subtracts what GenLoadGlyph added, so a cached
// glyph's size must not change.
int32_t Cost(const GenGlyph* g) { return static_cast<int32_t>(g->Width) * g->Height + kGlyphOverhead; }

// Takes a listed glyph out of the order of use, moving the list's ends when it was one of them.
// The index, recent slot and cost are left to the caller.
void Unlink(GenGlyph* g) {
    (g->Newer ? g->Newer->Older : g_newest) = g->Older;
    (g->Older ? g->Older->Newer : g_oldest) = g->Newer;
    g->Older = g->Newer = nullptr;
}

void InsertNewest(GenGlyph* g) {
    g->Older = g_newest;
    g->Newer = nullptr;
    (g_newest ? g_newest->Newer : g_oldest) = g;
    g_newest = g;
}

// Walks from the least recently used glyph towards the newest, freeing unused ones until the cost
// fits the budget. Glyphs in use are passed over, so the cost may still exceed the budget at the
// end.
void Evict() {
    GenGlyph* g = g_oldest;
    while (g_cost > g_budget && g) {
        // Read before the glyph is freed, as the walk continues from it.
        GenGlyph* newer = g->Newer;
        if (g->UseCount == 0) {
            GenGlyph*& recent = g_recent[RecentSlot(g->FontKey, g->Code)];
            // Another glyph may have taken over the slot; only a pointer to the one being freed
            // has to go, or a later look-up would read freed memory.
            if (recent == g)
                recent = nullptr;
            Index().erase({g->FontKey, g->Code});
            Unlink(g);
            g_cost -= Cost(g);
            --g_count;
            JqFree(g);
        }
        g = newer;
    }
}

// The face and engine code of a character: its range's, else face 0 unchanged.
void MapCode(const GenFont* font, uint32_t code, int32_t* face, FS_ULONG* mapped) {
    *face = 0;
    *mapped = code;
    if (!font->Ranges || font->NoOfRanges <= 0)
        return;
    // Binary search, which needs the ranges in ascending order and without overlap. A code in a
    // gap between ranges falls out of the loop and keeps face 0 and its own value.
    int32_t lo = 0, hi = font->NoOfRanges - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        // With First 65, Last 90 and Offset 100, code 66 becomes 166 in the range's face.
        const GenCodeRange& r = font->Ranges[mid];
        if (code < r.First) {
            hi = mid - 1;
        } else if (code > r.Last) {
            lo = mid + 1;
        } else {
            *face = r.Face;
            *mapped = static_cast<FS_ULONG>(static_cast<int64_t>(code) + r.Offset);
            return;
        }
    }
}

int32_t TextLength(const char16_t* text) {
    int32_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

// Rounds a non-negative quotient to the nearest whole number, an exact half downwards: 5 / 3 gives
// 2, 7 / 2 gives 3. A negative a has no positive remainder and so is cut towards zero. b must not
// be zero.
int32_t IntegerDivision(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return a % b > b / 2 ? q + 1 : q;
}

int32_t GenInitGlyphCache(int32_t budget) {
    g_budget = std::max(budget, kMinimumBudget);
    return FS_init(&GenFontEngine, kEngineHeap);
}

// With a budget of zero, Evict frees every glyph that is not in use; those still held stay listed.
// The glyphs own copies of their pixels, so they can be freed after the engine has gone.
extern "C" void GenDoneGlyphCache(void) {
    FS_exit(&GenFontEngine);
    g_budget = 0;
    Evict();
    GenDropTextMasks(); // composed from the glyphs just let go
}

void GenRegisterFont(const char* path) {
    const FS_LONG err = FS_add_font(&GenFontEngine, path, nullptr, nullptr, 0);
    if (err != FS_SUCCESS)
        JqPrint("The registration of the font file '%s' is failed. The iType(R) font engine has raised the error "
                "code '%d'.\n",
                path ? path : "", static_cast<int>(err));
}

// Returns null on a bad resource or lack of memory, but a face the engine cannot supply is only
// printed and the font still loads. The font keeps pointers into the resource, which must
// therefore outlive it.
GenFont* GenLoadFont(const GenFontResource* resource) {
    if (!resource) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    if (resource->NoOfFaces < 1 || !resource->Faces || !resource->Mode ||
        (resource->NoOfRanges > 0 && !resource->Ranges)) {
        GEN_REPORT(GEN_ERR_RESOURCE_CORRUPTED);
        return nullptr;
    }
    // One block holds the font and, right behind it, the array of client pointers, so a single
    // JqFree releases both.
    const size_t bytes = sizeof(GenFont) + sizeof(FS_STATE*) * static_cast<size_t>(resource->NoOfFaces);
    void* memory = JqAlloc(bytes);
    if (!memory) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    std::memset(memory, 0, bytes);
    auto* font = ::new (memory) GenFont{};
    font->Clients = reinterpret_cast<FS_STATE**>(font + 1);
    font->Ranges = resource->Ranges;
    font->NoOfRanges = std::max(resource->NoOfRanges, 0);
    font->Mode = *resource->Mode;
    font->Key = resource;
    for (int32_t i = 0; i < resource->NoOfFaces; ++i) {
        const GenFontFace& face = resource->Faces[i];
        std::string name = face.Name ? face.Name : "";
        if (face.Bold)
            name += " Bold";
        if (face.Italic)
            name += " Italic";
        FS_STATE* client = FS_new_client(&GenFontEngine);
        if (!client) {
            GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
            for (int32_t j = 0; j < font->NoOfFaces; ++j)
                FS_end_client(font->Clients[j]);
            JqFree(font);
            return nullptr;
        }
        font->Clients[i] = client;
        // Counts the clients made so far, so that the clean-up after a failed FS_new_client ends
        // exactly those.
        font->NoOfFaces = i + 1;
        const FS_LONG err = FS_set_font(client, name.c_str());
        // A face that fails keeps its client and its index, since the code ranges refer to faces
        // by number; it adds nothing to the font's metrics.
        if (err != FS_SUCCESS) {
            JqPrint("The font '%s' is not available. The iType(R) font engine has raised the error code '%d'. "
                    "Ensure, that the font is installed and registered properly by the font engine.\n",
                    name.c_str(), static_cast<int>(err));
            continue;
        }
        FONT_METRICS m{};
        FS_font_metrics(client, &m);
        const int32_t h = m.ascender - m.descender;
        if (h <= 0)
            continue; // a face without height cannot be scaled
        // Prefers the Windows Unicode character map and falls back to the Macintosh Roman one.
        if (FS_set_cmap(client, 3, 1) != FS_SUCCESS)
            FS_set_cmap(client, 1, 0);
        // Size is the height from ascender to descender, not the em. With 1000 units per em,
        // ascender 900, descender -300 and Size 24, the scale is 24000 / 1200 = 20, the ascent 18
        // and the descent 6.
        const int32_t s = IntegerDivision(static_cast<int32_t>(m.unitsPerEm) * face.Size, h);
        const double wide = static_cast<double>(s) * face.Aspect;
        const double whole = std::trunc(wide);
        // Rounds as IntegerDivision does, an exact half downwards: 21 x 1.5 = 31.5 gives 31.
        const int32_t xs = static_cast<int32_t>(whole) + (wide - whole > 0.5 ? 1 : 0);
        // The engine takes its scale in 16.16 fixed point, hence the factor 65536.
        FS_set_scale(client, xs * 65536, 0, 0, s * 65536);
        // Each metric is the largest over the usable faces, so a line has room for characters from
        // any of them.
        font->Ascent = static_cast<int16_t>(std::max<int32_t>(font->Ascent, IntegerDivision(m.ascender * face.Size, h)));
        font->Descent =
            static_cast<int16_t>(std::max<int32_t>(font->Descent, IntegerDivision(-m.descender * face.Size, h)));
        font->Leading = static_cast<int16_t>(std::max<int32_t>(font->Leading, IntegerDivision(m.lineGap * face.Size, h)));
    }
    return font;
}

// Ends the clients but leaves the font's glyphs in the cache, where another font of the same
// resource can find them.
void GenFreeFont(GenFont* font) {
    if (!font) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    for (int32_t i = 0; i < font->NoOfFaces; ++i)
        if (font->Clients[i])
            FS_end_client(font->Clients[i]);
    JqFree(font);
}

// Tries the recent slot, then the index, and only then has the engine render the glyph. The result
// has its use count raised and must go back through GenFreeGlyph. Null comes without a report when
// the mapped face does not exist or the engine gives no image.
GenGlyph* GenLoadGlyph(GenFont* font, uint32_t code) {
    if (!font || code == 0) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    // Done before the look-up, so that a glyph found below cannot be freed before its use count is
    // raised. The glyph added by this call may exceed the budget until a later load.
    if (g_cost > g_budget)
        Evict();
    GenGlyph*& recent = g_recent[RecentSlot(font->Key, code)];
    GenGlyph* found = recent && recent->Code == code && recent->FontKey == font->Key ? recent : nullptr;
    if (!found) {
        const auto at = Index().find({font->Key, code});
        if (at != Index().end())
            found = at->second;
    }
    if (found) {
        recent = found;
        if (found != g_newest) {
            Unlink(found);
            InsertNewest(found);
        }
        ++found->UseCount;
        return found;
    }
    int32_t face = 0;
    FS_ULONG mapped = 0;
    MapCode(font, code, &face, &mapped);
    if (face < 0 || face >= font->NoOfFaces || !font->Clients[face])
        return nullptr;
    FS_STATE* client = font->Clients[face];
    const bool grey = font->Mode == GEN_FONT_MODE_GREY;
    void* image = grey ? static_cast<void*>(FS_get_graymap(client, mapped))
                       : static_cast<void*>(FS_get_bitmap(client, mapped));
    if (!image)
        return nullptr;
    // Both image kinds share their header.
    const auto* head = static_cast<const FS_GRAYMAP*>(image);
    // A glyph with no pixels is still cached, because its advance is needed.
    const int32_t w = std::max<int32_t>(head->width, 0), h = std::max<int32_t>(head->height, 0);
    const size_t bytes = sizeof(GenGlyph) + static_cast<size_t>(w) * h;
    void* memory = JqAlloc(bytes);
    if (!memory) {
        FS_free_char(client, image);
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    std::memset(memory, 0, bytes);
    auto* g = ::new (memory) GenGlyph{};
    g->Code = code;
    g->FontKey = font->Key;
    g->OriginX = head->left;
    // The engine measures top upwards from the baseline while glyph rows run downwards: a top of
    // 12 becomes -13. AdvanceY changes sign for the same reason.
    g->OriginY = static_cast<int16_t>(-head->top - 1);
    g->AdvanceX = head->dx;
    g->AdvanceY = static_cast<int16_t>(-head->dy);
    g->Width = static_cast<int16_t>(w);
    g->Height = static_cast<int16_t>(h);
    g->Pixels = reinterpret_cast<uint8_t*>(g + 1);
    // Unpacks to one byte a pixel and drops the row padding. Grey rows hold two pixels a byte,
    // high half first, so 0xA3 gives 10 and 3; bitmap rows hold eight, highest bit first, giving 0
    // or 1.
    for (int32_t y = 0; y < h; ++y) {
        const FS_BYTE* row = head->bits + static_cast<size_t>(y) * head->bytes_per_row;
        uint8_t* out = g->Pixels + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x)
            out[x] = grey ? static_cast<uint8_t>(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F)
                          : static_cast<uint8_t>((row[x / 8] >> (7 - x % 8)) & 1);
    }
    FS_free_char(client, image);
    InsertNewest(g);
    Index()[{g->FontKey, g->Code}] = g;
    recent = g;
    g_cost += Cost(g);
    ++g_count;
    ++g->UseCount;
    return g;
}

// Only gives up the caller's use; the glyph stays cached, and Evict frees it when room is needed.
void GenFreeGlyph(GenGlyph* glyph) {
    if (!glyph || glyph->UseCount <= 0) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    --glyph->UseCount;
}

int32_t GenGlyphCacheCost() { return g_cost; }
int32_t GenGlyphCacheBudget() { return g_budget; }
int32_t GenGlyphCacheCount() { return g_count; }

// Turns start and count into a half-open range inside the text. For 10 characters, start 4 and
// count 20 give 4 to 10; a count of 0 takes up to 65535 characters, and a negative one takes none.
void GenTextRange(const char16_t* text, int32_t start, int32_t count, int32_t* first, int32_t* last) {
    const int32_t length = text ? TextLength(text) : 0;
    const int32_t from = std::clamp(start, 0, length);
    const int32_t take = count == 0 ? 65535 : std::max(count, 0);
    *first = from;
    *last = from + std::min(take, length - from);
}

// Adds up the advances; characters without a glyph add nothing.
int32_t GenGetTextWidth(GenFont* font, const char16_t* text, int32_t start, int32_t count) {
    if (!font || !text)
        return 0;
    int32_t first = 0, last = 0;
    GenTextRange(text, start, count, &first, &last);
    // A run drawn before knows its width.
    if (const GenTextMask* kept = GenFindTextMask({font->Key, text + first, last - first, -1}))
        return kept->Advance;
    int32_t width = 0;
    for (int32_t i = first; i < last; ++i) {
        const uint32_t code = GenCodeAt(text, i);
        if (GenGlyph* g = code ? GenLoadGlyph(font, code) : nullptr) {
            width += g->AdvanceX;
            GenFreeGlyph(g);
        }
    }
    return width;
}

// Finds the box around the glyph images, with X2 and Y2 exclusive, which can differ from the sum
// of the advances.
void GenGetTextSize(GenFont* font, const char16_t* text, int32_t start, int32_t count, GenRect* size) {
    // Starts inside out so that the first glyph sets all four sides. It is returned like this when
    // no glyph was measured.
    GenRect r{65535, 65535, -65535, -65535};
    if (font && text) {
        int32_t first = 0, last = 0;
        GenTextRange(text, start, count, &first, &last);
        int32_t px = 0, py = 0;
        for (int32_t i = first; i < last; ++i) {
            const uint32_t code = GenCodeAt(text, i);
            if (!code)
                continue;
            GenGlyph* g = GenLoadGlyph(font, code);
            if (!g) {
                GEN_REPORT(GEN_ERR_OPERATION_FAILED);
                continue;
            }
            const int32_t x = px + g->OriginX, y = py + g->OriginY;
            r.X1 = std::min(r.X1, x);
            r.Y1 = std::min(r.Y1, y);
            r.X2 = std::max(r.X2, x + g->Width);
            r.Y2 = std::max(r.Y2, y + g->Height);
            px += g->AdvanceX;
            py += g->AdvanceY;
            GenFreeGlyph(g);
        }
    }
    if (size)
        *size = r;
}

namespace {
// A line's length word (2 + kept characters + line feed) and the characters it used must fit
// 16 bits, and so must the line count.
constexpr int32_t kMaxLineChars = 0xFFFF - 2;
constexpr int32_t kMaxLines = 0xFFFF;
} // namespace

// Builds a record of words: the line count, then for each line its length word, the characters it
// used and the kept characters, and a closing 0. "ab cd", with room for only two letters, gives 2,
// 4, 3, a, b, 4, 2, c, d, 0. The length word counts itself and the word after it, so adding it
// leads to the next line. The caller releases the record with GenFreeMultilineText.
uint16_t* GenCreateMultilineText(GenFont* font, const char16_t* text, int32_t start, int32_t maxWidth,
                                 int32_t maxHeight) {
    if (!font || !text) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    int32_t pos = 0, end = 0;
    GenTextRange(text, start, 0, &pos, &end);
    end = pos + TextLength(text + pos); // the whole rest, beyond 65535 characters too
    // 3 words a source character at most (a line of one line feed), plus the count and the end.
    const size_t capacity = 3 * static_cast<size_t>(end - pos) + 2;
    auto* record = static_cast<uint16_t*>(JqAlloc(capacity * sizeof(uint16_t)));
    if (!record) {
        GEN_REPORT(GEN_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    const int32_t lineHeight = font->Ascent + font->Descent + font->Leading;
    size_t out = 1;
    int32_t lines = 0;
    if (maxHeight >= 1) {
        while (pos < end) {
            const int32_t lineStart = pos;
            int32_t lineEnd = pos; // characters used: [lineStart, lineEnd)
            bool stop = false;
            // An empty line: it is stored as 3, 1, 10.
            if (text[pos] == kLineFeed) {
                lineEnd = pos + 1;
            } else {
                int32_t sum = 0;
                int32_t lastSpace = -1;
                int32_t i = pos;
                for (; i < end; ++i) {
                    const char16_t c = text[i];
                    if (c == kLineFeed) {
                        ++i; // the line uses its line feed
                        break;
                    }
                    if (i - lineStart == kMaxLineChars) {
                        // The record's words are 16 bits: a longer line is split like one too wide.
                        if (lastSpace >= 0)
                            i = lastSpace + 1;
                        break;
                    }
                    int32_t advance = 0;
                    const uint32_t code = GenCodeAt(text, i);
                    if (GenGlyph* g = code ? GenLoadGlyph(font, code) : nullptr) {
                        advance = g->AdvanceX;
                        GenFreeGlyph(g);
                    }
                    // A space adds its width but never breaks the line, so trailing spaces may run
                    // past maxWidth; the next character that does not fit causes the break.
                    if (c == kSpace) {
                        sum += advance;
                        lastSpace = i;
                        continue;
                    }
                    // Breaks after the last space, which this line uses up, or inside the word
                    // when the line has no space. When even the first character is too wide, the
                    // record ends with the lines so far, as the loop could not advance.
                    if (sum + advance > maxWidth) {
                        if (lastSpace >= 0)
                            i = lastSpace + 1;
                        else if (i == lineStart)
                            stop = true; // not even the first character fits
                        break;
                    }
                    sum += advance;
                }
                lineEnd = i;
            }
            if (stop)
                break;
            int32_t kept = lineEnd - lineStart;
            bool lineFeed = false;
            // Strips trailing spaces and the line feed, then stores the line feed again by itself.
            // "ab", two spaces and a line feed keep 2 characters, giving length word 5 and 5 used
            // characters.
            while (kept > 0 && (text[lineStart + kept - 1] == kSpace || text[lineStart + kept - 1] == kLineFeed)) {
                lineFeed = lineFeed || text[lineStart + kept - 1] == kLineFeed;
                --kept;
            }
            record[out++] = static_cast<uint16_t>(2 + kept + (lineFeed ? 1 : 0));
            record[out++] = static_cast<uint16_t>(lineEnd - lineStart);
            for (int32_t k = 0; k < kept; ++k)
                record[out++] = text[lineStart + k];
            if (lineFeed)
                record[out++] = kLineFeed;
            ++lines;
            pos = lineEnd;
            // Tested after the line is stored, so the last line may be cut off by the height: with
            // maxHeight 50 and lines of 20, three are stored. The product is taken in 64 bits so
            // that it cannot overflow.
            if (maxHeight - int64_t(lines) * lineHeight < 1 || lines == kMaxLines)
                break;
        }
    }
    record[out] = 0;
    record[0] = static_cast<uint16_t>(lines);
    return record;
}

void GenFreeMultilineText(uint16_t* record) {
    if (record)
        JqFree(record);
}
