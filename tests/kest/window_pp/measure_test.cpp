// Measurements on a capture of the window's picture: the sample layouts, areas clipped to
// the picture, the capture retries, and the printed line.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "tests/kest/window_pp/window_pp_fixture.h"

namespace {

using window_pp_test::WindowPpTest;

struct Ycc {
    uint32_t y, cb, cr;
};

// Samples of the pixel in `column` of `line`, lines counted from the top.
using Fill = std::function<Ycc(uint32_t line, uint32_t column)>;

struct SurfaceDeleter {
    void operator()(NEXUS_Surface* s) const { NEXUS_Surface_Destroy(s); }
};
using Surface = std::unique_ptr<NEXUS_Surface, SurfaceDeleter>;

// Packs one line of Y0 Cb Y1 Cr samples from the most significant bits of each word down;
// the chroma of a pair is that of its first pixel.
void PackPairs(uint32_t* words, size_t wordCount, uint32_t width, unsigned bits, const Fill& fill,
               uint32_t line) {
    const unsigned perWord = 32 / bits;
    std::vector<uint32_t> samples;
    for (uint32_t j = 0; j < width; j += 2) {
        const Ycc a = fill(line, j);
        samples.insert(samples.end(), {a.y, a.cb, j + 1 < width ? fill(line, j + 1).y : 0, a.cr});
    }
    for (size_t k = 0; k < samples.size() && k / perWord < wordCount; ++k)
        words[k / perWord] |= samples[k] << ((perWord - 1 - k % perWord) * bits);
}

Surface MakePicture(uint32_t format, uint16_t width, uint16_t height, const Fill& fill, uint32_t pitch = 0) {
    NEXUS_SurfaceCreateSettings create{format, width, height, pitch};
    Surface surface(NEXUS_Surface_Create(&create));
    NEXUS_SurfaceMemory memory{};
    EXPECT_EQ(NEXUS_Surface_GetMemory(surface.get(), &memory), NEXUS_SUCCESS);
    const size_t wordsPerLine = memory.pitch / 4;
    for (uint32_t line = 0; line < height; ++line) {
        uint32_t* words = static_cast<uint32_t*>(memory.buffer) + line * wordsPerLine;
        std::fill(words, words + wordsPerLine, 0u);
        if (format == NEXUS_PixelFormat_eYCbCr444_10bit) {
            for (uint32_t j = 0; j < width; ++j) {
                const Ycc s = fill(line, j);
                words[j] = s.cr << 20 | s.y << 10 | s.cb;
            }
        } else if (format != NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8) {
            PackPairs(words, wordsPerLine, width, format == NEXUS_PixelFormat_eYCbCr422_10bit ? 10 : 8, fill,
                      line);
        }
    }
    return surface;
}

using Six = std::array<uint32_t, AAL_WINDOW_MEASURE_AREAS>;

class Measure : public WindowPpTest {
protected:
    void Capture(const Surface& s) { sim::nexus::SetWindowCapture(Main(), s.get()); }

    static Six Run(const Six& components, const Six& xs, const Six& ys, uint32_t width, uint32_t height) {
        Six out;
        out.fill(0x1234);
        EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_MEASURE_AREAS, KEST_DEST_MAIN, components.data(), xs.data(),
                              ys.data(), width, height, out.data()),
                  KEST_SUCCESS);
        return out;
    }
    // One area measured in all six slots.
    static Six RunOne(uint32_t component, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        Six c, xs, ys;
        c.fill(component);
        xs.fill(x);
        ys.fill(y);
        return Run(c, xs, ys, width, height);
    }
    static Six All(uint32_t v) {
        Six s;
        s.fill(v);
        return s;
    }
};

// Y by half height, Cb by half width, and Cr.
struct Halves {
    uint32_t top, bottom, left, right, cr;
};
constexpr Halves k10Bit{100, 900, 200, 800, 640};
constexpr Halves k8Bit{16, 235, 50, 200, 128};

struct LayoutCase {
    const char* name;
    uint32_t format;
    Halves samples;
    bool known; // a format without a layout adds nothing
};

class Layouts : public Measure, public ::testing::WithParamInterface<LayoutCase> {};

// Y differs between the upper and lower half, Cb between the left and right half: each area
// reads its own component where it lies, rows counted from the bottom.
TEST_P(Layouts, EachAreaAveragesItsComponentWhereItLies) {
    const LayoutCase& c = GetParam();
    const Halves& h = c.samples;
    Surface picture = MakePicture(c.format, 64, 32, [&](uint32_t line, uint32_t column) {
        return Ycc{line < 16 ? h.top : h.bottom, column < 32 ? h.left : h.right, h.cr};
    });
    ASSERT_TRUE(picture);
    Capture(picture);
    const Six components = {0, 0, 1, 1, 2, 3};
    const Six xs = {1024, 1024, 512, 1536, 1024, 1024};
    const Six ys = {512, 1536, 1024, 1024, 1024, 1024};
    const Six expected = c.known ? Six{h.bottom, h.top, h.left, h.right, h.cr, 0} : All(0);
    EXPECT_EQ(Run(components, xs, ys, 4, 4), expected);
    EXPECT_EQ(sim::nexus::WindowCapturesHeld(Main()), 0);
    EXPECT_EQ(Count("NEXUS_VideoWindow_ReleaseVideoBuffer"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Layouts,
    ::testing::Values(LayoutCase{"OneWordPerPixel10Bit", NEXUS_PixelFormat_eYCbCr444_10bit, k10Bit, true},
                      LayoutCase{"ThreeSamplesPerWord10Bit", NEXUS_PixelFormat_eYCbCr422_10bit, k10Bit, true},
                      LayoutCase{"FourSamplesPerWord8Bit", NEXUS_PixelFormat_eYCbCr422_8bit, k8Bit, true},
                      LayoutCase{"UnknownFormat", NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8, k8Bit, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

struct AreaCase {
    const char* name;
    uint32_t x, y, width, height;
    uint32_t expected;
};

class Areas : public Measure, public ::testing::WithParamInterface<AreaCase> {};

// Y = 1 + column + 40 x row from the bottom on a 40 x 20 picture: an average tells which part of
// the area was read. Parts outside the picture are left out; an area with nothing inside has
// no average.
TEST_P(Areas, OnlyThePartInsideThePictureIsAveraged) {
    const AreaCase& c = GetParam();
    Surface picture =
        MakePicture(NEXUS_PixelFormat_eYCbCr444_10bit, 40, 20, [](uint32_t line, uint32_t column) {
            return Ycc{1 + column + 40 * (19 - line), 512, 512};
        });
    Capture(picture);
    EXPECT_EQ(RunOne(0, c.x, c.y, c.width, c.height), All(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Clipping, Areas,
                         ::testing::Values(
                             // Columns 18-21, rows 8-11: 400.5 rounds to nearest.
                             AreaCase{"Inside", 1024, 1024, 4, 4, 401},
                             // Columns 0-4, rows 0-4 of the 10 x 10 area around the corner.
                             AreaCase{"BottomLeftCorner", 0, 0, 10, 10, 83},
                             // Columns 34-39, rows 14-19.
                             AreaCase{"TopRightCorner", 2047, 2047, 10, 10, 698},
                             // All 40 columns of row 10.
                             AreaCase{"WiderThanThePicture", 1024, 1024, 1000, 1, 421},
                             AreaCase{"BeyondTheRightEdge", 4096, 1024, 4, 4, AAL_WINDOW_MEASURE_NONE},
                             AreaCase{"AboveTheTop", 1024, 3000, 4, 4, AAL_WINDOW_MEASURE_NONE},
                             AreaCase{"NoWidth", 1024, 1024, 0, 4, AAL_WINDOW_MEASURE_NONE},
                             AreaCase{"NoHeight", 1024, 1024, 4, 0, AAL_WINDOW_MEASURE_NONE}),
                         [](const ::testing::TestParamInfo<AreaCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Measure, RoundsTheAverageToNearest) {
    // 50 samples of 499 and 50 of 500: 49,950 over 100.
    Surface picture = MakePicture(NEXUS_PixelFormat_eYCbCr444_10bit, 64, 32, [](uint32_t, uint32_t column) {
        return Ycc{499 + column % 2, 512, 512};
    });
    Capture(picture);
    EXPECT_EQ(RunOne(0, 1024, 1024, 10, 10), All(500));
}

TEST_F(Measure, ChromaPastTheEndOfAnOddLineIsLeftOut) {
    // Three pixels of three 10-bit samples to a word fill two words: the last pixel's Cr
    // would be the eighth sample, past the line.
    Surface picture = MakePicture(NEXUS_PixelFormat_eYCbCr422_10bit, 3, 2, [](uint32_t, uint32_t column) {
        return Ycc{100, 200, column < 2 ? 600u : 0u};
    });
    NEXUS_SurfaceMemory memory{};
    NEXUS_Surface_GetMemory(picture.get(), &memory);
    ASSERT_EQ(memory.pitch, 8u);
    Capture(picture);
    EXPECT_EQ(RunOne(2, 1024, 1024, 3, 2), All(600));
    EXPECT_EQ(RunOne(0, 1024, 1024, 3, 2), All(100));
}

TEST_F(Measure, PaddedLinesAreReadAtTheirPitch) {
    Surface picture = MakePicture(
        NEXUS_PixelFormat_eYCbCr422_8bit, 16, 8,
        [](uint32_t line, uint32_t) {
            return Ycc{line < 4 ? 20u : 220u, 128, 128};
        },
        64);
    NEXUS_SurfaceCreateSettings create{};
    NEXUS_Surface_GetCreateSettings(picture.get(), &create);
    ASSERT_EQ(create.pitch, 64u);
    Capture(picture);
    const Six components = {0, 0, 0, 0, 0, 0};
    const Six xs = {1024, 1024, 1024, 1024, 1024, 1024};
    const Six ys = {256, 1792, 256, 1792, 256, 1792};
    EXPECT_EQ(Run(components, xs, ys, 4, 2), (Six{220, 20, 220, 20, 220, 20}));
}

TEST_F(Measure, ACaptureThatComesLateIsWaitedFor) {
    Surface picture = MakePicture(NEXUS_PixelFormat_eYCbCr444_10bit, 8, 8, [](uint32_t, uint32_t) {
        return Ycc{321, 512, 512};
    });
    Capture(picture);
    sim::Fail("NEXUS_VideoWindow_CaptureVideoBuffer", 1, NEXUS_NOT_AVAILABLE);
    sim::Fail("NEXUS_VideoWindow_CaptureVideoBuffer", 2, NEXUS_NOT_AVAILABLE);
    Six results{};
    const std::string out = Printed([&] { results = RunOne(0, 1024, 1024, 2, 2); });
    EXPECT_EQ(results, All(321));
    EXPECT_EQ(Count("NEXUS_VideoWindow_CaptureVideoBuffer"), 3);
    EXPECT_NE(out.find("trying to get surface failed 2"), std::string::npos) << out;
    EXPECT_EQ(sim::nexus::WindowCapturesHeld(Main()), 0);
}

TEST_F(Measure, ACaptureThatNeverComesGivesNoResultsAfterElevenAttempts) {
    sim::FailAlways("NEXUS_VideoWindow_CaptureVideoBuffer", NEXUS_NOT_AVAILABLE);
    Six results{};
    const auto start = std::chrono::steady_clock::now();
    const std::string out = Printed([&] { results = RunOne(0, 1024, 1024, 2, 2); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(results, All(AAL_WINDOW_MEASURE_NONE));
    EXPECT_EQ(Count("NEXUS_VideoWindow_CaptureVideoBuffer"), 11);
    EXPECT_EQ(Count("NEXUS_VideoWindow_ReleaseVideoBuffer"), 0);
    size_t retries = 0;
    for (size_t at = out.find("trying to get surface failed"); at != std::string::npos;
         at = out.find("trying to get surface failed", at + 1))
        ++retries;
    EXPECT_EQ(retries, 10u);
    EXPECT_GE(waited, std::chrono::milliseconds(10 * 500));
    EXPECT_NE(out.find("cap buffer error"), std::string::npos) << out;
}

class PrintLine : public Measure {
protected:
    std::string Print(uint32_t line) {
        return Printed([&] {
            EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_PRINT_LINE, KEST_DEST_MAIN, line), KEST_SUCCESS);
        });
    }
};

TEST_F(PrintLine, PrintsTheLineCountedFromTheTopInYccAndRgb) {
    // Line 1: white, black, and a colour whose red and blue fall below zero.
    const Ycc line1[3] = {{940, 512, 512}, {64, 512, 512}, {64, 512, 0}};
    Surface picture =
        MakePicture(NEXUS_PixelFormat_eYCbCr444_10bit, 3, 3, [&](uint32_t line, uint32_t column) {
            return line == 1 ? line1[column] : Ycc{100, 101, 102};
        });
    Capture(picture);
    const std::string out = Print(1);
    EXPECT_NE(out.find("width=3 height=3 pixelFormat=49 pitch=12 mem.pitch=12"), std::string::npos) << out;
    EXPECT_NE(out.find("( 940, 512, 512) (  64, 512, 512) (  64, 512,   0)"), std::string::npos) << out;
    EXPECT_EQ(out.find("( 100, 101, 102)"), std::string::npos) << out;
    EXPECT_NE(out.find("In R G B format\n(1020,1020,1020) (   0,   0,   0) (   0, 273,   0)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("In G format\n1020    0  273"), std::string::npos) << out;
    EXPECT_EQ(sim::nexus::WindowCapturesHeld(Main()), 0);
}

TEST_F(PrintLine, PackedFormatsPrintTheirTriplesAndOtherFormatsNothing) {
    const struct {
        uint32_t format;
        Ycc samples;
        const char* triple;
    } kFormats[] = {{NEXUS_PixelFormat_eYCbCr422_10bit, {940, 512, 64}, "(3ac,200,040)"},
                    {NEXUS_PixelFormat_eYCbCr422_8bit, {235, 128, 16}, "(eb,80,10)"}};
    for (const auto& f : kFormats) {
        Surface picture = MakePicture(f.format, 4, 2, [&](uint32_t line, uint32_t) {
            return line == 0 ? f.samples : Ycc{1, 2, 3};
        });
        Capture(picture);
        const std::string out = Print(0);
        EXPECT_NE(out.find(f.triple), std::string::npos) << out;
        // Line 2 of two: the picture has no such line.
        const std::string past = Print(2);
        EXPECT_NE(past.find("height=2"), std::string::npos) << past;
        EXPECT_EQ(past.find("In Y Cb Cr format"), std::string::npos) << past;
    }

    Surface other =
        MakePicture(NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8, 4, 2, [](uint32_t, uint32_t) { return Ycc{}; });
    Capture(other);
    const std::string out = Print(0);
    EXPECT_NE(out.find("[print_line:"), std::string::npos) << out;
    EXPECT_NE(out.find("pixel format (47d) not supported"), std::string::npos) << out;
    EXPECT_EQ(sim::nexus::WindowCapturesHeld(Main()), 0);
}

} // namespace
