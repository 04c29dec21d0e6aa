// Every screen of the atlas table opens from a fresh set by its scenario and shows what its row
// expects: its window is open, its region is drawn, its pixels are there.
#include "simset/ConsoleVerbs.h"
#include "app/FrameState.h"
#include "app/MainAppSingletons.h"
#include "app/WidgetManager.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/canvas.h"
#include "platform/sim/console.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/world.h"
#include "tests/app/atlas/layout_check.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <sstream>

namespace {

using frame_test::FrameSet;

std::vector<sim::atlas::Row> Table() {
    std::vector<sim::atlas::Row> rows;
    std::string error;
    EXPECT_TRUE(sim::atlas::ReadTable(sim::atlas::TablePath(), &rows, &error)) << error;
    return rows;
}

// The OSD layer as the set saves it, as ARGB words.
std::vector<uint32_t> Osd(const std::string& path) {
    if (!sim::set::SaveScreen(path, true))
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    if (image.width != 960 || image.height != 540 || !png_image_finish_read(&image, nullptr, px.data(), 0, nullptr))
        return {};
    return px;
}

void OpenAndCheck(const sim::atlas::Row& row) {
    SCOPED_TRACE("screen " + row.name);
    qmv::AddGuiConsoleVerbs(); // the lines tvgui adds
    FrameSet set;
    // The simulated USB stick of the media screens, as the simulated set writes it.
    testing_support::TempDir content;
    sim::set::Options options;
    options.middlewareStandby = true;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    ASSERT_TRUE(set.Start(options, [&] {
        sim::world::Load();
        ASSERT_TRUE(sim::world::WriteContent(content.path()));
        sim::kvo::SetContentRoot(content.path());
        if (row.start == "setup-done") {
            auto* pd = JqNew<PersistentData::PersistentData>();
            pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
            ASSERT_EQ(pd->PutInteger(JqNewStringAnsi("SetupStep"), 9), 0);
        }
    }));
    // The media library answers on a thread of its own, as on the simulated set; it stops before
    // the set does, also when a check below ends the row early.
    struct Worker {
        Worker() { sim::kvo::StartWorker(); }
        ~Worker() { Stop(); }
        void Stop() {
            if (running)
                sim::kvo::StopWorker();
            running = false;
        }
        bool running = true;
    } worker;
    for (const std::string& line : row.scenario) {
        std::string error;
        ASSERT_TRUE(sim::console::RunLine(line, &error)) << line;
        ASSERT_EQ(error, "") << line;
    }
    EXPECT_EQ(sim::set::IsOn(), !row.off);
    if (sim::set::IsOn()) {
        ASSERT_TRUE(set.RunUntilIdle());
        if (row.window >= 0)
            set.WithGui([&] {
                EXPECT_NE(MainApp::TheWidgetManager()->FindForm(int32_t(row.window)), nullptr)
                    << "window " << std::hex << row.window << " is not open";
            });
        testing_support::TempDir dir;
        const std::vector<uint32_t> osd = Osd(dir.file("osd.png"));
        ASSERT_EQ(osd.size(), 960u * 540u);
        auto at = [&](int x, int y) { return osd[size_t(y) * 960 + size_t(x)]; };
        if (row.clear) {
            for (uint32_t p : osd)
                ASSERT_EQ(p >> 24, 0u) << "the OSD is not clear";
        }
        if (row.hasRegion) {
            bool drawn = false;
            const auto& r = row.region;
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, 540) && !drawn; ++y)
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, 960) && !drawn; ++x)
                    drawn = (at(x, y) >> 24) != 0;
            EXPECT_TRUE(drawn) << "nothing drawn in the region";
        }
        for (const auto& p : row.pixels)
            EXPECT_EQ(at(p.x, p.y), p.argb) << "pixel " << p.x << "," << p.y;
        set.WithGui([&] { atlas_test::CheckLayout(row.name, set.Root(), osd); });
    }
    worker.Stop();
    EXPECT_TRUE(set.Stop());
    sim::kvo::SetContentRoot("");
}

// The table in shards, one test process each, so that the walk runs in parallel and no shard
// comes near the suite's time-out as the table grows.
constexpr int kShards = 8;

class ScreenAtlas : public ::testing::TestWithParam<int> {};

TEST_P(ScreenAtlas, EveryScreenOfTheTableAppears) {
    const auto rows = Table();
    ASSERT_GT(rows.size(), size_t(kShards));
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kShards)
        OpenAndCheck(rows[i]);
}

INSTANTIATE_TEST_SUITE_P(Shard, ScreenAtlas, ::testing::Range(0, kShards));

TEST(ScreenAtlasTable, BadRowsAreRefusedWithTheirReason) {
    sim::atlas::Row row;
    std::string error;
    EXPECT_TRUE(sim::atlas::ParseRow("menu\tfresh\tkey menu | key down\t0x1000001\t10,20,300,200\tpixel:5,6=FF112233 | clear",
                                     &row, &error))
        << error;
    EXPECT_EQ(row.scenario, (std::vector<std::string>{"key menu", "key down"}));
    EXPECT_EQ(row.window, 0x1000001);
    EXPECT_TRUE(row.hasRegion && row.region.w == 300 && row.clear);
    ASSERT_EQ(row.pixels.size(), 1u);
    EXPECT_EQ(row.pixels[0].argb, 0xFF112233u);
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"tv\tfresh\tkey menu\t-\t-", "six tab-separated columns"},
        {"t v\tfresh\t-\t-\t-\t-", "the name"},
        {"tv\tlater\t-\t-\t-\t-", "the start"},
        {"tv\tfresh\t-\tmenu\t-\t-", "the window"},
        {"tv\tfresh\t-\t-\t1,2,3\t-", "the region"},
        {"tv\tfresh\t-\t-\t-\tpixel:1=FF", "a pixel"},
        {"tv\tfresh\t-\t-\t-\tshiny", "unknown expectation"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(sim::atlas::ParseRow(c.line, &row, &error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScreenAtlasTable, ContactSheetAndPageShowEveryPicture) {
    testing_support::TempDir dir;
    std::vector<sim::atlas::Row> rows(2);
    rows[0].name = "one", rows[0].start = "fresh";
    rows[1].name = "two", rows[1].start = "setup-done";
    sim::Canvas red(960, 540, 0xFFFF0000), blue(960, 540, 0xFF0000FF);
    ASSERT_TRUE(red.SavePng(dir.file("one.png")));
    std::string error;
    EXPECT_FALSE(sim::atlas::WriteIndex(rows, dir.path(), &error)); // two.png is missing
    EXPECT_NE(error.find("two.png"), std::string::npos);
    ASSERT_TRUE(blue.SavePng(dir.file("two.png")));
    ASSERT_TRUE(sim::atlas::WriteIndex(rows, dir.path(), &error)) << error;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, dir.file("index.png").c_str()));
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    // The thumbnails: the first at the sheet's margin, the second beside it.
    EXPECT_EQ(px[size_t(100) * image.width + 100], 0xFFFF0000u);
    EXPECT_EQ(px[size_t(100) * image.width + 16 + 336 + 100], 0xFF0000FFu);
    std::ifstream page(dir.file("index.html"));
    std::stringstream text;
    text << page.rdbuf();
    EXPECT_NE(text.str().find("src=\"one.png\""), std::string::npos);
    EXPECT_NE(text.str().find("src=\"two.png\""), std::string::npos);
}

} // namespace
