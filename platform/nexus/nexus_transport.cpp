#include "platform/nexus/nexus_transport.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"

struct NEXUS_PidChannel : sim::Object {
    static constexpr const char* kType = "PidChannel";
    NEXUS_PidChannel(NEXUS_ParserBand band, uint16_t pid, bool forMessages)
        : sim::Object(kType, static_cast<int>(band)), band(band), pid(pid), forMessages(forMessages) {}
    NEXUS_ParserBand band;
    uint16_t pid;
    bool forMessages;
    bool scramblingCheck = false;
};

struct NEXUS_StcChannel : sim::Object {
    static constexpr const char* kType = "StcChannel";
    explicit NEXUS_StcChannel(int index) : sim::Object(kType, index) {}
    NEXUS_StcChannelSettings settings{};
    uint32_t stc = 0;
    unsigned increment = 0, prescale = 0;
};

namespace {

constexpr NEXUS_InputBand kStreamerInputBand = 10;
constexpr size_t kMaxPidChannels = 256;

NEXUS_InputBandSettings DefaultInputBand() {
    NEXUS_InputBandSettings s{};
    s.validEnabled = 1;
    s.clockActiveHigh = 1;
    s.packetLength = 188;
    return s;
}

struct Transport {
    std::mutex m;
    NEXUS_InputBandSettings inputBand[NEXUS_NUM_INPUT_BANDS];
    NEXUS_ParserBandSettings parserBand[NEXUS_NUM_PARSER_BANDS];
    NEXUS_TimebaseSettings timebase[NEXUS_NUM_TIMEBASES];
    std::vector<NEXUS_PidChannel*> pidChannels;

    void Clear() {
        std::fill(std::begin(inputBand), std::end(inputBand), DefaultInputBand());
        for (NEXUS_ParserBand b = 0; b < NEXUS_NUM_PARSER_BANDS; ++b)
            parserBand[b] = NEXUS_ParserBandSettings{NEXUS_ParserBandSourceType_eInputBand, b,
                                                     NEXUS_TransportType_eTs};
        for (NEXUS_TimebaseSettings& t : timebase)
            t = NEXUS_TimebaseSettings{NEXUS_TimebaseSourceType_eFreeRun, {nullptr, 0, 0}, false};
    }
};

Transport& T() {
    static Transport* t = [] {
        auto* s = new Transport;
        s->Clear();
        sim::RegisterFactory(NEXUS_StcChannel::kType, [](int index) { return new NEXUS_StcChannel(index); });
        sim::OnReset([s] {
            std::vector<NEXUS_PidChannel*> open;
            {
                std::lock_guard<std::mutex> g(s->m);
                s->Clear();
                open.swap(s->pidChannels);
            }
            for (NEXUS_PidChannel* p : open)
                sim::Destroy(p);
        });
        return s;
    }();
    return *t;
}

// The resource manager makes the STC channels: the factory must be in place first.
const bool kRegistered = (T(), true);

// The PID stream a channel carries: the band's input band is fed by the tuner of that
// number, and the world says what is on its channel.
std::optional<sim::PidStream> StreamOf(NEXUS_ParserBand band, uint16_t pid) {
    NEXUS_InputBand input;
    {
        std::lock_guard<std::mutex> g(T().m);
        input = T().parserBand[band].inputBand;
    }
    const auto tune = sim::nexus::FrontendLastTune(static_cast<int>(input));
    if (!tune)
        return std::nullopt;
    const auto channel = sim::World::Get().FindRfChannel(tune->frequencyKHz);
    if (!channel)
        return std::nullopt;
    for (const sim::PidStream& s : channel->pids)
        if (s.pid == pid)
            return s;
    return std::nullopt;
}

} // namespace

extern "C" {

NEXUS_Error NEXUS_Platform_GetStreamerInputBand(unsigned index, NEXUS_InputBand* inputBand) {
    if (int rc = sim::Enter("NEXUS_Platform_GetStreamerInputBand", nullptr, std::to_string(index)))
        return rc;
    if (index != 0 || !inputBand)
        return NEXUS_INVALID_PARAMETER;
    *inputBand = kStreamerInputBand;
    return NEXUS_SUCCESS;
}

void NEXUS_InputBand_GetSettings(NEXUS_InputBand inputBand, NEXUS_InputBandSettings* settings) {
    sim::Log("NEXUS_InputBand_GetSettings", nullptr, std::to_string(inputBand));
    if (!settings || inputBand >= NEXUS_NUM_INPUT_BANDS)
        return;
    std::lock_guard<std::mutex> g(T().m);
    *settings = T().inputBand[inputBand];
}

NEXUS_Error NEXUS_InputBand_SetSettings(NEXUS_InputBand inputBand, const NEXUS_InputBandSettings* settings) {
    if (int rc = sim::Enter("NEXUS_InputBand_SetSettings", nullptr, std::to_string(inputBand)))
        return rc;
    if (!settings || inputBand >= NEXUS_NUM_INPUT_BANDS)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    T().inputBand[inputBand] = *settings;
    return NEXUS_SUCCESS;
}

void NEXUS_ParserBand_GetSettings(NEXUS_ParserBand band, NEXUS_ParserBandSettings* settings) {
    sim::Log("NEXUS_ParserBand_GetSettings", nullptr, std::to_string(band));
    if (!settings || band >= NEXUS_NUM_PARSER_BANDS)
        return;
    std::lock_guard<std::mutex> g(T().m);
    *settings = T().parserBand[band];
}

NEXUS_Error NEXUS_ParserBand_SetSettings(NEXUS_ParserBand band, const NEXUS_ParserBandSettings* settings) {
    std::string args = std::to_string(band);
    if (settings)
        args.append(",").append(std::to_string(settings->inputBand));
    if (int rc = sim::Enter("NEXUS_ParserBand_SetSettings", nullptr, std::move(args)))
        return rc;
    if (!settings || band >= NEXUS_NUM_PARSER_BANDS || settings->inputBand >= NEXUS_NUM_INPUT_BANDS)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    T().parserBand[band] = *settings;
    return NEXUS_SUCCESS;
}

void NEXUS_PidChannel_GetDefaultSettings(NEXUS_PidChannelSettings* settings) {
    if (settings)
        *settings = NEXUS_PidChannelSettings{0};
}

NEXUS_PidChannelHandle NEXUS_PidChannel_Open(NEXUS_ParserBand band, uint16_t pid,
                                             const NEXUS_PidChannelSettings* settings) {
    if (sim::Enter("NEXUS_PidChannel_Open", nullptr, std::to_string(band) + "," + std::to_string(pid)))
        return nullptr;
    if (band >= NEXUS_NUM_PARSER_BANDS || pid >= sim::kNoPid)
        return nullptr;
    Transport& t = T();
    std::lock_guard<std::mutex> g(t.m);
    if (t.pidChannels.size() >= kMaxPidChannels)
        return nullptr;
    auto* p = new NEXUS_PidChannel(band, pid, settings && settings->forMessages);
    sim::Adopt(p);
    t.pidChannels.push_back(p);
    return p;
}

void NEXUS_PidChannel_Close(NEXUS_PidChannelHandle handle) {
    sim::Log("NEXUS_PidChannel_Close", handle);
    auto* p = sim::Check<NEXUS_PidChannel>(handle);
    if (!p)
        return;
    {
        Transport& t = T();
        std::lock_guard<std::mutex> g(t.m);
        t.pidChannels.erase(std::remove(t.pidChannels.begin(), t.pidChannels.end(), p), t.pidChannels.end());
    }
    sim::Destroy(p);
}

void NEXUS_PidChannel_GetDefaultScramblingSettings(NEXUS_PidChannelScramblingSettings* settings) {
    if (settings)
        *settings = NEXUS_PidChannelScramblingSettings{1};
}

NEXUS_Error NEXUS_PidChannel_StartScramblingCheck(NEXUS_PidChannelHandle handle,
                                                  const NEXUS_PidChannelScramblingSettings* settings) {
    if (int rc = sim::Enter("NEXUS_PidChannel_StartScramblingCheck", handle))
        return rc;
    auto* p = sim::Check<NEXUS_PidChannel>(handle);
    if (!p || !settings)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    p->scramblingCheck = true;
    return NEXUS_SUCCESS;
}

void NEXUS_PidChannel_StopScramblingCheck(NEXUS_PidChannelHandle handle) {
    sim::Log("NEXUS_PidChannel_StopScramblingCheck", handle);
    if (auto* p = sim::Check<NEXUS_PidChannel>(handle)) {
        std::lock_guard<std::mutex> g(T().m);
        p->scramblingCheck = false;
    }
}

NEXUS_Error NEXUS_PidChannel_GetScramblingStatus(NEXUS_PidChannelHandle handle,
                                                 NEXUS_PidChannelScramblingStatus* status) {
    if (int rc = sim::Enter("NEXUS_PidChannel_GetScramblingStatus", handle))
        return rc;
    auto* p = sim::Check<NEXUS_PidChannel>(handle);
    if (!p || !status)
        return NEXUS_INVALID_PARAMETER;
    bool checking;
    {
        std::lock_guard<std::mutex> g(T().m);
        checking = p->scramblingCheck;
    }
    const auto stream = checking ? StreamOf(p->band, p->pid) : std::nullopt;
    *status = NEXUS_PidChannelScramblingStatus{stream.has_value(), stream && stream->scrambled};
    return NEXUS_SUCCESS;
}

void NEXUS_Timebase_GetSettings(NEXUS_Timebase timebase, NEXUS_TimebaseSettings* settings) {
    sim::Log("NEXUS_Timebase_GetSettings", nullptr, std::to_string(timebase));
    if (!settings || timebase >= NEXUS_NUM_TIMEBASES)
        return;
    std::lock_guard<std::mutex> g(T().m);
    *settings = T().timebase[timebase];
}

NEXUS_Error NEXUS_Timebase_SetSettings(NEXUS_Timebase timebase, const NEXUS_TimebaseSettings* settings) {
    std::string args = std::to_string(timebase);
    if (settings)
        args.append(",").append(std::to_string(settings->sourceType));
    if (int rc = sim::Enter("NEXUS_Timebase_SetSettings", nullptr, std::move(args)))
        return rc;
    if (!settings || timebase >= NEXUS_NUM_TIMEBASES)
        return NEXUS_INVALID_PARAMETER;
    if (settings->sourceType == NEXUS_TimebaseSourceType_ePcr && !sim::Check<NEXUS_PidChannel>(settings->pcr.pidChannel))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    T().timebase[timebase] = *settings;
    return NEXUS_SUCCESS;
}

void NEXUS_StcChannel_GetDefaultSettings(unsigned, NEXUS_StcChannelSettings* settings) {
    if (settings)
        *settings = NEXUS_StcChannelSettings{0, NEXUS_StcChannelMode_eAuto, 0, nullptr};
}

void NEXUS_StcChannel_GetSettings(NEXUS_StcChannelHandle handle, NEXUS_StcChannelSettings* settings) {
    sim::Log("NEXUS_StcChannel_GetSettings", handle);
    sim::ReadSettings(T().m, sim::Check<NEXUS_StcChannel>(handle), &NEXUS_StcChannel::settings, settings);
}

NEXUS_Error NEXUS_StcChannel_SetSettings(NEXUS_StcChannelHandle handle, const NEXUS_StcChannelSettings* settings) {
    if (int rc = sim::Enter("NEXUS_StcChannel_SetSettings", handle,
                            settings ? std::to_string(settings->mode) : std::string()))
        return rc;
    return sim::StoreSettings(T().m, sim::Check<NEXUS_StcChannel>(handle), &NEXUS_StcChannel::settings,
                              settings);
}

NEXUS_Error NEXUS_StcChannel_SetRate(NEXUS_StcChannelHandle handle, unsigned increment, unsigned prescale) {
    if (int rc = sim::Enter("NEXUS_StcChannel_SetRate", handle,
                            std::to_string(increment) + "," + std::to_string(prescale)))
        return rc;
    auto* s = sim::Check<NEXUS_StcChannel>(handle);
    if (!s)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    s->increment = increment;
    s->prescale = prescale;
    return NEXUS_SUCCESS;
}

void NEXUS_StcChannel_GetStc(NEXUS_StcChannelHandle handle, uint32_t* stc) {
    sim::Log("NEXUS_StcChannel_GetStc", handle);
    auto* s = sim::Check<NEXUS_StcChannel>(handle);
    if (!s || !stc)
        return;
    std::lock_guard<std::mutex> g(T().m);
    *stc = s->stc;
}

NEXUS_Error NEXUS_StcChannel_SetStc(NEXUS_StcChannelHandle handle, uint32_t stc) {
    if (int rc = sim::Enter("NEXUS_StcChannel_SetStc", handle, std::to_string(stc)))
        return rc;
    auto* s = sim::Check<NEXUS_StcChannel>(handle);
    if (!s)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(T().m);
    s->stc = stc;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

NEXUS_InputBandSettings InputBandSettings(NEXUS_InputBand inputBand) {
    std::lock_guard<std::mutex> g(T().m);
    return T().inputBand[inputBand % NEXUS_NUM_INPUT_BANDS];
}

NEXUS_ParserBandSettings ParserBandSettings(NEXUS_ParserBand band) {
    std::lock_guard<std::mutex> g(T().m);
    return T().parserBand[band % NEXUS_NUM_PARSER_BANDS];
}

NEXUS_TimebaseSettings TimebaseSettings(NEXUS_Timebase timebase) {
    std::lock_guard<std::mutex> g(T().m);
    return T().timebase[timebase % NEXUS_NUM_TIMEBASES];
}

NEXUS_StcChannelSettings StcSettings(NEXUS_StcChannelHandle handle) {
    auto* s = sim::Check<NEXUS_StcChannel>(handle);
    std::lock_guard<std::mutex> g(T().m);
    return s ? s->settings : NEXUS_StcChannelSettings{};
}

std::vector<PidChannelInfo> OpenPidChannels() {
    std::lock_guard<std::mutex> g(T().m);
    std::vector<PidChannelInfo> out;
    for (NEXUS_PidChannel* p : T().pidChannels)
        out.push_back(PidChannelInfo{p, p->band, p->pid, p->forMessages, p->scramblingCheck});
    return out;
}

bool PidChannelOf(NEXUS_PidChannelHandle handle, NEXUS_ParserBand* band, uint16_t* pid) {
    auto* p = sim::Check<NEXUS_PidChannel>(handle);
    if (!p)
        return false;
    if (band)
        *band = p->band;
    if (pid)
        *pid = p->pid;
    return true;
}

} // namespace sim::nexus
