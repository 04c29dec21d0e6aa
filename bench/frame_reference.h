// What the drawing benchmarks share: the memory-bandwidth reference (one memcpy of a
// 960 x 540 ARGB frame, measured in the same run) with the x_memcpy counter that compares
// against it, a graphics engine that works whatever ran before, and quiet output.
//
// Times are the benchmark thread's CPU time: on the dummy system DirectFB draws in the
// calling thread, and a loaded machine then disturbs the figures far less than wall time.
#pragma once

#include "kit/GE/GenFont.h"
#include "kit/runtime/jqcore.h"
#include "platform/itype/itype_sim.h"
#include "platform/nexus/gcm_sim.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace bench_reference {

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds for one frame memcpy: the best of several rounds, the limit rather than a
// disturbed moment.
inline double FrameMemcpySeconds() {
    static const double seconds = [] {
        const size_t bytes = size_t(960) * 540 * 4;
        std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
        double best = 1e9;
        for (int round = 0; round < 10; ++round) {
            constexpr int kCopies = 20;
            const double start = CpuSeconds();
            for (int i = 0; i < kCopies; ++i) {
                std::memcpy(dst.data(), src.data(), bytes);
                benchmark::DoNotOptimize(dst.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, (CpuSeconds() - start) / kCopies);
        }
        return best;
    }();
    return seconds;
}

// Sets x_memcpy: the CPU time per iteration since start over one frame memcpy.
inline void ReportRatio(benchmark::State& state, double start) {
    const double perIteration =
        (CpuSeconds() - start) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = perIteration / FrameMemcpySeconds();
}

// DirectFB on the dummy system, the glyph cache of the set and DejaVu as its font file,
// brought up again when something (the whole-application benchmarks) shut them down. Returns
// the number of the start-up, which changes with every new one (objects built on an older
// one are dead), or 0 when the engine does not come up.
inline int GraphicsGeneration() {
    static int generation = 0;
    if (generation > 0 && sim::gcm::Running())
        return generation;
    if (sim::gcm::Start() != DFB_OK)
        return 0;
    GenDoneGlyphCache(); // whatever the last user left
    if (GenInitGlyphCache(20000) != FS_SUCCESS)
        return 0;
    GenRegisterFont(sim::itype::DefaultFontFile());
    return ++generation;
}

// Skips the benchmark with the reason when the engine is down; true when it is up.
inline bool RequireGraphics(benchmark::State& state) {
    FrameMemcpySeconds();
    if (GraphicsGeneration() != 0)
        return true;
    state.SkipWithError("the graphics engine did not start");
    return false;
}

// Output of the runtime and of the application's prints left out while it lives.
class Quiet {
public:
    Quiet() {
        JqSetOutput([](const char*, size_t) {});
        std::fflush(stdout);
        std::fflush(stderr);
        out_ = dup(1);
        err_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
            close(null);
        }
    }
    ~Quiet() {
        std::fflush(stdout);
        std::fflush(stderr);
        if (out_ >= 0) {
            dup2(out_, 1);
            close(out_);
        }
        if (err_ >= 0) {
            dup2(err_, 2);
            close(err_);
        }
        JqSetOutput(nullptr);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int out_ = -1;
    int err_ = -1;
};

} // namespace bench_reference
