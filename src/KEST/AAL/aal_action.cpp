#include <cstdarg>

#include "src/KEST/AAL/aal_internal.h"

namespace {

KEST_RESULT common_action(AAL_ACTION action_type, uintptr_t* action_param) {
    if (action_type == AAL_ACTION_GET_VIDEO_HANDLES) {
        const uintptr_t destination = action_param[0];
        if (destination != KEST_DEST_MAIN && destination != KEST_DEST_PIP)
            return KEST_ERR_FAILURE;
        auto* set = reinterpret_cast<AAL_VIDEO_HANDLES*>(action_param[2]);
        if (!set)
            return KEST_ERR_NULL_POINTER;
        set->frontend = hFe;
        set->hdmiInput = hHdmiInput0;
        set->stc = hStc;
        set->videoDecoder = hVdc;
        set->analogVideoDecoder = get_avdc_handle(static_cast<int32_t>(action_param[1]));
        set->window = destination == KEST_DEST_MAIN ? hWindow0 : hWindow1;
        set->display = hDisp;
    } else if (action_type == AAL_ACTION_GET_AUDIO_HANDLES) {
        auto* set = reinterpret_cast<AAL_AUDIO_HANDLES*>(action_param[1]);
        if (!set)
            return KEST_ERR_NULL_POINTER;
        const bool rf = action_param[0] == AAL_AUDIO_SOURCE_KIND_RF;
        set->frontend = hFe;
        set->hdmiInput = hHdmiInput0;
        if (rf)
            set->stc = hStc;
        set->analogAudioDecoder = hAadc;
        if (rf)
            set->rfAudioDecoder = hRfAdc;
    }
    return KEST_SUCCESS;
}

} // namespace

KEST_RESULT aal_action_param(AAL_ACTION action_type, uintptr_t* action_param) {
    const uint32_t id = AAL_ACTION_ID(action_type);
    if (id == 0) {
        const KEST_RESULT rc = common_action(action_type, action_param);
        aal_internal_result = rc;
        if (rc)
            AAL_PRINT_FAILED("common_action(action_type, action_param)", rc);
        return rc;
    }
    for (int i = 0; component_table[i]; ++i) {
        AAL_COMPONENT* c = component_table[i];
        if (c->id != id || !c->action)
            continue;
        const KEST_RESULT rc = c->action(c, action_type, action_param);
        if (rc) {
            AAL_PRINT_FAILED("component_table[i]->action((void *)component_table[i], action_type, action_param)",
                             rc);
            return rc;
        }
    }
    return KEST_SUCCESS;
}

extern "C" KEST_RESULT aal_action(AAL_ACTION action_type, ...) {
    uintptr_t action_param[AAL_ACTION_PARAM_WORDS];
    va_list ap;
    va_start(ap, action_type);
    for (uintptr_t& word : action_param)
        word = va_arg(ap, uintptr_t);
    va_end(ap);
    return aal_action_param(action_type, action_param);
}
