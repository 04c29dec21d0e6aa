// The menu slide: snapshot in front of the hidden page, the slide of the image, and the page
// back in its place with the group's child list as it was.
#include "app/SkinBin/MenuEffect.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "tests/app/skin_controls/skin_fixture.h"

namespace {

using namespace skin_test;

// Puts the page between two siblings, so that a wrong place in the child list shows up, both
// during the slide and after it. The effect runs four frames between two rectangles of the page's
// own size.
class MenuEffectTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        group = JqNew<Core::Group>();
        group->OnSetBounds(JqNewRect(0, 0, 960, 540));
        form->Add(group, 0);
        before = JqNew<Core::Group>();
        page = JqNew<Core::Group>();
        page->OnSetBounds(JqNewRect(0, 0, 100, 50));
        auto* fill = JqNew<Views::Rectangle>();
        // Covers only the left 40 of the page's 100 columns, so a snapshot has both painted and
        // unpainted pixels to check.
        fill->OnSetBounds(JqNewRect(0, 0, 40, 50));
        fill->OnSetColor(kRedColor);
        page->Add(fill, 0);
        after = JqNew<Core::Group>();
        for (Core::View* v : {static_cast<Core::View*>(before), static_cast<Core::View*>(page),
                              static_cast<Core::View*>(after)})
            group->Add(v, 0);
        effect = Lock(JqNew<SkinBin::MenuEffect>());
        effect->OnSetStartValue(kStart);
        effect->OnSetEndValue(kEnd);
        effect->OnSetNoOfFrames(4);
        effect->OnSetOnFinished(rec->Slot());
        effect->OnSetView(page);
    }
    // Runs frames until the effect reports its end; the number of frames run.
    int RunToEnd() {
        int frames = 0;
        // Expects rec->count to be 0 on entry, otherwise no frame is run. The limit of 50 ends the
        // loop if the effect never finishes.
        while (rec->count == 0 && frames < 50) {
            effect->Trigger();
            ++frames;
        }
        return frames;
    }

    static constexpr XRect kStart{-100, 0, 0, 50};
    static constexpr XRect kEnd{200, 0, 300, 50};
    Core::Group* group{};
    Core::Group* before{};
    Core::Group* page{};
    Core::Group* after{};
    SkinBin::MenuEffect* effect{};
};

TEST_F(MenuEffectTest, SlidesASnapshotAndRestoresThePage) {
    const std::vector<Core::View*> children = kit_test::Children(group);
    effect->Trigger(); // frame 0
    ASSERT_TRUE(effect->IsSliding());
    Views::Image* image = effect->Snapshot();
    ASSERT_NE(image, nullptr);
    // The image sits directly in front of the page and still behind the sibling that covers it.
    EXPECT_EQ(kit_test::Children(group), (std::vector<Core::View*>{before, page, image, after}));
    EXPECT_FALSE(page->OnGetVisible());
    // The hidden page already waits at the end position while only the image moves.
    EXPECT_EQ(page->OnGetBounds(), kEnd);
    EXPECT_EQ(effect->OnGetGroup(), group);
    EXPECT_EQ(image->OnGetBounds(), kStart);
    auto* canvas = JqCast<Graphics::Canvas>(image->OnGetBitmap());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->OnGetSize(), (XPoint{100, 50}));
    EXPECT_EQ(At(canvas, 10, 10), kRed);
    // Column 70 lies right of the fill, so this is what the snapshot holds where the page paints
    // nothing.
    EXPECT_EQ(At(canvas, 70, 10), 0xF0000000u);

    effect->Trigger(); // frame 1 of 4: a quarter of the way
    // The slide covers 300 pixels, from -100 to 200, so one frame of four gives -100 + 75 = -25.
    EXPECT_EQ(image->OnGetBounds(), (XRect{-25, 0, 75, 50}));
    // Frames 0 and 1 have run; 2, 3 and 4 remain.
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(kit_test::Children(group), children);
    EXPECT_TRUE(page->OnGetVisible());
    EXPECT_EQ(page->OnGetBounds(), kEnd);
    // The effect lets go of the page when it finishes, so a further snapshot needs a new
    // OnSetView.
    EXPECT_EQ(effect->OnGetView(), nullptr);
    EXPECT_EQ(effect->Snapshot(), nullptr);
    EXPECT_FALSE(effect->IsSliding());
    EXPECT_EQ(canvas->OnGetSize(), (XPoint{1, 1}));

    // Without a new View the next run moves the real page.
    rec->count = 0;
    // View is null by now, so the start value of frame 0 goes to the page itself and the child
    // list stays as it is.
    effect->Restart(0, 0);
    effect->Trigger();
    EXPECT_EQ(page->OnGetBounds(), kStart);
    EXPECT_EQ(kit_test::Children(group), children);
}

TEST_F(MenuEffectTest, FrontMostPageAndAlternatingMode) {
    // With the page in front there is no sibling after it, so the image has to become the last
    // child.
    group->RestackTop(page);
    effect->OnSetMode(Effects::Modes::Alternating);
    effect->OnSetNoOfFrames(3);
    effect->Trigger();
    Views::Image* image = effect->Snapshot();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(group->LastChild(), image);
    std::vector<XRect> seen{image->OnGetBounds()};
    for (int f = 1; f <= 3; ++f) {
        effect->Trigger();
        // At frame 3 the effect has finished and dropped its image, so bounds are collected for
        // frames 0 to 2 only.
        if (f < 3)
            seen.push_back(image->OnGetBounds());
    }
    // Alternating jumps between the two values from frame to frame, with nothing in between.
    EXPECT_EQ(seen, (std::vector<XRect>{kStart, kEnd, kStart}));
    EXPECT_EQ(rec->count, 1); // finished at frame NoOfFrames, not on reaching the end value
    EXPECT_EQ(group->LastChild(), page);
}

TEST_F(MenuEffectTest, PageWithoutGroupIsNotSnapshotted) {
    // Without a group there is no child list to put a snapshot in. The first Trigger then ends the
    // run, and the page keeps its bounds and stays the effect's View.
    group->Remove(page);
    effect->Trigger();
    EXPECT_EQ(rec->count, 1); // no Actor: finished at once
    EXPECT_FALSE(effect->IsSliding());
    EXPECT_EQ(page->OnGetBounds(), (XRect{0, 0, 100, 50}));
    EXPECT_EQ(effect->OnGetView(), page);
}

} // namespace
