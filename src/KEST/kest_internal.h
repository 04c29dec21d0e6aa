// Internals of the source manager shared by its files.
#pragma once

#include <cstdint>

#include "src/KEST/kest.h"

extern "C" {

// ---- Source-change state machine.
extern const int32_t kestFinalStateMatrix[6];
extern const int32_t kestStateTransitionMatrix[6][8];
extern const int32_t preemptionTransitionMatrix[8];
extern uint32_t bSkipVideoWindowReconnect[KEST_NUM_PATHS];
extern int32_t gModulation[KEST_NUM_PATHS];

// 0, or the first failure of a step; 23 when the path's states allow no such transition.
KEST_RESULT kest_source_change_state_machine(KEST_PATH* path, const KEST_SOURCE* source,
                                             const KEST_CHANNEL* channel, uint32_t opType,
                                             uint32_t transactionId, uint32_t transitionType);

// ---- Monitor: event and timer threads.
KEST_RESULT kest_monitor_init(void);
KEST_RESULT kest_monitor_terminate(void);
KEST_RESULT kest_monitor_start(KEST_PATH* path, uint32_t opType, uint32_t firstConfig);
KEST_RESULT kest_monitor_stop(KEST_PATH* path, uint32_t opType, uint32_t firstConfig);

// ---- Operations of the source manager's other files.
KEST_RESULT kest_process_destination_change(KEST_PATH* path, uint32_t mask);
KEST_RESULT kest_freeze_video(KEST_PATH* path, uint32_t freeze);
void kest_3d_notify(KEST_PATH* path);
KEST_RESULT kest_spdif_output_format_check(KEST_PATH* path);
void kest_memory_init(void);
void kest_memory_terminate(void);
KEST_RESULT kest_calculate_backend_memory_requirements(KEST_PATH* path);
void kest_pip_background_terminate(void);
KEST_RESULT DMX_Initialize(uint32_t index, uint32_t* handle, uint32_t banks, uint32_t unused1, uint32_t unused2,
                           uint32_t multiOpen);
KEST_RESULT DMX_Terminate(uint32_t handle);
int KESTDebugCallback(uintptr_t event, uintptr_t user, char* line);
void Video_Decode_Frame_Sync_Callback(void* context, int param);

} // extern "C"

// ---- Tunables.
void kest_read_tunables();

// "%s FAILED : line = %d, error = %08x\n\n", then standard output is flushed.
void kest_print_failed(const char* text, int line, KEST_RESULT code);

// Op type of a destination mask: video when a video output is set, audio when an audio one is.
uint32_t kest_op_type_of_mask(uint32_t mask);

// ---- The per-call frame of the exported functions.
//
// The checks run in the order they are chained; the first that fails decides the result and
// the later ones do nothing. Lock() ends the chain: it takes the interface mutex, which the
// destructor releases. The frame is also the library's lifetime guard: exported calls and
// driver callbacks enter through it while the library runs, and KEST_Terminate frees nothing
// that they use until every frame of another thread has left.
class KestCall {
public:
    KestCall() = default;
    ~KestCall();
    KestCall(const KestCall&) = delete;
    KestCall& operator=(const KestCall&) = delete;

    KestCall& Path(uint32_t path);                 // above 1: 2
    KestCall& Check(bool bad, KEST_RESULT code);   // a range or mode check
    KestCall& Pointer(const void* pointer);        // null: 1
    KestCall& Initialised();                       // no library block or flag clear: 8
    KestCall& Callback();                          // a driver callback's entry: as Initialised
    KEST_RESULT Lock();                            // the result so far, with the mutex taken on 0
    KEST_RESULT Result() const { return result_; }

    // Lets go of the mutex before calling another exported function; Relock takes it again
    // (8 when the library was stopped meanwhile).
    void Unlock();
    KEST_RESULT Relock();

    KEST_CONTEXT* Block() const { return block_; }
    KEST_PATH* PathRecord(uint32_t path) const { return &block_->path[path]; }

private:
    KEST_RESULT result_ = KEST_SUCCESS;
    KEST_CONTEXT* block_ = nullptr;
    bool counted_ = false;
    bool locked_ = false;
    bool callback_ = false;
};

// A driver callback changes no component state unless it holds the interface mutex: the
// source manager owns the components and changes them under that mutex.
bool kest_thread_may_change_components();

// Told of every step of the state machine before it runs (the next state and the sub-paths
// taking part); tests watch the ladder through it.
using KestStepObserver = void (*)(const KEST_PATH* path, int32_t next, uint32_t stepSet);
extern KestStepObserver kest_step_observer;
