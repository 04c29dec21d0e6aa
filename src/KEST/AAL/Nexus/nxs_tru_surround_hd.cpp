// TruSurroundHd: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hSRS = nullptr;
}

AAL_STUB_COMPONENT(srs, 0x18, {"SRS", &hSRS, false});
