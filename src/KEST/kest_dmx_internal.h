// Internals of the demultiplexer shared by its files, its tests and its fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <pthread.h>

#include "os/NoltCore.h"
#include "src/KEST/kest_dmx.h"

namespace dmx {

constexpr uint32_t kHandleTag = 7;
constexpr uint8_t kNoSection = DMX_NUM_SECTION_FILTERS;
constexpr uint8_t kNoTid = DMX_NUM_TID_FILTERS;

// One notification in an instance's section queue: the section filter's context word and
// its driver message handle. {kEndContext, 0} ends the task.
struct SectionMessage {
    uintptr_t context;
    uintptr_t message;
    uintptr_t spare[3];
};
constexpr uintptr_t kEndContext = 0xDEAD;
constexpr uint32_t kSectionMessageWords = sizeof(SectionMessage) / 4;

struct PidFilter {
    bool inUse = false;
    bool stopped = true;
    uint8_t kind = 0; // 1 made by DMX_CreatePidFilter, 0 shared by section filters
    uint8_t serial = 0;
    uint16_t pid = KEST_NO_PID;
    uint32_t users = 0;
    uintptr_t channel = 0; // driver PID channel while running
};

struct SectionFilter {
    bool inUse = false;
    bool stopped = true;
    uint8_t tableId = 0;
    uint8_t tag = 0; // raised at every stop; it never goes back, so old notices stay stale
    uintptr_t message = 0;
    uint8_t mask[DMX_FILTER_BYTES] = {}, value[DMX_FILTER_BYTES] = {}, exclusion[DMX_FILTER_BYTES] = {};
    DMX_TID_OPTIONS options{};
    uint8_t pidIndex = 0;
    uint8_t prev = kNoSection, next = kNoSection;
    uint8_t tidIndex = kNoTid;
    uint32_t users = 0;
};

struct TidFilter {
    bool inUse = false;
    bool stopped = true;
    uint32_t generation = 0;
    uint32_t serial = 0; // raised at every open; part of the caller's handle
    uint8_t mask[DMX_FILTER_BYTES] = {}, value[DMX_FILTER_BYTES] = {}, exclusion[DMX_FILTER_BYTES] = {};
    uint8_t sectionIndex = kNoSection;
    uint8_t prev = kNoTid, next = kNoTid;
    DMX_SECTION_CALLBACK callback = nullptr;
    uintptr_t user = 0;
};

struct Bank {
    uint32_t index = 0;
    uint32_t pipe = 0;
    PidFilter pid[DMX_NUM_PID_FILTERS];
    SectionFilter section[DMX_NUM_SECTION_FILTERS];
    TidFilter tid[DMX_NUM_TID_FILTERS];
};

struct Instance {
    uint32_t state = 0; // 0 free, 1 initialised
    uint32_t multiOpen = 0;
    uint32_t references = 0;
    uint32_t handle = 0;
    uint32_t banks = 0;
    bool withTasks = false;
    uint32_t queueDepth = 0;
    NoltCore_QueueHandle queue = nullptr;
    NoltCore_ThreadHandle task = nullptr;
    Bank bank[DMX_NUM_BANKS];
};

} // namespace dmx

struct DMX_SERVICE {
    dmx::Instance instance[DMX_NUM_INSTANCES];
    uint32_t pipe[2];
};

extern "C" DMX_SERVICE* gpDMX;

namespace dmx {

// The instance lock; it lives for the whole process, so a caller may wait on it while the
// service block comes and goes.
pthread_mutex_t* InstanceLock(uint32_t instance);

// The context word of a section filter, handed to the driver with its data-ready callback.
uintptr_t ContextWord(uint32_t instance, uint32_t bank, uint32_t section, uint8_t tag);

// Reads every section the driver holds for the notification and hands each to the matching
// table-id filters' callbacks, with the instance lock released around each call. No thread
// of its own: the section task runs it, and so can a test. `buffer` holds
// AAL_MESSAGE_SECTION_MAX bytes. Returns the number of callbacks made.
size_t ProcessSectionMessage(uint32_t instance, const SectionMessage& message, uint8_t* buffer);

// The section task of an instance with tasks.
void* SectionTask(void* instance);

// Compare of a section's first 16 bytes with a table-id filter (4 words each).
bool SectionMatches(const uint8_t* section, size_t length, const uint8_t* mask, const uint8_t* value,
                    const uint8_t* exclusion);

} // namespace dmx
