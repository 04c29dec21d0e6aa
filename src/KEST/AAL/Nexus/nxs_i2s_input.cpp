// I2sInput: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hI2SI = nullptr;
}

AAL_STUB_COMPONENT(i2si, 0x23, {"I2SI", &hI2SI, false});
