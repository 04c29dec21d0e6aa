// LocalSeconds against mktime: the same answer in a zone with daylight saving, on both sides of
// each change, in the hour skipped and the hour read twice, with fields out of range, and after
// TZ changes.
#include "app/SkinBin/RecordLists.h"
#include "app/Wrapper/Wrapper.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace binding_test {
namespace {

struct Fields {
    int year, mon, day, hour, min, sec;
};

Structures::LocalTime* At(const Fields& f) {
    return ::Wrapper::NewLocalTime(HGL_LOCAL_TIME{f.sec, f.min, f.hour, f.day, f.mon, f.year - 1900, 0, 0, 0});
}

time_t Mktime(const Fields& f) {
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.mon;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.min;
    tm.tm_sec = f.sec;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Sets TZ for one test and puts the process's zone back after it.
class LocalSecondsTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        BindingTest::TearDown();
    }
    static void Zone(const char* tz) { setenv("TZ", tz, 1); }

    std::optional<std::string> saved_;
};

// US Eastern: summer time from the second Sunday of March 02:00 to the first Sunday of November
// 02:00 (in 2026: March 8 and November 1).
constexpr const char* kEastern = "EST5EDT,M3.2.0/2,M11.1.0/2";

TEST_F(LocalSecondsTest, AgreesWithMktimeAcrossTheYearsChanges) {
    Zone(kEastern);
    const Fields cases[] = {
        {2026, 0, 15, 12, 0, 0},    // winter
        {2026, 6, 15, 12, 0, 0},    // summer
        {2026, 2, 8, 1, 59, 59},    // the last second before the spring change
        {2026, 2, 8, 2, 30, 0},     // the skipped hour
        {2026, 2, 8, 3, 0, 0},      // the first second after it
        {2026, 2, 9, 1, 0, 0},      // a day after
        {2026, 10, 1, 0, 59, 59},   // before the autumn change
        {2026, 10, 1, 1, 30, 0},    // the hour read twice
        {2026, 10, 1, 2, 0, 0},     // after it
        {2026, 9, 31, 1, 30, 0},    // a day before
        {2026, 12, 1, 0, 0, 0},     // month 12: January of the next year
        {2026, 6, 0, 0, 0, 0},      // day 0: the month before's last
        {2026, 6, 15, 24, 0, -1},   // hour 24, a negative second
        {2026, -1, 15, 12, 0, 0},   // month -1: December before
        {2026, -11, 15, 12, 0, 0},  // month -11: February of the year before
        {1969, 11, 31, 19, 0, 0},   // 1970-01-01 00:00 UTC
        {1901, 5, 1, 12, 0, 0},
        {2100, 1, 29, 12, 0, 0},    // not a leap year: March 1
        {2400, 1, 29, 12, 0, 0},
        {2026, 6, 15, 12, 0, 0},    // summer again after a winter answer
    };
    for (const Fields& f : cases) {
        const time_t ours = SkinBin::LocalSeconds(At(f));
        EXPECT_EQ(ours, Mktime(f)) << f.year << "-" << f.mon << "-" << f.day << " " << f.hour << ":" << f.min << ":"
                                   << f.sec;
    }
}

// In the hour read twice mktime keeps the reading of its last conversion; so does LocalSeconds,
// whatever it converted itself before.
TEST_F(LocalSecondsTest, TheHourReadTwiceFollowsMktimesLastReading) {
    Zone(kEastern);
    const Fields twice{2026, 10, 1, 1, 30, 0};
    for (const Fields& before : {Fields{2026, 0, 15, 12, 0, 0}, Fields{2026, 6, 15, 12, 0, 0}}) {
        SkinBin::LocalSeconds(At(Fields{2026, 6, 15, 12, 0, 0})); // summer
        Mktime(before);
        const time_t expected = Mktime(twice);
        Mktime(before);
        EXPECT_EQ(SkinBin::LocalSeconds(At(twice)), expected) << "after month " << before.mon;
    }
}

TEST_F(LocalSecondsTest, FollowsAChangeOfTz) {
    const Fields noon{2026, 6, 15, 12, 0, 0};
    const struct {
        const char* tz;
        time_t expected;
    } zones[] = {
        {"UTC0", 1784116800},
        {kEastern, 1784116800 + 4 * 3600},
        {"JST-9", 1784116800 - 9 * 3600},
        {"UTC0", 1784116800},
    };
    for (const auto& z : zones) {
        Zone(z.tz);
        EXPECT_EQ(SkinBin::LocalSeconds(At(noon)), z.expected) << z.tz;
        EXPECT_EQ(Mktime(noon), z.expected) << z.tz;
    }
    unsetenv("TZ");
    EXPECT_EQ(SkinBin::LocalSeconds(At(noon)), Mktime(noon)) << "the zone file's zone";
}

} // namespace
} // namespace binding_test
