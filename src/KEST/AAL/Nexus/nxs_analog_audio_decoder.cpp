// AnalogAudioDecoder: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAadc = nullptr;
}

AAL_STUB_COMPONENT(aadc, 0x10, {"AADC", &hAadc, false});
