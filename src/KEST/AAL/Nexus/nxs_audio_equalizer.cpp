// AudioEqualizer: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hEqualizer = nullptr;
}

AAL_STUB_COMPONENT(equalizer, 0x16, {"EQUALIZER", &hEqualizer, false});
