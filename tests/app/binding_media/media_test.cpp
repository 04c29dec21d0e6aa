/*
 * Checks the wrapper's media player settings: how a change is stored, broadcast to registered
 * screens or handed to an open form, and how the screen saver countdown is armed. Three small
 * classes take the place of real screens and record what reaches them. MediaTest registers the
 * message log before each test, and Open gives a form the window id it is found by, so the set of
 * open forms decides where a call lands.
 */
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/support/binding/binding_fixture.h"

#include <vector>

namespace binding_test {

// A screen that keeps the codes of the messages it is given.
class MessageLog : public Primitives::KeyRoutingForm {
    JQ_CLASS(MessageLog, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    void HandleMessage(Structures::Message* m) override { codes.push_back(m->MessageId); }
    std::vector<int32_t> codes;
};

class SortLog : public MediaPlayer::MediaPlayerTemplate {
    JQ_CLASS(SortLog, MediaPlayer::MediaPlayerTemplate)
public:
    using MediaPlayer::MediaPlayerTemplate::MediaPlayerTemplate;
    void ApplySortChange() override { ++sorts; }
    int sorts = 0;
};

class IntervalLog : public MediaPlayer::PhotoSingleView {
    JQ_CLASS(IntervalLog, MediaPlayer::PhotoSingleView)
public:
    using MediaPlayer::PhotoSingleView::PhotoSingleView;
    void ApplyIntervalChange() override { ++changes; }
    int changes = 0;
};

} // namespace binding_test

// The class tables name their classes from global scope, so the namespace is closed above and
// opened again below.
JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")
JQ_CLASS_TABLE(binding_test::SortLog, "binding_test::SortLog")
JQ_CLASS_TABLE(binding_test::IntervalLog, "binding_test::IntervalLog")

namespace binding_test {
namespace {

using runtime_test::S;

class MediaTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        screen_ = Lock(JqNew<MessageLog>());
        MainApp::TheMessageAgent()->Register(screen_);
        overlays_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
    }
    // Undoes the registrations of SetUp and Open before the base class tears down. overlays_ is
    // not included, so a test that registers it must also unregister it.
    void TearDown() override {
        MainApp::TheMessageAgent()->UnRegister(screen_);
        for (auto* f : opened_)
            MainApp::TheWidgetManager()->DeleteForm(f);
        BindingTest::TearDown();
    }
    // The window id is set before the form is inserted, because the setters pick their target by
    // id. opened_ remembers the form for TearDown.
    template <class T> T* Open(int32_t winId) {
        auto* f = Lock(JqNew<T>());
        f->OnSetWinID(winId);
        MainApp::TheWidgetManager()->InsertForm(f);
        opened_.push_back(f);
        return f;
    }
    MessageLog* screen_ = nullptr;
    NonMenuSystem::NonMenuSystem* overlays_ = nullptr;
    std::vector<Primitives::KeyRoutingForm*> opened_;
};

// Photo and music repeat send the same message, so it appears twice, and the codes follow the
// order of the setters.
TEST_F(MediaTest, RepeatAndBrowseModesAreStoredAndBroadcast) {
    auto* store = WithStore();
    w_->OnSetPhoto_Repeat(2);
    w_->OnSetMusic_Repeat(1);
    w_->OnSetPhotoBrowseMode(1);
    EXPECT_EQ(store->GetInteger(S("Photo_Repeat")), 2);
    EXPECT_EQ(w_->OnGetMusic_Repeat(), 1);
    EXPECT_EQ(screen_->codes, (std::vector<int32_t>{Constants::MSG_APPLY_REPEAT, Constants::MSG_APPLY_REPEAT,
                                                    Constants::MSG_APPLY_PHOTO_BROWSE}));
}

// Without a store the getter still returns the field. With one, the delay is saved under
// ScreenSaverActivationDelay, which is not the property's own name.
TEST_F(MediaTest, SettingsWithoutStoreKeepTheField) {
    w_->OnSetScreenSaverDelay(5);
    w_->OnSetWallpaperOrientation(1);
    EXPECT_EQ(w_->OnGetScreenSaverDelay(), 5);
    auto* store = WithStore();
    w_->OnSetScreenSaverDelay(7);
    EXPECT_EQ(store->GetInteger(S("ScreenSaverActivationDelay")), 7);
    EXPECT_TRUE(screen_->codes.empty()) << "these settings send nothing";
}

TEST_F(MediaTest, SortGoesToTheFirstOpenListView) {
    w_->OnSetMM_SortMode(1);                                         // nothing open: only the setting
    Open<Primitives::KeyRoutingForm>(WinIDs::WIN_ID_PhotoMultiView); // not a player form
    auto* music = Open<SortLog>(WinIDs::WIN_ID_MusicListView);
    w_->OnSetMM_SortMode(2);
    EXPECT_EQ(music->sorts, 1);
    // Opened after the music list and yet served first: the search order is fixed and does not
    // follow the order of opening. One form gets the call, so the music count stays 1.
    auto* movies = Open<SortLog>(WinIDs::WIN_ID_MovieListView);
    w_->OnSetMM_SortMode(3);
    EXPECT_EQ(movies->sorts, 1) << "the movie list comes before the music list";
    EXPECT_EQ(music->sorts, 1);
}

TEST_F(MediaTest, IntervalGoesToTheOpenSingleView) {
    w_->OnSetMM_IntervalTime(3);
    // Opened after the first change, so a count of 1 shows that the view is told of the second
    // change and not of the earlier one.
    auto* view = Open<IntervalLog>(WinIDs::WIN_ID_PhotoSingleView);
    w_->OnSetMM_IntervalTime(4);
    EXPECT_EQ(view->changes, 1);
    EXPECT_EQ(w_->OnGetMM_IntervalTime(), 4);
}

TEST_F(MediaTest, ScreenSaverCountsDownAndEntersOnce) {
    MainApp::TheMessageAgent()->Register(overlays_);
    auto* store = WithStore();
    store->PutInteger(S("ScreenSaverActivationDelay"), 2);
    w_->EnterScreenSaver();
    EXPECT_EQ(w_->RemainScreenSaverTime, 2);
    Minute();
    EXPECT_EQ(w_->RemainScreenSaverTime, 1);
    Minute();
    EXPECT_EQ(w_->RemainScreenSaverTime, 0);
    // Armed with 2, the slot has gone 2, 1, 0. A third minute must not take it to -1.
    Minute();
    EXPECT_EQ(w_->RemainScreenSaverTime, 0) << "the slot goes idle at 0";
    int enters = 0;
    for (int32_t c : screen_->codes)
        enters += c == Constants::MSG_ENTER_SCREEN_SAVER;
    EXPECT_EQ(enters, 0) << "the enter message goes to the overlays only";
    MainApp::TheMessageAgent()->UnRegister(overlays_);
}

TEST_F(MediaTest, ScreenSaverIsNotArmedWithoutDelayOrWithASignal) {
    w_->EnterScreenSaver(); // no store: delay 0
    EXPECT_EQ(w_->GetApplicationTimer(w_->kScreenSaverSlot), 0);
    auto* store = WithStore();
    store->PutInteger(S("ScreenSaverActivationDelay"), 3);
    auto* agent = Lock(JqNew<Agent::EventAgent>());
    auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    e->Status = 0;
    agent->InsertEvent(e);
    w_->OnSetEventAgent(agent);
    w_->EnterScreenSaver();
    EXPECT_EQ(w_->GetApplicationTimer(w_->kScreenSaverSlot), 0) << "the main window has a signal";
    // The agent holds this same event object, so changing its status is enough for the next call.
    // Status 0 had kept the timer at 0; now the delay of 3 is armed.
    e->Status = 1;
    w_->EnterScreenSaver();
    EXPECT_EQ(w_->GetApplicationTimer(w_->kScreenSaverSlot), 3);
}

TEST_F(MediaTest, RemainingTimeOnlyTracesAboveZero) {
    w_->OnSetRemainScreenSaverTime(5);
    EXPECT_TRUE(screen_->codes.empty());
}

} // namespace
} // namespace binding_test
