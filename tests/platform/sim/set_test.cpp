// The simulated set driven as a person drives it: power cycling through the console, the power
// key in standby, the keys sent just before the end, a script that cannot be read, and the
// screenshot a viewer sees.
#include "app/FactorySystem/Interpreter.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nusk/nusk_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/names.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using frame_test::FrameSet;

sim::set::Options HandsStandbyToManager() {
    sim::set::Options o;
    o.middlewareStandby = true;
    return o;
}

// Index of the first call with these name and arguments, or -1.
long CallIndex(const std::string& call) {
    const auto calls = sim::CallNames("", true);
    auto at = std::find(calls.begin(), calls.end(), call);
    return at == calls.end() ? -1 : long(at - calls.begin());
}

TEST(SimulatedSet, PowerOnWhileOnThenKeyAndQuitRunToTheEnd) {
    FrameSet set;
    const int cycles = sim::nusk::Cycles(); // counted over the process
    ASSERT_TRUE(set.Start(HandsStandbyToManager()));
    std::istringstream lines("poweron\nkey menu\nquit\n");
    EXPECT_EQ(sim::console::Run("", lines), 0); // returns: the set ends instead of hanging
    EXPECT_FALSE(sim::set::IsOn());
    EXPECT_EQ(sim::nusk::Cycles(), cycles + 1); // the second power-on changed nothing
    const long key = CallIndex("hgl_relayhdmicecrcu 0 23");
    const long ended = CallIndex("NUSK_ReportAsyncEvent 1 2 0");
    ASSERT_GE(key, 0) << "the menu key never reached the GUI";
    EXPECT_LT(key, ended);
    EXPECT_TRUE(set.Stop());
}

TEST(SimulatedSet, ShutdownWhileOnEndsTheGuiFirst) {
    FrameSet set;
    ASSERT_TRUE(set.Start());
    sim::set::Shutdown(); // no standby first: the manager still ends the GUI, app_main returns
    EXPECT_TRUE(set.Stop());
    EXPECT_GE(CallIndex("NUSK_ReportAsyncEvent 1 2 0"), 0);
}

TEST(SimulatedSet, PowerKeyInStandbyWakesTheSet) {
    FrameSet set;
    const int cycles = sim::nusk::Cycles();
    ASSERT_TRUE(set.Start(HandsStandbyToManager()));
    ASSERT_TRUE(set.Key(2)); // the GUI puts the set to standby through the middleware
    ASSERT_TRUE(sim::set::Settle());
    EXPECT_FALSE(sim::set::IsOn());
    EXPECT_EQ(sim::CallNames("NUSK_RegisterWindowID").size(), 1u);

    std::string error;
    EXPECT_EQ(sim::console::RunLine("key power", &error), sim::console::LineResult::Done);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(sim::set::IsOn());
    EXPECT_EQ(sim::nusk::Cycles(), cycles + 2);
    EXPECT_EQ(sim::CallNames("NUSK_RegisterWindowID").size(), 2u);
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        // The wake-up by the power key reached the root: a fresh set starts its setup.
        ASSERT_NE(set.Root(), nullptr);
        EXPECT_NE(set.Root()->StandbyGroup()->OnGetInitialSetup(), nullptr);
    });
    EXPECT_EQ(sim::console::RunLine("standby", &error), sim::console::LineResult::Done);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(sim::set::IsOn());
    EXPECT_TRUE(set.Stop());
}

// What the root showed at each "look" line, in order: setup, tv or menu.
std::vector<std::string> g_looks;
bool Look(const std::vector<std::string>&, std::string*) {
    OS_SemId m = sim::set::GuiMutex();
    OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
    auto* root = JqCast<MainApp::Root>(rootObject);
    const MainApp::Standby* standby = root ? root->StandbyGroup() : nullptr;
    if (!standby)
        g_looks.push_back("off");
    else if (standby->OnGetInitialSetup())
        g_looks.push_back("setup");
    else if (!standby->OnGetActiveApp())
        g_looks.push_back("asleep");
    else
        g_looks.push_back(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu) ? "menu" : "tv");
    OS_SemGive(m);
    return true;
}

// Plugged in (the console's start), "poweron" and the power key in standby wake the set as
// it does, so that no script needs a wake-up event; one sent anyway changes nothing.
TEST(SimulatedSet, StartPowerOnAndPowerKeyWakeTheSet) {
    sim::console::AddVerb({"look", "", "what the set shows", &Look});
    const struct {
        bool setupDone;
        std::vector<std::string> looks;
    } cases[] = {
        {false, {"setup", "setup", "setup"}},
        {true, {"menu", "menu", "menu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setupDone ? "after setup" : "fresh");
        FrameSet set;
        sim::set::Options options = HandsStandbyToManager();
        options.guiIdle = qmv::WaitGuiBufferIdle;
        if (c.setupDone) {
            ASSERT_TRUE(set.StoreSetupDone());
        }
        ASSERT_TRUE(set.Start(options));
        ASSERT_TRUE(sim::set::Standby()); // unplugged: the console's start powers it on
        g_looks.clear();
        std::istringstream lines("key menu\nlook\n"
                                 "standby\npoweron\nkey menu\nlook\n"
                                 "key power\nkey power\nevent wakeup 1\nkey menu\nlook\nquit\n");
        EXPECT_EQ(sim::console::Run("", lines), 0);
        EXPECT_EQ(g_looks, c.looks);
        EXPECT_TRUE(set.Stop());
    }
}

// A key the GUI drops as too old is a failed key line and a failed key of the fixture, not a
// silent success.
TEST(SimulatedSet, AKeyLineFailsForAKeyTheGuiDropped) {
    FrameSet set;
    sim::set::Options options;
    options.keysDropped = qmv::KeysDropped;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start(options) && set.Event(3, {1}) && set.RunUntilIdle());
    std::string error;
    KeyTranslation::SetMaxAge(1); // every key is older than this when the GUI reads it
    EXPECT_EQ(sim::console::RunLine("key info", &error), sim::console::LineResult::Failed);
    EXPECT_NE(error.find("the GUI dropped the key \"info\""), std::string::npos) << error;
    EXPECT_FALSE(set.Key(sim::names::KeyCode("info"))) << "the fixture's key fails for a dropped key too";
    KeyTranslation::SetMaxAge(0); // the product's limit: a key sent at rest is read in time
    error.clear();
    EXPECT_EQ(sim::console::RunLine("key info", &error), sim::console::LineResult::Done);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(set.Key(sim::names::KeyCode("info")));
    EXPECT_TRUE(set.Stop());
}

TEST(SimulatedSet, MissingScriptFailsBeforeAnythingRuns) {
    sim::Reset();
    const int cycles = sim::nusk::Cycles();
    testing_support::TempDir dir;
    std::istringstream lines("key menu\n");
    EXPECT_EQ(sim::console::Run(dir.file("no-such-script"), lines), 1);
    EXPECT_EQ(sim::nusk::Cycles(), cycles);
    EXPECT_TRUE(lines.good()); // the terminal was not read
    sim::Reset();
}

// Reads a PNG as RGBA bytes.
std::vector<uint8_t> ReadPng(const std::string& path, unsigned* w, unsigned* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr))
        return {};
    *w = image.width, *h = image.height;
    return px;
}

TEST(SimulatedSet, ScreenshotIsOpaqueAndTheBareOsdOnRequest) {
    FrameSet set;
    ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
    testing_support::TempDir dir;
    ASSERT_EQ(HGL_SetSource(0, 12), 0); // component: nothing plugged in
    ASSERT_TRUE(sim::set::SaveScreen(dir.file("black.png")));
    ASSERT_EQ(HGL_SetSource(0, 29), 0);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 4, 1), 0);
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(sim::set::SaveScreen(dir.file("picture.png")));
    ASSERT_TRUE(sim::set::SaveScreen(dir.file("osd.png"), true));

    unsigned w = 0, h = 0;
    auto black = ReadPng(dir.file("black.png"), &w, &h);
    ASSERT_EQ(black.size(), 960u * 540u * 4u);
    for (size_t i = 0; i < black.size(); i += 4)
        ASSERT_EQ(black[i + 3], 255) << "every pixel is opaque";
    EXPECT_EQ(black[(270 * 960 + 480) * 4], 0); // no signal: black

    auto picture = ReadPng(dir.file("picture.png"), &w, &h);
    ASSERT_EQ(picture.size(), black.size());
    bool drawn = false;
    for (size_t i = 0; i < picture.size(); i += 4)
        drawn |= picture[i] != 0 || picture[i + 1] != 0 || picture[i + 2] != 0;
    EXPECT_TRUE(drawn) << "a tuned channel shows a picture";

    auto osd = ReadPng(dir.file("osd.png"), &w, &h);
    ASSERT_EQ(osd.size(), black.size());
    EXPECT_EQ(osd[(270 * 960 + 480) * 4 + 3], 0); // the bare layer keeps its transparency
    EXPECT_TRUE(set.Stop());
}

// The picture is shown where the middleware places the main window (a guide's preview box),
// black around it, and full-screen again once the window is; it follows the channel and the
// media player's movie.
TEST(SimulatedSet, ThePictureFillsTheMainWindowsPlace) {
    FrameSet set;
    ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
    ASSERT_EQ(HGL_SetSource(0, 29), 0);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 4, 1), 0);
    ASSERT_TRUE(set.RunUntilIdle());
    const auto dark = [](uint32_t argb) { return (argb & 0xFFFFFF) == 0; };
    const sim::Canvas full = sim::set::Video();
    ASSERT_FALSE(dark(full.At(5, 5)));
    ASSERT_EQ(HGL_SetDisplayWindow(0, 600, 300, 320, 180), 0);
    const sim::Canvas boxed = sim::set::Video();
    EXPECT_TRUE(dark(boxed.At(5, 5)));
    EXPECT_TRUE(dark(boxed.At(599, 400)));
    EXPECT_FALSE(dark(boxed.At(605, 305))) << "the picture's corner at the box's";
    EXPECT_EQ(boxed.At(605, 305), full.Scaled(320, 180).At(5, 5));
    ASSERT_EQ(HGL_SetDisplayWindow(0, 0, 0, 960, 540), 0);
    EXPECT_EQ(sim::set::Video().At(5, 5), full.At(5, 5));

    // The plane kept for a still picture follows the channel; a movie shows in its place while
    // it plays, and the channel's picture comes back after it.
    const auto same = [](const sim::Canvas& a, const sim::Canvas& b) {
        return std::equal(a.Pixels(), a.Pixels() + 960 * 540, b.Pixels());
    };
    ASSERT_EQ(HGL_SetChannel(0, 7, 1), 0);
    EXPECT_FALSE(same(sim::set::Video(), full)) << "another channel, another picture";
    ASSERT_EQ(HGL_SetChannel(0, 4, 1), 0);
    EXPECT_TRUE(same(sim::set::Video(), full));
    sim::SetPlayingMovie("no-such-movie.mp4", 0); // a movie without frames plays black
    EXPECT_TRUE(same(sim::set::Video(), sim::Canvas(960, 540, 0xFF000000)));
    sim::SetPlayingMovie("", 0);
    EXPECT_TRUE(same(sim::set::Video(), full));
    EXPECT_TRUE(set.Stop());
}

// Standby shows black at once on the window and the per-flip screenshot, not the last flip.
TEST(SimulatedSet, StandbyShowsBlackWithoutAFlip) {
    FrameSet set;
    testing_support::TempDir dir;
    sim::set::Options options = HandsStandbyToManager();
    options.screenshot = dir.file("screen.png");
    options.pngEveryFlip = true;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start(options, [] { sim::world::Load(); }) && set.Event(3, {1}) && set.RunUntilIdle());
    std::mutex m;
    uint32_t windowCentre = 0;
    sim::set::OnFrame([&](const sim::Canvas& screen, int) {
        std::lock_guard<std::mutex> l(m);
        windowCentre = screen.Pixels()[270 * 960 + 480];
    });
    ASSERT_EQ(HGL_SetSource(0, 29), 0);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 4, 1), 0);
    ASSERT_EQ(sim::console::RunLine("key info"), sim::console::LineResult::Done);
    ASSERT_TRUE(set.RunUntilIdle());
    unsigned w = 0, h = 0;
    const auto centre = [&] {
        EXPECT_TRUE(sim::set::WaitScreenshot());
        const std::vector<uint8_t> px = ReadPng(dir.file("screen.png"), &w, &h);
        return px.size() == 960u * 540u * 4u ? uint32_t(px[(270 * 960 + 480) * 4]) << 16 |
                                                   uint32_t(px[(270 * 960 + 480) * 4 + 1]) << 8 |
                                                   px[(270 * 960 + 480) * 4 + 2]
                                             : 0xDEADu;
    };
    ASSERT_NE(centre(), 0u) << "a tuned channel shows a picture";
    std::string error;
    ASSERT_EQ(sim::console::RunLine("standby", &error), sim::console::LineResult::Done);
    ASSERT_EQ(error, "");
    EXPECT_EQ(centre(), 0u);
    {
        std::lock_guard<std::mutex> l(m);
        EXPECT_EQ(windowCentre, 0xFF000000u);
    }
    sim::set::OnFrame(nullptr);
    EXPECT_TRUE(set.Stop());
}

// A factory line that the interpreter ignores in the set's mode says so; the entry code that
// the line's message names makes the same line act.
TEST(SimulatedSet, AFactoryLineThatDoesNothingSaysSo) {
    FrameSet set;
    sim::set::Options options;
    options.guiIdle = qmv::WaitGuiBufferIdle; // as tvgui: a line ends once the GUI handled it
    options.factoryAcceptance = [](uint32_t code, int32_t flag) {
        return qmv::WithGui([&] { return FactorySystem::Acceptance(code, flag); });
    };
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start(options) && set.Event(3, {1}) && set.RunUntilIdle());
    const struct {
        const char* line;
        const char* says; // "": acts
    } lines[] = {
        {"factory 0x40E21032", "does nothing outside factory mode (factory 0x40EEFB04 enters it"},
        {"factory 0x12345678", "is no factory command"},
        {"factory 0x40EEFB04", ""},
        {"factory 0x40E21032", ""},
        {"factory 0x40EE03FC", ""},
        {"factory 0x40E21032", "does nothing outside factory mode"},
    };
    for (const auto& l : lines) {
        std::string error;
        EXPECT_EQ(sim::console::RunLine(l.line, &error),
                  *l.says ? sim::console::LineResult::Failed : sim::console::LineResult::Done)
            << l.line;
        if (*l.says)
            EXPECT_NE(error.find(l.says), std::string::npos) << l.line << ": " << error;
        else
            EXPECT_EQ(error, "") << l.line;
    }
    EXPECT_TRUE(set.Stop());
}

} // namespace
