// A fresh set on the simulated set walks a person through the first-time setup by remote keys:
// language, time zone, daylight saving, tuner, medium and a channel scan on the middleware
// stand-in, ending on live TV with the found channels; a power cycle does not bring it back.
#include "app/InitialSetup/ScanPages.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_scan_sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kExit = 25, kUp = 32, kDown = 33, kBack = 134, kLeft = 30, kRight = 31;

class SetupWalk : public ::testing::Test {
protected:
    // Generous: the collector stress run makes every step slow.
    template <class P> bool WaitUntil(P done, int timeoutMs = 60000) { return set.WaitUntil(done, timeoutMs); }
    static InitialSetup::InitialSetupDialog* Page() {
        return JqCast<InitialSetup::InitialSetupDialog>(MainApp::TheWidgetManager()->FindForm(0x4000000));
    }
    template <class T> bool WaitPage(int timeoutMs = 60000) {
        return WaitUntil([] { return JqCast<T>(Page()) != nullptr; }, timeoutMs);
    }
    // Presses a key and waits until the page of class T is shown.
    template <class T> bool Press(int32_t raw) { return set.Key(raw) && WaitPage<T>(); }
    MainApp::Standby* Standby() { return set.Root() ? set.Root()->StandbyGroup() : nullptr; }
    bool InSetup() { return Standby() && Standby()->OnGetInitialSetup(); }
    bool InTv() { return Standby() && Standby()->OnGetActiveApp() && !Standby()->OnGetInitialSetup(); }
    int32_t Stored(const char* key) { return MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi(key)); }
    void PowerOnFresh(const sim::hgl::ScanScript& script = {}, const sim::set::Options& options = {}) {
        ASSERT_TRUE(set.Start(options, [&] { sim::hgl::SetScanScript(script); }));
        ASSERT_TRUE(set.Event(3, {1})); // wake-up by the power key
        ASSERT_TRUE(WaitPage<InitialSetup::LanguageDialog>());
    }
    // Language, time zone, daylight saving: the answers the keys choose.
    void ThroughTheQuestions() {
        ASSERT_TRUE(set.Key(kDown)); // the language follows the focus: Spanish, then French
        ASSERT_TRUE(WaitUntil([&] { return Stored("Language") == 1; }));
        ASSERT_TRUE(set.Key(kDown));
        ASSERT_TRUE(WaitUntil([&] { return Stored("Language") == 2; }));
        set.WithGui([&] {
            auto* page = JqCast<InitialSetup::LanguageDialog>(Page());
            EXPECT_EQ(JqCompString(page->Button(0)->OnGetText(), JqNewStringAnsi("Anglais")), 0)
                << "the language names show in the chosen language";
        });
        ASSERT_TRUE(set.Key(kUp));
        ASSERT_TRUE(set.Key(kUp));
        ASSERT_TRUE(WaitUntil([&] { return Stored("Language") == 0; }));
        set.WithGui([&] {
            auto* page = JqCast<InitialSetup::LanguageDialog>(Page());
            EXPECT_EQ(JqCompString(page->Button(0)->OnGetText(), JqNewStringAnsi("English")), 0);
        });
        ASSERT_TRUE(set.Key(kBack)); // nothing before the first page
        ASSERT_TRUE(set.Key(kExit)); // nor does Exit end a question page
        ASSERT_TRUE(Press<InitialSetup::TimeZoneDialog>(kOk));
        ASSERT_TRUE(set.Key(kDown));
        ASSERT_TRUE(WaitUntil([&] {
            auto* tz = JqCast<InitialSetup::TimeZoneDialog>(Page());
            return tz && tz->List()->OnGetCurrentItemIndex() == 2;
        })) << "the second time zone";
        ASSERT_TRUE(Press<InitialSetup::DaylightSavingDialog>(kOk));
        ASSERT_TRUE(set.Key(kUp)); // "Yes"
        ASSERT_TRUE(Press<InitialSetup::TunerSelectDialog>(kOk));
        set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->OnGetDaylightSavingTime(), 1); });
    }

    FrameSet set;
};

TEST_F(SetupWalk, FreshSetScansAndEndsOnLiveTvWithTheFoundChannels) {
    // Antenna brings three channels, none of which is on the antenna map today.
    sim::hgl::ScanScript script;
    sim::hgl::Channel a, b, c;
    a.major = 14, a.minor = 1, a.physical = 14, a.name = "Fourteen";
    b.major = 14, b.minor = 2, b.physical = 14, b.name = "Fourteen Two";
    c.major = 30, c.minor = 1, c.physical = 30, c.name = "Thirty";
    script.onAir[0] = std::vector<sim::hgl::Channel>{a, b, c};
    PowerOnFresh(script);
    ThroughTheQuestions();
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kOk)); // Tuner1
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk)); // Antenna
    set.WithGui([&] {
        EXPECT_EQ(Stored("SetupStep"), 9) << "the confirm page stores the end of the setup";
        EXPECT_EQ(MainApp::TheWrapper()->OnGetAntCableIn(), 0);
    });
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitPage<InitialSetup::AutoTuningCompleteDialog>());
    set.WithGui([&] {
        auto* page = JqCast<InitialSetup::AutoTuningCompleteDialog>(Page());
        EXPECT_EQ(page->Complete()->List()->OnGetDataSource()->OnGetNum(), 3);
        EXPECT_EQ(JqCompString(page->Complete()->FoundText()->OnGetString(),
                               JqNewStringAnsi("Antenna Channels Found: 3")),
                  0);
    });
    ASSERT_EQ(sim::hgl::Scans().size(), 1u);
    EXPECT_EQ(sim::hgl::Scans()[0].medium, 0);
    ASSERT_TRUE(set.Key(kExit)); // done: live TV
    ASSERT_TRUE(WaitUntil([&] { return InTv(); }));
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 14) << "the first found channel is tuned";
    EXPECT_EQ(sim::hgl::Channels(0).size(), 3u);

    // A power cycle comes back to live TV, not to the setup.
    ASSERT_TRUE(sim::set::Standby());
    ASSERT_TRUE(sim::set::Wake());
    ASSERT_TRUE(WaitUntil([&] { return InTv(); }));
    set.WithGui([&] { EXPECT_EQ(Page(), nullptr); });
}

TEST_F(SetupWalk, BothTunersScanTwiceAndNothingFoundShowsTheErrorPage) {
    sim::hgl::ScanScript script;
    script.onAir[0] = std::vector<sim::hgl::Channel>{};
    script.onAir[1] = std::vector<sim::hgl::Channel>{};
    PowerOnFresh(script);
    ThroughTheQuestions();
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(Press<InitialSetup::BothMediumSelectDialog>(kOk)); // Both
    // Tuner 2 on cable: up to its row, right to Cable, OK.
    ASSERT_TRUE(set.Key(kUp));
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Standby()->OnGetInitialSetup()->Tuner2Medium == 1; }));
    set.WithGui([&] {
        auto* page = JqCast<InitialSetup::BothMediumSelectDialog>(Page());
        EXPECT_TRUE(page->Box(1, 1)->OnGetIsChecked());
        EXPECT_FALSE(page->Box(1, 0)->OnGetIsChecked());
        EXPECT_EQ(Standby()->OnGetInitialSetup()->Tuner1Medium, 0);
        EXPECT_TRUE(Standby()->OnGetInitialSetup()->BothTuners);
        EXPECT_LE(page->InfoText()->OnGetBounds().Y2, page->Box(0, 0)->OnGetBounds().Y1)
            << "the two-line question ends above the first row";
    });
    ASSERT_TRUE(set.Key(kDown)); // back to Next
    ASSERT_TRUE(set.Key(kLeft));
    set.WithGui([&] {
        auto* page = JqCast<InitialSetup::BothMediumSelectDialog>(Page());
        page->OnSetFocus(page->NextButton());
    });
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kBack)) << "back goes to the one-tuner medium page";
    set.WithGui([&] {
        // A question longer than its place (a translation) moves up rather than onto the frame.
        auto* page = Page();
        page->OnSetInfo(JqNewStringAnsi("Please select the medium of your television signal: antenna or cable."));
        page->Refresh(page);
        const XRect info = page->InfoText()->OnGetBounds();
        EXPECT_GT(page->InfoText()->LineCount(), 3);
        EXPECT_LE(info.Y2, JqGetRectH(page->OnGetBounds()) - 12);
        EXPECT_GT(info.Y1, 39) << "still below the divider";
    });
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitPage<InitialSetup::AutoTuningErrorDialog>());
    const auto scans = sim::hgl::Scans();
    ASSERT_EQ(scans.size(), 2u) << "one pass per tuner";
    EXPECT_EQ(scans[0].medium, 0);
    EXPECT_EQ(scans[1].medium, 1);
    EXPECT_EQ(sim::hgl::CurrentSource(0), 29) << "the second tuner's source";

    // OK: the tuner page again, the both-tuners choice cleared.
    ASSERT_TRUE(Press<InitialSetup::TunerSelectDialog>(kOk));
    set.WithGui([&] { EXPECT_FALSE(Standby()->OnGetInitialSetup()->BothTuners); });
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitPage<InitialSetup::AutoTuningErrorDialog>());
    EXPECT_EQ(sim::hgl::Scans().size(), 3u) << "one tuner: one pass";
    ASSERT_TRUE(set.Key(kRight)); // Exit finishes the setup with an empty channel map
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return InTv(); }));
}

TEST_F(SetupWalk, FailedStartAndAnAbortedScanLeadToTheErrorPage) {
    sim::hgl::ScanScript script;
    script.startResult = 7;
    PowerOnFresh(script);
    ThroughTheQuestions();
    // "Both", then back and "Tuner1": one tuner, one pass.
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(Press<InitialSetup::BothMediumSelectDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::TunerSelectDialog>(kBack));
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kOk));
    set.WithGui([&] { EXPECT_FALSE(Standby()->OnGetInitialSetup()->BothTuners); });
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk));
    // The refused start closes the scan page in the pass after it opens: the test may never see
    // it, only the error page that follows.
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitPage<InitialSetup::AutoTuningErrorDialog>());
    EXPECT_TRUE(sim::hgl::Scans().empty());

    // Again, held mid-way and stopped with Exit: nothing found before the stop.
    sim::hgl::ScanScript held;
    held.onAir[0] = std::vector<sim::hgl::Channel>{};
    held.holdAfter = 5;
    sim::hgl::SetScanScript(held);
    ASSERT_TRUE(Press<InitialSetup::TunerSelectDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk));
    ASSERT_TRUE(Press<InitialSetup::AutoTuningDialog>(kOk));
    ASSERT_TRUE(sim::hgl::WaitScanHeld(60000));
    ASSERT_TRUE(set.Key(kExit));
    ASSERT_TRUE(WaitPage<InitialSetup::AutoTuningErrorDialog>());
    EXPECT_TRUE(InSetup());
}

} // namespace

// The power key during the setup's scan aborts the scan and puts the set to standby; neither
// the next power-on nor a restart brings the first-time setup back, what the scan found before
// the abort is kept, and the scan's hold on the set's timers ends with it (the sleep timer puts
// the set to standby again).
TEST_F(SetupWalk, StandbyDuringTheScanAbortsItAndTheSetupDoesNotComeBack) {
    constexpr int32_t kPower = 2;
    sim::hgl::ScanScript script;
    sim::hgl::Channel a, b;
    a.major = 3, a.minor = 1, a.physical = 3;
    b.major = 40, b.minor = 1, b.physical = 40;
    script.onAir[0] = std::vector<sim::hgl::Channel>{a, b};
    script.holdAfter = 5; // RF 2 to 6 reported
    PowerOnFresh(script);
    ThroughTheQuestions();
    ASSERT_TRUE(Press<InitialSetup::RDXAntennaCableDialog>(kOk));   // Tuner1
    ASSERT_TRUE(Press<InitialSetup::AutoTuningConfirmDialog>(kOk)); // Antenna
    ASSERT_TRUE(Press<InitialSetup::AutoTuningDialog>(kOk));
    ASSERT_TRUE(sim::hgl::WaitScanHeld(60000));
    ASSERT_TRUE(set.Key(kPower));
    ASSERT_TRUE(WaitUntil([&] { return !Standby()->OnGetActiveApp() && !InSetup(); })) << "in standby";
    ASSERT_TRUE(sim::hgl::WaitScanIdle(60000)) << "the scan was aborted";
    EXPECT_EQ(sim::CallNames("HGL_AbortChannelScan").size(), 1u);
    ASSERT_TRUE(set.RunUntilIdle(60000));

    ASSERT_TRUE(set.Event(3, {1})); // the power key wakes it
    ASSERT_TRUE(WaitUntil([&] { return InTv(); }));
    set.WithGui([&] { EXPECT_EQ(Page(), nullptr) << "no setup page after the power-on"; });
    ASSERT_EQ(sim::hgl::Channels(0).size(), 1u) << "only what was found before the abort";
    EXPECT_EQ(sim::hgl::Channels(0)[0].major, 3);
    set.WithGui([] { MainApp::TheWrapper()->OnSetRemainSleepTime(0); }); // the sleep time is up
    EXPECT_TRUE(WaitUntil([&] { return !Standby()->OnGetActiveApp(); })) << "the sleep timer works again";

    // A restart on the same storage comes up in live TV too.
    ASSERT_TRUE(set.Stop());
    ASSERT_TRUE(set.Start());
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(WaitUntil([&] { return InTv(); }));
    set.WithGui([&] { EXPECT_EQ(Page(), nullptr); });
}
