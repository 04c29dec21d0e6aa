// 2D graphics: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hGraphics2d = nullptr;
}

AAL_STUB_COMPONENT(graphics2d, 0x15, {"GFX2D", &hGraphics2d, false});
