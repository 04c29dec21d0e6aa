// PidChannel: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hPidChannelVideoDMX = nullptr, hPidChannelAudioDMX = nullptr, hPidChannelPcrDMX = nullptr, hPidChannelVideoDMX1 = nullptr, hPidChannelAudioDMX1 = nullptr, hPidChannelPcrDMX1 = nullptr;
}

AAL_STUB_COMPONENT(pid_channel, 0x14, {"PID_VIDEO", &hPidChannelVideoDMX, false}, {"PID_AUDIO", &hPidChannelAudioDMX, false}, {"PID_PCR", &hPidChannelPcrDMX, false}, {"PID_VIDEO1", &hPidChannelVideoDMX1, false}, {"PID_AUDIO1", &hPidChannelAudioDMX1, false}, {"PID_PCR1", &hPidChannelPcrDMX1, false});
