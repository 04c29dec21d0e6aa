#include "platform/nexus/nexus_analog_audio.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world_inputs.h"

struct NEXUS_AnalogAudioInputObject : sim::Object {
    static constexpr const char* kType = "AnalogAudioInput";
    explicit NEXUS_AnalogAudioInputObject(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateAudioInput(kType, index)) {}
    NEXUS_AudioInput connector;
};

struct NEXUS_AnalogAudioDecoder : sim::Object {
    static constexpr const char* kType = "AnalogAudioDecoder";
    explicit NEXUS_AnalogAudioDecoder(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateAudioInput(kType, index)) {}
    NEXUS_AudioInput connector;
    NEXUS_AnalogAudioDecoderSettings settings{};
    bool started = false;
};

struct NEXUS_RfAudioDecoder : sim::Object {
    static constexpr const char* kType = "RfAudioDecoder";
    explicit NEXUS_RfAudioDecoder(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateAudioInput(kType, index)) {}
    NEXUS_AudioInput connector;
    NEXUS_RfAudioDecoderSettings settings{};
    NEXUS_RfAudioDecoderPilotSettings pilots{};
    bool started = false;
};

namespace {

struct AnalogAudio {
    std::mutex m;
    NEXUS_PlatformAudioInputs board{};
    std::map<const void*, NEXUS_AudioInput> tuners;
    std::set<NEXUS_AnalogAudioDecoder*> aadc;
    std::set<NEXUS_RfAudioDecoder*> rf;
    int rfFrontend = 0;
};

NEXUS_AnalogAudioDecoderSettings AadcDefaults() {
    NEXUS_AnalogAudioDecoderSettings s{};
    s.leftGain = s.rightGain = NEXUS_AUDIO_VOLUME_UNITY;
    return s;
}

NEXUS_RfAudioDecoderSettings RfDefaults() {
    NEXUS_RfAudioDecoderSettings s{};
    s.volume[0] = s.volume[1] = NEXUS_AUDIO_VOLUME_UNITY;
    s.outputLevel = 100;
    s.sifSource = 1;
    return s;
}

uint32_t HeldFrequency(int frontend) {
    const auto tune = sim::nexus::FrontendLastTune(frontend);
    return tune ? tune->frequencyKHz : 0;
}

AnalogAudio& S() {
    static AnalogAudio* a = [] {
        auto* s = new AnalogAudio;
        for (int i = 0; i < NEXUS_NUM_ANALOG_AUDIO_INPUTS; ++i)
            s->board.analogAudio[i] =
                static_cast<NEXUS_AnalogAudioInputObject*>(sim::Adopt(new NEXUS_AnalogAudioInputObject(i)));
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->rfFrontend = 0;
        });
        sim::WatchBtsc([s](uint32_t frequencyKHz) {
            std::lock_guard<std::mutex> g(s->m);
            if (frequencyKHz != HeldFrequency(s->rfFrontend))
                return;
            for (auto* d : s->rf)
                if (d->started)
                    sim::nexus::PostDeviceCallback(d, d->settings.statusChanged);
        });
        return s;
    }();
    return *a;
}

const bool kRegistered = (S(), true);

NEXUS_AnalogAudioDecoder* AadcOf(NEXUS_AnalogAudioDecoderHandle h) {
    return sim::Check<NEXUS_AnalogAudioDecoder>(h);
}
NEXUS_RfAudioDecoder* RfOf(NEXUS_RfAudioDecoderHandle h) {
    return sim::Check<NEXUS_RfAudioDecoder>(h);
}

} // namespace

extern "C" {

void NEXUS_Platform_GetAudioInputs(NEXUS_PlatformAudioInputs* inputs) {
    sim::Log("NEXUS_Platform_GetAudioInputs");
    if (inputs)
        *inputs = S().board;
}

NEXUS_AudioInput NEXUS_AnalogAudioInput_GetConnector(NEXUS_AnalogAudioInputHandle input) {
    auto* in = sim::Check<NEXUS_AnalogAudioInputObject>(input);
    return in ? in->connector : nullptr;
}

NEXUS_AudioInput NEXUS_Frontend_GetAnalogAudioConnector(NEXUS_FrontendHandle frontend) {
    if (!sim::IsLive(frontend))
        return nullptr;
    AnalogAudio& s = S();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.tuners.find(frontend);
    if (it != s.tuners.end())
        return it->second;
    NEXUS_AudioInput c = sim::nexus::CreateAudioInput("FrontendAudio", 0);
    s.tuners[frontend] = c;
    return c;
}

void NEXUS_AnalogAudioDecoder_GetDefaultSettings(NEXUS_AnalogAudioDecoderSettings* settings) {
    if (settings)
        *settings = AadcDefaults();
}

NEXUS_AnalogAudioDecoderHandle
NEXUS_AnalogAudioDecoder_Open(unsigned index, const NEXUS_AnalogAudioDecoderSettings* settings) {
    if (sim::Enter("NEXUS_AnalogAudioDecoder_Open", nullptr, std::to_string(index)) || index > 0)
        return nullptr;
    auto* d = new NEXUS_AnalogAudioDecoder(static_cast<int>(index));
    d->settings = settings ? *settings : AadcDefaults();
    sim::Adopt(d);
    std::lock_guard<std::mutex> g(S().m);
    S().aadc.insert(d);
    return d;
}

void NEXUS_AnalogAudioDecoder_Close(NEXUS_AnalogAudioDecoderHandle decoder) {
    sim::Log("NEXUS_AnalogAudioDecoder_Close", decoder);
    auto* d = AadcOf(decoder);
    if (!d)
        return;
    {
        std::lock_guard<std::mutex> g(S().m);
        S().aadc.erase(d);
    }
    sim::Destroy(d);
}

void NEXUS_AnalogAudioDecoder_GetSettings(NEXUS_AnalogAudioDecoderHandle decoder,
                                          NEXUS_AnalogAudioDecoderSettings* settings) {
    sim::Log("NEXUS_AnalogAudioDecoder_GetSettings", decoder);
    sim::ReadSettings(S().m, AadcOf(decoder), &NEXUS_AnalogAudioDecoder::settings, settings);
}

NEXUS_Error NEXUS_AnalogAudioDecoder_SetSettings(NEXUS_AnalogAudioDecoderHandle decoder,
                                                 const NEXUS_AnalogAudioDecoderSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AnalogAudioDecoder_SetSettings", decoder))
        return rc;
    return sim::StoreSettings(S().m, AadcOf(decoder), &NEXUS_AnalogAudioDecoder::settings, settings);
}

NEXUS_Error NEXUS_AnalogAudioDecoder_Start(NEXUS_AnalogAudioDecoderHandle decoder) {
    if (int rc = sim::Enter("NEXUS_AnalogAudioDecoder_Start", decoder))
        return rc;
    auto* d = AadcOf(decoder);
    if (!d)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(S().m);
    if (d->started || !d->settings.input)
        return NEXUS_NOT_AVAILABLE;
    d->started = true;
    return NEXUS_SUCCESS;
}

void NEXUS_AnalogAudioDecoder_Stop(NEXUS_AnalogAudioDecoderHandle decoder) {
    sim::Log("NEXUS_AnalogAudioDecoder_Stop", decoder);
    if (auto* d = AadcOf(decoder)) {
        std::lock_guard<std::mutex> g(S().m);
        d->started = false;
    }
}

NEXUS_Error NEXUS_AnalogAudioDecoder_GetStatus(NEXUS_AnalogAudioDecoderHandle decoder,
                                               NEXUS_AnalogAudioDecoderStatus* status) {
    if (int rc = sim::Enter("NEXUS_AnalogAudioDecoder_GetStatus", decoder))
        return rc;
    auto* d = AadcOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(S().m);
    status->started = d->started;
    return NEXUS_SUCCESS;
}

NEXUS_AudioInput NEXUS_AnalogAudioDecoder_GetConnector(NEXUS_AnalogAudioDecoderHandle decoder) {
    auto* d = AadcOf(decoder);
    return d ? d->connector : nullptr;
}

void NEXUS_RfAudioDecoder_GetDefaultSettings(NEXUS_RfAudioDecoderSettings* settings) {
    if (settings)
        *settings = RfDefaults();
}

NEXUS_RfAudioDecoderHandle NEXUS_RfAudioDecoder_Open(unsigned index,
                                                     const NEXUS_RfAudioDecoderSettings* settings) {
    if (sim::Enter("NEXUS_RfAudioDecoder_Open", nullptr, std::to_string(index)) || index > 0)
        return nullptr;
    auto* d = new NEXUS_RfAudioDecoder(static_cast<int>(index));
    d->settings = settings ? *settings : RfDefaults();
    sim::Adopt(d);
    sim::nexus::AdmitDevice(d);
    std::lock_guard<std::mutex> g(S().m);
    S().rf.insert(d);
    return d;
}

void NEXUS_RfAudioDecoder_Close(NEXUS_RfAudioDecoderHandle decoder) {
    sim::Log("NEXUS_RfAudioDecoder_Close", decoder);
    auto* d = RfOf(decoder);
    if (!d)
        return;
    sim::nexus::RetireDevice(d);
    {
        std::lock_guard<std::mutex> g(S().m);
        S().rf.erase(d);
    }
    sim::Destroy(d);
}

void NEXUS_RfAudioDecoder_GetSettings(NEXUS_RfAudioDecoderHandle decoder,
                                      NEXUS_RfAudioDecoderSettings* settings) {
    sim::Log("NEXUS_RfAudioDecoder_GetSettings", decoder);
    sim::ReadSettings(S().m, RfOf(decoder), &NEXUS_RfAudioDecoder::settings, settings);
}

NEXUS_Error NEXUS_RfAudioDecoder_SetSettings(NEXUS_RfAudioDecoderHandle decoder,
                                             const NEXUS_RfAudioDecoderSettings* settings) {
    if (int rc = sim::Enter("NEXUS_RfAudioDecoder_SetSettings", decoder,
                            settings ? "mode " + std::to_string(settings->mode) : std::string()))
        return rc;
    return sim::StoreSettings(S().m, RfOf(decoder), &NEXUS_RfAudioDecoder::settings, settings,
                              [](const NEXUS_RfAudioDecoderSettings& s) {
                                  return s.mode >= NEXUS_RfAudioDecoderMode_eMono &&
                                         s.mode <= NEXUS_RfAudioDecoderMode_eSap;
                              });
}

NEXUS_Error NEXUS_RfAudioDecoder_Start(NEXUS_RfAudioDecoderHandle decoder) {
    if (int rc = sim::Enter("NEXUS_RfAudioDecoder_Start", decoder))
        return rc;
    auto* d = RfOf(decoder);
    if (!d)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(S().m);
    if (d->started)
        return NEXUS_NOT_AVAILABLE;
    d->started = true;
    return NEXUS_SUCCESS;
}

void NEXUS_RfAudioDecoder_Stop(NEXUS_RfAudioDecoderHandle decoder) {
    sim::Log("NEXUS_RfAudioDecoder_Stop", decoder);
    if (auto* d = RfOf(decoder)) {
        std::lock_guard<std::mutex> g(S().m);
        d->started = false;
    }
}

NEXUS_Error NEXUS_RfAudioDecoder_GetStatus(NEXUS_RfAudioDecoderHandle decoder,
                                           NEXUS_RfAudioDecoderStatus* status) {
    if (int rc = sim::Enter("NEXUS_RfAudioDecoder_GetStatus", decoder))
        return rc;
    auto* d = RfOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    int frontend;
    {
        std::lock_guard<std::mutex> g(S().m);
        frontend = S().rfFrontend;
        status->mode = d->settings.mode;
        status->started = d->started;
    }
    const sim::BtscPilots p = sim::FindBtscPilots(HeldFrequency(frontend));
    status->stereoPresent = p.stereo;
    status->sapPresent = p.sap;
    status->dualMonoPresent = p.dualMono;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_RfAudioDecoder_Acquire(NEXUS_RfAudioDecoderHandle decoder) {
    if (int rc = sim::Enter("NEXUS_RfAudioDecoder_Acquire", decoder))
        return rc;
    return RfOf(decoder) ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

NEXUS_Error
NEXUS_RfAudioDecoder_SetPilotDetectionSettings(NEXUS_RfAudioDecoderHandle decoder,
                                               const NEXUS_RfAudioDecoderPilotSettings* settings) {
    if (int rc = sim::Enter("NEXUS_RfAudioDecoder_SetPilotDetectionSettings", decoder))
        return rc;
    return sim::StoreSettings(S().m, RfOf(decoder), &NEXUS_RfAudioDecoder::pilots, settings);
}

NEXUS_AudioInput NEXUS_RfAudioDecoder_GetConnector(NEXUS_RfAudioDecoderHandle decoder) {
    auto* d = RfOf(decoder);
    return d ? d->connector : nullptr;
}

} // extern "C"

namespace sim::nexus {

NEXUS_AnalogAudioDecoderSettings AnalogAudioDecoderSettings(NEXUS_AnalogAudioDecoderHandle decoder) {
    auto* d = AadcOf(decoder);
    std::lock_guard<std::mutex> g(S().m);
    return d ? d->settings : NEXUS_AnalogAudioDecoderSettings{};
}

bool AnalogAudioDecoderStarted(NEXUS_AnalogAudioDecoderHandle decoder) {
    auto* d = AadcOf(decoder);
    std::lock_guard<std::mutex> g(S().m);
    return d && d->started;
}

NEXUS_RfAudioDecoderSettings RfAudioDecoderSettings(NEXUS_RfAudioDecoderHandle decoder) {
    auto* d = RfOf(decoder);
    std::lock_guard<std::mutex> g(S().m);
    return d ? d->settings : NEXUS_RfAudioDecoderSettings{};
}

NEXUS_RfAudioDecoderPilotSettings RfAudioDecoderPilotSettings(NEXUS_RfAudioDecoderHandle decoder) {
    auto* d = RfOf(decoder);
    std::lock_guard<std::mutex> g(S().m);
    return d ? d->pilots : NEXUS_RfAudioDecoderPilotSettings{};
}

bool RfAudioDecoderStarted(NEXUS_RfAudioDecoderHandle decoder) {
    auto* d = RfOf(decoder);
    std::lock_guard<std::mutex> g(S().m);
    return d && d->started;
}

void SetRfAudioFrontend(int frontendIndex) {
    std::lock_guard<std::mutex> g(S().m);
    S().rfFrontend = frontendIndex;
}

} // namespace sim::nexus
