/* Audio capture of the AV driver layer: taps a stage of the audio path and collects its PCM
   in a buffer that the host drains. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_AudioCapture* NEXUS_AudioCaptureHandle;

typedef struct NEXUS_AudioCaptureSettings {
    uint32_t format; /* the capture format */
} NEXUS_AudioCaptureSettings;

typedef struct NEXUS_AudioCaptureStartSettings {
    NEXUS_CallbackDesc dataCallback; /* data has arrived */
} NEXUS_AudioCaptureStartSettings;

NEXUS_AudioCaptureHandle NEXUS_AudioCapture_Open(unsigned index, const void* openSettings);
void NEXUS_AudioCapture_Close(NEXUS_AudioCaptureHandle handle);
void NEXUS_AudioCapture_GetSettings(NEXUS_AudioCaptureHandle handle, NEXUS_AudioCaptureSettings* settings);
NEXUS_Error NEXUS_AudioCapture_SetSettings(NEXUS_AudioCaptureHandle handle,
                                           const NEXUS_AudioCaptureSettings* settings);
void NEXUS_AudioCapture_GetDefaultStartSettings(NEXUS_AudioCaptureStartSettings* settings);
NEXUS_Error NEXUS_AudioCapture_Start(NEXUS_AudioCaptureHandle handle,
                                     const NEXUS_AudioCaptureStartSettings* settings);
void NEXUS_AudioCapture_Stop(NEXUS_AudioCaptureHandle handle);
/* The oldest filled part of the buffer; *size 0 when nothing is there. */
NEXUS_Error NEXUS_AudioCapture_GetBuffer(NEXUS_AudioCaptureHandle handle, const void** buffer, size_t* size);
NEXUS_Error NEXUS_AudioCapture_WriteComplete(NEXUS_AudioCaptureHandle handle, size_t amount);
NEXUS_AudioInput NEXUS_AudioCapture_GetConnector(NEXUS_AudioCaptureHandle handle);
NEXUS_Error NEXUS_AudioCapture_AddInput(NEXUS_AudioCaptureHandle handle, NEXUS_AudioInput input);
NEXUS_Error NEXUS_AudioCapture_RemoveInput(NEXUS_AudioCaptureHandle handle, NEXUS_AudioInput input);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// PCM arriving at a running capture: appended to its buffer, then the data callback runs on
// the driver thread. Dropped while the capture is stopped.
void FeedAudioCapture(NEXUS_AudioCaptureHandle handle, const std::vector<uint8_t>& pcm);
size_t AudioCaptureFilled(NEXUS_AudioCaptureHandle handle);
bool AudioCaptureStarted(NEXUS_AudioCaptureHandle handle);
std::vector<NEXUS_AudioInput> AudioCaptureInputs(NEXUS_AudioCaptureHandle handle);

} // namespace sim::nexus
#endif
