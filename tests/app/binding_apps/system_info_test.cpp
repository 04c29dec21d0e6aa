/*
 * Checks the text of the system information rows against a simulated television layer. A test
 * plants state in the simulator or inserts a status event, asks for the row count, which brings
 * the values up to date, and then reads a row by its number. Simulator state and row texts last
 * through a test, so a later expectation often rests on what an earlier step planted or left in a
 * row. Where a call is made to fail, the expected text is the row's fallback.
 */
#include "app/Screens/Agent.h"
#include "app/Frame/MainAppSingletons.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

using runtime_test::Text;

// Widens each char on its own, so it is right only for ASCII text.
std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

class SystemInfoTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The wrapper and Status share this one agent, so an event inserted by Status can reach
        // the rows.
        agent_ = Lock(MainApp::TheEventAgent());
        w_->OnSetEventAgent(agent_);
    }
    SkinBin::SystemInfo& info() { return w_->SystemInfoData; }
    // The value of a row after the list's count request.
    std::u16string Value(int32_t row) {
        // The count request comes first because it refreshes the values. A wrong count is reported
        // but does not stop the read, and the row must be 0 to 44, since GetRow gives null outside
        // that range and the result is dereferenced.
        EXPECT_EQ(info().GetRowCount(), 45);
        return Text(info().GetRow(row)->Value);
    }
    void Status(int32_t status) {
        auto* e = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
        e->Window = 0;
        e->Status = status;
        agent_->InsertEvent(e);
    }
    // Selects source 7 with the given type on window 0. ASSERT_EQ in a helper leaves only the
    // helper, so the calling test goes on after a failed select.
    void Show(int32_t type) {
        sim::hgl::SetSources({{0, 1}, {7, type}});
        ASSERT_EQ(HGL_SetSource(0, 7), 0);
    }
    Agent::EventAgent* agent_ = nullptr;
};

TEST_F(SystemInfoTest, RowTableAndLabelsAreBuiltOnce) {
    EXPECT_EQ(info().Count, 10);
    EXPECT_EQ(info().GetRow(0), nullptr) << "no row table before the first request";
    // The second call must change nothing: decorating the captions again would put four spaces
    // before "Build Version" instead of two.
    info().Initialize();
    info().Initialize();
    EXPECT_EQ(info().Count, 45);
    EXPECT_EQ(Text(info().GetRow(1)->Caption), u"  Build Version: ") << "decorated once";
    EXPECT_EQ(Text(info().GetRow(0)->Caption), u"Miscellaneous Info");
    EXPECT_EQ(info().GetRow(0)->Type, 0);
    EXPECT_EQ(Text(info().GetRow(4)->Caption), u"") << "blank row";
    EXPECT_EQ(Text(info().GetRow(33)->Caption), u"  IP Addr: ");
    EXPECT_EQ(Text(info().GetRow(44)->Caption), u"  Free Space: ");
    EXPECT_EQ(info().GetRow(45), nullptr);
    EXPECT_EQ(info().GetRow(-1), nullptr);
    // Index 47 lies past the 45 rows, so GetRow cannot reach it and the courier array is read
    // directly.
    EXPECT_EQ(Text(info().Couriers[47].Caption), u"FRC Version") << "unshown couriers keep their labels";
}

TEST_F(SystemInfoTest, LabelsTakeTheMenuLanguage) {
    info().Initialize();
    // Initialize is not called again: the captions must follow the language by themselves.
    JqSetLanguage(1); // French
    EXPECT_EQ(Text(info().GetRow(0)->Caption), u"Info diverses");
    const std::u16string address = Text(info().GetRow(33)->Caption);
    // The translated words are left open and only the decoration is checked. Four leading spaces
    // would mean that an already decorated caption was decorated again.
    EXPECT_TRUE(address.starts_with(u"  ") && address.ends_with(u": ") && !address.starts_with(u"    "))
        << "decorated once again";
    JqSetLanguage(0);
    EXPECT_EQ(Text(info().GetRow(0)->Caption), u"Miscellaneous Info");
    EXPECT_EQ(Text(info().GetRow(1)->Caption), u"  Build Version: ");
}

TEST_F(SystemInfoTest, AcquisitionStatusNames) {
    // The codes must match as a whole: 0x86 shares its low bits with 0x06 but reads "Unknown", not
    // "No Such Channel".
    const std::pair<int32_t, const char16_t*> cases[] = {
        {0x00, u"Channel Acquired"},
        {0x05, u"Channel Rating Lock"},
        {0x06, u"No Such Channel"},
        {0x10, u"Source Acquired"},
        {0x13, u"Authentication Err"},
        {0x86, u"Unknown"},
        {0x0E, u"Unknown"},
        {0x20, u"Unknown"},
        {-1, u"Unknown"},
    };
    for (const auto& [status, name] : cases) {
        Status(status);
        EXPECT_EQ(Value(8), name) << std::hex << status;
    }
}

TEST_F(SystemInfoTest, SourceTypeNames) {
    // RF is also the answer for types without a name of their own, such as -4 and 7, while 0 has
    // its own text, "None".
    const std::pair<int32_t, const char16_t*> cases[] = {{1, u"RF"},         {12, u"RF"},  {10, u"DVI"},
                                                         {9, u"MultiMedia"}, {5, u"HDMI"}, {0, u"None"},
                                                         {-4, u"RF"},        {7, u"RF"}};
    for (const auto& [type, name] : cases) {
        Show(type);
        EXPECT_EQ(Value(7), name) << type;
        EXPECT_EQ(Value(6), u"8") << "source id plus one";
    }
}

TEST_F(SystemInfoTest, IncomingVideoAndSound) {
    Show(5);
    Status(0x10);
    HGL_VIDEO_CONTENT_INFO v{};
    v.width = 1920;
    v.height = 1088;
    // Two rates are planted from the start: rateIndex 9 reads as 60 and word12 3 as 25. The source
    // type decides which one row 19 shows.
    v.scanType = 2;
    v.rateIndex = 9;
    v.word12 = 3;
    sim::hgl::SetVideoContent(0, v);
    // No row is read between the two calls, so the rows see only the second content, where word20
    // = 2 gives the 3D text.
    v.word20 = 2;
    sim::hgl::SetVideoContent(0, v);
    HGL_CURRENT_AUDIO_SERVICE_INFO a{};
    a.codingType = 3;
    a.word72 = 2; // stereo: the channel mode is not the sample rate
    a.word76 = 1;
    sim::hgl::SetCurrentAudioServiceInfo(0, a);
    EXPECT_EQ(Value(18), u"1920 x 1080") << "height capped";
    EXPECT_EQ(Value(19), u"60") << "HDMI takes the rate at 24";
    EXPECT_EQ(Value(20), u"Progressive");
    EXPECT_EQ(Value(21), u"AC3");
    EXPECT_EQ(Value(22), u"44.1k");
    EXPECT_EQ(Value(23), u"Side-By-Side 3D");

    v.rateIndex = 15; // outside the table: the row keeps its value
    v.word20 = 5;
    // Unknown audio codes replace the row with "Unknown", whereas an unknown rate or 3D code
    // leaves the old text standing.
    a.codingType = 9;
    a.word76 = 4;
    sim::hgl::SetVideoContent(0, v);
    sim::hgl::SetCurrentAudioServiceInfo(0, a);
    EXPECT_EQ(Value(19), u"60");
    EXPECT_EQ(Value(23), u"Side-By-Side 3D");
    EXPECT_EQ(Value(21), u"Unknown");
    EXPECT_EQ(Value(22), u"Unknown");

    // The video content is still the one planted above. Only the source type changes, which moves
    // the rate from rateIndex to word12.
    Show(1);
    EXPECT_EQ(Value(19), u"25") << "a tuner takes the rate at 12";

    Status(0x18); // no source signal
    // Video and audio are still planted, so the dashes come from the acquisition status alone.
    EXPECT_EQ(Value(18), u"-");
    EXPECT_EQ(Value(21), u"-");
    EXPECT_EQ(Value(23), u"-");
}

TEST_F(SystemInfoTest, TunedChannelRowsComeFromTheCurrentChannelRecord) {
    // The kind decides which PIDs count: 1 shows both, 2 only audio, 3 only video. The PCR shows
    // for these three and reads 0 for kind 0, although the record always carries 49, 52 and 48.
    struct Case {
        int32_t kind;
        const char16_t *video, *audio, *pcr;
    } cases[] = {
        {1, u"49", u"52", u"48"}, {2, u"0", u"52", u"48"}, {3, u"49", u"0", u"48"}, {0, u"0", u"0", u"0"}};
    for (const auto& c : cases) {
        sim::hgl::Channel ch;
        ch.major = 5;
        ch.minor = 1;
        ch.physical = 33;
        ch.frequency = 587000;
        // Read as a signed number this would be -10; row 12 must show 4294967286.
        ch.signalQuality = 0xFFFFFFF6u;
        ch.kind = c.kind;
        ch.videoPid = 49;
        ch.audioPid = 52;
        ch.pcrPid = 48;
        sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {ch});
        sim::hgl::SetSources({{0, Constants::HGL_SOURCE_TYPE_RF_DIGITAL}});
        // Source and channel are selected after their tables are planted, and both calls must
        // succeed, or the rows would not describe this record.
        ASSERT_EQ(HGL_SetSource(0, 0), 0);
        ASSERT_EQ(HGL_SetChannel(0, 5, 1), 0);
        EXPECT_EQ(Value(9), u"Cable");
        EXPECT_EQ(Value(10), u"33");
        EXPECT_EQ(Value(11), u"587000");
        EXPECT_EQ(Value(12), u"4294967286") << "unsigned";
        EXPECT_EQ(Value(13), c.video) << c.kind;
        EXPECT_EQ(Value(14), c.audio) << c.kind;
        EXPECT_EQ(Value(15), c.pcr) << c.kind;
    }
    sim::Fail("HGL_GetCurrentChannelInfo", 1, 1);
    // One request, then plain GetRow reads: Value would ask for the count again and refresh the
    // rows between the checks.
    info().GetRowCount();
    EXPECT_EQ(Text(info().GetRow(11)->Value), u"-") << "a failed read has no frequency";
    EXPECT_EQ(Text(info().GetRow(10)->Value), u"0");
    EXPECT_EQ(Text(info().GetRow(13)->Value), u"0");

    // A source that is not a tuner ends like the failed read: a dash for the frequency and 0 for
    // the other rows checked.
    Show(5);
    EXPECT_EQ(Value(9), u"0") << "not a tuner";
    EXPECT_EQ(Value(10), u"0");
    EXPECT_EQ(Value(11), u"-");
    EXPECT_EQ(Value(15), u"0");
}

TEST_F(SystemInfoTest, VideoOutput) {
    EXPECT_EQ(Value(26), u"1920 x 1080");
    EXPECT_EQ(Value(27), u"60");
    EXPECT_EQ(Value(28), u"Progressive");
    EXPECT_EQ(Value(29), u"Digital RGB 24-bit");

    // The last three numbers are all outside what the rows can name, but the rate row keeps its 60
    // while the other two turn to "-".
    sim::hgl::SetVideoOutput({1366, 768, 20, 7, 12});
    EXPECT_EQ(Value(26), u"1366 x 768");
    EXPECT_EQ(Value(27), u"60") << "a rate index past the table keeps the row";
    EXPECT_EQ(Value(28), u"-");
    EXPECT_EQ(Value(29), u"-");

    // A failed call clears the rate row as well, which an unknown index does not.
    sim::Fail("HGL_GetVideoOutputProps", 1, 1);
    EXPECT_EQ(Value(26), u"-");
    EXPECT_EQ(Value(27), u"-");
}

TEST_F(SystemInfoTest, NetworkRows) {
    sim::hgl::SetDeviceState(0, 0, 0);
    sim::hgl::SetDeviceState(1, 0, 0);
    sim::FailAlways("HGL_LAN_GetMacAddr", 1);
    EXPECT_EQ(Value(32), u"Not Connected");
    EXPECT_EQ(Value(38), u"");
    EXPECT_EQ(Value(39), u"");
    // FailAlways lasts until it is cleared and would otherwise reach into the connected case.
    sim::ClearFailures();

    sim::hgl::SetDeviceState(1, 1, 1);
    HGL_IF_CONFIG c{};
    c.automatic = 1;
    // The order here is address, mask, gateway, then two DNS servers. The rows show the gateway
    // before the mask, so row 34 takes the third entry and row 35 the second.
    const uint8_t addresses[5][4] = {
        {192, 168, 1, 20}, {255, 255, 255, 0}, {192, 168, 1, 1}, {8, 8, 8, 8}, {1, 1, 1, 1}};
    std::memcpy(c.addresses, addresses, sizeof addresses);
    sim::hgl::SetIfConfig(1, c);
    EXPECT_EQ(Value(32), u"Wireless");
    EXPECT_EQ(Value(33), u"192.168.1.20");
    EXPECT_EQ(Value(34), u"192.168.1.1");
    EXPECT_EQ(Value(35), u"255.255.255.0");
    EXPECT_EQ(Value(36), u"8.8.8.8");
    EXPECT_EQ(Value(37), u"1.1.1.1");

    // The planted addresses stay as they were, so the empty text comes from the failed state read.
    sim::Fail("HGL_LAN_GetIFState", 1, 3);
    EXPECT_EQ(Value(33), u"") << "empty on failure";
}

TEST_F(SystemInfoTest, UsbDisk) {
    EXPECT_EQ(Value(42), u"Unknown");
    EXPECT_EQ(Value(43), u"0MB");
    // The sizes are in KB and the rows in MB: 8 * 1024 * 1024 / 1024 = 8192.
    sim::hgl::SetUsbDisk(true, "/mnt/usb1", "vfat", 8 * 1024 * 1024, 3 * 1024 * 1024);
    EXPECT_EQ(Value(42), u"vfat");
    EXPECT_EQ(Value(43), u"8192MB");
    EXPECT_EQ(Value(44), u"3072MB");
}

TEST_F(SystemInfoTest, BuildVersionAndClock) {
    // The leading "ABC" gives way to "MQD" and the rest stays. The shorter "AB" further down
    // leaves "MQD" alone.
    sim::hgl::SetFirmwareVersion("ABC.242.20.14");
    HGL_LOCAL_TIME t{};
    t.sec = 5;
    t.min = 4;
    t.hour = 13;
    t.mday = 2;
    // Months count from 0 and years from 1900, so 2 and 126 read as 03 and 2026.
    t.mon = 2;
    t.year = 126;
    sim::hgl::SetLocalTime(t);
    EXPECT_EQ(Value(1), u"MQD.242.20.14");
    EXPECT_EQ(Value(2), u"03/02/2026 13:04:05");
    EXPECT_EQ(Value(3), U16(sim::hgl::Versions{}.tvMicro));

    sim::hgl::SetFirmwareVersion("AB");
    EXPECT_EQ(Value(1), u"MQD");
    sim::Fail("HGL_GetFirmwareVersion", 1, 1);
    sim::Fail("HGL_GetTVMVersion", 1, 1);
    info().GetRowCount();
    EXPECT_EQ(Text(info().GetRow(1)->Value), u"MQD");
    EXPECT_EQ(Text(info().GetRow(3)->Value), u"");
}

} // namespace
} // namespace binding_test
