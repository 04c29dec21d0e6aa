// Host-sound playback component: what the rest of the library and its tests reach.
#pragma once

#include <stdint.h>

#include "src/KEST/AAL/aal.h"

extern "C" {

#define AUDIO_PLAYBACK_TABLES 3
#define AUDIO_PLAYBACK_TABLE_ENTRIES 64

// One host sound: a RIFF WAVE image (channels at byte 22, rate at 24, bits at 34, samples
// from byte 48) of length bytes.
typedef struct RUQ_HOST_AUDIO_ENTRY {
    const uint8_t* data;
    uint32_t length;
} RUQ_HOST_AUDIO_ENTRY;

// The output-configuration library's host sound table (0 48 kHz, 1 44.1 kHz, 2 32 kHz
// family) of 64 entries; 0 on success. Not every build of that library carries the tables.
int RUQ_GetHostAudioTable(int32_t table, RUQ_HOST_AUDIO_ENTRY* entries) __attribute__((weak));

// The playback mutex: held by the data thread for a whole clip, and by the source manager
// around audio chain changes.
void audio_playback_lock(void);
void audio_playback_unlock(void);

} // extern "C"

// The path property whose non-zero value refuses every host sound.
constexpr int32_t kAudioPlaybackBlockProperty = 45;
