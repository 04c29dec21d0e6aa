// The demultiplexer's instances, filter banks and the exported DMX_ functions. Every call on
// an instance runs under that instance's lock; the section task releases it around the
// host's callbacks, so a callback may call back in.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/nexus/nexus_platform.h"
#include "src/KEST/AAL/Nexus/nxs_message.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_dmx_internal.h"
#include "src/KEST/kest_scramble.h"

extern "C" {
DMX_SERVICE* gpDMX = nullptr;
uint32_t g_scrambleCheckInterval = 10;
uint32_t g_maxScrambleCheckCount = 20;
}

namespace dmx {
namespace {

// PID filter handle: bit 31, instance in bits 21 to 25, bank in 16 to 20, and in bits 0 to 15
// the filter's serial (8 to 15) above its index (0 to 7).
constexpr uintptr_t kPidHandleBit = 0x80000000u;
// Table-id filter handle: bit 30, instance in 26 and 27, bank in 25, index in 19 to 24, and the
// filter's serial in 0 to 18 (never 0).
constexpr uintptr_t kTidHandleBit = 0x40000000u;
constexpr uint32_t kTidSerialMask = 0x7FFFF;

pthread_mutex_t gLocks[DMX_NUM_INSTANCES] = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER,
                                             PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER};
// Start-up and tear-down of instances and of the service block, one at a time.
std::mutex gLifecycle;

// The driver's data-ready callback runs on a driver thread and must not wait for an instance
// lock: it reaches the queue and the section filters' message handles through this guard.
struct CallbackView {
    std::mutex m;
    NoltCore_QueueHandle queue = nullptr;
    uintptr_t message[DMX_NUM_BANKS][DMX_NUM_SECTION_FILTERS] = {};
    uint8_t tag[DMX_NUM_BANKS][DMX_NUM_SECTION_FILTERS] = {};
};
CallbackView gView[DMX_NUM_INSTANCES];

void SetViewMessage(uint32_t instance, uint32_t bank, uint32_t section, uintptr_t message) {
    std::lock_guard<std::mutex> g(gView[instance].m);
    gView[instance].message[bank][section] = message;
}

// A notice carries the tag its filter has when the driver gives it, so one that waits in the
// queue across a stop is known as stale, and the filter's notices after a restart are not.
void SetViewTag(uint32_t instance, uint32_t bank, uint32_t section, uint8_t tag) {
    std::lock_guard<std::mutex> g(gView[instance].m);
    gView[instance].tag[bank][section] = tag;
}

DMX_SERVICE* Service() { return std::atomic_ref<DMX_SERVICE*>(gpDMX).load(); }

uintptr_t PidHandle(uint32_t instance, uint32_t bank, uint32_t index, uint8_t serial) {
    return kPidHandleBit | uintptr_t{instance} << 21 | uintptr_t{bank} << 16 | uintptr_t{serial} << 8 | index;
}

uintptr_t TidHandle(uint32_t instance, uint32_t bank, uint32_t index, uint32_t serial) {
    return kTidHandleBit | uintptr_t{instance} << 26 | uintptr_t{bank} << 25 | uintptr_t{index} << 19 |
           (serial & kTidSerialMask);
}

// The instance of a DMX handle, locked; the lock is released when this goes.
class Call {
public:
    explicit Call(uint32_t handle) {
        if ((handle & 0xFF) != kHandleTag) {
            result_ = DMX_ERR_BAD_HANDLE;
            return;
        }
        index_ = handle >> 8;
        if (index_ >= DMX_NUM_INSTANCES) {
            result_ = DMX_ERR_BAD_INSTANCE;
            return;
        }
        pthread_mutex_lock(&gLocks[index_]);
        locked_ = true;
        DMX_SERVICE* s = Service();
        if (!s || s->instance[index_].state != 1) {
            result_ = KEST_ERR_NOT_INITIALIZED;
            Unlock();
            return;
        }
        instance_ = &s->instance[index_];
    }
    ~Call() { Unlock(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    KEST_RESULT Result() const { return result_; }
    Instance& I() const { return *instance_; }
    uint32_t Index() const { return index_; }
    void Unlock() {
        if (locked_)
            pthread_mutex_unlock(&gLocks[index_]);
        locked_ = false;
    }

    // The PID filter a handle names, or null when it is not one of this instance's in use.
    PidFilter* Pid(uintptr_t h, uint32_t* bankOut = nullptr, uint32_t* indexOut = nullptr) const {
        if (!(h & kPidHandleBit) || (h >> 32) != 0)
            return nullptr;
        const uint32_t inst = (h >> 21) & 0x1F, bank = (h >> 16) & 0x1F, index = h & 0xFF;
        const auto serial = static_cast<uint8_t>(h >> 8);
        if (inst != index_ || bank >= DMX_NUM_BANKS || index >= DMX_NUM_PID_FILTERS)
            return nullptr;
        PidFilter& f = instance_->bank[bank].pid[index];
        if (!f.inUse || f.serial != serial)
            return nullptr;
        if (bankOut)
            *bankOut = bank;
        if (indexOut)
            *indexOut = index;
        return &f;
    }

    TidFilter* Tid(DmxTidFilter h, uint32_t* bankOut = nullptr, uint32_t* indexOut = nullptr) const {
        if ((h & (kPidHandleBit | kTidHandleBit)) != kTidHandleBit || (h >> 32) != 0)
            return nullptr;
        const uint32_t inst = (h >> 26) & 3, bank = (h >> 25) & 1, index = (h >> 19) & 0x3F;
        if (inst != index_)
            return nullptr;
        TidFilter& f = instance_->bank[bank].tid[index];
        if (!f.inUse || (f.serial & kTidSerialMask) != (h & kTidSerialMask))
            return nullptr;
        if (bankOut)
            *bankOut = bank;
        if (indexOut)
            *indexOut = index;
        return &f;
    }

private:
    KEST_RESULT result_ = KEST_SUCCESS;
    uint32_t index_ = 0;
    bool locked_ = false;
    Instance* instance_ = nullptr;
};

// ---- Driver work through the components.

KEST_RESULT OpenChannel(uintptr_t filterHandle, uintptr_t* channel, uint32_t pid) {
    *channel = 0;
    return aal::Action(AAL_ACTION_PID_OPEN_CHANNEL, filterHandle, channel, pid) ? KEST_ERR_FAILURE : KEST_SUCCESS;
}

KEST_RESULT CloseChannel(uintptr_t filterHandle, uintptr_t* channel) {
    const KEST_RESULT rc = aal::Action(AAL_ACTION_PID_CLOSE_CHANNEL, filterHandle, *channel);
    if (rc)
        return KEST_ERR_FAILURE;
    *channel = 0;
    return KEST_SUCCESS;
}

// A start passes no options; a restart for new masks passes the filter's own.
KEST_RESULT StartMessage(const SectionFilter& s, uintptr_t channel, uint32_t bank, bool withOptions = false) {
    const uint32_t option1 = withOptions ? s.options.option1 : 0, option2 = withOptions ? s.options.option2 : 0;
    return aal::Action(AAL_ACTION_MESSAGE_START, s.message, channel, s.mask, s.value, s.exclusion, option2, option1,
                       bank)
               ? KEST_ERR_FAILURE
               : KEST_SUCCESS;
}

KEST_RESULT StopMessage(const SectionFilter& s) {
    return aal::Action(AAL_ACTION_MESSAGE_STOP, s.message) ? KEST_ERR_FAILURE : KEST_SUCCESS;
}

template <class T, size_t N> int LowestFree(T (&table)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (!table[i].inUse)
            return static_cast<int>(i);
    return -1;
}

void ClearBank(Bank& b, uint32_t index, uint32_t pipe) {
    // Serials and tags carry on, so a handle or notice from before never matches again.
    for (PidFilter& p : b.pid)
        p = PidFilter{false, true, 0, p.serial, KEST_NO_PID, 0, 0};
    for (SectionFilter& s : b.section) {
        const uint8_t tag = s.tag;
        s = SectionFilter{};
        s.tag = tag;
    }
    for (TidFilter& t : b.tid) {
        const uint32_t serial = t.serial, generation = t.generation;
        t = TidFilter{};
        t.serial = serial;
        t.generation = generation;
    }
    b.index = index;
    b.pipe = pipe;
}

bool AllSectionsStopped(const Bank& b, uint8_t pidIndex) {
    for (const SectionFilter& s : b.section)
        if (s.inUse && s.pidIndex == pidIndex && !s.stopped)
            return false;
    return true;
}

// Takes a section filter and what hangs on it back to the driver; the entries stay.
void ReleaseDriverWork(uint32_t instance, Bank& b, uint32_t bankIndex) {
    for (uint32_t i = 0; i < DMX_NUM_SECTION_FILTERS; ++i) {
        SectionFilter& s = b.section[i];
        if (!s.inUse || !s.message)
            continue;
        if (!s.stopped)
            StopMessage(s);
        SetViewMessage(instance, bankIndex, i, 0);
        aal::Action(AAL_ACTION_MESSAGE_CLOSE, s.message);
        s.message = 0;
        s.stopped = true;
    }
    for (uint32_t i = 0; i < DMX_NUM_PID_FILTERS; ++i) {
        PidFilter& p = b.pid[i];
        if (p.inUse && p.channel)
            CloseChannel(PidHandle(instance, bankIndex, i, p.serial), &p.channel);
        p.stopped = true;
    }
}

void ReadTunables() {
    const int interval = NEXUS_atoi(NEXUS_GetEnv("bdtv_scramble_check_interval"));
    if (interval > 0)
        g_scrambleCheckInterval = static_cast<uint32_t>(interval);
    const int count = NEXUS_atoi(NEXUS_GetEnv("bdtv_max_scramble_check_count"));
    if (count > 0)
        g_maxScrambleCheckCount = static_cast<uint32_t>(count);
}

KEST_RESULT StartTasks(uint32_t index, Instance& inst) {
    inst.queueDepth = DMX_SECTION_QUEUE_DEPTH;
    inst.queue = NoltCore_QueueCreate(0, inst.queueDepth, kSectionMessageWords);
    if (!inst.queue)
        return KEST_ERR_RESOURCE;
    {
        std::lock_guard<std::mutex> g(gView[index].m);
        gView[index].queue = inst.queue;
    }
    inst.task = NoltCore_ThreadCreateNamed("demuxTask digital", SectionTask,
                                           reinterpret_cast<void*>(uintptr_t{index}), 40);
    if (!inst.task) {
        {
            std::lock_guard<std::mutex> g(gView[index].m);
            gView[index].queue = nullptr;
        }
        NoltCore_QueueDelete(inst.queue);
        inst.queue = nullptr;
        return KEST_ERR_RESOURCE;
    }
    return KEST_SUCCESS;
}

// The task is told to end and joined without the instance lock, which it needs to finish
// what it is doing; only then do its queue and the view go.
void StopTasks(uint32_t index, Instance& inst) {
    if (inst.queue) {
        const SectionMessage end{kEndContext, 0, {}};
        while (NoltCore_QueuePost(inst.queue, &end) != NOLTCORE_SUCCESS)
            NoltCore_QueueReset(inst.queue);
    }
    pthread_mutex_unlock(&gLocks[index]);
    if (inst.task)
        NoltCore_ThreadJoin(inst.task);
    pthread_mutex_lock(&gLocks[index]);
    inst.task = nullptr;
    {
        std::lock_guard<std::mutex> g(gView[index].m);
        gView[index].queue = nullptr;
    }
    if (inst.queue)
        NoltCore_QueueDelete(inst.queue);
    inst.queue = nullptr;
}

// Frees the service block once no instance is initialised; every instance lock is held,
// so nobody reads it meanwhile.
void ReleaseServiceIfUnused() {
    for (pthread_mutex_t& l : gLocks)
        pthread_mutex_lock(&l);
    DMX_SERVICE* s = Service();
    bool used = false;
    for (uint32_t i = 0; s && i < DMX_NUM_INSTANCES; ++i)
        used |= s->instance[i].state != 0;
    if (s && !used) {
        std::atomic_ref<DMX_SERVICE*>(gpDMX).store(nullptr);
        delete s;
    }
    for (pthread_mutex_t& l : gLocks)
        pthread_mutex_unlock(&l);
}

// The PID filter an exported call names: null with the call's code, or with 19 when the
// entry holds no plain PID filter.
PidFilter* UsedPidFilter(Call& call, uintptr_t filter, KEST_RESULT* rc) {
    *rc = call.Result();
    if (*rc)
        return nullptr;
    PidFilter* p = call.Pid(filter);
    if (!p || p->kind != 1) {
        *rc = DMX_ERR_NOT_IN_USE;
        return nullptr;
    }
    return p;
}

// The TID filter an exported call names: null with the call's code, or with 19 when it is
// not one of the instance's in use.
TidFilter* UsedTidFilter(Call& call, DmxTidFilter filter, KEST_RESULT* rc, uint32_t* bankOut = nullptr) {
    *rc = call.Result();
    if (*rc)
        return nullptr;
    TidFilter* t = call.Tid(filter, bankOut);
    if (!t)
        *rc = DMX_ERR_NOT_IN_USE;
    return t;
}

} // namespace

pthread_mutex_t* InstanceLock(uint32_t instance) {
    return instance < DMX_NUM_INSTANCES ? &gLocks[instance] : nullptr;
}

uintptr_t ContextWord(uint32_t instance, uint32_t bank, uint32_t section, uint8_t tag) {
    return (instance & 0xFF) | (bank & 0xFF) << 8 | (section & 0xFF) << 16 | uintptr_t{tag} << 24;
}

} // namespace dmx

using namespace dmx;

extern "C" {

// ---- Instances

KEST_RESULT DMX_Initialize(uint32_t index, uint32_t* handle, uint32_t banks, uint32_t, uint32_t,
                           uint32_t multiOpen) {
    if (!handle)
        return KEST_ERR_FAILURE;
    *handle = index * 256 + kHandleTag;
    if (index >= DMX_NUM_INSTANCES)
        return DMX_ERR_BAD_INSTANCE;
    ReadTunables();

    std::lock_guard<std::mutex> lifecycle(gLifecycle);
    if (!Service()) {
        auto* s = new (std::nothrow) DMX_SERVICE();
        if (!s)
            return KEST_ERR_RESOURCE;
        s->pipe[0] = 0;
        s->pipe[1] = 1;
        std::atomic_ref<DMX_SERVICE*>(gpDMX).store(s);
    }
    pthread_mutex_lock(&gLocks[index]);
    DMX_SERVICE* s = Service();
    Instance& inst = s->instance[index];
    KEST_RESULT rc = KEST_SUCCESS;
    if (inst.state == 1) {
        if (inst.multiOpen == 1 && multiOpen == 1)
            ++inst.references;
        else
            rc = DMX_ERR_BAD_INSTANCE;
        pthread_mutex_unlock(&gLocks[index]);
        return rc;
    }
    inst.references = 1;
    inst.handle = *handle;
    inst.multiOpen = multiOpen;
    inst.banks = banks;
    inst.withTasks = index < 2;
    for (uint32_t b = 0; b < DMX_NUM_BANKS; ++b)
        ClearBank(inst.bank[b], b, s->pipe[b]);
    if (inst.withTasks)
        rc = StartTasks(index, inst);
    inst.state = rc ? 0 : 1;
    if (rc)
        inst.references = 0;
    pthread_mutex_unlock(&gLocks[index]);
    if (rc)
        ReleaseServiceIfUnused();
    return rc;
}

KEST_RESULT DMX_Terminate(uint32_t handle) {
    std::lock_guard<std::mutex> lifecycle(gLifecycle);
    Call call(handle);
    if (call.Result())
        return call.Result();
    Instance& inst = call.I();
    if (--inst.references > 0)
        return KEST_SUCCESS;
    // Filters the host left open are given back to the driver before the task goes, so no
    // notice is posted to a queue that is gone.
    for (uint32_t b = 0; b < DMX_NUM_BANKS; ++b)
        ReleaseDriverWork(call.Index(), inst.bank[b], b);
    inst.state = 0;
    if (inst.withTasks)
        StopTasks(call.Index(), inst);
    call.Unlock();
    // The scrambling task needs the instance lock to finish a poll: ended without it, and
    // before the filter tables go.
    EndScrambling(call.Index());
    ReleaseServiceIfUnused();
    return KEST_SUCCESS;
}

KEST_RESULT DMX_Configure(uint32_t handle, const DMX_CONFIGURATION* configuration) {
    Call call(handle);
    if (call.Result())
        return call.Result();
    if (!configuration || !configuration->queueDepth)
        return KEST_ERR_FAILURE;
    Instance& inst = call.I();
    if (!inst.queue)
        return DMX_ERR_NO_TASKS;
    if (NoltCore_QueueResize(inst.queue, configuration->queueDepth, kSectionMessageWords, [](void*) {}))
        return KEST_ERR_FAILURE;
    inst.queueDepth = configuration->queueDepth;
    return KEST_SUCCESS;
}

uint32_t DMX_GetPipeHandle(uint32_t pipe) { return pipe == 0 || pipe == 1 ? pipe : 0; }

KEST_RESULT DMX_SetControlWord(uint32_t handle) {
    Call call(handle);
    if (call.Result())
        return call.Result();
    return call.I().withTasks ? KEST_SUCCESS : DMX_ERR_NO_TASKS;
}

// ---- PID filters

KEST_RESULT DMX_CreatePidFilter(uint32_t handle, uintptr_t parserBand, uint32_t, uint32_t, uintptr_t* filter,
                                uintptr_t* spare) {
    Call call(handle);
    if (call.Result())
        return call.Result();
    if (!filter || parserBand >= DMX_NUM_BANKS)
        return KEST_ERR_FAILURE;
    Bank& bank = call.I().bank[parserBand];
    const int index = LowestFree(bank.pid);
    if (index < 0) {
        std::printf("###############Out of Range...:%lu\n", static_cast<unsigned long>(DMX_NUM_PID_FILTERS));
        return KEST_ERR_OUT_OF_RANGE;
    }
    PidFilter& p = bank.pid[index];
    p = PidFilter{true, true, 1, static_cast<uint8_t>(p.serial + 1), KEST_NO_PID, 1, 0};
    *filter = PidHandle(call.Index(), static_cast<uint32_t>(parserBand), static_cast<uint32_t>(index), p.serial);
    if (spare)
        *spare = 0;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_SetPid(uint32_t handle, uintptr_t filter, uint32_t pid, uint32_t) {
    Call call(handle);
    KEST_RESULT rc;
    PidFilter* p = UsedPidFilter(call, filter, &rc);
    if (!p)
        return rc;
    p->pid = static_cast<uint16_t>(pid > KEST_NO_PID ? KEST_NO_PID : pid);
    if (p->stopped)
        return KEST_SUCCESS;
    if (p->channel && CloseChannel(filter, &p->channel))
        return KEST_ERR_FAILURE;
    if (p->pid != KEST_NO_PID)
        return OpenChannel(filter, &p->channel, p->pid);
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StartPidFilter(uint32_t handle, uintptr_t filter) {
    Call call(handle);
    KEST_RESULT rc;
    PidFilter* p = UsedPidFilter(call, filter, &rc);
    if (!p)
        return rc;
    if (!p->stopped)
        return KEST_SUCCESS;
    if (KEST_RESULT rc = OpenChannel(filter, &p->channel, p->pid))
        return rc;
    p->stopped = false;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StopPidFilter(uint32_t handle, uintptr_t filter) {
    Call call(handle);
    KEST_RESULT rc;
    PidFilter* p = UsedPidFilter(call, filter, &rc);
    if (!p)
        return rc;
    if (p->stopped)
        return KEST_SUCCESS;
    if (KEST_RESULT rc = CloseChannel(filter, &p->channel))
        return rc;
    p->stopped = true;
    return KEST_SUCCESS;
}

// A running filter's driver channel is closed first, so destroying it never leaks one.
KEST_RESULT DMX_DestroyPidFilter(uint32_t handle, uintptr_t filter) {
    Call call(handle);
    KEST_RESULT rc;
    PidFilter* p = UsedPidFilter(call, filter, &rc);
    if (!p)
        return rc;
    if (p->channel && CloseChannel(filter, &p->channel))
        return KEST_ERR_FAILURE;
    *p = PidFilter{false, true, 0, p->serial, KEST_NO_PID, 0, 0};
    return KEST_SUCCESS;
}

// ---- Table-id filters

KEST_RESULT DMX_OpenTidFilter(uint32_t handle, uint32_t bank, uint32_t pid, uint32_t tableId, DmxTidFilter* filter) {
    const DMX_TID_OPTIONS options{8192, 0, 0};
    return DMX_OpenTidFilterEx(handle, bank, pid, tableId, &options, filter);
}

KEST_RESULT DMX_OpenTidFilterEx(uint32_t handle, uint32_t bankIndex, uint32_t pid, uint32_t tableId,
                                const DMX_TID_OPTIONS* options, DmxTidFilter* filter) {
    Call call(handle);
    if (call.Result())
        return call.Result();
    if (!filter || !options || bankIndex >= DMX_NUM_BANKS || pid >= KEST_NO_PID || tableId > 0xFF)
        return KEST_ERR_FAILURE;
    Bank& bank = call.I().bank[bankIndex];
    const int t = LowestFree(bank.tid);
    const int s = LowestFree(bank.section);
    if (t < 0 || s < 0)
        return DMX_ERR_NO_ENTRY;

    // The shared PID filter of this PID, or a new one.
    int p = -1;
    for (int i = 0; i < DMX_NUM_PID_FILTERS && p < 0; ++i)
        if (bank.pid[i].inUse && bank.pid[i].kind == 0 && bank.pid[i].pid == pid)
            p = i;
    const bool newPid = p < 0;
    if (newPid && (p = LowestFree(bank.pid)) < 0)
        return DMX_ERR_NO_ENTRY;

    // The chain of table-id filters with the same PID and table id, and the last section
    // filter on the PID filter.
    int lastTid = -1, lastSection = -1;
    for (int i = 0; i < DMX_NUM_TID_FILTERS; ++i) {
        const TidFilter& o = bank.tid[i];
        if (o.inUse && o.next == kNoTid && o.sectionIndex < kNoSection) {
            const SectionFilter& os = bank.section[o.sectionIndex];
            if (os.tableId == tableId && bank.pid[os.pidIndex].pid == pid && !newPid && os.pidIndex == p)
                lastTid = i;
        }
    }
    for (int i = 0; !newPid && i < DMX_NUM_SECTION_FILTERS; ++i)
        if (bank.section[i].inUse && bank.section[i].pidIndex == p && bank.section[i].next == kNoSection)
            lastSection = i;

    SectionFilter& sf = bank.section[s];
    const uint8_t tag = sf.tag;
    sf = SectionFilter{};
    sf.tag = tag;
    sf.tableId = static_cast<uint8_t>(tableId);
    sf.options = *options;
    sf.users = 1;
    sf.mask[0] = 0xFF;
    sf.value[0] = static_cast<uint8_t>(tableId);
    sf.pidIndex = static_cast<uint8_t>(p);
    sf.tidIndex = static_cast<uint8_t>(t);

    const uintptr_t context = ContextWord(call.Index(), bankIndex, static_cast<uint32_t>(s), sf.tag);
    uintptr_t message = 0;
    aal::Action(AAL_ACTION_MESSAGE_OPEN, &message, SectionFilterCallback, context, options->bufferSize);
    if (!message) {
        sf = SectionFilter{};
        sf.tag = tag;
        return KEST_ERR_FAILURE;
    }
    sf.inUse = true;
    sf.message = message;
    SetViewTag(call.Index(), bankIndex, static_cast<uint32_t>(s), sf.tag);
    SetViewMessage(call.Index(), bankIndex, static_cast<uint32_t>(s), message);

    PidFilter& pf = bank.pid[p];
    if (newPid) {
        pf = PidFilter{true, true, 0, static_cast<uint8_t>(pf.serial + 1), static_cast<uint16_t>(pid), 1, 0};
    } else {
        ++pf.users;
        if (lastSection >= 0) {
            bank.section[lastSection].next = static_cast<uint8_t>(s);
            sf.prev = static_cast<uint8_t>(lastSection);
        }
    }

    TidFilter& tf = bank.tid[t];
    const uint32_t serial = ((tf.serial + 1) & kTidSerialMask) ? tf.serial + 1 : tf.serial + 2;
    const uint32_t generation = tf.generation;
    tf = TidFilter{};
    tf.serial = serial;
    tf.generation = generation + 1;
    tf.inUse = true;
    tf.mask[0] = 0xFF;
    tf.value[0] = static_cast<uint8_t>(tableId);
    tf.sectionIndex = static_cast<uint8_t>(s);
    if (lastTid >= 0) {
        bank.tid[lastTid].next = static_cast<uint8_t>(t);
        tf.prev = static_cast<uint8_t>(lastTid);
    }
    *filter = TidHandle(call.Index(), bankIndex, static_cast<uint32_t>(t), serial);
    return KEST_SUCCESS;
}

KEST_RESULT DMX_RegisterCallback(uint32_t handle, DmxTidFilter filter, DMX_SECTION_CALLBACK callback,
                                 uintptr_t user) {
    Call call(handle);
    KEST_RESULT rc;
    TidFilter* t = UsedTidFilter(call, filter, &rc);
    if (!t)
        return rc;
    t->callback = callback;
    t->user = user;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_SetTidFilterMask(uint32_t handle, DmxTidFilter filter, uint8_t* mask, uint8_t* value,
                                 uint8_t* exclusion) {
    return DMX_SetTidFilterMaskEx(handle, filter, mask, value, exclusion, 7);
}

KEST_RESULT DMX_SetTidFilterMaskEx(uint32_t handle, DmxTidFilter filter, uint8_t* mask, uint8_t* value,
                                   uint8_t* exclusion, uint32_t length) {
    Call call(handle);
    KEST_RESULT rc;
    uint32_t bankIndex = 0;
    TidFilter* t = UsedTidFilter(call, filter, &rc, &bankIndex);
    if (!t)
        return rc;
    // The filter arrays hold the table id and 15 bytes more.
    if (!mask || !value || !exclusion || length > DMX_MAX_MASK_LENGTH)
        return KEST_ERR_FAILURE;
    for (uint32_t i = 0; i < length; ++i) {
        value[i] &= mask[i];
        exclusion[i] &= mask[i];
        t->mask[i + 1] = mask[i];
        t->value[i + 1] = value[i];
        t->exclusion[i + 1] = exclusion[i];
    }
    Bank& bank = call.I().bank[bankIndex];
    SectionFilter& s = bank.section[t->sectionIndex];
    std::memcpy(s.mask, t->mask, sizeof s.mask);
    std::memcpy(s.value, t->value, sizeof s.value);
    std::memcpy(s.exclusion, t->exclusion, sizeof s.exclusion);
    if (s.stopped)
        return KEST_SUCCESS;
    if (StopMessage(s) || StartMessage(s, bank.pid[s.pidIndex].channel, bankIndex, true))
        return KEST_ERR_FAILURE;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StartTidFilter(uint32_t handle, DmxTidFilter filter) {
    Call call(handle);
    KEST_RESULT rc;
    uint32_t bankIndex = 0;
    TidFilter* t = UsedTidFilter(call, filter, &rc, &bankIndex);
    if (!t)
        return rc;
    ++t->generation;
    Bank& bank = call.I().bank[bankIndex];
    SectionFilter& s = bank.section[t->sectionIndex];
    if (!t->stopped || !s.stopped)
        return DMX_ERR_ALREADY_STARTED;
    PidFilter& p = bank.pid[s.pidIndex];
    const uintptr_t pidHandle = PidHandle(call.Index(), bankIndex, s.pidIndex, p.serial);
    const bool firstOnPid = AllSectionsStopped(bank, s.pidIndex);
    if (firstOnPid) {
        if (!p.stopped)
            return DMX_ERR_ALREADY_STARTED;
        if (OpenChannel(pidHandle, &p.channel, p.pid) || !p.channel)
            return KEST_ERR_FAILURE;
        p.stopped = false;
    }
    if (StartMessage(s, p.channel, bankIndex)) {
        // Nothing of the failed start stays running.
        if (firstOnPid && !CloseChannel(pidHandle, &p.channel))
            p.stopped = true;
        return KEST_ERR_FAILURE;
    }
    s.stopped = false;
    t->stopped = false;
    return KEST_SUCCESS;
}

KEST_RESULT DMX_StopTidFilter(uint32_t handle, DmxTidFilter filter) {
    Call call(handle);
    KEST_RESULT rc;
    uint32_t bankIndex = 0;
    TidFilter* t = UsedTidFilter(call, filter, &rc, &bankIndex);
    if (!t)
        return rc;
    ++t->generation;
    if (t->stopped)
        return DMX_ERR_ALREADY_STOPPED;
    t->stopped = true;
    Bank& bank = call.I().bank[bankIndex];
    SectionFilter& s = bank.section[t->sectionIndex];
    if (s.stopped)
        return DMX_ERR_ALREADY_STOPPED;
    if (StopMessage(s))
        return KEST_ERR_FAILURE;
    ++s.tag;
    s.stopped = true;
    SetViewTag(call.Index(), bankIndex, t->sectionIndex, s.tag);
    PidFilter& p = bank.pid[s.pidIndex];
    if (AllSectionsStopped(bank, s.pidIndex) && !p.stopped) {
        if (CloseChannel(PidHandle(call.Index(), bankIndex, s.pidIndex, p.serial), &p.channel))
            return KEST_ERR_FAILURE;
        p.stopped = true;
    }
    return KEST_SUCCESS;
}

KEST_RESULT DMX_CloseTidFilter(uint32_t handle, DmxTidFilter filter) {
    Call call(handle);
    KEST_RESULT rc;
    uint32_t bankIndex = 0;
    TidFilter* t = UsedTidFilter(call, filter, &rc, &bankIndex);
    if (!t)
        return rc;
    ++t->generation;
    Bank& bank = call.I().bank[bankIndex];
    const uint8_t sIndex = t->sectionIndex;
    SectionFilter& s = bank.section[sIndex];
    rc = KEST_SUCCESS;
    if (--s.users == 0) {
        SetViewMessage(call.Index(), bankIndex, sIndex, 0);
        if (aal::Action(AAL_ACTION_MESSAGE_CLOSE, s.message))
            rc = KEST_ERR_FAILURE;
        PidFilter& p = bank.pid[s.pidIndex];
        if (--p.users == 0) {
            if (p.channel)
                CloseChannel(PidHandle(call.Index(), bankIndex, s.pidIndex, p.serial), &p.channel);
            p = PidFilter{false, true, 0, p.serial, KEST_NO_PID, 0, 0};
        }
        if (s.prev != kNoSection)
            bank.section[s.prev].next = s.next;
        if (s.next != kNoSection)
            bank.section[s.next].prev = s.prev;
        const uint8_t tag = static_cast<uint8_t>(s.tag + 1);
        s = SectionFilter{};
        s.tag = tag;
    }
    if (t->prev != kNoTid)
        bank.tid[t->prev].next = t->next;
    if (t->next != kNoTid)
        bank.tid[t->next].prev = t->prev;
    const uint32_t serial = t->serial, generation = t->generation;
    *t = TidFilter{};
    t->serial = serial;
    t->generation = generation;
    return rc;
}

KEST_RESULT DMX_IsSectionValid(uint32_t handle, DmxTidFilter filter, uint32_t generation, uint32_t* valid) {
    Call call(handle);
    if (call.Result())
        return call.Result();
    if (!valid)
        return KEST_ERR_FAILURE;
    const TidFilter* t = call.Tid(filter);
    *valid = t && t->generation == generation ? 1 : 0;
    return KEST_SUCCESS;
}

void SectionFilterCallback(void* context, int) {
    const auto word = reinterpret_cast<uintptr_t>(context);
    const uint32_t instance = word & 0xFF, bank = (word >> 8) & 0xFF, section = (word >> 16) & 0xFF;
    if (instance >= DMX_NUM_INSTANCES || bank >= DMX_NUM_BANKS || section >= DMX_NUM_SECTION_FILTERS)
        return;
    CallbackView& v = gView[instance];
    std::lock_guard<std::mutex> g(v.m);
    if (!v.queue || !v.message[bank][section])
        return;
    const SectionMessage m{ContextWord(instance, bank, section, v.tag[bank][section]), v.message[bank][section], {}};
    NoltCore_QueuePost(v.queue, &m); // a full queue drops the notice; the data waits in the driver
}

} // extern "C"
