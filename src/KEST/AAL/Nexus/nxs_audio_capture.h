// Audio capture component: what its tests and the host's diagnosis tools reach.
#pragma once

#include <string>

#include "src/KEST/AAL/aal.h"

extern "C" {
// The driver's data notice: wakes the capture thread unless another consumer polls.
void nxs_audio_capture_callback(void* context, int param);
}

// The folder the WAV dump is written to ("" the working directory, the default).
void nxs_audio_capture_set_dump_folder(const std::string& folder);
std::string nxs_audio_capture_dump_path();
