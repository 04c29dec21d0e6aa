// Record, Playback, Playpump, Recpump, file record and play: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

AAL_STUB_COMPONENT_NO_INSTANCES(record, 0x24);
