// Views that an opaque view in front covers are not drawn: the screen comes out exactly as
// when every view is drawn in turn, and the covered ones are skipped.
#include "kit/GE/GraphicsEngine.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"
#include "tests/kit/units_views/view_fixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <random>

namespace {

using namespace kit_test;

// A view that only counts its draws and the pixels it was asked to draw.
class DrawCounter : public Core::View {
    JQ_CLASS(DrawCounter, Core::View)
public:
    DrawCounter(XObject* owner, intptr_t arg) : Core::View(owner, arg) {}
    void Draw(Graphics::Canvas*, XRect clip, XPoint) override {
        ++draws;
        pixels += int64_t(clip.X2 - clip.X1) * (clip.Y2 - clip.Y1);
    }
    XRect GetExtent() override { return XRect{0, 0, 10000, 10000}; }
    int draws = 0;
    int64_t pixels = 0;
};

// Odd sizes, so that nothing lines up.
constexpr int kW = 97, kH = 61;

uint32_t Pattern(int x, int y, bool opaque) {
    uint32_t v = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return opaque ? v | 0xFF000000u : v;
}

class CoveredTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ge_test::StartFontEngine();
        root = MakeRoot(kW, kH);
        root->Initialize(kW, kH);
        ASSERT_NE(root->ScreenCanvas()->GetBitmap(), nullptr);
        counter = JqNew<DrawCounter>();
        root->Add(counter, 0);
    }
    Resources::Bitmap* Picture(int w, int h, bool opaque, int frameW = 0, int frameH = 0) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(Pattern(x, y, opaque));
        return MakeBitmap(w, h, pixels, frameW, frameH);
    }
    // An opaque 30 x 30 picture (cells of 10 in a frame) with clear pixels at the given points.
    Resources::Bitmap* Holed(std::vector<XPoint> clear) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                pixels.push_back(Pattern(x, y, true));
        for (XPoint p : clear)
            pixels[size_t(p.Y * 30 + p.X)] = 0;
        return MakeBitmap(30, 30, pixels);
    }
    Views::Image* AddImage(XRect bounds, Resources::Bitmap* b) {
        auto* v = JqNew<Views::Image>();
        v->OnSetBounds(bounds);
        v->OnSetBitmap(b);
        root->Add(v, 0);
        return v;
    }
    Views::Rectangle* AddRect(XRect bounds, XColor c, uint16_t mode = 1) {
        auto* v = JqNew<Views::Rectangle>();
        v->OnSetBounds(bounds);
        v->OnSetColor(c);
        v->OnSetMode(mode);
        root->Add(v, 0);
        return v;
    }
    static std::vector<uint32_t> Pixels(GenBitmap* b) { return ge_test::Pixels(b); }
    // Redraws area through the root, and the same area on a copy of the screen before it with
    // draw(copy, what the root redrew); both must come out the same. Returns the counter's draws.
    template <class Draw> int ExpectSameAs(XRect area, Draw draw) {
        root->Update(); // what the changes of the scene left to redraw
        GenBitmap* screen = root->ScreenCanvas()->GetBitmap();
        auto* reference = JqNew<Graphics::Canvas>();
        JqLockObject(reference);
        reference->OnSetSize(XPoint{kW, kH});
        GenCopyBitmap(reference->GetBitmap(), nullptr, screen, 0, 0, 0, 0, kW, kH, 0, 255);
        const int before = counter->draws;
        root->Invalidate(area);
        const XRect drawn = root->Update();
        const int draws = counter->draws - before;
        draw(reference, drawn);
        const auto got = Pixels(screen), want = Pixels(reference->GetBitmap());
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                ADD_FAILURE() << "area " << area.X1 << "," << area.Y1 << "," << area.X2 << "," << area.Y2
                              << ": pixel (" << i % kW << ", " << i / kW << ") " << std::hex << got[i] << " vs "
                              << want[i];
                break;
            }
        reference->OnSetSize(XPoint{0, 0});
        JqUnlockObject(reference);
        return draws;
    }
    // With every view of the root drawn in turn.
    int ExpectSameAsEveryView(XRect area) {
        return ExpectSameAs(area, [&](Graphics::Canvas* reference, XRect drawn) {
            for (Core::View* v = root->FirstChild(); v; v = v->NextSibling()) {
                const XRect a = JqIntersectRect(v->GetExtent(), drawn);
                if (v->OnGetVisible() && !JqIsRectEmpty(a) && v != counter)
                    v->Draw(reference, a, XPoint{0, 0});
            }
        });
    }
    // As a plain painter draws the whole tree (Paint).
    int ExpectSameAsAPlainPainter(XRect area);

    ProbeRoot* root{};
    DrawCounter* counter{};
};

// An opaque picture over the root's background, partly off screen, with a translucent
// panel, translucent and opaque pictures and text over it.
TEST_F(CoveredTest, OpaquePictureHidesWhatIsBehindIt) {
    AddImage(JqNewRect(-5, -3, 80, 52), Picture(85, 55, true));
    AddRect(JqNewRect(20, 10, 71, 33), XColor{10, 20, 30, 128});
    AddImage(JqNewRect(40, 30, 63, 47), Picture(23, 17, false));
    AddRect(JqNewRect(3, 40, 15, 49), XColor{200, 100, 50, 255});
    auto* text = JqNew<Views::Text>();
    static const ge_test::FontRecord font(13);
    text->OnSetFont(JqNew<Resources::Font>(reinterpret_cast<intptr_t>(font.record)));
    text->OnSetBounds(JqNewRect(21, 11, 70, 32));
    text->OnSetString(JqNewStringAnsi("Menu 42"));
    root->Add(text, 0);

    struct Case {
        XRect area;
        bool covered; // inside the opaque picture: nothing behind it is drawn
    } cases[] = {
        {{0, 0, kW, kH}, false}, {{2, 2, 60, 40}, true},  {{0, 0, 79, 51}, true},   {{0, 0, 81, 51}, false},
        {{70, 40, 97, 61}, false}, {{10, 45, 30, 53}, false}, {{21, 11, 70, 32}, true}, {{0, 50, 30, 61}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectSameAsEveryView(c.area) == 0, c.covered)
            << "area " << c.area.X1 << "," << c.area.Y1 << "," << c.area.X2 << "," << c.area.Y2;
}

// A picture covers only when what it draws replaces the pixels: a translucent pixel, an
// opacity below full, a frame of its own, a copy mode, a centred smaller cell.
TEST_F(CoveredTest, OnlyWhatReplacesThePixelsCovers) {
    const XRect area{10, 10, 40, 30};
    Views::Image* image = AddImage(JqNewRect(0, 0, 60, 50), Picture(60, 50, true));
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    image->OnSetOpacity(254);
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    image->OnSetOpacity(255);
    image->OnSetBitmap(Picture(60, 50, false));
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    image->OnSetMode(0); // copied: it replaces even translucent pixels
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    image->OnSetMode(1);

    // Two frames side by side, the second translucent.
    std::vector<uint32_t> frames;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x)
            frames.push_back(Pattern(x, y, x < 60) | (x < 60 ? 0xFF000000u : 0));
    image->OnSetBitmap(MakeBitmap(120, 50, frames, 60, 50));
    image->OnSetFrameNumber(0);
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    image->OnSetFrameNumber(1);
    EXPECT_GT(ExpectSameAsEveryView(area), 0);

    // A small cell centred in large bounds covers only its own place.
    image->OnSetFrameNumber(0);
    image->OnSetBitmap(Picture(21, 15, true));
    image->OnSetAlignH(1);
    image->OnSetAlignV(1);
    EXPECT_GT(ExpectSameAsEveryView(JqNewRect(10, 10, 50, 40)), 0);
    EXPECT_EQ(ExpectSameAsEveryView(JqNewRect(20, 18, 40, 32)), 0);

    // A canvas drawn into after the walk asked: a clear pixel, then opaque again.
    auto* canvas = JqNew<Graphics::Canvas>();
    canvas->OnSetSize(XPoint{60, 50});
    canvas->DrawRectangle(JqNewRect(0, 0, 60, 50), JqNewRect(0, 0, 60, 50), XColor{9, 8, 7, 255}, 0);
    image->OnSetAlignH(0);
    image->OnSetAlignV(0);
    image->OnSetBitmap(canvas);
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    canvas->DrawRectangle(JqNewRect(20, 20, 21, 21), JqNewRect(20, 20, 21, 21), XColor{0, 0, 0, 0}, 0);
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    canvas->DrawRectangle(JqNewRect(20, 20, 21, 21), JqNewRect(20, 20, 21, 21), XColor{9, 8, 7, 255}, 0);
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);

    // An opaque rectangle covers; a translucent one blended does not, copied it does.
    Views::Rectangle* r = AddRect(JqNewRect(50, 20, 90, 60), XColor{1, 2, 3, 255});
    EXPECT_EQ(ExpectSameAsEveryView(JqNewRect(60, 30, 80, 50)), 0);
    r->OnSetColor(XColor{1, 2, 3, 200});
    EXPECT_GT(ExpectSameAsEveryView(JqNewRect(60, 30, 80, 50)), 0);
    r->OnSetMode(0);
    EXPECT_EQ(ExpectSameAsEveryView(JqNewRect(60, 30, 80, 50)), 0);
}

// Behind opaque views that each cover only a part, a view is drawn in the parts that show,
// through nested groups too; what a faded or buffered group holds, or a child outside its
// group's bounds, hides nothing.
TEST_F(CoveredTest, PartlyCoveredViewIsDrawnWhereItShows) {
    AddRect(JqNewRect(10, 10, 40, 50), XColor{9, 8, 7, 255});
    AddRect(JqNewRect(40, 5, 70, 45), XColor{200, 100, 50, 255}, 0);
    AddRect(JqNewRect(30, 20, 50, 30), XColor{10, 20, 30, 100}); // translucent, in front of both
    auto* group = JqNew<Core::Group>();
    group->OnSetBounds(JqNewRect(75, 30, 95, 60));
    auto* inner = JqNew<Views::Rectangle>();
    inner->OnSetBounds(JqNewRect(-10, 0, 15, 20)); // shows only from the group's left edge
    inner->OnSetColor(XColor{50, 60, 70, 255});
    group->Add(inner, 0);
    root->Add(group, 0);

    const XRect all{0, 0, 96, kH}; // even edges: the root widens odd ones
    const int64_t open = int64_t(96) * kH - 30 * 40 - 30 * 40 - 15 * 20;
    auto drawn = [&](XRect area) {
        root->Update(); // what the changes left to redraw
        const int64_t before = counter->pixels;
        ExpectSameAsEveryView(area);
        return counter->pixels - before;
    };
    EXPECT_EQ(drawn(all), open);
    EXPECT_EQ(drawn(JqNewRect(20, 20, 60, 40)), 0) << "the two opaque ones meet";
    EXPECT_EQ(drawn(JqNewRect(60, 40, 80, 50)), 20 * 10 - 10 * 5 - 5 * 10);

    group->OnSetOpacity(128);
    EXPECT_EQ(drawn(all), open + 15 * 20);
    group->OnSetOpacity(255);
    group->OnSetBuffered(true);
    JqProcessSignals();
    EXPECT_EQ(drawn(all), open + 15 * 20);
}

// A group hides what is behind it only where a view inside covers: a nested group that its
// opaque child fills covers that group's place alone, and the views beside it still cut.
TEST_F(CoveredTest, AGroupCoversOnlyWhereItsViewsDo) {
    auto* outer = JqNew<Core::Group>();
    outer->OnSetBounds(JqNewRect(10, 10, 70, 50));
    auto* nested = JqNew<Core::Group>();
    nested->OnSetBounds(JqNewRect(0, 0, 20, 20));
    auto* fill = JqNew<Views::Rectangle>();
    fill->OnSetBounds(JqNewRect(-5, -5, 25, 25)); // cut to the nested group's bounds
    fill->OnSetColor(XColor{50, 60, 70, 255});
    nested->Add(fill, 0);
    outer->Add(nested, 0);
    auto* beside = JqNew<Views::Rectangle>();
    beside->OnSetBounds(JqNewRect(30, 0, 60, 40));
    beside->OnSetColor(XColor{9, 8, 7, 255});
    outer->Add(beside, 0);
    auto* glass = JqNew<Views::Rectangle>();
    glass->OnSetBounds(JqNewRect(0, 0, 60, 40));
    glass->OnSetColor(XColor{200, 100, 50, 90}); // in front of both, translucent
    outer->Add(glass, 0);
    root->Add(outer, 0);

    auto drawn = [&](XRect area) {
        root->Update();
        const int64_t before = counter->pixels;
        ExpectSameAsEveryView(area);
        return counter->pixels - before;
    };
    EXPECT_EQ(drawn(JqNewRect(10, 10, 70, 50)), 60 * 40 - 20 * 20 - 30 * 40);
    EXPECT_EQ(drawn(JqNewRect(12, 12, 28, 28)), 0) << "inside the nested group";
    EXPECT_EQ(drawn(JqNewRect(40, 20, 70, 50)), 0) << "inside the view beside it";
    EXPECT_EQ(drawn(JqNewRect(20, 20, 50, 40)), 30 * 20 - 10 * 10 - 10 * 20);
}

// What a nested group covers follows its views from one redraw to the next: a view inside that
// moves, hides, turns translucent or comes back, and the group itself moving or fading.
TEST_F(CoveredTest, AGroupsCoverFollowsItsViewsFromOneRedrawToTheNext) {
    AddRect(JqNewRect(0, 0, kW, kH), XColor{50, 60, 70, 128}); // shows what is drawn behind
    auto* outer = JqNew<Core::Group>();
    outer->OnSetBounds(JqNewRect(10, 10, 70, 50));
    auto* glass = JqNew<Views::Rectangle>(); // behind inner: outer's walk asks inner
    glass->OnSetBounds(JqNewRect(0, 0, 60, 40));
    glass->OnSetColor(XColor{200, 100, 50, 90});
    outer->Add(glass, 0);
    auto* inner = JqNew<Core::Group>();
    inner->OnSetBounds(JqNewRect(0, 0, 40, 30));
    auto* fill = JqNew<Views::Rectangle>();
    fill->OnSetBounds(JqNewRect(5, 5, 25, 25));
    fill->OnSetColor(XColor{9, 8, 7, 255});
    inner->Add(fill, 0);
    auto* lid = JqNew<Views::Rectangle>(); // in front of fill: inner's walk asks it
    lid->OnSetBounds(JqNewRect(0, 0, 40, 30));
    lid->OnSetColor(XColor{20, 200, 90, 60});
    inner->Add(lid, 0);
    outer->Add(inner, 0);
    root->Add(outer, 0);
    auto alpha = [&](uint8_t a) { fill->OnSetColor(XColor{9, 8, 7, a}); };

    struct Step {
        const char* what;
        std::function<void()> change;
        int64_t hidden; // of outer's place, what fill hides of the views behind
    } steps[] = {
        {"at first", [] {}, 20 * 20},
        {"fill moved, cut to inner", [&] { fill->OnSetBounds(JqNewRect(20, 10, 50, 40)); }, 20 * 20},
        {"fill hidden", [&] { fill->OnSetVisible(false); }, 0},
        {"fill shown again", [&] { fill->OnSetVisible(true); }, 20 * 20},
        {"fill translucent", [&] { alpha(200); }, 0},
        {"fill opaque again", [&] { alpha(255); }, 20 * 20},
        {"inner moved, cut to outer", [&] { inner->OnSetBounds(JqNewRect(25, 15, 65, 45)); }, 15 * 15},
        {"inner fading", [&] { inner->OnSetOpacity(128); }, 0},
        {"inner opaque again", [&] { inner->OnSetOpacity(255); }, 15 * 15},
        // In front of fill, lid then replaces all of inner's place, whatever lies behind it.
        {"lid opaque", [&] { lid->OnSetColor(XColor{20, 200, 90, 255}); }, 35 * 25},
        {"lid translucent again", [&] { lid->OnSetColor(XColor{20, 200, 90, 60}); }, 15 * 15},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        root->Update(); // the change's own redraw
        const int64_t before = counter->pixels;
        ExpectSameAsEveryView(JqNewRect(10, 10, 70, 50));
        EXPECT_EQ(counter->pixels - before, 60 * 40 - step.hidden);
    }
}

// Draws v as a plain painter does: every visible view in turn, a group child by child inside its
// bounds and a faded one through a canvas of its own; nothing is left out.
void Paint(Graphics::Canvas* canvas, Core::View* v, XRect clip, XPoint offset) {
    Core::Group* g = JqCast<Core::Group>(v);
    if (!g) {
        v->Draw(canvas, clip, offset);
        return;
    }
    const XRect b = g->OnGetBounds();
    auto content = [g](Graphics::Canvas* c, XRect limit, XPoint origin) {
        for (Core::View* w = g->FirstChild(); w; w = w->NextSibling()) {
            const XRect a = JqIntersectRect(JqMoveRectPos(w->GetExtent(), origin), limit);
            if (w->OnGetVisible() && !JqIsRectEmpty(a))
                Paint(c, w, a, origin);
        }
    };
    const XPoint origin = JqMovePointPos(offset, XPoint{b.X1, b.Y1});
    if (g->OnGetOpacity() == 255) {
        content(canvas, clip, origin);
        return;
    }
    auto* temp = JqNew<Graphics::Canvas>();
    JqLockObject(temp);
    const XRect part = JqGetRectORect(clip);
    temp->OnSetSize(JqGetRectSize(clip));
    temp->DrawRectangle(part, part, XColor{0, 0, 0, 0}, 0);
    content(temp, part, JqMovePointNeg(origin, XPoint{clip.X1, clip.Y1}));
    canvas->DrawBitmap(clip, XPoint{clip.X1, clip.Y1}, temp, g->OnGetMode(), uint8_t(g->OnGetOpacity()));
    temp->OnSetSize(XPoint{0, 0});
    JqUnlockObject(temp);
}

int CoveredTest::ExpectSameAsAPlainPainter(XRect area) {
    return ExpectSameAs(area, [&](Graphics::Canvas* reference, XRect drawn) {
        Paint(reference, root, drawn, XPoint{0, 0});
    });
}

// Made-up trees of overlapping rectangles, pictures and frames (opaque and translucent, copied
// and blended), hidden views, groups in front of others whose bounds cut their children, and
// fading groups: every redraw, of the whole screen or of a part, equals a plain painter's.
TEST_F(CoveredTest, CutTreesDrawAsAPlainPainter) {
    // The frames draw 0, 2 and the three with clear pixels.
    Resources::Bitmap* pictures[] = {Picture(40, 30, true),    Picture(40, 30, false),
                                     Picture(30, 30, true),    Solid(24, 18, 0xFF336699),
                                     Holed({{0, 0}, {29, 29}}), Holed({{15, 25}}),
                                     Holed({{4, 8}, {20, 12}})};
    std::mt19937 random(65);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto bounds = [&](XRect in) {
        const int x = pick(in.X1 - 8, in.X2 - 4), y = pick(in.Y1 - 8, in.Y2 - 4);
        return JqNewRect(x, y, x + pick(1, 60), y + pick(1, 40));
    };
    std::function<void(Core::Group*, XRect, int)> fill = [&](Core::Group* group, XRect room, int depth) {
        for (int n = pick(1, depth == 0 ? 9 : 5); n > 0; --n) {
            Core::View* view = nullptr;
            const int kind = depth < 2 ? pick(0, 4) : pick(0, 3);
            if (kind == 0) {
                auto* r = JqNew<Views::Rectangle>();
                r->OnSetBounds(bounds(room));
                r->OnSetColor(
                    XColor{uint8_t(pick(0, 255)), 90, 40, uint8_t(pick(0, 2) ? 255 : pick(0, 254))});
                r->OnSetMode(uint16_t(pick(0, 3) ? 1 : 0));
                view = r;
            } else if (kind == 1 || kind == 2) {
                auto* i = JqNew<Views::Image>();
                i->OnSetBounds(bounds(room));
                i->OnSetBitmap(pictures[pick(0, 3)]);
                i->OnSetAlignH(uint32_t(pick(0, 2)));
                i->OnSetAlignV(uint32_t(pick(0, 2)));
                i->OnSetOpacity(pick(0, 3) ? 255 : 200);
                i->OnSetMode(uint16_t(pick(0, 4) ? 1 : 0));
                view = i;
            } else if (kind == 3) {
                auto* f = JqNew<Views::Frame>();
                f->OnSetBounds(bounds(room));
                f->OnSetBitmap(pictures[std::array{0, 2, 4, 5, 6}[size_t(pick(0, 4))]]);
                f->OnSetDrawLeftEdge(pick(0, 4) != 0);
                view = f;
            } else {
                auto* g = JqNew<Core::Group>();
                const XRect b = bounds(room);
                g->OnSetBounds(b);
                fill(g, JqGetRectORect(b), depth + 1);
                if (pick(0, 4) == 0)
                    g->OnSetOpacity(pick(60, 200));
                view = g;
            }
            view->OnSetVisible(pick(0, 5) != 0);
            group->Add(view, 0);
        }
    };
    for (int tree = 0; tree < 60; ++tree) {
        SCOPED_TRACE(tree);
        while (root->LastChild() != counter)
            root->Remove(root->LastChild());
        fill(root, JqNewRect(0, 0, kW, kH), 0);
        for (XRect area :
             {JqNewRect(0, 0, kW, kH), bounds(JqNewRect(0, 0, kW, kH)), bounds(JqNewRect(0, 0, kW, kH))})
            ExpectSameAsAPlainPainter(area);
    }
}

// Inside a group placed anywhere on the canvas, a view in front hides those behind it only where
// it lies: the walk asks what it hides in the group's own place, whatever the group's offset.
TEST_F(CoveredTest, AViewInFrontHidesOnlyWhereItLiesWhereverItsGroupIs) {
    const struct {
        XRect back, front; // in the group
    } cases[] = {
        {{10, 10, 20, 20}, {0, 0, 10, 10}}, // beside it, above and to the left
        {{5, 5, 15, 15}, {0, 0, 10, 10}},   // over a part of it
        {{0, 0, 10, 10}, {0, 0, 10, 10}},   // over all of it
        {{3, 4, 9, 9}, {0, 0, 12, 12}},     // over all of it and more
    };
    const XPoint places[] = {{0, 0}, {10, 10}, {5, 5}, {-4, 20}, {80, 50}};
    for (const auto& c : cases)
        for (XPoint at : places) {
            SCOPED_TRACE(testing::Message() << "back at " << c.back.X1 << "," << c.back.Y1 << ", front to "
                                            << c.front.X2 << "," << c.front.Y2 << ", group at " << at.X << ","
                                            << at.Y);
            while (root->LastChild() != counter)
                root->Remove(root->LastChild());
            auto* group = JqNew<Core::Group>();
            group->OnSetBounds(JqNewRect(at.X, at.Y, at.X + 30, at.Y + 30));
            for (auto [bounds, color] : {std::pair{c.back, XColor{200, 40, 10, 255}},
                                         std::pair{c.front, XColor{10, 90, 220, 255}}}) {
                auto* r = JqNew<Views::Rectangle>();
                r->OnSetBounds(bounds);
                r->OnSetColor(color);
                group->Add(r, 0);
            }
            root->Add(group, 0);
            ExpectSameAsAPlainPainter(JqNewRect(0, 0, kW, kH));
        }
}

// A half-translucent group at (10,10)-(60,50) holding an opaque 30x20 rectangle at its origin.
Core::Group* AddFadingGroup(Core::Root* root) {
    auto* group = JqNew<Core::Group>();
    group->OnSetBounds(JqNewRect(10, 10, 60, 50));
    auto* inner = JqNew<Views::Rectangle>();
    inner->OnSetBounds(JqNewRect(0, 0, 30, 20));
    inner->OnSetColor(XColor{200, 100, 50, 255});
    group->Add(inner, 0);
    root->Add(group, 0);
    group->OnSetOpacity(128);
    return group;
}

// A fading group's frames make no garbage: its temporary canvas stays, without its surface.
TEST_F(CoveredTest, FadingGroupMakesNoObjectsPerFrame) {
    AddRect(JqNewRect(10, 10, 40, 30), XColor{50, 60, 70, 255});
    Core::Group* group = AddFadingGroup(root);
    EXPECT_GT(ExpectSameAsEveryView(JqNewRect(10, 10, 60, 50)), 0);
    JqReclaimMemory();
    const int objects = runtime_test::CountObjects();
    for (int32_t opacity : {96, 160, 224}) {
        group->OnSetOpacity(opacity);
        EXPECT_FALSE(JqIsRectEmpty(root->Update()));
    }
    EXPECT_EQ(runtime_test::CountObjects(), objects);
    EXPECT_GT(ExpectSameAsEveryView(JqNewRect(10, 10, 60, 50)), 0) << "and it draws as before";
}

// A translucent group's frames share one surface: a frame over a smaller or another part shows
// nothing of the frames before it.
TEST_F(CoveredTest, FadingGroupShowsNothingOfAnEarlierFrame) {
    AddRect(JqNewRect(0, 0, kW, kH), XColor{50, 60, 70, 255});
    AddFadingGroup(root);
    root->Update();
    const uint32_t background = Pixels(root->ScreenCanvas()->GetBitmap())[5 * kW + 5];
    ASSERT_NE(Pixels(root->ScreenCanvas()->GetBitmap())[15 * kW + 15], background) << "the inner one shows";

    // Areas of the group away from the inner one: each frame's part of the surface starts at
    // its corner, where the first frame left the inner one.
    struct Case {
        XRect area; // redrawn
        int x, y;   // a pixel of it that shows the background alone
    } cases[] = {{{40, 35, 60, 50}, 45, 40}, {{45, 12, 60, 20}, 50, 15}, {{12, 32, 30, 50}, 15, 40}};
    for (const Case& c : cases) {
        root->Invalidate(c.area);
        root->Update();
        EXPECT_EQ(Pixels(root->ScreenCanvas()->GetBitmap())[size_t(c.y * kW + c.x)], background)
            << "area " << c.area.X1 << "," << c.area.Y1;
    }
    ExpectSameAsEveryView(JqNewRect(10, 10, 60, 50));
}

// A group that keeps its fade surface while opaque shows, at its next fade, nothing of the last
// one: its content moved between the two.
TEST_F(CoveredTest, KeptFadeSurfaceShowsNothingOfTheLastFade) {
    AddRect(JqNewRect(0, 0, kW, kH), XColor{50, 60, 70, 255});
    Core::Group* group = AddFadingGroup(root);
    group->KeepFadeSurface(true);
    ExpectSameAsEveryView(JqNewRect(10, 10, 60, 50));
    group->OnSetOpacity(255);
    root->Update();
    auto* inner = JqCast<Views::Rectangle>(group->FirstChild());
    ASSERT_TRUE(inner);
    inner->OnSetBounds(JqNewRect(20, 20, 50, 40));
    group->OnSetOpacity(96);
    root->Update();
    const std::vector<uint32_t> screen = Pixels(root->ScreenCanvas()->GetBitmap());
    EXPECT_EQ(screen[15 * kW + 15], screen[5 * kW + 5]) << "where the inner one was";
    EXPECT_NE(screen[35 * kW + 35], screen[5 * kW + 5]) << "where it is";
}

// A fading group draws its content once and then blends what it holds, through new opacities
// and moves, until something inside it changes or its size does; the screen is always a plain
// painter's.
TEST_F(CoveredTest, FadingGroupBlendsWhatItHoldsUntilItsContentChanges) {
    AddRect(JqNewRect(0, 0, kW, kH), XColor{50, 60, 70, 255});
    Core::Group* group = AddFadingGroup(root);
    auto* inner = JqCast<Views::Rectangle>(group->FirstChild());
    ASSERT_TRUE(inner);
    auto* inside = JqNew<DrawCounter>(); // counts the draws of the group's content
    group->Add(inside, 0);
    root->Update();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawsContent;
    } steps[] = {
        {"another opacity", [&] { group->OnSetOpacity(96); }, false},
        {"moved", [&] { group->OnSetBounds(JqNewRect(20, 15, 70, 55)); }, false},
        {"a child's colour", [&] { inner->OnSetColor(XColor{20, 200, 90, 255}); }, true},
        {"a child moved", [&] { inner->OnSetBounds(JqNewRect(5, 5, 35, 25)); }, true},
        {"a child added", [&] {
             auto* r = JqNew<Views::Rectangle>();
             r->OnSetBounds(JqNewRect(30, 20, 45, 38));
             r->OnSetColor(XColor{240, 240, 20, 200});
             group->Add(r, 0);
         }, true},
        {"a child hidden", [&] { inner->OnSetVisible(false); }, true},
        {"resized", [&] { group->OnSetBounds(JqNewRect(20, 15, 80, 60)); }, true},
        {"opaque, then translucent again", [&] {
             group->OnSetOpacity(255);
             root->Update();
             group->OnSetOpacity(160);
         }, true},
        {"moved again", [&] { group->OnSetBounds(JqNewRect(0, 0, 60, 45)); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int before = inside->draws;
        EXPECT_FALSE(JqIsRectEmpty(root->Update()));
        EXPECT_EQ(inside->draws > before, step.drawsContent);
        auto* reference = JqNew<Graphics::Canvas>();
        JqLockObject(reference);
        reference->OnSetSize(XPoint{kW, kH});
        Paint(reference, root, JqNewRect(0, 0, kW, kH), XPoint{0, 0});
        const auto got = Pixels(root->ScreenCanvas()->GetBitmap()), want = Pixels(reference->GetBitmap());
        const size_t bad = size_t(std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin());
        if (bad < got.size())
            ADD_FAILURE() << "pixel (" << bad % kW << ", " << bad / kW << ") " << std::hex << got[bad] << " vs "
                          << want[bad];
        reference->OnSetSize(XPoint{0, 0});
        JqUnlockObject(reference);
    }
}

// Recorded areas that overlap are drawn once where their union is no larger than the two; the
// screen comes out the same either way.
TEST_F(CoveredTest, OverlappingAreasAreDrawnOnceWhereThatDrawsLess) {
    AddRect(JqNewRect(5, 5, 70, 50), XColor{10, 20, 30, 128});
    struct Case {
        const char* what;
        std::vector<XRect> invalidated;
        int64_t pixels; // what the update asks the views to draw
    } cases[] = {
        // The last one joins the first area (the first it overlaps), which then overlaps the second.
        {"a row in two areas", {{0, 0, 40, 20}, {0, 21, 40, 40}, {80, 50, 90, 60}, {15, 15, 25, 25}}, 40 * 40 + 100},
        {"an overlap too small for a union",
         {{0, 0, 40, 20}, {20, 21, 90, 40}, {80, 50, 90, 60}, {15, 15, 25, 25}},
         40 * 25 + 70 * 19 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->Update();
        for (XRect r : c.invalidated)
            root->Invalidate(r);
        const int64_t before = counter->pixels;
        root->Update();
        EXPECT_EQ(counter->pixels - before, c.pixels);
        ExpectSameAsEveryView(JqNewRect(0, 0, kW, kH));
    }
}

// A nine-cell frame covers its bounds when every cell is drawn and replaces its pixels.
TEST_F(CoveredTest, FrameCoversWithEveryCellOpaque) {
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBounds(JqNewRect(5, 5, 80, 55));
    frame->OnSetBitmap(Picture(30, 30, true));
    root->Add(frame, 0);
    const XRect area{8, 8, 70, 50};
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    frame->OnSetOpacity(254);
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    frame->OnSetOpacity(255);
    frame->OnSetDrawLeftEdge(false); // the frame moves out by a cell: its left cells are not drawn
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    frame->OnSetDrawLeftEdge(true);
    frame->OnSetBitmap(Picture(30, 30, false));
    EXPECT_GT(ExpectSameAsEveryView(area), 0);
    frame->OnSetMode(0);
    EXPECT_EQ(ExpectSameAsEveryView(area), 0);
    EXPECT_GT(ExpectSameAsEveryView(JqNewRect(0, 0, 30, 30)), 0) << "outside its bounds";
}

// A frame with clear pixels still covers the largest block of its cells that are opaque where it
// shows them; a change of its bitmap's pixels is seen.
TEST_F(CoveredTest, FrameCoversItsOpaqueCells) {
    auto* frame = JqNew<Views::Frame>();
    root->Add(frame, 0);
    struct Case {
        const char* what;
        std::vector<XPoint> clear; // in the 30 x 30 picture
        XRect bounds;              // the cells' edges: 4, 14, 74, 84 across
        int64_t drawn;             // of the bounds, behind the frame
    } cases[] = {
        {"clear corners: the middle column", {{0, 0}, {29, 0}, {0, 29}, {29, 29}}, {4, 6, 84, 56}, 80 * 50 - 60 * 50},
        {"a clear bottom middle cell: the upper two rows", {{15, 25}}, {4, 6, 84, 56}, 80 * 50 - 80 * 40},
        {"clear pixels that a low frame does not show", {{15, 8}, {15, 22}}, {4, 6, 84, 20}, 0},
        {"a clear pixel in the last row it shows", {{15, 6}}, {4, 6, 84, 20}, 80 * 14 - 80 * 7},
        {"a clear pixel in every cell",
         {{5, 5}, {15, 5}, {25, 5}, {5, 15}, {15, 15}, {25, 15}, {5, 25}, {15, 25}, {25, 25}},
         {4, 6, 84, 56},
         80 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->OnSetBounds(c.bounds);
        frame->OnSetBitmap(Holed(c.clear));
        root->Update();
        const int64_t before = counter->pixels;
        ExpectSameAsEveryView(c.bounds);
        EXPECT_EQ(counter->pixels - before, c.drawn);
    }

    // Two bitmaps in turn, as a row's frame changes with its focus: each keeps its own block.
    Resources::Bitmap* corners = Holed({{0, 0}, {29, 0}, {0, 29}, {29, 29}});
    Resources::Bitmap* bottom = Holed({{15, 25}});
    frame->OnSetBounds(JqNewRect(4, 6, 84, 56));
    for (int turn = 0; turn < 4; ++turn) {
        frame->OnSetBitmap(turn % 2 ? bottom : corners);
        root->Update();
        const int64_t before = counter->pixels;
        ExpectSameAsEveryView(JqNewRect(4, 6, 84, 56));
        EXPECT_EQ(counter->pixels - before, turn % 2 ? 80 * 50 - 80 * 40 : 80 * 50 - 60 * 50) << "turn " << turn;
    }

    // A canvas drawn into after it was asked: a clear pixel in its middle cell.
    auto* canvas = JqNew<Graphics::Canvas>();
    canvas->OnSetSize(XPoint{30, 30});
    canvas->DrawRectangle(JqNewRect(0, 0, 30, 30), JqNewRect(0, 0, 30, 30), XColor{9, 8, 7, 255}, 0);
    canvas->DrawRectangle(JqNewRect(0, 0, 1, 1), JqNewRect(0, 0, 1, 1), XColor{0, 0, 0, 0}, 0);
    frame->OnSetBounds(JqNewRect(4, 6, 84, 56));
    frame->OnSetBitmap(canvas);
    root->Update();
    int64_t before = counter->pixels;
    ExpectSameAsEveryView(JqNewRect(4, 6, 84, 56));
    EXPECT_EQ(counter->pixels - before, 80 * 50 - 70 * 50) << "the two columns right of the first";
    canvas->DrawRectangle(JqNewRect(15, 15, 16, 16), JqNewRect(15, 15, 16, 16), XColor{0, 0, 0, 0}, 0);
    before = counter->pixels;
    ExpectSameAsEveryView(JqNewRect(4, 6, 84, 56));
    EXPECT_EQ(counter->pixels - before, 80 * 50 - 80 * 10) << "the lowest row";
}

} // namespace

JQ_CLASS_TABLE(DrawCounter, "Test::DrawCounter")
