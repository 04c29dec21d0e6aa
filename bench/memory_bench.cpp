// The memory-bandwidth reference: one 960 x 540 ARGB frame copied with memcpy. And the resident
// memory of the whole application over many root-menu open and close cycles: a set left on must
// not grow.
#include "app/Events.h"
#include "app/GuiLoop.h"
#include "app/KeyTranslation.h"
#include "bench/frame_reference.h"
#include "tests/app/frame/frame_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

static void BM_FrameMemcpy(benchmark::State& state) {
    const size_t bytes = 960u * 540u * 4u;
    std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_FrameMemcpy);

namespace {

double ResidentMb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The runtime's clock fifty times as fast: the menus' moves end within a pass or two.
uint32_t FastTicks() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t((uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000) * 50);
}

// The menu key opens the root menu and exit closes it: each key handled as the loop handles
// one, and the loop's passes run here until the screen is at rest (the GUI thread kept out
// meanwhile; it works off what the stand-ins posted every hundred cycles).
bool MenuCycles(frame_test::FrameSet& set, int cycles) {
    for (int i = 0; i < cycles; ++i) {
        set.WithGui([&] {
            MainApp::Root* root = set.Root();
            for (int32_t raw : {23, 25}) {
                auto* key = JqNew<Events::HGL_EVENT_KEY>();
                key->Initialize(KeyTranslation::RawToCore(raw), true);
                qmv::DispatchEvent(key);
                for (int passes = 0; passes < 200; ++passes) {
                    JqProcessTimers();
                    JqProcessSignals();
                    root->Update();
                    JqReclaimMemoryIfDue();
                    if (!root->IsAnimationActive() && !JqAnyPendingSignals())
                        break;
                    usleep(200); // the fast clock moves on
                }
            }
        });
        if (i % 100 == 99 && !set.RunUntilIdle())
            return false;
    }
    return set.RunUntilIdle();
}

} // namespace

// Resident memory after the first 100 cycles and after 10,000; growth_mb is their difference.
static void BM_MenuCycleMemory(benchmark::State& state) {
    bench_reference::Quiet quiet;
    bench_reference::EnterProgramFolder();
    JqSetTicksSource(FastTicks);
    frame_test::FrameSet set;
    if (!set.StartInTv()) {
        state.SkipWithError("the simulated set did not start");
        return;
    }
    double after100 = 0, after = 0;
    for (auto _ : state) {
        if (!MenuCycles(set, 100)) {
            state.SkipWithError("a menu cycle did not settle");
            break;
        }
        after100 = ResidentMb();
        if (!MenuCycles(set, int(state.range(0)) - 100)) {
            state.SkipWithError("a menu cycle did not settle");
            break;
        }
        after = ResidentMb();
    }
    set.Stop();
    JqSetTicksSource(nullptr);
    state.counters["rss_100_mb"] = after100;
    state.counters["rss_mb"] = after;
    state.counters["growth_mb"] = after - after100;
}
BENCHMARK(BM_MenuCycleMemory)->ArgName("cycles")->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
