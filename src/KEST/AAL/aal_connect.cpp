#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal_internal.h"

extern "C" {
uint32_t AudioPostProcessing_Path = 0;
uint32_t HdmiInputPort = 0;
uint32_t bADCDelay = 0;
}

namespace {

bool gSpeakerDecoderJoined = false; // the speaker decoder was on the chain being connected
int gSpeakerDecoderConnects = 0;    // consecutive audio connects that joined it

constexpr int32_t kPropertyHdmiAudio = 41;

bool IsSpeakerDecoder(const char* name) { return name && strcasecmp(name, "ADC_SPK") == 0; }

struct Tables {
    const char* const* path = nullptr;
    const char* const* list = nullptr;
};

// The video tables of an input type; `pip` picks the PIP window's form. Null path: unsupported.
Tables VideoTables(const KEST_PATH* path, bool pip, bool swapping) {
    const KEST_PATH_INFO& info = path->info;
    const bool pvr = !swapping && path->pvr;
    switch (info.inputType) {
    case RUQ_INPUT_TYPE_DIGITAL_RF1:
        if (pvr)
            return {video_digitalRF1_pvr, video_digitalRF1_pvr_list};
        return pip ? Tables{video_digitalRF1_pip, video_digitalRF1_pip_list}
                   : Tables{video_digitalRF1, video_digitalRF1_list};
    case RUQ_INPUT_TYPE_RF:
        if (!info.analogVideo) {
            if (pvr)
                return {video_digitalRF_pvr, video_digitalRF_pvr_list};
            return pip ? Tables{video_digitalRF_pip, video_digitalRF_pip_list}
                       : Tables{video_digitalRF, video_digitalRF_list};
        }
        if (!bExternalAnalogDemod)
            return pip ? Tables{video_analogRF_pip, video_analogRF_pip_list}
                       : Tables{video_analogRF, video_analogRF_list};
        [[fallthrough]];
    case RUQ_INPUT_TYPE_AV_COMPOSITE:
    case RUQ_INPUT_TYPE_SVIDEO:
    case RUQ_INPUT_TYPE_COMPONENT:
    case RUQ_INPUT_TYPE_VGA:
        return pip ? Tables{video_analog_pip, video_analog_pip_list} : Tables{video_analog, video_analog_list};
    case RUQ_INPUT_TYPE_HDMI:
        return pip ? Tables{video_hdmi_pip, video_hdmi_pip_list} : Tables{video_hdmi, video_hdmi_list};
    case RUQ_INPUT_TYPE_USB:
        if (swapping)
            return {};
        return {video_usb, video_usb_list};
    case RUQ_INPUT_TYPE_EXTERNAL:
        if (swapping)
            return {};
        return {video_ext, video_ext_list};
    case RUQ_INPUT_TYPE_PATTERN:
        if (swapping)
            return {};
        return {pg_analog, pg_analog_list};
    default:
        return {};
    }
}

bool DigitalHdmiAudio(KEST_PATH* path) {
    int32_t property = 0;
    TUZK_GetPathProperty(path, kPropertyHdmiAudio, &property, 1);
    if (path->info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO])
        return property == 1;
    return property != 2;
}

Tables AudioTables(KEST_PATH* path) {
    const KEST_PATH_INFO& info = path->info;
    const bool pp = AudioPostProcessing_Path == 1;
    switch (info.inputType) {
    case RUQ_INPUT_TYPE_DIGITAL_RF1:
        return {audio_digitalRF1_PCM, audio_digitalRF1_PCM_list};
    case RUQ_INPUT_TYPE_RF:
        if (info.analogVideo) {
            const char* const* table =
                pp ? (bExternalAnalogDemod ? audio_analogRF_SIF_pp_lineout : audio_analogRF_pp_lineout)
                   : (bExternalAnalogDemod ? audio_analogRF_SIF : audio_analogRF);
            return {table, audio_analogRF_list};
        }
        return {pp ? audio_digitalRF_PCM_pp_lineout : audio_digitalRF_PCM, audio_digitalRF_PCM_list};
    case RUQ_INPUT_TYPE_HDMI:
        if (DigitalHdmiAudio(path)) {
            if (info.compressedSpdif)
                return {pp ? audio_HDMI_AC3_to_SPDIFAC3_pp_lineout : audio_HDMI_AC3_to_SPDIFAC3,
                        audio_HDMI_AC3_to_SPDIFAC3_list};
            return {pp ? audio_HDMI_PCM_pp_lineout : audio_HDMI_PCM, audio_HDMI_PCM_list};
        }
        [[fallthrough]];
    case RUQ_INPUT_TYPE_AV_COMPOSITE:
    case RUQ_INPUT_TYPE_SVIDEO:
    case RUQ_INPUT_TYPE_COMPONENT:
    case RUQ_INPUT_TYPE_VGA:
        return {pp ? audio_analog_pp_lineout : audio_analog, audio_analog_list};
    case RUQ_INPUT_TYPE_USB:
        return {audio_mp3, audio_mp3_list};
    case RUQ_INPUT_TYPE_EXTERNAL:
        return info.compressedSpdif ? Tables{audio_ext_AC3, audio_ext_AC3_list}
                                    : Tables{audio_ext_PCM, audio_ext_PCM_list};
    case RUQ_INPUT_TYPE_PATTERN:
        return {audio_null, audio_null_list};
    default:
        return {};
    }
}

KEST_RESULT ConnectVideo(KEST_PATH* path) {
    const uint32_t mask = path->destinationMask;
    if (path->info.firstConfig && (mask & KEST_DEST_VIDEO_MASK) == KEST_DEST_MAIN) {
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_FE_SET_FREQUENCY, path, 0, KOVA_RF_MODULATION_NONE)) {
            AAL_PRINT_FAILED("aal_action(AAL_ACTION_FE_SET_FREQUENCY, path, 0, KOVA_RF_MODULATION_NONE)", rc);
            return rc;
        }
    }
    if ((mask & (KEST_DEST_MAIN | KEST_DEST_PIP)) == (KEST_DEST_MAIN | KEST_DEST_PIP))
        return KEST_ERR_UNSUPPORTED;
    if (path->info.inputType == RUQ_INPUT_TYPE_HDMI)
        HdmiInputPort = path->info.sourceId == 15 ? 0 : path->info.sourceId == 16 ? 1 : 2;
    const Tables t = VideoTables(path, (mask & KEST_DEST_PIP) != 0, false);
    if (!t.path)
        return KEST_ERR_UNSUPPORTED;
    path->aal_video_path = t.path;
    path->aal_video_list = t.list;
    if (KEST_RESULT rc = aal::WalkChains(path->aal_video_path, &path->info, true)) {
        AAL_PRINT_FAILED("connect_aal_path(path->aal_video_path, (void *)input_info)", rc);
        return rc;
    }
    return KEST_SUCCESS;
}

KEST_RESULT ConnectAudio(KEST_PATH* path) {
    const Tables t = AudioTables(path);
    if (!t.path)
        return KEST_ERR_UNSUPPORTED;
    gSpeakerDecoderJoined = false;
    path->aal_audio_path = t.path;
    path->aal_audio_list = t.list;
    if (KEST_RESULT rc = aal::WalkChains(path->aal_audio_path, &path->info, true)) {
        AAL_PRINT_FAILED("connect_aal_path(path->aal_audio_path, (void *)input_info)", rc);
        return rc;
    }
    if (gSpeakerDecoderJoined) {
        if (++gSpeakerDecoderConnects >= 2)
            bADCDelay = 1;
    } else {
        gSpeakerDecoderConnects = 0;
    }
    return KEST_SUCCESS;
}

bool IsMixerSource(const char* name) {
    static const char* const kDecoders[] = {"RF_ADC", "AADC", "ADC_SPK", "I2SI", "ADC_SPDIF", "AUDIO_PLAYBACK"};
    for (const char* d : kDecoders)
        if (std::strcmp(name, d) == 0)
            return true;
    return false;
}

} // namespace

namespace aal {

void ResetConnectCount() {
    gSpeakerDecoderJoined = false;
    gSpeakerDecoderConnects = 0;
}

KEST_RESULT WalkChains(const char* const* table, void* info, bool connect) {
    const char* pending = nullptr;
    for (const char* const* e = table; e && !IsEnd(*e); ++e) {
        const char* entry = *e;
        if (IsNone(entry))
            continue;
        if (!pending || IsSeparator(pending) || IsSeparator(entry)) {
            pending = entry;
            continue;
        }
        AAL_HANDLE hSink = nullptr, hSource = nullptr;
        AAL_COMPONENT *sink = nullptr, *source = nullptr;
        KEST_RESULT rc = get_acl_handle_by_name(entry, &hSink, &sink);
        if (!rc)
            rc = get_acl_handle_by_name(pending, &hSource, &source);
        if (!rc) {
            auto join = connect ? sink->connect : sink->disconnect;
            rc = join ? join(source, hSource, sink, hSink, info) : KEST_SUCCESS;
        }
        if (rc) {
            AAL_PRINT_FAILED(connect ? "connect_source_sink(source, *aal_path, info)"
                                     : "disconnect_source_sink(source, *aal_path, info)",
                             rc);
            return rc;
        }
        if (connect && (IsSpeakerDecoder(entry) || IsSpeakerDecoder(pending)))
            gSpeakerDecoderJoined = true;
        pending = entry;
    }
    return KEST_SUCCESS;
}

} // namespace aal

extern "C" {

KEST_RESULT aal_source_connect(KEST_PATH* path, uint32_t opType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (opType & KEST_OP_VIDEO)
        if (KEST_RESULT rc = ConnectVideo(path))
            return rc;
    if (opType & KEST_OP_AUDIO)
        if (KEST_RESULT rc = ConnectAudio(path))
            return rc;
    return KEST_SUCCESS;
}

KEST_RESULT aal_source_disconnect(KEST_PATH* path, uint32_t opType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (opType & KEST_OP_VIDEO) {
        if (KEST_RESULT rc = aal::WalkChains(path->aal_video_path, &path->info, false)) {
            AAL_PRINT_FAILED("disconnect_aal_path(path->aal_video_path, (void *)input_info)", rc);
            return rc;
        }
    }
    if (opType & KEST_OP_AUDIO) {
        if (KEST_RESULT rc = aal::WalkChains(path->aal_audio_path, &path->info, false)) {
            AAL_PRINT_FAILED("disconnect_aal_path(path->aal_audio_path, (void *)input_info)", rc);
            return rc;
        }
        bool speaker = false;
        for (const char* const* e = path->aal_audio_path; e && !aal::IsEnd(*e); ++e)
            speaker = speaker || IsSpeakerDecoder(*e);
        if (speaker)
            aal::Action(AAL_ACTION_ADC_SHUTDOWN_CONNECTORS, 1);
    }
    return KEST_SUCCESS;
}

KEST_RESULT aal_source_swap(KEST_PATH* mainPath, KEST_PATH* pipPath) {
    KEST_PATH* paths[2] = {mainPath, pipPath};
    for (int p = 0; p < 2; ++p) {
        if (!paths[p])
            continue;
        const Tables t = VideoTables(paths[p], p == 1, true);
        if (!t.path) {
            std::printf(p == 0 ? "%s Cannot re-assign source path0, no inputType set... OK if no channels in map, "
                                 "otherwise, pack your bags\n"
                               : "%s Cannot re-assign source path1, no inputType set... OK if no channels in map, "
                                 "otherwise, pack your bags\n",
                        "aal_source_swap");
            continue;
        }
        paths[p]->aal_video_path = t.path;
        paths[p]->aal_video_list = t.list;
    }
    return KEST_SUCCESS;
}

KEST_RESULT aal_mixer_mute(KEST_PATH* path, uint32_t mixerIndex, uint32_t mute) {
    if (!path || !path->aal_audio_path)
        return KEST_SUCCESS;
    const char* const* table = path->aal_audio_path;
    const char* previous = nullptr;
    uint32_t index = 0;
    for (const char* const* e = table; !aal::IsEnd(*e); ++e) {
        if (aal::IsNone(*e))
            continue;
        const bool fed = previous && std::strcmp(previous, "MIXER") == 0;
        previous = *e;
        if (!fed)
            continue;
        if (index++ != mixerIndex)
            continue;
        // Back along this chain to the decoder that feeds the mixer.
        for (const char* const* b = e; b != table;) {
            --b;
            if (!*b || aal::IsSeparator(*b))
                return KEST_SUCCESS;
            if (aal::IsNone(*b) || !IsMixerSource(*b))
                continue;
            AAL_HANDLE decoder = nullptr;
            if (KEST_RESULT rc = get_acl_handle_by_name(*b, &decoder, nullptr)) {
                AAL_PRINT_FAILED("get_acl_handle_by_name(decoder, &handle, &component)", rc);
                return rc;
            }
            aal::Action(AAL_ACTION_MIXER_MUTE_INPUT, decoder, mute);
            return KEST_SUCCESS;
        }
        return KEST_SUCCESS;
    }
    return KEST_SUCCESS;
}

const char* const* get_destination_path(KEST_PATH* path, uint32_t destination, AAL_DEST_INFO* dest_info) {
    const char* const* table = nullptr;
    int slot = 0;
    switch (destination) {
    case KEST_DEST_MAIN: table = video_destination_main; slot = 0; break;
    case KEST_DEST_PIP: table = video_destination_pip; slot = 1; break;
    case KEST_DEST_SECONDARY: table = video_destination_secondary; slot = 2; break;
    case KEST_DEST_SPEAKERS: table = audio_destination; slot = 3; break;
    default: return nullptr;
    }
    if (dest_info) {
        dest_info->destination = destination;
        dest_info->outputConfig = path ? path->outputConfig[slot] : nullptr;
    }
    return table;
}

const char* const* get_destination_list(KEST_PATH* path, uint32_t destination, AAL_DEST_INFO* dest_info) {
    const char* const* table = get_destination_path(path, destination, dest_info);
    if (table == video_destination_main)
        return video_destination_main_list;
    if (table == video_destination_pip)
        return video_destination_pip_list;
    if (table == video_destination_secondary)
        return video_destination_secondary_list;
    if (table == audio_destination)
        return audio_destination_list;
    return nullptr;
}

KEST_RESULT aal_destination_connect(KEST_PATH* path, uint32_t destination) {
    AAL_DEST_INFO dest_info{};
    const char* const* aal_path = get_destination_path(path, destination, &dest_info);
    if (KEST_RESULT rc = aal::WalkChains(aal_path, &dest_info, true)) {
        AAL_PRINT_FAILED("connect_aal_path(aal_path, (void *)&dest_info)", rc);
        return rc;
    }
    return KEST_SUCCESS;
}

KEST_RESULT aal_destination_disconnect(KEST_PATH* path, uint32_t destination) {
    AAL_DEST_INFO dest_info{};
    const char* const* aal_path = get_destination_path(path, destination, &dest_info);
    if (KEST_RESULT rc = aal::WalkChains(aal_path, &dest_info, false)) {
        AAL_PRINT_FAILED("disconnect_aal_path(aal_path, (void *)&dest_info)", rc);
        return rc;
    }
    return KEST_SUCCESS;
}

} // extern "C"
