// Analog fine tuning: finds the picture of an analog channel near its nominal frequency.
#pragma once

#include <cstdint>

#include "src/KEST/kest.h"

extern "C" {

extern uint32_t g_AFT_Enabled;
extern uint32_t g_AFT_ForceStop;
extern int32_t AFTFrequency; // kHz: the frequency this routine tuned last

// One set for both paths: the path arguments of the switches are not used.
void kest_fe_aft_Enable(KEST_PATH* path, uint32_t value);
uint32_t kest_fe_aft_IsEnabled(KEST_PATH* path);
void kest_fe_aft_Start(KEST_PATH* path);
void kest_fe_aft_Stop(KEST_PATH* path);
// 1 with the locked frequency (kHz) in *out; 0 with *out 0 and the tuner back on the nominal one.
int32_t kest_fe_aft_GetLockStatus(KEST_PATH* path, int32_t frequency, int32_t* out);

} // extern "C"

// Corrections of a locked tuner one search may make before it settles for what it has.
constexpr int kAftMaxCorrections = 8;
