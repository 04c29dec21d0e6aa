/*
 * Simulates the analog video decoder of the driver layer, with its inputs, the VBI services of its
 * video input and the stopping and closing of device notices. All state sits in one table behind
 * one mutex. A change in the simulated world, an input being added or removed, or a reset of the
 * input runs Refresh, which compares the signal with what was last shown, posts notices and then
 * informs the video input. Notices pass through PostLocked, which drops, queues or posts them, and
 * PostGuarded, which checks for a close just before the callback runs. Code that calls Refresh or
 * RetireDevice must not hold the mutex, because both take it themselves.
 */
#include "platform/nexus/nexus_analog_video_decoder.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"

// One object type serves every kind of input, so the public handle types are all the same pointer
// type and only kind tells them apart at run time. The connector number is derived from kind and
// index together and is the key for looking the signal up in the world.
struct NEXUS_AnalogVideoInputObject : sim::Object {
    static constexpr const char* kType = "AnalogVideoInput";
    NEXUS_AnalogVideoInputObject(sim::AnalogKind kind, int n)
        : sim::Object(kType, n), kind(kind), connector(sim::AnalogConnector(kind, n)) {}
    sim::AnalogKind kind;
    int connector;
    NEXUS_CompositeInputSettings composite{};
    NEXUS_PcInputSettings pc{};
};

// The constructor creates the decoder's video input as well, so the two live and end together;
// Close destroys both.
struct NEXUS_AnalogVideoDecoder : sim::Object {
    static constexpr const char* kType = "AnalogVideoDecoder";
    explicit NEXUS_AnalogVideoDecoder(int index)
        : sim::Object(kType, index), video(sim::nexus::CreateVideoInput(kType, index)) {}
    NEXUS_VideoInput video;
    NEXUS_AnalogVideoDecoderSettings settings{};
    NEXUS_AnalogVideoInputObject* input = nullptr;
    // What the video input was last told, so that it only hears of changes.
    bool shownPresent = false;
    // The two last words are also what the CGMS and WSS reads return, so they hold the value of
    // the latest Refresh and not a fresh look at the signal.
    uint32_t shownFormat = 0, shownRefresh = 0, lastCgms = 0, lastWss = 0;
};

namespace {

// The driver's own input colour matrix: unity in 1/2^14.
NEXUS_ColorMatrix DefaultMatrix() {
    NEXUS_ColorMatrix m{};
    m.shift = 14;
    // Indexes 0, 6 and 12 are the diagonal of a matrix stored in rows of five. Each holds 16384,
    // and 16384 shifted right by 14 is 1, so every channel passes unchanged.
    m.coeffMatrix[0] = m.coeffMatrix[6] = m.coeffMatrix[12] = 1 << 14;
    return m;
}

// Kept per video input and created on first access through the map, so an input nobody has
// configured starts with empty settings and the default matrix.
struct VbiState {
    NEXUS_VideoInputVbiSettings settings{};
    NEXUS_ColorMatrix matrix = DefaultMatrix();
};

struct Avdc {
    std::mutex m;
    NEXUS_PlatformVideoInputs board{};
    // Maps a frontend handle to the input made for it. A reset leaves this map alone, so a
    // frontend keeps the same connector afterwards.
    std::map<const void*, NEXUS_AnalogVideoInputObject*> tuners;
    // Holds the board's inputs and the tuner inputs made later, so that a reset can reach the
    // settings of all of them.
    std::vector<NEXUS_AnalogVideoInputObject*> inputs;
    std::set<NEXUS_AnalogVideoDecoder*> decoders;
    std::map<const void*, VbiState> vbi;
    // Handles in this set have their notices collected in deferred and not posted. Any device
    // handle may be here, not just a decoder's.
    std::set<const void*> stopped;
    std::map<const void*, std::vector<NEXUS_CallbackDesc>> deferred;
    // Devices being closed take no more notices; a close waits for the one running.
    std::set<const void*> retired;
    // Counts the callbacks now executing for each handle. An entry is erased when it drops to
    // zero, so a missing key means the device is idle.
    std::map<const void*, int> running;
    std::condition_variable idle;
};

// Declared early because the world watcher set up inside A() calls it, while its body needs A() in
// turn.
void Refresh(NEXUS_AnalogVideoDecoder* d, bool notify);

// Builds the table on first use and never deletes it, so the pointer captured by the reset and
// watch hooks stays valid. The setup code must work through s: calling A() before the initialiser
// has returned would re-enter the initialisation of the static.
Avdc& A() {
    static Avdc* a = [] {
        auto* s = new Avdc;
        auto make = [s](sim::AnalogKind kind, int n) {
            auto* in = new NEXUS_AnalogVideoInputObject(kind, n);
            sim::Adopt(in);
            s->inputs.push_back(in);
            return in;
        };
        for (int i = 0; i < NEXUS_NUM_COMPOSITE_INPUTS; ++i)
            s->board.composite[i] = make(sim::AnalogKind::Composite, i);
        for (int i = 0; i < NEXUS_NUM_SVIDEO_INPUTS; ++i)
            s->board.svideo[i] = make(sim::AnalogKind::Svideo, i);
        for (int i = 0; i < NEXUS_NUM_COMPONENT_INPUTS; ++i)
            s->board.component[i] = make(sim::AnalogKind::Component, i);
        for (int i = 0; i < NEXUS_NUM_PC_INPUTS; ++i)
            s->board.pc[i] = make(sim::AnalogKind::Pc, i);
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (auto* in : s->inputs) {
                in->composite = {};
                in->pc = {};
            }
            // Decoders stay open across a reset and only lose their settings and input. The shown
            // values return to their initial state, so the next Refresh compares against an absent
            // signal.
            for (auto* d : s->decoders) {
                d->settings = {};
                d->input = nullptr;
                d->shownPresent = false;
                d->shownFormat = d->shownRefresh = d->lastCgms = d->lastWss = 0;
            }
            // This also discards colour matrices that were set; the next access creates an entry
            // with the default one.
            s->vbi.clear();
            s->stopped.clear();
            s->deferred.clear();
        });
        sim::World::Get().Watch([s](const sim::Change& c) {
            if (c.what != sim::Change::What::AnalogInput)
                return;
            // The decoders are gathered under the lock and refreshed after it is released, because
            // Refresh locks the same mutex and std::mutex is not recursive.
            std::vector<NEXUS_AnalogVideoDecoder*> affected;
            {
                std::lock_guard<std::mutex> g(s->m);
                for (auto* d : s->decoders)
                    if (d->input && static_cast<uint32_t>(d->input->connector) == c.key)
                        affected.push_back(d);
            }
            // The lock is no longer held here, so a decoder gathered above may have been closed
            // since, and it is looked up again before use.
            for (auto* d : affected)
                if (sim::IsLive(d, NEXUS_AnalogVideoDecoder::kType))
                    Refresh(d, true);
        });
        return s;
    }();
    return *a;
}

// Forces the table to be built during static initialisation, so the reset and watch hooks do not
// have to wait for the first driver call.
const bool kRegistered = (A(), true);

// Does not look at the kind of input. Callers for which only one kind will do must compare it
// themselves.
NEXUS_AnalogVideoInputObject* InputOf(const void* h) {
    return sim::Check<NEXUS_AnalogVideoInputObject>(h);
}
NEXUS_AnalogVideoDecoder* DecoderOf(NEXUS_AnalogVideoDecoderHandle h) {
    return sim::Check<NEXUS_AnalogVideoDecoder>(h);
}

// What the decoder and its video input see of the world at the decoder's input.
struct Seen {
    sim::AnalogInput in;
    sim::AnalogInputDetail detail;
};

// Reads the world without touching the decoder table, so it is called with the mutex released.
// With no input selected, or none known to the world at that connector, the signal part is a
// default AnalogInput, which callers can read without a special case.
Seen Look(const NEXUS_AnalogVideoInputObject* input) {
    Seen s;
    if (!input)
        return s;
    s.in = sim::World::Get().FindAnalogInput(input->connector).value_or(sim::AnalogInput{});
    s.detail = sim::FindAnalogInputDetail(input->connector);
    return s;
}

// Runs a device's notice on the driver thread unless the device was closed meanwhile.
void PostGuarded(const void* handle, const NEXUS_CallbackDesc& desc) {
    // Handle and descriptor are captured by value because the work runs later, when the caller's
    // descriptor may have changed or gone.
    sim::Post([handle, desc] {
        Avdc& a = A();
        {
            // The retired test and the count go under one lock. A concurrent close therefore
            // either marks the handle first, and the notice is dropped, or finds the count raised
            // and waits.
            std::lock_guard<std::mutex> g(a.m);
            if (a.retired.count(handle))
                return;
            ++a.running[handle];
        }
        // Runs with the mutex released, so the callback can call driver functions that lock it.
        desc.callback(desc.context, desc.param);
        std::lock_guard<std::mutex> g(a.m);
        if (--a.running[handle] == 0)
            a.running.erase(handle);
        // The condition is shared by all devices, so everyone waiting is woken and each checks the
        // count of its own handle.
        a.idle.notify_all();
    });
}

// The caller must hold a.m. A notice with no callback or for a retired device is dropped, one for
// a stopped device is queued, and the rest are posted. The posted work locks a.m again, so this
// relies on sim::Post deferring it and not running it inline.
void PostLocked(Avdc& a, const void* handle, const NEXUS_CallbackDesc& desc) {
    if (!desc.callback || a.retired.count(handle))
        return;
    if (a.stopped.count(handle)) {
        auto& q = a.deferred[handle];
        // A stopped device keeps one entry per callback and context, so three status changes while
        // stopped give one notice at the start. The param is not compared, and the one queued
        // first is kept.
        for (const NEXUS_CallbackDesc& d : q)
            if (d.callback == desc.callback && d.context == desc.context)
                return;
        q.push_back(desc);
        return;
    }
    PostGuarded(handle, desc);
}

// Tells the video input and the decoder's notices what changed at the input.
void Refresh(NEXUS_AnalogVideoDecoder* d, bool notify) {
    Avdc& a = A();
    NEXUS_AnalogVideoInputObject* input;
    {
        // Works in three steps: read the selected input under the lock, look at the world without
        // it, then lock again to compare and post.
        std::lock_guard<std::mutex> g(a.m);
        input = d->input;
    }
    const Seen s = Look(input);
    // A signal counts as present only when an input is selected and the signal is both there and
    // locked. A signal that has not locked yet is shown as absent, with format 0 and refresh 0.
    const bool present = input && s.in.present && s.in.locked;
    const uint32_t format = present ? static_cast<uint32_t>(s.in.format) : 0u;
    const uint32_t refresh = present ? static_cast<uint32_t>(s.in.refreshMilliHz) : 0u;
    bool tellInput = false;
    {
        std::lock_guard<std::mutex> g(a.m);
        // If a world change leaves presence, format and refresh as they were, for example when
        // only the WSS word moved, the video input is not told again.
        if (d->shownPresent != present || d->shownFormat != format || d->shownRefresh != refresh) {
            d->shownPresent = present;
            d->shownFormat = format;
            d->shownRefresh = refresh;
            tellInput = true;
        }
        // Does not depend on the comparison above: when notify is set, the status notice is posted
        // even if nothing shown has changed.
        if (notify)
            PostLocked(a, d, d->settings.statusChanged);
        VbiState& v = a.vbi[d->video];
        // The new word is stored before the notice is posted, so a listener that answers by
        // reading CGMS gets the new value. VBI notices are posted under the decoder's handle, so
        // stopping the decoder's callbacks holds these back too.
        if (s.in.cgms != d->lastCgms) {
            d->lastCgms = s.in.cgms;
            PostLocked(a, d, v.settings.cgmsChanged);
        }
        if (s.in.wss != d->lastWss) {
            d->lastWss = s.in.wss;
            PostLocked(a, d, v.settings.wssChanged);
        }
        // Unlike CGMS and WSS, captions are not compared with an earlier state. Each Refresh that
        // finds line-21 data waiting posts the notice again, until the data has been read.
        if (v.settings.closedCaptionEnabled && !s.detail.line21.empty())
            PostLocked(a, d, v.settings.closedCaptionDataReady);
    }
    // Called after the lock is released, so that whatever it reaches is free to use functions here
    // that take the mutex.
    if (tellInput)
        sim::nexus::VideoInputSourceChanged(d->video, present, format, refresh);
}

// The caller must hold the table's mutex. Null means that the video input belongs to no open
// decoder, which the VBI reads treat as having no data and not as an error.
NEXUS_AnalogVideoDecoder* DecoderOfVideo(Avdc& a, NEXUS_VideoInput input) {
    for (auto* d : a.decoders)
        if (d->video == input)
            return d;
    return nullptr;
}

// The last CGMS or WSS word the decoder behind a video input sliced.
NEXUS_Error ReadVbiWord(const char* call, NEXUS_VideoInput input, uint32_t NEXUS_AnalogVideoDecoder::*word,
                        uint32_t* out) {
    // The member pointer chooses which stored word to return, so both reads share one set of
    // checks.
    if (int rc = sim::Enter(call, input))
        return rc;
    if (!out || !sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    // A live video input without an analog decoder behind it reads as 0 with success.
    NEXUS_AnalogVideoDecoder* d = DecoderOfVideo(A(), input);
    *out = d ? d->*word : 0;
    return NEXUS_SUCCESS;
}

// Adds an input to the decoder, or takes it off when it is the decoder's input.
NEXUS_Error ChangeInput(const char* call, NEXUS_AnalogVideoDecoderHandle decoder,
                        NEXUS_AnalogVideoConnector input, bool add) {
    // Resolved before Enter so that the connector number can be passed along with the call; a bad
    // handle passes an empty string and is rejected further down.
    auto* in = InputOf(input);
    if (int rc = sim::Enter(call, decoder, in ? std::to_string(in->connector) : std::string()))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !in)
        return NEXUS_INVALID_PARAMETER;
    {
        std::lock_guard<std::mutex> g(A().m);
        if (add) {
            // The decoder digitises the input added last; the PC input is added beside the current one.
            d->input = in;
        } else {
            // Only the current input can be removed, and no earlier one comes back. After adding A
            // and then B, removing A fails and changes nothing, while removing B leaves the
            // decoder with no input.
            if (d->input != in)
                return NEXUS_INVALID_PARAMETER;
            d->input = nullptr;
        }
    }
    // Passing add as the notify flag means a removal posts no status notice, though the video
    // input still hears that the signal has gone.
    Refresh(d, add);
    return NEXUS_SUCCESS;
}

} // namespace

extern "C" {

void NEXUS_Platform_GetVideoInputs(NEXUS_PlatformVideoInputs* inputs) {
    sim::Log("NEXUS_Platform_GetVideoInputs");
    // No lock is needed for the copy, because board is filled while the table is being built and
    // not written again.
    if (inputs)
        *inputs = A().board;
}

// The four connector getters return the very object they are given, since handle and connector are
// the same type; a handle of another input kind passes through as well.
NEXUS_AnalogVideoConnector NEXUS_CompositeInput_GetConnector(NEXUS_CompositeInputHandle input) {
    return InputOf(input);
}
NEXUS_AnalogVideoConnector NEXUS_SvideoInput_GetConnector(NEXUS_SvideoInputHandle input) {
    return InputOf(input);
}
NEXUS_AnalogVideoConnector NEXUS_ComponentInput_GetConnector(NEXUS_ComponentInputHandle input) {
    return InputOf(input);
}
NEXUS_AnalogVideoConnector NEXUS_PcInput_GetConnector(NEXUS_PcInputHandle input) {
    return InputOf(input);
}

// The first call for a frontend creates its tuner input and later calls return the same one. The
// lock covers both lookup and insertion, so two threads cannot create two inputs for one frontend.
NEXUS_AnalogVideoConnector NEXUS_Frontend_GetAnalogVideoConnector(NEXUS_FrontendHandle frontend) {
    if (!sim::IsLive(frontend))
        return nullptr;
    Avdc& a = A();
    std::lock_guard<std::mutex> g(a.m);
    auto it = a.tuners.find(frontend);
    if (it != a.tuners.end())
        return it->second;
    // The cast goes through void*, so no pointer adjustment is made: the index is right only as
    // long as sim::Object lies at the very start of the frontend object.
    auto* in = new NEXUS_AnalogVideoInputObject(
        sim::AnalogKind::Tuner, static_cast<sim::Object*>(static_cast<void*>(frontend))->index);
    sim::Adopt(in);
    a.inputs.push_back(in);
    a.tuners[frontend] = in;
    return in;
}

void NEXUS_CompositeInput_GetSettings(NEXUS_CompositeInputHandle input,
                                      NEXUS_CompositeInputSettings* settings) {
    sim::Log("NEXUS_CompositeInput_GetSettings", input);
    sim::ReadSettings(A().m, InputOf(input), &NEXUS_AnalogVideoInputObject::composite, settings);
}

NEXUS_Error NEXUS_CompositeInput_SetSettings(NEXUS_CompositeInputHandle input,
                                             const NEXUS_CompositeInputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_CompositeInput_SetSettings", input))
        return rc;
    auto* in = InputOf(input);
    // The compiler cannot tell input handles apart, so a live input of another kind is turned into
    // null here and its settings are not touched.
    return sim::StoreSettings(A().m, in && in->kind == sim::AnalogKind::Composite ? in : nullptr,
                              &NEXUS_AnalogVideoInputObject::composite, settings);
}

void NEXUS_PcInput_GetSettings(NEXUS_PcInputHandle input, NEXUS_PcInputSettings* settings) {
    sim::Log("NEXUS_PcInput_GetSettings", input);
    sim::ReadSettings(A().m, InputOf(input), &NEXUS_AnalogVideoInputObject::pc, settings);
}

NEXUS_Error NEXUS_PcInput_SetSettings(NEXUS_PcInputHandle input, const NEXUS_PcInputSettings* settings) {
    if (int rc =
            sim::Enter("NEXUS_PcInput_SetSettings", input,
                       settings ? std::string(settings->manualAdjust ? "manual" : "auto") : std::string()))
        return rc;
    auto* in = InputOf(input);
    return sim::StoreSettings(A().m, in && in->kind == sim::AnalogKind::Pc ? in : nullptr,
                              &NEXUS_AnalogVideoInputObject::pc, settings);
}

NEXUS_Error NEXUS_PcInput_GetStatus(NEXUS_PcInputHandle input, NEXUS_PcInputStatus* status) {
    if (int rc = sim::Enter("NEXUS_PcInput_GetStatus", input))
        return rc;
    auto* in = InputOf(input);
    if (!in || !status || in->kind != sim::AnalogKind::Pc)
        return NEXUS_INVALID_PARAMETER;
    const auto timing = sim::FindPcTiming(in->connector);
    if (!timing)
        return NEXUS_NOT_AVAILABLE; // nothing at the input to measure
    NEXUS_PcInputSettings s;
    {
        // The settings are copied under the lock, so that the whole status below is worked out
        // from one consistent set.
        std::lock_guard<std::mutex> g(A().m);
        s = in->pc;
    }
    NEXUS_PcInputStatus st{};
    // Copies as many elements as the timing holds, so that array must not be longer than the three
    // flags of the status.
    std::copy(std::begin(timing->flags), std::end(timing->flags), st.flags);
    // A manual value counts only when both manualAdjust and its own flag are set. With both set
    // and phase 12 all three entries become 12; with manualPhase alone the measured phases stay.
    for (int i = 0; i < 3; ++i)
        st.phase[i] = s.manualAdjust && s.manualPhase ? s.phase : timing->phase[i];
    st.clock = s.manualAdjust && s.manualClock ? s.clock : timing->clock;
    st.defaultHPosition = timing->defaultHPosition;
    st.defaultVPosition = timing->defaultVPosition;
    // Only the current position follows the manual setting; the default position is the measured
    // one in either case, so a caller can compare the two.
    const bool manualPos = s.manualAdjust && s.manualPosition;
    st.currentHPosition = manualPos ? s.hPosition : timing->defaultHPosition;
    st.currentVPosition = manualPos ? s.vPosition : timing->defaultVPosition;
    // Left to itself the input searches phase, clock and position and settles at once.
    st.autoSyncStatus = s.manualAdjust ? 0 : NEXUS_PcInputAutoSync_eDone;
    *status = st;
    return NEXUS_SUCCESS;
}

void NEXUS_AnalogVideoDecoder_GetDefaultSettings(NEXUS_AnalogVideoDecoderSettings* settings) {
    if (settings)
        *settings = NEXUS_AnalogVideoDecoderSettings{};
}

NEXUS_AnalogVideoDecoderHandle
NEXUS_AnalogVideoDecoder_Open(unsigned index, const NEXUS_AnalogVideoDecoderSettings* settings) {
    // Index 0 is the only decoder there is. A refused call, a wrong index and a decoder already
    // open all give null.
    if (sim::Enter("NEXUS_AnalogVideoDecoder_Open", nullptr, std::to_string(index)) || index > 0)
        return nullptr;
    Avdc& a = A();
    // Held from the search to the insertion, so two simultaneous opens cannot both succeed. The
    // video input is created under this lock too, so its creation must not call back into
    // functions that take it.
    std::lock_guard<std::mutex> g(a.m);
    for (auto* d : a.decoders)
        if (d->index == static_cast<int>(index))
            return nullptr; // already open
    auto* d = new NEXUS_AnalogVideoDecoder(static_cast<int>(index));
    if (settings)
        d->settings = *settings;
    sim::Adopt(d);
    a.decoders.insert(d);
    // A new decoder can be allocated at the address of a closed one that is still marked retired.
    // Without this line its notices would all be dropped.
    a.retired.erase(d);
    return d;
}

void NEXUS_AnalogVideoDecoder_Close(NEXUS_AnalogVideoDecoderHandle decoder) {
    sim::Log("NEXUS_AnalogVideoDecoder_Close", decoder);
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    // Must come first and without the lock, which it takes itself: it bars new notices and waits
    // for a running one while the decoder still exists.
    sim::nexus::RetireDevice(d);
    NEXUS_VideoInput video;
    {
        Avdc& a = A();
        std::lock_guard<std::mutex> g(a.m);
        // The decoder leaves every table before it is destroyed, so neither a world change nor a
        // VBI read can find it any more.
        a.decoders.erase(d);
        a.vbi.erase(d->video);
        a.stopped.erase(d);
        a.deferred.erase(d);
        video = d->video;
    }
    sim::nexus::DestroyVideoInput(video);
    sim::Destroy(d);
}

void NEXUS_AnalogVideoDecoder_GetSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                          NEXUS_AnalogVideoDecoderSettings* settings) {
    sim::Log("NEXUS_AnalogVideoDecoder_GetSettings", decoder);
    sim::ReadSettings(A().m, DecoderOf(decoder), &NEXUS_AnalogVideoDecoder::settings, settings);
}

NEXUS_Error NEXUS_AnalogVideoDecoder_SetSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                                 const NEXUS_AnalogVideoDecoderSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AnalogVideoDecoder_SetSettings", decoder))
        return rc;
    // Only stores the settings. No Refresh follows, so a new statusChanged callback is first used
    // at the next change or reset of the input.
    return sim::StoreSettings(A().m, DecoderOf(decoder), &NEXUS_AnalogVideoDecoder::settings, settings);
}

void NEXUS_AnalogVideoDecoder_GetDynamicDefaultSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                                        NEXUS_AnalogVideoDecoderSettings* settings) {
    sim::Log("NEXUS_AnalogVideoDecoder_GetDynamicDefaultSettings", decoder);
    auto* d = DecoderOf(decoder);
    if (!d || !settings)
        return;
    std::lock_guard<std::mutex> g(A().m);
    // The callback kept is the one in the caller's structure, not the one stored in the decoder.
    // The other fields are the same whatever input is selected.
    const NEXUS_CallbackDesc keep = settings->statusChanged;
    *settings = NEXUS_AnalogVideoDecoderSettings{};
    settings->statusChanged = keep;
    settings->useDefaults = true;
}

NEXUS_Error NEXUS_AnalogVideoDecoder_AddInput(NEXUS_AnalogVideoDecoderHandle decoder,
                                              NEXUS_AnalogVideoConnector input) {
    return ChangeInput("NEXUS_AnalogVideoDecoder_AddInput", decoder, input, true);
}

NEXUS_Error NEXUS_AnalogVideoDecoder_RemoveInput(NEXUS_AnalogVideoDecoderHandle decoder,
                                                 NEXUS_AnalogVideoConnector input) {
    return ChangeInput("NEXUS_AnalogVideoDecoder_RemoveInput", decoder, input, false);
}

NEXUS_Error NEXUS_AnalogVideoDecoder_GetStatus(NEXUS_AnalogVideoDecoderHandle decoder,
                                               NEXUS_AnalogVideoDecoderStatus* status) {
    if (int rc = sim::Enter("NEXUS_AnalogVideoDecoder_GetStatus", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    NEXUS_AnalogVideoInputObject* input;
    {
        std::lock_guard<std::mutex> g(A().m);
        input = d->input;
    }
    const Seen s = Look(input);
    NEXUS_AnalogVideoDecoderStatus st{};
    // With an input selected the world's values are passed on as they are, so locked is reported
    // here without the presence test that Refresh applies. With none, everything stays zero except
    // noSignal.
    if (input) {
        st.locked = s.in.locked;
        st.noSignal = s.in.noSignal;
        st.activeWidth = static_cast<uint32_t>(s.in.width);
        st.activeHeight = static_cast<uint32_t>(s.in.height);
        st.interlaced = s.in.interlaced;
        st.hSyncPolarity = s.detail.hSyncPositive ? 1 : 0;
        st.vSyncPolarity = s.detail.vSyncPositive ? 1 : 0;
    } else {
        st.noSignal = true;
    }
    *status = st;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_AnalogVideoDecoder_ResetInput(NEXUS_AnalogVideoDecoderHandle decoder) {
    if (int rc = sim::Enter("NEXUS_AnalogVideoDecoder_ResetInput", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d)
        return NEXUS_INVALID_PARAMETER;
    // Nothing in the signal is altered. The point is the notify flag, which makes the decoder post
    // its status notice again even when the state is unchanged.
    Refresh(d, true);
    return NEXUS_SUCCESS;
}

NEXUS_VideoInput NEXUS_AnalogVideoDecoder_GetConnector(NEXUS_AnalogVideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    return d ? d->video : nullptr;
}

void NEXUS_StopCallbacks(void* handle) {
    sim::Log("NEXUS_StopCallbacks", handle);
    if (!handle)
        return;
    std::lock_guard<std::mutex> g(A().m);
    // A set and not a count, so stopping twice is undone by a single start. PostLocked consults it
    // whenever a notice is about to be posted.
    A().stopped.insert(handle);
}

void NEXUS_StartCallbacks(void* handle) {
    sim::Log("NEXUS_StartCallbacks", handle);
    Avdc& a = A();
    std::lock_guard<std::mutex> g(a.m);
    // The mark is cleared and the queue posted under one lock, so no new notice can slip in
    // between, and the queued ones go out in the order they arrived.
    a.stopped.erase(handle);
    auto it = a.deferred.find(handle);
    if (it == a.deferred.end())
        return;
    for (const NEXUS_CallbackDesc& d : it->second)
        PostGuarded(handle, d);
    a.deferred.erase(it);
}

void NEXUS_VideoInput_GetVbiSettings(NEXUS_VideoInput input, NEXUS_VideoInputVbiSettings* settings) {
    sim::Log("NEXUS_VideoInput_GetVbiSettings", input);
    if (!settings || !sim::IsLive(input))
        return;
    std::lock_guard<std::mutex> g(A().m);
    *settings = A().vbi[input].settings;
}

NEXUS_Error NEXUS_VideoInput_SetVbiSettings(NEXUS_VideoInput input,
                                            const NEXUS_VideoInputVbiSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoInput_SetVbiSettings", input,
                            settings ? std::string(settings->closedCaptionEnabled ? "cc on" : "cc off")
                                     : std::string()))
        return rc;
    if (!settings || !sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    // Replaces the settings only, leaving a colour matrix set earlier in the same entry. New
    // callbacks are used from the next Refresh.
    A().vbi[input].settings = *settings;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoInput_ReadClosedCaption(NEXUS_VideoInput input, NEXUS_ClosedCaptionData* entries,
                                               size_t count, size_t* read) {
    if (int rc = sim::Enter("NEXUS_VideoInput_ReadClosedCaption", input))
        return rc;
    if (!entries || !read || !sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    *read = 0;
    // Stays -1 when the video input has no analog decoder or the decoder has no input. The call
    // then succeeds with zero entries read.
    int connector = -1;
    {
        std::lock_guard<std::mutex> g(A().m);
        NEXUS_AnalogVideoDecoder* d = DecoderOfVideo(A(), input);
        if (d && d->input)
            connector = d->input->connector;
    }
    if (connector < 0)
        return NEXUS_SUCCESS;
    // Takes the pairs off the connector, with count as the limit. The loop below has no bound of
    // its own, so it relies on getting no more than count pairs back.
    auto pairs = sim::TakeLine21(connector, count);
    std::reverse(pairs.begin(), pairs.end()); // the slicer's queue hands the newest first
    // If the queue returned A, B and C, the reversed entries are C, B and A, and read ends at 3.
    // Each entry is cleared first so that the fields not filled here are zero.
    for (const sim::Line21Pair& p : pairs) {
        NEXUS_ClosedCaptionData& e = entries[(*read)++];
        e = NEXUS_ClosedCaptionData{};
        e.field = static_cast<uint32_t>(p.field);
        e.data[0] = p.data[0];
        e.data[1] = p.data[1];
    }
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoInput_FlushClosedCaption(NEXUS_VideoInput input) {
    if (int rc = sim::Enter("NEXUS_VideoInput_FlushClosedCaption", input))
        return rc;
    return sim::IsLive(input) ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

NEXUS_Error NEXUS_VideoInput_GetCgms(NEXUS_VideoInput input, uint32_t* cgms) {
    return ReadVbiWord("NEXUS_VideoInput_GetCgms", input, &NEXUS_AnalogVideoDecoder::lastCgms, cgms);
}

NEXUS_Error NEXUS_VideoInput_GetWss(NEXUS_VideoInput input, uint32_t* wss) {
    return ReadVbiWord("NEXUS_VideoInput_GetWss", input, &NEXUS_AnalogVideoDecoder::lastWss, wss);
}

NEXUS_Error NEXUS_VideoInput_GetColorMatrix(NEXUS_VideoInput input, NEXUS_ColorMatrix* matrix) {
    if (int rc = sim::Enter("NEXUS_VideoInput_GetColorMatrix", input))
        return rc;
    if (!matrix || !sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    *matrix = A().vbi[input].matrix;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoInput_SetColorMatrix(NEXUS_VideoInput input, const NEXUS_ColorMatrix* matrix) {
    if (int rc = sim::Enter("NEXUS_VideoInput_SetColorMatrix", input, matrix ? "set" : "restore"))
        return rc;
    if (!sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    // Null is a valid argument and restores the default matrix, so only the handle is checked
    // above.
    A().vbi[input].matrix = matrix ? *matrix : DefaultMatrix();
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

int AnalogConnectorOf(NEXUS_AnalogVideoConnector input) {
    auto* in = InputOf(input);
    return in ? in->connector : -1;
}

NEXUS_AnalogVideoConnector AnalogDecoderInput(NEXUS_AnalogVideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d ? d->input : nullptr;
}

NEXUS_AnalogVideoDecoderSettings AnalogDecoderSettings(NEXUS_AnalogVideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d ? d->settings : NEXUS_AnalogVideoDecoderSettings{};
}

NEXUS_VideoInputVbiSettings VbiSettings(NEXUS_VideoInput input) {
    std::lock_guard<std::mutex> g(A().m);
    // Uses find and not the index operator, so looking at an unknown input returns defaults
    // without adding an entry.
    auto it = A().vbi.find(input);
    return it == A().vbi.end() ? NEXUS_VideoInputVbiSettings{} : it->second.settings;
}

NEXUS_PcInputSettings PcInputSettings(NEXUS_PcInputHandle input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(A().m);
    return in ? in->pc : NEXUS_PcInputSettings{};
}

NEXUS_CompositeInputSettings CompositeInputSettings(NEXUS_CompositeInputHandle input) {
    auto* in = InputOf(input);
    std::lock_guard<std::mutex> g(A().m);
    return in ? in->composite : NEXUS_CompositeInputSettings{};
}

bool CallbacksStopped(const void* handle) {
    std::lock_guard<std::mutex> g(A().m);
    return A().stopped.count(handle) != 0;
}

// The way in for other devices' notices. It takes the mutex itself, so it cannot be called while
// the table is locked.
void PostDeviceCallback(const void* handle, const NEXUS_CallbackDesc& desc) {
    std::lock_guard<std::mutex> g(A().m);
    PostLocked(A(), handle, desc);
}

// Needed at open because a new device may get the address of a retired one. The decoder's own Open
// erases the mark directly, as it already holds the mutex.
void AdmitDevice(const void* handle) {
    std::lock_guard<std::mutex> g(A().m);
    A().retired.erase(handle);
}

void RetireDevice(const void* handle) {
    Avdc& a = A();
    std::unique_lock<std::mutex> l(a.m);
    // Marked before the wait, so no further callback can start while this one drains. The wait
    // releases the mutex, which lets the running notice lower its count. The mark outlasts the
    // close, so a notice posted earlier but not yet run is still dropped.
    a.retired.insert(handle);
    a.stopped.erase(handle);
    a.deferred.erase(handle);
    // A close from inside the device's own notice cannot wait for it; a notice that never
    // ends (it waits for the closer) is reported rather than waited for.
    if (!sim::OnDriverThread() &&
        !a.idle.wait_for(l, std::chrono::seconds(2), [&] { return a.running.count(handle) == 0; }))
        std::fprintf(stderr, "close of device %p: its notice is still running after 2000 ms\n", handle);
}

} // namespace sim::nexus
