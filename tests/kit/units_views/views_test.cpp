// Shapes, images, image lists and frames: geometry, setters, the nine-cell frame and the
// frame animation, drawn into canvases on the set's panel.
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "tests/kit/units_views/view_fixture.h"

namespace {

using namespace kit_test;

class ShapesTest : public KitTest {};

TEST_F(ShapesTest, LineExtentIncludesBothEndPoints) {
    auto* line = JqNew<Views::Line>();
    line->OnSetPoint1(XPoint{10, 10});
    line->OnSetPoint2(XPoint{0, 0});
    EXPECT_EQ(line->GetExtent(), (XRect{0, 0, 11, 11}));
    line->MoveView(XPoint{5, -5});
    EXPECT_EQ(line->GetExtent(), (XRect{5, -5, 16, 6}));
}

TEST_F(ShapesTest, SettersInvalidateOldAndNewPlaceAndClamp) {
    ProbeRoot* root = MakeRoot();
    auto* border = JqNew<Views::Border>();
    border->OnSetBounds(JqNewRect(10, 10, 20, 20));
    root->Add(border, 0);
    root->Update();
    border->OnSetBounds(JqNewRect(30, 10, 40, 20));
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{10, 10, 40, 20}}));
    root->Update();
    border->OnSetWidth(-3);
    EXPECT_EQ(border->OnGetWidth(), 0);
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{30, 10, 40, 20}}));
    root->Update();
    border->OnSetColor(Views::kOpaqueWhite); // unchanged
    EXPECT_EQ(root->AreaCount(), 0);
}

TEST(AlignCellTest, PlacesByTheAlignmentCodes) {
    const XRect area{0, 0, 60, 60};
    EXPECT_EQ(Views::AlignCell(area, XPoint{20, 30}, 1, 1), (XPoint{20, 15}));
    EXPECT_EQ(Views::AlignCell(area, XPoint{20, 30}, 2, 2), (XPoint{40, 30}));
    EXPECT_EQ(Views::AlignCell(area, XPoint{20, 30}, 7, 0), (XPoint{0, 0}));
    EXPECT_EQ(Views::AlignCell(area, XPoint{61, 30}, 1, 0), (XPoint{0, 0})); // -1 / 2 truncates to 0
}

class ImageTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        canvas = Lock(JqNew<Graphics::Canvas>());
        canvas->OnSetSize(XPoint{100, 100});
    }
    // Draws view into the canvas cleared to black, clipped to its extent.
    void Paint(Core::View* view) {
        canvas->DrawRectangle(XRect{0, 0, 100, 100}, XRect{0, 0, 100, 100}, XColor{0, 0, 0, 255}, 0);
        view->Draw(canvas, view->GetExtent(), XPoint{0, 0});
    }
    Graphics::Canvas* canvas{};
};

TEST_F(ImageTest, CentredFrameAndAutoSize) {
    auto* image = JqNew<Views::Image>();
    image->OnSetBounds(JqNewRect(0, 0, 60, 60));
    image->OnSetAlignH(1);
    image->OnSetAlignV(1);
    image->OnSetBitmap(Solid(20, 30, kRed));
    Paint(image);
    EXPECT_EQ(At(canvas, 20, 15), kRed);
    EXPECT_EQ(At(canvas, 39, 44), kRed);
    EXPECT_EQ(At(canvas, 19, 15), 0xFF000000u);
    EXPECT_EQ(At(canvas, 40, 44), 0xFF000000u);
    image->OnSetAutoSize(true);
    EXPECT_EQ(image->OnGetBounds(), (XRect{20, 15, 40, 45}));
}

TEST_F(ImageTest, ImageListShowsOneCellOfTheGrid) {
    // 30 x 20 bitmap of 10 x 10 images; image n is filled with the colour n + 1.
    std::vector<uint32_t> px(30 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            px[y * 30 + x] = 0xFF000000u | uint32_t((y / 10) * 3 + x / 10 + 1);
    auto* list = JqNew<Views::ImageList>();
    list->OnSetBounds(JqNewRect(50, 50, 70, 70));
    list->OnSetBitmap(MakeBitmap(30, 20, px));
    list->OnSetImageSize(XPoint{10, 10});
    list->OnSetImageNumber(4);
    Paint(list);
    EXPECT_EQ(At(canvas, 50, 50), 0xFF000005u);
    EXPECT_EQ(At(canvas, 59, 59), 0xFF000005u);
    EXPECT_EQ(At(canvas, 60, 50), 0xFF000000u); // only the cell shows
    list->OnSetImageNumber(-3);
    EXPECT_EQ(list->OnGetImageNumber(), 0);
    list->OnSetImageSize(XPoint{0, -1});
    EXPECT_EQ(list->OnGetImageSize(), (XPoint{1, 1}));
    list->OnSetImageSize(XPoint{40, 10}); // narrower than one image: nothing
    Paint(list);
    EXPECT_EQ(At(canvas, 50, 50), 0xFF000000u);
}

TEST_F(ImageTest, NineCellFrameDropsTheRemainderAndSwitchedOffEdges) {
    // A 31 x 31 frame: cells of 10 x 10 coded by their index, column and row 30 white.
    std::vector<uint32_t> px(31 * 31, kWhite);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            px[y * 31 + x] = 0xFF000000u | uint32_t((y / 10) * 3 + x / 10 + 1);
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBounds(JqNewRect(0, 0, 50, 40));
    frame->OnSetBitmap(MakeBitmap(31, 31, px));
    Paint(frame);
    struct Probe {
        int x, y;
        uint32_t cell;
    };
    const std::vector<Probe> full = {
        {0, 0, 1},  {25, 5, 2},  {49, 0, 3},  {0, 20, 4}, {25, 20, 5}, {45, 20, 6},
        {0, 39, 7}, {25, 35, 8}, {49, 39, 9}, {40, 9, 3}, {10, 30, 8}, // a band tiles its 10 x 10 source cell
    };
    for (const Probe& p : full)
        EXPECT_EQ(At(canvas, p.x, p.y), 0xFF000000u | p.cell) << p.x << "," << p.y;
    frame->OnSetDrawLeftEdge(false);
    Paint(frame);
    EXPECT_EQ(At(canvas, 0, 5), 0xFF000002u);  // the top band reaches the left border
    EXPECT_EQ(At(canvas, 0, 20), 0xFF000005u); // so does the interior
    EXPECT_EQ(At(canvas, 0, 39), 0xFF000008u); // no left corners
    frame->OnSetDrawInterior(false);
    Paint(frame);
    EXPECT_EQ(At(canvas, 20, 20), 0xFF000000u);
}

TEST_F(ImageTest, NarrowFrameMeetsInTheMiddleAndKeepsItsBorders) {
    // Cells of 10 x 10 coded by index, in a frame 15 x 13: less than two cells each way.
    std::vector<uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            px[y * 30 + x] = 0xFF000000u | uint32_t((y / 10) * 3 + x / 10 + 1) << 8 | uint32_t(x % 10) << 4 |
                             uint32_t(y % 10);
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBounds(JqNewRect(0, 0, 15, 13));
    frame->OnSetBitmap(MakeBitmap(30, 30, px));
    Paint(frame);
    // Each corner shows its cell's outer part: the far corners their right and bottom columns.
    EXPECT_EQ(At(canvas, 0, 0), 0xFF000100u);
    EXPECT_EQ(At(canvas, 6, 5), 0xFF000165u);
    EXPECT_EQ(At(canvas, 14, 0), 0xFF000390u);
    EXPECT_EQ(At(canvas, 8, 0), 0xFF000330u);
    EXPECT_EQ(At(canvas, 0, 12), 0xFF000709u);
    EXPECT_EQ(At(canvas, 14, 12), 0xFF000999u);
    EXPECT_EQ(At(canvas, 14, 5), 0xFF000395u); // the top-right corner down to the middle
    EXPECT_EQ(At(canvas, 14, 6), 0xFF000690u); // the right band's one row, its right column
    EXPECT_EQ(At(canvas, 14, 7), 0xFF000994u); // and the bottom-right corner below it
}

// A frame's first drawing has each cell drawn on its own; once its bitmap's runs are known (on
// the drawings after) its cells go together, row by row. Either way the pixels are the same:
// for frames wide and narrow, with edges switched off, cut by the clip, copied and blended, over
// pixels of every alpha.
TEST_F(ImageTest, FrameDrawnAgainGivesTheSamePixels) {
    // Cells of 33 x 16: a body over every cell's rows, a border, a stripe, translucent and clear
    // corners.
    std::vector<uint32_t> px(99 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 99; ++x) {
            uint32_t c = x < 2 || y < 2 || x >= 97 || y >= 46 ? 0xFF5080B0u : 0xB0203040u;
            if (x + y < 5)
                c = 0;
            else if (x >= 94 && y >= 43)
                c = 0x70FFFFFFu - uint32_t(x + y);
            else if (y >= 24 && y < 27 && x >= 25 && x < 40)
                c = 0xFFC02010u; // a stripe across a cell's edge
            else if (y == 20 && x % 7 == 1)
                c = 0xFF000000u | uint32_t(x * 4099);
            px[size_t(y * 99 + x)] = c;
        }
    Resources::Bitmap* bitmap = MakeBitmap(99, 48, px);
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBitmap(bitmap);
    struct Case {
        XRect bounds, clip;
        bool left, interior;
        uint16_t mode;
        int32_t opacity;
    };
    const Case cases[] = {
        {{3, 4, 97, 93}, {0, 0, 100, 100}, true, true, 1, 255},
        {{3, 4, 97, 93}, {11, 9, 70, 51}, true, true, 1, 200},
        {{3, 4, 97, 93}, {0, 0, 100, 100}, false, true, 0, 255},
        {{10, 10, 40, 35}, {0, 0, 100, 100}, true, false, 1, 255}, // narrower and lower than two cells
        {{10, 10, 40, 35}, {22, 0, 23, 100}, true, true, 1, 130},
    };
    for (const Case& c : cases) {
        frame->OnSetBounds(c.bounds);
        frame->OnSetDrawLeftEdge(c.left);
        frame->OnSetDrawInterior(c.interior);
        frame->OnSetMode(c.mode);
        frame->OnSetOpacity(c.opacity);
        GenForgetOpacity(bitmap->GetBitmap()); // its runs are learnt anew
        std::vector<uint32_t> first;
        for (int drawing = 0; drawing < 3; ++drawing) {
            GenBitmap* b = canvas->GetBitmap();
            void* base = GenLockMemory(b->Surface);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    *GenPixelAt(b, base, x, y) = ge_test::Hash(uint32_t(y * 100 + x));
            GenUnlockMemory(b->Surface);
            GenForgetOpacity(b);
            frame->Draw(canvas, c.clip, XPoint{0, 0});
            if (drawing == 0)
                first = ge_test::Pixels(b);
        }
        const auto again = ge_test::Pixels(canvas->GetBitmap());
        ASSERT_EQ(again, first) << "case " << (&c - cases) << ": " << ge_test::Diff(again, first, 100);
    }
    EXPECT_NE(bitmap->GetBitmap()->Runs, nullptr);
}

// Logs the ends of an animation.
class FinishCounter : public XObject {
    JQ_CLASS(FinishCounter, XObject)
public:
    FinishCounter(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Finished(XObject*) { ++count; }
    int count = 0;
};

class AnimationTest : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        SetClock(50000);
        counter = Lock(JqNew<FinishCounter>());
        image = Lock(JqNew<Views::Image>());
        image->OnSetBounds(JqNewRect(0, 0, 10, 10));
        image->OnSetOnFinished(JqSlot<&FinishCounter::Finished>(counter));
    }
    void Step(uint32_t ms) {
        AdvanceClock(ms);
        JqProcessTimers();
    }
    FinishCounter* counter{};
    Views::Image* image{};
};

TEST_F(AnimationTest, EndlessRunsWrapWithOnFinished) {
    image->OnSetBitmap(Solid(40, 10, kRed, 10, 10, 5)); // 4 frames, 5 ms: ticks every 10 ms
    image->OnSetAnimated(true);
    std::vector<int32_t> frames{image->ShownFrame()};
    for (int i = 0; i < 5; ++i) {
        Step(9);
        EXPECT_EQ(image->ShownFrame(), frames.back()) << "no tick before 10 ms";
        Step(1);
        frames.push_back(image->ShownFrame());
        if (i == 3)
            JqReclaimMemory(); // the restarted timer is kept by the view
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(counter->count, 1);
}

TEST_F(AnimationTest, OneRunEndsOnTheStillFrame) {
    image->OnSetEndless(false);
    image->OnSetFrameNumber(2);
    image->OnSetBitmap(Solid(30, 10, kRed, 10, 10, 20));
    image->OnSetAnimated(true);
    EXPECT_EQ(image->ShownFrame(), 0);
    for (int i = 0; i < 3; ++i)
        Step(20);
    EXPECT_EQ(image->ShownFrame(), 2); // FrameNumber again
    EXPECT_FALSE(image->OnGetAnimated());
    EXPECT_EQ(counter->count, 1);
    Step(1000);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(AnimationTest, StillBitmapStartsNothingUntilAnAnimatedOneComes) {
    image->OnSetBitmap(Solid(10, 10, kRed, 10, 10, 100));
    image->OnSetAnimated(true);
    EXPECT_TRUE(image->OnGetAnimated());
    Step(1000);
    EXPECT_EQ(image->ShownFrame(), 0);
    image->OnSetFrameNumber(-4);
    EXPECT_EQ(image->OnGetFrameNumber(), 0);
    image->OnSetBitmap(Solid(20, 10, kRed, 10, 10, 100));
    Step(100);
    EXPECT_EQ(image->ShownFrame(), 1);
}

TEST_F(AnimationTest, BeginDelaysTheFirstTickOfEachRun) {
    image->OnSetBitmap(Solid(20, 10, kRed, 10, 10, 50));
    image->OnSetBegin(200);
    image->OnSetAnimated(true);
    Step(199);
    EXPECT_EQ(image->ShownFrame(), 0);
    Step(1);
    EXPECT_EQ(image->ShownFrame(), 1);
    Step(50); // wrap: the fresh timer waits Begin again
    EXPECT_EQ(image->ShownFrame(), 0);
    Step(150);
    EXPECT_EQ(image->ShownFrame(), 0);
    Step(50);
    EXPECT_EQ(image->ShownFrame(), 1);
}

TEST_F(AnimationTest, FrameViewAnimatesToo) {
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBitmap(Solid(60, 30, kRed, 30, 30, 10));
    frame->OnSetAnimated(true);
    Step(10);
    EXPECT_EQ(frame->ShownFrame(), 1);
    frame->OnSetAnimated(false);
    EXPECT_EQ(frame->ShownFrame(), 0);
}

} // namespace

JQ_CLASS_TABLE(FinishCounter, "Test::FinishCounter")
