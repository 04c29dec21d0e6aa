// Analog audio decoder component: digitises the baseband sound of the composite, component
// and PC inputs from the audio ADC the source is wired to.
#include <cstdio>
#include <cstring>

#include "src/KEST/AAL/Nexus/nxs_analog_audio.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {
// Null while closed. The functions here read it through LoadWord and write it through StoreWord;
// keep to that in new code.
AAL_HANDLE hAadc = nullptr;
KEST_AADC_CALLBACK pAadcCallback = nullptr;
void* pAadcContext = nullptr;
}

namespace {

// The ADC wired to the set's fixed analog input, used until a source says otherwise.
constexpr int kFixedAnalogInput = 0;

NEXUS_AnalogAudioDecoderHandle Aadc() {
    return static_cast<NEXUS_AnalogAudioDecoderHandle>(LoadWord(hAadc));
}

// A number outside 0 to NEXUS_NUM_ANALOG_AUDIO_INPUTS - 1 falls back to input 0, so the array is
// not read out of bounds: -1 gives input 0.
NEXUS_AudioInput AdcConnector(int adc) {
    NEXUS_PlatformAudioInputs inputs{};
    NEXUS_Platform_GetAudioInputs(&inputs);
    if (adc < 0 || adc >= NEXUS_NUM_ANALOG_AUDIO_INPUTS)
        adc = 0;
    return NEXUS_AnalogAudioInput_GetConnector(inputs.analogAudio[adc]);
}

AAL_HANDLE aadc_gethandle(const char* name) {
    return name && std::strcmp(name, "AADC") == 0 ? LoadWord(hAadc) : nullptr;
}

// The handle is stored only after a successful open, so other callers do not see a half-opened
// decoder. The input chosen here holds until aadc_config picks the source's own.
KEST_RESULT aadc_open(AAL_COMPONENT*) {
    NEXUS_AnalogAudioDecoderSettings s;
    NEXUS_AnalogAudioDecoder_GetDefaultSettings(&s);
    s.input = AdcConnector(kFixedAnalogInput);
    s.autoVolumeReset = true;
    NEXUS_AnalogAudioDecoderHandle d = NEXUS_AnalogAudioDecoder_Open(0, &s);
    if (!d) {
        std::printf("Unable to open analog audio decoder.\n");
        return 1;
    }
    StoreWord(hAadc, static_cast<AAL_HANDLE>(d));
    return KEST_SUCCESS;
}

KEST_RESULT aadc_close(AAL_COMPONENT*) {
    // The connector is shut down before the decoder it belongs to is closed. With no open decoder
    // both calls are skipped and the close still succeeds.
    if (NEXUS_AnalogAudioDecoderHandle d = Aadc()) {
        NEXUS_AudioInput_Shutdown(NEXUS_AnalogAudioDecoder_GetConnector(d));
        NEXUS_AnalogAudioDecoder_Close(d);
    }
    StoreWord(hAadc, static_cast<AAL_HANDLE>(nullptr));
    return KEST_SUCCESS;
}

KEST_RESULT aadc_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    int32_t adc = 0;
    // The tests run left to right and their order matters: the path info must exist before its
    // sourceId is read, and the weakly linked function has a null address where the host lacks it.
    // A failed lookup sets adc back to 0, whatever the call may have written.
    if (!in || !RUQ_source_GetAudioInputADC || RUQ_source_GetAudioInputADC(in->sourceId, &adc) != 0)
        adc = 0;
    NEXUS_AnalogAudioDecoderSettings s;
    // Built from the defaults, not from the current settings, so a mute or gain set earlier
    // through aadc_action does not carry over.
    NEXUS_AnalogAudioDecoder_GetDefaultSettings(&s);
    s.input = AdcConnector(adc);
    if (NEXUS_AnalogAudioDecoder_SetSettings(Aadc(), &s) != NEXUS_SUCCESS) {
        std::printf("Unable to set analog audio decoder settings.\n");
        return KEST_ERR_FAILURE;
    }
    return KEST_SUCCESS;
}

// Starts whatever input aadc_open or aadc_config chose last; the path arguments are not used.
KEST_RESULT aadc_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    if (NEXUS_AnalogAudioDecoder_Start(Aadc()) != NEXUS_SUCCESS) {
        std::printf("Unable to start analog audio decoder.\n");
        return KEST_ERR_FAILURE;
    }
    std::printf("[AADC] analog audio decoder started.\n");
    return KEST_SUCCESS;
}

KEST_RESULT aadc_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    NEXUS_AnalogAudioDecoder_Stop(Aadc());
    std::printf("[AADC] analog audio decoder stopped.\n");
    return KEST_SUCCESS;
}

// The meaning of w depends on the action: a value for mute and volume, an address to write to for
// the two queries, a function and its context for the callback. The whole action code is compared,
// component bits included.
KEST_RESULT aadc_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    switch (action) {
    case AAL_ACTION_AADC_MUTE: {
        NEXUS_AnalogAudioDecoderSettings s;
        NEXUS_AnalogAudioDecoder_GetSettings(Aadc(), &s);
        // A repeated request for the same state ends here and spares the driver call.
        if (s.muted == (w[0] != 0))
            return KEST_SUCCESS;
        s.muted = w[0] != 0;
        return AAL_DRIVER_CALL(NEXUS_AnalogAudioDecoder_SetSettings(Aadc(), &s));
    }
    case AAL_ACTION_AADC_GET_MODE:
        // A baseband input has no BTSC modes to tell apart, so the answer is fixed; a null address
        // is accepted and nothing is written.
        if (auto* out = reinterpret_cast<uint32_t*>(w[0]))
            *out = KEST_BTSC_MONO;
        return KEST_SUCCESS;
    case AAL_ACTION_AADC_SET_CALLBACK:
        // The context is stored before the callback, so the new function is not set while the old
        // context is still in place.
        StoreWord(pAadcContext, reinterpret_cast<void*>(w[1]));
        StoreWord(pAadcCallback, reinterpret_cast<KEST_AADC_CALLBACK>(w[0]));
        return KEST_SUCCESS;
    case AAL_ACTION_AADC_SET_VOLUME: {
        NEXUS_AnalogAudioDecoderSettings s;
        NEXUS_AnalogAudioDecoder_GetSettings(Aadc(), &s);
        // Volume is an offset from unity gain, the same on both channels: 0 gives unity and -100
        // gives unity less 100. The cast brings back the sign that the unsigned word hides.
        s.leftGain = s.rightGain = static_cast<int32_t>(w[0]) + NEXUS_AUDIO_VOLUME_UNITY;
        return AAL_DRIVER_CALL(NEXUS_AnalogAudioDecoder_SetSettings(Aadc(), &s));
    }
    case AAL_ACTION_AADC_GET_VOLUME: {
        NEXUS_AnalogAudioDecoderSettings s{};
        NEXUS_AnalogAudioDecoder_GetSettings(Aadc(), &s);
        // The reverse of the set action: after a volume of -100 this reads -100 again. The left
        // gain is enough because both channels are set alike.
        if (auto* out = reinterpret_cast<int32_t*>(w[0]))
            *out = s.leftGain - NEXUS_AUDIO_VOLUME_UNITY;
        return KEST_SUCCESS;
    }
    default:
        // 1 (a BTSC mode on a baseband input) and every other number: nothing to do.
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

// The entries go by position. Null marks a slot with no function here, connect and disconnect
// among them; the input is chosen through aadc_config instead.
AAL_COMPONENT component_aadc = {0,         AAL_COMPONENT_AADC, aadc_gethandle, nullptr,   nullptr,
                                aadc_open, aadc_close,         aadc_start,     aadc_stop, nullptr,
                                nullptr,   aadc_config,        aadc_action};

} // extern "C"
