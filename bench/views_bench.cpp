// The view tree on a settings-menu-like scene (a scrolling form of 12 text rows, a focus
// frame, a scroll bar, a background image) on a 960 x 540 root: a full screen update and
// the update after one focus move (the dirty-area path). Each reports x_memcpy, its time
// per iteration over the time of one memcpy of a 960 x 540 ARGB frame in the same run.
#include "bench/frame_reference.h"
#include "kit/runtime/jq.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 540, kRows = 12, kRowHeight = 36;

// The scene, built once; the root is locked for the whole program.
struct Scene {
    Core::Root* root{};
    Forms::ScrollForm* menu{};
    Views::Frame* focusFrame{};
    std::vector<Forms::Ctrl*> rows;
};

Graphics::Canvas* FilledCanvas(int32_t w, int32_t h, XColor outer, XColor inner, int32_t inset) {
    auto* c = JqNew<Graphics::Canvas>();
    c->OnSetSize(XPoint{w, h});
    c->DrawRectangle(XRect{0, 0, w, h}, XRect{0, 0, w, h}, outer, 0);
    c->DrawRectangle(XRect{0, 0, w, h}, XRect{inset, inset, w - inset, h - inset}, inner, 0);
    return c;
}

Scene* BuildScene() {
    static Scene* scene = []() -> Scene* {
        if (!bench_reference::StartGraphics())
            return nullptr;
        static GenFontFace face{"TiresiasScreenfont", 20, 0, 0, 1.0f};
        static int32_t mode = GEN_FONT_MODE_GREY;
        static GenFontResource record{&face, nullptr, 1, 0, &mode};

        auto* s = new Scene;
        s->root = JqNew<Core::Root>();
        JqLockObject(s->root);
        s->root->Initialize(kWidth, kHeight);

        auto* background = JqNew<Views::Image>();
        background->OnSetBounds(JqNewRect(0, 0, kWidth, kHeight));
        background->OnSetBitmap(
            FilledCanvas(kWidth, kHeight, XColor{20, 30, 60, 255}, XColor{40, 60, 110, 255}, 40));
        s->root->Add(background, 0);

        s->menu = JqNew<Forms::ScrollForm>();
        s->menu->OnSetBounds(JqNewRect(180, 70, 780, 470));
        s->root->Add(s->menu, 0);
        auto* font = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(&record));
        static const char* const kCaptions[kRows] = {
            "Picture Mode", "Backlight",   "Contrast",        "Brightness",   "Colour",   "Tint",
            "Sharpness",    "Colour Temp", "Noise Reduction", "Aspect Ratio", "Overscan", "Reset Picture",
        };
        for (int i = 0; i < kRows; ++i) {
            auto* row = JqNew<Forms::Ctrl>();
            row->OnSetBounds(JqNewRect(0, i * kRowHeight, 560, (i + 1) * kRowHeight));
            auto* caption = JqNew<Views::Text>();
            caption->OnSetFont(font);
            caption->OnSetBounds(JqNewRect(16, 4, 544, kRowHeight - 4));
            caption->OnSetAlignV(1);
            caption->OnSetEllipsis(true);
            caption->OnSetShadow(1);
            caption->OnSetString(JqNewStringAnsi(kCaptions[i]));
            row->Add(caption, 0);
            s->menu->Add(row, 0);
            s->rows.push_back(row);
        }
        auto* bar = JqNew<Forms::ScrollBar>();
        bar->OnSetBounds(JqNewRect(570, 0, 590, 400));
        auto* thumb = JqNew<Views::Rectangle>();
        thumb->OnSetBounds(JqNewRect(4, 0, 16, 120));
        thumb->OnSetColor(XColor{200, 200, 220, 255});
        bar->Add(thumb, 0);
        s->menu->Add(bar, 0);
        s->menu->OnSetVertScrollBar(bar);

        s->focusFrame = JqNew<Views::Frame>();
        s->focusFrame->OnSetBitmap(
            FilledCanvas(30, 30, XColor{255, 200, 0, 255}, XColor{255, 200, 0, 60}, 4));
        s->menu->Add(s->focusFrame, 0);
        s->menu->OnSetAutoScroll(true);
        s->root->OnSetFocus(s->menu);
        s->menu->OnSetFocus(s->rows[0]);
        s->focusFrame->OnSetBounds(s->rows[0]->OnGetBounds());
        JqProcessSignals();
        s->root->Update();
        return s;
    }();
    return scene;
}

// One key press of the menu: the focus moves one row, the frame follows, the pass's
// signals run and the dirty areas are redrawn.
void MoveFocus(Scene* s, bool down) {
    Forms::Ctrl* target = down ? s->menu->SelectLower() : s->menu->SelectUpper();
    if (target)
        s->focusFrame->OnSetBounds(target->OnGetBounds());
    JqProcessSignals();
    s->root->Update();
}

// The scene with the memcpy reference measured first; null (and the benchmark skipped)
// when DirectFB does not start.
Scene* Prepare(benchmark::State& state) {
    bench_reference::FrameMemcpySeconds();
    Scene* s = BuildScene();
    if (!s)
        state.SkipWithError("DirectFB did not start");
    return s;
}

void BM_ViewsSceneFullUpdate(benchmark::State& state) {
    Scene* s = Prepare(state);
    if (!s)
        return;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        s->root->Invalidate(JqNewRect(0, 0, kWidth, kHeight));
        benchmark::DoNotOptimize(s->root->Update());
    }
    bench_reference::ReportRatio(state, start);
    JqReclaimMemory();
}
BENCHMARK(BM_ViewsSceneFullUpdate)->Unit(benchmark::kMicrosecond);

void BM_ViewsSceneFocusMove(benchmark::State& state) {
    Scene* s = Prepare(state);
    if (!s)
        return;
    // Between the first rows: no scrolling, only the two rows and the frame are redrawn.
    bool down = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        MoveFocus(s, down);
        down = !down;
    }
    bench_reference::ReportRatio(state, start);
    JqReclaimMemory();
}
BENCHMARK(BM_ViewsSceneFocusMove)->Unit(benchmark::kMicrosecond);

} // namespace
