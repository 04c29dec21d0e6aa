// The guide screens on the binding stand-in, pass by pass on the manual clock: the time range,
// rating and clock texts, the volume and mute header, the busy flag's time-out, paging at the
// guide holder's capacity, the service marks, and the mini guide's banner, description and
// time-out.
#include "app/Resources/Bitmaps.h"
#include "app/Channels/FullEPG.h"
#include "app/Channels/GuideScan.h"
#include "app/Channels/MiniGuide.h"
#include "app/MenuSystem/RootPages.h"
#include "app/SkinBin/RecordLists.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
namespace {

constexpr uint32_t kNow = 1000000000; // network seconds

// The buffer starts zeroed, so a conversion that writes nothing gives an empty string instead of
// stray bytes.
std::string Ascii(XString s) {
    char buf[512] = {};
    JqStringToAnsi(s, buf, sizeof buf, 0);
    return buf;
}

// The tests compare this pointer with OnGetBitmap(), so they rely on two loads of one resource
// giving the same object.
Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}

// Shared ground for the guide tests: programmes are stored before a screen opens, keys go through
// Press(), and time is moved by Wait(), so each check falls at a known moment.
class GuideScreensTest : public OverlaysTest {
protected:
    // The application's binding, which the screens use.
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    // The base comes first, because the current channel is read through the application's wrapper.
    // The two numbers are copied, since tuning changes what GetCurrentChannel() reports and later
    // checks need the starting channel.
    void SetUp() override {
        OverlaysTest::SetUp();
        sim::hgl::SetNetworkTime(kNow);
        const Structures::VirtualChannel* c = W()->GetCurrentChannel();
        major_ = c->Major;
        minor_ = c->Minor;
    }
    // n programmes "P0", "P1", ... of the given minutes on the current channel, the first on air.
    void Programmes(int n, int minutes = 30) {
        // The programmes follow each other without a gap. With n = 3 and 30 minutes, P0 starts at
        // kNow - 60, P1 at kNow + 1740 and P2 at kNow + 3540, so P0 has been running for one
        // minute.
        std::vector<sim::db::Event> events;
        for (int i = 0; i < n; ++i)
            events.push_back({kNow - 60 + uint32_t(i * minutes * 60), minutes * 60, "P" + std::to_string(i),
                              "about P" + std::to_string(i)});
        // The events are stored for the channel that was current in SetUp(), not for the one tuned
        // at the time of the call.
        sim::db::SetEvents(major_, minor_, events);
    }
    // The pass at the end lets the work queued by opening finish before the caller looks at the
    // guide. A test that needs programmes calls Programmes() first.
    Channels::FullEPGDialog* OpenGuide() {
        auto* g = Open<Channels::FullEPGDialog>();
        JoinFocusChain();
        Pass();
        return g;
    }
    // This also runs after tests that never joined the focus chain, such as the two text tables,
    // so LeaveFocusChain() has to cope with that. It comes before the base tears down what the
    // chain belongs to.
    void TearDown() override {
        LeaveFocusChain();
        OverlaysTest::TearDown();
    }
    // Dispatches the key and then runs a pass, so the effects can be checked on the next line. A
    // key whose action is delayed still needs a Wait() afterwards.
    XObject* Press(int32_t code) {
        XObject* r = n_->DispatchEvent(Key(code));
        Pass();
        return r;
    }
    // Gives an empty string when the focus is not on a programme row. Programmes() never makes an
    // empty name, so the two cases cannot be confused.
    static std::string Focused(Channels::FullEPGDialog* g) {
        auto* row = JqCast<ListForm::EPGProgramListItem>(g->ProgramList()->OnGetFocus());
        return row ? Ascii(row->OnGetText()) : "";
    }

    // The channel that was current at the start of the test. It is not updated on tuning, so it
    // serves as the reference for "moved" and "kept".
    int32_t major_ = 0, minor_ = 0;
};

TEST_F(GuideScreensTest, TimeRangeTexts) {
    // Start hour and minute on a 24-hour clock, and the length in minutes. 23:30 is minute 1410;
    // adding 45 gives 1455, which is 15 past midnight. A length of 1500 is over a day and wraps to
    // 01:00AM, with no sign of the extra day. Hours 0 and 12 both print as 12.
    const struct {
        int32_t hour, minute, duration;
        const char* text;
    } ranges[] = {
        {21, 30, 90, "09:30PM - 11:00PM"},  {23, 30, 45, "11:30PM - 12:15AM"},
        {10, 50, 130, "10:50AM - 01:00PM"}, {0, 0, 1500, "12:00AM - 01:00AM"},
        {12, 0, 0, "12:00PM - 12:00PM"},    {11, 59, 1, "11:59AM - 12:00PM"},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(Ascii(Channels::GuideTimeRange(W(), r.hour, r.minute, r.duration)), r.text)
            << r.hour << ":" << r.minute << " +" << r.duration;
}

TEST_F(GuideScreensTest, RatingTexts) {
    // The TV rating sits in the top hex digit, its content letters are single bits below it, and
    // the film rating is in the lowest digit. TV-14 with D and V is therefore 0x41001000, and a TV
    // and a film rating can share one word.
    constexpr int32_t kNone = 0x10000000, kTVG = 0x20000000, kTVPG = 0x30000000, kTV14 = 0x40000000;
    constexpr int32_t kD = 1 << 24, kL = 1 << 20, kS = 1 << 16, kV = 1 << 12;
    constexpr int32_t kPG13 = 4, kR = 5, kNR = 8;
    // The order of the bits fixes the order of the letters: D, L, S, V. "None" appears only when
    // nothing else can be shown: a film rating replaces it, and so does a Canadian value. A word
    // of zero gives no text at all, which differs from kNone.
    const struct {
        int32_t us, can;
        const char* text;
    } cases[] = {
        {kTV14 | kD | kV, 0, "TV-14-D-V"},
        {kTVPG | kL | kS | kV, 0, "TV-PG-L-S-V"},
        {kNone | kPG13, 0, "PG-13"},
        {kTVPG | kR, 0, "TV-PG R"},
        {kTVG, 0, "TV-G"},
        {kNone, 0, "None"},
        {0x210, 0, "TV-Y7-FV"},
        {kNR, 0, "NR"},
        {kTVG | kR, 2, "TV-G R "}, // the Canadian name is empty in this set: only its blank shows
        {kNone, 2, ""},
        {0, 2, ""},
        {0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ascii(Channels::GuideRatingText(W(), c.us, c.can)), c.text)
            << std::hex << c.us << " " << c.can;
}

TEST_F(GuideScreensTest, VolumeStepsClampAtBothEndsAndMuteToggles) {
    Programmes(3);
    Channels::FullEPGDialog* g = OpenGuide();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->VolumeText()->OnGetVisible());
    // Key 47 lowers and key 46 raises the volume by one. At the ends the value stays put, but the
    // text must still appear, so 0 with key 47 shows "Volume: 0".
    const struct {
        int32_t before, key, after;
    } steps[] = {{50, 47, 49}, {50, 46, 51}, {0, 47, 0}, {0, 46, 1}, {100, 46, 100}, {100, 47, 99}};
    for (const auto& s : steps) {
        // Each row sets its own starting volume, so the rows do not depend on their order.
        W()->OnSetVolume(s.before);
        Press(s.key);
        EXPECT_EQ(W()->GetVolume(), s.after) << s.before << " key " << s.key;
        EXPECT_EQ(Ascii(g->VolumeText()->OnGetString()), "Volume: " + std::to_string(s.after));
        EXPECT_TRUE(g->VolumeText()->OnGetVisible());
    }
    // The two waits pin the limit to the millisecond: still visible at 1999, gone at 2000.
    Wait(1999);
    EXPECT_TRUE(g->VolumeText()->OnGetVisible());
    Wait(1);
    EXPECT_FALSE(g->VolumeText()->OnGetVisible()) << "two seconds after the last step";

    // Key 84 toggles, so the starting state has to be known before the first press.
    W()->OnSetMute(0);
    Press(84);
    EXPECT_EQ(W()->OnGetMute(), 1);
    EXPECT_EQ(Ascii(g->VolumeText()->OnGetString()), "Mute");
    EXPECT_TRUE(g->VolumeText()->OnGetVisible());
    Press(84);
    EXPECT_EQ(W()->OnGetMute(), 0);
    EXPECT_FALSE(g->VolumeText()->OnGetVisible()) << "at once";
    // Unmuting hides the text itself, so no timer may be left running to act on the header later.
    EXPECT_FALSE(g->VolumeTimer()->OnGetEnabled());
}

TEST_F(GuideScreensTest, BusyFlagClearsWhenTheTuneReportsNothing) {
    Programmes(3);
    Channels::FullEPGDialog* g = OpenGuide();
    ListForm::EPGChannelList* list = g->ChannelList();
    // Of the four scroll presses below, three must move the cursor, so the column needs other
    // channels to go to.
    ASSERT_GE(list->GetItemsNum(), 3) << "the stand-in's world has channels to move through";
    const int32_t row = list->OnGetDataSource()->OnGetCursor();
    // The key moves the cursor at once, but the tune follows only after kTuneDelayMs. The busy
    // flag is therefore checked after that wait.
    Press(5);
    Wait(ListForm::EPGChannelList::kTuneDelayMs);
    ASSERT_TRUE(list->ChangePending) << "tuned; the stand-in reports no acquisition here";
    const int32_t busyRow = list->OnGetDataSource()->OnGetCursor();
    EXPECT_NE(busyRow, row);
    Press(5);
    EXPECT_EQ(list->OnGetDataSource()->OnGetCursor(), busyRow) << "scroll keys wait while busy";
    // Counted from the key, this stops 1 ms short of kBusyTimeoutMs, and the flag must still be
    // set.
    Wait(ListForm::EPGChannelList::kBusyTimeoutMs - ListForm::EPGChannelList::kTuneDelayMs - 1);
    EXPECT_TRUE(list->ChangePending);
    // Together the waits now come to kBusyTimeoutMs after the tune, or kTuneDelayMs +
    // kBusyTimeoutMs after the key. By then the flag must have cleared without any event.
    Wait(ListForm::EPGChannelList::kTuneDelayMs + 1);
    EXPECT_FALSE(list->ChangePending) << "no acquisition came: the column scrolls again";
    Press(5);
    EXPECT_NE(list->OnGetDataSource()->OnGetCursor(), busyRow);

    // A failed acquisition (no signal) clears the flag but keeps the programmes shown; a good
    // one loads the new channel's.
    auto acquired = [&](int32_t status) {
        // The event is built by hand and passed straight to the guide. It names the channel tuned
        // at that moment, so the lambda must be called after the tune delay has run out. Status 0
        // means success and 1 stands for a failure.
        auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
        const Structures::VirtualChannel* c = W()->GetCurrentChannel();
        e->Channel.Major = c->Major;
        e->Channel.Minor = c->Minor;
        e->Status = status;
        g->HandleEvent(e);
        Pass();
    };
    Wait(ListForm::EPGChannelList::kTuneDelayMs);
    ASSERT_TRUE(list->ChangePending);
    acquired(1);
    EXPECT_FALSE(list->ChangePending);
    // The tuner has moved on by now, yet the programme column still belongs to the starting
    // channel.
    EXPECT_EQ(std::pair(g->ProgramList()->OnGetm_channel()->Major, g->ProgramList()->OnGetm_channel()->Minor),
              std::pair(major_, minor_));
    Press(5);
    Wait(ListForm::EPGChannelList::kTuneDelayMs);
    ASSERT_TRUE(list->ChangePending);
    acquired(0);
    EXPECT_FALSE(list->ChangePending);
    // Read again here, because the presses above have tuned away from the starting channel.
    const Structures::VirtualChannel* c = W()->GetCurrentChannel();
    EXPECT_NE(std::pair(c->Major, c->Minor), std::pair(major_, minor_));
    EXPECT_EQ(std::pair(g->ProgramList()->OnGetm_channel()->Major, g->ProgramList()->OnGetm_channel()->Minor),
              std::pair(c->Major, c->Minor));
    // The acquisition has ended the wait, so the time-out must be off too; otherwise it could fire
    // during a later tune.
    EXPECT_FALSE(list->BusyTimer()->OnGetEnabled());
    // The header names the new channel: name 20 pixels after the number, box 10 after the name.
    EXPECT_EQ(Ascii(g->ChannelNumber()->OnGetString()),
              Ascii(W()->GetChannelNumberStr(true, c->Major, c->Minor)));
    EXPECT_EQ(g->ChannelName()->OnGetBounds().X1, g->ChannelNumber()->OnGetBounds().X2 + 20);
}

TEST_F(GuideScreensTest, PagingStopsAtTheHoldersCapacity) {
    // Twenty programmes more than the holder takes, so the stop comes from the holder and not from
    // the end of the data.
    const int32_t capacity = SkinBin::EPGEventsInfo_DB::kCapacity;
    Programmes(capacity + 20, 5);
    Channels::FullEPGDialog* g = OpenGuide();
    // Key 7 moves the focus from the channel column to the programme column. Without it the paging
    // keys would go to the wrong list.
    Press(7);
    ASSERT_EQ(g->OnGetFocus(), g->ProgramList());
    // Enough pages to pass the holder's end if each brings at least eight rows, with five to
    // spare. The ten single steps that follow cover rows left on the last page.
    for (int i = 0; i < capacity / 8 + 5; ++i)
        Press(40);
    for (int i = 0; i < 10; ++i)
        Press(5);
    // The list on screen and the wrapper's own list must agree on the count. Indexes start at 0,
    // so the last reachable programme is capacity - 1.
    EXPECT_EQ(g->ProgramList()->OnGetDataSource()->OnGetNum(), capacity);
    EXPECT_EQ(W()->OnGetEPGProgramList()->GetNumEvents(), capacity);
    EXPECT_EQ(Focused(g), "P" + std::to_string(capacity - 1));
    Press(5);
    EXPECT_EQ(Focused(g), "P" + std::to_string(capacity - 1)) << "no page beyond the holder";
    EXPECT_EQ(Ascii(g->Details()->OnGetTitle()), "P" + std::to_string(capacity - 1));
    // One step up must still work, which shows that the column is only stopped at the end and not
    // stuck there.
    Press(4);
    EXPECT_EQ(Focused(g), "P" + std::to_string(capacity - 2));
}

// After every key of the programme column (a row down or up inside the page, past either end of
// it, a page either way, against the first and the last programme), the details show the
// focused programme.
TEST_F(GuideScreensTest, TheDetailsShowTheFocusedProgrammeAfterEveryKey) {
    Programmes(19);
    Channels::FullEPGDialog* g = OpenGuide();
    Press(7);
    ASSERT_EQ(g->OnGetFocus(), g->ProgramList());
    constexpr int32_t kUp = 4, kDown = 5, kPageUp = 39, kPageDown = 40;
    // At one row a step, the downs reach P10 and the eleven ups that follow are one more than the
    // way back to P0, so the last of them presses against the top. The page keys are then mixed
    // with single steps to leave the focus at different rows of a page.
    const std::vector<int32_t> keys = {kDown, kDown, kUp, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
                                       kDown, kDown, kUp,   kUp,   kUp,   kUp,   kUp,   kUp,   kUp,   kUp,
                                       kUp,   kUp,   kUp,   kPageDown, kDown, kPageDown, kPageDown, kDown,
                                       kDown, kUp,   kPageUp, kUp, kPageUp, kPageUp, kDown};
    for (size_t i = 0; i < keys.size(); ++i) {
        Press(keys[i]);
        const std::string focused = Focused(g);
        SCOPED_TRACE("key " + std::to_string(i) + ": " + focused);
        // Stops at the first key that takes the focus off the rows, since the comparisons below
        // would mean nothing then.
        ASSERT_FALSE(focused.empty());
        EXPECT_EQ(Ascii(g->Details()->OnGetTitle()), focused);
        EXPECT_EQ(Ascii(g->Details()->OnGetDescriptionText()), "about " + focused);
    }
}

TEST_F(GuideScreensTest, ExitTimeOutAndTheMenuOpener) {
    Programmes(3);
    Channels::FullEPGDialog* g = OpenGuide();
    EXPECT_TRUE(g->OnGetIsShortcut()) << "set until the guide key's opener clears it";
    EXPECT_EQ(g->OnGetTimeOutValue(), Channels::FullEPGDialog::kTimeOutMs);
    // The key comes one second before the limit. Had it not restarted the count, the guide would
    // close one second into the next wait and the check after that wait would fail.
    Wait(Channels::FullEPGDialog::kTimeOutMs - 1000);
    Press(4); // every key of the guide restarts the time-out
    Wait(Channels::FullEPGDialog::kTimeOutMs - 1);
    EXPECT_NE(Shown(WinIDs::WIN_ID_FullEPGDialog), nullptr);
    Wait(1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_FullEPGDialog), nullptr) << "a minute without a key closes every screen";
    // Only the last window call counts: after closing, the picture must be back at 960 by 540.
    EXPECT_EQ(sim::CallNames("HGL_SetDisplayWindow", true).back(), "HGL_SetDisplayWindow 0 0 0 960 540");
    // The guide object is still read after its screen has closed. Its clock timer must have
    // stopped, or it would go on ticking for a screen nobody sees.
    EXPECT_FALSE(g->ClockTimer()->OnGetEnabled());

    // Opened from the schedule-recordings page: Exit brings the menu back.
    auto* p = JqNew<SkinBin::UserRefInt>();
    // The open mode and the previous page together describe an opening from the menu. The state is
    // made by hand to carry both, so the focus chain and the pass that OpenGuide() would handle
    // are repeated below.
    p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* s = SubSystem::NewState(&Channels::FullEPGDialog::JqClass, p);
    s->PrevClass = &MenuSystem::ReraScheduleRecordMenu::JqClass;
    ASSERT_NE(n_->ChangeState(s), nullptr);
    JoinFocusChain();
    Pass();
    Press(41);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_FullEPGDialog), nullptr);
    EXPECT_EQ(Count(Constants::MSG_CHANGE_APPEARANCE), 1) << "the menu comes back";
    // The guide key closes it as well.
    g = OpenGuide();
    Press(66);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_FullEPGDialog), nullptr);
    // Still 1: this guide was not opened from the menu, so closing it must not send the message a
    // second time.
    EXPECT_EQ(Count(Constants::MSG_CHANGE_APPEARANCE), 1);
}

TEST_F(GuideScreensTest, GuideDataScanShareWithoutATotalIsNought) {
    auto* scan = Open<Channels::FullEPGScanDialog>();
    ASSERT_NE(scan, nullptr);
    // The share is cut to a whole number: 10 of 135 is 7.4 and shows as 7%. A total of 0 must give
    // 0% and not a division by zero.
    const struct {
        int32_t current, total;
        const char* percent;
    } reports[] = {{10, 135, "7%"}, {3, 0, "0%"}, {135, 135, "100%"}};
    for (const auto& r : reports) {
        auto* e = JqNew<Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS>();
        e->Current = r.current;
        e->Total = r.total;
        // No pass follows, so the text has to change inside the handler itself.
        scan->HandleEvent(e);
        EXPECT_EQ(Ascii(scan->PercentText()->OnGetString()), r.percent) << r.current << " of " << r.total;
    }
}

TEST_F(GuideScreensTest, NoProgrammesShowNoInformation) {
    // Programmes() is left out on purpose of the case: the starting channel has no events, so the
    // column is empty and the details fall back to their fixed text, with no time.
    Channels::FullEPGDialog* g = OpenGuide();
    EXPECT_EQ(g->ProgramList()->OnGetItemNum(), 0);
    EXPECT_EQ(Ascii(g->Details()->OnGetTitle()), "No Information Available");
    EXPECT_EQ(Ascii(g->Details()->OnGetDescriptionText()), "No Information Available");
    EXPECT_EQ(Ascii(g->Details()->TimeText()->OnGetString()), "");
}

TEST_F(GuideScreensTest, ServiceMarksFollowTheChannelAndTheTuner) {
    HGL_CURRENT_AUDIO_SERVICE_INFO audio{};
    // codingType decides the Dolby mark, shown for 3 and hidden for 0 further down, while word72
    // picks the audio mark.
    audio.codingType = 3;
    audio.word72 = 2;
    sim::hgl::SetCurrentAudioServiceInfo(0, audio);
    HGL_VIDEO_CONTENT_INFO video{};
    video.width = 1920;
    video.height = 1080;
    sim::hgl::SetVideoContent(0, video);
    sim::hgl::ChannelRating rating;
    // The shift binds tighter than the bar, so this is 0x41000000: TV-14 with the letter D.
    rating.usRating = 0x40000000 | 1 << 24;
    sim::hgl::SetChannelRating(rating);
    auto* panel = Lock(JqNew<Channels::EPGInfoForm>());
    panel->UpdateBanner();
    // A reference to the panel's own marks, so it shows each later update without being fetched
    // again.
    const Channels::ServiceMarks& m = panel->Marks();
    EXPECT_TRUE(m.dolby->OnGetVisible());
    EXPECT_TRUE(m.audio->OnGetVisible());
    EXPECT_EQ(m.audio->OnGetBitmap(), Bmp(Bitmaps::BannerStereo));
    EXPECT_EQ(m.definition->OnGetBitmap(), Bmp(Bitmaps::BannerHD));
    EXPECT_EQ(m.lines->OnGetBitmap(), Bmp(Bitmaps::Banner1080));
    EXPECT_TRUE(m.lines->OnGetVisible());
    EXPECT_TRUE(m.rating->OnGetVisible());
    EXPECT_EQ(Ascii(m.rating->OnGetString()), "TV-14-D");
    EXPECT_FALSE(m.record->OnGetVisible());

    // A null mark means that the image must be hidden, as for the modes 0 and 9.
    const struct {
        int32_t mode;
        const XResourceVariant* mark;
    } modes[] = {{1, &Bitmaps::BannerMono},
                 {4, &Bitmaps::BannerStereo},
                 {5, &Bitmaps::BannerMultiAudio},
                 {8, &Bitmaps::BannerMultiAudio},
                 {0, nullptr},
                 {9, nullptr}};
    for (const auto& c : modes) {
        audio.word72 = c.mode;
        audio.codingType = 0;
        sim::hgl::SetCurrentAudioServiceInfo(0, audio);
        panel->UpdateBanner();
        EXPECT_FALSE(m.dolby->OnGetVisible());
        EXPECT_EQ(m.audio->OnGetVisible(), c.mark != nullptr) << c.mode;
        // For a hidden mark the bitmap does not matter and is not compared.
        if (c.mark) {
            EXPECT_EQ(m.audio->OnGetBitmap(), Bmp(*c.mark)) << c.mode;
        }
    }
    // The pairs sit on both sides of each limit: up to 600 lines counts as 480, 601 to 800 as 720,
    // and anything from 801 as 1080.
    const std::pair<int32_t, const XResourceVariant*> heights[] = {{480, &Bitmaps::Banner480},
                                                                   {600, &Bitmaps::Banner480},
                                                                   {601, &Bitmaps::Banner720},
                                                                   {800, &Bitmaps::Banner720},
                                                                   {801, &Bitmaps::Banner1080}};
    for (auto [h, mark] : heights) {
        video.height = h;
        sim::hgl::SetVideoContent(0, video);
        panel->UpdateBanner();
        EXPECT_EQ(m.lines->OnGetBitmap(), Bmp(*mark)) << h;
    }

    // The state is kept per tuner, so it has to be set for the current one. Value 3 brings the
    // record mark and 2 the timeshift mark.
    const int32_t tuner = W()->GetCurrentTunerId();
    sim::hgl::SetValue("_TV_State", 3, tuner);
    panel->UpdateBanner();
    EXPECT_TRUE(m.record->OnGetVisible());
    EXPECT_EQ(m.record->OnGetBitmap(), Bmp(Bitmaps::BannerRecord));
    sim::hgl::SetValue("_TV_State", 2, tuner);
    panel->UpdateBanner();
    EXPECT_EQ(m.record->OnGetBitmap(), Bmp(Bitmaps::BannerTimeshift));

    // Only the Canadian word: no rating text.
    rating.usRating = 0;
    rating.canadaRating = 2;
    sim::hgl::SetChannelRating(rating);
    panel->UpdateBanner();
    EXPECT_FALSE(m.rating->OnGetVisible());

    // An external input shows no mark at all.
    ASSERT_EQ(W()->SetSource(0, 15), 0);
    Pass();
    panel->UpdateBanner();
    // The rating is a text and not an image, so it is not in this list; it was already hidden by
    // the step before.
    for (Views::Image* v : {m.dolby, m.audio, m.definition, m.lines, m.caption, m.record})
        EXPECT_FALSE(v->OnGetVisible());
}

TEST_F(GuideScreensTest, RecordingOpensTheGuideInBrowseOnlyMode) {
    // Set before the guide opens, so that it finds the recording state at opening.
    sim::hgl::SetValue("_TV_State", 3, W()->GetCurrentTunerId());
    Programmes(3);
    Channels::FullEPGDialog* g = OpenGuide();
    EXPECT_TRUE(g->RecordingFlag()->OnGetVisible());
    ListForm::EPGChannelList* list = g->ChannelList();
    EXPECT_TRUE(list->BrowseOnly);
    // Drops the calls made while opening, so the check below sees only what the key caused.
    sim::ClearCalls();
    Press(5);
    Wait(ListForm::EPGChannelList::kTuneDelayMs);
    EXPECT_TRUE(sim::CallNames("HGL_SetChannel").empty()) << "the set does not tune while it records";
    EXPECT_FALSE(list->ChangePending) << "the programmes of the browsed channel loaded at once";
    auto* row = JqCast<ListForm::EPGChannelItem>(list->OnGetFocus());
    ASSERT_NE(row, nullptr);
    // In this mode the programmes follow the focused row, while the tuner stays where it was.
    EXPECT_EQ(g->ProgramList()->OnGetm_channel()->Major, row->Major);
    EXPECT_EQ(g->ProgramList()->OnGetm_channel()->Minor, row->Minor);
    const Structures::VirtualChannel* c = W()->GetCurrentChannel();
    EXPECT_EQ(std::pair(c->Major, c->Minor), std::pair(major_, minor_)) << "the current channel is kept";
}

TEST_F(GuideScreensTest, MiniGuideBannerDescriptionAndTimeOut) {
    Programmes(12);
    sim::hgl::ChannelRating rating;
    rating.usRating = 0x20000000;
    // The empty name in the middle must be skipped together with its separator: the text is "A,
    // B", not "A, , B".
    for (const char* abbrev : {"A", "", "B"}) {
        HGL_RATING_DIMENSION_ENTRY e{};
        std::snprintf(e.abbrev, sizeof e.abbrev, "%s", abbrev);
        rating.entries.push_back(e);
    }
    sim::hgl::SetChannelRating(rating);
    auto* mini = Open<Channels::MiniGuideDialog>();
    ASSERT_NE(mini, nullptr);
    JoinFocusChain();
    Channels::ProgramForm* banner = mini->Banner();
    ASSERT_NE(banner, nullptr);
    // Twelve programmes are stored, so the limit of ten comes from the banner and not from the
    // data.
    EXPECT_EQ(banner->ProgramList()->GetItemsNum(), 10) << "the next ten programmes";
    EXPECT_TRUE(banner->DimensionText()->OnGetVisible());
    EXPECT_EQ(Ascii(banner->DimensionText()->OnGetString()), "A, B");
    EXPECT_EQ(Ascii(banner->RatingText()->OnGetString()), "TV-G");
    EXPECT_EQ(mini->CreateBannerForm(&Channels::FullEPGDialog::JqClass), nullptr) << "not a mini guide form";

    // Key 79 brings up the description pane, which is checked for null before its text is read.
    Press(79);
    ASSERT_NE(mini->Pane(), nullptr);
    EXPECT_EQ(Ascii(mini->Pane()->OnGetDescriptionText()), "about P0");
    // The banner holds the indexes 0 to 9, so one step up from P0 lands on P9; P10 and P11 cannot
    // be reached. One step down from there returns to P0.
    Press(4); // wraps to the last programme
    EXPECT_EQ(banner->CurrentEventIndex, 9);
    EXPECT_EQ(Ascii(mini->Pane()->OnGetDescriptionText()), "about P9");
    Press(5);
    EXPECT_EQ(Ascii(mini->Pane()->OnGetDescriptionText()), "about P0");

    // 15 s after the last key only the mini guide closes.
    Wait(Channels::MiniGuideDialog::kTimeOutMs - 1);
    EXPECT_NE(Shown(WinIDs::WIN_ID_InfoBanner), nullptr);
    Wait(1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_InfoBanner), nullptr);
    // The dialog is read after closing; its refresh timer must have stopped with it.
    EXPECT_FALSE(mini->RefreshTimer()->OnGetEnabled());
}

} // namespace
} // namespace binding_test
