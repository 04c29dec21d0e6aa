// RF audio decoder component: demodulates the BTSC sound of an analog broadcast and keeps it
// in the viewer's preferred mode (mono, stereo or SAP) as the pilots come and go.
#include <cstdio>
#include <cstring>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/nexus_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_analog_audio.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {
// Null while the decoder is closed. It is read and written through LoadWord and StoreWord, as the
// status notice and the actions both use it.
AAL_HANDLE hRfAdc = nullptr;
// What the last status notice reported. SetMode reads the stereo and SAP words; the dual-mono word
// is stored but plays no part in choosing a mode.
uint32_t bStereoPresent = 0, bSapPresent = 0, bDualMonoPresent = 0;
}

namespace {

// The status notice and the actions both change the decoder's settings; the lock keeps one
// from writing back what the other just changed (a mute lost to a pilot change).
BKNI_MutexHandle gRfAdcMutex = nullptr;

// Holds the mutex for one read-change-write of the settings and lets go on every way out, early
// returns included. Without a mutex, before open or after close, it does nothing.
class SettingsLock {
public:
    SettingsLock() {
        if (gRfAdcMutex)
            BKNI_AcquireMutex(gRfAdcMutex);
    }
    ~SettingsLock() {
        if (gRfAdcMutex)
            BKNI_ReleaseMutex(gRfAdcMutex);
    }
    // A copy would release the same mutex a second time.
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
};

NEXUS_RfAudioDecoderHandle Rf() {
    return static_cast<NEXUS_RfAudioDecoderHandle>(LoadWord(hRfAdc));
}

// The mode that serves the wanted one with the pilots present.
NEXUS_RfAudioDecoderMode Serve(uint32_t wanted, bool stereo, bool sap) {
    // Falls back step by step: SAP wanted with only the stereo pilot gives stereo, and with
    // neither gives mono. Stereo wanted never gives SAP, and an unknown preference gives mono.
    switch (wanted) {
    case KEST_BTSC_STEREO:
        return stereo ? NEXUS_RfAudioDecoderMode_eStereo : NEXUS_RfAudioDecoderMode_eMono;
    case KEST_BTSC_SAP:
        return sap      ? NEXUS_RfAudioDecoderMode_eSap
               : stereo ? NEXUS_RfAudioDecoderMode_eStereo
                        : NEXUS_RfAudioDecoderMode_eMono;
    default:
        return NEXUS_RfAudioDecoderMode_eMono;
    }
}

AAL_HANDLE rf_adc_gethandle(const char* name) {
    return name && std::strcmp(name, "RF_ADC") == 0 ? LoadWord(hRfAdc) : nullptr;
}

KEST_RESULT rf_adc_open(AAL_COMPONENT*) {
    NEXUS_RfAudioDecoderSettings s;
    NEXUS_RfAudioDecoder_GetDefaultSettings(&s);
    s.outputLevel = 128;
    s.autoVolume = true;
    NEXUS_RfAudioDecoderHandle d = NEXUS_RfAudioDecoder_Open(0, &s);
    if (!d) {
        AAL_PRINT_FAILED("NEXUS_RfAudioDecoder_Open(0, &rfAudioDecoderSettings)", KEST_ERR_UNSUPPORTED);
        return KEST_ERR_UNSUPPORTED;
    }
    // Without the mutex, settings changes could overwrite each other, so the decoder is closed
    // again and the open fails.
    if (AAL_DRIVER_CALL(BKNI_CreateMutex(&gRfAdcMutex))) {
        NEXUS_RfAudioDecoder_Close(d);
        return KEST_ERR_UNSUPPORTED;
    }
    // Published only once the mutex exists, so code that finds the handle can also lock.
    StoreWord(hRfAdc, static_cast<AAL_HANDLE>(d));
    return KEST_SUCCESS;
}

KEST_RESULT rf_adc_close(AAL_COMPONENT*) {
    if (NEXUS_RfAudioDecoderHandle d = Rf()) {
        // The connector is obtained from the decoder, so it has to be shut down while the decoder
        // is still open.
        NEXUS_AudioInput_Shutdown(NEXUS_RfAudioDecoder_GetConnector(d));
        NEXUS_RfAudioDecoder_Close(d);
    }
    StoreWord(hRfAdc, static_cast<AAL_HANDLE>(nullptr));
    if (gRfAdcMutex)
        BKNI_DestroyMutex(gRfAdcMutex);
    gRfAdcMutex = nullptr;
    return KEST_SUCCESS;
}

// The notice's integer cannot carry the path's info on a 64-bit host: it travels as the
// context (the notice does not read it).
KEST_RESULT rf_adc_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    NEXUS_RfAudioDecoderSettings rfAudioDecoderSettings;
    {
        SettingsLock lock;
        NEXUS_RfAudioDecoder_GetSettings(Rf(), &rfAudioDecoderSettings);
        // The notice is registered here, not in open, so pilot changes are followed only after the
        // component has been configured.
        rfAudioDecoderSettings.statusChanged = NEXUS_CallbackDesc{nxs_rf_adc_callback, info, 0};
        if (bExternalAnalogDemod == 1) {
            // With the external demodulator the decoder is given its own handle as the loop-back
            // decoder; otherwise that field is cleared.
            rfAudioDecoderSettings.loopbackDecoder = LoadWord(hRfAdc);
            rfAudioDecoderSettings.externalSif = true;
            rfAudioDecoderSettings.sifSource = 2;
            rfAudioDecoderSettings.sifGain = 0;
            rfAudioDecoderSettings.sifOffset = 0;
        } else {
            rfAudioDecoderSettings.loopbackDecoder = nullptr;
            rfAudioDecoderSettings.sifSource = 1;
            rfAudioDecoderSettings.sifGain = 0;
        }
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_SetSettings(
                (NEXUS_RfAudioDecoderHandle)hRfAdc, &rfAudioDecoderSettings)))
            return rc;
    }
    // Done outside the lock, as it does not touch the decoder's settings. Its result does not
    // change what this function returns.
    if (bExternalAnalogDemod == 1) {
        NEXUS_AdcConfigurationSettings adc;
        NEXUS_AdcConfiguration_GetDefaultSettings(&adc);
        adc.external = 1;
        adc.select = 21;
        AAL_DRIVER_CALL(NEXUS_AdcConfiguration_SetSettings(&adc));
    }
    return KEST_SUCCESS;
}

KEST_RESULT rf_adc_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE, void*) {
    // A stereo pilot seen on the previous source says nothing about the new one, so SetMode falls
    // back from stereo until a notice reports it again.
    StoreWord(bStereoPresent, 0u);
    NEXUS_RfAudioDecoderHandle audioDecoder = Rf();
    NEXUS_RfAudioDecoderSettings audioSettings;
    {
        SettingsLock lock;
        NEXUS_RfAudioDecoder_GetSettings(audioDecoder, &audioSettings);
        // Only the frontend's own handle may be cast and asked for its analog audio connector. For
        // another source, the input and standard are written back as they were.
        if (hSource && hSource == LoadWord(hFe)) {
            audioSettings.input =
                NEXUS_Frontend_GetAnalogAudioConnector(static_cast<NEXUS_FrontendHandle>(hSource));
            audioSettings.standard = NEXUS_RfAudioDecoderStandard_eUs;
            std::printf("[RF_ADC] set rf audio decoder mode to be eUs\n");
        }
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_SetSettings(audioDecoder, &audioSettings)))
            return rc;
    }
    // The wait comes after the lock is released, so a status notice is not held up by it.
    BKNI_Sleep(10);
    std::printf("[RF_ADC] set rf audio decoder mode done\n");
    return KEST_SUCCESS;
}

KEST_RESULT rf_adc_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    AAL_HANDLE source = LoadWord(hRfAdc);
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_Start((NEXUS_RfAudioDecoderHandle)source)))
        return rc;
    std::printf("[RF_ADC] rf audio decoder started.\n");
    NEXUS_RfAudioDecoder_Acquire(Rf());
    NEXUS_RfAudioDecoderPilotSettings pilots{};
    pilots.threshold = 100;
    // Fills six rows that rise by one: row 0 is 65 and 33, row 5 is 70 and 38.
    for (uint32_t i = 0; i < 6; ++i) {
        pilots.level[i][0] = 65 + i;
        pilots.level[i][1] = 33 + i;
    }
    NEXUS_RfAudioDecoder_SetPilotDetectionSettings(Rf(), &pilots);
    // Callbacks are let through only after the decoder has started and pilot detection is set;
    // rf_adc_stop turns them off again.
    NEXUS_StartCallbacks(source);
    return KEST_SUCCESS;
}

KEST_RESULT rf_adc_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    NEXUS_RfAudioDecoder_Stop(Rf());
    NEXUS_StopCallbacks(LoadWord(hRfAdc));
    return KEST_SUCCESS;
}

// Writes the settings with the change applied; the caller holds the settings lock.
template <class Change> KEST_RESULT WriteSettings(Change change) {
    NEXUS_RfAudioDecoderHandle rfAudioDecoder = Rf();
    NEXUS_RfAudioDecoderSettings rfAudioDecoderSettings;
    NEXUS_RfAudioDecoder_GetSettings(rfAudioDecoder, &rfAudioDecoderSettings);
    // The change returns false when nothing differs, which skips the driver write and counts as
    // success.
    if (!change(rfAudioDecoderSettings))
        return KEST_SUCCESS;
    return AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_SetSettings(rfAudioDecoder, &rfAudioDecoderSettings));
}

KEST_RESULT SetMode(const uint32_t* wanted) {
    if (!wanted)
        return KEST_ERR_NULL_POINTER;
    // Taken from the last notice, not asked of the driver, so a pilot that has just appeared
    // counts only after its notice.
    const bool stereo = LoadWord(bStereoPresent) != 0, sap = LoadWord(bSapPresent) != 0;
    KEST_RESULT rc;
    {
        SettingsLock lock;
        rc = WriteSettings([&](NEXUS_RfAudioDecoderSettings& s) {
            switch (*wanted) {
            case KEST_BTSC_STEREO:
                // The request is served as far as the pilots allow. It is not stored as the
                // preference: the next notice chooses from g_aaudio_Preference and can replace
                // this mode.
                s.mode = Serve(*wanted, stereo, sap);
                std::printf(stereo ? "[RF_ADC] !!! set RF audio decoder mode to STEREO.\n"
                                   : "[RF_ADC] !!! set RF audio decoder mode to MONO.\n");
                break;
            case KEST_BTSC_SAP:
                s.mode = Serve(*wanted, stereo, sap);
                std::printf(sap      ? "[RF_ADC] !!! set RF audio decoder mode to SAP\n"
                            : stereo ? "[RF_ADC] !!! set RF audio decoder mode to STEREO\n"
                                     : "[RF_ADC] !!! set RF audio decoder mode to MONO\n");
                break;
            case KEST_BTSC_MONO:
                s.mode = NEXUS_RfAudioDecoderMode_eMono;
                std::printf("[RF_ADC] !!! set RF audio decoder mode to MONO.\n");
                break;
            default:
                break; // the current mode, written again
            }
            return true;
        });
    }
    // The caller is held for half a second even if the write failed, but the lock is already free,
    // so notices can still change the mode.
    BKNI_Sleep(500);
    return rc;
}

KEST_RESULT rf_adc_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    switch (action) {
    case AAL_ACTION_RF_AADC_MUTE: {
        SettingsLock lock;
        // Any nonzero word mutes. Asking for the state already set writes nothing.
        return WriteSettings([&](NEXUS_RfAudioDecoderSettings& s) {
            if (s.muted == (w[0] != 0))
                return false;
            s.muted = w[0] != 0;
            return true;
        });
    }
    case AAL_ACTION_RF_AADC_SET_MODE:
        return SetMode(reinterpret_cast<const uint32_t*>(w[0]));
    case AAL_ACTION_RF_AADC_GET_MODE: {
        NEXUS_RfAudioDecoderStatus status{};
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_GetStatus(Rf(), &status)))
            return rc;
        // Tells which modes the signal offers, not the one in use. Stereo takes the place of mono,
        // while SAP is added to either, so both pilots give the stereo and SAP bits.
        uint32_t mask = status.stereoPresent ? KEST_BTSC_STEREO : KEST_BTSC_MONO;
        if (status.sapPresent)
            mask |= KEST_BTSC_SAP;
        if (auto* out = reinterpret_cast<uint32_t*>(w[0]))
            *out = mask;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_RF_AADC_SET_VOLUME: {
        SettingsLock lock;
        return WriteSettings([&](NEXUS_RfAudioDecoderSettings& s) {
            // The host's volume is a signed offset from unity: 0 gives unity on both channels, and
            // the cast to int32_t lets a negative offset through the unsigned word.
            s.volume[0] = s.volume[1] = static_cast<int32_t>(w[0]) + NEXUS_AUDIO_VOLUME_UNITY;
            return true;
        });
    }
    case AAL_ACTION_RF_AADC_GET_VOLUME: {
        NEXUS_RfAudioDecoderSettings s{};
        NEXUS_RfAudioDecoder_GetSettings(Rf(), &s);
        // The reverse of the set action. Channel 0 is enough, as both channels are set alike. No
        // lock is taken because nothing is written back.
        if (auto* out = reinterpret_cast<int32_t*>(w[0]))
            *out = s.volume[0] - NEXUS_AUDIO_VOLUME_UNITY;
        return KEST_SUCCESS;
    }
    default:
        // 3, the loop-back memory requests sent with this id, and every other number.
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

void nxs_rf_adc_callback(void*, int) {
    NEXUS_RfAudioDecoderStatus status;
    // When the status cannot be read, the pilot words and the mode stay as they were.
    if (AAL_DRIVER_CALL(NEXUS_RfAudioDecoder_GetStatus(Rf(), &status)))
        return;
    StoreWord(bStereoPresent, status.stereoPresent ? 1u : 0u);
    StoreWord(bSapPresent, status.sapPresent ? 1u : 0u);
    StoreWord(bDualMonoPresent, status.dualMonoPresent ? 1u : 0u);
    // Worked out again from the viewer's preference on each notice, not from the current mode, so
    // stereo comes back by itself when its pilot returns.
    const NEXUS_RfAudioDecoderMode mode =
        Serve(static_cast<uint32_t>(LoadWord(g_aaudio_Preference)), status.stereoPresent, status.sapPresent);
    SettingsLock lock;
    WriteSettings([&](NEXUS_RfAudioDecoderSettings& s) {
        // Most of the status may change without changing the mode served; the driver is written
        // only when the mode differs.
        if (s.mode == mode)
            return false;
        s.mode = mode;
        return true;
    });
}

// Filled by position, so the entries must follow the field order of AAL_COMPONENT; the null
// entries are slots this component does not serve.
AAL_COMPONENT component_rf_adc = {
    0,           AAL_COMPONENT_RF_ADC, rf_adc_gethandle, nullptr,     nullptr,
    rf_adc_open, rf_adc_close,         rf_adc_start,     rf_adc_stop, rf_adc_connect,
    nullptr,     rf_adc_config,        rf_adc_action};

} // extern "C"
