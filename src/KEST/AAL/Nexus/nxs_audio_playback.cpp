// Host-sound playback: plays short PCM clips (key and notification sounds) from the host
// tables into the mixer, one clip per request, on its own thread.
#include "src/KEST/AAL/Nexus/nxs_audio_playback.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/nexus/b_nrm.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_audio_playback.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hPlayback = nullptr, hPlaybackHost = nullptr;
}

namespace {

constexpr int kMainPlaybackIndex = 13;
constexpr int kHostPlaybackIndex = 14;
constexpr int32_t kTaskPriority = 40;
constexpr uint32_t kSamplesStart = 48; // where a clip's samples begin
constexpr int kDataWaitMs = 500;
constexpr int kStatusPollMs = 20;
constexpr int kStatusPolls = 50;
const char* const kFamily[AUDIO_PLAYBACK_TABLES] = {"48", "44.1", "32"};

enum Number : uint32_t {
    kMute = 0,
    kPlay = 1,
    kSetLeftVolume = 2,
    kSetRightVolume = 3,
    kGetSettings = 4,
    kLock = 5,
    kSetEnable = 6,
};

struct AudioPlaybackContext {
    NoltCore_ThreadHandle thread = nullptr;
    BKNI_EventHandle requestEvent = nullptr;
    BKNI_MutexHandle mutex = nullptr;
    BKNI_EventHandle dataEvent = nullptr;
    RUQ_HOST_AUDIO_ENTRY table[AUDIO_PLAYBACK_TABLES][AUDIO_PLAYBACK_TABLE_ENTRIES] = {};
    // The pending request: table and entry in one word, so the task never pairs the entry of
    // one request with the table of another, and takes it once (0: none pending).
    std::atomic<uint32_t> pending{0};
    uint32_t current = 0;
    std::atomic<uint32_t> enable{0};
    std::atomic<bool> shutdown{false};
};

AudioPlaybackContext gContext;
constexpr uint32_t kRequestPending = 0x80000000u;
static_assert(AUDIO_PLAYBACK_TABLE_ENTRIES <= 0x10000 && AUDIO_PLAYBACK_TABLES <= 0x8000);

// A data notice may still be on its way from the driver thread while terminate destroys the event.
std::mutex gDataEventMutex;

B_NRM_ClientHandle Client() {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    return block ? static_cast<B_NRM_ClientHandle>(block->nrmClient) : nullptr;
}

NEXUS_AudioPlaybackHandle Host() {
    return static_cast<NEXUS_AudioPlaybackHandle>(std::atomic_ref<AAL_HANDLE>(hPlaybackHost).load());
}

uint32_t Le(const uint8_t* at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}

// Property 45 of the main path; a failed read refuses the sound.
bool SoundsAllowed() {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    if (!block)
        return false;
    int32_t value = 0;
    if (TUZK_GetPathProperty(&block->path[KEST_MAIN_PATH], kAudioPlaybackBlockProperty, &value, 1) != 0)
        return false;
    return value == 0;
}

void OnData(void*, int) {
    std::lock_guard<std::mutex> g(gDataEventMutex);
    if (gContext.dataEvent)
        BKNI_SetEvent(gContext.dataEvent);
}

bool Enabled() {
    return gContext.enable.load() != 0;
}

// Waits until the hardware has played what was committed, or the sound is disabled.
void WaitPlayed(NEXUS_AudioPlaybackHandle host, uint32_t clipBytes, bool firstBufferHeldAll) {
    for (int i = 0; i < kStatusPolls && Enabled(); ++i) {
        NEXUS_AudioPlaybackStatus status{};
        NEXUS_AudioPlayback_GetStatus(host, &status);
        if (firstBufferHeldAll ? status.fifoSize - status.queuedBytes >= clipBytes : status.queuedBytes == 0)
            return;
        BKNI_Sleep(kStatusPollMs);
    }
}

void PlayClip(const RUQ_HOST_AUDIO_ENTRY& clip, uint32_t selector) {
    NEXUS_AudioPlaybackHandle host = Host();
    const uint32_t rate = Le(clip.data + 24, 4);
    NEXUS_AudioPlaybackStartSettings startSettings;
    NEXUS_AudioPlayback_GetDefaultStartSettings(&startSettings);
    startSettings.sampleRate = rate;
    startSettings.stereo = Le(clip.data + 22, 2) == 2;
    startSettings.bitsPerSample = Le(clip.data + 34, 2);
    startSettings.signedData = true;
    startSettings.dataCallback.callback = OnData;
    startSettings.dataCallback.context = nullptr;
    BKNI_ResetEvent(gContext.dataEvent);
    if (NEXUS_AudioPlayback_Start(host, &startSettings) != NEXUS_SUCCESS)
        return;
    std::printf("start audio playback!freq[source] = %sKHz, freq[host] = %ldKHz\n", kFamily[selector],
                static_cast<long>(rate / 1000));

    const uint8_t* next = clip.data + kSamplesStart;
    const uint8_t* end = clip.data + clip.length;
    const uint32_t samples = clip.length - kSamplesStart;
    bool first = true, firstHeldAll = false;
    while (Enabled()) {
        void* buffer = nullptr;
        size_t room = 0;
        if (NEXUS_AudioPlayback_GetBuffer(host, &buffer, &room) != NEXUS_SUCCESS) {
            std::printf("Error getting playback buffer\n");
            break;
        }
        if (room == 0 || !buffer) {
            if (BKNI_WaitForEvent(gContext.dataEvent, kDataWaitMs) != BERR_SUCCESS)
                break;
            continue;
        }
        std::memset(buffer, 0, room);
        const size_t part = std::min(room, static_cast<size_t>(end - next));
        std::memcpy(buffer, next, part);
        if (NEXUS_AudioPlayback_WriteComplete(host, room) != NEXUS_SUCCESS) {
            std::printf("Error committing playback buffer\n");
            break;
        }
        next += part;
        if (first)
            firstHeldAll = next == end;
        first = false;
        if (next == end) {
            if (BKNI_WaitForEvent(gContext.dataEvent, kDataWaitMs) == BERR_SUCCESS)
                WaitPlayed(host, samples, firstHeldAll);
            break;
        }
    }
    std::printf("stop audio playback!\n");
    NEXUS_AudioPlayback_Stop(host);
}

void* playback_task(void*) {
    for (;;) {
        BKNI_WaitForEvent(gContext.requestEvent, BKNI_INFINITE);
        if (gContext.shutdown.load())
            break;
        BKNI_ResetEvent(gContext.requestEvent);
        const uint32_t request = gContext.pending.exchange(0);
        if (!(request & kRequestPending))
            continue; // taken at an earlier wake-up
        gContext.current = request & 0xFFFF;
        const uint32_t selector = (request >> 16) & 0x7FFF;
        if (!SoundsAllowed())
            continue;
        BKNI_AcquireMutex(gContext.mutex);
        const RUQ_HOST_AUDIO_ENTRY& clip = gContext.table[selector][gContext.current];
        // A clip no longer than its header has no samples to play.
        if (Enabled() && clip.data && clip.length > kSamplesStart)
            PlayClip(clip, selector);
        BKNI_ReleaseMutex(gContext.mutex);
    }
    return nullptr;
}

AAL_HANDLE playback_gethandle(const char* name) {
    if (nxs::Answers(name, "AUDIO_PLAYBACK"))
        return hPlayback;
    if (nxs::Answers(name, "AUDIO_PLAYBACK_HOST"))
        return hPlaybackHost;
    return nullptr;
}

KEST_RESULT playback_close(AAL_COMPONENT*);

KEST_RESULT playback_open(AAL_COMPONENT*) {
    hPlayback = B_NRM_CheckoutHandle(B_NRM_KIND_AUDIO_PLAYBACK, kMainPlaybackIndex, Client());
    std::atomic_ref<AAL_HANDLE>(hPlaybackHost)
        .store(B_NRM_CheckoutHandle(B_NRM_KIND_AUDIO_PLAYBACK, kHostPlaybackIndex, Client()));
    if (!hPlayback || !hPlaybackHost) {
        playback_close(nullptr);
        return KEST_ERR_UNSUPPORTED;
    }
    return KEST_SUCCESS;
}

KEST_RESULT playback_close(AAL_COMPONENT*) {
    if (hPlayback)
        B_NRM_CheckinHandle(hPlayback, Client());
    if (AAL_HANDLE host = std::atomic_ref<AAL_HANDLE>(hPlaybackHost).exchange(nullptr))
        B_NRM_CheckinHandle(host, Client());
    hPlayback = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT playback_terminate(AAL_COMPONENT*);

KEST_RESULT playback_init(AAL_COMPONENT*) {
    std::memset(gContext.table, 0, sizeof gContext.table);
    if (RUQ_GetHostAudioTable)
        for (int32_t i = 0; i < AUDIO_PLAYBACK_TABLES; ++i)
            RUQ_GetHostAudioTable(i, gContext.table[i]);
    gContext.enable.store(0);
    gContext.shutdown.store(false);
    BKNI_EventHandle dataEvent = nullptr;
    const bool haveDataEvent = BKNI_CreateEvent(&dataEvent) == BERR_SUCCESS;
    {
        std::lock_guard<std::mutex> g(gDataEventMutex);
        gContext.dataEvent = dataEvent;
    }
    if (BKNI_CreateEvent(&gContext.requestEvent) != BERR_SUCCESS || !haveDataEvent ||
        BKNI_CreateMutex(&gContext.mutex) != BERR_SUCCESS) {
        playback_terminate(nullptr);
        return KEST_ERR_UNSUPPORTED;
    }
    BKNI_ResetEvent(gContext.requestEvent);
    gContext.thread = NoltCore_ThreadCreate(playback_task, nullptr, kTaskPriority);
    return KEST_SUCCESS;
}

KEST_RESULT playback_terminate(AAL_COMPONENT*) {
    // The thread waits on the events it uses: it is ended and joined before they go.
    gContext.shutdown.store(true);
    gContext.enable.store(0);
    if (gContext.thread) {
        BKNI_SetEvent(gContext.requestEvent);
        NoltCore_ThreadJoin(gContext.thread);
        gContext.thread = nullptr;
    }
    if (gContext.mutex)
        BKNI_DestroyMutex(gContext.mutex);
    if (gContext.requestEvent)
        BKNI_DestroyEvent(gContext.requestEvent);
    gContext.mutex = nullptr;
    gContext.requestEvent = nullptr;
    std::lock_guard<std::mutex> g(gDataEventMutex);
    if (gContext.dataEvent)
        BKNI_DestroyEvent(gContext.dataEvent);
    gContext.dataEvent = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT playback_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    const uint32_t number = nxs::ActionNumber(code);
    switch (number) {
    case kPlay:
        if (w[1] >= AUDIO_PLAYBACK_TABLE_ENTRIES || w[0] >= AUDIO_PLAYBACK_TABLES || !Host())
            return KEST_SUCCESS;
        gContext.pending.store(kRequestPending | uint32_t(w[0]) << 16 | uint32_t(w[1]));
        BKNI_SetEvent(gContext.requestEvent);
        return KEST_SUCCESS;
    case kLock:
        if (!gContext.mutex)
            return KEST_SUCCESS;
        if (w[0])
            BKNI_AcquireMutex(gContext.mutex);
        else
            BKNI_ReleaseMutex(gContext.mutex);
        return KEST_SUCCESS;
    case kSetEnable:
        gContext.enable.store(static_cast<uint32_t>(w[0]));
        return KEST_SUCCESS;
    default:
        break;
    }

    NEXUS_AudioPlaybackHandle main = static_cast<NEXUS_AudioPlaybackHandle>(hPlayback);
    NEXUS_AudioPlaybackHandle host = Host();
    NEXUS_AudioPlaybackSettings mainSettings, hostSettings;
    NEXUS_AudioPlayback_GetSettings(main, &mainSettings);
    NEXUS_AudioPlayback_GetSettings(host, &hostSettings);
    switch (number) {
    case kMute:
        std::printf("AAL_ACTION_AUDIO_PLAYBACK_MUTE\n");
        mainSettings.muted = hostSettings.muted = w[0] != 0;
        break;
    case kSetLeftVolume:
        std::printf("AAL_ACTION_AUDIO_PLAYBACK_SET_LEFT_VOLUME\n");
        mainSettings.leftVolume = hostSettings.leftVolume = static_cast<int32_t>(w[0]);
        break;
    case kSetRightVolume:
        std::printf("AAL_ACTION_AUDIO_PLAYBACK_SET_RIGHT_VOLUME\n");
        mainSettings.rightVolume = hostSettings.rightVolume = static_cast<int32_t>(w[0]);
        break;
    case kGetSettings:
        nxs::Put(w[0], mainSettings.muted);
        nxs::Put(w[1], mainSettings.leftVolume);
        nxs::Put(w[2], mainSettings.rightVolume);
        return KEST_SUCCESS;
    default:
        break;
    }
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AudioPlayback_SetSettings(main, &mainSettings)))
        return rc;
    std::printf("SPK mute = %ld, volume = %ld\n", static_cast<long>(hostSettings.muted),
                static_cast<long>(hostSettings.leftVolume));
    return AAL_DRIVER_CALL(NEXUS_AudioPlayback_SetSettings(host, &hostSettings));
}

} // namespace

extern "C" void audio_playback_lock(void) {
    if (gContext.mutex)
        BKNI_AcquireMutex(gContext.mutex);
}

extern "C" void audio_playback_unlock(void) {
    if (gContext.mutex)
        BKNI_ReleaseMutex(gContext.mutex);
}

AAL_COMPONENT component_audio_playback = {
    0,
    AAL_COMPONENT_AUDIO_PLAYBACK,
    playback_gethandle,
    playback_init,
    playback_terminate,
    playback_open,
    playback_close,
    nxs::NoRun,
    nxs::NoRun,
    nxs::NoJoin,
    nxs::NoJoin,
    nxs::NoConfig,
    playback_action,
};
