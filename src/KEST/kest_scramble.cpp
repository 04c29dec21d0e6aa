// Scrambling detection: two PID filters of the instance carry the driver's scrambling check,
// and the instance's scrambling task polls their status a bounded number of times per start
// and reports one decision.
#include "src/KEST/kest_scramble.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/nexus/bkni.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_dmx_internal.h"

namespace dmx {
namespace {

constexpr uint32_t kInstancesWithTasks = 2;
constexpr uintptr_t kPidHandleBit = 0x80000000u;

struct Detection {
    std::mutex m; // the host's calls one at a time, and the task's view of them
    bool prepared = false;
    uintptr_t lead = 0, second = 0; // PID filter handles
    uint32_t leadPid = KEST_NO_PID, secondPid = KEST_NO_PID;
    bool running = false;
    DMX_SCRAMBLE_CALLBACK callback = nullptr;
    uintptr_t user = 0;
    uint32_t handle = 0;
    uint32_t serial = 0; // raised by every start, stop and terminate: a run reports only to its own start
    uint32_t served = 0; // the start the task last made its run for
    BKNI_EventHandle trigger = nullptr;
    NoltCore_ThreadHandle task = nullptr;
    bool exit = false;
};
Detection gDetection[kInstancesWithTasks];

// The instance a DMX handle names, for the instances with tasks.
KEST_RESULT InstanceOf(uint32_t handle, uint32_t* index) {
    if ((handle & 0xFF) != kHandleTag)
        return DMX_ERR_BAD_HANDLE;
    *index = handle >> 8;
    if (*index >= DMX_NUM_INSTANCES)
        return DMX_ERR_BAD_INSTANCE;
    return *index < kInstancesWithTasks ? KEST_SUCCESS : DMX_ERR_NO_TASKS;
}

Instance* LiveLocked(uint32_t index) {
    DMX_SERVICE* s = std::atomic_ref<DMX_SERVICE*>(gpDMX).load();
    return s && s->instance[index].state == 1 ? &s->instance[index] : nullptr;
}

bool Initialised(uint32_t index) {
    pthread_mutex_t* lock = InstanceLock(index);
    pthread_mutex_lock(lock);
    const bool live = LiveLocked(index) != nullptr;
    pthread_mutex_unlock(lock);
    return live;
}

// The checks every call starts with: the handle, then the instance's state.
KEST_RESULT Enter(uint32_t handle, uint32_t* index) {
    if (KEST_RESULT rc = InstanceOf(handle, index))
        return rc;
    return Initialised(*index) ? KEST_SUCCESS : KEST_ERR_NOT_INITIALIZED;
}

// The driver PID channel of a running PID filter of the instance; the instance lock is held.
uintptr_t ChannelLocked(uint32_t index, uintptr_t filter) {
    Instance* inst = LiveLocked(index);
    if (!inst || !(filter & kPidHandleBit))
        return 0;
    const uint32_t owner = (filter >> 21) & 0x1F, bank = (filter >> 16) & 0x1F, entry = filter & 0xFF;
    const auto serial = static_cast<uint8_t>(filter >> 8);
    if (owner != index || bank >= DMX_NUM_BANKS || entry >= DMX_NUM_PID_FILTERS)
        return 0;
    const PidFilter& p = inst->bank[bank].pid[entry];
    return p.inUse && p.serial == serial && !p.stopped ? p.channel : 0;
}

uintptr_t Channel(uint32_t index, uintptr_t filter) {
    pthread_mutex_t* lock = InstanceLock(index);
    pthread_mutex_lock(lock);
    const uintptr_t channel = ChannelLocked(index, filter);
    pthread_mutex_unlock(lock);
    return channel;
}

// The PID on the filter with the driver's scrambling check on its channel.
void StartStream(uint32_t handle, uint32_t index, uintptr_t filter, uint32_t pid) {
    DMX_SetPid(handle, filter, pid, 0);
    if (pid == KEST_NO_PID)
        return;
    DMX_StartPidFilter(handle, filter);
    if (uintptr_t channel = Channel(index, filter))
        aal::Action(AAL_ACTION_PID_START_SCRAMBLING_CHECK, channel);
}

void StopStream(uint32_t handle, uint32_t index, uintptr_t filter) {
    if (uintptr_t channel = Channel(index, filter))
        aal::Action(AAL_ACTION_PID_STOP_SCRAMBLING_CHECK, channel);
    DMX_StopPidFilter(handle, filter);
}

struct Snapshot {
    bool running;
    uint32_t handle, leadPid, secondPid, serial;
    uintptr_t lead, second;
};

Snapshot Look(Detection& d) {
    std::lock_guard<std::mutex> g(d.m);
    return {d.running, d.handle, d.leadPid, d.secondPid, d.serial, d.lead, d.second};
}

struct Reading {
    bool read = false;
    uint32_t valid = 0, scrambled = 0;
};

// One poll: the status of each stream whose PID is set, under the instance lock.
void Poll(uint32_t index, const Snapshot& s, Reading* lead, Reading* second) {
    *lead = Reading{};
    *second = Reading{};
    if ((s.handle & 0xFF) != kHandleTag)
        return;
    pthread_mutex_t* lock = InstanceLock(index);
    pthread_mutex_lock(lock);
    if (LiveLocked(index)) {
        const auto read = [&](uint32_t pid, uintptr_t filter, Reading* r) {
            if (pid == KEST_NO_PID)
                return;
            r->read = true;
            if (uintptr_t channel = ChannelLocked(index, filter))
                aal::Action(AAL_ACTION_PID_GET_SCRAMBLING_STATUS, channel, &r->valid, &r->scrambled);
        };
        read(s.leadPid, s.lead, lead);
        read(s.secondPid, s.second, second);
    }
    pthread_mutex_unlock(lock);
}

uint32_t Decide(uint32_t index, Detection& d) {
    const uint32_t most = std::atomic_ref<uint32_t>(g_maxScrambleCheckCount).load();
    const uint32_t interval = std::atomic_ref<uint32_t>(g_scrambleCheckInterval).load();
    Snapshot s = Look(d);
    if (most == 0 || !s.running)
        return 0;
    // A stream whose status never says whether it is valid counts as scrambled after this many reads.
    const uint32_t patience = most / 2;
    uint32_t leadReads = 0, leadPositive = 0, secondReads = 0, secondPositive = 0;
    for (uint32_t polls = 0;;) {
        Reading lead, second;
        Poll(index, s, &lead, &second);
        if (lead.read) {
            ++leadReads;
            if (lead.valid == 1 ? lead.scrambled == 1 : leadReads >= patience)
                ++leadPositive;
        }
        if (leadPositive && secondPositive)
            return 1;
        if (second.read) {
            ++secondReads;
            if (second.valid == 1 ? second.scrambled == 1 : secondReads >= patience)
                ++secondPositive;
            if (leadPositive && secondPositive)
                return 1;
            if (second.valid != 1 && lead.read && !leadPositive)
                secondPositive = 0;
        }
        s = Look(d);
        if (!s.running)
            return leadPositive && secondPositive ? 1 : 0;
        BKNI_Sleep(interval);
        if (++polls >= most)
            return leadPositive && secondPositive ? 1 : 0;
    }
}

void* ScramblingTask(void* argument) {
    const auto index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument));
    Detection& d = gDetection[index];
    BKNI_EventHandle trigger;
    {
        std::lock_guard<std::mutex> g(d.m);
        trigger = d.trigger;
    }
    for (;;) {
        if (BKNI_WaitForEvent(trigger, BKNI_INFINITE) != BERR_SUCCESS) {
            std::printf("NoltCore_EventWait failed");
            continue;
        }
        uint32_t serial;
        {
            std::lock_guard<std::mutex> g(d.m);
            if (d.exit)
                return nullptr;
            // A trigger left over from a start this task already served, or from a run
            // stopped meanwhile, makes no second run and no second report.
            if (!d.running || d.serial == d.served)
                continue;
            serial = d.served = d.serial;
        }
        const uint32_t decision = Decide(index, d);
        DMX_SCRAMBLE_CALLBACK callback = nullptr;
        uintptr_t user = 0;
        uint32_t handle = 0;
        {
            std::lock_guard<std::mutex> g(d.m);
            // A stop or a newer start since this run began: this decision is nobody's.
            if (d.serial == serial) {
                callback = d.callback;
                user = d.user;
                handle = d.handle;
            }
        }
        if (callback)
            callback(handle, 0, 0, 0, user, decision);
    }
}

// The task is started by the first preparation; the caller holds d.m.
KEST_RESULT StartTaskLocked(uint32_t index, Detection& d) {
    if (d.task)
        return KEST_SUCCESS;
    if (!d.trigger && BKNI_CreateEvent(&d.trigger) != BERR_SUCCESS)
        return KEST_ERR_FAILURE;
    d.exit = false;
    d.served = d.serial;
    d.task = NoltCore_ThreadCreateNamed("demuxTSTask", ScramblingTask, reinterpret_cast<void*>(uintptr_t{index}), 40);
    return d.task ? KEST_SUCCESS : KEST_ERR_FAILURE;
}

// Ends the task without d.m, which it takes to finish its run.
void EndTask(Detection& d) {
    NoltCore_ThreadHandle task;
    BKNI_EventHandle trigger;
    {
        std::lock_guard<std::mutex> g(d.m);
        task = d.task;
        trigger = d.trigger;
        d.exit = true;
        d.task = nullptr;
        d.trigger = nullptr;
    }
    if (trigger)
        BKNI_SetEvent(trigger);
    if (task)
        NoltCore_ThreadJoin(task);
    if (trigger)
        BKNI_DestroyEvent(trigger);
}

void Forget(Detection& d) {
    d.leadPid = d.secondPid = KEST_NO_PID;
    d.running = false;
    d.callback = nullptr;
    d.user = 0;
    ++d.serial;
}

// No run goes on or reports, and the driver checks of the streams that were set are off; d.m is held.
void Disarm(uint32_t handle, uint32_t index, Detection& d) {
    const bool leadSet = d.leadPid != KEST_NO_PID, secondSet = d.secondPid != KEST_NO_PID;
    Forget(d);
    if (leadSet)
        StopStream(handle, index, d.lead);
    if (secondSet)
        StopStream(handle, index, d.second);
}

} // namespace

void EndScrambling(uint32_t instance) {
    if (instance >= kInstancesWithTasks)
        return;
    Detection& d = gDetection[instance];
    {
        std::lock_guard<std::mutex> g(d.m);
        Forget(d);
        d.prepared = false;
        d.lead = d.second = 0;
    }
    EndTask(d);
}

} // namespace dmx

using namespace dmx;

extern "C" {

KEST_RESULT DMX_InitializeTSScramblingDetection(uint32_t bank, uint32_t handle) {
    uint32_t index;
    if (KEST_RESULT rc = Enter(handle, &index))
        return rc;
    Detection& d = gDetection[index];
    std::lock_guard<std::mutex> g(d.m);
    if (d.prepared)
        return KEST_SUCCESS;
    uintptr_t spare = 0;
    d.lead = d.second = 0;
    KEST_RESULT rc = DMX_CreatePidFilter(handle, bank, 0, 0, &d.lead, &spare);
    if (!rc)
        rc = DMX_CreatePidFilter(handle, bank, 0, 0, &d.second, &spare);
    if (!rc)
        rc = StartTaskLocked(index, d);
    if (rc) {
        // A failed preparation leaves nothing a start could use.
        for (uintptr_t* filter : {&d.lead, &d.second})
            if (*filter)
                DMX_DestroyPidFilter(handle, *filter);
        d.lead = d.second = 0;
        return rc;
    }
    d.handle = handle;
    d.prepared = true;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StartTSScramblingDetection(uint32_t handle, uintptr_t, uint32_t secondPid, uint32_t leadPid,
                                           uintptr_t, uintptr_t, uintptr_t, DMX_SCRAMBLE_CALLBACK callback,
                                           uintptr_t user) {
    uint32_t index;
    if (KEST_RESULT rc = Enter(handle, &index))
        return rc;
    Detection& d = gDetection[index];
    BKNI_EventHandle trigger;
    {
        std::lock_guard<std::mutex> g(d.m);
        if (!d.prepared)
            return KEST_ERR_FAILURE;
        d.leadPid = leadPid > KEST_NO_PID ? KEST_NO_PID : leadPid;
        d.secondPid = secondPid > KEST_NO_PID ? KEST_NO_PID : secondPid;
        d.callback = callback;
        d.user = user;
        d.running = true;
        ++d.serial;
        StartStream(handle, index, d.lead, d.leadPid);
        StartStream(handle, index, d.second, d.secondPid);
        trigger = d.trigger;
    }
    BKNI_SetEvent(trigger);
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StopTSScramblingDetection(uint32_t handle) {
    uint32_t index;
    if (KEST_RESULT rc = Enter(handle, &index))
        return rc;
    Detection& d = gDetection[index];
    std::lock_guard<std::mutex> g(d.m);
    Disarm(handle, index, d);
    return KEST_SUCCESS;
}

KEST_RESULT DMX_TerminateTSScramblingDetection(uint32_t handle) {
    uint32_t index;
    if (KEST_RESULT rc = Enter(handle, &index))
        return rc;
    Detection& d = gDetection[index];
    KEST_RESULT rc;
    {
        std::lock_guard<std::mutex> g(d.m);
        if (!d.prepared)
            return KEST_SUCCESS;
        Disarm(handle, index, d);
        d.prepared = false;
        DMX_DestroyPidFilter(handle, d.lead);
        rc = DMX_DestroyPidFilter(handle, d.second);
        d.lead = d.second = 0;
    }
    EndTask(d);
    return rc;
}

} // extern "C"
