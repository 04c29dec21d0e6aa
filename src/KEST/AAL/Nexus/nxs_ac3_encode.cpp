// Ac3Encode: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAc3enc = nullptr;
}

AAL_STUB_COMPONENT(ac3enc, 0x1D, {"AC3_ENC", &hAc3enc, false});
