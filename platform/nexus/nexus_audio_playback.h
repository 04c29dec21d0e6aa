/* PCM playbacks of the AV driver layer (from the resource manager, kind 9): the host writes
   PCM into the playback's buffer, the hardware plays it into the mixer. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_AudioPlayback* NEXUS_AudioPlaybackHandle;

typedef struct NEXUS_AudioPlaybackSettings {
    bool muted;
    int32_t leftVolume; /* decibel volumes: 0 full level */
    int32_t rightVolume;
} NEXUS_AudioPlaybackSettings;

typedef struct NEXUS_AudioPlaybackStartSettings {
    uint32_t sampleRate;
    uint32_t bitsPerSample;
    bool stereo;
    bool signedData;
    NEXUS_CallbackDesc dataCallback; /* room has come free in the buffer */
} NEXUS_AudioPlaybackStartSettings;

typedef struct NEXUS_AudioPlaybackStatus {
    bool started;
    size_t queuedBytes; /* committed and not yet played */
    size_t fifoSize;
} NEXUS_AudioPlaybackStatus;

void NEXUS_AudioPlayback_GetSettings(NEXUS_AudioPlaybackHandle handle, NEXUS_AudioPlaybackSettings* settings);
NEXUS_Error NEXUS_AudioPlayback_SetSettings(NEXUS_AudioPlaybackHandle handle,
                                            const NEXUS_AudioPlaybackSettings* settings);
void NEXUS_AudioPlayback_GetDefaultStartSettings(NEXUS_AudioPlaybackStartSettings* settings);
NEXUS_Error NEXUS_AudioPlayback_Start(NEXUS_AudioPlaybackHandle handle,
                                      const NEXUS_AudioPlaybackStartSettings* settings);
void NEXUS_AudioPlayback_Stop(NEXUS_AudioPlaybackHandle handle);
/* The free part of the buffer: *size is 0 while the buffer is full. */
NEXUS_Error NEXUS_AudioPlayback_GetBuffer(NEXUS_AudioPlaybackHandle handle, void** buffer, size_t* size);
NEXUS_Error NEXUS_AudioPlayback_WriteComplete(NEXUS_AudioPlaybackHandle handle, size_t amount);
void NEXUS_AudioPlayback_GetStatus(NEXUS_AudioPlaybackHandle handle, NEXUS_AudioPlaybackStatus* status);
NEXUS_AudioInput NEXUS_AudioPlayback_GetConnector(NEXUS_AudioPlaybackHandle handle);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The buffer size of playbacks (default 4096 bytes).
void SetAudioPlaybackFifoSize(size_t bytes);
// Played: the driver thread plays every commit at once and calls the data callback (default);
// held: commits stay queued until PlayAudioPlayback.
void SetAudioPlaybackHeld(bool held);
void PlayAudioPlayback(NEXUS_AudioPlaybackHandle handle);
// Everything committed since the last start, and the number of commits.
std::vector<uint8_t> AudioPlaybackCommitted(NEXUS_AudioPlaybackHandle handle);
int AudioPlaybackCommits(NEXUS_AudioPlaybackHandle handle);
NEXUS_AudioPlaybackStartSettings AudioPlaybackStartSettings(NEXUS_AudioPlaybackHandle handle);
bool AudioPlaybackStarted(NEXUS_AudioPlaybackHandle handle);

} // namespace sim::nexus
#endif
