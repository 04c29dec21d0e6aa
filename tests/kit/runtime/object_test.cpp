// Object creation, class records, casts, auto objects and re-initialisation.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

namespace runtime_test {
namespace {

using ObjectTest = RuntimeTest;

TEST_F(ObjectTest, ClassRecordsMirrorTheInheritance) {
    // Each record points to its ancestor's record, and the chain Maker, Node, XObject ends with
    // null. The casts walk this chain.
    const XClass* maker = &Maker::JqClass;
    EXPECT_STREQ(maker->Name, "Test::Maker");
    EXPECT_EQ(maker->Ancestor, &Node::JqClass);
    EXPECT_EQ(Node::JqClass.Ancestor, &XObject::JqClass);
    EXPECT_STREQ(XObject::JqClass.Name, "XObject");
    EXPECT_EQ(XObject::JqClass.Ancestor, nullptr);
    EXPECT_EQ(maker->Size, sizeof(Maker));
    EXPECT_EQ(maker->Variants, nullptr);
    EXPECT_EQ(maker->End, nullptr);
}

TEST_F(ObjectTest, NewObjectIsZeroFilledAndGetsItsArgument) {
    // The argument reaches the constructor, while the owner and the fields that nothing sets read
    // as null.
    Node* n = Lock(JqNew<Node>(42));
    EXPECT_EQ(n->arg_, 42);
    EXPECT_EQ(n->Owner(), nullptr);
    EXPECT_EQ(n->left, nullptr);
    EXPECT_EQ(JqClassOf(n), &Node::JqClass);
    EXPECT_EQ(JqClassOf(nullptr), nullptr);
}

TEST_F(ObjectTest, OuterObjectStandsAheadOfTheObjectsItsConstructorMakes) {
    Maker* m = Lock(JqNew<Maker>());
    // The list runs from newest to oldest by the time of linking. An object is linked after its
    // constructor, so the order is m, right, left although m was begun first.
    XObject* head = JqGetObjects();
    ASSERT_EQ(head, m);
    // Made inside the constructor, the nodes were linked first: right is newest of them.
    EXPECT_EQ(head->NextObject(), m->right);
    EXPECT_EQ(head->NextObject()->NextObject(), m->left);
}

TEST_F(ObjectTest, CastsFollowTheAncestorChain) {
    Maker* m = Lock(JqNew<Maker>());
    Node* n = static_cast<Node*>(m->left);
    EXPECT_EQ(JqCastObject(m, &Node::JqClass), m);
    EXPECT_EQ(JqCastObject(m, &XObject::JqClass), m);
    EXPECT_EQ(JqCastObject(n, &Maker::JqClass), nullptr);
    EXPECT_EQ(JqCast<Maker>(m), m);
    EXPECT_EQ(JqCastObject(nullptr, nullptr), nullptr); // the class is not looked at
    // With a live object the class is needed, so null panics here, while a null object returns
    // before the class matters.
    EXPECT_PANIC(JqCastObject(m, nullptr), "Invalid class (null)");

    EXPECT_EQ(JqCastClass(&Maker::JqClass, &Node::JqClass), &Maker::JqClass);
    EXPECT_EQ(JqCastClass(&Node::JqClass, &Maker::JqClass), nullptr);
    // A null target gives back the class itself. This differs from JqCastObject, which panics on a
    // null class.
    EXPECT_EQ(JqCastClass(&Node::JqClass, nullptr), &Node::JqClass);
    EXPECT_EQ(JqCastClass(nullptr, &Node::JqClass), nullptr);
}

TEST_F(ObjectTest, CreationFailuresPanic) {
    EXPECT_PANIC(JqNewObjectIndirect(nullptr, 0), "Invalid class (null)");
    // A lambda without captures converts to the plain function pointer that the allocator setter
    // takes.
    JqSetAllocator([](size_t) -> void* { return nullptr; }, nullptr);
    EXPECT_PANIC(JqNew<Node>(), "Can not create an object. Out of memory");
    JqSetAllocator(nullptr, nullptr);
    // A failed creation must leave nothing behind in the object list.
    EXPECT_EQ(JqGetObjects(), nullptr);
}

TEST_F(ObjectTest, EmbeddedObjectIsOwnedAndNotListed) {
    Outer* o = Lock(JqNew<Outer>());
    EXPECT_EQ(o->inner.Owner(), o);
    EXPECT_EQ(CountObjects(), 1);
    // The inner object is not in the list, so the single listed object has to pass the
    // re-initialisation on to it.
    JqReconstructObjects();
    EXPECT_EQ(o->reinits, 1);
    EXPECT_EQ(o->inner.reinits, 1);
}

// Makes a node from its ReInit: the new node must wait for the next re-initialisation.
class Spawner : public Node {
    JQ_CLASS(Spawner, Node)
public:
    Spawner(XObject* owner, intptr_t arg) : Node(owner, arg) {}
    void ReInit() override {
        // The base call keeps the reinits count that the test reads; the new node is made only
        // after it.
        Node::ReInit();
        left = JqNew<Node>();
    }
};
JQ_CLASS_TABLE(Spawner, "Test::Spawner")

TEST_F(ObjectTest, ReconstructVisitsOnlyTheObjectsThatExistedAtTheStart) {
    JqReconstructObjects(); // no objects: nothing happens
    Spawner* s = Lock(JqNew<Spawner>());
    // Created after the spawner, it is older only than the node that ReInit makes. Both existed
    // when the pass began, so both are visited.
    Node* older = Lock(JqNew<Node>());
    JqReconstructObjects();
    EXPECT_EQ(s->reinits, 1);
    EXPECT_EQ(older->reinits, 1);
    ASSERT_NE(s->left, nullptr);
    EXPECT_EQ(static_cast<Node*>(s->left)->reinits, 0);
}

TEST_F(ObjectTest, LanguageChangeReinitialisesEveryObjectOnce) {
    Node* n = Lock(JqNew<Node>());
    // Language 0 is already set, so nothing is re-initialised. The change to 1 calls ReInit before
    // JqSetLanguage returns, and a change of styles does not call it at all.
    JqSetLanguage(0);
    EXPECT_EQ(n->reinits, 0);
    JqSetLanguage(1);
    EXPECT_EQ(JqGetLanguage(), 1);
    EXPECT_EQ(n->reinits, 1);
    JqSetStyles(4);
    EXPECT_EQ(JqGetStyles(), 4u);
    EXPECT_EQ(n->reinits, 1);
}

// ---------------------------------------------------------------------------------------------
// Auto objects

int g_inits = 0;
void InitNode(XObject* obj) {
    ++g_inits;
    static_cast<Node*>(obj)->arg_ = 7;
}
// A descriptor holds the address of this cell, not the function itself. The cell is what
// identifies the shared object: two descriptors with the same cell give the same one.
const XAutoInit kNodeCell = &InitNode;
const XAutoObjectStyle kDefaultStyle[] = {{0, nullptr}};
const XAutoObject kAutoNode{&kNodeCell, 1, kDefaultStyle};

// Styles select another descriptor.
int g_styledInits = 0;
void InitStyled(XObject*) {
    ++g_styledInits;
}
const XAutoInit kStyledCell = &InitStyled;
const XAutoObject kStyledNode{&kStyledCell, 1, nullptr};
// A pair whose mask is set in the styles leads to its own descriptor. The pair with mask 0 closes
// the list, and its null keeps the descriptor that was asked for.
const XAutoObjectStyle kStyleList[] = {{2, &kStyledNode}, {0, nullptr}};
const XAutoObject kStyleSwitch{&kNodeCell, 1, kStyleList};

TEST_F(ObjectTest, AutoObjectIsSharedWhileReachableAndRemadeAfterCollection) {
    // The counter is global, so it starts again from 0 here.
    g_inits = 0;
    Node* a = JqGetAutoObject<Node>(&kAutoNode);
    EXPECT_EQ(a->arg_, 7);
    EXPECT_EQ(JqGetAutoObject<Node>(&kAutoNode), a);
    EXPECT_EQ(g_inits, 1);

    // The locked holder is what makes a reachable; the auto-object entry alone would not save it
    // from the collection.
    Node* holder = Lock(JqNew<Node>());
    holder->left = a;
    JqReclaimMemory();
    EXPECT_EQ(JqGetAutoObject<Node>(&kAutoNode), a) << "reachable: kept";

    holder->left = nullptr;
    const int destroyed = Node::destroyed;
    JqReclaimMemory();
    EXPECT_EQ(Node::destroyed, destroyed + 1) << "an auto-object entry does not keep its object";
    // The new object may get the old one's address, so the test relies on the count of
    // initialisations and does not compare pointers.
    Node* b = JqGetAutoObject<Node>(&kAutoNode);
    EXPECT_EQ(g_inits, 2);
    EXPECT_EQ(b->arg_, 7);
}

TEST_F(ObjectTest, AutoObjectAskingForItselfPanics) {
    // The cell must be a plain function, so its lambda cannot capture. It reaches the descriptor
    // through this static, which is set last because the descriptor itself needs the cell.
    static const XAutoObject* self = nullptr;
    static const XAutoInit cell = [](XObject*) { JqGetAutoObject<Node>(self); };
    static const XAutoObject desc{&cell, 1, nullptr};
    self = &desc;
    EXPECT_PANIC(JqGetAutoObject<Node>(&desc),
                 "Recursive access to an auto object performing the initialization");
}

TEST_F(ObjectTest, StylesSelectTheAutoObjectDescriptor) {
    g_styledInits = 0;
    Node* plain = Lock(JqGetAutoObject<Node>(&kStyleSwitch));
    EXPECT_EQ(plain, JqGetAutoObject<Node>(&kAutoNode)) << "mask 0 pair with null keeps the descriptor";
    // Style 2 matches the pair {2, &kStyledNode}, so the other cell is used and InitStyled runs.
    // The plain object stays as it was.
    JqSetStyles(2);
    Node* styled = Lock(JqGetAutoObject<Node>(&kStyleSwitch));
    EXPECT_NE(styled, plain);
    EXPECT_EQ(g_styledInits, 1);
    EXPECT_EQ(JqGetAutoObject<Node>(nullptr), nullptr);
}

} // namespace
} // namespace runtime_test
