/*
 * Keeps simulated audio outputs in memory. Every I2S, DAC, S/PDIF or return channel device holds
 * an output object, and the connector calls hand that object out as the handle the output calls
 * take. Settings, inputs, equalizer and shutdown flag live on the output, while the numbered
 * output table, the mute requests and the clock flag live in one shared record; a single mutex
 * guards both. A mute request goes by number through the table to the output's settings, so the
 * table has to be filled before a mute can reach an output. The functions at the end read the
 * state back for tests.
 */
#include "platform/nexus/nexus_audio_output.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/nexus/sim.h"

struct NEXUS_AudioOutputObject : sim::Object {
    static constexpr const char* kType = "AudioOutput";
    // Clear runs after the member initializers, so a new output starts with the same values as one
    // that has been through a simulator reset.
    NEXUS_AudioOutputObject(const char* kind, int index) : sim::Object(kType, index), kind(kind) { Clear(); }
    const char* kind;
    NEXUS_AudioOutputSettings settings{};
    std::vector<NEXUS_AudioInput> inputs;
    NEXUS_AudioEqualizerHandle equalizer = nullptr;
    bool shutDown = false;
    // The reset hook calls this with the Outputs mutex held; the constructor needs no lock because
    // nobody else knows the object yet.
    void Clear() {
        settings = NEXUS_AudioOutputSettings{};
        // Value initialization already leaves the volumes at 0, which is full level, and the
        // output unmuted; only the sample rate and the gains need starting values of their own.
        settings.defaultSampleRate = 48000;
        settings.leftGain = settings.rightGain = NEXUS_AUDIO_VOLUME_UNITY;
        inputs.clear();
        equalizer = nullptr;
        shutDown = false;
    }
};

namespace {
// A device of the board whose output side is one audio output.
template <const char* Type> struct Device : sim::Object {
    static constexpr const char* kType = Type;
    // The inner output gets the device's type name as its kind and the same index, while its own
    // object type stays AudioOutput.
    explicit Device(int index)
        : sim::Object(Type, index),
          out(static_cast<NEXUS_AudioOutputObject*>(sim::Adopt(new NEXUS_AudioOutputObject(Type, index)))) {}
    NEXUS_AudioOutputObject* out;
};
// The names are arrays with static storage because a string literal cannot be a template argument
// of type const char*.
constexpr char kI2s[] = "I2sOutput";
constexpr char kDac[] = "AudioDac";
constexpr char kArc[] = "AudioReturnChannel";
} // namespace

struct NEXUS_I2sOutput : Device<kI2s> {
    using Device::Device;
};
struct NEXUS_AudioDac : Device<kDac> {
    using Device::Device;
};
// The header declares the handle as a pointer to a struct of this name, so this has to be a struct
// of its own and not an alias of the template.
struct NEXUS_AudioReturnChannel : Device<kArc> {
    using Device::Device;
};
// Written out rather than built on Device because it also carries channel-status settings, which
// the Outputs mutex guards like those of the output.
struct NEXUS_SpdifOutput : sim::Object {
    static constexpr const char* kType = "SpdifOutput";
    explicit NEXUS_SpdifOutput(int index)
        : sim::Object(kType, index),
          out(static_cast<NEXUS_AudioOutputObject*>(sim::Adopt(new NEXUS_AudioOutputObject(kType, index)))) {}
    NEXUS_AudioOutputObject* out;
    NEXUS_SpdifOutputSettings settings{};
};

namespace {

// The two requests are kept apart so that one requester lifting its mute does not undo the
// other's.
struct Mute {
    bool user = false, system = false;
};

// The sets hold plain pointers for lookup and reset. Whatever destroys an object listed here has
// to take its pointer out first, as the return channel's Close does.
struct Outputs {
    std::mutex m;
    std::set<NEXUS_AudioOutputObject*> outputs;
    std::set<NEXUS_SpdifOutput*> spdif;
    // Holds at most one entry, since Open refuses while the set is not empty.
    std::set<NEXUS_AudioReturnChannel*> arcs;
    bool mclk = false;
    // Runs parallel to mute: table[2] is the output that mute[2] acts on. Null marks a number
    // without an output.
    NEXUS_AudioOutput table[B_NRM_NUM_AUDIO_OUTPUTS] = {};
    Mute mute[B_NRM_NUM_AUDIO_OUTPUTS];
    // Counts mute requests with the trace flag and a valid number. B_NRM_ResetAudioOutputHandle
    // leaves it alone; a simulator reset clears it.
    int traces = 0;
};

// The record is built on the first call and never deleted, so the hooks that captured its pointer
// and code running at program exit can still use it.
Outputs& O() {
    static Outputs* o = [] {
        auto* s = new Outputs;
        auto track = [s](NEXUS_AudioOutputObject* out) {
            std::lock_guard<std::mutex> g(s->m);
            s->outputs.insert(out);
        };
        sim::RegisterFactory(kI2s, [track](int index) {
            auto* d = new NEXUS_I2sOutput(index);
            track(d->out);
            return d;
        });
        sim::RegisterFactory(kDac, [track](int index) {
            auto* d = new NEXUS_AudioDac(index);
            track(d->out);
            return d;
        });
        sim::RegisterFactory(NEXUS_SpdifOutput::kType, [s, track](int index) {
            auto* d = new NEXUS_SpdifOutput(index);
            track(d->out);
            // Locked only after track has returned: track takes the same mutex, and a std::mutex
            // cannot be locked twice by one thread.
            std::lock_guard<std::mutex> g(s->m);
            s->spdif.insert(d);
            return d;
        });
        // Objects are cleared in place rather than rebuilt, so the pointers in the sets stay the
        // same across a reset.
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (auto* out : s->outputs)
                out->Clear();
            for (auto* sp : s->spdif)
                sp->settings = {};
            s->mclk = false;
            std::fill(std::begin(s->table), std::end(s->table), nullptr);
            std::fill(std::begin(s->mute), std::end(s->mute), Mute{});
            s->traces = 0;
        });
        return s;
    }();
    return *o;
}

// The platform makes the outputs: the factories must be in place first.
const bool kRegistered = (O(), true);

NEXUS_AudioOutputObject* OutOf(NEXUS_AudioOutput h) {
    return sim::Check<NEXUS_AudioOutputObject>(h);
}

// Builds the text handed to sim::Enter: -600 on both sides with mute on gives "-600.-600 muted"
// with a comma between the numbers. Null gives an empty string, because the text is made before
// the settings are checked.
std::string Volumes(const NEXUS_AudioOutputSettings* s) {
    if (!s)
        return {};
    return std::to_string(s->leftVolume) + "," + std::to_string(s->rightVolume) + (s->muted ? " muted" : "");
}

} // namespace

extern "C" {

// The connector is the device's own output object, so repeated calls return the same handle; a
// handle that fails the check gives null.
NEXUS_AudioOutput NEXUS_I2sOutput_GetConnector(NEXUS_I2sOutputHandle output) {
    auto* d = sim::Check<NEXUS_I2sOutput>(output);
    return d ? d->out : nullptr;
}

NEXUS_AudioOutput NEXUS_AudioDac_GetConnector(NEXUS_AudioDacHandle output) {
    auto* d = sim::Check<NEXUS_AudioDac>(output);
    return d ? d->out : nullptr;
}

NEXUS_AudioOutput NEXUS_SpdifOutput_GetConnector(NEXUS_SpdifOutputHandle output) {
    auto* d = sim::Check<NEXUS_SpdifOutput>(output);
    return d ? d->out : nullptr;
}

NEXUS_AudioReturnChannelHandle NEXUS_AudioReturnChannel_Open(unsigned index, const void*) {
    // Only index 0 is accepted. sim::Enter stands first in the condition, so it runs even for an
    // index that is then refused.
    if (sim::Enter("NEXUS_AudioReturnChannel_Open", nullptr, std::to_string(index)) || index > 0)
        return nullptr;
    Outputs& o = O();
    std::lock_guard<std::mutex> g(o.m);
    // One return channel at a time: a second Open gives null until Close has emptied the set.
    if (!o.arcs.empty())
        return nullptr;
    auto* arc = new NEXUS_AudioReturnChannel(static_cast<int>(index));
    sim::Adopt(arc);
    o.arcs.insert(arc);
    // Inserted directly because the mutex is already held here; the factories' track would lock it
    // again.
    o.outputs.insert(arc->out);
    return arc;
}

void NEXUS_AudioReturnChannel_Close(NEXUS_AudioReturnChannelHandle arc) {
    sim::Log("NEXUS_AudioReturnChannel_Close", arc);
    auto* a = sim::Check<NEXUS_AudioReturnChannel>(arc);
    if (!a)
        return;
    NEXUS_AudioOutputObject* out = a->out;
    {
        // Both pointers leave the sets under the lock before the objects are destroyed, so a reset
        // on another thread cannot clear a dead output. The lock ends with this block, ahead of
        // the Destroy calls.
        std::lock_guard<std::mutex> g(O().m);
        O().arcs.erase(a);
        O().outputs.erase(out);
    }
    sim::Destroy(out);
    sim::Destroy(a);
}

NEXUS_AudioOutput NEXUS_AudioReturnChannel_GetConnector(NEXUS_AudioReturnChannelHandle arc) {
    auto* a = sim::Check<NEXUS_AudioReturnChannel>(arc);
    return a ? a->out : nullptr;
}

void NEXUS_AudioOutput_GetSettings(NEXUS_AudioOutput output, NEXUS_AudioOutputSettings* settings) {
    sim::Log("NEXUS_AudioOutput_GetSettings", output);
    sim::ReadSettings(O().m, OutOf(output), &NEXUS_AudioOutputObject::settings, settings);
}

NEXUS_Error NEXUS_AudioOutput_SetSettings(NEXUS_AudioOutput output,
                                          const NEXUS_AudioOutputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioOutput_SetSettings", output, Volumes(settings)))
        return rc;
    return sim::StoreSettings(O().m, OutOf(output), &NEXUS_AudioOutputObject::settings, settings,
                              [](const NEXUS_AudioOutputSettings& s) {
                                  // Each side must lie between -9000 and 0, ends included: -9000
                                  // and 0 pass, while 1 and -9001 do not.
                                  return s.leftVolume <= 0 && s.rightVolume <= 0 &&
                                         s.leftVolume >= NEXUS_AUDIO_VOLUME_DB_MIN &&
                                         s.rightVolume >= NEXUS_AUDIO_VOLUME_DB_MIN;
                              });
}

NEXUS_Error NEXUS_AudioOutput_AddInput(NEXUS_AudioOutput output, NEXUS_AudioInput input) {
    if (int rc = sim::Enter("NEXUS_AudioOutput_AddInput", output))
        return rc;
    auto* out = OutOf(output);
    if (!out || !sim::IsLive(input, "AudioInput"))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(O().m);
    // An input can be on an output once; a second add fails and leaves the list as it was.
    if (std::count(out->inputs.begin(), out->inputs.end(), input))
        return NEXUS_INVALID_PARAMETER;
    out->inputs.push_back(input);
    // A new input puts an output that was shut down back into use.
    out->shutDown = false;
    return NEXUS_SUCCESS;
}

// Compares handles only and does not ask whether the input is still live, so an input destroyed
// earlier can still be taken off.
NEXUS_Error NEXUS_AudioOutput_RemoveInput(NEXUS_AudioOutput output, NEXUS_AudioInput input) {
    if (int rc = sim::Enter("NEXUS_AudioOutput_RemoveInput", output))
        return rc;
    auto* out = OutOf(output);
    if (!out)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(O().m);
    auto it = std::find(out->inputs.begin(), out->inputs.end(), input);
    if (it == out->inputs.end())
        return NEXUS_INVALID_PARAMETER;
    out->inputs.erase(it);
    return NEXUS_SUCCESS;
}

// Drops inputs that are still attached instead of refusing. The settings are kept, so volumes and
// mute survive a shutdown.
void NEXUS_AudioOutput_Shutdown(NEXUS_AudioOutput output) {
    sim::Log("NEXUS_AudioOutput_Shutdown", output);
    auto* out = OutOf(output);
    if (!out)
        return;
    std::lock_guard<std::mutex> g(O().m);
    out->inputs.clear();
    out->equalizer = nullptr;
    out->shutDown = true;
}

NEXUS_Error NEXUS_AudioOutput_SetEqualizer(NEXUS_AudioOutput output, NEXUS_AudioEqualizerHandle equalizer) {
    if (int rc = sim::Enter("NEXUS_AudioOutput_SetEqualizer", output, equalizer ? "attach" : "detach"))
        return rc;
    auto* out = OutOf(output);
    if (!out)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(O().m);
    // There is one equalizer per output: a new handle replaces the previous one, and null detaches
    // it.
    out->equalizer = equalizer;
    return NEXUS_SUCCESS;
}

void NEXUS_SpdifOutput_GetSettings(NEXUS_SpdifOutputHandle output, NEXUS_SpdifOutputSettings* settings) {
    sim::Log("NEXUS_SpdifOutput_GetSettings", output);
    sim::ReadSettings(O().m, sim::Check<NEXUS_SpdifOutput>(output), &NEXUS_SpdifOutput::settings, settings);
}

NEXUS_Error NEXUS_SpdifOutput_SetSettings(NEXUS_SpdifOutputHandle output,
                                          const NEXUS_SpdifOutputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_SpdifOutput_SetSettings", output))
        return rc;
    return sim::StoreSettings(O().m, sim::Check<NEXUS_SpdifOutput>(output), &NEXUS_SpdifOutput::settings,
                              settings);
}

// The three numbers only go into the text for sim::Enter; what is kept is a single flag, which
// stays set until a simulator reset.
NEXUS_Error NEXUS_AudioModule_EnableExternalMclk(unsigned mclkIndex, unsigned pllIndex, unsigned multiplier) {
    if (int rc = sim::Enter("NEXUS_AudioModule_EnableExternalMclk", nullptr,
                            std::to_string(mclkIndex) + "," + std::to_string(pllIndex) + "," +
                                std::to_string(multiplier)))
        return rc;
    std::lock_guard<std::mutex> g(O().m);
    O().mclk = true;
    return NEXUS_SUCCESS;
}

NEXUS_Error B_NRM_InitAudioOutputHandle(uint32_t index, NEXUS_AudioOutput output) {
    if (int rc = sim::Enter("B_NRM_InitAudioOutputHandle", output, std::to_string(index)))
        return rc;
    if (index >= B_NRM_NUM_AUDIO_OUTPUTS)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(O().m);
    // The handle is stored as given, null included, and is checked when B_NRM_MuteAudio uses it.
    O().table[index] = output;
    return NEXUS_SUCCESS;
}

// Clears the bookkeeping only: the muted flag in an output's own settings keeps its value.
void B_NRM_ResetAudioOutputHandle(void) {
    sim::Log("B_NRM_ResetAudioOutputHandle");
    std::lock_guard<std::mutex> g(O().m);
    std::fill(std::begin(O().table), std::end(O().table), nullptr);
    std::fill(std::begin(O().mute), std::end(O().mute), Mute{});
}

// Records one requester's wish and derives the output's muted flag from both. If user and system
// both mute output 0 and user then unmutes, the flag stays true because the system request still
// stands.
NEXUS_Error B_NRM_MuteAudio(uint32_t index, uint32_t user, uint32_t mute) {
    if (int rc = sim::Enter("B_NRM_MuteAudio", nullptr,
                            std::to_string(index) + "," + std::to_string(user) + "," + std::to_string(mute)))
        return rc;
    // The trace flag shares a word with the output number and must be split off before the range
    // check: 0x102 means output 2 with tracing, but unsplit it would be 258 and be refused.
    const bool traced = (index & B_NRM_AUDIO_MUTE_TRACE) != 0;
    index &= ~static_cast<uint32_t>(B_NRM_AUDIO_MUTE_TRACE);
    if (index >= B_NRM_NUM_AUDIO_OUTPUTS)
        return NEXUS_INVALID_PARAMETER;
    NEXUS_AudioOutputObject* out;
    bool muted;
    {
        std::lock_guard<std::mutex> g(O().m);
        Outputs& o = O();
        (user ? o.mute[index].user : o.mute[index].system) = mute != 0;
        o.traces += traced;
        // The request is already recorded here, so a number without an output keeps its mute state
        // even though the caller gets NEXUS_NOT_AVAILABLE.
        out = OutOf(o.table[index]);
        muted = o.mute[index].user || o.mute[index].system;
        if (out)
            out->settings.muted = muted;
    }
    return out ? NEXUS_SUCCESS : NEXUS_NOT_AVAILABLE;
}

} // extern "C"

namespace sim::nexus {

// Returns a copy made under the lock. A bad handle gives zeroed settings, not the defaults of
// Clear, so its sample rate reads 0 instead of 48000.
NEXUS_AudioOutputSettings AudioOutputSettings(NEXUS_AudioOutput output) {
    auto* out = OutOf(output);
    std::lock_guard<std::mutex> g(O().m);
    return out ? out->settings : NEXUS_AudioOutputSettings{};
}

std::vector<NEXUS_AudioInput> AudioOutputInputs(NEXUS_AudioOutput output) {
    auto* out = OutOf(output);
    std::lock_guard<std::mutex> g(O().m);
    return out ? out->inputs : std::vector<NEXUS_AudioInput>{};
}

NEXUS_AudioEqualizerHandle AudioOutputEqualizer(NEXUS_AudioOutput output) {
    auto* out = OutOf(output);
    std::lock_guard<std::mutex> g(O().m);
    return out ? out->equalizer : nullptr;
}

bool AudioOutputWasShutDown(NEXUS_AudioOutput output) {
    auto* out = OutOf(output);
    std::lock_guard<std::mutex> g(O().m);
    return out && out->shutDown;
}

NEXUS_SpdifOutputSettings SpdifOutputSettings(NEXUS_SpdifOutputHandle output) {
    auto* d = sim::Check<NEXUS_SpdifOutput>(output);
    std::lock_guard<std::mutex> g(O().m);
    return d ? d->settings : NEXUS_SpdifOutputSettings{};
}

bool ExternalMclkEnabled() {
    std::lock_guard<std::mutex> g(O().m);
    return O().mclk;
}

// A number out of range reads as null, just like an entry that was never set.
NEXUS_AudioOutput NrmAudioOutput(uint32_t index) {
    std::lock_guard<std::mutex> g(O().m);
    return index < B_NRM_NUM_AUDIO_OUTPUTS ? O().table[index] : nullptr;
}

// Reads the recorded requests and not the output's settings, so it can be true for a number that
// has no output.
bool NrmAudioMuted(uint32_t index) {
    std::lock_guard<std::mutex> g(O().m);
    return index < B_NRM_NUM_AUDIO_OUTPUTS && (O().mute[index].user || O().mute[index].system);
}

int NrmAudioMuteTraces() {
    std::lock_guard<std::mutex> g(O().m);
    return O().traces;
}

} // namespace sim::nexus
