/* Closed captions and XDS from the analog video decoder, and user data of the digital video
   decoder, as the TV middleware reaches them. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registration mask of KEST_VBI_Register. */
#define KEST_VBI_CC 0x01
#define KEST_VBI_XDS 0x02

/* Data type of KEST_VBI_GetVBIData. */
#define KEST_VBI_DATA_CC 0
#define KEST_VBI_DATA_XDS 1

/* Each element KEST_VBI_GetVBIData delivers: the byte pair of line 21 first. */
#define KEST_VBI_ELEMENT_BYTES 12

/* Called by the analog video decoder when new line-21 data is in the caller's buffer. */
typedef void (*KEST_VBI_CALLBACK)(void* context, int param);

/* The registration record, eight words. A null callback removes the registration. */
typedef struct KEST_VBI_REGISTRATION {
    uintptr_t ccBufferSize; /* bytes */
    void* ccBuffer;
    void* ccContext;
    KEST_VBI_CALLBACK ccCallback;
    uintptr_t xdsBufferSize;
    void* xdsBuffer;
    void* xdsContext;
    KEST_VBI_CALLBACK xdsCallback;
} KEST_VBI_REGISTRATION;

KEST_RESULT KEST_UD_Configure(uint32_t path, uintptr_t enable, uint8_t* buffer, uintptr_t size);

#ifdef __cplusplus
}
#endif
