// The real screens of the whole application, opened by their screen-atlas scenario as a viewer
// opens them (the root menu, a settings page, the full guide, the photo grid with its thumbnails,
// the channel banner over video). For each: a full redraw, a whole frame (full redraw and the
// flip of the whole screen), a focus move with its redraw, and the key-to-flip time of a remote
// key through the screen window. Ratios are to one memcpy of a 960 x 540 ARGB frame.
#include "simset/ConsoleVerbs.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "app/Frame/MainApp.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "bench/frame_reference.h"
#include "kit/units/Effects/Effect.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Views/Shapes.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/row_screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kUp = 32, kDown = 33, kLeft = 30, kRight = 31;

struct ScreenCase {
    const char* name;  // the benchmark's name
    const char* row;   // the atlas row that opens it
    int32_t there = 0; // raw keys of a focus move and back; 0: the screen has none
    int32_t back = 0;
};

const ScreenCase kScreens[] = {
    {"root_menu", "root-menu-picture", kDown, kUp},
    {"settings_page", "settings-picture", kDown, kUp},
    {"guide", "guide-programmes", kDown, kUp},
    {"photo_grid", "media-photo-grid", kRight, kLeft},
    {"banner", "banner"},
};

// The flips the screen window made, and the keys the GUI had read at the last of them.
std::atomic<int> g_flips{0};
std::atomic<long> g_keysAtFlip{0};
// The GUI thread's CPU time at the last flip; while an animation runs, its actor (read on the GUI
// thread, in the flip's hook) and the frames of it that a flip showed.
std::atomic<double> g_guiCpuAtFlip{0};
Views::Rectangle* g_actor = nullptr;
std::atomic<long> g_framesShown{0};

// One screen open on the whole application; the next screen's benchmarks open theirs.
class OpenScreen {
public:
    static OpenScreen* For(const ScreenCase& c, benchmark::State& state) {
        if (Open() && Open()->name_ == c.name && Open()->ok_)
            return Open().get();
        Open().reset();
        Open() = std::make_unique<OpenScreen>(c);
        if (!Open()->ok_) {
            state.SkipWithError(("the screen did not open: " + Open()->error_).c_str());
            return nullptr;
        }
        return Open().get();
    }
    // After the screen's last benchmark: the set stops before the next screen or the end.
    static void Close() { Open().reset(); }

    explicit OpenScreen(const ScreenCase& c) : name_(c.name) {
        bench_reference::Quiet quiet;
        bench_reference::EnterProgramFolder();
        screen_ = std::make_unique<frame_test::RowScreen>(c.row);
        if (!screen_->Open()) {
            error_ = screen_->Error();
            return;
        }
        Set().WithGui([this] { ok_ = Shown(); });
        if (!ok_)
            error_ = "its window is not open";
        sim::set::OnFlip([](int) {
            g_keysAtFlip = sim::hgl::KeysRead();
            g_guiCpuAtFlip = bench_reference::CpuSeconds();
            static int32_t shownX = -1;
            if (g_actor && g_actor->OnGetBounds().X1 != shownX) {
                shownX = g_actor->OnGetBounds().X1;
                ++g_framesShown;
            }
            ++g_flips;
        });
    }

    ~OpenScreen() {
        bench_reference::Quiet quiet;
        sim::set::OnFlip({});
        screen_.reset();
        sim::kvo::SetContentRoot("out/content");
    }

    // Under the GUI mutex: the screen's window is still open.
    bool Shown() const {
        const std::string& window = screen_->Window();
        return window.empty() || qmv::FindShown(qmv::ShownForms(), window) != nullptr;
    }
    frame_test::FrameSet& Set() { return screen_->Set(); }

private:
    static std::unique_ptr<OpenScreen>& Open() {
        static std::unique_ptr<OpenScreen> open;
        return open;
    }
    std::string name_;
    std::unique_ptr<frame_test::RowScreen> screen_;
    bool ok_ = false;
    std::string error_;
};

Core::Root* TheRoot() { return JqCast<Core::Root>(rootObject); }

void Redraw(Core::Root* root) {
    root->Invalidate(JqNewRect(0, 0, 960, 540));
    benchmark::DoNotOptimize(root->Update());
}

// Runs the body with the GUI thread kept out (the GUI mutex held), timing this thread's CPU.
template <class Body> void UnderGui(benchmark::State& state, OpenScreen* s, Body body) {
    s->Set().WithGui([&] {
        Core::Root* root = TheRoot();
        if (!root)
            return state.SkipWithError("no root");
        const double start = bench_reference::CpuSeconds();
        for (auto _ : state)
            body(root);
        bench_reference::ReportRatio(state, start);
        if (!s->Shown())
            state.SkipWithError("the screen closed during the run");
    });
}

void FullRedraw(benchmark::State& state, const ScreenCase& c) {
    if (OpenScreen* s = OpenScreen::For(c, state))
        UnderGui(state, s, [](Core::Root* root) { Redraw(root); });
}

// The full redraw and the flip of the whole screen, as the loop flips what was redrawn.
void WholeFrame(benchmark::State& state, const ScreenCase& c) {
    if (OpenScreen* s = OpenScreen::For(c, state))
        UnderGui(state, s, [](Core::Root* root) {
            Redraw(root);
            IDirectFBSurface* surface = root->ScreenCanvas()->GetBitmap()->Surface;
            const DFBRegion all{0, 0, 959, 539};
            surface->Flip(surface, &all, DSFLIP_NONE);
        });
}

// The flip alone: what DirectFB does with the window's surface.
void FlipOnly(benchmark::State& state, const ScreenCase& c) {
    if (OpenScreen* s = OpenScreen::For(c, state))
        UnderGui(state, s, [](Core::Root* root) {
            IDirectFBSurface* surface = root->ScreenCanvas()->GetBitmap()->Surface;
            const DFBRegion all{0, 0, 959, 539};
            surface->Flip(surface, &all, DSFLIP_NONE);
        });
}

void Press(int32_t raw) {
    auto* key = JqNew<Events::HGL_EVENT_KEY>();
    key->Initialize(KeyTranslation::RawToCore(raw), true);
    qmv::DispatchEvent(key);
}

// One loop pass without its wait: timers, signals, the redraw of what changed, the collector
// (its CPU time added to collected).
bool Pass(Core::Root* root, double& collected) {
    JqProcessTimers();
    JqProcessSignals();
    const XRect drawn = root->Update();
    // Timed only when it runs: reading the thread's CPU clock costs about a microsecond, which
    // the passes of a many-frame move would add up.
    if (JqCollectionDue()) {
        const double start = bench_reference::CpuSeconds();
        JqReclaimMemory();
        collected += bench_reference::CpuSeconds() - start;
    }
    return !JqIsRectEmpty(drawn);
}

// A key handled as the loop handles it, and the redraw of what it changed, to the end of the
// move it started: the passes that follow, the clock stepped a frame each time, while a menu
// moves and until nothing more is drawn for a while (a move that starts on a timer, a focus
// that fades). Back and forth, so the screen stays where it was; each key is taken, so the
// menu's time-out starts over at each one as a viewer's keys restart it. The CPU time runs to
// the last pass that drew: the empty ones after it are the loop at rest. Of that time, the
// collector's share is collect_x_memcpy: the loop collects after the flip, so a viewer waits
// for the rest alone. x_memcpy_a_frame is the move's time over the frames it drew: the root
// menu's move is an animation of many frames, each of which must fit a frame's budget; the
// slowest of them all (from the end of the pass before, its collection left out) is
// worst_frame_x_memcpy.
void FocusMove(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    constexpr uint32_t kFrameStep = 10;
    constexpr int kQuietSteps = 30; // 300 ms of the clock without a drawn pass
    bool there = true;
    long frames = 0;
    double spent = 0, collecting = 0, worst = 0;
    s->Set().WithGui([&] {
        Core::Root* root = TheRoot();
        if (!root)
            return state.SkipWithError("no root");
        for (auto _ : state) {
            const double start = bench_reference::CpuSeconds();
            Press(there ? c.there : c.back);
            there = !there;
            double collected = 0;
            frames += Pass(root, collected);
            double last = bench_reference::CpuSeconds(), collectedToLast = collected;
            worst = std::max(worst, last - start - collected);
            // Each pass ends on a read of the clock, so that a frame is timed from the pass before;
            // the reads after the move's last frame fall outside its time.
            double passEnd = last;
            for (int quiet = 0, step = 0; (qmv::MenusMoving() || quiet < kQuietSteps) && step < 1000; ++step) {
                s->Set().AdvanceClock(kFrameStep);
                const double collectedBefore = collected;
                const bool drew = Pass(root, collected);
                const double now = bench_reference::CpuSeconds();
                if (drew) {
                    ++frames;
                    quiet = 0;
                    worst = std::max(worst, now - passEnd - (collected - collectedBefore));
                    last = now;
                    collectedToLast = collected;
                } else {
                    ++quiet;
                }
                passEnd = now;
            }
            spent += last - start;
            collecting += collectedToLast;
        }
        if (!s->Shown())
            state.SkipWithError("the screen closed during the run");
    });
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double memcpy = bench_reference::LiveFrameMemcpySeconds();
    state.counters["x_memcpy"] = spent / n / memcpy;
    state.counters["collect_x_memcpy"] = collecting / n / memcpy;
    state.counters["frames"] = double(frames) / n;
    state.counters["x_memcpy_a_frame"] = frames > 0 ? spent / double(frames) / memcpy : 0;
    state.counters["worst_frame_x_memcpy"] = worst / memcpy;
    state.counters["probe_us"] = bench_reference::IntegerProbeMicroseconds();
    state.counters["cache_ns"] = bench_reference::CacheProbeNanoseconds();
}

// The screen brought to rest with the set's clock stepped a frame at each look, so that what the
// last key started (a carousel's move) ends within a few passes rather than on the wall clock;
// false when it does not within 5 s.
bool Settle(OpenScreen* s) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s->Set().RunUntilIdle(2)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        s->Set().AdvanceClock(50);
    }
    return true;
}

// A remote key posted into the screen window, on the screen at rest, until the flip that shows
// what it changed.
void KeyToFlip(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    std::vector<double> latencies;
    bool there = true;
    for (auto _ : state) {
        if (!Settle(s)) {
            state.SkipWithError("the screen did not settle");
            break;
        }
        const long keys = sim::hgl::KeysRead();
        const auto start = std::chrono::steady_clock::now();
        s->Set().PostKey(there ? c.there : c.back);
        there = !there;
        if (!bench_reference::TimeUntilShown(state, start, [keys] { return g_keysAtFlip.load() > keys; }, latencies,
                                             "a key was not shown within 2 s"))
            break;
    }
    if (latencies.empty())
        return;
    bench_reference::ReportLatencies(state, latencies);
}

// The set headless, flat out: keys sent at once (as a held key's repeats pile up), each a focus
// move and its flip, until the flip that shows the last; flips a second over the whole run.
void FlipRate(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    constexpr int kKeys = 20;
    double seconds = 0;
    long flips = 0;
    std::vector<double> times;
    for (auto _ : state) {
        if (!Settle(s)) {
            state.SkipWithError("the screen did not settle");
            break;
        }
        const long keys = sim::hgl::KeysRead();
        const int before = g_flips.load();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kKeys; ++k)
            s->Set().PostKey(k % 2 ? c.back : c.there);
        if (!bench_reference::TimeUntilShown(state, start, [keys] { return g_keysAtFlip.load() >= keys + kKeys; },
                                             times, "the keys were not shown within 2 s"))
            break;
        seconds += times.back();
        flips += g_flips.load() - before;
    }
    if (seconds > 0)
        state.counters["flips_per_s"] = double(flips) / seconds;
}

// The set headless during an animation: an endless effect that asks for a frame every 16 ms (62.5
// a second, as the product's effects and animated bitmaps run on their timers and the wrapper's
// animation count) slides a square along the screen's bottom while the set's own GUI loop runs as
// tvgui runs it, the screenshot taken only when asked. Over each second of it: the flips, which
// follow the effect's timer and so say nothing of how fast the set draws; the effect's frames
// that no flip showed against its own rate (dropped_per_s, and in the worst second); and the GUI thread's CPU time a flip
// (timers, effect, redraw, flip and the loop around them) over a frame memcpy. The median of the
// iterations.
constexpr int32_t kAnimationPeriodMs = 16;

void AnimationFlipRate(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    Views::Rectangle* square = nullptr;
    Effects::RectEffect* slide = nullptr;
    s->Set().WithGui([&] {
        square = JqNew<Views::Rectangle>();
        JqLockObject(square);
        square->OnSetColor(JqNewColor(255, 255, 255, 255));
        s->Set().Root()->Add(square, 0);
        slide = JqNew<Effects::RectEffect>();
        JqLockObject(slide);
        slide->OnSetActor(JqRef<&Views::Rectangle::OnGetBounds, &Views::Rectangle::OnSetBounds>(square));
        slide->OnSetStartValue(JqNewRect(0, 500, 40, 540));
        slide->OnSetEndValue(JqNewRect(920, 500, 960, 540));
        slide->OnSetNoOfFrames(60);
        slide->OnSetEndless(true);
        slide->OnSetPeriod(kAnimationPeriodMs);
        slide->OnSetEnabled(true);
        MainApp::TheWrapper()->StartAnimation();
        g_actor = square;
    });
    std::vector<double> rates, dropped, costs;
    for (auto _ : state) {
        const int before = g_flips.load();
        const long shownBefore = g_framesShown.load();
        const double cpuBefore = g_guiCpuAtFlip.load();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the window measured, not a wait for an event
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        const int flips = g_flips.load() - before;
        rates.push_back(double(flips) / seconds);
        const double asked = seconds * 1000.0 / kAnimationPeriodMs;
        dropped.push_back(std::max(0.0, asked - double(g_framesShown.load() - shownBefore)) / seconds);
        if (flips > 0)
            costs.push_back((g_guiCpuAtFlip.load() - cpuBefore) / flips / bench_reference::LiveFrameMemcpySeconds());
    }
    s->Set().WithGui([&] {
        g_actor = nullptr;
        slide->OnSetEnabled(false);
        MainApp::TheWrapper()->StopAnimation();
        s->Set().Root()->Remove(square);
        JqUnlockObject(slide);
        JqUnlockObject(square);
        if (!s->Shown())
            state.SkipWithError("the screen closed during the run");
    });
    for (auto* values : {&rates, &dropped, &costs})
        std::sort(values->begin(), values->end());
    if (!rates.empty()) {
        state.counters["flips_per_s"] = bench_reference::At(rates, 0.5);
        state.counters["dropped_per_s"] = bench_reference::At(dropped, 0.5);
        state.counters["dropped_worst_per_s"] = dropped.back();
    }
    if (!costs.empty())
        state.counters["frame_x_memcpy"] = bench_reference::At(costs, 0.5);
}

// An outside answer until the flip that shows it, on the set in TV: the media library's answer
// to a USB stick inserted (its prompt opens) and taken out again (it closes), or a middleware
// event (the USB over-current message opens; exit closes it again, untimed).
void BM_OutsideAnswer(benchmark::State& state) {
    bench_reference::Quiet quiet;
    bench_reference::EnterProgramFolder();
    const bool media = state.range(0) == 0;
    testing_support::TempDir content;
    sim::kvo::SetContentRoot(content.path());
    frame_test::FrameSet set;
    auto open = [](int32_t winId) { return MainApp::TheWidgetManager()->FindForm(winId) != nullptr; };
    const int32_t winId = media ? 0x2000005 : 0x2000009;
    std::atomic<bool> want{false}; // what the answer shows: the prompt open (true) or closed
    std::atomic<bool> seen{false};
    bool ok = set.StartInTv() && set.RunUntilIdle();
    if (ok)
        set.WithGui([] { MainApp::TheWrapper()->OnSetUSBSDAutoStart(1); });
    std::filesystem::create_directory(content.path() + "/usb");
    sim::set::OnFlip([&](int) {
        if (open(winId) == want.load())
            seen = true;
    });
    std::vector<double> latencies;
    for (auto _ : state) {
        if (!ok || !set.RunUntilIdle()) {
            state.SkipWithError("the set did not start or settle");
            break;
        }
        seen = false;
        const auto start = std::chrono::steady_clock::now();
        if (media) {
            want = !want.load();
            want ? sim::kvo::InsertMedium("usb") : sim::kvo::RemoveMedium("usb");
            sim::kvo::Pump(); // the library's thread delivers its answer
        } else {
            want = true;
            sim::set::RaiseEvent(105);
        }
        if (!bench_reference::TimeUntilShown(state, start, [&seen] { return seen.load(); }, latencies,
                                             "the answer was not on screen within 2 s"))
            break;
        if (!media)
            set.Key(25); // exit closes the message
    }
    sim::set::OnFlip({});
    set.Stop();
    sim::kvo::SetContentRoot("out/content");
    bench_reference::ReportLatencies(state, latencies);
}
BENCHMARK(BM_OutsideAnswer)
    ->ArgName("event")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

using Run = void (*)(benchmark::State&, const ScreenCase&);

// Quiet, repeated (the figure is the min or median of the repetitions, as scripts/bench reads
// them), and the screen closed after the last repetition of its last benchmark.
void Register(const ScreenCase& c, const char* what, Run run, int iterations, int repetitions, bool last,
              bool manualTime) {
    const std::string name = std::string("BM_Screen/") + c.name + "/" + what;
    auto runs = std::make_shared<int>(0);
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [run, &c, last, runs, repetitions](benchmark::State& state) {
        bench_reference::Quiet quiet;
        run(state, c);
        if (last && ++*runs % repetitions == 0)
            OpenScreen::Close();
    });
    b->Iterations(iterations)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    bench_reference::AddMinStatistic(b);
    if (manualTime)
        b->UseManualTime()->Unit(benchmark::kMillisecond);
    else
        b->Unit(benchmark::kMicrosecond);
}

const bool kRegistered = [] {
    bench_reference::AtEnd().push_back(OpenScreen::Close);
    for (const ScreenCase& c : kScreens) {
        const bool root = std::string(c.name) == "root_menu", guide = std::string(c.name) == "guide";
        Register(c, "full_redraw", FullRedraw, 200, 5, false, false);
        Register(c, "whole_frame", WholeFrame, 200, 5, false, false);
        Register(c, "flip_only", FlipOnly, 200, 5, !c.there, false);
        if (!c.there)
            continue;
        Register(c, "focus_move", FocusMove, root ? 50 : 200, 5, false, false);
        if (root)
            Register(c, "animation_flip_rate", AnimationFlipRate, 3, 1, false, true);
        if (guide)
            Register(c, "flip_rate", FlipRate, 20, 3, false, true);
        Register(c, "key_to_flip", KeyToFlip, 200, 3, true, true);
    }
    return true;
}();

} // namespace
