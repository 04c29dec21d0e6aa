// DirectFB runs headless on the set's panel with everything the OSD needs of it.
#include "platform/nexus/dfb_panel.h"
#include "platform/nexus/gcm.h"
#include "platform/sim/png_dump.h"
#include "tests/support/directfb_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using testing_support::ReadPixel;

// Makes the ARGB window of the panel's size that these tests use as the OSD. The caller owns it
// and must release it. A failure is recorded with EXPECT, because a gtest ASSERT cannot stand in a
// function that returns a value, so callers check for null themselves.
IDirectFBWindow* CreateOsdWindow(IDirectFBDisplayLayer* layer) {
    DFBWindowDescription wd;
    std::memset(&wd, 0, sizeof wd);
    // DirectFB reads only the fields whose flags are set. The position is flagged but not
    // assigned: the memset leaves it at 0, 0.
    wd.flags = static_cast<DFBWindowDescriptionFlags>(DWDESC_CAPS | DWDESC_WIDTH | DWDESC_HEIGHT |
                                                      DWDESC_PIXELFORMAT | DWDESC_POSX | DWDESC_POSY |
                                                      DWDESC_SURFACE_CAPS);
    wd.caps = DWCAPS_ALPHACHANNEL;
    wd.width = 960;
    wd.height = 540;
    wd.pixelformat = DSPF_ARGB;
    wd.surface_caps = DSCAPS_VIDEOONLY;
    IDirectFBWindow* window = nullptr;
    EXPECT_EQ(layer->CreateWindow(layer, &wd, &window), DFB_OK);
    return window;
}

TEST(DirectFBProbe, LayerWindowAndVideoSurfaces) {
    IDirectFB* dfb = testing_support::RequireDirectFB();
    ASSERT_NE(dfb, nullptr);
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
    ASSERT_NE(layer, nullptr);

    IDirectFBWindow* window = CreateOsdWindow(layer);
    ASSERT_NE(window, nullptr);
    IDirectFBSurface* ws = nullptr;
    ASSERT_EQ(window->GetSurface(window, &ws), DFB_OK);
    int w = 0, h = 0;
    // The description is only a request; the size and format are read back from the surface that
    // DirectFB made for it.
    ws->GetSize(ws, &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    DFBSurfacePixelFormat format;
    ws->GetPixelFormat(ws, &format);
    EXPECT_EQ(format, DSPF_ARGB);

    // Video-memory surfaces are what the graphics engine asks for.
    DFBSurfaceDescription sd;
    std::memset(&sd, 0, sizeof sd);
    sd.flags = static_cast<DFBSurfaceDescriptionFlags>(DSDESC_CAPS | DSDESC_WIDTH | DSDESC_HEIGHT |
                                                       DSDESC_PIXELFORMAT);
    sd.caps = DSCAPS_VIDEOONLY;
    sd.width = 64;
    sd.height = 32;
    sd.pixelformat = DSPF_ARGB;
    IDirectFBSurface* s = nullptr;
    ASSERT_EQ(dfb->CreateSurface(dfb, &sd, &s), DFB_OK);
    // SetColor takes red, green, blue and then alpha, while the pixel word has alpha on top: 0x11,
    // 0x22, 0x33, 0x44 reads back as 0x44112233. The first and last pixels show that the fill
    // reached both corners.
    s->SetColor(s, 0x11, 0x22, 0x33, 0x44);
    s->FillRectangle(s, 0, 0, 64, 32);
    EXPECT_EQ(ReadPixel(s, 0, 0), 0x44112233u);
    EXPECT_EQ(ReadPixel(s, 63, 31), 0x44112233u);

    // The window's surface is released before the window it came from.
    s->Release(s);
    ws->Release(ws);
    window->Release(window);
}

// The region of the panel's layer that was added last, with the regions before it.
struct Regions {
    // Taken once, when the object is made. To see a later state, make a new Regions.
    std::vector<sim::gcm::PanelRegionState> all = sim::gcm::PanelRegions();
    // Points into this object's own vector, so it must not be kept after the object is gone. Null
    // when the layer has no regions.
    const sim::gcm::PanelRegionState* Last() const { return all.empty() ? nullptr : &all.back(); }
};

// Splits an ARGB word into SetColor's order: 0x80102030 becomes red 0x10, green 0x20, blue 0x30,
// alpha 0x80. The rectangle is the size of the test windows. Nothing is flipped here; the caller
// does that.
void Fill(IDirectFBSurface* s, uint32_t colour) {
    s->SetColor(s, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
    s->FillRectangle(s, 0, 0, 960, 540);
}

// The panel's layer shows windows as hardware windows, in the panel's size and format: each window
// is a region that the display reads from the window's own buffer, so a flip is shown without a
// copy into the layer. A second window, moved, scaled and faded as the AV library's picture-in-
// picture background is, keeps a region of its own that follows it, beside the OSD's.
TEST(DirectFBProbe, WindowsAreShownFromTheirOwnBuffers) {
    ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
    ASSERT_NE(layer, nullptr);
    DFBDisplayLayerConfig config;
    ASSERT_EQ(layer->GetConfiguration(layer, &config), DFB_OK);
    EXPECT_EQ(config.width, 960);
    EXPECT_EQ(config.height, 540);
    EXPECT_EQ(config.pixelformat, DSPF_ARGB);
    // In this mode the layer has no single buffer into which windows are composed, which is what
    // the region checks below depend on.
    EXPECT_EQ(config.buffermode, DLBM_WINDOWS);
    IDirectFBScreen* screen = nullptr;
    ASSERT_EQ(layer->GetScreen(layer, &screen), DFB_OK);
    int w = 0, h = 0;
    screen->GetSize(screen, &w, &h);
    screen->Release(screen);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);

    // Counts are compared with this one, so regions that exist before the test do not matter. It
    // is also the index of the OSD's region once that is added.
    const size_t before = Regions().all.size();
    IDirectFBWindow* osd = CreateOsdWindow(layer);
    ASSERT_NE(osd, nullptr);
    // DirectFB creates windows with opacity 0, so a window stays invisible until this is raised.
    osd->SetOpacity(osd, 255);
    IDirectFBSurface* ws = nullptr;
    ASSERT_EQ(osd->GetSurface(osd, &ws), DFB_OK);
    // A window's region is set up at its first flip.
    Fill(ws, 0xFF000000u);
    ASSERT_EQ(ws->Flip(ws, nullptr, DSFLIP_NONE), DFB_OK);
    ASSERT_EQ(Regions().all.size(), before + 1);
    // Copied by value: the Regions object is a temporary and its vector is gone at the end of this
    // statement. The size check just before ensures that Last() is not null.
    const sim::gcm::PanelRegionState shown = *Regions().Last();
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(shown.width, 960);
    EXPECT_EQ(shown.height, 540);
    EXPECT_EQ(shown.opacity, 255);
    // From here on this follows the OSD region's update count. Each OSD flip must add exactly one,
    // whatever the other window does in between.
    long updates = shown.updates;
    for (uint32_t colour : {0x80102030u, 0xFF405060u}) {
        Fill(ws, colour);
        ASSERT_EQ(ws->Flip(ws, nullptr, DSFLIP_NONE), DFB_OK);
        EXPECT_EQ(Regions().Last()->updates, ++updates);
        // Read after the flip, at two opposite corners, for a half-transparent colour and an
        // opaque one: the alpha has to survive as well.
        EXPECT_EQ(ReadPixel(ws, 0, 0), colour);
        EXPECT_EQ(ReadPixel(ws, 959, 539), colour);
    }

    DFBWindowDescription wd;
    std::memset(&wd, 0, sizeof wd);
    wd.flags = static_cast<DFBWindowDescriptionFlags>(DWDESC_CAPS | DWDESC_WIDTH | DWDESC_HEIGHT | DWDESC_POSX |
                                                      DWDESC_POSY | DWDESC_OPTIONS);
    wd.caps = DWCAPS_ALPHACHANNEL;
    wd.width = 960;
    wd.height = 540;
    // With DWOP_SCALE a window keeps its surface when its bounds change and the picture is scaled
    // to fit, so the smaller bounds set below do not need a new buffer.
    wd.options = static_cast<DFBWindowOptions>(DWOP_ALPHACHANNEL | DWOP_SCALE);
    IDirectFBWindow* pip = nullptr;
    ASSERT_EQ(layer->CreateWindow(layer, &wd, &pip), DFB_OK);
    IDirectFBSurface* ps = nullptr;
    ASSERT_EQ(pip->GetSurface(pip, &ps), DFB_OK);
    pip->RaiseToTop(pip);
    ps->Clear(ps, 0, 0, 0, 255);
    ASSERT_EQ(ps->Flip(ps, nullptr, DSFLIP_NONE), DFB_OK);
    // The region exists from the first flip on, even though the window's opacity has not been
    // raised yet.
    ASSERT_EQ(Regions().all.size(), before + 2);
    pip->SetOpacity(pip, 255);
    ASSERT_EQ(pip->MoveTo(pip, 600, 300), DFB_OK);
    ASSERT_EQ(ps->Flip(ps, nullptr, DSFLIP_NONE), DFB_OK);
    const sim::gcm::PanelRegionState moved = *Regions().Last();
    EXPECT_EQ(moved.x, 600);
    EXPECT_EQ(moved.y, 300);
    EXPECT_EQ(moved.opacity, 255);
    // As the AV library places it, and hides it.
    ASSERT_EQ(pip->SetBounds(pip, 40, 40, 320, 180), DFB_OK);
    // The window now has a third of its former width and height (960 / 3 = 320, 540 / 3 = 180),
    // while drawing still goes to the same surface.
    ASSERT_EQ(ps->Flip(ps, nullptr, DSFLIP_NONE), DFB_OK);
    pip->SetOpacity(pip, 0);
    // Read without another flip: hiding a window has to reach its region at once, as nothing may
    // be drawn to it afterwards.
    EXPECT_EQ(Regions().Last()->opacity, 0);
    // The OSD is still shown, and flips on.
    Fill(ws, 0xFF00FF00u);
    ASSERT_EQ(ws->Flip(ws, nullptr, DSFLIP_NONE), DFB_OK);
    // Last() is now the second window's region, so the OSD's is taken by its index. Its count goes
    // on from the loop above, which shows that the second window's flips were not counted here.
    EXPECT_EQ(Regions().all[before].updates, ++updates);
    EXPECT_EQ(ReadPixel(ws, 480, 270), 0xFF00FF00u);

    ps->Release(ps);
    pip->Release(pip);
    // A region goes with its window: releasing the second window leaves the OSD's region in place,
    // and releasing the OSD brings the count back to where it began.
    EXPECT_EQ(Regions().all.size(), before + 1);
    ws->Release(ws);
    osd->Release(osd);
    EXPECT_EQ(Regions().all.size(), before);
}

TEST(DirectFBProbe, UserAndKeyEventsReadBackFromWindowBuffer) {
    ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
    IDirectFBWindow* window = CreateOsdWindow(GCM_GetDisplayLayer(960, 540, DSPF_ARGB));
    ASSERT_NE(window, nullptr);
    IDirectFBEventBuffer* events = nullptr;
    ASSERT_EQ(window->CreateEventBuffer(window, &events), DFB_OK);
    // Drops whatever is already queued for the window, so that the test starts from an empty
    // buffer.
    events->Reset(events);

    DFBEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.user.clazz = DFEC_USER;
    ev.user.type = 7;
    // Only the address matters. It has to come back unchanged, since a user event carries a
    // pointer and not the data behind it.
    static int payload;
    ev.user.data = &payload;
    ASSERT_EQ(events->PostEvent(events, &ev), DFB_OK);
    // DFBEvent is a union, so it is cleared before reuse; otherwise bytes of the user event would
    // remain in the window event.
    std::memset(&ev, 0, sizeof ev);
    ev.window.clazz = DFEC_WINDOW;
    ev.window.type = DWET_KEYDOWN;
    ev.window.key_code = 42;
    ASSERT_EQ(events->PostEvent(events, &ev), DFB_OK);

    bool sawUser = false, sawKey = false;
    // Waits up to one second for an event and then drains the buffer. Other events are skipped,
    // and if one of the two is missing the wait times out and ends the loop, so the test fails
    // instead of hanging.
    while (events->WaitForEventWithTimeout(events, 1, 0) == DFB_OK) {
        while (events->GetEvent(events, &ev) == DFB_OK) {
            // The class is checked first, because it tells which member of the union is valid.
            if (ev.clazz == DFEC_USER && ev.user.type == 7 && ev.user.data == &payload)
                sawUser = true;
            if (ev.clazz == DFEC_WINDOW && ev.window.type == DWET_KEYDOWN && ev.window.key_code == 42)
                sawKey = true;
        }
        if (sawUser && sawKey)
            break;
    }
    EXPECT_TRUE(sawUser);
    EXPECT_TRUE(sawKey);
    events->Release(events);
    window->Release(window);
}

// Saves a surface whose left half is opaque orange and whose right half is clear, then reads the
// file back with libpng itself, so that channel order and alpha are checked independently of the
// code that wrote them.
TEST(DirectFBProbe, SurfaceSavesAsPng) {
    IDirectFB* dfb = testing_support::RequireDirectFB();
    ASSERT_NE(dfb, nullptr);
    DFBSurfaceDescription sd;
    std::memset(&sd, 0, sizeof sd);
    sd.flags = static_cast<DFBSurfaceDescriptionFlags>(DSDESC_WIDTH | DSDESC_HEIGHT | DSDESC_PIXELFORMAT);
    sd.width = 4;
    sd.height = 2;
    sd.pixelformat = DSPF_ARGB;
    IDirectFBSurface* s = nullptr;
    ASSERT_EQ(dfb->CreateSurface(dfb, &sd, &s), DFB_OK);
    // Clears all four columns to transparent first; the fill then covers only the two on the left.
    s->Clear(s, 0, 0, 0, 0);
    s->SetColor(s, 0xFF, 0x80, 0x00, 0xFF);
    s->FillRectangle(s, 0, 0, 2, 2);

    testing_support::TempDir dir;
    const std::string path = dir.file("card.png");
    ASSERT_TRUE(sim::SaveSurfacePng(path, s));
    s->Release(s);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set between the two calls on purpose: the first fills in the format found in the file, and
    // the second converts to the one asked for here.
    image.format = PNG_FORMAT_RGBA;
    // Four columns, two rows and four bytes a pixel. The row stride of 0 passed below means rows
    // packed without gaps, which matches this size.
    unsigned char pixels[4 * 2 * 4];
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels, 0, nullptr));
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 2u);
    // Bytes in RGBA order, where the surface holds the same pixel as the ARGB word 0xFFFF8000.
    const unsigned char left[4] = {0xFF, 0x80, 0x00, 0xFF};
    EXPECT_EQ(std::memcmp(pixels, left, 4), 0);
    // Third pixel of the first row, fourth byte: index 2 * 4 + 3 = 11, its alpha.
    EXPECT_EQ(pixels[2 * 4 + 3], 0); // right half stayed transparent
    // Without pixels the save must report failure. It comes last because it uses the path of the
    // file that was just read.
    EXPECT_FALSE(sim::SavePng(path, nullptr, 4, 2, 16));
}

} // namespace
