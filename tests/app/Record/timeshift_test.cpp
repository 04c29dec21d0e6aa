// The time-shift bar: the buffer clamped to the allowed length, the marker and its clock, the
// one-second poll on the manual clock, and the transport keys with what they hand on.
#include "app/Resources/Bitmaps.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/QuickMenu/QuickMenu.h"
#include "tests/app/Record/record_fixture.h"

namespace record_test {
namespace {

using Record::TimeshiftStatusDialog;

HGL_TIMESHIFT_STATUS Status(int32_t buffered, int32_t position, int32_t state = 2, int32_t rate = 2) {
    HGL_TIMESHIFT_STATUS s{};
    s.values[0] = buffered;
    s.values[1] = position;
    s.values[2] = rate;
    s.values[5] = state;
    return s;
}

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return NonMenuSystem::Parts::Res<Resources::Bitmap>(v);
}

class TimeshiftTest : public RecordTest {
protected:
    TimeshiftStatusDialog* OpenBar(int32_t setting, const HGL_TIMESHIFT_STATUS& s) {
        n_->ClearAll();
        Pass();
        sim::hgl::SetValue("_Timeshift_Interval", setting);
        sim::hgl::SetTimeshiftStatus(s);
        return Open<TimeshiftStatusDialog>();
    }
    static std::string Speed(TimeshiftStatusDialog* d) {
        return d->speed.OnGetVisible() ? Text(&d->speed) : "";
    }
    std::vector<std::string> KeyCodes() { return Calls("Timeshift_KeyProc"); }
};

TEST_F(TimeshiftTest, BufferIsClampedToTheLimitAndTheMarkerFollowsThePosition) {
    struct Case {
        int32_t setting, buffered, position;
        int32_t limit, bufferValue, positionValue, markerX;
        const char *start, *end, *at;
    } cases[] = {
        // 400 s kept of a 300 s limit: the oldest 100 s are gone and the position moves with them.
        {0, 400, 350, 300, 300, 250, 160 + 470 * 250 / 300 + 12, "09:25AM", "09:30AM", "09:29AM"},
        {0, 100, 0, 300, 100, 0, 172, "09:28AM", "09:33AM", "09:28AM"},
        {0, 300, 300, 300, 300, 300, 630, "09:25AM", "09:30AM", "09:30AM"}, // x clamped to the width
        {4, 1200, 600, 3600, 1200, 600, 160 + 470 * 600 / 3600 + 12, "09:10AM", "10:10AM", "09:20AM"},
        // A setting the menu never writes falls back to 300 s; a position left of the kept part stays at its
        // start.
        {9, 400, 50, 300, 300, 0, 172, "09:25AM", "09:30AM", "09:25AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting * 10000 + c.buffered);
        TimeshiftStatusDialog* d = OpenBar(c.setting, Status(c.buffered, c.position));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->BufferLimit, c.limit);
        EXPECT_EQ(d->bufferBar.OnGetMax(), c.limit);
        EXPECT_EQ(d->bufferBar.OnGetValue(), c.bufferValue);
        EXPECT_EQ(d->positionBar.OnGetValue(), c.positionValue);
        EXPECT_EQ(d->marker.OnGetPoint1().X, c.markerX);
        EXPECT_EQ(d->marker.OnGetPoint2().X, c.markerX);
        EXPECT_EQ(d->marker.OnGetPoint1().Y, 94);
        EXPECT_EQ(d->positionClock.OnGetBounds().X1, c.markerX);
        EXPECT_EQ(Text(&d->bufferStartClock), c.start);
        EXPECT_EQ(Text(&d->bufferEndClock), c.end);
        EXPECT_EQ(Text(&d->positionClock), c.at);
    }
}

TEST_F(TimeshiftTest, PollsOnceASecondAndAFirstPlayStatusChangesNothing) {
    TimeshiftStatusDialog* d = OpenBar(0, Status(60, 60));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetBounds(), JqNewRect(119, 360, 909, 530));
    EXPECT_EQ(Text(&d->dateClock), "Mon, Jan 3, 09:30AM");
    EXPECT_EQ(d->PlayState, 2);
    EXPECT_EQ(d->PlayRate, 2);
    EXPECT_EQ(d->playStateIcon.OnGetBitmap(), Bmp(Bitmaps::MediaPlay));
    EXPECT_EQ(Speed(d), "");
    EXPECT_EQ(d->bufferBar.OnGetValue(), 60);

    sim::hgl::SetTimeshiftStatus(Status(120, 30, 1, 1));
    sim::hgl::SetLocalTime(Morning(9, 31));
    Wait(999);
    EXPECT_EQ(d->bufferBar.OnGetValue(), 60) << "not before the second is up";
    Wait(1);
    EXPECT_EQ(d->bufferBar.OnGetValue(), 120);
    EXPECT_EQ(d->positionBar.OnGetValue(), 30);
    EXPECT_EQ(d->PlayState, 1);
    EXPECT_EQ(d->playStateIcon.OnGetBitmap(), Bmp(Bitmaps::MediaPause));
    EXPECT_EQ(Text(&d->dateClock), "Mon, Jan 3, 09:31AM");

    // Fast backward at x8 as the middleware reports it.
    sim::hgl::SetTimeshiftStatus(Status(121, 20, 5, 4));
    Wait(1000);
    EXPECT_EQ(d->playStateIcon.OnGetBitmap(), Bmp(Bitmaps::MediaBackward));
    EXPECT_EQ(Speed(d), "x8");
    sim::hgl::SetTimeshiftStatus(Status(122, 20, 4, 3));
    Wait(1000);
    EXPECT_EQ(Speed(d), "x1/4") << "slow forward";

    // Without a status the poll changes nothing.
    sim::FailAlways("HGL_TimeShifting_Status_Check", 1);
    Wait(1000);
    EXPECT_EQ(d->positionBar.OnGetValue(), 20);
}

TEST_F(TimeshiftTest, TransportKeysUpdateTheBarAndReachTheMiddleware) {
    TimeshiftStatusDialog* d = OpenBar(0, Status(60, 60));
    ASSERT_NE(d, nullptr);
    sim::ClearCalls();
    for (const char* expected : {"x2", "x4", "x8", "x16"}) {
        Press(d, {59});
        EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_FAST_FORWARD);
        EXPECT_EQ(Speed(d), expected);
    }
    EXPECT_EQ(d->playStateIcon.OnGetBitmap(), Bmp(Bitmaps::MediaForward));
    d->OnSetPlayRate(9);
    EXPECT_EQ(Speed(d), "x256");
    Press(d, {59});
    EXPECT_EQ(Speed(d), "x2") << "past x256 back to x2";
    Press(d, {58});
    EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_FAST_BACKWARD);
    EXPECT_EQ(Speed(d), "x2");
    // Pause toggles with play and always drops the speed.
    Press(d, {51});
    EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PAUSE);
    EXPECT_EQ(d->PlayRate, 1);
    EXPECT_EQ(Speed(d), "");
    Press(d, {51});
    EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PLAY);
    Press(d, {59, 50});
    EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PLAY);
    EXPECT_EQ(Speed(d), "");
    // The jumps change nothing on the bar.
    Press(d, {40, 39, 23, 22});
    EXPECT_EQ(d->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PLAY);
    const std::vector<std::string> codes = KeyCodes();
    const std::vector<std::string> expected = {
        "Timeshift_KeyProc 110", "Timeshift_KeyProc 110", "Timeshift_KeyProc 110", "Timeshift_KeyProc 110",
        "Timeshift_KeyProc 110", "Timeshift_KeyProc 109", "Timeshift_KeyProc 104", "Timeshift_KeyProc 104",
        "Timeshift_KeyProc 110", "Timeshift_KeyProc 102", "Timeshift_KeyProc 108", "Timeshift_KeyProc 107",
        "Timeshift_KeyProc 114", "Timeshift_KeyProc 115"};
    EXPECT_EQ(codes, expected);
    // Other keys are the widget's: Exit closes the bar, which then polls no more.
    Press(d, {41});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_TimeshiftStatusDialog), nullptr);
    sim::ClearCalls();
    Wait(3000);
    EXPECT_TRUE(Calls("HGL_TimeShifting_Status_Check").empty());
}

TEST_F(TimeshiftTest, ProgrammeOnAirAndChannelIcons) {
    TimeshiftStatusDialog* d = OpenBar(0, Status(10, 10));
    ASSERT_NE(d, nullptr);
    // No guide in a fresh stand-in: no programme line.
    EXPECT_FALSE(d->HasProgramInfo);
    EXPECT_FALSE(d->programTitle.OnGetVisible());
    EXPECT_FALSE(d->programTime.OnGetVisible());
    // The record icon follows the tuner's live-TV state.
    EXPECT_FALSE(d->recordIcon.OnGetVisible());
    sim::hgl::SetValue("_TV_State", 3, w_->GetCurrentTunerId());
    d->LoadSettings();
    EXPECT_TRUE(d->recordIcon.OnGetVisible());
    EXPECT_EQ(d->recordIcon.OnGetBitmap(), Bmp(Bitmaps::BannerRecord));
    sim::hgl::SetValue("_TV_State", 2, w_->GetCurrentTunerId());
    d->LoadSettings();
    EXPECT_EQ(d->recordIcon.OnGetBitmap(), Bmp(Bitmaps::BannerTimeshift));
    // The channel number sits 8 px right of the input icon.
    EXPECT_EQ(d->channelNumber.OnGetBounds().X1, d->inputIcon.OnGetBounds().X2 + 8);
}

TEST_F(TimeshiftTest, FromTheQuickMenuExitGoesBackToIt) {
    sim::hgl::SetTimeshiftStatus(Status(10, 10));
    auto* d = Open<TimeshiftStatusDialog>(-1, Constants::MSG_FROM_QUICKMENU);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetPrevState(), &QuickMenu::QuickMenu::JqClass);
    EXPECT_EQ(d->OnGetNextState(), &QuickMenu::QuickMenu::JqClass);
    Press(d, {41});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_TimeshiftStatusDialog), nullptr);
    EXPECT_NE(ShownClass(&QuickMenu::QuickMenu::JqClass), nullptr);
}

} // namespace
} // namespace record_test
