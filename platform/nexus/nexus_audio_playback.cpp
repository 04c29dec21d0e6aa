/*
 * Simulates PCM playbacks as a count of queued bytes against a buffer size, and keeps the
 * committed bytes for tests to read. The host starts a playback, asks for the free room, fills it
 * and reports the amount, which copies the bytes and posts a play step. That step empties the
 * queue and posts the host's data callback, after which there is room to write again; while
 * playbacks are held, no step is posted and a test triggers it. One mutex guards the state of the
 * playbacks together with the buffer size and hold switch they share.
 */
#include "platform/nexus/nexus_audio_playback.h"

#include <mutex>
#include <set>

#include "platform/nexus/sim.h"

struct NEXUS_AudioPlayback : sim::Object {
    static constexpr const char* kType = "AudioPlayback";
    explicit NEXUS_AudioPlayback(int index)
        : sim::Object(kType, index), connector(sim::nexus::CreateAudioInput(kType, index)) {}
    ~NEXUS_AudioPlayback() override;
    NEXUS_AudioInput connector;
    NEXUS_AudioPlaybackSettings settings{};
    NEXUS_AudioPlaybackStartSettings start{};
    bool started = false;
    size_t queued = 0;
    // The memory the host writes into. Its size is the room last offered and so the limit for the
    // next commit; a commit empties it, so further data needs a new GetBuffer call.
    std::vector<uint8_t> scratch;
    std::vector<uint8_t> committed;
    int commits = 0;

    // Run by the reset hook with the mutex held. The start settings become zero, not the values of
    // GetDefaultStartSettings.
    void Clear() {
        settings = {};
        start = {};
        started = false;
        queued = 0;
        committed.clear();
        commits = 0;
    }
};

namespace {

constexpr size_t kDefaultFifo = 4096;

struct Playbacks {
    std::mutex m;
    std::set<NEXUS_AudioPlayback*> all;
    size_t fifo = kDefaultFifo;
    bool held = false;
};

// Never freed, so the destructor of a playback can still lock the mutex however late it runs.
Playbacks& P() {
    static Playbacks* p = [] {
        auto* s = new Playbacks;
        sim::RegisterFactory(NEXUS_AudioPlayback::kType, [s](int index) {
            // Constructed before the lock is taken, so creating the connector does not happen
            // under the mutex.
            auto* d = new NEXUS_AudioPlayback(index);
            std::lock_guard<std::mutex> g(s->m);
            s->all.insert(d);
            return d;
        });
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->fifo = kDefaultFifo;
            s->held = false;
            for (NEXUS_AudioPlayback* d : s->all)
                d->Clear();
        });
        return s;
    }();
    return *p;
}

// The resource manager makes the playbacks: the factory must be in place first.
const bool kRegistered = (P(), true);

} // namespace

// Takes the playback out of the shared set; otherwise the next reset would clear a destroyed
// object.
NEXUS_AudioPlayback::~NEXUS_AudioPlayback() {
    std::lock_guard<std::mutex> g(P().m);
    P().all.erase(this);
}

namespace {

NEXUS_AudioPlayback* Of(const void* handle) {
    return sim::Check<NEXUS_AudioPlayback>(handle);
}

// Plays what is queued and tells the host that room came free.
void Play(NEXUS_AudioPlaybackHandle handle) {
    // Copied out under the lock and posted after its release, so the host's reaction, such as a
    // GetBuffer call, cannot run into a mutex held here.
    NEXUS_CallbackDesc callback{};
    {
        std::lock_guard<std::mutex> g(P().m);
        NEXUS_AudioPlayback* p = Of(handle);
        // A posted step may run after a stop, or after an earlier step has emptied the queue; then
        // no callback is posted. Two commits made before the first step runs therefore give one
        // callback.
        if (!p || !p->started || !p->queued)
            return;
        p->queued = 0;
        callback = p->start.dataCallback;
    }
    sim::PostCallback(callback);
}

} // namespace

extern "C" {

void NEXUS_AudioPlayback_GetSettings(NEXUS_AudioPlaybackHandle handle,
                                     NEXUS_AudioPlaybackSettings* settings) {
    sim::Log("NEXUS_AudioPlayback_GetSettings", handle);
    sim::ReadSettings(P().m, Of(handle), &NEXUS_AudioPlayback::settings, settings);
}

NEXUS_Error NEXUS_AudioPlayback_SetSettings(NEXUS_AudioPlaybackHandle handle,
                                            const NEXUS_AudioPlaybackSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioPlayback_SetSettings", handle,
                            settings ? std::to_string(settings->muted) + "," +
                                           std::to_string(settings->leftVolume) + "," +
                                           std::to_string(settings->rightVolume)
                                     : std::string()))
        return rc;
    return sim::StoreSettings(P().m, Of(handle), &NEXUS_AudioPlayback::settings, settings);
}

void NEXUS_AudioPlayback_GetDefaultStartSettings(NEXUS_AudioPlaybackStartSettings* settings) {
    if (settings)
        *settings = NEXUS_AudioPlaybackStartSettings{44100, 16, true, true, {nullptr, nullptr, 0}};
}

NEXUS_Error NEXUS_AudioPlayback_Start(NEXUS_AudioPlaybackHandle handle,
                                      const NEXUS_AudioPlaybackStartSettings* settings) {
    if (int rc = sim::Enter("NEXUS_AudioPlayback_Start", handle,
                            settings ? std::to_string(settings->sampleRate) : std::string()))
        return rc;
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    // A running playback has to be stopped before it can start again; a second start fails and
    // changes nothing.
    if (!p || !settings || p->started)
        return NEXUS_INVALID_PARAMETER;
    p->start = *settings;
    p->started = true;
    p->queued = 0;
    // The record of commits starts afresh here and not in Stop, so tests can still read it once
    // the playback has stopped.
    p->committed.clear();
    p->commits = 0;
    return NEXUS_SUCCESS;
}

// Queued bytes are dropped without a data callback.
void NEXUS_AudioPlayback_Stop(NEXUS_AudioPlaybackHandle handle) {
    sim::Log("NEXUS_AudioPlayback_Stop", handle);
    std::lock_guard<std::mutex> g(P().m);
    if (NEXUS_AudioPlayback* p = Of(handle)) {
        p->started = false;
        p->queued = 0;
    }
}

NEXUS_Error NEXUS_AudioPlayback_GetBuffer(NEXUS_AudioPlaybackHandle handle, void** buffer, size_t* size) {
    if (int rc = sim::Enter("NEXUS_AudioPlayback_GetBuffer", handle))
        return rc;
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    if (!p || !buffer || !size || !p->started)
        return NEXUS_INVALID_PARAMETER;
    // The comparison protects the unsigned subtraction: with 3000 bytes queued and the size cut to
    // 1024, the room is 0 instead of a huge wrapped number.
    const size_t room = P().fifo > p->queued ? P().fifo - p->queued : 0;
    // With the default 4096 and 1000 bytes queued, the host is offered 3096. Reassigning may move
    // the memory, so a pointer from an earlier call must not be used any more.
    p->scratch.assign(room, 0xA5); // stale bytes: the host must clear what it does not fill
    *buffer = room ? p->scratch.data() : nullptr;
    *size = room;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_AudioPlayback_WriteComplete(NEXUS_AudioPlaybackHandle handle, size_t amount) {
    if (int rc = sim::Enter("NEXUS_AudioPlayback_WriteComplete", handle, std::to_string(amount)))
        return rc;
    bool held;
    {
        std::lock_guard<std::mutex> g(P().m);
        NEXUS_AudioPlayback* p = Of(handle);
        // An amount above the last offer is refused, which keeps the copy below inside scratch. An
        // amount of 0 passes and still counts as a commit.
        if (!p || !p->started || amount > p->scratch.size())
            return NEXUS_INVALID_PARAMETER;
        p->committed.insert(p->committed.end(), p->scratch.begin(), p->scratch.begin() + amount);
        p->scratch.clear();
        p->queued += amount;
        ++p->commits;
        held = P().held;
    }
    // Posted after the lock is released. The step carries the handle and not the object, so Play
    // looks the playback up again when it runs.
    if (!held)
        sim::Post([handle] { Play(handle); });
    return NEXUS_SUCCESS;
}

void NEXUS_AudioPlayback_GetStatus(NEXUS_AudioPlaybackHandle handle, NEXUS_AudioPlaybackStatus* status) {
    sim::Log("NEXUS_AudioPlayback_GetStatus", handle);
    if (!status)
        return;
    // From here the status is filled in even for a bad handle: not started, nothing queued, and
    // the current buffer size.
    std::lock_guard<std::mutex> g(P().m);
    *status = NEXUS_AudioPlaybackStatus{false, 0, P().fifo};
    if (NEXUS_AudioPlayback* p = Of(handle)) {
        status->started = p->started;
        status->queuedBytes = p->queued;
    }
}

NEXUS_AudioInput NEXUS_AudioPlayback_GetConnector(NEXUS_AudioPlaybackHandle handle) {
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    return p ? p->connector : nullptr;
}

} // extern "C"

namespace sim::nexus {

// Takes effect at the next GetBuffer of any playback; room already offered can still be committed
// in full.
void SetAudioPlaybackFifoSize(size_t bytes) {
    std::lock_guard<std::mutex> g(P().m);
    P().fifo = bytes;
}

// Ending the hold does not itself play what is queued; that waits for PlayAudioPlayback or the
// step of the next commit.
void SetAudioPlaybackHeld(bool held) {
    std::lock_guard<std::mutex> g(P().m);
    P().held = held;
}

// Runs the step directly on the caller's thread, whether or not playbacks are held.
void PlayAudioPlayback(NEXUS_AudioPlaybackHandle handle) {
    Play(handle);
}

std::vector<uint8_t> AudioPlaybackCommitted(NEXUS_AudioPlaybackHandle handle) {
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    return p ? p->committed : std::vector<uint8_t>{};
}

int AudioPlaybackCommits(NEXUS_AudioPlaybackHandle handle) {
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    return p ? p->commits : 0;
}

NEXUS_AudioPlaybackStartSettings AudioPlaybackStartSettings(NEXUS_AudioPlaybackHandle handle) {
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    return p ? p->start : NEXUS_AudioPlaybackStartSettings{};
}

bool AudioPlaybackStarted(NEXUS_AudioPlaybackHandle handle) {
    std::lock_guard<std::mutex> g(P().m);
    NEXUS_AudioPlayback* p = Of(handle);
    return p && p->started;
}

} // namespace sim::nexus
