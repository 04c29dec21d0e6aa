/* Video window component (id 0x06): the main, PIP and secondary-display windows, the inputs
   joined to them, mute, resume and freeze of held sources, geometry, letterbox detection
   and the swap of main and PIP inputs. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_video_window.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_callbacks.h" /* the source manager's driver callbacks the notices call */

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_WINDOW_SET_MUTE 0x06000000u
#define AAL_ACTION_WINDOW_SET_MUTE_ALIAS 0x06000019u
#define AAL_ACTION_WINDOW_RESUME_SOURCE 0x0600001Au
#define AAL_ACTION_WINDOW_FREEZE_SOURCE 0x0600001Bu
#define AAL_ACTION_WINDOW_FORCE_PENDING 0x0600001Cu
#define AAL_ACTION_WINDOW_GET_POSITION 0x0600001Du
#define AAL_ACTION_WINDOW_APPLY_POSITION 0x0600001Eu
#define AAL_ACTION_WINDOW_GET_VISIBLE 0x0600001Fu
#define AAL_ACTION_WINDOW_GET_SETTINGS 0x06000020u
#define AAL_ACTION_WINDOW_SET_MOVE_WINDOW 0x06000021u
#define AAL_ACTION_WINDOW_SET_CLIP 0x06000022u
#define AAL_ACTION_WINDOW_SET_POSITION 0x06000023u
#define AAL_ACTION_WINDOW_GET_INPUT_STATE 0x0600003Au
#define AAL_ACTION_WINDOW_SET_LETTERBOX_DETECT 0x0600003Bu
#define AAL_ACTION_WINDOW_GET_SETTING_WORD 0x0600003Cu
#define AAL_ACTION_WINDOW_SET_SETTING_WORD 0x0600003Du
#define AAL_ACTION_WINDOW_SWAP_INPUTS 0x0600003Eu
#define AAL_ACTION_WINDOW_GET_STATUS 0x06000041u
#define AAL_ACTION_WINDOW_GET_DEFAULT_POSITION_SETTINGS 0x06000042u
#define AAL_ACTION_WINDOW_GET_MODE_FLAG 0x06000043u
#define AAL_ACTION_WINDOW_SET_MODE_FLAG 0x06000044u
#define AAL_ACTION_WINDOW_GET_HANDLE 0x0600004Bu
#define AAL_ACTION_WINDOW_GET_VIDEO_INPUT 0x0600004Cu

/* Index 0 the main window's input, 1 the PIP window's. */
extern AAL_HANDLE gVideoInput[2];
extern uint32_t gWinInput[2];
extern AAL_HANDLE hVdcWindow;

/* The source manager's letterbox callback: (path, unused word, the status record). */
void LetterBox_Callback(void* path, uint32_t reserved, NEXUS_VideoWindowLetterBoxStatus status);

#ifdef __cplusplus
}
#endif
