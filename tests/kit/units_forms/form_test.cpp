// Controls and forms: the control state refresh, ordered and spatial focus navigation,
// hot keys, data shifting, handlers and labels, and the index scroll bar.
#include "kit/units/Forms/Form.h"
#include "kit/units/Forms/ScrollBar.h"
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;
using Forms::Ctrl;
using Forms::Form;

// A control that keeps a data object and logs its state refreshes.
class DataCtrl : public Ctrl {
    JQ_CLASS(DataCtrl, Ctrl)
public:
    DataCtrl(XObject* owner, intptr_t arg) : Ctrl(owner, arg) {}
    // The data object may be held by this control alone, so it must be marked here, before the
    // base class marks the rest.
    void Mark() override {
        JqMarkObject(data);
        Ctrl::Mark();
    }
    XObject* GetData(XObject*) override { return data; }
    XObject* SetData(XObject* d) override { return data = d; }
    // Each refresh is stored as an old and new pair, so a test can check both how many there were
    // and what they changed.
    void UpdateCtrlState(uint16_t oldState, uint16_t newState) override {
        refreshes.emplace_back(oldState, newState);
    }
    XObject* data = nullptr;
    std::vector<std::pair<uint16_t, uint16_t>> refreshes;
};

class FormTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        root = MakeRoot();
        form = JqNew<Form>();
        form->OnSetBounds(JqNewRect(0, 0, 960, 540));
        root->Add(form, 0);
        // With the form on the root's focus path, focusing a control in it makes that control
        // fully focused, and dispatched keys reach it.
        root->OnSetFocus(form);
    }
    DataCtrl* Add(XRect bounds, bool enabled = true) {
        auto* c = JqNew<DataCtrl>();
        c->OnSetBounds(bounds);
        c->OnSetEnabled(enabled);
        form->Add(c, 0);
        return c;
    }
    ProbeRoot* root{};
    Form* form{};
};

TEST_F(FormTest, SpatialScoreFavoursStraightAhead) {
    DataCtrl* a = Add({0, 0, 100, 40});
    DataCtrl* e = Add({200, 50, 300, 90}); // nearer in child order, far to the side
    DataCtrl* b = Add({0, 50, 100, 90});
    form->OnSetFocus(a);
    // Both e and b lie below a, and e comes first in the child order. The straight position of b
    // outweighs that, so the score decides and not the order.
    EXPECT_EQ(form->SelectLower(), b);
    EXPECT_EQ(form->OnGetFocus(), b);
    EXPECT_EQ(form->GetRightCtrl(b), e);
    EXPECT_EQ(form->GetUpperCtrl(b), a);
    EXPECT_EQ(form->GetLeftCtrl(e), b);
    EXPECT_EQ(form->SelectLower(), nullptr); // nothing below: the focus stays
    EXPECT_EQ(form->OnGetFocus(), b);
    // A control inside a control asks on behalf of the one that sits in the form.
    auto* inner = JqNew<DataCtrl>();
    e->Add(inner, 0);
    // The question is passed up to e, the ancestor that sits in the form, and e has b to its left.
    EXPECT_TRUE(inner->HasHorzSibling());
    EXPECT_TRUE(a->HasVertSibling());
    Forms::Form* alone = JqNew<Form>();
    auto* only = JqNew<DataCtrl>();
    alone->Add(only, 0);
    EXPECT_FALSE(only->HasVertSibling());
    EXPECT_FALSE(JqNew<DataCtrl>()->HasHorzSibling()); // in no form at all
}

TEST_F(FormTest, EqualScoresGoToTheFirstMetInTheWalk) {
    DataCtrl* left = Add({0, 100, 40, 140});
    DataCtrl* mid = Add({100, 0, 140, 40});
    DataCtrl* right = Add({200, 100, 240, 140});
    DataCtrl* top = Add({100, 200, 140, 240});
    (void)top;
    // From mid, left and right score alike; Lower walks forward (wrapping), Upper backward.
    EXPECT_EQ(form->GetLowerCtrl(mid), right);
    form->OnSetFocus(top);
    // Backward from top the walk meets right before left, and the two mirror each other around x
    // 120.
    EXPECT_EQ(form->GetUpperCtrl(top), right);
    // From top, mid straight above scores as the two beside it (200): right is met first.
    EXPECT_EQ(form->GetLeftCtrl(right), mid); // mid (score 200) before left (score 200)
    (void)left;
}

TEST_F(FormTest, TallControlLooksFromItsLeadingSquare) {
    DataCtrl* tall = Add({0, 0, 20, 100});
    DataCtrl* beside = Add({40, 60, 140, 80});
    // The search downward starts from the bottom 20 x 20 square, whose centre is at y 90. The
    // centre of beside is at y 70, so it does not count as below, although it is lower than the
    // middle of the whole control at y 50.
    EXPECT_EQ(form->GetLowerCtrl(tall), nullptr);
    DataCtrl* below = Add({0, 110, 20, 130});
    EXPECT_EQ(form->GetLowerCtrl(tall), below);
    EXPECT_EQ(form->GetRightCtrl(tall), beside);
}

TEST_F(FormTest, SelectWithoutFocusTakesTheEnds) {
    DataCtrl* first = Add({0, 0, 10, 10});
    Add({0, 20, 10, 30}, false);
    DataCtrl* last = Add({0, 40, 10, 50});
    Add({0, 60, 10, 70}, false);
    EXPECT_EQ(form->SelectLower(), first);
    // Clearing the focus before each call matters, since with a focus the same methods would
    // search from that control instead.
    form->OnSetFocus(nullptr);
    // The disabled control at the end is passed over, so the last enabled one is taken.
    EXPECT_EQ(form->SelectUpper(), last);
    form->OnSetFocus(nullptr);
    EXPECT_EQ(form->SelectNext(), first);
    EXPECT_EQ(form->SelectNext(), last); // skips the disabled one
    EXPECT_EQ(form->SelectNext(), nullptr);
    EXPECT_EQ(form->OnGetFocus(), last); // no wrap-around
    EXPECT_EQ(form->GetCount(), 4);
    // Counting and indexing include disabled controls, unlike selecting: last is the third child
    // control and has index 2.
    EXPECT_EQ(form->GetIndexOf(last), 2);
    EXPECT_EQ(form->GetCtrlAt(3)->OnGetEnabled(), false);
    EXPECT_EQ(form->GetCtrlAt(4), nullptr);
    // The area reaches down to y 70, the bottom of the disabled fourth control.
    EXPECT_EQ(form->GetCtrlsArea(), (XRect{0, 0, 10, 70}));
    EXPECT_EQ(form->GetCtrlAtPos(XPoint{5, 45}), last);
}

TEST_F(FormTest, FocusAcceptsOnlyEnabledControls) {
    DataCtrl* off = Add({0, 0, 10, 10}, false);
    DataCtrl* on = Add({0, 20, 10, 30});
    ProbeView* plain = Probe("plain");
    form->Add(plain, 0);
    form->OnSetFocus(on);
    form->OnSetFocus(plain);
    // Asking for a view that is no control clears the focus; it does not stay on the control that
    // had it.
    EXPECT_EQ(form->OnGetFocus(), nullptr);
    // The focus is given back first, so the null result for the disabled control is again a real
    // change.
    form->OnSetFocus(on);
    form->OnSetFocus(off);
    EXPECT_EQ(form->OnGetFocus(), nullptr);
}

TEST_F(FormTest, DisablingTheFocusedControlMovesTheFocus) {
    DataCtrl* a = Add({0, 0, 10, 10});
    DataCtrl* b = Add({0, 20, 10, 30});
    DataCtrl* c = Add({0, 40, 10, 50});
    form->OnSetFocus(b);
    b->OnSetEnabled(false);
    // The next enabled control in child order is preferred to the previous one.
    EXPECT_EQ(form->OnGetFocus(), c);
    c->OnSetEnabled(false); // the last one: the previous enabled takes it
    EXPECT_EQ(form->OnGetFocus(), a);
    a->OnSetEnabled(false);
    EXPECT_EQ(form->OnGetFocus(), nullptr);
}

TEST_F(FormTest, StateIsRecomputedOncePerPass) {
    DataCtrl* a = Add({0, 0, 10, 10});
    DataCtrl* b = Add({0, 20, 10, 30});
    // This pass works off the refreshes caused by setting up, so the list cleared next records
    // only the changes under test.
    RunPass();
    a->refreshes.clear();
    form->OnSetFocus(a);
    a->Activate(true);
    form->OnSetFocus(b);
    form->OnSetFocus(a);
    a->Activate(true);
    EXPECT_TRUE(a->refreshes.empty()); // nothing before the signals run
    RunPass();
    // Five changes lead to a single refresh from the state of the last pass to the final one.
    // Control a went from enabled (1) to activated (4), and the moment without focus in between is
    // never seen.
    EXPECT_EQ(a->refreshes, (std::vector<std::pair<uint16_t, uint16_t>>{{1, 4}}));
    // Control b held the focus for a moment but had lost it before the pass, so it ends in its old
    // state.
    EXPECT_EQ(b->OnGetCtrlState(), 1);
    a->OnSetEnabled(false);
    RunPass();
    EXPECT_EQ(a->OnGetCtrlState(), 0);
    EXPECT_EQ(b->OnGetCtrlState(), 3); // took the focus
    root->OnSetFocus(nullptr);         // the form leaves the focus path
    RunPass();
    EXPECT_EQ(b->OnGetCtrlState(), 2); // still the form's focus: selected
}

TEST_F(FormTest, HotKeyActivatesOnlyTheFocusedControl) {
    DataCtrl* a = Add({0, 0, 10, 10});
    DataCtrl* b = Add({0, 20, 10, 30});
    // 0x10000 + 50 is 0x10032, whose low 16 bits are 0x32, or 50.
    a->OnSetHotKey(0x10000 + 50); // keeps the low 16 bits
    EXPECT_EQ(a->OnGetHotKey(), 50);
    b->OnSetHotKey(50);
    form->OnSetFocus(b);
    // The search starts after the focused control and wraps: a matches first, unfocused.
    EXPECT_EQ(root->DispatchEvent(Key(50)), a);
    // The matching control takes the key event, but it is not activated unless it also has the
    // focus.
    EXPECT_FALSE(a->IsActivated());
    EXPECT_EQ(form->OnGetFocus(), b);
    form->OnSetFocus(a);
    EXPECT_EQ(root->DispatchEvent(Key(50)), b);
    a->OnSetHotKey(51);
    // Only a has code 51 now. The search starts behind it, goes round the form and comes back to
    // the focused control itself, which is therefore activated.
    EXPECT_EQ(root->DispatchEvent(Key(51)), a);
    EXPECT_TRUE(a->IsActivated());
    EXPECT_EQ(root->DispatchEvent(Key(51, false)), nullptr); // key up
    EXPECT_EQ(root->DispatchEvent(Key(52)), nullptr);
}

TEST_F(FormTest, ShiftMovesDataAlongTheEnabledControls) {
    std::vector<DataCtrl*> c;
    std::vector<XObject*> d;
    for (int i = 0; i < 4; ++i) {
        // The control at index 2 is disabled: it keeps its data in both shifts, and its neighbours
        // pass theirs across it.
        c.push_back(Add({0, 10 * i, 10, 10 * i + 5}, i != 2));
        d.push_back(JqNew<Core::Event>());
        c[i]->data = d[i];
    }
    XObject* x = JqNew<Core::Event>();
    // Here x enters at index 0, d[0] moves to 1, d[1] skips to 3, and d[3] drops out as the
    // result.
    EXPECT_EQ(form->ShiftNext(x), d[3]);
    EXPECT_EQ((std::vector<XObject*>{c[0]->data, c[1]->data, c[2]->data, c[3]->data}),
              (std::vector<XObject*>{x, d[0], d[2], d[1]}));
    // The shift back enters at the other end: null goes into index 3, d[1] returns to 1, d[0] to
    // 0, and x drops out.
    EXPECT_EQ(form->ShiftPrev(nullptr), x);
    EXPECT_EQ((std::vector<XObject*>{c[0]->data, c[1]->data, c[2]->data, c[3]->data}),
              (std::vector<XObject*>{d[0], d[1], d[2], nullptr}));
}

TEST_F(FormTest, TraversalOfAForeignControlHalts) {
    Add({0, 0, 10, 10});
    auto* stranger = JqNew<DataCtrl>();
    EXPECT_PANIC(form->GetNextCtrl(stranger), "The control does not belong to the form.");
    EXPECT_PANIC(form->GetLowerCtrl(stranger), "The control does not belong to the form.");
    EXPECT_PANIC(form->GetIndexOf(stranger), "The control does not belong to the form.");
    // Null is not treated as a foreign control: it gives -1 or null and does not halt.
    EXPECT_EQ(form->GetIndexOf(nullptr), -1);
    EXPECT_EQ(form->GetNextCtrl(nullptr), nullptr);
}

TEST_F(FormTest, HandlersAttachOnceAndLabelsMove) {
    DataCtrl* a = Add({0, 0, 10, 10});
    DataCtrl* b = Add({0, 20, 10, 30});
    auto* handler = JqNew<Forms::Handler>();
    a->OnSetHandler(handler);
    EXPECT_EQ(handler->OnGetCtrl(), a);
    // A handler that is in use is refused, whereas a label given to a second control below simply
    // leaves the first.
    EXPECT_PANIC(b->OnSetHandler(handler), "The handler is already attached to a control");
    auto* label = JqNew<Forms::Label>();
    a->OnSetLabel(label);
    b->OnSetLabel(label);
    EXPECT_EQ(a->OnGetLabel(), nullptr);
    EXPECT_EQ(b->OnGetLabel(), label);
    EXPECT_EQ(label->OnGetCtrl(), b);
    b->OnSetLabel(nullptr);
    EXPECT_EQ(label->OnGetCtrl(), nullptr);
}

TEST_F(FormTest, ModalityRestacksAndRestoresVisibility) {
    Form* dialog = JqNew<Form>();
    // A second child is needed so that back and front are different places in the form.
    DataCtrl* other = Add({0, 0, 10, 10});
    form->Add(dialog, 0);
    form->RestackBack(dialog);
    dialog->OnSetVisible(false);
    // Modality is switched directly on the form here, without the root's modal stack, so only its
    // own restacking and showing are checked.
    dialog->HandleModality(true);
    EXPECT_EQ(form->LastChild(), dialog);
    EXPECT_TRUE(dialog->OnGetVisible());
    dialog->HandleModality(false);
    EXPECT_FALSE(dialog->OnGetVisible());
    (void)other;
}

TEST_F(FormTest, IndexScrollBarFollowsTheFocus) {
    DataCtrl* a = Add({0, 0, 10, 10});
    Add({0, 20, 10, 30});
    DataCtrl* c = Add({0, 40, 10, 50});
    auto* bar = JqNew<Forms::ScrollBar>();
    form->OnSetScrollBar(bar);
    RunPass();
    EXPECT_EQ(bar->OnGetContent(), 3);
    // With no focus the position is -1 and the page spans the entire content of 3.
    EXPECT_EQ(bar->OnGetPos(), -1);
    EXPECT_EQ(bar->OnGetPage(), 3);
    form->OnSetFocus(c);
    RunPass();
    // The bar now mirrors the index of the focused control, with a page of 1. Scrolling by -2 from
    // there leads to index 0, which is a.
    EXPECT_EQ(bar->OnGetPos(), 2);
    EXPECT_EQ(bar->OnGetPage(), 1);
    EXPECT_TRUE(bar->Scroll(-2)); // the bar moves the focus
    EXPECT_EQ(form->OnGetFocus(), a);
    form->OnSetScrollBar(nullptr);
    // The bar has no form to move any more, so scrolling reports false.
    EXPECT_FALSE(bar->Scroll(1)); // disconnected
}

} // namespace

JQ_CLASS_TABLE(DataCtrl, "Test::DataCtrl")

namespace {

using namespace kit_test;

TEST_F(FormTest, PressAndReleaseOnALabelActivateItsControl) {
    SetClock(1000);
    // The control lies well away from the points pressed below, so it can only be activated
    // through its label.
    DataCtrl* ctrl = Add({0, 100, 50, 150});
    auto* label = JqNew<Forms::Label>();
    label->OnSetBounds(JqNewRect(10, 10, 110, 30));
    form->Add(label, 0);
    ctrl->OnSetLabel(label);
    form->OnSetFocus(ctrl);
    root->DriveCursorHitting(true, 0, XPoint{20, 20});
    AdvanceClock(100);
    JqProcessTimers(); // a hold event reaches the label without effect
    // The release is at a different point from the press but still within the label's 10 to 110 by
    // 10 to 30, and that is enough.
    root->DriveCursorHitting(false, 0, XPoint{25, 25});
    EXPECT_TRUE(ctrl->IsActivated());
    // A release outside the label does nothing.
    ctrl->Activate(false);
    root->DriveCursorHitting(true, 0, XPoint{20, 20});
    // The cursor is dragged off the label while still pressed, so the release that follows happens
    // outside it.
    root->DriveCursorMovement(XPoint{500, 500});
    root->DriveCursorHitting(false, 0, XPoint{500, 500});
    EXPECT_FALSE(ctrl->IsActivated());
}

} // namespace
