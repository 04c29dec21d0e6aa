// The PID channel and STC components' actions and exported words.
#pragma once

#include <cstdint>

#include "src/KEST/AAL/aal.h"

extern "C" {

#define AAL_ACTION_PID_SET_VIDEO_PID 0x14000000u
#define AAL_ACTION_PID_SET_PCR_PID 0x14000001u
#define AAL_ACTION_PID_SET_AUDIO_PID 0x14000002u
#define AAL_ACTION_PID_CLOSE_CHANNEL 0x14000003u
#define AAL_ACTION_PID_OPEN_CHANNEL 0x14000004u
#define AAL_ACTION_PID_START_SCRAMBLING_CHECK 0x14000005u
#define AAL_ACTION_PID_STOP_SCRAMBLING_CHECK 0x14000006u
#define AAL_ACTION_PID_GET_SCRAMBLING_STATUS 0x14000007u

#define AAL_ACTION_STC_GET_STC 0x02000000u
#define AAL_ACTION_STC_SET_STC 0x02000001u
#define AAL_ACTION_STC_SET_PCR 0x02000002u

// Actions of the decoders that a newly opened PID channel is handed to.
#define AAL_ACTION_VDC_SET_PID_CHANNEL 0x0300000Au
#define AAL_ACTION_ADC_SET_PID_CHANNEL 0x04000004u

// Driver PID channels of the six filters; null while closed.
extern AAL_HANDLE hPidChannelVideo, hPidChannelAudio, hPidChannelPcr, hPidChannelVideo1, hPidChannelAudio1,
    hPidChannelPcr1;
// Current PIDs of tuner 1 and tuner 2.
extern uint32_t g_video_pid[2];
extern uint32_t g_audio_pid[2];

} // extern "C"
