// The collector and the root set.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

#include "tools/strpack/strpack.h"

#include <vector>

namespace runtime_test {
namespace {

using CollectorTest = RuntimeTest;

TEST_F(CollectorTest, LockingTakesOneSlotPerLock) {
    Node* n = JqNew<Node>();
    JqLockObject(n);
    JqLockObject(n);
    JqUnlockObject(n);
    JqReclaimMemory();
    EXPECT_EQ(JqGetObjects(), n) << "one unlock leaves it locked";
    JqUnlockObject(n);
    JqLockObject(nullptr);   // ignored
    JqUnlockObject(nullptr); // ignored
    EXPECT_PANIC(JqUnlockObject(n), "Object is not in the rootset");
}

TEST_F(CollectorTest, SeventeenthLockPanics) {
    Node* n = JqNew<Node>();
    for (int i = 0; i < JqRootSetSize; ++i)
        JqLockObject(n);
    EXPECT_PANIC(JqLockObject(n), "Rootset is full");
    for (int i = 0; i < JqRootSetSize; ++i)
        JqUnlockObject(n);
}

TEST_F(CollectorTest, UnreachableObjectsAreDestroyedAndReachableOnesKeepTheirOrder) {
    Node* root = Lock(JqNew<Node>());
    Node* kept = JqNew<Node>();
    Node* lost = JqNew<Node>();
    Node* cycleA = JqNew<Node>();
    Node* cycleB = JqNew<Node>();
    cycleA->left = cycleB; // an unreachable cycle still dies
    cycleB->left = cycleA;
    root->left = kept;
    (void)lost;
    const int destroyed = Node::destroyed;
    JqReclaimMemory();
    EXPECT_EQ(Node::destroyed, destroyed + 3);
    EXPECT_EQ(JqGetObjects(), kept);
    EXPECT_EQ(kept->NextObject(), root);
    EXPECT_EQ(root->NextObject(), nullptr);
}

// A table keeps every object it holds, wherever it sits among the empty entries: at either end
// of a group of four, alone in one, or in the entries after the last whole group.
TEST_F(CollectorTest, ATableKeepsWhatItHoldsAmongEmptyEntries) {
    const std::vector<size_t> cases[] = {{}, {0}, {3}, {4}, {7}, {8}, {10}, {1, 2, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    for (const std::vector<size_t>& held : cases) {
        SCOPED_TRACE(testing::PrintToString(held));
        Table* table = Lock(JqNew<Table>());
        for (size_t i : held)
            table->slots[i] = JqNew<Node>();
        JqNew<Node>(); // held by nothing
        const int destroyed = Node::destroyed;
        JqReclaimMemory();
        EXPECT_EQ(Node::destroyed, destroyed + 1);
        for (size_t i : held)
            EXPECT_TRUE(JqIsMarked(table->slots[i])) << "entry " << i;
    }
}

// The loop's collection runs when much garbage can have built up, else once a second: a pass
// that made a few objects (a key and its move) or only ran timers and signals (an animation's
// frame) does not collect.
TEST_F(CollectorTest, PassCollectionRunsWhenMuchGarbageCanBeThereOrASecondIsGone) {
    Node* root = Lock(JqNew<Node>());
    struct Case {
        const char* what;
        bool locked; // other is held by a root slot, else by root
        void (*act)(Node* root, Node* other);
    };
    const Case cases[] = {
        {"the budget of objects made",
         false,
         [](Node*, Node*) {
             for (uint32_t i = 0; i < JqCollectionBudgetObjects; ++i)
                 JqNew<Node>();
         }},
        {"the budget of bytes made in heap strings", false,
         [](Node*, Node*) { JqNewString(std::u16string(JqCollectionBudgetBytes / 2, u'x').c_str()); }},
        {"a root slot freed", true, [](Node*, Node* other) { JqUnlockObject(other); }},
        {"a reference the kit dropped", false,
         [](Node* root, Node*) {
             root->left = nullptr;
             JqNoteDroppedReference();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* other = JqNew<Node>();
        c.locked ? JqLockObject(other) : void(root->left = other);
        JqReclaimMemory();
        EXPECT_FALSE(JqReclaimMemoryIfDue()) << "nothing happened since";
        c.act(root, other);
        root->left = nullptr;
        EXPECT_TRUE(JqReclaimMemoryIfDue());
        EXPECT_EQ(CountObjects(), 1) << "only the root is left";
        EXPECT_FALSE(JqReclaimMemoryIfDue());
    }

    // Below the budget, the garbage of a few objects and strings waits for the second.
    JqReclaimMemory();
    for (int i = 0; i < 50; ++i) {
        JqNew<Node>();
        S("a few bytes");
    }
    EXPECT_FALSE(JqReclaimMemoryIfDue());
    EXPECT_EQ(CountObjects(), 51);
    AdvanceClock(JqCollectionInterval);
    EXPECT_TRUE(JqReclaimMemoryIfDue());
    EXPECT_EQ(CountObjects(), 1);

    // A plain store and a signal: the garbage waits for the second.
    Node* other = JqNew<Node>();
    root->left = other;
    JqReclaimMemory();
    root->left = nullptr;
    JqPostSignal(JqSlot<&Node::Fire>(root));
    EXPECT_TRUE(JqProcessSignals());
    AdvanceClock(JqCollectionInterval - 1);
    EXPECT_FALSE(JqReclaimMemoryIfDue());
    EXPECT_EQ(CountObjects(), 2);
    AdvanceClock(1);
    EXPECT_TRUE(JqReclaimMemoryIfDue());
    EXPECT_EQ(CountObjects(), 1);

    // A clock that went back does not hold the collection off.
    JqReclaimMemory();
    SetClock(Clock() - 5000);
    EXPECT_TRUE(JqReclaimMemoryIfDue());
}

// Drops noted while the code that makes them keeps what it dropped are not noted; a drop noted
// before stays noted, and the other reasons for a collection still count.
TEST_F(CollectorTest, DropsOfKeptReferencesLeaveTheCollectionWhereItWas) {
    Lock(JqNew<Node>());
    JqReclaimMemory();
    {
        JqKeptReferences kept;
        JqNoteDroppedReference();
    }
    EXPECT_FALSE(JqCollectionDue()) << "after";

    JqNoteDroppedReference();
    {
        JqKeptReferences kept;
        JqNoteDroppedReference();
    }
    EXPECT_TRUE(JqCollectionDue()) << "noted before";

    JqReclaimMemory();
    {
        JqKeptReferences kept;
        for (uint32_t i = 0; i < JqCollectionBudgetObjects; ++i)
            JqNew<Node>();
    }
    EXPECT_TRUE(JqCollectionDue()) << "the budget of objects made";
}

TEST_F(CollectorTest, EmbeddedObjectKeepsTheObjectAroundItAlive) {
    Node* root = Lock(JqNew<Node>());
    Outer* outer = JqNew<Outer>();
    Node* child = JqNew<Node>();
    outer->inner.left = child;
    root->left = &outer->inner; // only the embedded object is referred to
    JqReclaimMemory();
    EXPECT_EQ(CountObjects(), 3);
}

TEST_F(CollectorTest, QueuedSignalKeepsItsObjectAliveObserverDoesNot) {
    Node* root = Lock(JqNew<Node>());
    Node* posted = JqNew<Node>();
    Node* idle = JqNew<Node>();
    Node* observer = JqNew<Node>();
    JqPostSignal(JqSlot<&Node::Fire>(posted));
    JqIdleSignal(JqSlot<&Node::Fire>(idle));
    ASSERT_TRUE(JqAttachObjObserver(JqSlot<&Node::Fire>(observer), root, 0));
    JqReclaimMemory();
    EXPECT_EQ(CountObjects(), 3) << "the observer's object is gone";
    JqNotifyObjObservers(root, 0);
    JqProcessSignals();
    EXPECT_EQ(posted->fired, 1);
    EXPECT_EQ(idle->fired, 0);
    JqProcessSignals();
    EXPECT_EQ(idle->fired, 1);
    JqReclaimMemory();
    EXPECT_EQ(CountObjects(), 1) << "delivered signals hold nothing";
}

TEST_F(CollectorTest, ObserverOfALiveObjectWithADeadSlotObjectIsRemoved) {
    Node* root = Lock(JqNew<Node>());
    Node* watcher = JqNew<Node>();
    Node* watched = JqNew<Node>();
    root->left = watched;
    const XSlot slot = JqSlot<&Node::Fire>(watcher);
    ASSERT_TRUE(JqAttachObjObserver(slot, watched, 3));
    JqReclaimMemory();
    JqNotifyObjObservers(watched, 3);
    EXPECT_FALSE(JqAnyPostedSignals()) << "the observer went with its slot object";
}

TEST_F(CollectorTest, EmptyRootSetFreesEverythingAndDropsSignals) {
    Node* a = JqNew<Node>();
    Node* b = JqNew<Node>();
    a->left = b;
    JqPostSignal(JqSlot<&Node::Fire>(a));
    JqIdleSignal(JqSlot<&Node::Fire>(b));

    std::vector<uint16_t> idx;
    const std::vector<uint8_t> bytes = strpack::PackBlock({u"hello", u"world"}, &idx);
    const XStringBlock block{bytes.data(), uint32_t(bytes.size())};
    EXPECT_EQ(Text(JqLoadString({&block, idx[1]})), u"world");
    EXPECT_GT(JqGetStringCacheSize(), 0u);

    JqReclaimMemory();
    EXPECT_EQ(JqGetObjects(), nullptr);
    EXPECT_FALSE(JqAnyPendingSignals());
    EXPECT_EQ(JqGetStringCacheSize(), 0u);
    EXPECT_FALSE(JqIsStringBlockCached(&block));
}

TEST_F(CollectorTest, UnretainedHeapStringDiesAtTheEndOfThePass) {
    const size_t before = JqCountHeapStrings();
    Node* n = Lock(JqNew<Node>());
    XString passing = S("gone");
    n->name = S("kept");
    EXPECT_EQ(JqCountHeapStrings(), before + 2);
    JqReclaimMemory();
    EXPECT_EQ(JqCountHeapStrings(), before + 1);
    EXPECT_EQ(Text(n->name), u"kept");
    (void)passing;
    // Released by the destructor in the sweep, freed in the same collection.
    Unlock(n);
    JqReclaimMemory();
    EXPECT_EQ(JqCountHeapStrings(), before);
}

TEST_F(CollectorTest, LongChainsMarkWithoutDeepRecursion) {
    JqSetCollectorStress(0); // a check at each of 200,000 creations over the growing chain is quadratic
    Node* root = Lock(JqNew<Node>());
    Node* tail = root;
    for (int i = 0; i < 200000; ++i) {
        Node* n = JqNew<Node>();
        tail->left = n;
        tail = n;
    }
    JqReclaimMemory();
    EXPECT_EQ(CountObjects(), 200001);
}

TEST_F(CollectorTest, MarkAuditCatchesAForgottenField) {
    Forgetful* f = Lock(JqNew<Forgetful>());
    f->hidden = JqNew<Node>();
    EXPECT_PANIC(JqReclaimMemory(), "Mark audit: a live Test::Forgetful refers to an unmarked Test::Node");
    f->hidden = nullptr;
}

// Stress mode finds a forgotten field while it is live, at the Nth creation or at the end of a
// signal pass, and frees nothing itself: objects that nothing holds yet survive the checks.
TEST_F(CollectorTest, StressModeChecksTheMarksAtCreationsAndPassesAndFreesNothing) {
    JqSetMarkAudit(false); // stress mode audits by itself
    JqSetCollectorStress(3);
    JqNew<Node>(); // held by nothing
    Forgetful* f = Lock(JqNew<Forgetful>());
    JqNew<Node>(); // third creation: a check, nothing wrong yet
    f->hidden = JqNew<Node>();
    JqNew<Node>();
    const char* const finding = "Mark audit: a live Test::Forgetful refers to an unmarked Test::Node";
    EXPECT_PANIC(JqNew<Node>(), finding); // the sixth
    EXPECT_PANIC(JqProcessSignals(), finding);
    EXPECT_PANIC(JqReclaimMemory(), finding);
    f->hidden = nullptr;
    EXPECT_EQ(CountObjects(), 6) << "the checks freed nothing";
    JqSetCollectorStress(0);
    JqReclaimMemory(); // the collection frees all but the locked one
    EXPECT_EQ(CountObjects(), 1);
}

} // namespace
} // namespace runtime_test
