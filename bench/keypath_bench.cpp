// The key path on the whole application: a raw key posted into the screen window until the
// Core::KeyEvent it becomes has been dispatched to the root, and until the flip that shows
// what the key changed (a focus move, a change of the whole screen) with its p50, p99 and max.
#include "app/Common/Events.h"
#include "app/Frame/KeyTranslation.h"
#include "bench/frame_reference.h"
#include "bench/menu_scene.h"
#include "platform/sim/set.h"
#include "tests/app/frame/frame_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Counts the key events that reach it.
class KeyCounter : public Core::Group {
    JQ_CLASS(KeyCounter, Core::Group)
public:
    KeyCounter(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    XObject* DispatchEvent(Core::Event* event) override {
        if (JqCast<Events::HGL_EVENT_KEY>(event)) {
            std::lock_guard<std::mutex> l(lock);
            ++keys;
            cv.notify_all();
        }
        return this;
    }
    static inline std::mutex lock;
    static inline std::condition_variable cv;
    static inline long keys = 0;
};

// Starts the set and puts view in front on its root with the focus; false (and the benchmark
// skipped) when the set does not start.
template <class Make> bool StartWithFocus(benchmark::State& state, frame_test::FrameSet& set, Make make) {
    bench_reference::EnterProgramFolder();
    if (!set.Start()) {
        state.SkipWithError("the simulated set did not start");
        return false;
    }
    set.WithGui([&set, &make] {
        Core::View* view = make();
        set.Root()->Add(view, 0);
        set.Root()->OnSetFocus(view);
    });
    return true;
}

void BM_KeyPath(benchmark::State& state) {
    bench_reference::Quiet quiet;
    frame_test::FrameSet set;
    if (!StartWithFocus(state, set, [] { return JqNew<KeyCounter>(); }))
        return;
    for (auto _ : state) {
        long before;
        {
            std::lock_guard<std::mutex> l(KeyCounter::lock);
            before = KeyCounter::keys;
        }
        set.PostKey(32);
        std::unique_lock<std::mutex> l(KeyCounter::lock);
        if (!KeyCounter::cv.wait_for(l, std::chrono::seconds(2), [before] { return KeyCounter::keys > before; })) {
            state.SkipWithError("a key was lost");
            break;
        }
    }
    set.Stop();
}
BENCHMARK(BM_KeyPath)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The menu scene on the application's root: the menu key changes the whole screen, any
// other key moves the focus. It notes the flips done when it handled the key, so that the
// flip after them is the one that shows it.
class MenuScreen : public Core::Group {
    JQ_CLASS(MenuScreen, Core::Group)
public:
    MenuScreen(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    XObject* DispatchEvent(Core::Event* event) override {
        auto* key = JqCast<Events::HGL_EVENT_KEY>(event);
        if (!key || !menu)
            return this;
        if (key->Code == KeyTranslation::RawToCore(kMenuKey))
            bench_scene::ChangeScreen(menu);
        else
            bench_scene::MoveFocus(menu);
        flipsAtKey.store(sim::set::Flips());
        handled.fetch_add(1);
        return this;
    }
    static constexpr int32_t kMenuKey = 23, kDownKey = 33;
    bench_scene::Menu* menu{};
    static inline std::atomic<int> flipsAtKey{0};
    static inline std::atomic<long> handled{0};
};

void BM_KeyToFlip(benchmark::State& state) {
    bench_reference::Quiet quiet;
    frame_test::FrameSet set;
    const bool started = StartWithFocus(state, set, [] {
        auto* screen = JqNew<MenuScreen>();
        screen->OnSetBounds(JqNewRect(0, 0, bench_scene::kWidth, bench_scene::kHeight));
        screen->menu = bench_scene::BuildMenu(screen);
        return screen;
    });
    if (!started)
        return;
    if (!set.RunUntilIdle()) {
        state.SkipWithError("the scene did not settle");
        set.Stop();
        return;
    }
    const int32_t raw = state.range(0) ? MenuScreen::kMenuKey : MenuScreen::kDownKey;
    std::vector<double> latencies;
    for (auto _ : state) {
        const long before = MenuScreen::handled.load();
        const auto start = std::chrono::steady_clock::now();
        set.PostKey(raw);
        // The flip after the one the key found done.
        if (!bench_reference::TimeUntilShown(
                state, start,
                [before] {
                    return MenuScreen::handled.load() > before && sim::set::Flips() > MenuScreen::flipsAtKey.load();
                },
                latencies, "a key was not shown within 2 s"))
            break;
    }
    set.Stop();
    if (latencies.empty())
        return;
    bench_reference::ReportLatencies(state, latencies);
    const double memcpy = bench_reference::FrameMemcpySeconds();
    auto at = [&](double q) { return bench_reference::At(latencies, q); };
    state.counters["p50_x_memcpy"] = at(0.50) / memcpy;
    state.counters["p99_x_memcpy"] = at(0.99) / memcpy;
}
BENCHMARK(BM_KeyToFlip)->ArgName("full_screen")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

JQ_CLASS_TABLE(KeyCounter, "Bench::KeyCounter")
JQ_CLASS_TABLE(MenuScreen, "Bench::MenuScreen")
