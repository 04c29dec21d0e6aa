// Stream-interface buffers, the playback and PVR modes of a path, still images on a media
// path, the video memory a path may draw into and the back-end loop-back memory needs.
#include "src/KEST/kest_stream.h"

#include <atomic>
#include <cstdio>

#include "platform/nexus/bkni.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_memory_pool.h"
#include "src/KEST/kest_monitor.h"

namespace {

constexpr uint32_t kCompletedIndexMask = 0xFFFF;
constexpr uint32_t kDefaultSampleRate = 44100;
constexpr uint16_t kPvrLowLines = 240; // a 480-line interlaced source
constexpr uint32_t kPlaybackBuffers = 4;
constexpr uint32_t kVideoMemoryAlignment = 4096;
constexpr int32_t kNoOwner = -1;

// Holds the stream-interface block's mutex for a scope.
class BlockLock {
public:
    explicit BlockLock(KEST_CONFIG_NB* nb) : mutex_(static_cast<BKNI_MutexHandle>(nb->mutex)) {
        BKNI_AcquireMutex(mutex_);
    }
    ~BlockLock() { BKNI_ReleaseMutex(mutex_); }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

private:
    BKNI_MutexHandle mutex_;
};

KEST_CONFIG_NB* StreamBlock() {
    return std::atomic_ref<KEST_CONFIG_NB*>(gpConfigNb).load();
}

// Buffers the hardware fills and the caller drains; the others the caller fills.
bool HardwareFills(uint32_t index) {
    return index == 2 || index == 5;
}

void Complete(KEST_CONFIG_NB* nb, uint32_t index) {
    KEST_SI_DESCRIPTOR& si = nb->si[index];
    const uint32_t mode = nb->bufferMode ? 1 : 0;
    const uint32_t size = si.size[mode];
    const uint32_t count = si.count[mode];
    const uint64_t ring = static_cast<uint64_t>(size) * count;
    si.hwPointer += size;
    if (si.hwPointer >= si.base + ring)
        si.hwPointer = si.base;
    if (index == 0) { // whole buffers
        if (si.writable < count)
            si.writable += 1;
        if (si.readable)
            si.readable -= 1;
    } else if (HardwareFills(index)) {
        if (si.writable)
            si.writable -= size;
        if (si.readable < ring)
            si.readable += size;
    } else {
        if (si.writable < ring)
            si.writable += size;
        if (si.readable)
            si.readable -= size;
    }
}

KEST_RESULT RunStateMachine(KEST_PATH* path, const KEST_SOURCE* source, const KEST_CHANNEL* channel,
                            uint32_t opType, uint32_t transition) {
    return kest_source_change_state_machine(path, source, channel, opType, path->transactionId, transition);
}

// A full stop of both sub-paths, then a restart on the same channel; the PVR flag changes in between.
KEST_RESULT RestartWithPvr(KEST_PATH* path, uint32_t pvr) {
    const KEST_INPUT input = path->info.input;
    RunStateMachine(path, nullptr, nullptr, KEST_OP_VIDEO | KEST_OP_AUDIO, KEST_TRANSITION_FULL);
    path->pvr = pvr;
    if (pvr) {
        BlockLock lock(gpConfigNb);
        gpConfigNb->pvrPauseRequest = 1;
        gpConfigNb->pvrActive = 1;
    }
    path->info.input = input;
    const KEST_CHANNEL channel = input.channel;
    return RunStateMachine(path, nullptr, &channel, KEST_OP_VIDEO | KEST_OP_AUDIO, KEST_TRANSITION_FULL);
}

struct LoopbackQuery {
    uint32_t output, features, kind, srcW, srcH, outW, outH;
    uint32_t slot, words[2]; // output slot and its words (second 0: one word)
    const char* message;
    const char* text;
    int line;
};

const LoopbackQuery kMainQueries[] = {
    {1,
     7,
     0,
     720,
     480,
     1920,
     1080,
     0,
     {25, 0},
     "SD VDC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_MAIN, featuremask, 0, 720, 480, "
     "1920, 1080, "
     "&size)",
     337},
    {1,
     7,
     1,
     720,
     480,
     1920,
     1080,
     0,
     {27, 0},
     "SD VC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_MAIN, featuremask, 1, 720, 480, "
     "1920, 1080, "
     "&size)",
     351},
    {1,
     200,
     0,
     1920,
     1080,
     1920,
     1080,
     0,
     {26, 0},
     "HD VDC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_MAIN, featuremask, 0, 1920, 1080, "
     "1920, "
     "1080, &size)",
     372},
    {1,
     200,
     1,
     1920,
     1080,
     1920,
     1080,
     0,
     {28, 0},
     "HD VC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_MAIN, featuremask, 1, 1920, 1080, "
     "1920, "
     "1080, &size)",
     389},
};

const LoopbackQuery kPipQueries[] = {
    {2,
     0,
     1,
     1920,
     1080,
     640,
     360,
     1,
     {27, 28},
     "PIP VC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_PIP, featuremask, 1, 1920, 1080, "
     "1920/3, "
     "1080/3, &size)",
     416},
    {2,
     0,
     0,
     1920,
     1080,
     640,
     360,
     1,
     {25, 26},
     "PIP VDC Loopback size: %ld\n",
     "aal_action( AAL_ACTION_VICO_GET_LB_MEMORY, KOVA_OUTPUT_ID_VIDEO_0_PIP, featuremask, 0, 1920, 1080, "
     "1920/3, "
     "1080/3, &size)",
     435},
};

constexpr uint32_t kFirstLoopbackWord = 25;

template <size_t N> KEST_RESULT RunLoopbackQueries(const LoopbackQuery (&queries)[N]) {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    if (!block)
        return KEST_SUCCESS;
    for (const LoopbackQuery& q : queries) {
        uint32_t size = 0;
        // A failed query is printed and skipped; the slot then holds 0.
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_VICO_GET_LB_MEMORY, q.output, q.features, q.kind, q.srcW,
                                         q.srcH, q.outW, q.outH, &size)) {
            kest_print_failed(q.text, q.line, rc);
            size = 0;
        }
        for (uint32_t word : q.words)
            if (word)
                block->outputSlot[q.slot].loopbackMemory[word - kFirstLoopbackWord] = size;
        std::printf(q.message, static_cast<long>(size));
    }
    return KEST_SUCCESS;
}

} // namespace

extern "C" {

KEST_RESULT SI_Completion_Notification(uint32_t, uint32_t, uint32_t, uint32_t code) {
    const uint32_t index = code & kCompletedIndexMask;
    const uint32_t p = code >> 16;
    // The owner of the buffers calls with any thread and any code: both indexes are checked.
    KestCall call;
    call.Check(index >= KEST_NUM_SI_BUFFERS || p >= KEST_NUM_PATHS, KEST_ERR_OUT_OF_RANGE).Initialised();
    KEST_CONFIG_NB* nb = StreamBlock();
    if (call.Result() || !nb)
        return call.Result() ? call.Result() : KEST_ERR_NOT_INITIALIZED;
    {
        BlockLock lock(nb);
        Complete(nb, index);
    }
    // The completed buffer's index goes in place of the user word.
    kest_monitor_notify_with(call.PathRecord(p), KEST_EVENT_SI_BUFFER, nullptr, index);
    return KEST_SUCCESS;
}

KEST_RESULT KEST_GetBufferOffset(uint32_t index, void** softwarePointer, uint32_t* amount) {
    KestCall call;
    if (KEST_RESULT rc = call.Initialised().Result())
        return rc;
    if (KEST_RESULT rc = call.Check(index >= KEST_NUM_SI_BUFFERS, KEST_ERR_OUT_OF_RANGE)
                             .Pointer(softwarePointer)
                             .Pointer(amount)
                             .Result())
        return rc;
    KEST_CONFIG_NB* nb = StreamBlock();
    if (!nb)
        return KEST_ERR_NOT_INITIALIZED;
    BlockLock lock(nb);
    const KEST_SI_DESCRIPTOR& si = nb->si[index];
    *softwarePointer = si.swPointer;
    *amount = HardwareFills(index) ? si.readable : si.writable;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_SetBufferOffset(uint32_t, void*, uint32_t) {
    return KEST_SUCCESS;
}

KEST_RESULT KEST_SetPlaybackMode(uint32_t p, uint32_t mode, const uint16_t* sampleRate) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(p).Initialised().Lock())
        return rc;
    KEST_PATH* path = call.PathRecord(p);
    KEST_CONFIG_NB* nb = gpConfigNb;
    BlockLock lock(nb);
    KEST_RESULT rc = KEST_SUCCESS;
    switch (mode) {
    case KEST_PLAYBACK_PLAY:
        if (nb->playbackState == KEST_PLAYBACK_PAUSE) {
            aal::Action(AAL_ACTION_EQUALIZER_PLAYBACK, 3, 0, 1);
        } else if (nb->playbackState == KEST_PLAYBACK_STOP) {
            const uint32_t rate = sampleRate && *sampleRate ? *sampleRate : kDefaultSampleRate;
            path->info.audio.word[KEST_AUDIO_INFO_SAMPLE_RATE] = rate;
            // After a stop the audio sub-path rests at "stopped", from which only a reconnect
            // leads back to "started".
            const uint32_t transition =
                path->audioState == KEST_STATE_STOPPED ? KEST_TRANSITION_RECONNECT : KEST_TRANSITION_START;
            const KEST_SOURCE source = path->info.input.source;
            rc = RunStateMachine(path, &source, nullptr, KEST_OP_AUDIO, transition);
        }
        nb->playbackState = KEST_PLAYBACK_PLAY;
        return rc;
    case KEST_PLAYBACK_STOP: {
        const KEST_SOURCE source = path->info.input.source;
        rc = RunStateMachine(path, &source, nullptr, KEST_OP_AUDIO, KEST_TRANSITION_STOP);
        KEST_SI_DESCRIPTOR& si = nb->si[0];
        si.swPointer = si.base;
        si.readable = 0;
        si.writable = kPlaybackBuffers;
        nb->playbackState = KEST_PLAYBACK_STOP;
        return rc;
    }
    case KEST_PLAYBACK_PAUSE:
        if (nb->playbackState == KEST_PLAYBACK_PLAY) {
            aal::Action(AAL_ACTION_EQUALIZER_PLAYBACK, 3, 1);
            nb->playbackState = KEST_PLAYBACK_PAUSE;
        }
        return KEST_SUCCESS;
    default:
        return KEST_SUCCESS;
    }
}

KEST_RESULT KEST_SetPVRMode(uint32_t p, uint32_t mode) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(p).Initialised().Lock())
        return rc;
    KEST_CONTEXT* block = call.Block();
    KEST_PATH* path = call.PathRecord(p);
    if (block->outputSlot[1].ownerPath != kNoOwner)
        return KEST_ERR_BUSY;
    switch (mode) {
    case KEST_PVR_RESUME:
    case KEST_PVR_PAUSE:
        return path->pvr ? kest_pvr_pause(path, mode == KEST_PVR_PAUSE) : KEST_ERR_BUSY;
    case KEST_PVR_ENTER:
        if (path->pvr || path->info.input.channel.videoType == KEST_VIDEO_TYPE_ANALOG)
            return KEST_ERR_BUSY;
        {
            BlockLock lock(gpConfigNb);
            gpConfigNb->bufferMode = path->info.vsi.avHeight == kPvrLowLines ? 0 : 1;
        }
        return RestartWithPvr(path, 1);
    case KEST_PVR_LEAVE:
        if (!path->pvr)
            return KEST_ERR_BUSY;
        {
            BlockLock lock(gpConfigNb);
            gpConfigNb->pvrActive = 0;
        }
        return RestartWithPvr(path, 0);
    default:
        return KEST_ERR_INVALID_MODE;
    }
}

KEST_RESULT kest_pvr_pause(KEST_PATH*, uint32_t) {
    return KEST_SUCCESS;
}

KEST_RESULT kest_image_scaling_config(KEST_PATH*, uint32_t, uint32_t) {
    return KEST_SUCCESS;
}

KEST_RESULT KEST_DisplayImage(uint32_t path, void* image, void* window) {
    const auto* img = static_cast<const KEST_IMAGE*>(image);
    const auto* win = static_cast<const KEST_IMAGE_WINDOW*>(window);
    KestCall call;
    // The entry checks as the frame has them, then the pixels the image record points to.
    if (KEST_RESULT rc = call.Pointer(image)
                             .Pointer(window)
                             .Path(path)
                             .Pointer(img ? img->pixels : nullptr)
                             .Initialised()
                             .Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    if (p->info.inputType != RUQ_INPUT_TYPE_USB)
        return KEST_ERR_BUSY;
    const uint32_t dest = p->destinationMask & KEST_DEST_VIDEO_MASK;
    aal::Action(AAL_ACTION_IMAGE_SET_FORMAT, dest, img->pixelFormat);
    aal::Action(AAL_ACTION_IMAGE_SET_SIZE, dest, img->width, img->height);
    aal::Action(AAL_ACTION_IMAGE_SET_BUFFER, dest, img->pixels, 1);
    const KEST_RESULT rc = aal::Action(AAL_ACTION_IMAGE_SHOW, dest);
    p->imageRect[0] = win->x;
    p->imageRect[1] = win->y;
    p->imageRect[2] = win->width;
    p->imageRect[3] = win->height;
    kest_image_scaling_config(p, dest, win->scaling);
    aal::Action(AAL_ACTION_WINDOW_GET_SETTINGS, dest, win->window[0], win->window[1]);
    aal::Action(AAL_ACTION_WINDOW_SET_MUTE_ALIAS, path + 1, 0);
    return rc;
}

#define KEST_IMAGE_NOTHING_MORE(name)                                                                        \
    KEST_RESULT name(uint32_t path, ...) {                                                                   \
        KestCall call;                                                                                       \
        return call.Path(path).Initialised().Result();                                                       \
    }
KEST_IMAGE_NOTHING_MORE(KEST_TransferImage)
KEST_IMAGE_NOTHING_MORE(KEST_ClearImage)
KEST_IMAGE_NOTHING_MORE(KEST_GetRenderSurfaceMemory)
KEST_IMAGE_NOTHING_MORE(KEST_FlushRenderSurface)
#undef KEST_IMAGE_NOTHING_MORE

KEST_RESULT KEST_GetAvailableVideoMemory(uint32_t path, uintptr_t* address, uint32_t* size) {
    // No interface mutex: callers serialise this one.
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Pointer(address).Pointer(size).Result())
        return rc;
    const uint32_t dest = call.PathRecord(path)->destinationMask & KEST_DEST_VIDEO_MASK;
    uint32_t region;
    if (dest == KEST_DEST_MAIN) {
        region = 1;
        *size = KEST_MAIN_WINDOW_VIDEO_MEMORY;
    } else if (dest == KEST_DEST_PIP) {
        region = 2;
        *size = mm_PoolGetSize(2);
    } else {
        return KEST_ERR_INVALID_DESTINATION;
    }
    mm_PoolFree(region);
    uintptr_t start = 0, handle = 0;
    if (KEST_RESULT rc = mm_PoolAlloc(&start, &handle, *size, kVideoMemoryAlignment, region))
        return rc;
    *address = start + 1;
    return KEST_SUCCESS;
}

KEST_RESULT kest_calculate_backend_memory_requirements(KEST_PATH*) {
    return RunLoopbackQueries(kMainQueries);
}

KEST_RESULT kest_calculate_backend_memory_requirements_pip(KEST_PATH*) {
    return RunLoopbackQueries(kPipQueries);
}

} // extern "C"
