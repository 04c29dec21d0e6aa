// AudysseyAbx: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hABX = nullptr;
}

AAL_STUB_COMPONENT(abx, 0x1B, {"ABX", &hABX, false});
