#include "platform/nexus/nexus_video_decoder.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world_av.h"

namespace {

constexpr size_t kDefaultUserDataRing = 4096;

uint32_t RefreshMilliHz(int frameRate) {
    switch (frameRate) {
    case NEXUS_VideoFrameRate_e23_976:
        return 23976;
    case NEXUS_VideoFrameRate_e24:
        return 24000;
    case NEXUS_VideoFrameRate_e25:
        return 25000;
    case NEXUS_VideoFrameRate_e29_97:
        return 29970;
    case NEXUS_VideoFrameRate_e30:
        return 30000;
    case NEXUS_VideoFrameRate_e50:
        return 50000;
    case NEXUS_VideoFrameRate_e59_94:
        return 59940;
    case NEXUS_VideoFrameRate_e60:
        return 60000;
    default:
        return 0;
    }
}

} // namespace

struct NEXUS_VideoDecoder : sim::Object {
    static constexpr const char* kType = "VideoDecoder";
    explicit NEXUS_VideoDecoder(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateVideoInput(kType, index)) {}
    NEXUS_VideoInput connector;
    NEXUS_VideoDecoderSettings settings{};
    NEXUS_VideoDecoderStartSettings start{};
    bool started = false;
    std::optional<sim::VideoStream> stream; // what it decodes while started
    int starts = 0;
    uint32_t afd = 0;
    std::vector<uint8_t> ring = std::vector<uint8_t>(kDefaultUserDataRing);
    size_t read = 0, count = 0;

    void Clear() {
        settings = {};
        start = {};
        started = false;
        stream.reset();
        starts = 0;
        afd = 0;
        ring.assign(kDefaultUserDataRing, 0);
        read = count = 0;
    }
};

namespace {

struct Decoders {
    std::mutex m;
    std::set<NEXUS_VideoDecoder*> all;
};

Decoders& V() {
    static Decoders* v = [] {
        auto* s = new Decoders;
        sim::RegisterFactory(NEXUS_VideoDecoder::kType, [s](int index) {
            auto* d = new NEXUS_VideoDecoder(index);
            std::lock_guard<std::mutex> g(s->m);
            s->all.insert(d);
            return d;
        });
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            for (NEXUS_VideoDecoder* d : s->all)
                d->Clear();
        });
        return s;
    }();
    return *v;
}

// The resource manager makes the decoders: the factory must be in place first.
const bool kRegistered = (V(), true);

NEXUS_VideoDecoder* DecoderOf(NEXUS_VideoDecoderHandle handle) {
    return sim::Check<NEXUS_VideoDecoder>(handle);
}

std::optional<sim::VideoStream> VideoOn(NEXUS_PidChannelHandle channel) {
    const auto s = sim::StreamOnPidChannel(channel);
    if (!s || s->kind != sim::PidStream::Kind::Video)
        return std::nullopt;
    return s->video;
}

// Tells the connector what it now carries; outside the module lock (the window module
// has its own).
void FeedConnector(NEXUS_VideoInput connector, const std::optional<sim::VideoStream>& stream) {
    if (stream)
        sim::nexus::VideoInputSourceChanged(connector, true, static_cast<uint32_t>(stream->format),
                                            RefreshMilliHz(stream->frameRate));
    else
        sim::nexus::VideoInputSourceChanged(connector, false, 0, 0);
}

std::string CodecName(NEXUS_VideoCodec codec) {
    switch (codec) {
    case NEXUS_VideoCodec_eMpeg1:
        return "mpeg1";
    case NEXUS_VideoCodec_eMpeg2:
        return "mpeg2";
    case NEXUS_VideoCodec_eH264:
        return "h264";
    default:
        return "codec" + std::to_string(codec);
    }
}

} // namespace

extern "C" {

void NEXUS_VideoDecoder_GetDefaultStartSettings(NEXUS_VideoDecoderStartSettings* settings) {
    if (settings)
        *settings = NEXUS_VideoDecoderStartSettings{nullptr, NEXUS_VideoCodec_eMpeg2, nullptr};
}

NEXUS_Error NEXUS_VideoDecoder_Start(NEXUS_VideoDecoderHandle decoder,
                                     const NEXUS_VideoDecoderStartSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_Start", decoder,
                            settings ? CodecName(settings->codec) : std::string()))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !settings || !sim::IsLive(settings->pidChannel, "PidChannel"))
        return NEXUS_INVALID_PARAMETER;
    auto stream = VideoOn(settings->pidChannel);
    // A stream of another codec gives no pictures.
    if (stream && stream->codec != settings->codec)
        stream.reset();
    NEXUS_CallbackDesc changed{};
    {
        std::lock_guard<std::mutex> g(V().m);
        if (d->started)
            return NEXUS_NOT_AVAILABLE;
        d->start = *settings;
        d->started = true;
        d->stream = stream;
        ++d->starts;
        changed = d->settings.streamChanged;
    }
    FeedConnector(d->connector, stream);
    if (stream)
        sim::PostCallback(changed);
    return NEXUS_SUCCESS;
}

void NEXUS_VideoDecoder_Stop(NEXUS_VideoDecoderHandle decoder) {
    sim::Log("NEXUS_VideoDecoder_Stop", decoder);
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    {
        std::lock_guard<std::mutex> g(V().m);
        if (!d->started)
            return;
        d->started = false;
        d->stream.reset();
    }
    FeedConnector(d->connector, std::nullopt);
}

void NEXUS_VideoDecoder_GetSettings(NEXUS_VideoDecoderHandle decoder, NEXUS_VideoDecoderSettings* settings) {
    sim::Log("NEXUS_VideoDecoder_GetSettings", decoder);
    sim::ReadSettings(V().m, DecoderOf(decoder), &NEXUS_VideoDecoder::settings, settings);
}

NEXUS_Error NEXUS_VideoDecoder_SetSettings(NEXUS_VideoDecoderHandle decoder,
                                           const NEXUS_VideoDecoderSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_SetSettings", decoder))
        return rc;
    return sim::StoreSettings(V().m, DecoderOf(decoder), &NEXUS_VideoDecoder::settings, settings);
}

NEXUS_Error NEXUS_VideoDecoder_GetStatus(NEXUS_VideoDecoderHandle decoder, NEXUS_VideoDecoderStatus* status) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_GetStatus", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(V().m);
    *status = NEXUS_VideoDecoderStatus{};
    status->started = d->started;
    if (d->stream) {
        const sim::VideoStream& s = *d->stream;
        status->source.width = static_cast<uint16_t>(s.width);
        status->source.height = static_cast<uint16_t>(s.height);
        status->interlaced = s.interlaced;
        status->format = static_cast<uint32_t>(s.format);
        status->aspectRatio = static_cast<NEXUS_AspectRatio>(s.aspectRatio);
        status->frameRate = static_cast<NEXUS_VideoFrameRate>(s.frameRate);
        status->picturesDecoded = 1;
    }
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_VideoDecoder_GetStreamInformation(NEXUS_VideoDecoderHandle decoder,
                                                    NEXUS_VideoDecoderStreamInformation* info) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_GetStreamInformation", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !info)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(V().m);
    *info = NEXUS_VideoDecoderStreamInformation{};
    if (d->stream)
        *info = NEXUS_VideoDecoderStreamInformation{true, static_cast<uint16_t>(d->stream->sarX),
                                                    static_cast<uint16_t>(d->stream->sarY)};
    return NEXUS_SUCCESS;
}

NEXUS_VideoInput NEXUS_VideoDecoder_GetConnector(NEXUS_VideoDecoderHandle decoder) {
    sim::Log("NEXUS_VideoDecoder_GetConnector", decoder);
    auto* d = DecoderOf(decoder);
    return d ? d->connector : nullptr;
}

NEXUS_Error NEXUS_VideoDecoder_GetUserDataBuffer(NEXUS_VideoDecoderHandle decoder, void** buffer,
                                                 size_t* size) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_GetUserDataBuffer", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !buffer || !size)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(V().m);
    *buffer = d->ring.data() + d->read;
    *size = std::min(d->count, d->ring.size() - d->read);
    return NEXUS_SUCCESS;
}

void NEXUS_VideoDecoder_UserDataReadComplete(NEXUS_VideoDecoderHandle decoder, size_t size) {
    sim::Log("NEXUS_VideoDecoder_UserDataReadComplete", decoder, std::to_string(size));
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    std::lock_guard<std::mutex> g(V().m);
    // Never past what the last GetUserDataBuffer could hand out.
    size = std::min({size, d->count, d->ring.size() - d->read});
    d->read = (d->read + size) % d->ring.size();
    d->count -= size;
}

void NEXUS_VideoDecoder_FlushUserData(NEXUS_VideoDecoderHandle decoder) {
    sim::Log("NEXUS_VideoDecoder_FlushUserData", decoder);
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    std::lock_guard<std::mutex> g(V().m);
    d->read = (d->read + d->count) % d->ring.size();
    d->count = 0;
}

NEXUS_Error NEXUS_VideoDecoder_GetUserDataStatus(NEXUS_VideoDecoderHandle decoder,
                                                 NEXUS_VideoDecoderUserDataStatus* status) {
    if (int rc = sim::Enter("NEXUS_VideoDecoder_GetUserDataStatus", decoder))
        return rc;
    auto* d = DecoderOf(decoder);
    if (!d || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(V().m);
    *status = NEXUS_VideoDecoderUserDataStatus{d->afd};
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

NEXUS_VideoDecoderSettings VideoDecoderSettings(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d ? d->settings : NEXUS_VideoDecoderSettings{};
}

NEXUS_VideoDecoderStartSettings VideoDecoderStartSettings(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d ? d->start : NEXUS_VideoDecoderStartSettings{};
}

bool VideoDecoderStarted(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d && d->started;
}

bool VideoDecoderDecoding(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d && d->started && d->stream;
}

int VideoDecoderStartCount(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d ? d->starts : 0;
}

void ResetUserDataRing(NEXUS_VideoDecoderHandle decoder, size_t capacity, size_t readOffset) {
    auto* d = DecoderOf(decoder);
    if (!d || capacity == 0)
        return;
    std::lock_guard<std::mutex> g(V().m);
    d->ring.assign(capacity, 0);
    d->read = readOffset % capacity;
    d->count = 0;
}

void PushUserData(NEXUS_VideoDecoderHandle decoder, const std::vector<uint8_t>& bytes) {
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    std::lock_guard<std::mutex> g(V().m);
    for (uint8_t b : bytes) {
        if (d->count == d->ring.size())
            break;
        d->ring[(d->read + d->count) % d->ring.size()] = b;
        ++d->count;
    }
    if (d->settings.userDataEnabled)
        sim::PostCallback(d->settings.appUserDataReady);
}

size_t UserDataPending(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    std::lock_guard<std::mutex> g(V().m);
    return d ? d->count : 0;
}

void SetAfd(NEXUS_VideoDecoderHandle decoder, uint32_t afd) {
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    std::lock_guard<std::mutex> g(V().m);
    d->afd = afd;
    sim::PostCallback(d->settings.afdChanged);
}

void VideoStreamChanged(NEXUS_VideoDecoderHandle decoder) {
    auto* d = DecoderOf(decoder);
    if (!d)
        return;
    std::optional<sim::VideoStream> stream;
    NEXUS_CallbackDesc changed{};
    NEXUS_PidChannelHandle channel;
    {
        std::lock_guard<std::mutex> g(V().m);
        if (!d->started)
            return;
        channel = d->start.pidChannel;
    }
    stream = VideoOn(channel);
    {
        std::lock_guard<std::mutex> g(V().m);
        if (stream && stream->codec != d->start.codec)
            stream.reset();
        d->stream = stream;
        changed = d->settings.streamChanged;
    }
    FeedConnector(d->connector, stream);
    sim::PostCallback(changed);
}

} // namespace sim::nexus
