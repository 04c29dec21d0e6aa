// Graphics engine throughput against the memory-bandwidth limit: each benchmark reports
// x_memcpy, its time per iteration over the time memcpy takes for one 960 x 540 ARGB
// frame, measured in the same run.
#include "kit/GE/GraphicsEngine.h"
#include "platform/itype/itype_sim.h"
#include "platform/nexus/gcm_sim.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 540;

double MemcpySecondsPerFrame() {
    static const double seconds = [] {
        const size_t bytes = size_t(kWidth) * kHeight * 4;
        std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
        for (int i = 0; i < 3; ++i)
            std::memcpy(dst.data(), src.data(), bytes);
        // The best of several rounds: the bandwidth limit, not a disturbed moment.
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            constexpr int kCopies = 20;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kCopies; ++i) {
                std::memcpy(dst.data(), src.data(), bytes);
                benchmark::DoNotOptimize(dst.data());
                benchmark::ClobberMemory();
            }
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
            best = std::min(best, t);
        }
        return best;
    }();
    return seconds;
}

// Times the benchmark's loop with the same clock as the memcpy reference.
class RatioTimer {
public:
    RatioTimer() : start_(std::chrono::steady_clock::now()) {}
    void Report(benchmark::State& state) const {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double perIteration = elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["x_memcpy"] = perIteration / MemcpySecondsPerFrame();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

bool StartEngine() {
    static const bool ok = [] {
        if (sim::gcm::Start() != DFB_OK)
            return false;
        if (GenInitGlyphCache(20000) != 0)
            return false;
        GenRegisterFont(sim::itype::DefaultFontFile());
        return true;
    }();
    return ok;
}

void BM_GeFillOpaque(benchmark::State& state) {
    MemcpySecondsPerFrame();
    if (!StartEngine()) {
        state.SkipWithError("DirectFB did not start");
        return;
    }
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    const RatioTimer timer;
    for (auto _ : state)
        GenFillRectangle(screen, nullptr, 0xFF204060, 0, 0, kWidth, kHeight, 1);
    timer.Report(state);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeFillOpaque)->UseRealTime();

void BM_GeBlendedCopy(benchmark::State& state) {
    MemcpySecondsPerFrame();
    if (!StartEngine()) {
        state.SkipWithError("DirectFB did not start");
        return;
    }
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    GenBitmap* layer = GenCreateBitmap(kWidth, kHeight, 0);
    GenFillRectangle(layer, nullptr, 0x80FFFFFF, 0, 0, kWidth, kHeight, 0);
    const RatioTimer timer;
    for (auto _ : state)
        GenCopyBitmap(screen, nullptr, layer, 0, 0, 0, 0, kWidth, kHeight, 1, 255);
    timer.Report(state);
    GenFreeBitmap(layer);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeBlendedCopy)->UseRealTime();

void BM_GeText100Lines(benchmark::State& state) {
    MemcpySecondsPerFrame();
    if (!StartEngine()) {
        state.SkipWithError("DirectFB did not start");
        return;
    }
    static const int32_t mode = GEN_FONT_MODE_GREY;
    static const GenFontFace face{"TiresiasScreenfont", 22, 0, 0, 1.0f};
    static const GenFontResource record{&face, nullptr, 1, 0, &mode};
    GenFont* font = GenLoadFont(&record);
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    const char16_t* line = u"The quick brown fox jumps over 12 lazy d"; // 40 characters
    auto draw = [&] {
        for (int i = 0; i < 100; ++i)
            GenDrawText(screen, nullptr, 8, 20 + (i % 24) * 22, font, line, 0, 0, 0xFFFFFFFF, 1);
    };
    draw(); // warm the glyph cache
    const RatioTimer timer;
    for (auto _ : state)
        draw();
    timer.Report(state);
    GenFreeBitmap(screen);
    GenFreeFont(font);
}
BENCHMARK(BM_GeText100Lines)->UseRealTime();

} // namespace
