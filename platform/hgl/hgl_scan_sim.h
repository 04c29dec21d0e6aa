// Test and simulator controls of the middleware stand-in's channel scans: what the tuner finds
// on each medium, the answer of a start, a hold point for aborting mid-way, and the scans made.
// Not part of the middleware interface; product code includes platform/hgl/hgl_world.h only.
#pragma once

#include "platform/hgl/hgl_world_sim.h"

#include <map>
#include <optional>
#include <vector>

namespace sim::hgl {

// Event numbers of the scans.
inline constexpr uint32_t kEventScanProgress = 8;
inline constexpr uint32_t kEventScanCompleted = 9;
inline constexpr uint32_t kEventScanAborted = 10;
inline constexpr uint32_t kEventSingleScanCompleted = 12;
inline constexpr uint32_t kEventSingleScanAborted = 13;

// The frequency plan a full scan walks: RF 2 to 69 on antenna, 1 to 135 on cable.
inline constexpr int32_t kFirstRf[2] = {2, 1};
inline constexpr int32_t kLastRf[2] = {69, 135};

struct ScanScript {
    int startResult = 0; // what HGL_StartChannelScan answers; not 0: no scan runs
    // What the tuner finds on each medium (0 antenna, 1 cable), by the channels' physical
    // channel; unset: the channel map as it is when the scan starts.
    std::optional<std::vector<Channel>> onAir[2];
    std::map<int32_t, int32_t> reportKind; // physical channel -> kind word of its report (else 0)
    int holdAfter = -1; // the scan waits after this many reports until ReleaseScan or an abort
    int paceMs = 0;     // pause after each report, so that a person sees the scan run
};

struct ScanCall {
    int32_t medium = 0;
    bool analog = false, digital = false, additive = false;
};

// Back to the defaults (also done by sim::Reset, which ends a running scan first).
void SetScanScript(const ScanScript& script);
ScanScript CurrentScanScript();
// Full scans started (their start answered 0), oldest first.
std::vector<ScanCall> Scans();
// True once a running scan waits at its hold point.
bool WaitScanHeld(int timeoutMs);
// Lets a held scan go on.
void ReleaseScan();
// True once no scan runs (every event of the last one has been raised).
bool WaitScanIdle(int timeoutMs);

} // namespace sim::hgl
