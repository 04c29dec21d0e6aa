// The simulated set as a newcomer starts it (scripts/run passes --screenshot-every-flip): the
// flips a second of a 60 Hz animation with the screenshot after every flip, and without it.
// The screenshot is written on a thread of its own, so the GUI flips as fast either way.
#include "app/Frame/MainApp.h"
#include "app/SkinBin/Wrapper.h"
#include "bench/frame_reference.h"
#include "kit/units/Effects/Effect.h"
#include "kit/units/Views/Shapes.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_shotFlips{0};

// A box that grows across the middle of the screen and starts over, a frame every 16 ms.
class Growing {
public:
    explicit Growing(frame_test::FrameSet& set) : set_(set) {
        set_.WithGui([this] {
            box_ = JqNew<Views::Rectangle>();
            JqLockObject(box_);
            box_->OnSetColor(JqNewColor(40, 120, 220, 255));
            set_.Root()->Add(box_, 0);
            grow_ = JqNew<Effects::RectEffect>();
            JqLockObject(grow_);
            grow_->OnSetActor(JqRef<&Views::Rectangle::OnGetBounds, &Views::Rectangle::OnSetBounds>(box_));
            grow_->OnSetStartValue(JqNewRect(470, 260, 490, 280));
            grow_->OnSetEndValue(JqNewRect(80, 60, 880, 480));
            grow_->OnSetNoOfFrames(90);
            grow_->OnSetEndless(true);
            grow_->OnSetPeriod(16);
            grow_->OnSetEnabled(true);
            MainApp::TheWrapper()->StartAnimation();
        });
    }
    ~Growing() {
        set_.WithGui([this] {
            grow_->OnSetEnabled(false);
            MainApp::TheWrapper()->StopAnimation();
            set_.Root()->Remove(box_);
            JqUnlockObject(grow_);
            JqUnlockObject(box_);
        });
    }

private:
    frame_test::FrameSet& set_;
    Views::Rectangle* box_ = nullptr;
    Effects::RectEffect* grow_ = nullptr;
};

// Flips a second over each second of the animation, the median and the worst of the seconds.
void BM_ScreenshotEveryFlipRate(benchmark::State& state) {
    testing_support::TempDir dir;
    frame_test::FrameSet set;
    {
        bench_reference::Quiet quiet;
        bench_reference::EnterProgramFolder();
        sim::set::Options options;
        options.screenshot = dir.file("screen.png");
        options.pngEveryFlip = state.range(0) == 1;
        if (!set.StartInTv(options))
            return state.SkipWithError("the set did not start");
    }
    sim::set::OnFlip([](int) { ++g_shotFlips; });
    std::vector<double> rates;
    {
        Growing animation(set);
        for (auto _ : state) {
            const int before = g_shotFlips.load();
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(1)); // the window measured, not a wait for an event
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            rates.push_back(double(g_shotFlips.load() - before) / seconds);
        }
    }
    sim::set::OnFlip({});
    {
        bench_reference::Quiet quiet;
        set.Stop();
    }
    std::sort(rates.begin(), rates.end());
    state.counters["flips_per_s"] = bench_reference::At(rates, 0.5);
    state.counters["worst_flips_per_s"] = rates.front();
}
BENCHMARK(BM_ScreenshotEveryFlipRate)
    ->ArgName("every_flip")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
