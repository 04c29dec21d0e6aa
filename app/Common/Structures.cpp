/*
 * Gives the shared records their behaviour: tick arithmetic on local times, comparison of two
 * timers, and a circular list behind a sentinel head. Times are added and subtracted as one signed
 * 32-bit count of seconds, which AddTicks turns back into fields. The list's positional and
 * searching calls walk the ring from the head, and subclasses change matching and visiting through
 * virtual methods. Each Mark override reports the objects its record holds, then hands on to
 * XObject, so a new object field needs a line there.
 */
#include "app/Common/Structures.h"

#include "app/Common/Calendar.h"

#include <chrono>

namespace Structures {

namespace {

// Entry m is the number of days before month m, with January as 0: entry 2 is 31 + 28 = 59.
constexpr int32_t kMonthDays[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kLeapMonthDays[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// The calendar's 32-bit arithmetic wraps instead of overflowing: unsigned sums and
// products, converted back (C++20 defines that conversion).
int32_t Wrap(uint32_t v) {
    return static_cast<int32_t>(v);
}
uint32_t U(int32_t v) {
    return static_cast<uint32_t>(v);
}

} // namespace

int32_t LocalTime::Month2days(int32_t month) {
    // The unsigned comparison covers both ends: -1 turns into 4294967295 and fails the test just
    // as 13 does.
    return U(month) <= 12 ? kMonthDays[month] : 0;
}

int32_t LocalTime::MonthLeapYear2days(int32_t month) {
    return U(month) <= 12 ? kLeapMonthDays[month] : 0;
}

int32_t LocalTime::GetTicks() const {
    // Month 12 is the next year's January, as the month tables count it; any other month out of
    // range counts as January. The days wrap at 32 bits, as the seconds do.
    const int32_t month = U(mon) <= 12 ? mon : 0;
    const int64_t days = Calendar::DaysFromCivil(int64_t(year) + 1900, month, 1) + (int64_t(day) - 1);
    // Day 2 of January 1970 at 01:00 has days = 1 and gives 86400 + 3600 = 90000. One second past
    // 2147483647 comes out as -2147483648.
    return Wrap(U(int32_t(days)) * 86400u + U(hour) * 3600u + U(min) * 60u + U(sec));
}

// Fields out of range come back normalised, since they are folded into the count first: 10:00:75
// plus 0 seconds becomes 10:01:15.
LocalTime* LocalTime::AddTicks(int32_t seconds) const {
    const int32_t t = Wrap(U(GetTicks()) + U(seconds));
    // Whole days down, so that a time before 1970 (a wrapped one) is still a time of day.
    const std::chrono::sys_seconds at{std::chrono::seconds{t}};
    // With t = -1 the floor gives the day before 1970-01-01 and leaves 86399 seconds, which is
    // 23:59:59; rounding towards zero would leave a negative time of day.
    const std::chrono::sys_days date = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::hh_mm_ss inDay{at - date};
    const Calendar::CivilDate civil = Calendar::CivilFromDays(date.time_since_epoch().count());
    auto* r = JqNew<LocalTime>();
    r->year = int32_t(civil.year - 1900);
    r->mon = civil.month;
    r->day = civil.day;
    r->hour = int32_t(inDay.hours().count());
    r->min = int32_t(inDay.minutes().count());
    r->sec = int32_t(inDay.seconds().count());
    return r;
}

// The sign tells the order as long as the two times lie less than 2^31 seconds apart, as the
// difference wraps too. The answer -1 also stands for a time one second before other.
int32_t LocalTime::Difference(const LocalTime* other) const {
    if (!other) {
        return -1;
    }
    return Wrap(U(GetTicks()) - U(other->GetTicks()));
}

void TimerData::Mark() {
    JqMarkObject(StartTime);
    XObject::Mark();
}

// The start times count in one direction: 08:00 against 07:00 gives 3600 and true, the reverse
// gives -3600 and false. Id, StartEarly and EndDelay take no part.
bool TimerData::Difference(const TimerData* other) const {
    if (!other || !StartTime) {
        return false;
    }
    if (DaysOfWeek != other->DaysOfWeek || Duration != other->Duration || Source != other->Source ||
        Major != other->Major || Minor != other->Minor || Volume != other->Volume ||
        Enabled != other->Enabled || TimesType != other->TimesType || Reserved1 != other->Reserved1 ||
        Reserved2 != other->Reserved2 || SourceType != other->SourceType || MapId != other->MapId) {
        return true;
    }
    return StartTime->Difference(other->StartTime) > 0;
}

// A node reports both neighbours as well as its payload, so the list reaches its whole ring by
// marking the head.
void DuLinkNode::Mark() {
    JqMarkObject(next_);
    JqMarkObject(data_);
    JqMarkObject(previous_);
    XObject::Mark();
}

DuLinkList::DuLinkList(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Init();
}

void DuLinkList::Mark() {
    JqMarkObject(head_);
    XObject::Mark();
}

// An empty ring is the head linked to itself both ways, which spares Insert and DeleteNode a
// special case for the first or last node. A second call returns early and leaves the nodes alone.
void DuLinkList::Init() {
    if (head_) {
        return;
    }
    head_ = JqNew<DuLinkNode>();
    head_->OnSetnext(head_);
    head_->OnSetprevious(head_);
}

// Decides what counts as the same payload for LocateNode, Insert and DeleteData; an override
// changes all three.
bool DuLinkList::CompareData(XObject* nodeData, XObject* data) {
    return nodeData == data;
}

// Used by FindNode. Two separate boxes that both hold 7 match here, though the base CompareData
// tells them apart.
bool DuLinkList::MatchCriteria(XObject* nodeData, XObject* criteria) {
    auto* a = JqCast<RefInt>(nodeData);
    auto* b = JqCast<RefInt>(criteria);
    if (a && b) {
        return a->Value == b->Value;
    }
    return nodeData == criteria;
}

bool DuLinkList::Empty() const {
    return !head_ || (head_->OnGetnext() == head_ && head_->OnGetprevious() == head_);
}

int32_t DuLinkList::Length() const {
    if (!head_) {
        return 0;
    }
    int32_t n = 0;
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_; p = p->OnGetnext()) {
        ++n;
    }
    return n;
}

DuLinkNode* DuLinkList::GetNode(int32_t pos) const {
    if (!head_ || pos < 1) {
        return nullptr;
    }
    int32_t i = 1;
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_; p = p->OnGetnext(), ++i) {
        if (i == pos) {
            return p;
        }
    }
    return nullptr;
}

int32_t DuLinkList::LocateNode(XObject* data) {
    if (!head_) {
        return 0;
    }
    int32_t i = 1;
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_; p = p->OnGetnext(), ++i) {
        if (CompareData(p->OnGetdata(), data)) {
            return i;
        }
    }
    return 0;
}

int32_t DuLinkList::Insert(int32_t pos, XObject* data) {
    if (!head_) {
        return 0;
    }
    if (int32_t found = LocateNode(data)) {
        return found;
    }
    // Taken before the node is linked, so that an append can answer length + 1: with A and B held,
    // position 9 answers 3, while position 2 puts the node between them and answers 2.
    int32_t length = Length();
    // The new node goes in front of this one: the p-th node, or the head to append.
    DuLinkNode* before = pos >= 1 && pos <= length ? GetNode(pos) : head_;
    auto* node = JqNew<DuLinkNode>();
    node->OnSetdata(data);
    node->OnSetnext(before);
    // Reads the old predecessor of before, so it has to come ahead of the call that overwrites
    // that link.
    node->OnSetprevious(before->OnGetprevious());
    before->OnGetprevious()->OnSetnext(node);
    before->OnSetprevious(node);
    if (pos <= 0) {
        return 0;
    }
    return pos <= length ? pos : length + 1;
}

// The node must be linked in this list: the check tells a node that was never linked, not one
// unlinked earlier. Delete reads the payload after this call, so it has to stay.
void DuLinkList::DeleteNode(DuLinkNode* node) {
    // The head and nodes that were never linked stay as they are.
    if (!node || node == head_ || !node->OnGetnext() || !node->OnGetprevious()) {
        return;
    }
    node->OnGetprevious()->OnSetnext(node->OnGetnext());
    node->OnGetnext()->OnSetprevious(node->OnGetprevious());
}

int32_t DuLinkList::DeleteData(XObject* data) {
    if (!head_ || !data) {
        return 0;
    }
    int32_t i = 1;
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_; p = p->OnGetnext(), ++i) {
        if (CompareData(p->OnGetdata(), data)) {
            DeleteNode(p);
            return i;
        }
    }
    return 0;
}

XObject* DuLinkList::Delete(int32_t pos) {
    DuLinkNode* node = GetNode(pos);
    if (!node) {
        return nullptr;
    }
    DeleteNode(node);
    return node->OnGetdata();
}

void DuLinkList::Clear() {
    if (!head_) {
        return;
    }
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_;) {
        DuLinkNode* next = p->OnGetnext();
        DeleteNode(p);
        p = next;
    }
    // Restores the empty ring even where a missing link ended the loop early.
    head_->OnSetnext(head_);
    head_->OnSetprevious(head_);
}

void DuLinkList::Visit(XObject* arg, DuLinkNode* node, int32_t which) {
    switch (which) {
    case 2:
        Visit2(arg, node);
        break;
    case 3:
        Visit3(arg, node);
        break;
    default:
        Visit1(arg, node);
        break;
    }
}

// The successor is chosen before the visit: a node inserted right after p is passed over, and the
// saved node is still visited if the visit unlinks it.
void DuLinkList::Traverse(XObject* arg, int32_t which) {
    if (!head_) {
        return;
    }
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_;) {
        DuLinkNode* next = p->OnGetnext(); // the visit may unlink p
        Visit(arg, p, which);
        p = next;
    }
}

void DuLinkList::TraverseBack(XObject* arg, int32_t which) {
    if (!head_) {
        return;
    }
    for (DuLinkNode* p = head_->OnGetprevious(); p && p != head_;) {
        DuLinkNode* previous = p->OnGetprevious();
        Visit(arg, p, which);
        p = previous;
    }
}

DuLinkNode* DuLinkList::FindNode(XObject* criteria) {
    if (!head_) {
        return nullptr;
    }
    for (DuLinkNode* p = head_->OnGetnext(); p && p != head_; p = p->OnGetnext()) {
        if (MatchCriteria(p->OnGetdata(), criteria)) {
            return p;
        }
    }
    return nullptr;
}

void EventInfo::Mark() {
    JqMarkObject(StartTime);
    XObject::Mark();
}

void HistoryChannelInfo::Mark() {
    JqMarkObject(Channel);
    XObject::Mark();
}

void HistoryInfo::Mark() {
    JqMarkObject(Source);
    JqMarkObject(Channel);
    JqMarkObjects(Objects, 2);
    JqMarkObject(CEC);
    XObject::Mark();
}

void AllActiveAppStatus::Mark() {
    // Marks all eight slots whatever Count says; the number has to match the size of Apps in the
    // header.
    JqMarkObjects(Apps, 8);
    XObject::Mark();
}

void PhotoInfo::Mark() {
    JqMarkObject(Object);
    XObject::Mark();
}

void MusicInfo::Mark() {
    JqMarkObject(Object);
    XObject::Mark();
}

JQ_CLASS_TABLE(LocalTime, "Structures::LocalTime")
JQ_CLASS_TABLE(AMPMHour, "Structures::AMPMHour")
JQ_CLASS_TABLE(TimerData, "Structures::TimerData")
JQ_CLASS_TABLE(DuLinkNode, "Structures::DuLinkNode")
JQ_CLASS_TABLE(DuLinkList, "Structures::DuLinkList")
JQ_CLASS_TABLE(RefInt, "Structures::RefInt")
JQ_CLASS_TABLE(RefBool, "Structures::RefBool")
JQ_CLASS_TABLE(RefString, "Structures::RefString")
JQ_CLASS_TABLE(RefColor, "Structures::RefColor")
JQ_CLASS_TABLE(RefFloat, "Structures::RefFloat")
JQ_CLASS_TABLE(RefClass, "Structures::RefClass")
JQ_CLASS_TABLE(ArrayInt, "Structures::ArrayInt")
JQ_CLASS_TABLE(VirtualChannel, "Structures::VirtualChannel")
JQ_CLASS_TABLE(ChannelData, "Structures::ChannelData")
JQ_CLASS_TABLE(EventInfo, "Structures::EventInfo")
JQ_CLASS_TABLE(RRTDimensionData, "Structures::RRTDimensionData")
JQ_CLASS_TABLE(CaptionServiceInfo, "Structures::CaptionServiceInfo")
JQ_CLASS_TABLE(SignalQuality, "Structures::SignalQuality")
JQ_CLASS_TABLE(HistoryInfo, "Structures::HistoryInfo")
JQ_CLASS_TABLE(HistorySourceInfo, "Structures::HistorySourceInfo")
JQ_CLASS_TABLE(HistoryChannelInfo, "Structures::HistoryChannelInfo")
JQ_CLASS_TABLE(HistoryMediaInfo, "Structures::HistoryMediaInfo")
JQ_CLASS_TABLE(HistoryCECInfo, "Structures::HistoryCECInfo")
JQ_CLASS_TABLE(CECDeviceInfo, "Structures::CECDeviceInfo")
JQ_CLASS_TABLE(VideoContentInfo, "Structures::VideoContentInfo")
JQ_CLASS_TABLE(IF_Configuration, "Structures::IF_Configuration")
JQ_CLASS_TABLE(WLAN_Connection, "Structures::WLAN_Connection")
JQ_CLASS_TABLE(WLAN_Info, "Structures::WLAN_Info")
JQ_CLASS_TABLE(WPS_Connection, "Structures::WPS_Connection")
JQ_CLASS_TABLE(ActiveAppStatus, "Structures::ActiveAppStatus")
JQ_CLASS_TABLE(AllActiveAppStatus, "Structures::AllActiveAppStatus")
JQ_CLASS_TABLE(PhotoInfo, "Structures::PhotoInfo")
JQ_CLASS_TABLE(MusicInfo, "Structures::MusicInfo")
JQ_CLASS_TABLE(FolderInfo, "Structures::FolderInfo")
JQ_CLASS_TABLE(Message, "Structures::Message")

void Message::Mark() {
    JqMarkObject(MessageData);
    XObject::Mark();
}

} // namespace Structures
