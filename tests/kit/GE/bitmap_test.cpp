// GE bitmaps, the screen bitmap, palette bitmaps and the engine's error report.
#include "kit/GE/GenBitmap.h"
#include "kit/GE/GenDisplay.h"
#include "platform/nexus/gcm_sim.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using ge_test::ErrorText;
using ge_test::Printed;
using testing_support::ReadPixel;

// Creates, loads and frees bitmaps on a running DirectFB, reads their pixels back from the
// surfaces, and checks the engine's error reports in a captured output buffer. The fixture starts
// the capture before each of its tests and hands the output back afterwards. The buffer collects
// text across calls, so a test clears it wherever an earlier report with the same text could
// satisfy the next check. Two tests stay off the fixture: one needs a process where DirectFB never
// started, the other needs no surface.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test goes on without
        // DirectFB; TearDown still runs.
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::CaptureOutput();
    }
    void TearDown() override { JqSetOutput(nullptr); }
};

TEST_F(BitmapTest, ErrorReportNamesTextModuleAndLine) {
    struct Case {
        int code;
        const char* path;
        const char* want;
    } cases[] = {
        {33, "/src/kit/GE/GraphicsEngine.c", "\nERROR: Incompatible bitmap format. Module GraphicsEngine.c at line 12\n"},
        {4, "C:\\build\\GenDisplay.c", "\nERROR: Module not intiialized. Module GenDisplay.c at line 12\n"},
        {18, "GenFont.c", "\nERROR: Glyph currently in use. Module GenFont.c at line 12\n"},
        {0x40, "a/b/GenBitmap.c", "\nERROR: Error code 0x40 in module GenBitmap.c at line 12\n"},
    };
    for (const Case& c : cases) {
        // The comparison below is with the whole buffer, so the previous case's text has to go
        // first.
        ge_test::Output().clear();
        // The module is what follows the last slash or backslash, or the whole path if it has
        // neither. Code 0x40 has no text of its own and is printed as a hex number.
        GenDebugPrint(c.code, c.path, 12);
        EXPECT_EQ(ge_test::Output(), c.want);
    }
}

TEST_F(BitmapTest, CreateRefusesEmptySizes) {
    EXPECT_EQ(GenCreateBitmap(0, 10, 0), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1) + "GenBitmap.cpp"));
    EXPECT_EQ(GenCreateBitmap(10, -1, 0), nullptr);
    EXPECT_EQ(GenCreateBitmapExternal(0, 540, 0), nullptr);
    // The refused creations above report error 1 too; without this the check on the null free
    // would pass on their text.
    ge_test::Output().clear();
    GenFreeBitmap(nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
}

TEST_F(BitmapTest, NewBitmapIsTransparentAndAddressedByPitch) {
    // At 4 bytes a pixel these rows take 12, 64 and 132 bytes, so a surface that pads its rows
    // gets a pitch larger than the width for some of them.
    for (int width : {3, 16, 33}) {
        GenBitmap* b = GenCreateBitmap(width, 5, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Width, width);
        EXPECT_EQ(b->Height, 5);
        EXPECT_EQ(b->FrameWidth, width);
        EXPECT_EQ(b->FrameHeight, 5);
        EXPECT_EQ(b->FrameDelay, 0);
        EXPECT_FALSE(b->External);
        EXPECT_GE(b->PitchGap, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(ReadPixel(b->Surface, x, y), 0u);
        // The two writes below are the last pixel of row 3 and the first of row 4, neighbours in
        // memory when there is no gap. Stepping by width instead of pitch would put them in the
        // wrong place on a padded surface.
        void* base = GenLockMemory(b->Surface);
        ASSERT_NE(base, nullptr);
        *GenPixelAt(b, base, width - 1, 3) = 0x12345678;
        *GenPixelAt(b, base, 0, 4) = 0x9ABCDEF0;
        GenUnlockMemory(b->Surface);
        EXPECT_EQ(ReadPixel(b->Surface, width - 1, 3), 0x12345678u);
        EXPECT_EQ(ReadPixel(b->Surface, 0, 4), 0x9ABCDEF0u);
        EXPECT_EQ(ReadPixel(b->Surface, 0, 3), 0u);
        GenFreeBitmap(b);
    }
    EXPECT_EQ(GenLockMemory(nullptr), nullptr);
    GenUnlockMemory(nullptr);
}

TEST_F(BitmapTest, LoadUnpacksRowsAndFrames) {
    const int w = 7, h = 3;
    std::vector<uint32_t> pixels(w * h);
    // The largest value is 20 * 0x010203 = 0x14283C, which stays below the alpha byte. All 21
    // pixels differ, so a shifted row or column shows up.
    for (int i = 0; i < w * h; ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
    const std::vector<uint8_t> stream = ge_test::PackLiterals(ge_test::PixelBytes(pixels));
    // A 7 x 3 bitmap with frames of 7 x 1: three frames stacked on top of each other, each with a
    // delay of 100.
    GenBitmapResource record{w, h, stream.data(), 0, 7, 1, 100, static_cast<uint32_t>(stream.size())};
    GenBitmap* b = GenLoadBitmap(&record);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FrameWidth, 7);
    EXPECT_EQ(b->FrameHeight, 1);
    EXPECT_EQ(b->FrameDelay, 100);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(ReadPixel(b->Surface, x, y), pixels[y * w + x]) << x << "," << y;
    GenFreeBitmap(b);
    EXPECT_EQ(ge_test::Output(), "");

    // Another colour format is reported and loaded all the same.
    record.ColorFormat = 1;
    b = GenLoadBitmap(&record);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Printed(ErrorText(32)));
    EXPECT_EQ(b->ColorFormat, 1);
    // Pixel (6, 2) is index 2 * 7 + 6 = 20, the last one, so the load ran to its end despite the
    // report.
    EXPECT_EQ(ReadPixel(b->Surface, 6, 2), pixels[20]);
    GenFreeBitmap(b);
}

TEST_F(BitmapTest, LoadRefusesBadRecords) {
    const std::vector<uint8_t> stream = ge_test::PackLiterals({1, 2, 3, 4});
    // One record each for no width, no height and no data. These give error 19, while a null
    // record below gives error 1.
    GenBitmapResource bad[] = {
        {0, 1, stream.data(), 0, 1, 1, 0, 8},
        {1, 0, stream.data(), 0, 1, 1, 0, 8},
        {1, 1, nullptr, 0, 1, 1, 0, 0},
    };
    for (const GenBitmapResource& r : bad) {
        ge_test::Output().clear();
        EXPECT_EQ(GenLoadBitmap(&r), nullptr);
        EXPECT_TRUE(Printed(ErrorText(19)));
    }
    ge_test::Output().clear();
    EXPECT_EQ(GenLoadBitmap(nullptr), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
    // A stream shorter than the bitmap fills what it has and no more.
    GenBitmapResource shortRecord{4, 4, stream.data(), 0, 4, 4, 0, static_cast<uint32_t>(stream.size())};
    GenBitmap* b = GenLoadBitmap(&shortRecord);
    ASSERT_NE(b, nullptr);
    // The stream holds 4 bytes, one pixel of the 16. Bytes 1, 2, 3, 4 read as a little-endian word
    // give 0x04030201.
    EXPECT_EQ(ReadPixel(b->Surface, 0, 0), 0x04030201u);
    GenFreeBitmap(b);
}

// Decoded records are kept within the budget; a record built at run time that reuses the
// address of an earlier one still gets its own pixels.
TEST_F(BitmapTest, LoadKeepsDecodedRecordsWithinTheBudget) {
    // The cache outlives a single test, and the byte counts below are exact, so records left by
    // earlier loads must not be in it.
    GenClearBitmapCache();
    const int w = 5, h = 2;
    std::vector<uint32_t> pixels(w * h, 0xFF102030u);
    std::vector<uint8_t> stream = ge_test::PackLiterals(ge_test::PixelBytes(pixels));
    GenBitmapResource record{w, h, stream.data(), 0, w, h, 0, static_cast<uint32_t>(stream.size())};
    auto pixelOf = [](const GenBitmapResource& r, int x, int y) {
        GenBitmap* b = GenLoadBitmap(&r);
        const uint32_t p = b ? ReadPixel(b->Surface, x, y) : 0;
        // The bitmap is freed on every call, yet the cache size checked below stays at 5 * 2 * 4 =
        // 40 bytes: the cache keeps decoded pixels apart from the bitmaps it hands out.
        GenFreeBitmap(b);
        return p;
    };
    EXPECT_EQ(pixelOf(record, 4, 1), 0xFF102030u);
    EXPECT_EQ(GenBitmapCacheBytes(), size_t(w * h * 4));
    EXPECT_EQ(pixelOf(record, 4, 1), 0xFF102030u);
    EXPECT_EQ(GenBitmapCacheBytes(), size_t(w * h * 4)) << "loaded again from the cache";

    // Only the last pixel, (4, 1), changes. A cache that matched records by address and length
    // alone would return the old 0xFF102030 here.
    pixels.back() = 0xFF405060u;
    const std::vector<uint8_t> other = ge_test::PackLiterals(ge_test::PixelBytes(pixels));
    ASSERT_EQ(other.size(), stream.size());
    std::copy(other.begin(), other.end(), stream.begin()); // same address, same length
    EXPECT_EQ(pixelOf(record, 4, 1), 0xFF405060u);

    // Five records of 1 MiB: the oldest go, and one that went decodes again.
    const int side = 512;
    // All five streams stay alive together, so each has its own address. 512 * 512 * 4 bytes is 1
    // MiB decoded, and the low bits of the colour tell the records apart.
    std::vector<std::vector<uint8_t>> big;
    for (uint32_t i = 0; i < 5; ++i)
        big.push_back(ge_test::PackLiterals(ge_test::PixelBytes(std::vector<uint32_t>(side * side, 0xFF000000u | i))));
    for (const auto& s : big) {
        const GenBitmapResource r{side, side, s.data(), 0, side, side, 0, static_cast<uint32_t>(s.size())};
        pixelOf(r, 0, 0);
        // Checked after every load, so room has to be made during the load itself and not at some
        // later point.
        EXPECT_LE(GenBitmapCacheBytes(), kGenBitmapCacheBudget);
    }
    const GenBitmapResource first{side, side, big[0].data(), 0, side, side, 0, static_cast<uint32_t>(big[0].size())};
    EXPECT_EQ(pixelOf(first, side - 1, side - 1), 0xFF000000u);
    GenClearBitmapCache();
    EXPECT_EQ(GenBitmapCacheBytes(), 0u);
}

TEST_F(BitmapTest, ScreenBitmapKeepsWindowUntilFreed) {
    GenBitmap* screen = GenCreateBitmapExternal(960, 540, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->External);
    ASSERT_NE(screen->Window, nullptr);
    EXPECT_EQ(OlebMainWindow, screen->Window);
    // Starts at 0, so a GetOpacity that fails to write its result fails the check. DirectFB
    // creates windows with opacity 0, and this one must already be visible.
    uint8_t opacity = 0;
    screen->Window->GetOpacity(screen->Window, &opacity);
    EXPECT_EQ(opacity, 255);
    EXPECT_EQ(ReadPixel(screen->Surface, 959, 539), 0u);
    GenFreeBitmap(screen);
    EXPECT_EQ(OlebMainWindow, nullptr);
}

TEST_F(BitmapTest, FailedWindowReportsAndMakesNothing) {
    // A window far beyond any surface DirectFB can give.
    EXPECT_EQ(GenCreateBitmapExternal(1 << 16, 1 << 16, 0), nullptr);
    // The failure may come at either of two stages, so either report is accepted. In both cases
    // the global window pointer must be left null.
    EXPECT_TRUE(Printed(ErrorText(3)) || Printed(ErrorText(2)));
    EXPECT_EQ(OlebMainWindow, nullptr);
}

// Exit code 0 when every creation path refuses with error 4.
[[noreturn]] void CreateWithoutDirectFB() {
    // Code 2 keeps a broken precondition apart from code 1, a creation path that did not refuse as
    // expected.
    if (sim::gcm::Running())
        std::_Exit(2);
    ge_test::CaptureOutput();
    bool ok = GenCreateBitmap(4, 4, 0) == nullptr && Printed(ErrorText(4));
    // Each path reports the same error 4, so text left from the previous one would hide a missing
    // report.
    ge_test::Output().clear();
    ok = ok && GenCreateBitmapExternal(960, 540, 0) == nullptr && Printed(ErrorText(4));
    ge_test::Output().clear();
    const std::vector<uint8_t> stream = ge_test::PackLiterals({1, 2, 3, 4});
    const GenBitmapResource record{1, 1, stream.data(), 0, 1, 1, 0, static_cast<uint32_t>(stream.size())};
    ok = ok && GenLoadBitmap(&record) == nullptr && Printed(ErrorText(4));
    std::_Exit(ok ? 0 : 1);
}

// In a fresh process: DirectFB does not come up again reliably once it was stopped.
TEST(BitmapWithoutDirectFB, NothingIsMade) {
    // The threadsafe style runs the test binary again for the child instead of only forking, so
    // the child does not inherit a DirectFB that earlier tests started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateWithoutDirectFB(), ::testing::ExitedWithCode(0), "");
}

TEST_F(BitmapTest, PaletteBitmaps) {
    EXPECT_EQ(GenCreateIndex8Bitmap(0, 4), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
    GenIndex8Bitmap* p = GenCreateIndex8Bitmap(5, 3);
    ASSERT_NE(p, nullptr);
    // With no gap, the 5 x 3 pixels lie in 15 consecutive bytes, which the flat loop below relies
    // on.
    EXPECT_EQ(p->PitchGap, 0);
    uint8_t* pixels = GenLockIndex8Bitmap(p);
    ASSERT_EQ(pixels, p->Pixels);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(pixels[i], 0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(p->Palette[i], 0u);
    GenUnlockIndex8Bitmap(p);

    uint32_t colors[10];
    for (int i = 0; i < 10; ++i)
        colors[i] = 0xFF000000u + i + 1;
    // Ten colours from entry 250 reach past the table: the six for 250 to 255 are stored and the
    // other four dropped. They must not wrap round to entry 0, which is checked further down.
    GenSetColorOfIndex8Bitmap(p, colors, 250, 10);
    EXPECT_EQ(p->Palette[249], 0u);
    for (int i = 250; i < 256; ++i)
        EXPECT_EQ(p->Palette[i], colors[i - 250]);
    // A start just past the last entry and a count of zero both change nothing.
    GenSetColorOfIndex8Bitmap(p, colors, 256, 1);
    GenSetColorOfIndex8Bitmap(p, colors, 0, 0);
    EXPECT_EQ(p->Palette[0], 0u);
    GenSetColorOfIndex8Bitmap(p, colors, 2, 1);
    EXPECT_EQ(p->Palette[2], colors[0]);
    ge_test::Output().clear();
    GenSetColorOfIndex8Bitmap(p, nullptr, 0, 1);
    EXPECT_TRUE(Printed(ErrorText(1)));
    GenFreeIndex8Bitmap(p);
}

TEST_F(BitmapTest, ConvertDisplayOnlyChecks) {
    GenBitmap* a = GenCreateBitmap(8, 8, 0);
    GenBitmap* b = GenCreateBitmap(8, 8, 0);
    GenBitmap* c = GenCreateBitmap(4, 8, 0);
    ASSERT_TRUE(a && b && c);
    // Equal size and format pass the checks, and the call then ends in error 4. The calls below
    // stop earlier: 33 for a different size, 32 for a different format, 1 for null.
    GenConvertDisplay(a, b);
    EXPECT_TRUE(Printed(ErrorText(4)));
    ge_test::Output().clear();
    GenConvertDisplay(a, c);
    EXPECT_TRUE(Printed(ErrorText(33)));
    ge_test::Output().clear();
    b->ColorFormat = 2;
    GenConvertDisplay(a, b);
    EXPECT_TRUE(Printed(ErrorText(32)));
    ge_test::Output().clear();
    GenConvertDisplay(nullptr, b);
    EXPECT_TRUE(Printed(ErrorText(1)));
    EXPECT_EQ(ReadPixel(a->Surface, 0, 0), 0u);
    GenFreeBitmap(a);
    GenFreeBitmap(b);
    GenFreeBitmap(c);
}

// A bitmap's stamp is new whenever its opacity is forgotten: never 0, never one given before, on
// any thread. Threads take blocks of stamps, so each thread here forgets past several blocks
// while the others do the same.
TEST(BitmapStamps, NeverRepeatAcrossThreads) {
    constexpr int kThreads = 4, kForgets = 150'000;
    // Sized before the threads start, so the outer vector never moves and each thread appends only
    // to its own inner one. No lock is needed, and the lists are read only after the joins.
    std::vector<std::vector<uint64_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            GenBitmap b;
            for (int i = 0; i < kForgets; ++i) {
                GenForgetOpacity(&b);
                seen[size_t(t)].push_back(b.Stamp);
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::unordered_set<uint64_t> all;
    GenBitmap here;
    // The main thread's stamp goes in first, so the 600,000 from the workers are checked against
    // it as well as against each other.
    GenForgetOpacity(&here);
    all.insert(here.Stamp);
    for (const std::vector<uint64_t>& stamps : seen)
        for (uint64_t s : stamps) {
            ASSERT_NE(s, 0u);
            ASSERT_TRUE(all.insert(s).second) << "stamp " << s << " given twice";
        }
}

} // namespace
