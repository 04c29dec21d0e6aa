#include "platform/nexus/nexus_video_window.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/nexus/sim.h"

struct NEXUS_VideoInputObject : sim::Object {
    static constexpr const char* kType = "VideoInput";
    NEXUS_VideoInputObject(const char* kind, int index) : sim::Object(kType, index), kind(kind) {}
    const char* kind;
    NEXUS_VideoInputSettings settings{};
    NEXUS_VideoInputResumeMode mode = NEXUS_VideoInputResumeMode_eAuto;
    bool present = false;
    bool pending = false;
    bool shutDown = false;
    uint32_t format = 0;
    uint32_t refreshMilliHz = 0;
};

struct NEXUS_VideoWindow : sim::Object {
    static constexpr const char* kType = "VideoWindow";
    explicit NEXUS_VideoWindow(int index) : sim::Object(kType, index) {}
    NEXUS_VideoWindowSettings settings = Defaults();
    NEXUS_PictureCtrlContrastStretch contrast{};
    NEXUS_VideoWindowLetterBoxStatus letterBox{};
    std::vector<NEXUS_VideoInputObject*> inputs;

    static NEXUS_VideoWindowSettings Defaults() {
        NEXUS_VideoWindowSettings s{};
        s.position = NEXUS_Rect{0, 0, 1920, 1080};
        s.clipBase = s.position;
        s.visible = true;
        s.contentMode = NEXUS_VideoWindowContentMode_eFull;
        return s;
    }
};

namespace {

struct Windows {
    std::mutex m;
    std::set<NEXUS_VideoWindow*> windows;
    std::set<NEXUS_VideoInputObject*> inputs;
};

Windows& W() {
    static Windows* w = [] {
        auto* s = new Windows;
        sim::RegisterFactory(NEXUS_VideoWindow::kType, [s](int index) {
            auto* window = new NEXUS_VideoWindow(index);
            std::lock_guard<std::mutex> g(s->m);
            s->windows.insert(window);
            return window;
        });
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (NEXUS_VideoWindow* window : s->windows) {
                window->settings = NEXUS_VideoWindow::Defaults();
                window->contrast = {};
                window->letterBox = {};
                window->inputs.clear();
            }
            for (NEXUS_VideoInputObject* input : s->inputs) {
                input->settings = {};
                input->mode = NEXUS_VideoInputResumeMode_eAuto;
                input->present = input->pending = input->shutDown = false;
            }
        });
        return s;
    }();
    return *w;
}

// The resource manager makes the windows: the factory must be in place first.
const bool kRegistered = (W(), true);

NEXUS_VideoInputObject* InputOf(NEXUS_VideoInput input) {
    return sim::Check<NEXUS_VideoInputObject>(input);
}
NEXUS_VideoWindow* WindowOf(NEXUS_VideoWindowHandle window) {
    return sim::Check<NEXUS_VideoWindow>(window);
}

std::string ModeName(NEXUS_VideoInputResumeMode mode) {
    switch (mode) {
    case NEXUS_VideoInputResumeMode_eAuto:
        return "auto";
    case NEXUS_VideoInputResumeMode_eManual:
        return "manual";
    case NEXUS_VideoInputResumeMode_eNow:
        return "now";
    case NEXUS_VideoInputResumeMode_eFreezeRts:
        return "freezeRts";
    }
    return "?";
}

// Holds the input's source and posts the pending notice; the caller holds the module lock.
void HoldLocked(NEXUS_VideoInputObject* in) {
    in->pending = true;
    sim::PostCallback(in->settings.sourcePending);
}

} // namespace

extern "C" {

void NEXUS_VideoInput_GetSettings(NEXUS_VideoInput input, NEXUS_VideoInputSettings* settings) {
    sim::Log("NEXUS_VideoInput_GetSettings", input);
    sim::ReadSettings(W().m, InputOf(input), &NEXUS_VideoInputObject::settings, settings);
}

NEXUS_Error NEXUS_VideoInput_SetSettings(NEXUS_VideoInput input, const NEXUS_VideoInputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoInput_SetSettings", input))
        return rc;
    return sim::StoreSettings(W().m, InputOf(input), &NEXUS_VideoInputObject::settings, settings);
}

NEXUS_Error NEXUS_VideoInput_SetResumeMode(NEXUS_VideoInput input, NEXUS_VideoInputResumeMode mode) {
    if (int rc = sim::Enter("NEXUS_VideoInput_SetResumeMode", input, ModeName(mode)))
        return rc;
    auto* in = InputOf(input);
    if (!in || mode < NEXUS_VideoInputResumeMode_eAuto || mode > NEXUS_VideoInputResumeMode_eFreezeRts)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    if (mode == NEXUS_VideoInputResumeMode_eNow) {
        // A one-time resume: the held source shows, the next new one is held again.
        in->pending = false;
        return NEXUS_SUCCESS;
    }
    in->mode = mode;
    if (mode == NEXUS_VideoInputResumeMode_eAuto)
        in->pending = false;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoInput_GetStatus(NEXUS_VideoInput input, NEXUS_VideoInputStatus* status) {
    if (int rc = sim::Enter("NEXUS_VideoInput_GetStatus", input))
        return rc;
    auto* in = InputOf(input);
    if (!in || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    *status = NEXUS_VideoInputStatus{in->pending, in->present ? in->format : 0u,
                                     in->present ? in->refreshMilliHz : 0u, in->present};
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoInput_ForcePending(NEXUS_VideoInput input) {
    if (int rc = sim::Enter("NEXUS_VideoInput_ForcePending", input))
        return rc;
    auto* in = InputOf(input);
    if (!in)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    HoldLocked(in);
    return NEXUS_SUCCESS;
}

void NEXUS_VideoInput_Shutdown(NEXUS_VideoInput input) {
    sim::Log("NEXUS_VideoInput_Shutdown", input);
    auto* in = InputOf(input);
    if (!in)
        return;
    Windows& w = W();
    std::lock_guard<std::mutex> g(w.m);
    for (NEXUS_VideoWindow* window : w.windows)
        if (std::count(window->inputs.begin(), window->inputs.end(), in)) {
            std::fprintf(stderr, "NEXUS_VideoInput_Shutdown: input %p is still in window %d\n",
                         static_cast<void*>(in), window->index);
            return;
        }
    in->shutDown = true;
}

void NEXUS_VideoWindow_GetSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowSettings* settings) {
    sim::Log("NEXUS_VideoWindow_GetSettings", window);
    sim::ReadSettings(W().m, WindowOf(window), &NEXUS_VideoWindow::settings, settings);
}

NEXUS_Error NEXUS_VideoWindow_SetSettings(NEXUS_VideoWindowHandle window,
                                          const NEXUS_VideoWindowSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoWindow_SetSettings", window,
                            settings ? std::string(settings->visible ? "visible" : "hidden") : std::string()))
        return rc;
    return sim::StoreSettings(W().m, WindowOf(window), &NEXUS_VideoWindow::settings, settings);
}

NEXUS_Error NEXUS_VideoWindow_AddInput(NEXUS_VideoWindowHandle window, NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    if (int rc = sim::Enter("NEXUS_VideoWindow_AddInput", window, in ? std::string(in->kind) : std::string()))
        return rc;
    auto* win = WindowOf(window);
    if (!win || !in)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    if (!win->inputs.empty())
        return NEXUS_NOT_AVAILABLE;
    win->inputs.push_back(in);
    in->shutDown = false;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoWindow_RemoveInput(NEXUS_VideoWindowHandle window, NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    if (int rc =
            sim::Enter("NEXUS_VideoWindow_RemoveInput", window, in ? std::string(in->kind) : std::string()))
        return rc;
    auto* win = WindowOf(window);
    if (!win || !in)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    auto it = std::find(win->inputs.begin(), win->inputs.end(), in);
    if (it == win->inputs.end())
        return NEXUS_INVALID_PARAMETER;
    win->inputs.erase(it);
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoWindow_GetStatus(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowStatus* status) {
    if (int rc = sim::Enter("NEXUS_VideoWindow_GetStatus", window))
        return rc;
    auto* win = WindowOf(window);
    if (!win || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    *status =
        NEXUS_VideoWindowStatus{win->inputs.empty() ? 0u : 2u, static_cast<uint32_t>(win->inputs.size())};
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoWindow_GetLetterBoxStatus(NEXUS_VideoWindowHandle window,
                                                 NEXUS_VideoWindowLetterBoxStatus* status) {
    if (int rc = sim::Enter("NEXUS_VideoWindow_GetLetterBoxStatus", window))
        return rc;
    auto* win = WindowOf(window);
    if (!win || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(W().m);
    *status = win->letterBox;
    return NEXUS_SUCCESS;
}

void NEXUS_PictureCtrl_GetContrastStretch(NEXUS_VideoWindowHandle window,
                                          NEXUS_PictureCtrlContrastStretch* settings) {
    sim::Log("NEXUS_PictureCtrl_GetContrastStretch", window);
    sim::ReadSettings(W().m, WindowOf(window), &NEXUS_VideoWindow::contrast, settings);
}

NEXUS_Error NEXUS_PictureCtrl_SetContrastStretch(NEXUS_VideoWindowHandle window,
                                                 const NEXUS_PictureCtrlContrastStretch* settings) {
    if (int rc = sim::Enter("NEXUS_PictureCtrl_SetContrastStretch", window,
                            settings ? std::string(settings->enabled ? "on" : "off") : std::string()))
        return rc;
    return sim::StoreSettings(W().m, WindowOf(window), &NEXUS_VideoWindow::contrast, settings);
}

void NEXUS_GetDefaultCalculateVideoWindowPositionSettings(
    NEXUS_CalculateVideoWindowPositionSettings* settings) {
    if (settings)
        *settings = NEXUS_CalculateVideoWindowPositionSettings{
            {0, 0, 1920, 1080}, {0, 0, 0, 0}, NEXUS_VideoWindowContentMode_eFull, 1920, 1080};
}

NEXUS_Error NEXUS_CalculateVideoWindowPosition(const NEXUS_CalculateVideoWindowPositionSettings* settings,
                                               const NEXUS_VideoWindowSettings* input,
                                               NEXUS_VideoWindowSettings* output) {
    if (int rc = sim::Enter("NEXUS_CalculateVideoWindowPosition"))
        return rc;
    if (!settings || !input || !output)
        return NEXUS_INVALID_PARAMETER;
    const NEXUS_ClipRect& c = settings->manualClip;
    if (c.left + c.right >= settings->sourceWidth || c.top + c.bottom >= settings->sourceHeight)
        return NEXUS_INVALID_PARAMETER;
    *output = *input;
    output->position = settings->viewport;
    output->clipBase = NEXUS_Rect{0, 0, settings->sourceWidth, settings->sourceHeight};
    output->clipRect = NEXUS_Rect{static_cast<int16_t>(c.left), static_cast<int16_t>(c.top),
                                  static_cast<uint16_t>(settings->sourceWidth - c.left - c.right),
                                  static_cast<uint16_t>(settings->sourceHeight - c.top - c.bottom)};
    output->contentMode = settings->contentMode;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

NEXUS_VideoInput CreateVideoInput(const char* kind, int index) {
    auto* in = new NEXUS_VideoInputObject(kind, index);
    sim::Adopt(in);
    Windows& w = W();
    std::lock_guard<std::mutex> g(w.m);
    w.inputs.insert(in);
    return in;
}

void DestroyVideoInput(NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    if (!in)
        return;
    {
        Windows& w = W();
        std::lock_guard<std::mutex> g(w.m);
        w.inputs.erase(in);
        for (NEXUS_VideoWindow* window : w.windows)
            window->inputs.erase(std::remove(window->inputs.begin(), window->inputs.end(), in),
                                 window->inputs.end());
    }
    sim::Destroy(in);
}

void VideoInputSourceChanged(NEXUS_VideoInput input, bool present, uint32_t format, uint32_t refreshMilliHz) {
    auto* in = InputOf(input);
    if (!in)
        return;
    std::lock_guard<std::mutex> g(W().m);
    in->present = present;
    in->format = format;
    in->refreshMilliHz = refreshMilliHz;
    if (!present)
        in->pending = false;
    else if (in->mode == NEXUS_VideoInputResumeMode_eManual)
        HoldLocked(in);
}

NEXUS_VideoInputSettings VideoInputSettings(NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(W().m);
    return in ? in->settings : NEXUS_VideoInputSettings{};
}

NEXUS_VideoInputResumeMode VideoInputResumeMode(NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(W().m);
    return in ? in->mode : NEXUS_VideoInputResumeMode_eAuto;
}

bool VideoInputPending(NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(W().m);
    return in && in->pending;
}

bool VideoInputWasShutDown(NEXUS_VideoInput input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(W().m);
    return in && in->shutDown;
}

NEXUS_VideoWindowSettings WindowSettings(NEXUS_VideoWindowHandle window) {
    auto* win = WindowOf(window);
    std::lock_guard<std::mutex> g(W().m);
    return win ? win->settings : NEXUS_VideoWindowSettings{};
}

std::vector<NEXUS_VideoInput> WindowInputs(NEXUS_VideoWindowHandle window) {
    auto* win = WindowOf(window);
    std::lock_guard<std::mutex> g(W().m);
    std::vector<NEXUS_VideoInput> out;
    if (win)
        out.assign(win->inputs.begin(), win->inputs.end());
    return out;
}

NEXUS_PictureCtrlContrastStretch WindowContrastStretch(NEXUS_VideoWindowHandle window) {
    auto* win = WindowOf(window);
    std::lock_guard<std::mutex> g(W().m);
    return win ? win->contrast : NEXUS_PictureCtrlContrastStretch{};
}

bool WindowPictureShown(NEXUS_VideoWindowHandle window) {
    auto* win = WindowOf(window);
    std::lock_guard<std::mutex> g(W().m);
    if (!win || !win->settings.visible || win->inputs.empty())
        return false;
    const NEXUS_VideoInputObject* in = win->inputs.front();
    return in->present && !in->pending;
}

void SetLetterBoxStatus(NEXUS_VideoWindowHandle window, const NEXUS_VideoWindowLetterBoxStatus& status) {
    auto* win = WindowOf(window);
    if (!win)
        return;
    std::lock_guard<std::mutex> g(W().m);
    win->letterBox = status;
    if (win->settings.letterBoxDetect.enabled)
        sim::PostCallback(win->settings.letterBoxDetect.notify);
}

} // namespace sim::nexus
