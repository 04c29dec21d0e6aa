// Buttons: the state table, the shared decorations, frame versus image backgrounds, the
// layout, icon buttons and the check box (a disabled control never fires OnActivate).
#include "app/Controls/Button.h"
#include "app/Controls/Cursor.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;
using Core::KeyCode::Ok;

// The alpha carries the state number plus 10, so one background colour is enough to tell which
// state a button last applied.
constexpr XColor kC0{0, 0, 0, 10}, kC1{0, 0, 0, 11}, kC2{0, 0, 0, 12}, kC3{0, 0, 0, 13};

class ButtonTest : public ControlsTest {
protected:
    // A button with a distinct background colour per state (alpha = 10 + state).
    template <class T = Button::Button> T* Make(Core::Group* owner, XRect bounds = {10, 10, 110, 40}) {
        auto* b = JqNew<T>();
        b->OnSetDisabled_BackgroundColor(kC0);
        b->OnSetNonfocused_BackgroundColor(kC1);
        b->OnSetDefault_BackgroundColor(kC2);
        b->OnSetFocused_BackgroundColor(kC3);
        b->OnSetBounds(bounds);
        owner->Add(b, 0);
        return b;
    }
    // Gives 0 for disabled, 1 for nonfocused, 2 for default and 3 for focused. It works only for
    // buttons from Make, and only after the posted refresh has run, hence the Settle calls before
    // it.
    static int State(Button::ButtonClass* b) { return b->OnGetBackgroundColor().Alpha - 10; }
};

TEST_F(ButtonTest, StateTable) {
    auto* a = Make(form);
    auto* b = Make(form);
    // Being the default button is not enough for state 2. The form has the focus and its current
    // item is a, so b stays at 1.
    b->OnSetIsDefault(true);
    form->OnSetFocus(a);
    Settle();
    EXPECT_EQ(State(a), 3);
    EXPECT_EQ(State(b), 1);

    // A default button that is the current item of an unfocused group shows 2, and 3 as
    // soon as the group gets the focus.
    auto* group = JqNew<Primitives::KeyRoutingForm>();
    form->Add(group, 0);
    auto* d = Make(group);
    d->OnSetIsDefault(true);
    group->OnSetFocus(d);
    Settle();
    EXPECT_EQ(State(d), 2);
    form->OnSetFocus(group);
    Settle();
    EXPECT_EQ(State(d), 3);

    // Disabled shows 0, but a focused button shows 3 all the same.
    d->OnSetIsDisabled(true);
    Settle();
    EXPECT_EQ(State(d), 3);
    form->OnSetFocus(a);
    Settle();
    EXPECT_EQ(State(d), 0);
    b->OnSetIsDisabled(true);
    Settle();
    EXPECT_EQ(State(b), 0);
}

TEST_F(ButtonTest, StatesApplyAllTheirFields) {
    auto* b = Make(form);
    Resources::Bitmap* bitmaps[4] = {Solid(30, 30, kRed), Solid(30, 30, kGreen), Solid(30, 30, kBlue),
                                     Solid(30, 30, kWhite)};
    b->OnSetDisabled_Bitmap(bitmaps[0]);
    b->OnSetNonfocused_Bitmap(bitmaps[1]);
    b->OnSetDefault_Bitmap(bitmaps[2]);
    b->OnSetFocused_Bitmap(bitmaps[3]);
    b->OnSetFocused_TextColor(kRedColor);
    // The state is passed in directly, so neither focus nor a signal pass is involved. State 3
    // comes last, which is why the caption must be red afterwards and why the ignored state 7 must
    // leave bitmaps[3] in place.
    for (uint16_t s = 0; s < 4; ++s) {
        b->RefreshCtrlState(s);
        EXPECT_EQ(b->OnGetBackgroundBitmap(), bitmaps[s]) << s;
        EXPECT_EQ(b->FrameView()->OnGetBitmap(), bitmaps[s]) << s;
    }
    EXPECT_EQ(b->CaptionView()->OnGetColor(), kRedColor);
    b->RefreshCtrlState(7); // any other state changes nothing
    EXPECT_EQ(b->OnGetBackgroundBitmap(), bitmaps[3]);
}

TEST_F(ButtonTest, FrameOrImageByTheFrameSize) {
    auto* b = Make(form);
    // The two bitmaps differ in width only: 90 by 30 goes to the frame view and 100 by 30 to the
    // image view. Setting one does not empty the other view; only null clears both.
    Resources::Bitmap* framed = Solid(90, 30, kRed);
    Resources::Bitmap* image = Solid(100, 30, kGreen);
    b->OnSetBackgroundBitmap(framed);
    EXPECT_EQ(b->FrameView()->OnGetBitmap(), framed);
    EXPECT_EQ(b->ImageView()->OnGetBitmap(), nullptr);
    b->OnSetBackgroundBitmap(image);
    EXPECT_EQ(b->ImageView()->OnGetBitmap(), image);
    // The frame view's own bitmap again stays with the frame view alone.
    b->OnSetBackgroundBitmap(framed);
    EXPECT_EQ(b->ImageView()->OnGetBitmap(), image);
    b->OnSetBackgroundBitmap(nullptr);
    EXPECT_EQ(b->FrameView()->OnGetBitmap(), nullptr);
    EXPECT_EQ(b->ImageView()->OnGetBitmap(), nullptr);
}

TEST_F(ButtonTest, FourFrameStateBitmapPicksItsFrame) {
    auto* b = Make(form);
    b->OnSetUseBgImageFrame(true);
    // The bitmap is 30 by 120 with frames of 30 by 30, which makes four frames. Their order is not
    // the order of the states: disabled (0) is frame 2, default (2) is frame 3 and focused (3) is
    // frame 0.
    Resources::Bitmap* states = Solid(30, 120, kRed, 30, 30); // focused, normal, disabled, selected
    // All four states share one bitmap, so a change of state can show only in the frame number.
    for (auto setter :
         {&Button::ButtonClass::OnSetDisabled_Bitmap, &Button::ButtonClass::OnSetNonfocused_Bitmap,
          &Button::ButtonClass::OnSetDefault_Bitmap, &Button::ButtonClass::OnSetFocused_Bitmap})
        (b->*setter)(states);
    const int32_t expected[4] = {2, 1, 3, 0};
    for (uint16_t s = 0; s < 4; ++s) {
        b->RefreshCtrlState(s);
        EXPECT_EQ(b->FrameView()->OnGetFrameNumber(), expected[s]) << s;
    }
}

TEST_F(ButtonTest, LayoutFillsTheButtonAndInsetsTheColourInAFrame) {
    auto* b = Make(form, XRect{0, 0, 120, 40});
    b->OnSetNonfocused_Bitmap(Solid(30, 30, kRed));
    Settle();
    EXPECT_EQ(b->ImageView()->OnGetBounds(), (XRect{0, 0, 120, 40}));
    EXPECT_EQ(b->FrameView()->OnGetBounds(), (XRect{0, 0, 120, 40}));
    EXPECT_EQ(b->CaptionView()->OnGetBounds(), (XRect{0, 0, 120, 40}));
    // With a framed bitmap the colour sits 10 inside each edge, so 120 by 40 becomes 10,10 to
    // 110,30. The views' boxes are relative to the button, not to the form.
    EXPECT_EQ(b->RectangleView()->OnGetBounds(), (XRect{10, 10, 110, 30}));

    b->OnSetTextGap(12);
    b->OnSetTextAlignH(0);
    // The new gap and alignment are checked after a posted refresh. The gap moves only the left
    // edge, and only for alignment 0: X1 is 12 here and returns to 0 with alignment 2.
    b->PostRefresh();
    Settle();
    EXPECT_EQ(b->CaptionView()->OnGetBounds().X1, 12);
    EXPECT_EQ(b->CaptionView()->OnGetAlignH(), 0);
    b->OnSetTextAlignH(2);
    b->PostRefresh();
    Settle();
    EXPECT_EQ(b->CaptionView()->OnGetBounds().X1, 0); // other alignments ignore the gap
}

// Laid out again with nothing changed, a button records nothing to redraw: its colour inside the
// frame and its caption beside the gap are placed in one step, not by way of the whole button.
TEST_F(ButtonTest, ARefreshThatChangesNothingRecordsNothing) {
    auto* b = Make(form, XRect{0, 0, 120, 40});
    b->OnSetNonfocused_Bitmap(Solid(30, 30, kRed));
    b->OnSetTextGap(12);
    b->OnSetTextAlignH(0);
    b->OnSetText(JqNewStringAnsi("Picture"));
    b->PostRefresh();
    Settle();
    // Update clears what the first layout recorded. The check is an ASSERT because a leftover area
    // would make the count after the second refresh meaningless.
    root->Update();
    ASSERT_EQ(root->AreaCount(), 0);
    b->PostRefresh();
    Settle();
    EXPECT_EQ(root->AreaCount(), 0);
    EXPECT_EQ(b->RectangleView()->OnGetBounds(), (XRect{10, 10, 110, 30}));
    EXPECT_EQ(b->CaptionView()->OnGetBounds(), (XRect{12, 0, 120, 40}));
}

// A form that keeps every area its children ask it to redraw.
class AreaLog : public Primitives::KeyRoutingForm {
    JQ_CLASS(AreaLog, Primitives::KeyRoutingForm)
public:
    AreaLog(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {}
    // Logs the area first and then passes it on, so drawing still works as in a plain form. The
    // rectangles are in this form's coordinates, which is why the test can compare them with the
    // buttons' own bounds.
    void Invalidate(XRect rect) override {
        areas.push_back(rect);
        KeyRoutingForm::Invalidate(rect);
    }
    std::vector<XRect> areas;
};
JQ_CLASS_TABLE(AreaLog, "Test::AreaLog")

// The focus changes a button's bitmap, colours and inset view by view; its posted refresh records
// them as one area, the union, and a refresh that changes one view records that view's box.
TEST_F(ButtonTest, APostedRefreshRecordsItsChangesAsOneArea) {
    auto* log = JqNew<AreaLog>();
    log->OnSetBounds(XRect{0, 0, 400, 200});
    form->Add(log, 0);
    auto* b = Make(log, XRect{20, 30, 140, 70});
    auto* other = Make(log, XRect{20, 80, 140, 120});
    b->OnSetFocused_Bitmap(Solid(30, 30, kRed));
    b->OnSetFocused_TextColor(XColor{255, 255, 255, 255});
    b->OnSetText(JqNewStringAnsi("Picture"));
    form->OnSetFocus(log);
    // The other button takes the focus first, so that moving it to b changes two buttons and the
    // log can show one area for each, in order.
    log->OnSetFocus(other);
    Settle();

    log->areas.clear();
    log->OnSetFocus(b);
    Settle();
    EXPECT_EQ(b->FrameView()->OnGetBitmap(), b->OnGetFocused_Bitmap());
    EXPECT_EQ(b->CaptionView()->OnGetColor(), (XColor{255, 255, 255, 255}));
    // The frame view fills the button, so the union of b's changed views is its whole box.
    // Recording the views one by one would give more than two entries.
    const std::vector<XRect> expected{XRect{20, 80, 140, 120}, XRect{20, 30, 140, 70}};
    EXPECT_EQ(log->areas, expected) << "the button that lost the focus, then the one that took it";

    log->areas.clear();
    b->OnSetFocused_TextColor(XColor{0, 0, 255, 255});
    b->PostRefresh();
    Settle();
    // Only the caption's colour changed, so only its box is expected. That box is relative to the
    // button, and adding the button's corner 20,30 turns it into the form's coordinates.
    EXPECT_EQ(log->areas, std::vector<XRect>{JqMoveRectPos(b->CaptionView()->OnGetBounds(), XPoint{20, 30})});
}

TEST_F(ButtonTest, OnlyAResizeRefreshes) {
    auto* b = Make(form, XRect{0, 0, 120, 40});
    Settle();
    // The button moves by 50 in both directions but stays 120 by 40, and the inner views are
    // placed relative to it, so nothing is posted. The next bounds are 130 wide and do post.
    // Without a bitmap the colour then fills the whole 130 by 40.
    b->OnSetBounds(XRect{50, 50, 170, 90});
    EXPECT_FALSE(JqAnyPostedSignals());
    b->OnSetBounds(XRect{50, 50, 180, 90});
    EXPECT_TRUE(JqAnyPostedSignals());
    Settle();
    EXPECT_EQ(b->RectangleView()->OnGetBounds(), (XRect{0, 0, 130, 40}));
}

TEST_F(ButtonTest, FocusedButtonCarriesTheSharedDecorations) {
    auto* frame = JqNew<Cursor::FocusFrame>();
    auto* nav = JqNew<Cursor::Navigator>();
    form->Add(frame, 0);
    form->Add(nav, 0);
    auto* a = Make(form, XRect{100, 50, 300, 90});
    auto* b = Make(form, XRect{100, 150, 300, 190});
    for (auto* x : {a, b}) {
        // Both buttons point to the same frame and navigator, so whichever has the focus must set
        // all of their fields. If b set only its own Up arrow, the Down arrow from a would stay
        // visible.
        x->OnSetFocusFrame(frame);
        x->OnSetNavigator(nav);
    }
    a->OnSetDown(true);
    form->OnSetFocus(a);
    Settle();
    EXPECT_TRUE(frame->OnGetVisible());
    EXPECT_EQ(frame->OnGetClientBounds(), (XRect{100, 50, 300, 90}));
    EXPECT_TRUE(nav->OnGetDown());
    EXPECT_FALSE(nav->OnGetUp());
    b->OnSetUp(true);
    form->OnSetFocus(b);
    Settle();
    EXPECT_EQ(frame->OnGetClientBounds(), (XRect{100, 150, 300, 190}));
    EXPECT_TRUE(nav->OnGetUp());
    EXPECT_FALSE(nav->OnGetDown());
    // With no focused button left to place them, the decorations have to be hidden, or they would
    // stay around the button that had the focus last.
    form->OnSetFocus(nullptr);
    Settle();
    EXPECT_FALSE(frame->OnGetVisible());
    EXPECT_FALSE(nav->OnGetVisible());
}

TEST_F(ButtonTest, IconFollowsTheStateAndIsCentred) {
    auto* b = Make<Button::IconButton>(form, XRect{0, 0, 100, 60});
    Resources::Bitmap* normal = Solid(20, 10, kRed);
    Resources::Bitmap* focused = Solid(30, 20, kGreen);
    b->OnSetNonfocused_Icon(normal);
    b->OnSetFocused_Icon(focused);
    Settle();
    EXPECT_EQ(b->OnGetIcon(), normal);
    // The 20 by 10 icon is centred in the 100 by 60 button: (100 - 20) / 2 = 40 and (60 - 10) / 2
    // = 25, with its own size kept.
    EXPECT_EQ(b->IconView()->OnGetBounds(), (XRect{40, 25, 60, 35}));
    form->OnSetFocus(b);
    Settle();
    EXPECT_EQ(b->IconView()->OnGetBitmap(), focused);
}

TEST_F(ButtonTest, DisabledControlsDoNotFireOnActivate) {
    auto* b = Make(form);
    b->OnSetOnActivate(rec->Slot());
    form->OnSetFocus(b);
    // Press returns the object that handled the key, or null if none did. The tests use it to tell
    // a key that was consumed from one that passed on, which the recorder's count alone cannot
    // show.
    EXPECT_EQ(Press(Ok), b);
    EXPECT_EQ(rec->count, 1);
    b->OnSetIsDisabled(true);
    EXPECT_EQ(Press(Ok), nullptr); // passes on, unsignalled
    EXPECT_EQ(rec->count, 1);

    auto* box = Make<Button::CheckBox>(form);
    Resources::Bitmap* on = Solid(12, 12, kGreen);
    Resources::Bitmap* off = Solid(12, 12, kRed);
    box->OnSetChecked_Bitmap(on);
    box->OnSetUnCheck_Bitmap(off);
    box->OnSetIsChecked(false);
    // The recorder is shared with the button above, so the count goes on from 1, and the sender
    // tells the two controls apart.
    box->OnSetOnActivate(rec->Slot());
    form->OnSetFocus(box);
    EXPECT_EQ(Press(Ok), box);
    EXPECT_TRUE(box->OnGetIsChecked());
    EXPECT_EQ(rec->count, 2);
    EXPECT_EQ(rec->senders.back(), box);
    // The key's release is not handled by the box and does not toggle it again; only the press
    // counts.
    EXPECT_EQ(Press(Ok, false), nullptr);
    Settle();
    EXPECT_EQ(box->OnGetIcon(), on);
    // The checked bitmap is also set as the disabled icon, so a box that is disabled later still
    // shows whether it is checked.
    EXPECT_EQ(box->OnGetDisabled_Icon(), on);
    box->OnSetIsDisabled(true);
    EXPECT_EQ(Press(Ok), nullptr);
    EXPECT_TRUE(box->OnGetIsChecked()); // keeps its state
    EXPECT_EQ(rec->count, 2);
    box->OnSetIsDisabled(false);
    // The box kept its focus and its checked state while disabled, so the first press after
    // enabling it unchecks it.
    Press(Ok);
    Settle();
    EXPECT_FALSE(box->OnGetIsChecked());
    EXPECT_EQ(box->OnGetIcon(), off);
}

} // namespace
