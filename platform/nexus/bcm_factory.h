/* Board helpers of the factory tests: the console prints, the model group, processes of the
   board's shell, and the home-network speed test. */
#pragma once

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Console prints of the board's libraries on (1) or off (0). */
int BCM_ControlPrintf(int32_t on);
/* The model group of the board (0 or more). */
int BCM_SetModel(int32_t group);
/* A process of the board's shell with its output to read; null when it did not start. */
FILE* BCM_syscall_popen(const char* command, const char* mode);
/* Its exit status, -1 for a stream it did not start. */
int BCM_syscall_pclose(FILE* stream);
/* The transfer rate in KB/s of fetching path from the endpoint ("a.b.c.d:port"), 0 or less
   when no transfer was made. */
int32_t BCM_HTTP_Speed(const char* endpoint, const char* path, int32_t c);
/* How long one transfer of BCM_HTTP_Speed may take, above 0. */
int BCM_Set_http_timeout(int32_t seconds);

#ifdef __cplusplus
}
#endif
