#include "platform/nexus/nexus_picture_processing.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

namespace {

constexpr const char* kWindowType = "VideoWindow";

struct Picture : sim::nexus::WindowPictureState {
    NEXUS_SurfaceHandle capture = nullptr;
    int held = 0;
};

struct Pictures {
    std::mutex m;
    std::map<const void*, Picture> windows;
};

Pictures& P() {
    static Pictures* p = [] {
        auto* s = new Pictures;
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->windows.clear();
        });
        return s;
    }();
    return *p;
}

const bool kReady = (P(), true);

const std::vector<uint32_t>& Default32Pulldown() {
    static const std::vector<uint32_t> v{0x20, 0x40, 0x60, 0x80, 0x10, 0x08, 0x04, 0x02};
    return v;
}
const std::vector<uint32_t>& DefaultI2P() {
    static const std::vector<uint32_t> v = [] {
        std::vector<uint32_t> t(NEXUS_VIDEO_ADJ_I2P_WORDS);
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<uint32_t>(0x100 + i);
        return t;
    }();
    return v;
}

// Runs f on the window's state under the module lock; false for a handle that is not a live window.
template <class F> bool WithWindow(const void* window, F f) {
    if (!sim::IsLive(window, kWindowType))
        return false;
    std::lock_guard<std::mutex> g(P().m);
    f(P().windows[window]);
    return true;
}

using State = sim::nexus::WindowPictureState;

// A read of one record of the window's state.
template <class T> void Read(const char* name, NEXUS_VideoWindowHandle window, T* out, T State::*field) {
    sim::Log(name, window);
    if (out)
        WithWindow(window, [&](Picture& w) { *out = w.*field; });
}

// A write of one record of the window's state.
template <class T>
NEXUS_Error Write(const char* name, NEXUS_VideoWindowHandle window, const T* in, T State::*field) {
    if (int rc = sim::Enter(name, window))
        return rc;
    if (!in)
        return NEXUS_INVALID_PARAMETER;
    return WithWindow(window, [&](Picture& w) { w.*field = *in; }) ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

// A call on one entry of a table of the window's state; refused past its end.
template <class F>
NEXUS_Error Entry(const char* name, NEXUS_VideoWindowHandle window, uint32_t index, uint32_t size,
                  const void* record, F f) {
    if (int rc = sim::Enter(name, window, std::to_string(index)))
        return rc;
    if (!record || index >= size)
        return NEXUS_INVALID_PARAMETER;
    return WithWindow(window, f) ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

const std::vector<uint32_t>* DefaultTable(NEXUS_VideoAdjCustomSettingsType type) {
    switch (type) {
    case NEXUS_VideoAdjCustomSettingsType_e32PulldownValue:
        return &Default32Pulldown();
    case NEXUS_VideoAdjCustomSettingsType_eI2PValue:
        return &DefaultI2P();
    }
    return nullptr;
}

} // namespace

// The read and the write of one settings record of the window.
#define WINDOW_RECORD(get, set, Type, field)                                                                 \
    void get(NEXUS_VideoWindowHandle window, Type* out) {                                                    \
        Read(#get, window, out, &State::field);                                                              \
    }                                                                                                        \
    NEXUS_Error set(NEXUS_VideoWindowHandle window, const Type* in) {                                        \
        return Write(#set, window, in, &State::field);                                                       \
    }

extern "C" {

WINDOW_RECORD(NEXUS_PictureCtrl_GetCommonSettings, NEXUS_PictureCtrl_SetCommonSettings,
              NEXUS_PictureCtrlCommonSettings, common)
WINDOW_RECORD(NEXUS_PictureCtrl_GetSharpnessValue, NEXUS_PictureCtrl_SetSharpnessValue,
              NEXUS_PictureCtrlSharpnessValue, sharpness)

WINDOW_RECORD(NEXUS_VideoWindow_GetMadSettings, NEXUS_VideoWindow_SetMadSettings,
              NEXUS_VideoWindowMadSettings, mad)

WINDOW_RECORD(NEXUS_VideoWindow_GetSplitScreenSettings, NEXUS_VideoWindow_SetSplitScreenSettings,
              NEXUS_VideoWindowSplitScreenSettings, splitScreen)

WINDOW_RECORD(NEXUS_VideoWindow_GetAnrSettings, NEXUS_VideoWindow_SetAnrSettings,
              NEXUS_VideoWindowAnrSettings, anr)
WINDOW_RECORD(NEXUS_VideoWindow_GetDnrSettings, NEXUS_VideoWindow_SetDnrSettings,
              NEXUS_VideoWindowDnrSettings, dnr)

WINDOW_RECORD(NEXUS_VideoWindow_GetFrcSettings, NEXUS_VideoWindow_SetFrcSettings,
              NEXUS_VideoWindowFrcSettings, frc)

NEXUS_Error
NEXUS_VideoWindow_SetLumaStatsConfiguration(NEXUS_VideoWindowHandle window,
                                            const NEXUS_VideoWindowLumaStatsConfiguration* config) {
    return Write("NEXUS_VideoWindow_SetLumaStatsConfiguration", window, config, &State::lumaConfig);
}
NEXUS_Error NEXUS_VideoWindow_GetLumaStats(NEXUS_VideoWindowHandle window,
                                           NEXUS_VideoWindowLumaStatistics* stats) {
    if (int rc = sim::Enter("NEXUS_VideoWindow_GetLumaStats", window))
        return rc;
    if (!stats)
        return NEXUS_INVALID_PARAMETER;
    return WithWindow(window, [&](Picture& w) { *stats = w.lumaStats; }) ? NEXUS_SUCCESS
                                                                         : NEXUS_INVALID_PARAMETER;
}

NEXUS_Error NEXUS_PictureCtrl_GetNonLinearColorMatrix(NEXUS_VideoWindowHandle window, uint32_t which,
                                                      NEXUS_ColorMatrix* matrix) {
    return Entry("NEXUS_PictureCtrl_GetNonLinearColorMatrix", window, which, 3, matrix,
                 [&](Picture& w) { *matrix = w.nonLinear[which]; });
}
NEXUS_Error NEXUS_PictureCtrl_SetNonLinearColorMatrix(NEXUS_VideoWindowHandle window, uint32_t which,
                                                      const NEXUS_ColorMatrix* matrix) {
    return Entry("NEXUS_PictureCtrl_SetNonLinearColorMatrix", window, which, 3, matrix,
                 [&](Picture& w) { w.nonLinear[which] = *matrix; });
}

NEXUS_Error NEXUS_PictureCtrl_GetCm3dRegion(NEXUS_VideoWindowHandle window, uint32_t id,
                                            NEXUS_PictureCtrlCm3dRegion* region) {
    return Entry("NEXUS_PictureCtrl_GetCm3dRegion", window, id, NEXUS_CM3D_MAX_REGIONS, region,
                 [&](Picture& w) { *region = w.cm3d[id]; });
}
NEXUS_Error NEXUS_PictureCtrl_SetCm3dRegion(NEXUS_VideoWindowHandle window, uint32_t id,
                                            const NEXUS_PictureCtrlCm3dRegion* region) {
    return Entry("NEXUS_PictureCtrl_SetCm3dRegion", window, id, NEXUS_CM3D_MAX_REGIONS, region,
                 [&](Picture& w) { w.cm3d[id] = *region; });
}

WINDOW_RECORD(NEXUS_PictureCtrl_GetRgbAttenuation, NEXUS_PictureCtrl_SetRgbAttenuation,
              NEXUS_PictureCtrlRgbAttenuation, rgb)

WINDOW_RECORD(NEXUS_VideoWindow_GetCoefficientIndexSettings, NEXUS_VideoWindow_SetCoefficientIndexSettings,
              NEXUS_VideoWindowCoefficientIndexSettings, coefficients)
WINDOW_RECORD(NEXUS_VideoWindow_GetScalerSettings, NEXUS_VideoWindow_SetScalerSettings,
              NEXUS_VideoWindowScalerSettings, scaler)
WINDOW_RECORD(NEXUS_VideoWindow_GetGameModeDelay, NEXUS_VideoWindow_SetGameModeDelay,
              NEXUS_VideoWindowGameModeDelay, gameMode)

NEXUS_Error NEXUS_VideoAdj_GetDynamicDefaultSettings(NEXUS_VideoWindowHandle window,
                                                     NEXUS_VideoAdjCustomSettingsType type, void* data,
                                                     size_t size) {
    if (int rc = sim::Enter("NEXUS_VideoAdj_GetDynamicDefaultSettings", window, std::to_string(type)))
        return rc;
    const std::vector<uint32_t>* table = DefaultTable(type);
    if (!data || !table || size != table->size() * sizeof(uint32_t) || !sim::IsLive(window, kWindowType))
        return NEXUS_INVALID_PARAMETER;
    std::memcpy(data, table->data(), size);
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoAdj_SetCustomSettings(NEXUS_VideoWindowHandle window,
                                             NEXUS_VideoAdjCustomSettingsType type, const void* data,
                                             size_t size) {
    if (int rc = sim::Enter("NEXUS_VideoAdj_SetCustomSettings", window, std::to_string(type)))
        return rc;
    const std::vector<uint32_t>* table = DefaultTable(type);
    if (!data || !table || size != table->size() * sizeof(uint32_t))
        return NEXUS_INVALID_PARAMETER;
    std::vector<uint32_t> values(table->size());
    std::memcpy(values.data(), data, size);
    const bool live = WithWindow(window, [&](Picture& w) {
        (type == NEXUS_VideoAdjCustomSettingsType_e32PulldownValue ? w.pulldown32Custom : w.i2pCustom) =
            values;
    });
    return live ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

NEXUS_SurfaceHandle NEXUS_VideoWindow_CaptureVideoBuffer(NEXUS_VideoWindowHandle window) {
    if (sim::Enter("NEXUS_VideoWindow_CaptureVideoBuffer", window))
        return nullptr;
    NEXUS_SurfaceHandle surface = nullptr;
    WithWindow(window, [&](Picture& w) {
        surface = w.capture;
        w.held += surface != nullptr;
    });
    return surface;
}

NEXUS_Error NEXUS_VideoWindow_ReleaseVideoBuffer(NEXUS_VideoWindowHandle window,
                                                 NEXUS_SurfaceHandle surface) {
    if (int rc = sim::Enter("NEXUS_VideoWindow_ReleaseVideoBuffer", window))
        return rc;
    bool ok = false;
    WithWindow(window, [&](Picture& w) {
        ok = surface && surface == w.capture && w.held > 0;
        w.held -= ok;
    });
    return ok ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

} // extern "C"

namespace sim::nexus {

WindowPictureState WindowPicture(NEXUS_VideoWindowHandle window) {
    WindowPictureState state;
    WithWindow(window, [&](::Picture& w) { state = w; });
    return state;
}

void SetWindowPicture(NEXUS_VideoWindowHandle window, const WindowPictureState& state) {
    WithWindow(window, [&](::Picture& w) { static_cast<WindowPictureState&>(w) = state; });
}

void SetLumaStats(NEXUS_VideoWindowHandle window, const NEXUS_VideoWindowLumaStatistics& stats) {
    WithWindow(window, [&](::Picture& w) { w.lumaStats = stats; });
}

std::vector<uint32_t> DefaultPulldown32Values() {
    return Default32Pulldown();
}
std::vector<uint32_t> DefaultI2PValues() {
    return DefaultI2P();
}

void SetWindowCapture(NEXUS_VideoWindowHandle window, NEXUS_SurfaceHandle surface) {
    WithWindow(window, [&](::Picture& w) { w.capture = surface; });
}

int WindowCapturesHeld(NEXUS_VideoWindowHandle window) {
    int held = 0;
    WithWindow(window, [&](::Picture& w) { held = w.held; });
    return held;
}

} // namespace sim::nexus
