// Audio state operations: the numbered audio items of a path, muting, the broadcast audio
// type and the S/PDIF format check. Most items hand over to the configuration manager; the
// ones that change the S/PDIF format or the codec reconnect the audio chain.
#include <cstdio>

#include "platform/nexus/bkni.h"
#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_path_util.h"
#include "src/KEST/kest_services.h"
#include "src/KEST/kest_state.h"

extern "C" {
uint32_t MuteAudioStandby = 0;
int32_t g_aaudio_Preference = 2;
uint32_t bSpdifFormatChange = 0;
}

namespace {

using kest_util::CallWeak;
using kest_util::HasAudioOutputs;
using kest_util::IsRf;
using kest_util::Service;

constexpr uint32_t kLastAudioItem = 14;
constexpr AAL_ACTION kRfAdcMute = 0x08000000;
constexpr AAL_ACTION kRfAdcSetMode = 0x08000001;
constexpr AAL_ACTION kRfAdcGetMode = 0x08000002;
constexpr AAL_ACTION kAadcMute = 0x10000000;
constexpr AAL_ACTION kAadcSetMode = 0x10000001;
constexpr AAL_ACTION kAadcGetMode = 0x10000002;
constexpr AAL_ACTION kOutputMute = 0x05000002;
constexpr AAL_ACTION kOutputItem11 = 0x05000006;
constexpr int32_t kExternalAadcProperty = 8;
constexpr int32_t kDefaultAnalogMode = 2;
constexpr uint32_t kDecoderWaits = 40;
constexpr uint32_t kDecoderWaitMs = 50;

bool AudioProperty(uint32_t id) {
    return id >= TUZK_PROPERTY_FIRST_AUDIO && id <= TUZK_PROPERTY_LAST_AUDIO;
}

int32_t AudioTypeOf(const KEST_PATH* p) {
    return p->info.inputType == RUQ_INPUT_TYPE_EXTERNAL ? p->info.input.source.audioType
                                                        : p->info.input.channel.audioType;
}

uint32_t Compressed(const KEST_PATH* p) {
    if (!p->spdifMode)
        return 0;
    const int32_t t = p->info.inputType;
    if (IsRf(t))
        return p->blocked != 1 && p->info.input.channel.audioType == KEST_AUDIO_TYPE_AC3;
    if (t == RUQ_INPUT_TYPE_EXTERNAL)
        return p->info.input.source.audioType == KEST_AUDIO_TYPE_AC3 ||
               p->info.input.source.audioType == KEST_AUDIO_TYPE_AC3_PLUS;
    if (t == RUQ_INPUT_TYPE_HDMI)
        return p->info.audio.word[7] == 1;
    return 0;
}

// Reconnects the audio sub-path with the path's own input: a channel for RF inputs, else a source.
KEST_RESULT ReconnectAudio(KEST_PATH* p) {
    const KEST_INPUT input = p->info.input; // the state machine copies into the path's record
    KEST_RESULT rc = IsRf(p->info.inputType)
                         ? kest_source_change_state_machine(p, nullptr, &input.channel, KEST_OP_AUDIO,
                                                            p->transactionId, KEST_TRANSITION_RECONNECT)
                         : kest_source_change_state_machine(p, &input.source, nullptr, KEST_OP_AUDIO,
                                                            p->transactionId, KEST_TRANSITION_RECONNECT);
    TUZK_ApplyPathAudioProperties(p);
    return rc ? KEST_ERR_FAILURE : KEST_SUCCESS;
}

KEST_RESULT SetSpdifMode(KEST_PATH* p, uint32_t mode) {
    p->spdifMode = mode;
    const int32_t t = p->info.inputType;
    if (t == RUQ_INPUT_TYPE_EXTERNAL)
        return KEST_SUCCESS;
    const uint32_t compressed = Compressed(p);
    if (compressed == static_cast<uint32_t>(p->info.compressedSpdif))
        return KEST_SUCCESS;
    if (IsRf(t))
        bSpdifFormatChange = 1;
    const KEST_RESULT rc = ReconnectAudio(p);
    if (IsRf(t) || t == RUQ_INPUT_TYPE_HDMI) {
        for (uint32_t i = 0; i < kDecoderWaits; ++i) {
            KEST_AUDIO_STREAM_STATUS s{};
            aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &s);
            if (s.channelMode >= 2)
                break;
            BKNI_Sleep(kDecoderWaitMs);
        }
    }
    return rc;
}

KEST_RESULT SetAnalogMode(KEST_PATH* p, uint32_t* record) {
    int32_t custom = 0;
    RUQ_GetCustomizedProperty(kExternalAadcProperty, &custom);
    if (custom & 0x4) {
        std::printf("KEST_AUDIO_STATE_BTSC_MODE Not supporting external AADC for Set!");
        if (BCM_SetAnalogAudioState)
            BCM_SetAnalogAudioState(p->thisPath, record);
        return KEST_SUCCESS;
    }
    if (p->info.inputType == RUQ_INPUT_TYPE_RF) {
        aal::Action(kRfAdcSetMode, record);
    } else {
        aal::Action(kAadcMute, 1);
        aal::Action(kAadcSetMode, record);
        aal::Action(kAadcMute, 0);
    }
    g_aaudio_Preference = static_cast<int32_t>(record[0]);
    return KEST_SUCCESS;
}

KEST_RESULT GetItem(KEST_PATH* p, uint32_t item, uint32_t* out) {
    switch (item) {
    case 1:
        if (p->monitoredAudioState != 2)
            return KEST_ERR_AUDIO_NOT_READY;
        *reinterpret_cast<KEST_AUDIO_INFO*>(out) = p->info.audio;
        return KEST_SUCCESS;
    case 2:
        if (!HasAudioOutputs(p))
            return KEST_ERR_INVALID_DESTINATION;
        if (p->monitoredAudioState != 2 || aal::Action(AAL_ACTION_ADC_STREAM_STATUS, out))
            return KEST_ERR_AUDIO_NOT_READY;
        return KEST_SUCCESS;
    case 3:
        if (p->info.inputType == RUQ_INPUT_TYPE_RF) {
            if (KEST_RESULT rc = aal::Action(kRfAdcGetMode, out))
                kest_print_failed("aal_action(AAL_ACTION_RF_AADC_GET_MODE, pParam)", __LINE__, rc);
            return KEST_SUCCESS;
        }
        return aal::Action(kAadcGetMode, out) ? KEST_ERR_FAILURE : KEST_SUCCESS;
    case 4: {
        if (!AudioProperty(out[0]))
            return KEST_ERR_FAILURE;
        int32_t value = 0;
        if (TUZK_GetPathProperty(p, static_cast<int32_t>(out[0]), &value, 1))
            return KEST_ERR_FAILURE;
        out[1] = static_cast<uint32_t>(value);
        return KEST_SUCCESS;
    }
    case 10:
        out[0] = p->spdifMode;
        return KEST_SUCCESS;
    case 11:
        out[0] = p->audioItem11;
        return KEST_SUCCESS;
    case 13:
        out[0] = static_cast<uint32_t>(AudioTypeOf(p));
        return KEST_SUCCESS;
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

// Items that read their record refuse a null one.
bool ReadsRecord(uint32_t item) {
    return item != 6 && item != 8 && item != 12 && item > 2;
}

KEST_RESULT SetItem(KEST_PATH* p, uint32_t item, uint32_t* in) {
    if (!in && ReadsRecord(item))
        return KEST_ERR_NULL_POINTER;
    switch (item) {
    case 3:
        return SetAnalogMode(p, in);
    case 4:
        if (!AudioProperty(in[0]))
            return KEST_ERR_FAILURE;
        return Service(TUZK_SetPathProperty(p, static_cast<int32_t>(in[0]), static_cast<int32_t>(in[1])));
    case 5:
        if (!AudioProperty(in[0]))
            return KEST_ERR_FAILURE;
        return Service(TUZK_ApplyPathProperty(p, static_cast<int32_t>(in[0]), static_cast<int32_t>(in[1])));
    case 6:
        return Service(TUZK_ApplyPathAudioProperties(p));
    case 7:
        return CallWeak(TUZK_SetTimerDefaultVolume, in[0], in[1]);
    case 8: {
        const KEST_RESULT rc = CallWeak(TUZK_ResetPathAudioProperties, p);
        kest_reset_audio_settings(p);
        return rc;
    }
    case 9:
        return CallWeak(TUZK_ResetPathAudioPreset, p, in[0]);
    case 10:
        return SetSpdifMode(p, in[0]);
    case 11:
        if (in[0] != p->audioItem11) {
            p->audioItem11 = in[0];
            aal::Action(kOutputItem11, p->destinationMask & KEST_DEST_LINEOUT, in[0] == 1);
        }
        return KEST_SUCCESS;
    case 12:
        return p->info.inputType == RUQ_INPUT_TYPE_HDMI ? ReconnectAudio(p) : KEST_SUCCESS;
    case 13: {
        const auto type = static_cast<int32_t>(in[0]);
        if (p->info.inputType != RUQ_INPUT_TYPE_EXTERNAL || type == p->info.input.source.audioType)
            return KEST_SUCCESS;
        const KEST_SOURCE source{p->info.input.source.formatHint, p->info.sourceId, type};
        const KEST_RESULT rc = kest_source_change_state_machine(p, &source, nullptr, KEST_OP_AUDIO,
                                                                p->transactionId, KEST_TRANSITION_RECONNECT);
        TUZK_ApplyPathAudioProperties(p);
        return rc ? KEST_ERR_FAILURE : KEST_SUCCESS;
    }
    case 14:
        p->info.inputConfig.audioItemWord = in[0];
        return ReconnectAudio(p);
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

// The first path showing an external source.
int32_t ExternalPath() {
    KEST_CONTEXT* block = gpKEST;
    if (!block)
        return -1;
    for (int32_t p = 0; p < KEST_NUM_PATHS; ++p)
        if (block->path[p].info.inputType == RUQ_INPUT_TYPE_EXTERNAL)
            return p;
    return -1;
}

} // namespace

extern "C" {

KEST_RESULT kest_spdif_output_format_check(KEST_PATH* path) {
    if (path)
        path->info.compressedSpdif = static_cast<int32_t>(Compressed(path));
    return KEST_SUCCESS;
}

KEST_RESULT kest_reset_audio_settings(KEST_PATH*) {
    aal::Action(kAadcMute, 1);
    uint32_t mode[2] = {static_cast<uint32_t>(kDefaultAnalogMode), 0};
    aal::Action(kAadcSetMode, mode);
    aal::Action(kAadcMute, 0);
    return KEST_SUCCESS;
}

KEST_RESULT KEST_GetAudioState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path)
                             .Check(item > kLastAudioItem, KEST_ERR_OUT_OF_RANGE)
                             .Pointer(out)
                             .Initialised()
                             .Lock())
        return rc;
    return GetItem(call.PathRecord(path), item, static_cast<uint32_t*>(out));
}

KEST_RESULT KEST_SetAudioState(uint32_t path, uint32_t item, void* in) {
    KestCall call;
    if (KEST_RESULT rc =
            call.Path(path).Check(item > kLastAudioItem, KEST_ERR_OUT_OF_RANGE).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    const KEST_RESULT rc = SetItem(p, item, static_cast<uint32_t*>(in));
    if (item == 10 || item == 12 || item == 14 || item == 13)
        kest_spdif_output_format_check(p);
    return rc;
}

uint32_t KEST_EXT_GetAudioState(uint32_t item, void* out) {
    const int32_t p = ExternalPath();
    if (p < 0 || !out)
        return 0;
    auto* word = static_cast<uint32_t*>(out);
    if (item == 0)
        return KEST_GetAudioState(p, 10, word) == KEST_SUCCESS;
    if (item == 1) {
        uint32_t type = 0;
        if (KEST_GetAudioState(p, 13, &type) != KEST_SUCCESS)
            return 0;
        *word = KEST_MapAudioFromKEST(type);
        return 1;
    }
    return 0;
}

uint32_t KEST_EXT_SetAudioState(uint32_t item, void* in) {
    const int32_t p = ExternalPath();
    if (p < 0 || !in)
        return 0;
    auto* word = static_cast<uint32_t*>(in);
    if (item == 0)
        return KEST_SetAudioState(p, 10, word) == KEST_SUCCESS;
    if (item == 1) {
        uint32_t type = KEST_MapAudioToKEST(*word);
        std::printf("        KEST_MapAudioToKEST got %ld, returned %d\n", static_cast<long>(*word),
                    static_cast<int>(type));
        return KEST_SetAudioState(p, 13, &type) == KEST_SUCCESS;
    }
    return 0;
}

KEST_RESULT KEST_MuteAudio(uint32_t path, uint32_t outputs, uint32_t flags, uint32_t mute) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path)
                             .Initialised()
                             .Check(outputs & ~KEST_DEST_AUDIO_MASK, KEST_ERR_OUT_OF_RANGE)
                             .Lock())
        return rc;
    KEST_CONTEXT* block = call.Block();
    KEST_PATH* p = call.PathRecord(path);
    if (!(flags & 0x4) && !mute && block->sysItem7 && p->monitoredAudioState != 2 &&
        p->monitoredVideoState != 2)
        return KEST_ERR_FAILURE; // no unmute without signal
    if (outputs & ~p->destinationMask)
        return KEST_ERR_DESTINATION_INACTIVE;
    if (MuteAudioStandby)
        return KEST_SUCCESS;
    if (flags & 0x1) {
        switch (p->info.inputType) {
        case RUQ_INPUT_TYPE_NONE:
        case 12:
            break;
        case RUQ_INPUT_TYPE_DIGITAL_RF1:
        case RUQ_INPUT_TYPE_RF:
            if (mute) {
                aal::Action(kRfAdcMute, mute);
                aal::Action(AAL_ACTION_ADC_MUTE, mute);
            } else {
                aal::Action(p->info.analogVideo ? kRfAdcMute : AAL_ACTION_ADC_MUTE, mute);
            }
            break;
        case RUQ_INPUT_TYPE_HDMI:
            aal::Action(AAL_ACTION_ADC_MUTE, mute);
            aal::Action(kAadcMute, mute);
            break;
        case RUQ_INPUT_TYPE_USB:
        case 10:
        case RUQ_INPUT_TYPE_EXTERNAL:
            aal::Action(AAL_ACTION_ADC_MUTE, mute);
            break;
        default:
            if (p->info.inputType < 14)
                aal::Action(kAadcMute, mute);
            break;
        }
    }
    KEST_RESULT rc = KEST_SUCCESS;
    if (flags & 0xE) {
        const uint32_t order[] = {KEST_DEST_SPEAKERS, KEST_DEST_LINEOUT, KEST_DEST_HEADPHONE, KEST_DEST_SPDIF,
                                  KEST_DEST_ARC};
        for (uint32_t bit : order)
            if (outputs & bit)
                rc = aal::Action(kOutputMute, bit, (flags & 0xC) ? 1 : 0, mute);
    }
    if (RUQ_MuteAudio)
        RUQ_MuteAudio(path, outputs, flags, mute);
    return rc;
}

KEST_RESULT KEST_SetMuteStandby(uint32_t flag) {
    MuteAudioStandby = flag;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_UpdateAudioType(uint32_t path, int32_t audioType) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    p->info.input.channel.audioType = audioType;
    if (!HasAudioOutputs(p) || !IsRf(p->info.inputType))
        return KEST_ERR_NOT_HANDLED;
    const uint32_t compressed = Compressed(p);
    if (compressed != static_cast<uint32_t>(p->info.compressedSpdif)) {
        bSpdifFormatChange = 1;
        ReconnectAudio(p);
        kest_spdif_output_format_check(p);
    }
    return KEST_SUCCESS;
}

KEST_RESULT KEST_Playback_Beep(void) {
    KestCall call;
    if (call.Initialised().Lock())
        return KEST_SUCCESS;
    KEST_PATH* p = call.PathRecord(KEST_MAIN_PATH);
    if (p->info.inputType == RUQ_INPUT_TYPE_HDMI &&
        (p->monitoredAudioState == 2 || p->monitoredVideoState == 2)) {
        KEST_AUDIO_STREAM_STATUS scratch{};
        aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &scratch);
    }
    return KEST_SUCCESS;
}

} // extern "C"
