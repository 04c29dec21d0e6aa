// Structures: local time arithmetic, the timer record and the circular list.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "app/Common/Structures.h"
#include "tests/app/settings/settings_fixture.h"

namespace settings_test {

// A list that unlinks every node it visits and records the visit order.
class UnlinkingList : public Structures::DuLinkList {
    JQ_CLASS(UnlinkingList, Structures::DuLinkList)
public:
    UnlinkingList(XObject* owner, intptr_t arg) : DuLinkList(owner, arg) {}
    // Notes the payload before unlinking, so the record doesn't depend on what a removed node
    // still holds. A traversal reaches this method with a selector of 1.
    void Visit1(XObject* /*arg*/, Structures::DuLinkNode* node) override {
        order.push_back(node->OnGetdata());
        DeleteNode(node);
    }
    // Selector 2 leads here. The list stays as it is, so the same nodes can be walked again in the
    // other direction.
    void Visit2(XObject* /*arg*/, Structures::DuLinkNode* node) override {
        order.push_back(node->OnGetdata());
    }
    std::vector<XObject*> order;
};

JQ_CLASS_TABLE(UnlinkingList, "Tests::UnlinkingList")

namespace {

using Structures::LocalTime;

// Takes calendar numbers and stores them the way std::tm does, with years from 1900 and months
// from 0. Time(2012, 2, 28, 10) holds year 112, mon 1, day 28, hour 10.
LocalTime* Time(int year, int mon, int day, int hour = 0, int min = 0, int sec = 0) {
    auto* t = JqNew<LocalTime>();
    t->year = year - 1900;
    t->mon = mon - 1;
    t->day = day;
    t->hour = hour;
    t->min = min;
    t->sec = sec;
    return t;
}

// The C library's answer as the yardstick. It reads the fields as UTC and returns 64 bits, so it
// doesn't wrap where the 32-bit tick count would.
int64_t Timegm(const LocalTime* t) {
    std::tm tm{};
    tm.tm_year = t->year;
    tm.tm_mon = t->mon;
    tm.tm_mday = t->day;
    tm.tm_hour = t->hour;
    tm.tm_min = t->min;
    tm.tm_sec = t->sec;
    return timegm(&tm);
}

class StructuresTest : public RuntimeTest {};

TEST_F(StructuresTest, MonthTables) {
    const int32_t normal[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    const int32_t leap[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
    // Entry m is the number of days before month m, counted from 0, and entry 12 is the length of
    // the year. The leap table is one day ahead from entry 2 on, once February is over.
    for (int m = 0; m <= 12; ++m) {
        EXPECT_EQ(LocalTime::Month2days(m), normal[m]);
        EXPECT_EQ(LocalTime::MonthLeapYear2days(m), leap[m]);
    }
    for (int m : {13, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(LocalTime::Month2days(m), 0);
        EXPECT_EQ(LocalTime::MonthLeapYear2days(m), 0);
    }
}

TEST_F(StructuresTest, GetTicksMatchesTimegm) {
    EXPECT_EQ(Time(1970, 1, 1)->GetTicks(), 0);
    // Two years of 365 days, then 31 days of January and 29 of February 1972, make 790.
    EXPECT_EQ(Time(1972, 3, 1)->GetTicks(), 790 * 86400);
    // The dates sit on both sides of year ends and leap days. 2000 is a leap year although it is
    // divisible by 100, and the last date is the largest 32-bit tick count.
    const std::vector<LocalTime*> dates = {
        Time(1970, 1, 1),
        Time(1970, 12, 31, 23, 59, 59),
        Time(1971, 1, 1),
        Time(1972, 2, 29, 12),
        Time(1972, 3, 1),
        Time(1999, 12, 31, 23, 59, 59),
        Time(2000, 2, 29, 12),
        Time(2000, 3, 1),
        Time(2001, 1, 1),
        Time(2012, 2, 28, 10),
        Time(2016, 12, 31, 1, 2, 3),
        Time(2026, 12, 21, 17, 10, 52),
        Time(2038, 1, 19, 3, 14, 7),
    };
    for (const LocalTime* t : dates) {
        EXPECT_EQ(t->GetTicks(), Timegm(t)) << t->year + 1900 << "-" << t->mon + 1 << "-" << t->day;
    }
}

TEST_F(StructuresTest, AddTicksMatchesGmtime) {
    // From every day of a four-year cycle and across the cycle's edges.
    LocalTime* start = Time(1999, 12, 31, 23, 59, 59);
    // Each step is one day and 3599 seconds, so the time of day shifts along with the date and the
    // carries from seconds up to years are all exercised.
    for (int32_t s = -3 * 86400; s < 5 * 366 * 86400; s += 86400 + 3599) {
        LocalTime* r = start->AddTicks(s);
        std::time_t t = std::time_t(start->GetTicks()) + s;
        std::tm tm{};
        gmtime_r(&t, &tm);
        ASSERT_EQ(r->year, tm.tm_year) << s;
        ASSERT_EQ(r->mon, tm.tm_mon) << s;
        ASSERT_EQ(r->day, tm.tm_mday) << s;
        ASSERT_EQ(r->hour, tm.tm_hour) << s;
        ASSERT_EQ(r->min, tm.tm_min) << s;
        ASSERT_EQ(r->sec, tm.tm_sec) << s;
    }
}

TEST_F(StructuresTest, AddTicksEdgeDates) {
    LocalTime* t = Time(2000, 12, 31, 23, 59, 59);
    t->wday = 0;
    t->yday = 365;
    t->dst = 1;
    LocalTime* same = t->AddTicks(0);
    // AddTicks returns a new object even for 0 and leaves the one it is called on alone. The day
    // of the year and the daylight flag are not carried over: they come back as 0.
    EXPECT_NE(same, t);
    EXPECT_EQ(same->GetTicks(), t->GetTicks());
    EXPECT_EQ(same->day, 31);
    EXPECT_EQ(same->yday, 0);
    EXPECT_EQ(same->dst, 0);
    LocalTime* next = t->AddTicks(1);
    EXPECT_EQ(next->year, 101);
    EXPECT_EQ(next->mon, 0);
    EXPECT_EQ(next->day, 1);
    EXPECT_EQ(next->hour + next->min + next->sec, 0);
    LocalTime* leap = Time(2012, 2, 28, 10)->AddTicks(86400);
    EXPECT_EQ(leap->mon, 1);
    EXPECT_EQ(leap->day, 29);
    EXPECT_EQ(leap->hour, 10);
}

// Out of range the 32-bit results wrap (the sanitizer build catches any overflow).
TEST_F(StructuresTest, OutOfRangeTimesWrapWithoutOverflow) {
    LocalTime* late = Time(2038, 1, 19, 3, 14, 8);
    // One second past the largest 32-bit value, 2147483647, comes out as the smallest.
    EXPECT_EQ(late->GetTicks(), INT32_MIN);
    LocalTime* wild = Time(1970, 1, 1);
    wild->year = INT32_MAX;
    wild->day = INT32_MIN;
    wild->hour = INT32_MAX;
    wild->mon = -5;
    (void)wild->GetTicks();
    (void)wild->AddTicks(INT32_MAX);
    LocalTime* r = Time(2038, 1, 19, 3, 14, 7)->AddTicks(1); // wraps to 1901
    EXPECT_EQ(r->GetTicks(), INT32_MIN);
    // A wrapped time, and any before 1970, is a date and a time of day as gmtime gives them.
    for (const int32_t t : {INT32_MIN, -1, -86400, -86401, INT32_MIN + 86399}) {
        // Before 1970 the split into days and seconds has to round down. -1 is 23:59:59 on 31
        // December 1969, and -86401 is the same time one day earlier. Rounding towards zero would
        // give a negative time of day.
        LocalTime* at = Time(1970, 1, 1)->AddTicks(t);
        const std::time_t seconds = t;
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        EXPECT_EQ(std::vector<int>({at->year, at->mon, at->day, at->hour, at->min, at->sec}),
                  std::vector<int>({tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}))
            << t;
        EXPECT_EQ(at->GetTicks(), t);
    }
    EXPECT_EQ(Time(1970, 1, 1)->Difference(nullptr), -1);
    EXPECT_EQ(Time(1970, 1, 2)->Difference(Time(1970, 1, 1)), 86400);
    // The two times are -2147472000 and 2147472000. Their true distance, -4294944000, doesn't fit
    // in 32 bits and wraps to 23296. Subtracting as unsigned gives that value without signed
    // overflow.
    uint32_t early = uint32_t(Time(1901, 12, 14)->GetTicks()),
             late2038 = uint32_t(Time(2038, 1, 19)->GetTicks());
    EXPECT_EQ(Time(1901, 12, 14)->Difference(Time(2038, 1, 19)), int32_t(early - late2038));
}

TEST_F(StructuresTest, TimerDataDifference) {
    auto* a = JqNew<Structures::TimerData>();
    auto* b = JqNew<Structures::TimerData>();
    EXPECT_EQ(a->SourceType, 1);
    EXPECT_FALSE(a->Difference(b)); // no start time
    a->StartTime = Time(2020, 1, 1, 8);
    b->StartTime = Time(2020, 1, 1, 8);
    EXPECT_FALSE(a->Difference(nullptr));
    EXPECT_FALSE(a->Difference(b));
    b->Id = 3;
    b->StartEarly = 60;
    b->EndDelay = 60;
    EXPECT_FALSE(a->Difference(b)); // not compared
    b->Volume = 7;
    EXPECT_TRUE(a->Difference(b));
    b->Volume = 0;
    b->StartTime = Time(2020, 1, 1, 7);
    // Start times are not compared for mere inequality. The answer is true only when the object
    // called on starts later, 8:00 against 7:00 here, so swapping the two gives false.
    EXPECT_TRUE(a->Difference(b)); // this one starts later
    EXPECT_FALSE(b->Difference(a));
}

class DuLinkListTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        list_ = JqNew<Structures::DuLinkList>();
        for (auto** x : {&p_, &q_, &r_, &x_, &y_, &z_}) {
            *x = JqNew<Structures::RefInt>();
        }
        // Position 0 means append, so the list starts as p, q, r. The payloads x, y and z stay
        // outside it until a test inserts them.
        list_->Insert(0, p_);
        list_->Insert(0, q_);
        list_->Insert(0, r_);
    }
    // Reads the list forwards by position, counting from 1, then backwards through the previous
    // links. A node linked in one direction only would pass the first walk and fail the
    // comparison.
    std::vector<XObject*> Items() {
        std::vector<XObject*> out;
        for (int32_t i = 1; i <= list_->Length(); ++i) {
            out.push_back(list_->GetNode(i)->OnGetdata());
        }
        // Walking back must give the same ring.
        std::vector<XObject*> back;
        auto* head = list_->OnGethead();
        // The list is a ring closed by a head node that is not an entry, so getting back to the
        // head ends the walk. An empty list ends it at once.
        for (auto* n = head->OnGetprevious(); n != head; n = n->OnGetprevious()) {
            back.insert(back.begin(), n->OnGetdata());
        }
        EXPECT_EQ(out, back);
        return out;
    }
    Structures::DuLinkList* list_ = nullptr;
    Structures::RefInt *p_ = nullptr, *q_ = nullptr, *r_ = nullptr, *x_ = nullptr, *y_ = nullptr,
                       *z_ = nullptr;
};

TEST_F(DuLinkListTest, InsertPositions) {
    using V = std::vector<XObject*>;
    EXPECT_EQ(list_->Insert(2, x_), 2);
    EXPECT_EQ(Items(), (V{p_, x_, q_, r_}));
    // The list has 4 entries, so 9 lies beyond the end and the entry is appended at 5. The result
    // is the place taken, except that an append through position 0 answers 0.
    EXPECT_EQ(list_->Insert(9, y_), 5);
    EXPECT_EQ(list_->Insert(0, z_), 0);
    EXPECT_EQ(Items(), (V{p_, x_, q_, r_, y_, z_}));
    // A payload can be in the list only once. Inserting it again changes nothing and returns the
    // place it has, 2, and not the place asked for.
    EXPECT_EQ(list_->Insert(1, x_), 2); // held already
    EXPECT_EQ(list_->Length(), 6);
    auto* w = JqNew<Structures::RefInt>();
    EXPECT_EQ(list_->Insert(1, w), 1);
    auto* v = JqNew<Structures::RefInt>();
    EXPECT_EQ(list_->Insert(8, v), 8); // length + 1
    EXPECT_EQ(Items(), (V{w, p_, x_, q_, r_, y_, z_, v}));
    // The payloads are untouched and thus equal in value, yet r is found at 5 and not at 1:
    // LocateNode goes by the object itself, where FindNode compares values.
    EXPECT_EQ(list_->LocateNode(r_), 5);
    EXPECT_EQ(list_->LocateNode(nullptr), 0);
}

TEST_F(DuLinkListTest, DeletePositions) {
    using V = std::vector<XObject*>;
    // Valid positions run from 1 to the length. Unlike Insert, Delete gives 0 no special meaning,
    // and a position past the end is refused, not moved to the last entry.
    EXPECT_EQ(list_->Delete(0), nullptr);
    EXPECT_EQ(list_->Delete(4), nullptr);
    EXPECT_EQ(Items(), (V{p_, q_, r_}));
    EXPECT_EQ(list_->Delete(2), q_);
    EXPECT_EQ(Items(), (V{p_, r_}));
    // The result is the place the payload had. With q gone, r stood at 2; asking again gives 0
    // because it is no longer there.
    EXPECT_EQ(list_->DeleteData(r_), 2);
    EXPECT_EQ(list_->DeleteData(r_), 0);
    EXPECT_EQ(list_->DeleteData(nullptr), 0);
    list_->DeleteNode(list_->OnGethead()); // the head stays
    list_->DeleteNode(nullptr);
    EXPECT_EQ(Items(), (V{p_}));
    list_->Clear();
    EXPECT_TRUE(list_->Empty());
    EXPECT_EQ(list_->Length(), 0);
    EXPECT_EQ(list_->GetNode(1), nullptr);
    EXPECT_EQ(list_->Insert(3, q_), 1);
}

TEST_F(DuLinkListTest, FindNodeMatchesRefIntValues) {
    p_->Value = 10;
    q_->Value = 20;
    r_->Value = 20;
    auto* key = JqNew<Structures::RefInt>();
    key->Value = 20;
    EXPECT_EQ(list_->FindNode(key)->OnGetdata(), q_);
    key->Value = 30;
    EXPECT_EQ(list_->FindNode(key), nullptr);
    // r is in the list itself, but q stands before it with the same value 20, so the search stops
    // at q.
    EXPECT_EQ(list_->FindNode(r_)->OnGetdata(), q_); // equal values
    auto* other = JqNew<Structures::RefBool>();
    EXPECT_EQ(list_->FindNode(other), nullptr);
}

TEST_F(DuLinkListTest, TraverseMayUnlinkEveryNode) {
    auto* list = JqNew<UnlinkingList>();
    for (auto* x : {p_, q_, r_}) {
        list->Insert(0, x);
    }
    list->Traverse(nullptr, 2);
    EXPECT_EQ(list->order, (std::vector<XObject*>{p_, q_, r_}));
    list->order.clear();
    list->TraverseBack(nullptr, 2);
    EXPECT_EQ(list->order, (std::vector<XObject*>{r_, q_, p_}));
    list->order.clear();
    // Each visit unlinks the node the traversal stands on, so the way to the next node must
    // survive that. The walk has to reach all three and leave the list empty.
    list->Traverse(nullptr, 1);
    EXPECT_EQ(list->order, (std::vector<XObject*>{p_, q_, r_}));
    EXPECT_TRUE(list->Empty());
}

// The list keeps its nodes and their payloads alive; unlinked ones are collected.
TEST_F(DuLinkListTest, CollectorKeepsLinkedPayloads) {
    list_->Delete(2);
    // The lock keeps the list alive through the collection, and the list in turn keeps p and r.
    // The fixture's own pointers don't count, which is why q can be collected although q_ still
    // points to it.
    JqLockObject(list_);
    JqSetMarkAudit(true); // a Mark() that forgets a field panics
    JqReclaimMemory();
    JqSetMarkAudit(false);
    EXPECT_TRUE(JqIsMarked(p_));
    EXPECT_TRUE(JqIsMarked(r_));
    bool qLive = false;
    // q_ may point to freed memory by now, so it is only compared with the addresses of the live
    // objects and never followed.
    for (XObject* o = JqGetObjects(); o; o = o->NextObject()) {
        qLive |= o == q_;
    }
    EXPECT_FALSE(qLive);
    JqUnlockObject(list_);
}

} // namespace
} // namespace settings_test
