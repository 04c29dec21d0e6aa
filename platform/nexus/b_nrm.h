/* Resource manager of the AV driver layer: hands out the chip's shared devices either
   exclusively (checkout) or as counted shared references. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Resource kinds. */
#define B_NRM_KIND_DISPLAY 1
#define B_NRM_KIND_VIDEO_WINDOW 2
#define B_NRM_KIND_VIDEO_DECODER 3
#define B_NRM_KIND_STC_CHANNEL 4
#define B_NRM_KIND_AUDIO_DECODER 5
#define B_NRM_KIND_AUDIO_PLAYBACK 9
#define B_NRM_KIND_GRAPHICS2D 13
#define B_NRM_KIND_PWM 14

typedef struct B_NRM_Client* B_NRM_ClientHandle;
/* The device handle of the resource (a video decoder handle for kind 3 ...). */
typedef void* B_NRM_Handle;

NEXUS_Error B_NRM_RegisterClient(const char* file, int line, int reserved1, int reserved2,
                                 B_NRM_ClientHandle* client);
/* Gives back everything the client still holds. */
NEXUS_Error B_NRM_UnregisterClient(B_NRM_ClientHandle client);

/* Exclusive use: null while another client holds the resource in any way. */
B_NRM_Handle B_NRM_CheckoutHandle(int kind, int index, B_NRM_ClientHandle client);
/* The same, waiting until the other holders have let go. */
B_NRM_Handle B_NRM_CheckoutHandleSync(int kind, int index, B_NRM_ClientHandle client);
NEXUS_Error B_NRM_CheckinHandle(B_NRM_Handle handle, B_NRM_ClientHandle client);

/* Shared use, counted per client: null while another client holds it exclusively. */
B_NRM_Handle B_NRM_GetHandleRef(int kind, int index, B_NRM_ClientHandle client);
NEXUS_Error B_NRM_ReleaseHandleRef(B_NRM_Handle handle, B_NRM_ClientHandle client);

/* Closes and reopens the manager's audio decoders; while they are closed no audio decoder
   (kind 5) is handed out. */
NEXUS_Error B_NRM_AudioDecoder_Open(void);
NEXUS_Error B_NRM_AudioDecoder_Close(void);

#ifdef __cplusplus
}

namespace sim {
// Who holds a resource: the exclusive client (null when none) and all shared references.
B_NRM_ClientHandle NrmExclusiveHolder(int kind, int index);
int NrmSharedRefs(int kind, int index);
int NrmClients();
// How long a synchronous checkout waits before it gives up loudly (default 2000 ms).
void SetNrmSyncTimeout(int milliseconds);
// Whether the audio decoders are open (they are at the start), and how often they were reopened.
bool NrmAudioDecodersOpen(int* opens = nullptr);
} // namespace sim
#endif
