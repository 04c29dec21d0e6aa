// Slots, the signal queues and observers.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

namespace runtime_test {
namespace {

// Records the order of deliveries and can post from inside a delivery.
class Recorder : public Node {
    JQ_CLASS(Recorder, Node)
public:
    Recorder(XObject* owner, intptr_t arg) : Node(owner, arg) {}
    void A(XObject*) { log += 'A'; }
    void B(XObject*) { log += 'B'; }
    void C(XObject*) { log += 'C'; }
    // The letter is logged before the post, so the log shows that B waits until this delivery has
    // returned.
    void PostsB(XObject*) {
        log += 'P';
        JqPostSignal(JqSlot<&Recorder::B>(this));
    }
    void PostsItself(XObject*) {
        log += 'S';
        JqPostSignal(JqSlot<&Recorder::PostsItself>(this));
    }
    void IdlesC(XObject*) {
        log += 'I';
        JqIdleSignal(JqSlot<&Recorder::C>(this));
    }
    std::string log;
};
JQ_CLASS_TABLE(Recorder, "Test::Recorder")

class SignalTest : public RuntimeTest {
protected:
    // The base set-up comes first, as the recorder is created in the runtime it prepares. Each
    // test gets a new recorder with an empty log.
    void SetUp() override {
        RuntimeTest::SetUp();
        r = Lock(JqNew<Recorder>());
    }
    Recorder* r = nullptr;
};

TEST_F(SignalTest, SlotsAreComparableValues) {
    EXPECT_EQ(JqSlot<&Recorder::A>(r), JqSlot<&Recorder::A>(r));
    // JqCompSlot is true when the slots differ and false when they match, the reverse of ==.
    EXPECT_TRUE(JqCompSlot(JqSlot<&Recorder::A>(r), JqSlot<&Recorder::B>(r)));
    // A slot put together by hand from an object and a method equals the one from the template:
    // only the two values count.
    EXPECT_FALSE(JqCompSlot(JqSlot<&Recorder::A>(r), JqNewSlot(r, JqSlot<&Recorder::A>(r).Method)));
}

TEST_F(SignalTest, SignalCallsAtOnceWithTheSender) {
    JqSignal(JqSlot<&Node::Fire>(r), r);
    EXPECT_EQ(r->fired, 1);
    EXPECT_EQ(r->lastSender, r);
    // The null slot is accepted and ignored by both calls, so callers need not test for it.
    JqSignal(JqNullSlot, r); // nothing
    JqPostSignal(JqNullSlot);
    EXPECT_FALSE(JqAnyPendingSignals());
}

TEST_F(SignalTest, RepostMovesTheSignalToTheTail) {
    JqPostSignal(JqSlot<&Recorder::A>(r));
    JqPostSignal(JqSlot<&Recorder::B>(r));
    // The second post of A does not add a delivery. It takes the queued A from the front and puts
    // it behind B.
    JqPostSignal(JqSlot<&Recorder::A>(r));
    EXPECT_TRUE(JqAnyPostedSignals());
    EXPECT_TRUE(JqProcessSignals());
    EXPECT_EQ(r->log, "BA");
    EXPECT_FALSE(JqProcessSignals()) << "nothing was posted";
}

// Posts of slots of two recorders: one delivery per slot, in the order of each slot's last
// post. The slot posted last, posted again, stays where it is; a slot that shares only the
// object or only the method with it is another slot.
TEST_F(SignalTest, EachSlotIsDeliveredOnceAtItsLastPost) {
    Recorder* other = Lock(JqNew<Recorder>());
    const XSlot a = JqSlot<&Recorder::A>(r), b = JqSlot<&Recorder::B>(r), c = JqSlot<&Recorder::C>(r);
    const XSlot otherA = JqSlot<&Recorder::A>(other);
    struct Case {
        std::vector<XSlot> posts;
        const char* log;      // r's deliveries
        const char* otherLog; // other's
    };
    // In the last case the queue goes from a, b, c to a, c, b, then to c, b, a and at last to b,
    // a, c, so "BAC" is delivered. In the second case b is already at the tail, and posting it
    // again changes nothing.
    const Case cases[] = {
        {{a, a}, "A", ""},
        {{a, b, b, b}, "AB", ""},
        {{a, b, a, a}, "BA", ""},
        {{a, otherA}, "A", "A"},
        {{otherA, a, a}, "A", "A"},
        {{a, b, c, b, a, c}, "BAC", ""},
    };
    for (const Case& k : cases) {
        // The recorders are shared by the cases, so the logs are emptied before each one.
        r->log.clear();
        other->log.clear();
        for (const XSlot& s : k.posts)
            JqPostSignal(s);
        JqProcessSignals();
        EXPECT_EQ(r->log, k.log) << k.log;
        EXPECT_EQ(other->log, k.otherLog) << k.log;
        EXPECT_FALSE(JqAnyPendingSignals());
    }
}

TEST_F(SignalTest, PostsFromADeliveryRunInTheSameCall) {
    JqPostSignal(JqSlot<&Recorder::PostsB>(r));
    // One call is enough: the queue is worked off until it is empty, including what the deliveries
    // add to it.
    JqProcessSignals();
    EXPECT_EQ(r->log, "PB");
}

TEST_F(SignalTest, ReposingTheDeliveredSlotIsRefused) {
    // Since posts made during a delivery run in the same call, a slot that could post itself would
    // keep JqProcessSignals from returning. The post is dropped with a message instead of a panic.
    JqPostSignal(JqSlot<&Recorder::PostsItself>(r));
    JqProcessSignals();
    EXPECT_EQ(r->log, "S");
    EXPECT_EQ(TakeOutput(), "'postsignal' is failed. The signal is just delivered\n");
    EXPECT_FALSE(JqAnyPendingSignals());
}

TEST_F(SignalTest, IdleSignalRunsInTheNextPass) {
    JqPostSignal(JqSlot<&Recorder::IdlesC>(r));
    JqProcessSignals();
    EXPECT_EQ(r->log, "I") << "not in the pass that queued it";
    JqProcessSignals();
    EXPECT_EQ(r->log, "IC");
    // Queued in both queues: runs in both passes.
    JqIdleSignal(JqSlot<&Recorder::A>(r));
    // The two queues do not merge equal slots. The same slot waits once in each, so each of the
    // next two passes delivers it once.
    JqPostSignal(JqSlot<&Recorder::A>(r));
    JqProcessSignals();
    EXPECT_EQ(r->log, "ICA");
    JqProcessSignals();
    EXPECT_EQ(r->log, "ICAA");
}

TEST_F(SignalTest, FailedPostAllocationPanics) {
    // The recorder was created in SetUp, so the only allocations left to fail are those for the
    // queue entry and the observer.
    JqSetAllocator([](size_t) -> void* { return nullptr; }, nullptr);
    EXPECT_PANIC(JqPostSignal(JqSlot<&Recorder::A>(r)), "Can not post a signal. Out of memory");
    EXPECT_PANIC(JqAttachObserver(JqSlot<&Recorder::A>(r), 1), "Can not attach observer. Out of memory");
}

TEST_F(SignalTest, ObserversOfEachKind) {
    Recorder* other = Lock(JqNew<Recorder>());
    const XSlot a = JqSlot<&Recorder::A>(r);
    // The reference names a property of one object, here Owner of other, and serves as the key for
    // attaching, notifying and detaching.
    const XRef ref = JqRef<&Node::Owner, nullptr>(other);

    EXPECT_TRUE(JqAttachObserver(a, 1));
    EXPECT_FALSE(JqAttachObserver(a, 1)) << "the same observer twice";
    EXPECT_TRUE(JqAttachObjObserver(JqSlot<&Recorder::B>(r), other, 1));
    EXPECT_FALSE(JqAttachObjObserver(a, nullptr, 1)) << "an object observer needs its object";
    // A slot without a target object is refused with false, like a missing observed object.
    // Neither case panics.
    EXPECT_FALSE(JqAttachObjObserver(JqSlot<&Recorder::A>(nullptr), other, 1));
    EXPECT_TRUE(JqAttachRefObserver(JqSlot<&Recorder::C>(r), ref, 1));

    // An observer is found by its object and its id together. It was attached with 1, so 2 does
    // not reach it.
    JqNotifyObjObservers(other, 2); // other id: nothing
    JqNotifyObjObservers(nullptr, 1);
    EXPECT_FALSE(JqAnyPostedSignals());
    JqNotifyObjObservers(other, 1);
    EXPECT_EQ(r->log, "") << "a notification posts; the slot runs at delivery";
    // The three notifications post B, C and A in that order, which gives "BCA" although A was
    // attached first.
    JqNotifyRefObservers(ref, 1);
    JqNotifyObservers(1);
    JqProcessSignals();
    EXPECT_EQ(r->log, "BCA");

    // Detaching needs the same slot, object and id as attaching, and a second try reports false.
    EXPECT_TRUE(JqDetachObjObserver(JqSlot<&Recorder::B>(r), other, 1));
    EXPECT_FALSE(JqDetachObjObserver(JqSlot<&Recorder::B>(r), other, 1)) << "already gone";
    EXPECT_TRUE(JqDetachRefObserver(JqSlot<&Recorder::C>(r), ref, 1));
    EXPECT_TRUE(JqDetachObserver(a, 1));
    JqNotifyObjObservers(other, 1);
    JqNotifyObservers(1);
    EXPECT_FALSE(JqAnyPostedSignals());
}

} // namespace
} // namespace runtime_test
