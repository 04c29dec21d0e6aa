// VBI and user data: the middleware's buffers and callbacks handed to the analog and digital
// video decoders, and collected caption and XDS data read back.
#include "src/KEST/kest_vbi.h"

#include <type_traits>

#include "src/KEST/AAL/Nexus/nxs_analog_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"

// The driver callbacks' user-data delivery; the decoder is told of none until it is linked in.
extern "C" void AFD_UD_Callback(void* context, void* block) __attribute__((weak));

namespace {

constexpr uint32_t kLastVbiMask = KEST_VBI_CC | KEST_VBI_XDS;

static_assert(std::is_same_v<KEST_VBI_CALLBACK, AVDC_CC_CALLBACK>, "the decoder calls the caller's callback");

} // namespace

extern "C" {

KEST_RESULT KEST_VBI_Register(uint32_t path, uint32_t mask, void* registration) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path)
                             .Check(mask > kLastVbiMask, KEST_ERR_OUT_OF_RANGE)
                             .Pointer(registration)
                             .Initialised()
                             .Lock())
        return rc;
    const auto* r = static_cast<const KEST_VBI_REGISTRATION*>(registration);
    const uint32_t destination = call.PathRecord(path)->destinationMask & KEST_DEST_VIDEO_MASK;
    // Captions first: when they fail, XDS is left as it was.
    if (mask & KEST_VBI_CC)
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_AVDC_SET_CC_CALLBACK, destination, r->ccCallback, r->ccBuffer,
                                         r->ccBufferSize, r->ccContext))
            return rc;
    if (mask & KEST_VBI_XDS)
        if (KEST_RESULT rc = aal::Action(AAL_ACTION_AVDC_SET_XDS_CALLBACK, destination, r->xdsCallback, r->xdsBuffer,
                                         r->xdsBufferSize, r->xdsContext))
            return rc;
    return KEST_SUCCESS;
}

// No interface mutex: the analog video decoder guards its rings itself, and any thread may read.
KEST_RESULT KEST_VBI_GetVBIData(uint32_t path, uint32_t dataType, uint16_t largest, void* output, uint32_t* count) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(output).Pointer(count).Initialised().Result())
        return rc;
    switch (dataType) {
    case KEST_VBI_DATA_CC:
        return aal::Action(AAL_ACTION_AVDC_GET_CC_DATA, output, largest, count);
    case KEST_VBI_DATA_XDS:
        return aal::Action(AAL_ACTION_AVDC_GET_XDS_DATA, output, largest, count);
    default:
        return KEST_ERR_INVALID_MODE;
    }
}

KEST_RESULT KEST_UD_Configure(uint32_t path, uintptr_t enable, uint8_t* buffer, uintptr_t size) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    KEST_PATH* record = call.PathRecord(path);
    const KEST_UD_CONFIG config{enable, buffer, size};
    const KEST_USERDATA_CALLBACK callback = AFD_UD_Callback;
    return aal::Action(AAL_ACTION_VDC_SET_USERDATA, record->destinationMask & KEST_DEST_VIDEO_MASK, &config,
                       callback, record);
}

} // extern "C"
