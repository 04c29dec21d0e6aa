// AudysseyAdv: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hADV = nullptr;
}

AAL_STUB_COMPONENT(adv, 0x1A, {"ADV", &hADV, false});
