/*
 * Simulates a board's tuners on top of the simulated RF world. A tune call records the request in
 * a per-tuner slot and arranges a lock notice, which looks the channel up, stores whether it holds
 * and runs the caller's callback. After that first notice, changes to the channel in the world
 * drive further notices, while the status calls combine the stored lock flag with the channel's
 * current figures. One mutex guards the slots and the ADC settings, and it is released before a
 * callback runs. Scans bypass the slots and ask the world directly.
 */
#include "platform/nexus/nexus_frontend.h"

#include <mutex>
#include <string>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_timer.h"
#include "platform/nexus/sim_world.h"

// The handle object carries only an index; the tuner's state sits in the Frontends table and is
// reached through TunerOf.
struct NEXUS_Frontend : sim::Object {
    static constexpr const char* kType = "Frontend";
    explicit NEXUS_Frontend(int index) : sim::Object(kType, index) {}
};

namespace {

// Holds compares these values directly with a channel's modulation, so they cannot be renumbered
// on one side alone.
constexpr int kKindAnalog = 1;
constexpr int kKindVsb = 2;
constexpr int kKindQam64 = 3;
constexpr int kKindQam256 = 4;

// One slot per frontend index. Its fields are read and written with Frontends::m held.
struct Tuner {
    std::optional<sim::nexus::FrontendTune> tune;
    // The outcome of the last evaluation, not a live reading: it changes when a notice runs, a new
    // tune starts or the world reports a change.
    bool locked = false;
    bool noticed = false; // the first lock notice after the tune has come
    int generation = 0;   // a newer tune makes older pending notices void
    // The pending notice's timer, kept so that a newer tune or a reset can cancel it; the notice
    // sets it to 0 when it runs.
    int timer = 0;
    int tunes = 0;
    // Stored and handed back only; no lock decision here reads it.
    NEXUS_FrontendAnalogAgcSettings agc{0x5000, 0, 0};
};

struct Frontends {
    std::mutex m;
    Tuner tuner[NEXUS_MAX_FRONTENDS];
    // The same three values appear in the reset hook and in
    // NEXUS_AdcConfiguration_GetDefaultSettings, so a changed default has to be changed in all
    // three places.
    NEXUS_AdcConfigurationSettings adc{1, 0, 21};
};

bool Holds(const sim::RfChannel& channel, int kind) {
    if (!channel.present)
        return false;
    // A channel counts as analog through either its flag or its modulation number.
    if (kind == kKindAnalog)
        return channel.analog || channel.modulation == kKindAnalog;
    // Modulation 0 matches any digital tune. For example, a 256-QAM tune (4) holds on a channel
    // with modulation 0 or 4 but not on one with 3.
    return !channel.analog && (channel.modulation == 0 || channel.modulation == kind);
}

// Evaluates against the world at the moment of the call; a frequency without a channel gives no
// lock. Both callers hold Frontends::m during the lookup.
bool LockNow(const sim::nexus::FrontendTune& tune) {
    const auto channel = sim::World::Get().FindRfChannel(tune.frequencyKHz);
    return channel && Holds(*channel, tune.kind);
}

// Call this without Frontends::m: the callback may well ask for the tuner's status, which takes
// the same non-recursive mutex.
void Notify(const NEXUS_CallbackDesc& desc) {
    if (desc.callback)
        desc.callback(desc.context, desc.param);
}

// Declared ahead because F() registers it and it calls F() in turn.
void OnWorldChange(const sim::Change& change);

// Builds the table on first use and registers the factory, reset hook and world watcher exactly
// once along with it. The table is never freed, so pointers into it stay valid until the process
// ends.
Frontends& F() {
    static Frontends* f = [] {
        auto* s = new Frontends;
        sim::RegisterFactory(NEXUS_Frontend::kType, [](int index) { return new NEXUS_Frontend(index); });
        // The hook uses the captured pointer, so it needs no call back into F().
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (Tuner& t : s->tuner) {
                // Cancelled before the slot is overwritten, since the assignment below would lose
                // the timer's id.
                sim::Cancel(t.timer);
                t = Tuner{};
            }
            s->adc = NEXUS_AdcConfigurationSettings{1, 0, 21};
        });
        sim::World::Get().Watch(OnWorldChange);
        return s;
    }();
    return *f;
}

// The board's tuners are made by the platform configuration: the factory must be in place first.
const bool kRegistered = (F(), true);

// A lock change of the tuned channel is noticed like a lock after a tune.
void OnWorldChange(const sim::Change& change) {
    if (change.what != sim::Change::What::RfChannel)
        return;
    Frontends& f = F();
    // The mutex is taken afresh for each tuner so that it is free while that tuner's callback
    // runs.
    for (Tuner& t : f.tuner) {
        NEXUS_CallbackDesc desc{};
        {
            std::lock_guard<std::mutex> g(f.m);
            // The change's key is compared as a frequency in kHz. A tuner still waiting for its
            // first notice is skipped: that notice evaluates the channel itself, and reporting
            // here would beat the lock delay.
            if (!t.tune || t.tune->frequencyKHz != change.key || !t.noticed)
                continue;
            const bool now = LockNow(*t.tune);
            // Only a transition is reported; a change that leaves the lock as it was, such as a
            // new signal quality, causes no callback.
            if (now == t.locked)
                continue;
            t.locked = now;
            // Copied under the mutex, so a tune that replaces the descriptor meanwhile cannot
            // disturb the call below.
            desc = t.tune->lockCallback;
        }
        Notify(desc);
    }
}

// Null when the handle fails the check or its index lies outside the table. The mutex is not taken
// here, so callers lock it before they touch the slot's fields.
Tuner* TunerOf(NEXUS_FrontendHandle handle) {
    auto* fe = sim::Check<NEXUS_Frontend>(handle);
    if (!fe || fe->index < 0 || fe->index >= NEXUS_MAX_FRONTENDS)
        return nullptr;
    return &F().tuner[fe->index];
}

// The common path of the analog, VSB and QAM tune calls. Success means the request was accepted,
// not that the tuner has locked; that is learned from the callback and the status calls.
NEXUS_Error Tune(NEXUS_FrontendHandle handle, const char* call, int kind, uint32_t frequencyHz,
                 const NEXUS_CallbackDesc& callback) {
    // Hz become kHz by integer division, which drops the remainder: 57000500 Hz is handled as
    // 57000 kHz. The world lookup uses the same rounded value.
    const std::string args = std::to_string(kind) + "," + std::to_string(frequencyHz / 1000);
    // A non-zero result ends the call before the previous tune is touched.
    if (int rc = sim::Enter(call, handle, args))
        return rc;
    Tuner* t = TunerOf(handle);
    if (!t)
        return NEXUS_INVALID_PARAMETER;
    Frontends& f = F();
    // Runs from the timer or directly from Tune, and takes the mutex itself in both cases.
    auto notice = [t](int generation) {
        Frontends& fs = F();
        NEXUS_CallbackDesc desc{};
        {
            std::lock_guard<std::mutex> lg(fs.m);
            // Cancelling may come too late for a notice that has already started and waits for the
            // mutex. If tune 1 is replaced by tune 2, the notice carrying generation 1 finds 2
            // here and returns without a callback. An empty tune means a reset came in between.
            if (t->generation != generation || !t->tune)
                return;
            t->timer = 0;
            // The callback follows whether or not the channel holds, so its receiver has to read
            // the status to learn the outcome.
            t->locked = LockNow(*t->tune);
            t->noticed = true;
            desc = t->tune->lockCallback;
        }
        Notify(desc);
    };
    int generation = 0, delay = 0;
    {
        std::lock_guard<std::mutex> g(f.m);
        sim::Cancel(t->timer);
        t->tune = sim::nexus::FrontendTune{kind, frequencyHz / 1000, callback};
        // The old lock is dropped at once, so status calls report no lock until the new notice has
        // run.
        t->locked = false;
        t->noticed = false;
        ++t->tunes;
        generation = ++t->generation;
        const auto channel = sim::World::Get().FindRfChannel(frequencyHz / 1000);
        // A missing channel still gets its notice, with delay 0, and that notice reports no lock.
        // A negative delay sets no timer; the notice then runs directly, after this block has
        // released the mutex it needs.
        delay = channel ? channel->lockDelayMs : 0;
        // The timer is armed with the mutex held, so even a notice due at once cannot clear the
        // timer field before the new id has been stored in it.
        if (delay >= 0)
            t->timer = sim::PostAfter(delay, [notice, generation] { notice(generation); });
    }
    // A driver may call back before the tune call has returned to its caller.
    if (delay < 0)
        notice(generation);
    return NEXUS_SUCCESS;
}

// The tuned channel while the tuner holds it with the given kind of tune.
std::optional<sim::RfChannel> Held(const Tuner& t, bool anyDigital, int kind) {
    // Reads the slot without locking, so the caller holds Frontends::m.
    if (!t.tune || !t.locked)
        return std::nullopt;
    // With anyDigital set, the kind argument is ignored and only the two QAM kinds pass. A VSB
    // tune (2) therefore shows as unlocked in the QAM status, and a QAM tune does in the VSB
    // status.
    if (anyDigital ? (t.tune->kind != kKindQam64 && t.tune->kind != kKindQam256) : t.tune->kind != kind)
        return std::nullopt;
    // Looked up afresh, so quality, offset and SNR follow the world even when the lock flag has
    // not changed. The result is empty if the channel no longer exists.
    return sim::World::Get().FindRfChannel(t.tune->frequencyKHz);
}

} // namespace

extern "C" {

void NEXUS_Frontend_GetAnalogAgcSettings(NEXUS_FrontendHandle handle, NEXUS_FrontendAnalogAgcSettings* settings) {
    sim::Log("NEXUS_Frontend_GetAnalogAgcSettings", handle);
    sim::ReadSettings(F().m, TunerOf(handle), &Tuner::agc, settings);
}

NEXUS_Error NEXUS_Frontend_SetAnalogAgcSettings(NEXUS_FrontendHandle handle,
                                                const NEXUS_FrontendAnalogAgcSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Frontend_SetAnalogAgcSettings", handle,
                            settings ? std::to_string(settings->agcTarget) : std::string()))
        return rc;
    return sim::StoreSettings(F().m, TunerOf(handle), &Tuner::agc, settings);
}

// Frequency 0 and the empty callback are placeholders for the caller to fill in.
void NEXUS_Frontend_GetDefaultAnalogSettings(NEXUS_FrontendAnalogSettings* settings) {
    if (settings)
        *settings = NEXUS_FrontendAnalogSettings{0, {nullptr, nullptr, 0}, 1, 1, 0};
}

// Only the frequency and the callback are passed on; the other analog settings do not affect the
// simulated tune.
NEXUS_Error NEXUS_Frontend_TuneAnalog(NEXUS_FrontendHandle handle, const NEXUS_FrontendAnalogSettings* settings) {
    if (!settings)
        return NEXUS_INVALID_PARAMETER;
    return Tune(handle, "NEXUS_Frontend_TuneAnalog", kKindAnalog, settings->frequency, settings->lockCallback);
}

NEXUS_Error NEXUS_Frontend_GetAnalogStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendAnalogStatus* status) {
    if (int rc = sim::Enter("NEXUS_Frontend_GetAnalogStatus", handle))
        return rc;
    Tuner* t = TunerOf(handle);
    if (!t || !status)
        return NEXUS_INVALID_PARAMETER;
    // Held needs the mutex. The status starts as unlocked with quality 1000, the worst value, and
    // is replaced only if the channel is held.
    std::lock_guard<std::mutex> g(F().m);
    *status = NEXUS_FrontendAnalogStatus{false, 1000, 0};
    if (auto channel = Held(*t, false, kKindAnalog))
        *status = NEXUS_FrontendAnalogStatus{true, static_cast<uint32_t>(channel->quality), channel->offsetHz};
    return NEXUS_SUCCESS;
}

void NEXUS_Frontend_GetDefaultVsbSettings(NEXUS_FrontendVsbSettings* settings) {
    if (settings)
        *settings = NEXUS_FrontendVsbSettings{0, 0, {nullptr, nullptr, 0}};
}

// The mode field is not read; every call here tunes as 8-VSB.
NEXUS_Error NEXUS_Frontend_TuneVsb(NEXUS_FrontendHandle handle, const NEXUS_FrontendVsbSettings* settings) {
    if (!settings)
        return NEXUS_INVALID_PARAMETER;
    return Tune(handle, "NEXUS_Frontend_TuneVsb", kKindVsb, settings->frequency, settings->lockCallback);
}

NEXUS_Error NEXUS_Frontend_GetVsbStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendVsbStatus* status) {
    if (int rc = sim::Enter("NEXUS_Frontend_GetVsbStatus", handle))
        return rc;
    Tuner* t = TunerOf(handle);
    if (!t || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(F().m);
    *status = NEXUS_FrontendVsbStatus{false, false, 0};
    // Both lock flags are set together, as the simulation keeps a single lock state per tuner.
    if (auto channel = Held(*t, false, kKindVsb))
        *status = NEXUS_FrontendVsbStatus{true, true, static_cast<uint32_t>(channel->snr)};
    return NEXUS_SUCCESS;
}

void NEXUS_Frontend_GetDefaultQamSettings(NEXUS_FrontendQamSettings* settings) {
    if (settings)
        *settings = NEXUS_FrontendQamSettings{NEXUS_FrontendQamMode_e64, 0, {nullptr, nullptr, 0}};
}

NEXUS_Error NEXUS_Frontend_TuneQam(NEXUS_FrontendHandle handle, const NEXUS_FrontendQamSettings* settings) {
    if (!settings)
        return NEXUS_INVALID_PARAMETER;
    // Any mode other than e256 is tuned as 64-QAM. Modes and kinds are numbered differently: mode
    // 2 becomes kind 3, while mode 4 becomes kind 4.
    const int kind = settings->mode == NEXUS_FrontendQamMode_e256 ? kKindQam256 : kKindQam64;
    return Tune(handle, "NEXUS_Frontend_TuneQam", kind, settings->frequency, settings->lockCallback);
}

NEXUS_Error NEXUS_Frontend_GetQamStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendQamStatus* status) {
    if (int rc = sim::Enter("NEXUS_Frontend_GetQamStatus", handle))
        return rc;
    Tuner* t = TunerOf(handle);
    if (!t || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(F().m);
    *status = NEXUS_FrontendQamStatus{false, false, 0};
    // Accepts a tune of either QAM kind; the status does not tell which one it was.
    if (auto channel = Held(*t, true, 0))
        *status = NEXUS_FrontendQamStatus{true, true, static_cast<uint32_t>(channel->snr)};
    return NEXUS_SUCCESS;
}

void NEXUS_Frontend_GetDefaultScanSettings(NEXUS_FrontendScanSettings* settings) {
    if (settings)
        *settings = NEXUS_FrontendScanSettings{{true, true, true, true, true}, 0};
}

// Answers from the world alone: the tuner's current tune, lock and pending notice are left
// untouched, and no lock delay applies.
NEXUS_Error NEXUS_Frontend_ScanFrequency(NEXUS_FrontendHandle handle, const NEXUS_FrontendScanSettings* settings,
                                         NEXUS_FrontendScanResults* results) {
    if (int rc = sim::Enter("NEXUS_Frontend_ScanFrequency", handle,
                            settings ? std::to_string(settings->frequency / 1000) : std::string()))
        return rc;
    if (!TunerOf(handle) || !settings || !results)
        return NEXUS_INVALID_PARAMETER;
    *results = NEXUS_FrontendScanResults{NEXUS_FrontendScanSignalType_eNone, 0, 0};
    const auto channel = sim::World::Get().FindRfChannel(settings->frequency / 1000);
    // Finding nothing is a successful scan; the result keeps the eNone type written above.
    if (!channel || !channel->present)
        return NEXUS_SUCCESS;
    if (channel->analog || channel->modulation == kKindAnalog) {
        // The request array and the result type are numbered differently: analog is entry 2 here
        // but type 0 in the result. A signal whose type was not asked for leaves the result at
        // eNone.
        if (settings->signalTypes[2])
            *results = NEXUS_FrontendScanResults{NEXUS_FrontendScanSignalType_eAnalog, 0, channel->offsetHz};
    } else if (channel->modulation == kKindVsb) {
        if (settings->signalTypes[0])
            *results = NEXUS_FrontendScanResults{NEXUS_FrontendScanSignalType_eVsb, 0, channel->offsetHz};
    } else if (settings->signalTypes[1]) {
        // Everything digital that is not VSB arrives here. Modulation 4 is reported as mode 4, and
        // any other value, 0 included, as mode 2.
        const uint32_t mode =
            channel->modulation == kKindQam256 ? NEXUS_FrontendQamMode_e256 : NEXUS_FrontendQamMode_e64;
        *results = NEXUS_FrontendScanResults{NEXUS_FrontendScanSignalType_eQam, mode, channel->offsetHz};
    }
    return NEXUS_SUCCESS;
}

// Only logged; lock state, tune and counters stay as they are.
void NEXUS_Frontend_ResetStatus(NEXUS_FrontendHandle handle) { sim::Log("NEXUS_Frontend_ResetStatus", handle); }

NEXUS_Error NEXUS_Frontend_GetUserParameters(NEXUS_FrontendHandle handle, NEXUS_FrontendUserParameters* params) {
    if (int rc = sim::Enter("NEXUS_Frontend_GetUserParameters", handle))
        return rc;
    auto* fe = sim::Check<NEXUS_Frontend>(handle);
    if (!fe || !params)
        return NEXUS_INVALID_PARAMETER;
    // Each tuner feeds the input band of its own number.
    *params = NEXUS_FrontendUserParameters{fe->index, 0};
    return NEXUS_SUCCESS;
}

void NEXUS_AdcConfiguration_GetDefaultSettings(NEXUS_AdcConfigurationSettings* settings) {
    if (settings)
        *settings = NEXUS_AdcConfigurationSettings{1, 0, 21};
}

NEXUS_Error NEXUS_AdcConfiguration_SetSettings(const NEXUS_AdcConfigurationSettings* settings) {
    if (!settings)
        return NEXUS_INVALID_PARAMETER;
    // The handle is null because there is one ADC configuration for the whole board, not one per
    // tuner.
    if (int rc = sim::Enter("NEXUS_AdcConfiguration_SetSettings", nullptr, std::to_string(settings->enabled)))
        return rc;
    std::lock_guard<std::mutex> g(F().m);
    F().adc = *settings;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

// Returns a copy taken under the mutex. It is empty both for an index out of range and for a tuner
// not tuned since the last reset.
std::optional<FrontendTune> FrontendLastTune(int index) {
    if (index < 0 || index >= NEXUS_MAX_FRONTENDS)
        return std::nullopt;
    std::lock_guard<std::mutex> g(F().m);
    return F().tuner[index].tune;
}

bool FrontendLocked(int index) {
    if (index < 0 || index >= NEXUS_MAX_FRONTENDS)
        return false;
    std::lock_guard<std::mutex> g(F().m);
    return F().tuner[index].locked;
}

// Counts accepted tunes since the last reset, whether or not they led to a lock.
int FrontendTuneCount(int index) {
    if (index < 0 || index >= NEXUS_MAX_FRONTENDS)
        return 0;
    std::lock_guard<std::mutex> g(F().m);
    return F().tuner[index].tunes;
}

NEXUS_AdcConfigurationSettings AdcConfiguration() {
    std::lock_guard<std::mutex> g(F().m);
    return F().adc;
}

} // namespace sim::nexus
