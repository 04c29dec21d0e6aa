// What the drawing benchmarks share: the memory-bandwidth reference (one memcpy of a
// 960 x 540 ARGB frame, measured in the same run) with the x_memcpy counter that compares
// against it, and the graphics engine started once per program.
#pragma once

#include "kit/GE/GenFont.h"
#include "platform/itype/itype_sim.h"
#include "platform/nexus/gcm_sim.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_reference {

// Seconds for one frame memcpy: the best of several rounds, the limit rather than a
// disturbed moment.
inline double FrameMemcpySeconds() {
    static const double seconds = [] {
        const size_t bytes = size_t(960) * 540 * 4;
        std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
        double best = 1e9;
        for (int round = 0; round < 6; ++round) {
            constexpr int kCopies = 20;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kCopies; ++i) {
                std::memcpy(dst.data(), src.data(), bytes);
                benchmark::DoNotOptimize(dst.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                      kCopies);
        }
        return best;
    }();
    return seconds;
}

// Sets x_memcpy: the time per iteration since start over one frame memcpy.
inline void ReportRatio(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_memcpy"] =
        elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) /
        FrameMemcpySeconds();
}

// DirectFB on the dummy system, the glyph cache of the set and DejaVu as its font file;
// false when DirectFB does not come up.
inline bool StartGraphics() {
    static const bool ok = [] {
        if (sim::gcm::Start() != DFB_OK)
            return false;
        const int32_t engine = GenInitGlyphCache(20000);
        if (engine != FS_SUCCESS && engine != FS_ERR_ALREADY_INITIALISED)
            return false;
        GenRegisterFont(sim::itype::DefaultFontFile());
        return true;
    }();
    return ok;
}

} // namespace bench_reference
