// Audio mixer: joins the programme sound with the host's sounds.
#include "platform/nexus/nexus_analog_audio.h"
#include "platform/nexus/nexus_audio_playback.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hMixer = nullptr;
}

namespace {

const nxs::StageCalls<NEXUS_AudioMixerHandle> kCalls = {
    NEXUS_AudioMixer_GetConnector,
    NEXUS_AudioMixer_Close,
    NEXUS_AudioMixer_AddInput,
    NEXUS_AudioMixer_RemoveInput,
    "NEXUS_AudioMixer_AddInput((NEXUS_AudioMixerHandle)sink, Input)",
    "NEXUS_AudioMixer_RemoveInput((NEXUS_AudioMixerHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_AudioMixerHandle, hMixer, kCalls>;

constexpr uint32_t kMuteInput = AAL_ACTION_MIXER_MUTE_INPUT & 0x00FFFFFFu;

AAL_HANDLE mixer_gethandle(const char* name) {
    return nxs::Answers(name, "MIXER") ? hMixer : nullptr;
}

KEST_RESULT mixer_open(AAL_COMPONENT*) {
    hMixer = NEXUS_AudioMixer_Open(0, nullptr);
    return hMixer ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Sets the mute flag in the source's own settings.
template <class H, class S>
KEST_RESULT MuteSource(AAL_HANDLE source, bool mute, void (*get)(H, S*), NEXUS_Error (*set)(H, const S*),
                       const char* text) {
    const H handle = static_cast<H>(source);
    S settings;
    get(handle, &settings);
    settings.muted = mute;
    return aal_driver_result(set(handle, &settings), text, __FILE_NAME__, __LINE__);
}

KEST_RESULT mixer_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (nxs::ActionNumber(code) != kMuteInput)
        return KEST_SUCCESS;
    auto* source = reinterpret_cast<AAL_HANDLE>(w[0]);
    const bool mute = w[1] != 0;
    if (!source)
        return KEST_SUCCESS;
    if (source == hAdcSPK || source == hAdcSPDIF)
        return MuteSource(source, mute, NEXUS_AudioDecoder_GetSettings, NEXUS_AudioDecoder_SetSettings,
                          "NEXUS_AudioDecoder_SetSettings(decoder, &decoderSettings)");
    if (source == hRfAdc)
        return MuteSource(source, mute, NEXUS_RfAudioDecoder_GetSettings, NEXUS_RfAudioDecoder_SetSettings,
                          "NEXUS_RfAudioDecoder_SetSettings(decoder, &decoderSettings)");
    if (source == hAadc)
        return MuteSource(source, mute, NEXUS_AnalogAudioDecoder_GetSettings,
                          NEXUS_AnalogAudioDecoder_SetSettings,
                          "NEXUS_AnalogAudioDecoder_SetSettings(decoder, &decoderSettings)");
    if (source == hPlayback || source == hPlaybackHost)
        return MuteSource(source, mute, NEXUS_AudioPlayback_GetSettings, NEXUS_AudioPlayback_SetSettings,
                          "NEXUS_AudioPlayback_SetSettings(playback, &playbackSettings)");
    return KEST_SUCCESS; // not a source the mixer mutes
}

} // namespace

AAL_COMPONENT component_mixer = {
    0,
    AAL_COMPONENT_MIXER,
    mixer_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    mixer_open,
    Ops::Close,
    nxs::NoRun,
    nxs::NoRun,
    Ops::Connect,
    Ops::Disconnect,
    nxs::NoConfig,
    mixer_action,
};
