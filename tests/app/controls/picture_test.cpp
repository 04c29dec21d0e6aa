// A form with a button, a check box, a spinner and a slider drawn on the set's panel with
// the generated bitmaps, saved as PNG in the build folder and checked around the focus frame.
#include <sys/stat.h>

#include "app/Resources/Bitmaps.h"
#include "app/Controls/ButtonSpinner.h"
#include "app/Controls/Cursor.h"
#include "app/Controls/Progress.h"
#include "kit/runtime/jqresource.h"
#include "platform/sim/png_dump.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;

constexpr uint32_t kFocusYellow = 0xFFFFC000; // the focus shape's colour
constexpr XColor kFace{0x30, 0x40, 0x50, 255};

Resources::Bitmap* Load(const XResourceVariant& b) {
    return JqLoadResource<Resources::Bitmap>(&b);
}

class Picture : public ControlsTest {};

TEST_F(Picture, FormWithButtonCheckBoxSpinnerAndSlider) {
    root->Initialize(960, 540);
    auto* frame = JqNew<Cursor::FocusFrame>();
    frame->OnSetFrameBitmap(Load(Bitmaps::ChBrowserCursor)); // 30 x 30: cells of 10
    frame->OnSetBorderWidth(10);

    auto* button = JqNew<Button::Button>();
    button->OnSetBounds(XRect{100, 100, 300, 140});
    auto* box = JqNew<Button::CheckBox>();
    box->OnSetBounds(XRect{100, 170, 140, 210});
    box->OnSetChecked_Bitmap(Load(Bitmaps::CheckBoxCheck));
    box->OnSetUnCheck_Bitmap(Load(Bitmaps::CheckBox));
    box->OnSetIsChecked(true);
    auto* spinner = JqNew<Button::NumberSpinner>();
    spinner->OnSetBounds(XRect{100, 240, 300, 280});
    spinner->OnSetCurrent(42);
    auto* slider = JqNew<Progress::Progress>();
    slider->OnSetBounds(XRect{100, 310, 286, 330});
    slider->OnSetBgImageBitmap(Load(Bitmaps::SliderBgFrame));
    slider->OnSetIndicatorImageBitmap(Load(Bitmaps::SliderIndicator));
    slider->IndicatorImageView()->OnSetAutoSize(true);
    slider->OnSetValue(60);
    for (Button::ButtonClass* b : std::initializer_list<Button::ButtonClass*>{button, box, spinner}) {
        b->OnSetNonfocused_BackgroundColor(kFace);
        b->OnSetFocused_BackgroundColor(kFace);
        b->OnSetFocusFrame(frame);
        form->Add(b, 0);
    }
    form->Add(slider, 0);
    form->Add(frame, 0);
    form->OnSetFocus(button);
    Settle();
    root->Update();

    Graphics::Canvas* screen = root->ScreenCanvas();
    const std::string path = std::string(CONTROLS_PICTURE_DIR) + "/controls_picture.png";
    ASSERT_TRUE(sim::SaveSurfacePng(path, screen->GetBitmap()->Surface));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);

    // The frame lies 10 pixels around the button: its outer band is the focus colour with a
    // dark line inside it, the rest of the border band is clear, the button keeps its face.
    EXPECT_EQ(frame->OnGetBounds(), (XRect{90, 90, 310, 150}));
    struct Probe {
        int x, y;
        uint32_t argb;
    };
    const Probe probes[] = {
        {90, 90, kFocusYellow},
        {200, 90, kFocusYellow},
        {309, 149, kFocusYellow},
        {90, 120, kFocusYellow},
        {92, 120, kFocusYellow},
        {93, 120, 0xA0000000},
        {94, 120, 0},
        {200, 93, 0xA0000000},
        {200, 95, 0},
        {306, 120, 0xA0000000},
        {305, 120, 0},
        {89, 120, 0},
        {310, 120, 0},
        {200, 120, 0xFF304050},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(screen, p.x, p.y), p.argb) << p.x << "," << p.y;

    // The focus moves to the spinner: the frame follows, the button keeps no frame.
    form->OnSetFocus(spinner);
    Settle();
    root->Update();
    EXPECT_EQ(At(screen, 90, 120), 0u);
    EXPECT_EQ(At(screen, 90, 260), kFocusYellow);
    EXPECT_EQ(At(screen, 118, 196), 0xFF30D030u); // the check mark, centred in the box
}

} // namespace
