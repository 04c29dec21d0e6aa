// NoltCore's heap: the kernel interface's allocator, with a seam for tests to make it run dry.
#pragma once

#include <cstddef>

namespace noltcore {

void* Alloc(size_t size);
void Free(void* mem);

// For tests: after skip more allocations succeed, the next one fails (once); -1 disarms.
void FailAllocation(int skip);

} // namespace noltcore
