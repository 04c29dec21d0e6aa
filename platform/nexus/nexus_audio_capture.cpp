#include "platform/nexus/nexus_audio_capture.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/nexus/sim.h"

struct NEXUS_AudioCapture : sim::Object {
    static constexpr const char* kType = "AudioCapture";
    explicit NEXUS_AudioCapture(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateAudioInput(kType, index)) {}
    NEXUS_AudioInput connector;
    NEXUS_AudioCaptureSettings settings{};
    NEXUS_AudioCaptureStartSettings start{};
    bool started = false;
    std::vector<NEXUS_AudioInput> inputs;
    std::vector<uint8_t> fifo;      // filled and not yet consumed
    std::vector<uint8_t> handedOut; // what the last GetBuffer pointed at
};

namespace {

std::mutex& M() {
    static std::mutex* m = new std::mutex;
    return *m;
}

NEXUS_AudioCapture* Of(const void* handle) {
    return sim::Check<NEXUS_AudioCapture>(handle);
}

} // namespace

extern "C" {

NEXUS_AudioCaptureHandle NEXUS_AudioCapture_Open(unsigned index, const void*) {
    if (sim::Enter("NEXUS_AudioCapture_Open", nullptr, std::to_string(index)))
        return nullptr;
    return static_cast<NEXUS_AudioCapture*>(sim::Adopt(new NEXUS_AudioCapture(static_cast<int>(index))));
}

void NEXUS_AudioCapture_Close(NEXUS_AudioCaptureHandle handle) {
    sim::Log("NEXUS_AudioCapture_Close", handle);
    if (NEXUS_AudioCapture* c = Of(handle)) {
        sim::Destroy(reinterpret_cast<sim::Object*>(c->connector));
        std::lock_guard<std::mutex> g(M());
        sim::Destroy(c);
    }
}

void NEXUS_AudioCapture_GetSettings(NEXUS_AudioCaptureHandle handle, NEXUS_AudioCaptureSettings* settings) {
    sim::Log("NEXUS_AudioCapture_GetSettings", handle);
    sim::ReadSettings(M(), Of(handle), &NEXUS_AudioCapture::settings, settings);
}

NEXUS_Error NEXUS_AudioCapture_SetSettings(NEXUS_AudioCaptureHandle handle,
                                           const NEXUS_AudioCaptureSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_SetSettings", handle,
                            settings ? std::to_string(settings->format) : std::string()))
        return rc;
    return sim::StoreSettings(M(), Of(handle), &NEXUS_AudioCapture::settings, settings);
}

void NEXUS_AudioCapture_GetDefaultStartSettings(NEXUS_AudioCaptureStartSettings* settings) {
    if (settings)
        *settings = NEXUS_AudioCaptureStartSettings{{nullptr, nullptr, 0}};
}

NEXUS_Error NEXUS_AudioCapture_Start(NEXUS_AudioCaptureHandle handle,
                                     const NEXUS_AudioCaptureStartSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_Start", handle))
        return rc;
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    if (!c || !settings || c->started)
        return NEXUS_INVALID_PARAMETER;
    c->start = *settings;
    c->started = true;
    c->fifo.clear();
    return NEXUS_SUCCESS;
}

void NEXUS_AudioCapture_Stop(NEXUS_AudioCaptureHandle handle) {
    sim::Log("NEXUS_AudioCapture_Stop", handle);
    std::lock_guard<std::mutex> g(M());
    if (NEXUS_AudioCapture* c = Of(handle))
        c->started = false;
}

NEXUS_Error NEXUS_AudioCapture_GetBuffer(NEXUS_AudioCaptureHandle handle, const void** buffer, size_t* size) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_GetBuffer", handle))
        return rc;
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    if (!c || !buffer || !size)
        return NEXUS_INVALID_PARAMETER;
    c->handedOut = c->fifo;
    *buffer = c->handedOut.empty() ? nullptr : c->handedOut.data();
    *size = c->handedOut.size();
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_AudioCapture_WriteComplete(NEXUS_AudioCaptureHandle handle, size_t amount) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_WriteComplete", handle, std::to_string(amount)))
        return rc;
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    if (!c || amount > c->fifo.size())
        return NEXUS_INVALID_PARAMETER;
    c->fifo.erase(c->fifo.begin(), c->fifo.begin() + static_cast<std::ptrdiff_t>(amount));
    return NEXUS_SUCCESS;
}

NEXUS_AudioInput NEXUS_AudioCapture_GetConnector(NEXUS_AudioCaptureHandle handle) {
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    return c ? c->connector : nullptr;
}

NEXUS_Error NEXUS_AudioCapture_AddInput(NEXUS_AudioCaptureHandle handle, NEXUS_AudioInput input) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_AddInput", handle))
        return rc;
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    if (!c || !sim::IsLive(input) || std::count(c->inputs.begin(), c->inputs.end(), input))
        return NEXUS_INVALID_PARAMETER;
    c->inputs.push_back(input);
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_AudioCapture_RemoveInput(NEXUS_AudioCaptureHandle handle, NEXUS_AudioInput input) {
    if (int rc = sim::Enter("NEXUS_AudioCapture_RemoveInput", handle))
        return rc;
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    if (!c)
        return NEXUS_INVALID_PARAMETER;
    auto it = std::find(c->inputs.begin(), c->inputs.end(), input);
    if (it == c->inputs.end())
        return NEXUS_INVALID_PARAMETER;
    c->inputs.erase(it);
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

void FeedAudioCapture(NEXUS_AudioCaptureHandle handle, const std::vector<uint8_t>& pcm) {
    NEXUS_CallbackDesc callback{};
    {
        std::lock_guard<std::mutex> g(M());
        NEXUS_AudioCapture* c = Of(handle);
        if (!c || !c->started)
            return;
        c->fifo.insert(c->fifo.end(), pcm.begin(), pcm.end());
        callback = c->start.dataCallback;
    }
    PostCallback(callback);
}

size_t AudioCaptureFilled(NEXUS_AudioCaptureHandle handle) {
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    return c ? c->fifo.size() : 0;
}

bool AudioCaptureStarted(NEXUS_AudioCaptureHandle handle) {
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    return c && c->started;
}

std::vector<NEXUS_AudioInput> AudioCaptureInputs(NEXUS_AudioCaptureHandle handle) {
    std::lock_guard<std::mutex> g(M());
    NEXUS_AudioCapture* c = Of(handle);
    return c ? c->inputs : std::vector<NEXUS_AudioInput>{};
}

} // namespace sim::nexus
