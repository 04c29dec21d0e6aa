// The input selection dialogs and the channel browser on the binding stand-in.
#include "app/ListForm/FavHistoryStrips.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// Cuts each character to one byte, which is enough for the plain ASCII texts compared here.
std::string Text(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

class InputBrowserTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        // Joins the focus chain once the base fixture has built its controllers, and TearDown
        // leaves it before the base takes them down.
        JoinFocusChain();
    }
    void TearDown() override {
        // The wrapper belongs to the application, not to the fixture, so the store a test gave it
        // is detached first.
        W()->OnSetPersistentData(nullptr);
        LeaveFocusChain();
        OverlaysTest::TearDown();
    }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    // A settings store for the application's binding (the browser's lists live in it).
    void Store() { W()->OnSetPersistentData(WithStore()); }
    static HelpBar* Help() { return JqCast<HelpBar>(Shown(WinIDs::WIN_ID_HelpBar)); }
};

TEST_F(InputBrowserTest, InputDialogFitsItsHeightToTheSources) {
    struct Case {
        std::vector<sim::hgl::Source> sources;
    } cases[] = {
        {{}}, // the ten sources of the set: a full list
        {{{0, 1}, {15, 5}, {21, 6}}},
    };
    // The order of the cases matters: the first uses the simulator's sources as they are, and the
    // second replaces them with three.
    for (const Case& c : cases) {
        if (!c.sources.empty())
            sim::hgl::SetSources(c.sources);
        // Clears the dialog of the case before, so that the next opening counts the new sources.
        n_->ClearAll();
        Pass();
        auto* d = Open<ExternalInputDialog>();
        ASSERT_NE(d, nullptr);
        const int32_t rows = d->list.OnGetItemNum();
        SCOPED_TRACE(rows);
        EXPECT_EQ(rows, W()->GetValidSourceNum());
        const int32_t missing = d->list.MaxItemNum - rows;
        // A full list has no missing rows and gives 342. A missing row takes off one step, which
        // is the gap between items plus 28.
        EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 342 - missing * (d->list.OnGetItemInterval() + 28));
        EXPECT_EQ(JqGetRectW(d->OnGetBounds()), 302);
        EXPECT_EQ(d->OnGetFocus(), &d->list);
    }
}

TEST_F(InputBrowserTest, InputTimeOutWaitsWhileTheDeviceDialogIsInFront) {
    auto* inputs = Open<ExternalInputDialog>();
    ASSERT_NE(inputs, nullptr);
    EXPECT_TRUE(inputs->TimeOutTimer()->OnGetEnabled());
    auto* devices = Open<CecInputDialog>(2, 15);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->list.OnGetParent(), devices) << "the list is hosted by the dialog";
    // Four row steps shorter than its height of 181.
    EXPECT_EQ(JqGetRectH(devices->OnGetBounds()), 181 - 4 * (devices->list.OnGetItemInterval() + 28));
    // Opening the second dialog took the focus from the first, which stops the first one's
    // time-out, so the wait below leaves it open.
    EXPECT_FALSE(inputs->TimeOutTimer()->OnGetEnabled());
    Wait(5000);
    EXPECT_NE(inputs->OwnerGroup(), nullptr);
    // The focus change is played by hand on both dialogs, to show that getting the focus back
    // starts the timer again without closing the device dialog.
    devices->HandleFocus(false);
    inputs->HandleFocus(true);
    EXPECT_TRUE(inputs->TimeOutTimer()->OnGetEnabled());
}

TEST_F(InputBrowserTest, ParkedEventsReachTheInputList) {
    auto* d = Open<ExternalInputDialog>();
    ASSERT_NE(d, nullptr);
    Forms::Ctrl* before = JqCast<Forms::Ctrl>(d->list.OnGetFocus());
    // The message is addressed to the dialog's class and carries the key as its data. The dialog
    // passes it on to its list, which shows as a moved focus.
    MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED, &ExternalInputDialog::JqClass, Key(5));
    Pass();
    EXPECT_NE(d->list.OnGetFocus(), before);
    // Kept as the witness for the second message: after the close, the same key must leave the
    // list's focus on this control.
    Forms::Ctrl* moved = JqCast<Forms::Ctrl>(d->list.OnGetFocus());
    d->Close();
    MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED, &ExternalInputDialog::JqClass, Key(5));
    Pass();
    EXPECT_EQ(d->list.OnGetFocus(), moved) << "unregistered: nothing reaches the closed dialog";
}

TEST_F(InputBrowserTest, BrowserListTypeOutsideTheTableShowsTheHistory) {
    struct Case {
        int32_t type;
        // Types 3 and 6 share the favourites class. 7 and -1 lie outside the table and fall back
        // to the history list.
        const XClass* cls;
    } cases[] = {
        {0, &ListForm::CBHistoryList::JqClass}, {1, &ListForm::CBChannelList::JqClass},
        {2, &ListForm::CBInputList::JqClass},   {3, &ListForm::CBFavoritesList::JqClass},
        {4, &ListForm::CBCECList::JqClass},     {6, &ListForm::CBFavoritesList::JqClass},
        {7, &ListForm::CBHistoryList::JqClass}, {-1, &ListForm::CBHistoryList::JqClass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChBrowserDialog::ListClassFor(c.type), c.cls) << c.type;

    // No list offered on an input: the stored list stays as it was, out of the table.
    Store();
    W()->SetSource(0, 15);
    // 9 is outside the table and this input offers no list, so the count is 0, yet the browser
    // still has a history list to show.
    W()->OnSetCurrentCBList(9);
    auto* b = Open<ChBrowserDialog>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ListCount(), 0);
    ASSERT_NE(b->CurrentList(), nullptr);
    EXPECT_EQ(JqClassOf(b->CurrentList()), &ListForm::CBHistoryList::JqClass);
}

TEST_F(InputBrowserTest, UpAndDownToggleTheEnabledListsWithWrap) {
    Store();
    W()->SetCBListStatus(0, true); // history, besides the tuner's channels and favourites
    // Starts on list 6, the last of the five, so that one step on must wrap to the first.
    W()->OnSetCurrentCBList(6);
    auto* b = Open<ChBrowserDialog>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ListCount(), 5);
    EXPECT_EQ(b->ListType(), 6);
    ASSERT_NE(Help(), nullptr);
    // The mask has one set bit for a text: 0x83300 has five. On the history list the bits 0x3000
    // drop out together with Delete and Add, which leaves 0x80300 and three texts.
    EXPECT_EQ(Help()->OnGetHelpButtonMask(), 0x83300u);
    EXPECT_EQ(Text(Help()->OnGetHelpStringList()), "Select,Tune,Delete,Add,Exit") << "one text a key";

    // The key goes straight to the browser's own handler, past its focused control, and the
    // returned browser says that it took the key.
    EXPECT_EQ(b->HandleEvent(Key(5)), b);
    Pass();
    EXPECT_EQ(b->ListType(), 0);
    EXPECT_EQ(b->ListPosition(), 0);
    EXPECT_EQ(W()->OnGetCurrentCBList(), 0) << "the choice is stored";
    EXPECT_EQ(JqClassOf(b->CurrentList()), &ListForm::CBHistoryList::JqClass);
    EXPECT_EQ(b->CurrentList()->OwnerGroup(), b);
    EXPECT_EQ(Help()->OnGetHelpButtonMask(), 0x80300u);
    EXPECT_EQ(Text(Help()->OnGetHelpStringList()), "Select,Tune,Exit");

    // The step back from list 0 wraps the other way, to list 6.
    b->HandleEvent(Key(4));
    Pass();
    EXPECT_EQ(b->ListType(), 6);

    // One list: the keys only restart the time-out.
    n_->ClearAll();
    Pass();
    W()->SetSource(0, 15);
    // With the history switched off again, list 2 is the single one left on this input, so there
    // is nothing to toggle to.
    W()->SetCBListStatus(0, false);
    W()->SetCBListStatus(2, true);
    auto* one = Open<ChBrowserDialog>();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->ListCount(), 1);
    ListForm::CBListClass* list = one->CurrentList();
    // Two waits of 10 s with a key between them: the browser is still open after 20 s because the
    // time-out counts from the key.
    Wait(10000);
    EXPECT_EQ(one->HandleEvent(Key(5)), one);
    Pass();
    // The same object, so the key did not build the list anew.
    EXPECT_EQ(one->CurrentList(), list);
    Wait(10000);
    EXPECT_NE(one->OwnerGroup(), nullptr) << "restarted by the key";
}

TEST_F(InputBrowserTest, BrowserHeaderOnAnHdmiInputShowsNameAndLabelWithoutNumber) {
    Store();
    W()->SetSource(0, 15);
    W()->SetSourceLabel(15, JqNewStringAnsi("Console"));
    auto* b = Open<ChBrowserDialog>();
    ASSERT_NE(b, nullptr);
    // Compared with the wrapper's own name for the source, so the test does not depend on how that
    // name is worded.
    EXPECT_EQ(Text(b->sourceText.OnGetString()), Text(W()->GetSourceName(15)));
    EXPECT_EQ(Text(b->channelLabel.OnGetString()), "Console");
    EXPECT_FALSE(b->channelNumber.OnGetVisible());
}

TEST_F(InputBrowserTest, BrowserOpenedOnALockedChannelTellsItAtOnce) {
    Tune(5, 1);
    auto* parked = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    parked->Channel.Major = 5;
    parked->Channel.Minor = 1;
    parked->Status = 4;
    // The event is queued before the browser exists, so the notice can come only from the browser
    // picking it up while it opens. Status 4 gives bar type 22, as in the table of the next test.
    MainApp::TheEventAgent()->InsertEvent(parked);
    auto* b = Open<ChBrowserDialog>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BarType(), 22);
    EXPECT_EQ(Text(b->sourceText.OnGetString()), "CABLE");
    EXPECT_EQ(Text(b->channelNumber.OnGetString()), "5-1");
}

TEST_F(InputBrowserTest, BrowserAcquisitionsSetTheFormatAndTellLocks) {
    struct Case {
        bool channel;
        int32_t source, status, bar; // bar -1: none
        bool format;
    } cases[] = {
        {true, 0, 4, 22, true},    {true, 0, 5, 24, true},    {true, 0, 1, -1, false},
        {false, 15, 23, 23, true}, {false, 24, 23, -1, true}, {false, 15, 16, -1, true},
        {false, 15, 2, -1, false},
    };
    HGL_VIDEO_CONTENT_INFO video{};
    video.width = 1920;
    video.height = 1080;
    // With a height of 1080, this scan type is what makes the expected text "1080i".
    video.scanType = 1;
    sim::hgl::SetVideoContent(0, video);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " status " + std::to_string(c.status));
        n_->ClearAll();
        Pass();
        W()->SetSource(0, c.source);
        auto* b = Open<ChBrowserDialog>();
        ASSERT_NE(b, nullptr);
        // The first opening may raise a notice of its own. It is cleared and the browser opened
        // again, so the bar read below comes from the event of the case.
        n_->ClearAll(); // the notice of the opening, if any
        Pass();
        b = Open<ChBrowserDialog>();
        // A marker text: if the handler left the field alone, "old" would still be there, and an
        // emptied field could not be told from one never written.
        b->resolution.OnSetString(JqNewStringAnsi("old"));
        Core::Event* e = nullptr;
        if (c.channel) {
            auto* ch = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
            ch->Status = c.status;
            e = ch;
        } else {
            auto* src = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
            src->SourceId = c.source;
            src->Status = c.status;
            e = src;
        }
        b->HandleAcquiredEvent(e);
        Pass();
        EXPECT_EQ(BarType(), c.bar);
        EXPECT_NE(Text(b->resolution.OnGetString()), "old");
        EXPECT_EQ(Text(b->resolution.OnGetString()), c.format ? "1080i" : "");
    }
}

} // namespace
} // namespace binding_test
