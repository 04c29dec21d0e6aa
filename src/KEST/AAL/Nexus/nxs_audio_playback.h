// Host-sound playback component: what the rest of the library and its tests reach.
#pragma once

#include <stdint.h>

#include "platform/ruq/ruq.h"
#include "src/KEST/AAL/aal.h"

extern "C" {

#define AUDIO_PLAYBACK_TABLES 3
#define AUDIO_PLAYBACK_TABLE_ENTRIES 64

// The output-configuration library's host sound tables (RUQ_GetHostAudioTable): linked weakly,
// since not every build of that library carries them.
int RUQ_GetHostAudioTable(int32_t table, RUQ_HOST_AUDIO_ENTRY* entries) __attribute__((weak));

// The playback mutex: held by the data thread for a whole clip, and by the source manager
// around audio chain changes.
void audio_playback_lock(void);
void audio_playback_unlock(void);

} // extern "C"

// The path property whose non-zero value refuses every host sound.
constexpr int32_t kAudioPlaybackBlockProperty = 45;
