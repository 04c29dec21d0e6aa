// ProLogic2: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hPL2 = nullptr;
}

AAL_STUB_COMPONENT(pl2, 0x1C, {"PL2", &hPL2, false});
