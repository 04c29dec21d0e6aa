// State the runtime's own files share; not for use outside kit/runtime.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/runtime/jqobject.h"

namespace jq_internal {

// Head of the object list (newest first).
XObject*& Objects();
// Collector step: drops auto-object entries whose object is set and not marked in the cycle.
void DisposeAutoObjects(uint32_t cycle);
// Collector stress mode: called after each object creation and at the end of each signal pass.
// Constructors under way: the stress checks wait until the outermost one is done, as the
// collector never runs while an object is half built.
void BeginConstruction();
void EndConstruction();
void StressAfterCreation();
void StressAfterSignals();
// A new object or heap string of bytes was made: it counts towards the loop's next collection.
void NoteCreation(size_t bytes);

} // namespace jq_internal
