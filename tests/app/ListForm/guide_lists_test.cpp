// The guide lists over the schedule database's guide and schedules: the programme column's
// pages of eight, the rows' time and date texts and recording marks, the channel column's
// tune (or browse) after 500 ms of rest, and recording from the guide.
#include "app/Channels/FullEPG.h"
#include "app/Common/Constants.h"
#include "app/ListForm/GuideLists.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;
using Rows = std::vector<std::string>;

constexpr uint32_t kNow = 1000000000; // network seconds

// n programmes of half an hour "P0", "P1", ... on the channel, the first on air.
void Guide(int32_t major, int32_t minor, int n) {
    std::vector<sim::db::Event> events;
    for (int i = 0; i < n; ++i)
        events.push_back({kNow - 600 + uint32_t(i) * 1800, 1800, "P" + std::to_string(i), "about"});
    sim::db::SetEvents(major, minor, events);
}

Structures::VirtualChannel* Channel(int32_t major, int32_t minor) {
    return ListForm::ChannelPair(major, minor);
}

// Fixture for the guide lists. The network time is fixed at kNow, which makes P0 of each Guide()
// the programme on air. Tests that open screens from a list first call Controller(), which fills
// nms_ and guide_; the others leave both null and TearDown skips their clean-up.
class GuideListsTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        sim::hgl::SetNetworkTime(kNow);
    }
    // The guide screen with its controller, hosting the lists.
    NonMenuSystem::NonMenuSystem* Controller() {
        // Built on the first call and reused after that. The controller is initialised with root
        // as the owner for key routing and opened before the guide dialog is given it.
        if (!nms_) {
            nms_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
            auto* p = JqNew<Primitives::KeyRoutingParameter>();
            p->Owner = root;
            nms_->Initialize(p);
            nms_->Open();
            guide_ = Lock(JqNew<Channels::FullEPGDialog>());
            guide_->OnSetNonMenuSystem(nms_);
        }
        return nms_;
    }
    void TearDown() override {
        if (nms_) {
            // Screens opened from the guide go first, then the controller, and the base fixture
            // last.
            MainApp::TheWidgetManager()->CloseLayers(-1);
            nms_->Close();
        }
        ListFormTest::TearDown();
    }
    template <class T> static T* OpenScreen() {
        WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
        // Layers are counted from 1, so the loop includes Length(). The first layer whose form is
        // a T is returned, or null when no such screen is open, which tests use to show that
        // nothing opened.
        for (int32_t i = 1; i <= wm->Length(); ++i)
            if (auto* f = JqCast<T>(wm->GetNode(i)->OnGetdata()))
                return f;
        return nullptr;
    }
    ListForm::EPGProgramList* Programmes(int32_t major, int32_t minor, Core::Group* owner = nullptr) {
        auto* list = Open<ListForm::EPGProgramList>(owner);
        // The list opens without a channel. Setting one loads its programmes into the guide's
        // holder, and Settle lets the rows take them.
        list->OnSetm_channel(Channel(major, minor));
        Settle();
        return list;
    }
    static ListForm::EPGProgramListItem* Row(ListForm::ListClass* l) {
        return JqCast<ListForm::EPGProgramListItem>(l->OnGetFocus());
    }
    // A weekly recording of the programme in row r of the guide's holder.
    int32_t Schedule(int32_t major, int32_t minor, int32_t r, int32_t timerId) {
        DB_SCHEDULED_SHOW s{};
        s.major = major;
        s.minor = minor;
        // The start is read from the holder, so the channel's programmes must be loaded before
        // this is called; r counts within the holder. Using the programme's own start time is what
        // lets the recording be matched to its row.
        s.startSeconds = int32_t(SkinBin::LocalSeconds(w_->OnGetEPGProgramList()->Events[r]->StartTime));
        s.timerId = timerId;
        s.timesType = 5;
        return sim::db::AddSchedule(s);
    }

    NonMenuSystem::NonMenuSystem* nms_ = nullptr;
    Channels::FullEPGDialog* guide_ = nullptr;
};

TEST_F(GuideListsTest, ProgrammeColumnLoadsEightAtATimeUntilTheGuideEnds) {
    Guide(5, 1, 19);
    auto* list = Programmes(5, 1);
    list->OnSetFocusMove(rec->Slot());
    EXPECT_EQ(list->OnGetItemNum(), 8);
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 8);
    EXPECT_EQ(Shown(list), (Rows{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}));
    // Starting on P0 with eight loaded, seven Downs reach P7 without a load and the eighth fetches
    // the next page. The third page has only three programmes, so the count goes from 16 to 19 and
    // the last Down stays on P18. The steps add up to 19 keys.
    const struct {
        int downs;
        int32_t loaded;
        const char* focused;
    } steps[] = {{7, 8, "P7"}, {1, 16, "P8"}, {7, 16, "P15"}, {1, 19, "P16"}, {2, 19, "P18"}, {1, 19, "P18"}};
    for (const auto& s : steps) {
        for (int i = 0; i < s.downs; ++i)
            Press(Core::KeyCode::Down);
        Settle();
        EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), s.loaded) << s.focused;
        EXPECT_EQ(Focused(list), s.focused);
        EXPECT_TRUE(Consecutive(list));
    }
    EXPECT_EQ(rec->count, 19) << "every key reports the move, even the last one";
    // A new channel starts again from its first page; one without programmes shows no rows.
    list->OnSetm_channel(Channel(5, 1));
    Settle();
    EXPECT_EQ(Focused(list), "P0");
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 8);
    // No events were set for 6-1, so the rows of 5-1 must go and not linger.
    list->OnSetm_channel(Channel(6, 1));
    Settle();
    EXPECT_EQ(list->OnGetItemNum(), 0);
}

// The programme column answers which rows have an item from its range, as its items would.
TEST_F(GuideListsTest, ProgrammeRowsAreValidWhereTheyHaveAnItem) {
    Guide(5, 1, 11);
    auto* list = Programmes(5, 1);
    // The focus is not reset between rounds, so the Downs add up to 0, 3, 7 and 12. With eleven
    // programmes the last round ends at the bottom of the guide.
    for (int moves : {0, 3, 4, 5}) { // the focus on P0, P3, P7 and P8 (the second page loaded)
        for (int i = 0; i < moves; ++i)
            Press(Core::KeyCode::Down);
        Settle();
        // Offsets count from the focused row. Twelve each way is more than the eleven programmes,
        // so both ends of the loaded range are crossed from every position.
        for (int32_t offset = -12; offset <= 12; ++offset)
            EXPECT_EQ(list->IsItemValid(offset), list->GetItemData(offset) != nullptr)
                << "after " << moves << " downs, offset " << offset;
    }
}

TEST_F(GuideListsTest, PageDownOnTheLastLoadedPageLoadsTheNextAndPagesOn) {
    Guide(5, 1, 20);
    auto* list = Programmes(5, 1);
    // The first PageDown only goes to the end of the loaded page, P7, and fetches nothing. The
    // second finds the focus already there, loads eight more and moves a page on, 7 + 8 = 15.
    // PageUp takes the same eight back.
    Press(ListForm::Keys::PageDown);
    Settle();
    EXPECT_EQ(Focused(list), "P7") << "to the last loaded programme";
    Press(ListForm::Keys::PageDown);
    Settle();
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 16);
    EXPECT_EQ(Focused(list), "P15");
    Press(ListForm::Keys::PageUp);
    Settle();
    EXPECT_EQ(Focused(list), "P7");
}

TEST_F(GuideListsTest, ProgrammeRowsShowTimeDateAndNothingForNoTime) {
    auto* row = JqNew<ListForm::EPGProgramListItem>();
    auto* mini = JqNew<ListForm::MiniGuideListItem>();
    // Months count from 0, so 7 is August and 11 December. Hours are turned into a twelve-hour
    // clock: 23 becomes 11 PM and 0 becomes 12 AM, and single digits get a leading zero.
    const struct {
        int32_t hour, min, day, mon;
        const char *time, *date;
    } cases[] = {{9, 5, 5, 7, "09:05AM", "Aug 05"},
                 {23, 59, 31, 11, "11:59PM", "Dec 31"},
                 {0, 0, 1, 0, "12:00AM", "Jan 01"}};
    for (const auto& c : cases) {
        auto* t = JqNew<Structures::LocalTime>();
        t->hour = c.hour;
        t->min = c.min;
        t->day = c.day;
        t->mon = c.mon;
        row->OnSetStartTime(t);
        mini->OnSetStartTime(t);
        EXPECT_EQ(Ascii(row->TimeText()->OnGetString()), c.time);
        EXPECT_EQ(Ascii(row->DateText()->OnGetString()), c.date);
        EXPECT_EQ(Ascii(mini->TimeText()->OnGetString()), c.time);
    }
    // A null time must clear both texts, or a reused row would keep those of the programme before.
    row->OnSetStartTime(nullptr);
    EXPECT_EQ(JqGetStringLength(row->TimeText()->OnGetString()), 0);
    EXPECT_EQ(JqGetStringLength(row->DateText()->OnGetString()), 0);
    // Marks by repeat kind; 6 and above are kept without changing the mark.
    row->OnSetRecordType(5);
    EXPECT_EQ(row->RecordMark()->OnGetBitmap(), ListForm::LoadBitmap(Bitmaps::EPG_RecordTypeWeekly));
    EXPECT_TRUE(row->RecordMark()->OnGetVisible());
    row->OnSetRecordType(7);
    EXPECT_EQ(row->OnGetRecordType(), 7);
    EXPECT_EQ(row->RecordMark()->OnGetBitmap(), ListForm::LoadBitmap(Bitmaps::EPG_RecordTypeWeekly));
    row->OnSetRecordType(0);
    EXPECT_FALSE(row->RecordMark()->OnGetVisible());
    // A courier of the other programme list blanks the row.
    auto* other = JqNew<ListForm::MiniGuideListCourier>();
    other->Text = JqNewStringAnsi("TITLE");
    other->DataIndex = 4;
    // The row does not take title or index from a courier of another class: it shows the
    // no-information text and its index is 0, not the 4 in the courier.
    row->SetData(other);
    EXPECT_EQ(Ascii(row->OnGetText()), Ascii(ListForm::Text(Strings::SID_NO_INFORMATION_AVAILABLE)));
    EXPECT_EQ(row->OnGetDataIndex(), 0);
    // Each row hands out its own courier class.
    EXPECT_EQ(JqClassOf(row->GetData(other)), &ListForm::EPGProgramListCourier::JqClass);
    EXPECT_EQ(row->GetData(other) == other, false);
    EXPECT_EQ(mini->GetData(other), other);
}

TEST_F(GuideListsTest, RecordingMarksAreFetchedForTheChannelEvenWithANegativeMinor) {
    Guide(5, -1, 4);
    // If major and minor were packed as major * 65536 + minor, 5 and -1 would give 327679, the
    // same as 4 and 65535. Programmes under that second pair would make such a mix-up show.
    Guide(4, 0xFFFF, 4); // where a borrowing minor would look
    auto* list = Programmes(5, -1);
    // Comes after Programmes(), which fills the holder that Schedule reads the start time from.
    // The list has already fetched its marks by then, so Reload is needed to see the new one.
    Schedule(5, -1, 2, 7);
    list->Reload();
    Settle();
    auto* third = static_cast<ListForm::EPGProgramListItem*>(list->Items()[2]);
    EXPECT_EQ(third->OnGetRecordType(), 5);
    EXPECT_EQ(third->TimerId, 7);
    EXPECT_TRUE(third->RecordMark()->OnGetVisible());
    // The mark belongs to one start time only; the programme before it stays unmarked.
    EXPECT_EQ(static_cast<ListForm::EPGProgramListItem*>(list->Items()[1])->OnGetRecordType(), 0);
}

TEST_F(GuideListsTest, FocusedProgrammeIsCopiedForTheOwner) {
    Guide(5, 1, 4);
    auto* list = Programmes(5, 1);
    list->OnSetOnProgramChanged(rec->Slot());
    Press(Core::KeyCode::Down);
    Press(Core::KeyCode::Down);
    Settle();
    // At least two, one for each Down; further reports for the same programme are allowed.
    EXPECT_GE(rec->count, 2);
    EXPECT_EQ(Ascii(list->FocusedProgram.Title), "P2");
    EXPECT_EQ(list->FocusedRow, 2);
    EXPECT_EQ(Ascii(list->FocusedProgram.Description), "about");
    // The event lasts 1800 s and the copy holds minutes: 1800 / 60 = 30.
    EXPECT_EQ(list->FocusedProgram.Duration, 30) << "minutes";
    ASSERT_NE(list->FocusedProgram.StartTime, nullptr);
}

TEST_F(GuideListsTest, RecordKeyOpensOptionsOnAirAndTheTimerScreenLater) {
    Guide(5, 1, 6);
    // Must come before the list is opened, because guide_ is null until then and is passed as the
    // list's owner.
    Controller();
    auto* list = Programmes(5, 1, guide_);
    // Puts a recording with timer 9 on P3, the row that the three Downs below reach.
    Schedule(5, 1, 3, 9);
    list->Reload();
    Settle();
    Press(ListForm::Keys::Record);
    Settle();
    EXPECT_NE(OpenScreen<::Record::RecordOptionsDialog>(), nullptr) << "the programme on air, live";

    // The options screen has taken the keys. It is closed and the focus given back, so that the
    // next keys reach the list again.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    form->OnSetFocus(list);
    for (int i = 0; i < 3; ++i)
        Press(Core::KeyCode::Down);
    Press(ListForm::Keys::Record);
    Settle();
    auto* timer = OpenScreen<::Record::RecordTimerDialog>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsUpdate) << "a scheduled programme edits its recording";
    EXPECT_EQ(w_->OnGetActiveTimerId(), 9);
    EXPECT_EQ(Ascii(timer->DoneButton()->OnGetText()), "Update") << "applied by the opener";

    // All timers taken: an unscheduled programme gets the notice, a scheduled one the screen.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    form->OnSetFocus(list);
    // Takes all 64 timer ids, so a new recording can't get one.
    for (int32_t id = 0; id < 64; ++id)
        DB_CheckOut_Timer(id);
    // Moves from P3 to P4, which has no recording and would need a new timer, so a message bar
    // appears in place of the timer screen.
    Press(Core::KeyCode::Down);
    Press(ListForm::Keys::Record);
    Settle();
    EXPECT_EQ(OpenScreen<::Record::RecordTimerDialog>(), nullptr);
    EXPECT_NE(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_DirectMessageBar), nullptr);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    form->OnSetFocus(list);
    // Back on P3, which already holds timer 9 and needs no free one, so its screen still opens.
    Press(Core::KeyCode::Up);
    Press(ListForm::Keys::Record);
    Settle();
    EXPECT_NE(OpenScreen<::Record::RecordTimerDialog>(), nullptr);
}

TEST_F(GuideListsTest, ChannelColumnTunesOnceAfterRestOrOnlyBrowses) {
    std::vector<sim::hgl::Channel> map;
    for (int i = 0; i < 10; ++i)
        map.push_back(Ch(10 + i, 1, true, "CH"));
    sim::hgl::SetChannels(sim::hgl::CurrentMedium(), map);
    w_->SetChannel(10, 1, true, false);
    auto* list = Open<ListForm::EPGChannelList>();
    EXPECT_EQ(Ascii(static_cast<ListForm::EPGChannelItem*>(list->Items()[0])->NumberText()->OnGetString()),
              "10-1");
    sim::ClearCalls();
    for (int i = 0; i < 5; ++i) {
        Press(Core::KeyCode::Down);
        // 90 ms after each key is too short for the 500 ms of rest. The wait after the loop adds
        // 410 to the last 90 and completes it exactly, on row 5, major 15.
        Wait(90);
    }
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    Wait(410);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 15);
    // The tune leaves this flag set, and while it is set the list takes no further moves.
    EXPECT_TRUE(list->ChangePending);

    // While the change is pending the scroll keys do nothing visible.
    const std::string before = Focused(list);
    Press(Core::KeyCode::Down);
    Press(Core::KeyCode::Up);
    Settle();
    EXPECT_EQ(Focused(list), before);

    // Browse only: the guide channel follows, the set stays.
    list->ChangePending = false;
    list->BrowseOnly = true;
    // Set to the channel of the focused row, so the move to 16-1 below is a real change.
    list->GuideChannel = Channel(15, 1);
    list->OnSetOnFocusChanged(rec->Slot());
    Press(Core::KeyCode::Down);
    Wait(500);
    // Still the one tune from the first half: browsing makes no call to the binding.
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    EXPECT_EQ(list->GuideChannel->Major, 16);
    EXPECT_EQ(rec->count, 1);
    // Browsing marks a change as pending just as tuning does, so it has to be cleared in this mode
    // too.
    EXPECT_TRUE(list->ChangePending);
}

TEST_F(GuideListsTest, UpOnTheFirstChannelLeavesTheColumn) {
    sim::hgl::SetChannels(sim::hgl::CurrentMedium(), {Ch(3, 1, true, "A"), Ch(4, 1, true, "B")});
    w_->SetChannel(3, 1, true, false);
    auto* list = Open<ListForm::EPGChannelList>();
    Press(Core::KeyCode::Down);
    // Only returns to the first row. The Up that leaves the column is the next one, pressed when
    // 3-1 already has the focus.
    Press(Core::KeyCode::Up);
    Settle();
    EXPECT_EQ(Ascii(static_cast<ListForm::EPGChannelItem*>(list->OnGetFocus())->NumberText()->OnGetString()),
              "3-1");
    // Null means that no control took the key. The column does not wrap to 4-1 at its top, unlike
    // the mini guide.
    EXPECT_EQ(Press(Core::KeyCode::Up), nullptr) << "the form above takes it (and leaves it unhandled here)";
}

TEST_F(GuideListsTest, MiniGuideShowsTheChannelOnAirOrOneEmptyRow) {
    sim::hgl::SetChannels(sim::hgl::CurrentMedium(), {Ch(3, 1, true, "A")});
    w_->SetChannel(3, 1, true, false);
    auto* empty = Open<ListForm::MiniGuideList>();
    // Channel 3-1 has no events yet. The list then shows one row with the no-information text,
    // where the programme column would show none.
    EXPECT_EQ(Shown(empty), (Rows{Ascii(ListForm::Text(Strings::SID_NO_INFORMATION_AVAILABLE))}));
    empty->Close();
    Guide(3, 1, 12);
    auto* list = Open<ListForm::MiniGuideList>();
    // Twelve programmes exist, but the mini guide takes ten and shows three of them at a time.
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 10);
    EXPECT_EQ(Shown(list), (Rows{"P0", "P1", "P2"}));
    // From P0 the focus goes to the last of the ten loaded, P9, and not to P11, the last in the
    // guide.
    Press(Core::KeyCode::Up);
    Settle();
    EXPECT_EQ(Focused(list), "P9") << "wraps";
}

} // namespace
