/*
 * Simulates displays, panel outputs and backlight PWM channels by storing what callers set and
 * handing it back on request. Factories registered during static initialisation build the objects
 * and enter them in one shared registry. A driver call logs itself or passes sim::Enter, turns its
 * handle into an object and then reads or writes that object under the registry's single mutex.
 * The functions in sim::nexus at the end read the same objects, so a test can see what the driver
 * calls left behind.
 */
#include "platform/nexus/nexus_display.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/nexus/sim.h"

// One display's state. The colour correction settings and the custom table are stored separately,
// so setting one leaves the other as it was.
struct NEXUS_Display : sim::Object {
    static constexpr const char* kType = "Display";
    // Construction goes through Clear, so a new display and a reset one start from the same state.
    explicit NEXUS_Display(int index) : sim::Object(kType, index) { Clear(); }
    NEXUS_DisplaySettings settings{};
    NEXUS_GraphicsSettings graphics{};
    NEXUS_PictureCtrlColorCorrectionSettings correction{};
    std::vector<uint32_t> customTable;
    void Clear() {
        // The start state is not all zeros: 1080p60, with graphics enabled. A default-constructed
        // NEXUS_DisplaySettings has format 0 instead of 32.
        settings = NEXUS_DisplaySettings{NEXUS_VideoFormat_e1080p60hz, 0};
        graphics = NEXUS_GraphicsSettings{true, {0, 0, 1920, 1080}, {0, 0, 960, 540}, 0xFF};
        correction = {};
        customTable.clear();
    }
};

// Its in-class initialiser and the reset both value-initialise the settings, so no Clear is needed
// here.
struct NEXUS_PanelOutput : sim::Object {
    static constexpr const char* kType = "PanelOutput";
    explicit NEXUS_PanelOutput(int index) : sim::Object(kType, index) {}
    NEXUS_PanelOutputSettings settings{};
};

struct NEXUS_PwmChannel : sim::Object {
    static constexpr const char* kType = "Pwm";
    explicit NEXUS_PwmChannel(int index) : sim::Object(kType, index) {}
    sim::nexus::PwmState state;
};

namespace {

// The registry holds bare pointers and nothing here erases them, so a registered object must stay
// alive for as long as a reset can run. The one mutex guards the sets and the state inside the
// objects.
struct Displays {
    std::mutex m;
    std::set<NEXUS_Display*> displays;
    std::set<NEXUS_PanelOutput*> panels;
    std::set<NEXUS_PwmChannel*> pwms;
};

// The pointer to member picks the set an object goes into, so one template serves the three types.
// Entering the set is what lets a reset reach the object.
template <class T> sim::Factory MakeFactory(Displays* s, std::set<T*> Displays::*set) {
    return [s, set](int index) {
        auto* o = new T(index);
        std::lock_guard<std::mutex> g(s->m);
        (s->*set).insert(o);
        return o;
    };
}

// Builds the registry on first use, once, and does not delete it, so the reset callback's captured
// pointer stays good until the process ends.
Displays& D() {
    static Displays* d = [] {
        auto* s = new Displays;
        sim::RegisterFactory(NEXUS_Display::kType, MakeFactory(s, &Displays::displays));
        sim::RegisterFactory(NEXUS_PanelOutput::kType, MakeFactory(s, &Displays::panels));
        sim::RegisterFactory(NEXUS_PwmChannel::kType, MakeFactory(s, &Displays::pwms));
        // A reset restores the state in place and keeps the objects, so handles obtained before it
        // still refer to the same objects. The callback uses the captured s rather than calling
        // D() again.
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (auto* d : s->displays)
                d->Clear();
            for (auto* p : s->panels)
                p->settings = {};
            for (auto* p : s->pwms)
                p->state = {};
        });
        return s;
    }();
    return *d;
}

// The platform and the resource manager make these devices: the factories must be in place first.
const bool kRegistered = (D(), true);

// Callers must test the result for null before using it; the driver calls turn null into
// NEXUS_INVALID_PARAMETER.
NEXUS_Display* DisplayOf(NEXUS_DisplayHandle h) {
    return sim::Check<NEXUS_Display>(h);
}
NEXUS_PanelOutput* PanelOf(NEXUS_PanelOutputHandle h) {
    return sim::Check<NEXUS_PanelOutput>(h);
}
NEXUS_PwmChannel* PwmOf(NEXUS_PwmChannelHandle h) {
    return sim::Check<NEXUS_PwmChannel>(h);
}

// Formats the driver knows: width, height, vertical rate in 1/100 Hz, interlaced.
struct FormatRow {
    // The rate is in hundredths of a hertz, so 5994 means 59.94 Hz.
    uint32_t format, width, height, rate;
    bool interlaced;
};
// The 3DOU rows are taller than the 720 or 1080 in their names: 1470 is 2 x 720 + 30, and 2205 is
// 2 x 1080 + 45.
constexpr FormatRow kFormats[] = {
    {1, 720, 480, 5994, true},
    {7, 1920, 1080, 5994, true},
    {26, 1920, 1080, 6000, true},
    {NEXUS_VideoFormat_e1080p50hz, 1920, 1080, 5000, false},
    {NEXUS_VideoFormat_e1080p60hz, 1920, 1080, 6000, false},
    {NEXUS_VideoFormat_eWxga60hz, 1366, 768, 6000, false},
    {NEXUS_VideoFormat_eWxga50hz, 1366, 768, 5000, false},
    {NEXUS_VideoFormat_e720p3DOU, 1280, 1470, 6000, false},
    {NEXUS_VideoFormat_e720p50hz3DOU, 1280, 1470, 5000, false},
    {NEXUS_VideoFormat_e1080p3DOU, 1920, 2205, 2400, false},
    {NEXUS_VideoFormat_e1080p30hz3DOU, 1920, 2205, 3000, false},
};

// Shared path of the PWM calls: a nonzero result from sim::Enter is returned before the handle is
// looked at, then the handle is checked, then fn runs on the state. fn runs with the mutex held,
// and std::mutex is not recursive, so it must not call anything that locks the registry again.
template <class Fn>
NEXUS_Error WithPwm(const char* call, NEXUS_PwmChannelHandle pwm, std::string args, Fn fn) {
    if (int rc = sim::Enter(call, pwm, std::move(args)))
        return rc;
    auto* p = PwmOf(pwm);
    if (!p)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(D().m);
    fn(p->state);
    return NEXUS_SUCCESS;
}

} // namespace

extern "C" {

// A void getter cannot report an error, so it only logs; the setters return sim::Enter's nonzero
// result before storing anything.
void NEXUS_Display_GetSettings(NEXUS_DisplayHandle display, NEXUS_DisplaySettings* settings) {
    sim::Log("NEXUS_Display_GetSettings", display);
    sim::ReadSettings(D().m, DisplayOf(display), &NEXUS_Display::settings, settings);
}

NEXUS_Error NEXUS_Display_SetSettings(NEXUS_DisplayHandle display, const NEXUS_DisplaySettings* settings) {
    // The format is read for the log only when settings is not null; otherwise the logged argument
    // is empty.
    if (int rc = sim::Enter("NEXUS_Display_SetSettings", display,
                            settings ? std::to_string(settings->format) : std::string()))
        return rc;
    return sim::StoreSettings(D().m, DisplayOf(display), &NEXUS_Display::settings, settings);
}

void NEXUS_Display_GetGraphicsSettings(NEXUS_DisplayHandle display, NEXUS_GraphicsSettings* settings) {
    sim::Log("NEXUS_Display_GetGraphicsSettings", display);
    sim::ReadSettings(D().m, DisplayOf(display), &NEXUS_Display::graphics, settings);
}

NEXUS_Error NEXUS_Display_SetGraphicsSettings(NEXUS_DisplayHandle display,
                                              const NEXUS_GraphicsSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Display_SetGraphicsSettings", display,
                            settings ? std::string(settings->enabled ? "on" : "off") : std::string()))
        return rc;
    return sim::StoreSettings(D().m, DisplayOf(display), &NEXUS_Display::graphics, settings);
}

NEXUS_Error NEXUS_VideoFormat_GetInfo(uint32_t format, NEXUS_VideoFormatInfo* info) {
    if (int rc = sim::Enter("NEXUS_VideoFormat_GetInfo", nullptr, std::to_string(format)))
        return rc;
    if (!info)
        return NEXUS_INVALID_PARAMETER;
    // The digital size repeats the picture size. Format 112 gives 1280 x 1470 at 6000, not
    // interlaced; a format without a row, such as 2, ends in NEXUS_NOT_SUPPORTED with info
    // untouched.
    for (const FormatRow& f : kFormats)
        if (f.format == format) {
            *info = NEXUS_VideoFormatInfo{f.width, f.height, f.width, f.height, f.rate, f.interlaced};
            return NEXUS_SUCCESS;
        }
    return NEXUS_NOT_SUPPORTED;
}

NEXUS_Error NEXUS_PictureCtrl_SetCustomColorCorrectionTable(NEXUS_DisplayHandle display,
                                                            const uint32_t* table, uint32_t count) {
    if (int rc =
            sim::Enter("NEXUS_PictureCtrl_SetCustomColorCorrectionTable", display, std::to_string(count)))
        return rc;
    auto* d = DisplayOf(display);
    // A null table is accepted only with a count of 0, which empties the stored table.
    if (!d || (!table && count))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(D().m);
    // The entries are copied, so the caller may reuse its buffer after the call.
    d->customTable.assign(table, table + count);
    return NEXUS_SUCCESS;
}

void NEXUS_PictureCtrl_GetColorCorrectionSettings(NEXUS_DisplayHandle display,
                                                  NEXUS_PictureCtrlColorCorrectionSettings* settings) {
    sim::Log("NEXUS_PictureCtrl_GetColorCorrectionSettings", display);
    sim::ReadSettings(D().m, DisplayOf(display), &NEXUS_Display::correction, settings);
}

NEXUS_Error
NEXUS_PictureCtrl_SetColorCorrectionSettings(NEXUS_DisplayHandle display,
                                             const NEXUS_PictureCtrlColorCorrectionSettings* settings) {
    if (int rc =
            sim::Enter("NEXUS_PictureCtrl_SetColorCorrectionSettings", display, settings ? "set" : "null"))
        return rc;
    auto* d = DisplayOf(display);
    if (!d)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(D().m);
    // Null stores the default settings, in which enabled is false and gammaId is 0.
    d->correction = settings ? *settings : NEXUS_PictureCtrlColorCorrectionSettings{};
    return NEXUS_SUCCESS;
}

void NEXUS_PanelOutput_GetSettings(NEXUS_PanelOutputHandle panel, NEXUS_PanelOutputSettings* settings) {
    sim::Log("NEXUS_PanelOutput_GetSettings", panel);
    sim::ReadSettings(D().m, PanelOf(panel), &NEXUS_PanelOutput::settings, settings);
}

NEXUS_Error NEXUS_PanelOutput_SetSettings(NEXUS_PanelOutputHandle panel,
                                          const NEXUS_PanelOutputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_PanelOutput_SetSettings", panel))
        return rc;
    return sim::StoreSettings(D().m, PanelOf(panel), &NEXUS_PanelOutput::settings, settings);
}

NEXUS_Error NEXUS_Pwm_Start(NEXUS_PwmChannelHandle pwm) {
    return WithPwm("NEXUS_Pwm_Start", pwm, {}, [](sim::nexus::PwmState& s) { s.running = true; });
}

NEXUS_Error NEXUS_Pwm_Stop(NEXUS_PwmChannelHandle pwm) {
    return WithPwm("NEXUS_Pwm_Stop", pwm, {}, [](sim::nexus::PwmState& s) { s.running = false; });
}

// The new value is in place at once, so a read straight after returns the target and no steps in
// between.
NEXUS_Error NEXUS_Pwm_RampOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval) {
    return WithPwm("NEXUS_Pwm_RampOnInterval", pwm, std::to_string(onInterval),
                   [onInterval](sim::nexus::PwmState& s) { s.onInterval = onInterval; });
}

NEXUS_Error NEXUS_Pwm_GetOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t* onInterval) {
    // Checked before WithPwm because the lambda writes through the pointer.
    if (!onInterval)
        return NEXUS_INVALID_PARAMETER;
    return WithPwm("NEXUS_Pwm_GetOnInterval", pwm, {},
                   [onInterval](sim::nexus::PwmState& s) { *onInterval = s.onInterval; });
}

NEXUS_Error NEXUS_Pwm_SetOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval) {
    return WithPwm("NEXUS_Pwm_SetOnInterval", pwm, std::to_string(onInterval),
                   [onInterval](sim::nexus::PwmState& s) { s.onInterval = onInterval; });
}

NEXUS_Error NEXUS_Pwm_SetOnAndPeriodInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval,
                                             uint16_t period) {
    // The on-interval may equal the period but not exceed it: 100 of 100 passes, while 101 of 100
    // and any period of 0 are refused. A refusal is logged here because the call does not get as
    // far as sim::Enter.
    if (period == 0 || onInterval > period) {
        sim::Log("NEXUS_Pwm_SetOnAndPeriodInterval", pwm, "refused");
        return NEXUS_INVALID_PARAMETER;
    }
    return WithPwm("NEXUS_Pwm_SetOnAndPeriodInterval", pwm,
                   std::to_string(onInterval) + "," + std::to_string(period),
                   [onInterval, period](sim::nexus::PwmState& s) {
                       // Both values change under one lock, so a reader cannot see the new
                       // on-interval with the old period.
                       s.onInterval = onInterval;
                       s.period = period;
                   });
}

} // extern "C"

namespace sim::nexus {

// Returns a copy taken under the lock and adds no log entry of its own. A handle that fails the
// check gives format 0, not the 1080p60 start state.
NEXUS_DisplaySettings DisplaySettings(NEXUS_DisplayHandle display) {
    auto* d = DisplayOf(display);
    std::lock_guard<std::mutex> g(D().m);
    return d ? d->settings : NEXUS_DisplaySettings{};
}

NEXUS_GraphicsSettings DisplayGraphicsSettings(NEXUS_DisplayHandle display) {
    auto* d = DisplayOf(display);
    std::lock_guard<std::mutex> g(D().m);
    // The fallback has graphics disabled and alpha 0, unlike a freshly reset display.
    return d ? d->graphics : NEXUS_GraphicsSettings{};
}

NEXUS_PictureCtrlColorCorrectionSettings DisplayColorCorrection(NEXUS_DisplayHandle display) {
    auto* d = DisplayOf(display);
    std::lock_guard<std::mutex> g(D().m);
    return d ? d->correction : NEXUS_PictureCtrlColorCorrectionSettings{};
}

std::vector<uint32_t> DisplayCustomColorTable(NEXUS_DisplayHandle display) {
    auto* d = DisplayOf(display);
    std::lock_guard<std::mutex> g(D().m);
    // An empty result can mean either a refused handle or a display with no table set.
    return d ? d->customTable : std::vector<uint32_t>{};
}

NEXUS_PanelOutputSettings PanelOutputSettings(NEXUS_PanelOutputHandle panel) {
    auto* p = PanelOf(panel);
    std::lock_guard<std::mutex> g(D().m);
    return p ? p->settings : NEXUS_PanelOutputSettings{};
}

// A refused handle reads the same as a channel that was never set: stopped, with both intervals 0.
PwmState Pwm(NEXUS_PwmChannelHandle pwm) {
    auto* p = PwmOf(pwm);
    std::lock_guard<std::mutex> g(D().m);
    return p ? p->state : PwmState{};
}

} // namespace sim::nexus
