// The view tree on the settings-menu-like scene on a 960 x 540 root: a full screen update
// and the update after one focus move (the dirty-area path). Each reports x_memcpy, its
// time per iteration over the time of one memcpy of a 960 x 540 ARGB frame in the same run.
#include "bench/frame_reference.h"
#include "bench/menu_scene.h"
#include "kit/units/Core/Root.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Scene {
    Core::Root* root{};
    bench_scene::Menu* menu{};
};

// The scene on the graphics engine now up, built again after a restart of the engine (the
// objects of an older one are left alone: their surfaces are gone). Null, with the reason,
// when the engine is down or the scene does not draw.
Scene* Prepare(benchmark::State& state) {
    static Scene scene;
    static int builtIn = 0;
    if (!bench_reference::RequireGraphics(state))
        return nullptr;
    const int generation = bench_reference::GraphicsGeneration();
    if (builtIn != generation) {
        builtIn = generation;
        scene.root = JqNew<Core::Root>();
        JqLockObject(scene.root);
        scene.root->Initialize(bench_scene::kWidth, bench_scene::kHeight);
        scene.menu = bench_scene::BuildMenu(scene.root);
        JqProcessSignals();
        scene.root->Update();
    }
    // What the screen shows must be the scene's, or the figures would time nothing.
    GenBitmap* screen = scene.root->ScreenCanvas() ? scene.root->ScreenCanvas()->GetBitmap() : nullptr;
    scene.root->Invalidate(JqNewRect(0, 0, bench_scene::kWidth, bench_scene::kHeight));
    scene.root->Update();
    uint32_t edge = 0;
    if (screen && screen->Surface) {
        void* base = GenLockMemory(screen->Surface);
        if (base)
            edge = *GenPixelAt(screen, base, 5, 5);
        GenUnlockMemory(screen->Surface);
    }
    if (edge != bench_scene::kPictureEdge) {
        state.SkipWithError(("the scene did not draw: the screen shows " + std::to_string(edge)).c_str());
        return nullptr;
    }
    return &scene;
}

void BM_ViewsSceneFullUpdate(benchmark::State& state) {
    bench_reference::Quiet quiet;
    Scene* s = Prepare(state);
    if (!s)
        return;
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state) {
        s->root->Invalidate(JqNewRect(0, 0, bench_scene::kWidth, bench_scene::kHeight));
        benchmark::DoNotOptimize(s->root->Update());
    }
    bench_reference::ReportRatio(state, start);
    JqReclaimMemory();
}
BENCHMARK(BM_ViewsSceneFullUpdate)->Unit(benchmark::kMicrosecond);

void BM_ViewsSceneFocusMove(benchmark::State& state) {
    bench_reference::Quiet quiet;
    Scene* s = Prepare(state);
    if (!s)
        return;
    // Between the first rows: no scrolling, only the two rows and the frame are redrawn.
    const double start = bench_reference::CpuSeconds();
    for (auto _ : state) {
        bench_scene::MoveFocus(s->menu);
        JqProcessSignals();
        benchmark::DoNotOptimize(s->root->Update());
    }
    bench_reference::ReportRatio(state, start);
    JqReclaimMemory();
}
BENCHMARK(BM_ViewsSceneFocusMove)->Unit(benchmark::kMicrosecond);

} // namespace
