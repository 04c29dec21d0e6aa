// Graphics engine throughput against the memory-bandwidth limit: each benchmark reports
// x_memcpy, its time per iteration over the time memcpy takes for one 960 x 540 ARGB
// frame, measured in the same run; the fill and the copies also report x_dfb, their time
// over DirectFB's own call doing the same pixels.
#include "bench/frame_reference.h"
#include "kit/GE/GraphicsEngine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 960, kHeight = 540;

// Sets x_dfb: the CPU time per iteration since start over that of the plain DirectFB call,
// timed now for as many calls.
template <class Call> void ReportAgainstDirectFB(benchmark::State& state, double start, Call call) {
    const double ours = bench_reference::CpuSeconds() - start;
    const benchmark::IterationCount n = std::max<benchmark::IterationCount>(state.iterations(), 1);
    const double theirsStart = bench_reference::CpuSeconds();
    for (benchmark::IterationCount i = 0; i < n; ++i)
        call();
    state.counters["x_dfb"] = ours / std::max(bench_reference::CpuSeconds() - theirsStart, 1e-12);
}

void BM_GeFillOpaque(benchmark::State& state) {
    if (!bench_reference::RequireGraphics(state))
        return;
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        GenFillRectangle(screen, nullptr, 0xFF204060, 0, 0, kWidth, kHeight, 1);
    bench_reference::ReportRatio(state, start);
    IDirectFBSurface* s = screen->Surface;
    ReportAgainstDirectFB(state, start, [s] {
        s->SetColor(s, 0x20, 0x40, 0x60, 0xFF);
        s->SetDrawingFlags(s, DSDRAW_NOFX);
        s->FillRectangle(s, 0, 0, kWidth, kHeight);
    });
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeFillOpaque)->UseRealTime();

// A copy of an opaque picture, blended as the views ask (the engine copies it).
void BM_GeOpaqueCopy(benchmark::State& state) {
    if (!bench_reference::RequireGraphics(state))
        return;
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    GenBitmap* picture = GenCreateBitmap(kWidth, kHeight, 0);
    GenFillRectangle(picture, nullptr, 0xFF305070, 0, 0, kWidth, kHeight, 0);
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        GenCopyBitmap(screen, nullptr, picture, 0, 0, 0, 0, kWidth, kHeight, 1, 255);
    bench_reference::ReportRatio(state, start);
    IDirectFBSurface* s = screen->Surface;
    IDirectFBSurface* p = picture->Surface;
    ReportAgainstDirectFB(state, start, [s, p] {
        s->SetBlittingFlags(s, DSBLIT_NOFX);
        s->Blit(s, p, nullptr, 0, 0);
    });
    GenFreeBitmap(picture);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeOpaqueCopy)->UseRealTime();

void BM_GeBlendedCopy(benchmark::State& state) {
    if (!bench_reference::RequireGraphics(state))
        return;
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    GenBitmap* layer = GenCreateBitmap(kWidth, kHeight, 0);
    GenFillRectangle(layer, nullptr, 0x80FFFFFF, 0, 0, kWidth, kHeight, 0);
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        GenCopyBitmap(screen, nullptr, layer, 0, 0, 0, 0, kWidth, kHeight, 1, 255);
    bench_reference::ReportRatio(state, start);
    IDirectFBSurface* s = screen->Surface;
    IDirectFBSurface* l = layer->Surface;
    ReportAgainstDirectFB(state, start, [s, l] {
        s->SetSrcBlendFunction(s, DSBF_ONE);
        s->SetDstBlendFunction(s, DSBF_INVSRCALPHA);
        s->SetBlittingFlags(s, static_cast<DFBSurfaceBlittingFlags>(DSBLIT_BLEND_ALPHACHANNEL | DSBLIT_SRC_PREMULTIPLY));
        s->Blit(s, l, nullptr, 0, 0);
    });
    GenFreeBitmap(layer);
    GenFreeBitmap(screen);
}
BENCHMARK(BM_GeBlendedCopy)->UseRealTime();

// 100 lines of 40 characters, blended; ns_per_glyph is the CPU time of one character.
void BM_GeText100Lines(benchmark::State& state) {
    if (!bench_reference::RequireGraphics(state))
        return;
    static const int32_t mode = GEN_FONT_MODE_GREY;
    static const GenFontFace face{"TiresiasScreenfont", 22, 0, 0, 1.0f};
    static const GenFontResource record{&face, nullptr, 1, 0, &mode};
    GenFont* font = GenLoadFont(&record);
    GenBitmap* screen = GenCreateBitmap(kWidth, kHeight, 0);
    if (!font || !screen) {
        state.SkipWithError("no font or no bitmap");
        return;
    }
    const char16_t* line = u"The quick brown fox jumps over 12 lazy d"; // 40 characters
    auto draw = [&] {
        for (int i = 0; i < 100; ++i)
            GenDrawText(screen, nullptr, 8, 20 + (i % 24) * 22, font, line, 0, 0, 0xFFFFFFFF, 1);
    };
    draw(); // warm the glyph cache
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state)
        draw();
    const double perIteration = (bench_reference::CpuSeconds() - start) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    bench_reference::ReportRatio(state, start);
    state.counters["ns_per_glyph"] = perIteration * 1e9 / 4000;
    GenFreeBitmap(screen);
    GenFreeFont(font);
}
BENCHMARK(BM_GeText100Lines)->UseRealTime();

} // namespace
