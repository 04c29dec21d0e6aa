// The exported interface frame: the library block, the per-call checks, start-up and
// tear-down of the library.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/nexus/bcm.h"
#include "platform/nexus/bkni.h"
#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"

extern "C" {
KEST_CONTEXT* gpKEST = nullptr;
KEST_CONFIG_NB* gpConfigNb = nullptr;
}

namespace {

// Start-up and tear-down run one at a time.
pthread_mutex_t gLifecycle = PTHREAD_MUTEX_INITIALIZER;

// The lifetime gate. Every exported call and every driver callback enters through it while
// the library runs; tear-down closes it, so that nothing enters any more, and waits until
// those inside have left before it frees what they use. Entering counts under the gate's
// mutex, so a closed gate is never entered and the wait cannot be starved.
std::mutex gGateMutex;
std::condition_variable gGateIdle;
bool gGateOpen = false;
int gInside = 0;
// Entries held by this thread: a tear-down started inside a callback does not wait for itself.
thread_local int tInside = 0;
// Driver callbacks this thread is in, and interface mutexes it holds.
thread_local int tInCallback = 0;
thread_local int tHoldsInterface = 0;

bool Enter() {
    std::lock_guard<std::mutex> g(gGateMutex);
    if (!gGateOpen)
        return false;
    ++gInside;
    ++tInside;
    return true;
}

void Leave() {
    std::lock_guard<std::mutex> g(gGateMutex);
    --tInside;
    --gInside;
    // Only a tear-down waits, and only once the gate is closed.
    if (!gGateOpen)
        gGateIdle.notify_all();
}

void OpenGate() {
    std::lock_guard<std::mutex> g(gGateMutex);
    gGateOpen = true;
}

void CloseGate() {
    std::lock_guard<std::mutex> g(gGateMutex);
    gGateOpen = false;
}

// Waits until no call or callback of another thread is inside.
void WaitForCalls() {
    std::unique_lock<std::mutex> g(gGateMutex);
    gGateIdle.wait(g, [] { return gInside == tInside; });
}

constexpr uint32_t kVideoFeaturesMain = 335;
constexpr uint32_t kVideoFeaturesPip = 271;
constexpr uint32_t kMainAudioOutputs = 248; // speakers, line out, S/PDIF, subwoofer, headphone
constexpr uint32_t kMainOutputs = KEST_DEST_MAIN | kMainAudioOutputs; // 249

std::atomic_ref<KEST_CONTEXT*> Published() { return std::atomic_ref<KEST_CONTEXT*>(gpKEST); }
std::atomic_ref<uint32_t> InitialisedFlag(KEST_CONTEXT* block) {
    return std::atomic_ref<uint32_t>(block->initialized);
}

struct SiStart {
    uint16_t id;
    uint8_t count0, count1;
    uint32_t size0, size1;
};
const SiStart kSiStart[KEST_NUM_SI_BUFFERS] = {
    {3, 4, 0, 71424, 0},      {5, 20, 20, 16384, 200704}, {4, 20, 20, 16384, 200704},
    {8, 20, 20, 16384, 16384}, {7, 20, 20, 16384, 16384},  {6, 20, 20, 16384, 16384},
};

KEST_RESULT PrepareStreamBlock(KEST_CONFIG_NB* nb) {
    for (int i = 0; i < KEST_NUM_SI_BUFFERS; ++i) {
        nb->si[i].id = kSiStart[i].id;
        nb->si[i].count[0] = kSiStart[i].count0;
        nb->si[i].count[1] = kSiStart[i].count1;
        nb->si[i].size[0] = kSiStart[i].size0;
        nb->si[i].size[1] = kSiStart[i].size1;
    }
    nb->reserved[0] = 0;
    nb->playbackState = 3;
    BKNI_MutexHandle mutex = nullptr;
    if (BKNI_CreateMutex(&mutex) != BERR_SUCCESS)
        return KEST_ERR_RESOURCE;
    nb->mutex = mutex;
    return KEST_SUCCESS;
}

void PreparePaths(KEST_CONTEXT* block) {
    for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p) {
        KEST_PATH& path = block->path[p];
        std::memset(path.subscriptions, 0, sizeof(path.subscriptions));
        path.info = KEST_PATH_INFO{};
        path.thisPath = p;
        path.info.audioWord = KEST_INFO_AUDIO_WORD_DEFAULT;
        path.videoFeatureMask = p == KEST_MAIN_PATH ? kVideoFeaturesMain : kVideoFeaturesPip;
        path.destinationMask = 0;
        std::memset(path.outputConfig, 0, sizeof(path.outputConfig));
        path.monitoredAudioState = 0;
        path.monitoredVideoState = 0;
        path.frozen = 0;
        path.pvr = 0;
    }
    for (RUQ_OUTPUT_CONFIG& slot : block->outputSlot)
        slot.ownerPath = -1;
}

void SetUpConnectors() {
    for (int32_t index = 0; index < RUQ_NUM_SOURCE_CONFIGS; ++index) {
        RUQ_SOURCE_CONFIG SourceCfg{};
        RUQ_GetSourceConfig(index, 0, &SourceCfg);
        if (KEST_RESULT rc =
                aal::Action(AAL_ACTION_AVDC_SET_CONNECTOR, RUQ_INPUT_TYPE_AV_COMPOSITE, &SourceCfg.AvdcConnector))
            kest_print_failed("aal_action(AAL_ACTION_AVDC_SET_CONNECTOR, RUQ_INPUT_TYPE_AV_COMPOSITE, "
                              "&(SourceCfg.AvdcConnector))",
                              552, rc);
    }
}

// Everything a block owns once it is unpublished and no call holds it any more.
void FreeBlock(KEST_CONTEXT* block, KEST_CONFIG_NB* nb) {
    Published().store(nullptr);
    std::atomic_ref<KEST_CONFIG_NB*>(gpConfigNb).store(nullptr);
    WaitForCalls();
    if (nb && nb->mutex)
        BKNI_DestroyMutex(static_cast<BKNI_MutexHandle>(nb->mutex));
    if (block)
        Kest_DestroyMutex(&block->interfaceMutex);
    std::free(nb);
    std::free(block);
}

} // namespace

// ---- The per-call frame.

KestCall::~KestCall() {
    Unlock();
    if (callback_)
        --tInCallback;
    if (counted_)
        Leave();
}

KestCall& KestCall::Path(uint32_t path) { return Check(path >= KEST_NUM_PATHS, KEST_ERR_INVALID_PATH); }

KestCall& KestCall::Check(bool bad, KEST_RESULT code) {
    if (!result_ && bad)
        result_ = code;
    return *this;
}

KestCall& KestCall::Pointer(const void* pointer) { return Check(pointer == nullptr, KEST_ERR_NULL_POINTER); }

KestCall& KestCall::Initialised() {
    if (result_ || counted_)
        return *this;
    if (!Enter()) {
        result_ = KEST_ERR_NOT_INITIALIZED;
        return *this;
    }
    counted_ = true;
    block_ = Published().load();
    if (!block_ || !InitialisedFlag(block_).load())
        result_ = KEST_ERR_NOT_INITIALIZED;
    return *this;
}

KestCall& KestCall::Callback() {
    Initialised();
    if (!callback_) {
        callback_ = true;
        ++tInCallback;
    }
    return *this;
}

KEST_RESULT KestCall::Lock() {
    Initialised();
    if (result_)
        return result_;
    return Relock();
}

void KestCall::Unlock() {
    if (!locked_)
        return;
    --tHoldsInterface;
    Kest_UnlockMutex(&block_->interfaceMutex);
    locked_ = false;
}

KEST_RESULT KestCall::Relock() {
    if (result_ || !block_)
        return result_ ? result_ : KEST_ERR_NOT_INITIALIZED;
    if (!locked_) {
        Kest_LockMutex(&block_->interfaceMutex);
        locked_ = true;
        ++tHoldsInterface;
    }
    // Tear-down clears the flag under the mutex: a call that waited for it finds it clear.
    if (!InitialisedFlag(block_).load()) {
        Unlock();
        result_ = KEST_ERR_NOT_INITIALIZED;
    }
    return result_;
}

bool kest_thread_may_change_components() {
    return tInCallback == 0 || tHoldsInterface > 0;
}

// ---- Start-up and tear-down.

extern "C" KEST_RESULT KEST_Init(void) {
    pthread_mutex_lock(&gLifecycle);
    kest_read_tunables();
    if (Published().load()) {
        pthread_mutex_unlock(&gLifecycle);
        return KEST_SUCCESS;
    }
    auto* block = static_cast<KEST_CONTEXT*>(std::calloc(1, sizeof(KEST_CONTEXT)));
    auto* nb = static_cast<KEST_CONFIG_NB*>(std::calloc(1, sizeof(KEST_CONFIG_NB)));
    if (!block || !nb) {
        std::free(block);
        std::free(nb);
        pthread_mutex_unlock(&gLifecycle);
        return KEST_ERR_RESOURCE;
    }

    BCM_SubscribeEvent(BCM_EVENT_CONSOLE, KESTDebugCallback, 0, "KEST_Init");
    Kest_CreateMutex(&block->interfaceMutex);
    KEST_RESULT rc = PrepareStreamBlock(nb);
    PreparePaths(block);
    // Published before the components open: they read the block. The flag stays clear, so
    // exported calls made meanwhile get 8.
    Published().store(block);
    std::atomic_ref<KEST_CONFIG_NB*>(gpConfigNb).store(nb);

    bool dmxOpen = false, componentsOpen = false;
    if (!rc) {
        DMX_Initialize(0, &block->dmxHandle, 2, 2, 2, 1);
        dmxOpen = true;
        tuzk_factory_Init();
        // A library whose components did not all open cannot drive a path: fail and undo.
        rc = aal_open();
        componentsOpen = rc == KEST_SUCCESS;
    }
    if (!rc) {
        SetUpConnectors();
        kest_memory_init();
        kest_calculate_backend_memory_requirements(&block->path[KEST_MAIN_PATH]);
        rc = kest_monitor_init();
    }
    if (rc) {
        if (componentsOpen)
            aal_close();
        if (dmxOpen)
            DMX_Terminate(block->dmxHandle);
        BCM_UnsubscribeEvent(BCM_EVENT_CONSOLE, KESTDebugCallback);
        FreeBlock(block, nb);
        pthread_mutex_unlock(&gLifecycle);
        return rc;
    }

    RUQ_GetOutputConfig(249, &block->outputSlot[0]);
    RUQ_GetOutputConfig(2, &block->outputSlot[1]);
    RUQ_GetOutputConfig(4, &block->outputSlot[2]);
    KEST_PATH* main = &block->path[KEST_MAIN_PATH];
    kest_process_destination_change(main, KEST_DEST_MAIN);
    kest_process_destination_change(main, kMainAudioOutputs);
    main->destinationMask = kMainOutputs;
    TUZK_Init();

    Kest_LockMutex(&block->interfaceMutex);
    for (KEST_PATH& path : block->path) {
        path.audioState = KEST_STATE_IDLE;
        path.videoState = KEST_STATE_IDLE;
        path.preemption = 0;
    }
    InitialisedFlag(block).store(1);
    Kest_UnlockMutex(&block->interfaceMutex);
    OpenGate();
    pthread_mutex_unlock(&gLifecycle);
    return KEST_SUCCESS;
}

extern "C" KEST_RESULT KEST_Terminate(void) {
    pthread_mutex_lock(&gLifecycle);
    KEST_CONTEXT* block = Published().load();
    if (!block) {
        pthread_mutex_unlock(&gLifecycle);
        return KEST_SUCCESS;
    }
    // From here every new call and callback gets 8; a call already inside finishes first, as
    // the mutex is taken only when it lets go, and one waiting for it finds the flag clear.
    CloseGate();
    Kest_LockMutex(&block->interfaceMutex);
    InitialisedFlag(block).store(0);
    Kest_UnlockMutex(&block->interfaceMutex);

    // No call gets past the mutex any more, so the rest runs without it: the stops and
    // closes wait for driver notices, and a notice may call in (HDMI no-signal mutes).
    BCM_UnsubscribeEvent(BCM_EVENT_CONSOLE, KESTDebugCallback);
    KEST_PATH* main = &block->path[KEST_MAIN_PATH];
    KEST_PATH* pip = &block->path[KEST_PIP_PATH];
    kest_source_change_state_machine(main, nullptr, nullptr, kest_op_type_of_mask(main->destinationMask),
                                     main->transactionId, KEST_TRANSITION_FULL);
    kest_source_change_state_machine(pip, nullptr, nullptr,
                                     kest_op_type_of_mask(main->destinationMask | pip->destinationMask),
                                     pip->transactionId, KEST_TRANSITION_FULL);
    kest_process_destination_change(main, 0);
    kest_process_destination_change(pip, 0);
    kest_memory_terminate();
    aal_close();
    DMX_Terminate(block->dmxHandle);
    // A callback that entered before the gate closed may still use the monitor's mutexes and
    // the path records: they go only once it has left.
    WaitForCalls();
    kest_monitor_terminate();
    kest_pip_background_terminate();
    FreeBlock(block, gpConfigNb);
    pthread_mutex_unlock(&gLifecycle);
    return KEST_SUCCESS;
}

static_assert(sizeof(KEST_VSI) == 39 * 4, "video signal information is 39 words");
static_assert(sizeof(KEST_VIDEO_INFO) == 45 * 4, "video information is 45 words");
static_assert(sizeof(KEST_AUDIO_INFO) == 10 * 4, "audio information is 10 words");
