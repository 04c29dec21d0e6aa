// What the scenario's analog and HDMI inputs carry beyond the world's input records: the
// connector numbering of the analog inputs, the PC input's timing, the sync polarities, the
// line-21 bytes, the HDMI source's infoframes and the pilots of an analog broadcast's sound.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/nexus/sim_world.h"

namespace sim {

// The world's AnalogInput::connector of an analog input: the kind in the high bits, the
// input's number within its kind in the low ones.
enum class AnalogKind { Composite = 0, Svideo = 1, Component = 2, Pc = 3, Tuner = 4 };
constexpr int AnalogConnector(AnalogKind kind, int n) {
    return static_cast<int>(kind) * 16 + n;
}

// A line-21 byte pair as the decoder slices it: field 0 closed captions, field 1 extended data.
struct Line21Pair {
    int field = 0;
    uint8_t data[2] = {0, 0};
};

// What the analog decoder measures beyond the world's record.
struct AnalogInputDetail {
    bool hSyncPositive = false, vSyncPositive = false;
    std::vector<Line21Pair> line21; // queued in arrival order
};

// A PC (VGA) source: what the PC input reports and what its auto-sync settles on.
struct PcTiming {
    uint8_t flags[3] = {1, 1, 1};
    uint32_t phase[3] = {0, 0, 0};
    uint32_t clock = 1344;
    int32_t defaultHPosition = 100, defaultVPosition = 30;
};

// The HDMI source's infoframes and timing details beyond the world's record.
struct HdmiSourceDetail {
    int colorSpace = 0;     // 0 RGB, 1 YCbCr 4:2:2, 2 YCbCr 4:4:4
    int colorDepth = 4;     // general control packet: 4 24 bits per pixel
    int aspectRatio = 2;    // driver aspect-ratio code of the AVI infoframe
    int vsiVideoFormat = 0; // vendor infoframe: 2 a 3D format is signalled
    int subsample3d = 0;
    bool pllLocked = true, symbolLoss = false;
    bool hSyncPositive = true, vSyncPositive = true;
    int lineClock = 0, vBlank = 0, hBlank = 0;
};

// The BTSC pilots of the analog channel on a frequency.
struct BtscPilots {
    bool stereo = false, sap = false, dualMono = false;
};

// Setting a detail tells the world's observers that the input changed.
void SetAnalogInputDetail(int connector, const AnalogInputDetail& detail);
AnalogInputDetail FindAnalogInputDetail(int connector);
// Takes the oldest queued line-21 pairs, at most max.
std::vector<Line21Pair> TakeLine21(int connector, size_t max);

void SetPcTiming(int connector, const PcTiming& timing);
std::optional<PcTiming> FindPcTiming(int connector);

void SetHdmiSourceDetail(int port, const HdmiSourceDetail& detail);
HdmiSourceDetail FindHdmiSourceDetail(int port);

void SetBtscPilots(uint32_t frequencyKHz, const BtscPilots& pilots);
BtscPilots FindBtscPilots(uint32_t frequencyKHz);
// Observers of pilot changes run on the driver thread with the frequency.
int WatchBtsc(std::function<void(uint32_t frequencyKHz)> observer);
void UnwatchBtsc(int id);

} // namespace sim
