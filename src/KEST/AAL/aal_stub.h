// The default component record the driver components start from.
#pragma once

#include <cstddef>

#include "src/KEST/AAL/aal.h"

// A component record whose every entry succeeds and whose instance names answer nothing
// (null entries given here take that default); components fill in the entries they drive.
AAL_COMPONENT aal_stub_component(uintptr_t id, AAL_HANDLE (*gethandle)(const char*),
                                 KEST_RESULT (*open)(AAL_COMPONENT*), KEST_RESULT (*close)(AAL_COMPONENT*));
