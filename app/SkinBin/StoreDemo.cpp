/*
 * Resolves content paths, answers software-update queries and runs the unattended shop demo.
 * OnSetLocation switches shop mode through the retail flag and the sticker demo, whose setter arms
 * a timer; when the timer fires and nobody is using the set, its slot starts the demo, and ending
 * the demo arms the timer again. The retail flag has to be set before the sticker demo, because
 * the timer start checks the location, which is derived from that flag.
 */
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_world.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace SkinBin {

namespace {

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

std::string g_contentRoot;
// Kept apart from the string so that an empty root set on purpose still overrides the environment
// variable.
bool g_contentRootSet = false;

} // namespace

// ---- Content below a configurable root

void Wrapper::SetContentRoot(const std::string& folder) {
    g_contentRoot = folder;
    g_contentRootSet = true;
}

// Joins root and path with a single slash: root "/data/" with "a.bin" or "/a.bin" gives
// "/data/a.bin". A root of "/" is trimmed to nothing, so "/a.bin" stays as it is.
std::string Wrapper::ContentPath(const std::string& path) {
    std::string root = g_contentRoot;
    if (!g_contentRootSet) {
        const char* env = std::getenv("TV_CONTENT_ROOT");
        root = env ? env : "";
    }
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (path.empty() || path.front() != '/')
        return root + "/" + path;
    return root + path;
}

// ---- Software update

bool Wrapper::IsUSBUpdate() {
    return store_ && JqGetStringLength(store_->GetString(A("USBUpdate"))) > 0;
}

int32_t Wrapper::GetUpdateProgress() {
    // Keeps an out-of-range answer from the middleware within a percentage.
    return std::clamp(MwGet(0, HGL_GetUpdateProgress), 0, 100);
}

void Wrapper::UpdateReboot() {
    DispatchStandby(7);
}

// ---- Store demo

int32_t Wrapper::GetDemoIndex(int32_t seriesType) {
    if (seriesType < 0 || seriesType > 3)
        return -1;
    const int32_t country = OnGetCountry();
    // Each series has a block of ten indices, with variants for countries 1 and 2: series 2 in
    // country 1 gives the first index + 21, in country 5 the first index + 20.
    return kFirstDemoIndex + 10 * seriesType + (country == 1 || country == 2 ? country : 0);
}

void Wrapper::OnSetStartDemo(uint8_t on) {
    // A repeated value is ignored, so a running demo is not launched twice and an idle one does
    // not re-arm the timer.
    if (on == StartDemo)
        return;
    StartDemo = on;
    if (on) {
        // A series without a demo starts nothing.
        const int32_t index = GetDemoIndex(OnGetSeriesType());
        if (index >= 0)
            LaunchFlashApp(index, false);
    } else {
        TerminateFlashApp();
        StartAutoDemoTimer();
    }
}

int32_t Wrapper::OnGetStickerDemo() {
    return KeyGet("StickerDemo", StickerDemo);
}

void Wrapper::OnSetStickerDemo(int32_t value) {
    StickerDemo = value;
    // The store is written only on a real change, while the timer below is started or stopped on
    // every call.
    if (store_ && store_->GetInteger(A("StickerDemo")) != value)
        store_->PutInteger(A("StickerDemo"), value);
    if (value)
        StartAutoDemoTimer();
    else
        StopAutoDemoTimer();
}

bool Wrapper::OnGetRetailMode() {
    // The stored flag wins over the field, which serves as the value when there is no store.
    if (store_)
        RetailMode = store_->GetBool(A("RetailMode"));
    return RetailMode;
}

void Wrapper::OnSetRetailMode(bool on) {
    RetailMode = on;
    if (store_)
        store_->PutBool(A("RetailMode"), on);
}

int32_t Wrapper::OnGetLocation() {
    // Derived from the retail flag, not from the Location field, so it also holds after a restart
    // with a store.
    return OnGetRetailMode() ? 1 : 0;
}

void Wrapper::OnSetLocation(int32_t location) {
    Location = location;
    if (location != 0) {
        OnSetRetailMode(true);
        // Has to be read before the setter below puts it to 0.
        const int32_t home = OnGetAutomaticPowerDown();
        // The setter removes the saved value each time, so the save comes after it; the key
        // holds the home value plus one, 0 meaning nothing saved.
        OnSetAutomaticPowerDown(0);
        if (store_)
            store_->PutInteger(A("AutomaticPowerDown_User"), home + 1);
        OnSetStickerDemo(1);
        HGL_SetExtOemPathProperty(0, HGL_EXT_PATH_LOCATION, 1);
    } else {
        OnSetRetailMode(false);
        const int32_t saved = store_ ? store_->GetInteger(A("AutomaticPowerDown_User")) : 0;
        // With nothing saved the present power-down setting stays untouched.
        if (saved > 0)
            OnSetAutomaticPowerDown(saved - 1);
        OnSetStickerDemo(0);
        HGL_SetExtOemPathProperty(0, HGL_EXT_PATH_LOCATION, 0);
    }
}

void Wrapper::StartAutoDemoTimer() {
    if (OnGetLocation() != 1)
        return;
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    const bool updating =
        wm && (wm->FindForm(WinIDs::WIN_ID_VQP_Message) || wm->FindForm(WinIDs::WIN_ID_VQP_Updating));
    // A running application, an update message or a switched-off sticker demo also stops a timer
    // armed earlier.
    if (InApplication || updating || OnGetStickerDemo() == 0) {
        StopAutoDemoTimer();
        return;
    }
    // Created at first use and then reused; it waits 30000 ms, that is 30 seconds.
    if (!AutoDemoTimer) {
        AutoDemoTimer = JqNew<Core::Timer>();
        AutoDemoTimer->OnSetBegin(30000);
        AutoDemoTimer->OnSetPeriod(0);
        AutoDemoTimer->OnSetOnTrigger(JqSlot<&Wrapper::AutoDemoTimerSlot>(this));
    }
    AutoDemoTimer->Activate();
}

void Wrapper::StopAutoDemoTimer() {
    if (AutoDemoTimer)
        AutoDemoTimer->OnSetEnabled(false);
}

void Wrapper::AutoDemoTimerSlot(XObject*) {
    // Each early return skips this demo start, and the slot itself does not arm the timer again.
    if (GetSourceType(GetCurrentSource(0)) == Constants::HGL_SOURCE_TYPE_EXT)
        return;
    if (GetActiveNetAppStatus() && !IsDemoFlash())
        return;
    if (WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager()) {
        // The volume bar is passed as the one exception, so it alone does not count as a sign of
        // use.
        auto* volumeBar = JqNew<Structures::ArrayInt>();
        volumeBar->Items[0] = WinIDs::WIN_ID_VolumeBar;
        volumeBar->Count = 1;
        if (wm->HasWidgetExcept(volumeBar))
            return;
    }
    OnSetStartDemo(1);
}

} // namespace SkinBin
