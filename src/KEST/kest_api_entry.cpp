// Entry checks of the exported path, item and destination functions. Each check list is in
// the function's own order; an operation whose body is not built yet answers 7 (not handled)
// once its checks pass.
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"

namespace {

constexpr uint32_t kLastAudioItem = 14;
constexpr uint32_t kLastVideoItem = 31;
constexpr uint32_t kFirstUnservedVideoItem = 27;
constexpr uint32_t kLastFEItem = 3;
constexpr uint32_t kLastSysItem = 11;
constexpr uint32_t kLastEventMask = 255;
constexpr uint32_t kLastVbiMask = 3;
constexpr uint32_t kLastSwapMode = 1;
constexpr AAL_ACTION kFeScanFrequency = 0x01000007;

// The result of the entry checks, or 7 once they pass: the operation is not built yet.
KEST_RESULT NotBuilt(KEST_RESULT checks) { return checks ? checks : KEST_ERR_NOT_HANDLED; }

bool SysItemNeedsLibrary(uint32_t item) { return item != 5 && item != 10 && item != 11; }

} // namespace

extern "C" {

KEST_RESULT KEST_GetDestination(uint32_t path, uint32_t* mask) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(mask).Initialised().Lock())
        return rc;
    *mask = call.PathRecord(path)->destinationMask;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_SetDestination(uint32_t path, uint32_t mask) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(mask > KEST_DEST_ALL, KEST_ERR_INVALID_DESTINATION).Initialised().Lock());
}

KEST_RESULT KEST_GetPVRMode(uint32_t path, uint32_t* flag) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(flag).Initialised().Lock())
        return rc;
    *flag = call.PathRecord(path)->pvr ? 1 : 0;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_UpdateBlockedInfo(uint32_t path, uint32_t value) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    call.PathRecord(path)->blocked = value;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_GetAudioState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(item > kLastAudioItem, KEST_ERR_OUT_OF_RANGE).Pointer(out).Initialised().Lock());
}

KEST_RESULT KEST_SetAudioState(uint32_t path, uint32_t item, void*) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(item > kLastAudioItem, KEST_ERR_OUT_OF_RANGE).Initialised().Lock());
}

KEST_RESULT KEST_GetVideoState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    if (KEST_RESULT rc =
            call.Path(path).Check(item > kLastVideoItem, KEST_ERR_OUT_OF_RANGE).Pointer(out).Initialised().Lock())
        return rc;
    return KEST_ERR_NOT_HANDLED; // items from kFirstUnservedVideoItem on are never served
}

KEST_RESULT KEST_SetVideoState(uint32_t path, uint32_t item, void*) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(item > kLastVideoItem, KEST_ERR_OUT_OF_RANGE).Initialised().Lock());
}

KEST_RESULT KEST_GetFEState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(item > kLastFEItem, KEST_ERR_OUT_OF_RANGE).Pointer(out).Initialised().Lock());
}

KEST_RESULT KEST_SetFEState(uint32_t path, uint32_t item, void* in) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(item > kLastFEItem, KEST_ERR_OUT_OF_RANGE).Pointer(in).Initialised().Lock());
}

KEST_RESULT KEST_BlankVideo(uint32_t path, uint32_t outputs, uint32_t) {
    KestCall call;
    return NotBuilt(call.Path(path).Initialised().Check(outputs > KEST_DEST_VIDEO_MASK, KEST_ERR_OUT_OF_RANGE).Lock());
}

KEST_RESULT KEST_MuteAudio(uint32_t path, uint32_t outputs, uint32_t, uint32_t) {
    KestCall call;
    return NotBuilt(call.Path(path).Initialised().Check(outputs & ~KEST_DEST_AUDIO_MASK, KEST_ERR_OUT_OF_RANGE).Lock());
}

KEST_RESULT KEST_SubscribeEvent(uint32_t path, uint32_t mask, KEST_EVENT_CALLBACK, uintptr_t) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(mask > kLastEventMask, KEST_ERR_OUT_OF_RANGE).Initialised().Lock());
}

KEST_RESULT KEST_UnsubscribeEvent(uint32_t path, uint32_t mask) {
    KestCall call;
    return NotBuilt(call.Path(path).Check(mask > kLastEventMask, KEST_ERR_OUT_OF_RANGE).Initialised().Lock());
}

KEST_RESULT KEST_VBI_Register(uint32_t path, uint32_t mask, void* registration) {
    KestCall call;
    return NotBuilt(call.Path(path)
               .Check(mask > kLastVbiMask, KEST_ERR_OUT_OF_RANGE)
               .Pointer(registration)
               .Initialised()
               .Lock());
}

// The data type (4 when unknown) is the body's check, after the initialised one.
KEST_RESULT KEST_VBI_GetVBIData(uint32_t path, uint32_t, uint16_t, void* output, uint32_t* count) {
    KestCall call;
    return NotBuilt(call.Path(path).Pointer(output).Pointer(count).Initialised().Lock());
}

KEST_RESULT KEST_Swap(uint32_t mode) {
    KestCall call;
    return NotBuilt(call.Initialised().Check(mode > kLastSwapMode, KEST_ERR_OUT_OF_RANGE).Lock());
}

KEST_RESULT KEST_DisplayImage(uint32_t path, void* image, void* window) {
    KestCall call;
    return NotBuilt(call.Pointer(image).Pointer(window).Path(path).Initialised().Lock());
}

KEST_RESULT KEST_GetSysState(uint32_t item, void* out) {
    KestCall call;
    call.Check(item > kLastSysItem, KEST_ERR_OUT_OF_RANGE).Pointer(out);
    if (call.Result())
        return call.Result();
    if (SysItemNeedsLibrary(item))
        if (KEST_RESULT rc = call.Initialised().Lock())
            return rc;
    return KEST_ERR_NOT_HANDLED;
}

KEST_RESULT KEST_SetSysState(uint32_t item, void* in) {
    KestCall call;
    call.Check(item > kLastSysItem, KEST_ERR_OUT_OF_RANGE).Pointer(in);
    if (call.Result())
        return call.Result();
    if (SysItemNeedsLibrary(item))
        if (KEST_RESULT rc = call.Initialised().Lock())
            return rc;
    return KEST_ERR_NOT_HANDLED;
}

KEST_RESULT KEST_ScanFrequency(uint32_t path, uint32_t first, uint32_t second, uint32_t* third, uint32_t* fourth) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path)
                             .Initialised()
                             .Check(!first || !second || !third, KEST_ERR_MISSING_ARGUMENT)
                             .Lock())
        return rc;
    uint32_t scratch[2] = {0, 0};
    return aal::Action(kFeScanFrequency, scratch, third, fourth, first, second);
}

KEST_RESULT KEST_GetBufferOffset(uint32_t, void**, uint32_t*) {
    KestCall call;
    return NotBuilt(call.Initialised().Lock());
}

} // extern "C"
