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
#include <chrono>
#include <thread>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace bench_reference {

// The q quantile of sorted values.
inline double At(const std::vector<double>& sorted, double q) {
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
}

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The best of the given rounds of a few frame copies, in seconds a copy, measured now.
inline double MeasureFrameMemcpy(int rounds) {
    const size_t bytes = size_t(960) * 540 * 4;
    static std::vector<uint8_t> src(bytes, 0x5A), dst(bytes, 0xA5);
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        constexpr int kCopies = 4;
        const double start = CpuSeconds();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(dst.data(), src.data(), bytes);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        best = std::min(best, (CpuSeconds() - start) / kCopies);
    }
    return best;
}

// Seconds for one frame memcpy, measured once: the limit rather than a disturbed moment, for
// figures that are no ratio of a repetition (a time beside its reference).
inline double FrameMemcpySeconds() {
    static const double seconds = MeasureFrameMemcpy(50);
    return seconds;
}

// The frame memcpy as it runs right after a repetition, for a ratio of work and reference under
// the same load: a copy of 4 MB through the shared cache moves by half with what the machine's
// other processes (and this one's other threads, early in a run) do to the memory, from 60 to
// 95 us a minute apart, while plain arithmetic keeps its speed, so a ratio to one memcpy measured
// at the program's start moved with that moment. The first round brings the buffers back into
// the cache after the work.
inline double LiveFrameMemcpySeconds() { return MeasureFrameMemcpy(10); }

// The least of three runs of a fixed integer loop, in microseconds, measured now. It touches no
// memory, so it shows what the memcpy reference does not: how fast this core computes at the
// moment. On a shared host that moves by a third from one second to the next (the other
// machines' load on the core's sibling and on its clock), while a copy's speed hardly does, and
// a redraw, part arithmetic, moves with it. A run whose loop was slow was not a quiet one. Not
// inlined, and at a cache line's start, so that its loop lies the same way in every build: where
// a loop starts moves its speed by a fifth.
[[gnu::noinline, gnu::aligned(64)]] inline double IntegerProbeMicroseconds() {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const double start = CpuSeconds();
        uint64_t a = 1, b = 2, c = 3, d = 4;
        for (uint32_t i = 0; i < 20000; ++i) {
            a = a * 3 + i;
            b ^= (b >> 3) ^ i;
            c += a ^ b;
            d = (d << 1) ^ c;
            benchmark::DoNotOptimize(d);
        }
        benchmark::DoNotOptimize(a + b + c);
        best = std::min(best, CpuSeconds() - start);
    }
    return best * 1e6;
}

// The least of three walks through 4096 cache lines (256 KB, which a core's second-level cache
// holds) in a fixed random order, in nanoseconds a step, measured now. It shows what neither the
// memcpy reference nor the integer probe sees: on a shared host the core's caches are shared
// with another machine's work from one second to the next, and then every load that a redraw's
// views, glyphs and pixels make waits two or three times as long (a step of about 4 to 6 ns
// becomes 10 to 15), while a copy streams past it and plain arithmetic keeps its speed. A run
// whose walk was slow was not a quiet one for the screens' figures.
[[gnu::noinline]] inline double CacheProbeNanoseconds() {
    constexpr uint32_t kLines = 4096, kWords = 16; // a line of 64 bytes
    static const std::vector<uint32_t> next = [] {
        std::vector<uint32_t> order(kLines), chain(size_t(kLines) * kWords, 0);
        for (uint32_t i = 0; i < kLines; ++i)
            order[i] = i;
        uint32_t seed = 12345; // the same order in every run
        for (uint32_t i = kLines - 1; i > 1; --i) {
            seed = seed * 1103515245u + 12345u;
            std::swap(order[i], order[1 + (seed >> 8) % i]);
        }
        for (uint32_t i = 0; i < kLines; ++i)
            chain[size_t(order[i]) * kWords] = order[(i + 1) % kLines] * kWords;
        return chain;
    }();
    constexpr int kSteps = 50000;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        uint32_t at = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i)
            at = next[at];
        benchmark::DoNotOptimize(at);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best / kSteps * 1e9;
}

// Sets x_memcpy: the CPU time per iteration since start over one frame memcpy measured then;
// probe_us, the integer probe measured then, and cache_ns, the cache probe.
inline void ReportRatio(benchmark::State& state, double start) {
    const double perIteration =
        (CpuSeconds() - start) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = perIteration / LiveFrameMemcpySeconds();
    state.counters["probe_us"] = IntegerProbeMicroseconds();
    state.counters["cache_ns"] = CacheProbeNanoseconds();
}

// The least of the repetitions as the aggregate "min": the cost undisturbed by the machine.
inline void AddMinStatistic(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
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

// The whole application registers its font from "<working directory>/fonts", which the build
// puts beside the program: the benchmarks that start it run there, whatever ran before them and
// wherever the program was started from.
inline void EnterProgramFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = 0;
    if (char* slash = std::strrchr(path, '/')) {
        *slash = 0;
        if (chdir(path) != 0)
            std::fprintf(stderr, "bench: cannot enter %s\n", path);
    }
}

// Spins until shown() holds (any wait would add its own wake-up to the figure), at most 2 s
// after start; the time it took is the iteration's and goes into latencies. False, with the
// benchmark skipped for the reason, when it never held.
template <class Shown>
bool TimeUntilShown(benchmark::State& state, std::chrono::steady_clock::time_point start, Shown shown,
                    std::vector<double>& latencies, const char* reason) {
    const auto deadline = start + std::chrono::seconds(2);
    bool held = false;
    while (!(held = shown()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!held) {
        state.SkipWithError(reason);
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    latencies.push_back(seconds);
    return true;
}

// The p50, p99 and max of the latencies in ms as counters; the sorted latencies stay.
inline void ReportLatencies(benchmark::State& state, std::vector<double>& latencies) {
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["p50_ms"] = At(latencies, 0.50) * 1e3;
    state.counters["p99_ms"] = At(latencies, 0.99) * 1e3;
    state.counters["max_ms"] = latencies.back() * 1e3;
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

// What the program's main runs once the benchmarks are done, before the statics go: a set a
// benchmark left running (its screen's last benchmark filtered out) stops there, while
// DirectFB is still up.
inline std::vector<void (*)()>& AtEnd() {
    static std::vector<void (*)()> steps;
    return steps;
}

} // namespace bench_reference
