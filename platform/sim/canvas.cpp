#include "platform/sim/canvas.h"

#include "platform/kvo/media_file.h"
#include "platform/sim/png_dump.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>

namespace sim {
namespace {

std::mutex g_fontLock;

// The face, loaded once; null when the font is missing.
FT_Face Face() {
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    static bool tried = false;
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
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            f(c < 0x80 ? c : '?');
            ++i;
            continue;
        }
        unsigned code = extra ? c & (0x3F >> extra) : c;
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned b = static_cast<unsigned char>(text[i + size_t(k)]);
            ok &= (b & 0xC0) == 0x80;
            code = (code << 6) | (b & 0x3F);
        }
        f(ok ? code : '?');
        i += ok ? size_t(extra) + 1 : 1;
    }
}

} // namespace

const char* CanvasFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

Canvas::Canvas(int width, int height, uint32_t argb)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(size_t(width_) * size_t(height_), argb) {}

void Canvas::Fill(int x, int y, int w, int h, uint32_t argb) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        std::fill(pixels_.begin() + yy * width_ + x0, pixels_.begin() + yy * width_ + x1, argb);
}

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

void Canvas::Blend(int x, int y, uint32_t argb, unsigned coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const unsigned a = ((argb >> 24) * coverage) / 255;
    if (!a)
        return;
    uint32_t& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    const unsigned da = d >> 24;
    const unsigned oa = a + da * (255 - a) / 255;
    uint32_t out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (argb >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        const unsigned v = oa ? (s * a + t * da * (255 - a) / 255) / oa : 0;
        out |= std::min(v, 255u) << shift;
    }
    d = out;
}

int Canvas::Text(int x, int y, int size, const std::string& text, uint32_t argb) {
    std::lock_guard<std::mutex> l(g_fontLock);
    FT_Face face = Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(size, 1))) != 0)
        return 0;
    int pen = x;
    ForEachChar(text, [&](unsigned code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            return;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                Blend(pen + g->bitmap_left + int(col), y - g->bitmap_top + int(row), argb,
                      g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col]);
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

void Canvas::TextCentred(int cx, int y, int size, const std::string& text, uint32_t argb) {
    Text(cx - TextWidth(size, text) / 2, y, size, text, argb);
}

void Canvas::Over(const uint32_t* pixels, int width, int height, int pitch, int x, int y) {
    if (!pixels)
        return;
    for (int row = 0; row < height; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                            size_t(row) * size_t(pitch));
        for (int col = 0; col < width; ++col)
            Blend(x + col, y + row, src[col] | 0xFF000000u, src[col] >> 24);
    }
}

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

void SetPlayingMovie(const std::string& file, uint32_t positionMs) {
    Movie& m = PlayingMovie();
    std::lock_guard g(m.lock);
    m.file = file;
    m.positionMs = positionMs;
}

bool DrawPlayingMovie(Canvas& c) {
    Movie& m = PlayingMovie();
    std::lock_guard g(m.lock);
    if (m.file.empty())
        return false;
    const uint32_t at = m.positionMs / 100 * 100;
    const std::string key = m.file + "@" + std::to_string(at) + "/" + std::to_string(c.Width());
    if (key != m.shownKey) {
        m.shownKey = key;
        if (!kvo::media::DecodeFrame(m.file, at, c.Width(), c.Height(), &m.frame))
            m.frame = {};
    }
    c.Fill(0, 0, c.Width(), c.Height(), 0xFF000000);
    if (m.frame.width > 0)
        c.Over(m.frame.argb.data(), m.frame.width, m.frame.height, m.frame.width * 4, (c.Width() - m.frame.width) / 2,
               (c.Height() - m.frame.height) / 2);
    return true;
}

} // namespace sim
