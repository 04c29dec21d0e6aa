// The memory-bandwidth reference: one 960 x 540 ARGB frame copied with memcpy. And the resident
// memory of the whole application over many root-menu open and close cycles: a set left on must
// not grow.
#include "app/Common/Events.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "bench/frame_reference.h"
#include "tests/app/frame/frame_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <malloc.h>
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

// The resident memory in MB, as it stands (untrimmed), and once the garbage is collected and the
// allocator's free pages handed back: what the set holds, not where the collector's and the
// heap's trimming's cycles happened to stand (between them the untrimmed figure moves by megabytes).
double StatmResidentMb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double ResidentMb(frame_test::FrameSet& set, double* untrimmed = nullptr) {
    if (untrimmed)
        *untrimmed = StatmResidentMb();
    set.WithGui([] { JqReclaimMemory(); });
    malloc_trim(0);
    return StatmResidentMb();
}

// The menu key opens the root menu and exit closes it: each key handled as the loop handles
// one, and the loop's passes run here until the screen is at rest, the set's clock stepped a
// frame ahead at each pass so that the menus' moves and the focused icon's animation end without
// being waited for (the GUI thread kept out meanwhile; it works off what the stand-ins posted
// every hundred cycles). False when a key did not come to rest or did not open or close the menu.
constexpr uint32_t kFrameStepMs = 40;
constexpr int kMaxPasses = 500; // 20 s of the set's clock

bool MenuCycles(frame_test::FrameSet& set, int cycles) {
    for (int i = 0; i < cycles; ++i) {
        bool ok = true;
        set.WithGui([&] {
            MainApp::Root* root = set.Root();
            for (int32_t raw : {23, 25}) {
                auto* key = JqNew<Events::HGL_EVENT_KEY>();
                key->Initialize(KeyTranslation::RawToCore(raw), true);
                qmv::DispatchEvent(key);
                int passes = 0;
                for (; passes < kMaxPasses; ++passes) {
                    JqProcessTimers();
                    JqProcessSignals();
                    root->Update();
                    JqReclaimMemoryIfDue();
                    if (!root->IsAnimationActive() && !JqAnyPendingSignals())
                        break;
                    set.AdvanceClock(kFrameStepMs);
                }
                ok = ok && passes < kMaxPasses && root->HasUIOnScreen() == (raw == 23);
            }
        });
        if (!ok || (i % 100 == 99 && !set.RunUntilIdle()))
            return false;
    }
    return set.RunUntilIdle();
}

} // namespace

// Resident memory after the first 100 cycles and after 10,000; growth_mb is their difference.
// untrimmed_growth_mb is growth_mb as the resident memory stood before the collection and trim.
static void BM_MenuCycleMemory(benchmark::State& state) {
    bench_reference::Quiet quiet;
    bench_reference::EnterProgramFolder();
    frame_test::FrameSet set;
    if (!set.StartInTv()) {
        state.SkipWithError("the simulated set did not start");
        return;
    }
    double after100 = 0, after = 0, untrimmed100 = 0, untrimmed = 0;
    for (auto _ : state) {
        const bool ok = MenuCycles(set, 100) && (after100 = ResidentMb(set, &untrimmed100)) > 0 &&
                        MenuCycles(set, int(state.range(0)) - 100);
        if (!ok) {
            state.SkipWithError("a menu cycle did not open and close the menu, or did not settle");
            break;
        }
        after = ResidentMb(set, &untrimmed);
    }
    set.Stop();
    state.counters["rss_100_mb"] = after100;
    state.counters["rss_mb"] = after;
    state.counters["growth_mb"] = after - after100;
    state.counters["untrimmed_growth_mb"] = untrimmed - untrimmed100;
}
BENCHMARK(BM_MenuCycleMemory)->ArgName("cycles")->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
