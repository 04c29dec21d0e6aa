// The PIP background window on DirectFB's dummy system: placement scaled from the video
// grid to the layer, opacity, and its lifecycle.
#include <gtest/gtest.h>

#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"
#include "src/KEST/kest_pip_background.h"
#include "tests/support/directfb_env.h"

namespace {

// Both SetUp and TearDown terminate the background, so a test that leaves early on a failed ASSERT
// cannot hand its window or its state to the next one. GoogleTest runs TearDown after a skipped or
// failed SetUp too.
class PipBackground : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_THREAD__)
        // DirectFB's own threads and locks (fusion dispatch, reactor detach) are not
        // ThreadSanitizer-clean; the window is checked in the other builds.
        GTEST_SKIP() << "DirectFB under ThreadSanitizer";
#endif
        // A 1280 x 720 layer when this suite brings DirectFB up first.
        sim::gcm::Start({"dummy", 1280, 720});
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
        ASSERT_NE(layer, nullptr);
        DFBDisplayLayerConfig config{};
        ASSERT_EQ(layer->GetConfiguration(layer, &config), DFB_OK);
        // The size is read back from the layer because DirectFB may already be running with
        // another one; the tests compute their expectations from W and H.
        W = config.width;
        H = config.height;
        kest_pip_background_terminate();
    }
    void TearDown() override {
        kest_pip_background_terminate();
    }
    // Asks the DirectFB window itself, not the library's state. It needs an existing window, so
    // call it after a successful init.
    uint8_t Opacity() {
        IDirectFBWindow* w = kest_pip_background_window();
        uint8_t o = 0;
        w->GetOpacity(w, &o);
        return o;
    }
    IDirectFBDisplayLayer* layer = nullptr;
    int W = 0, H = 0;
};

TEST_F(PipBackground, PlacementIsScaledToTheLayer) {
    ASSERT_EQ(kest_pip_background_init(), KEST_SUCCESS);
    ASSERT_NE(kest_pip_background_window(), nullptr);
    // The order is x, y, width, height, in units of a 1920 x 1080 grid.
    const uint16_t rect[4] = {1280, 720, 640, 360};
    ASSERT_EQ(kest_pip_background_redraw(rect), KEST_SUCCESS);
    const KestPipRect r = kest_pip_background_rect();
    // The integer division drops the fraction: on a 1280 wide layer, 640 * 1280 / 1920 = 426.67
    // gives 426, not 427.
    EXPECT_EQ(r.x, 1280 * W / 1920);
    EXPECT_EQ(r.y, 720 * H / 1080);
    EXPECT_EQ(r.width, 640 * W / 1920);
    EXPECT_EQ(r.height, 360 * H / 1080);
    // Literal numbers back up the formulas above, but they hold for this layer size alone.
    if (W == 1280 && H == 720) {
        EXPECT_EQ(r.x, 853);
        EXPECT_EQ(r.y, 480);
        EXPECT_EQ(r.width, 426);
        EXPECT_EQ(r.height, 240);
    }
    int x = 0, y = 0, w = 0, h = 0;
    IDirectFBWindow* win = kest_pip_background_window();
    win->GetPosition(win, &x, &y);
    win->GetSize(win, &w, &h);
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    EXPECT_EQ(w, r.width);
    EXPECT_EQ(h, r.height);

    // On a 1280 wide layer one grid unit scales to 1 * 1280 / 1920 = 0. The refused redraw must
    // leave the last accepted rectangle in place.
    const uint16_t thin[4] = {0, 0, 1, 360};
    EXPECT_EQ(kest_pip_background_redraw(thin), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(kest_pip_background_rect().width, r.width);
}

TEST_F(PipBackground, OpaqueBlackWhenOnAndClearWhenOff) {
    ASSERT_EQ(kest_pip_background_init(), KEST_SUCCESS);
    const uint16_t rect[4] = {100, 100, 400, 200};
    ASSERT_EQ(kest_pip_background_redraw(rect), KEST_SUCCESS);
    kest_pip_background_enable(1);
    EXPECT_EQ(Opacity(), 255);
    IDirectFBSurface* s = nullptr;
    IDirectFBWindow* win = kest_pip_background_window();
    ASSERT_EQ(win->GetSurface(win, &s), DFB_OK);
    // In ARGB this is full alpha with all three colours zero.
    EXPECT_EQ(testing_support::ReadPixel(s, 0, 0), 0xFF000000u);
    // GetSurface hands out a reference that the caller has to give back.
    s->Release(s);
    kest_pip_background_enable(0);
    EXPECT_EQ(Opacity(), 0);
}

TEST_F(PipBackground, InitOnceAndAgainAfterTerminate) {
    ASSERT_EQ(kest_pip_background_init(), KEST_SUCCESS);
    IDirectFBWindow* first = kest_pip_background_window();
    // A repeated init succeeds and keeps the window, so a pointer fetched earlier stays good until
    // terminate.
    ASSERT_EQ(kest_pip_background_init(), KEST_SUCCESS);
    EXPECT_EQ(kest_pip_background_window(), first);
    kest_pip_background_terminate();
    EXPECT_EQ(kest_pip_background_window(), nullptr);
    kest_pip_background_terminate(); // without a window: only the state is cleared
    ASSERT_EQ(kest_pip_background_init(), KEST_SUCCESS);
    EXPECT_NE(kest_pip_background_window(), nullptr);
}

} // namespace
