#include <atomic>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_audio_module.h"
#include "src/KEST/AAL/aal_internal.h"

namespace {

constexpr uint32_t kRampStep = 2560;

void SetRampSteps() {
    NEXUS_AudioRampStepSettings ramp;
    NEXUS_AudioModule_GetRampStepSettings(&ramp);
    ramp.muteRampStep = kRampStep;
    ramp.volumeRampStep = kRampStep;
    AAL_DRIVER_CALL(NEXUS_AudioModule_SetRampStepSettings(&ramp));
}

void ReleaseClient(KEST_CONTEXT* block) {
    if (block->nrmClient)
        B_NRM_UnregisterClient(static_cast<B_NRM_ClientHandle>(block->nrmClient));
    block->nrmClient = nullptr;
}

// Takes back what a failed sweep opened: the records before the failing one were opened
// and initialised; the failing one was opened when its init failed.
void UndoOpen(int failed, bool failedWasOpened) {
    for (int i = 0; i < failed; ++i)
        if (component_table[i]->terminate)
            component_table[i]->terminate(component_table[i]);
    for (int i = 0; i < failed; ++i)
        if (component_table[i]->close)
            component_table[i]->close(component_table[i]);
    if (failedWasOpened && component_table[failed]->close)
        component_table[failed]->close(component_table[failed]);
}

KEST_CONTEXT* Block() { return std::atomic_ref<KEST_CONTEXT*>(gpKEST).load(); }

} // namespace

extern "C" KEST_RESULT aal_open(void) {
    KEST_CONTEXT* block = Block();
    if (!block)
        return KEST_ERR_NOT_INITIALIZED;
    block->platformHandle = pNexusPlatform;
    aal::ResetConnectCount();

    B_NRM_ClientHandle client = nullptr;
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(B_NRM_RegisterClient(__FILE_NAME__, __LINE__, 0, 0, &client))) {
        aal_internal_result = rc;
        return rc;
    }
    block->nrmClient = client;

    SetRampSteps();

    for (int i = 0; component_table[i]; ++i) {
        AAL_COMPONENT* c = component_table[i];
        KEST_RESULT rc = c->open ? c->open(c) : KEST_SUCCESS;
        if (rc) {
            AAL_PRINT_FAILED("component_table[i]->open((void *)component_table[i])", rc);
            UndoOpen(i, false);
            ReleaseClient(block);
            return rc;
        }
        rc = c->init ? c->init(c) : KEST_SUCCESS;
        if (rc) {
            AAL_PRINT_FAILED("component_table[i]->init((void *)component_table[i])", rc);
            UndoOpen(i, true);
            ReleaseClient(block);
            return rc;
        }
    }
    aal_internal_result = KEST_SUCCESS;
    return KEST_SUCCESS;
}

extern "C" KEST_RESULT aal_close(void) {
    for (int i = 0; component_table[i]; ++i) {
        AAL_COMPONENT* c = component_table[i];
        if (KEST_RESULT rc = c->terminate ? c->terminate(c) : KEST_SUCCESS) {
            AAL_PRINT_FAILED("component_table[i]->terminate((void *)component_table[i])", rc);
            return rc;
        }
    }
    for (int i = 0; component_table[i]; ++i) {
        AAL_COMPONENT* c = component_table[i];
        if (KEST_RESULT rc = c->close ? c->close(c) : KEST_SUCCESS) {
            AAL_PRINT_FAILED("component_table[i]->close((void *)component_table[i])", rc);
            return rc;
        }
    }
    aal_release_exclusive();
    if (KEST_CONTEXT* block = Block())
        ReleaseClient(block);
    if (pNexusPlatform) {
        BKNI_Free(pNexusPlatform);
        pNexusPlatform = nullptr;
    }
    if (KEST_CONTEXT* block = Block())
        block->platformHandle = nullptr;
    aal_internal_result = KEST_SUCCESS;
    return KEST_SUCCESS;
}

// The order of opening, closing, name lookup and action dispatch. component_ac3enc is not
// in it: it is never opened, found by name or reached by an action.
AAL_COMPONENT* component_table[AAL_NUM_COMPONENTS + 1] = {
    &component_fe,          &component_input_band,    &component_parser_band, &component_pid_channel,
    &component_stc,         &component_vdc,           &component_adc,         &component_audio_out,
    &component_disp,        &component_window,        &component_avdc,        &component_rf_adc,
    &component_message,     &component_hdmi_input,    &component_aadc,        &component_graphics2d,
    &component_equalizer,   &component_autolevel,     &component_srs,         &component_studiosound,
    &component_pl2,         &component_audio_capture, &component_tru_volume,  &component_audio_playback,
    &component_mixer,       &component_image,         &component_i2si,        &component_abx,
    &component_adv,         &component_record,        nullptr};
