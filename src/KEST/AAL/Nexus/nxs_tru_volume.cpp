// TruVolume: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hTruVolume = nullptr;
}

AAL_STUB_COMPONENT(tru_volume, 0x1E, {"TRU_VOLUME", &hTruVolume, false});
