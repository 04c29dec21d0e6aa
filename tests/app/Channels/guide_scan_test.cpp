// The guide-data scan: its range by medium, the progress share, the end that closes every screen,
// the end before any progress that shows the error, and the error's buttons.
#include "app/Channels/GuideScan.h"
#include "tests/app/Channels/channels_fixture.h"

namespace {

using namespace channels_test;

constexpr int32_t kConfirm = 0x2000021, kProgress = 0x2000022, kError = 0x2000023;
constexpr uint32_t kGuideProgress = 114, kGuideDone = 115, kGuideAborted = 116;

TEST_F(ChannelsTest, GuideScanProgressEndsAndTheErrorWithoutATotal) {
    PowerOn({});
    set.WithGui([] { MainApp::TheWrapper()->OnSetAntCableIn(1); });
    OpenFromMenu(&Channels::FullEPGScanConfirmDialog::JqClass);
    ASSERT_TRUE(Shows(kConfirm));
    set.WithGui([&] {
        auto* c = JqCast<Channels::FullEPGScanConfirmDialog>(Form(kConfirm));
        EXPECT_EQ(JqCompString(c->OnGetCaption(), JqNewStringAnsi("Full EPG Scan")), 0);
    });
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kProgress));
    ASSERT_TRUE(WaitUntil([] { return !sim::CallNames("HGL_EPG_FullChannelScan").empty(); }));
    const auto calls = sim::CallNames("HGL_EPG_FullChannelScan", true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(" 1 135 1 "), std::string::npos) << "cable: RF 1 to 135 -- " << calls[0];
    // 10 of 135 scanned, on channel 5-1.
    ASSERT_TRUE(set.Event(kGuideProgress, {0, 10 << 16, 135, 5, 1}));
    auto scan = [] { return JqCast<Channels::FullEPGScanDialog>(Form(kProgress)); };
    ASSERT_TRUE(WaitUntil([&] { return scan() && scan()->Total == 135; }));
    set.WithGui([&] {
        EXPECT_EQ(Text(scan()->CountText()), "10");
        EXPECT_EQ(Text(scan()->PercentText()), "7%");
        EXPECT_EQ(Text(scan()->ChannelText()), "Channel: 5-1");
        EXPECT_EQ(Text(scan()->FoundLabel()), "Scanned");
    });
    ASSERT_TRUE(set.Key(kBack)); // nothing
    ASSERT_TRUE(set.Key(kExit)); // the abort request; the dialog waits for the end
    ASSERT_TRUE(set.RunUntilIdle(60000));
    EXPECT_EQ(sim::CallNames("HGL_EPG_AbortScan").size(), 1u);
    set.WithGui([&] { EXPECT_NE(scan(), nullptr); });
    ASSERT_TRUE(set.Event(kGuideDone));
    ASSERT_TRUE(WaitUntil([&] { return Form(kProgress) == nullptr; })) << "every screen closes";
    set.WithGui([&] { EXPECT_EQ(Form(kError), nullptr); });

    // Ended before any progress: the error; Right twice wraps; OK goes back to the confirm.
    OpenFromMenu(&Channels::FullEPGScanConfirmDialog::JqClass);
    ASSERT_TRUE(Shows(kConfirm));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kProgress));
    ASSERT_TRUE(set.Event(kGuideAborted));
    ASSERT_TRUE(Shows(kError));
    auto error = [] { return JqCast<Channels::FullEPGScanErrorDialog>(Form(kError)); };
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(WaitUntil([&] { return error()->OnGetFocus() == error()->ExitButton(); }));
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(WaitUntil([&] { return error()->OnGetFocus() == error()->OkButton(); }));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(Shows(kConfirm));
}

} // namespace
