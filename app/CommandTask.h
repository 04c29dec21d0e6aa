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

// Frees every message still in the command queue (after the thread ended).
void DrainCommandQueue();
// Size of one command-queue message in 32-bit words (a pointer to an EventMessage).
uint32_t CommandQueueWords();

} // namespace qmv
