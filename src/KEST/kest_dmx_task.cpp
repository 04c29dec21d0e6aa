// Section delivery: the section task of each demultiplexer instance with tasks reads what
// the driver's section filters collected and calls the host's table-id filter callbacks.
#include <array>
#include <atomic>
#include <cstring>

#include "src/KEST/AAL/Nexus/nxs_message.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_dmx_internal.h"

namespace dmx {
namespace {

// Reads for one notice stop after this many sections; later notices read the rest.
constexpr int kReadsPerNotice = 256;

struct Locked {
    explicit Locked(uint32_t instance) : lock(InstanceLock(instance)) { pthread_mutex_lock(lock); }
    ~Locked() { pthread_mutex_unlock(lock); }
    void Unlock() { pthread_mutex_unlock(lock); }
    void Relock() { pthread_mutex_lock(lock); }
    pthread_mutex_t* lock;
};

Instance* Live(uint32_t instance) {
    DMX_SERVICE* s = std::atomic_ref<DMX_SERVICE*>(gpDMX).load();
    return s && s->instance[instance].state == 1 ? &s->instance[instance] : nullptr;
}

uint32_t Word32(const uint8_t* bytes) {
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
}

} // namespace

bool SectionMatches(const uint8_t* section, size_t length, const uint8_t* mask, const uint8_t* value,
                    const uint8_t* exclusion) {
    // Only the section's own bytes take part: the buffer beyond it holds an older section.
    uint8_t m[DMX_FILTER_BYTES] = {}, x[DMX_FILTER_BYTES] = {}, d[DMX_FILTER_BYTES] = {};
    const size_t n = length < DMX_FILTER_BYTES ? length : DMX_FILTER_BYTES;
    for (size_t i = 0; i < n; ++i) {
        m[i] = mask[i];
        x[i] = exclusion[i];
        d[i] = section[i];
    }
    bool anyExclusion = false;
    for (int w = 0; w < 4; ++w)
        anyExclusion |= Word32(x + 4 * w) != 0;
    bool differs = false;
    for (int w = 0; w < 4; ++w) {
        const uint32_t M = Word32(m + 4 * w), X = Word32(x + 4 * w), D = Word32(d + 4 * w),
                       V = Word32(value + 4 * w);
        if (!anyExclusion) {
            if ((M & D) != (M & V))
                return false;
            continue;
        }
        const uint32_t equal = M & ~X;
        if ((equal & D) != (equal & V))
            return false;
        differs |= ((D ^ V) & X) != 0;
    }
    return !anyExclusion || differs;
}

size_t ProcessSectionMessage(uint32_t instance, const SectionMessage& message, uint8_t* buffer) {
    const uintptr_t word = message.context;
    if (instance >= DMX_NUM_INSTANCES || (word & 0xFF) != instance || !buffer)
        return 0;
    const uint32_t bankIndex = (word >> 8) & 0xFF, sectionIndex = (word >> 16) & 0xFF;
    const auto tag = static_cast<uint8_t>(word >> 24);
    // The context word comes back from the driver: its indexes are checked before use.
    if (bankIndex >= DMX_NUM_BANKS || sectionIndex >= DMX_NUM_SECTION_FILTERS)
        return 0;

    size_t calls = 0;
    Locked lock(instance);
    for (int read = 0; read < kReadsPerNotice; ++read) {
        Instance* inst = Live(instance);
        if (!inst)
            return calls;
        Bank& bank = inst->bank[bankIndex];
        SectionFilter& s = bank.section[sectionIndex];
        // A notice of another filter in this entry, of a stopped one, or from before a stop.
        if (!s.inUse || !s.message || s.message != message.message || s.stopped || s.tag != tag)
            return calls;
        size_t length = 0, consumed = 0;
        if (aal::Action(AAL_ACTION_MESSAGE_READ, s.message, buffer, &length, &consumed) || consumed == 0)
            return calls;
        if (length == 0)
            continue; // a section that was not whole was taken out; the next may be
        TidFilter& t = bank.tid[s.tidIndex];
        if (s.tidIndex >= DMX_NUM_TID_FILTERS || !t.inUse || t.stopped || !t.callback ||
            !SectionMatches(buffer, length, t.mask, t.value, t.exclusion))
            continue;
        const DmxTidFilter handle = (uintptr_t{0x40000000} | uintptr_t{instance} << 26 | uintptr_t{bankIndex} << 25 |
                                     uintptr_t{s.tidIndex} << 19 | (t.serial & 0x7FFFF));
        const DMX_SECTION_DELIVERY delivery{length, t.user, t.generation, buffer, 1};
        const DMX_SECTION_CALLBACK callback = t.callback;
        const uint32_t dmxHandle = inst->handle;
        // The callback may call the DMX_ functions, close this filter or its neighbours:
        // everything is looked up again once the lock is back.
        lock.Unlock();
        callback(dmxHandle, handle, &delivery);
        lock.Relock();
        ++calls;
    }
    return calls;
}

void* SectionTask(void* argument) {
    const auto instance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument));
    NoltCore_QueueHandle queue;
    {
        // The starting call holds the lock until the queue is in place.
        Locked lock(instance);
        DMX_SERVICE* s = std::atomic_ref<DMX_SERVICE*>(gpDMX).load();
        queue = s ? s->instance[instance].queue : nullptr;
    }
    std::array<uint8_t, AAL_MESSAGE_SECTION_MAX> buffer{};
    for (;;) {
        SectionMessage m{};
        if (!queue || NoltCore_QueueWait(queue, &m, NOLTCORE_WAIT_FOREVER) != NOLTCORE_SUCCESS)
            return nullptr;
        if (m.context == kEndContext && m.message == 0)
            return nullptr;
        ProcessSectionMessage(instance, m, buffer.data());
    }
}

} // namespace dmx
