#include "platform/nexus/nexus_playback.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

struct NEXUS_Playpump : sim::Object {
    static constexpr const char* kType = "Playpump";
    explicit NEXUS_Playpump(int index) : sim::Object(kType, index) {}
};

struct NEXUS_FilePlay : sim::Object {
    static constexpr const char* kType = "FilePlay";
    NEXUS_FilePlay() : sim::Object(kType) {}
};

struct NEXUS_Playback : sim::Object {
    static constexpr const char* kType = "Playback";
    NEXUS_Playback() : sim::Object(kType) {}
    NEXUS_PlaybackSettings settings{};
    std::vector<NEXUS_PidChannelHandle> channels;
    bool started = false, paused = false;
    int32_t rate = NEXUS_NORMAL_PLAY_SPEED;
    std::vector<uint32_t> seeks;
};

namespace {

struct Playbacks {
    std::mutex m;
    NEXUS_Playpump* playpump[NEXUS_NUM_PLAYPUMPS] = {};
    NEXUS_Playback* last = nullptr;
    int filePlays = 0;
    NEXUS_PlaybackStatus status{};
};

Playbacks& P() {
    static Playbacks* p = [] {
        auto* s = new Playbacks;
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->last = nullptr;
            s->status = NEXUS_PlaybackStatus{};
        });
        return s;
    }();
    return *p;
}

const bool kReady = (P(), true);

} // namespace

extern "C" {

NEXUS_PlaypumpHandle NEXUS_Playpump_Open(unsigned index, const void*) {
    if (sim::Enter("NEXUS_Playpump_Open", nullptr, std::to_string(index)))
        return nullptr;
    std::lock_guard<std::mutex> g(P().m);
    if (index >= NEXUS_NUM_PLAYPUMPS || P().playpump[index])
        return nullptr;
    auto* p = new NEXUS_Playpump(static_cast<int>(index));
    sim::Adopt(p);
    P().playpump[index] = p;
    return p;
}

void NEXUS_Playpump_Close(NEXUS_PlaypumpHandle playpump) {
    sim::Log("NEXUS_Playpump_Close", playpump);
    if (!sim::Check<NEXUS_Playpump>(playpump))
        return;
    {
        std::lock_guard<std::mutex> g(P().m);
        for (NEXUS_Playpump*& p : P().playpump)
            if (p == playpump)
                p = nullptr;
    }
    sim::Destroy(playpump);
}

NEXUS_PlaybackHandle NEXUS_Playback_Create(void) {
    if (sim::Enter("NEXUS_Playback_Create"))
        return nullptr;
    auto* p = new NEXUS_Playback;
    sim::Adopt(p);
    std::lock_guard<std::mutex> g(P().m);
    P().last = p;
    return p;
}

void NEXUS_Playback_Destroy(NEXUS_PlaybackHandle playback) {
    sim::Log("NEXUS_Playback_Destroy", playback);
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p)
        return;
    std::vector<NEXUS_PidChannelHandle> channels;
    {
        std::lock_guard<std::mutex> g(P().m);
        channels.swap(p->channels);
        if (P().last == p)
            P().last = nullptr;
    }
    for (NEXUS_PidChannelHandle c : channels)
        NEXUS_PidChannel_Close(c);
    sim::Destroy(p);
}

void NEXUS_Playback_GetSettings(NEXUS_PlaybackHandle playback, NEXUS_PlaybackSettings* settings) {
    sim::Log("NEXUS_Playback_GetSettings", playback);
    sim::ReadSettings(P().m, sim::Check<NEXUS_Playback>(playback), &NEXUS_Playback::settings, settings);
}

NEXUS_Error NEXUS_Playback_SetSettings(NEXUS_PlaybackHandle playback, const NEXUS_PlaybackSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Playback_SetSettings", playback))
        return rc;
    return sim::StoreSettings(P().m, sim::Check<NEXUS_Playback>(playback), &NEXUS_Playback::settings,
                              settings);
}

void NEXUS_Playback_GetDefaultPidChannelSettings(NEXUS_PlaybackPidChannelSettings* settings) {
    if (settings)
        *settings = NEXUS_PlaybackPidChannelSettings{};
}

// The recorded stream of a playback is the program the tuner carries, on parser band 0.
NEXUS_PidChannelHandle NEXUS_Playback_OpenPidChannel(NEXUS_PlaybackHandle playback, uint16_t pid,
                                                     const NEXUS_PlaybackPidChannelSettings*) {
    if (sim::Enter("NEXUS_Playback_OpenPidChannel", playback, std::to_string(pid)))
        return nullptr;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p)
        return nullptr;
    NEXUS_PidChannelSettings channelSettings;
    NEXUS_PidChannel_GetDefaultSettings(&channelSettings);
    NEXUS_PidChannelHandle channel = NEXUS_PidChannel_Open(0, pid, &channelSettings);
    if (channel) {
        std::lock_guard<std::mutex> g(P().m);
        p->channels.push_back(channel);
    }
    return channel;
}

void NEXUS_Playback_ClosePidChannel(NEXUS_PlaybackHandle playback, NEXUS_PidChannelHandle pidChannel) {
    sim::Log("NEXUS_Playback_ClosePidChannel", playback);
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p)
        return;
    {
        std::lock_guard<std::mutex> g(P().m);
        auto it = std::find(p->channels.begin(), p->channels.end(), pidChannel);
        if (it == p->channels.end())
            return;
        p->channels.erase(it);
    }
    NEXUS_PidChannel_Close(pidChannel);
}

NEXUS_Error NEXUS_Playback_Start(NEXUS_PlaybackHandle playback, NEXUS_FilePlayHandle file, const void*) {
    if (int rc = sim::Enter("NEXUS_Playback_Start", playback))
        return rc;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p || !sim::Check<NEXUS_FilePlay>(file))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(P().m);
    p->started = true;
    p->paused = false;
    return NEXUS_SUCCESS;
}

void NEXUS_Playback_Stop(NEXUS_PlaybackHandle playback) {
    sim::Log("NEXUS_Playback_Stop", playback);
    if (auto* p = sim::Check<NEXUS_Playback>(playback)) {
        std::lock_guard<std::mutex> g(P().m);
        p->started = p->paused = false;
    }
}

NEXUS_Error NEXUS_Playback_Pause(NEXUS_PlaybackHandle playback) {
    if (int rc = sim::Enter("NEXUS_Playback_Pause", playback))
        return rc;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(P().m);
    p->paused = true;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_Playback_Seek(NEXUS_PlaybackHandle playback, uint32_t position) {
    if (int rc = sim::Enter("NEXUS_Playback_Seek", playback, std::to_string(position)))
        return rc;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(P().m);
    p->seeks.push_back(position);
    P().status.position = position;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_Playback_GetStatus(NEXUS_PlaybackHandle playback, NEXUS_PlaybackStatus* status) {
    if (int rc = sim::Enter("NEXUS_Playback_GetStatus", playback))
        return rc;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(P().m);
    *status = P().status;
    status->state = !p->started ? 0 : p->paused ? 2 : p->rate != NEXUS_NORMAL_PLAY_SPEED ? 3 : 1;
    return NEXUS_SUCCESS;
}

void NEXUS_Playback_GetDefaultTrickModeSettings(NEXUS_PlaybackTrickModeSettings* settings) {
    if (settings)
        *settings = NEXUS_PlaybackTrickModeSettings{NEXUS_NORMAL_PLAY_SPEED};
}

NEXUS_Error NEXUS_Playback_TrickMode(NEXUS_PlaybackHandle playback, const NEXUS_PlaybackTrickModeSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Playback_TrickMode", playback, settings ? std::to_string(settings->rate) : "null"))
        return rc;
    auto* p = sim::Check<NEXUS_Playback>(playback);
    if (!p || !settings)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(P().m);
    p->rate = settings->rate;
    return NEXUS_SUCCESS;
}

NEXUS_FilePlayHandle NEXUS_FifoPlay_Open(const char* dataFileName, const char* indexFileName,
                                         NEXUS_FifoRecordHandle fifo) {
    if (sim::Enter("NEXUS_FifoPlay_Open"))
        return nullptr;
    if (!dataFileName || !indexFileName || !sim::IsLive(fifo, "FifoRecord"))
        return nullptr;
    auto* f = new NEXUS_FilePlay;
    sim::Adopt(f);
    std::lock_guard<std::mutex> g(P().m);
    ++P().filePlays;
    return f;
}

void NEXUS_FilePlay_Close(NEXUS_FilePlayHandle file) {
    sim::Log("NEXUS_FilePlay_Close", file);
    if (!sim::Check<NEXUS_FilePlay>(file))
        return;
    {
        std::lock_guard<std::mutex> g(P().m);
        --P().filePlays;
    }
    sim::Destroy(file);
}

} // extern "C"

namespace sim::nexus {

PlaybackState LastPlayback() {
    std::lock_guard<std::mutex> g(P().m);
    const NEXUS_Playback* p = P().last;
    if (!p)
        return PlaybackState{};
    return PlaybackState{true, p->started, p->paused, p->rate, p->seeks, static_cast<int>(p->channels.size())};
}

void SetPlaybackPosition(uint32_t position, uint32_t first, uint32_t last) {
    std::lock_guard<std::mutex> g(P().m);
    P().status.position = position;
    P().status.first = first;
    P().status.last = last;
}

void PlaybackReachesEnd(bool beginning) {
    NEXUS_CallbackDesc desc{};
    {
        std::lock_guard<std::mutex> g(P().m);
        if (!P().last)
            return;
        desc = beginning ? P().last->settings.beginningOfStreamCallback : P().last->settings.endOfStreamCallback;
    }
    sim::PostCallback(desc);
}

int OpenPlaypumps() {
    std::lock_guard<std::mutex> g(P().m);
    int n = 0;
    for (const NEXUS_Playpump* p : P().playpump)
        n += p != nullptr;
    return n;
}

int OpenFilePlays() {
    std::lock_guard<std::mutex> g(P().m);
    return P().filePlays;
}

} // namespace sim::nexus
