// AudioOutput (DAC, I2S, S/PDIF, audio return channel): no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAudioOutputSpeakers = nullptr, hAudioOutputSubwoofer = nullptr, hAudioOutputLineout = nullptr, hAudioOutputHeadphone = nullptr, hAudioOutputSpdif = nullptr, hAudioOutputARC = nullptr;
}

AAL_STUB_COMPONENT(audio_out, 0x05, {"OUTPUT_SPEAKERS", &hAudioOutputSpeakers, false}, {"OUTPUT_SUBW", &hAudioOutputSubwoofer, false}, {"OUTPUT_LINEOUT", &hAudioOutputLineout, false}, {"OUTPUT_HEADPHONE", &hAudioOutputHeadphone, false}, {"OUTPUT_SPDIF", &hAudioOutputSpdif, false}, {"OUTPUT_ARC", &hAudioOutputARC, false});
