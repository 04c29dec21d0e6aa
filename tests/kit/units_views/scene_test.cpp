// A small scene drawn into the root's screen canvas: the background clears, groups clip
// and offset their children, opacity and buffered groups draw through canvases.
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "tests/kit/units_views/view_fixture.h"

namespace {

using namespace kit_test;

class SceneTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        root = MakeRoot();
        root->Initialize(960, 540);
        ASSERT_NE(root->ScreenCanvas(), nullptr);
        ASSERT_NE(root->ScreenCanvas()->GetBitmap(), nullptr);
        group = JqNew<Core::Group>();
        group->OnSetBounds(JqNewRect(100, 50, 300, 250));
        root->Add(group, 0);
    }
    uint32_t Screen(int x, int y) { return At(root->ScreenCanvas(), x, y); }
    Views::Rectangle* Rect(Core::Group* g, XRect r, XColor c) {
        auto* v = JqNew<Views::Rectangle>();
        v->OnSetBounds(r);
        v->OnSetColor(c);
        g->Add(v, 0);
        return v;
    }
    ProbeRoot* root{};
    Core::Group* group{};
};

TEST_F(SceneTest, ViewsLandWhereTheirGroupsPutThem) {
    Rect(group, JqNewRect(0, 0, 50, 50), kRedColor);
    Rect(group, JqNewRect(150, 150, 250, 250), kGreenColor); // sticks out: clipped to the group
    auto* border = JqNew<Views::Border>();
    border->OnSetBounds(JqNewRect(60, 0, 100, 40));
    border->OnSetWidth(3);
    border->OnSetColor(kBlueColor);
    group->Add(border, 0);
    auto* image = JqNew<Views::Image>();
    image->OnSetBounds(JqNewRect(0, 100, 60, 160));
    image->OnSetAlignH(1);
    image->OnSetAlignV(1);
    image->OnSetBitmap(Solid(20, 30, kWhite));
    group->Add(image, 0);
    const XRect flipped = root->Update();
    EXPECT_EQ(flipped, (XRect{0, 0, 960, 540}));

    struct Probe {
        int x, y;
        uint32_t argb;
    };
    const std::vector<Probe> probes = {
        {100, 50, kRed},    {149, 99, kRed},    {150, 99, 0},  // rectangle at the group's origin
        {250, 200, kGreen}, {299, 249, kGreen}, {300, 249, 0}, // cut at the group's right edge
        {160, 50, kBlue},   {162, 60, kBlue},   {163, 60, 0},  // border bands of 3
        {199, 89, kBlue},   {180, 87, kBlue},   {180, 86, 0},  {120, 165, kWhite},
        {139, 194, kWhite}, {119, 165, 0},      {120, 164, 0}, // image centred in 60 x 60
        {50, 50, 0},        {500, 300, 0},                     // background: transparent
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Screen(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(SceneTest, UpdateRedrawsOnlyTheRecordedAreas) {
    Views::Rectangle* r = Rect(group, JqNewRect(0, 0, 50, 50), kRedColor);
    root->Update();
    r->OnSetColor(kGreenColor);
    // Paint a pixel outside the area behind the root's back: the update must not touch it.
    root->ScreenCanvas()->DrawPixel(XRect{0, 0, 960, 540}, XPoint{400, 400}, kBlueColor, 0);
    EXPECT_EQ(root->Update(), (XRect{100, 50, 150, 100}));
    EXPECT_EQ(Screen(120, 70), kGreen);
    EXPECT_EQ(Screen(400, 400), kBlue);
    group->OnSetVisible(false);
    root->Update();
    EXPECT_EQ(Screen(120, 70), 0u); // the background cleared the hidden group's place
}

TEST_F(SceneTest, GroupOpacityBlendsItsContentAsOneImage) {
    Rect(root, JqNewRect(0, 0, 960, 540), kBlueColor);
    root->RestackBehind(root->LastChild(), group); // behind the group
    Rect(group, JqNewRect(0, 0, 50, 50), kRedColor);
    group->OnSetOpacity(128);
    root->Update();
    const uint32_t p = Screen(110, 60);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(p & 0xFF), 127, 1);
    EXPECT_EQ(Screen(200, 200), kBlue);
}

TEST_F(SceneTest, BufferedGroupDrawsFromItsBuffer) {
    Views::Rectangle* r = Rect(group, JqNewRect(0, 0, 50, 50), kRedColor);
    group->OnSetBuffered(true);
    ASSERT_NE(group->BufferCanvas(), nullptr);
    EXPECT_EQ(group->BufferCanvas()->OnGetSize(), (XPoint{200, 200}));
    JqProcessSignals(); // the buffer is redrawn in the signal delivery
    root->Update();
    EXPECT_EQ(At(group->BufferCanvas(), 10, 10), kRed);
    EXPECT_EQ(Screen(110, 60), kRed);
    // A hidden buffered group keeps collecting its update area but passes nothing on.
    group->OnSetVisible(false);
    root->Update();
    r->OnSetColor(kGreenColor);
    EXPECT_EQ(root->AreaCount(), 0);
    JqProcessSignals();
    EXPECT_EQ(At(group->BufferCanvas(), 10, 10), kGreen);
    group->OnSetBounds(JqNewRect(100, 50, 400, 250)); // a new size re-sizes the buffer
    EXPECT_EQ(group->BufferCanvas()->OnGetSize(), (XPoint{300, 200}));
    group->OnSetBuffered(false);
    EXPECT_EQ(group->BufferCanvas(), nullptr);
    JqReclaimMemory();
}

} // namespace
