// Entry checks of the exported path, item and destination functions. Each check list is in
// the function's own order.
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_source.h"

namespace {

constexpr uint32_t kLastFEItem = 3;
constexpr AAL_ACTION kFeScanFrequency = 0x01000007;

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
    if (KEST_RESULT rc = call.Path(path).Check(mask > KEST_DEST_ALL, KEST_ERR_INVALID_DESTINATION).Initialised().Lock())
        return rc;
    return kest_source::SetDestination(call.Block(), call.PathRecord(path), mask);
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

KEST_RESULT KEST_GetFEState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Check(item > kLastFEItem, KEST_ERR_OUT_OF_RANGE).Pointer(out).Initialised().Lock())
        return rc;
    return kest_source::GetFEState(call, call.PathRecord(path), item, static_cast<uint32_t*>(out));
}

KEST_RESULT KEST_SetFEState(uint32_t path, uint32_t item, void* in) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Check(item > kLastFEItem, KEST_ERR_OUT_OF_RANGE).Pointer(in).Initialised().Lock())
        return rc;
    return kest_source::SetFEState(call.PathRecord(path), item, *static_cast<const uint32_t*>(in));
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

} // extern "C"
