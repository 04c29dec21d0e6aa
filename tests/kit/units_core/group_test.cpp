// Views and groups: stacking and its clamping, focus, invalidation toward the root, and
// event dispatch with bubbling and broadcast.
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;
using Core::View;

// Builds root > group > a, b, c, with a at the back and c in front. The group starts at (100,
// 100), so group and root coordinates differ by 100 and a missing conversion shows up in the
// expected areas.
class GroupTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        root = MakeRoot();
        group = PGroup("g");
        group->OnSetBounds(JqNewRect(100, 100, 300, 300));
        root->Add(group, 0);
        a = Probe("a");
        b = Probe("b");
        c = Probe("c");
        for (ProbeView* v : {a, b, c}) {
            v->extent = JqNewRect(0, 0, 10, 10);
            group->Add(v, 0);
        }
        // Clears the areas that building the tree left pending, so tests can expect an area count
        // of 0 at their start.
        root->Update();
    }
    ProbeRoot* root{};
    ProbeGroup* group{};
    ProbeView *a{}, *b{}, *c{};
};

TEST_F(GroupTest, MisuseHalts) {
    EXPECT_PANIC(group->Add(a, 0), "View already in a group");
    // This group stays empty while a belongs to the fixture's group, so both removing and focusing
    // a through it must halt.
    Core::Group* other = JqNew<Core::Group>();
    EXPECT_PANIC(other->Remove(a), "View is not in this group");
    EXPECT_PANIC(other->OnSetFocus(a), "The view does not belong to this group");
    ProbeView* loose = Probe("x");
    // The loose view itself could be added; it is the sibling, a member of no group, that is
    // refused.
    EXPECT_PANIC(group->AddBehind(loose, JqNew<ProbeView>()), "Sibling view does not belong to the group");
    EXPECT_PANIC(group->RestackBehind(a, loose), "Sibling view does not belong to the group");
}

TEST_F(GroupTest, RestackMovesAndStopsAtTheEnds) {
    struct Case {
        int32_t count;
        std::vector<View*> order;
    };
    // With b in the middle there is one place to go either way, so +5 ends like +1 and -9 like -1.
    const std::vector<Case> cases = {
        {+5, {a, c, b}}, {+1, {a, c, b}}, {-1, {b, a, c}}, {-9, {b, a, c}}, {0, {a, b, c}},
    };
    for (const Case& k : cases) {
        // Puts b directly behind c, then a at the very back, which restores the order whatever the
        // previous case left.
        group->RestackBehind(b, c); // back to a, b, c
        group->RestackBack(a);
        group->Restack(b, k.count);
        EXPECT_EQ(Children(group), k.order) << "count " << k.count;
    }
    group->RestackTop(a);
    EXPECT_EQ(Children(group), (std::vector<View*>{b, c, a}));
    group->RestackBehind(a, b);
    EXPECT_EQ(Children(group), (std::vector<View*>{a, b, c}));
    // A null sibling means there is nothing to stay behind, so the view goes to the front.
    group->RestackBehind(a, nullptr);
    EXPECT_EQ(Children(group), (std::vector<View*>{b, c, a}));
    // The order is b, c, a at this point, so directly behind b is the very back and d becomes the
    // first child.
    group->AddBehind(Probe("d"), b);
    EXPECT_EQ(Children(group).size(), 4u);
    EXPECT_EQ(static_cast<ProbeView*>(group->FirstChild())->name, "d");
}

TEST_F(GroupTest, RestackThatMovesNothingInvalidatesNothing) {
    // a is already directly behind b, and c is already in front with nowhere further to go.
    group->RestackBehind(a, b);
    group->RestackTop(c);
    group->Restack(c, 3);
    EXPECT_EQ(root->AreaCount(), 0);
    group->Restack(a, 1);
    // The views a and b share the same 10 by 10 place, so the swap gives a single area, moved by
    // the group's origin of 100.
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{100, 100, 110, 110}}));
}

TEST_F(GroupTest, RemovingTheFocusChildMovesTheFocus) {
    // The group must have the focus itself, or selecting b would not make b focused.
    root->OnSetFocus(group);
    group->OnSetFocus(b);
    EXPECT_TRUE(b->IsFocused());
    group->Remove(b);
    EXPECT_FALSE(b->IsFocused());
    // The next view towards the front inherits the focus; only when there is none does it go to
    // the one behind.
    EXPECT_EQ(group->OnGetFocus(), c);
    EXPECT_TRUE(c->IsFocused());
    EXPECT_EQ(b->OwnerGroup(), nullptr);
    EXPECT_EQ(b->NextSibling(), nullptr);
    group->Remove(c); // the front-most: the previous one takes it
    EXPECT_EQ(group->OnGetFocus(), a);
    group->Remove(a);
    EXPECT_EQ(group->OnGetFocus(), nullptr);
    EXPECT_EQ(group->FirstChild(), nullptr);
    EXPECT_EQ(group->LastChild(), nullptr);
}

// A view taken out of its group goes in the collection of the pass that took it out, not a
// second later: its timers and observers stop with it.
TEST_F(GroupTest, RemovedViewIsCollectedByThatPass) {
    // Collects what is already garbage first, so that the count holds only live objects and
    // nothing is due until the removal.
    JqReclaimMemory();
    const int objects = runtime_test::CountObjects();
    EXPECT_FALSE(JqReclaimMemoryIfDue());
    group->Remove(b);
    // The fixture's pointer does not keep b alive: it must not be used after this pass.
    EXPECT_TRUE(JqReclaimMemoryIfDue());
    EXPECT_EQ(runtime_test::CountObjects(), objects - 1);
}

TEST_F(GroupTest, FocusGoesDownTheFocusPathAndLossGoesUp) {
    group->OnSetFocus(b); // unfocused group: only the selection changes
    EXPECT_FALSE(b->IsFocused());
    // Empties the log, so the next check sees only the entries made by the focus change.
    TakeLog();
    root->OnSetFocus(group);
    // A gain is reported from the outer group inwards and a loss in the reverse order, so a view
    // never holds the focus while its group lacks it.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"g+", "b+"}));
    root->OnSetFocus(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b-", "g-"}));
}

TEST_F(GroupTest, OpacityIsClamped) {
    group->OnSetOpacity(300);
    EXPECT_EQ(group->OnGetOpacity(), 255);
    group->OnSetOpacity(-1);
    EXPECT_EQ(group->OnGetOpacity(), 0);
}

TEST_F(GroupTest, InvalidationIsMovedAndCutToTheGroup) {
    a->extent = JqNewRect(190, -5, 250, 20);
    a->InvalidateView();
    // The 200 by 200 group cuts the extent to (190, 0, 200, 20), and adding its origin of 100
    // gives this area.
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{290, 100, 300, 120}}));
    root->Update();
    group->OnSetVisible(false); // hiding invalidates the group's place once
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{100, 100, 300, 300}}));
    // Drops the area made by hiding, or the count below could not show that b added none.
    root->Update();
    b->InvalidateView(); // a hidden group passes nothing on
    EXPECT_EQ(root->AreaCount(), 0);
}

TEST_F(GroupTest, BoundsChangeInvalidatesOldAndNewPlace) {
    group->OnSetBounds(JqNewRect(400, 100, 600, 300));
    // Old and new place are joined into one rectangle, which also covers the gap from 300 to 400
    // between them.
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{100, 100, 600, 300}}));
    group->MoveView(XPoint{10, 10});
    EXPECT_EQ(group->OnGetBounds(), (XRect{410, 110, 610, 310}));
    // Subtracts the group's new origin: 415 - 410 = 5 and 120 - 110 = 10. MakeGlobal adds it back.
    EXPECT_EQ(group->MakeLocal(XPoint{415, 120}), (XPoint{5, 10}));
    EXPECT_EQ(group->MakeGlobal(XPoint{5, 10}), (XPoint{415, 120}));
}

TEST_F(GroupTest, DispatchGoesDownTheFocusPathAndBubblesUp) {
    ProbeGroup* inner = PGroup("inner");
    group->Add(inner, 0);
    ProbeView* leaf = Probe("leaf");
    inner->Add(leaf, 0);
    // Each level selects its own focus child; together the three calls form the path root, group,
    // inner, leaf that dispatch follows.
    root->OnSetFocus(group);
    group->OnSetFocus(inner);
    inner->OnSetFocus(leaf);
    TakeLog();
    // With no taker, the event climbs the whole path and the result is null.
    EXPECT_EQ(root->DispatchEvent(Key(1)), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"leaf", "inner", "g", "root"}));
    group->takes = true;
    // The taker is returned and ends the climb, so root is not asked.
    EXPECT_EQ(root->DispatchEvent(Key(1)), group);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"leaf", "inner", "g"}));
}

TEST_F(GroupTest, BroadcastVisitsFrontMostFirstAndStopsAtTheHandler) {
    ProbeGroup* inner = PGroup("inner");
    group->Add(inner, 0); // front-most child: a, b, c, inner
    inner->Add(Probe("i1"), 0);
    inner->Add(Probe("i2"), 0);
    TakeLog();
    // No focus is set here, as a broadcast does not need one. Children come before their group:
    // inner's two views, then inner itself, then c.
    EXPECT_EQ(root->Broadcast(Key(1)), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"i2", "i1", "inner", "c", "b", "a", "g", "root"}));
    b->takes = true;
    EXPECT_EQ(root->Broadcast(Key(1)), b);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"i2", "i1", "inner", "c", "b"}));
}

} // namespace

// The call entries and class records under the names outside libraries link against.
extern "C" XObject* ExportedDispatch(Core::Group*, Core::Event*) __asm__("CoreGroup__DispatchEvent");
// The asm label sets the symbol the linker looks up, so this declaration binds to the exported
// function whatever its C++ name is.
extern "C" XObject* ExportedBroadcast(Core::Group*, Core::Event*) __asm__("CoreGroup__Broadcast");
extern const XClass ExportedRootClass __asm__("__vmt_CoreRoot");
extern const XClass ExportedKeyEventClass __asm__("__vmt_CoreKeyEvent");
extern const XClass ExportedEventClass __asm__("__vmt_CoreEvent");

namespace {

using namespace kit_test;

TEST_F(KitTest, ExportedEntriesReachTheVirtualMethods) {
    // Equal addresses show that the exported symbol is the class record itself and not a copy of
    // it.
    EXPECT_EQ(&ExportedRootClass, &Core::Root::JqClass);
    EXPECT_EQ(&ExportedKeyEventClass, &Core::KeyEvent::JqClass);
    EXPECT_EQ(&ExportedEventClass, &Core::Event::JqClass);
    EXPECT_STREQ(Core::Root::JqClass.Name, "Core::Root");
    ProbeRoot* root = MakeRoot();
    ProbeGroup* g = PGroup("g", true);
    root->Add(g, 0);
    // Dispatch follows the focus, so g must be selected to be reached; the broadcast finds it
    // either way.
    root->OnSetFocus(g);
    EXPECT_EQ(ExportedDispatch(root, Key(1)), g);
    EXPECT_EQ(ExportedBroadcast(root, Key(1)), g);
    // A null group gives a null result; the entry has to check this itself, since a virtual call
    // needs an object.
    EXPECT_EQ(ExportedDispatch(nullptr, Key(1)), nullptr);
}

} // namespace
