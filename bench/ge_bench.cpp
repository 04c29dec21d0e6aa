// Graphics engine throughput against the memory-bandwidth limit: each benchmark reports
// x_memcpy, its time per iteration over the time memcpy takes for one 960 x 540 ARGB
// frame, measured in the same run.
#include "bench/frame_reference.h"
#include "kit/GE/GraphicsEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kWidth = 960, kHeight = 540;

void BM_GeFillOpaque(benchmark::State& state) {
    bench_reference::FrameMemcpySeconds();
    if (!bench_reference::StartGraphics()) {
        state.SkipWithError("DirectFB did not start");
        return;
    }
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        GenFillRectangle(screen, nullptr, 0xFF204060, 0, 0, kWidth, kHeight, 1);
    bench_reference::ReportRatio(state, start);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeFillOpaque)->UseRealTime();

void BM_GeBlendedCopy(benchmark::State& state) {
    bench_reference::FrameMemcpySeconds();
    if (!bench_reference::StartGraphics()) {
        state.SkipWithError("DirectFB did not start");
        return;
    }
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    GenBitmap* layer = GenCreateBitmap(kWidth, kHeight, 0);
    GenFillRectangle(layer, nullptr, 0x80FFFFFF, 0, 0, kWidth, kHeight, 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        GenCopyBitmap(screen, nullptr, layer, 0, 0, 0, 0, kWidth, kHeight, 1, 255);
    bench_reference::ReportRatio(state, start);
    GenFreeBitmap(layer);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeBlendedCopy)->UseRealTime();

void BM_GeText100Lines(benchmark::State& state) {
    bench_reference::FrameMemcpySeconds();
    if (!bench_reference::StartGraphics()) {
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
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        draw();
    bench_reference::ReportRatio(state, start);
    GenFreeBitmap(screen);
    GenFreeFont(font);
}
BENCHMARK(BM_GeText100Lines)->UseRealTime();

} // namespace
