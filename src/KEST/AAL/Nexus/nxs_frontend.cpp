// Front end: the set's two tuners, tuned to analog, 8-VSB and QAM channels; lock and signal
// status, frequency scans, lock notices to the source manager, and the analog lock watch.
#include "src/KEST/AAL/Nexus/nxs_frontend.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_video_window.h"
#include "platform/ruq/ruq.h"
#include "src/KEST/AAL/Nexus/nxs_analog_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"
#include "src/KEST/kest_callbacks.h"

extern "C" {

AAL_HANDLE hFe = nullptr, hFe1 = nullptr;
FE_STATE feState = {0, KOVA_RF_MODULATION_NONE};
FE_STATE feState1 = {0, KOVA_RF_MODULATION_NONE};
int32_t g_fe_pip = 0, g_fe1_pip = 1;
void* pFELockContext = nullptr;
void* pFELockContext1 = nullptr;
uint32_t g_bFeFrequencyTuned = 0;
uint32_t atv_fe_lock_status = 0;

NoltCore_QueueHandle g_avdcLockDetectQueueId = nullptr;
NoltCore_ThreadHandle g_avdcLockDetectThreadId = nullptr;
uint32_t g_avdcLockDetectThreadRun = 0;

const FE_SNR_BAR_TABLE convert_SNR_to_Bar = {
    {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100},
    {{1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 3000, 3200, 3400, 3600,
      3800, 4000},
     {2100, 2600, 3000, 3100, 3150, 3200, 3250, 3300, 3350, 3400, 3450, 3500, 3550, 3600, 3650, 3700, 3750, 3800,
      3900, 4000},
     {220, 240, 260, 280, 300, 320, 340, 360, 380, 400, 420, 440, 460, 470, 490, 500, 510, 530, 550, 570}}};

} // extern "C"

using nxs::LoadWord;
using nxs::StoreWord;

namespace {

constexpr uint32_t kWatchStart = 1, kWatchStop = 2, kWatchEnd = 3;
constexpr uint32_t kVsbHighSnr = 9216; // 36 dB: a lost lock at this SNR means the decoder is not running
constexpr uint32_t kWatchPollMs = 100;
constexpr int kWatchReadyCount = 3, kWatchLockedCount = 10, kWatchUnlockedCount = 15;

struct WatchMessage {
    uint32_t reserved;
    uint32_t command;
};

void lock_callback(void* context, int param);
void lock_callback1(void* context, int param);

// The handles and tuner records are shared with the lock notices on the driver thread.
bool IsFe1(AAL_HANDLE handle) { return handle && handle == LoadWord(hFe1); }
FE_STATE& StateOf(bool fe1) { return fe1 ? feState1 : feState; }
AAL_HANDLE HandleOf(bool fe1) { return fe1 ? LoadWord(hFe1) : LoadWord(hFe); }
int32_t ModulationOf(bool fe1) { return LoadWord(StateOf(fe1).modulation); }
void Record(bool fe1, int32_t frequency, int32_t modulation) {
    StoreWord<int32_t>(StateOf(fe1).frequency, frequency);
    StoreWord<int32_t>(StateOf(fe1).modulation, modulation);
}
auto* Frontend(bool fe1) { return static_cast<NEXUS_FrontendHandle>(HandleOf(fe1)); }

// The tuner of a path: the second one when the path shows the second tuner's source.
bool PathUsesFe1(const KEST_PATH* path) {
    return path && RUQ_source_GetSource(static_cast<int32_t>(path->thisPath)) == KEST_SOURCE_SECOND_TUNER;
}

KEST_CONTEXT* Block() { return LoadWord(gpKEST); }

// Lock notices post to the watch queue from the driver thread; the queue comes and goes
// under this guard, so no post reaches a deleted queue.
std::mutex gWatchQueueGuard;

void PostWatch(uint32_t command) {
    std::lock_guard<std::mutex> g(gWatchQueueGuard);
    if (!g_avdcLockDetectQueueId)
        return;
    const WatchMessage m{0, command};
    NoltCore_QueuePost(g_avdcLockDetectQueueId, &m); // a full queue drops it
}

void SetWatchQueue(NoltCore_QueueHandle queue) {
    std::lock_guard<std::mutex> g(gWatchQueueGuard);
    g_avdcLockDetectQueueId = queue;
}

KEST_RESULT ExtDemodSet(uint32_t hz, NEXUS_Callback callback) {
    if (!RUQ_ExtDemod_SetFrequency)
        return KEST_ERR_UNSUPPORTED;
    return AAL_DRIVER_CALL(RUQ_ExtDemod_SetFrequency(hz, 0, callback, 0));
}

void ParkExtDemod() {
    if (bExternalAnalogDemod)
        ExtDemodSet(0, nullptr);
}

KEST_RESULT TuneAnalog(uint32_t frequency) {
    if (bExternalAnalogDemod)
        return ExtDemodSet(frequency * 1000, lock_callback);
    NEXUS_FrontendAnalogAgcSettings agc;
    NEXUS_Frontend_GetAnalogAgcSettings(Frontend(false), &agc);
    agc.agcTarget = 0x6A00;
    AAL_DRIVER_CALL(NEXUS_Frontend_SetAnalogAgcSettings((NEXUS_FrontendHandle)hFe, &agc));
    NEXUS_FrontendAnalogSettings analogSettings;
    NEXUS_Frontend_GetDefaultAnalogSettings(&analogSettings);
    analogSettings.frequency = frequency * 1000;
    analogSettings.lockCallback = NEXUS_CallbackDesc{lock_callback, nullptr, 0};
    analogSettings.modulation = KOVA_RF_MODULATION_ANALOG;
    analogSettings.fastAcquisition = 0;
    analogSettings.ifFrequencyOffset = 0;
    return AAL_DRIVER_CALL(NEXUS_Frontend_TuneAnalog((NEXUS_FrontendHandle)hFe, &analogSettings));
}

KEST_RESULT TuneDigital(AAL_HANDLE source, int32_t modulation, uint32_t frequency) {
    const bool fe1 = IsFe1(source);
    const NEXUS_CallbackDesc callback{fe1 ? lock_callback1 : lock_callback, nullptr, 0};
    ParkExtDemod();
    if (modulation == KOVA_RF_MODULATION_VSB) {
        NEXUS_FrontendVsbSettings vsbSettings;
        NEXUS_Frontend_GetDefaultVsbSettings(&vsbSettings);
        vsbSettings.mode = 0;
        vsbSettings.frequency = frequency * 1000;
        vsbSettings.lockCallback = callback;
        return AAL_DRIVER_CALL(NEXUS_Frontend_TuneVsb((NEXUS_FrontendHandle)source, &vsbSettings));
    }
    NEXUS_FrontendQamSettings qamSettings;
    NEXUS_Frontend_GetDefaultQamSettings(&qamSettings);
    qamSettings.mode = modulation == KOVA_RF_MODULATION_QAM64 ? NEXUS_FrontendQamMode_e64 : NEXUS_FrontendQamMode_e256;
    qamSettings.frequency = frequency * 1000;
    qamSettings.lockCallback = callback;
    return AAL_DRIVER_CALL(NEXUS_Frontend_TuneQam((NEXUS_FrontendHandle)source, &qamSettings));
}

// A tune replaces the tuner's recorded channel only when it succeeds. The driver may call the
// lock callback before the tune call returns, and the callback goes by the recorded modulation:
// the record holds the new channel during the call and gets the old one back on a failure.
KEST_RESULT Tune(bool fe1, int32_t frequency, int32_t modulation, int32_t pathIndex) {
    if (frequency == 0) {
        Record(fe1, 0, modulation);
        return KEST_SUCCESS;
    }
    if (modulation < KOVA_RF_MODULATION_ANALOG || modulation > KOVA_RF_MODULATION_QAM256) {
        std::printf("\n\n\nFE FALLING THROUGH\n\n");
        return KEST_ERR_INVALID_MODE;
    }
    if (modulation == KOVA_RF_MODULATION_ANALOG)
        fe1 = false; // analog channels are always on the first tuner
    const int32_t heldFrequency = LoadWord(StateOf(fe1).frequency), heldModulation = ModulationOf(fe1);
    Record(fe1, frequency, modulation);
    KEST_RESULT rc;
    if (modulation == KOVA_RF_MODULATION_ANALOG) {
        rc = TuneAnalog(static_cast<uint32_t>(frequency));
    } else {
        rc = TuneDigital(HandleOf(fe1), modulation, static_cast<uint32_t>(frequency));
        if (pathIndex == 0 || pathIndex == 1)
            (fe1 ? g_fe1_pip : g_fe_pip) = pathIndex;
    }
    if (rc) {
        Record(fe1, heldFrequency, heldModulation);
        return rc;
    }
    StoreWord<uint32_t>(g_bFeFrequencyTuned, 1);
    return KEST_SUCCESS;
}

// The lock of a tuner under a modulation into *out; other modulations write nothing.
KEST_RESULT ReadLock(bool fe1, int32_t modulation, uint32_t* out) {
    AAL_HANDLE handle = HandleOf(fe1);
    switch (modulation) {
    case KOVA_RF_MODULATION_ANALOG: {
        if (bExternalAnalogDemod) {
            if (!RUQ_ExtDemod_GetStatus)
                return KEST_ERR_UNSUPPORTED;
            return AAL_DRIVER_CALL(RUQ_ExtDemod_GetStatus(1, out));
        }
        NEXUS_FrontendAnalogStatus analogStatus{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_Frontend_GetAnalogStatus((NEXUS_FrontendHandle)handle, &analogStatus)))
            return rc;
        *out = analogStatus.locked ? 1 : 0;
        return KEST_SUCCESS;
    }
    case KOVA_RF_MODULATION_VSB: {
        NEXUS_FrontendVsbStatus vsbStatus{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Frontend_GetVsbStatus((NEXUS_FrontendHandle)handle, &vsbStatus)))
            return rc;
        *out = vsbStatus.receiverLock ? 1 : 0;
        return KEST_SUCCESS;
    }
    case KOVA_RF_MODULATION_QAM64:
    case KOVA_RF_MODULATION_QAM256: {
        NEXUS_FrontendQamStatus qamStatus{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Frontend_GetQamStatus((NEXUS_FrontendHandle)handle, &qamStatus)))
            return rc;
        *out = qamStatus.receiverLock ? 1 : 0;
        return KEST_SUCCESS;
    }
    default:
        return KEST_SUCCESS;
    }
}

KEST_RESULT SignalBars(bool fe1, int32_t modulation, uint32_t* out) {
    AAL_HANDLE handle = HandleOf(fe1);
    uint32_t value = 0, kind = 0;
    switch (modulation) {
    case KOVA_RF_MODULATION_ANALOG: {
        if (bExternalAnalogDemod) {
            if (!RUQ_ExtDemod_GetStatus)
                return KEST_ERR_UNSUPPORTED;
            return AAL_DRIVER_CALL(RUQ_ExtDemod_GetStatus(2, out));
        }
        NEXUS_FrontendAnalogStatus analogStatus{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(
                NEXUS_Frontend_GetAnalogStatus((NEXUS_FrontendHandle)handle, &analogStatus))) {
            *out = 0;
            return rc;
        }
        value = 1000 - analogStatus.signalQuality; // a quality above 1000 wraps: full bars
        kind = 1;
        break;
    }
    case KOVA_RF_MODULATION_VSB: {
        NEXUS_FrontendVsbStatus vsbStatus{};
        KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Frontend_GetVsbStatus((NEXUS_FrontendHandle)handle, &vsbStatus));
        if (rc || !vsbStatus.receiverLock) {
            *out = 0;
            return rc;
        }
        value = vsbStatus.snrEstimate;
        kind = 2;
        break;
    }
    case KOVA_RF_MODULATION_QAM64:
    case KOVA_RF_MODULATION_QAM256: {
        NEXUS_FrontendQamStatus qamStatus{};
        KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Frontend_GetQamStatus((NEXUS_FrontendHandle)handle, &qamStatus));
        if (rc || !qamStatus.receiverLock) {
            *out = 0;
            return rc;
        }
        value = qamStatus.snrEstimate;
        kind = 3;
        break;
    }
    default:
        return KEST_SUCCESS;
    }
    *out = fe_signal_bar(kind, value);
    return KEST_SUCCESS;
}

template <class T> T* Out(uintptr_t word) { return reinterpret_cast<T*>(word); }

KEST_RESULT Scan(uintptr_t* p) {
    auto* result = Out<uint32_t>(p[0]);
    auto* kind = Out<uint32_t>(p[1]);
    auto* frequencyHz = Out<uint32_t>(p[2]);
    const auto frequency = static_cast<uint32_t>(p[3]);
    const auto flags = static_cast<uint32_t>(p[4]);
    uint32_t scratchResult = 0, scratchKind = 0, scratchFrequency = 0;
    if (!result)
        result = &scratchResult;
    if (!kind)
        kind = &scratchKind;
    if (!frequencyHz)
        frequencyHz = &scratchFrequency;

    NEXUS_FrontendScanSettings scanSettings;
    NEXUS_Frontend_GetDefaultScanSettings(&scanSettings);
    scanSettings.signalTypes[3] = false;
    scanSettings.signalTypes[4] = false;
    scanSettings.signalTypes[2] = (flags & 1) != 0;
    scanSettings.signalTypes[0] = (flags & 2) != 0;
    scanSettings.signalTypes[1] = (flags & 4) != 0;
    scanSettings.frequency = frequency * 1000;
    const bool fe1 = PathUsesFe1(Block() ? &Block()->path[KEST_MAIN_PATH] : nullptr);
    NEXUS_FrontendScanResults scanResults{};
    if (NEXUS_Frontend_ScanFrequency(Frontend(fe1), &scanSettings, &scanResults) != NEXUS_SUCCESS) {
        *kind = 0;
        *result = 8;
        NEXUS_Frontend_ResetStatus(Frontend(fe1));
        return KEST_SUCCESS;
    }
    const uint32_t measured = frequency * 1000 - static_cast<uint32_t>(scanResults.frequencyOffset);
    switch (scanResults.signalType) {
    case NEXUS_FrontendScanSignalType_eQam:
        *frequencyHz = measured;
        *kind = scanResults.mode == NEXUS_FrontendQamMode_e256 ? 11 : 9;
        *result = 1;
        break;
    case NEXUS_FrontendScanSignalType_eAnalog:
        if (scanResults.mode == 0 || scanResults.mode == 1) {
            *frequencyHz = measured;
            *kind = 6;
        }
        *result = 0;
        break;
    case NEXUS_FrontendScanSignalType_eVsb:
        *kind = 12;
        *result = 2;
        break;
    default:
        *kind = 0;
        *result = scanResults.signalType;
        break;
    }
    return KEST_SUCCESS;
}

void Report(bool fe1, uint32_t lock) {
    FE_Callback(LoadWord(fe1 ? pFELockContext1 : pFELockContext), static_cast<int>(lock));
}

// The lock a digital tuner reports after a notice; false when nothing is to be reported.
bool DigitalLock(bool fe1, int32_t modulation, uint32_t* lock) {
    AAL_HANDLE handle = HandleOf(fe1);
    if (modulation == KOVA_RF_MODULATION_VSB) {
        NEXUS_FrontendVsbStatus vsbStatus{};
        if (AAL_DRIVER_CALL(NEXUS_Frontend_GetVsbStatus((NEXUS_FrontendHandle)handle, &vsbStatus)))
            return false;
        if (vsbStatus.fecLock || vsbStatus.receiverLock) {
            *lock = vsbStatus.receiverLock ? 1 : 0;
            return true;
        }
        if (vsbStatus.snrEstimate < kVsbHighSnr) {
            *lock = 0;
            return true;
        }
        std::printf("!!! [8VSB] VDC is NOT Started. Skip telling lock status!!!");
        std::printf("!!! [8VSB] FEC lock(%d) Receiver Lock(%d) but High SNR(%d db). !!!\n", vsbStatus.fecLock,
                    vsbStatus.receiverLock, static_cast<int>(vsbStatus.snrEstimate >> 8));
        return false;
    }
    if (modulation == KOVA_RF_MODULATION_QAM64 || modulation == KOVA_RF_MODULATION_QAM256) {
        NEXUS_FrontendQamStatus qamStatus{};
        if (AAL_DRIVER_CALL(NEXUS_Frontend_GetQamStatus((NEXUS_FrontendHandle)handle, &qamStatus)))
            return false;
        *lock = qamStatus.receiverLock ? 1 : 0;
        return true;
    }
    return false;
}

bool SystemHoldsNotices() {
    KEST_CONTEXT* block = Block();
    return block && LoadWord(block->sysItem6) != 0;
}

void lock_callback(void*, int) {
    std::printf("********  [%s]  ********\n", "lock_callback");
    if (SystemHoldsNotices())
        return;
    const int32_t modulation = ModulationOf(false);
    uint32_t lock = 0;
    if (modulation == KOVA_RF_MODULATION_ANALOG) {
        if (ReadLock(false, modulation, &lock))
            return;
        if (lock)
            StoreWord<uint32_t>(atv_fe_lock_status, lock);
        else
            StoreWord<uint32_t>(g_avdc_locked, 0);
    } else if (!DigitalLock(false, modulation, &lock)) {
        return;
    }
    Report(false, lock);
    // The queue exists only while the snow tunable was on at init.
    PostWatch(lock == 1 && modulation == KOVA_RF_MODULATION_ANALOG ? kWatchStart : kWatchStop);
}

void lock_callback1(void*, int) {
    std::printf("********  [%s]  ********\n", "lock_callback1");
    if (SystemHoldsNotices())
        return;
    uint32_t lock = 0;
    if (DigitalLock(true, ModulationOf(true), &lock))
        Report(true, lock);
}

void ReportPictureReady(uint32_t format) {
    StoreWord(g_avdc_last_format, format);
    StoreWord<uint32_t>(g_avdc_locked, 1);
    avdc_CheckEnableCC();
}

// Watches the analog video decoder after an analog lock until the picture is ready, and
// tells the source manager its format.
void* avdc_lock_detect_task(void* argument) {
    auto queue = static_cast<NoltCore_QueueHandle>(argument);
    int ready = 0, locked = 0, unlocked = 0;
    uint32_t wait = NOLTCORE_WAIT_FOREVER;
    for (;;) {
        WatchMessage m{};
        const int rc = NoltCore_QueueWait(queue, &m, wait);
        if (rc == NOLTCORE_SUCCESS) {
            if (m.command == kWatchStart) {
                ready = locked = unlocked = 0;
                wait = kWatchPollMs;
            } else if (m.command == kWatchStop) {
                ready = locked = unlocked = 0;
                wait = NOLTCORE_WAIT_FOREVER;
            } else if (m.command == kWatchEnd) {
                StoreWord<uint32_t>(g_avdcLockDetectThreadRun, 0);
                return nullptr;
            }
            continue;
        }
        if (rc != NOLTCORE_TIMEOUT)
            continue;
        auto avdc = static_cast<NEXUS_AnalogVideoDecoderHandle>(LoadWord(hAvdc));
        NEXUS_AnalogVideoDecoderStatus status{};
        if (!avdc || NEXUS_AnalogVideoDecoder_GetStatus(avdc, &status) != NEXUS_SUCCESS) {
            wait = NOLTCORE_WAIT_FOREVER;
            continue;
        }
        const bool lock = status.locked;
        const uint32_t width = status.activeWidth, height = status.activeHeight;
        if (!lock) {
            ++unlocked;
            locked = ready = 0;
        } else if (!width || !height) {
            ++locked;
            ready = unlocked = 0;
        } else {
            ++ready;
            unlocked = 0;
            if (ready == kWatchReadyCount) {
                NEXUS_VideoInputStatus input{};
                NEXUS_VideoInput_GetStatus(NEXUS_AnalogVideoDecoder_GetConnector(avdc), &input);
                ReportPictureReady(input.format);
                avdc_trigger_kest_callback(0, 1, 0);
                wait = NOLTCORE_WAIT_FOREVER;
                continue;
            }
        }
        if (locked == kWatchLockedCount || unlocked == kWatchUnlockedCount) {
            std::printf("\33[33m ==== FE: AVDC lock status, readyCount %ld, lockedCount %ld, unLockedCount %ld \33[m\n",
                        static_cast<long>(ready), static_cast<long>(locked), static_cast<long>(unlocked));
            if (locked == kWatchLockedCount) {
                ReportPictureReady(1);
                avdc_trigger_kest_callback_atv_default(0, 1, 0);
            }
            wait = NOLTCORE_WAIT_FOREVER;
        }
    }
}

// ---- Component operations

AAL_HANDLE fe_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "FE") == 0)
        return hFe;
    if (std::strcmp(name, "FE1") == 0)
        return hFe1;
    return nullptr;
}

KEST_RESULT fe_open(AAL_COMPONENT*) {
    NEXUS_PlatformConfiguration local{};
    const NEXUS_PlatformConfiguration* config = static_cast<const NEXUS_PlatformConfiguration*>(pNexusPlatform);
    if (!config) {
        NEXUS_Platform_GetConfiguration(&local);
        config = &local;
    }
    StoreWord<AAL_HANDLE>(hFe, config->frontend[0]);
    StoreWord<AAL_HANDLE>(hFe1, config->frontend[1]);
    Record(false, 0, KOVA_RF_MODULATION_NONE);
    Record(true, 0, KOVA_RF_MODULATION_NONE);
    StoreWord<void*>(pFELockContext, nullptr);
    StoreWord<void*>(pFELockContext1, nullptr);
    return KEST_SUCCESS;
}

KEST_RESULT fe_close(AAL_COMPONENT*) {
    StoreWord<AAL_HANDLE>(hFe, nullptr);
    StoreWord<AAL_HANDLE>(hFe1, nullptr);
    return KEST_SUCCESS;
}

KEST_RESULT fe_init(AAL_COMPONENT*) {
    FE_Unlock_Detect_Thread_Init(nullptr);
    if (g_bAtvNoSignalShowSnow == 1 && !g_avdcLockDetectThreadId) {
        if (NoltCore_QueueHandle old = g_avdcLockDetectQueueId) {
            SetWatchQueue(nullptr);
            NoltCore_QueueDelete(old);
        }
        NoltCore_QueueHandle queue = NoltCore_QueueCreate(0, 32, sizeof(WatchMessage) / 4);
        if (queue) {
            StoreWord<uint32_t>(g_avdcLockDetectThreadRun, 1);
            SetWatchQueue(queue);
            g_avdcLockDetectThreadId = NoltCore_ThreadCreate(avdc_lock_detect_task, queue, 40);
            if (!g_avdcLockDetectThreadId) {
                StoreWord<uint32_t>(g_avdcLockDetectThreadRun, 0);
                SetWatchQueue(nullptr);
                NoltCore_QueueDelete(queue);
            }
        }
    }
    return KEST_SUCCESS;
}

// The watch thread is told to end and joined before its queue goes, so it never waits on a
// deleted queue.
KEST_RESULT fe_terminate(AAL_COMPONENT*) {
    FE_Unlock_Detect_Thread_Term();
    if (NoltCore_QueueHandle queue = g_avdcLockDetectQueueId) {
        SetWatchQueue(nullptr);
        NoltCore_QueueReset(queue);
        if (g_avdcLockDetectThreadId) {
            const WatchMessage end{0, kWatchEnd};
            while (NoltCore_QueuePost(queue, &end) != NOLTCORE_SUCCESS)
                NoltCore_QueueReset(queue);
            NoltCore_ThreadJoin(g_avdcLockDetectThreadId);
            g_avdcLockDetectThreadId = nullptr;
        }
        NoltCore_QueueDelete(queue);
    }
    return KEST_SUCCESS;
}

KEST_RESULT fe_config(AAL_COMPONENT*, AAL_HANDLE handle, void* info) {
    auto* input = static_cast<KEST_PATH_INFO*>(info);
    if (!input)
        return KEST_SUCCESS;
    const bool fe1 = IsFe1(handle);
    const int32_t frequency = input->input.channel.frequency;
    const int32_t modulation = input->input.channel.modulation;
    if (frequency == 0) {
        Record(fe1, 0, modulation);
        return KEST_SUCCESS;
    }
    if (modulation == KOVA_RF_MODULATION_ANALOG) {
        Record(false, frequency, modulation); // tuned by the set-frequency action
        return KEST_SUCCESS;
    }
    return Tune(fe1, frequency, modulation, -1);
}

KEST_RESULT fe_stop(AAL_COMPONENT*, AAL_HANDLE handle, const char*, void*) {
    NEXUS_AdcConfigurationSettings adc;
    NEXUS_AdcConfiguration_GetDefaultSettings(&adc);
    adc.enabled = 0;
    AAL_DRIVER_CALL(NEXUS_AdcConfiguration_SetSettings(&adc));
    StoreWord<int32_t>(StateOf(IsFe1(handle)).modulation, KOVA_RF_MODULATION_NONE);
    return KEST_SUCCESS;
}

KEST_RESULT fe_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE, void*) {
    StoreWord<int32_t>(StateOf(IsFe1(hSource)).modulation, KOVA_RF_MODULATION_NONE);
    return KEST_SUCCESS;
}

KEST_RESULT fe_action(AAL_COMPONENT*, AAL_ACTION action_type, uintptr_t* p) {
    switch (action_type) {
    case AAL_ACTION_FE_SET_FREQUENCY: {
        auto* path = reinterpret_cast<KEST_PATH*>(p[0]);
        if (!path)
            return KEST_ERR_NULL_POINTER;
        return Tune(PathUsesFe1(path), static_cast<int32_t>(p[1]), static_cast<int32_t>(p[2]),
                    static_cast<int32_t>(path->thisPath));
    }
    case AAL_ACTION_FE_SET_CALLBACK:
        StoreWord(PathUsesFe1(reinterpret_cast<KEST_PATH*>(p[2])) ? pFELockContext1 : pFELockContext,
                  reinterpret_cast<void*>(p[1]));
        return KEST_SUCCESS;
    case AAL_ACTION_FE_GET_LOCK: {
        auto* out = Out<uint32_t>(p[0]);
        const bool fe1 = PathUsesFe1(reinterpret_cast<KEST_PATH*>(p[2]));
        const int32_t recorded = ModulationOf(fe1);
        const auto filter = static_cast<int32_t>(p[1]);
        if (!out || (filter && filter != recorded))
            return KEST_SUCCESS;
        return ReadLock(fe1, recorded, out);
    }
    case AAL_ACTION_FE_GET_FREQ_OFFSET: {
        auto* out = Out<uint32_t>(p[0]);
        if (!out)
            return KEST_SUCCESS;
        if (bExternalAnalogDemod)
            return RUQ_ExtDemod_GetOffset ? AAL_DRIVER_CALL(RUQ_ExtDemod_GetOffset(out)) : KEST_ERR_UNSUPPORTED;
        NEXUS_FrontendAnalogStatus analogStatus{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Frontend_GetAnalogStatus( (NEXUS_FrontendHandle)hFe,&analogStatus )))
            return rc;
        *out = static_cast<uint32_t>(analogStatus.frequencyOffset);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_FE_GET_SIGNAL_BARS: {
        auto* out = Out<uint32_t>(p[1]);
        const bool fe1 = PathUsesFe1(reinterpret_cast<KEST_PATH*>(p[2]));
        const int32_t recorded = ModulationOf(fe1);
        const auto filter = static_cast<int32_t>(p[0]);
        if (!out || (filter && filter != recorded))
            return KEST_SUCCESS;
        return SignalBars(fe1, recorded, out);
    }
    case AAL_ACTION_FE_SCAN_FREQUENCY:
        return Scan(p);
    case AAL_ACTION_FE_GET_ATV_LOCK:
        if (auto* out = Out<uint32_t>(p[0]))
            *out = ModulationOf(false) == KOVA_RF_MODULATION_ANALOG ? LoadWord(atv_fe_lock_status) : 0;
        return KEST_SUCCESS;
    case AAL_ACTION_FE_TUNE: {
        auto* pathIndex = Out<int32_t>(p[0]);
        return Tune(p[3] != 0, static_cast<int32_t>(p[1]), static_cast<int32_t>(p[2]), pathIndex ? *pathIndex : -1);
    }
    case AAL_ACTION_FE_GET_STATUS: {
        auto* out = Out<uint32_t>(p[0]);
        return out ? ReadLock(p[3] != 0, static_cast<int32_t>(p[1]), out) : KEST_SUCCESS;
    }
    default:
        return KEST_SUCCESS;
    }
}

AAL_COMPONENT FrontendRecord() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_FE, fe_gethandle, fe_open, fe_close);
    c.init = fe_init;
    c.terminate = fe_terminate;
    c.stop = fe_stop;
    c.disconnect = fe_disconnect;
    c.config = fe_config;
    c.action = fe_action;
    return c;
}

} // namespace

extern "C" {

uint32_t fe_signal_bar(uint32_t kind, uint32_t value) {
    const uint32_t row = kind == 2 ? 0 : kind == 3 ? 1 : 2;
    for (int i = 0; i < 20; ++i)
        if (convert_SNR_to_Bar.threshold[row][i] >= value)
            return convert_SNR_to_Bar.bar[i];
    return convert_SNR_to_Bar.bar[20];
}

void Check_VSB_Lock_Status(void) {
    NEXUS_FrontendVsbStatus vsbStatus{};
    NEXUS_Frontend_GetVsbStatus(Frontend(false), &vsbStatus);
    std::printf("vsbStatus.fecLock %d\n", vsbStatus.fecLock);
    std::printf("vsbStatus.receiverLock %d\n", vsbStatus.receiverLock);
    NEXUS_FrontendQamStatus QAMStatus{};
    NEXUS_Frontend_GetQamStatus(Frontend(true), &QAMStatus);
    std::printf("QAMStatus.fecLockStatus %d\n", QAMStatus.fecLockStatus);
    std::printf("QAMStatus.receiverLock=%d\n", QAMStatus.receiverLock);
}

AAL_COMPONENT component_fe = FrontendRecord();

} // extern "C"
