// Driver callbacks: what the components report on driver threads goes into the monitor's
// event block and a copy of it to the event thread. The front end's lock and unlock reports
// are debounced by polling on a thread of their own.
#include "src/KEST/kest_callbacks.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "os/NoltCore.h"
#include "platform/ruq/ruq.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_path_util.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_services.h"

extern "C" {
uint32_t b_avdc_ready = 0;
uint32_t RefreshRateChanged = 0;
uint32_t g_feUnlockDetectThreadRun = 0;
NoltCore_QueueHandle g_feUnlockDetectQueueId = nullptr;
NoltCore_ThreadHandle g_feUnlockDetectThreadId = nullptr;
}

namespace {

using kest_util::IsRf;
using kest_util::PathOf;

constexpr AAL_ACTION kFieldCompleteCallback = 0x0700001A;
constexpr uint32_t kDetectQueueDepth = 32;
constexpr int32_t kDetectPriority = 40;
constexpr uint32_t kDetectStartDelayMs = 150;
constexpr uint32_t kTermPolls = 20;
constexpr uint32_t kTermPollMs = 20;

struct DetectMessage {
    uint32_t reserved;
    uint32_t command;
    uintptr_t argument;
};

// Letterbox detection, library-wide.
uint32_t gLbStatus = 0;
int32_t gLbCount = 0;
int32_t gPbCount = 0;

template <class T> T Load(const T& w) {
    return __atomic_load_n(&w, __ATOMIC_ACQUIRE);
}
template <class T> void Store(T& w, T v) {
    __atomic_store_n(&w, v, __ATOMIC_RELEASE);
}

void Set(uint32_t p, uint32_t bits) {
    eventMod.data.event |= bits << KEST_EV_SHIFT(p);
}

bool AnalogFamily(const KEST_MONITOR_RECORD& r) {
    return r.inputType == RUQ_INPUT_TYPE_AV_COMPOSITE || r.inputType == RUQ_INPUT_TYPE_SVIDEO ||
           (r.inputType == RUQ_INPUT_TYPE_RF && r.analogVideo);
}
uint32_t VideoOutputs(const KEST_MONITOR_RECORD& r) {
    return r.destinationMask & KEST_DEST_VIDEO_MASK;
}

// Runs body with the event mutex held for a current report, inside the library's lifetime
// frame; returns whether it ran.
template <class F> bool WithCurrent(void* context, F body) {
    auto* c = static_cast<KEST_DRIVER_CONTEXT*>(context);
    KestCall call;
    if (call.Callback().Result())
        return false;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD* r = kest_monitor_current(c);
    if (r)
        body(c->path, *r);
    BKNI_ReleaseMutex(eventMod.mutex);
    return r != nullptr;
}

void DetectPost(uint32_t command, uintptr_t argument) {
    if (!g_feUnlockDetectQueueId)
        return;
    const DetectMessage m{0, command, argument};
    NoltCore_QueuePost(g_feUnlockDetectQueueId, &m);
}

void InstallFieldCallback(KEST_MONITOR_RECORD& r, void* context) {
    r.fieldCount = 0;
    aal::Action(kFieldCompleteCallback, VideoOutputs(r), &VC_FieldCompleteCallback, context);
}

void RefreshRate(const KEST_MONITOR_RECORD& r) {
    if (!(r.destinationMask & KEST_DEST_MAIN))
        return;
    const uint32_t rate = r.vsi.frameRate;
    if (rate == KEST_FRAMERATE_25 || rate == KEST_FRAMERATE_50) {
        if (!RefreshRateChanged) {
            std::printf("RefreshRateChange to 50\n");
            RefreshRateChanged = 1;
        }
    } else if (RefreshRateChanged) {
        std::printf("RefreshRateChange to 60\n");
        RefreshRateChanged = 0;
    }
}

uint32_t SampleRate(uint32_t code) {
    switch (code) {
    case 0:
        return 48000;
    case 1:
        return 44100;
    case 2:
        return 32000;
    default:
        return 0;
    }
}

// ---- Front-end lock detection thread.

void Poll(void* context, int& lockCount, int& unlockCount, int32_t& wait) {
    uint32_t locked = 0;
    aal::Action(AAL_ACTION_FE_GET_LOCK, &locked, 0, nullptr);
    auto* c = static_cast<KEST_DRIVER_CONTEXT*>(context);
    if (locked) {
        ++lockCount;
        unlockCount = 0;
        if (lockCount > g_feMinLockCount) {
            BKNI_AcquireMutex(eventMod.mutex);
            if (KEST_MONITOR_RECORD* r = kest_monitor_current(c)) {
                Set(c->path, KEST_EV_NEWS | KEST_EV_LOCK);
                if (r->analogVideo)
                    InstallFieldCallback(*r, context);
                Store(atv_fe_lock_status, 1u);
                kest_monitor_post();
            }
            BKNI_ReleaseMutex(eventMod.mutex);
            wait = -1;
        }
        return;
    }
    ++unlockCount;
    lockCount = 0;
    if (unlockCount > g_feMinUnlockCount) {
        BKNI_AcquireMutex(eventMod.mutex);
        if (KEST_MONITOR_RECORD* r = kest_monitor_current(c)) {
            uint32_t bits = KEST_EV_NEWS;
            if (!r->noSignalTimerArmed)
                bits |= KEST_EV_NO_SIGNAL | KEST_EV_AUDIO_LOST;
            Set(c->path, bits);
            if (AnalogFamily(*r))
                Store(b_avdc_ready, 0u);
            if (bits & KEST_EV_NO_SIGNAL) {
                Store(atv_fe_lock_status, 0u);
                kest_monitor_post();
            }
        }
        BKNI_ReleaseMutex(eventMod.mutex);
        wait = -1;
    }
}

void* fe_unlock_detect_task(void* argument) {
    void* context = argument;
    int lockCount = 0, unlockCount = 0;
    int32_t wait = -1;
    NoltCore_QueueHandle queue = g_feUnlockDetectQueueId;
    for (;;) {
        DetectMessage m{};
        const int rc =
            NoltCore_QueueWait(queue, &m, wait < 0 ? NOLTCORE_WAIT_FOREVER : static_cast<uint32_t>(wait));
        if (rc == NOLTCORE_SUCCESS) {
            switch (m.command) {
            case KEST_FE_DETECT_START:
                if (context) {
                    BKNI_Sleep(kDetectStartDelayMs);
                    lockCount = unlockCount = 0;
                    wait = g_feLockCheckInterval;
                }
                break;
            case KEST_FE_DETECT_STOP:
                wait = -1;
                break;
            case KEST_FE_DETECT_TERMINATE:
                g_feUnlockDetectThreadId = nullptr;
                Store(g_feUnlockDetectThreadRun, 0u);
                return nullptr;
            case KEST_FE_DETECT_CONTEXT:
                context = reinterpret_cast<void*>(m.argument);
                if (!context)
                    wait = -1;
                break;
            default:
                break;
            }
        } else if (rc == NOLTCORE_TIMEOUT && context) {
            Poll(context, lockCount, unlockCount, wait);
        }
    }
}

} // namespace

extern "C" {

KEST_RESULT FE_Unlock_Detect_Thread_Init(void* context) {
    if (Load(g_feUnlockDetectThreadRun))
        return 1;
    if (g_feUnlockDetectQueueId)
        NoltCore_QueueDelete(g_feUnlockDetectQueueId);
    g_feUnlockDetectQueueId =
        NoltCore_QueueCreate(0, kDetectQueueDepth, sizeof(DetectMessage) / sizeof(uint32_t));
    if (!g_feUnlockDetectQueueId)
        return 0;
    Store(g_feUnlockDetectThreadRun, 1u);
    // The thread ends itself on the terminate command; nothing joins it.
    g_feUnlockDetectThreadId = NoltCore_ThreadCreate(fe_unlock_detect_task, context, kDetectPriority);
    if (!g_feUnlockDetectThreadId) {
        Store(g_feUnlockDetectThreadRun, 0u);
        NoltCore_QueueDelete(g_feUnlockDetectQueueId);
        g_feUnlockDetectQueueId = nullptr;
        return 0;
    }
    return 1;
}

KEST_RESULT FE_Unlock_Detect_Thread_Term(void) {
    if (!g_feUnlockDetectQueueId)
        return KEST_SUCCESS;
    NoltCore_ThreadHandle thread = g_feUnlockDetectThreadId;
    DetectPost(KEST_FE_DETECT_TERMINATE, 0);
    for (uint32_t i = 0; i < kTermPolls; ++i) {
        if (!Load(g_feUnlockDetectThreadRun)) {
            // The thread has left its loop; joining waits for its last instructions, so the
            // queue is not deleted under it.
            if (thread)
                NoltCore_ThreadJoin(thread);
            const int rc = NoltCore_QueueDelete(g_feUnlockDetectQueueId);
            g_feUnlockDetectQueueId = nullptr;
            return rc;
        }
        BKNI_Sleep(kTermPollMs);
    }
    return KEST_ERR_TIMEOUT;
}

KEST_RESULT FE_Unlock_Detect_Thread_Change_Context(void* context) {
    if (!g_feUnlockDetectQueueId)
        return 0;
    const DetectMessage m{0, KEST_FE_DETECT_CONTEXT, reinterpret_cast<uintptr_t>(context)};
    return NoltCore_QueuePost(g_feUnlockDetectQueueId, &m) == NOLTCORE_SUCCESS ? 1 : 0;
}

void FE_Callback(void* context, int locked) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (!IsRf(r.inputType) || !(r.videoOn || r.audioOn))
            return;
        if (!locked) {
            DetectPost(KEST_FE_DETECT_START, 0);
            return;
        }
        DetectPost(KEST_FE_DETECT_STOP, 0);
        const bool snow = g_bAtvNoSignalShowSnow == 1;
        Set(p, KEST_EV_NEWS | KEST_EV_LOCK | (snow ? KEST_EV_AUDIO_CHANGED | KEST_EV_AUDIO_PRESENT : 0u));
        if (r.analogVideo)
            InstallFieldCallback(r, context);
        kest_monitor_post();
        if (snow && r.analogVideo && r.inputType == RUQ_INPUT_TYPE_RF)
            DetectPost(KEST_FE_DETECT_START, 0);
    });
}

void VideoInfoChangedCallback(void* context, KEST_VIDEO_INFO* info) {
    if (!info)
        return;
    KEST_PATH* path = nullptr;
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (static_cast<int32_t>(info->analogDecoder) != r.analogVideo ||
            static_cast<int32_t>(info->inputType) != r.inputType)
            return;
        path = PathOf(p);
        eventMod.data.event = KEST_EV_NEWS << KEST_EV_SHIFT(p);
        const int32_t t = r.inputType;
        const bool noSignal =
            t == RUQ_INPUT_TYPE_VGA ? info->noSignal && !info->Vsi.unsupported : info->noSignal != 0;
        if (noSignal) {
            if (t == RUQ_INPUT_TYPE_HDMI)
                return;
            if (!r.noSignalTimerArmed) {
                const bool audio = path && path->info.inputConfig.audioOnNoSignal;
                Set(p, KEST_EV_NO_SIGNAL | (audio ? KEST_EV_AUDIO_PRESENT : KEST_EV_AUDIO_LOST));
                kest_monitor_post();
            }
            if (AnalogFamily(r))
                Store(b_avdc_ready, 0u);
            return;
        }
        if (AnalogFamily(r)) {
            if (!info->sourcePending && Load(b_avdc_ready))
                return;
            if (info->signalValid)
                Store(b_avdc_ready, 1u);
        }
        Set(p, KEST_EV_LOCK);
        r.sourcePending += info->sourcePending;
        const KEST_VSI& v = info->Vsi;
        if ((t >= RUQ_INPUT_TYPE_AV_COMPOSITE && t <= RUQ_INPUT_TYPE_COMPONENT) || t == RUQ_INPUT_TYPE_VGA ||
            t == 8) {
            r.vsi = v;
        } else if (t == RUQ_INPUT_TYPE_EXTERNAL || (IsRf(t) && !r.analogVideo)) {
            r.vsi.format = v.format;
            r.vsi.frameRate = v.frameRate;
            r.vsi.progressive = v.progressive;
            r.vsi.avWidth = v.avWidth;
            r.vsi.avHeight = v.avHeight;
            r.vsi.VideoAspectRatio = v.VideoAspectRatio;
            r.vsi.sarX = v.sarX;
            r.vsi.sarY = v.sarY;
            r.vsi.unsupported = v.unsupported;
        } else if (t == RUQ_INPUT_TYPE_RF) {
            r.vsi.format = v.format;
            r.vsi.auxWidth = v.auxWidth;
            r.vsi.auxHeight = v.auxHeight;
            r.vsi.avWidth = v.avWidth;
            r.vsi.avHeight = v.avHeight;
            r.vsi.unsupported = v.unsupported;
            r.vsi.hSyncPolarity = v.hSyncPolarity;
            r.vsi.vSyncPolarity = v.vSyncPolarity;
            r.vsi.VideoAspectRatio = v.VideoAspectRatio;
        }
        Set(p, KEST_EV_FORMAT);
        RefreshRate(r);
        if (info->signalValid)
            Set(p,
                KEST_EV_SHOWN | (info->analogDecoder ? KEST_EV_AUDIO_CHANGED | KEST_EV_AUDIO_PRESENT : 0u));
        kest_monitor_post();
    });
}

void Hdmi_InfoNotifyCallback(void* context, KEST_HDMI_INFO* info) {
    if (!info)
        return;
    auto* c = static_cast<KEST_DRIVER_CONTEXT*>(context);
    KestCall call;
    if (call.Callback().Result())
        return;
    // Muted before the event mutex is taken: the mute takes the interface mutex.
    if (info->video.noSignal == 1 && c && c->path < KEST_NUM_PATHS)
        KEST_MuteAudio(c->path, KEST_DEST_AUDIO_MASK, 1, 1);
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        eventMod.data.event = KEST_EV_NEWS << KEST_EV_SHIFT(p);
        if (info->video.noSignal) {
            Set(p, KEST_EV_NO_SIGNAL | KEST_EV_AUDIO_LOST);
        } else {
            Set(p, KEST_EV_LOCK);
            const uint32_t wasMuted = r.vsi.muteStatus;
            r.vsi = info->video.Vsi;
            if (info->video.signalValid) {
                Set(p, KEST_EV_FORMAT | KEST_EV_SHOWN);
                if (RUQ_DetermineSignalType)
                    r.vsi.reserved1[1] = RUQ_DetermineSignalType(&r.vsi);
                if (info->audio[0]) {
                    KEST_AUDIO_STREAM_STATUS stream{};
                    aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &stream);
                    r.audio.word[0] = info->audio[0];
                    r.audio.word[2] = stream.sampleRate;
                    r.audio.word[6] = info->audio[6];
                    r.audio.word[7] = stream.format != 5 ? 1 : 0;
                    r.audio.word[9] = info->audio[9];
                    Set(p, KEST_EV_AUDIO_CHANGED | KEST_EV_AUDIO_PRESENT);
                }
            } else {
                Set(p, KEST_EV_NO_FORMAT_INFO);
                if (wasMuted)
                    Set(p, KEST_EV_FORMAT);
            }
            RefreshRate(r);
        }
        kest_monitor_post();
    });
}

void VDC_FrameCompleteCallback(void* context, int) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        ++r.fieldCount;
        Set(p, KEST_EV_NEWS);
        if (r.videoOn) {
            Set(p, KEST_EV_SHOWN);
            kest_monitor_post();
        }
    });
}

void VC_FieldCompleteCallback(void* context, int) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (++r.fieldCount <= 7)
            return;
        Set(p, KEST_EV_NEWS);
        if (r.videoOn) {
            Set(p, KEST_EV_SHOWN);
            r.fieldCount = 0;
            kest_monitor_post();
        }
    });
}

void VDC_ResolutionChangeCallback(void* context, KEST_VIDEO_INFO* info) {
    if (!info)
        return;
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (!r.videoOn || r.analogVideo)
            return;
        Set(p, KEST_EV_NEWS);
        const KEST_VSI& v = info->Vsi;
        const bool same = v.progressive == r.vsi.progressive && v.frameRate == r.vsi.frameRate &&
                          v.VideoAspectRatio == r.vsi.VideoAspectRatio;
        if ((v.avHeight > 480 || r.vsi.avHeight <= 480) && same) {
            Set(p, KEST_EV_LOCK);
        } else {
            r.vsi.progressive = v.progressive;
            r.vsi.frameRate = v.frameRate;
            r.vsi.VideoAspectRatio = v.VideoAspectRatio;
            r.vsi.avWidth = v.avWidth;
            r.vsi.avHeight = v.avHeight;
            Set(p, KEST_EV_FORMAT | KEST_EV_LOCK);
        }
        kest_monitor_post();
    });
}

void ADCSourceChangeCallback(void* context, int) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (!r.videoOn)
            return;
        Set(p, KEST_EV_NEWS);
        KEST_AUDIO_STREAM_STATUS s{};
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &s)) {
            kest_print_failed("aal_action(AAL_ACTION_ADC_STREAM_STATUS, &streamStatus)", 1148, rc);
        } else {
            const uint32_t rate = SampleRate(s.sampleRate);
            if (rate && rate != r.audio.word[0]) {
                r.audio.word[0] = rate;
                Set(p, KEST_EV_AUDIO_CHANGED);
            }
            if (s.format < 6) {
                r.audio.word[7] = s.format != 5 ? 1 : 0;
                Set(p, KEST_EV_AUDIO_CHANGED);
            }
        }
        kest_monitor_post();
    });
}

void ADCLockCallback(void* context, int) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD&) {
        KEST_AUDIO_STREAM_STATUS s{};
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &s))
            kest_print_failed("aal_action(AAL_ACTION_ADC_STREAM_STATUS, &streamStatus)", 1085, rc);
        Set(p, KEST_EV_NEWS | (s.lock ? KEST_EV_AUDIO_CHANGED | KEST_EV_AUDIO_PRESENT : KEST_EV_AUDIO_LOST));
        kest_monitor_post();
    });
}

void SI_APR_Completion_Notification(uint32_t, uint32_t, uint32_t, void* context) {
    WithCurrent(context, [&](uint32_t p, KEST_MONITOR_RECORD& r) {
        if (!r.audioOn || r.inputType == RUQ_INPUT_TYPE_HDMI)
            return;
        Set(p, KEST_EV_NEWS | KEST_EV_AUDIO_PRESENT);
        kest_monitor_post();
    });
}

void Aspect_Ratio_Callback(void* pathArg, uint32_t value, uint32_t kind) {
    auto* path = static_cast<KEST_PATH*>(pathArg);
    if (!path) {
        std::printf("\n\n~~~~~~~~~~~~~~%s: Context is NULL~~~~~~~~~~\n\n", "Aspect_Ratio_Callback");
        return;
    }
    KestCall call;
    if (kind > 3 || call.Callback().Result())
        return;
    const uint32_t p = path->thisPath;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& r = eventMod.data.record[p];
    if (r.inputType == RUQ_INPUT_TYPE_RF && r.analogVideo && !bExternalAnalogDemod) {
        uint32_t locked = 0;
        aal::Action(AAL_ACTION_FE_GET_LOCK, &locked, 1, path);
        if (!locked) {
            BKNI_ReleaseMutex(eventMod.mutex);
            return;
        }
    }
    // The readings go to the monitor's record; the event thread takes them into the path.
    KEST_VSI& v = r.vsi;
    switch (kind) {
    case 1:
        v.AFD = value & 0xF;
        std::printf("\n\n~~~~~~~~~~~~~~%s: pPath->info.vsi.AFD=[0x%x]~~~~~~~~~~\n\n", "Aspect_Ratio_Callback",
                    v.AFD);
        break;
    case 0:
        v.WSS = value;
        std::printf("\n\n~~~~~~~~~~~~~~%s: pPath->info.vsi.WSS=[0x%x]~~~~~~~~~~\n\n", "Aspect_Ratio_Callback",
                    v.WSS);
        break;
    case 2:
        v.CGMS = value & 3;
        std::printf("\n\n~~~~~~~~~~~~~~%s: pPath->info.vsi.CGMS=[0x%x]~~~~~~~~~~\n\n",
                    "Aspect_Ratio_Callback", v.CGMS);
        break;
    default:
        if (v.VideoAspectRatio == value) {
            BKNI_ReleaseMutex(eventMod.mutex);
            return;
        }
        v.VideoAspectRatio = value;
        std::printf("\n\n~~~~~~~~~~~~~~%s: pPath->info.vsi.VideoAspectRatio=[%d]~~~~~~~~~~\n\n",
                    "Aspect_Ratio_Callback", static_cast<int>(value));
        break;
    }
    Set(p, KEST_EV_NEWS | ((kind == 0 || kind == 2) ? KEST_EV_WSS : KEST_EV_AFD));
    kest_monitor_post();
    BKNI_ReleaseMutex(eventMod.mutex);
}

void LetterBox_Callback(void* pathArg, uint32_t, NEXUS_VideoWindowLetterBoxStatus s) {
    auto* path = static_cast<KEST_PATH*>(pathArg);
    if (!path) {
        std::printf("\n\n~~~~~~~~~~~~~~%s: Context is NULL~~~~~~~~~~\n\n", "LetterBox_Callback");
        return;
    }
    KestCall call;
    if (call.Callback().Result())
        return;
    const int32_t W0 = static_cast<int32_t>(path->imageRect[1] & 0xFFFF);
    const int32_t H0 = static_cast<int32_t>(path->imageRect[1] >> 16);
    const int32_t w1 = s.activeHeight, w2 = s.activeWidth, w3 = s.boxHeight, w4 = s.top, w5 = s.left,
                  w6 = s.right;
    const int32_t w8 = s.topConfidence, w9 = s.leftConfidence, w10 = s.rightConfidence,
                  w11 = s.bottomConfidence;
    int letterbox = 0; // 1 weak, 2 strong
    bool pillarbox = false;
    if (((H0 * 13) >> 7) < w1 - w4 && w3 < H0)
        letterbox = (w4 < 5 && w8 > 20 && w11 > 20 && (H0 * 7) >> 4 < w3) ? 2 : 1;
    else if (w5 < 5 && w6 < 5 && w9 > 20 && w10 > 20 && (W0 * 7) >> 4 < w2 && w2 < W0)
        pillarbox = true;
    switch (gLbStatus) {
    case 0:
        if (letterbox == 2)
            ++gLbCount;
        if (letterbox && gLbCount >= 2)
            gLbStatus = 1;
        if (!letterbox && !pillarbox)
            gLbCount = 0;
        if (pillarbox) {
            if (++gPbCount >= 2)
                gLbStatus = 2;
        } else {
            gPbCount = 0;
        }
        break;
    case 1:
        gLbCount += letterbox == 2 ? 4 : letterbox == 1 ? -1 : pillarbox ? 0 : -4;
        if (gLbCount >= 12)
            gLbCount = 11;
        if (gLbCount < 0)
            gLbStatus = 0;
        break;
    default:
        if (pillarbox)
            gPbCount = 2;
        else if (!letterbox && --gPbCount < 0)
            gLbStatus = 0;
        break;
    }
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& r = eventMod.data.record[path->thisPath];
    if (r.vsi.letterboxStatus != gLbStatus) {
        r.vsi.letterboxStatus = gLbStatus;
        Set(path->thisPath, KEST_EV_NEWS | KEST_EV_WSS);
        kest_monitor_post();
    }
    BKNI_ReleaseMutex(eventMod.mutex);
}

void AFD_UD_Callback(void* pathArg, void* value) {
    auto* path = static_cast<KEST_PATH*>(pathArg);
    KestCall call;
    if (!path || !value || call.Callback().Result())
        return;
    uint32_t data[2] = {path->transactionId, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value))};
    kest_monitor_notify(path, KEST_EVENT_USER_DATA, data);
}

void Video_Decode_Frame_Sync_Callback(void* pathArg, int value) {
    auto* path = static_cast<KEST_PATH*>(pathArg);
    KestCall call;
    if (!path || call.Callback().Result())
        return;
    uint32_t data[2] = {path->transactionId, static_cast<uint32_t>(value)};
    kest_monitor_notify(path, KEST_EVENT_FRAME_SYNC, data);
}

void AVDC_Callback(void*, int) {}
void VC_ModeDetectCallback(void*, int) {}

int32_t get_ruq_refresh_rate(uint32_t hz) {
    switch (hz) {
    case 30:
        return 5;
    case 50:
        return 6;
    case 56:
        return 7;
    case 67:
        return 10;
    case 70:
        return 11;
    case 72:
    case 73:
        return 12;
    case 75:
        return 13;
    case 85:
        return 14;
    default:
        return 9;
    }
}

// ---- Registration of a path's driver callbacks (monitor start and stop).

void kest_monitor_driver_notification(KEST_PATH* path, uint32_t opType, uint32_t enable) {
    const uint32_t p = path->thisPath;
    KEST_DRIVER_CONTEXT* context = enable ? &driverCallerCntxt[bSwap ? 1 - p : p] : nullptr;
    auto fn = [&](auto f) { return enable ? f : decltype(f){}; };
    const int32_t type = path->info.inputType;
    const bool video = opType & KEST_OP_VIDEO;
    auto note = [](KEST_RESULT rc, const char* text, int line) {
        if (rc)
            kest_print_failed(text, line, rc);
    };
    const uint32_t outputs = kest_util::VideoOutputs(path);
    switch (type) {
    case RUQ_INPUT_TYPE_DIGITAL_RF1:
    case RUQ_INPUT_TYPE_RF:
        if (enable) {
            FE_Unlock_Detect_Thread_Change_Context(context);
            if (path->info.analogVideo && !Load(atv_fe_lock_status) && g_bAtvNoSignalShowSnow == 1 &&
                Load(g_bFeFrequencyTuned))
                FE_Callback(context, 0);
        } else {
            FE_Unlock_Detect_Thread_Change_Context(nullptr);
            Store(atv_fe_lock_status, 0u);
        }
        note(aal::Action(AAL_ACTION_FE_SET_CALLBACK, fn(&FE_Callback), context, path),
             "aal_action(AAL_ACTION_FE_SET_CALLBACK, FE_Callback, pContext, pPath)", __LINE__);
        if (!video)
            break;
        if (path->info.analogVideo) {
            note(aal::Action(0x0F000001, type, fn(&VideoInfoChangedCallback), context, type),
                 "aal_action(AAL_ACTION_AVDC_SET_CALLBACK, ...)", __LINE__);
            note(aal::Action(0x0F000033, enable ? path : nullptr),
                 "aal_action(AAL_ACTION_VC_SET_CGMS_CALLBACK, pPath)", __LINE__);
        } else {
            note(aal::Action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, fn(&VideoInfoChangedCallback),
                             context, path),
                 "aal_action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, ...)", __LINE__);
            note(aal::Action(AAL_ACTION_ADC_SET_LOCKCALLBACK, fn(&ADCLockCallback), context),
                 "aal_action(AAL_ACTION_ADC_SET_LOCKCALLBACK, ...)", __LINE__);
            note(aal::Action(AAL_ACTION_VDC_SET_AFDCALLBACK, enable ? path : nullptr),
                 "aal_action(AAL_ACTION_VDC_SET_AFDCALLBACK, pPath)", __LINE__);
        }
        break;
    case RUQ_INPUT_TYPE_AV_COMPOSITE:
    case RUQ_INPUT_TYPE_SVIDEO:
    case RUQ_INPUT_TYPE_COMPONENT:
    case RUQ_INPUT_TYPE_VGA:
        if (!video)
            break;
        note(aal::Action(0x0F000001, type, fn(&VideoInfoChangedCallback), context, type),
             "aal_action(AAL_ACTION_AVDC_SET_CALLBACK, ...)", __LINE__);
        if (type != RUQ_INPUT_TYPE_VGA)
            note(aal::Action(0x0F000033, enable ? path : nullptr),
                 "aal_action(AAL_ACTION_VC_SET_CGMS_CALLBACK, pPath)", __LINE__);
        note(aal::Action(0x07000019, outputs, fn(&VC_ModeDetectCallback), context),
             "aal_action(AAL_ACTION_VC_SET_MODEDETECTCALLBACK, ...)", __LINE__);
        break;
    case RUQ_INPUT_TYPE_HDMI:
        std::printf("[%s] register Hdmi_InfoNotifyCallback\n", "monitor_enable_driver_notification");
        note(aal::Action(0x0E000003, fn(&Hdmi_InfoNotifyCallback), context),
             "aal_action(AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK, ...)", __LINE__);
        if (opType & KEST_OP_AUDIO)
            note(aal::Action(AAL_ACTION_ADC_SET_SRCCHANGEDCALLBACK, fn(&ADCSourceChangeCallback), context),
                 "aal_action(AAL_ACTION_ADC_SET_SRCCHANGEDCALLBACK, ...)", __LINE__);
        break;
    case RUQ_INPUT_TYPE_EXTERNAL:
        if (video)
            note(aal::Action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, fn(&VideoInfoChangedCallback),
                             context, path),
                 "aal_action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, ...)", __LINE__);
        if (opType & KEST_OP_AUDIO)
            note(aal::Action(AAL_ACTION_ADC_SET_LOCKCALLBACK, fn(&ADCLockCallback), context),
                 "aal_action(AAL_ACTION_ADC_SET_LOCKCALLBACK, ...)", __LINE__);
        break;
    case RUQ_INPUT_TYPE_PATTERN:
        if (enable) {
            // A picture generator shows a picture with sound at once.
            BKNI_AcquireMutex(eventMod.mutex);
            eventMod.data.event = 0x8029u << KEST_EV_SHIFT(p);
            kest_monitor_post();
            BKNI_ReleaseMutex(eventMod.mutex);
        }
        break;
    default:
        break;
    }
}

} // extern "C"
