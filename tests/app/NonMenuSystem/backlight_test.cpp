// The backlight curve dialog over the binding's eleven curve points and the light sensor.
#include "app/Resources/Bitmaps.h"
#include "app/NonMenuSystem/Backlight.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_sim.h"
#include "kit/units/Resources/Bitmap.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

#include <array>

namespace binding_test {
namespace {

using NonMenuSystem::BacklightAdjustmentProDialog;
namespace K = Core::KeyCode;
using Levels = std::array<int32_t, BacklightAdjustmentProDialog::kLevels>;

// The tests set a known curve and sensor reading, open the dialog and drive it with keys. The
// dialog starts by watching the sensor; Ok switches to adjusting, where sliders and buttons take
// the focus. Stored() reads the curve from the binding and Shown() reads it from the sliders, so
// comparing the two shows whether a change reached both. Curve and reading must be set before the
// dialog opens, which is why OpenWith does all three steps.
class BacklightTest : public DialogTest {
protected:
    // The curve 0, 10, ... 100 and a sensor reading, then the dialog in watching mode.
    BacklightAdjustmentProDialog* OpenWith(int32_t reading) {
        for (int32_t i = 0; i < BacklightAdjustmentProDialog::kLevels; ++i)
            MainApp::TheWrapper()->SetBacklightAdjustment(i, 10 * i);
        sim::hgl::SetValue("LightSensor", reading);
        auto* d = Open<BacklightAdjustmentProDialog>();
        EXPECT_NE(d, nullptr);
        return d;
    }
    static Levels Stored() {
        Levels l{};
        for (int32_t i = 0; i < BacklightAdjustmentProDialog::kLevels; ++i)
            l[i] = MainApp::TheWrapper()->GetBacklightAdjustment(i);
        return l;
    }
    static Levels Shown(BacklightAdjustmentProDialog* d) {
        Levels l{};
        for (int32_t i = 0; i < BacklightAdjustmentProDialog::kLevels; ++i)
            l[i] = d->Slider(i)->OnGetValue();
        return l;
    }
    // Sends the key in separate presses, so a count of 50 means fifty single steps of a level or
    // fifty focus moves.
    static void Repeat(BacklightAdjustmentProDialog* d, int32_t key, int n) {
        for (int i = 0; i < n; ++i)
            Press(d, {key});
    }
};

TEST_F(BacklightTest, MovingALevelKeepsTheCurveNonDecreasing) {
    struct Case {
        int32_t slider;
        int32_t key;
        int presses;
        Levels expect;
    };
    // Raising level 3 from 30 by 50 gives 80 and lifts levels 4 to 7, which were lower, to 80 as
    // well. Lowering level 8 from 80 to 30 pulls levels 4 to 7 down in the same way. Level 10 at
    // 100 and level 0 at 0 cannot go further, and sixty steps down from 50 stop at 0.
    const Case cases[] = {
        {3, K::Up, 50, {0, 10, 20, 80, 80, 80, 80, 80, 80, 90, 100}},
        {8, K::Down, 50, {0, 10, 20, 30, 30, 30, 30, 30, 30, 90, 100}},
        {10, K::Up, 5, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {0, K::Down, 3, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {5, K::Down, 60, {0, 0, 0, 0, 0, 0, 60, 70, 80, 90, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // A reading of 0 makes adjusting start at slider 0, so c.slider presses of Right land
        // exactly on the slider under test.
        BacklightAdjustmentProDialog* d = OpenWith(0);
        Press(d, {K::Ok});
        ASSERT_TRUE(d->OnGetInAdjusting());
        ASSERT_EQ(d->OnGetFocus(), d->Slider(0));
        Repeat(d, K::Right, c.slider);
        ASSERT_EQ(d->OnGetFocus(), d->Slider(c.slider));
        Repeat(d, c.key, c.presses);
        EXPECT_EQ(Stored(), c.expect);
        EXPECT_EQ(Shown(d), c.expect);
        EXPECT_EQ(Ascii(d->LevelText()->OnGetString()), std::to_string(c.expect[c.slider]));
        // Points lie 26 pixels apart, and the height is turned over because Y grows downwards. A
        // level of 100 sits at the margin, 0 sits 130 pixels below it, and 30 gives (100 - 30) *
        // 13 / 10 = 91. The neighbours that were pulled along must move on the graph too.
        for (int32_t k = 0; k < BacklightAdjustmentProDialog::kLevels; ++k)
            EXPECT_EQ(d->Curve()->GetPoint(k),
                      (XPoint{BacklightAdjustmentProDialog::kCurveMargin + 26 * k,
                              BacklightAdjustmentProDialog::kCurveMargin + (100 - c.expect[k]) * 13 / 10}));
        // Key 41 closes the dialog, so the next case opens a new one on a freshly written curve.
        Press(d, {41});
        EXPECT_EQ(ShownClass(&BacklightAdjustmentProDialog::JqClass), nullptr);
    }
}

// The curve 0 to 100 reaches every edge of the graph: each point's mark, centred on it, is drawn
// whole inside the curve's box.
TEST_F(BacklightTest, EveryPointMarkLiesInsideTheCurve) {
    BacklightAdjustmentProDialog* d = OpenWith(0);
    // GetPoint is relative to the curve itself, so just the width and height of these bounds are
    // used below, not their position.
    const XRect box = d->Curve()->OnGetBounds();
    const XPoint mark = JqLoadResource<Resources::Bitmap>(&Bitmaps::Point)->OnGetSize();
    for (int32_t k = 0; k < BacklightAdjustmentProDialog::kLevels; ++k) {
        // The mark's top left corner is half its size back from the point. Its far edge may equal
        // the width or height of the box, as that edge is no longer part of the mark.
        const XPoint p = d->Curve()->GetPoint(k), at{p.X - mark.X / 2, p.Y - mark.Y / 2};
        EXPECT_TRUE(at.X >= 0 && at.Y >= 0 && at.X + mark.X <= JqGetRectW(box) &&
                    at.Y + mark.Y <= JqGetRectH(box))
            << "level " << k << " at " << p.X << "," << p.Y;
    }
}

TEST_F(BacklightTest, AdjustingStartsAtTheLevelNearestTheAmbientLight) {
    struct Case {
        int32_t reading;
        int32_t ambient;
        int32_t slider;
    };
    // Readings above the sensor's range count as its top, not as a level past the last.
    const Case cases[] = {{0, 0, 0}, {44, 4, 0}, {56, 5, 1}, {1023, 100, 10}, {972, 95, 10}, {4000, 100, 10},
                          {-5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        BacklightAdjustmentProDialog* d = OpenWith(c.reading);
        EXPECT_EQ(d->AmbientLevel(), c.ambient);
        EXPECT_EQ(d->AmbientMeter()->OnGetValue(), c.ambient);
        Press(d, {K::Ok});
        EXPECT_EQ(d->OnGetFocus(), d->Slider(c.slider));
        // The dialog is still adjusting here and would otherwise remain on screen when the next
        // case opens its own.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

TEST_F(BacklightTest, WatchingPollsTheSensorAndTakesNoArrows) {
    BacklightAdjustmentProDialog* d = OpenWith(0);
    EXPECT_FALSE(d->Slider(0)->OnGetVisible());
    EXPECT_FALSE(d->CancelButton()->OnGetVisible());
    Press(d, {K::Up, K::Right, K::Down, K::Left});
    EXPECT_EQ(Stored(), (Levels{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(d->OnGetFocus(), nullptr);
    sim::hgl::SetValue("LightSensor", 512);
    // The sensor is polled every 1500 ms: at 1400 ms the old value still stands, and 100 ms later
    // 512 is read as 512 * 100 / 1023 = 50.
    Wait(1400);
    EXPECT_EQ(d->AmbientLevel(), 0);
    Wait(100);
    EXPECT_EQ(d->AmbientLevel(), 50);
    sim::hgl::SetValue("LightSensor", 1023);
    Wait(1500);
    EXPECT_EQ(d->AmbientLevel(), 100) << "the reading repeats while watching";
    Press(d, {K::Ok});
    EXPECT_TRUE(d->Slider(10)->OnGetVisible());
    sim::hgl::SetValue("LightSensor", 0);
    // Two polling periods pass with the sensor at 0, so a timer still running would have changed
    // the level.
    Wait(3000);
    EXPECT_EQ(d->AmbientLevel(), 100) << "no reading while adjusting";
}

// In adjusting, Right and Left run round a ring made of the eleven sliders and one stop for the
// buttons. Up and Down choose between Cancel and Reset while a button has the focus, and the ring
// later returns to the button used last.
TEST_F(BacklightTest, ButtonsTakeTheFocusFromTheEndsAndCancelWritesBackOnlyWhatChanged) {
    BacklightAdjustmentProDialog* d = OpenWith(1023);
    Press(d, {K::Ok});
    ASSERT_EQ(d->OnGetFocus(), d->Slider(10));
    Press(d, {K::Right});
    EXPECT_EQ(d->OnGetFocus(), d->CancelButton());
    Press(d, {K::Down});
    EXPECT_EQ(d->OnGetFocus(), d->ResetButton());
    Press(d, {K::Right});
    EXPECT_EQ(d->OnGetFocus(), d->Slider(0)) << "from the last button to the first level";
    Press(d, {K::Left});
    EXPECT_EQ(d->OnGetFocus(), d->ResetButton()) << "the last button is remembered";
    Press(d, {K::Left});
    EXPECT_EQ(d->OnGetFocus(), d->Slider(10));
    // Right reaches the remembered Reset button and Up moves to Cancel, which is now the one
    // remembered for the steps below.
    Press(d, {K::Right, K::Up});
    EXPECT_EQ(d->OnGetFocus(), d->CancelButton());

    // Two levels changed, then Cancel.
    Press(d, {K::Right, K::Right}); // slider 1
    ASSERT_EQ(d->OnGetFocus(), d->Slider(1));
    // Level 1 rises from 10 to 25 and passes level 2 at 20, which is lifted to 25. Level 3 at 30
    // is not touched, so exactly two levels differ from the saved curve.
    Repeat(d, K::Up, 15); // 25: level 2 follows
    EXPECT_EQ(Stored()[2], 25);
    Press(d, {K::Left, K::Left}); // the last button (Cancel) again
    ASSERT_EQ(d->OnGetFocus(), d->CancelButton());
    // The fifteen steps above wrote records of their own, so the call list is emptied to count
    // just those made by Cancel.
    sim::ClearCalls();
    Press(d, {K::Ok});
    EXPECT_EQ(Stored(), (Levels{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(Shown(d), Stored());
    EXPECT_EQ(Calls("HGL_SetExtOemPropertyRecord").size(), 2u) << "only the two levels that changed";
    EXPECT_TRUE(d->OnGetInAdjusting()) << "Cancel keeps adjusting";

    // Reset brings the factory curve.
    Press(d, {K::Down, K::Ok});
    EXPECT_EQ(Shown(d), Stored());
    EXPECT_EQ(ShownClass(&BacklightAdjustmentProDialog::JqClass), d);

    // Leaving adjusting makes the present levels the ones Cancel restores.
    Press(d, {K::Right});
    ASSERT_EQ(d->OnGetFocus(), d->Slider(0));
    Repeat(d, K::Up, 7);
    // Ok on a slider ends adjusting, whereas on Cancel and Reset it runs the button and the dialog
    // stays.
    Press(d, {K::Ok});
    EXPECT_FALSE(d->OnGetInAdjusting());
    EXPECT_EQ(d->SavedLevel(0), d->Slider(0)->OnGetValue());
}

} // namespace
} // namespace binding_test
