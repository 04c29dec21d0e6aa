// The TV-service command thread: the service manager's command callback queues copies of its
// commands; command_task serves them, talks to the middleware and the resource manager, and
// posts the rest to the GUI thread as GUI-internal events.
#pragma once

#include <cstdint>

namespace qmv {

// Registered with the service manager; the posting result (0 when queued).
int tvCommandCallback(int32_t client, int32_t command, const void* data, uint32_t size);

// Thread entry; ends after the terminate command.
void* command_task(void* argument);

// The command queue of a power-on cycle (50 messages): made before the callback is registered,
// taken away after the thread ended. Commands that arrive once it is being taken away are
// refused (their copy freed); those still queued are freed with it.
bool OpenCommandQueue();
void CloseCommandQueue();

} // namespace qmv
