// Test and simulator controls of the output configuration library stand-in: its sources, outputs and
// panel. Not part of the platform interface; product code includes platform/ruq/ruq.h only.
#pragma once

#include "platform/ruq/ruq.h"

#include <optional>
#include <vector>

namespace sim::ruq {

struct Source {
    int32_t inputType = RUQ_INPUT_TYPE_NONE;
    RUQ_SOURCE_CONFIG config{};
    bool selectable = true;
    bool toggle = false;       // RUQ_is_source_toggle_enabled
    bool pinMultiplex = false; // RUQ_is_source_pin_multiplex_enabled
    int32_t audioInputAdc = 0; // RUQ_source_GetAudioInputADC
};

// The board as the set ships: RF, the analog inputs, HDMI 0 to 2, USB, external, pattern
// and the second tuner. Reset() brings it back.
void Reset();
void SetSource(int32_t id, const Source& source);
void RemoveSource(int32_t id);
void SetOutputConfig(uint32_t outputId, const RUQ_OUTPUT_CONFIG& config);
void SetCustomizedProperty(int32_t id, int32_t value);
void SetProcessingInfo(uint32_t value);
// What the library last recorded for a path: video source and instance, audio source.
int32_t VideoSource(int32_t path);
int32_t VideoInstance(int32_t path);
int32_t AudioSource(int32_t path);

// Model information RUQ_GetModelInfo answers (default: model type 0, name "32KR2U").
void SetModelInfo(const RUQ_MODEL_INFO& info);
// The sensor reading RUQ_light_sensor_Get answers (default 512); readings above 1023 pass as
// they are, so a test can feed an out-of-range value.
void SetLightSensor(uint16_t value);
// 0 before Init and after Terminate, 1 initialised, 2 started (Start), back to 1 on Stop.
int LightSensorState();
// What RUQ_MuteAudio last recorded for a path.
struct AudioMute {
    uint32_t outputs = 0, flags = 0, mute = 0;
    int calls = 0;
};
AudioMute LastAudioMute(uint32_t path);
int CustomizedPropertyResets();
// The colour table RUQ_GetVGALUT hands out (default: four words 0 to 3), and how often it was asked.
void SetVgaLut(const std::vector<uint32_t>& data);
int VgaLutRequests();
// The frame-rate converter's 3D mode (RUQ_frc_get_mode), its picture mute and shutdown.
void SetFrcMode(int32_t mode);
int32_t FrcMuted();
int32_t FrcMuteMilliseconds();
bool FrcTerminated();
// What RUQ_DetermineSignalType answers (default 0) and the format of the last picture asked about.
void SetSignalType(uint32_t type);
uint32_t SignalTypeFormat();
// The host sound tables RUQ_GetHostAudioTable hands out (default: all empty). The caller keeps
// the sounds' bytes alive while the library may play them.
void SetHostAudio(int32_t table, int32_t entry, const uint8_t* data, uint32_t length);

// The external demodulator: its tuned frequency in Hz (0 parked), the number of stops, and
// the answers it gives, read from the world's RF channel at that frequency.
uint32_t ExtDemodFrequency();
int ExtDemodStops();
// The EEPROM record RUQ_frc_get_firmware_versionRC answers.
void SetFrcVersion(uint8_t version, uint8_t modelId, uint8_t panelSize);
// The last RUQ_frc_IOControl code (0 none).
int32_t FrcIOControl();

} // namespace sim::ruq
