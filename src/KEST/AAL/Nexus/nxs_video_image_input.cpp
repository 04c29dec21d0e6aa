// VideoImageInput and Surface: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hImage = nullptr;
}

AAL_STUB_COMPONENT(image, 0x22, {"IMAGE", &hImage, false});
