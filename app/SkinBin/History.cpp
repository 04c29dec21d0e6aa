/*
 * Keeps a list of at most 32 entries without duplicates, fed either at once or through a timer.
 * AddHistory parks a delayed entry in pending_ and starts the timer, whose trigger
 * InsertHistorySlot hands it to InsertHistory; that drops matching nodes, inserts in front and
 * trims the tail. MatchCriteria decides for each kind what counts as the same entry. Deletions by
 * kind or cable flag walk the list with a number that picks the visitor.
 */
#include "app/SkinBin/History.h"

JQ_CLASS_TABLE(SkinBin::HistoryAgent, "SkinBin::HistoryAgent")

namespace SkinBin {

namespace {

bool RFKind(int32_t kind) {
    return kind == kHistoryRF1 || kind == kHistoryRF2;
}

// Two missing details match, one missing does not; the same rule holds for the inner Channel. With
// both present, medium, source, major and minor must all agree, so 7-1 on cable and 7-1 on antenna
// stay separate entries.
bool MatchRF(const Structures::HistoryChannelInfo* a, const Structures::HistoryChannelInfo* b) {
    if (!a || !b)
        return !a && !b;
    if (a->AntennaCable != b->AntennaCable || a->SourceId != b->SourceId)
        return false;
    if (a->Channel && b->Channel)
        return a->Channel->Major == b->Channel->Major && a->Channel->Minor == b->Channel->Minor;
    return !a->Channel && !b->Channel;
}

// The media detail of kinds 2 and 3 is made outside the binding: compare what both carry.
bool MatchMedia(XObject* a, XObject* b) {
    auto* x = JqCast<Structures::HistoryMediaInfo>(a);
    auto* y = JqCast<Structures::HistoryMediaInfo>(b);
    if (!x || !y)
        return !x && !y;
    return JqCompString(x->Text, y->Text) == 0 && x->Word == y->Word;
}

// A photo entry keeps its detail in slot 0, a music entry in slot 1.
XObject* MediaDetail(const Structures::HistoryInfo* e) {
    return e->Objects[e->Type == kHistoryPhoto ? 0 : 1];
}

} // namespace

HistoryAgent::HistoryAgent(XObject* owner, intptr_t arg) : Structures::DuLinkList(owner, arg) {
    ReInit();
}

// Also run at a language change: a pending entry still enters when its delay ends.
void HistoryAgent::ReInit() {
    timer_.OnSetBegin(kDelayMs);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&HistoryAgent::InsertHistorySlot>(this));
}

void HistoryAgent::Mark() {
    JqMarkObject(&timer_);
    // During the delay this field may be the only reference to the entry, so without the mark it
    // could be collected before the timer fires.
    JqMarkObject(pending_);
    Structures::DuLinkList::Mark();
}

bool HistoryAgent::MatchCriteria(XObject* nodeData, XObject* criteria) {
    auto* a = JqCast<Structures::HistoryInfo>(nodeData);
    auto* b = JqCast<Structures::HistoryInfo>(criteria);
    // Tests the raw arguments, not the casts: two nulls match, while an object of another class
    // goes on to the next test and fails there.
    if (!nodeData || !criteria)
        return !nodeData && !criteria;
    if (!a || !b || a->Type != b->Type || a->Type < 0 || a->Type >= 6)
        return false;
    switch (a->Type) {
    case kHistoryRF1:
    case kHistoryRF2:
        return MatchRF(a->Channel, b->Channel);
    case kHistoryNonRF:
        return a->Source && b->Source ? a->Source->SourceId == b->Source->SourceId : !a->Source && !b->Source;
    case kHistoryPhoto:
    case kHistoryMusic:
        return MatchMedia(MediaDetail(a), MediaDetail(b));
    default: // kHistoryCEC
        return a->CEC && b->CEC ? a->CEC->DeviceWord == b->CEC->DeviceWord : !a->CEC && !b->CEC;
    }
}

void HistoryAgent::Visit1(XObject* arg, Structures::DuLinkNode* node) {
    if (MatchCriteria(node->OnGetdata(), arg))
        DeleteNode(node);
}

void HistoryAgent::Visit2(XObject* arg, Structures::DuLinkNode* node) {
    auto* cable = JqCast<Structures::RefInt>(arg);
    auto* e = JqCast<Structures::HistoryInfo>(node->OnGetdata());
    if (cable && e && RFKind(e->Type) && e->Channel && e->Channel->AntennaCable == cable->Value)
        DeleteNode(node);
}

void HistoryAgent::Visit3(XObject* arg, Structures::DuLinkNode* node) {
    auto* kind = JqCast<Structures::RefInt>(arg);
    auto* e = JqCast<Structures::HistoryInfo>(node->OnGetdata());
    if (kind && e && e->Type == kind->Value)
        DeleteNode(node);
}

// The visitors take an object, so the number travels boxed in a RefInt; which is 2 for the cable
// flag and 3 for the kind.
void HistoryAgent::VisitWith(int32_t value, int32_t which) {
    auto* box = JqNew<Structures::RefInt>();
    box->Value = value;
    Traverse(box, which);
}

// A delayed entry replaces the waiting one and restarts the delay: A at 0 s and B at 3 s leave
// only B, entering at 8 s. An immediate entry at 4 s would drop B as well, so a source left behind
// cannot land in front of a newer tune.
void HistoryAgent::AddHistory(Structures::HistoryInfo* entry, bool delayed) {
    if (!delayed) {
        timer_.OnSetEnabled(false);
        pending_ = nullptr;
        InsertHistory(entry);
        return;
    }
    pending_ = entry;
    timer_.Activate(); // from now, also when it was already running
}

void HistoryAgent::InsertHistory(Structures::HistoryInfo* entry) {
    if (!entry)
        return;
    // Removing the match first moves a revisited entry to the front instead of listing it twice.
    Traverse(entry, 1);
    Insert(1, entry); // in front of the newest
    // Each call adds one entry, so the list is at most one over: at 33 the last and oldest goes.
    if (Length() > kMaxEntries)
        Delete(kMaxEntries + 1);
    JqTrace("%s%i%i", u"app add history", entry->Type, Length());
}

void HistoryAgent::InsertHistorySlot(XObject*) {
    timer_.OnSetEnabled(false);
    Structures::HistoryInfo* entry = pending_;
    pending_ = nullptr;
    InsertHistory(entry);
}

Structures::HistoryInfo* HistoryAgent::GetHistory(int32_t n) const {
    Structures::DuLinkNode* node = GetNode(n);
    return node ? JqCast<Structures::HistoryInfo>(node->OnGetdata()) : nullptr;
}

void HistoryAgent::DeleteHistory(Structures::HistoryInfo* entry) {
    DeleteData(entry);
}

// Empties the list only; an entry still waiting in pending_ enters when its delay ends.
void HistoryAgent::DeleteAllHistory() {
    Clear();
}

// InsertHistory leaves at most one entry per source, so the first hit ends the search. Returning
// also avoids going on with positions that the deletion has shifted.
void HistoryAgent::DeleteSourceHistory(int32_t sourceId) {
    for (int32_t i = 1; i <= Length(); ++i) {
        Structures::HistoryInfo* e = GetHistory(i);
        if (e && e->Type == kHistoryNonRF && e->Source && e->Source->SourceId == sourceId) {
            Delete(i);
            return;
        }
    }
}

void HistoryAgent::DeleteSourceHistoryByType(int32_t kind) {
    VisitWith(kind, 3);
}

void HistoryAgent::DeleteRFChannelHistory(bool cable) {
    VisitWith(cable ? 1 : 0, 2);
}

} // namespace SkinBin
