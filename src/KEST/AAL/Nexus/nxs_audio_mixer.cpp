// AudioMixer: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hMixer = nullptr;
}

AAL_STUB_COMPONENT(mixer, 0x21, {"MIXER", &hMixer, false});
