// StcChannel and Timebase: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hStc = nullptr;
}

AAL_STUB_COMPONENT(stc, 0x02, {"STC", &hStc, false});
