// The overlays' controller, widget bases, key routing, help bar, message bar and confirm dialogs
// on the binding stand-in, pass by pass on the manual clock.
#include "app/ParentalLocks/PinPopups.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_sim.h"

// MessageLog is declared in the fixture header, which option_dialogs_test.cpp includes as well, so
// its table stands in this one source rather than in the header.
JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
// A photo browser whose thumbnail grid is a screen that logs what reaches it.
class EventLog : public Core::View {
    JQ_CLASS(EventLog, Core::View)
public:
    using Core::View::View;
    // Returning this marks the event as taken. Just the event's class is kept, so the log can be
    // compared with class pointers and does not hold on to the event itself.
    XObject* HandleEvent(Core::Event* event) override {
        seen.push_back(JqClassOf(event));
        return this;
    }
    std::vector<const XClass*> seen;
};
class TestPhotoBrowser : public MediaPlayer::PhotoMultiView {
    JQ_CLASS(TestPhotoBrowser, MediaPlayer::PhotoMultiView)
public:
    TestPhotoBrowser(XObject* owner, intptr_t arg) : PhotoMultiView(owner, arg) {
        OnSetWinID(WinIDs::WIN_ID_PhotoMultiView);
    }
    void Mark() override {
        // The grid is a member held by value, so the browser has to mark it itself and then let
        // the base mark the rest.
        JqMarkObject(&grid);
        PhotoMultiView::Mark();
    }
    Core::View* MetadataView() override { return &grid; }
    EventLog grid{this, 0};
};
class TestPhotoViewer : public MediaPlayer::PhotoSingleView {
    JQ_CLASS(TestPhotoViewer, MediaPlayer::PhotoSingleView)
public:
    TestPhotoViewer(XObject* owner, intptr_t arg) : PhotoSingleView(owner, arg) {
        OnSetWinID(WinIDs::WIN_ID_PhotoSingleView);
    }
    XObject* HandleEvent(Core::Event* event) override {
        // Counts events of all kinds, before the base handles them, so a count of 1 also proves
        // that no other event was sent here.
        ++pictures;
        return PhotoSingleView::HandleEvent(event);
    }
    int pictures = 0;
};
// A widget with no behaviour of its own.
class PlainWidget : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(PlainWidget, NonMenuSystem::RDXWidgetClass)
public:
    using RDXWidgetClass::RDXWidgetClass;
};
} // namespace binding_test
JQ_CLASS_TABLE(binding_test::PlainWidget, "binding_test::PlainWidget")
JQ_CLASS_TABLE(binding_test::EventLog, "binding_test::EventLog")
JQ_CLASS_TABLE(binding_test::TestPhotoBrowser, "binding_test::TestPhotoBrowser")
JQ_CLASS_TABLE(binding_test::TestPhotoViewer, "binding_test::TestPhotoViewer")

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// ---------------------------------------------------------------------------------------------
// Widgets and their placement

TEST_F(OverlaysTest, WidgetsAreCentredRaisedOrPlacedAtTheirOrigin) {
    auto* plain = JqNew<WidgetClass>();
    auto* s = SubSystem::NewState(&WidgetClass::JqClass);
    // A state with a ready FormInstance makes the controller open that very widget, so the test
    // can set its bounds beforehand and compare pointers.
    s->FormInstance = plain;
    ASSERT_EQ(n_->ChangeState(s), plain);
    // A 200 by 150 widget on the 960 by 540 screen: X is (960 - 200) / 2 = 380, and Y is the
    // centred 195 raised by 18 to 177.
    EXPECT_EQ(Bounds(plain), JqNewRect(380, 177, 580, 327));
    EXPECT_EQ(plain->OnGetNonMenuSystem(), n_);
    EXPECT_EQ(n_->OnGetFocus(), plain);
    auto* wide = JqNew<WidgetClass>();
    wide->OnSetBounds(JqNewRect(0, 0, 421, 100));
    s = SubSystem::NewState(&WidgetClass::JqClass);
    s->FormInstance = wide;
    n_->ChangeState(s);
    // The odd width leaves a half: (960 - 421) / 2 is 269.5, and the whole-number division drops
    // it to 269.
    EXPECT_EQ(Bounds(wide).X1, 269);
    auto* bar = n_->ShowMessage(4);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Bounds(bar), JqNewRect(270, 450, 690, 510)) << "its own origin";
    EXPECT_EQ(n_->ChangeState(SubSystem::NewState(&Structures::RefInt::JqClass)), nullptr);
    EXPECT_EQ(n_->ChangeState(nullptr), nullptr);
}

TEST_F(OverlaysTest, WidgetBaseKeysTimeOutAndOpenModeChain) {
    // Opened from a menu: a minute's time-out, and the next screen gets the same word.
    auto* w = Open<Record::RecordOptionsDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->OnGetMenuTriggered());
    EXPECT_EQ(w->OnGetTimeOutValue(), 60000);
    // The next class is set by hand and EnterNextState opens it; the new dialog must take over the
    // menu word and record the class it came from, while the old one leaves its group.
    w->OnSetNextState(&Record::TimeshiftStatusDialog::JqClass);
    w->EnterNextState(w);
    Pass();
    auto* next = JqCast<Record::TimeshiftStatusDialog>(Shown(0x2000035));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->OnGetMenuTriggered());
    EXPECT_EQ(next->OnGetPrevState(), &Record::RecordOptionsDialog::JqClass);
    EXPECT_EQ(w->OwnerGroup(), nullptr);

    // Arrows only restart the time-out; Back without a previous screen closes.
    EXPECT_EQ(next->HandleEvent(Key(5)), next);
    EXPECT_NE(next->OwnerGroup(), nullptr);
    // The chain had set the previous class to RecordOptionsDialog; with it cleared, key 41 has
    // nowhere to go back to.
    next->OnSetPrevState(nullptr);
    EXPECT_EQ(next->HandleEvent(Key(41)), next);
    EXPECT_EQ(next->OwnerGroup(), nullptr);

    // From the quick menu: not a shortcut even when the class says so, and the word travels back.
    auto* q = JqNew<PlainWidget>();
    // The flag is set before the opening because the opening itself must clear it when the open
    // mode says quick menu.
    q->OnSetIsShortcut(true);
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->OpenMode = Constants::MSG_FROM_QUICKMENU;
    auto* s = SubSystem::NewState(&PlainWidget::JqClass, p);
    s->FormInstance = q;
    s->PrevClass = &ChBrowserDialog::JqClass;
    ASSERT_EQ(n_->ChangeState(s), q);
    EXPECT_FALSE(q->OnGetIsShortcut());
    q->EnterPrevState(q);
    auto* back = JqCast<ChBrowserDialog>(n_->OnGetFocus());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->QuickMenuReturn());
}

TEST_F(OverlaysTest, ShortcutWidgetReturnsToTheMenuAndTimeOutClearsEverything) {
    auto* w = Open<ChBrowserDialog>();
    ASSERT_NE(w, nullptr);
    w->OnSetIsShortcut(true);
    // A previous class is present on purpose: the shortcut flag must win over it, so
    // ExternalInputDialog stays closed and the log holds the appearance message alone.
    w->OnSetPrevState(&ExternalInputDialog::JqClass);
    log_->seen.clear();
    w->EnterPrevState(w);
    EXPECT_EQ(Shown(0x2000006), nullptr) << "not the previous screen";
    EXPECT_EQ(log_->seen, (std::vector<std::pair<int32_t, int32_t>>{{Constants::MSG_CHANGE_APPEARANCE, 1}}));

    auto* timed = Open<ExternalInputDialog>();
    ASSERT_NE(timed, nullptr);
    log_->seen.clear();
    // The limit is 15000 ms on the manual clock: the widget must still be open 1 ms before and
    // gone at the limit, with a single clear-all message.
    Wait(14999);
    EXPECT_NE(timed->OwnerGroup(), nullptr);
    Wait(1);
    EXPECT_EQ(timed->OwnerGroup(), nullptr);
    EXPECT_EQ(Count(Constants::MSG_CLEAR_ALL), 1);
}

TEST_F(OverlaysTest, FramedPanelShrinksByItsFrameWidth) {
    auto* w = JqNew<RDXWidgetClass>();
    EXPECT_EQ(JqGetRectSize(Bounds(w)), JqNewPoint(380, 250));
    // 34 is already the width in force, so this changes nothing. Going to 0 then takes the frame
    // off both sides: 380 - 2 * 34 = 312 and 250 - 2 * 34 = 182.
    w->OnSetFrameWidth(34);
    EXPECT_EQ(JqGetRectSize(Bounds(w)), JqNewPoint(380, 250));
    w->OnSetFrameWidth(0);
    EXPECT_EQ(JqGetRectSize(Bounds(w)), JqNewPoint(312, 182));
}

TEST_F(OverlaysTest, QuickMenuSlotsOutsideTheRangeAreIgnored) {
    n_->SetQuickMenuIndex(3, 7);
    // 16 and -1 are outside the range: the writes are dropped, so reading them back gives 0 and
    // not 9, while slot 3 keeps its 7.
    n_->SetQuickMenuIndex(16, 9);
    n_->SetQuickMenuIndex(-1, 9);
    EXPECT_EQ(n_->GetQuickMenuIndex(3), 7);
    EXPECT_EQ(n_->GetQuickMenuIndex(16), 0);
    EXPECT_EQ(n_->GetQuickMenuIndex(-1), 0);
}

// ---------------------------------------------------------------------------------------------
// Messages and acquisition reactions

TEST_F(OverlaysTest, ClearAllClosesTheOverlayLayersAndTheWaitingCircle) {
    Open<ChannelEntry>();
    n_->ShowMessage(27);
    n_->UpdateHelp(0x200, JqNewStringAnsi("OK"));
    n_->ShowWaitingCircle(1, 2);
    ASSERT_NE(n_->OnGetWaitingCircle(), nullptr);
    EXPECT_EQ(Bounds(n_->OnGetWaitingCircle()).X2, 940);
    auto* kept = Lock(JqNew<MessageLog>());
    kept->OnSetLayer(0x2); // a menu layer
    MainApp::TheWidgetManager()->InsertForm(kept);
    n_->ClearAll();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ChannelEntry), nullptr);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_HelpBar), nullptr);
    EXPECT_EQ(n_->OnGetWaitingCircle(), nullptr);
    // kept was given no window id, so it is found under 0; the clear must have spared it because
    // of its layer.
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0), kept);
    MainApp::TheWidgetManager()->DeleteForm(kept);
}

TEST_F(OverlaysTest, AcquisitionFailuresShowTheBannerFirstThenTheNoticeOrThePinEntryOnce) {
    auto failure = [&](int32_t status, int32_t count) {
        auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
        e->Status = status;
        e->ParkCount = count;
        e->Channel.Major = 5;
        // The agent must hold the event before the controller handles it: message type 1 opens no
        // bar while the main window has no failure.
        MainApp::TheEventAgent()->InsertEvent(e); // the main window's parked acquisition
        n_->HandleSignalEvent(e);
        Pass();
    };
    failure(3, 1);
    EXPECT_NE(Shown(WinIDs::WIN_ID_InfoBanner), nullptr);
    EXPECT_EQ(Bar(), nullptr);
    failure(3, 2);
    EXPECT_EQ(BarType(), 1);
    failure(4, 2);
    auto* pin = Shown(WinIDs::WIN_ID_PinEntry);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->JqGetClass(), &ParentalLocks::ChannelLockEnterPin::JqClass);
    failure(5, 3);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PinEntry), pin) << "the open PIN entry is kept";
}

TEST_F(OverlaysTest, BannerIsShownOncePerSourceOrChannelUnlessForced) {
    const int32_t source = MainApp::TheWrapper()->GetCurrentSource(0);
    n_->ShowInfoBar(false, source);
    auto* banner = JqCast<InfoBanner>(Shown(WinIDs::WIN_ID_InfoBanner));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->Basic(), nullptr);
    banner->ProcessInfoKey(); // a reload of ShowInfoBar clears the info key again
    EXPECT_EQ(banner->InfoKeyCount(), 1);
    // Not forced and for the same source, so nothing is reloaded and the count stays at 1; the
    // forced call below reloads and brings it to 0.
    n_->ShowInfoBar(false, source);
    EXPECT_EQ(banner->InfoKeyCount(), 1);
    n_->ShowInfoBar(true, source);
    EXPECT_EQ(banner->InfoKeyCount(), 0);
    EXPECT_FALSE(banner->OnGetInfoKeyPressed());
    EXPECT_EQ(n_->LastBannerSource(), source);
}

TEST_F(OverlaysTest, MessageTableOfTheController) {
    auto send = [&](int32_t id, int32_t param = 0) {
        auto* m = JqNew<Structures::Message>();
        m->MessageId = id;
        m->MessageParam = param;
        n_->HandleMessage(m);
        Pass();
    };
    send(Constants::MSG_SHOW_MESSAGE, 14);
    EXPECT_EQ(BarType(), 14);
    send(Constants::MSG_CLEAR_MESSAGE);
    EXPECT_EQ(Bar(), nullptr) << "types 1 and 14 only";
    send(Constants::MSG_SHOW_MESSAGE, 13);
    send(Constants::MSG_CLEAR_MESSAGE);
    EXPECT_EQ(BarType(), 13);
    send(Constants::MSG_ENTER_SCREEN_SAVER);
    Primitives::KeyRoutingForm* saver = n_->ScreenSaver();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(Bar(), nullptr) << "everything else was cleared";
    saver->Close(); // its own time-out: it is forgotten, so the next request opens one again
    send(Constants::MSG_ENTER_SCREEN_SAVER);
    ASSERT_NE(n_->ScreenSaver(), nullptr);
    // A closed saver that was still remembered would be non-null too; its group shows that a new
    // one is really open.
    EXPECT_NE(n_->ScreenSaver()->OwnerGroup(), nullptr);
    send(Constants::MSG_EXIT_SCREEN_SAVER);
    EXPECT_EQ(n_->ScreenSaver(), nullptr);
    send(Constants::MSG_RECORD_SLEEP_WARNING);
    auto* c = JqCast<ConfirmMultiOptionDialog>(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->OnGetConfirmType(), 65u);
}

// ---------------------------------------------------------------------------------------------
// Key routing

TEST_F(OverlaysTest, KeyTable) {
    struct Case {
        int32_t code;
        bool taken;
        int32_t barType;    // -1: no bar
        int32_t winId;      // 0: none checked
        uint32_t confirm;   // 0: none
    } cases[] = {
        {21, false, -1, 0, 0},                               // refused by the filter
        {101, true, 4, 0, 0},                                // always "NOT AVAILABLE"
        {96, true, 13, 0, 0},                                // panel lock
        {99, true, 4, 0, 0},                                 // no channel-browser list enabled
        {100, true, -1, 0, 0},                               // the browser opens all the same
        {110, true, -1, WinIDs::WIN_ID_ChBrowserDialog, 0},  // the second list key
        {38, true, -1, WinIDs::WIN_ID_PictureSizeDialog, 0}, // the picture-mode option
        {97, true, -1, 0x2000028, 0},                        // sleep timer
        {104, true, -1, 0, 0},                               // only clears the screens
        {83, true, -1, 0x2000006, 0},                        // input selection
        {36, true, -1, WinIDs::WIN_ID_ChannelEntry, 0},
        {12, true, -1, WinIDs::WIN_ID_ChannelEntry, 0},
        {46, true, -1, 0x2000001, 0},              // volume bar
        {84, true, -1, WinIDs::WIN_ID_MuteBar, 0}, // mute bar
        {53, true, 4, 0, 0},                       // record-stop on live TV
        {24, false, -1, 0, 0},                     // not in the table
    };
    // Each row starts from a cleared screen with its signals run, so that a bar or window found
    // afterwards comes from this row's key. A winId of 0 leaves the window unchecked.
    for (const Case& c : cases) {
        n_->ClearAll();
        Pass();
        XObject* r = n_->HandleEvent(Key(c.code));
        Pass();
        EXPECT_EQ(r != nullptr, c.taken) << c.code;
        EXPECT_EQ(BarType(), c.barType) << c.code;
        if (c.winId) {
            EXPECT_NE(Shown(c.winId), nullptr) << c.code;
        }
    }
}

// The codes the key table leaves, and those outside 10 to 110, go on to the next subsystem
// without a trace on the screen, whatever the filter said.
TEST_F(OverlaysTest, KeysOutsideTheTableAreNotTaken) {
    std::vector<int32_t> codes = {1, 4, 9, 111, 122, 160};
    // Both ends of each range belong to it: {24, 28} adds 24, 25, 26, 27 and 28.
    for (auto [first, last] : std::initializer_list<std::pair<int32_t, int32_t>>{{21, 21},
                                                                                 {24, 28},
                                                                                 {31, 35},
                                                                                 {41, 43},
                                                                                 {45, 45},
                                                                                 {49, 49},
                                                                                 {55, 57},
                                                                                 {60, 62},
                                                                                 {64, 65},
                                                                                 {67, 68},
                                                                                 {71, 75},
                                                                                 {78, 78},
                                                                                 {80, 82},
                                                                                 {85, 85},
                                                                                 {87, 88},
                                                                                 {90, 93},
                                                                                 {95, 95},
                                                                                 {98, 98},
                                                                                 {105, 109}})
        for (int32_t code = first; code <= last; ++code)
            codes.push_back(code);
    for (int32_t code : codes) {
        n_->ClearAll();
        Pass();
        EXPECT_EQ(n_->HandleEvent(Key(code)), nullptr) << code;
        Pass();
        // Empty looks at the widget manager as a whole, so a form of an unexpected kind is caught
        // as well, which a search by window id would miss.
        EXPECT_TRUE(MainApp::TheWidgetManager()->Empty()) << code;
    }
}

TEST_F(OverlaysTest, KeyFilterWhileTheThreeDDialogIsOpen) {
    auto* threeD = Lock(JqNew<MessageLog>());
    // A plain log form under the dialog's window id is enough to put the filter in its 3D state,
    // so no real dialog has to be opened.
    threeD->OnSetWinID(0x2000013);
    MainApp::TheWidgetManager()->InsertForm(threeD);
    // 0 means refused and 1 let through; of the three keys let through below, 46 and 84 are those
    // that open the volume and mute bars in the key table.
    for (int32_t code : {10, 36, 83, 97, 101})
        EXPECT_EQ(n_->KeyEventNeedHandled(code), 0) << code;
    for (int32_t code : {46, 47, 84})
        EXPECT_EQ(n_->KeyEventNeedHandled(code), 1) << code;
    // The form must go before the next part, or its refusal of key 10 would hide the one that
    // comes from the menu widget's focus.
    MainApp::TheWidgetManager()->DeleteForm(threeD);
    // Digits are refused while a widget opened from a menu has the focus.
    auto* fromMenu = Open<ExternalInputDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_EQ(n_->OnGetFocus(), fromMenu);
    EXPECT_EQ(n_->KeyEventNeedHandled(10), 0);
    EXPECT_EQ(n_->KeyEventNeedHandled(8), 0);
}

TEST_F(OverlaysTest, RecordingStatusEventsMapToNotices) {
    struct Case {
        // bar is the expected message type; -1 stands for a status that opens none, such as 6, and
        // even that event must be taken.
        int32_t status, bar;
    } cases[] = {{3, 40}, {14, 42}, {4, 36}, {5, 37}, {8, 34}, {10, 38}, {11, 35}, {12, 39}, {6, -1}};
    for (const Case& c : cases) {
        n_->ClearAll();
        auto* e = JqNew<Events::PVRRecordStatusEvent>();
        e->Status = c.status;
        EXPECT_EQ(n_->HandleEvent(e), n_);
        Pass();
        EXPECT_EQ(BarType(), c.bar) << c.status;
    }
    auto* e = JqNew<Events::PVRRecordStatusEvent>();
    // Status 2 starts the waiting circle without a signal pass in between, so it must be there as
    // soon as HandleEvent returns.
    e->Status = 2;
    n_->HandleEvent(e);
    ASSERT_NE(n_->OnGetWaitingCircle(), nullptr);
    Wait(5000);
    EXPECT_EQ(n_->OnGetWaitingCircle(), nullptr) << "the record flag goes after 5 s";
}

TEST_F(OverlaysTest, MediaAnswersReachTheOpenBrowserAndViewer) {
    auto* meta = JqNew<Media::MetadataReadyEvent>();
    auto* picture = JqNew<Media::PictureEvent>();
    // Nothing open: not taken, so that a late answer leaves the focus where it is.
    EXPECT_EQ(n_->HandleEvent(meta), nullptr);
    EXPECT_EQ(n_->HandleEvent(picture), nullptr);
    auto* browser = Lock(JqNew<TestPhotoBrowser>());
    auto* viewer = Lock(JqNew<TestPhotoViewer>());
    MainApp::TheWidgetManager()->InsertForm(browser);
    MainApp::TheWidgetManager()->InsertForm(viewer);
    EXPECT_EQ(n_->HandleEvent(meta), n_);
    EXPECT_EQ(n_->HandleEvent(picture), n_);
    EXPECT_EQ(browser->grid.seen, (std::vector<const XClass*>{&Media::MetadataReadyEvent::JqClass}));
    EXPECT_EQ(viewer->pictures, 1);

    // With a media form open, the quick key passes unless the frame picture is being chosen.
    EXPECT_EQ(n_->KeyEventNeedHandled(48), 1);
    browser->ChoosingFramePicture = true;
    EXPECT_EQ(n_->KeyEventNeedHandled(48), 0);
    MainApp::TheWidgetManager()->DeleteForm(browser);
    MainApp::TheWidgetManager()->DeleteForm(viewer);
}

// The open form of a class, or null.
template <class T> T* OpenOf() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    // Nodes are numbered from 1, so the loop runs to Length inclusive. The cast also accepts
    // derived classes, which lets a search for KeyRoutingForm find an open form of any kind.
    for (int32_t i = 1; i <= wm->Length(); ++i)
        if (auto* f = JqCast<T>(wm->GetNode(i)->OnGetdata()))
            return f;
    return nullptr;
}

TEST_F(OverlaysTest, ThreeDReportsOpenTheModeChoiceOrTheNoticeByAutoStart) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::Setup3D& s = w->Setup3D;
    struct Case {
        int32_t series, transition, format, autoStart, display;
        const XClass* opens; // null: nothing
        int32_t bar;         // -1: none
    } cases[] = {
        {1, 1, 2, 0, 0, nullptr, -1},                                     // not a 3D set
        {2, 0, 2, 0, 0, nullptr, -1},                                     // not a transition
        {2, 1, 2, 0, 0, &ThreeD::SelectMode_Flag::JqClass, -1},          // ask for the mode
        {3, 1, 3, 1, 0, nullptr, 8},                                      // "3D video has been detected."
        {2, 1, 2, 2, SkinBin::Setup3D_State_3D, &ThreeD::DisplayMode::JqClass, -1},
        {2, 1, 2, 2, SkinBin::Setup3D_State_2D, nullptr, -1},             // no banner without 3D before
    };
    // Each row gets its own source id, from 11 upwards. A detected source equal to it can then
    // come just from this row's event, and the id names the row in failures.
    int32_t sourceId = 10;
    for (const Case& c : cases) {
        n_->ClearAll();
        Pass();
        w->OnSetSeriesType(c.series);
        w->OnSetThreeDAutoStart(c.autoStart);
        s.Display = c.display;
        // Input is put back to 1, which no row reports as its format, so a change to 2 or 3 shows
        // that the report was acted on.
        s.Input = 1;
        auto* e = JqNew<Events::HGL_EVENT_REPORT_3DMODE>();
        e->TransitionType = c.transition;
        e->Mode = c.format;
        e->SourceId = ++sourceId;
        n_->Handle3DEvent(e);
        Pass();
        // A report counts when the set is a 3D one and the transition type is 1: the second row,
        // with series 2 and transition 0, fails the latter test and must leave both Input and the
        // detected source alone.
        const bool acted = c.series != 1 && c.transition == 1;
        EXPECT_EQ(s.Input, acted ? c.format : 1) << sourceId;
        EXPECT_EQ(s.OnGetDetected3DSource() == sourceId, acted) << sourceId;
        if (c.opens) {
            EXPECT_NE(OpenOf<Primitives::KeyRoutingForm>(), nullptr) << sourceId;
        }
        // Comparing the two truths checks both directions: the dialog must be open in the row that
        // names it and closed in the others.
        EXPECT_EQ(c.opens == &ThreeD::SelectMode_Flag::JqClass, OpenOf<ThreeD::SelectMode_Flag>() != nullptr)
            << sourceId;
        EXPECT_EQ(c.opens == &ThreeD::DisplayMode::JqClass, OpenOf<ThreeD::DisplayMode>() != nullptr) << sourceId;
        EXPECT_EQ(BarType(), c.bar) << sourceId;
    }
    // A 2D report goes back to 2D.
    s.Display = SkinBin::Setup3D_State_3D;
    auto* e = JqNew<Events::HGL_EVENT_REPORT_3DMODE>();
    e->TransitionType = 1;
    e->Mode = 1;
    n_->Handle3DEvent(e);
    Pass();
    EXPECT_EQ(s.Display, SkinBin::Setup3D_State_2D);
}

TEST_F(OverlaysTest, ThreeDKeyLeaves3DOrAsksForTheModeOrStartsTheWizard) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::Setup3D& s = w->Setup3D;
    w->OnSetSeriesType(2);
    // Goes to Handle3DEvent directly because HandleEvent leaves key 95 untaken, as
    // KeysOutsideTheTableAreNotTaken checks.
    auto press95 = [&] {
        n_->Handle3DEvent(Key(95));
        Pass();
    };
    // On a 3D picture: back to 2D, the screens hear of it and the banner shows.
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2);
    log_->seen.clear();
    press95();
    EXPECT_EQ(s.Display, SkinBin::Setup3D_State_2D);
    EXPECT_EQ(Count(Constants::MSG_3D_STARTED), 1);
    EXPECT_NE(OpenOf<ThreeD::DisplayMode>(), nullptr);

    // A 2D picture of a digital channel: the mode choice.
    sim::hgl::SetValue("3DTV_VideoStatus", 1, 2);
    // The channel has minor number 1 here and 0 in the analog step below; the status of 1 set
    // above stays in force for both, so the channel alone decides between the mode choice and the
    // wizard.
    ASSERT_EQ(w->SetChannel(5, 1, true, true), 0);
    press95();
    EXPECT_EQ(OpenOf<ThreeD::DisplayMode>(), nullptr) << "cleared first";
    EXPECT_NE(OpenOf<ThreeD::SelectMode_Button>(), nullptr);

    // An analog channel: 2D to 3D through the wizard, which knows where it came from.
    ASSERT_EQ(w->SetChannel(3, 0, true, true), 0);
    press95();
    EXPECT_EQ(OpenOf<ThreeD::SelectMode_Button>(), nullptr);
    EXPECT_EQ(s.Mode, 1);
    EXPECT_EQ(s.Display, SkinBin::Setup3D_State_2Dto3D);
}

// ---------------------------------------------------------------------------------------------
// Help bar

TEST_F(OverlaysTest, HelpBarButtonsFollowTheMaskBitsInOrderAndAreCentred) {
    // Texts go to the set bits from the lowest up, whatever the order in which the mask is
    // written: A belongs to bit 9 and B to bit 18.
    n_->UpdateHelp((1 << 18) | (1 << 9), JqNewStringAnsi("A,B"));
    Pass();
    auto* bar = JqCast<HelpBar>(Shown(WinIDs::WIN_ID_HelpBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Bounds(bar), JqNewRect(0, 503, 960, 540));
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->ButtonBit(0), 9);
    EXPECT_EQ(bar->ButtonBit(1), 18);
    std::vector<HelpButton*> buttons;
    // The bar can hold other views too, so only the help buttons are gathered, in sibling order,
    // which is expected to be their order from left to right.
    for (Core::View* v = bar->FirstChild(); v; v = v->NextSibling())
        if (auto* b = JqCast<HelpButton>(v))
            buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(JqCompString(buttons[0]->OnGetText(), JqNewStringAnsi("A")), 0);
    const int32_t w0 = JqGetRectW(Bounds(buttons[0])), w1 = JqGetRectW(Bounds(buttons[1]));
    // A button is as wide as its icon frame, a gap of 3 and its text in the caption's font; the
    // test measures the text itself so that it does not depend on a font's numbers.
    EXPECT_EQ(w0, buttons[0]->OnGetIcon()->OnGetFrameSize().X + 3 +
                      buttons[0]->CaptionView()->OnGetFont()->GetTextWidth(buttons[0]->OnGetText(), 0, 0));
    // Each button takes its width and a gap of 14, but the last gap is not part of the row. With
    // widths 50 and 60 the start is (974 - 138) / 2 = 418, and the row ends at 542, again 418 from
    // the right edge.
    const int32_t x0 = (960 + 14 - (w0 + 14 + w1 + 14)) / 2;
    EXPECT_EQ(Bounds(buttons[0]).X1, x0);
    EXPECT_EQ(Bounds(buttons[1]).X1, x0 + w0 + 14);
    EXPECT_EQ(n_->OnGetFocus(), nullptr) << "the bar takes no focus";

    // The short bar; fewer texts than keys give empty texts; the same bar is reused.
    n_->UpdateHelp((1 << 28) | 1 | (1 << 9) | (1 << 20), JqNewStringAnsi("x"));
    Pass();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_HelpBar), bar);
    EXPECT_EQ(Bounds(bar), JqNewRect(660, 498, 955, 535));
    EXPECT_EQ(bar->ButtonCount(), 3);

    // More than sixteen keys: the first sixteen.
    n_->UpdateHelp(0x0FFFFFFF, nullptr);
    EXPECT_EQ(bar->ButtonCount(), 16);
    EXPECT_EQ(bar->ButtonBit(15), 15);
    n_->ClearHelpBar();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_HelpBar), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Message bar

TEST_F(OverlaysTest, MessageTypesLayoutTimeOutAndKeys) {
    struct Case {
        int32_t type;
        XRect bounds;    // empty: not checked
        int32_t timeOut; // 0: stays (does not close by itself)
        bool icon;
        int32_t key;     // a key and whether it closes the bar
        bool keyCloses;
    } cases[] = {
        {4, JqNewRect(270, 450, 690, 510), 2000, true, 5, false},
        {22, JqNewRect(550, 370, 910, 410), 2000, false, 5, false},
        {2, {}, 6000, true, 7, true},
        {3, {}, 6000, false, 38, true}, // an icon place without a bitmap
        {27, {}, 0, false, 2, false},
        {14, {}, 0, false, 41, true},
        {17, {}, 0, true, 5, false},
        {31, {}, 2000, false, 7, false},
        {44, {}, 4000, false, 7, true},
        {41, {}, 5000, true, 5, false},
    };
    for (const Case& c : cases) {
        n_->ClearAll();
        DirectMessageBar* bar = n_->ShowMessage(c.type);
        Pass();
        ASSERT_NE(bar, nullptr) << c.type;
        if (!JqIsRectEmpty(c.bounds)) {
            EXPECT_EQ(Bounds(bar), c.bounds) << c.type;
        }
        // The icon counts as shown when the view is visible and has a bitmap, because type 3 keeps
        // the place for one without having it.
        EXPECT_EQ(bar->IconView()->OnGetVisible() && bar->IconView()->OnGetBitmap() != nullptr, c.icon) << c.type;
        EXPECT_EQ(bar->HandleEvent(Key(c.key)), bar) << c.type;
        EXPECT_EQ(bar->OwnerGroup() == nullptr, c.keyCloses) << c.type;
        if (c.keyCloses)
            continue;
        // No clock time has passed since the opening, so the wait ends 1 ms before the limit; a
        // bar that stays is watched for a minute instead.
        Wait(c.timeOut ? c.timeOut - 1 : 60000);
        EXPECT_NE(bar->OwnerGroup(), nullptr) << c.type;
        if (c.timeOut) {
            Wait(1);
            EXPECT_EQ(bar->OwnerGroup(), nullptr) << c.type << " closes only itself";
        }
    }
    // Ten rows give ten clear-alls. A bar that sent the message at its time-out, as the input
    // dialog does, would raise the count.
    EXPECT_EQ(Count(Constants::MSG_CLEAR_ALL), int(std::size(cases))) << "only the clear-alls of the test";
}

TEST_F(OverlaysTest, BarsWithoutATextAreNotOpenedAndLongTextsGrowTheBar) {
    EXPECT_EQ(n_->ShowMessage(1), nullptr) << "no failure on the main window";
    // The bar for type 5 has a text at 3 but none at 2, so the same request opens nothing first
    // and a bar after the change.
    MainApp::TheWrapper()->OnSetRemainGameTime(2);
    EXPECT_EQ(n_->ShowMessage(5), nullptr);
    EXPECT_EQ(Bar(), nullptr);
    MainApp::TheWrapper()->OnSetRemainGameTime(3);
    ASSERT_NE(n_->ShowMessage(5), nullptr);

    DirectMessageBar* bar = n_->ShowMessage(28);
    Pass();
    ASSERT_NE(bar, nullptr);
    const XRect b = Bounds(bar);
    EXPECT_LE(b.Y2, 535) << "never below the screen's bottom";
    // The text stays in the inset it was wrapped in: no line touches the frame.
    const XRect t = bar->TextView()->OnGetBounds();
    // The text view starts at least 10 inside the left edge and ends exactly 10 before the right
    // one, measured in the bar's own coordinates.
    EXPECT_GE(t.X1, 10);
    EXPECT_EQ(t.X2, JqGetRectW(b) - 10);
    // Type 17 starts its text at 30 even with its icon.
    DirectMessageBar* error = n_->ShowMessage(17);
    Pass();
    EXPECT_EQ(error->TextView()->OnGetBounds().X1, 30);
}

// ---------------------------------------------------------------------------------------------
// Confirm dialogs

TEST_F(OverlaysTest, ConfirmLayoutsPlaceTheirButtons) {
    auto* multi = n_->ShowConfirmDialog(0, Constants::MSG_FROM_NONMENUSYSTEM);
    Pass();
    ASSERT_NE(multi, nullptr);
    const XRect m = Bounds(multi);
    const int32_t h = JqGetRectH(m);
    EXPECT_EQ(JqGetRectW(m), 462);
    // The buttons start 130 apart, at 111 and 241 in the 462 wide dialog, and their top is
    // reckoned from the bottom edge, so it holds for any height the text gives.
    EXPECT_EQ(Bounds(multi->YesButton()).X1, 111);
    EXPECT_EQ(Bounds(multi->NoButton()).X1, 241);
    EXPECT_EQ(Bounds(multi->YesButton()).Y1, h - 27 - 25);
    EXPECT_EQ(multi->OnGetFocus(), multi->NoButton());
    // Left and right wrap between the two buttons.
    multi->HandleEvent(Key(6));
    EXPECT_EQ(multi->OnGetFocus(), multi->YesButton());
    multi->HandleEvent(Key(6));
    EXPECT_EQ(multi->OnGetFocus(), multi->NoButton());

    auto* one = JqCast<ConfirmOneOptionDialog>(Open<ConfirmOneOptionDialog>());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(JqGetRectW(Bounds(one)), 352);
    EXPECT_EQ(Bounds(one->SingleButton()).X1, 86);
    EXPECT_EQ(Bounds(one->SingleButton()).Y1, JqGetRectH(Bounds(one)) - 27 - 20);
    one->UpdateHelp(one);
    auto* help = JqCast<HelpBar>(Shown(WinIDs::WIN_ID_HelpBar));
    ASSERT_NE(help, nullptr);
    // 0x40200 is bit 18 and bit 9, 0x40000 + 0x200, the same two keys as in the help bar's
    // ordering test.
    EXPECT_EQ(help->OnGetHelpButtonMask(), 0x40200u);
}

TEST_F(OverlaysTest, ConfirmTypesYesNoAndTimeOut) {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    struct Case {
        uint32_t type;
        const char* caption;
        bool yesLeaves;    // Yes closes the dialog
        int32_t timeOut;   // 0: never closes by itself
        bool exitKeyTaken; // key 2 is swallowed
    } cases[] = {
        {17, "Reset", true, 15000, false},   {33, "Reset TV", false, 15000, false},
        {49, "", true, 0, false},            {6, "", true, 0, true},
        {50, "", true, 0, true},             {57, "Start Timeshift", true, 15000, false},
        {63, "Power Down By Timer Expired", true, 0, false}, // its time-out puts the set to standby
        {4, "", true, 60000, false},         {99, "Reset", true, 15000, false},
    };
    for (const Case& c : cases) {
        n_->ClearAll();
        Pass();
        auto* d = n_->ShowConfirmDialog(int32_t(c.type), Constants::MSG_FROM_NONMENUSYSTEM);
        Pass();
        ASSERT_NE(d, nullptr) << c.type;
        EXPECT_EQ(JqCompString(d->OnGetCaption(), JqNewStringAnsi(c.caption)), 0) << c.type;
        // DoActivate on the button itself spares the test from knowing which button the dialog
        // opens on.
        d->DoActivate(d->YesButton());
        Pass();
        EXPECT_EQ(d->OwnerGroup() == nullptr, c.yesLeaves) << c.type;

        // A fresh dialog is opened for each of the three checks, because Yes or key 2 may have
        // closed the one before.
        n_->ClearAll();
        d = n_->ShowConfirmDialog(int32_t(c.type), Constants::MSG_FROM_NONMENUSYSTEM);
        Pass();
        // Key 2 is taken by each of these dialogs, but it leaves just types 6 and 50 open; the
        // others close on it.
        EXPECT_EQ(d->HandleEvent(Key(2)), d) << c.type;
        EXPECT_EQ(d->OwnerGroup() != nullptr, c.exitKeyTaken) << c.type;

        n_->ClearAll();
        d = n_->ShowConfirmDialog(int32_t(c.type), Constants::MSG_FROM_NONMENUSYSTEM);
        Pass();
        // A dialog without a limit is watched for 120000 ms, twice the longest limit in the table.
        Wait(c.timeOut ? c.timeOut : 120000);
        EXPECT_EQ(d->OwnerGroup() == nullptr, c.timeOut != 0) << c.type;
    }
    (void)store;
}

TEST_F(OverlaysTest, ConfirmStateTypesAndActions) {
    // Type 55 hands its previous screen 2 or 1 by the launch flag.
    for (uint8_t flag : {0, 1}) {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = 55;
        p->Flag = flag;
        auto* d = JqCast<ConfirmMultiOptionDialog>(
            n_->ChangeState(SubSystem::NewState(&ConfirmMultiOptionDialog::JqClass, p)));
        ASSERT_NE(d, nullptr);
        // Flag 0 gives 1 and flag 1 gives 2, and the previous screen opened by No must receive the
        // same number as its option type.
        EXPECT_EQ(d->GetPrevStateType(), flag ? 2 : 1);
        EXPECT_EQ(d->OnGetLayer(), 0x80);
        EXPECT_EQ(d->OnGetFocus(), d->YesButton());
        d->DoActivate(d->NoButton());
        Pass();
        auto* prev = JqCast<Record::RecordOptionsDialog>(Shown(0));
        ASSERT_NE(prev, nullptr);
        EXPECT_EQ(prev->OnGetOptionType(), flag ? 2 : 1);
    }
    // Type 50 leads to type 6 with Yes.
    n_->ClearAll();
    auto* d = n_->ShowConfirmDialog(50, Constants::MSG_FROM_NONMENUSYSTEM);
    d->DoActivate(d->YesButton());
    Pass();
    // Type 6 uses the same window id as type 50, so the check of the confirm type below is what
    // tells the new dialog from the old.
    auto* next = JqCast<ConfirmMultiOptionDialog>(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->OnGetConfirmType(), 6u);
    // Picture-mode names past the table give no name.
    EXPECT_EQ(JqGetStringLength(next->PictureModeName(8)), 0);
    EXPECT_EQ(JqCompString(next->PictureModeName(3), JqNewStringAnsi("Movie 1")), 0);

    // Deleting a recorded show tells the recorded-shows list.
    n_->ClearAll();
    log_->seen.clear();
    d = n_->ShowConfirmDialog(61, Constants::MSG_FROM_NONMENUSYSTEM);
    d->DoActivate(d->YesButton());
    EXPECT_EQ(Count(Constants::MSG_DELETE_ITEM), 0) << "addressed to the list's class only";

    // Without an active timer, starting the timer recording does nothing.
    sim::ClearCalls();
    d = n_->ShowConfirmDialog(64, Constants::MSG_FROM_NONMENUSYSTEM);
    d->StartTimerRecord(d);
    EXPECT_TRUE(Calls("HGL_Start").empty());
}

// A slot that was never set or is switched off holds no timer: the warning names no channel and
// tuner 1, and neither its Yes nor its time-out records anything, nor does No reset the slot.
TEST_F(OverlaysTest, TimerWarningOnAnEmptySlotRecordsNothing) {
    // The two slots are empty in different ways: the first has source -1 and numbers of -2, while
    // the second names channel 5-1 in full but has timesType 4, which switches it off.
    HGL_TIMER_RECORD unset{};
    unset.source = int32_t(0xFFFFFFFF);
    unset.major = unset.minor = -2;
    HGL_TIMER_RECORD off{};
    off.source = 1, off.major = 5, off.minor = 1, off.timesType = 4;
    for (const HGL_TIMER_RECORD& slot : {unset, off}) {
        // The slot is filled before it is made the active timer and before the dialog opens, since
        // the dialog builds its warning text from it.
        sim::hgl::SetTimer(3, slot);
        MainApp::TheWrapper()->OnSetActiveTimerId(3);
        sim::ClearCalls();
        auto* d = n_->ShowConfirmDialog(64, Constants::MSG_FROM_NONMENUSYSTEM);
        ASSERT_NE(d, nullptr);
        const std::u16string text = runtime_test::Text(d->OnGetWarningInfo());
        // rfind from position 0 can match just at the start, so this tests how the text begins.
        // The two spaces are where the missing channel name would stand.
        EXPECT_EQ(text.rfind(u"The channel  of the tuner 1 will start recording", 0), 0u) << slot.source;
        d->StartTimerRecordAndClose(d);
        // No is tried on a dialog of its own, as the one before has just been closed; the empty
        // call lists below then cover both answers.
        n_->ShowConfirmDialog(64, Constants::MSG_FROM_NONMENUSYSTEM)->CancelTimerRecordAndClose(d);
        EXPECT_TRUE(Calls("HGL_RECORDING_START").empty()) << slot.source;
        EXPECT_TRUE(Calls("HGL_Set_Timer_Record_Valid").empty()) << slot.source;
        EXPECT_TRUE(Calls("HGL_ResetTimer").empty()) << slot.source;
        n_->ClearAll();
        Pass();
    }
}

TEST_F(OverlaysTest, ConfirmResetsWriteTheStore) {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    // A value is stored first so that the null read after Yes proves that the reset removed it.
    store->PutString(JqNewStringAnsi("CB_CurrentList"), JqNewStringAnsi("2"));
    auto* d = n_->ShowConfirmDialog(39, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetTimeOutValue(), 60000);
    d->DoActivate(d->YesButton());
    EXPECT_EQ(store->GetInteger(JqNewStringAnsi("CBListMask")), 111);
    EXPECT_EQ(store->GetString(JqNewStringAnsi("CB_CurrentList")), nullptr);
    d = n_->ShowConfirmDialog(54, Constants::MSG_FROM_NONMENUSYSTEM);
    d->DoActivate(d->YesButton());
    EXPECT_EQ(store->GetInteger(JqNewStringAnsi("ScreenSaverActivationDelay")), 30);
}

} // namespace
} // namespace binding_test
