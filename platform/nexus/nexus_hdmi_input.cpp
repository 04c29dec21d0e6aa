/*
 * Simulates the HDMI receiver, whose answers come from the source that sim::World holds at the
 * port of the receiver's index. A world change reaches the watcher registered in R(), which runs
 * Follow for the open receivers of that port; Follow compares a fresh snapshot with the last one,
 * updates the video connector and posts the notices of what differs. The status and infoframe
 * getters skip the snapshot and read the world when called. One mutex guards the open set,
 * settings, snapshots and hot-plug counts; it is let go before Follow runs, since Follow takes it
 * itself.
 */
#include "platform/nexus/nexus_hdmi_input.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"

namespace {

// What the receiver last saw of its source, to tell which notices a change raises.
struct Snapshot {
    // The defaults stand for a port without a source. A negative structure3d means no 3D
    // structure.
    bool plugged = false, hdmiMode = true, interlaced = false, avMute = false;
    int format = 0, width = 0, height = 0, vertFreq = 0, structure3d = -1;
    int rgbRange = 0, afd = 0, aspect = 0, colorSpace = 0, acp = 0, fs = 0, vsiFormat = 0, subsample = 0;
    // A field added to the struct joins this comparison by itself, but it raises a notice only
    // once Follow tests it.
    bool operator==(const Snapshot&) const = default;
};

// Merges the source record and its detail record into one value. A port without a source yields
// the defaults, so a source that disappears compares as unplugged.
Snapshot Take(int port) {
    Snapshot s;
    const auto src = sim::World::Get().FindHdmiSource(port);
    if (!src)
        return s;
    const sim::HdmiSourceDetail d = sim::FindHdmiSourceDetail(port);
    s.plugged = src->plugged;
    s.hdmiMode = src->hdmiMode;
    s.interlaced = src->interlaced;
    s.avMute = src->avMute;
    s.format = src->format;
    s.width = src->width;
    s.height = src->height;
    s.vertFreq = src->vertFreqCentiHz;
    s.structure3d = src->structure3d;
    s.rgbRange = src->aviRgbRange;
    s.afd = src->aviAfd;
    s.fs = src->audioFsCode;
    s.acp = src->acpType;
    s.aspect = d.aspectRatio;
    s.colorSpace = d.colorSpace;
    s.vsiFormat = d.vsiVideoFormat;
    s.subsample = d.subsample3d;
    return s;
}

} // namespace

// The object behind the public handle. Its connectors are made along with it, and settings, seen
// and hotPlugs change under the Receivers mutex once it is open.
struct NEXUS_HdmiInput : sim::Object {
    static constexpr const char* kType = "HdmiInput";
    explicit NEXUS_HdmiInput(int index)
        : sim::Object(kType, index), video(sim::nexus::CreateVideoInput(kType, index)),
          audio(sim::nexus::CreateAudioInput(kType, index)) {}
    NEXUS_VideoInput video;
    NEXUS_AudioInput audio;
    NEXUS_HdmiInputSettings settings{};
    std::vector<uint8_t> edid;
    // Starts as "no source", so the first Follow after opening reports a source that was plugged
    // in beforehand.
    Snapshot seen;
    int hotPlugs = 0;
};

namespace {

struct Receivers {
    std::mutex m;
    std::set<NEXUS_HdmiInput*> open;
};

void Follow(NEXUS_HdmiInput* r);

// Built on the first call and never freed, so the hooks below can keep the raw pointer for the
// life of the process. The hooks are registered once, with the construction.
Receivers& R() {
    static Receivers* r = [] {
        auto* s = new Receivers;
        // A simulator reset drops the callbacks and the count. This hook leaves the timebase, the
        // EDID and the last snapshot as they are.
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (auto* r : s->open) {
                r->settings.sourceChanged = r->settings.avMuteChanged = {};
                r->settings.aviInfoFrameChanged = r->settings.audioContentProtectionChanged = {};
                r->settings.cecCallback = {};
                r->hotPlugs = 0;
            }
        });
        sim::World::Get().Watch([s](const sim::Change& c) {
            if (c.what != sim::Change::What::HdmiSource)
                return;
            // The receivers are copied out under the lock and followed after it is released:
            // Follow locks the same non-recursive mutex and would deadlock here.
            std::vector<NEXUS_HdmiInput*> now;
            {
                std::lock_guard<std::mutex> g(s->m);
                for (auto* r : s->open)
                    if (static_cast<uint32_t>(r->index) == c.key)
                        now.push_back(r);
            }
            // A receiver may have been closed since the list was copied, so each is looked up
            // again before it is used.
            for (auto* r : now)
                if (sim::IsLive(r, NEXUS_HdmiInput::kType))
                    Follow(r);
        });
        return s;
    }();
    return *r;
}

// Calls R() during static initialisation, so the watcher and the reset hook exist before a
// receiver is opened.
const bool kRegistered = (R(), true);

NEXUS_HdmiInput* Of(NEXUS_HdmiInputHandle h) {
    return sim::Check<NEXUS_HdmiInput>(h);
}

// The receiver follows the source at the port of its own number and raises the notices of
// what changed.
void Follow(NEXUS_HdmiInput* r) {
    // The source is read before the lock is taken, so the world is not queried while the mutex is
    // held.
    const Snapshot now = Take(r->index);
    Snapshot before;
    NEXUS_HdmiInputSettings s;
    {
        // The old snapshot is swapped for the new one together with a copy of the settings. The
        // notices can then be posted without the lock, and the same difference is not reported
        // again by the next call.
        std::lock_guard<std::mutex> g(R().m);
        before = r->seen;
        r->seen = now;
        s = r->settings;
    }
    // A change outside the snapshot, such as pllLocked or lineClock, ends here without a notice,
    // though GetStatus shows it.
    if (now == before)
        return;
    const bool source = now.plugged != before.plugged || now.format != before.format ||
                        now.width != before.width || now.height != before.height ||
                        now.hdmiMode != before.hdmiMode || now.interlaced != before.interlaced ||
                        now.vertFreq != before.vertFreq || now.structure3d != before.structure3d ||
                        now.vsiFormat != before.vsiFormat;
    // A source change counts as an infoframe change too: a new width posts both sourceChanged and
    // aviInfoFrameChanged, while a new afd alone posts only the latter.
    const bool avi = source || now.rgbRange != before.rgbRange || now.afd != before.afd ||
                     now.aspect != before.aspect || now.colorSpace != before.colorSpace;
    // A plugged source with format 0 is not present for the connector, although GetStatus reports
    // it as attached.
    const bool present = now.plugged && now.format != 0;
    // The connector hears only of presence, format and rate; a change of width alone does not
    // reach it. The rate goes from 1/100 Hz to 1/1000 Hz, so 5994 becomes 59940. This comes before
    // the notices, so the connector has been told of the new source by the time sourceChanged is
    // posted.
    if (present != (before.plugged && before.format != 0) || now.format != before.format ||
        now.vertFreq != before.vertFreq)
        sim::nexus::VideoInputSourceChanged(r->video, present, static_cast<uint32_t>(now.format),
                                            static_cast<uint32_t>(now.vertFreq) * 10u);
    if (source)
        sim::nexus::PostDeviceCallback(r, s.sourceChanged);
    if (now.avMute != before.avMute)
        sim::nexus::PostDeviceCallback(r, s.avMuteChanged);
    if (avi)
        sim::nexus::PostDeviceCallback(r, s.aviInfoFrameChanged);
    // There is no separate notice for the sampling frequency, so a new fs code is announced
    // through this one as well.
    if (now.acp != before.acp || now.fs != before.fs)
        sim::nexus::PostDeviceCallback(r, s.audioContentProtectionChanged);
}

// Common entry of the getters: the call passes sim::Enter first, whose non-zero result is returned
// as the error, then the handle and the output pointer are checked. On success the caller can use
// Of(input) without a null test; on failure nothing has been written to out.
template <class T> NEXUS_Error Read(const char* call, NEXUS_HdmiInputHandle input, T* out) {
    if (int rc = sim::Enter(call, input))
        return rc;
    if (!Of(input) || !out)
        return NEXUS_INVALID_PARAMETER;
    return NEXUS_SUCCESS;
}

} // namespace

extern "C" {

void NEXUS_HdmiInput_GetDefaultSettings(NEXUS_HdmiInputSettings* settings) {
    if (settings) {
        *settings = NEXUS_HdmiInputSettings{};
        // The one default that is not zero; the callbacks stay empty.
        settings->timebase = 1;
    }
}

NEXUS_HdmiInputHandle NEXUS_HdmiInput_OpenWithEdid(unsigned index, const NEXUS_HdmiInputSettings* settings,
                                                   const uint8_t* edid, uint16_t size) {
    if (sim::Enter("NEXUS_HdmiInput_OpenWithEdid", nullptr,
                   std::to_string(index) + "," + std::to_string(size)))
        return nullptr;
    // Only index 0 exists. An EDID consists of 128-byte blocks, so 128 or 256 bytes pass, while
    // 200 leave a remainder of 72 and are refused.
    if (index > 0 || !edid || size == 0 || size % 128 != 0)
        return nullptr;
    Receivers& rs = R();
    auto* r = new NEXUS_HdmiInput(static_cast<int>(index));
    {
        // The search for an open receiver of this index and the insertion share one lock, so two
        // simultaneous opens cannot both succeed.
        std::lock_guard<std::mutex> g(rs.m);
        for (auto* o : rs.open)
            if (o->index == static_cast<int>(index)) {
                delete r;
                return nullptr;
            }
        if (settings)
            r->settings = *settings;
        // The receiver keeps its own copy, so the caller's buffer need not outlive the call.
        r->edid.assign(edid, edid + size);
        sim::Adopt(r);
        // From here on the watcher can find the receiver.
        rs.open.insert(r);
    }
    sim::nexus::AdmitDevice(r);
    // A source already at the port shows at once.
    sim::Post([r] {
        // The task runs later, and the receiver may have been closed in the meantime.
        if (sim::IsLive(r, NEXUS_HdmiInput::kType))
            Follow(r);
    });
    return r;
}

void NEXUS_HdmiInput_Close(NEXUS_HdmiInputHandle input) {
    sim::Log("NEXUS_HdmiInput_Close", input);
    auto* r = Of(input);
    if (!r)
        return;
    // Retired first, then taken out of the open set so that the watcher no longer picks it up. The
    // object itself goes last because r->video is still read from it.
    sim::nexus::RetireDevice(r);
    {
        std::lock_guard<std::mutex> g(R().m);
        R().open.erase(r);
    }
    sim::nexus::DestroyVideoInput(r->video);
    sim::Destroy(r);
}

// Reads under the mutex that Follow uses to copy the settings, so a half-stored struct is not
// seen.
void NEXUS_HdmiInput_GetSettings(NEXUS_HdmiInputHandle input, NEXUS_HdmiInputSettings* settings) {
    sim::Log("NEXUS_HdmiInput_GetSettings", input);
    sim::ReadSettings(R().m, Of(input), &NEXUS_HdmiInput::settings, settings);
}

// The log argument looks at sourceChanged alone: settings with just another callback are logged as
// "no notices". Stored callbacks take effect with the next Follow, as one already past its copy
// posts to the old ones.
NEXUS_Error NEXUS_HdmiInput_SetSettings(NEXUS_HdmiInputHandle input,
                                        const NEXUS_HdmiInputSettings* settings) {
    if (int rc =
            sim::Enter("NEXUS_HdmiInput_SetSettings", input,
                       settings ? std::string(settings->sourceChanged.callback ? "notices" : "no notices")
                                : std::string()))
        return rc;
    return sim::StoreSettings(R().m, Of(input), &NEXUS_HdmiInput::settings, settings);
}

NEXUS_Error NEXUS_HdmiInput_GetStatus(NEXUS_HdmiInputHandle input, NEXUS_HdmiInputStatus* status) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetStatus", input, status))
        return rc;
    auto* r = Of(input);
    const auto src = sim::World::Get().FindHdmiSource(r->index);
    const sim::HdmiSourceDetail d = sim::FindHdmiSourceDetail(r->index);
    NEXUS_HdmiInputStatus st{};
    // Without a plugged source this is the only flag set, and the numbers stay 0.
    st.noSignal = true;
    if (src && src->plugged) {
        st.validHdmiStatus = true;
        st.noSignal = false;
        st.pllLocked = d.pllLocked;
        st.symbolLoss = d.symbolLoss;
        st.deviceAttached = true;
        st.hdmiMode = src->hdmiMode;
        st.interlaced = src->interlaced;
        st.colorSpace = static_cast<uint32_t>(d.colorSpace);
        st.hSyncPolarity = d.hSyncPositive ? 1 : 0;
        st.vSyncPolarity = d.vSyncPositive ? 1 : 0;
        st.originalFormat = static_cast<uint32_t>(src->format);
        st.width = static_cast<uint32_t>(src->width);
        st.height = static_cast<uint32_t>(src->height);
        st.avMute = src->avMute;
        // Passed on in 1/100 Hz, unlike the rate given to the connector.
        st.vertFreq = static_cast<uint32_t>(src->vertFreqCentiHz);
        st.lineClock = static_cast<uint32_t>(d.lineClock);
        st.vBlank = static_cast<uint32_t>(d.vBlank);
        st.hBlank = static_cast<uint32_t>(d.hBlank);
        st.aspectRatio = static_cast<uint32_t>(d.aspectRatio);
    }
    *status = st;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_HdmiInput_GetVendorSpecificInfoFrameData(NEXUS_HdmiInputHandle input,
                                                           NEXUS_HdmiVendorSpecificInfoFrame* frame) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetVendorSpecificInfoFrameData", input, frame))
        return rc;
    const auto src = sim::World::Get().FindHdmiSource(Of(input)->index);
    const sim::HdmiSourceDetail d = sim::FindHdmiSourceDetail(Of(input)->index);
    *frame = NEXUS_HdmiVendorSpecificInfoFrame{};
    // An unplugged source leaves the cleared frame, so the caller gets zeros and success, not an
    // error.
    if (src && src->plugged) {
        frame->hdmiVideoFormat = static_cast<uint32_t>(d.vsiVideoFormat);
        // The negative "no structure" becomes 0; a plain cast of -1 would give 4294967295. A 0
        // here therefore does not prove a 3D format, which hdmiVideoFormat signals.
        frame->hdmi3DStructure = static_cast<uint32_t>(src->structure3d < 0 ? 0 : src->structure3d);
        frame->hdmi3DExtData = static_cast<uint32_t>(d.subsample3d);
    }
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_HdmiInput_GetAviInfoFrameData(NEXUS_HdmiInputHandle input, NEXUS_HdmiAviInfoFrame* frame) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetAviInfoFrameData", input, frame))
        return rc;
    const auto src = sim::World::Get().FindHdmiSource(Of(input)->index);
    *frame = NEXUS_HdmiAviInfoFrame{};
    // Filled by position: the range must stay first and the active format second, as the struct
    // declares them.
    if (src && src->plugged)
        *frame = NEXUS_HdmiAviInfoFrame{static_cast<uint32_t>(src->aviRgbRange),
                                        static_cast<uint32_t>(src->aviAfd)};
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_HdmiInput_GetAudioInfoFrameData(NEXUS_HdmiInputHandle input,
                                                  NEXUS_HdmiAudioInfoFrame* frame) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetAudioInfoFrameData", input, frame))
        return rc;
    const auto src = sim::World::Get().FindHdmiSource(Of(input)->index);
    // The source's code is handed on as it is, not converted to Hz; 0 also stands for no source.
    frame->samplingFrequency = src && src->plugged ? static_cast<uint32_t>(src->audioFsCode) : 0u;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_HdmiInput_GetAudioContentProtection(NEXUS_HdmiInputHandle input,
                                                      NEXUS_HdmiAudioContentProtection* acp) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetAudioContentProtection", input, acp))
        return rc;
    const auto src = sim::World::Get().FindHdmiSource(Of(input)->index);
    acp->acpType = src && src->plugged ? static_cast<uint32_t>(src->acpType) : 0u;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_HdmiInput_GetGeneralControlPacket(NEXUS_HdmiInputHandle input,
                                                    NEXUS_HdmiGeneralControlPacket* gcp) {
    if (NEXUS_Error rc = Read("NEXUS_HdmiInput_GetGeneralControlPacket", input, gcp))
        return rc;
    gcp->colorDepth = static_cast<uint32_t>(sim::FindHdmiSourceDetail(Of(input)->index).colorDepth);
    return NEXUS_SUCCESS;
}

// Records the call and counts it. Both values of hotPlug count, so taking the front end down and
// up again adds 2; the value itself only reaches the log.
NEXUS_Error NEXUS_HdmiInput_ConfigureAfterHotPlug(NEXUS_HdmiInputHandle input, bool hotPlug) {
    if (int rc = sim::Enter("NEXUS_HdmiInput_ConfigureAfterHotPlug", input, hotPlug ? "1" : "0"))
        return rc;
    auto* r = Of(input);
    if (!r)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    ++r->hotPlugs;
    return NEXUS_SUCCESS;
}

// The connector belongs to the receiver and is destroyed by Close, so it must not be used after
// that. A dead handle gives null.
NEXUS_VideoInput NEXUS_HdmiInput_GetVideoConnector(NEXUS_HdmiInputHandle input) {
    auto* r = Of(input);
    return r ? r->video : nullptr;
}

NEXUS_AudioInput NEXUS_HdmiInput_GetAudioConnector(NEXUS_HdmiInputHandle input) {
    auto* r = Of(input);
    return r ? r->audio : nullptr;
}

} // extern "C"

namespace sim::nexus {

// Returns a copy made under the lock, or an empty vector when the handle is not live.
std::vector<uint8_t> HdmiInputEdid(NEXUS_HdmiInputHandle input) {
    auto* r = Of(input);
    std::lock_guard<std::mutex> g(R().m);
    return r ? r->edid : std::vector<uint8_t>{};
}

NEXUS_HdmiInputSettings HdmiInputSettings(NEXUS_HdmiInputHandle input) {
    auto* r = Of(input);
    std::lock_guard<std::mutex> g(R().m);
    return r ? r->settings : NEXUS_HdmiInputSettings{};
}

int HdmiHotPlugCount(NEXUS_HdmiInputHandle input) {
    auto* r = Of(input);
    std::lock_guard<std::mutex> g(R().m);
    return r ? r->hotPlugs : 0;
}

} // namespace sim::nexus
