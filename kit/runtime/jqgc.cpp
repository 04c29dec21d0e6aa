// The collector and the root set.
#include "kit/runtime/jqgc.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqstring.h"

namespace {

XObject* g_rootSet[JqRootSetSize] = {};
// What can have made garbage since the last collection: objects and heap strings made and their
// bytes (an outside library makes them under the GUI mutex from its own thread), a root slot
// freed or a reference dropped that the kit reported; and when that collection ran.
std::atomic<uint32_t> g_creationsSince{0};
std::atomic<size_t> g_bytesSince{0};
bool g_dropped = false;
uint32_t g_lastCollection = 0;
bool g_audit = false;
uint32_t g_stressPeriod = 0;
uint32_t g_creations = 0;
int g_constructing = 0; // nesting depth of constructors under way

// Marking works from a list, so long sibling chains need no deep stack.
std::vector<XObject*> g_work;
bool g_draining = false;

struct DrainGuard {
    ~DrainGuard() {
        g_draining = false;
        g_work.clear();
    }
};

// A live object that holds the address of (or into) an object the sweep will free was
// marked by a Mark() that forgot the field.
void AuditMarks() {
    struct Range {
        uintptr_t begin, end;
        const XObject* obj;
    };
    std::vector<Range> dead;
    for (XObject* o = jq_internal::Objects(); o; o = o->NextObject())
        if (!JqIsMarked(o))
            dead.push_back({uintptr_t(o), uintptr_t(o) + JqClassOf(o)->Size, o});
    if (dead.empty())
        return;
    std::sort(dead.begin(), dead.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (XObject* o = jq_internal::Objects(); o; o = o->NextObject()) {
        if (!JqIsMarked(o))
            continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(o);
        const size_t nextOffset = size_t(reinterpret_cast<unsigned char*>(&JqObjectAccess::Next(o)) - bytes);
        const size_t size = JqClassOf(o)->Size;
        for (size_t off = 0; off + sizeof(uintptr_t) <= size; off += sizeof(uintptr_t)) {
            if (off == nextOffset) // the list link is not a reference
                continue;
            uintptr_t word;
            memcpy(&word, bytes + off, sizeof word);
            auto it = std::upper_bound(dead.begin(), dead.end(), word,
                                       [](uintptr_t w, const Range& r) { return w < r.begin; });
            if (it == dead.begin())
                continue;
            --it;
            if (word < it->end) {
                std::string text = "Mark audit: a live ";
                text += JqClassOf(o)->Name;
                text += " refers to an unmarked ";
                text += JqClassOf(it->obj)->Name;
                JqPanicAnsi(text.c_str());
            }
        }
    }
}

} // namespace

void JqLockObject(XObject* obj) {
    if (!obj)
        return;
    for (XObject*& slot : g_rootSet) {
        if (!slot) {
            slot = obj;
            return;
        }
    }
    JqPanicAnsi("Rootset is full");
}

void JqUnlockObject(XObject* obj) {
    if (!obj)
        return;
    for (XObject*& slot : g_rootSet) {
        if (slot == obj) {
            slot = nullptr;
            g_dropped = true;
            return;
        }
    }
    JqPanicAnsi("Object is not in the rootset");
}

uint32_t jq_gc_detail::markCycle = 0;

uint32_t JqGetMarkCycle() {
    return jq_gc_detail::markCycle;
}

bool JqIsMarked(const XObject* obj) {
    return obj && JqObjectAccess::MarkCycle(const_cast<XObject*>(obj)) == jq_gc_detail::markCycle;
}

void jq_gc_detail::MarkUnmarked(XObject* obj) {
    JqObjectAccess::MarkCycle(obj) = markCycle;
    g_work.push_back(obj);
    if (g_draining)
        return;
    g_draining = true;
    DrainGuard guard;
    while (!g_work.empty()) {
        XObject* o = g_work.back();
        g_work.pop_back();
        o->Mark(); // the class's mark entry, without the trip through its record
    }
}

void JqMarkObjects(XObject* const* objs, size_t count) {
    JqMarkObjects<XObject>(objs, count);
}

void JqMarkRefs(const XRef* refs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        JqMarkObject(refs[i].Object);
}

void JqMarkSlots(const XSlot* slots, size_t count) {
    for (size_t i = 0; i < count; ++i)
        JqMarkObject(slots[i].Object);
}

void JqSetMarkAudit(bool on) {
    g_audit = on;
}

namespace {

// Starts a mark cycle and marks from the locked objects; true when none is locked.
bool MarkRoots() {
    // Room for a screen's worth of objects at once, so that marking does not allocate.
    if (g_work.capacity() == 0)
        g_work.reserve(4096);
    // Zero is the stamp of a new object; the counter never takes it.
    if (++jq_gc_detail::markCycle == 0)
        ++jq_gc_detail::markCycle;
    bool rootsEmpty = true;
    for (XObject* root : g_rootSet) {
        if (root) {
            rootsEmpty = false;
            JqMarkObject(root);
        }
    }
    return rootsEmpty;
}

} // namespace

void JqSetCollectorStress(uint32_t period) {
    g_stressPeriod = period;
    g_creations = 0;
}

uint32_t JqGetCollectorStress() {
    return g_stressPeriod;
}

void JqCheckMarks() {
    // Marking may already be under way (an object created from a Mark()): leave it be.
    if (g_draining)
        return;
    MarkRoots();
    JqMarkSignals();
    AuditMarks();
}

void jq_internal::BeginConstruction() {
    ++g_constructing;
}

void jq_internal::EndConstruction() {
    --g_constructing;
}

void jq_internal::StressAfterCreation() {
    // An object made inside another's constructor: the outer one may already be reachable (a
    // signal posted to it) with embedded members not yet built.
    if (g_constructing > 0)
        return;
    if (g_stressPeriod && ++g_creations >= g_stressPeriod) {
        g_creations = 0;
        JqCheckMarks();
    }
}

void jq_internal::StressAfterSignals() {
    if (g_stressPeriod)
        JqCheckMarks();
}

void jq_internal::NoteCreation(size_t bytes) {
    g_creationsSince.fetch_add(1, std::memory_order_relaxed);
    g_bytesSince.fetch_add(bytes, std::memory_order_relaxed);
}

void JqNoteDroppedReference() {
    g_dropped = true;
}

// What was noted before stays noted.
JqKeptReferences::JqKeptReferences() : dropped_(g_dropped) {}

JqKeptReferences::~JqKeptReferences() {
    g_dropped = dropped_;
}

bool JqCollectionDue() {
    // A clock that went back counts as a second gone by.
    return g_dropped || g_creationsSince.load(std::memory_order_relaxed) >= JqCollectionBudgetObjects ||
           g_bytesSince.load(std::memory_order_relaxed) >= JqCollectionBudgetBytes ||
           JqGetTicks() - g_lastCollection >= JqCollectionInterval;
}

bool JqReclaimMemoryIfDue() {
    if (!JqCollectionDue())
        return false;
    JqReclaimMemory();
    return true;
}

void JqReclaimMemory() {
    g_creationsSince.store(0, std::memory_order_relaxed);
    g_bytesSince.store(0, std::memory_order_relaxed);
    g_dropped = false;
    g_lastCollection = JqGetTicks();
    const bool rootsEmpty = MarkRoots();
    if (rootsEmpty)
        JqDiscardSignals();
    JqMarkSignals();
    JqDisposeObservers(jq_gc_detail::markCycle);
    jq_internal::DisposeAutoObjects(jq_gc_detail::markCycle);
    if (g_audit || g_stressPeriod)
        AuditMarks();

    for (XObject** link = &jq_internal::Objects(); *link;) {
        XObject* o = *link;
        if (JqObjectAccess::MarkCycle(o) == jq_gc_detail::markCycle) {
            link = &JqObjectAccess::Next(o);
            continue;
        }
        *link = JqObjectAccess::Next(o);
        o->JqGetClass()->Done(o);
        JqFree(o);
    }

    JqDisposeStrings();
    if (rootsEmpty)
        JqClearStringCache();
}
