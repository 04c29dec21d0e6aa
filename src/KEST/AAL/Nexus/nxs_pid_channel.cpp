// PID channels: the video, audio and PCR PIDs of each tuner's program through the
// demultiplexer's PID filters, and the driver PID channels the decoders read.
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"

#include <cstdio>
#include <cstring>

#include "platform/nexus/nexus_transport.h"
#include "platform/ruq/ruq.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"
#include "src/KEST/kest_dmx.h"

extern "C" {
AAL_HANDLE hPidChannelVideoDMX = nullptr, hPidChannelAudioDMX = nullptr, hPidChannelPcrDMX = nullptr,
           hPidChannelVideoDMX1 = nullptr, hPidChannelAudioDMX1 = nullptr, hPidChannelPcrDMX1 = nullptr;
AAL_HANDLE hPidChannelVideo = nullptr, hPidChannelAudio = nullptr, hPidChannelPcr = nullptr,
           hPidChannelVideo1 = nullptr, hPidChannelAudio1 = nullptr, hPidChannelPcr1 = nullptr;
uint32_t g_video_pid[2] = {KEST_NO_PID, KEST_NO_PID};
uint32_t g_audio_pid[2] = {KEST_NO_PID, KEST_NO_PID};
}

namespace {

enum class Kind { Video, Audio, Pcr };

struct Filter {
    const char* name;
    AAL_HANDLE* filter;  // the demultiplexer's PID filter
    AAL_HANDLE* channel; // the driver PID channel while open
    Kind kind;
    int tuner; // 0 first, 1 second
    AAL_HANDLE* band;
    const char* createText;
    const char* stopText;
    const char* setText;
};

// In opening order: video, audio, PCR of band 0, then of band 1.
const Filter kFilters[] = {
    {"PID_VIDEO", &hPidChannelVideoDMX, &hPidChannelVideo, Kind::Video, 0, &hParserBand,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand, FALSE, 0, &hPidChannelVideoDMX, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelVideoDMX)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelVideoDMX, input_info->input.channel.program.videoPID, 0)"},
    {"PID_AUDIO", &hPidChannelAudioDMX, &hPidChannelAudio, Kind::Audio, 0, &hParserBand,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand, FALSE, 0, &hPidChannelAudioDMX, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelAudioDMX)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelAudioDMX, input_info->input.channel.program.audioPID, 0)"},
    {"PID_PCR", &hPidChannelPcrDMX, &hPidChannelPcr, Kind::Pcr, 0, &hParserBand,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand, FALSE, 0, &hPidChannelPcrDMX, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelPcrDMX)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelPcrDMX, input_info->input.channel.program.pcrPID, 0)"},
    {"PID_VIDEO1", &hPidChannelVideoDMX1, &hPidChannelVideo1, Kind::Video, 1, &hParserBand1,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand1, FALSE, 0, &hPidChannelVideoDMX1, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelVideoDMX1)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelVideoDMX1, input_info->input.channel.program.videoPID, 0)"},
    {"PID_AUDIO1", &hPidChannelAudioDMX1, &hPidChannelAudio1, Kind::Audio, 1, &hParserBand1,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand1, FALSE, 0, &hPidChannelAudioDMX1, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelAudioDMX1)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelAudioDMX1, input_info->input.channel.program.audioPID, 0)"},
    {"PID_PCR1", &hPidChannelPcrDMX1, &hPidChannelPcr1, Kind::Pcr, 1, &hParserBand1,
     "DMX_CreatePidFilter(gpKEST->dmxHandle, hParserBand1, FALSE, 0, &hPidChannelPcrDMX1, &dummy)",
     "DMX_StopPidFilter(gpKEST->dmxHandle, hPidChannelPcrDMX1)",
     "DMX_SetPid(gpKEST->dmxHandle, hPidChannelPcrDMX1, input_info->input.channel.program.pcrPID, 0)"},
};
// Closing order: PCR, video, audio of each band.
const int kCloseOrder[] = {2, 0, 1, 5, 3, 4};

uint32_t DmxHandle() {
    KEST_CONTEXT* block = nxs::LoadWord(gpKEST);
    return block ? block->dmxHandle : 0;
}

uintptr_t Word(AAL_HANDLE h) { return reinterpret_cast<uintptr_t>(h); }

const Filter* FilterOf(uintptr_t handle) {
    if (!handle)
        return nullptr;
    for (const Filter& f : kFilters)
        if (Word(*f.filter) == handle)
            return &f;
    return nullptr;
}

const Filter& FilterFor(Kind kind, int tuner) {
    for (const Filter& f : kFilters)
        if (f.kind == kind && f.tuner == tuner)
            return f;
    return kFilters[0];
}

KEST_RESULT Printed(const char* text, KEST_RESULT rc) {
    if (rc)
        AAL_PRINT_FAILED(text, rc);
    return rc;
}

KEST_RESULT SetAndStart(const Filter& f, uint32_t pid, const char* setText) {
    const uint32_t dmxHandle = DmxHandle();
    const uintptr_t handle = Word(*f.filter);
    if (KEST_RESULT rc = Printed(setText, DMX_SetPid(dmxHandle, handle, pid, 0)))
        return rc;
    return Printed("DMX_StartPidFilter(dmxHandle, handle)", DMX_StartPidFilter(dmxHandle, handle));
}

void PrintAts() { std::printf("%s\n", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"); }

KEST_RESULT OpenChannel(uintptr_t* p) {
    const uintptr_t filterHandle = p[0];
    auto* out = reinterpret_cast<uintptr_t*>(p[1]);
    const auto pidWord = static_cast<uint32_t>(p[2]);
    if (pidWord == KEST_NO_PID)
        return KEST_SUCCESS;
    const Filter* f = FilterOf(filterHandle);
    const auto band = static_cast<NEXUS_ParserBand>((filterHandle >> 16) & 0x1F);
    const auto pid = static_cast<uint16_t>(pidWord & 0xFFFF);
    NEXUS_PidChannelSettings settings;
    NEXUS_PidChannel_GetDefaultSettings(&settings);
    if (!f)
        settings.forMessages = 1; // a section filter's channel
    NEXUS_PidChannelHandle channel = NEXUS_PidChannel_Open(band, pid, &settings);
    if (out)
        *out = reinterpret_cast<uintptr_t>(channel);
    if (!f)
        return KEST_SUCCESS;
    *f->channel = channel;
    uintptr_t params[AAL_ACTION_PARAM_WORDS] = {};
    switch (f->kind) {
    case Kind::Video:
        PrintAts();
        std::printf(f->tuner ? "=Get Video Pid for Tuner 2 %d\n" : "=Get Video Pid for Tuner 1 %d\n", pid);
        PrintAts();
        g_video_pid[f->tuner] = pid;
        params[0] = pid;
        params[1] = reinterpret_cast<uintptr_t>(channel);
        params[2] = Word(hVdc);
        if (component_vdc.action)
            component_vdc.action(&component_vdc, AAL_ACTION_VDC_SET_PID_CHANNEL, params);
        break;
    case Kind::Audio:
        g_audio_pid[f->tuner] = pid;
        aal::Action(AAL_ACTION_ADC_SET_PID_CHANNEL, pid, channel);
        break;
    case Kind::Pcr:
        aal::Action(AAL_ACTION_STC_SET_PCR, pid, channel);
        break;
    }
    return KEST_SUCCESS;
}

int TunerOfPath(uintptr_t pathWord) {
    const auto* path = reinterpret_cast<const KEST_PATH*>(pathWord);
    return path && RUQ_source_GetSource(static_cast<int32_t>(path->thisPath)) == KEST_SOURCE_SECOND_TUNER ? 1 : 0;
}

AAL_HANDLE pid_gethandle(const char* name) {
    if (!name)
        return nullptr;
    for (const Filter& f : kFilters)
        if (std::strcmp(name, f.name) == 0)
            return *f.filter;
    return nullptr;
}

KEST_RESULT pid_open(AAL_COMPONENT*) {
    const uint32_t dmxHandle = DmxHandle();
    for (const Filter& f : kFilters) {
        uintptr_t handle = 0, dummy = 0;
        if (KEST_RESULT rc = Printed(f.createText, DMX_CreatePidFilter(dmxHandle, Word(*f.band), 0, 0, &handle, &dummy)))
            return rc;
        *f.filter = reinterpret_cast<AAL_HANDLE>(handle);
    }
    return KEST_SUCCESS;
}

KEST_RESULT pid_close(AAL_COMPONENT*) {
    const uint32_t dmxHandle = DmxHandle();
    for (int i : kCloseOrder) {
        const Filter& f = kFilters[i];
        if (!*f.filter)
            continue;
        if (*f.channel)
            if (KEST_RESULT rc = Printed(f.stopText, DMX_StopPidFilter(dmxHandle, Word(*f.filter))))
                return rc;
        if (KEST_RESULT rc = Printed("DMX_DestroyPidFilter(gpKEST->dmxHandle, handle)",
                                     DMX_DestroyPidFilter(dmxHandle, Word(*f.filter))))
            return rc;
        *f.filter = nullptr;
    }
    return KEST_SUCCESS;
}

KEST_RESULT pid_config(AAL_COMPONENT*, AAL_HANDLE handle, void* info) {
    const Filter* f = FilterOf(Word(handle));
    const auto* input = static_cast<const KEST_PATH_INFO*>(info);
    if (!f || !input)
        return KEST_SUCCESS;
    const auto& program = input->input.channel.program;
    const uint32_t pid = f->kind == Kind::Video ? program.videoPID : f->kind == Kind::Audio ? program.audioPID : program.pcrPID;
    if (pid == KEST_NO_PID)
        return KEST_SUCCESS;
    return SetAndStart(*f, pid, f->setText);
}

KEST_RESULT pid_stop(AAL_COMPONENT*, AAL_HANDLE handle, const char*, void*) {
    const Filter* f = FilterOf(Word(handle));
    if (!f)
        return KEST_SUCCESS;
    return Printed(f->stopText, DMX_StopPidFilter(DmxHandle(), Word(*f->filter)));
}

KEST_RESULT pid_action(AAL_COMPONENT*, AAL_ACTION action_type, uintptr_t* p) {
    switch (action_type) {
    case AAL_ACTION_PID_SET_VIDEO_PID:
    case AAL_ACTION_PID_SET_PCR_PID:
    case AAL_ACTION_PID_SET_AUDIO_PID: {
        const Kind kind = action_type == AAL_ACTION_PID_SET_VIDEO_PID ? Kind::Video
                          : action_type == AAL_ACTION_PID_SET_PCR_PID ? Kind::Pcr
                                                                        : Kind::Audio;
        return SetAndStart(FilterFor(kind, TunerOfPath(p[1])), static_cast<uint32_t>(p[0]),
                           "DMX_SetPid(dmxHandle, handle, action_param[0], 0)");
    }
    case AAL_ACTION_PID_CLOSE_CHANNEL:
        if (const Filter* f = FilterOf(p[0])) {
            if (*f->channel)
                NEXUS_PidChannel_Close(static_cast<NEXUS_PidChannelHandle>(*f->channel));
            *f->channel = nullptr;
        } else if (p[1]) {
            NEXUS_PidChannel_Close(reinterpret_cast<NEXUS_PidChannelHandle>(p[1]));
        }
        return KEST_SUCCESS;
    case AAL_ACTION_PID_OPEN_CHANNEL:
        return OpenChannel(p);
    case AAL_ACTION_PID_START_SCRAMBLING_CHECK: {
        NEXUS_PidChannelScramblingSettings settings;
        NEXUS_PidChannel_GetDefaultScramblingSettings(&settings);
        settings.raveContext = 0;
        return AAL_DRIVER_CALL(NEXUS_PidChannel_StartScramblingCheck((NEXUS_PidChannelHandle)p[0], &settings));
    }
    case AAL_ACTION_PID_STOP_SCRAMBLING_CHECK:
        NEXUS_PidChannel_StopScramblingCheck(reinterpret_cast<NEXUS_PidChannelHandle>(p[0]));
        return KEST_SUCCESS;
    case AAL_ACTION_PID_GET_SCRAMBLING_STATUS: {
        NEXUS_PidChannelScramblingStatus status{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_PidChannel_GetScramblingStatus((NEXUS_PidChannelHandle)p[0], &status)))
            return rc;
        if (auto* valid = reinterpret_cast<uint32_t*>(p[1]))
            *valid = status.statusValid ? 1 : 0;
        if (auto* scrambled = reinterpret_cast<uint32_t*>(p[2]))
            *scrambled = status.scrambled ? 1 : 0;
        return KEST_SUCCESS;
    }
    default:
        return KEST_SUCCESS;
    }
}

AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_PID_CHANNEL, pid_gethandle, pid_open, pid_close);
    c.config = pid_config;
    c.stop = pid_stop;
    c.action = pid_action;
    return c;
}

} // namespace

extern "C" {
AAL_COMPONENT component_pid_channel = Record();
}
