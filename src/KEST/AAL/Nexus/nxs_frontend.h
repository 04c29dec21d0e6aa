// The front-end component's exported state and helpers, shared with the source manager.
#pragma once

#include <cstdint>

#include "platform/nexus/nexus_types.h"
#include "src/KEST/AAL/aal.h"

extern "C" {

// Modulation codes of a channel record.
#define KOVA_RF_MODULATION_ANALOG 1
#define KOVA_RF_MODULATION_VSB 2
#define KOVA_RF_MODULATION_QAM64 3
#define KOVA_RF_MODULATION_QAM256 4

#define AAL_ACTION_FE_SET_CALLBACK 0x01000001u
#define AAL_ACTION_FE_GET_LOCK 0x01000002u
#define AAL_ACTION_FE_GET_FREQ_OFFSET 0x01000005u
#define AAL_ACTION_FE_GET_SIGNAL_BARS 0x01000006u
#define AAL_ACTION_FE_SCAN_FREQUENCY 0x01000007u
#define AAL_ACTION_FE_GET_ATV_LOCK 0x01000008u
#define AAL_ACTION_FE_TUNE 0x01000009u
#define AAL_ACTION_FE_GET_STATUS 0x0100000Au

// The source id whose path the second tuner carries.
#define KEST_SOURCE_SECOND_TUNER 29

typedef struct FE_STATE {
    int32_t frequency;  // kHz
    int32_t modulation; // -1 after stop
} FE_STATE;

extern FE_STATE feState, feState1;
extern int32_t g_fe_pip, g_fe1_pip;
extern void* pFELockContext;
extern void* pFELockContext1;
extern uint32_t g_bFeFrequencyTuned;
extern uint32_t atv_fe_lock_status;

// Signal bars: 21 values and three rows of 20 thresholds (kinds 2, 3, then 1, 4 and 7).
typedef struct FE_SNR_BAR_TABLE {
    uint32_t bar[21];
    uint32_t threshold[3][20];
} FE_SNR_BAR_TABLE;
extern const FE_SNR_BAR_TABLE convert_SNR_to_Bar;

// The bar (0 to 100) of a signal value v of kind k.
uint32_t fe_signal_bar(uint32_t kind, uint32_t value);

void Check_VSB_Lock_Status(void);

// The external analog demodulator of the output configuration library (all zero parks it).
// Linked weakly: a host without them counts as a failed call.
int RUQ_ExtDemod_SetFrequency(uint32_t hz, int32_t reserved, NEXUS_Callback callback,
                              int32_t context) __attribute__((weak));
int RUQ_ExtDemod_GetStatus(int32_t what, uint32_t* out) __attribute__((weak));
int RUQ_ExtDemod_GetOffset(uint32_t* out) __attribute__((weak));

} // extern "C"
