/*
 * Sends raw 32-bit command codes to the factory interpreter and compares its answer with what the
 * simulated platform recorded. Send() returns the interpreter's status and refills r_, where Kind
 * 0 means that there is no result to show. Settings in the simulators last from one Send() to the
 * next, so the order of steps inside a test matters. Recorded calls pile up as well, which is why
 * tests call ClearCalls() before a step whose calls they must tell apart. The network tests add
 * scripted shell replies and a test file on a pretend stick.
 */
#include "tests/app/FactorySystem/factory_fixture.h"

#include "app/FactorySystem/Targets.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/bcm_factory_sim.h"
#include "platform/ruq/ruq_factory_sim.h"
#include "platform/ruq/ruq_sim.h"

#include <fstream>
#include <sys/stat.h>

namespace factory_test {
namespace {

using FactorySystem::State;

// The low byte carries the value and the byte above it picks the setting: 0x40E20264 is saturation
// 100, since 0x64 is 100. Hue and balance are shifted by -50, so 0x00 gives -50 and 0x64 gives hue
// 50. The white balance gains take the whole byte, up to 255.
TEST_F(FactoryTest, DirectSettingRangesAndTheirEnds) {
    EnterFactoryMode();
    struct Case {
        uint32_t code;
        int32_t kind;
        const XClass* cls;
        int32_t value;
        const char* call;
    } cases[] = {
        {0x40E20200, 1, &MenuSystem::PictureMenu::JqClass, 5, "HGL_SetSaturation 0 0"},
        {0x40E20264, 1, &MenuSystem::PictureMenu::JqClass, 5, "HGL_SetSaturation 0 100"},
        {0x40E20265, 0, nullptr, 0, nullptr}, // saturation 101 is no command
        {0x40E20300, 1, &MenuSystem::PictureMenu::JqClass, 6, "HGL_SetHue 0 -50"},
        {0x40E20364, 1, &MenuSystem::PictureMenu::JqClass, 6, "HGL_SetHue 0 50"},
        {0x40E21064, 1, &NonMenuSystem::CommonVolumeBar::JqClass, 0, "HGL_SetVolume 100"},
        {0x40E21300, 1, &MenuSystem::SoundMenu::JqClass, 1, "HGL_SetBalance -50"},
        {0x40E233FF, 2, nullptr, 255, "RUQ_SetCustomizedProperty 57 255"},
        {0x40E23400, 2, nullptr, 0, "RUQ_SetCustomizedProperty 59 0"},
    };
    for (const auto& c : cases) {
        sim::ClearCalls();
        // The status is 1 for the out-of-range row too, so Kind 0 is what tells it from an
        // accepted setting.
        EXPECT_EQ(Send(c.code), 1);
        EXPECT_EQ(r_.Kind, c.kind) << std::hex << c.code;
        if (c.kind == 1) {
            EXPECT_TRUE(r_.Class == c.cls && r_.Value == c.value) << std::hex << c.code;
        }
        if (c.kind == 2) {
            EXPECT_EQ(r_.Value, c.value);
        }
        if (c.call) {
            EXPECT_TRUE(Made(c.call)) << c.call;
        }
    }
}

// A step that would leave 0 to 255 is refused whole. From 252, plus 4 would be 256, so the gain
// stays 252 and the next minus 4 gives 248; clamping to 255 would have given 251 there.
TEST_F(FactoryTest, WhiteBalanceStepsStayWithinTheGainWithoutClamping) {
    EnterFactoryMode();
    Send(0x40E233FF);
    Send(0x40EE1CE3); // 255 + 1
    EXPECT_EQ(r_.Kind, 0);
    Send(0x40E233FC);
    sim::ClearCalls();
    Send(0x40EE1EE1); // 252 + 4
    EXPECT_EQ(r_.Kind, 0);
    EXPECT_FALSE(Made("RUQ_SetCustomizedProperty"));
    Send(0x40EE1FE0); // 252 - 4
    EXPECT_EQ(ResultText(), "RDRV");
    EXPECT_EQ(r_.Value, 248);
    // This sets the other gain, property 59, to 1, so the first step down reaches 0 and the second
    // is refused.
    Send(0x40E23401);
    Send(0x40EE1DE2);
    EXPECT_EQ(r_.Value, 0);
    Send(0x40EE1DE2); // below 0
    EXPECT_EQ(r_.Kind, 0);
    // A failed read writes nothing, so the calibrated gain survives.
    sim::Fail("RUQ_GetCustomizedProperty", 1, 1);
    // Clearing the recorded calls leaves the failure armed above in force.
    sim::ClearCalls();
    EXPECT_EQ(Send(0x40EE1CE3), 0);
    EXPECT_FALSE(Made("RUQ_SetCustomizedProperty"));
    EXPECT_EQ(r_.Kind, 0);
}

// The numbered properties count up and wrap at their own length: property 3 after 3, property 4
// after 7, property 6 after 6, property 8 after 4. A colour is replaced by the next table entry;
// 0xFF000000 is entry 0 and 0 is entry 1, so an unknown colour becomes 0. The item column is the
// menu row expected in r_.Value.
TEST_F(FactoryTest, CaptionCyclesWrapAndColoursStepThroughTheTable) {
    struct Case {
        uint32_t code;
        int32_t id, before, after, item;
    } cases[] = {
        {0x40BFF40B, 3, 3, 0, 0},          {0x40BFF40B, 3, 2, 3, 0},
        {0x40BFF50A, 4, 7, 0, 1},          {0x40BFF609, 6, 6, 0, 2},
        {0x40BFF807, 8, 4, 0, 4},          {0x40BFFA05, 10, 1, 2, 6},
        {0x40BFF708, 7, 0x12345678, 0, 3}, // not a caption colour: index 0 + 1
        {0x40BFF906, 9, 0x00AB00AB, int32_t(0xFF000000), 5}, // the last colour wraps
        {0x40BFFB04, 5, 0x00ABABAB, 0x0000AB00, 7},
    };
    for (const auto& c : cases) {
        HGL_SetAdvancedCaptionProperty(c.id, c.before);
        Send(c.code);
        // No row expects -1, so a read that fails here cannot pass for a match.
        int32_t now = -1;
        HGL_GetAdvancedCaptionProperty(c.id, &now);
        EXPECT_EQ(now, c.after) << std::hex << c.code;
        EXPECT_TRUE(r_.Kind == 1 && r_.Class == &MenuSystem::DigitalCCMenu::JqClass && r_.Value == c.item);
    }
    // The new value is worked out from the one read, so a failed read has to end the command
    // before the write.
    sim::Fail("HGL_GetAdvancedCaptionProperty", 1, 1);
    sim::ClearCalls();
    EXPECT_EQ(Send(0x40BFF40B), 0);
    EXPECT_FALSE(Made("HGL_SetAdvancedCaptionProperty"));
}

// The equalizer swaps presets that lie 4 apart, 0 with 4 and 1 with 5, and both directions of each
// pair have a row. SpdifFormat goes from 2 back to 0.
TEST_F(FactoryTest, SoundAndPictureToggles) {
    struct Case {
        uint32_t code;
        const char* name; // the row read and written
        int32_t before, after;
    } cases[] = {
        {0x40EE738C, "EqualizerPreset", 4, 0}, {0x40EE738C, "EqualizerPreset", 0, 4},
        {0x40EE738C, "EqualizerPreset", 1, 5}, {0x40EE738C, "EqualizerPreset", 5, 1},
        {0x40EEE619, "SpdifFormat", 0, 1},     {0x40EEE619, "SpdifFormat", 2, 0},
        {0x40EE6A95, "DolbyDRC", 0, 1},        {0x40EEAD52, "PreferredAudioDecodeMode", 1, 2},
    };
    for (const auto& c : cases) {
        sim::hgl::SetValue(c.name, c.before);
        EXPECT_EQ(Send(c.code), 1);
        EXPECT_EQ(sim::hgl::Value(c.name), c.after) << c.name << " " << c.before;
    }
    sim::hgl::SetValue("SuperResolutionStatus", 0);
    Send(0x40EE609F);
    EXPECT_EQ(ResultText(), "Finelift+ :enable");
    EXPECT_EQ(r_.Class, &FactorySystem::SmallMessage::JqClass);
    Send(0x40EE609F);
    EXPECT_EQ(ResultText(), "Finelift+ :disable");
    sim::Fail("HGL_GetEqualizerPreset", 1, 1);
    EXPECT_EQ(Send(0x40EE738C), 0);
    EXPECT_EQ(r_.Kind, 0);
}

// Red must be at least 3277 and blue at most 4914. Each NG row misses one bound by 1 while its
// other value is in range, so a failure points to one comparison.
TEST_F(FactoryTest, AdcCalibrationVerdictByRedAndBlue) {
    struct Case {
        int32_t red, blue;
        const char* text;
    } cases[] = {{3277, 4914, "ADC Adjust : OK"},
                 {3276, 4000, "ADC Adjust : NG! Make sure you are using 100% Colorbar!"},
                 {4000, 4915, "ADC Adjust : NG! Make sure you are using 100% Colorbar!"}};
    for (const auto& c : cases) {
        sim::ruq::SetCustomizedProperty(20, c.red);
        sim::ruq::SetCustomizedProperty(22, c.blue);
        sim::ruq::SetCustomizedProperty(21, 0); // green is not judged
        Send(0x40EEA35C);
        EXPECT_EQ(ResultText(), c.text) << c.red << " " << c.blue;
    }
    // If the path property cannot be set, the text is a plain NG without the colour bar hint, and
    // the status is still 1.
    sim::Fail("HGL_SetExtOemPathProperty", 1, 1);
    EXPECT_EQ(Send(0x40EEA35C), 1);
    EXPECT_EQ(ResultText(), "ADC Adjust : NG");
}

// Pauses fall between attempts, with none after the last: two refusals and a success make two
// pauses of 400 ms, and 22 refused attempts make 21. The sleeper only records them, so the test
// does not wait.
TEST_F(FactoryTest, TuneRetriesAndTheirPauses) {
    sim::hgl::SetChannels(0, {sim::hgl::Channel{.major = 2, .minor = 1, .name = {}}});
    sim::Fail("HGL_SetChannel", 1, 1);
    sim::Fail("HGL_SetChannel", 2, 1); // the third attempt is taken
    EXPECT_EQ(Send(0x40EEF00F), 1);
    EXPECT_EQ(sleeps_, (std::vector<uint32_t>{400, 400}));
    EXPECT_TRUE(Made("HGL_SetMedium 0"));
    EXPECT_TRUE(Made("HGL_StartChannelDiscovery"));
    sleeps_.clear();
    sim::FailAlways("HGL_SetChannel", 1);
    EXPECT_EQ(Send(0x40EEF10E), 0);
    EXPECT_EQ(sleeps_.size(), 21u); // 22 attempts
    EnterFactoryMode();
    sleeps_.clear();
    // HGL_SetChannel still fails every time, so 11 pauses are the whole retry run of this code.
    Send(0x40EB0100); // analog channel 1: the low byte is not checked
    EXPECT_EQ(sleeps_.size(), 11u);
    // The third byte is the channel, here 0 and 0x64, which is 100; both are refused before a
    // discovery starts.
    for (uint32_t code : {0x40EB00FEu, 0x40EB6400u}) {
        sim::ClearCalls();
        Send(code);
        EXPECT_FALSE(Made("HGL_StartChannelDiscovery")) << std::hex << code;
    }
}

// A dropped repeat does not restart the window. The code is taken at 0 ms, dropped at 5999 and
// taken again at 6000, only 1 ms after the dropped one.
TEST_F(FactoryTest, HeldTuneCodesWithinSixSecondsAreDropped) {
    const auto tunes = [] { return sim::CallNames("HGL_StartChannelDiscovery").size(); };
    Send(0x40AAFF00);
    ASSERT_EQ(tunes(), 1u);
    now_ += 5999;
    Send(0x40AAFF00);
    EXPECT_EQ(tunes(), 1u);
    Send(0x40EEF00F); // keeps the previous code, so the window goes on
    now_ += 1;
    Send(0x40AAFF00);
    // The three are the first send, 0x40EEF00F and this repeat.
    EXPECT_EQ(tunes(), 3u);
    Send(0x40AAFE01); // another code at once
    EXPECT_EQ(tunes(), 4u);
    EXPECT_EQ(State().PreviousRawFactoryCommand, 0x40AAFE01u);
}

// While the current source cannot be read no switch is made, yet the result still asks for the
// input dialog with value 3.
TEST_F(FactoryTest, InputCommandsShowTheirDialogEvenWhenTheSourceStays) {
    EnterFactoryMode();
    sim::FailAlways("HGL_GetSourceID", 1);
    Send(0x40EB837C);
    EXPECT_TRUE(r_.Kind == 1 && r_.Class == &NonMenuSystem::ExternalInputDialog::JqClass && r_.Value == 3);
    EXPECT_FALSE(Made("HGL_SetSource"));
}

// ---- Network tests

class WlanTest : public FactoryTest {
protected:
    // The base SetUp() has to run first, as it installs the runner and sets the mount point. These
    // replies are the good case; a test overwrites one of them to make its step fail.
    void SetUp() override {
        FactoryTest::SetUp();
        runner_.scripts["wl revinfo"] = {0, "vendorid 0x14E4\ndeviceid 0x4346\n"};
        runner_.scripts["wl phy_rssi_ant"] = {0, "rssi[0] -40 rssi[1] -50\n"};
        sim::hgl::SetMac(1, "00:1A:2B:3C:4D:5E");
    }
    // No real stick is mounted, so the directory and file are made here, and the same text becomes
    // the reply to cat. A later call replaces both; mkdir then fails on the existing directory,
    // which does no harm.
    void Stick(const std::string& content) {
        mkdir(FactorySystem::TheSettings().mountPoint.c_str(), 0700);
        const std::string file = FactorySystem::TheSettings().mountPoint + "/wlan_test.txt";
        std::ofstream(file) << content;
        runner_.scripts["cat " + file] = {0, content};
    }
    // Reading takes the text off the line, so a second call returns only what was sent since.
    std::string Serial() { return serial_.Read(2000); }
};

// The run takes three codes: 0x40EE04FB shows the testing text and dispatches 0x40EA43BC, which
// checks the identity and reads the file, and 0x40EA44BB ends the run with the collected result.
// The test sends the later codes itself. The readings -40 and -50 pass because both are above the
// file's limit of -60.
TEST_F(WlanTest, PassingRunReportsSixLines) {
    Stick("ssid line key secretphrase ant_a -60 ant_b -60\n");
    EXPECT_EQ(Send(0x40EE04FB), 1);
    EXPECT_EQ(ResultText(), "WLAN:testing");
    EXPECT_TRUE(Made("RUQ_CustomDispatchFactoryCommand 1089094588")); // 0x40EA43BC
    EXPECT_EQ(Send(0x40EA43BC), 1);
    EXPECT_EQ(r_.Kind, 0);
    EXPECT_EQ(State().bIsFactoryWLANtest, 1);
    ASSERT_GE(runner_.commands.size(), 2u);
    EXPECT_EQ(runner_.commands[1], "mkdir -p " + FactorySystem::TheSettings().mountPoint +
                                       " && mount -t vfat /dev/sda " + FactorySystem::TheSettings().mountPoint);
    // The stick is already unmounted when 0x40EA43BC returns, so the rest of the run must not need
    // it.
    EXPECT_EQ(runner_.commands.back(), "umount " + FactorySystem::TheSettings().mountPoint);
    EXPECT_EQ(Send(0x40EA44BB), 1);
    EXPECT_EQ(ResultText(), "Check VID,PID:OK\nCheck MacAddress:OK\nAP Connect:OK\n"
                            "check RSSI: OK\n RSSI Main: -40 Sub: -50\nAP Disconnect:OK");
    EXPECT_EQ(uint32_t(r_.Value), 0xA0u);
    const std::string serial = Serial();
    // The serial text is not a copy of the screen text: lines end in CR LF, and the RSSI lines
    // differ in their spaces.
    EXPECT_EQ(serial, "WLAN:testing\r\nCheck VID,PID:OK\r\nCheck MacAddress:OK\r\nAP Connect:OK\r\n"
                      "check RSSI:OK\r\nRSSI Main: -40 Sub: -50\r\nAP Disconnect:OK\r\n");
    // The network key from the test file must not show up in the serial output.
    EXPECT_EQ(serial.find("secretphrase"), std::string::npos);
    EXPECT_EQ(Send(0x40EA44BB), 0); // no test runs any more
    EXPECT_EQ(r_.Kind, 0);
}

// The replies fail in four ways: a wrong last digit, a prefix without digits, no vendor and no
// device. The run ends at this check, so no test file is needed and each send adds one serial
// line.
TEST_F(WlanTest, IdentityComparesTheWholeValue) {
    for (const char* revinfo : {"vendorid 0x14e5 deviceid 0x4346", "vendorid 0x deviceid 0x4346",
                                "deviceid 0x4346 chipnum 0x1", "vendorid 0x14e4"}) {
        runner_.scripts["wl revinfo"] = {0, revinfo};
        EXPECT_EQ(Send(0x40EA43BC), 0) << revinfo;
        EXPECT_EQ(ResultText(), "Check VID,PID:NG\n") << revinfo;
    }
    EXPECT_EQ(Serial(), "Check VID,PID:NG\r\nCheck VID,PID:NG\r\nCheck VID,PID:NG\r\nCheck VID,PID:NG\r\n");
}

// A malformed file gives the same message as a missing one. The row without a file must stay
// first, because Stick() leaves its file in place for the rows that follow.
TEST_F(WlanTest, TestFileFaults) {
    // The table keeps only the c_str() pointer, so this string must outlive it. Its name of 33
    // characters is one more than an SSID may have.
    const std::string longName = "ssid " + std::string(33, 'n') + " key b ant_a -1 ant_b -1";
    struct Case {
        const char* content;
        bool found;
    } cases[] = {
        {nullptr, false},                                        // no stick holds the file
        {"ssid a key b ant_a -60 ssid c\n", true},              // a key twice, one missing
        {"ssid a key b ant_a -60\n", true},                      // three pairs
        {"ssid a key b ant_a -60x ant_b -60\n", true},          // not a whole number
        {"ssid a key b ant_a -200 ant_b -60\n", true},          // out of range
        {longName.c_str(), true},
    };
    for (const auto& c : cases) {
        if (c.content)
            Stick(c.content);
        // Cleared so that back() and the mount count below see this send only.
        runner_.commands.clear();
        EXPECT_EQ(Send(0x40EA43BC), 0);
        EXPECT_EQ(ResultText(), "File Not Found:wlan_test.txt\n");
        EXPECT_EQ(State().bIsFactoryWLANtest, 0);
        EXPECT_EQ(runner_.commands.back(), "umount " + FactorySystem::TheSettings().mountPoint);
        if (!c.content) { // every candidate tried: 28 mounts
            EXPECT_EQ(std::count_if(runner_.commands.begin(), runner_.commands.end(),
                                    [](const std::string& s) { return s.find("mount -t vfat") != s.npos; }),
                      28);
        }
    }
}

// 0x40EA44BB ends a run whatever the verdict, so each part starts a new one with 0x40EA43BC. In
// the first part -40 is well above the limit of -90, but one missing antenna is enough for NG.
TEST_F(WlanTest, RssiCountsOnlyParsedReadings) {
    Stick("ssid line key k ant_a -90 ant_b -90\n");
    ASSERT_EQ(Send(0x40EA43BC), 1);
    runner_.scripts["wl phy_rssi_ant"] = {0, "rssi[0] -40\n"}; // antenna 1 missing
    Send(0x40EA44BB);
    EXPECT_NE(ResultText().find("check RSSI: NG"), std::string::npos);
    ASSERT_EQ(Send(0x40EA43BC), 1);
    runner_.scripts["wl phy_rssi_ant"] = {0, "", false}; // does not start: NG even at -90
    Send(0x40EA44BB);
    EXPECT_NE(ResultText().find("check RSSI: NG\n RSSI Main: -90 Sub: -90"), std::string::npos);
    ASSERT_EQ(Send(0x40EA43BC), 1);
    Send(0x40EA45BA);
    // "AP Connect:NG" and its newline are 14 characters, so this also checks that nothing follows
    // the failed connection.
    EXPECT_EQ(ResultText().substr(ResultText().size() - 14), "AP Connect:NG\n");
}

// The limit is exclusive: 24001 passes and 24000 does not. A rate of 0 counts as no connection,
// not as a slow one.
TEST_F(FactoryTest, SpeedTestVerdicts) {
    struct Case {
        int32_t rate;
        const char* verdict;
    } cases[] = {{24001, "DLNA:OK"}, {24000, "DLNA:NG(Performance)"}, {1, "DLNA:NG(Performance)"},
                 {0, "DLNA:NG(Connection)"}};
    for (const auto& c : cases) {
        sim::bcm::SetHttpSpeed(c.rate);
        EXPECT_EQ(Send(0x40EE7F81), 1);
        EXPECT_EQ(ResultText(), c.verdict);
    }
    // A rate of 30000 would pass, so the connection verdict can only come from the failed read,
    // after which no speed test is started.
    sim::bcm::SetHttpSpeed(30000);
    sim::Fail("RUQ_PlatformMiscs_GetSpeedTestInfo", 1, 1);
    sim::ClearCalls();
    Send(0x40EE7F81);
    EXPECT_EQ(ResultText(), "DLNA:NG(Connection)");
    EXPECT_FALSE(Made("BCM_HTTP_Speed"));
}

// The lowest bit of the first byte marks a group address, so 01 and ff are refused there while 00
// passes. The status is 1 either way; the outcome shows in the serial text and in whether the
// write was made.
TEST_F(FactoryTest, MacAddressWriteTakesOnlyAUnicastAddress) {
    EnterFactoryMode();
    serial_.Read(2000); // the banner
    struct Case {
        std::string text;
        bool taken;
    } cases[] = {{"00:1a:2B:3c:4d:5e", true}, {"01:1a:2b:3c:4d:5e", false}, {"00:00:00:00:00:00", false},
                 {"ff:ff:ff:ff:ff:ff", false}, {"00:1a:2b:3c:4d", false},   {"00-1a-2b-3c-4d-5e", false},
                 {"00:1a:2b:3c:4d:5g", false}, {std::string(20, 'A'), false}, {"", false}};
    for (const auto& c : cases) {
        sim::ClearCalls();
        EXPECT_EQ(Send(0x40EA41BE, 0, c.text), 1);
        EXPECT_EQ(Made("HGL_LAN_SetMacAddr"), c.taken) << c.text;
        EXPECT_EQ(serial_.Read(2000), c.taken ? "The MAC address was changed OK to " + c.text + ".\r\n"
                                             : std::string("MAC address:NG\r\n"))
            << c.text;
    }
}

TEST_F(FactoryTest, DefaultWiredAddressKeepsGatewayAndWritesNothingAfterAFailedRead) {
    EnterFactoryMode();
    HGL_IF_CONFIG config{1, {{10, 0, 0, 5}, {255, 0, 0, 0}, {10, 0, 0, 1}, {8, 8, 8, 8}, {}}};
    HGL_LAN_SetIFConfig(0, &config);
    Send(0x40EE9F60);
    EXPECT_EQ(ResultText(), "Default MAC address/IP address writing");
    HGL_IF_CONFIG now{};
    HGL_LAN_GetIFState(0, &now);
    EXPECT_EQ(now.automatic, 0);
    EXPECT_EQ(now.addresses[0][0], 192);
    EXPECT_EQ(now.addresses[1][3], 0);
    EXPECT_EQ(now.addresses[2][0], 10);
    EXPECT_EQ(now.addresses[3][0], 8);
    // Without that state there is no gateway to keep, so nothing may be written, though the status
    // is still 1.
    sim::Fail("HGL_LAN_GetIFState", 1, 1);
    sim::ClearCalls();
    EXPECT_EQ(Send(0x40EE9F60), 1);
    EXPECT_FALSE(Made("HGL_LAN_SetIFConfig"));
}

// ---- System commands

TEST_F(FactoryTest, LedCyclesAndThreeDToggles) {
    // The cycle has three states, 11, 12 and 1; the fourth send shows the wrap.
    for (int i = 0; i < 4; ++i)
        Send(0x40EE3CC3);
    EXPECT_EQ(Calls("RUQ_Led_SetState"), (std::vector<std::string>{"RUQ_Led_SetState 11", "RUQ_Led_SetState 12",
                                                                    "RUQ_Led_SetState 1", "RUQ_Led_SetState 11"}));
    Send(0x40EE11EE);
    Send(0x40EE11EE);
    EXPECT_EQ(Calls("HGL_3DTV_Set"), (std::vector<std::string>{"HGL_3DTV_SetMode 2", "HGL_3DTV_SetOutput 1",
                                                                "HGL_3DTV_SetMode 1", "HGL_3DTV_SetOutput 0"}));
}

TEST_F(FactoryTest, ModelCodesAndTheBindingSelectTheirRow) {
    EnterFactoryMode();
    sim::ClearCalls();
    // The third byte is the model: 0x44 is 68, the value that property 18 holds afterwards.
    Send(0x40F244BB);
    EXPECT_EQ(Calls("BCM_SetModel"), std::vector<std::string>{"BCM_SetModel 0"});
    int32_t model = 0, configuration = 0;
    RUQ_GetCustomizedProperty(18, &model);
    RUQ_GetCustomizedProperty(19, &configuration);
    EXPECT_EQ(model, 68);
    EXPECT_EQ(configuration, 12);
    w_->SetTVModelID(0x53); // the last row
    RUQ_GetCustomizedProperty(18, &model);
    EXPECT_EQ(model, 83);
    // Property 18 held 83 just before, so reading 68 proves that the fallback row was written.
    w_->SetTVModelID(99); // no row: row 6
    RUQ_GetCustomizedProperty(18, &model);
    EXPECT_EQ(model, 68);
    EXPECT_EQ(FactorySystem::factorySetModelInformation(13), 0);
}

// The preset needs bit 0x02. A mask of 0x02 already has it and is not written; 0x01 becomes 0x01 |
// 0x02 = 0x03, which keeps the bit that was set.
TEST_F(FactoryTest, ParentalLockPresetsWriteTheMaskOnlyWhenNeeded) {
    EnterFactoryMode();
    HGL_SetParentalLocksMask(0x02);
    sim::ClearCalls();
    Send(0x40EE30CF);
    EXPECT_FALSE(Made("HGL_SetParentalLocksMask"));
    EXPECT_TRUE(Made("HGL_SetParentalLocksState 2"));
    HGL_SetParentalLocksMask(0x01);
    Send(0x40EE30CF);
    uint8_t mask = 0;
    HGL_GetParentalLocksMask(&mask);
    EXPECT_EQ(mask, 0x03);
    sim::ClearCalls();
    Send(0x40EE31CE);
    EXPECT_TRUE(Made("HGL_SetParentalLocksState 0"));
    EXPECT_TRUE(Made("HGL_SetUnratedContent 0"));
}

TEST_F(FactoryTest, SerialTestAndEraseMessage) {
    Send(0x00000111);
    // Each message is 13 characters plus CR LF, 15 bytes, so two make 30. The code is answered
    // before factory mode is entered.
    EXPECT_EQ(serial_.ReadExactly(30), "TEST MESSAGEA\r\nTEST MESSAGEB\r\n");
    EnterFactoryMode();
    Send(0x40EEFF00);
    EXPECT_EQ(ResultText(), "Silicon Image E2P CLEAR");
    EXPECT_EQ(r_.Class, &FactorySystem::LargeMessage::JqClass);
    EXPECT_TRUE(Made("SI_EraseNVRAM"));
    EXPECT_EQ(Send(0x40EA40BF), 1); // the dump prints failed reads as "-"
}

} // namespace
} // namespace factory_test
