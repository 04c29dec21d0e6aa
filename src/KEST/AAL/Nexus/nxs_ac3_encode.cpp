// AC-3 encoder: encodes the speaker decoder's multichannel sound. Its record is kept out of
// the component table, so the framework never opens it.
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Null while the encoder is closed; enc_open and enc_close are what set it here.
AAL_HANDLE hAc3enc = nullptr;
}

namespace {

constexpr uint32_t kSetEnable = 0;

NEXUS_Ac3EncodeHandle Enc() {
    return static_cast<NEXUS_Ac3EncodeHandle>(hAc3enc);
}

// A matching name still gives null until enc_open has succeeded.
AAL_HANDLE enc_gethandle(const char* name) {
    return nxs::Answers(name, "AC3_ENC") ? hAc3enc : nullptr;
}

// A failed open leaves the handle null, so a later enc_close has nothing to do.
KEST_RESULT enc_open(AAL_COMPONENT*) {
    hAc3enc = NEXUS_Ac3Encode_Open(0, nullptr);
    return hAc3enc ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT enc_close(AAL_COMPONENT*) {
    if (!hAc3enc)
        return KEST_SUCCESS;
    // The connector belongs to the encoder, so it is shut down while the handle is still open.
    // Clearing the handle afterwards makes a second close harmless.
    NEXUS_AudioInput_Shutdown(NEXUS_Ac3Encode_GetConnector(Enc()));
    NEXUS_Ac3Encode_Close(Enc());
    hAc3enc = nullptr;
    return KEST_SUCCESS;
}

// Only the speaker decoder feeds the encoder.
NEXUS_AudioInput SpeakerMultichannel(AAL_HANDLE hSource) {
    // The null test comes first because hAdcSPK may be null too, and a missing source would then
    // match it.
    if (!hSource || hSource != hAdcSPK)
        return nullptr;
    return NEXUS_AudioDecoder_GetConnector(static_cast<NEXUS_AudioDecoderHandle>(hSource),
                                           NEXUS_AudioDecoderConnectorType_eMultichannel);
}

// The encoder is taken from the sink argument, not from hAc3enc.
KEST_RESULT enc_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void*) {
    NEXUS_AudioInput Input = SpeakerMultichannel(hSource);
    NXS_JOIN_STAGE(NEXUS_Ac3Encode_AddInput((NEXUS_Ac3EncodeHandle)sink, Input));
}

// Looks up the same connector that enc_connect added, so hAdcSPK must still hold the source's
// handle at this point.
KEST_RESULT enc_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void*) {
    NEXUS_AudioInput Input = SpeakerMultichannel(hSource);
    NXS_JOIN_STAGE(NEXUS_Ac3Encode_RemoveInput((NEXUS_Ac3EncodeHandle)sink, Input));
}

// Needs an open encoder for the enable action, where a nonzero w[0] switches it on. Other actions
// succeed without reading w.
KEST_RESULT enc_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (nxs::ActionNumber(code) != kSetEnable)
        return KEST_SUCCESS;
    NEXUS_Ac3EncodeHandle encoder = Enc();
    NEXUS_Ac3EncodeSettings encodeSettings;
    // The current settings are read first so that only enabled changes.
    NEXUS_Ac3Encode_GetSettings(encoder, &encodeSettings);
    encodeSettings.enabled = w[0] != 0;
    return AAL_DRIVER_CALL(NEXUS_Ac3Encode_SetSettings(encoder, &encodeSettings));
}

} // namespace

AAL_COMPONENT component_ac3enc = {
    0,          AAL_COMPONENT_AC3ENC, enc_gethandle, nxs::NoOp,      nxs::NoOp,     enc_open,   enc_close,
    nxs::NoRun, nxs::NoRun,           enc_connect,   enc_disconnect, nxs::NoConfig, enc_action,
};
