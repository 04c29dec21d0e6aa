// VideoWindow: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hWindow0 = nullptr, hWindow1 = nullptr, hWindow2 = nullptr;
}

AAL_STUB_COMPONENT(window, 0x06, {"WINDOW0", &hWindow0, false}, {"WINDOW1", &hWindow1, false}, {"WINDOW2", &hWindow2, false});
