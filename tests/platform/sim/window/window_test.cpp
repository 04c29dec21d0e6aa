// The simulated set's window on a virtual X server that each test starts: it shows what the
// screenshot shows, the PC keyboard typed through the X server reaches the GUI as the remote,
// closing it quits tvgui while its console still reads, and without a display the set goes on
// headless.
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/sim/names.h"
#include "platform/sim/png_dump.h"
#include "platform/sim/window.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include "tests/platform/sim/window/xserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace window_test;

class WindowOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (FindProgram("Xvfb").empty())
            GTEST_SKIP() << "Xvfb is not installed";
        std::string why;
        ASSERT_TRUE(x_.Start(&why)) << why;
        setenv("DISPLAY", x_.Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        client_ = std::make_unique<XClient>(x_.Display());
        ASSERT_TRUE(client_->Connected());
    }

    void TearDown() override {
        sim::window::Close();
        set_.Stop();
    }

    // The set on a channel with a picture, and its window open at scale.
    XWindow OpenOnPicture(int scale) {
        sim::set::Options o;
        // One start per test: DirectFB brought down and up again in one process can crash in
        // its dispatch thread, so a second window reuses the running set.
        if (!started_ && !(started_ = set_.Start(o, [] { sim::world::Load(); })))
            return 0;
        HGL_SetSource(0, 29);
        HGL_SetMedium(HGL_MEDIUM_ANTENNA);
        HGL_SetChannel(0, 4, 1);
        if (!set_.RunUntilIdle())
            return 0;
        sim::window::Options w;
        w.scale = scale;
        w.closed = [this] { closed_ = true; };
        if (!sim::window::Open(w))
            return 0;
        return client_->WaitWindow(sim::window::Title(), 10000);
    }

    // Presses PC keys through the X server into the window; true once the GUI has read keys
    // more events (a key is pressed and released: two).
    bool Type(XWindow w, const std::vector<std::string>& keys, long events) {
        const long before = sim::hgl::KeysRead();
        std::vector<std::string> args = {"xdotool", "windowfocus", "--sync", std::to_string(w),
                                         "key",     "--delay",     "10"};
        args.insert(args.end(), keys.begin(), keys.end());
        EXPECT_EQ(RunProgram(args), 0) << "xdotool is not installed or failed";
        return sim::hgl::WaitKeysRead(before + events, 20000) && sim::set::Settle();
    }

    // The raw codes the GUI has read since calls (the key relay check of every key event).
    static std::vector<std::string> KeysSince(size_t calls) {
        std::vector<std::string> all = sim::CallNames("hgl_relayhdmicecrcu", true);
        return std::vector<std::string>(all.begin() + long(std::min(calls, all.size())), all.end());
    }

    XServer x_;
    std::unique_ptr<XClient> client_;
    frame_test::FrameSet set_;
    std::atomic<bool> closed_{false};
    bool started_ = false;
};

// The window's picture is the screenshot of the same flip, pixel for pixel (doubled at scale 2).
void ExpectShowsScreenshot(XClient& x, XWindow w, int scale) {
    testing_support::TempDir dir;
    const std::string png = dir.file("screen.png");
    std::vector<uint32_t> window, shot;
    int sw = 0, sh = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (bool same = false; !same;) {
        ASSERT_GT(Remaining(deadline), 0) << "the GUI never stopped flipping";
        const int frame = sim::set::Flips();
        ASSERT_TRUE(sim::window::WaitShown(frame, 10000)) << "flip " << frame << " never reached the window";
        window = x.Capture(w, 960 * scale, 540 * scale);
        ASSERT_TRUE(sim::set::SaveScreen(png));
        same = sim::set::Flips() == frame; // else a flip came between: look again
    }
    ASSERT_TRUE(sim::ReadPng(png, &shot, &sw, &sh));
    ASSERT_EQ(sw, 960);
    ASSERT_EQ(sh, 540);
    ASSERT_EQ(window.size(), size_t(960 * scale) * size_t(540 * scale));
    long wrong = 0;
    for (int y = 0; y < 540 * scale; ++y)
        for (int x = 0; x < 960 * scale; ++x) {
            const uint32_t want = shot[size_t(y / scale) * 960 + size_t(x / scale)] & 0xFFFFFF;
            const uint32_t got = window[size_t(y) * size_t(960 * scale) + size_t(x)];
            if (got != want && wrong++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << "): window " << std::hex << got
                              << ", screenshot " << want;
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
}

TEST_F(WindowOnX, ShowsTheScreenshotOfTheSameFlipAtBothScales) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const XWindow w = OpenOnPicture(scale);
        ASSERT_NE(w, 0u) << "the window did not open";
        int width = 0, height = 0;
        ASSERT_TRUE(client_->Size(w, &width, &height));
        EXPECT_EQ(width, 960 * scale);
        EXPECT_EQ(height, 540 * scale);
        ExpectShowsScreenshot(*client_, w, scale);
        sim::window::Close();
    }
}

TEST_F(WindowOnX, EveryPcKeyReachesTheGuiAsItsRemoteKey) {
    // X key names and the remote keys they press; the power key last, as it ends the session.
    const struct {
        const char* x;
        const char* remote;
    } rows[] = {
        {"Up", "up"},
        {"Down", "down"},
        {"Left", "left"},
        {"Right", "right"},
        {"Return", "ok"},
        {"KP_Enter", "ok"},
        {"Escape", "exit"},
        {"BackSpace", "back"},
        {"m", "menu"},
        {"i", "info"},
        {"g", "guide"},
        {"s", "input"},
        {"0", "0"},
        {"1", "1"},
        {"2", "2"},
        {"3", "3"},
        {"4", "4"},
        {"5", "5"},
        {"6", "6"},
        {"7", "7"},
        {"8", "8"},
        {"9", "9"},
        {"KP_0", "0"},
        {"KP_9", "9"},
        {"period", "dot"},
        {"KP_Decimal", "dot"},
        {"plus", "vol+"},
        {"equal", "vol+"},
        {"KP_Add", "vol+"},
        {"minus", "vol-"},
        {"KP_Subtract", "vol-"},
        {"Prior", "ch+"},
        {"Next", "ch-"},
        {"q", "quick"},
        {"F1", "red"},
        {"F2", "green"},
        {"F3", "yellow"},
        {"F4", "blue"},
        {"x", ""},
        {"p", "power"},
    };
    const XWindow w = OpenOnPicture(1);
    ASSERT_NE(w, 0u) << "the window did not open";
    client_->SetAutoRepeat(false); // a slow machine holds no key long enough to repeat it
    std::vector<std::string> keys, want;
    for (const auto& r : rows) {
        keys.push_back(r.x);
        if (*r.remote)                              // a key outside the table reaches nothing
            for (int twice = 0; twice < 2; ++twice) // pressed and released
                want.push_back("hgl_relayhdmicecrcu 0 " + std::to_string(sim::names::KeyCode(r.remote)));
    }
    const size_t calls = sim::CallNames("hgl_relayhdmicecrcu").size();
    ASSERT_TRUE(Type(w, keys, long(want.size())));
    EXPECT_EQ(KeysSince(calls), want);
    // Every row of the table was pressed above.
    for (const auto& k : sim::names::PcKeys())
        EXPECT_NE(std::find(want.begin(), want.end(),
                            "hgl_relayhdmicecrcu 0 " + std::to_string(sim::names::KeyCode(k.remote))),
                  want.end())
            << k.label;
}

TEST_F(WindowOnX, AHeldKeyRepeatsAsTheRemotesDoes) {
    const XWindow w = OpenOnPicture(1);
    ASSERT_NE(w, 0u) << "the window did not open";
    client_->SetAutoRepeat(true);
    const size_t calls = sim::CallNames("hgl_relayhdmicecrcu").size();
    const long before = sim::hgl::KeysRead();
    ASSERT_EQ(RunProgram({"xdotool", "windowfocus", "--sync", std::to_string(w), "keydown", "Down"}), 0);
    // Held: the X server repeats the key, and each repeat reaches the GUI as one more key-down.
    const bool repeated = sim::hgl::WaitKeysRead(before + 3, 20000);
    ASSERT_EQ(RunProgram({"xdotool", "keyup", "Down"}), 0);
    ASSERT_TRUE(repeated) << "no repeat reached the GUI";
    ASSERT_TRUE(sim::set::Settle());
    const std::vector<std::string> got = KeysSince(calls);
    ASSERT_GE(got.size(), 4u); // at least a press, two repeats and the release
    for (const std::string& k : got)
        EXPECT_EQ(k, "hgl_relayhdmicecrcu 0 33");
}

// tvgui as a person starts it, with its output read through a pipe.
class Tvgui {
public:
    Tvgui(const testing_support::TempDir& dir, bool display, const std::string& xDisplay = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("DISPLAY=", 0) && v.rfind("WAYLAND_DISPLAY=", 0) && v.rfind("SDL_VIDEODRIVER=", 0) &&
                v.rfind("TV", 0))
                env.push_back(v);
        }
        if (display)
            env.push_back("DISPLAY=" + xDisplay);
        env.push_back("TV_NVRAM_ROOT=" + dir.path());
        env.push_back("TVGUI_SCREENSHOT=" + dir.file("screen.png"));
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC))
            return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_adddup2(&fa, out[1], 2);
        posix_spawn_file_actions_addchdir_np(&fa, dir.path().c_str());
        std::vector<std::string> args = {TVGUI_PROGRAM, "--window"};
        std::vector<char*> argv = Argv(args), envp = Argv(env);
        if (posix_spawn(&pid_, TVGUI_PROGRAM, &fa, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }

    ~Tvgui() {
        if (in_ >= 0)
            close(in_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL); // only when a test failed before it ended
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }

    bool Started() const { return pid_ > 0; }
    void Line(const std::string& line) {
        const std::string text = line + "\n";
        EXPECT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseInput() {
        close(in_);
        in_ = -1;
    }

    // Reads the output until it holds text (or, with an empty text, until its end); false on
    // time-out.
    bool ReadUntil(const std::string& text, int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (!text.empty() && output_.find(text) != std::string::npos)
                return true;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, Remaining(deadline)) <= 0)
                return false;
            char buf[4096];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0)
                return text.empty();
            output_.append(buf, size_t(n));
        }
    }

    // Waits for the end of the output and of the process; its exit code, or -1.
    int Wait(int timeoutMs) {
        if (!ReadUntil("", timeoutMs))
            return -1;
        int status = 0;
        const pid_t pid = pid_;
        pid_ = -1;
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Output() const { return output_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string output_;
};

TEST_F(WindowOnX, ClosingTheWindowQuitsWhileTheConsoleStillReads) {
    testing_support::TempDir dir;
    Tvgui tvgui(dir, true, x_.Display());
    ASSERT_TRUE(tvgui.Started());
    const XWindow w = client_->WaitWindow(sim::window::Title(), 30000);
    ASSERT_NE(w, 0u) << "the window did not open";
    // The console works beside the window.
    tvgui.Line("png " + dir.file("console.png"));
    ASSERT_TRUE(tvgui.ReadUntil("screen saved to", 30000)) << tvgui.Output();
    client_->RequestClose(w); // the terminal's input stays open
    EXPECT_EQ(tvgui.Wait(30000), 0) << tvgui.Output();
    EXPECT_NE(tvgui.Output().find("(APP:main(): Stopped)"), std::string::npos) << tvgui.Output();
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndGoesOnHeadless) {
    testing_support::TempDir dir;
    Tvgui tvgui(dir, false);
    ASSERT_TRUE(tvgui.Started());
    tvgui.Line("png " + dir.file("console.png"));
    tvgui.Line("quit");
    tvgui.CloseInput();
    EXPECT_EQ(tvgui.Wait(60000), 0) << tvgui.Output();
    const std::string& out = tvgui.Output();
    const std::string line = "simulated set: no display for the window";
    const size_t at = out.find(line);
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "one line";
    EXPECT_EQ(out.find('\n', at), out.find("going on headless", at) + std::strlen("going on headless"));
    EXPECT_NE(out.find("screen saved to"), std::string::npos) << out;
    struct stat st {};
    EXPECT_EQ(stat(dir.file("console.png").c_str(), &st), 0);
}

} // namespace
