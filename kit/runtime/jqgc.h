// The collector: a non-moving mark-and-sweep collection over the object list, run by the GUI
// loop once enough garbage can have built up, and at least once a second. Roots are the 16
// locked objects and the objects of queued signals; observers and auto objects are weak.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"

// Number of slots of the root set.
inline constexpr int JqRootSetSize = 16;

// Puts obj into the first free root slot (null is ignored; locking twice takes two slots).
// Panics "Rootset is full".
void JqLockObject(XObject* obj);
// Clears the first root slot holding obj (null is ignored). Panics "Object is not in the rootset".
void JqUnlockObject(XObject* obj);

// One full collection. With an empty root set it also drops every queued signal, frees
// every object and empties the string cache.
void JqReclaimMemory();

// The longest time in ms between two collections of the loop.
inline constexpr uint32_t JqCollectionInterval = 1000;
// What may be made between two collections of the loop before the next one is due: objects and
// heap strings, and their bytes. A key event and what its move makes (a few dozen objects, a
// few kB) stays well below, a screen built anew goes beyond; a collection costs about a
// small screen's redraw, so it pays for itself only on that much garbage.
inline constexpr uint32_t JqCollectionBudgetObjects = 1024;
inline constexpr size_t JqCollectionBudgetBytes = 256 * 1024;

// The collection of a loop pass: one full collection when much garbage can have built up
// (more made than the budget since the last collection, a root slot freed or the kit dropped a
// reference) or when the last one is a second ago (the garbage of a few keys, or of a plain
// store). Until then an unreachable object keeps its timers and observers, JqGetAutoObject
// still hands out an unreachable auto object, and __Done waits. True when it collected.
bool JqReclaimMemoryIfDue();
// True when the loop's next collection is due, as above.
bool JqCollectionDue();
// The kit dropped a reference that can leave much unreachable (a view left its group, a form
// was closed): the loop's next collection runs, so that what was dropped stops in the pass
// that dropped it.
void JqNoteDroppedReference();
// The drops noted while one lives are forgotten when it ends: for code that takes views out of
// their group while it keeps them (a page that hides some of its rows), which leaves nothing to
// find.
class JqKeptReferences {
public:
    JqKeptReferences();
    ~JqKeptReferences();
    JqKeptReferences(const JqKeptReferences&) = delete;
    JqKeptReferences& operator=(const JqKeptReferences&) = delete;

private:
    bool dropped_;
};

// The counter of the current collection; an object carrying it was reached in it.
uint32_t JqGetMarkCycle();
// True when obj was reached in the current (or last) collection.
bool JqIsMarked(const XObject* obj);

namespace jq_gc_detail {
extern uint32_t markCycle;
void MarkUnmarked(XObject* obj);
} // namespace jq_gc_detail

// Marking, for Mark() overrides. Null entries are skipped; an object is marked once per cycle.
// Most calls meet null or an object already marked, so that test is inline.
inline void JqMarkObject(XObject* obj) {
    if (obj && JqObjectAccess::MarkCycle(obj) != jq_gc_detail::markCycle)
        jq_gc_detail::MarkUnmarked(obj);
}
void JqMarkObjects(XObject* const* objs, size_t count);
template <class T> void JqMarkObjects(T* const* objs, size_t count) {
    // The large tables (channels, programmes) are mostly empty: four empty entries are passed
    // over with one test.
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        if ((reinterpret_cast<uintptr_t>(objs[i]) | reinterpret_cast<uintptr_t>(objs[i + 1]) |
             reinterpret_cast<uintptr_t>(objs[i + 2]) | reinterpret_cast<uintptr_t>(objs[i + 3])) != 0)
            for (size_t k = i; k < i + 4; ++k)
                JqMarkObject(objs[k]);
    for (; i < count; ++i)
        JqMarkObject(objs[i]);
}
inline void JqMarkRef(const XRef& ref) {
    JqMarkObject(ref.Object);
}
void JqMarkRefs(const XRef* refs, size_t count);
inline void JqMarkSlot(const XSlot& slot) {
    JqMarkObject(slot.Object);
}
void JqMarkSlots(const XSlot* slots, size_t count);

// Test builds: after marking, check that no live object holds the address of an object the
// sweep is about to free (a Mark() that forgets a field). A finding panics, naming both classes.
void JqSetMarkAudit(bool on);

// Test builds: the collector's stress mode, so that a forgotten mark shows up whenever the object
// is live, not only when a test happens to collect then. With a period N above 0, a check runs
// after every Nth object creation and at the end of every signal pass (every loop pass), and every
// collection is audited. A check marks from the roots and audits like a collection but frees
// nothing: objects that only a caller's locals hold must live until the pass's own collection.
// 0 turns it off.
void JqSetCollectorStress(uint32_t period);
uint32_t JqGetCollectorStress();
// One check as above (a finding panics as the audit does).
void JqCheckMarks();
