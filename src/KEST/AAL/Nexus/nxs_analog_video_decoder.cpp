// Analog video decoder component: joins the path's analog input to the decoder, judges the
// lock from the decoder's status, sends the picture's description to the source manager,
// keeps the line-21 bytes in two rings, and carries the PC input's adjustments.
#include "src/KEST/AAL/Nexus/nxs_analog_video_decoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "os/NoltCore.h"
#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_video_input.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {

// Open decoder's handle. It is null before avdc_open and after avdc_close, and it is reached
// through Avdc() by nearly every operation below.
AAL_HANDLE hAvdc = nullptr;
KEST_VIDEO_INFO_CALLBACK pAVDCCallback = nullptr;
void* pAVDCContext = nullptr;
// The lock as last judged here, which can differ from the decoder's own bit: an RF input also
// needs the frontend's lock, and a PC input with a zero picture size counts as unlocked. Together
// with g_avdc_last_format it decides whether captions run, so both must be stored before
// avdc_CheckEnableCC is called.
uint32_t g_avdc_locked = 0;
uint32_t g_avdc_last_format = 0;
// Input type from the last avdc_config. Trigger copies it into each notice and uses it to decide
// whether the sync polarities are filled in.
int32_t gInputType = 0;
// Line-21 rings, CCInfo for field 0 and XDSInfo for field 1. The bytes lie in a buffer supplied by
// the client, and read and write count two-byte entries, not bytes.
AVDC_CC_INFO CCInfo = {}, XDSInfo = {};
// gAvdcCcMutex guards the two rings, gAvdcCcMutexCB the callbacks and their contexts. No function
// here holds both at once, which lets a client callback, run under the second, read its data under
// the first.
BKNI_MutexHandle gAvdcCcMutex = nullptr, gAvdcCcMutexCB = nullptr;
AVDC_CC_CALLBACK pAVDC_CC_Callback = nullptr, pAVDC_XDS_Callback = nullptr;
void *pAVDC_CC_Context = nullptr, *pAVDC_XDS_Context = nullptr;

// The source manager's driver callbacks; without them the notices go nowhere.
#pragma weak Aspect_Ratio_Callback

} // extern "C"

namespace {

constexpr int kTypeRf = 2, kTypeComposite = 3, kTypeSvideo = 4, kTypeComponent = 5, kTypePc = 7;
constexpr uint32_t kAdcSelectTuner = 21;
constexpr int kCcEntriesPerRead = 5;

// Last no-signal state recorded for the PC input. While unlocked, avdc_callback compares against
// it so that a change between no signal and an unusable signal is still reported once.
uint32_t bNoSignal = 1;
NEXUS_AnalogVideoConnector gAvdcInput = nullptr; // the input joined to the decoder

// The PC input's auto-sync request; the thread is joined before the next one starts.
struct VgaAutoAdj {
    NoltCore_ThreadHandle thread = nullptr;
    BKNI_MutexHandle mutex = nullptr;
    NEXUS_PcInputHandle pcInput = nullptr;
    AVDC_AUTOSYNC_CALLBACK callback = nullptr;
    void* context = nullptr;
    // Set to 1 before the thread is created and back to 0 as the task's last step. While it is 1,
    // SetAutoSync accepts a further request without starting anything.
    uint32_t running = 0;
} gVgaAutoAdj;

NEXUS_AnalogVideoDecoderHandle Avdc() {
    return static_cast<NEXUS_AnalogVideoDecoderHandle>(LoadWord(hAvdc));
}
// The connector is asked for afresh on each use, so nothing here has to be refreshed when the
// decoder is closed and opened again.
NEXUS_VideoInput Video() {
    return NEXUS_AnalogVideoDecoder_GetConnector(Avdc());
}

NEXUS_PlatformVideoInputs Inputs() {
    NEXUS_PlatformVideoInputs in{};
    NEXUS_Platform_GetVideoInputs(&in);
    return in;
}

// Bounds-checked choice from a platform input list: an index at or past the end yields null
// instead of reading beyond the array.
template <size_t N, class T> T Pick(T (&list)[N], uint32_t n) {
    return n < N ? list[n] : nullptr;
}

uint32_t ConnectorNumber(const KEST_PATH_INFO& info) {
    return info.inputConfig.AvdcConnector;
}

// True only for an RF input demodulated outside the chip. Such a path arrives through a composite
// input, and start, stop and disconnect have extra work to do for it.
bool ExternalRf(int type) {
    return LoadWord(bExternalAnalogDemod) && type == kTypeRf;
}

void WriteAdc(bool enabled, bool external) {
    NEXUS_AdcConfigurationSettings adc;
    NEXUS_AdcConfiguration_GetDefaultSettings(&adc);
    adc.enabled = enabled ? 1 : 0;
    adc.external = external ? 1 : 0;
    adc.select = kAdcSelectTuner;
    AAL_DRIVER_CALL(NEXUS_AdcConfiguration_SetSettings(&adc));
}

// Both entries of bSourcePending are written together, so the two always get the same value from
// this component.
void SetBothPending(uint32_t v) {
    StoreWord(bSourcePending[0], v);
    StoreWord(bSourcePending[1], v);
}

// Takes the decoder's status and then the video input's. The pair is two separate reads, so it can
// straddle a signal change; avdc_callback therefore checks that the two agree. On an error one or
// both records stay unfilled and must not be used.
KEST_RESULT ReadStatus(NEXUS_AnalogVideoDecoderStatus* s, NEXUS_VideoInputStatus* v) {
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_GetStatus(Avdc(), s)))
        return rc;
    return AAL_DRIVER_CALL(NEXUS_VideoInput_GetStatus(Video(), v));
}

// Joins an input and remembers it for RemoveCurrent. A timeout from the driver counts as joined:
// the input is recorded and success returned. Any other error is kept in last_acl_error, logged
// with the given text and returned as unsupported, and gAvdcInput keeps its former value.
KEST_RESULT Add(NEXUS_AnalogVideoConnector input, const char* text) {
    NEXUS_AnalogVideoDecoderHandle analogVideoDecoder = Avdc();
    if (int rc = NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, input)) {
        if (rc != NEXUS_TIMEOUT) {
            last_acl_error = rc;
            AAL_PRINT_FAILED(text, KEST_ERR_UNSUPPORTED);
            return KEST_ERR_UNSUPPORTED;
        }
    }
    gAvdcInput = input;
    return KEST_SUCCESS;
}

// Clears the remembered input after removing it, so a second call does nothing. avdc_stop and
// avdc_disconnect can therefore both call it, in either order.
void RemoveCurrent() {
    if (gAvdcInput)
        NEXUS_AnalogVideoDecoder_RemoveInput(Avdc(), gAvdcInput);
    gAvdcInput = nullptr;
}

// The decoder's settings for a new input: dynamic defaults and the status notice.
KEST_RESULT InstallNotices(int type) {
    NEXUS_AnalogVideoDecoderSettings s;
    NEXUS_AnalogVideoDecoder_GetSettings(Avdc(), &s);
    NEXUS_AnalogVideoDecoder_GetDynamicDefaultSettings(Avdc(), &s);
    s.statusChanged = NEXUS_CallbackDesc{avdc_callback, LoadWord(pAVDCContext), type};
    s.autoStandard = true;
    s.adaptiveComb = true;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_SetSettings(Avdc(), &s)))
        return rc;
    // The second notice belongs to the video input, not the decoder, so it needs its own read,
    // change and write of the settings.
    NEXUS_VideoInputSettings vs;
    NEXUS_VideoInput_GetSettings(Video(), &vs);
    vs.sourcePending = NEXUS_CallbackDesc{avdc_SourcePendingCallback, nullptr, type};
    return AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(Video(), &vs));
}

// ---- Operations

AAL_HANDLE avdc_gethandle(const char* name) {
    return name && std::strcmp(name, "AVDC") == 0 ? LoadWord(hAvdc) : nullptr;
}

// Callbacks are stopped as soon as the decoder is open and stay so until avdc_start, so no status
// notice arrives while the path is still being configured. The two line-21 mutexes are made here
// and live until avdc_close.
KEST_RESULT avdc_open(AAL_COMPONENT*) {
    NEXUS_AnalogVideoDecoderSettings s;
    NEXUS_AnalogVideoDecoder_GetDefaultSettings(&s);
    NEXUS_AnalogVideoDecoderHandle d = NEXUS_AnalogVideoDecoder_Open(0, &s);
    StoreWord(hAvdc, static_cast<AAL_HANDLE>(d));
    if (d)
        NEXUS_StopCallbacks(d);
    BKNI_CreateMutex(&gAvdcCcMutex);
    BKNI_CreateMutex(&gAvdcCcMutexCB);
    return KEST_SUCCESS;
}

KEST_RESULT avdc_close(AAL_COMPONENT*) {
    // The auto-sync thread is joined first because it holds and releases gVgaAutoAdj.mutex, which
    // is destroyed further down.
    if (gVgaAutoAdj.thread) {
        NoltCore_ThreadJoin(gVgaAutoAdj.thread);
        gVgaAutoAdj.thread = nullptr;
    }
    if (NEXUS_AnalogVideoDecoderHandle d = Avdc()) {
        // The shared handle is cleared before the decoder is closed, so code that loads it from
        // here on sees null and not a handle that is being closed.
        StoreWord(hAvdc, static_cast<AAL_HANDLE>(nullptr));
        NEXUS_AnalogVideoDecoder_Close(d);
    }
    gAvdcInput = nullptr;
    for (BKNI_MutexHandle* m : {&gAvdcCcMutex, &gAvdcCcMutexCB, &gVgaAutoAdj.mutex}) {
        if (*m)
            BKNI_DestroyMutex(*m);
        *m = nullptr;
    }
    return KEST_SUCCESS;
}

// Joins the path's input by type, then installs the notices, selects manual resume and sets the
// timebase. The first step to fail ends the call with its error, and earlier steps are not undone.
// An unknown type is refused, though by then gInputType and the ADC settings have been written.
KEST_RESULT avdc_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_INVALID_MODE;
    const int type = in->inputType;
    StoreWord(gInputType, type);
    NEXUS_AdcConfigurationSettings adc;
    NEXUS_AdcConfiguration_GetDefaultSettings(&adc);
    adc.enabled = 0;
    if (LoadWord(bExternalAnalogDemod)) {
        adc.external = 0;
        adc.select = kAdcSelectTuner;
    }
    AAL_DRIVER_CALL(NEXUS_AdcConfiguration_SetSettings(&adc));

    NEXUS_PlatformVideoInputs inputs = Inputs();
    const uint32_t n = ConnectorNumber(*in);
    KEST_RESULT rc;
    switch (type) {
    case kTypeRf:
        // With an external demodulator the RF picture comes in on a composite input, which must be
        // told so before it is joined. Otherwise the connector is the frontend's own.
        if (LoadWord(bExternalAnalogDemod)) {
            NEXUS_CompositeInputHandle composite = Pick(inputs.composite, n);
            NEXUS_CompositeInputSettings cs;
            NEXUS_CompositeInput_GetSettings(composite, &cs);
            cs.externalDemodulator = true;
            AAL_DRIVER_CALL(NEXUS_CompositeInput_SetSettings(composite, &cs));
            rc = Add(NEXUS_CompositeInput_GetConnector(composite),
                     "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                     "NEXUS_CompositeInput_GetConnector(composite_input_handle))");
        } else {
            rc = Add(NEXUS_Frontend_GetAnalogVideoConnector(static_cast<NEXUS_FrontendHandle>(LoadWord(hFe))),
                     "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                     "NEXUS_Frontend_GetAnalogVideoConnector(hFe))");
        }
        break;
    case kTypeComposite:
        rc = Add(NEXUS_CompositeInput_GetConnector(Pick(inputs.composite, n)),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_CompositeInput_GetConnector(composite_input_handle))");
        break;
    case kTypeSvideo:
        rc = Add(NEXUS_SvideoInput_GetConnector(Pick(inputs.svideo, n)),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_SvideoInput_GetConnector(svideo_input_handle))");
        break;
    case kTypeComponent:
        rc = Add(NEXUS_ComponentInput_GetConnector(Pick(inputs.component, n)),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_ComponentInput_GetConnector(component_input_handle))");
        break;
    case kTypePc:
        rc = Add(NEXUS_PcInput_GetConnector(inputs.pc[0]),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_PcInput_GetConnector(pc_input_handle))");
        break;
    default:
        return KEST_ERR_INVALID_MODE;
    }
    if (rc)
        return rc;
    if (KEST_RESULT r = InstallNotices(type))
        return r;
    // Under manual resume the input waits after a source change until eNow is set. That gives the
    // receiver of a pending notice time to prepare, and it is why each path that sends no such
    // notice has to resume by itself.
    if (KEST_RESULT r =
            AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(Video(), NEXUS_VideoInputResumeMode_eManual)))
        return r;
    // Timebase 0 is set to run freely, so it does not follow any source.
    NEXUS_TimebaseSettings tb;
    NEXUS_Timebase_GetSettings(0, &tb);
    tb.sourceType = NEXUS_TimebaseSourceType_eFreeRun;
    return AAL_DRIVER_CALL(NEXUS_Timebase_SetSettings(0, &tb));
}

// The lock, format and pending state are cleared before callbacks are enabled. In the other order,
// a notice arriving at once could have its result wiped out.
KEST_RESULT avdc_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void* info) {
    StoreWord(g_avdc_locked, 0u);
    StoreWord(g_avdc_last_format, 0u);
    SetBothPending(0);
    NEXUS_StartCallbacks(Avdc());
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (in && ExternalRf(in->inputType))
        WriteAdc(false, true);
    return KEST_SUCCESS;
}

// Undoes avdc_start and also takes the input off the decoder. The order matters: the lock is
// cleared first so that the caption check sees no lock, and callbacks are stopped before the input
// is removed.
KEST_RESULT avdc_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void* info) {
    StoreWord(g_avdc_last_format, 0u);
    StoreWord(g_avdc_locked, 0u);
    SetBothPending(0);
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (in && ExternalRf(in->inputType))
        WriteAdc(false, false);
    // With g_avdc_locked now 0, this call turns caption capture off if it was on and flushes what
    // the driver still holds.
    avdc_CheckEnableCC();
    NEXUS_StopCallbacks(Avdc());
    RemoveCurrent();
    return KEST_SUCCESS;
}

KEST_RESULT avdc_disconnect(AAL_COMPONENT*, AAL_HANDLE, AAL_COMPONENT*, AAL_HANDLE, void* info) {
    RemoveCurrent();
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    // RUQ_ExtDemod_Stop is tested before the call because it may be absent, in which case there is
    // no external demodulator to stop.
    if (in && ExternalRf(in->inputType) && RUQ_ExtDemod_Stop)
        RUQ_ExtDemod_Stop(0);
    return KEST_SUCCESS;
}

// ---- Line-21 rings

AVDC_CC_INFO& Ring(bool xds) {
    return xds ? XDSInfo : CCInfo;
}

// Words used: w[1] callback, w[2] buffer, w[3] its size in bytes, w[4] context. The ring writes
// straight into the client's buffer, which must stay valid until a call with a null callback has
// returned; that call empties the ring under its mutex, so no later entry can land in the buffer.
KEST_RESULT SetLine21Callback(bool xds, const uintptr_t* w) {
    auto callback = reinterpret_cast<AVDC_CC_CALLBACK>(w[1]);
    BKNI_AcquireMutex(gAvdcCcMutexCB);
    (xds ? pAVDC_XDS_Callback : pAVDC_CC_Callback) = callback;
    (xds ? pAVDC_XDS_Context : pAVDC_CC_Context) = callback ? reinterpret_cast<void*>(w[4]) : nullptr;
    BKNI_ReleaseMutex(gAvdcCcMutexCB);
    BKNI_AcquireMutex(gAvdcCcMutex);
    AVDC_CC_INFO& ring = Ring(xds);
    // Two bytes make one entry, and an odd last byte is left unused: 401 bytes give 200 entries.
    const size_t entries = w[3] / 2;
    // The count is capped at 65535 because the ring's size and indexes are 16 bits wide. A missing
    // callback, a missing buffer or fewer than two bytes leaves an empty ring, in which StoreEntry
    // stores nothing.
    if (callback && w[2] && entries > 0)
        ring = AVDC_CC_INFO{reinterpret_cast<uint8_t*>(w[2]),
                            static_cast<uint16_t>(entries > 0xFFFF ? 0xFFFF : entries), 0, 0};
    else
        ring = AVDC_CC_INFO{};
    BKNI_ReleaseMutex(gAvdcCcMutex);
    // Called after both mutexes are released, since it takes each of them itself. It starts
    // capture for a first callback on a locked picture and stops it once neither callback is left.
    avdc_CheckEnableCC();
    return KEST_SUCCESS;
}

// Copies out the oldest unread entries, at most w[1] of them, and reports the number through w[2]
// if that is given. An empty or unset ring is not an error: the count is 0 and the result success.
KEST_RESULT GetLine21Data(bool xds, const uintptr_t* w) {
    auto* out = reinterpret_cast<AVDC_CC_ELEMENT*>(w[0]);
    const uintptr_t largest = w[1];
    auto* count = reinterpret_cast<uint32_t*>(w[2]);
    if (!out || !largest)
        return KEST_ERR_INVALID_MODE;
    uint32_t n = 0;
    BKNI_AcquireMutex(gAvdcCcMutex);
    AVDC_CC_INFO& ring = Ring(xds);
    while (ring.buffer && ring.size && ring.read != ring.write && n < largest) {
        out[n].data[0] = ring.buffer[ring.read * 2];
        out[n].data[1] = ring.buffer[ring.read * 2 + 1];
        // The index wraps by entries: with a size of 200, entry 199 is followed by entry 0.
        ring.read = static_cast<uint16_t>((ring.read + 1) % ring.size);
        ++n;
    }
    BKNI_ReleaseMutex(gAvdcCcMutex);
    if (count)
        *count = n;
    return KEST_SUCCESS;
}

// ---- PC input

NEXUS_PcInputHandle Pc(uint32_t n = 0) {
    NEXUS_PlatformVideoInputs inputs = Inputs();
    return Pick(inputs.pc, n);
}

// Body of the auto-sync thread. It hands the adjustment back to the driver, reads the status once
// and calls the client only if that status says the search is done; otherwise the request ends
// without a callback. The callback runs with the mutex held, and its record lives on this stack,
// so a client that wants to keep it must copy it.
void* AutoSyncTask(void*) {
    BKNI_AcquireMutex(gVgaAutoAdj.mutex);
    NEXUS_PcInputSettings s;
    NEXUS_PcInput_GetSettings(gVgaAutoAdj.pcInput, &s);
    s.manualAdjust = false; // the driver searches phase, clock and position itself
    AAL_DRIVER_CALL(NEXUS_PcInput_SetSettings(gVgaAutoAdj.pcInput, &s));
    NEXUS_PcInputStatus st;
    if (NEXUS_PcInput_GetStatus(gVgaAutoAdj.pcInput, &st) == NEXUS_SUCCESS &&
        st.autoSyncStatus == NEXUS_PcInputAutoSync_eDone && gVgaAutoAdj.callback) {
        AVDC_AUTOSYNC_STATUS record{};
        record.size = sizeof record;
        std::memcpy(record.flags, st.flags, sizeof record.flags);
        // Driver phases are four times the client's units, so a driver value of 32 is reported as
        // 8.
        for (int i = 0; i < 3; ++i)
            record.phase[i] = st.phase[i] / 4;
        record.clock = st.clock;
        // The horizontal offset is default minus current, while the vertical one is current minus
        // default. These are the signs SetVgaPosition takes, so a reported pair can be passed
        // back: with a default of 200 and a current value of 190, hOffset is 10, and setting 10
        // gives 190 again.
        record.hOffset = st.defaultHPosition - st.currentHPosition;
        record.vOffset = st.currentVPosition - st.defaultVPosition;
        gVgaAutoAdj.callback(gVgaAutoAdj.context, &record);
    }
    BKNI_ReleaseMutex(gVgaAutoAdj.mutex);
    // Cleared last, after the mutex is released. From this point SetAutoSync may join this thread
    // and overwrite the request fields.
    StoreWord(gVgaAutoAdj.running, 0u);
    return nullptr;
}

// One request at a time: while a task runs, a new request returns success and its callback is not
// registered. w[0] is the callback and w[1] its context.
KEST_RESULT SetAutoSync(const uintptr_t* w) {
    if (LoadWord(gVgaAutoAdj.running))
        return KEST_SUCCESS;
    if (gVgaAutoAdj.thread) {
        NoltCore_ThreadJoin(gVgaAutoAdj.thread); // the last request, already ended
        gVgaAutoAdj.thread = nullptr;
    }
    // The mutex is made on the first request and kept for later ones until avdc_close destroys it.
    if (!gVgaAutoAdj.mutex && BKNI_CreateMutex(&gVgaAutoAdj.mutex) != BERR_SUCCESS)
        return KEST_ERR_FAILURE;
    gVgaAutoAdj.pcInput = Pc();
    gVgaAutoAdj.callback = reinterpret_cast<AVDC_AUTOSYNC_CALLBACK>(w[0]);
    gVgaAutoAdj.context = reinterpret_cast<void*>(w[1]);
    // Set before the thread exists. If it were set afterwards, a task that finished quickly could
    // clear it first, and the late 1 would block every later request.
    StoreWord(gVgaAutoAdj.running, 1u);
    gVgaAutoAdj.thread = NoltCore_ThreadCreate(AutoSyncTask, nullptr, 40);
    if (!gVgaAutoAdj.thread) {
        StoreWord(gVgaAutoAdj.running, 0u);
        return KEST_ERR_FAILURE;
    }
    return KEST_SUCCESS;
}

// The vertical start stays at least 5 lines inside the picture either way.
int32_t VerticalPosition(int32_t def, int32_t offset) {
    const int32_t c = offset < 1 ? std::max(offset, 5 - def) : std::min(offset, def - 5);
    return def + c;
}

// Reads the settings and the status together for callers that compute new positions from the
// driver's defaults. Without a status there is no default to start from, so they give up.
KEST_RESULT PcSettings(NEXUS_PcInputHandle pc, NEXUS_PcInputSettings* s, NEXUS_PcInputStatus* st) {
    NEXUS_PcInput_GetSettings(pc, s);
    return NEXUS_PcInput_GetStatus(pc, st) == NEXUS_SUCCESS ? KEST_SUCCESS : KEST_ERR_FAILURE;
}

// The phase is given in client units and multiplied by 4 for the driver, so 8 is written as 32.
// The status read afterwards serves only the printout, and its failure does not change the result.
KEST_RESULT SetVgaPhase(uintptr_t phase) {
    NEXUS_PcInputHandle pc = Pc();
    NEXUS_PcInputSettings s;
    NEXUS_PcInput_GetSettings(pc, &s);
    s.manualAdjust = s.manualPhase = true;
    s.phase = static_cast<uint32_t>(phase) * 4;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_PcInput_SetSettings(pc, &s)))
        return rc;
    NEXUS_PcInputStatus st{};
    NEXUS_PcInput_GetStatus(pc, &st);
    std::printf("The current phase : ");
    std::printf("\t\tPhase = %d, %d, %d\n", static_cast<int>(st.phase[0]), static_cast<int>(st.phase[1]),
                static_cast<int>(st.phase[2]));
    return KEST_SUCCESS;
}

// Offsets count from the driver's default position, not the current one, so repeating a call does
// not add up. A positive h lowers the horizontal position: a default of 200 with h = 10 gives 190.
KEST_RESULT SetVgaPosition(intptr_t h, intptr_t v) {
    NEXUS_PcInputHandle pc = Pc();
    NEXUS_PcInputSettings s;
    NEXUS_PcInputStatus st;
    if (PcSettings(pc, &s, &st))
        return KEST_ERR_FAILURE;
    std::printf("The current positon setting: ");
    std::printf("\t\tcurrent Hpos = %d \tVpos = %d\n", st.currentHPosition, st.currentVPosition);
    std::printf("\t\tdefault Hpos = %d \tVpos = %d\n", st.defaultHPosition, st.defaultVPosition);
    std::printf("\t\tOffset Hpos = %ld \tVpos = %ld\n", static_cast<long>(h), static_cast<long>(v));
    s.manualAdjust = s.manualPosition = true;
    s.hPosition = st.defaultHPosition - static_cast<int32_t>(h);
    s.vPosition = VerticalPosition(st.defaultVPosition, static_cast<int32_t>(v));
    return AAL_DRIVER_CALL(NEXUS_PcInput_SetSettings(pc, &s));
}

// Writes repeat and mute together and keeps the input's other settings. A caller that wants to
// change one of them must still state the other.
KEST_RESULT SetInputFlags(bool repeat, bool mute) {
    NEXUS_VideoInputSettings vs;
    NEXUS_VideoInput_GetSettings(Video(), &vs);
    vs.repeat = repeat;
    vs.mute = mute;
    return AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(Video(), &vs));
}

// Blocks the caller for at least 250 ms. The status read beforehand is only for the printout.
// Repeat is switched off again even if the new clock is refused, and the result is that of the
// clock write alone.
KEST_RESULT SetVgaClock(uintptr_t clock) {
    NEXUS_PcInputHandle pc = Pc();
    NEXUS_PcInputSettings s;
    NEXUS_PcInput_GetSettings(pc, &s);
    s.manualAdjust = s.manualClock = true;
    s.clock = static_cast<uint32_t>(clock);
    NEXUS_PcInputStatus st{};
    NEXUS_PcInput_GetStatus(pc, &st);
    std::printf("SET_VGACLOCK: status clock : %d\n", static_cast<int>(st.clock));
    SetInputFlags(true, false); // the last picture stays while the clock moves
    KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_PcInput_SetSettings(pc, &s));
    BKNI_Sleep(150);
    // This also clears mute, so an input muted before the call is unmuted after it.
    SetInputFlags(false, false);
    BKNI_Sleep(100);
    std::printf("SET_VGACLOCK: adjusted clock %d\n", static_cast<int>(clock));
    return rc;
}

// Sets position and phase in one write, with the same conversions as SetVgaPosition and
// SetVgaPhase. It waits 150 ms after a successful write and so blocks its caller.
KEST_RESULT SetVgaParams(const AVDC_VGA_PARAMS* p) {
    NEXUS_PcInputHandle pc = Pc();
    if (!pc || !p)
        return KEST_ERR_INVALID_MODE;
    NEXUS_PcInputSettings s;
    NEXUS_PcInputStatus st;
    if (PcSettings(pc, &s, &st))
        return KEST_ERR_FAILURE;
    s.manualAdjust = s.manualPosition = s.manualPhase = true;
    s.manualClock = false;
    s.hPosition = st.defaultHPosition - p->hOffset;
    s.vPosition = VerticalPosition(st.defaultVPosition, p->vOffset);
    s.phase = p->phase * 4;
    s.clock = p->clock;
    if (NEXUS_PcInput_SetSettings(pc, &s) != NEXUS_SUCCESS)
        return KEST_ERR_FAILURE;
    BKNI_Sleep(150);
    return KEST_SUCCESS;
}

// Gives the same values and signs as the record from AutoSyncTask, but on demand and whatever
// state the search is in. The record's size field is left as the caller had it.
KEST_RESULT GetAutoSyncStatus(AVDC_AUTOSYNC_STATUS* r) {
    NEXUS_PcInputHandle pc = Pc();
    if (!pc || !r)
        return KEST_ERR_INVALID_MODE;
    NEXUS_PcInputStatus st;
    if (NEXUS_PcInput_GetStatus(pc, &st) != NEXUS_SUCCESS)
        return KEST_ERR_FAILURE;
    std::memcpy(r->flags, st.flags, sizeof r->flags);
    for (int i = 0; i < 3; ++i)
        r->phase[i] = st.phase[i] / 4;
    r->clock = st.clock;
    r->hOffset = st.defaultHPosition - st.currentHPosition;
    r->vOffset = st.currentVPosition - st.defaultVPosition;
    return KEST_SUCCESS;
}

// ---- Colour matrix

int32_t FixedPoint(float v) {
    return static_cast<int32_t>(std::lround(static_cast<double>(v) * 16384.0));
}

// Changes the matrix now in force, so repeated calls build on each other. The coefficients form
// three rows of five, with the added constant in the fifth column: indexes 4, 9 and 14. Mode 0
// adds to the constants, mode 1 scales by column, mode 2 by row; any other mode writes nothing and
// succeeds.
KEST_RESULT AdjustMatrix(uintptr_t mode, const float* xyz) {
    if (!xyz)
        return KEST_ERR_NULL_POINTER;
    NEXUS_ColorMatrix m;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_VideoInput_GetColorMatrix(Video(), &m)))
        return rc;
    int32_t* c = m.coeffMatrix;
    auto scale = [](int32_t& coefficient, float by) {
        coefficient = static_cast<int32_t>(static_cast<double>(coefficient) * by);
    };
    switch (mode) {
    case 0:
        c[4] += FixedPoint(xyz[0]);
        c[9] += FixedPoint(xyz[1]);
        c[14] += FixedPoint(xyz[2]);
        break;
    case 1:
        // Index row * 5 + col steps over the fourth and fifth columns, so only the 3 by 3 part is
        // scaled. With xyz[1] = 0.5, entries 1, 6 and 11 are halved.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                scale(c[row * 5 + col], xyz[col]);
        break;
    case 2:
        // The same 3 by 3 part, but each factor covers a whole row: with xyz[1] = 0.5, entries 5,
        // 6 and 7 are halved.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                scale(c[row * 5 + col], xyz[row]);
        break;
    default:
        return KEST_SUCCESS;
    }
    return AAL_DRIVER_CALL(NEXUS_VideoInput_SetColorMatrix(Video(), &m));
}

// Changes the connector on a running decoder without a new avdc_config. The VBI sources and the
// CGMS notice are dropped first, so a client that wants CGMS changes must ask for them again
// afterwards.
KEST_RESULT ToggleConnector(uintptr_t type, const uint32_t* record) {
    std::printf("AAL_ACTION_AVDC_TOGGLE_CONNECTOR %ld\n", static_cast<long>(type));
    NEXUS_VideoInputVbiSettings vbi;
    NEXUS_VideoInput_GetVbiSettings(Video(), &vbi);
    vbi.vbiSource = vbi.teletextSource = 0;
    vbi.cgmsChanged = NEXUS_CallbackDesc{};
    NEXUS_VideoInput_SetVbiSettings(Video(), &vbi);
    // The second word of the record is the connector's number, and without a record the first
    // connector is used.
    const uint32_t n = record ? record[1] : 0;
    NEXUS_PlatformVideoInputs inputs = Inputs();
    KEST_RESULT rc = KEST_SUCCESS;
    switch (type) {
    case kTypeComposite:
    case kTypeSvideo:
        StoreWord(b_avdc_ready, 0u);
        RemoveCurrent();
        rc = type == kTypeComposite ? Add(NEXUS_CompositeInput_GetConnector(Pick(inputs.composite, n)),
                                          "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                                          "NEXUS_CompositeInput_GetConnector(composite_input_handle))")
                                    : Add(NEXUS_SvideoInput_GetConnector(Pick(inputs.svideo, n)),
                                          "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                                          "NEXUS_SvideoInput_GetConnector(svideo_input_handle))");
        break;
    case kTypeComponent:
        RemoveCurrent();
        rc = Add(NEXUS_ComponentInput_GetConnector(Pick(inputs.component, n)),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_ComponentInput_GetConnector(component_input_handle))");
        break;
    case kTypePc:
        rc = Add(NEXUS_PcInput_GetConnector(Pick(inputs.pc, n)),
                 "NEXUS_AnalogVideoDecoder_AddInput(analogVideoDecoder, "
                 "NEXUS_PcInput_GetConnector(pc_input_handle))");
        break;
    default:
        break;
    }
    if (rc)
        return rc;
    // The notices carry the input type, so they have to be installed again for the new one.
    return InstallNotices(static_cast<int>(type));
}

// Sets one boolean of the decoder's settings, chosen by a pointer to member, and leaves the others
// as the driver reports them.
KEST_RESULT WriteDecoderFlag(bool NEXUS_AnalogVideoDecoderSettings::*flag, bool on) {
    NEXUS_AnalogVideoDecoderSettings s;
    NEXUS_AnalogVideoDecoder_GetSettings(Avdc(), &s);
    s.*flag = on;
    return AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_SetSettings(Avdc(), &s));
}

// Fast mode applies only when the main path carries component or PC input. Before the context
// exists the type counts as 0 and the answer is false.
bool FastModeInput() {
    KEST_CONTEXT* block = __atomic_load_n(&gpKEST, __ATOMIC_ACQUIRE);
    const int32_t type = block ? block->path[KEST_MAIN_PATH].info.inputType : 0;
    return type == kTypeComponent || type == kTypePc;
}

// Dispatches an action to its handler. The meaning of the words in w differs from action to
// action, and pointers are passed as integers, so each case must match what its sender packs.
// Unknown actions succeed without effect.
KEST_RESULT avdc_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    switch (action) {
    case AAL_ACTION_AVDC_TOGGLE_CONNECTOR:
        return ToggleConnector(w[0], reinterpret_cast<const uint32_t*>(w[1]));
    case AAL_ACTION_AVDC_SET_CALLBACK:
        // The context goes in before the callback, and Send loads the callback first. A reader
        // that finds the new callback is therefore meant to find its context too.
        StoreWord(pAVDCContext, reinterpret_cast<void*>(w[2]));
        StoreWord(pAVDCCallback, reinterpret_cast<KEST_VIDEO_INFO_CALLBACK>(w[1]));
        StoreWord(g_avdc_locked, 0u);
        return KEST_SUCCESS;
    // Reports the decoder's own bits, not g_avdc_locked, so the answer can differ from what was
    // last sent to the source manager. Either output pointer may be null.
    case AAL_ACTION_AVDC_GET_LOCK_STATUS: {
        NEXUS_AnalogVideoDecoderStatus s;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_GetStatus(Avdc(), &s)))
            return rc;
        if (auto* p = reinterpret_cast<uint32_t*>(w[1]))
            *p = s.locked ? 1 : 0;
        if (auto* p = reinterpret_cast<uint32_t*>(w[2]))
            *p = s.noSignal ? 1 : 0;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_SET_AUTOSYNC:
        return SetAutoSync(w);
    case AAL_ACTION_AVDC_SET_VGAPHASE:
        return SetVgaPhase(w[1]);
    case AAL_ACTION_AVDC_GET_VGAPHASE: {
        NEXUS_PcInputStatus st{};
        NEXUS_PcInput_GetStatus(Pc(), &st);
        if (auto* p = reinterpret_cast<uint32_t*>(w[0]))
            *p = st.phase[0];
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_SET_VGAPOSITION:
        return SetVgaPosition(static_cast<intptr_t>(w[1]), static_cast<intptr_t>(w[2]));
    case AAL_ACTION_AVDC_GET_VGAPOSITION: {
        NEXUS_PcInputStatus st{};
        NEXUS_PcInput_GetStatus(Pc(), &st);
        if (auto* p = reinterpret_cast<int32_t*>(w[0]))
            *p = st.currentHPosition - st.defaultHPosition;
        if (auto* p = reinterpret_cast<int32_t*>(w[1]))
            *p = st.currentVPosition - st.defaultVPosition;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_SET_VGACLOCK:
        return SetVgaClock(w[0]);
    case AAL_ACTION_AVDC_GET_VGACLOCK: {
        NEXUS_PcInputStatus st{};
        NEXUS_PcInput_GetStatus(Pc(), &st);
        if (auto* p = reinterpret_cast<uint32_t*>(w[0]))
            *p = st.clock;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_RESET_INPUT:
        return AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_ResetInput(Avdc()));
    // The caller's array needs room for 16 words: the coefficients, then the shift at index 15.
    // The set action below reads the same layout, so a matrix fetched here can be written back as
    // it is.
    case AAL_ACTION_AVDC_GET_COLOR_MATRIX: {
        auto* out = reinterpret_cast<int32_t*>(w[0]);
        if (!out)
            return KEST_ERR_NULL_POINTER;
        NEXUS_ColorMatrix m;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_VideoInput_GetColorMatrix(Video(), &m)))
            return rc;
        std::memcpy(out, m.coeffMatrix, sizeof m.coeffMatrix);
        out[15] = m.shift;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_SET_COLOR_MATRIX: {
        // Mode 1 passes the driver a null matrix and ignores w[1], mode 0 writes the caller's
        // matrix, and any other mode does nothing and succeeds.
        if (w[0] == 1)
            return AAL_DRIVER_CALL(NEXUS_VideoInput_SetColorMatrix(Video(), nullptr));
        if (w[0] != 0)
            return KEST_SUCCESS;
        const auto* in = reinterpret_cast<const int32_t*>(w[1]);
        if (!in)
            return KEST_ERR_NULL_POINTER;
        NEXUS_ColorMatrix m;
        std::memcpy(m.coeffMatrix, in, sizeof m.coeffMatrix);
        m.shift = in[15];
        return AAL_DRIVER_CALL(NEXUS_VideoInput_SetColorMatrix(Video(), &m));
    }
    case AAL_ACTION_AVDC_ADJUST_COLOR_MATRIX:
        return AdjustMatrix(w[0], reinterpret_cast<const float*>(w[1]));
    case AAL_ACTION_AVDC_SET_DEFAULT_SETTINGS: {
        const auto* p = reinterpret_cast<const uint32_t*>(w[0]);
        // A null pointer counts as off.
        const bool on = p && *p;
        std::printf("%s AVDC default settings\n", on ? "ENABLE" : "DISABLE");
        return WriteDecoderFlag(&NEXUS_AnalogVideoDecoderSettings::useDefaults, on);
    }
    case AAL_ACTION_AVDC_ENTER_FAST_MODE:
    case AAL_ACTION_AVDC_LEAVE_FAST_MODE: {
        if (!FastModeInput())
            return KEST_SUCCESS;
        const bool enter = action == AAL_ACTION_AVDC_ENTER_FAST_MODE;
        // Entering turns on fast lock and resumes the input at once; leaving turns fast lock off
        // and goes back to the manual resume chosen in avdc_config. If the flag cannot be written,
        // the resume mode stays as it was.
        if (KEST_RESULT rc = WriteDecoderFlag(&NEXUS_AnalogVideoDecoderSettings::fastLock, enter))
            return rc;
        return AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(
            Video(), enter ? NEXUS_VideoInputResumeMode_eNow : NEXUS_VideoInputResumeMode_eManual));
    }
    case AAL_ACTION_AVDC_PRINT_INPUT_MUTE: {
        NEXUS_VideoInputSettings vs{};
        NEXUS_VideoInput_GetSettings(Video(), &vs);
        std::printf("[ AVDC ] VideoInput mute(%d) muteColor(%d) repeat(%d)\n", vs.mute,
                    static_cast<int>(vs.muteColor), vs.repeat);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_AVDC_SET_INPUT_MUTE:
        // Mute and repeat are switched together here; the freeze action changes repeat alone and
        // leaves mute as it is.
        return SetInputFlags(w[0] != 0, w[0] != 0);
    case AAL_ACTION_AVDC_SET_START_POSITION: {
        std::printf("avdcStartPosition.hStart = %ld, avdcStartPosition.vStart = %ld\n",
                    static_cast<long>(w[0]), static_cast<long>(w[1]));
        // The position is written with useDefaults off, and a second write turns useDefaults on
        // again with the same position still in the record. If the first write fails, the second
        // is not made.
        NEXUS_AnalogVideoDecoderSettings s;
        NEXUS_AnalogVideoDecoder_GetSettings(Avdc(), &s);
        s.startPosition.hStart = static_cast<int32_t>(w[0]);
        s.startPosition.vStart = static_cast<int32_t>(w[1]);
        s.useDefaults = false;
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_SetSettings(Avdc(), &s)))
            return rc;
        s.useDefaults = true;
        return AAL_DRIVER_CALL(NEXUS_AnalogVideoDecoder_SetSettings(Avdc(), &s));
    }
    case AAL_ACTION_VC_SET_CGMS_CALLBACK: {
        NEXUS_VideoInputVbiSettings vbi;
        NEXUS_VideoInput_GetVbiSettings(Video(), &vbi);
        // w[0] is not a function but the context that avdc_cgms_callback passes on to
        // Aspect_Ratio_Callback. Zero switches the notice off.
        vbi.cgmsChanged = w[0] ? NEXUS_CallbackDesc{avdc_cgms_callback, reinterpret_cast<void*>(w[0]), 0}
                               : NEXUS_CallbackDesc{};
        return AAL_DRIVER_CALL(NEXUS_VideoInput_SetVbiSettings(Video(), &vbi));
    }
    case AAL_ACTION_AVDC_SET_CC_CALLBACK:
        return SetLine21Callback(false, w);
    case AAL_ACTION_AVDC_GET_CC_DATA:
        return GetLine21Data(false, w);
    case AAL_ACTION_AVDC_SET_XDS_CALLBACK:
        return SetLine21Callback(true, w);
    case AAL_ACTION_AVDC_GET_XDS_DATA:
        return GetLine21Data(true, w);
    case AAL_ACTION_AVDC_SET_FREEZE: {
        NEXUS_VideoInputSettings vs;
        NEXUS_VideoInput_GetSettings(Video(), &vs);
        vs.repeat = w[1] != 0;
        return AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(Video(), &vs));
    }
    case AAL_ACTION_AVDC_SET_VGAPARAMS:
        return SetVgaParams(reinterpret_cast<const AVDC_VGA_PARAMS*>(w[0]));
    case AAL_ACTION_AVDC_GET_AUTOSYNC_STATUS:
        return GetAutoSyncStatus(reinterpret_cast<AVDC_AUTOSYNC_STATUS*>(w[0]));
    case AAL_ACTION_AVDC_GET_CONNECTOR:
        if (auto* p = reinterpret_cast<uintptr_t*>(w[0]))
            *p = reinterpret_cast<uintptr_t>(Video());
        return KEST_SUCCESS;
    default:
        // AAL_ACTION_AVDC_SET_CONNECTOR (the connector comes from the path's info) and the rest.
        return KEST_SUCCESS;
    }
}

// ---- Video information

void Send(KEST_VIDEO_INFO& info) {
    if (KEST_VIDEO_INFO_CALLBACK cb = LoadWord(pAVDCCallback))
        cb(LoadWord(pAVDCContext), &info);
}

// Maps exact refresh rates in thousandths of a hertz to the codes nxs_frame_rate_of_refresh gives
// for them. There are no ranges: 59940 gives 8, 60000 gives 9, and 59950 gives 0. A rate of 0 is
// read as 59.94 Hz, which suits the defaults in Trigger.
uint32_t ExactFrameRate(uint32_t milliHz) {
    switch (milliHz) {
    case 0:
    case 59940:
        return 8;
    case 23970:
        return 1;
    case 24000:
        return 2;
    case 25000:
        return 3;
    case 29970:
        return 4;
    case 30000:
        return 5;
    case 50000:
        return 6;
    case 60000:
        return 9;
    case 67000:
        return 10;
    case 70000:
        return 11;
    case 72000:
        return 12;
    case 75000:
        return 13;
    case 85000:
        return 14;
    default:
        return 0;
    }
}

bool SystemItem6() {
    KEST_CONTEXT* block = __atomic_load_n(&gpKEST, __ATOMIC_ACQUIRE);
    return block && __atomic_load_n(&block->sysItem6, __ATOMIC_ACQUIRE);
}

// Builds one notice from a fresh status and sends it. The caller decides whether it reports a
// lock; the decoder's own bit is used only to tell an unsupported signal from a missing one. With
// atvDefault, unmeasured values are replaced by usable ones. Nothing is sent if the status cannot
// be read.
void Trigger(int locked, int pending, bool atvDefault) {
    if (SystemItem6())
        return;
    NEXUS_AnalogVideoDecoderStatus s;
    NEXUS_VideoInputStatus v;
    if (ReadStatus(&s, &v))
        return;
    KEST_VIDEO_INFO info;
    std::memset(&info, 0, sizeof info);
    info.analogDecoder = 1;
    info.inputType = static_cast<uint32_t>(LoadWord(gInputType));
    if (locked) {
        if (!LoadWord(pAVDCCallback)) {
            // With no one to receive a pending notice, no one would resume the input either, so it
            // is resumed here.
            if (pending)
                AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(Video(), NEXUS_VideoInputResumeMode_eNow));
            return;
        }
        KEST_VSI& vsi = info.Vsi;
        uint32_t height = s.activeHeight;
        // Fills gaps left by a decoder that has not measured the picture. If all readings are
        // zero, the result is format 1, width 0, interlaced, height 480 / 2 = 240 and frame rate
        // code 8. Any nonzero width becomes 720.
        if (atvDefault) {
            vsi.format = v.format ? v.format : 1;
            if (height == 0 || height == 482 || height == 483)
                height = 480;
            vsi.avWidth = s.activeWidth ? 720 : 0;
            const bool interlaced = s.activeWidth == 0 || s.interlaced;
            vsi.progressive = interlaced ? 0 : 1;
            vsi.avHeight = static_cast<uint16_t>(interlaced ? height / 2 : height);
            vsi.frameRate = ExactFrameRate(v.refreshRate);
        } else {
            vsi.format = v.format;
            // Heights of 482 and 483 lines are reported as 480. An interlaced picture is then
            // given as the height of one field, so 483 becomes 240.
            if (height == 482 || height == 483)
                height = 480;
            vsi.progressive = s.interlaced ? 0 : 1;
            vsi.avHeight = static_cast<uint16_t>(s.interlaced ? height / 2 : height);
            vsi.avWidth = static_cast<uint16_t>(s.activeWidth);
            vsi.CGMS = avdc_get_cgms();
            const double hz = v.refreshRate / 1000.0;
            vsi.frameRate = nxs_frame_rate_of_refresh(hz);
            std::printf("[%s] refreshrate(%f) -> %d\n", "get_refresh_rate", hz,
                        static_cast<int>(vsi.frameRate));
        }
        // Comes after the height has been halved, because avdc_calc_aspectRatio doubles it again
        // for an interlaced picture: 720 by 240 is judged as 720 by 480.
        vsi.VideoAspectRatio = avdc_calc_aspectRatio(vsi.avWidth, vsi.avHeight, vsi.progressive);
        if (LoadWord(gInputType) == kTypePc) {
            vsi.hSyncPolarity = s.hSyncPolarity;
            vsi.vSyncPolarity = s.vSyncPolarity;
        }
        info.noSignal = 0;
        info.signalValid = 1;
        info.sourcePending = pending ? 1 : 0;
        Send(info);
        return;
    }
    if (!LoadWord(pAVDCCallback))
        return;
    // Neither locked nor without signal means that something is connected which the decoder cannot
    // use. The notice still says noSignal, and this bit is what tells the two cases apart.
    info.Vsi.unsupported = !s.locked && !s.noSignal ? 1 : 0;
    info.noSignal = 1;
    info.signalValid = 0;
    Send(info);
}

// Handles a lock that avdc_callback has accepted. In most cases the decoder's word is enough. For
// RF with the internal demodulator and no snow display, the frontend is asked too, and without its
// lock the picture is reported as lost.
void Locked(int type, const NEXUS_AnalogVideoDecoderStatus& s, const NEXUS_VideoInputStatus& v) {
    if (LoadWord(bExternalAnalogDemod) || g_bAtvNoSignalShowSnow || type != kTypeRf) {
        // Format and lock are stored before avdc_CheckEnableCC, which reads both to decide on
        // captions.
        StoreWord(g_avdc_last_format, v.format);
        StoreWord(g_avdc_locked, 1u);
        avdc_CheckEnableCC();
        Trigger(1, 0, false);
        if (type == kTypePc)
            StoreWord(bNoSignal, s.noSignal ? 1u : 0u);
        return;
    }
    uint32_t feLock = 0;
    aal::Action(AAL_ACTION_FE_GET_LOCK, &feLock);
    StoreWord(g_avdc_last_format, v.format);
    StoreWord(g_avdc_locked, feLock ? 1u : 0u);
    avdc_CheckEnableCC();
    Trigger(feLock ? 1 : 0, 0, false);
}

// Stores one line-21 entry in its ring; the caller holds gAvdcCcMutex. False when dropped.
bool StoreEntry(AVDC_CC_INFO& ring, const uint8_t data[2]) {
    if (!ring.buffer || ring.size == 0)
        return false;
    // Indexes outside the ring are reset before use, since the write below goes into the client's
    // buffer.
    if (ring.write >= ring.size || ring.read >= ring.size)
        ring.read = ring.write = 0;
    ring.buffer[ring.write * 2] = data[0];
    ring.buffer[ring.write * 2 + 1] = data[1];
    ring.write = static_cast<uint16_t>((ring.write + 1) % ring.size);
    // Equal indexes mean empty, so a full ring gives up its oldest entry. It therefore holds at
    // most size - 1 entries: a size of 200 keeps 199, and a size of 1 never has anything to read.
    if (ring.write == ring.read) // full: the oldest unread entry goes
        ring.read = static_cast<uint16_t>((ring.read + 1) % ring.size);
    return true;
}

} // namespace

// ---- Shared with the HDMI input

uint32_t nxs_frame_rate_of_refresh(double hz) {
    static const struct {
        double below;
        uint32_t code;
    } kBins[] = {{20, 0}, {24, 1}, {25, 2},  {26, 3},  {30, 4},  {40, 5},  {55, 6}, {57, 7},
                 {60, 8}, {65, 9}, {68, 10}, {71, 11}, {74, 12}, {77, 13}, {88, 14}};
    for (const auto& bin : kBins)
        if (hz < bin.below)
            return bin.code;
    return 0;
}

// Compares width with the height of the full frame, not of one field, and answers 2 for the
// narrower shape, 3 for the wider and 0 when the height is 0.
uint32_t nxs_aspect_of_size(uint32_t width, uint32_t frameHeight) {
    if (frameHeight == 0)
        return 0;
    // The ratio in hundredths, rounded down: 720 by 480 gives 150 and so 2, 1920 by 1080 gives
    // 177.
    const uint32_t r = static_cast<uint16_t>((width * 100u) / frameHeight);
    if (r <= 150)
        return 2;
    if (r > 177)
        return 3;
    // Between 151 and 177 the ratio goes to whichever shape it is nearer by proportion, in integer
    // steps. For 163 it compares 91 with 92 and gives 2; for 164 it compares 92 with 91 and gives
    // 3; 177 gives 3.
    return (r * 100u) / 178u >= 15000u / r ? 3 : 2;
}

extern "C" {

uint32_t avdc_calc_aspectRatio(uint32_t width, uint32_t height, uint32_t progressive) {
    return nxs_aspect_of_size(width, progressive ? height : height * 2);
}

// Status notice of the decoder: judges the lock by input type, then reports it through Locked or,
// on a loss, through Trigger. The context is ignored, and the type is the one InstallNotices
// stored. Readings that contradict each other are dropped without touching the state, leaving the
// decision to a later notice.
void avdc_callback(void*, int type) {
    NEXUS_AnalogVideoDecoderStatus s;
    NEXUS_VideoInputStatus v;
    if (ReadStatus(&s, &v))
        return;
    bool locked;
    if (type == kTypeRf || type == kTypeComponent) {
        // A decoder that claims a lock while the signal or the video is missing is not believed.
        if (s.locked && (s.noSignal || !v.videoPresent))
            return;
        if (!s.locked && s.noSignal && !v.videoPresent)
            return;
        locked = s.locked;
    } else {
        locked = s.locked;
    }
    if (type == kTypePc && locked) {
        // For a locked PC input, the decoder and the video input must agree on whether there is a
        // signal.
        const bool agree = (!s.noSignal && v.videoPresent) || (s.noSignal && !v.videoPresent);
        if (!agree)
            return;
        // A lock without a measured size gives the receiver nothing to display, so it is treated
        // as a loss.
        if (s.activeWidth == 0 || s.activeHeight == 0)
            locked = false;
    }
    if (locked) {
        Locked(type, s, v);
        return;
    }
    // Already unlocked, so there is no loss to report. Only a PC input sends another notice, and
    // only when its no-signal state changed, for example when the cable is pulled from an
    // unsupported source.
    if (!LoadWord(g_avdc_locked)) {
        if (type == kTypePc && (s.noSignal ? 1u : 0u) != LoadWord(bNoSignal)) {
            Trigger(0, 0, false);
            StoreWord(bNoSignal, s.noSignal ? 1u : 0u);
        }
        return;
    }
    // Cleared before the caption check, which then switches capture off for the lost picture.
    StoreWord(g_avdc_locked, 0u);
    avdc_CheckEnableCC();
    Trigger(0, 0, false);
    if (type == kTypePc)
        StoreWord(bNoSignal, s.noSignal ? 1u : 0u);
}

// Called when the input waits after a source change. A usable picture is recorded as locked and
// announced as pending, and the input stays held for the receiver to resume. A PC signal without a
// lock, and RF without a usable picture, get no notice and are resumed here.
void avdc_SourcePendingCallback(void*, int type) {
    NEXUS_AnalogVideoDecoderStatus s;
    NEXUS_VideoInputStatus v;
    if (ReadStatus(&s, &v))
        return;
    SetBothPending(1);
    if (!s.noSignal && v.format) {
        if (type != kTypePc || s.locked) {
            StoreWord(g_avdc_last_format, v.format);
            StoreWord(g_avdc_locked, 1u);
            avdc_CheckEnableCC();
            Trigger(1, 1, false);
        } else {
            std::printf("Resume for signalPresent but unlocked vga\n");
            AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(Video(), NEXUS_VideoInputResumeMode_eNow));
        }
        return;
    }
    if (type == kTypeRf) {
        std::printf("Resume for signalPresent but unlocked analog RF\n");
        AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(Video(), NEXUS_VideoInputResumeMode_eNow));
    }
}

// The first parameter is ignored: there is one decoder, and its state is read afresh in Trigger.
void avdc_trigger_kest_callback(int, int locked, int pending) {
    Trigger(locked, pending, false);
}
void avdc_trigger_kest_callback_atv_default(int, int locked, int pending) {
    Trigger(locked, pending, true);
}

// Brings caption capture in line with the present state: on when a client is registered and a
// picture with format 1 to 17 is locked, off when the client or the lock is gone. It may be called
// at any time, since it writes only on a change. The caller must hold neither line-21 mutex, as
// both are taken here.
void avdc_CheckEnableCC(void) {
    NEXUS_VideoInput input = Video();
    if (!input || !gAvdcCcMutexCB)
        return;
    NEXUS_VideoInputVbiSettings vbi;
    NEXUS_VideoInput_GetVbiSettings(input, &vbi);
    BKNI_AcquireMutex(gAvdcCcMutexCB);
    const bool callback = pAVDC_CC_Callback || pAVDC_XDS_Callback;
    BKNI_ReleaseMutex(gAvdcCcMutexCB);
    const bool locked = LoadWord(g_avdc_locked) != 0;
    const uint32_t format = LoadWord(g_avdc_last_format);
    if (callback && locked && format >= 1 && format <= 17 && !vbi.closedCaptionEnabled) {
        // The rings are emptied before capture is enabled, so the client does not get text from
        // the previous picture mixed with the new.
        BKNI_AcquireMutex(gAvdcCcMutex);
        CCInfo.read = CCInfo.write = 0;
        XDSInfo.read = XDSInfo.write = 0;
        BKNI_ReleaseMutex(gAvdcCcMutex);
        vbi.closedCaptionEnabled = true;
        vbi.closedCaptionDataReady = NEXUS_CallbackDesc{avdc_cc_callback, nullptr, 0};
        AAL_DRIVER_CALL(NEXUS_VideoInput_SetVbiSettings(input, &vbi));
        NEXUS_VideoInput_FlushClosedCaption(input);
    } else if (vbi.closedCaptionEnabled && (!callback || !locked)) {
        vbi.closedCaptionEnabled = false;
        vbi.closedCaptionDataReady = NEXUS_CallbackDesc{};
        AAL_DRIVER_CALL(NEXUS_VideoInput_SetVbiSettings(input, &vbi));
        NEXUS_VideoInput_FlushClosedCaption(input);
    }
}

// Reads up to five entries per notice and sorts them by field, 0 into the caption ring and 1 into
// the XDS ring. The client is called once for each stored entry; an entry for which no buffer is
// set brings no call.
void avdc_cc_callback(void*, int) {
    NEXUS_ClosedCaptionData entries[kCcEntriesPerRead];
    size_t read = 0;
    if (AAL_DRIVER_CALL(NEXUS_VideoInput_ReadClosedCaption(Video(), entries, kCcEntriesPerRead, &read)))
        return;
    for (size_t i = read; i-- > 0;) {
        const NEXUS_ClosedCaptionData& e = entries[i];
        if (e.field > 1)
            continue;
        const bool xds = e.field == 1;
        BKNI_AcquireMutex(gAvdcCcMutex);
        const bool stored = StoreEntry(Ring(xds), e.data);
        // The ring's mutex is released before the client is called, so the client can fetch its
        // data from inside the callback. It must not change a line-21 callback there, because
        // SetLine21Callback takes the mutex held around the call.
        BKNI_ReleaseMutex(gAvdcCcMutex);
        if (!stored)
            continue;
        BKNI_AcquireMutex(gAvdcCcMutexCB);
        if (AVDC_CC_CALLBACK cb = xds ? pAVDC_XDS_Callback : pAVDC_CC_Callback)
            cb(xds ? pAVDC_XDS_Context : pAVDC_CC_Context, 0);
        BKNI_ReleaseMutex(gAvdcCcMutexCB);
    }
}

// Prints the whole word but returns only its two lowest bits, so 0x0000000e gives 2.
uint32_t avdc_get_cgms(void) {
    uint32_t cgms = 0;
    NEXUS_VideoInput_GetCgms(Video(), &cgms);
    std::printf("\33[35m\n\n  %s: get cgms [0x%08x]\n\33[0m", "avdc_get_cgms", cgms);
    return cgms & 3u;
}

void avdc_cgms_callback(void* context, int) {
    const uint32_t bits = avdc_get_cgms();
    // The last argument tells the receiver which data it is getting: 2 with CGMS bits here, 0 with
    // WSS bits below.
    if (Aspect_Ratio_Callback)
        Aspect_Ratio_Callback(context, bits, 2);
}

void avdc_wss_callback(void* context, int) {
    uint32_t wss = 0;
    NEXUS_VideoInput_GetWss(Video(), &wss);
    std::printf("\n\n  %s: WSS changed: %08x  \n\n", "avdc_wss_callback", wss);
    if (Aspect_Ratio_Callback)
        Aspect_Ratio_Callback(context, wss & 0xFFFFu, 0);
}

void avdc_teletext_callback(void*, int) {}
void avdc_gemstar_callback(void*, int) {}

void dbg_avdc_get_general_status(void) {
    NEXUS_AnalogVideoDecoderStatus s{};
    NEXUS_VideoInputStatus v{};
    NEXUS_AnalogVideoDecoder_GetStatus(Avdc(), &s);
    NEXUS_VideoInput_GetStatus(Video(), &v);
    std::printf("[ AVDC ] VideoInput present(%d)\n", v.videoPresent);
    std::printf("[ AVDC ] VideoInput format(%d) %s\n", static_cast<int>(v.format),
                v.format == 1   ? "NTSC"
                : v.format == 0 ? "Unknown"
                                : "Others");
    std::printf("[ AVDC ] AnalogVideoDecoderStatus.locked = %d\n", s.locked);
    std::printf("[ AVDC ] AnalogVideoDecoderStatus.noSignal = %d\n", s.noSignal);
    std::printf("[ AVDC ] AnalogVideoDecoderStatus.scartFbMode = %d\n", static_cast<int>(s.scartFbMode));
}

// Takes one reading of lock, size and format without changing any state or sending a notice. Each
// output may be null, and on an error none of them is written.
KEST_RESULT avdc_get_lock_sample(uint32_t* locked, uint32_t* width, uint32_t* height, uint32_t* format) {
    NEXUS_AnalogVideoDecoderStatus s;
    NEXUS_VideoInputStatus v;
    if (KEST_RESULT rc = ReadStatus(&s, &v))
        return rc;
    if (locked)
        *locked = s.locked ? 1 : 0;
    if (width)
        *width = s.activeWidth;
    if (height)
        *height = s.activeHeight;
    if (format)
        *format = v.format;
    return KEST_SUCCESS;
}

// The entries are positional, so they must keep the order of AAL_COMPONENT's members. A null entry
// marks an operation this component does not provide.
AAL_COMPONENT component_avdc = {
    0,          AAL_COMPONENT_AVDC, avdc_gethandle, nullptr,         nullptr,     avdc_open,  avdc_close,
    avdc_start, avdc_stop,          nullptr,        avdc_disconnect, avdc_config, avdc_action};

} // extern "C"
