/*
 * Follows timer records between the middleware, the record held by the binding and the store.
 * Choosing an active timer id loads a record that the property setters then edit, and
 * SetTimer(nullptr) writes it back. Tests place a record in the simulator, work through w_ and
 * read the result straight from the middleware. The on-timer's volume and wake-up time are the
 * exception, as they are kept in the store under their own keys. When nothing is held, getters
 * answer from plain fields.
 */
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

using runtime_test::S;

// A fully filled, enabled record, so that a test sees at once which values were changed. Odd
// values such as 77, 88 and -9 have no part in the edits; they mark words that must come back
// untouched.
HGL_TIMER_RECORD Record() {
    HGL_TIMER_RECORD r{};
    r.kept = 77;
    r.enabled = 1;
    r.startTime = {0, 30, 7, 2, 5, 126, 0, 0, 0};
    r.startSeconds = 1234; // words 44 and 48: not the binding's, written back as read
    r.extraSeconds = -9;
    r.duration = 1800;
    r.days = 0x7F;
    r.source = 0;
    r.major = 5;
    r.minor = 1;
    r.volume = 20;
    r.timesType = 4;
    r.reserved[0] = 88;
    r.reserved[2] = 1;
    return r;
}

// Asks the middleware directly, so an edit that is only held in the binding does not show up here.
HGL_TIMER_RECORD Read(int32_t id) {
    HGL_TIMER_RECORD r{};
    EXPECT_EQ(HGL_GetTimer(id, &r), 0);
    return r;
}

TEST_F(BindingTest, HeldRecordIsEditedUntilSetTimer) {
    sim::hgl::SetTimer(3, Record());
    w_->OnSetActiveTimerId(3);
    sim::ClearCalls();
    w_->OnSetTimerDuration(600);
    w_->OnSetTimerChannel(Wrapper::UniteChannelNum(8, 0));
    EXPECT_TRUE(Calls("HGL_SetTimer").empty()) << "edits stay in the held record";
    EXPECT_EQ(Read(3).duration, 1800);
    // Null means the held record. The write must put back the whole record, including the words
    // the binding does not use, and not just the two edited values.
    EXPECT_EQ(w_->SetTimer(nullptr), 0);
    const HGL_TIMER_RECORD r = Read(3);
    EXPECT_EQ(r.duration, 600);
    EXPECT_EQ(r.major, 8);
    EXPECT_EQ(r.kept, 77);
    EXPECT_EQ(r.reserved[0], 88);
    EXPECT_EQ(r.startSeconds, 1234);
    EXPECT_EQ(r.extraSeconds, -9);
    EXPECT_EQ(r.startTime.hour, 7);
    EXPECT_EQ(r.days, 0x7F);
}

TEST_F(BindingTest, TimerRecordFailuresAndValidity) {
    EXPECT_EQ(w_->GetTimer(9), nullptr);
    EXPECT_EQ(w_->SetTimer(nullptr), 1) << "nothing held";
    // No timer 9 exists, so choosing it leaves no record held and the next getter has to use its
    // field.
    w_->OnSetActiveTimerId(9);
    EXPECT_EQ(w_->TimerRecord, nullptr);
    w_->TimerDuration = 42;
    EXPECT_EQ(w_->OnGetTimerDuration(), 42) << "without a record the field answers";
    HGL_TIMER_RECORD r = Record();
    sim::hgl::SetTimer(1, r);
    EXPECT_TRUE(w_->IsTimerValid(1));
    // The record stays enabled; having no day set is enough to make it invalid.
    r.days = 0;
    sim::hgl::SetTimer(1, r);
    EXPECT_FALSE(w_->IsTimerValid(1));
    w_->SetOSDLock(true);
    sim::ClearCalls();
    // Under the lock the write is dropped but 0 is still returned, so success does not prove that
    // the record was stored.
    EXPECT_EQ(w_->SetTimer(w_->GetTimer(1)), 0);
    EXPECT_TRUE(Calls("HGL_SetTimer").empty());
}

TEST_F(BindingTest, ChannelWordsReadAsSixteenBits) {
    HGL_TIMER_RECORD r = Record();
    // Only the low 16 bits count, read as signed: 0x1FFFE keeps 0xFFFE, which is -2, and 0xFFFF is
    // -1.
    r.major = 0x1FFFE; // -2 in the low half
    r.minor = 0xFFFF;
    sim::hgl::SetTimer(2, r);
    auto* t = w_->GetTimer(2);
    EXPECT_EQ(t->Major, -2);
    EXPECT_EQ(t->Minor, -1);
}

// Starts from a filled record, so each default seen afterwards must have been written by the
// reset.
TEST_F(BindingTest, ResetTimerWritesTheDefaults) {
    sim::hgl::SetTimer(4, Record());
    w_->ResetTimer(4);
    const HGL_TIMER_RECORD r = Read(4);
    EXPECT_EQ(r.duration, 3600);
    EXPECT_EQ(r.volume, 30);
    EXPECT_EQ(r.reserved[2], 2) << "map id";
    EXPECT_EQ(r.major, -2);
    EXPECT_EQ(r.minor, -2);
    EXPECT_EQ(r.enabled, 0);
    EXPECT_EQ(r.source, -1);
}

// The record's map id 2, source 30 and channel -2 name nothing fixed, so the getters answer from
// what the set shows at that moment.
TEST_F(BindingTest, TimerDefaultsFromTheSet) {
    HGL_TIMER_RECORD r = Record();
    r.reserved[2] = 2;
    r.source = 30;
    r.major = -2;
    r.minor = -2;
    sim::hgl::SetTimer(0, r);
    w_->OnSetActiveTimerId(0);
    w_->OnSetAntCableIn(HGL_MEDIUM_ANTENNA);
    // Leaves the property at antenna while the set is on cable; an answer taken from the property
    // would be wrong.
    w_->SetMedium(HGL_MEDIUM_CABLE); // a cable switch that bypasses the property
    HGL_SetSource(0, 29);
    EXPECT_EQ(w_->OnGetTimerMapId(), HGL_MEDIUM_CABLE) << "the medium the set is on now";
    EXPECT_EQ(w_->OnGetTimerSource(), 29);
    Tune(10, 1);
    EXPECT_EQ(w_->OnGetTimerChannel(), Wrapper::UniteChannelNum(10, 1)) << "no channel: the one on screen";
    // Reading the channel also puts it into the held record, so a later SetTimer would write 10-1
    // instead of -2.
    EXPECT_EQ(w_->TimerRecord->Major, 10);
}

TEST_F(BindingTest, CancellingAOnceOnTimerDisablesItAndTellsTheSchedule) {
    sim::hgl::SetTimer(0, Record()); // times type 4: once
    w_->OnSetActiveTimerId(0);
    // Clears the calls made while loading, so the schedule query found below comes from the
    // cancel.
    sim::ClearCalls();
    w_->CancelOnTimer(false);
    EXPECT_TRUE(Calls("HGL_SetTimer").empty()) << "only the wake-up time goes";
    w_->CancelOnTimer(true);
    EXPECT_EQ(Read(0).enabled, 0);
    EXPECT_FALSE(Calls("DB_Get_Scheduled_Show_Freq").empty()) << "the schedule sees the enabled change";
}

TEST_F(BindingTest, OnTimerVolumeLivesInTheStore) {
    auto* store = WithStore();
    sim::hgl::SetTimer(0, Record());
    // Differs from the record's own volume of 20, which shows that the getter prefers the store.
    store->PutInteger(S("OnTimer_Volume"), 44);
    w_->OnSetActiveTimerId(0);
    EXPECT_EQ(w_->OnGetOnTimerVolume(), 44);
    w_->OnSetOnTimerVolume(12);
    w_->SetTimer(nullptr);
    EXPECT_EQ(store->GetInteger(S("OnTimer_Volume")), 12);
}

TEST_F(BindingTest, OnTimerTimeRoundsUpAndGivesUp) {
    auto* store = WithStore();
    HGL_LOCAL_TIME now{0, 0, 12, 1, 0, 126, 0, 0, 0};
    sim::hgl::SetLocalTime(now);
    const int32_t ticks = w_->GetCurrentTime()->GetTicks();
    struct Case {
        int32_t ahead;
        int32_t minutes;
        bool enabled;
    } cases[] = {{61, 2, true}, {60, 1, true}, {-30, 0, true}, {721 * 60, 10, false}, {-120, 10, false}};
    for (const auto& c : cases) {
        // A case that gives up disables the held timer, so each one starts from a fresh enabled
        // record.
        sim::hgl::SetTimer(0, Record());
        w_->OnSetActiveTimerId(0);
        store->PutInteger(S("OnTimer_Time"), ticks + c.ahead);
        EXPECT_EQ(w_->OnGetOnTimerTime(), c.minutes) << c.ahead;
        EXPECT_EQ(w_->OnGetEnableTimer(), c.enabled ? 1 : 0) << c.ahead;
    }
    // From 12:00, 90 minutes lead to 13:30, and the store gets the target in seconds: 90 times 60
    // is 5400.
    w_->OnSetOnTimerTime(90);
    EXPECT_EQ(w_->TimerHour, 13);
    EXPECT_EQ(w_->TimerMin, 30);
    EXPECT_EQ(store->GetInteger(S("OnTimer_Time")), ticks + 5400);
    w_->OnSetOnTimerTime(0x7FFFFFFF); // the seconds wrap instead of overflowing
    EXPECT_EQ(w_->OnTimerTime, 0x7FFFFFFF);
    // Even without disabling the timer, cancelling removes the stored wake-up time.
    w_->CancelOnTimer(false);
    EXPECT_FALSE(store->IsStringExist(S("OnTimer_Time")));
}

} // namespace
} // namespace binding_test
