// InputBand: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hInputBand = nullptr;
}

AAL_STUB_COMPONENT(input_band, 0x12, {"InputBand", &hInputBand, false});
