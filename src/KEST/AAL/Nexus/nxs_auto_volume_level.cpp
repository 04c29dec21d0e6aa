// AutoVolumeLevel: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAutoLevel = nullptr;
}

AAL_STUB_COMPONENT(autolevel, 0x17, {"AUTOLEVEL", &hAutoLevel, false});
