// Shared by the graphics-engine and class-library graphics tests: DirectFB on the set's
// panel, captured engine output, the set's font file from DejaVu, bitmap records.
#pragma once

#include "kit/GE/GenBitmap.h"
#include "kit/GE/GenFont.h"
#include "kit/runtime/jqcore.h"
#include "platform/itype/itype_sim.h"
#include "tests/support/directfb_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ge_test {

// Everything the runtime prints, for checking the engine's reports.
inline std::string& Output() {
    static std::string text;
    return text;
}

inline void CaptureOutput() {
    Output().clear();
    JqSetOutput([](const char* text, size_t length) { Output().append(text, length); });
}

inline bool Printed(const std::string& text) { return Output().find(text) != std::string::npos; }

// The engine report of an error code, as GenDebugPrint words it (module and line vary).
inline std::string ErrorText(int code) {
    switch (code) {
    case 1: return "\nERROR: Invalid parameter given to function. Module ";
    case 2: return "\nERROR: Can not allocate memory. Module ";
    case 3: return "\nERROR: Operation failed. Module ";
    case 4: return "\nERROR: Module not intiialized. Module ";
    case 19: return "\nERROR: Resource is corrupted. Module ";
    case 32: return "\nERROR: Unsupported color format. Module ";
    case 33: return "\nERROR: Incompatible bitmap format. Module ";
    default: return "?";
    }
}

// The set registers "<working directory>/fonts/tt7268m_803.ttf"; here it is DejaVu Sans
// linked into a temporary directory.
class FontFiles {
public:
    FontFiles() {
        const std::string dir = temp_.file("fonts");
        ::mkdir(dir.c_str(), 0755);
        path_ = dir + "/tt7268m_803.ttf";
        EXPECT_EQ(::symlink(sim::itype::DefaultFontFile(), path_.c_str()), 0);
    }
    const std::string& path() const { return path_; }

private:
    testing_support::TempDir temp_;
    std::string path_;
};

inline const std::string& FontFilePath() {
    static FontFiles files; // removed at the end of the program
    return files.path();
}

// Starts the glyph cache as the GUI thread does and registers the font file, once per
// test program.
inline void StartFontEngine() {
    static bool started = false;
    if (started)
        return;
    started = true;
    ASSERT_EQ(GenInitGlyphCache(20000), 0);
    GenRegisterFont(FontFilePath().c_str());
}

// Shuts the engine down and starts it again with another budget (fonts must be freed).
inline void RestartFontEngine(int32_t budget) {
    StartFontEngine();
    GenDoneGlyphCache();
    ASSERT_EQ(GenInitGlyphCache(budget), 0);
    GenRegisterFont(FontFilePath().c_str());
}

// A one-face font record of the system's kind (no ranges, grey glyphs). Glyphs are cached
// by record, so no two records of a test program share an address: they are kept to the end.
class FontRecord {
public:
    explicit FontRecord(int32_t size, int32_t mode = GEN_FONT_MODE_GREY, const char* name = "TiresiasScreenfont") {
        static std::deque<Stored> pool;
        Stored& s = pool.emplace_back();
        s.face = {name, size, 0, 0, 1.0f};
        s.mode = mode;
        s.record = {&s.face, nullptr, 1, 0, &s.mode};
        record = &s.record;
    }
    const GenFontResource* record{};

private:
    struct Stored {
        GenFontFace face{};
        int32_t mode{};
        GenFontResource record{};
    };
};

// LZW stream of literal codes only, laid out as the decoder reads it (9 bits first,
// wider as its dictionary grows, a reset before it would overflow).
inline std::vector<uint8_t> PackLiterals(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> words;
    uint64_t acc = 0;
    int bits = 0;
    auto put = [&](unsigned code, int width) {
        acc |= static_cast<uint64_t>(code) << bits;
        bits += width;
        while (bits >= 16) {
            words.push_back(static_cast<uint16_t>(acc));
            acc >>= 16;
            bits -= 16;
        }
    };
    int width = 9;
    unsigned next = 258;
    bool previous = false;
    put(256, width);
    for (uint8_t b : bytes) {
        if (next >= 4094) {
            put(256, width);
            width = 9;
            next = 258;
            previous = false;
        }
        put(b, width);
        if (previous) {
            if (((next + 1) & next) == 0 && width < 12)
                ++width;
            ++next;
        }
        previous = true;
    }
    put(257, width);
    put(0, 16);
    put(0, 16);
    if (bits > 0)
        words.push_back(static_cast<uint16_t>(acc));
    std::vector<uint8_t> out(words.size() * 2);
    std::memcpy(out.data(), words.data(), out.size());
    return out;
}

// Whether two bitmaps of one size hold the same pixels.
inline bool SameImage(GenBitmap* a, GenBitmap* b) {
    for (int y = 0; y < a->Height; ++y)
        for (int x = 0; x < a->Width; ++x)
            if (testing_support::ReadPixel(a->Surface, x, y) != testing_support::ReadPixel(b->Surface, x, y))
                return false;
    return true;
}

// A bitmap's pixels, row by row.
inline std::vector<uint32_t> Pixels(GenBitmap* b) {
    std::vector<uint32_t> out;
    void* base = GenLockMemory(b->Surface);
    for (int y = 0; y < b->Height; ++y)
        for (int x = 0; x < b->Width; ++x)
            out.push_back(*GenPixelAt(b, base, x, y));
    GenUnlockMemory(b->Surface);
    return out;
}

// The first differing pixel of two images of one width, for a failure message.
inline std::string Diff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "first difference at (%d, %d): %08x vs %08x", int(i % width),
                          int(i / width), a[i], b[i]);
            return text;
        }
    return "";
}

// A well-mixed word from a seed, for test pixels.
inline uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    return v ^ (v >> 16);
}

// A test of drawing on DirectFB with engine output captured and its bitmaps freed at the end.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        CaptureOutput();
    }
    void TearDown() override {
        for (GenBitmap* b : owned_)
            GenFreeBitmap(b);
        JqSetOutput(nullptr);
    }
    GenBitmap* New(int w, int h) {
        GenBitmap* b = GenCreateBitmap(w, h, 0);
        EXPECT_NE(b, nullptr);
        owned_.push_back(b);
        return b;
    }
    static std::vector<uint32_t> Pixels(GenBitmap* b) { return ge_test::Pixels(b); }
    // Pixels from a seed; alpha is forced to 255 when opaque, else every alpha occurs.
    static void Paint(GenBitmap* b, uint32_t seed, bool opaque = false) {
        void* base = GenLockMemory(b->Surface);
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x)
                *GenPixelAt(b, base, x, y) = Hash(seed * 7919u + uint32_t(y * b->Width + x)) |
                                             (opaque ? 0xFF000000u : 0);
        GenUnlockMemory(b->Surface);
        GenForgetOpacity(b);
    }

private:
    std::vector<GenBitmap*> owned_;
};

// Within one step per channel: DirectFB's blends round their own way.
inline bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 1 || d < -1)
            return false;
    }
    return true;
}

// Pixels as the little-endian bytes of ARGB words.
inline std::vector<uint8_t> PixelBytes(const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> out(pixels.size() * 4);
    std::memcpy(out.data(), pixels.data(), out.size());
    return out;
}

} // namespace ge_test
