// Audio output component: joins decoders and stages to the set's six outputs, picks what
// feeds S/PDIF and the return channel, and keeps volume, delay, mute and attenuation per
// output.
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_audio_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/nexus/nexus_analog_audio.h"
#include "platform/nexus/nexus_platform.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {

AAL_HANDLE hAudioOutputSpeakers = nullptr, hAudioOutputSubwoofer = nullptr, hAudioOutputLineout = nullptr,
           hAudioOutputHeadphone = nullptr, hAudioOutputSpdif = nullptr, hAudioOutputARC = nullptr;

int32_t lineout_attenuation_factor = 200;
int32_t lineout_attenuation_factor_hdmi = 400;
int32_t lineout_attenuation_factor_dtv = 400;
int32_t lineout_attenuation_factor_analog = 200;
int32_t spdif_attenuation_factor_hdmi = 100;
int32_t spdif_attenuation_factor_dtv = 100;
int32_t spdif_attenuation_factor = 0;
int32_t speaker_attenuation_factor = 0;
int32_t mute_dbg = -1;
uint32_t FadeIn_Count = 0;

// Connectors of the audio stages; their modules may not be linked in.
NEXUS_AudioInput NEXUS_AutoVolumeLevel_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_TruSurroundHd_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_AudysseyAdv_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_AudysseyAbx_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_TruVolume_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_ProLogic2_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_StudioSound_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_AudioPlayback_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_AudioMixer_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_I2sInput_GetConnector(void* stage) __attribute__((weak));
NEXUS_AudioInput NEXUS_AudioCapture_GetConnector(void* stage) __attribute__((weak));

} // extern "C"

namespace {

enum class Kind { I2s, Dac, Spdif, Arc };

struct OutputRow {
    const char* instance;
    uint32_t bit;
    const char* name;
    uint32_t index; // the resource manager's output number
    Kind kind;
    AAL_HANDLE* handle;
    const char* muteName; // as the mute trace writes it
};

const OutputRow kOutputs[] = {
    {"OUTPUT_SPEAKERS", KEST_DEST_SPEAKERS, "Speakers", 0, Kind::I2s, &hAudioOutputSpeakers, "speaker"},
    {"OUTPUT_LINEOUT", KEST_DEST_LINEOUT, "Lineout", 2, Kind::Dac, &hAudioOutputLineout, "lineout"},
    {"OUTPUT_SPDIF", KEST_DEST_SPDIF, "SPDIF", 3, Kind::Spdif, &hAudioOutputSpdif, "spdif"},
    {"OUTPUT_SUBW", KEST_DEST_SUBWOOFER, "Subwoofer", 4, Kind::I2s, &hAudioOutputSubwoofer, "subwoofer"},
    {"OUTPUT_HEADPHONE", KEST_DEST_HEADPHONE, "Headphone", 1, Kind::Dac, &hAudioOutputHeadphone, "headphone"},
    {"OUTPUT_ARC", KEST_DEST_ARC, "ARC", 5, Kind::Arc, &hAudioOutputARC, "ARC"},
};

constexpr int32_t kSilence = NEXUS_AUDIO_VOLUME_DB_MIN;
constexpr int32_t kDefaultFactor = 200;
constexpr int32_t kSpeakerAttenuation = 300;
constexpr int32_t kSpdifPcmAttenuation = 300;
constexpr uint32_t kMaxDelay = 300;
constexpr uint32_t kSampleRate = 48000;

int32_t speaker_vol_left = -2500, speaker_vol_right = -2500;
int32_t lineout_vol_left = 0, lineout_vol_right = 0;
uint32_t AdcSPDIF_Output =
    1; // 1 S/PDIF decoder compressed, 2 speaker decoder PCM, 3 speaker decoder compressed
int32_t gAudioModuleGroup = 255;

const OutputRow* RowOfBit(uintptr_t bit) {
    for (const OutputRow& r : kOutputs)
        if (r.bit == bit)
            return &r;
    return nullptr;
}

const OutputRow* RowOfHandle(AAL_HANDLE h) {
    if (!h)
        return nullptr;
    for (const OutputRow& r : kOutputs)
        if (LoadWord(*r.handle) == h)
            return &r;
    return nullptr;
}

NEXUS_AudioOutput Connector(const OutputRow& r) {
    return nxs_audio_output_get_handle(LoadWord(*r.handle));
}

int32_t Factor(int32_t f) {
    return f <= 0 ? kDefaultFactor : f;
}

bool DigitalBroadcast(const KEST_PATH_INFO& in) {
    return (in.inputType == 1 || in.inputType == 2) && !in.analogVideo;
}
bool AnalogVideoInput(int32_t type) {
    return type == 3 || type == 4 || type == 5 || type == 7;
}

int32_t SelectionAudioType(const KEST_PATH_INFO& in) {
    return in.inputType == 11 ? in.input.source.audioType : in.input.channel.audioType;
}

NEXUS_AudioInput DecoderConnector(AAL_HANDLE decoder, NEXUS_AudioDecoderConnectorType type) {
    return NEXUS_AudioDecoder_GetConnector(static_cast<NEXUS_AudioDecoderHandle>(decoder), type);
}

// Writes the output's settings after the change; 12 when the driver refuses.
template <class Change> KEST_RESULT Update(NEXUS_AudioOutput audioOutput, Change change) {
    NEXUS_AudioOutputSettings eSettings;
    NEXUS_AudioOutput_GetSettings(audioOutput, &eSettings);
    if (!change(eSettings))
        return KEST_SUCCESS;
    return AAL_DRIVER_CALL(NEXUS_AudioOutput_SetSettings(audioOutput, &eSettings));
}

AAL_HANDLE audio_out_gethandle(const char* name) {
    if (!name)
        return nullptr;
    for (const OutputRow& r : kOutputs)
        if (std::strcmp(name, r.instance) == 0)
            return LoadWord(*r.handle);
    return nullptr;
}

KEST_RESULT audio_out_open(AAL_COMPONENT*) {
    if (gAudioModuleGroup == 255 && RUQ_GetModelInfo) {
        uint32_t info[64] = {};
        if (RUQ_GetModelInfo(info) == 0)
            gAudioModuleGroup = static_cast<int32_t>(info[24 / sizeof(uint32_t)]);
    }
    auto* platform = static_cast<const NEXUS_PlatformConfiguration*>(pNexusPlatform);
    if (platform) {
        StoreWord(hAudioOutputSpeakers, static_cast<AAL_HANDLE>(platform->outputs.i2s[0]));
        StoreWord(hAudioOutputSubwoofer, static_cast<AAL_HANDLE>(platform->outputs.i2s[1]));
        StoreWord(hAudioOutputLineout, static_cast<AAL_HANDLE>(platform->outputs.audioDacs[0]));
        StoreWord(hAudioOutputHeadphone, static_cast<AAL_HANDLE>(platform->outputs.audioDacs[1]));
        StoreWord(hAudioOutputSpdif, static_cast<AAL_HANDLE>(platform->outputs.spdif[0]));
    }
    StoreWord(hAudioOutputARC, static_cast<AAL_HANDLE>(NEXUS_AudioReturnChannel_Open(0, nullptr)));
    AAL_DRIVER_CALL(NEXUS_AudioModule_EnableExternalMclk(0, 0, 256));
    for (const OutputRow& r : kOutputs)
        B_NRM_InitAudioOutputHandle(r.index, Connector(r));
    for (AAL_HANDLE* h :
         {&hAudioOutputSpeakers, &hAudioOutputSubwoofer, &hAudioOutputHeadphone, &hAudioOutputLineout}) {
        NEXUS_AudioOutput audioOutput = nxs_audio_output_get_handle(LoadWord(*h));
        if (!audioOutput)
            continue;
        const bool sub = h == &hAudioOutputSubwoofer;
        Update(audioOutput, [sub](NEXUS_AudioOutputSettings& s) {
            s.leftVolume = s.rightVolume = kSilence;
            s.muted = false;
            if (sub && gAudioModuleGroup == 2)
                s.leftGain = s.rightGain = NEXUS_AUDIO_VOLUME_UNITY;
            return true;
        });
    }
    return KEST_SUCCESS;
}

KEST_RESULT audio_out_close(AAL_COMPONENT*) {
    for (const OutputRow& r : kOutputs)
        if (NEXUS_AudioOutput c = Connector(r))
            NEXUS_AudioOutput_Shutdown(c);
    AAL_HANDLE arc = LoadWord(hAudioOutputARC);
    for (const OutputRow& r : kOutputs)
        StoreWord(*r.handle, static_cast<AAL_HANDLE>(nullptr));
    if (arc)
        NEXUS_AudioReturnChannel_Close(static_cast<NEXUS_AudioReturnChannelHandle>(arc));
    B_NRM_ResetAudioOutputHandle();
    return KEST_SUCCESS;
}

void ChooseAttenuation(const KEST_PATH_INFO& in) {
    int32_t lineout = kDefaultFactor;
    const bool compressedSpdif = in.compressedSpdif == 1;
    if (in.inputType == 6) {
        lineout = lineout_attenuation_factor_hdmi;
        const bool compressed = in.audio.word[KEST_AUDIO_INFO_PCM] == 1;
        spdif_attenuation_factor = compressed && compressedSpdif ? 0 : spdif_attenuation_factor_hdmi;
    } else if (DigitalBroadcast(in)) {
        lineout = lineout_attenuation_factor_dtv;
        spdif_attenuation_factor = SelectionAudioType(in) == KEST_AUDIO_TYPE_AC3 && compressedSpdif
                                       ? 0
                                       : spdif_attenuation_factor_dtv;
    } else if (AnalogVideoInput(in.inputType)) {
        lineout = lineout_attenuation_factor_analog;
    }
    lineout_attenuation_factor = Factor(lineout);
}

KEST_RESULT SetSpdifChannelStatus(const KEST_PATH_INFO& in) {
    auto spdif = static_cast<NEXUS_SpdifOutputHandle>(LoadWord(hAudioOutputSpdif));
    NEXUS_SpdifOutputSettings s;
    NEXUS_SpdifOutput_GetSettings(spdif, &s);
    const bool protectedCopy = in.inputType == 11 || (in.inputType == 6 && in.audio.word[7] == 0);
    s.channelStatusInfo.professionalMode = protectedCopy ? 1 : 0;
    s.channelStatusInfo.categoryCode = DigitalBroadcast(in) ? 4 : 0;
    s.channelStatusInfo.cgmsA = protectedCopy ? 3 : 0;
    s.channelStatusInfo.separateLeftRight = 0;
    return AAL_DRIVER_CALL(NEXUS_SpdifOutput_SetSettings(spdif, &s));
}

KEST_RESULT audio_out_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE hSink,
                              void* info) {
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_NULL_POINTER;
    if (hSink && hSink == LoadWord(hAudioOutputSpdif))
        if (KEST_RESULT rc = SetSpdifChannelStatus(*in))
            return rc;
    ChooseAttenuation(*in);
    if (hSource && hSource == LoadWord(hEqualizer))
        return nxs_audio_output_set_equalizer(hSource, hSink, 1);
    NEXUS_AudioInput Input = nxs_audio_input_get_handle(hSource, in);
    NEXUS_AudioOutput Output = nxs_audio_output_get_handle(hSink);
    if (!Input || !Output)
        return KEST_SUCCESS;
    return AAL_DRIVER_CALL(NEXUS_AudioOutput_AddInput(Output, Input));
}

KEST_RESULT audio_out_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE hSink,
                                 void* info) {
    KEST_RESULT rc = KEST_SUCCESS;
    if (hSource && hSource == LoadWord(hEqualizer)) {
        rc = nxs_audio_output_set_equalizer(hSource, hSink, 0);
    } else {
        NEXUS_AudioInput Input =
            nxs_audio_input_get_handle(hSource, static_cast<const KEST_PATH_INFO*>(info));
        NEXUS_AudioOutput Output = nxs_audio_output_get_handle(hSink);
        if (Input && Output)
            rc = AAL_DRIVER_CALL(NEXUS_AudioOutput_RemoveInput(Output, Input));
    }
    StoreWord(bSPDIFOutputAC3, 0u);
    return rc;
}

KEST_RESULT SetVolume(const OutputRow& r, int32_t left, int32_t right) {
    if (r.kind == Kind::Spdif || r.kind == Kind::Arc)
        return KEST_SUCCESS;
    if (r.bit == KEST_DEST_LINEOUT) {
        // S/PDIF follows the line out: attenuated while it carries PCM, untouched compressed.
        const int32_t spdif = LoadWord(bSPDIFOutputAC3) != 1 ? -kSpdifPcmAttenuation : 0;
        NEXUS_AudioOutput spdifOutput = nxs_audio_output_get_handle(LoadWord(hAudioOutputSpdif));
        if (spdifOutput) {
            NEXUS_AudioOutputSettings eSettings;
            NEXUS_AudioOutput_GetSettings(spdifOutput, &eSettings);
            if (eSettings.leftVolume != spdif || eSettings.rightVolume != spdif) {
                std::printf("[AUDIO_OUT] S/PDIF volume follows the line out: %d\n", static_cast<int>(spdif));
                eSettings.leftVolume = eSettings.rightVolume = spdif;
                if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AudioOutput_SetSettings(
                        nxs_audio_output_get_handle(hAudioOutputSpdif), &eSettings)))
                    return rc;
            }
        }
    }
    if (r.bit == KEST_DEST_LINEOUT) {
        lineout_vol_left = left;
        lineout_vol_right = right;
    } else if (r.bit == KEST_DEST_SPEAKERS || r.bit == KEST_DEST_SUBWOOFER) {
        speaker_vol_left = left;
        speaker_vol_right = right;
    }
    return Update(Connector(r), [&](NEXUS_AudioOutputSettings& s) {
        const bool changed = s.leftVolume != left || s.rightVolume != right;
        s.defaultSampleRate = kSampleRate;
        s.channelMode = s.timingMode = 0;
        s.leftVolume = left;
        s.rightVolume = right;
        return changed;
    });
}

KEST_RESULT Mute(const OutputRow& r, uintptr_t user, uintptr_t mute) {
    uint32_t index = r.index;
    if (mute_dbg == static_cast<int32_t>(r.bit)) {
        std::printf("\n\n+++++++++++++++++  mute debug  +++++++++++++++++++++++");
        std::printf("    mute %s,  user = %lu  mute = %lu\n", r.muteName, static_cast<unsigned long>(user),
                    static_cast<unsigned long>(mute));
        std::printf("%s\n", std::string(56, '+').c_str());
        index += B_NRM_AUDIO_MUTE_TRACE;
    }
    return AAL_DRIVER_CALL(B_NRM_MuteAudio(index, user != 0, mute != 0));
}

KEST_RESULT SetDelay(const OutputRow& r, uintptr_t value, uint32_t* changed) {
    if (changed)
        *changed = 0;
    if (r.kind == Kind::Spdif || r.kind == Kind::Arc || r.bit == KEST_DEST_SUBWOOFER)
        return KEST_SUCCESS;
    const auto delay = static_cast<uint32_t>(std::clamp<int64_t>(static_cast<int32_t>(value), 0, kMaxDelay));
    return Update(Connector(r), [&](NEXUS_AudioOutputSettings& s) {
        if (s.additionalDelay == delay)
            return false;
        s.additionalDelay = delay;
        s.channelMode = 0;
        if (changed)
            *changed = 1;
        return true;
    });
}

KEST_RESULT SetLineoutFixed(const OutputRow& r, uintptr_t fixed) {
    return Update(Connector(r), [&](NEXUS_AudioOutputSettings& s) {
        s.defaultSampleRate = kSampleRate;
        s.channelMode = s.timingMode = 0;
        if (fixed == 1) {
            s.leftVolume = s.rightVolume = -lineout_attenuation_factor;
        } else {
            lineout_vol_left = s.leftVolume =
                std::max(kSilence, speaker_vol_left - lineout_attenuation_factor);
            lineout_vol_right = s.rightVolume =
                std::max(kSilence, speaker_vol_right - lineout_attenuation_factor);
        }
        return true;
    });
}

// ---- Decoder restart

struct Collected {
    AAL_COMPONENT* record = nullptr;
    AAL_HANDLE handle = nullptr;
};

bool Started(const char* name, AAL_HANDLE h) {
    if (std::strcmp(name, "AADC") == 0) {
        NEXUS_AnalogAudioDecoderStatus s{};
        return NEXUS_AnalogAudioDecoder_GetStatus(static_cast<NEXUS_AnalogAudioDecoderHandle>(h), &s) == 0 &&
               s.started;
    }
    if (std::strcmp(name, "RF_ADC") == 0) {
        NEXUS_RfAudioDecoderStatus s{};
        return NEXUS_RfAudioDecoder_GetStatus(static_cast<NEXUS_RfAudioDecoderHandle>(h), &s) == 0 &&
               s.started;
    }
    NEXUS_AudioDecoderStatus s{};
    return NEXUS_AudioDecoder_GetStatus(static_cast<NEXUS_AudioDecoderHandle>(h), &s) == 0 && s.started;
}

KEST_RESULT Collect(const char* name, Collected* out) {
    AAL_HANDLE h = nullptr;
    AAL_COMPONENT* record = nullptr;
    if (KEST_RESULT rc = get_acl_handle_by_name(name, &h, &record))
        return rc;
    if (Started(name, h))
        *out = Collected{record, h};
    return KEST_SUCCESS;
}

KEST_RESULT RestartDecoders(KEST_PATH_INFO* in) {
    if (!in)
        return KEST_ERR_NULL_POINTER;
    Collected first, second;
    const int32_t type = in->inputType;
    const bool digital = type == 6 || type == 11 || type == 1 || (type == 2 && !in->analogVideo);
    if (digital) {
        if (KEST_RESULT rc = Collect("ADC_SPK", &first))
            return rc;
        if (KEST_RESULT rc = Collect("ADC_SPDIF", &second))
            return rc;
    } else if (AnalogVideoInput(type)) {
        if (KEST_RESULT rc = Collect("AADC", &first))
            return rc;
    } else if (type == 2) {
        if (KEST_RESULT rc = Collect("RF_ADC", &first))
            return rc;
    }
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_PATH_ACTIVE, 0);
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 1);
    if (first.record) {
        if (first.record->stop)
            first.record->stop(first.record, first.handle, nullptr, in);
        if (second.record) {
            if (second.record->stop)
                second.record->stop(second.record, second.handle, nullptr, in);
            if (second.record->start)
                second.record->start(second.record, second.handle, nullptr, in);
        }
        if (first.record->start)
            first.record->start(first.record, first.handle, nullptr, in);
    }
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_PATH_ACTIVE, 1);
    aal::Action(AAL_ACTION_AUDIO_PLAYBACK_LOCK, 0);
    return KEST_SUCCESS;
}

KEST_RESULT audio_out_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    const OutputRow* r = RowOfBit(w[0]);
    if (!r)
        return KEST_ERR_UNSUPPORTED;
    if ((action & 0xFFFFFFu) > 9)
        return KEST_SUCCESS;
    NEXUS_AudioOutput output = Connector(*r);
    if (!output)
        return KEST_SUCCESS;
    switch (action) {
    case AAL_ACTION_AUDIO_OUT_SET_VOLUME:
        return SetVolume(*r, static_cast<int32_t>(w[1]), static_cast<int32_t>(w[2]));
    case AAL_ACTION_AUDIO_OUT_MUTE:
        return Mute(*r, w[1], w[2]);
    case AAL_ACTION_AUDIO_OUT_SET_DELAY:
        return SetDelay(*r, w[2], reinterpret_cast<uint32_t*>(w[3]));
    case AAL_ACTION_AUDIO_OUT_RESTART_DECODERS:
        return RestartDecoders(reinterpret_cast<KEST_PATH_INFO*>(w[1]));
    case AAL_ACTION_AUDIO_OUT_SET_LINEOUT_FIXED:
        return SetLineoutFixed(*r, w[1]);
    case AAL_ACTION_AUDIO_OUT_SET_MUTE_DEBUG:
        mute_dbg = static_cast<int32_t>(w[1]);
        return KEST_SUCCESS;
    case AAL_ACTION_AUDIO_OUT_SET_RAW_VOLUME:
        return Update(output, [&](NEXUS_AudioOutputSettings& s) {
            s.leftVolume = s.rightVolume = static_cast<int32_t>(w[1]);
            return true;
        });
    case AAL_ACTION_AUDIO_OUT_GET_SETTINGS: {
        NEXUS_AudioOutputSettings s{};
        NEXUS_AudioOutput_GetSettings(output, &s);
        if (auto* p = reinterpret_cast<int32_t*>(w[1]))
            *p = s.leftVolume;
        if (auto* p = reinterpret_cast<int32_t*>(w[2]))
            *p = s.rightVolume;
        if (auto* p = reinterpret_cast<uint32_t*>(w[3]))
            *p = s.muted ? 1 : 0;
        if (auto* p = reinterpret_cast<uint32_t*>(w[4]))
            *p = s.defaultSampleRate;
        return KEST_SUCCESS;
    }
    default:
        return KEST_SUCCESS;
    }
}

// Writes volumes for a fade step; mode words cleared as every volume write does.
void WriteVolumes(NEXUS_AudioOutput output, int32_t left, int32_t right) {
    Update(output, [&](NEXUS_AudioOutputSettings& s) {
        s.channelMode = s.timingMode = 0;
        s.leftVolume = left;
        s.rightVolume = right;
        return true;
    });
}

} // namespace

extern "C" {

const char* nxs_audio_output_get_name(AAL_HANDLE handle) {
    const OutputRow* r = RowOfHandle(handle);
    return r ? r->name : nullptr;
}

NEXUS_AudioOutput nxs_audio_output_get_handle(AAL_HANDLE handle) {
    const OutputRow* r = RowOfHandle(handle);
    if (!r || handle == reinterpret_cast<AAL_HANDLE>(-1))
        return nullptr;
    switch (r->kind) {
    case Kind::I2s:
        return NEXUS_I2sOutput_GetConnector(static_cast<NEXUS_I2sOutputHandle>(handle));
    case Kind::Dac:
        return NEXUS_AudioDac_GetConnector(static_cast<NEXUS_AudioDacHandle>(handle));
    case Kind::Spdif:
        return NEXUS_SpdifOutput_GetConnector(static_cast<NEXUS_SpdifOutputHandle>(handle));
    case Kind::Arc:
        return NEXUS_AudioReturnChannel_GetConnector(static_cast<NEXUS_AudioReturnChannelHandle>(handle));
    }
    return nullptr;
}

NEXUS_AudioInput nxs_audio_input_get_handle(AAL_HANDLE source, const KEST_PATH_INFO* info) {
    if (!source || source == reinterpret_cast<AAL_HANDLE>(-1))
        return nullptr;
    AAL_HANDLE spk = LoadWord(hAdcSPK);
    if (source == spk)
        return DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eStereo);
    if (source == LoadWord(hAdcSPDIF)) {
        if (info && info->compressedSpdif == 1) {
            NEXUS_AudioInput c;
            const int32_t type = info->inputType;
            if (type == 11) {
                if (SelectionAudioType(*info) == KEST_AUDIO_TYPE_AC3_PLUS) {
                    c = DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eCompressed);
                    AdcSPDIF_Output = 3;
                } else {
                    c = DecoderConnector(source, NEXUS_AudioDecoderConnectorType_eCompressed);
                    AdcSPDIF_Output = 1;
                }
            } else if ((type == 1 || type == 2) && SelectionAudioType(*info) == KEST_AUDIO_TYPE_AC3) {
                c = DecoderConnector(source, NEXUS_AudioDecoderConnectorType_eCompressed);
                AdcSPDIF_Output = 1;
            } else if (type == 6 && info->audio.word[KEST_AUDIO_INFO_PCM] == 1) {
                c = DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eCompressed);
                AdcSPDIF_Output = 3;
            } else if (AdcSPDIF_Output == 1) {
                c = DecoderConnector(source, NEXUS_AudioDecoderConnectorType_eCompressed);
            } else if (AdcSPDIF_Output == 2) {
                c = DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eStereo);
            } else {
                c = DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eCompressed);
            }
            const bool pcm = c == DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eStereo);
            StoreWord(bSPDIFOutputAC3, pcm ? 0u : 1u);
            return c;
        }
        AdcSPDIF_Output = 2;
        StoreWord(bSPDIFOutputAC3, 0u);
        return DecoderConnector(spk, NEXUS_AudioDecoderConnectorType_eStereo);
    }
    if (source == LoadWord(hAadc))
        return NEXUS_AnalogAudioDecoder_GetConnector(static_cast<NEXUS_AnalogAudioDecoderHandle>(source));
    if (source == LoadWord(hRfAdc))
        return NEXUS_RfAudioDecoder_GetConnector(static_cast<NEXUS_RfAudioDecoderHandle>(source));
    struct Stage {
        AAL_HANDLE* handle;
        NEXUS_AudioInput (*connector)(void*);
    };
    const Stage stages[] = {
        {&hAutoLevel, NEXUS_AutoVolumeLevel_GetConnector},
        {&hSRS, NEXUS_TruSurroundHd_GetConnector},
        {&hADV, NEXUS_AudysseyAdv_GetConnector},
        {&hABX, NEXUS_AudysseyAbx_GetConnector},
        {&hTruVolume, NEXUS_TruVolume_GetConnector},
        {&hPL2, NEXUS_ProLogic2_GetConnector},
        {&hStudioSound, NEXUS_StudioSound_GetConnector},
        {&hPlayback, NEXUS_AudioPlayback_GetConnector},
        {&hPlaybackHost, NEXUS_AudioPlayback_GetConnector},
        {&hMixer, NEXUS_AudioMixer_GetConnector},
        {&hI2SI, NEXUS_I2sInput_GetConnector},
        {&hAudioCapture, NEXUS_AudioCapture_GetConnector},
    };
    for (const Stage& s : stages)
        if (source == LoadWord(*s.handle))
            return s.connector ? s.connector(source) : nullptr;
    return nullptr;
}

KEST_RESULT nxs_audio_output_set_equalizer(AAL_HANDLE source, AAL_HANDLE output, uint32_t enable) {
    NEXUS_AudioOutput o = nxs_audio_output_get_handle(output);
    if (!o)
        return KEST_SUCCESS;
    const bool attach = source && source == LoadWord(hEqualizer) && enable == 1;
    return AAL_DRIVER_CALL(NEXUS_AudioOutput_SetEqualizer(
        o, attach ? static_cast<NEXUS_AudioEqualizerHandle>(source) : nullptr));
}

void audio_output_enable_speaker_attenuation(uint32_t on) {
    const int32_t factor = on == 1 ? kSpeakerAttenuation : 0;
    speaker_vol_left += speaker_attenuation_factor - factor;
    speaker_vol_right += speaker_attenuation_factor - factor;
    speaker_attenuation_factor = factor;
    NEXUS_AudioOutput speakers = nxs_audio_output_get_handle(LoadWord(hAudioOutputSpeakers));
    if (!speakers)
        return;
    Update(speakers, [](NEXUS_AudioOutputSettings& s) {
        if (s.leftVolume == speaker_vol_left && s.rightVolume == speaker_vol_right)
            return false;
        s.leftVolume = std::max(kSilence, speaker_vol_left);
        s.rightVolume = std::max(kSilence, speaker_vol_right);
        return true;
    });
}

void nxs_audio_output_fade_in(uint32_t bit, int32_t left, int32_t right, int32_t floor, int32_t steps) {
    const OutputRow* r = RowOfBit(bit);
    NEXUS_AudioOutput output = r ? Connector(*r) : nullptr;
    if (!output)
        return;
    NEXUS_AudioOutputSettings s;
    NEXUS_AudioOutput_GetSettings(output, &s);
    if (s.muted) {
        FadeIn_Count = 0;
        return;
    }
    if (floor <= left && floor <= right && steps > 0) {
        const int32_t dl = (left - floor) / steps, dr = (right - floor) / steps;
        for (int32_t i = 1; i <= steps; ++i)
            WriteVolumes(output, left - i * dl, right - i * dr);
    }
    Update(output, [](NEXUS_AudioOutputSettings& st) {
        st.muted = true;
        return true;
    });
    FadeIn_Count = 1;
}

// Each step stops at the target, so a volume changed meanwhile is never raised past it.
void nxs_audio_output_fade_out(uint32_t bit, int32_t left, int32_t right, int32_t floor, int32_t steps) {
    if (FadeIn_Count != 1)
        return;
    const OutputRow* r = RowOfBit(bit);
    NEXUS_AudioOutput output = r ? Connector(*r) : nullptr;
    if (!output)
        return;
    Update(output, [](NEXUS_AudioOutputSettings& st) {
        st.muted = false;
        return true;
    });
    NEXUS_AudioOutputSettings s;
    NEXUS_AudioOutput_GetSettings(output, &s);
    if (floor <= left && floor <= right && steps > 0 && s.leftVolume != left && s.rightVolume != right) {
        const int32_t dl = (left - floor) / steps, dr = (right - floor) / steps;
        int32_t l = s.leftVolume, rt = s.rightVolume;
        for (int32_t i = 1; i <= steps; ++i) {
            l = std::min(left, l + dl);
            rt = std::min(right, rt + dr);
            WriteVolumes(output, l, rt);
        }
        FadeIn_Count = 0;
    }
}

AAL_COMPONENT component_audio_out = {0,
                                     AAL_COMPONENT_AUDIO_OUT,
                                     audio_out_gethandle,
                                     nullptr,
                                     nullptr,
                                     audio_out_open,
                                     audio_out_close,
                                     nullptr,
                                     nullptr,
                                     audio_out_connect,
                                     audio_out_disconnect,
                                     nullptr,
                                     audio_out_action};

} // extern "C"
