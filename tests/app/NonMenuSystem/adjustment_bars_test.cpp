// The in-place adjusters of one option on the binding stand-in: slider, number and choice steppers.
#include "tests/app/NonMenuSystem/overlays_fixture.h"

// The leaving test gives this class's JqClass to a bar as its previous state and later casts the
// focused widget to it. The table stands at global scope because it names the class with its
// namespace.
JQ_CLASS_TABLE(binding_test::OpenedScreen, "binding_test::OpenedScreen")

namespace binding_test {
namespace {

using namespace NonMenuSystem;

constexpr int32_t kVolume = 0x02000004;
constexpr int32_t kDynamicVolume = 0x02000006; // Off, Low, High

// The tests open an adjuster for one option id, send key codes to it, and then compare what it
// shows with what the wrapper holds. Reopened() takes whatever has the focus and casts it, so
// callers must check the result for null.
class AdjustmentBarsTest : public OverlaysTest {
protected:
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    static int32_t Int(XString s) { return SkinBin::Wrapper::String2Int(s); }
    OpenedScreen* Reopened() { return JqCast<OpenedScreen>(n_->OnGetFocus()); }
};

// Starting one below the maximum lets a single press reach the limit: 99 becomes 100, and the next
// press leaves it at 100.
TEST_F(AdjustmentBarsTest, SliderShowsTheIndexWritesAtOnceAndKeepsItsLimit) {
    W()->OnSetVolume(99);
    auto* bar = Open<AdjustmentBar>(kVolume);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Int(bar->value.OnGetString()), 99);
    EXPECT_EQ(bar->slider.OnGetMax(), 100);
    bar->HandleEvent(Key(7));
    EXPECT_EQ(W()->GetVolume(), 100);
    Wait(5000);
    bar->HandleEvent(Key(7)); // at the maximum: kept, written again, the time-out restarts
    EXPECT_EQ(W()->GetVolume(), 100);
    EXPECT_EQ(Int(bar->value.OnGetString()), 100);
    // By now 10000 ms have passed since the first key but 5000 ms since the second, so the bar is
    // still open only if the key at the limit restarted the time-out.
    Wait(5000);
    EXPECT_NE(bar->OwnerGroup(), nullptr) << "restarted by the key at the limit";
    // One step down gives 99 at once, so the press at the limit left no hidden surplus to work off
    // first.
    bar->HandleEvent(Key(6));
    EXPECT_EQ(W()->GetVolume(), 99);
}

TEST_F(AdjustmentBarsTest, LeavingReopensThePreviousScreenWithTheClosingKey) {
    // Each row gives the closing key, the mode the bar was opened with, the key code the reopened
    // screen must receive, and its open mode. Keys 4 and 5 are handed on as they are, while 1 and
    // 41 arrive as code 0. An open mode of 0 becomes MSG_FROM_NONMENUSYSTEM, and the other modes
    // pass through unchanged.
    struct Case {
        int32_t key, mode, replayed, openMode;
    } cases[] = {
        {5, Constants::MSG_FROM_MENUSYSTEM, 5, Constants::MSG_FROM_MENUSYSTEM},
        {4, 0, 4, Constants::MSG_FROM_NONMENUSYSTEM},
        {1, Constants::MSG_FROM_QUICKMENU, 0, Constants::MSG_FROM_QUICKMENU},
        {41, 0, 0, Constants::MSG_FROM_NONMENUSYSTEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this clearing, a widget left by the case before could hold the focus that
        // Reopened() reads.
        n_->ClearAll();
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
        auto* bar = Open<NoSliderAdjustmentBar>(kVolume, c.mode);
        ASSERT_NE(bar, nullptr);
        // The previous state has to be set before the key is sent, as the key is what makes the
        // bar leave.
        bar->OnSetPrevState(&OpenedScreen::JqClass);
        EXPECT_EQ(bar->HandleEvent(Key(c.key)), bar);
        Pass();
        EXPECT_EQ(bar->OwnerGroup(), nullptr);
        OpenedScreen* page = Reopened();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->param, nullptr);
        auto* key = JqCast<Core::KeyEvent>(page->param->PendingKey);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Code, c.replayed);
        EXPECT_TRUE(key->Down);
        EXPECT_EQ(page->param->OpenMode, c.openMode);
        page->Close();
    }
}

TEST_F(AdjustmentBarsTest, NumberStepperArrowsFollowTheLimits) {
    // This bar is created but never opened on an option, so the limits tested are its own, 0 to
    // 10: -3 is shown as 0 and 12 as 10. An arrow is hidden at the limit it points to.
    auto* bar = JqNew<NoSliderAdjustmentBar>();
    struct Case {
        int32_t set, shown;
        bool left, right;
    } cases[] = {{0, 0, false, true}, {-3, 0, false, true}, {5, 5, true, true}, {10, 10, true, false}, {12, 10, true, false}};
    for (const Case& c : cases) {
        bar->OnSetValue(c.set);
        EXPECT_EQ(bar->OnGetValue(), c.shown) << c.set;
        EXPECT_EQ(bar->leftArrow.OnGetVisible(), c.left) << c.set;
        EXPECT_EQ(bar->rightArrow.OnGetVisible(), c.right) << c.set;
        EXPECT_EQ(Int(bar->OnGetValueString()), c.shown);
    }
}

// Unlike the number stepper, this one has no end: from index 2 of three choices, key 7 goes to 0
// and key 6 goes back to 2. Both arrows can therefore stay useful at an end, and the left one is
// checked there.
TEST_F(AdjustmentBarsTest, ChoiceStepperWrapsBothWaysAndWrites) {
    W()->OnSetDynamicVolume(2);
    auto* toggle = Open<ToggleOptionOverlay>(kDynamicVolume);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->ChoiceCount(), 3);
    EXPECT_EQ(toggle->Index(), 2);
    EXPECT_TRUE(toggle->leftArrow.OnGetVisible());
    toggle->HandleEvent(Key(7));
    EXPECT_EQ(toggle->Index(), 0);
    EXPECT_EQ(W()->OnGetDynamicVolume(), 0);
    toggle->HandleEvent(Key(6));
    EXPECT_EQ(toggle->Index(), 2);
    EXPECT_EQ(W()->OnGetDynamicVolume(), 2);
    toggle->OnSetToggleDecreaseKey(0); // a key code of 0 is no key
    EXPECT_EQ(toggle->HandleEvent(Key(0)), nullptr);
    // An option the database does not know: nothing to step, nothing written.
    auto* unknown = Open<ToggleOptionOverlay>(0x7F000001);
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->leftArrow.OnGetVisible());
    // ToggleOption is called directly, past the key handling, to show that with no choices the
    // index stays at 0.
    unknown->ToggleOption(false);
    EXPECT_EQ(unknown->Index(), 0);
}

} // namespace
} // namespace binding_test
