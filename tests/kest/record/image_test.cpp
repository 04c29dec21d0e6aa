// The picture generator's test patterns, the graphics handle, and the capture dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/nexus_graphics.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/Nexus/nxs_video_image_input.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_videobuf.h"
#include "tests/kest/kest_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kRow = IMAGE_FRAME_WIDTH / 2;

class Image : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        ASSERT_EQ(component_image.open(&component_image), KEST_SUCCESS);
        ASSERT_EQ(component_image.start(&component_image, hImage, "IMAGE", nullptr), KEST_SUCCESS);
    }
    void TearDown() override {
        component_image.stop(&component_image, hImage, "IMAGE", nullptr);
        component_image.close(&component_image);
        EXPECT_EQ(sim::nexus::LiveSurfaces(), 0);
        sim::Reset();
    }
    static std::vector<uint32_t> Paint(uint32_t code) {
        EXPECT_EQ(aal::Action(AAL_ACTION_IMAGE_SET_PATTERN, 0, code), KEST_SUCCESS);
        return sim::nexus::ImageInputFrame();
    }
    static uint32_t At(const std::vector<uint32_t>& f, size_t line, size_t word) { return f[line * kRow + word]; }
};

TEST_F(Image, StartShowsABlackFrame) {
    uint16_t w = 0, h = 0;
    const std::vector<uint32_t> f = sim::nexus::ImageInputFrame(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(At(f, 0, 0), 0x80108010u);
    EXPECT_EQ(At(f, 1079, 959), 0x80108010u);
    EXPECT_EQ(component_image.gethandle("IMAGE"), hImage);
}

struct Sample {
    size_t line, word;
    uint32_t value;
};
struct PatternCase {
    uint32_t code;
    std::vector<Sample> samples;
};

TEST_F(Image, Patterns) {
    const PatternCase cases[] = {
        {0x1EB, {{0, 0, 0x80EB80EB}}},                  // level 235
        {0x1F0, {{0, 0, 0x80EB80EB}}},                  // above 235: white
        {0x10F, {{5, 5, 0x80EB80EB}}},                  // level 15: white
        {0x140, {{5, 5, 0x80408040}}},                  // level 64
        {5, {{1079, 959, 0x2C839C83}}},                 // cyan
        {11, {{0, 0, 0x2C839C83}}},                     // nothing new: the last frame stays
        {20, {{0, 0, 0x80B480B4}, {0, 120, 0x80B480B4}, {0, 121, 0x8EA22CA2}, {9, 840, 0x7223D423},
              {9, 841, 0x80108010}, {9, 959, 0x80108010}}},
        {23, {{270, 500, 0x80108010}, {271, 240, 0x80108010}, {271, 241, 0x80268026}, {809, 719, 0x80268026},
              {809, 720, 0x80108010}, {810, 500, 0x80108010}}},
        {12, {{0, 0, 0x80108010}, {0, 119, 0x80108010}, {0, 120, 0x802F802F}, {0, 959, 0x80EA80EA}}}, // 8 steps
        {14, {{0, 0, 0x80108010}, {0, 959, 0x80DC80DC}}},                                            // 256 steps
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<uint32_t> f = Paint(c.code);
        ASSERT_EQ(f.size(), kRow * 1080);
        for (const Sample& s : c.samples)
            EXPECT_EQ(At(f, s.line, s.word), s.value) << s.line << "," << s.word;
    }
}

TEST(ImageStopped, APatternWithoutAFrameIsRefused) {
    sim::Reset();
    EXPECT_EQ(aal::Action(AAL_ACTION_IMAGE_SET_PATTERN, 0, 1), KEST_ERR_UNSUPPORTED);
}

class Graphics2d : public kest_test::KestTest {};

TEST_F(Graphics2d, HoldsTheGraphicsHandleForTheLibrarysClient) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    ASSERT_NE(hGraphics2d, nullptr);
    EXPECT_EQ(component_graphics2d.gethandle("GFX2D"), hGraphics2d);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_GRAPHICS2D, 18), gpKEST->nrmClient);
    ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
    EXPECT_EQ(hGraphics2d, nullptr);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_GRAPHICS2D, 18), nullptr);
}

// ---- Dumps

class Dumps : public ::testing::Test {
protected:
    void SetUp() override { videobuf_set_dump_folder(dir.path()); }
    void TearDown() override { videobuf_set_dump_folder(""); }
    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(dir.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Planes(const std::string& name, const std::vector<uint8_t>& y, const std::vector<uint8_t>& uv) const {
        ASSERT_EQ(Videobuf_DumpRaw(name.c_str(), y.data(), y.size(), uv.data(), uv.size()), 0);
    }
    static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
    }
    testing_support::TempDir dir;
};

TEST_F(Dumps, RawPlanesGoToTheFolder) {
    const std::vector<uint8_t> y{1, 2, 3}, uv{4, 5};
    Planes("cap", y, uv);
    EXPECT_EQ(Read("capY.raw"), y);
    EXPECT_EQ(Read("capUV.raw"), uv);
    ASSERT_EQ(Videobuf_DumpRaw("only", nullptr, 0, uv.data(), uv.size()), 0);
    EXPECT_TRUE(Read("onlyY.raw").empty());
    // A name may not leave the folder.
    ASSERT_EQ(Videobuf_DumpRaw("../up", y.data(), y.size(), nullptr, 0), 0);
    EXPECT_TRUE(Read("../upY.raw").empty());
}

struct BmpCase {
    uint32_t width, rowSize;
};

TEST_F(Dumps, BmpRowsArePaddedToFourBytes) {
    for (const BmpCase& c : {BmpCase{3, 12}, BmpCase{4, 12}, BmpCase{1, 4}, BmpCase{5, 16}}) {
        SCOPED_TRACE(c.width);
        const uint32_t height = 2, pitch = 8;
        std::vector<uint8_t> y(pitch * height), uv(2 * pitch * height);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = static_cast<uint8_t>(0x10 + i);
        for (size_t i = 0; i < uv.size(); ++i)
            uv[i] = static_cast<uint8_t>(0x80 + i);
        Planes("p", y, uv);
        ASSERT_EQ(Videobuf_GenerateBmp("p", c.width, height, pitch, 8), 1);
        const std::vector<uint8_t> bmp = Read("p.bmp");
        ASSERT_EQ(bmp.size(), 54 + height * c.rowSize);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(U32(bmp, 2), bmp.size());
        EXPECT_EQ(U32(bmp, 10), 54u);
        EXPECT_EQ(U32(bmp, 14), 40u);
        EXPECT_EQ(U32(bmp, 18), c.width);
        EXPECT_EQ(U32(bmp, 22), height);
        EXPECT_EQ(bmp[28], 24);
        EXPECT_EQ(U32(bmp, 34), height * c.rowSize);
        // Bottom-up: the file's first row is row 1; pixel 0 is (chroma 1, luma 0, chroma 0).
        EXPECT_EQ(bmp[54], uv[2 * pitch + 1]);
        EXPECT_EQ(bmp[55], y[pitch]);
        EXPECT_EQ(bmp[56], uv[2 * pitch]);
        for (uint32_t pad = 3 * c.width; pad < c.rowSize; ++pad)
            EXPECT_EQ(bmp[54 + pad], 0) << pad;
    }
}

TEST_F(Dumps, TenBitSamplesKeepTheirTopEightBits) {
    const uint32_t width = 3, height = 1, pitch = 4;
    // One luma word of three samples and two chroma words of six.
    const uint32_t luma = 0x3FFu << 20 | 0x200u << 10 | 0x004u;
    const uint32_t chroma[2] = {0x010u << 20 | 0x020u << 10 | 0x040u, 0x080u << 20 | 0x100u << 10 | 0x1FCu};
    std::vector<uint8_t> y(4), uv(8);
    std::memcpy(y.data(), &luma, 4);
    std::memcpy(uv.data(), chroma, 8);
    Planes("t", y, uv);
    ASSERT_EQ(Videobuf_GenerateBmp("t", width, height, pitch, 10), 1);
    const std::vector<uint8_t> bmp = Read("t.bmp");
    ASSERT_EQ(bmp.size(), 54u + 12);
    const std::vector<uint8_t> pixels(bmp.begin() + 54, bmp.begin() + 63);
    // Pixel j: chroma sample 2j+1, luma sample j, chroma sample 2j.
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0x08, 0x01, 0x10, 0x7F, 0x80, 0x04, 0x20, 0xFF, 0x40}));
}

TEST_F(Dumps, MissingPlanesAndAnEmptyName) {
    EXPECT_EQ(Videobuf_GenerateBmp("absent", 4, 2, 8, 8), 0);
    std::vector<uint8_t> y(16, 1), uv(32, 2);
    ASSERT_EQ(Videobuf_DumpRaw("lumaonly", y.data(), y.size(), nullptr, 0), 0);
    EXPECT_EQ(Videobuf_GenerateBmp("lumaonly", 4, 2, 8, 8), 0);
    EXPECT_EQ(Videobuf_GenerateBmp("lumaonly", 4, 2, 8, 12), 0); // neither 8 nor 10 bits
    // Short planes are not read past their end.
    Planes("short", std::vector<uint8_t>(4), std::vector<uint8_t>(4));
    EXPECT_EQ(Videobuf_GenerateBmp("short", 4, 2, 8, 8), 0);
    Planes("", y, uv);
    ASSERT_EQ(Videobuf_GenerateBmp("", 4, 2, 8, 8), 1);
    EXPECT_EQ(Read("image.bmp").size(), 54u + 2 * 12);
}

} // namespace
