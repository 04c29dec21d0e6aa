// The key-routing bases: activation key, focus slots, open/close into a parent, modality,
// and the one-shot inactivity time-out.
#include "app/Controls/Primitives.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;
using Core::KeyCode::Ok;

// Exercises the base classes for controls, forms and groups that take part in key routing. Ctrl
// makes a focused control for the key and focus tests, while the form and group tests go through a
// parent, Open and Close. Recorders count the signals and remember their senders. Wait moves the
// fake clock and runs a pass, so time-outs can be checked to the millisecond without real delays.
class PrimitivesTest : public ControlsTest {
protected:
    Primitives::KeyRoutingCtrl* Ctrl() {
        auto* c = JqNew<Primitives::KeyRoutingCtrl>();
        form->Add(c, 0);
        form->OnSetFocus(c);
        return c;
    }
    // Advances the fake clock and runs one loop pass.
    void Wait(uint32_t ms) {
        AdvanceClock(ms);
        RunPass();
    }
};

TEST_F(PrimitivesTest, ActivationKeyDownFiresAndIsConsumed) {
    auto* c = Ctrl();
    EXPECT_EQ(c->OnGetActivateKey(), Ok);
    // Without a slot the key bubbles on to the form and the root.
    EXPECT_EQ(Press(Ok), nullptr);
    // From here on the key has a receiver, so the control consumes it instead of passing it on.
    c->OnSetOnActivate(rec->Slot());
    EXPECT_EQ(Press(Ok, false), nullptr); // key-up never fires
    EXPECT_EQ(rec->count, 0);
    EXPECT_EQ(Press(Ok), c);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(rec->senders[0], c);
    EXPECT_EQ(Press(Core::KeyCode::Down), nullptr);
    c->OnSetActivateKey(0x10000 | Core::KeyCode::Right); // the setter keeps the low 16 bits
    EXPECT_EQ(Press(Core::KeyCode::Right), c);
    EXPECT_EQ(rec->count, 2);
}

TEST_F(PrimitivesTest, FocusChangesSignalTheirSlots) {
    auto* a = Ctrl();
    auto* b = Ctrl();
    Recorder* lost = Lock(JqNew<Recorder>());
    a->OnSetOnFocus(rec->Slot());
    a->OnSetOnUnfocus(lost->Slot());
    // Creating the second control left the focus there, so this is a real change of focus and
    // signals once.
    form->OnSetFocus(a);
    EXPECT_EQ(rec->count, 1);
    form->OnSetFocus(b);
    EXPECT_EQ(lost->count, 1);
    EXPECT_EQ(lost->senders[0], a);
}

TEST_F(PrimitivesTest, OpenAndCloseNeedTheParent) {
    auto* f = JqNew<Primitives::KeyRoutingForm>();
    Lock(f);
    f->Open(); // no parent: nothing
    EXPECT_EQ(f->OwnerGroup(), nullptr);
    EXPECT_FALSE(f->TimeOutTimer()->OnGetEnabled());
    f->Close();             // never opened: nothing
    f->Initialize(nullptr); // no parameter: Parent stays
    EXPECT_EQ(f->OnGetParent(), nullptr);

    // The parameter's Owner becomes the form's Parent, which is what Open needs in order to have
    // somewhere to insert it.
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = form;
    f->Initialize(p);
    EXPECT_EQ(f->OnGetParent(), form);
    f->Open();
    EXPECT_EQ(f->OwnerGroup(), form);
    EXPECT_EQ(form->LastChild(), f); // on top
    EXPECT_TRUE(f->TimeOutTimer()->OnGetEnabled());
    f->Close();
    EXPECT_EQ(f->OwnerGroup(), nullptr);
    EXPECT_FALSE(f->TimeOutTimer()->OnGetEnabled());
    // Close detaches the form and stops its timer but keeps Parent, so a second Open needs no new
    // Initialize.
    EXPECT_EQ(f->OnGetParent(), form); // kept: it opens again
    f->Open();
    EXPECT_EQ(f->OwnerGroup(), form);
}

TEST_F(PrimitivesTest, ModalOnlyUnderARoot) {
    auto* f = JqNew<Primitives::KeyRoutingForm>();
    f->OnSetIsModal(true);
    f->OnSetParent(form);
    f->Open();
    // The parent belongs to the root here, so opening registers the form as the root's modal form
    // and closing clears that again.
    EXPECT_EQ(root->ModalForm(), f);
    f->Close();
    EXPECT_EQ(root->ModalForm(), nullptr);

    auto* detached = Lock(JqNew<Core::Group>());
    auto* g = JqNew<Primitives::KeyRoutingForm>();
    g->OnSetIsModal(true);
    g->OnSetParent(detached);
    g->Open();
    // The parent group is not under a root. The form is still inserted and its timer still runs;
    // it just does not become modal.
    EXPECT_EQ(g->OwnerGroup(), detached);
    EXPECT_EQ(root->ModalForm(), nullptr);
    EXPECT_TRUE(g->TimeOutTimer()->OnGetEnabled());
    g->Close();
    EXPECT_EQ(g->OwnerGroup(), nullptr);
}

TEST_F(PrimitivesTest, ResetTimeoutPostponesTheOneShotTimeOut) {
    auto* f = JqNew<Primitives::KeyRoutingForm>();
    f->OnSetParent(form);
    f->OnSetOnTimeOut(rec->Slot());
    EXPECT_EQ(f->OnGetTimeOutValue(), 10000);
    // A reset restarts a timer that is already running. On a closed form it must leave the timer
    // off, or the form could time out without being open.
    f->ResetTimeout(nullptr); // closed: does not start the timer
    EXPECT_FALSE(f->TimeOutTimer()->OnGetEnabled());
    f->Open();
    Wait(9000);
    // The reset at 9000 ms starts the full 10000 ms again, which moves the time-out to 19000 ms
    // after Open.
    f->ResetTimeout(nullptr);
    Wait(9999);
    EXPECT_EQ(rec->count, 0); // 18999 ms after Open
    Wait(1);
    ASSERT_EQ(rec->count, 1); // 19 s, not 10 s
    EXPECT_EQ(rec->senders[0], f);
    Wait(20000);
    EXPECT_EQ(rec->count, 1); // one-shot
}

TEST_F(PrimitivesTest, TimeOutValueUpdatesARunningTimerAndStopDoesNotSignal) {
    auto* f = JqNew<Primitives::KeyRoutingForm>();
    f->OnSetParent(form);
    f->OnSetOnTimeOut(rec->Slot());
    f->Open();
    f->OnSetTimeOutValue(60000);
    // The new value reaches the running timer at once. Period 0 means that it fires once and does
    // not repeat.
    EXPECT_EQ(f->TimeOutTimer()->OnGetBegin(), 60000);
    EXPECT_EQ(f->TimeOutTimer()->OnGetPeriod(), 0);
    Wait(59999);
    EXPECT_EQ(rec->count, 0);
    // Stops the timer one millisecond before it is due; the pass after the due time must then stay
    // silent.
    f->SetTimeout(false);
    Wait(10);
    EXPECT_EQ(rec->count, 0);
}

TEST_F(PrimitivesTest, GroupTimesOutUnlessResetOrClosed) {
    auto* g = JqNew<Primitives::KeyRoutingGroup>();
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = root;
    g->Initialize(p);
    g->OnSetOnTimeOut(rec->Slot());
    g->OnSetTimeOutValue(500);
    g->Open();
    EXPECT_EQ(g->OwnerGroup(), root);
    Wait(400);
    g->ResetTimeout(nullptr);
    // The reset at 400 ms moves the time-out to 900 ms. This wait ends at 800 ms, past the
    // original 500 but still too early to signal.
    Wait(400);
    EXPECT_EQ(rec->count, 0);
    Wait(100);
    ASSERT_EQ(rec->count, 1);
    EXPECT_EQ(rec->senders[0], g);
    EXPECT_EQ(g->HandleEvent(Key(Ok)), nullptr); // takes nothing

    g->Close();
    g->Open();
    // Closing stops the timer that the second Open started, so waiting twice the time-out adds no
    // signal.
    g->Close();
    Wait(1000);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(g->OwnerGroup(), nullptr);
}

} // namespace
