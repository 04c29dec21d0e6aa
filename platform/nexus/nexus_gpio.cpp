/*
 * Simulates a bank of GPIO pins in one static table guarded by a single lock. Opening a pin claims
 * it and yields a handle, through which its settings are changed and its level read; closing gives
 * up the claim but keeps mode and value. Test controls reach the same table by pin number, without
 * a handle, to play the outside circuit and inspect the result. Handle objects are destroyed only
 * after their pointer has left the table and the lock is free.
 */
#include "platform/nexus/nexus_gpio.h"

#include <array>
#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

namespace {

// An open pin; the pin's level and mode live in the table and outlast the handle.
struct GpioPin : sim::Object {
    static constexpr const char* kType = "Gpio";
    explicit GpioPin(unsigned pin) : sim::Object(kType, static_cast<int>(pin)) {}
};

struct Pin {
    NEXUS_GpioMode mode = NEXUS_GpioMode_eInput;
    // Kept while the pin is an input, and takes effect once the mode becomes an output.
    NEXUS_GpioValue driven = NEXUS_GpioValue_eLow;
    bool input = false;
    // Doubles as the ownership mark: non-null means the pin is taken.
    GpioPin* open = nullptr;
};

struct Gpio {
    std::mutex lock;
    std::array<Pin, sim::nexus::kGpioPins> pins;
};

Gpio& G() {
    static Gpio* g = [] {
        auto* gpio = new Gpio;
        // ResetGpio calls G() itself, which works because the hook runs only after this
        // initialization has finished.
        sim::OnReset([] { sim::nexus::ResetGpio(); });
        return gpio;
    }();
    return *g;
}

bool Level(const Pin& p) {
    // Both output modes read back the driven value, so open drain behaves like push-pull here. An
    // input with driven high and an outside level of low reads low.
    return p.mode == NEXUS_GpioMode_eInput ? p.input : p.driven == NEXUS_GpioValue_eHigh;
}

// The pin behind a live handle; call with the lock held.
Pin* PinOf(NEXUS_GpioHandle h) {
    GpioPin* open = sim::Check<GpioPin>(h);
    return open ? &G().pins[static_cast<unsigned>(open->index)] : nullptr;
}

} // namespace

extern "C" {

NEXUS_GpioHandle NEXUS_Gpio_OpenAux(unsigned pin, const NEXUS_GpioSettings* settings) {
    if (sim::Enter("NEXUS_Gpio_OpenAux", nullptr, std::to_string(pin)))
        return nullptr;
    Gpio& g = G();
    if (pin >= g.pins.size())
        return nullptr;
    std::lock_guard<std::mutex> guard(g.lock);
    Pin& p = g.pins[pin];
    if (p.open)
        return nullptr; // one owner at a time
    p.open = static_cast<GpioPin*>(sim::Adopt(new GpioPin(pin)));
    if (settings) {
        p.mode = settings->mode;
        p.driven = settings->value;
    }
    return sim::AsHandle<NEXUS_GpioHandle>(p.open);
}

NEXUS_Error NEXUS_Gpio_GetStatus(NEXUS_GpioHandle handle, NEXUS_GpioStatus* status) {
    if (int rc = sim::Enter("NEXUS_Gpio_GetStatus", handle))
        return rc;
    // Taken before PinOf so that the pin cannot be closed between the lookup and the read.
    std::lock_guard<std::mutex> guard(G().lock);
    Pin* p = PinOf(handle);
    if (!p || !status)
        return NEXUS_INVALID_PARAMETER;
    status->value = Level(*p) ? NEXUS_GpioValue_eHigh : NEXUS_GpioValue_eLow;
    return NEXUS_SUCCESS;
}

void NEXUS_Gpio_GetSettings(NEXUS_GpioHandle handle, NEXUS_GpioSettings* settings) {
    sim::Log("NEXUS_Gpio_GetSettings", handle);
    std::lock_guard<std::mutex> guard(G().lock);
    Pin* p = PinOf(handle);
    if (!p || !settings)
        return;
    settings->mode = p->mode;
    // The driven value, not the level on the pin; for an input the two can differ.
    settings->value = p->driven;
}

NEXUS_Error NEXUS_Gpio_SetSettings(NEXUS_GpioHandle handle, const NEXUS_GpioSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Gpio_SetSettings", handle,
                            settings ? std::to_string(settings->mode) + "," + std::to_string(settings->value)
                                     : ""))
        return rc;
    std::lock_guard<std::mutex> guard(G().lock);
    Pin* p = PinOf(handle);
    // Both fields are checked before either is stored, so a rejected call leaves the pin
    // unchanged.
    if (!p || !settings || settings->mode > NEXUS_GpioMode_eOutputPushPull ||
        settings->value > NEXUS_GpioValue_eHigh)
        return NEXUS_INVALID_PARAMETER;
    p->mode = settings->mode;
    p->driven = settings->value;
    return NEXUS_SUCCESS;
}

void NEXUS_Gpio_Close(NEXUS_GpioHandle handle) {
    sim::Log("NEXUS_Gpio_Close", handle);
    GpioPin* open = nullptr;
    {
        std::lock_guard<std::mutex> guard(G().lock);
        Pin* p = PinOf(handle);
        if (!p)
            return;
        open = p->open;
        // Clearing the pointer under the lock frees the pin for a new open.
        p->open = nullptr;
    }
    sim::Destroy(open);
}

} // extern "C"

namespace sim::nexus {

namespace {
// Runs f with the lock held, so f must not call anything that takes it again. A pin number of 128
// or more makes at() throw std::out_of_range.
template <typename F> auto WithPin(unsigned pin, F f) {
    Gpio& g = G();
    std::lock_guard<std::mutex> guard(g.lock);
    return f(g.pins.at(pin));
}
} // namespace

void ResetGpio() {
    // The handles are collected first, because filling the table wipes the only pointers to them
    // kept here.
    std::array<GpioPin*, kGpioPins> open{};
    {
        Gpio& g = G();
        std::lock_guard<std::mutex> guard(g.lock);
        for (unsigned i = 0; i < kGpioPins; ++i)
            open[i] = g.pins[i].open;
        g.pins.fill(Pin{});
    }
    for (GpioPin* o : open)
        if (o)
            sim::Destroy(o);
}

// Stored even while the pin is an output, and seen once it turns back into an input.
void SetGpioInput(unsigned pin, bool high) {
    WithPin(pin, [&](Pin& p) { p.input = high; });
}
NEXUS_GpioMode GpioMode(unsigned pin) {
    return WithPin(pin, [](Pin& p) { return p.mode; });
}
bool GpioLevel(unsigned pin) {
    return WithPin(pin, [](Pin& p) { return Level(p); });
}
bool GpioIsOpen(unsigned pin) {
    return WithPin(pin, [](Pin& p) { return p.open != nullptr; });
}

} // namespace sim::nexus
