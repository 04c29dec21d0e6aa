// VideoDecoder: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hVdc = nullptr, hVdc1 = nullptr;
}

AAL_STUB_COMPONENT(vdc, 0x03, {"VDC", &hVdc, false}, {"VDC1", &hVdc1, false});
