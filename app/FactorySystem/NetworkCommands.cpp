// Production-line network tests: the wireless module test, the home-network speed test, the
// factory default wired address and the MAC address write. Each reports on screen and on the
// serial console.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Targets.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_record.h"
#include "platform/nexus/bcm_factory.h"
#include "platform/ruq/ruq_factory.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace FactorySystem {

namespace {

constexpr uint32_t kLong = 0xA0;  // shown at once for 10 s
constexpr uint32_t kShort = 0x30; // 3 s
constexpr size_t kMaxWord = 79;
constexpr size_t kMaxOutput = 4096;
constexpr int kRssiReadings = 10;

std::string TestFile() {
    return TheSettings().mountPoint + "/wlan_test.txt";
}

// The report text of the wireless test, always terminated within its 512 bytes.
void ReportSet(const char* text) {
    char* msg = State().msg_wlan;
    std::memset(msg, 0, sizeof State().msg_wlan);
    std::strncat(msg, text, sizeof State().msg_wlan - 1);
}
void ReportAppend(const char* text) {
    char* msg = State().msg_wlan;
    const size_t used = strnlen(msg, sizeof State().msg_wlan - 1);
    std::strncat(msg, text, sizeof State().msg_wlan - 1 - used);
}
void ShowReport(const Call& c) {
    SetResultDisplayMessage(&LargeMessage::JqClass, State().msg_wlan, kLong, c.result);
}

// Whitespace-separated words of a command's output; false when a word is longer than max.
bool Words(const std::string& text, std::vector<std::string>* words, size_t max = kMaxWord) {
    words->clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) {
            if (i - start > max)
                return false;
            words->emplace_back(text, start, i - start);
        }
    }
    return true;
}

bool StartsWith(const std::string& word, const char* prefix) {
    return word.rfind(prefix, 0) == 0;
}

// A whole decimal integer within [low, high].
bool Integer(const std::string& word, long low, long high, long* value) {
    if (word.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// ---- Identity of the wireless module

bool IdentityMatches() {
    std::string out;
    if (!Runner().Read("wl revinfo", &out, kMaxOutput)) {
        JqPrint("  popen failed\n");
        return false;
    }
    std::vector<std::string> w;
    if (!Words(out, &w) || w.size() < 4)
        return false;
    bool vendor = false, device = false;
    for (size_t pair = 0; pair < 2; ++pair) {
        const std::string& key = w[2 * pair];
        const std::string& value = w[2 * pair + 1];
        // The whole value, hex digits in either case: "0x" or an empty id does not pass.
        if (StartsWith(key, "vendorid"))
            vendor = strcasecmp(value.c_str(), "0x14e4") == 0;
        else if (StartsWith(key, "deviceid"))
            device = strcasecmp(value.c_str(), "0x4346") == 0;
        else
            return false;
    }
    return vendor && device;
}

bool BlankMac(const char* mac) {
    return mac[0] == 0 || strcasecmp(mac, "00:00:00:00:00:00") == 0 || strcasecmp(mac, "FF:FF:FF:FF:FF:FF") == 0;
}

// ---- The test stick

// Mounts the candidates in turn until one holds the test file; true with the stick mounted.
bool MountTestStick() {
    static const char* const kDisks[] = {"sda", "sdb", "sdc", "sdd"};
    const std::string& mount = TheSettings().mountPoint;
    for (int partition = 0; partition <= 6; ++partition)
        for (const char* disk : kDisks) {
            const std::string device = partition == 0 ? disk : disk + std::to_string(partition);
            if (Runner().Run("mkdir -p " + mount + " && mount -t vfat /dev/" + device + " " + mount) != 0) {
                JqPrint("failed to mount %s\n", device.c_str());
                continue;
            }
            Runner().Run("ls " + mount);
            if (FILE* f = std::fopen(TestFile().c_str(), "r")) {
                std::fclose(f);
                return true;
            }
            JqPrint("file not found\n");
            umount_wlan_usb();
        }
    if (FILE* f = std::fopen(TestFile().c_str(), "r")) {
        std::fclose(f);
        return true;
    }
    JqPrint("file not found\n");
    umount_wlan_usb();
    return false;
}

struct TestFileData {
    std::string ssid, key;
    long main = 0, sub = 0;
};

// The four pairs, each key once; the index of the first bad pair in *bad.
bool ParseTestFile(const std::string& text, TestFileData* d, int* bad) {
    std::vector<std::string> w;
    const bool bounded = Words(text, &w);
    bool seen[4] = {};
    for (int pair = 0; pair < 4; ++pair) {
        *bad = pair;
        if (!bounded || w.size() < size_t(2 * pair + 2))
            return false;
        const std::string& key = w[2 * pair];
        const std::string& value = w[2 * pair + 1];
        int which;
        if (StartsWith(key, "ssid") && value.size() <= 32)
            which = 0, d->ssid = value;
        else if (StartsWith(key, "key") && value.size() <= 64)
            which = 1, d->key = value;
        else if (StartsWith(key, "ant_a") && Integer(value, -127, 0, &d->main))
            which = 2;
        else if (StartsWith(key, "ant_b") && Integer(value, -127, 0, &d->sub))
            which = 3;
        else
            return false;
        if (seen[which])
            return false;
        seen[which] = true;
    }
    return true;
}

End FileFailure(const Call& c) {
    ReportSet("File Not Found:wlan_test.txt\n");
    SerialLine("File Not Found:wlan_test.txt\r\n");
    ShowReport(c);
    JqPrint("USB DATA READ FAILED\n");
    return End::Fail;
}

// ---- Commands

End StartWlanTest(const Call& c) {
    DispatchFollowUp(0x40EA43BC);
    SerialLine("WLAN:testing\r\n");
    SetResultDisplayMessage(&LargeMessage::JqClass, "WLAN:testing", 0, c.result);
    return End::Normal;
}

End WlanTest(const Call& c) {
    ReportSet("");
    JqPrint("======== CHECK VID,PID\n");
    JqPrint("%s -> [ENTER]\n", "check_WLAN_ID");
    if (!IdentityMatches()) {
        Sleep(1000);
        ReportSet("Check VID,PID:NG\n");
        ShowReport(c);
        SerialLine("Check VID,PID:NG\r\n");
        return End::Fail;
    }
    ReportSet("Check VID,PID:OK\n");
    SerialLine("Check VID,PID:OK\r\n");
    JqPrint("======== CHECK MAC ADDRESS\n");
    char mac[HGL_MAC_SIZE] = {};
    if (HGL_LAN_GetMacAddr(1, mac) != 0) {
        JqPrint("failed to Get MAC address\n");
        return End::Fail;
    }
    mac[HGL_MAC_SIZE - 1] = 0;
    if (BlankMac(mac)) {
        ReportAppend("Check MacAddress:NG\n");
        SerialLine("Check MacAddress:NG\r\n");
    } else {
        ReportAppend("Check MacAddress:OK\n");
        SerialLine("Check MacAddress:OK\r\n");
    }
    if (!MountTestStick())
        return FileFailure(c);
    JqPrint("file found\n");
    JqPrint("%s -> [ENTER]\n", "get_wlan_testdat");
    std::string text;
    if (!Runner().Read("cat " + TestFile(), &text, kMaxOutput)) {
        JqPrint("popen failed\n");
        umount_wlan_usb();
        return FileFailure(c);
    }
    TestFileData d;
    int bad = 0;
    if (!ParseTestFile(text, &d, &bad)) {
        JqPrint("File format error %d\n", bad);
        umount_wlan_usb();
        return FileFailure(c);
    }
    umount_wlan_usb();
    State().rssi_main_th = int16_t(d.main);
    State().rssi_sub_th = int16_t(d.sub);
    JqPrint("USB DATA READ OK\n");
    // Never the key phrase.
    JqPrint("ssid %s ant_a %d ant_b %d\n", d.ssid.c_str(), int(d.main), int(d.sub));
    JqPrint("======== CHECK AP CONNECT\n");
    HGL_WLAN_JOIN join{};
    std::memcpy(join.ssid, d.ssid.data(), d.ssid.size());
    std::memcpy(join.key, d.key.data(), d.key.size());
    join.keyLength = uint8_t(d.key.size());
    join.security = 4;
    join.flag = 0;
    HGL_WLAN_QuitNetwork();
    HGL_WLAN_JoinNetwork(&join);
    State().bIsFactoryWLANtest = 1;
    return End::Unrecorded;
}

// One "wl phy_rssi_ant" reading: both antennas' values, or false.
bool RssiReading(long* a0, long* a1, bool* started) {
    std::string out;
    *started = Runner().Read("wl phy_rssi_ant", &out, kMaxOutput);
    if (!*started)
        return false;
    std::vector<std::string> w;
    Words(out, &w, SIZE_MAX);
    bool have0 = false, have1 = false;
    for (size_t i = 0; i + 1 < w.size() && !(have0 && have1); ++i) {
        if (w[i].size() > kMaxWord)
            continue;
        if (w[i].find("rssi[0]") != std::string::npos)
            have0 = Integer(w[i + 1], INT16_MIN, INT16_MAX, a0);
        else if (w[i].find("rssi[1]") != std::string::npos)
            have1 = Integer(w[i + 1], INT16_MIN, INT16_MAX, a1);
    }
    return have0 && have1;
}

End WlanConnected(const Call& c) {
    InterpreterState& s = State();
    if (!s.bIsFactoryWLANtest)
        return End::Fail;
    SerialLine("AP Connect:OK\r\n");
    ReportAppend("AP Connect:OK\n");
    JqPrint("======== CHECK RSSI\n");
    JqPrint("%s -> [ENTER]\n", "get_wl_WLAN_RSSI");
    // Only readings in which both values parsed count; any reading that failed is NG.
    long sum0 = 0, sum1 = 0;
    int good = 0;
    bool failed = false;
    for (int i = 0; i < kRssiReadings; ++i) {
        long a0 = 0, a1 = 0;
        bool started = false;
        if (RssiReading(&a0, &a1, &started)) {
            sum0 += a0, sum1 += a1, ++good;
            continue;
        }
        failed = true;
        if (!started) {
            JqPrint("  popen failed\n");
            break;
        }
    }
    const int main = good ? int(sum0 / good) : -90, sub = good ? int(sum1 / good) : -90;
    JqPrint("Antenna[0]= %d dbm Antenna[1]= %d dbm \n", main, sub);
    const bool ng = failed || main < s.rssi_main_th || sub < s.rssi_sub_th;
    char line[96];
    std::snprintf(line, sizeof line, "check RSSI: %s\n RSSI Main: %d Sub: %d\n", ng ? "NG" : "OK", main, sub);
    ReportAppend(line);
    std::snprintf(line, sizeof line, "check RSSI:%s\r\nRSSI Main: %d Sub: %d\r\n", ng ? "NG" : "OK", main, sub);
    SerialLine(line);
    JqPrint("======== CHECK AP DISCONNECT\n");
    if (HGL_WLAN_QuitNetwork() == 0) {
        ReportAppend("AP Disconnect:OK");
        SerialLine("AP Disconnect:OK\r\n");
    } else {
        ReportAppend("AP Disconnect:NG");
        SerialLine("AP Disconnect:NG\r\n");
    }
    ShowReport(c);
    s.bIsFactoryWLANtest = 0;
    return End::Normal;
}

End WlanNotConnected(const Call& c) {
    if (!State().bIsFactoryWLANtest)
        return End::Fail;
    ReportAppend("AP Connect:NG\n");
    SerialLine("AP Connect:NG\r\n");
    ShowReport(c);
    State().bIsFactoryWLANtest = 0;
    return End::Normal;
}

End StartSpeedTest(const Call& c) {
    DispatchFollowUp(0x40EE7F81);
    SetResultDisplayMessage(&LargeMessage::JqClass, "DLNA:testing", kShort, c.result);
    return End::Normal;
}

End SpeedTest(const Call& c) {
    BCM_Set_http_timeout(2);
    int32_t a = 0, b = 0, third = 0;
    int32_t rate = 0;
    if (RUQ_PlatformMiscs_GetSpeedTestInfo(&a, &b, &third) == 0)
        rate = BCM_HTTP_Speed(TheSettings().testHost.c_str(), "test/mirel_speed_test.dat", third);
    BCM_Set_http_timeout(30);
    JqPrint("============================ SPEED KB SEC %d\n", int(rate));
    const char* verdict = rate > 24000 ? "DLNA:OK" : rate > 0 ? "DLNA:NG(Performance)" : "DLNA:NG(Connection)";
    SetResultDisplayMessage(&LargeMessage::JqClass, verdict, kShort, c.result);
    return End::Normal;
}

// A failed read writes nothing: the record would otherwise carry garbage gateway and servers.
End DefaultWiredAddress(const Call& c) {
    SetResultDisplayMessage(&LargeMessage::JqClass, "Default MAC address/IP address writing", kShort, c.result);
    HGL_IF_CONFIG config{};
    if (HGL_LAN_GetIFState(0, &config) != 0) {
        JqPrint("failed HGL_LAN_GetIFConfig\n");
        return End::Normal;
    }
    config.automatic = 0;
    std::memcpy(config.addresses[0], TheSettings().defaultAddress, 4);
    const uint8_t mask[4] = {255, 255, 255, 0};
    std::memcpy(config.addresses[1], mask, 4);
    if (HGL_LAN_SetIFConfig(0, &config) != 0)
        JqPrint("failed HGL_LAN_SetIFConfig\n");
    return End::Normal;
}

End MacAddress(const Call& c) {
    char text[sizeof c.record->Text + 1] = {};
    std::memcpy(text, c.record->Text, strnlen(c.record->Text, sizeof c.record->Text));
    JqPrint("+++++++++ %s ++++++++++\n", text);
    if (!ValidMacAddress(text, sizeof text)) {
        JqPrint("refused MAC address\n");
        SerialLine("MAC address:NG\r\n");
        return End::Normal;
    }
    if (HGL_LAN_SetMacAddr(0, text) != 0) {
        JqPrint("failed to set MAC address\n");
        return End::Normal;
    }
    char line[80];
    std::snprintf(line, sizeof line, "The MAC address was changed OK to %s.\r\n", text);
    SerialLine(line);
    return End::Normal;
}

constexpr uint8_t F = NEEDS_FACTORY_MODE;

constexpr Command kCommands[] = {
    {0x40EE04FB, 0x40EE04FB, 0, StartWlanTest},
    {0x40EA43BC, 0x40EA43BC, 0, WlanTest},
    {0x40EA44BB, 0x40EA44BB, 0, WlanConnected},
    {0x40EA45BA, 0x40EA45BA, 0, WlanNotConnected},
    {0x40EE7F80, 0x40EE7F80, 0, StartSpeedTest},
    {0x40EE7F81, 0x40EE7F81, 0, SpeedTest},
    // The two writes change the set's own network identity: only on the production line.
    {0x40EE9F60, 0x40EE9F60, F, DefaultWiredAddress},
    {0x40EA41BE, 0x40EA41BE, F, MacAddress},
};

} // namespace

int umount_wlan_usb() {
    if (Runner().Run("umount " + TheSettings().mountPoint) == 0) {
        JqPrint("umount success\n");
        return 0;
    }
    JqPrint("umount fail\n");
    return 2;
}

bool ValidMacAddress(const char* text, size_t size) {
    if (!text || strnlen(text, size) != 17)
        return false;
    uint8_t bytes[6];
    for (int i = 0; i < 6; ++i) {
        const char* p = text + 3 * i;
        if (!std::isxdigit(static_cast<unsigned char>(p[0])) || !std::isxdigit(static_cast<unsigned char>(p[1])))
            return false;
        if (i < 5 && p[2] != ':')
            return false;
        bytes[i] = uint8_t(std::strtoul(std::string(p, 2).c_str(), nullptr, 16));
    }
    bool zero = true, ones = true;
    for (uint8_t b : bytes)
        zero = zero && b == 0, ones = ones && b == 0xFF;
    return !zero && !ones && (bytes[0] & 1) == 0;
}

std::span<const Command> NetworkCommands() {
    return kCommands;
}

} // namespace FactorySystem
