/*
 * Connects the Wrapper's CEC properties to the HDMI-CEC controller and starts, stops and tracks
 * the embedded applications. Property getters ask the device or the store again and refresh the
 * cached field; setters write the field first and then pass the value on. SendLaunch packs a
 * launch into a record that leaves, like the terminate requests, as an asynchronous event through
 * Report. RefreshActiveAppStatus copies the running applications into AllActiveAppStatus, and the
 * queries about active applications read that copy, so their answers are as old as the last
 * refresh. EnterAppCriticalSection quiets timers and threads, and ExitAppCriticalSection starts
 * several of them again.
 */
#include "app/Resources/SimpleFileReader.h"
#include "app/SkinBin/Wrapper.h"
#include "app/utility_lumisense/utility_lumisense.h"
#include "platform/hgl/hgl_apps.h"
#include "platform/nexus/bkni.h"
#include "platform/nusk/nusk.h"

#include <cstring>
#include <string>

namespace SkinBin {

namespace {

// Folds a nonzero value to 1, so 2 and -1 both reach the middleware as 1.
int32_t Flag(int32_t v) {
    return v != 0 ? 1 : 0;
}

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

// Events without data go out with a null payload and size 0; the result of NUSK is handed back
// unchanged.
int32_t Report(int32_t code, const void* payload = nullptr, uint32_t size = 0) {
    return NUSK_ReportAsyncEvent(1, code, payload, size);
}

// The command texts of the Flash applications 0 to 10.
constexpr const char* kFlashApps[] = {"demo",        "netflix",    "vudu",    "flingo",
                                      "cinemanow",   "pandora",    "napster", "cinemanow",
                                      "blockbuster", "ytleanback", "skype"};
// Eleven texts, so 0 to 10 are valid here; indices 4 and 7 share the same command.
constexpr int32_t kFlashAppCount = int32_t(sizeof kFlashApps / sizeof kFlashApps[0]);
// The demo content per series type and language.
constexpr const char* kDemoModels[] = {"KR240", "KR260", "KR330", "KR820"};
constexpr const char* kDemoLanguages[] = {"en", "fr", "sp"};
// Each series takes a block of ten indices with the language in the last digit, so the last one is
// series 3, language 2: kFirstDemoIndex + 32. LaunchFlashApp takes the language from index % 10,
// which fits these blocks as long as kFirstDemoIndex is a multiple of ten.
constexpr int32_t kLastDemoIndex = Wrapper::kFirstDemoIndex + 10 * 3 + 2;

} // namespace

// Reports what these members hold to the collector. Three objects are embedded and marked by
// address, while the timer is held by pointer.
void Wrapper::MarkApps() {
    JqMarkObject(&HdmiCec);
    JqMarkObject(&AllActiveAppStatus);
    JqMarkObject(&SystemInfoData);
    JqMarkObject(AutoDemoTimer);
}

// ---- HDMI-CEC

int32_t Wrapper::OnGetEnableMIREL() {
    EnableMIREL = HdmiCec.GetHdmiCecStatus();
    return EnableMIREL;
}

void Wrapper::OnSetEnableMIREL(int32_t value) {
    EnableMIREL = value;
    // Any nonzero value switches control on, but discovery below starts for exactly 1.
    HdmiCec.SetHdmiCecStatus(value != 0);
    // Turning control off keeps the device list as it was.
    if (value == 1)
        HdmiCec.StartDiscovery();
}

int32_t Wrapper::OnGetSpeakerPreference() {
    SpeakerPreference = HdmiCec.GetHdmiCecAudioControl();
    return SpeakerPreference;
}

void Wrapper::OnSetSpeakerPreference(int32_t value) {
    SpeakerPreference = value;
    // Audio control first, then the audio return channel with the same flag.
    HdmiCec.SetHdmiCecAudioControl(value != 0);
    HdmiCec.SetCecArcReq(value != 0);
}

int32_t Wrapper::OnGetQuickSpeakerPreference() {
    QuickSpeakerPreference = HdmiCec.GetQuickCecAudioStatus();
    return QuickSpeakerPreference;
}

void Wrapper::OnSetQuickSpeakerPreference(int32_t value) {
    QuickSpeakerPreference = value;
    HdmiCec.SetQuickHdmiCecAudioControl(value != 0);
    HdmiCec.SetQuickCecArcReq(value != 0);
}

int32_t Wrapper::OnGetAmplifierMute() {
    AmplifierMute = Flag(MwGet(0, HGL_HdmiCec_Get, HGL_CEC_CNTL_AUDIO_MUTE));
    return AmplifierMute;
}

void Wrapper::OnSetAmplifierMute(int32_t value) {
    AmplifierMute = value;
    // The device gets 0 or 1 while the field keeps the raw value until the next read.
    HGL_HdmiCec_Set(HGL_CEC_CNTL_AUDIO_MUTE, Flag(value));
}

int32_t Wrapper::OnGetAmplifierVolume() {
    AmplifierVolume = MwGet(0, HGL_HdmiCec_Get, HGL_CEC_CNTL_AUDIO_VOLUME);
    return AmplifierVolume;
}

void Wrapper::OnSetAmplifierVolume(int32_t value) {
    AmplifierVolume = value;
    // Just the low byte is sent: 256 goes out as 0 and -1 as 255. The field keeps the unmasked
    // number until the getter reads the device again.
    if (int rc = HGL_HdmiCec_Set(HGL_CEC_CNTL_AUDIO_VOLUME, value & 255))
        JqPrint("\n******** HGL_HdmiCec_Set HGL_CEC_CNTL_AUDIO_VOLUME failed with result code %d\n", rc);
}

int32_t Wrapper::OnGetAutoStandby() {
    AutoStandby = HdmiCec.HdmiCecDevAutoPowerOffIsEnabled();
    return AutoStandby;
}

void Wrapper::OnSetAutoStandby(int32_t value) {
    AutoStandby = value;
    HdmiCec.HdmiCecEnableDevAutoPowerOff(value != 0);
}

int32_t Wrapper::OnGetTVAutoPower() {
    TVAutoPower = HdmiCec.HdmiCecTvAutoPowerOnIsEnabled();
    return TVAutoPower;
}

void Wrapper::OnSetTVAutoPower(int32_t value) {
    TVAutoPower = value;
    HdmiCec.HdmiCecEnableTvAutoPowerOn(value != 0);
}

int32_t Wrapper::OnGetMIRELLinkList() {
    // The setting is one flag inside the stored CBListMask integer; without a store it reads as 0.
    MIRELLinkList = store_ && IsBitSet(store_->GetInteger(A("CBListMask")), 4) ? 1 : 0;
    return MIRELLinkList;
}

void Wrapper::OnSetMIRELLinkList(int32_t value) {
    MIRELLinkList = value;
    // The mask is read again and written back with one flag changed, so the other flags in it
    // survive.
    if (store_)
        store_->PutInteger(A("CBListMask"), SetBit(store_->GetInteger(A("CBListMask")), 4, value != 0));
}

int32_t Wrapper::SetHdmiCecLanguage(int32_t language) {
    JqTrace("%s", u"Set HDMI CEC language");
    // 1 is Spanish and 2 is French here, the reverse of the order in kDemoLanguages. Any other
    // number falls back to English.
    return HGL_SetUILanguage(language == 1 ? "spa" : language == 2 ? "fre" : "eng");
}

// ---- Embedded applications

int32_t Wrapper::SendLaunch(int32_t kind, const std::string& command, bool flag) {
    // The record starts zeroed, and the length check leaves at least one byte free, so the copied
    // text ends in a zero although memcpy adds none.
    NUSK_APP_RECORD r{};
    // A command cut to its field would start something else: refuse it whole.
    if (command.size() >= sizeof r.text) {
        JqPrint("Launch command too long (%zu bytes)\n", command.size());
        return 1;
    }
    r.kind = kind;
    std::memcpy(r.text, command.data(), command.size());
    r.mode = flag ? 1 : 2;
    Report(NUSK_REPORT_LAUNCH_APP, &r, sizeof r);
    // 0 means that the command fitted and was reported. The result of Report is dropped, so this
    // does not say that the application started.
    return 0;
}

// Maps a menu index to a command: 0 to 10 pick a text from kFlashApps, and the demo range builds
// the path of a demo film. Negative indices and those past the last demo return 1.
int32_t Wrapper::LaunchFlashApp(int32_t index, bool flag) {
    if (index < 0)
        return 1;
    AppLaunched = 1;
    if (index > kLastDemoIndex)
        return 1;
    std::string command;
    if (index < kFlashAppCount) {
        command = kFlashApps[index];
    } else if (index >= kFirstDemoIndex && index % 10 < 3) {
        // The upper bound checked above keeps series within 0 to 3. With a first index that is a
        // multiple of ten, kFirstDemoIndex + 21 gives series 2 and language 1, hence KR330_fr.swf.
        const int32_t series = (index - kFirstDemoIndex) / 10;
        command = ContentPath(std::string("/KOVA/") + kDemoModels[series] + "_" + kDemoLanguages[index % 10] +
                              ".swf") +
                  " --bgalpha 0 --contentdims 960,540 --name demo --compliance 1";
    } else {
        // Indices between the two ranges, and demo indices whose last digit is 3 or more, name no
        // application: nothing is sent and the result is 0.
        return 0;
    }
    JqPrint("Launch Flash %s\n", command.c_str());
    return SendLaunch(NUSK_LAUNCH_FLASH, command, flag);
}

// Mode 1 carries the command nettvmenu, and modes other than 0 and 1 return 0 without sending
// anything. Unlike the Flash and dock launches, this one leaves AppLaunched alone.
int32_t Wrapper::LaunchYahooApp(int32_t mode, bool flag) {
    if (mode != 0 && mode != 1)
        return 0;
    const char* command = mode == 1 ? "nettvmenu" : "";
    JqPrint("Launch Yahoo %s\n", command);
    return SendLaunch(NUSK_LAUNCH_WIDGET, command, flag);
}

// Serves both directions: with on false it reports the terminate event and flag has no effect.
int32_t Wrapper::LaunchVuduDock(bool on, bool flag) {
    JqTrace("%s%b", u"Launching Vudu Dock", flag);
    AppLaunched = on ? 1 : 0;
    if (!on)
        return Report(NUSK_REPORT_TERMINATE_DOCK);
    return SendLaunch(NUSK_LAUNCH_DOCK, "vudu", flag);
}

int32_t Wrapper::TerminateFlashApp() {
    AppLaunched = 0;
    return Report(NUSK_REPORT_TERMINATE_FLASH);
}

int32_t Wrapper::TerminateYahooApp() {
    return Report(NUSK_REPORT_TERMINATE_WIDGET);
}

// Sends all three terminate events without looking at what is running. The dock and Flash steps
// both clear AppLaunched, so it ends at 0.
void Wrapper::TerminateAllcApps() {
    TerminateYahooApp();
    LaunchVuduDock(false, false);
    TerminateFlashApp();
}

void Wrapper::RefreshActiveAppStatus() {
    // Heap memory, so every return after a successful allocation has to free it.
    auto* status = static_cast<NUSK_ACTIVE_APPS*>(BKNI_Malloc(sizeof(NUSK_ACTIVE_APPS)));
    if (!status) {
        JqPrint("RefreshActiveAppStatus: Out of memory\n");
        return;
    }
    std::memset(status, 0, sizeof *status);
    if (int rc = NUSK_GetActiveAppsStatus(status)) {
        // Nothing trustworthy came back: keep the list as it was.
        JqPrint("NUSK_GetActiveAppsStatus returned error %d\n", rc);
        BKNI_Free(status);
        return;
    }
    // The count comes from outside: never past the records the buffer and the holder have.
    int32_t count = status->count;
    if (count < 0)
        count = 0;
    if (count > NUSK_MAX_ACTIVE_APPS)
        count = NUSK_MAX_ACTIVE_APPS;
    // The loop visits the slots past count too, so a list that shrinks from three to one leaves
    // null in slots 1 and 2 instead of old entries.
    AllActiveAppStatus.Count = count;
    for (int32_t i = 0; i < NUSK_MAX_ACTIVE_APPS; ++i) {
        if (i >= count) {
            AllActiveAppStatus.Apps[i] = nullptr;
            continue;
        }
        // An existing holder is reused and overwritten. A pointer obtained from the list earlier
        // may therefore describe another application after the next refresh.
        auto* app = JqCast<Structures::ActiveAppStatus>(AllActiveAppStatus.Apps[i]);
        if (!app) {
            app = JqNew<Structures::ActiveAppStatus>();
            AllActiveAppStatus.Apps[i] = app;
        }
        const NUSK_APP_RECORD& r = status->apps[i];
        app->Word1 = r.kind;
        app->Name = ::Wrapper::FieldText(r.text, sizeof r.text);
        app->Word2 = r.mode;
        JqTrace("%s%i%s%i%i", u"ActiveAppStatus", i, app->Name.Get(), r.kind, r.mode);
    }
    BKNI_Free(status);
    if (count == 0)
        JqTrace("%s", u"No active app status");
}

// Returns the first listed application that is neither the TV GUI nor flagged inactive, or null.
// When several are active, the lowest slot wins.
Structures::ActiveAppStatus* Wrapper::GetActiveNetAppStatus() {
    for (int32_t i = 0; i < AllActiveAppStatus.Count && i < NUSK_MAX_ACTIVE_APPS; ++i)
        if (auto* app = JqCast<Structures::ActiveAppStatus>(AllActiveAppStatus.Apps[i]))
            if (app->Word1 != NUSK_APP_TV_GUI && (app->Word2 & NUSK_APP_INACTIVE) == 0)
                return app;
    return nullptr;
}

// Matches on the type alone, so unlike GetActiveNetAppStatus it can return an inactive application
// or the TV GUI itself.
Structures::ActiveAppStatus* Wrapper::GetNetAppStatusById(int32_t type) {
    for (int32_t i = 0; i < AllActiveAppStatus.Count && i < NUSK_MAX_ACTIVE_APPS; ++i)
        if (auto* app = JqCast<Structures::ActiveAppStatus>(AllActiveAppStatus.Apps[i]))
            if (app->Word1 == type)
                return app;
    return nullptr;
}

namespace {

bool IsFlashType(int32_t type) {
    return type == NUSK_APP_FLASH || type == NUSK_APP_FLASH_2;
}

// LaunchFlashApp puts the demo films under /KOVA/, so that text in a name marks a demo. The plain
// command "demo" at index 0 does not contain it.
bool IsDemoText(XString text) {
    return JqStringFind(text, JqNewStringAnsi("KOVA"), 0) >= 0;
}

} // namespace

bool Wrapper::IsYahoo() {
    auto* app = GetActiveNetAppStatus();
    return app && app->Word1 == NUSK_APP_WIDGET;
}

bool Wrapper::IsVuduDock() {
    auto* app = GetActiveNetAppStatus();
    return app && app->Word1 == NUSK_APP_DOCK;
}

bool Wrapper::IsDemoFlash() {
    auto* app = GetActiveNetAppStatus();
    return app && IsFlashType(app->Word1) && IsDemoText(app->Name);
}

// Splits the Flash types with IsDemoFlash: at most one of the two is true, and both are false when
// the first active application is of another type or there is none.
bool Wrapper::IsFlashlite() {
    auto* app = GetActiveNetAppStatus();
    return app && IsFlashType(app->Word1) && !IsDemoText(app->Name);
}

int32_t Wrapper::DeactivateNetworkApp(int32_t n) {
    JqTrace("%s%i", u"Deactivate Network App", n);
    return NUSK_ResetConnectedApps(n);
}

int32_t Wrapper::RequestTVResources() {
    JqTrace("%s", u"Request resources for TV UI");
    return Report(NUSK_REPORT_REQUEST_RESOURCES);
}

// 0 and 1 travel as the payload of the will-run event, 2 sends the finished event without data,
// and other values are ignored.
void Wrapper::NotifySetupStatus(int32_t n) {
    if (n == 0 || n == 1) {
        JqPrint("\n****************************************\n"
                "  TV GUI %s perform the onboarding\n"
                "****************************************\n",
                n == 1 ? "will" : "will not");
        const int32_t payload = n;
        Report(NUSK_REPORT_SETUP_WILL_RUN, &payload, sizeof payload);
    } else if (n == 2) {
        JqPrint("\n****************************************\n"
                "  TV GUI onboarding is finished\n"
                "****************************************\n");
        Report(NUSK_REPORT_SETUP_FINISHED);
    }
}

// With keepSleep the sleep timer keeps running and InApplication is set; without it the sleep
// index is reset to 0 and InApplication stays untouched.
void Wrapper::EnterAppCriticalSection(bool keepSleep) {
    if (keepSleep)
        InApplication = 1;
    else
        OnSetSleepIndex(0);
    OnSetPlayclockIndex(0);
    StopLumisenseThread();
    StopAutoPowerTimer();
    StopAutoDemoTimer();
    StopOnTimerShutdownTimer();
    const int32_t series = OnGetSeriesType();
    if (series == 2 || series == 3) {
        // The refresh comes before the two tests, and either of them is enough to clear the lock
        // timer and return to 2D. Other series skip this step.
        Setup3D.RefreshState();
        if (Setup3D.Is3DDisplay() || Setup3D::Is3DMode(Setup3D.Mode)) {
            Clear3DLockTimer();
            Setup3D.SwitchTo2DState(false);
        }
    }
}

// Repeats the entry steps, including the sleep reset, and then clears InApplication. It restarts
// nothing; that is the part of ExitAppCriticalSection.
void Wrapper::LeaveAppCriticalSection() {
    EnterAppCriticalSection(false);
    InApplication = 0;
}

void Wrapper::ForceApplyLumisense() {
    if (LumisenseOn)
        HGL_Utility_Lumisense_ForceApply();
}

// The sensor thread comes back only when the sensor setting is on. The sleep index, the playclock
// index and the 2D switch made on entry are not undone here.
void Wrapper::ExitAppCriticalSection() {
    if (OnGetAutoBrightnessSensor() != 0)
        StartLumisenseThread();
    StartAutoPowerTimer();
    // Still set after an entry that kept the sleep timer: the demo timer stays stopped then.
    StartAutoDemoTimer();
    InApplication = 0;
}

XString Wrapper::GetNetflixESN() {
    char text[128] = {};
    if (HGL_NetFlixGetESN(text, sizeof text) != 0) {
        JqPrint("HGL_NetFlixGetESN return error\n");
        return nullptr;
    }
    JqPrint("ESN is %s\n", text);
    return ::Wrapper::FieldText(text, sizeof text);
}

XString Wrapper::GetWidevineDeviceId() {
    // Sixteen characters and a terminator; the last byte is left out of the text passed on below.
    // A failed read gives null, not an empty text.
    char text[17] = {};
    if (HGL_GetWidevineDeviceId(text, sizeof text) != 0) {
        JqPrint("HGL_GetWidevineDeviceId return error\n");
        return nullptr;
    }
    JqPrint("Widevine is %s\n", text);
    return ::Wrapper::FieldText(text, 16);
}

XString Wrapper::ReadFromFile(XString path) {
    return LoadStringFromFile(path);
}

XString Wrapper::GetYahooWidgetName() {
    JqTrace("%s", u"GetYahooWidgetName");
    return nullptr;
}

} // namespace SkinBin
