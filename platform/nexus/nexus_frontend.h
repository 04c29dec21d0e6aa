/* Tuners of the AV driver layer: analog, 8-VSB and QAM tuning, lock and signal status,
   frequency scans, and the analog front end's ADC configuration. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Analog (NTSC) tuning. */
typedef struct NEXUS_FrontendAnalogAgcSettings {
    uint16_t agcTarget; /* first 16-bit value of the AGC set-up */
    uint16_t reserved;
    uint32_t agcSpeed;
} NEXUS_FrontendAnalogAgcSettings;

typedef struct NEXUS_FrontendAnalogSettings {
    uint32_t frequency; /* Hz */
    NEXUS_CallbackDesc lockCallback;
    uint32_t modulation; /* 1: NTSC */
    uint8_t fastAcquisition;
    uint32_t ifFrequencyOffset;
} NEXUS_FrontendAnalogSettings;

typedef struct NEXUS_FrontendAnalogStatus {
    bool locked;
    uint32_t signalQuality;   /* 0 best ... 1000 worst */
    int32_t frequencyOffset;  /* Hz the carrier lies off the tuned frequency */
} NEXUS_FrontendAnalogStatus;

/* ---- 8-VSB. */
typedef struct NEXUS_FrontendVsbSettings {
    uint32_t mode; /* 0: 8-VSB */
    uint32_t frequency; /* Hz */
    NEXUS_CallbackDesc lockCallback;
} NEXUS_FrontendVsbSettings;

typedef struct NEXUS_FrontendVsbStatus {
    bool fecLock;
    bool receiverLock;
    uint32_t snrEstimate; /* dB x 256 */
} NEXUS_FrontendVsbStatus;

/* ---- QAM. */
#define NEXUS_FrontendQamMode_e64 2
#define NEXUS_FrontendQamMode_e256 4

typedef struct NEXUS_FrontendQamSettings {
    uint32_t mode;
    uint32_t frequency; /* Hz */
    NEXUS_CallbackDesc lockCallback;
} NEXUS_FrontendQamSettings;

typedef struct NEXUS_FrontendQamStatus {
    bool fecLockStatus;
    bool receiverLock;
    uint32_t snrEstimate; /* dB x 256 */
} NEXUS_FrontendQamStatus;

/* ---- Scans. */
typedef struct NEXUS_FrontendScanSettings {
    bool signalTypes[5]; /* 0 8-VSB, 1 QAM, 2 analog, 3 and 4 not on this board */
    uint32_t frequency;  /* Hz */
} NEXUS_FrontendScanSettings;

#define NEXUS_FrontendScanSignalType_eAnalog 0
#define NEXUS_FrontendScanSignalType_eQam 1
#define NEXUS_FrontendScanSignalType_eVsb 2
#define NEXUS_FrontendScanSignalType_eNone 3

typedef struct NEXUS_FrontendScanResults {
    uint32_t signalType;
    uint32_t mode;            /* QAM mode, or 0 for NTSC */
    int32_t frequencyOffset;  /* Hz */
} NEXUS_FrontendScanResults;

typedef struct NEXUS_FrontendUserParameters {
    int32_t param1; /* the input band the tuner feeds */
    int32_t param2;
} NEXUS_FrontendUserParameters;

void NEXUS_Frontend_GetAnalogAgcSettings(NEXUS_FrontendHandle handle, NEXUS_FrontendAnalogAgcSettings* settings);
NEXUS_Error NEXUS_Frontend_SetAnalogAgcSettings(NEXUS_FrontendHandle handle,
                                                const NEXUS_FrontendAnalogAgcSettings* settings);
void NEXUS_Frontend_GetDefaultAnalogSettings(NEXUS_FrontendAnalogSettings* settings);
NEXUS_Error NEXUS_Frontend_TuneAnalog(NEXUS_FrontendHandle handle, const NEXUS_FrontendAnalogSettings* settings);
NEXUS_Error NEXUS_Frontend_GetAnalogStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendAnalogStatus* status);
void NEXUS_Frontend_GetDefaultVsbSettings(NEXUS_FrontendVsbSettings* settings);
NEXUS_Error NEXUS_Frontend_TuneVsb(NEXUS_FrontendHandle handle, const NEXUS_FrontendVsbSettings* settings);
NEXUS_Error NEXUS_Frontend_GetVsbStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendVsbStatus* status);
void NEXUS_Frontend_GetDefaultQamSettings(NEXUS_FrontendQamSettings* settings);
NEXUS_Error NEXUS_Frontend_TuneQam(NEXUS_FrontendHandle handle, const NEXUS_FrontendQamSettings* settings);
NEXUS_Error NEXUS_Frontend_GetQamStatus(NEXUS_FrontendHandle handle, NEXUS_FrontendQamStatus* status);
void NEXUS_Frontend_GetDefaultScanSettings(NEXUS_FrontendScanSettings* settings);
NEXUS_Error NEXUS_Frontend_ScanFrequency(NEXUS_FrontendHandle handle, const NEXUS_FrontendScanSettings* settings,
                                         NEXUS_FrontendScanResults* results);
void NEXUS_Frontend_ResetStatus(NEXUS_FrontendHandle handle);
NEXUS_Error NEXUS_Frontend_GetUserParameters(NEXUS_FrontendHandle handle, NEXUS_FrontendUserParameters* params);

/* ---- ADC configuration of the analog front end. */
typedef struct NEXUS_AdcConfigurationSettings {
    uint32_t enabled;  /* first word */
    uint32_t external; /* an external demodulator feeds the ADC */
    uint32_t select;   /* 21: the tuner's IF input */
} NEXUS_AdcConfigurationSettings;

void NEXUS_AdcConfiguration_GetDefaultSettings(NEXUS_AdcConfigurationSettings* settings);
NEXUS_Error NEXUS_AdcConfiguration_SetSettings(const NEXUS_AdcConfigurationSettings* settings);

#ifdef __cplusplus
}

#include <optional>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// What a tuner was last asked to do: the kind of the tune (1 analog, 2 8-VSB, 3 64-QAM,
// 4 256-QAM, the same numbers the world's channels use) and the frequency in kHz.
struct FrontendTune {
    int kind = 0;
    uint32_t frequencyKHz = 0;
    NEXUS_CallbackDesc lockCallback{};
};
std::optional<FrontendTune> FrontendLastTune(int index);
// Whether the tuner holds its channel now (the lock notice has come).
bool FrontendLocked(int index);
int FrontendTuneCount(int index);
// The ADC settings as last written.
NEXUS_AdcConfigurationSettings AdcConfiguration();

} // namespace sim::nexus
#endif
