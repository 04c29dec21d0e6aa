#include "platform/nexus/nexus_audio_decoder.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world_av.h"

struct NEXUS_AudioInputObject : sim::Object {
    static constexpr const char* kType = "AudioInput";
    NEXUS_AudioInputObject(const char* kind, int index) : sim::Object(kType, index), kind(kind) {}
    const char* kind;
    bool shutDown = false;
};

namespace {

NEXUS_AudioDecoderSettings DefaultSettings() {
    NEXUS_AudioDecoderSettings s{};
    for (int i = 0; i < NEXUS_AUDIO_MAX_CHANNELS; ++i)
        s.volumeMatrix[i][i] = NEXUS_AUDIO_VOLUME_UNITY;
    return s;
}

NEXUS_AudioDecoderCodecSettings DefaultCodecSettings(NEXUS_AudioCodec codec) {
    NEXUS_AudioDecoderCodecSettings s{};
    s.codec = codec;
    s.ac3.drcMode = 1;
    s.ac3.cut = 100;
    s.ac3.boost = 100;
    s.ac3.scale = 100;
    return s;
}

} // namespace

struct NEXUS_AudioDecoder : sim::Object {
    static constexpr const char* kType = "AudioDecoder";
    explicit NEXUS_AudioDecoder(int index) : sim::Object(kType, index) {
        for (int t = 0; t < NEXUS_AudioDecoderConnectorType_eMax; ++t)
            connector[t] = sim::nexus::CreateAudioInput(kType, index);
    }
    NEXUS_AudioInput connector[NEXUS_AudioDecoderConnectorType_eMax];
    NEXUS_AudioDecoderSettings settings = DefaultSettings();
    NEXUS_AudioDecoderStartSettings start{};
    std::map<int, NEXUS_AudioDecoderCodecSettings> codecSettings;
    bool started = false;
    bool locked = false;
    sim::AudioStream stream;
    sim::AudioStreamDetail detail;

    void Clear() {
        settings = DefaultSettings();
        start = {};
        codecSettings.clear();
        started = locked = false;
        stream = {};
        detail = {};
        for (NEXUS_AudioInput c : connector)
            static_cast<NEXUS_AudioInputObject*>(c)->shutDown = false;
    }
};

namespace {

struct AudioDecoders {
    std::mutex m;
    std::set<NEXUS_AudioDecoder*> all;
};

AudioDecoders& A() {
    static AudioDecoders* a = [] {
        auto* s = new AudioDecoders;
        sim::RegisterFactory(NEXUS_AudioDecoder::kType, [s](int index) {
            auto* d = new NEXUS_AudioDecoder(index);
            std::lock_guard<std::mutex> g(s->m);
            s->all.insert(d);
            return d;
        });
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (NEXUS_AudioDecoder* d : s->all)
                d->Clear();
        });
        return s;
    }();
    return *a;
}

// The resource manager makes the decoders: the factory must be in place first.
const bool kRegistered = (A(), true);

NEXUS_AudioDecoder* DecoderOf(NEXUS_AudioDecoderHandle handle) {
    return sim::Check<NEXUS_AudioDecoder>(handle);
}

bool IsAc3Family(int codec) {
    return codec == NEXUS_AudioCodec_eAc3 || codec == NEXUS_AudioCodec_eAc3Plus;
}

} // namespace

extern "C" {

void NEXUS_AudioInput_Shutdown(NEXUS_AudioInput input) {
    sim::Log("NEXUS_AudioInput_Shutdown", input);
    if (auto* in = sim::Check<NEXUS_AudioInputObject>(input)) {
        std::lock_guard<std::mutex> g(A().m);
        in->shutDown = true;
    }
}

void NEXUS_AudioDecoder_GetSettings(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioDecoderSettings* settings) {
    sim::Log("NEXUS_AudioDecoder_GetSettings", decoder);
    sim::ReadSettings(A().m, DecoderOf(decoder), &NEXUS_AudioDecoder::settings, settings);
}

NEXUS_Error NEXUS_AudioDecoder_SetSettings(NEXUS_AudioDecoderHandle decoder,
                                           const NEXUS_AudioDecoderSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioDecoder_SetSettings", decoder,
                            settings ? std::string(settings->muted ? "muted" : "unmuted") : std::string()))
        return rc;
    return sim::StoreSettings(A().m, DecoderOf(decoder), &NEXUS_AudioDecoder::settings, settings);
}

void NEXUS_AudioDecoder_GetDefaultStartSettings(NEXUS_AudioDecoderStartSettings* settings) {
    if (settings)
        *settings = NEXUS_AudioDecoderStartSettings{nullptr, NEXUS_AudioCodec_eAc3, nullptr, nullptr};
}

NEXUS_Error NEXUS_AudioDecoder_Start(NEXUS_AudioDecoderHandle decoder,
                                     const NEXUS_AudioDecoderStartSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioDecoder_Start", decoder,
                            settings ? std::to_string(settings->codec) + (settings->input ? ",input" : "")
                                     : std::string()))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !settings)
        return NEXUS_INVALID_PARAMETER;
    const bool fromInput = sim::IsLive(settings->input, NEXUS_AudioInputObject::kType);
    if (!fromInput && !sim::IsLive(settings->pidChannel, "PidChannel"))
        return NEXUS_INVALID_PARAMETER;
    bool locked = false;
    sim::AudioStream stream;
    sim::AudioStreamDetail detail;
    if (fromInput) {
        locked = true; // a digital input delivers whatever it carries
        stream.codec = settings->codec;
    } else if (const auto s = sim::StreamOnPidChannel(settings->pidChannel);
               s && s->kind == sim::PidStream::Kind::Audio) {
        stream = s->audio;
        detail = sim::FindAudioStreamDetail(s->pid);
        // An AC-3 decoder also takes AC-3 Plus; otherwise the codec must match.
        locked =
            stream.codec == settings->codec || (IsAc3Family(stream.codec) && IsAc3Family(settings->codec));
    }
    NEXUS_CallbackDesc lockCb{}, sourceCb{};
    {
        std::lock_guard<std::mutex> g(A().m);
        if (d->started)
            return NEXUS_NOT_AVAILABLE;
        d->start = *settings;
        d->started = true;
        d->locked = locked;
        d->stream = stream;
        d->detail = detail;
        lockCb = d->settings.lockChanged;
        sourceCb = d->settings.sourceChanged;
    }
    if (locked) {
        sim::PostCallback(lockCb);
        sim::PostCallback(sourceCb);
    }
    return NEXUS_SUCCESS;
}

void NEXUS_AudioDecoder_Stop(NEXUS_AudioDecoderHandle decoder) {
    sim::Log("NEXUS_AudioDecoder_Stop", decoder);
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    NEXUS_CallbackDesc lockCb{};
    {
        std::lock_guard<std::mutex> g(A().m);
        if (!d->started)
            return;
        if (d->locked)
            lockCb = d->settings.lockChanged;
        d->started = d->locked = false;
    }
    sim::PostCallback(lockCb);
}

NEXUS_Error NEXUS_AudioDecoder_GetStatus(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioDecoderStatus* status) {
    if (int rc = sim::Enter("NEXUS_AudioDecoder_GetStatus", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    *status = NEXUS_AudioDecoderStatus{};
    status->started = d->started;
    if (!d->started)
        return NEXUS_SUCCESS;
    status->codec =
        d->locked ? static_cast<uint32_t>(d->stream.codec) : static_cast<uint32_t>(d->start.codec);
    status->locked = d->locked;
    if (d->locked) {
        status->sampleRate = static_cast<uint32_t>(d->stream.sampleRate);
        status->mpeg.channelMode = static_cast<uint32_t>(d->detail.mpegChannelMode);
        status->ac3.bitstreamId = static_cast<uint32_t>(d->detail.bitstreamId);
        status->ac3.acmod = static_cast<uint32_t>(d->stream.acmod);
        status->ac3.lfe = d->detail.lfe;
        status->ac3.statusValid = d->detail.ac3StatusValid;
        status->framesDecoded = 1;
    }
    return NEXUS_SUCCESS;
}

void NEXUS_AudioDecoder_GetCodecSettings(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioCodec codec,
                                         NEXUS_AudioDecoderCodecSettings* settings) {
    sim::Log("NEXUS_AudioDecoder_GetCodecSettings", decoder, std::to_string(codec));
    auto* d = DecoderOf(decoder);
    if (!d || !settings)
        return;
    std::lock_guard<std::mutex> g(A().m);
    auto it = d->codecSettings.find(codec);
    *settings = it == d->codecSettings.end() ? DefaultCodecSettings(codec) : it->second;
}

NEXUS_Error NEXUS_AudioDecoder_SetCodecSettings(NEXUS_AudioDecoderHandle decoder,
                                                const NEXUS_AudioDecoderCodecSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioDecoder_SetCodecSettings", decoder,
                            settings ? std::to_string(settings->codec) +
                                           ",scale=" + std::to_string(settings->ac3.scale)
                                     : std::string()))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !settings || settings->ac3.drcMode >= NEXUS_AudioDecoderDolbyDrcMode_eMax)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(A().m);
    d->codecSettings[settings->codec] = *settings;
    return NEXUS_SUCCESS;
}

NEXUS_AudioInput NEXUS_AudioDecoder_GetConnector(NEXUS_AudioDecoderHandle decoder,
                                                 NEXUS_AudioDecoderConnectorType type) {
    sim::Log("NEXUS_AudioDecoder_GetConnector", decoder, std::to_string(type));
    auto* d = DecoderOf(decoder);
    if (!d || type < 0 || type >= NEXUS_AudioDecoderConnectorType_eMax)
        return nullptr;
    return d->connector[type];
}

} // extern "C"

namespace sim::nexus {

NEXUS_AudioDecoderSettings AudioDecoderSettings(NEXUS_AudioDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d ? d->settings : NEXUS_AudioDecoderSettings{};
}

NEXUS_AudioDecoderStartSettings AudioDecoderStartSettings(NEXUS_AudioDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d ? d->start : NEXUS_AudioDecoderStartSettings{};
}

NEXUS_AudioDecoderCodecSettings AudioDecoderCodecSettings(NEXUS_AudioDecoderHandle decoder,
                                                          NEXUS_AudioCodec codec) {
    NEXUS_AudioDecoderCodecSettings s{};
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    if (!d)
        return s;
    auto it = d->codecSettings.find(codec);
    return it == d->codecSettings.end() ? DefaultCodecSettings(codec) : it->second;
}

bool AudioDecoderStarted(NEXUS_AudioDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d && d->started;
}

bool AudioDecoderDecoding(NEXUS_AudioDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(A().m);
    return d && d->started && d->locked;
}

bool AudioInputWasShutDown(NEXUS_AudioInput input) {
    auto* in = sim::Check<NEXUS_AudioInputObject>(input);
    std::lock_guard<std::mutex> g(A().m);
    return in && in->shutDown;
}

NEXUS_AudioInput CreateAudioInput(const char* kind, int index) {
    auto* in = new NEXUS_AudioInputObject(kind, index);
    sim::Adopt(in);
    return in;
}

} // namespace sim::nexus
