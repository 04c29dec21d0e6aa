// Display, PanelOutput and Pwm: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hDisp = nullptr, hDisp1 = nullptr, hPwm = nullptr;
}

AAL_STUB_COMPONENT(disp, 0x07, {"DISP", &hDisp, false}, {"DISP1", &hDisp1, false});
