// Process start-up and the power-on loop: app_main and its threads (watchdog, start-up,
// monitor), the OSD-state and key callbacks of the service manager, the build version and
// the notice to the application player.
#pragma once

#include <cstdint>

namespace qmv {

// Runs power-on cycles while the service manager reports the set on; returns 0 after the last.
int app_main();
void app_buildversion();

void* ctv_init_task(void* argument);
void* app_watchdog_task(void* argument);
void* app_monitor_task(void* argument);
// Starts the monitor thread, once per process.
void StartMonitorOnce();
// Quits and joins the watchdog and monitor threads (the simulated set's process end).
void StopServiceThreads();

void tvOsdStateCallback(int32_t client, int32_t state);
void tvKeyReceivedCallback(int32_t client, int32_t key);

// 1 when the code was sent to the application player, 0 on failure.
int SendAppPlayerNotifyMsg(int32_t code);

} // namespace qmv
