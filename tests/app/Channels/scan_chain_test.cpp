// The automatic scan from normal TV on the simulated set: confirm, the middleware stand-in's scan
// with its progress, then the complete or the error dialog; the count rule, the digital-only
// tuner, the input lock, the front panel's stop, standby and a refused start.
#include "app/Channels/AutoTuning.h"
#include "app/Channels/GuideScan.h"
#include "app/Common/Events.h"
#include "app/Storage/PersistentData.h"
#include "tests/app/Channels/channels_fixture.h"

namespace {

using namespace channels_test;

constexpr int32_t kConfirm = 0x2000021, kProgress = 0x2000022, kError = 0x2000023, kComplete = 0x2000024;

TEST_F(ChannelsTest, FoundChannelsShowTheCompleteDialogWithTheReloadedTable) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(3, 0, 3, false), Ch(5, 1, 5), Ch(5, 2, 5), Ch(44, 1, 44)};
    script.reportKind[44] = 1; // not counted while the tuning mode is 2
    PowerOnWith(script, [] {
        auto* pd = JqNew<PersistentData::PersistentData>();
        pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
        pd->PutInteger(JqNewStringAnsi("ChannelTuningMode"), 2);
        pd->PutInteger(JqNewStringAnsi("InputLock"), 2);
    });
    set.WithGui([&] {
        auto* confirm = JqCast<Channels::AutoTuningConfirmDialog>(Form(kConfirm));
        EXPECT_EQ(confirm->OnGetTimeOutValue(), 60000) << "opened from a menu";
    });
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kComplete));
    ASSERT_TRUE(sim::hgl::WaitScanIdle(60000));
    ASSERT_EQ(sim::hgl::Scans().size(), 1u);
    EXPECT_EQ(sim::hgl::Scans()[0].medium, 1);
    EXPECT_TRUE(sim::hgl::Scans()[0].analog && sim::hgl::Scans()[0].digital);
    set.WithGui([&] {
        auto* done = JqCast<Channels::AutoTuningCompleteDialog>(Form(kComplete));
        ASSERT_NE(done, nullptr);
        // Four channels in the table, though the scan counted three.
        EXPECT_EQ(Text(done->FoundText()), "Cable Channels Found: 4");
        EXPECT_EQ(done->OnGetTimeOutValue(), 60000) << "the menu's time-out travels along the chain";
        EXPECT_EQ(JqCompString(done->OnGetCaption(), JqNewStringAnsi("Auto Tuning (Cable) - Tuner1")), 0);
    });
    // The input lock keeps channels 3 and 4 locked after the scan.
    bool locked3 = false;
    for (const auto& c : sim::hgl::Channels(1))
        if (c.major == 3)
            locked3 = c.locked;
    EXPECT_TRUE(locked3);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 3) << "the first channel of the ring is tuned";
    ASSERT_TRUE(set.Key(kBack));
    ASSERT_TRUE(Shows(kConfirm)) << "back to the confirm dialog";
}

TEST_F(ChannelsTest, ProgressCountsAndTheFrontPanelStopsTheScan) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(2, 1, 2), Ch(2, 2, 2), Ch(90, 1, 90)};
    script.holdAfter = 4; // RF 1 to 4 reported
    PowerOnWith(script);
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kProgress));
    ASSERT_TRUE(sim::hgl::WaitScanHeld(60000));
    ASSERT_TRUE(set.RunUntilIdle(60000));
    set.WithGui([&] {
        auto* scan = JqCast<Channels::AutoTuningDialog>(Form(kProgress));
        ASSERT_NE(scan, nullptr);
        EXPECT_EQ(scan->ChannelsFound, 2);
        EXPECT_EQ(Text(scan->CountText()), "2");
        EXPECT_EQ(Text(scan->ChannelText()), "Channel: 4");
        EXPECT_EQ(Text(scan->PercentText()), "2%"); // 4 of 135
        EXPECT_FALSE(scan->WaitingText()->OnGetVisible());
    });
    ASSERT_TRUE(set.Key(kBack)); // the remote's Exit (back) does nothing here
    ASSERT_TRUE(set.RunUntilIdle(60000));
    EXPECT_TRUE(sim::CallNames("HGL_AbortChannelScan").empty());
    ASSERT_TRUE(set.Key(kFpMenu)); // the front panel's Menu stops it
    ASSERT_TRUE(Shows(kComplete));
    EXPECT_EQ(sim::CallNames("HGL_AbortChannelScan").size(), 1u);
    EXPECT_EQ(sim::hgl::Channels(1).size(), 2u) << "only what was found before the stop";
}

TEST_F(ChannelsTest, NothingFoundShowsTheErrorDialogWhoseExitTunesPhysicalChannelTwo) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{};
    PowerOnWith(script);
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kError));
    const auto shown = sim::CallNames("BCM_DisplayChannelNumber", true);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "BCM_DisplayChannelNumber 1 0 0"), shown.end())
        << "front display: no channel";
    ASSERT_TRUE(set.Key(kRight)); // to Exit
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Form(kError) == nullptr; }));
    EXPECT_EQ(sim::CallNames("HGL_StartChannelDiscovery", true),
              std::vector<std::string>{"HGL_StartChannelDiscovery 2 1 1 1 0 0"});
}

TEST_F(ChannelsTest, RefusedStartEndsAtOnceAndOkOnTheErrorScansAgain) {
    sim::hgl::ScanScript script;
    script.startResult = 3;
    PowerOnWith(script);
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kError));
    EXPECT_TRUE(sim::hgl::Scans().empty());
    sim::hgl::ScanScript found;
    found.onAir[1] = std::vector<sim::hgl::Channel>{Ch(7, 1, 7)};
    sim::hgl::SetScanScript(found);
    ASSERT_TRUE(set.Key(kOk)); // rescan
    ASSERT_TRUE(Shows(kComplete));
    EXPECT_EQ(sim::hgl::Scans().size(), 1u);
    ASSERT_TRUE(set.Key(kExit)); // every screen closes
    ASSERT_TRUE(WaitUntil([&] { return Form(kComplete) == nullptr; }));
}

} // namespace

namespace {

TEST_F(ChannelsTest, DigitalOnlyTunerScansDigitalAndNamesTunerTwo) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(3, 0, 3, false), Ch(5, 1, 5)};
    PowerOn(script);
    set.WithGui([] { MainApp::TheWrapper()->SetSource(0, 29); }); // the second tuner: digital only
    OpenFromMenu(&Channels::AutoTuningConfirmDialog::JqClass);
    ASSERT_TRUE(Shows(kConfirm));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kComplete));
    ASSERT_EQ(sim::hgl::Scans().size(), 1u);
    EXPECT_FALSE(sim::hgl::Scans()[0].analog) << "AddAnalog is set, but the tuner is digital only";
    EXPECT_TRUE(sim::hgl::Scans()[0].digital);
    set.WithGui([&] {
        auto* done = JqCast<Channels::AutoTuningCompleteDialog>(Form(kComplete));
        EXPECT_EQ(Text(done->FoundText()), "Cable Channels Found: 1");
        EXPECT_EQ(JqCompString(done->OnGetCaption(), JqNewStringAnsi("Auto Tuning (Cable) - Tuner2")), 0);
        // The tuner is named in the language too.
        JqSetLanguage(1);
        EXPECT_EQ(JqStringToUtf8(Channels::ScanCaption(1)), "Synt. auto (câble) - Synt. 2");
        JqSetLanguage(0);
    });
}

// Both scans (channels and guide data) pass the rating region on untouched, abort on standby and
// pass it on too, and keep any other event.
TEST_F(ChannelsTest, ScansAbortOnStandbyAndPassItAndTheRatingRegionOn) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(2, 1, 2)};
    script.holdAfter = 4;
    PowerOn(script);
    struct Case {
        const XClass* confirm;
        const char* abort;
    };
    for (const Case& c : {Case{&Channels::AutoTuningConfirmDialog::JqClass, "HGL_AbortChannelScan"},
                          Case{&Channels::FullEPGScanConfirmDialog::JqClass, "HGL_EPG_AbortScan"}}) {
        SCOPED_TRACE(c.abort);
        OpenFromMenu(c.confirm);
        ASSERT_TRUE(Shows(kConfirm));
        ASSERT_TRUE(set.Key(kOk));
        ASSERT_TRUE(Shows(kProgress));
        const bool channels = c.confirm == &Channels::AutoTuningConfirmDialog::JqClass;
        if (channels) {
            ASSERT_TRUE(sim::hgl::WaitScanHeld(60000));
        }
        ASSERT_TRUE(set.RunUntilIdle(60000));
        set.WithGui([&] {
            Primitives::KeyRoutingForm* scan = Form(kProgress);
            ASSERT_NE(scan, nullptr);
            EXPECT_EQ(scan->HandleEvent(JqNew<Events::HGL_EVENT_RATING_REGION_UPDATED>()), nullptr);
            EXPECT_EQ(scan->HandleEvent(JqNew<Events::HGL_EVENT_FAN_ERROR>()), scan);
            EXPECT_TRUE(sim::CallNames(c.abort).empty());
            EXPECT_EQ(scan->HandleEvent(JqNew<Events::HGL_EVENT_STANDBY>()), nullptr);
            EXPECT_EQ(sim::CallNames(c.abort).size(), 1u);
        });
        // The aborted scan ends as a stopped one.
        if (channels) {
            ASSERT_TRUE(Shows(kComplete));
        } else {
            ASSERT_TRUE(set.Event(116));
            ASSERT_TRUE(Shows(kError));
        }
    }
}

} // namespace

namespace {

// With the input lock on channels 3 and 4 (InputLock 2), a scan opened from the Channel menu by
// keys locks 3-0 and 4-0 again at its end, whether it runs to the end or the front panel stops
// it, and leaves the other channels on those RF channels unlocked.
TEST_F(ChannelsTest, InputLockRelocksChannelsThreeAndFourAfterAMenuScan) {
    constexpr int32_t kMenu = 23;
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped by the front panel" : "run to its end");
        sim::hgl::ScanScript script;
        script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(3, 0, 3, false), Ch(3, 1, 3), Ch(4, 0, 4, false),
                                                         Ch(9, 1, 9)};
        if (stopped)
            script.holdAfter = 10; // RF 1 to 10 reported
        PowerOn(script, [] {
            auto* pd = JqNew<PersistentData::PersistentData>();
            pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
            pd->PutInteger(JqNewStringAnsi("InputLock"), 2);
        });
        // Menu, the Channel page, its "Scan Channels" row.
        ASSERT_TRUE(set.Key(kMenu));
        for (int32_t k : {kDown, kDown, kOk, kDown, kDown, kDown, kOk})
            ASSERT_TRUE(set.Key(k));
        ASSERT_TRUE(Shows(kConfirm));
        ASSERT_TRUE(set.Key(kOk));
        if (stopped) {
            ASSERT_TRUE(sim::hgl::WaitScanHeld(60000));
            ASSERT_TRUE(set.Key(kFpMenu));
        }
        ASSERT_TRUE(Shows(kComplete));
        ASSERT_TRUE(sim::hgl::WaitScanIdle(60000));
        std::map<std::pair<int32_t, int32_t>, bool> locked;
        for (const auto& c : sim::hgl::Channels(1))
            locked[{c.major, c.minor}] = c.locked;
        EXPECT_EQ(locked, (std::map<std::pair<int32_t, int32_t>, bool>{
                              {{3, 0}, true}, {{3, 1}, false}, {{4, 0}, true}, {{9, 1}, false}}));
        ASSERT_TRUE(set.Stop());
    }
}

} // namespace
