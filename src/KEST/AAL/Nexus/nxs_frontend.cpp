// Frontend: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hFe = nullptr, hFe1 = nullptr;
}

AAL_STUB_COMPONENT(fe, 0x01, {"FE", &hFe, false}, {"FE1", &hFe1, false});
