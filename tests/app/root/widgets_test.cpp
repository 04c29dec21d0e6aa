// The widget manager's layer rule and lookups, and the subsystem framework: widget
// registration, the hand-over of a state to another subsystem, preferred focus.
#include "app/Common/Constants.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "tests/app/root/root_fixture.h"

namespace {

using namespace root_test;

// Forms owned by the non-menu (which opens its widgets only) and the menu subsystem.
class OverlayForm : public NonMenuSystem::WidgetClass {
    JQ_CLASS(OverlayForm, NonMenuSystem::WidgetClass)
public:
    OverlayForm(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
        ++made;
    }
    // Counts constructions so that a test can prove a form was not built twice. It is static and
    // outlives a test, so it must be set to zero before use.
    static inline int made = 0;
};

class MenuForm : public ProbeForm {
    JQ_CLASS(MenuForm, ProbeForm)
public:
    MenuForm(XObject* owner, intptr_t arg) : ProbeForm(owner, arg) {
        OnSetSubSystemClass(&MenuSystem::MenuSystem::JqClass);
        // A next state set by the form itself, which must win over the one a state asks for.
        OnSetNextState(&OverlayForm::JqClass);
    }
};

} // namespace

// The class tables stand outside the anonymous namespace, which is closed before them and reopened
// after.
JQ_CLASS_TABLE(OverlayForm, "OverlayForm")
JQ_CLASS_TABLE(MenuForm, "MenuForm")

namespace {

// Provides a 960 by 540 host group in which several subsystems can be opened side by side, and the
// widget manager that they share.
class WidgetsTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        host = Lock(JqNew<Primitives::KeyRoutingGroup>());
        host->OnSetBounds(JqNewRect(0, 0, 960, 540));
        wm = Lock(MainApp::TheWidgetManager());
    }
    // Builds a subsystem from a class known only at run time and opens it in the host. The cast is
    // unchecked, so the class must derive from SubSystemClass. The owner is passed through
    // Initialize before Open.
    SubSystem::SubSystemClass* Sub(const XClass* cls = &SubSystem::SubSystemClass::JqClass) {
        auto* s = static_cast<SubSystem::SubSystemClass*>(JqNewObjectIndirect(cls, 0));
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host;
        s->Initialize(p);
        s->Open();
        return s;
    }
    Primitives::KeyRoutingGroup* host{};
    WidgetManager::WidgetManager* wm{};
};

// Lists the children from first to last sibling, which is the stacking order from back to front.
std::vector<Core::View*> Children(Core::Group* g) {
    std::vector<Core::View*> out;
    for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
        out.push_back(v);
    return out;
}

TEST_F(WidgetsTest, SameLayerClosesAndLowerLayerStacksBehindTheLowestHigherOne) {
    SubSystem::SubSystemClass* sub = Sub();
    ProbeForm* a = Form("a", 0x2000001, 0x20);
    OpenIn(a, sub);
    ProbeForm* b = Form("b", 0x2000002, 0x20);
    OpenIn(b, sub);
    // Both forms use layer 0x20, so opening the second closed the first and removed it from its
    // parent and from the manager.
    EXPECT_EQ(a->OwnerGroup(), nullptr);
    EXPECT_EQ(wm->Length(), 1);
    EXPECT_EQ(wm->FindForm(0x2000001), nullptr);
    EXPECT_EQ(wm->FindForm(0x2000002), b);

    ProbeForm* high = Form("high", 0x2000003, 0x80);
    ProbeForm* mid = Form("mid", 0x2000004, 0x40);
    // The higher layer is opened first, so a plain append would give the wrong order and the check
    // below would notice.
    OpenIn(high, sub);
    OpenIn(mid, sub);
    // Closed by hand because it shares layer 0x20 with the next form, which would otherwise close
    // it; only 0x40 and 0x80 remain to stack against.
    b->Close();
    ProbeForm* low = Form("low", 0x2000005, 0x20);
    OpenIn(low, sub);
    // Stacking is back to front: the new form sits directly behind the 0x40 form.
    EXPECT_EQ(Children(sub), (std::vector<Core::View*>{low, mid, high}));

    // Another parent: appended without restacking.
    SubSystem::SubSystemClass* other = Sub();
    ProbeForm* elsewhere = Form("elsewhere", 0x12000001, 0x10);
    OpenIn(elsewhere, other);
    EXPECT_EQ(Children(other), (std::vector<Core::View*>{elsewhere}));
    // The group is the upper part of a form id: 0x12000001 belongs to 0x12000000, while no open
    // form belongs to 0x01000000.
    EXPECT_TRUE(wm->HasWidgetInGroup(0x12000000));
    EXPECT_FALSE(wm->HasWidgetInGroup(0x01000000));

    auto* ids = JqNew<Structures::ArrayInt>();
    ids->Items[0] = 0x2000004;
    ids->Count = 1;
    EXPECT_TRUE(wm->HasWidget(ids));
    // Only the 0x40 form is listed, so it satisfies the first lookup and the other open forms
    // satisfy the second.
    EXPECT_TRUE(wm->HasWidgetExcept(ids));
    ids->Count = 0;
    // Count limits the lookup: the id is still in the first slot but is no longer considered.
    EXPECT_FALSE(wm->HasWidget(ids));

    // Layers are given as a bit mask. This one closes the 0x40 and 0x10 forms, even though they
    // have different parents, and leaves the 0x80 and 0x20 forms. With -1 every bit is set, so
    // everything closes.
    wm->CloseLayers(0x40 | 0x10);
    EXPECT_EQ(wm->Length(), 2);
    EXPECT_EQ(mid->OwnerGroup(), nullptr);
    wm->CloseLayers(-1);
    EXPECT_TRUE(wm->Empty());
    EXPECT_EQ(sub->FirstChild(), nullptr);
}

// The form opens in its subsystem, but the manager never learns of it.
TEST_F(WidgetsTest, UnmanagedSubsystemDoesNotRegister) {
    SubSystem::SubSystemClass* sub = Sub();
    sub->OnSetManageWidget(false);
    OpenIn(Form("a", 1, 1), sub);
    EXPECT_TRUE(wm->Empty());
}

TEST_F(WidgetsTest, StateForAnotherSubsystemIsHandedOverOnce) {
    auto* agent = Lock(MainApp::TheMessageAgent());
    SubSystem::SubSystemClass* menu = Sub(&MenuSystem::MenuSystem::JqClass);
    SubSystem::SubSystemClass* overlays = Sub(&NonMenuSystem::NonMenuSystem::JqClass);
    EXPECT_EQ(agent->Length(), 2); // both registered on initialisation
    // The focus starts on the menu subsystem so that the later check shows the hand-over moving
    // it.
    host->OnSetFocus(menu);

    OverlayForm::made = 0;
    SubSystem::State* state = SubSystem::NewState(&OverlayForm::JqClass);
    // The menu subsystem is asked for a form that the non-menu one owns; the previous class has to
    // survive the hand-over and end up in the form.
    state->PrevClass = &MenuForm::JqClass;
    Primitives::KeyRoutingForm* form = menu->ChangeState(state);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(OverlayForm::made, 1);
    EXPECT_EQ(state->FormInstance, form);
    EXPECT_EQ(form->OwnerGroup(), overlays); // opened by the receiver with the same instance
    EXPECT_EQ(form->OnGetPrevState(), &MenuForm::JqClass);
    EXPECT_EQ(host->OnGetFocus(), overlays);
    EXPECT_EQ(wm->FindForm(0), form);

    // A form of the subsystem itself keeps its own next state.
    SubSystem::State* own = SubSystem::NewState(&MenuForm::JqClass);
    // Competes with the next state that the form sets in its constructor.
    own->NextClass = &ProbeForm::JqClass;
    Primitives::KeyRoutingForm* page = menu->ChangeState(own);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->OnGetNextState(), &OverlayForm::JqClass);
    EXPECT_EQ(page->OwnerGroup(), menu);

    // Not a key-routing form: nothing.
    SubSystem::State* bad = SubSystem::NewState(&Structures::RefInt::JqClass);
    EXPECT_EQ(menu->ChangeState(bad), nullptr);
    bad->FormInstance = JqNew<Structures::RefInt>();
    // The class is valid this time, but the instance already supplied is not a form, and that
    // alone makes the change fail.
    bad->FormClass = &OverlayForm::JqClass;
    EXPECT_EQ(menu->ChangeState(bad), nullptr);
    EXPECT_EQ(menu->ChangeState(nullptr), nullptr);
    // A form of no subsystem comes back untouched.
    Primitives::KeyRoutingForm* plain = menu->ChangeState(SubSystem::NewState(&ProbeForm::JqClass));
    ASSERT_NE(plain, nullptr);
    // It was created but not opened, so it has no parent.
    EXPECT_EQ(plain->OwnerGroup(), nullptr);
}

TEST_F(WidgetsTest, FocusPrefersPreemptiveForms) {
    SubSystem::SubSystemClass* sub = Sub();
    ProbeForm* a = Form("a", 1, 1);
    ProbeForm* b = Form("b", 2, 2);
    ProbeForm* c = Form("c", 3, 4);
    OpenIn(a, sub);
    OpenIn(b, sub);
    // Layers 1, 2 and 4 differ, so all three stay open, stacked a, b, c.
    OpenIn(c, sub);
    a->OnSetPreemptiveFocus(true);
    // Nothing follows c, so the search goes on from the front and finds a.
    EXPECT_EQ(sub->FindFocusable(c), a); // searched after the following siblings
    a->OnSetPreemptiveFocus(false);
    EXPECT_EQ(sub->FindFocusable(a), b); // the group's own rule
}

} // namespace

namespace {

class MenuPageTest : public WidgetsTest {};

// Item indexes of a page count from 1, while the vector here counts from 0.
TEST_F(MenuPageTest, ItemsLaidOutInAColumnOrARow) {
    auto* page = Lock(JqNew<SubSystem::MenuClass>());
    page->OnSetBounds(JqNewRect(0, 0, 400, 300));
    EXPECT_EQ(page->OnGetTimeOutValue(), 60000);
    EXPECT_EQ(page->MenuLevel, 1);
    page->ArrangeMode = 1;
    page->ItemXOffset = 5;
    page->ItemYOffset = 10;
    page->ItemInterval = 4;
    std::vector<Primitives::KeyRoutingCtrl*> items;
    for (int i = 0; i < 3; ++i) {
        auto* c = JqNew<Primitives::KeyRoutingCtrl>();
        // Widths of 100, 101 and 102 differ so that the row layout shows whether each item's own
        // width is used.
        c->OnSetBounds(JqNewRect(0, 0, 100 + i, 30));
        page->AddItem(c);
        items.push_back(c);
    }
    Settle();
    EXPECT_EQ(items[0]->OnGetBounds().Y1, 10);
    // Mode 1 is a column: 10 for the offset, plus a height of 30 and a gap of 4, gives 44, and the
    // next item lands at 78.
    EXPECT_EQ(items[1]->OnGetBounds().Y1, 44);
    EXPECT_EQ(items[2]->OnGetBounds().Y1, 78);
    EXPECT_EQ(items[2]->OnGetBounds().X1, 5);
    EXPECT_EQ(JqGetRectW(items[2]->OnGetBounds()), 102); // only the origin moves

    // Mode 0 is a row, applied by the refresh: the items start at 5, 109 and 214.
    page->ArrangeMode = 0;
    page->Refresh(nullptr);
    EXPECT_EQ(items[1]->OnGetBounds().X1, 5 + 100 + 4);
    EXPECT_EQ(items[2]->OnGetBounds().X1, 5 + 100 + 4 + 101 + 4);

    page->OnSetCurrentItemIndex(2);
    EXPECT_EQ(page->OnGetFocus(), items[1]);
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 2);
    page->OnSetCurrentItemIndex(3);
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 3);
    page->OnSetFocus(items[0]); // moved by a key, not by the property
    // The current index follows the focus, and the index it replaced, 3, is kept as the last one.
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1);
    EXPECT_EQ(page->LastItemIndex, 3);
    page->OnSetCurrentItemIndex(3);
    page->OnSetCurrentItemIndex(9); // no such item: the focus stays
    EXPECT_EQ(page->OnGetFocus(), items[2]);
    page->RemoveItem(items[0]);
    Settle();
    // The remaining items close the gap: the former second item moves from 109 to the start
    // offset.
    EXPECT_EQ(items[1]->OnGetBounds().X1, 5);
}

} // namespace
