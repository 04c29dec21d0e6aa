/*
 * Drives the wrapper's clock functions through w_ and checks them against the simulated platform.
 * Settings go in through the OnSet methods and are read back from HGL or the register table, which
 * shows whether one setter disturbs what another stored. The conversions are checked by round
 * trip, by bit mask and against a text built with plain printf formatting.
 */
#include "app/Resources/Strings.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstdio>

namespace binding_test {
namespace {

using runtime_test::Text;

TEST_F(BindingTest, ZoneAndDaylightKeepTheOtherHalf) {
    w_->OnSetTimeZone(5);
    w_->OnSetDaylightSavingTime(5);
    int32_t zone = 0, dst = 0;
    HGL_GetTimeZone(&zone, &dst);
    EXPECT_EQ(zone, 5);
    EXPECT_EQ(dst, 1) << "any non-zero value is passed as true";
    // Zone and daylight flag are read back as one pair, so setting the zone alone has to keep the
    // flag that the earlier call stored.
    w_->OnSetTimeZone(2);
    HGL_GetTimeZone(&zone, &dst);
    EXPECT_EQ(zone, 2);
    EXPECT_EQ(dst, 1);
}

TEST_F(BindingTest, ZoneAbbreviations) {
    w_->OnSetTimeZone(5);
    w_->OnSetDaylightSavingTime(1);
    EXPECT_EQ(Text(w_->GetTimeZoneAbbrev()), u"EDT");
    w_->OnSetTimeZone(2);
    w_->OnSetDaylightSavingTime(0);
    EXPECT_EQ(Text(w_->GetTimeZoneAbbrev()), u"PST");
    w_->OnSetTimeZone(9);
    EXPECT_EQ(Text(w_->GetTimeZoneAbbrev()), u"");
}

TEST_F(BindingTest, GmtOffsetIsWrittenOnlyWhenItChanges) {
    w_->OnSetTimeZone(5);
    w_->OnSetTimeZone(5);
    // Two equal settings give one put. Zone 5 is stored as -5 hours, and daylight saving adds one,
    // giving -4.
    EXPECT_EQ(sim::nusk::RegisterPuts("GMT_OFFSET"), 1);
    float g = 0;
    NUSK_RegisterTableGetFloat("GMT_OFFSET", &g);
    EXPECT_FLOAT_EQ(g, -5.0f);
    w_->OnSetDaylightSavingTime(1);
    NUSK_RegisterTableGetFloat("GMT_OFFSET", &g);
    EXPECT_FLOAT_EQ(g, -4.0f);
}

TEST_F(BindingTest, TwelveHourClock) {
    // Midnight and noon both become 12 and differ just in the half of the day; 13 becomes 1 PM and
    // converts back to 13.
    struct Case {
        int32_t hour;
        bool am;
        int32_t hour12;
    } cases[] = {{0, true, 12},   {1, true, 1},   {11, true, 11},
                 {12, false, 12}, {13, false, 1}, {23, false, 11}};
    for (const auto& c : cases) {
        auto* h = w_->Convert24HourToAMPM(c.hour);
        EXPECT_EQ(h->IsAM, c.am) << c.hour;
        EXPECT_EQ(h->Hour12, c.hour12) << c.hour;
        EXPECT_EQ(w_->ConvertAMPMTo24Hour(c.hour12, c.am), c.hour) << c.hour;
    }
    EXPECT_EQ(Text(w_->GetTimeAMPM(13, 5)), u"01:05PM");
}

// The time written in one string against the plain form: two digits each as "%02d" writes them,
// then the half of the day; hours and minutes outside a day's range included.
TEST_F(BindingTest, TimeAMPMAsThePlainForm) {
    auto plain = [&](int32_t hour, int32_t minute) {
        // For hours such as -25 or 200 this holds GetTimeAMPM to whatever Convert24HourToAMPM
        // yields and fixes no expected hour of its own.
        Structures::AMPMHour* h = w_->Convert24HourToAMPM(hour);
        char buf[64];
        snprintf(buf, sizeof buf, "%02d:%02d", h->Hour12, minute);
        return Text(JqNewStringAnsi(buf)) + Text(JqGetVariantOfString(h->IsAM ? &Strings::SID_AM : &Strings::SID_PM));
    };
    for (int32_t hour : {-25, -1, 0, 1, 9, 11, 12, 13, 21, 23, 24, 25, 111, 112, 200})
        for (int32_t minute : {-61, -1, 0, 5, 9, 10, 59, 60, 99, 100, 1234})
            EXPECT_EQ(Text(w_->GetTimeAMPM(hour, minute)), plain(hour, minute)) << hour << ":" << minute;
}

TEST_F(BindingTest, DaysOfWeekMask) {
    // The first, third and seventh flags are set: 0x01 + 0x04 + 0x40 = 0x45.
    EXPECT_EQ(w_->GetDaysOfWeek(true, false, true, false, false, false, true), 0x45);
    EXPECT_TRUE(w_->IsWeekDayActive(0x45, 0x04));
    EXPECT_FALSE(w_->IsWeekDayActive(0x45, 0x02));
}

TEST_F(BindingTest, FailedClockReadIsAllZero) {
    sim::FailAlways("HGL_GetLocalTime", 1);
    auto* t = w_->GetCurrentTime();
    EXPECT_EQ(t->year + t->day + t->hour, 0);
}

} // namespace
} // namespace binding_test
