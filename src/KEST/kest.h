/* The exported interface of the AV source manager libkest: return codes, the library
   block and path records, and the functions the TV middleware calls. C ABI throughout. */
#pragma once

#include <pthread.h>
#include <stdint.h>

#include "platform/ruq/ruq.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Return codes of the KEST_ interface and of the component framework. */
typedef int32_t KEST_RESULT;
#define KEST_SUCCESS 0
#define KEST_ERR_NULL_POINTER 1
#define KEST_ERR_INVALID_PATH 2
#define KEST_ERR_INVALID_DESTINATION 3
#define KEST_ERR_INVALID_MODE 4
#define KEST_ERR_RESOURCE 5
#define KEST_ERR_OUT_OF_RANGE 6
#define KEST_ERR_NOT_HANDLED 7
#define KEST_ERR_NOT_INITIALIZED 8
#define KEST_ERR_NOT_SELECTABLE 9
#define KEST_ERR_OUTPUT_OWNED 10
#define KEST_ERR_RESTRICTED 11
#define KEST_ERR_UNSUPPORTED 12
#define KEST_ERR_MISSING_ARGUMENT 13
#define KEST_ERR_FAILURE 15
#define KEST_ERR_DESTINATION_INACTIVE 16
#define KEST_ERR_TIMEOUT 20
#define KEST_ERR_BUSY 23
#define KEST_ERR_AUDIO_NOT_READY 28
#define KEST_ERR_VIDEO_NOT_READY 29

#define KEST_NUM_PATHS 2
#define KEST_MAIN_PATH 0
#define KEST_PIP_PATH 1
#define KEST_NUM_OUTPUT_SLOTS 8
#define KEST_NUM_EVENT_SLOTS 8
#define KEST_NO_PID 8191

/* Destination mask bits of a path. */
#define KEST_DEST_MAIN 0x001
#define KEST_DEST_PIP 0x002
#define KEST_DEST_SECONDARY 0x004
#define KEST_DEST_VIDEO_MASK 0x007
#define KEST_DEST_SPEAKERS 0x008
#define KEST_DEST_LINEOUT 0x010
#define KEST_DEST_SPDIF 0x020
#define KEST_DEST_SUBWOOFER 0x040
#define KEST_DEST_HEADPHONE 0x080
#define KEST_DEST_ARC 0x100
#define KEST_DEST_AUDIO_MASK 0x1F8
#define KEST_DEST_ALL 0x1FF

/* Operation type: which sub-paths a change touches. */
#define KEST_OP_VIDEO 0x1
#define KEST_OP_AUDIO 0x2

/* ---- Path states and transitions. */
typedef int32_t KEST_PATH_STATE;
#define KEST_STATE_IDLE 1
#define KEST_STATE_STOPPED 2
#define KEST_STATE_DISCONNECTED 3
#define KEST_STATE_CONNECTED 4
#define KEST_STATE_CONFIGURED 5
#define KEST_STATE_READY 6
#define KEST_STATE_STARTED 7

#define KEST_TRANSITION_FULL 0
#define KEST_TRANSITION_RECONFIGURE 1
#define KEST_TRANSITION_STOP 2
#define KEST_TRANSITION_START 3
#define KEST_TRANSITION_RESTART 4
#define KEST_TRANSITION_RECONNECT 5

/* ---- Video signal information, 39 words. */
typedef struct KEST_VSI {
    uint32_t format;
    uint32_t reserved1[2];
    uint32_t progressive;
    uint32_t reserved4[4];
    uint16_t auxWidth, auxHeight;
    uint16_t avWidth, avHeight;
    uint32_t reserved10[2];
    uint32_t VideoAspectRatio;
    uint32_t aviAfd;
    uint16_t sarX, sarY;
    uint32_t reserved15;
    uint32_t unsupported;
    uint32_t reserved17[2];
    uint32_t frameRate;
    uint32_t reserved20;
    uint32_t WSS;
    uint32_t AFD;
    uint32_t letterboxStatus;
    uint32_t CGMS;
    uint32_t rgbRange;
    uint32_t colorSpace;
    uint32_t colorDepth;
    uint32_t reserved28;
    uint32_t hSyncPolarity, vSyncPolarity;
    uint32_t reserved31;
    uint32_t hdmiMode;
    uint32_t muteStatus;
    uint32_t reserved34;
    struct {
        uint32_t input;
        uint32_t status[2];
    } dtv3DStatus;
    uint32_t dtv3DMode; /* 8: no 3D */
} KEST_VSI;

/* The video information a video input hands to the source manager, 45 words. */
typedef struct KEST_VIDEO_INFO {
    KEST_VSI Vsi;
    uint32_t noSignal;
    uint32_t signalValid;
    uint32_t analogDecoder;
    uint32_t sourcePending;
    uint32_t inputType;
    uint32_t spare;
} KEST_VIDEO_INFO;

/* Audio information of a path as the monitor last accepted it, 10 words. */
typedef struct KEST_AUDIO_INFO {
    uint32_t word[10];
} KEST_AUDIO_INFO;
#define KEST_AUDIO_INFO_SAMPLE_RATE 1
#define KEST_AUDIO_INFO_HDMI_AUDIO 6
#define KEST_AUDIO_INFO_PCM 8

/* First configuration hint of a selection. */
typedef struct KEST_FORMAT_HINT {
    uint16_t width, height;
    uint32_t interlaced; /* 0: progressive */
    uint8_t aspectRatio; /* library aspect-ratio code */
    uint8_t frameRate;   /* library frame-rate code */
    uint8_t reserved[2];
} KEST_FORMAT_HINT;

/* Argument of KEST_SetSource. */
typedef struct KEST_SOURCE {
    const KEST_FORMAT_HINT* formatHint;
    int32_t sourceId;
    int32_t audioType; /* of an external source */
} KEST_SOURCE;

/* Argument of KEST_SetChannel, ten words. */
typedef struct KEST_CHANNEL {
    uint32_t callerWord;
    struct {
        uint32_t audioPID, videoPID, pcrPID;
    } program;
    int32_t videoType; /* -1 none, 1 analog video, else the digital codec */
    int32_t audioType; /* -1 none */
    const KEST_FORMAT_HINT* formatHint;
    int32_t frequency;  /* kHz, -1 none */
    int32_t modulation; /* -1 none */
    int32_t sourceId;
} KEST_CHANNEL;
#define KEST_VIDEO_TYPE_ANALOG 1

typedef union KEST_INPUT {
    KEST_SOURCE source;
    KEST_CHANNEL channel;
} KEST_INPUT;

typedef struct KEST_PATH_INFO {
    RUQ_SOURCE_CONFIG inputConfig;
    KEST_VSI initialVsi;
    KEST_AUDIO_INFO initialAudio;
    int32_t inputType;
    int32_t sourceId;
    KEST_VSI vsi;
    KEST_AUDIO_INFO audio;
    int32_t inputID;
    int32_t analogVideo;
    uint32_t processingInfo;
    uint32_t audioWord; /* 0x100000 when the path is cleared */
    int32_t compressedSpdif;
    int32_t firstConfig;
    uint32_t reserved[7];
    KEST_INPUT input;
} KEST_PATH_INFO;
#define KEST_INFO_AUDIO_WORD_DEFAULT 0x100000u

/* Event callback of a subscription: (path index, event bit, data, user word). */
typedef void (*KEST_EVENT_CALLBACK)(uint32_t path, uint32_t event, void* data, uintptr_t user);

typedef struct KEST_SUBSCRIPTION {
    KEST_EVENT_CALLBACK callback;
    uint32_t enabled;
    uintptr_t user;
} KEST_SUBSCRIPTION;

typedef struct KEST_PATH {
    uint32_t thisPath;
    KEST_PATH_INFO info;
    uint32_t videoFeatureMask;
    uint32_t spdifMode;
    uint32_t audioItem11;
    uint32_t destinationMask;
    RUQ_OUTPUT_CONFIG* outputConfig[KEST_NUM_OUTPUT_SLOTS];
    uint32_t imageRect[4];
    uint32_t reserved[3];
    KEST_PATH_STATE audioState;
    KEST_PATH_STATE videoState;
    uint32_t preemption;
    uint32_t transactionId;
    KEST_PATH_STATE monitoredAudioState;
    KEST_PATH_STATE monitoredVideoState;
    uint32_t frozen;
    uint32_t blocked;
    KEST_SUBSCRIPTION subscriptions[KEST_NUM_EVENT_SLOTS];
    uint32_t pvr;
    const char* const* aal_video_path;
    const char* const* aal_video_list;
    const char* const* aal_audio_path;
    const char* const* aal_audio_list;
} KEST_PATH;

/* The library block, one per process, reached through gpKEST while initialised. */
typedef struct KEST_CONTEXT {
    void* platformHandle;
    void* nrmClient;
    uint32_t dmxHandle;
    KEST_PATH path[KEST_NUM_PATHS];
    RUQ_OUTPUT_CONFIG outputSlot[KEST_NUM_OUTPUT_SLOTS];
    pthread_mutex_t interfaceMutex;
    uint32_t initialized;
    uint32_t uiState;      /* system item 2 */
    uint32_t sysItem6;
    uint32_t smallPip;     /* video item 3 */
    uint32_t pipLayout;    /* video item 2 */
    uint32_t sysItem7;
    uint32_t sysItem8;
} KEST_CONTEXT;

extern KEST_CONTEXT* gpKEST;

/* ---- Stream-interface buffer block, reached through gpConfigNb while initialised. */
#define KEST_NUM_SI_BUFFERS 6

typedef struct KEST_SI_DESCRIPTOR {
    uint8_t count[2];  /* buffer count in buffer mode 0 and 1 */
    uint32_t size[2];  /* buffer size in bytes in buffer mode 0 and 1 */
    uint8_t* hwPointer;
    uint8_t* swPointer;
    uint8_t* base;
    uint32_t readable;
    uint32_t writable;
    uint16_t id;
} KEST_SI_DESCRIPTOR;

typedef struct KEST_CONFIG_NB {
    KEST_SI_DESCRIPTOR si[KEST_NUM_SI_BUFFERS];
    uint32_t reserved[2];
    void* mutex; /* BKNI_MutexHandle */
    uint32_t bufferMode;
    uint32_t pvrPauseRequest;
    uint32_t pvrActive;
    uint32_t playbackState; /* 3 stopped, 2 playing, 1 paused */
} KEST_CONFIG_NB;

extern KEST_CONFIG_NB* gpConfigNb;

/* ---- Tunables read from the environment by every KEST_Init. */
extern uint32_t bExternalAnalogDemod;
extern uint32_t g_bAtvNoSignalShowSnow;
extern int32_t g_aftDelay;
extern int32_t g_aftBoundary;
extern int32_t g_aftFreqStepThreshold;
extern int32_t g_aftUpStep;
extern int32_t g_aftDownStep;
extern int32_t g_aftMaxUpDetectOffset;
extern int32_t g_aftMaxDownDetectOffset;
extern int32_t g_feLockCheckInterval;
extern int32_t g_feMinUnlockCount;
extern int32_t g_feMinLockCount;

/* ---- Lifecycle. */
KEST_RESULT KEST_Init(void);
KEST_RESULT KEST_Terminate(void);

/* ---- Thin POSIX mutex wrappers. */
KEST_RESULT Kest_CreateMutex(pthread_mutex_t* mutex);
KEST_RESULT Kest_LockMutex(pthread_mutex_t* mutex);
KEST_RESULT Kest_UnlockMutex(pthread_mutex_t* mutex);
KEST_RESULT Kest_DestroyMutex(pthread_mutex_t* mutex);

/* ---- Path, item and destination interface (entry checks as listed per function). */
KEST_RESULT KEST_GetDestination(uint32_t path, uint32_t* mask);
KEST_RESULT KEST_SetDestination(uint32_t path, uint32_t mask);
KEST_RESULT KEST_GetPVRMode(uint32_t path, uint32_t* flag);
KEST_RESULT KEST_UpdateBlockedInfo(uint32_t path, uint32_t value);
KEST_RESULT KEST_GetAudioState(uint32_t path, uint32_t item, void* out);
KEST_RESULT KEST_SetAudioState(uint32_t path, uint32_t item, void* in);
KEST_RESULT KEST_GetVideoState(uint32_t path, uint32_t item, void* out);
KEST_RESULT KEST_SetVideoState(uint32_t path, uint32_t item, void* argument);
KEST_RESULT KEST_GetFEState(uint32_t path, uint32_t item, void* out);
KEST_RESULT KEST_SetFEState(uint32_t path, uint32_t item, void* in);
KEST_RESULT KEST_BlankVideo(uint32_t path, uint32_t outputs, uint32_t blank);
KEST_RESULT KEST_MuteAudio(uint32_t path, uint32_t outputs, uint32_t flags, uint32_t mute);
KEST_RESULT KEST_SubscribeEvent(uint32_t path, uint32_t mask, KEST_EVENT_CALLBACK callback, uintptr_t user);
KEST_RESULT KEST_UnsubscribeEvent(uint32_t path, uint32_t mask);
KEST_RESULT KEST_VBI_Register(uint32_t path, uint32_t mask, void* registration);
KEST_RESULT KEST_VBI_GetVBIData(uint32_t path, uint32_t dataType, uint16_t largest, void* output, uint32_t* count);
KEST_RESULT KEST_Swap(uint32_t mode);
KEST_RESULT KEST_DisplayImage(uint32_t path, void* image, void* window);
KEST_RESULT KEST_GetSysState(uint32_t item, void* out);
KEST_RESULT KEST_SetSysState(uint32_t item, void* in);
/* first: frequency in kHz, second: signal-type flags, third: out kind, fourth: out frequency in Hz. */
KEST_RESULT KEST_ScanFrequency(uint32_t path, uint32_t first, uint32_t second, uint32_t* third, uint32_t* fourth);
KEST_RESULT KEST_GetBufferOffset(uint32_t index, void** softwarePointer, uint32_t* amount);

#ifdef __cplusplus
}
#endif
