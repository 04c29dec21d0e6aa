// The collector and the root set.
#include "kit/runtime/jqgc.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqstring.h"

namespace {

XObject* g_rootSet[JqRootSetSize] = {};
uint32_t g_markCycle = 0;
bool g_unlocked = false; // a root slot was freed since the last collection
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
            g_unlocked = true;
            return;
        }
    }
    JqPanicAnsi("Object is not in the rootset");
}

uint32_t JqGetMarkCycle() {
    return g_markCycle;
}

bool JqIsMarked(const XObject* obj) {
    return obj && JqObjectAccess::MarkCycle(const_cast<XObject*>(obj)) == g_markCycle;
}

void JqMarkObject(XObject* obj) {
    if (!obj || JqObjectAccess::MarkCycle(obj) == g_markCycle)
        return;
    JqObjectAccess::MarkCycle(obj) = g_markCycle;
    g_work.push_back(obj);
    if (g_draining)
        return;
    g_draining = true;
    DrainGuard guard;
    while (!g_work.empty()) {
        XObject* o = g_work.back();
        g_work.pop_back();
        o->JqGetClass()->Mark(o);
    }
}

void JqMarkObjects(XObject* const* objs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        JqMarkObject(objs[i]);
}

void JqMarkRef(const XRef& ref) {
    JqMarkObject(ref.Object);
}

void JqMarkRefs(const XRef* refs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        JqMarkObject(refs[i].Object);
}

void JqMarkSlot(const XSlot& slot) {
    JqMarkObject(slot.Object);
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
    // Zero is the stamp of a new object; the counter never takes it.
    if (++g_markCycle == 0)
        ++g_markCycle;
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

bool JqReclaimMemoryIfDue(bool ranCode) {
    if (!ranCode && !g_unlocked && jq_internal::AllocationCount() == 0)
        return false;
    JqReclaimMemory();
    return true;
}

void JqReclaimMemory() {
    jq_internal::TakeAllocationCount();
    g_unlocked = false;
    const bool rootsEmpty = MarkRoots();
    if (rootsEmpty)
        JqDiscardSignals();
    JqMarkSignals();
    JqDisposeObservers(g_markCycle);
    jq_internal::DisposeAutoObjects(g_markCycle);
    if (g_audit || g_stressPeriod)
        AuditMarks();

    for (XObject** link = &jq_internal::Objects(); *link;) {
        XObject* o = *link;
        if (JqObjectAccess::MarkCycle(o) == g_markCycle) {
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
