#include "app/Frame/MainAppTask.h"

#include "app/Frame/CommandTask.h"
#include "app/Frame/FramePrint.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/FactorySystem/Interpreter.h"
#include "os/NoltCore.h"
#include "platform/board/board.h"
#include "platform/hgl/hgl.h"
#include "platform/ntfy/ntfy.h"
#include "platform/nusk/nusk.h"
#include "platform/ruq/ruq_frame.h"
#include "platform/runtimes/runtimes.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/resource.h>

namespace qmv {
namespace {

const char kStars[] = "*****************************************************************\n";

// The two threads that outlive the power-on cycles.
std::atomic<NoltCore_ThreadHandle> g_watchdog{nullptr};
std::atomic<NoltCore_ThreadHandle> g_monitor{nullptr};

// Set when the power-on cycle is over, so that a start-up thread still waiting gives up.
std::atomic<bool> g_cycleEnding{false};
std::mutex g_cycleLock;
std::condition_variable g_cycleEnded;

// Sleeps ms whatever else happens, unless the power-on cycle ends first (true then).
bool SleepUnlessCycleEnds(uint32_t ms) {
    std::unique_lock<std::mutex> l(g_cycleLock);
    return g_cycleEnded.wait_for(l, std::chrono::milliseconds(ms), [] { return g_cycleEnding.load(); });
}

void EndCycle(BKNI_EventHandle event) {
    {
        std::lock_guard<std::mutex> l(g_cycleLock);
        g_cycleEnding = true;
    }
    g_cycleEnded.notify_all();
    if (event)
        BKNI_SetEvent(event);
}

void RaiseStackLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return;
    if (limit.rlim_cur <= 0x7FFFFF && limit.rlim_max >= 0x800000) {
        limit.rlim_cur = 0x800000;
        setrlimit(RLIMIT_STACK, &limit);
    }
}

// The runtime partition: mounted now (an earlier power-on's mount counts), or mounted anew.
bool MountRuntimePartition() {
    int mounted = 0;
    if (NoltCore_IsMounted("/mnt/stagecraft", &mounted) == NOLTCORE_SUCCESS && mounted) {
        Print("adobe partition is mounted\n");
        return true;
    }
    if (NoltCore_MountPartitionName("adobe", "/mnt/stagecraft", "yaffs2", 16) != NOLTCORE_SUCCESS) {
        Print("!!! error mount adobe, disabling starting of adobe !!!!\n");
        return false;
    }
    Print("adobe partition is mounted\n");
    return true;
}

void Join(NoltCore_ThreadHandle& thread) {
    if (thread)
        NoltCore_ThreadJoin(thread);
    thread = nullptr;
}

} // namespace

void app_buildversion() {
    std::memset(buildversion, 0, sizeof buildversion);
    std::strncpy(buildversion, "MQD.242.20.14", sizeof buildversion - 1);
}

void* ctv_init_task(void*) {
    BKNI_EventHandle event = g_ctv_event_id.load();
    if (event)
        BKNI_WaitForEvent(event, GetTiming().ctvWaitMs);
    if (g_cycleEnding)
        return nullptr;
    Print("---- start to init cApp ---\n");
    // The settle time, whole: later acquisition events set the event again and must not end
    // it; only the end of the cycle cuts it short.
    if (SleepUnlessCycleEnds(GetTiming().ctvSettleMs))
        return nullptr;

    int nfs = 0;
    NoltCore_IsNFSBoot(&nfs);
    const bool usable = nfs ? true : MountRuntimePartition();
    if (usable)
        BOARD_System("mkdir -p /mnt/stagecraft/vudu/db");
    int32_t factory = 0;
    HGL_GetFactoryModeSetting(0, &factory);
    if (factory == 0 && usable)
        flashlite_runner_init();
    vudu_runner_init();
    ctvInited = 1;
    return nullptr;
}

void* app_watchdog_task(void*) {
    Print("\n%s, %d WATCHDOG TIMER INITIALIZED (%d)\n", "app_watchdog_task", __LINE__, 100000);
    HGL_StopWatchdog();
    HGL_SetWatchdogTimeout(100);
    while (!bInited)
        if (SleepUnlessQuit(3000))
            return nullptr;
    HGL_StopWatchdog();
    Print("\n%s, %d WATCHDOG TIMER REINITIALIZED (%d)\n", "app_watchdog_task", __LINE__, 60000);
    HGL_SetWatchdogTimeout(60);
    for (;;) {
        if (SleepUnlessQuit(2000))
            return nullptr;
        while (HGL_CheckAliveStatus(10000) != 0) {
            Print("app_watchdog_task: could not get the middleware's lock for 10 s\n");
            if (SleepUnlessQuit(2000))
                return nullptr;
        }
        HGL_ResetWatchdog();
    }
}

void* app_monitor_task(void*) {
    if (SleepUnlessQuit(GetTiming().monitorFirstMs))
        return nullptr;
    for (;;) {
        int32_t osd = 0, captions = 0;
        HGL_GetOsdState(&osd);
        HGL_GetCaptionRenderState(0, &captions);
        RUQ_Monitor(0, osd, captions);
        if (SleepUnlessQuit(1000))
            return nullptr;
    }
}

void StartMonitorOnce() {
    static std::once_flag once;
    std::call_once(once, [] { g_monitor = NoltCore_ThreadCreateNamed("app_monitor_task", app_monitor_task, nullptr, 20); });
}

void StopServiceThreads() {
    RequestQuit();
    for (auto* t : {&g_watchdog, &g_monitor})
        if (NoltCore_ThreadHandle h = t->exchange(nullptr))
            NoltCore_ThreadJoin(h);
}

void tvOsdStateCallback(int32_t, int32_t state) {
    if (state == 1) {
        Print("\n\nOne or more OSDs are active\n");
        SuspendCaptions(true);
    } else {
        Print("\n\nNo OSDs are active\n");
        SuspendCaptions(false);
    }
}

// Keys reach the GUI through the screen window.
void tvKeyReceivedCallback(int32_t, int32_t) {}

int SendAppPlayerNotifyMsg(int32_t code) {
    ntfy_sysv_msg* m = ntfy_convert_strings_to_sysv_msg(code, nullptr, nullptr);
    if (!m) {
        Print("Failed to convert the notification message in thread in: %s", "SendAppPlayerNotifyMsg");
        return 0;
    }
    const int rc = ntfy_send_sysv_msg(ntfy_get_mqid(0x5B0000), m);
    ntfy_free_sysv_msg(m);
    if (rc != 0) {
        Print("Failed to send the notification message in thread in: %s", "SendAppPlayerNotifyMsg");
        return 0;
    }
    return 1;
}

int app_main() {
    RUQ_Feature_Config_Init();
    PrintError("(APP:main(): Starting)\n");
    NoltCore_SetRunStatus(0);
    Print("\n APP  BOOTSTAGE%02d:%ldms\n", 31, 0L);
    app_buildversion();
    Print("%s        KOVA FW Version %s\n%s", kStars, buildversion, kStars);

    static std::once_flag watchdog;
    std::call_once(watchdog,
                   [] { g_watchdog = NoltCore_ThreadCreateNamed("app_watchdog_task", app_watchdog_task, nullptr, 40); });

    while (NUSK_Standby() == 1) {
        RaiseStackLimit();
        g_cycleEnding = false;
        // The queue, the start-up event and the command thread exist before the service
        // manager can call back into them.
        OpenCommandQueue();
        BKNI_EventHandle event = nullptr;
        BKNI_CreateEvent(&event);
        g_ctv_event_id = event;
        NoltCore_ThreadHandle command = NoltCore_ThreadCreateNamed("command_task", command_task, nullptr, 40);

        NUSK_RegisterProcessCommandCallback(0, tvCommandCallback, 1);
        NUSK_RegisterKeyReceivedCallback(0, tvKeyReceivedCallback, 1);
        NUSK_RegisterOsdStateCallback(0, tvOsdStateCallback, 1);

        g_jqRunning = 1;
        NoltCore_ThreadHandle gui = NoltCore_ThreadCreateNamed("jq_task", jq_task, nullptr, 70);
        NoltCore_ThreadHandle ctv = NoltCore_ThreadCreateNamed("ctv_init_task", ctv_init_task, nullptr, 40);

        NUSK_WaitForStandby();

        // Everything this cycle made goes with it.
        EndCycle(event);
        Join(gui);
        Join(command);
        Join(ctv);
        // Factory mode ends with the power cycle: a standby that the service manager asks for
        // passes no standby handling of the root, and the next cycle shows no indicator.
        if (bInFactoryMode)
            FactoryCommandExitMMode();
        CloseCommandQueue();
        g_ctv_event_id = nullptr;
        if (event)
            BKNI_DestroyEvent(event);
        g_cycleEnding = false; // every thread of the cycle is joined
    }
    PrintError("(APP:main(): Stopped)\n");
    return 0;
}

} // namespace qmv
