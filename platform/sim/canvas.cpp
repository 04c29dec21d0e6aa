/*
 * Keeps a picture in memory as 32-bit ARGB pixels and draws into it: rectangles, gradients,
 * FreeType text and blocks of pixels laid over with straight alpha. Text reaches the picture one
 * glyph pixel at a time through the general blend, while whole blocks go row by row through a
 * faster path that must agree with it on opaque ground. The font face is one shared object behind
 * one lock. A second locked object holds which movie plays, where it stands and its last decoded
 * frame, and nothing is decoded until the movie is drawn.
 */
#include "platform/sim/canvas.h"

#include "platform/kvo/media_file.h"
#include "platform/sim/png_dump.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim {
namespace {

// Guards the statics in Face() and the face's current size and glyph slot, which each load
// overwrites. It has to be held from setting the size to reading the last glyph.
std::mutex g_fontLock;

// The face, loaded once; null when the font is missing.
FT_Face Face() {
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    static bool tried = false;
    // Set before the attempt, so a missing font costs one try and later calls get null at once.
    // The flag has no protection of its own: callers hold g_fontLock.
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, CanvasFontPath(), 0, &face) != 0)
            face = nullptr;
    }
    return face;
}

// Walks the characters of a UTF-8 text (bytes above 0x7F that do not decode become '?').
template <class F> void ForEachChar(const std::string& text, F f) {
    for (size_t i = 0; i < text.size();) {
        unsigned c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && c < 0xC0)
            extra = -1;
        // A stray continuation byte, or a lead byte whose sequence would run past the end, yields
        // one '?' and uses up one byte.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            f(c < 0x80 ? c : '?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and
        // (3 << 6) | 29 gives E9, the letter é.
        unsigned code = extra ? c & (0x3F >> extra) : c;
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned b = static_cast<unsigned char>(text[i + size_t(k)]);
            ok &= (b & 0xC0) == 0x80;
            code = (code << 6) | (b & 0x3F);
        }
        f(ok ? code : '?');
        // After a broken sequence only the lead byte is skipped, so C3 followed by 'A' gives '?'
        // and then 'A' instead of swallowing the letter.
        i += ok ? size_t(extra) + 1 : 1;
    }
}

} // namespace

const char* CanvasFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Sizes below 1 become 1, which keeps the divisions in Scaled away from zero. The buffer is sized
// from the clamped members, so they must be declared before pixels_.
Canvas::Canvas(int width, int height, uint32_t argb)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(size_t(width_) * size_t(height_), argb) {}

// Overwrites the pixels, alpha included; nothing is blended.
void Canvas::Fill(int x, int y, int w, int h, uint32_t argb) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        std::fill(pixels_.begin() + yy * width_ + x0, pixels_.begin() + yy * width_ + x1, argb);
}

// Dividing by h - 1 makes the first row exactly top and the last exactly bottom: a channel going
// from 0 to 100 over 5 rows is 50 in row 2. The result is opaque whatever alpha the two colours
// carry.
void Canvas::Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int row = 0; row < h; ++row) {
        uint32_t c = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = int((top >> shift) & 0xFF), b = int((bottom >> shift) & 0xFF);
            c |= uint32_t(a + (b - a) * row / std::max(h - 1, 1)) << shift;
        }
        Fill(x, y + row, w, 1, c);
    }
}

namespace {

// Straight-alpha "over" of colour argb at alpha a (1..255) on the pixel d.
uint32_t BlendOver(uint32_t d, uint32_t argb, unsigned a) {
    const unsigned da = d >> 24;
    // On a fully clear pixel oa equals a and the colour comes out unchanged; on an opaque one oa
    // is 255. White at alpha 128 over opaque black gives 128 per channel.
    const unsigned oa = a + da * (255 - a) / 255;
    uint32_t out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (argb >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        const unsigned v = oa ? (s * a + t * da * (255 - a) / 255) / oa : 0;
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// BlendOver of the pixel s at its own alpha a (1..254) on an opaque pixel d, to which the
// general form reduces exactly: (s * a + t * (255 - a)) / 255 per channel, the division done as
// (x + 1 + (x >> 8)) >> 8, which is exact up to 255 * 255.
inline uint32_t OverOpaque(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t b = 255 - a;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // For s 200, d 100 and a 128, x is 38300 and the result (38300 + 1 + 149) >> 8 = 150, as
        // 38300 / 255 gives.
        const uint32_t x = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * b;
        out |= ((x + 1 + (x >> 8)) >> 8) << shift;
    }
    return out;
}

// The "over" of one pixel at its own alpha.
uint32_t PixelOver(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    return (d >> 24) == 0xFF ? OverOpaque(d, s, a) : BlendOver(d, s, a);
}

#if defined(__SSE2__)
// OverOpaque of four pixels at once, in 16-bit lanes (255 * 255 fits), where all four pixels
// under them are opaque.
inline __m128i OverOpaque4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const auto half = [&](__m128i s16, __m128i d16) {
        // Each pixel's alpha in its four lanes.
        __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a)));
        // The largest sum is 65025 + 1 + 254 = 65280, which still fits an unsigned lane. The
        // shifts must be logical, since values above 32767 would count as negative in an
        // arithmetic one.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    // The alpha lanes went through the same arithmetic and hold no useful alpha, so they are
    // forced to 255.
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
}
#endif

// Lays a row of pixels over a row of the canvas. The OSD is mostly runs of clear and of opaque
// pixels, which are skipped or copied four at a time; the video plane under translucent ones is
// opaque.
void OverRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i sa = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_setzero_si128())) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) == 0xFFFF) {
            // A group may mix clear, opaque and translucent pixels: at alpha 0 the formula returns
            // d exactly and at 255 it returns s, so this matches PixelOver.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverOpaque4(d, s));
            continue;
        }
        for (int k = i; k < i + 4; ++k)
            dst[k] = PixelOver(dst[k], src[k]);
    }
#endif
    for (; i < n; ++i)
        dst[i] = PixelOver(dst[i], src[i]);
}

} // namespace

void Canvas::Blend(int x, int y, uint32_t argb, unsigned coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // The colour's own alpha is scaled by the glyph's coverage (0..255): 128 at coverage 128 gives
    // 64.
    const unsigned a = ((argb >> 24) * coverage) / 255;
    if (!a)
        return;
    uint32_t& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    d = BlendOver(d, argb, a);
}

// y is the baseline, from which bitmap_top counts upwards. Returns the distance the pen moved, 0
// without a font.
int Canvas::Text(int x, int y, int size, const std::string& text, uint32_t argb) {
    std::lock_guard<std::mutex> l(g_fontLock);
    FT_Face face = Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(size, 1))) != 0)
        return 0;
    int pen = x;
    ForEachChar(text, [&](unsigned code) {
        // A character that fails to load draws nothing and does not move the pen; TextWidth skips
        // it likewise.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            return;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                Blend(pen + g->bitmap_left + int(col), y - g->bitmap_top + int(row), argb,
                      g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col]);
        // Advances are in 1/64 pixel, cut here to whole pixels.
        pen += int(g->advance.x >> 6);
    });
    return pen - x;
}

int Canvas::TextWidth(int size, const std::string& text) {
    std::lock_guard<std::mutex> l(g_fontLock);
    FT_Face face = Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(size, 1))) != 0)
        return 0;
    int width = 0;
    ForEachChar(text, [&](unsigned code) {
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            width += int(face->glyph->advance.x >> 6);
    });
    return width;
}

// Each call takes g_fontLock by itself. Holding it around both would deadlock, as std::mutex is
// not recursive.
void Canvas::TextCentred(int cx, int y, int size, const std::string& text, uint32_t argb) {
    Text(cx - TextWidth(size, text) / 2, y, size, text, argb);
}

void Canvas::Over(const uint32_t* pixels, int width, int height, int pitch, int x, int y) {
    if (!pixels)
        return;
    const int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
    const int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
    for (int row = y0; row < y1; ++row) {
        // pitch counts bytes, hence the byte pointer. Adding x0 - x skips the columns cut off on
        // the left: at x = -5 the row starts from source column 5.
        const auto* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                            size_t(row - y) * size_t(pitch)) +
                          (x0 - x);
        if (x1 > x0)
            OverRow(&pixels_[size_t(row) * size_t(width_) + size_t(x0)], src, x1 - x0);
    }
}

// Averages the box of source pixels under each target pixel. From 10 columns to 4 the boxes are
// 0-1, 2-4, 5-6 and 7-9. When enlarging, the + 1 keeps each box at least one pixel wide, so source
// pixels repeat. Alpha is averaged like a colour and does not weight the others.
Canvas Canvas::Scaled(int width, int height) const {
    Canvas out(width, height);
    for (int y = 0; y < out.height_; ++y) {
        const int y0 = y * height_ / out.height_, y1 = std::max(y0 + 1, (y + 1) * height_ / out.height_);
        for (int x = 0; x < out.width_; ++x) {
            const int x0 = x * width_ / out.width_, x1 = std::max(x0 + 1, (x + 1) * width_ / out.width_);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += (At(xx, yy) >> (8 * k)) & 0xFF;
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint32_t c = 0;
            for (int k = 0; k < 4; ++k)
                c |= uint32_t(sum[k] / n) << (8 * k);
            out.pixels_[size_t(y) * size_t(out.width_) + size_t(x)] = c;
        }
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    return sim::SavePng(path, pixels_.data(), width_, height_, width_ * 4);
}

namespace {
struct Movie {
    std::mutex lock;
    std::string file;
    uint32_t positionMs = 0;
    std::string shownKey; // the file and frame time of the frame kept
    kvo::media::Image frame;
};
Movie& PlayingMovie() {
    static Movie m;
    return m;
}
} // namespace

// An empty file name means that no movie plays.
void SetPlayingMovie(const std::string& file, uint32_t positionMs) {
    Movie& m = PlayingMovie();
    std::lock_guard g(m.lock);
    m.file = file;
    m.positionMs = positionMs;
}

bool MoviePlaying() {
    Movie& m = PlayingMovie();
    std::lock_guard g(m.lock);
    return !m.file.empty();
}

bool DrawPlayingMovie(Canvas& c) {
    Movie& m = PlayingMovie();
    std::lock_guard g(m.lock);
    if (m.file.empty())
        return false;
    // Positions are rounded down to 100 ms, 1234 to 1200, so redraws within the same tenth reuse
    // the kept frame.
    const uint32_t at = m.positionMs / 100 * 100;
    const std::string key = m.file + "@" + std::to_string(at) + "/" + std::to_string(c.Width());
    if (key != m.shownKey) {
        // Stored before decoding, so a frame that fails is not tried again until the key changes;
        // meanwhile the emptied frame leaves the canvas black.
        m.shownKey = key;
        if (!kvo::media::DecodeFrame(m.file, at, c.Width(), c.Height(), &m.frame))
            m.frame = {};
    }
    c.Fill(0, 0, c.Width(), c.Height(), 0xFF000000);
    if (m.frame.width > 0)
        c.Over(m.frame.argb.data(), m.frame.width, m.frame.height, m.frame.width * 4, (c.Width() - m.frame.width) / 2,
               (c.Height() - m.frame.height) / 2);
    // True even when the frame could not be decoded: the canvas has been painted over either way.
    return true;
}

} // namespace sim
