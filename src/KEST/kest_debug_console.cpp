// The debug console: text commands from the board's debug console poke drivers,
// configuration-manager properties and library operations, and the bbs command starts the
// outside debug tuning server.
#include "src/KEST/kest_debug_console.h"

#include <dlfcn.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "os/NoltCore.h"
#include "platform/nexus/nexus_display.h"
#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"

extern "C" {
uint32_t g_tuzkDbg = 0;
}

namespace {

constexpr AAL_ACTION kWindowSetDeinterlace = 0x0600000C;
constexpr AAL_ACTION kWindowSetAnr = 0x06000014;
constexpr AAL_ACTION kWindowSetDnr = 0x06000016;
constexpr AAL_ACTION kDispSetGraphicsEnable = 0x07000002;
constexpr AAL_ACTION kDispSetSpreadSpectrum = 0x0700000C;
constexpr AAL_ACTION kDispSetSpreadSpectrumParam = 0x0700000D;
constexpr AAL_ACTION kHdmiGetRgbRange = 0x0E00000A;

constexpr uint32_t kMuteOutputs = 0x38; // speakers, line out, S/PDIF
constexpr uint32_t kMuteFlags = 3;
constexpr long kLastWindow = 2;         // WINDOW0 to WINDOW2: the shifts stay in range
constexpr int kFirstHdmiSource = 15;    // source id of HDMI port 0
constexpr unsigned kLastDemoOffset = 16;
constexpr unsigned kLastCm3dOffset = 5;
constexpr size_t kWordMax = 127;        // a word of the line is cut to this many characters
constexpr size_t kMaxWords = 8;

// ---- The command line in words: bounded, and a missing or malformed number takes its default.
class Words {
public:
    explicit Words(const char* line) {
        const char* p = line;
        while (count_ < kMaxWords) {
            while (*p && std::isspace(static_cast<unsigned char>(*p)))
                ++p;
            if (!*p)
                break;
            const char* start = p;
            while (*p && !std::isspace(static_cast<unsigned char>(*p)))
                ++p;
            const size_t n = static_cast<size_t>(p - start);
            words_[count_++].assign(start, n < kWordMax ? n : kWordMax);
        }
    }
    // Word i (0 is the command word); empty when the line has no such word.
    const std::string& Word(size_t i) const { return i < count_ ? words_[i] : kEmpty; }
    bool Has(size_t i) const { return i < count_; }
    long Number(size_t i, long fallback = 0, int base = 10) const {
        if (!Has(i))
            return fallback;
        const char* s = words_[i].c_str();
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(s, &end, base);
        return end == s || errno == ERANGE ? fallback : v;
    }

private:
    static inline const std::string kEmpty;
    std::string words_[kMaxWords];
    size_t count_ = 0;
};

// The library block while a command reads it; `lock` also takes the interface mutex for the
// commands that write or read path fields directly.
class Block {
public:
    explicit Block(bool lock) {
        if (lock)
            call_.Lock();
        else
            call_.Initialised();
    }
    KEST_CONTEXT* operator->() const { return call_.Block(); }
    explicit operator bool() const { return call_.Result() == KEST_SUCCESS && call_.Block(); }
    KEST_PATH* Path(uint32_t p) const { return call_.PathRecord(p); }

private:
    KestCall call_;
};

uint32_t AudioPathIndex() {
    Block b(false);
    if (!b)
        return KEST_MAIN_PATH;
    return (b.Path(KEST_MAIN_PATH)->destinationMask & KEST_DEST_AUDIO_MASK) ? KEST_MAIN_PATH : KEST_PIP_PATH;
}

// Window n as destination bits; false (with a message) for a window that does not exist.
bool WindowBits(long n, uint32_t* bits) {
    if (n < 0 || n > kLastWindow) {
        std::printf("window %ld out of range [0, %ld]\n", n, kLastWindow);
        return false;
    }
    *bits = 1u << n;
    return true;
}

uint32_t Flag(long v) { return v != 0 ? 1 : 0; }

// ---- Commands

void TuzkDbg(const Words& w) {
    struct Level {
        const char* word;
        uint32_t set;   // replaces the mask when `replace`
        bool replace;
    };
    static const Level kLevels[] = {
        {"none", 0, true},       {"all", 0xFFFFFFFF, true}, {"always", 0x01, false}, {"warn", 0x02, false},
        {"info", 0x04, false},   {"trace", 0x08, false},    {"libtune", 0x20, false}, {"api", 0x10, false},
    };
    const uint32_t old = g_tuzkDbg;
    const std::string& level = w.Word(1);
    for (const Level& l : kLevels) {
        if (level.compare(0, std::strlen(l.word), l.word) != 0)
            continue;
        g_tuzkDbg = l.replace ? l.set : (g_tuzkDbg | l.set);
        break;
    }
    std::printf("g_tuzkDbg = 0x%08lX -> 0x%08lX\n", static_cast<unsigned long>(old),
                static_cast<unsigned long>(g_tuzkDbg));
}

void VideoBlank(const Words& w) {
    uint32_t bits;
    if (WindowBits(w.Number(1), &bits))
        aal::Action(AAL_ACTION_WINDOW_SET_MUTE_ALIAS, bits, w.Number(2));
}

void AudioMute(const Words& w) {
    const KEST_RESULT rc = KEST_MuteAudio(AudioPathIndex(), kMuteOutputs, kMuteFlags, static_cast<uint32_t>(w.Number(1)));
    std::printf("ret: %d\n", rc);
}

void ApplyProp(const Words& w) {
    const long p = w.Number(1);
    if (p != KEST_MAIN_PATH && p != KEST_PIP_PATH)
        return;
    Block b(true);
    if (!b)
        return;
    KEST_PATH* path = b.Path(static_cast<uint32_t>(p));
    if (path->destinationMask & KEST_DEST_AUDIO_MASK)
        std::printf("%s applied audio props\n",
                    TUZK_ApplyPathAudioProperties(path) == 0 ? "Successfully" : "Unsuccessfully");
    if (path->destinationMask & KEST_DEST_VIDEO_MASK)
        std::printf("%s applied video props\n",
                    TUZK_ApplyPathVideoProperties(path) == 0 ? "Successfully" : "Unsuccessfully");
}

void Recm3d(const Words& w) {
    const auto preset = static_cast<int32_t>(w.Number(1));
    Block b(true);
    if (b)
        TUZK_ResetPathPrismtune(b.Path(KEST_MAIN_PATH), static_cast<uint32_t>(preset));
    std::printf(" USER_KEST_VIDEO_RESET_PRISM_TUNE, preset = [%d]\n", preset);
}

void Volume(const Words&) {}

void SetSs(const Words& w) {
    aal::Action(kDispSetSpreadSpectrum, 1);
    aal::Action(kDispSetSpreadSpectrumParam, w.Number(1), w.Number(2));
}

void TurnSs(const Words& w) { aal::Action(kDispSetSpreadSpectrum, w.Number(1)); }

void SetApid(const Words& w) {
    const long pid = w.Number(1);
    std::printf("Set Audio PID: 0x%x\n", static_cast<unsigned>(pid));
    std::printf("returns: %d\n", aal::Action(AAL_ACTION_PID_SET_AUDIO_PID, pid, nullptr));
}

std::atomic<bool> gServerStarted{false};

// Nobody joins the server thread: it lets go of itself when the server returns.
void* BbsThread(void* argument) {
    tuzk_bti_bbs_thread(argument);
    NoltCore_ThreadDestroy(nullptr);
    return nullptr;
}

void Bbs(const Words&) {
    // One server per process; a failed start may be tried again.
    bool expected = false;
    if (!gServerStarted.compare_exchange_strong(expected, true)) {
        std::printf("BBS already running!");
        return;
    }
    if (!NoltCore_ThreadCreateNamed("BBS", BbsThread, nullptr, 40)) {
        gServerStarted = false;
        std::printf("bbs server thread start failed, bbs server not installed");
    }
}

void Spr(const Words& w) {
    uint32_t bits;
    if (WindowBits(w.Number(1), &bits))
        aal::Action(AAL_ACTION_WINDOW_RESUME_SOURCE, bits);
}

void Swap(const Words&) { KEST_Swap(0); }

void StatDump(const Words&) {
    const uint32_t cap = NoltCore_ReadReg32(0x3600A0);
    std::printf("CAP_0_STATUS: 0x%x\n", cap);
    std::printf("BUSY: 0x%x\n", cap >> 31);
    std::printf("CUR_CAP_LINE: 0x%x\n", cap & 0x7FF);
    const uint32_t mfd = NoltCore_ReadReg32(0x300058);
    std::printf("MFD_0_FEED_STATUS: 0x%x\n", mfd);
    std::printf("LAST_LINE: 0x%x\n", (mfd >> 29) & 1);
    std::printf("LINE_COUNT: 0x%x\n", mfd & 0x1FFF);
}

void ForcePend(const Words&) { std::printf("ret: %d\n", aal::Action(AAL_ACTION_WINDOW_FORCE_PENDING, 1)); }

void Tune(const Words&) {
    std::printf("Force re apply static table");
    tuzk_libtune_ForceFullRetune();
    tuzk_libtune_Tune(-1, 0, 0);
    std::printf("Force re apply static table, done");
}

void DbVersion(const Words&) {
    static const char* const kLabels[6] = {"CreateTime: %s\n", "User: %s\n", "DB_Version: %s\n",
                                           "DB_File: %s\n",    "MD5: %s\n",  "Comment: %s\n"};
    const std::string rule(34, '=');
    std::printf("Print DB version");
    std::printf("%s\n", rule.c_str());
    const char* strings[6] = {"", "", "", "", "", ""};
    tuzk_libtune_GetVersion(strings);
    for (int i = 0; i < 6; ++i)
        std::printf(kLabels[i], strings[i] ? strings[i] : "");
    std::printf("%s\n", rule.c_str());
    std::printf("Print DB version done");
}

void SetMainProperty(int32_t id, int32_t value, bool apply) {
    Block b(true);
    if (!b)
        return;
    if (apply)
        TUZK_ApplyPathProperty(b.Path(KEST_MAIN_PATH), id, value);
    else
        TUZK_SetPathProperty(b.Path(KEST_MAIN_PATH), id, value);
}

void Pq(const Words& w) {
    const long v = w.Number(1);
    std::printf("set PQ debug %s\n", v ? "TRUE" : "FALSE");
    SetMainProperty(52, static_cast<int32_t>(v), false);
}

void Dnr(const Words& w) {
    const long v = w.Number(1);
    std::printf("Setting DNR: %d\n", static_cast<int>(v));
    std::printf("ret: %d\n", aal::Action(kWindowSetDnr, 1, Flag(v), 0, v));
}

void Anr(const Words& w) {
    const long v = w.Number(1);
    std::printf("Setting ANR: %d\n", static_cast<int>(v));
    std::printf("ret: %d\n", aal::Action(kWindowSetAnr, 1, Flag(v), 0, v));
}

void Mad(const Words& w) {
    const long v = w.Number(1);
    std::printf("Turning MAD %s\n", v ? "ON" : "OFF");
    std::printf("ret: %d\n", aal::Action(kWindowSetDeinterlace, 1, Flag(v), 0));
}

void VDelay(const Words&) {
    uint32_t delay = 0;
    aal::Action(AAL_ACTION_WINDOW_GET_STATUS, 1, &delay);
    std::printf("Current Video Delay: %d\n", static_cast<int>(delay));
}

void VFreeze(const Words& w) {
    const long v = w.Number(1);
    Block b(true);
    if (!b)
        return;
    KEST_PATH* path = b.Path(KEST_MAIN_PATH);
    std::printf("Before Video freeze: %d\n", static_cast<int>(path->frozen));
    kest_freeze_video(path, Flag(v));
    std::printf("Current Video freeze: %d\n", static_cast<int>(v));
}

bool IsOn(const std::string& word) {
    return word.size() == 2 && std::tolower(static_cast<unsigned char>(word[0])) == 'o' &&
           std::tolower(static_cast<unsigned char>(word[1])) == 'n';
}

void GrEnable(const Words& w) {
    if (!w.Has(1))
        std::printf("Need on or off for graphics enable");
    aal::Action(kDispSetGraphicsEnable, IsOn(w.Word(1)) ? 1 : 0);
}

void Filter(const Words& w) {
    const long v = w.Number(1, 0x111111, 16);
    std::printf("Apply KOVA_PROP_VIDEO_COLOR_TEMP_RGB_FILTER=[0X%X]\n", static_cast<unsigned>(v));
    SetMainProperty(64, static_cast<int32_t>(v), false);
}

std::atomic<int32_t> gGameToggle{1};

void Game(const Words&) {
    std::printf("Apply Game Mode");
    const int32_t toggle = gGameToggle.load();
    SetMainProperty(90, toggle, true);
    gGameToggle = toggle == 0 ? 1 : 0;
}

void ColTmp(const Words& w) {
    SetMainProperty(static_cast<int32_t>(131 + w.Number(1)), static_cast<int32_t>(w.Number(2)), true);
}

void Demo(const Words& w) {
    const auto i = static_cast<unsigned long>(w.Number(1));
    if (i > kLastDemoOffset) {
        std::printf("\n wrong prop param, it should in [0, %d]\n", kLastDemoOffset);
        return;
    }
    SetMainProperty(static_cast<int32_t>(105 + i), static_cast<int32_t>(w.Number(2)), false);
}

void Cm3d(const Words& w) {
    const auto i = static_cast<unsigned long>(w.Number(1));
    const long v = w.Number(2, 0, 16);
    std::printf("\n cm3d prop offset = %d, value = 0x%x\n", static_cast<int>(i), static_cast<unsigned>(v));
    if (i > kLastCm3dOffset) {
        std::printf("\n wrong prop param, it should in [0, %d]\n", kLastCm3dOffset);
        return;
    }
    SetMainProperty(static_cast<int32_t>(70 + i), static_cast<int32_t>(v), false);
}

void Ui(const Words& w) {
    const auto path = static_cast<int32_t>(w.Number(1));
    const auto preset = static_cast<int32_t>(w.Number(2));
    const auto frc = static_cast<int32_t>(w.Number(3));
    std::printf("\n Dump Current UI Control, path=[%d] showPreset=[%d] showFRC=[%d]\n", path, preset, frc);
    TUZK_Dump_Tuning_Data(path, preset, frc);
}

void RgbRange(const Words& w) {
    const long port = w.Number(1);
    uint32_t range = 0;
    aal::Action(kHdmiGetRgbRange, kFirstHdmiSource + port, &range);
    std::printf("Get RGB Range [port: %d ] = %d\n", static_cast<int>(port), static_cast<int>(range));
}

void DcrDebug(const Words& w) {
    if (!w.Has(1))
        std::printf("Need on or off for DCR debug enable");
}

void PanelSize(int32_t* width, int32_t* height) {
    int32_t size = 2;
    RUQ_GetCustomizedProperty(107, &size);
    *width = size == 0 ? 720 : size == 1 ? 1280 : 1920;
    *height = size == 0 ? 480 : size == 1 ? 720 : 1080;
}

void SetWin(const Words& w) {
    const int32_t a = static_cast<int32_t>(static_cast<unsigned long>(w.Number(1)) % 256);
    const int32_t b = static_cast<int32_t>(static_cast<unsigned long>(w.Number(2)) % 256);
    int32_t width, height;
    PanelSize(&width, &height);
    // Margins that leave no picture would wrap the 16-bit sizes.
    if (2 * a >= width || 2 * b >= height) {
        std::printf("setwin: margins %d, %d leave no picture on %d x %d\n", a, b, width, height);
        return;
    }
    Block block(true);
    if (!block)
        return;
    RUQ_OUTPUT_CONFIG& slot = block->outputSlot[0];
    slot.x = static_cast<uint16_t>(a);
    slot.y = static_cast<uint16_t>(b);
    slot.width = static_cast<uint16_t>(width - 2 * a);
    slot.height = static_cast<uint16_t>(height - 2 * b);
    TUZK_ApplyPathProperty(block.Path(KEST_MAIN_PATH), 87, -1);
    auto display = static_cast<NEXUS_DisplayHandle>(hDisp);
    NEXUS_GraphicsSettings g{};
    NEXUS_Display_GetGraphicsSettings(display, &g);
    g.position = NEXUS_Rect{static_cast<int16_t>(a), static_cast<int16_t>(b), slot.width, slot.height};
    NEXUS_Display_SetGraphicsSettings(display, &g);
}

void GetWin(const Words&) {
    {
        Block block(true);
        if (!block)
            return;
        const RUQ_OUTPUT_CONFIG& slot = block->outputSlot[0];
        std::printf("video: Top = %d, Left = %d, Height = %d, Width = %d\n", slot.y, slot.x, slot.height, slot.width);
    }
    NEXUS_GraphicsSettings g{};
    NEXUS_Display_GetGraphicsSettings(static_cast<NEXUS_DisplayHandle>(hDisp), &g);
    std::printf("graphic position: Top = %d, Left = %d, Height = %d, Width = %d\n", g.position.y, g.position.x,
                g.position.height, g.position.width);
    std::printf("graphic clip: Top = %d, Left = %d, Height = %d, Width = %d\n", g.clip.y, g.clip.x, g.clip.height,
                g.clip.width);
}

struct Command {
    const char* name;
    void (*run)(const Words& words);
};

// Tried in this order; a line matches the first command whose whole name begins it.
const Command kCommands[] = {
    {"tuzkdbg", TuzkDbg},   {"videoblank", VideoBlank}, {"audiomute", AudioMute}, {"applyprop", ApplyProp},
    {"recm3d", Recm3d},     {"volume", Volume},         {"set_ss", SetSs},        {"turn_ss", TurnSs},
    {"setapid", SetApid},   {"bbs", Bbs},               {"spr", Spr},             {"swap", Swap},
    {"statdump", StatDump}, {"forcepend", ForcePend},   {"tune", Tune},           {"dbversion", DbVersion},
    {"pq", Pq},             {"dnr", Dnr},               {"anr", Anr},             {"mad", Mad},
    {"vdelay", VDelay},     {"vfreeze", VFreeze},       {"grenable", GrEnable},   {"filter", Filter},
    {"game", Game},         {"coltmp", ColTmp},         {"demo", Demo},           {"cm3d", Cm3d},
    {"ui", Ui},             {"rgbrange", RgbRange},     {"dcrdebug", DcrDebug},   {"setwin", SetWin},
    {"getwin", GetWin},
};

constexpr size_t kPathMax = PATH_MAX;
std::mutex gServerPathMutex;
std::string gServerPath; // empty: the default

std::string LibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&KEST_SetDebugServerPath), &info) || !info.dli_fname)
        return {};
    std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string{} : file.substr(0, slash);
}

} // namespace

std::string kest_debug_server_path() {
    {
        std::lock_guard<std::mutex> g(gServerPathMutex);
        if (!gServerPath.empty())
            return gServerPath;
    }
    const std::string folder = LibraryFolder();
    // A library found by a relative name has no folder to trust: nothing is loaded then.
    if (folder.empty() || folder[0] != '/')
        return {};
    return folder + "/libBBSServer.so.1";
}

extern "C" {

KEST_RESULT KEST_SetDebugServerPath(const char* path) {
    if (path && (path[0] != '/' || std::strlen(path) >= kPathMax))
        return KEST_ERR_INVALID_MODE;
    std::lock_guard<std::mutex> g(gServerPathMutex);
    gServerPath = path ? path : "";
    return KEST_SUCCESS;
}

int KESTDebugCallback(uintptr_t, uintptr_t, char* line) {
    if (!line)
        return 1;
    for (const Command& c : kCommands) {
        if (std::strncmp(line, c.name, std::strlen(c.name)) != 0)
            continue;
        c.run(Words(line));
        std::fflush(stdout);
        line[0] = '\0';
        return 0;
    }
    return 1;
}

void* tuzk_bti_bbs_thread(void*) {
    using ServerMainFn = int (*)(void);
    using SetCallbackFn = void (*)(void* (*)(void));
    std::printf("Opening libBBSServer.so.1");
    const std::string path = kest_debug_server_path();
    // Only an absolute path: a bare name would let the loader's search path pick the code.
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (!library) {
        std::printf("Load bbs server failed, rc is %d; bbs server will not function correctly\n", -1);
        std::fflush(stdout);
        return nullptr;
    }
    auto serverMain = reinterpret_cast<ServerMainFn>(dlsym(library, "ServerMain"));
    if (auto setCallback = reinterpret_cast<SetCallbackFn>(dlsym(library, "LibBBS_SetInterfaceCallback")))
        setCallback(tuzk_libtune_GetInterfaceHandles);
    std::printf("Calling ServerMain");
    std::fflush(stdout);
    if (serverMain)
        serverMain();
    return nullptr;
}

} // extern "C"
