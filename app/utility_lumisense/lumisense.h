// The ambient-light adjustment's state and steps behind its exported entry points, with the
// controls the tests use.
#pragma once

#include <cstdint>

#include "app/utility_lumisense/utility_lumisense.h"

namespace lumisense {

// What the task sleeps on (200 ms per tick, the hand-over polls); tests replace it so that
// nothing sleeps. The real one sleeps through the driver kernel.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void Sleep(uint32_t ms) = 0;
};
// Null restores the real clock. Set it while no task runs.
void SetClock(Clock* clock);

inline constexpr int32_t kLumisensePreset = 8;                 // the middleware's Lumisense picture preset
inline constexpr uint32_t kFilmRegisterProgressive = 0x5814F8; // bit 10
inline constexpr uint32_t kFilmRegisterInterlaced = 0x582548;  // bit 7

// Entry points.
int Init();
int Start();
int Stop();
int Terminate();
void ForceApply();
int PrintData();
int GetControl(HGL_LUMISENSE_CONTROL* control);
int GetData(const HGL_LUMISENSE_CONTROL* control, HGL_LUMISENSE_DATA* output);
int ApplyData(const HGL_LUMISENSE_DATA* output);
int CreateGamma(int32_t step, uint16_t table[1024][3]);

// The backlight target for a sensor reading (any value; clamped to 0-1023) on the curve of
// the main window's preset.
int16_t BacklightIndex(int32_t reading);
// One table value; 0 for a table, model or level outside the tables.
int16_t TableValue(int32_t table, int32_t model, int32_t film, int32_t threeD, int32_t level);

// ---- Tests

// What a tick has left behind.
struct Snapshot {
    int32_t firstSetup;
    uint16_t tickCount;
    int16_t target, current, step, interval;
    int32_t subCount, zeroCount;
    int32_t film, preset;
    int32_t modelType;
    HGL_LUMISENSE_DATA previous;
};
Snapshot State();
// Back to the state of a fresh process with the model record read; only while no task runs.
void ResetState();
// One tick of the task on the caller's thread (tick count, control, data, apply).
void RunTick();
// Ticks the task has run, and whether one exists.
uint64_t TaskTicks();
bool TaskRunning();

} // namespace lumisense
