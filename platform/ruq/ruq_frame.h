/* The output library's calls of the application frame: feature configuration, debug hooks,
   the monitor report, customized properties and the CEC key classes. */
#pragma once

#include <stdint.h>

#include "platform/ruq/ruq.h"

#ifdef __cplusplus
extern "C" {
#endif

int RUQ_Feature_Config_Init(void);
int ruq_dbg_init(void);
int RUQ_Monitor(int32_t kind, int32_t osdState, int32_t captionState);
/* Key type of a raw remote code as the CEC relay sees it; 2 means the device takes it. */
int32_t RUQ_CEC_GetKeyType(int32_t rawCode);

#ifdef __cplusplus
}
#endif
