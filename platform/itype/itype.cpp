// The font engine over FreeType: one library per engine, one face object per client
// (each client has its own scale), grey glyphs reduced from 8 to 4 bits. A face a client let go
// of is kept for the next client of that font, as an engine keeps its face data: opening one
// maps and parses the font file.
#include "platform/itype/itype.h"
#include "platform/itype/itype_sim.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Registered {
    std::string name;
    std::string path;
    FT_Long index = 0;
};

} // namespace

struct fs_engine {
    FT_Library library = nullptr;
    size_t heap_size = 0;
    size_t heap_used = 0;
    int clients = 0; // the record outlives FS_exit while clients still refer to it
    std::vector<Registered> fonts;
    // Faces no client holds, by their font's place in fonts; the oldest first.
    std::vector<std::pair<size_t, FT_Face>> idle;
};

struct fs_client {
    FT_Face face = nullptr;
    size_t font = 0; // the face's place in the engine's fonts
    int charmap = -1; // index into face->charmaps, -1 while none is selected
    size_t cost = 0;
    // The size chosen (26.6 points at 72 dpi), 0 for the 12 pixels of a new font.
    FT_F26Dot6 width = 0, height = 0;
    // Faces of the fallback fonts, opened when a glyph is first missing; null where one
    // cannot be opened.
    std::vector<FT_Face> fallbacks;
    bool fallbacksOpened = false;
};

namespace {

// A client's share of the heap: its face object, size and cache.
constexpr size_t kClientCost = 16 * 1024;

std::vector<std::pair<std::string, std::string>> g_aliases = {{"TiresiasScreenfont", "DejaVu Sans"}};
// Fonts asked in this order for a glyph the selected face lacks: names on a stick can be in
// any script, and a name may hold emoji.
std::vector<std::string> g_fallbacks = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
int g_client_limit = -1;
int g_live_clients = 0;

bool Usable(const FS_STATE* s) { return s && s->engine && s->engine->library; }
bool UsableClient(const FS_STATE* c) { return Usable(c) && c->client; }

std::string FaceName(FT_Face face) {
    std::string name = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    if (!style.empty() && style != "Regular" && style != "Book" && style != "Normal")
        name += " " + style;
    return name;
}

const Registered* Find(const fs_engine* e, const std::string& name) {
    for (const Registered& r : e->fonts)
        if (r.name == name)
            return &r;
    return nullptr;
}

FT_Error OpenFace(FT_Library lib, const Registered& r, FT_Face* face) {
    return FT_New_Face(lib, r.path.c_str(), r.index, face);
}

// At most this many idle faces are kept per engine (a screen's fonts, a few sizes each).
constexpr size_t kIdleFaces = 16;

// A face of the engine's font: an idle one when there is, else one opened anew.
FT_Error TakeFace(fs_engine* e, size_t font, FT_Face* face) {
    for (size_t i = e->idle.size(); i-- > 0;)
        if (e->idle[i].first == font) {
            *face = e->idle[i].second;
            e->idle.erase(e->idle.begin() + static_cast<ptrdiff_t>(i));
            return 0;
        }
    return OpenFace(e->library, e->fonts[font], face);
}

// Keeps a face no client holds any more, back on its Unicode map as a new face opens; the oldest
// kept one goes past the bound. A face without that map is not kept: it would keep the map its
// last client chose.
void KeepFace(fs_engine* e, size_t font, FT_Face face) {
    if (!face)
        return;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return;
    }
    if (e->idle.size() >= kIdleFaces) {
        FT_Done_Face(e->idle.front().second);
        e->idle.erase(e->idle.begin());
    }
    e->idle.emplace_back(font, face);
}

// Gives a face the client's size.
void SizeFace(FT_Face face, const fs_client* c) {
    if (c->width > 0 && c->height > 0)
        FT_Set_Char_Size(face, c->width, c->height, 72, 72);
    else
        FT_Set_Pixel_Sizes(face, 0, 12);
}

void CloseFallbacks(fs_client* c) {
    for (FT_Face f : c->fallbacks)
        if (f)
            FT_Done_Face(f);
    c->fallbacks.clear();
    c->fallbacksOpened = false;
}

// The first fallback face that has a glyph for code, sized as the client's face; null when
// none has.
FT_Face FallbackFor(FS_STATE* s, FS_ULONG code, FT_UInt* index) {
    fs_client* c = s->client;
    if (!c->fallbacksOpened) {
        c->fallbacksOpened = true;
        for (const std::string& path : g_fallbacks) {
            FT_Face f = nullptr;
            if (FT_New_Face(s->engine->library, path.c_str(), 0, &f) != 0 ||
                FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) {
                if (f)
                    FT_Done_Face(f);
                f = nullptr;
            }
            c->fallbacks.push_back(f);
        }
    }
    for (FT_Face f : c->fallbacks)
        if (f && (*index = FT_Get_Char_Index(f, code)) != 0) {
            SizeFace(f, c);
            return f;
        }
    return nullptr;
}

// Renders one glyph; fills the common metrics and leaves the FreeType bitmap in the slot.
FT_GlyphSlot Render(FS_STATE* c, FS_ULONG code, FT_Render_Mode mode) {
    if (!UsableClient(c) || !c->client->face)
        return nullptr;
    FT_Face face = c->client->face;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // A printable character the face lacks (a Japanese name in a Latin font) comes from the
    // first fallback font that has it; failing that it is drawn as the replacement character,
    // so that the reader sees something is there. Control characters stay without a glyph.
    // The fallbacks are Unicode fonts: a face on another map asks them nothing.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    const bool unicode = face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE;
    if (index == 0 && !control && unicode)
        if (FT_Face other = FallbackFor(c, code, &index))
            face = other;
    if (index == 0 && !control)
        index = FT_Get_Char_Index(face = c->client->face, 0xFFFD);
    if (index == 0)
        return nullptr;
    const FT_Int32 flags = mode == FT_RENDER_MODE_MONO ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(face, index, flags) != 0 || FT_Render_Glyph(face->glyph, mode) != 0)
        return nullptr;
    return face->glyph;
}

template <typename Image> Image* NewImage(FS_STATE* c, FT_GlyphSlot slot, int bytes_per_row, int bpp) {
    const int w = static_cast<int>(slot->bitmap.width);
    const int h = static_cast<int>(slot->bitmap.rows);
    const size_t bytes = static_cast<size_t>(bytes_per_row) * h;
    fs_engine* e = c->engine;
    if (e->heap_used + sizeof(Image) + bytes > e->heap_size)
        return nullptr;
    auto* image = static_cast<Image*>(std::calloc(1, sizeof(Image) + bytes + 1));
    if (!image)
        return nullptr;
    e->heap_used += sizeof(Image) + bytes;
    image->left = static_cast<FS_SHORT>(slot->bitmap_left);
    image->top = static_cast<FS_SHORT>(slot->bitmap_top - 1);
    image->dx = static_cast<FS_SHORT>((slot->advance.x + 32) >> 6);
    image->dy = static_cast<FS_SHORT>((slot->advance.y + 32) >> 6);
    image->width = static_cast<FS_SHORT>(w);
    image->height = static_cast<FS_SHORT>(h);
    image->bytes_per_row = static_cast<FS_SHORT>(bytes_per_row);
    image->bits_per_pixel = static_cast<FS_SHORT>(bpp);
    image->bits = reinterpret_cast<FS_BYTE*>(image + 1);
    return image;
}

} // namespace

extern "C" {

FS_LONG FS_init(FS_STATE* state, FS_ULONG heap_size) {
    if (!state)
        return FS_ERR_BAD_ARGUMENT;
    if (Usable(state))
        return FS_ERR_ALREADY_INITIALISED;
    auto* e = new fs_engine;
    if (FT_Init_FreeType(&e->library) != 0) {
        delete e;
        return FS_ERR_MALLOC_FAIL;
    }
    e->heap_size = heap_size;
    state->engine = e;
    state->client = nullptr;
    return FS_SUCCESS;
}

FS_LONG FS_exit(FS_STATE* state) {
    if (!Usable(state))
        return FS_ERR_NOT_INITIALISED;
    // Clients still open keep their face objects until FT_Done_FreeType frees them.
    fs_engine* e = state->engine;
    FT_Done_FreeType(e->library); // with every face, kept ones too
    e->library = nullptr;
    e->fonts.clear();
    e->idle.clear();
    if (e->clients == 0)
        delete e;
    state->engine = nullptr;
    return FS_SUCCESS;
}

FS_LONG FS_add_font(FS_STATE* state, const char* path, const char* name, const FS_BYTE* memory,
                    FS_ULONG index) {
    if (!Usable(state))
        return FS_ERR_NOT_INITIALISED;
    // A memory image would need its size, which this interface does not carry.
    if (!path || !*path || memory)
        return FS_ERR_BAD_ARGUMENT;
    Registered r;
    r.path = path;
    r.index = static_cast<FT_Long>(index);
    FT_Face face = nullptr;
    const FT_Error err = OpenFace(state->engine->library, r, &face);
    if (err == FT_Err_Cannot_Open_Resource)
        return FS_ERR_FILE_NOT_FOUND;
    if (err != 0)
        return FS_ERR_BAD_FONT_FILE;
    r.name = name && *name ? std::string(name) : FaceName(face);
    FT_Done_Face(face);
    if (!Find(state->engine, r.name))
        state->engine->fonts.push_back(std::move(r));
    return FS_SUCCESS;
}

FS_STATE* FS_new_client(FS_STATE* state) {
    if (!Usable(state))
        return nullptr;
    if (g_client_limit >= 0 && g_live_clients >= g_client_limit)
        return nullptr;
    fs_engine* e = state->engine;
    if (e->heap_used + kClientCost > e->heap_size)
        return nullptr;
    e->heap_used += kClientCost;
    auto* c = new FS_STATE;
    c->engine = e;
    c->client = new fs_client;
    c->client->cost = kClientCost;
    ++e->clients;
    ++g_live_clients;
    return c;
}

FS_LONG FS_end_client(FS_STATE* client) {
    if (!client || !client->client)
        return FS_ERR_BAD_ARGUMENT;
    fs_engine* e = client->engine;
    if (e && e->library) {
        KeepFace(e, client->client->font, client->client->face);
        CloseFallbacks(client->client);
        e->heap_used -= client->client->cost;
    }
    // After FS_exit the library has already freed the client's face.
    if (e && --e->clients == 0 && !e->library)
        delete e;
    delete client->client;
    delete client;
    --g_live_clients;
    return FS_SUCCESS;
}

FS_LONG FS_set_font(FS_STATE* client, const char* name) {
    if (!UsableClient(client))
        return FS_ERR_NOT_INITIALISED;
    if (!name)
        return FS_ERR_BAD_ARGUMENT;
    std::string wanted = name;
    const Registered* r = Find(client->engine, wanted);
    for (size_t i = 0; !r && i < g_aliases.size(); ++i) {
        const auto& [from, to] = g_aliases[i];
        if (wanted.compare(0, from.size(), from) == 0 &&
            (wanted.size() == from.size() || wanted[from.size()] == ' '))
            r = Find(client->engine, to + wanted.substr(from.size()));
    }
    if (!r)
        return FS_ERR_FONT_NOT_FOUND;
    fs_engine* e = client->engine;
    const size_t font = static_cast<size_t>(r - e->fonts.data());
    FT_Face face = nullptr;
    if (TakeFace(e, font, &face) != 0)
        return FS_ERR_BAD_FONT_FILE;
    KeepFace(e, client->client->font, client->client->face);
    client->client->face = face;
    client->client->font = font;
    client->client->charmap = -1;
    client->client->width = client->client->height = 0;
    // Until a map or scale is chosen the face answers with its Unicode map at 12 pixels.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, 12);
    return FS_SUCCESS;
}

FS_LONG FS_font_metrics(FS_STATE* client, FONT_METRICS* metrics) {
    if (!UsableClient(client))
        return FS_ERR_NOT_INITIALISED;
    if (!metrics)
        return FS_ERR_BAD_ARGUMENT;
    FT_Face face = client->client->face;
    if (!face)
        return FS_ERR_NO_FONT_SELECTED;
    metrics->unitsPerEm = face->units_per_EM;
    metrics->ascender = face->ascender;
    metrics->descender = face->descender;
    metrics->lineGap = static_cast<FS_SHORT>(face->height - (face->ascender - face->descender));
    return FS_SUCCESS;
}

FS_LONG FS_set_cmap(FS_STATE* client, FS_USHORT platform, FS_USHORT encoding) {
    if (!UsableClient(client))
        return FS_ERR_NOT_INITIALISED;
    FT_Face face = client->client->face;
    if (!face)
        return FS_ERR_NO_FONT_SELECTED;
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id == platform && map->encoding_id == encoding) {
            if (FT_Set_Charmap(face, map) != 0)
                return FS_ERR_CMAP_NOT_FOUND;
            client->client->charmap = i;
            return FS_SUCCESS;
        }
    }
    return FS_ERR_CMAP_NOT_FOUND;
}

FS_LONG FS_set_scale(FS_STATE* client, FS_FIXED s00, FS_FIXED s01, FS_FIXED s10, FS_FIXED s11) {
    if (!UsableClient(client))
        return FS_ERR_NOT_INITIALISED;
    FT_Face face = client->client->face;
    if (!face)
        return FS_ERR_NO_FONT_SELECTED;
    if (s01 != 0 || s10 != 0 || s00 <= 0 || s11 <= 0)
        return FS_ERR_BAD_SCALE;
    // 16.16 pixels per em to 26.6 points at 72 dpi (one point per pixel).
    if (FT_Set_Char_Size(face, s00 >> 10, s11 >> 10, 72, 72) != 0)
        return FS_ERR_BAD_SCALE;
    client->client->width = s00 >> 10;
    client->client->height = s11 >> 10;
    return FS_SUCCESS;
}

FS_GRAYMAP* FS_get_graymap(FS_STATE* client, FS_ULONG code) {
    FT_GlyphSlot slot = Render(client, code, FT_RENDER_MODE_NORMAL);
    if (!slot || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return nullptr;
    const int w = static_cast<int>(slot->bitmap.width);
    const int bpr = (w + 1) / 2;
    auto* image = NewImage<FS_GRAYMAP>(client, slot, bpr, 4);
    if (!image)
        return nullptr;
    const FT_Bitmap& src = slot->bitmap;
    for (unsigned y = 0; y < src.rows; ++y) {
        const unsigned char* row = src.buffer + static_cast<ptrdiff_t>(y) * src.pitch;
        FS_BYTE* out = image->bits + static_cast<size_t>(y) * bpr;
        for (int x = 0; x < w; ++x) {
            const unsigned v = (row[x] * 15u + 127u) / 255u; // 8-bit coverage to 0..15
            out[x / 2] |= static_cast<FS_BYTE>(x % 2 == 0 ? v << 4 : v);
        }
    }
    return image;
}

FS_BITMAP* FS_get_bitmap(FS_STATE* client, FS_ULONG code) {
    FT_GlyphSlot slot = Render(client, code, FT_RENDER_MODE_MONO);
    if (!slot || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return nullptr;
    const int bpr = (static_cast<int>(slot->bitmap.width) + 7) / 8;
    auto* image = NewImage<FS_BITMAP>(client, slot, bpr, 1);
    if (!image)
        return nullptr;
    const FT_Bitmap& src = slot->bitmap;
    for (unsigned y = 0; y < src.rows; ++y)
        std::memcpy(image->bits + static_cast<size_t>(y) * bpr,
                    src.buffer + static_cast<ptrdiff_t>(y) * src.pitch, bpr);
    return image;
}

FS_LONG FS_free_char(FS_STATE* client, void* image) {
    if (!image)
        return FS_ERR_BAD_ARGUMENT;
    // Both image kinds share the layout of their header.
    auto* g = static_cast<FS_GRAYMAP*>(image);
    const size_t bytes = sizeof(FS_GRAYMAP) + static_cast<size_t>(g->bytes_per_row) * g->height;
    if (client && client->engine && client->engine->heap_used >= bytes)
        client->engine->heap_used -= bytes;
    std::free(image);
    return FS_SUCCESS;
}

} // extern "C"

namespace sim::itype {

void SetAlias(const std::string& from, const std::string& to) {
    for (auto& a : g_aliases)
        if (a.first == from) {
            a.second = to;
            return;
        }
    g_aliases.emplace_back(from, to);
}

void ClearAliases() { g_aliases.clear(); }

void SetFallbackFonts(const std::vector<std::string>& paths) { g_fallbacks = paths; }

void SetClientLimit(int limit) { g_client_limit = limit; }

int LiveClients() { return g_live_clients; }

std::string RegisteredNames(const FS_STATE& state) {
    std::string out;
    if (!state.engine)
        return out;
    for (const Registered& r : state.engine->fonts) {
        if (!out.empty())
            out += "\n";
        out += r.name;
    }
    return out;
}

const char* DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

} // namespace sim::itype
