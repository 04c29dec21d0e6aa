// Digital audio decoder component: the speaker decoder decodes to PCM, the S/PDIF decoder
// passes AC-3 through; codec choice per input, AC-3 line mode and PCM scale, stream status.
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"

#include <cstdio>
#include <cstring>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "platform/nexus/nexus_hdmi_input.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {

AAL_HANDLE hAdcSPK = nullptr, hAdcSPDIF = nullptr;
NEXUS_AudioDecoderStartSettings AudioDecoderStartSettings{};
uint32_t bCompressedSPDIFOutput = 0;
uint32_t bSPDIFOutputAC3 = 0;
uint32_t bAdcWaitForAudioPid = 0;
KEST_ADC_CALLBACK pAdcLockCallback = nullptr;
void* pAdcLockCallbackData = nullptr;
KEST_ADC_CALLBACK pAdcSrcChangedCallback = nullptr;
void* pAdcSrcChangedContext = nullptr;

// The resource manager's audio decoder reset; the resource manager may not offer it.
NEXUS_Error B_NRM_AudioDecoder_Open(void) __attribute__((weak));
NEXUS_Error B_NRM_AudioDecoder_Close(void) __attribute__((weak));

uint32_t KEST_MapAudioToKEST(uint32_t codec) {
    switch (codec) {
    case NEXUS_AudioCodec_eMpeg:
    case NEXUS_AudioCodec_eMp3:
        return KEST_AUDIO_TYPE_MPEG;
    case NEXUS_AudioCodec_eAac:
        return KEST_AUDIO_TYPE_AAC;
    case NEXUS_AudioCodec_eAc3:
    case NEXUS_AudioCodec_ePcm:
        return KEST_AUDIO_TYPE_AC3;
    case NEXUS_AudioCodec_eAc3Plus:
        return KEST_AUDIO_TYPE_AC3_PLUS;
    default:
        return KEST_AUDIO_TYPE_UNKNOWN;
    }
}

uint32_t KEST_MapAudioFromKEST(uint32_t type) {
    switch (type) {
    case KEST_AUDIO_TYPE_PCM:
        return NEXUS_AudioCodec_ePcm;
    case KEST_AUDIO_TYPE_MPEG:
        return NEXUS_AudioCodec_eMpeg;
    case KEST_AUDIO_TYPE_AC3:
        return NEXUS_AudioCodec_eAc3;
    case KEST_AUDIO_TYPE_AAC:
        return NEXUS_AudioCodec_eAac;
    case KEST_AUDIO_TYPE_AC3_PLUS:
        return NEXUS_AudioCodec_eAc3Plus;
    default:
        return NEXUS_AudioCodec_eUnknown;
    }
}

} // extern "C"

namespace {

constexpr uint16_t kScaleFull = 100;
constexpr uint16_t kScaleCompressed = 53;
constexpr uint16_t kScaleSurroundCompressed = 29;

bool gDidPcmScaleFactorForAC3 = false;

NEXUS_AudioDecoderHandle Dec(AAL_HANDLE h) {
    return static_cast<NEXUS_AudioDecoderHandle>(h);
}
bool IsAc3Family(uint32_t codec) {
    return codec == NEXUS_AudioCodec_eAc3 || codec == NEXUS_AudioCodec_eAc3Plus;
}

void ShutdownConnectors() {
    NEXUS_AudioInput_Shutdown(NEXUS_AudioDecoder_GetConnector(Dec(LoadWord(hAdcSPK)),
                                                              NEXUS_AudioDecoderConnectorType_eMultichannel));
    NEXUS_AudioInput_Shutdown(
        NEXUS_AudioDecoder_GetConnector(Dec(LoadWord(hAdcSPK)), NEXUS_AudioDecoderConnectorType_eStereo));
    NEXUS_AudioInput_Shutdown(NEXUS_AudioDecoder_GetConnector(Dec(LoadWord(hAdcSPDIF)),
                                                              NEXUS_AudioDecoderConnectorType_eMultichannel));
}

KEST_RESULT SetMuted(AAL_HANDLE decoder, bool muted, bool onlyWhenDifferent) {
    NEXUS_AudioDecoderSettings settings;
    NEXUS_AudioDecoder_GetSettings(Dec(decoder), &settings);
    if (onlyWhenDifferent && settings.muted == muted)
        return KEST_SUCCESS;
    settings.muted = muted;
    return AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetSettings((NEXUS_AudioDecoderHandle)decoder, &settings));
}

KEST_RESULT adc_close(AAL_COMPONENT*);

KEST_RESULT adc_open(AAL_COMPONENT*) {
    AAL_HANDLE spk = B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 8, nxs::NrmClient());
    StoreWord(hAdcSPK, spk);
    AAL_HANDLE spdif = B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 9, nxs::NrmClient());
    StoreWord(hAdcSPDIF, spdif);
    if (!spk || !spdif) {
        std::printf("B_NRM_GetHandleRef(5, %d) FAILED : error = 0x%x, %s line %d\n", spk ? 9 : 8,
                    KEST_ERR_UNSUPPORTED, __FILE_NAME__, __LINE__);
        adc_close(nullptr);
        return KEST_ERR_UNSUPPORTED;
    }
    // Both start muted until the source manager unmutes them.
    if (KEST_RESULT rc = SetMuted(spk, true, false))
        return rc;
    if (KEST_RESULT rc = SetMuted(spdif, true, false))
        return rc;
    NEXUS_AudioDecoder_GetDefaultStartSettings(&AudioDecoderStartSettings);
    return KEST_SUCCESS;
}

KEST_RESULT adc_close(AAL_COMPONENT*) {
    if (LoadWord(hAdcSPK) && LoadWord(hAdcSPDIF))
        ShutdownConnectors();
    for (AAL_HANDLE* h : {&hAdcSPK, &hAdcSPDIF}) {
        if (AAL_HANDLE d = LoadWord(*h))
            B_NRM_ReleaseHandleRef(d, nxs::NrmClient());
        StoreWord(*h, static_cast<AAL_HANDLE>(nullptr));
    }
    return KEST_SUCCESS;
}

AAL_HANDLE adc_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "ADC_SPDIF") == 0)
        return LoadWord(hAdcSPDIF);
    if (std::strcmp(name, "ADC_SPK") == 0)
        return LoadWord(hAdcSPK);
    return nullptr;
}

KEST_RESULT adc_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE, void*) {
    if (!hSource)
        return KEST_SUCCESS;
    if (hSource == LoadWord(hStc))
        AudioDecoderStartSettings.stcChannel = static_cast<NEXUS_StcChannelHandle>(hSource);
    else if (hSource == LoadWord(hHdmiInput0))
        AudioDecoderStartSettings.input =
            NEXUS_HdmiInput_GetAudioConnector(static_cast<NEXUS_HdmiInputHandle>(hSource));
    return KEST_SUCCESS;
}

KEST_RESULT adc_disconnect(AAL_COMPONENT*, AAL_HANDLE, AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_AudioDecoder_GetDefaultStartSettings(&AudioDecoderStartSettings);
    gDidPcmScaleFactorForAC3 = false;
    return KEST_SUCCESS;
}

int32_t SelectionAudioType(const KEST_PATH_INFO& in) {
    return in.inputType == 11 ? in.input.source.audioType : in.input.channel.audioType;
}

KEST_RESULT adc_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    auto* in = static_cast<KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_UNSUPPORTED;
    NEXUS_AudioCodec codec = NEXUS_AudioCodec_eAc3;
    if (in->inputType == 6) {
        std::printf("[ADC] config audio decoder codec as AC3 for HDMI input.\n");
    } else {
        const int32_t type = SelectionAudioType(*in);
        if (type == 2 || type == KEST_AUDIO_TYPE_MPEG) {
            codec = NEXUS_AudioCodec_eMpeg;
            std::printf("[ADC] config audio decoder codec as MPEG for RF digital.\n");
        } else if (type == KEST_AUDIO_TYPE_AC3) {
            std::printf("[ADC] config audio decoder codec as AC3 for RF digital.\n");
        } else {
            std::printf("[ADC] ERROR! UNKNOWN/UNSUPPORTED AUDIO TYPE (%d)!!!!! Default to AC3\n", type);
        }
    }
    AudioDecoderStartSettings.codec = codec;
    StoreWord(bCompressedSPDIFOutput, in->compressedSpdif == 1 ? 1u : 0u);

    AAL_HANDLE spk = LoadWord(hAdcSPK);
    NEXUS_AudioDecoderSettings settings;
    NEXUS_AudioDecoder_GetSettings(Dec(spk), &settings);
    settings.sourceChanged = NEXUS_CallbackDesc{nxs_adc_SourceChanged, in, 0};
    if (KEST_ADC_CALLBACK lock = LoadWord(pAdcLockCallback))
        settings.lockChanged = NEXUS_CallbackDesc{lock, LoadWord(pAdcLockCallbackData), 0};
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetSettings((NEXUS_AudioDecoderHandle)spk, &settings)))
        return rc;

    if (codec != NEXUS_AudioCodec_eAc3)
        return KEST_SUCCESS;
    const bool hdmiOrExternal = in->inputType == 6 || in->inputType == 11;
    uint16_t scale = kScaleFull;
    gDidPcmScaleFactorForAC3 = false;
    if (LoadWord(bSPDIFOutputAC3) && hdmiOrExternal) {
        scale = kScaleCompressed;
        gDidPcmScaleFactorForAC3 = true;
    } else if (in->audio.word[KEST_AUDIO_INFO_PCM] == 1 && hdmiOrExternal) {
        scale = LoadWord(bCompressedSPDIFOutput) ? kScaleCompressed : kScaleFull;
        gDidPcmScaleFactorForAC3 = true;
    }
    NEXUS_AudioDecoderCodecSettings ac3;
    NEXUS_AudioDecoder_GetCodecSettings(Dec(spk), NEXUS_AudioCodec_eAc3, &ac3);
    ac3.ac3.drcMode = NEXUS_AudioDecoderDolbyDrcMode_eLine;
    ac3.ac3.stereoDownmixMode = NEXUS_AudioDecoderDolbyStereoDownmixMode_eLtRt;
    ac3.ac3.scale = scale;
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetCodecSettings((NEXUS_AudioDecoderHandle)spk, &ac3)))
        return rc;
    std::printf("[ADC] config audio decoder AC3 codec : LINE mode, LtRt.  scale=%d\n", scale);
    return KEST_SUCCESS;
}

KEST_RESULT adc_start(AAL_COMPONENT*, AAL_HANDLE hSource, const char*, void* info) {
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_UNSUPPORTED;
    AAL_HANDLE source = hSource;
    if (in->inputType == 6) {
        AudioDecoderStartSettings.pidChannel = nullptr;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_AudioDecoder_Start((NEXUS_AudioDecoderHandle)source, &AudioDecoderStartSettings)))
            return rc;
        std::printf("[ADC] audio decoder started for HDMI input\n");
        return KEST_SUCCESS;
    }
    AAL_HANDLE pid = LoadWord(in->inputType == 1 ? hPidChannelAudio1 : hPidChannelAudio);
    if (hSource == LoadWord(hAdcSPK) && in->inputType != 11) {
        if (!pid) {
            StoreWord(bAdcWaitForAudioPid, 1u);
            return KEST_SUCCESS;
        }
        AudioDecoderStartSettings.pidChannel = static_cast<NEXUS_PidChannelHandle>(pid);
        AudioDecoderStartSettings.input = nullptr;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_AudioDecoder_Start((NEXUS_AudioDecoderHandle)hAdcSPK, &AudioDecoderStartSettings)))
            return rc;
        StoreWord(bAdcWaitForAudioPid, 0u);
        std::printf("[ADC] audio decoder (SPK) started for RF digital.\n");
    } else if (hSource == LoadWord(hAdcSPDIF) && pid && LoadWord(bCompressedSPDIFOutput) &&
               AudioDecoderStartSettings.codec == NEXUS_AudioCodec_eAc3) {
        AudioDecoderStartSettings.pidChannel = static_cast<NEXUS_PidChannelHandle>(pid);
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_AudioDecoder_Start((NEXUS_AudioDecoderHandle)hAdcSPDIF, &AudioDecoderStartSettings)))
            return rc;
        std::printf("[ADC] audio decoder (SPDIF) started for RF digital.\n");
    }
    return KEST_SUCCESS;
}

KEST_RESULT adc_stop(AAL_COMPONENT*, AAL_HANDLE hSource, const char*, void* info) {
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_UNSUPPORTED;
    if (in->inputType == 6) {
        NEXUS_AudioDecoder_Stop(Dec(hSource));
        std::printf("[ADC] audio decoder stopped for HDMI input.\n");
        return KEST_SUCCESS;
    }
    if (hSource == LoadWord(hAdcSPK) && in->inputType != 11) {
        if (!LoadWord(bAdcWaitForAudioPid)) {
            NEXUS_AudioDecoder_Stop(Dec(hSource));
            std::printf("[ADC] audio decoder (SPK) stopped for RF digital\n");
        }
        StoreWord(bAdcWaitForAudioPid, 0u);
    } else if (hSource == LoadWord(hAdcSPDIF) && AudioDecoderStartSettings.codec == NEXUS_AudioCodec_eAc3) {
        NEXUS_AudioDecoderStatus AudioDecoderStatus;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_AudioDecoder_GetStatus((NEXUS_AudioDecoderHandle)hAdcSPDIF, &AudioDecoderStatus)))
            return rc;
        if (AudioDecoderStatus.started) {
            NEXUS_AudioDecoder_Stop(Dec(hSource));
            std::printf("[ADC] audio decoder (SPDIF) stopped for RF digital.\n");
        }
    }
    return KEST_SUCCESS;
}

// ---- Stream status

uint32_t SampleRateCode(uint32_t rate) {
    switch (rate) {
    case 44100:
        return 1;
    case 48000:
        return 0;
    case 32000:
        return 2;
    default:
        return 3;
    }
}

uint32_t ChannelModeOfAcmod(uint32_t acmod, bool lfe) {
    switch (acmod) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
    case 4:
    case 5:
    case 6:
        return acmod;
    case 7:
        return lfe ? 8 : 7;
    default:
        return 2;
    }
}

KEST_AUDIO_STREAM_STATUS StreamStatusOf(const NEXUS_AudioDecoderStatus& s) {
    KEST_AUDIO_STREAM_STATUS out{};
    out.lock = s.locked;
    out.sampleRate = SampleRateCode(s.sampleRate);
    switch (s.codec) {
    case NEXUS_AudioCodec_eMpeg:
        out.format = 2;
        out.channelMode = s.mpeg.channelMode == 3 ? 1 : 2;
        break;
    case NEXUS_AudioCodec_ePcm:
        out.format = 5;
        out.channelMode = 2;
        break;
    case NEXUS_AudioCodec_eAc3:
    case NEXUS_AudioCodec_eAc3Plus:
        out.format = s.codec == NEXUS_AudioCodec_eAc3 ? 3 : 4;
        if (s.ac3.bitstreamId < 9)
            out.format = 3;
        else if (s.ac3.bitstreamId > 9)
            out.format = 4;
        out.channelMode = ChannelModeOfAcmod(s.ac3.acmod, s.ac3.lfe != 0);
        if (s.ac3.statusValid == 0)
            out.format = 0;
        break;
    default:
        out.format = 2;
        out.channelMode = 0;
        out.sampleRate = 0;
        break;
    }
    return out;
}

// ---- Actions

uint16_t CurrentScale(AAL_HANDLE decoder) {
    NEXUS_AudioDecoderCodecSettings s;
    NEXUS_AudioDecoder_GetCodecSettings(Dec(decoder), NEXUS_AudioCodec_eAc3, &s);
    return s.ac3.scale;
}

KEST_RESULT WriteScale(AAL_HANDLE decoder, uint16_t scale) {
    NEXUS_AudioDecoderCodecSettings s;
    NEXUS_AudioDecoder_GetCodecSettings(Dec(decoder), NEXUS_AudioCodec_eAc3, &s);
    s.ac3.scale = scale;
    return AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetCodecSettings((NEXUS_AudioDecoderHandle)decoder, &s));
}

// A multichannel AC-3 stream folded down needs more headroom, and a compressed S/PDIF output
// leaves the decoder less.
KEST_RESULT RecheckPcmScale(const NEXUS_AudioDecoderStatus& status) {
    if (!IsAc3Family(status.codec) || !gDidPcmScaleFactorForAC3)
        return KEST_SUCCESS;
    const bool compressed = LoadWord(bCompressedSPDIFOutput) != 0;
    const bool surround = status.ac3.acmod == 6 || status.ac3.acmod == 7;
    const uint16_t wanted = surround ? (compressed ? kScaleSurroundCompressed : kScaleCompressed)
                                     : (compressed ? kScaleCompressed : kScaleFull);
    AAL_HANDLE spk = LoadWord(hAdcSPK);
    if (wanted == CurrentScale(spk))
        return KEST_SUCCESS;
    if (KEST_RESULT rc = WriteScale(spk, wanted))
        return rc;
    if (!compressed)
        return WriteScale(LoadWord(hAdcSPDIF), wanted);
    return KEST_SUCCESS;
}

template <class T> void Put(uintptr_t pointer, T value) {
    if (auto* out = reinterpret_cast<T*>(pointer))
        *out = value;
}

KEST_RESULT Ac3Action(AAL_ACTION action, const uintptr_t* w) {
    AAL_HANDLE spk = LoadWord(hAdcSPK);
    NEXUS_AudioDecoderCodecSettings s;
    NEXUS_AudioDecoder_GetCodecSettings(Dec(spk), NEXUS_AudioCodec_eAc3, &s);
    auto write = [&] {
        return AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetCodecSettings((NEXUS_AudioDecoderHandle)spk, &s));
    };
    const auto value = static_cast<int32_t>(w[0]);
    switch (action) {
    case AAL_ACTION_ADC_SET_DOLBY_ENABLE:
        std::printf("ADC set Dolby enable unsupported!\n");
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_DRC_MODE:
        if (value < 0 || value > 4) {
            std::printf("Unknown dolby DRC mode (%d)\n", value);
            return KEST_SUCCESS;
        }
        s.ac3.drcMode = static_cast<uint32_t>(value);
        return write();
    case AAL_ACTION_ADC_SET_COMPRESSION:
        std::printf("ADC set Dolby compression factor unsupport!\n");
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_DOWNMIX:
        if (value < 0 || value > 2) {
            std::printf("Unknown dolby downmix mode (%d)\n", value);
            return KEST_SUCCESS;
        }
        s.ac3.stereoDownmixMode = static_cast<uint32_t>(value);
        std::printf("ADC set Dolby downmix = %d\n", value);
        return write();
    case AAL_ACTION_ADC_SET_AGC:
        std::printf("ADC set Dolby AGC unsupported!\n");
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_CUT:
        s.ac3.cut = static_cast<uint16_t>(w[0]);
        std::printf("ADC set Dolby cut = %d\n", s.ac3.cut);
        return write();
    case AAL_ACTION_ADC_SET_BOOST:
        s.ac3.boost = static_cast<uint16_t>(w[0]);
        std::printf("ADC set Dolby boost = %d\n", s.ac3.boost);
        return write();
    case AAL_ACTION_ADC_GET_DOLBY_ENABLE:
    case AAL_ACTION_ADC_GET_AGC:
        Put<int32_t>(w[0], -1);
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_DRC_MODE:
        Put<int32_t>(w[0], s.ac3.drcMode <= 4 ? static_cast<int32_t>(s.ac3.drcMode) : -1);
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_COMPRESSION: {
        int32_t factor = -1;
        if (s.ac3.cut == s.ac3.boost && (s.ac3.cut == 0 || s.ac3.cut == 50 || s.ac3.cut == 100))
            factor = s.ac3.cut;
        Put<int32_t>(w[0], factor);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_ADC_GET_DOWNMIX:
        Put<int32_t>(w[0], s.ac3.stereoDownmixMode <= 2 ? static_cast<int32_t>(s.ac3.stereoDownmixMode) : -1);
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_CUT:
        Put<int32_t>(w[0], s.ac3.cut);
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_BOOST:
        Put<int32_t>(w[0], s.ac3.boost);
        return KEST_SUCCESS;
    default:
        return KEST_SUCCESS;
    }
}

KEST_RESULT adc_action(AAL_COMPONENT* self, AAL_ACTION action, uintptr_t* w) {
    AAL_HANDLE spk = LoadWord(hAdcSPK);
    if (!spk)
        return KEST_SUCCESS;
    NEXUS_AudioDecoderStatus AudioDecoderStatus;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(
            NEXUS_AudioDecoder_GetStatus((NEXUS_AudioDecoderHandle)hAdcSPK, &AudioDecoderStatus)))
        return rc;
    // The stream-status reads of driver callbacks leave the scale to the next action of the
    // source manager: the decoder's settings change only on the thread that holds its lock.
    if (kest_thread_may_change_components())
        if (KEST_RESULT rc = RecheckPcmScale(AudioDecoderStatus))
            return rc;
    switch (action) {
    case AAL_ACTION_ADC_STREAM_STATUS:
        Put<KEST_AUDIO_STREAM_STATUS>(w[0], StreamStatusOf(AudioDecoderStatus));
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_STATUS_WORD:
        Put<uint32_t>(w[0], AudioDecoderStatus.framesDecoded);
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_PID:
        std::printf("[ADC] audio decoder set pid channel.\n");
        if (w[0] == KEST_NO_PID && AudioDecoderStatus.started) {
            NEXUS_AudioDecoder_Stop(Dec(spk));
            if (AudioDecoderStartSettings.codec == NEXUS_AudioCodec_eAc3)
                NEXUS_AudioDecoder_Stop(Dec(LoadWord(hAdcSPDIF)));
            StoreWord(bAdcWaitForAudioPid, 1u);
        }
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_VOLUME: {
        NEXUS_AudioDecoderSettings s;
        NEXUS_AudioDecoder_GetSettings(Dec(spk), &s);
        for (int i = 0; i < NEXUS_AUDIO_MAX_CHANNELS; ++i)
            s.volumeMatrix[i][i] = static_cast<int32_t>(w[0]) + NEXUS_AUDIO_VOLUME_UNITY;
        return AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetSettings((NEXUS_AudioDecoderHandle)spk, &s));
    }
    case AAL_ACTION_ADC_GET_VOLUME: {
        NEXUS_AudioDecoderSettings s;
        NEXUS_AudioDecoder_GetSettings(Dec(spk), &s);
        Put<int32_t>(w[0], s.volumeMatrix[0][0] - NEXUS_AUDIO_VOLUME_UNITY);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_ADC_MUTE:
        if (KEST_RESULT rc = SetMuted(spk, w[0] != 0, true))
            return rc;
        return SetMuted(LoadWord(hAdcSPDIF), w[0] != 0, true);
    case AAL_ACTION_ADC_SET_DOLBY_ENABLE:
    case AAL_ACTION_ADC_SET_DRC_MODE:
    case AAL_ACTION_ADC_SET_COMPRESSION:
    case AAL_ACTION_ADC_SET_DOWNMIX:
    case AAL_ACTION_ADC_SET_AGC:
    case AAL_ACTION_ADC_SET_CUT:
    case AAL_ACTION_ADC_SET_BOOST:
    case AAL_ACTION_ADC_GET_DOLBY_ENABLE:
    case AAL_ACTION_ADC_GET_DRC_MODE:
    case AAL_ACTION_ADC_GET_COMPRESSION:
    case AAL_ACTION_ADC_GET_DOWNMIX:
    case AAL_ACTION_ADC_GET_AGC:
    case AAL_ACTION_ADC_GET_CUT:
    case AAL_ACTION_ADC_GET_BOOST:
        return IsAc3Family(AudioDecoderStatus.codec) ? Ac3Action(action, w) : KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_LOCKCALLBACK: {
        auto callback = reinterpret_cast<KEST_ADC_CALLBACK>(w[0]);
        auto* context = reinterpret_cast<void*>(w[1]);
        NEXUS_AudioDecoderSettings AudioDecoderSettings;
        NEXUS_AudioDecoder_GetSettings(Dec(spk), &AudioDecoderSettings);
        AudioDecoderSettings.lockChanged = NEXUS_CallbackDesc{callback, context, 0};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_AudioDecoder_SetSettings((NEXUS_AudioDecoderHandle)hAdcSPK, &AudioDecoderSettings)))
            return rc;
        StoreWord(pAdcLockCallbackData, context);
        StoreWord(pAdcLockCallback, callback);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_ADC_SHUTDOWN_CONNECTORS:
        ShutdownConnectors();
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_REOPEN:
        adc_close(self);
        if (B_NRM_AudioDecoder_Close)
            B_NRM_AudioDecoder_Close();
        BKNI_Sleep(50);
        if (B_NRM_AudioDecoder_Open)
            B_NRM_AudioDecoder_Open();
        return adc_open(self);
    case AAL_ACTION_ADC_SET_SRCCHANGEDCALLBACK:
        StoreWord(pAdcSrcChangedContext, reinterpret_cast<void*>(w[1]));
        StoreWord(pAdcSrcChangedCallback, reinterpret_cast<KEST_ADC_CALLBACK>(w[0]));
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_GET_PCMSCALE:
        Put<uint32_t>(w[0], CurrentScale(spk));
        return KEST_SUCCESS;
    case AAL_ACTION_ADC_SET_PCMSCALE: {
        const auto scale = static_cast<uint16_t>(w[0] & 0xFFFF);
        if (scale == CurrentScale(spk))
            return KEST_SUCCESS;
        std::printf("AAL_ACTION_ADC_SET_PCMSCALE: %d\n", scale);
        return WriteScale(spk, scale);
    }
    default:
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

void nxs_adc_SourceChanged(void*, int) {
    AAL_HANDLE hAdcSPK = LoadWord(::hAdcSPK); // runs on a driver thread
    NEXUS_AudioDecoderStatus AudioDecoderStatus;
    if (AAL_DRIVER_CALL(NEXUS_AudioDecoder_GetStatus((NEXUS_AudioDecoderHandle)hAdcSPK, &AudioDecoderStatus)))
        return;
    KEST_ADC_CALLBACK callback = LoadWord(pAdcSrcChangedCallback);
    if (AudioDecoderStatus.locked && callback && AudioDecoderStatus.sampleRate != 0)
        callback(LoadWord(pAdcSrcChangedContext), 0);
}

AAL_COMPONENT component_adc = {
    0,         AAL_COMPONENT_ADC, adc_gethandle, nullptr,        nullptr,    adc_open,  adc_close,
    adc_start, adc_stop,          adc_connect,   adc_disconnect, adc_config, adc_action};

} // extern "C"
