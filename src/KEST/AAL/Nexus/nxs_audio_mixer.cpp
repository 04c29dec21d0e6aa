// Audio mixer: joins the programme sound with the host's sounds.
#include "platform/nexus/nexus_audio_playback.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hMixer = nullptr;
}

namespace {

constexpr uint32_t kMuteInput = AAL_ACTION_MIXER_MUTE_INPUT & 0x00FFFFFFu;

NEXUS_AudioMixerHandle Mixer() { return static_cast<NEXUS_AudioMixerHandle>(hMixer); }

AAL_HANDLE mixer_gethandle(const char* name) { return nxs::Answers(name, "MIXER") ? hMixer : nullptr; }

KEST_RESULT mixer_open(AAL_COMPONENT*) {
    hMixer = NEXUS_AudioMixer_Open(0, nullptr);
    return hMixer ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT mixer_close(AAL_COMPONENT*) {
    if (!hMixer)
        return KEST_SUCCESS;
    NEXUS_AudioInput_Shutdown(NEXUS_AudioMixer_GetConnector(Mixer()));
    NEXUS_AudioMixer_Close(Mixer());
    hMixer = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT mixer_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void* info) {
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    NXS_JOIN_STAGE(NEXUS_AudioMixer_AddInput((NEXUS_AudioMixerHandle)sink, Input));
}

KEST_RESULT mixer_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void* info) {
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    NXS_JOIN_STAGE(NEXUS_AudioMixer_RemoveInput((NEXUS_AudioMixerHandle)sink, Input));
}

KEST_RESULT MuteDecoder(AAL_HANDLE source, bool mute) {
    NEXUS_AudioDecoderHandle decoder = static_cast<NEXUS_AudioDecoderHandle>(source);
    NEXUS_AudioDecoderSettings decoderSettings;
    NEXUS_AudioDecoder_GetSettings(decoder, &decoderSettings);
    decoderSettings.muted = mute;
    return AAL_DRIVER_CALL(NEXUS_AudioDecoder_SetSettings(decoder, &decoderSettings));
}

KEST_RESULT MutePlayback(AAL_HANDLE source, bool mute) {
    NEXUS_AudioPlaybackHandle playback = static_cast<NEXUS_AudioPlaybackHandle>(source);
    NEXUS_AudioPlaybackSettings playbackSettings;
    NEXUS_AudioPlayback_GetSettings(playback, &playbackSettings);
    playbackSettings.muted = mute;
    return AAL_DRIVER_CALL(NEXUS_AudioPlayback_SetSettings(playback, &playbackSettings));
}

KEST_RESULT mixer_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (nxs::ActionNumber(code) != kMuteInput)
        return KEST_SUCCESS;
    auto* source = reinterpret_cast<AAL_HANDLE>(w[0]);
    const bool mute = w[1] != 0;
    if (!source)
        return KEST_SUCCESS;
    if (source == hAdcSPK || source == hAdcSPDIF)
        return MuteDecoder(source, mute);
    if (source == hPlayback || source == hPlaybackHost)
        return MutePlayback(source, mute);
    return KEST_SUCCESS; // the analog and RF decoders keep their own mute; anything else is no source
}

} // namespace

AAL_COMPONENT component_mixer = {
    0,          AAL_COMPONENT_MIXER, mixer_gethandle, nxs::NoOp,        nxs::NoOp,     mixer_open,   mixer_close,
    nxs::NoRun, nxs::NoRun,          mixer_connect,   mixer_disconnect, nxs::NoConfig, mixer_action,
};
