// Fixed-size message queues: a ring of depth + 1 slots (one always free) under a kernel-interface
// mutex, and an event that wakes waiters. The ring is its own block so that a resize can free it.
#include "os/NoltCore.h"

#include <climits>
#include <cstring>
#include <new>

#include "os/memory.h"

struct NoltCore_QueueObj {
    uint32_t id = 0;
    uint32_t ringSize = 0;
    uint32_t messageSize = 0;
    uint32_t readOffset = 0;
    uint32_t writeOffset = 0;
    BKNI_MutexHandle lock = nullptr;
    BKNI_EventHandle event = nullptr;
    uint8_t* ring = nullptr;
};

namespace {

// The ring's byte count, or 0 when the shape is unusable: no message words, or more than the
// 32-bit ring size can count.
uint32_t RingSize(uint32_t depth, uint32_t messageWords) {
    const uint64_t bytes = (uint64_t{depth} + 1) * messageWords * 4;
    return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}

uint32_t Advance(const NoltCore_QueueObj& q, uint32_t offset) {
    offset += q.messageSize;
    return offset == q.ringSize ? 0 : offset;
}

int EventTimeout(uint32_t timeoutMs) {
    if (timeoutMs == NOLTCORE_WAIT_FOREVER)
        return BKNI_INFINITE;
    return timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
}

void DestroyQueue(NoltCore_QueueObj* q) {
    if (q->event)
        BKNI_DestroyEvent(q->event);
    if (q->lock)
        BKNI_DestroyMutex(q->lock);
    noltcore::Free(q->ring);
    q->~NoltCore_QueueObj();
    noltcore::Free(q);
}

} // namespace

extern "C" {

NoltCore_QueueHandle NoltCore_QueueCreate(uint32_t id, uint32_t depth, uint32_t messageWords) {
    const uint32_t ringSize = RingSize(depth, messageWords);
    if (ringSize == 0)
        return nullptr;
    void* mem = noltcore::Alloc(sizeof(NoltCore_QueueObj));
    if (!mem)
        return nullptr;
    auto* q = new (mem) NoltCore_QueueObj;
    q->id = id;
    q->ringSize = ringSize;
    q->messageSize = messageWords * 4;
    q->ring = static_cast<uint8_t*>(noltcore::Alloc(ringSize));
    if (!q->ring || BKNI_CreateMutex(&q->lock) != BERR_SUCCESS ||
        BKNI_CreateEvent(&q->event) != BERR_SUCCESS) {
        DestroyQueue(q);
        return nullptr;
    }
    return q;
}

int NoltCore_QueuePost(NoltCore_QueueHandle queue, const void* message) {
    if (!queue)
        return NOLTCORE_FAILURE;
    if (!message)
        return NOLTCORE_INVALID_PARAMETER;
    BKNI_AcquireMutex(queue->lock);
    const uint32_t freeBytes = queue->writeOffset < queue->readOffset
                                   ? queue->readOffset - queue->writeOffset
                                   : queue->ringSize - (queue->writeOffset - queue->readOffset);
    if (freeBytes < 2 * queue->messageSize) {
        BKNI_ReleaseMutex(queue->lock);
        return NOLTCORE_FAILURE;
    }
    std::memcpy(queue->ring + queue->writeOffset, message, queue->messageSize);
    queue->writeOffset = Advance(*queue, queue->writeOffset);
    BKNI_SetEvent(queue->event);
    BKNI_ReleaseMutex(queue->lock);
    return NOLTCORE_SUCCESS;
}

int NoltCore_QueueWait(NoltCore_QueueHandle queue, void* message, uint32_t timeoutMs) {
    if (!queue)
        return NOLTCORE_FAILURE;
    if (!message)
        return NOLTCORE_INVALID_PARAMETER;
    int result = NOLTCORE_SUCCESS;
    for (;;) {
        BKNI_AcquireMutex(queue->lock);
        if (queue->readOffset != queue->writeOffset)
            break;
        BKNI_ReleaseMutex(queue->lock);
        if (result != NOLTCORE_SUCCESS)
            return result;
        // Another waiter may take the message first; then this one waits a full time-out again.
        result = BKNI_WaitForEvent(queue->event, EventTimeout(timeoutMs));
    }
    // A message that came after the event wait gave up stays for the next wait.
    if (result == NOLTCORE_SUCCESS) {
        std::memcpy(message, queue->ring + queue->readOffset, queue->messageSize);
        queue->readOffset = Advance(*queue, queue->readOffset);
        BKNI_ResetEvent(queue->event);
    }
    BKNI_ReleaseMutex(queue->lock);
    return result;
}

int NoltCore_QueueReset(NoltCore_QueueHandle queue) {
    if (!queue)
        return NOLTCORE_FAILURE;
    BKNI_AcquireMutex(queue->lock);
    queue->readOffset = queue->writeOffset = 0;
    BKNI_ResetEvent(queue->event);
    BKNI_ReleaseMutex(queue->lock);
    return NOLTCORE_SUCCESS;
}

int NoltCore_QueueResize(NoltCore_QueueHandle queue, uint32_t depth, uint32_t messageWords,
                         NoltCore_QueueDropFn /*never called*/) {
    if (!queue)
        return NOLTCORE_FAILURE;
    const uint32_t ringSize = RingSize(depth, messageWords);
    auto* ring = ringSize ? static_cast<uint8_t*>(noltcore::Alloc(ringSize)) : nullptr;
    if (!ring)
        return NOLTCORE_FAILURE; // the queue keeps its ring and messages
    BKNI_AcquireMutex(queue->lock);
    uint8_t* old = queue->ring;
    queue->ring = ring;
    queue->ringSize = ringSize;
    queue->messageSize = messageWords * 4;
    queue->readOffset = queue->writeOffset = 0;
    BKNI_ResetEvent(queue->event);
    BKNI_ReleaseMutex(queue->lock);
    noltcore::Free(old);
    return NOLTCORE_SUCCESS;
}

int NoltCore_QueueDelete(NoltCore_QueueHandle queue) {
    if (!queue)
        return NOLTCORE_FAILURE;
    // The lock is released before the block that names it is freed.
    BKNI_MutexHandle lock = queue->lock;
    BKNI_AcquireMutex(lock);
    BKNI_DestroyEvent(queue->event);
    queue->event = nullptr;
    noltcore::Free(queue->ring);
    queue->ring = nullptr;
    BKNI_ReleaseMutex(lock);
    queue->lock = nullptr;
    BKNI_DestroyMutex(lock);
    DestroyQueue(queue);
    return NOLTCORE_SUCCESS;
}

} // extern "C"
