// AudioCapture: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAudioCapture = nullptr;
}

AAL_STUB_COMPONENT(audio_capture, 0x1F, {"AUDIO_CAPTURE", &hAudioCapture, false});
