// What the scenario's streams carry beyond the world's stream records: the audio status the
// decoders report, and which stream an open PID channel delivers.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim_world.h"

namespace sim {

// The audio decoder's view of an audio stream, per PID.
struct AudioStreamDetail {
    int bitstreamId = 8; // AC-3 bsid; above 9 is AC-3 Plus
    bool lfe = false;    // AC-3 low-frequency channel
    bool ac3StatusValid = true;
    int mpegChannelMode = 0; // 3: single channel
};

void SetAudioStreamDetail(uint16_t pid, const AudioStreamDetail& detail);
AudioStreamDetail FindAudioStreamDetail(uint16_t pid);

// The stream a PID channel carries: its parser band's input band is fed by the tuner of that
// number, and the world says what is on the tuned channel.
std::optional<PidStream> StreamOnPidChannel(NEXUS_PidChannelHandle channel);

} // namespace sim
