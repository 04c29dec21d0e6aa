/* The board and host process as the OS layer sees them: the register window device, the kernel's
   /proc files, mount, the performance monitor's thread-name store and the process end. The calls
   follow the C library's conventions (-1 and errno on failure). */
#pragma once

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the register window device (path is the set's, "/dev/mem"); a descriptor or -1. */
int BOARD_OpenRegisterDevice(const char* path, int flags);
/* Maps size bytes of physical memory from the device, readable, writable, shared; MAP_FAILED on failure. */
void* BOARD_MapRegisterWindow(int fd, size_t size, off_t physical);
int BOARD_UnmapRegisterWindow(void* base, size_t size);

/* Where the kernel file path ("/proc/mtd") is found: 0, or -1 when out cannot hold it. */
int BOARD_ProcPath(const char* path, char* out, size_t size);

int BOARD_Mount(const char* source, const char* target, const char* type, unsigned long flags,
                const void* data);
int BOARD_Umount(const char* target);

/* The host process's performance monitor: records the name of a thread. */
int perf_monitor_thread_name_store(unsigned long thread, int flags, const char* name);

/* Process end, one step each: kill(0, sig), raise(sig), kill(getpid(), sig), system(command). */
int BOARD_KillProcessGroup(int sig);
int BOARD_Raise(int sig);
int BOARD_KillProcess(int sig);
int BOARD_System(const char* command);

#ifdef __cplusplus
}
#endif
