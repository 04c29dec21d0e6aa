// AudioPlayback: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hPlayback = nullptr, hPlaybackHost = nullptr;
}

AAL_STUB_COMPONENT(audio_playback, 0x20, {"AUDIO_PLAYBACK", &hPlayback, false}, {"AUDIO_PLAYBACK_HOST", &hPlaybackHost, false});
