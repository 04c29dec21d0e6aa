// AnalogVideoDecoder: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAvdc = nullptr;
}

AAL_STUB_COMPONENT(avdc, 0x0F, {"AVDC", &hAvdc, false});
