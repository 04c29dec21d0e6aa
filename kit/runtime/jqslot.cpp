// Slots, the posted and idle signal queues, observers and property-reference values.
#include "kit/runtime/jqslot.h"

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqobject.h"

namespace {

// One queued call. The node does not own its object; JqMarkSignals keeps that object alive while
// the node waits.
struct SignalNode {
    SignalNode* next;
    XObject* object;
    XSlotProc method;
    bool delivering;
};

// First in, first out. The queue owns its nodes, and head and tail are either both null or both
// set, which Append relies on when it links behind tail.
struct SignalQueue {
    SignalNode* head = nullptr;
    SignalNode* tail = nullptr;

    void Append(SignalNode* n) {
        n->next = nullptr;
        if (tail)
            tail->next = n;
        else
            head = n;
        tail = n;
    }
    void Clear() {
        while (head) {
            SignalNode* n = head;
            head = n->next;
            JqFree(n);
        }
        tail = nullptr;
    }
};

SignalQueue g_posted;
SignalQueue g_idle;

// One (object, method) pair stands at most once in a queue; queueing it again moves it
// to the tail. The node being delivered refuses.
bool Enqueue(SignalQueue& q, const XSlot& slot) {
    // The slot posted last, posted again (a row's setters each post its refresh): already at
    // the tail, found without a walk along the queue.
    if (SignalNode* t = q.tail; t && t->object == slot.Object && t->method == slot.Method)
        return !t->delivering;
    // With A, B, C queued, posting A again gives B, C, A: one delivery, after everything queued
    // before it.
    SignalNode* prev = nullptr;
    for (SignalNode* n = q.head; n; prev = n, n = n->next) {
        if (n->object != slot.Object || n->method != slot.Method)
            continue;
        // JqProcessSignals unlinks and frees this node once its method returns, so it must stay at
        // the head until then.
        if (n->delivering)
            return false;
        if (n != q.tail) {
            (prev ? prev->next : q.head) = n->next;
            q.Append(n);
        }
        return true;
    }
    auto* n = static_cast<SignalNode*>(JqAlloc(sizeof(SignalNode)));
    if (!n)
        JqPanicAnsi("Can not post a signal. Out of memory");
    *n = {nullptr, slot.Object, slot.Method, false};
    q.Append(n);
    return true;
}

void MarkQueue(const SignalQueue& q) {
    for (SignalNode* n = q.head; n; n = n->next)
        JqMarkObject(n->object);
}

// One watch on an id. A null observed object with a null getter is a watch on the id alone, an
// object with a null getter watches that object, and both set watch one property of it.
struct Observer {
    Observer* next;
    XSlot slot;
    XObject* observed;
    XRefProc getter;
    uint32_t id;
};
Observer* g_observers = nullptr;

bool Same(const Observer* o, const XSlot& slot, XObject* observed, XRefProc getter, uint32_t id) {
    return o->slot == slot && o->observed == observed && o->getter == getter && o->id == id;
}

// Attaching the same combination twice leaves one entry and returns false, so a single Detach is
// enough to end it.
bool Attach(const XSlot& slot, XObject* observed, XRefProc getter, uint32_t id) {
    for (Observer* o = g_observers; o; o = o->next)
        if (Same(o, slot, observed, getter, id))
            return false;
    auto* o = static_cast<Observer*>(JqAlloc(sizeof(Observer)));
    if (!o)
        JqPanicAnsi("Can not attach observer. Out of memory");
    *o = {g_observers, slot, observed, getter, id};
    g_observers = o;
    return true;
}

bool Detach(const XSlot& slot, XObject* observed, XRefProc getter, uint32_t id) {
    for (Observer** link = &g_observers; *link; link = &(*link)->next) {
        Observer* o = *link;
        if (Same(o, slot, observed, getter, id)) {
            *link = o->next;
            JqFree(o);
            return true;
        }
    }
    return false;
}

// Slots are posted rather than called, so no slot method runs while the list is walked. A slot
// that matches through several entries is still queued only once.
void Notify(XObject* observed, XRefProc getter, uint32_t id) {
    for (Observer* o = g_observers; o; o = o->next)
        if (o->observed == observed && o->getter == getter && o->id == id)
            JqPostSignal(o->slot);
}

bool MarkedIn(XObject* obj, uint32_t cycle) {
    return JqObjectAccess::MarkCycle(obj) == cycle;
}

} // namespace

XSlot JqNewSlot(XObject* obj, XSlotProc method) {
    return {obj, method};
}
// Works like a comparison: false means equal, true means different.
bool JqCompSlot(const XSlot& a, const XSlot& b) {
    return !(a == b);
}

// Calls the method at once and passes the sender on; a slot delivered from the queue gets a null
// sender instead.
void JqSignal(const XSlot& slot, XObject* sender) {
    if (slot.Object && slot.Method)
        slot.Method(slot.Object, sender);
}

void JqPostSignal(const XSlot& slot) {
    if (!slot.Object || !slot.Method)
        return;
    if (!Enqueue(g_posted, slot))
        JqPrint("'postsignal' is failed. The signal is just delivered\n");
}

void JqIdleSignal(const XSlot& slot) {
    if (!slot.Object || !slot.Method)
        return;
    // The result can be ignored: only nodes in g_posted are ever flagged as delivering, so this
    // queue does not refuse.
    Enqueue(g_idle, slot);
}

bool JqProcessSignals() {
    // Read before the idle queue moves over. With nothing posted and one idle signal the result is
    // false, yet JqAnyPostedSignals is true afterwards.
    const bool any = g_posted.head != nullptr;
    // The head is read afresh each round, so signals posted by a running slot are delivered in
    // this same pass.
    while (SignalNode* n = g_posted.head) {
        n->delivering = true;
        try {
            n->method(n->object, nullptr);
        } catch (...) {
            // Only a test's panic handler gets here; keep the queue whole.
            g_posted.head = n->next;
            if (!g_posted.head)
                g_posted.tail = nullptr;
            JqFree(n);
            throw;
        }
        // The node stays at the head while it runs: re-posting it is refused and new
        // posts go to the tail.
        g_posted.head = n->next;
        // A tail left pointing at the freed node would make the next Append write into it.
        if (!g_posted.head)
            g_posted.tail = nullptr;
        JqFree(n);
    }
    g_posted.Clear();
    // Idle signals become the posted ones of the next pass. A slot can therefore queue itself
    // again through JqIdleSignal while it runs, and it comes round one pass later.
    g_posted = g_idle;
    // Both queues now point at the same nodes; emptying this one leaves them a single owner.
    g_idle = SignalQueue{};
    jq_internal::StressAfterSignals();
    return any;
}

bool JqAnyPendingSignals() {
    return g_posted.head || g_idle.head;
}
bool JqAnyPostedSignals() {
    return g_posted.head != nullptr;
}

void JqDiscardSignals() {
    g_posted.Clear();
    g_idle.Clear();
}

// A node being delivered is still at the head, so its receiver is marked too.
void JqMarkSignals() {
    MarkQueue(g_posted);
    MarkQueue(g_idle);
}

XRef JqNewRef(XObject* obj, XRefProc onGet, XRefProc onSet) {
    return {obj, onGet, onSet};
}
bool JqCompRef(const XRef& a, const XRef& b) {
    return !(a == b);
}

bool JqAttachObserver(const XSlot& slot, uint32_t id) {
    return slot.Object && Attach(slot, nullptr, nullptr, id);
}
bool JqDetachObserver(const XSlot& slot, uint32_t id) {
    return Detach(slot, nullptr, nullptr, id);
}
void JqNotifyObservers(uint32_t id) {
    Notify(nullptr, nullptr, id);
}

bool JqAttachObjObserver(const XSlot& slot, XObject* obj, uint32_t id) {
    return slot.Object && obj && Attach(slot, obj, nullptr, id);
}
bool JqDetachObjObserver(const XSlot& slot, XObject* obj, uint32_t id) {
    // Null has to stop here, since passed on it would match, and remove, a watch on the id alone.
    return obj && Detach(slot, obj, nullptr, id);
}
void JqNotifyObjObservers(XObject* obj, uint32_t id) {
    if (obj)
        Notify(obj, nullptr, id);
}

bool JqAttachRefObserver(const XSlot& slot, const XRef& ref, uint32_t id) {
    // Only the object and the getter identify the property; refs that differ just in OnSet share
    // their observers.
    return slot.Object && ref.Object && Attach(slot, ref.Object, ref.OnGet, id);
}
bool JqDetachRefObserver(const XSlot& slot, const XRef& ref, uint32_t id) {
    return ref.Object && Detach(slot, ref.Object, ref.OnGet, id);
}
void JqNotifyRefObservers(const XRef& ref, uint32_t id) {
    if (ref.Object)
        Notify(ref.Object, ref.OnGet, id);
}

// Observers keep neither object alive: an entry goes when its receiver or its observed object was
// not marked in this cycle. The marks are read from the object headers, so this must run after
// marking and before those objects are freed.
void JqDisposeObservers(uint32_t cycle) {
    for (Observer** link = &g_observers; *link;) {
        Observer* o = *link;
        // The receiver needs no null test because the attach functions refuse a slot without an
        // object; observed is null for a watch on the id alone.
        if (!MarkedIn(o->slot.Object, cycle) || (o->observed && !MarkedIn(o->observed, cycle))) {
            *link = o->next;
            JqFree(o);
        } else {
            link = &o->next;
        }
    }
}
