// HdmiInput: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hHdmiInput0 = nullptr;
}

AAL_STUB_COMPONENT(hdmi_input, 0x0E, {"HDMI_INPUT", &hHdmiInput0, true});
