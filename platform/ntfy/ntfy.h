/* The host's notification queue: SysV messages to the other applications of the set. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ntfy_sysv_msg ntfy_sysv_msg;

/* A message carrying the code and two texts (null for none); null on failure. */
ntfy_sysv_msg* ntfy_convert_strings_to_sysv_msg(int32_t code, const char* text1, const char* text2);
void ntfy_free_sysv_msg(ntfy_sysv_msg* msg);
/* The queue with the key, or -1. */
int ntfy_get_mqid(int32_t key);
/* 0 when sent. */
int ntfy_send_sysv_msg(int mqid, const ntfy_sysv_msg* msg);

#ifdef __cplusplus
}
#endif
