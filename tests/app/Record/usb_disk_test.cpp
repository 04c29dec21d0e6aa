// The recording disk's dialogs: the confirm's buttons, the format and speed-test progress with
// their results (and their absence), the disk's status rows and the error without a disk.
#include "tests/app/Record/record_fixture.h"

namespace record_test {
namespace {

using namespace Record;

class UsbDiskTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Sizes are in KB: the status dialog shows them divided by 1024 with the rest dropped, so
        // 976762584 appears as 953869MB and 488381292 as 476934MB.
        sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 976762584, 488381292);
    }
    // Built by hand and sent straight to a dialog, so a test chooses both the result and the
    // moment it arrives.
    static Events::PVRUSBFormatEvent* Formatted(int32_t status) {
        auto* e = JqNew<Events::PVRUSBFormatEvent>();
        e->Value = status;
        return e;
    }
    static Events::PVRPerfStatusEvent* Tested(int32_t status, uint32_t speed) {
        auto* e = JqNew<Events::PVRPerfStatusEvent>();
        e->TestStatus = status;
        e->Speed = speed;
        return e;
    }
    // Finds a dialog by its class among the shown widgets and gives null when there is none, which
    // is how the tests check that one has closed.
    template <class T> T* Showing() { return JqCast<T>(ShownClass(&T::JqClass)); }
    static std::string Button(SkinBin::Button* b) { return Ascii(b->OnGetText()); }
};

TEST_F(UsbDiskTest, ConfirmButtonsSitSideBySideAndLeftRightMoveBetweenThem) {
    auto* d = Open<USBDiskFormatDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(JqGetRectSize(d->OnGetBounds()), JqNewPoint(530, 220));
    EXPECT_EQ(Ascii(d->OnGetCaption()), "USB Disk Format");
    EXPECT_EQ(Button(d->YesButton()), "Start");
    EXPECT_EQ(Button(d->NoButton()), "Cancel");
    // Two 110 px buttons with 20 px between them, centred in 530: (530 - 240) / 2 = 145.
    EXPECT_EQ(d->YesButton()->OnGetBounds(), JqNewRect(145, 168, 255, 195));
    EXPECT_EQ(d->NoButton()->OnGetBounds(), JqNewRect(275, 168, 385, 195));
    // Key 6 moves left and key 7 right, and the ends do not wrap: the first 7 stays on Cancel and
    // the second 6 stays on Start. Key 4 leaves the focus alone.
    struct Step {
        int32_t key;
        bool yesAfter;
    } steps[] = {{7, false}, {6, true}, {6, true}, {7, false}, {7, false}, {4, false}};
    EXPECT_EQ(d->OnGetFocus(), d->NoButton());
    for (const Step& s : steps) {
        Press(d, {s.key});
        EXPECT_EQ(d->OnGetFocus() == d->YesButton(), s.yesAfter) << s.key;
    }
    // Cancel goes back to the menu beneath.
    Press(d, {1});
    EXPECT_EQ(Showing<USBDiskFormatDialog>(), nullptr);
    EXPECT_EQ(Showing<USBDiskFormatStatusDialog>(), nullptr);

    auto* s = Open<USBSpeedCheckDialog>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->OnGetFocus(), s->YesButton()) << "the speed test offers Test first";
    EXPECT_EQ(Button(s->YesButton()), "Test");
}

TEST_F(UsbDiskTest, FormatWaitsForItsResult) {
    auto* d = Open<USBDiskFormatDialog>();
    // Key 6 comes first because the focus starts on Cancel; key 1 then presses Start.
    Press(d, {6, 1}); // Start
    auto* p = Showing<USBDiskFormatStatusDialog>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sim::hgl::RecorderCalls().formats, 1);
    EXPECT_EQ(JqGetRectSize(p->OnGetBounds()), JqNewPoint(450, 280));
    EXPECT_FALSE(p->SingleButton()->OnGetVisible());
    // Four texts every two seconds.
    std::vector<std::string> seen;
    // The text changes every 500 ms; the fifth wait shows the cycle returning to the text without
    // dots.
    for (int i = 0; i < 5; ++i) {
        Wait(500);
        seen.push_back(Text(&p->WaitText));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Formatting ", "Formatting .", "Formatting ..",
                                              "Formatting ...", "Formatting "}));
    // Keys cannot leave a format midway.
    Press(p, {41, 1, 2, 45});
    EXPECT_EQ(Showing<USBDiskFormatStatusDialog>(), p);

    // 3 counts as a failure here; the 0 sent further down is the result that reads as success.
    Send(p, Formatted(3));
    EXPECT_EQ(Text(&p->WaitText), "Format is failed!");
    EXPECT_TRUE(p->SingleButton()->OnGetVisible());
    EXPECT_EQ(p->OnGetFocus(), p->SingleButton());
    const XRect t = p->WaitText.OnGetBounds();
    // Equal margins mean that X1 + X2 equals the dialog's width of 450; the 1 px allows for an odd
    // text width.
    EXPECT_LE(std::abs((t.X1 + t.X2) - 450), 1) << "centred";
    // A whole cycle of the four waiting texts, so an animation still running would have
    // overwritten the result.
    Wait(2000);
    EXPECT_EQ(Text(&p->WaitText), "Format is failed!") << "the waiting has stopped";
    Press(p, {1});
    auto* again = Showing<USBDiskFormatDialog>();
    ASSERT_NE(again, nullptr) << "a failed format offers the confirm again";

    Press(again, {6, 1});
    p = Showing<USBDiskFormatStatusDialog>();
    ASSERT_NE(p, nullptr);
    Send(p, Formatted(0));
    EXPECT_EQ(Text(&p->WaitText), "Format is successful!");
    // With this set, closing returns to neither the progress nor the confirm dialog, unlike after
    // a failure.
    EXPECT_TRUE(p->OnGetIsShortcut());
    Press(p, {1});
    EXPECT_EQ(Showing<USBDiskFormatStatusDialog>(), nullptr);
    EXPECT_EQ(Showing<USBDiskFormatDialog>(), nullptr);
}

TEST_F(UsbDiskTest, AFormatThatNeverAnswersGivesUp) {
    // The dialog starts the format itself when it opens, so the script must be in place first.
    sim::hgl::SetUsbFormatResult(0, /*answers=*/false);
    auto* p = Open<USBDiskFormatStatusDialog>();
    ASSERT_NE(p, nullptr);
    // Stops one second short of the limit to show that the dialog is still waiting, then steps
    // onto the limit itself.
    Wait(USBDiskFormatStatusDialog::kWatchdogMs - 1000);
    EXPECT_FALSE(p->SingleButton()->OnGetVisible());
    Wait(1000);
    EXPECT_EQ(Text(&p->WaitText), "Format is failed!");
    EXPECT_TRUE(p->SingleButton()->OnGetVisible());
    // A result after giving up changes nothing.
    Send(p, Formatted(0));
    EXPECT_EQ(Text(&p->WaitText), "Format is failed!");

    // A format the middleware refuses to start fails at once.
    n_->ClearAll();
    Pass();
    // Without a disk the start is refused, so the failure text is there without waiting for the
    // watchdog.
    sim::hgl::SetUsbDisk(false);
    p = Open<USBDiskFormatStatusDialog>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(&p->WaitText), "Format is failed!");
}

TEST_F(UsbDiskTest, SpeedTestShowsAndKeepsOnlyACompletedResult) {
    auto* status = Open<USBDiskStatusDialog>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(Text(&status->Values[0]), "953869MB");
    EXPECT_EQ(Text(&status->Values[1]), "476934MB");
    EXPECT_EQ(Text(&status->Values[2]), "vfat");
    EXPECT_EQ(Text(&status->Values[3]), "---MB/s") << "before any test";
    Press(status, {1});
    EXPECT_EQ(Showing<USBDiskStatusDialog>(), nullptr);

    // The order of the cases matters: the second expects the 12MB/s kept from the first. Its 99
    // must show neither in the dialog nor in the status row.
    struct Case {
        int32_t status;
        uint32_t speed;
        const char *warning, *wait, *kept;
    } cases[] = {
        {0, 12, "Read/Write Speed:     12MB/s", "Testing is finished.", "12MB/s"},
        // A failed test measured nothing: the last good speed stays.
        {5, 99, "Read/Write Speed:     ---", "Testing is failed!", "12MB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto* confirm = Open<USBSpeedCheckDialog>();
        Press(confirm, {1}); // Test
        auto* p = Showing<USBSpeedCheckStatusDialog>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(JqGetRectSize(p->OnGetBounds()), JqNewPoint(450, 172));
        EXPECT_EQ(Ascii(p->OnGetWarningInfo()), "Read/Write Speed:     ---");
        EXPECT_EQ(Button(p->SingleButton()), "Cancel");
        Wait(500);
        EXPECT_EQ(Text(&p->WaitText), "Testing ");
        Send(p, Tested(c.status, c.speed));
        EXPECT_EQ(Ascii(p->OnGetWarningInfo()), c.warning);
        EXPECT_EQ(Text(&p->WaitText), c.wait);
        EXPECT_EQ(Button(p->SingleButton()), "OK");
        // Counted before the press, since earlier rounds have added to the total; the check is for
        // exactly one more.
        const int aborts = sim::hgl::RecorderCalls().speedAborts;
        Press(p, {1});
        EXPECT_EQ(Showing<USBSpeedCheckStatusDialog>(), nullptr);
        EXPECT_EQ(sim::hgl::RecorderCalls().speedAborts, aborts + 1) << "closing ends the middleware's test";
        // A freshly opened status dialog shows that the speed outlives both test dialogs.
        status = Open<USBDiskStatusDialog>();
        EXPECT_EQ(Text(&status->Values[3]), c.kept);
        n_->ClearAll();
        Pass();
    }
    // Cancel while testing aborts as well.
    auto* p = Open<USBSpeedCheckStatusDialog>();
    // No result has been sent here, so the single button is still Cancel.
    const int aborts = sim::hgl::RecorderCalls().speedAborts;
    Press(p, {1});
    EXPECT_EQ(sim::hgl::RecorderCalls().speedAborts, aborts + 1);
}

TEST_F(UsbDiskTest, WithoutADiskTheStatusShowsDashesAndTheErrorSaysSo) {
    sim::hgl::SetUsbDisk(false);
    auto* status = Open<USBDiskStatusDialog>();
    ASSERT_NE(status, nullptr);
    // The speed row loses its unit too: with a disk but no test it reads ---MB/s, without a disk
    // plain dashes.
    for (auto& v : status->Values)
        EXPECT_EQ(Text(&v), "---");
    n_->ClearAll();
    Pass();
    auto* e = Open<USBDiskErrorDialog>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Ascii(e->OnGetCaption()), "USB Disk Error");
    EXPECT_EQ(Ascii(e->OnGetWarningInfo()), "USB Disk is not mounted, please check if USB disk is inserted.");
    EXPECT_EQ(Button(e->SingleButton()), "OK");
    Press(e, {1});
    EXPECT_EQ(Showing<USBDiskErrorDialog>(), nullptr);
}

} // namespace
} // namespace record_test
