// The real screens of the whole application, opened by their screen-atlas scenario as a viewer
// opens them (the root menu, a settings page, the full guide, the photo grid with its thumbnails,
// the channel banner over video). For each: a full redraw, a whole frame (full redraw and the
// flip of the whole screen), a focus move with its redraw, and the key-to-flip time of a remote
// key through the screen window. Ratios are to one memcpy of a 960 x 540 ARGB frame.
#include "simset/ConsoleVerbs.h"
#include "app/Events.h"
#include "app/FrameState.h"
#include "app/GuiLoop.h"
#include "app/KeyTranslation.h"
#include "app/MainApp.h"
#include "app/SkinBin/Wrapper.h"
#include "app/WidgetManager.h"
#include "bench/frame_reference.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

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
        qmv::AddGuiConsoleVerbs();
        std::vector<sim::atlas::Row> rows;
        std::string error;
        if (!sim::atlas::ReadTable(sim::atlas::TablePath(), &rows, &error)) {
            error_ = error;
            return;
        }
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == c.row; });
        if (row == rows.end()) {
            error_ = std::string("no atlas row ") + c.row;
            return;
        }
        sim::set::Options options;
        options.middlewareStandby = true;
        // As the simulated set waits: a key goes once the media library has answered too, so
        // that a scenario's keys always find the screen they were written for.
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.guiStill = qmv::WaitSetStill;
        options.holdAnimations = qmv::HoldLoopingAnimations;
        const bool started = set_.Start(options, [&] {
            sim::world::Load();
            sim::world::WriteContent(content_.path());
            sim::kvo::SetContentRoot(content_.path());
            if (row->start == "setup-done")
                set_.StoreSetupDone();
        });
        if (!started) {
            error_ = "the simulated set did not start";
            return;
        }
        sim::kvo::StartWorker();
        worker_ = true;
        std::vector<std::string> lines = row->scenario;
        for (const std::string& l : sim::atlas::ShownLines(*row))
            lines.push_back(l);
        for (const std::string& line : lines)
            if (!sim::console::RunLine(line, &error) || !error.empty()) {
                error_ = line + ": " + error;
                return;
            }
        if (!set_.RunUntilIdle()) {
            error_ = "the screen did not settle";
            return;
        }
        window_ = row->window;
        set_.WithGui([this] { ok_ = Shown(); });
        if (!ok_)
            error_ = "its window is not open";
        sim::set::OnFlip([](int) {
            g_keysAtFlip = sim::hgl::KeysRead();
            ++g_flips;
        });
    }

    ~OpenScreen() {
        bench_reference::Quiet quiet;
        sim::set::OnFlip({});
        if (worker_)
            sim::kvo::StopWorker();
        set_.Stop();
        sim::kvo::SetContentRoot("out/content");
    }

    // Under the GUI mutex: the screen's window is still open.
    bool Shown() const { return window_.empty() || qmv::FindShown(qmv::ShownForms(), window_) != nullptr; }
    frame_test::FrameSet& Set() { return set_; }

private:
    static std::unique_ptr<OpenScreen>& Open() {
        static std::unique_ptr<OpenScreen> open;
        return open;
    }
    std::string name_;
    testing_support::TempDir content_;
    frame_test::FrameSet set_;
    bool worker_ = false;
    bool ok_ = false;
    std::string window_; // the class of the row's form; empty for none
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

// The GUI runtime's clock for the focus moves: the wall clock, and ahead of it what the moves
// stepped on, so that a move's frames come without waiting for them. It never goes back.
std::atomic<uint32_t> g_clockAhead{0};
uint32_t BenchTicks() {
    static const uint32_t base = JqGetTicks();
    static const auto start = std::chrono::steady_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return base + uint32_t(since.count()) + g_clockAhead.load();
}
void UseBenchClock() {
    static const bool installed = [] {
        BenchTicks(); // its base is read from the runtime's own clock
        JqSetTicksSource(BenchTicks);
        return true;
    }();
    (void)installed;
}

// One loop pass without its wait: timers, signals, the redraw of what changed, the collector
// (its CPU time added to collected).
bool Pass(Core::Root* root, double& collected) {
    JqProcessTimers();
    JqProcessSignals();
    const XRect drawn = root->Update();
    const double start = bench_reference::CpuSeconds();
    JqReclaimMemoryIfDue();
    collected += bench_reference::CpuSeconds() - start;
    return !JqIsRectEmpty(drawn);
}

// A key handled as the loop handles it, and the redraw of what it changed, to the end of the
// move it started: the passes that follow, the clock stepped a frame each time, while a menu
// moves and until nothing more is drawn for a while (a move that starts on a timer, a focus
// that fades). Back and forth, so the screen stays where it was; each key is taken, so the
// menu's time-out starts over at each one as a viewer's keys restart it. The CPU time runs to
// the last pass that drew: the empty ones after it are the loop at rest. Of that time, the
// collector's share is collect_x_memcpy: the loop collects after the flip, so a viewer waits
// for the rest alone.
void FocusMove(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    UseBenchClock();
    constexpr uint32_t kFrameStep = 10;
    constexpr int kQuietSteps = 30; // 300 ms of the clock without a drawn pass
    bool there = true;
    long frames = 0;
    double spent = 0, collecting = 0;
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
            for (int quiet = 0, step = 0; (qmv::MenusMoving() || quiet < kQuietSteps) && step < 1000; ++step) {
                g_clockAhead += kFrameStep;
                if (Pass(root, collected)) {
                    ++frames;
                    quiet = 0;
                    last = bench_reference::CpuSeconds();
                    collectedToLast = collected;
                } else {
                    ++quiet;
                }
            }
            spent += last - start;
            collecting += collectedToLast;
        }
        if (!s->Shown())
            state.SkipWithError("the screen closed during the run");
    });
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = spent / n / bench_reference::FrameMemcpySeconds();
    state.counters["collect_x_memcpy"] = collecting / n / bench_reference::FrameMemcpySeconds();
    state.counters["frames"] = double(frames) / n;
}

// A remote key posted into the screen window until the flip that shows what it changed.
void KeyToFlip(benchmark::State& state, const ScreenCase& c) {
    OpenScreen* s = OpenScreen::For(c, state);
    if (!s)
        return;
    std::vector<double> latencies;
    bool there = true;
    for (auto _ : state) {
        if (!s->Set().RunUntilIdle()) {
            state.SkipWithError("the screen did not settle");
            break;
        }
        const long keys = sim::hgl::KeysRead();
        const auto start = std::chrono::steady_clock::now();
        s->Set().Key(there ? c.there : c.back);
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
        if (!s->Set().RunUntilIdle()) {
            state.SkipWithError("the screen did not settle");
            break;
        }
        const long keys = sim::hgl::KeysRead();
        const int before = g_flips.load();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kKeys; ++k)
            s->Set().Key(k % 2 ? c.back : c.there);
        if (!bench_reference::TimeUntilShown(state, start, [keys] { return g_keysAtFlip.load() >= keys + kKeys; },
                                             times, "the keys were not shown within 2 s"))
            break;
        seconds += times.back();
        flips += g_flips.load() - before;
    }
    if (seconds > 0)
        state.counters["flips_per_s"] = double(flips) / seconds;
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
            set.KeyWhenIdle(25); // exit closes the message
    }
    sim::set::OnFlip({});
    set.Stop();
    sim::kvo::SetContentRoot("out/content");
    bench_reference::ReportLatencies(state, latencies);
}
BENCHMARK(BM_OutsideAnswer)->ArgName("event")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

using Run = void (*)(benchmark::State&, const ScreenCase&);

// Quiet, and the screen closed after its last benchmark.
benchmark::internal::Benchmark* Register(const ScreenCase& c, const char* what, Run run, bool last) {
    const std::string name = std::string("BM_Screen/") + c.name + "/" + what;
    return benchmark::RegisterBenchmark(name.c_str(), [run, &c, last](benchmark::State& state) {
        bench_reference::Quiet quiet;
        run(state, c);
        if (last)
            OpenScreen::Close();
    });
}

const bool kRegistered = [] {
    bench_reference::AtEnd().push_back(OpenScreen::Close);
    for (const ScreenCase& c : kScreens) {
        Register(c, "full_redraw", FullRedraw, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
        Register(c, "whole_frame", WholeFrame, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
        Register(c, "flip_only", FlipOnly, !c.there)->Unit(benchmark::kMicrosecond)->Iterations(200);
        if (!c.there)
            continue;
        Register(c, "focus_move", FocusMove, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
        if (std::string(c.name) == "guide")
            Register(c, "flip_rate", FlipRate, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
        Register(c, "key_to_flip", KeyToFlip, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
    }
    return true;
}();

} // namespace
