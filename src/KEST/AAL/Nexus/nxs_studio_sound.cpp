// StudioSound: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hStudioSound = nullptr;
}

AAL_STUB_COMPONENT(studiosound, 0x19, {"STUDIO", &hStudioSound, false});
