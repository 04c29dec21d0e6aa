// Message: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

AAL_STUB_COMPONENT_NO_INSTANCES(message, 0x09);
