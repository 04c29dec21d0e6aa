#include "platform/nexus/nexus_message.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"

struct NEXUS_Message : sim::Object {
    static constexpr const char* kType = "Message";
    explicit NEXUS_Message(const NEXUS_MessageSettings& s)
        : sim::Object(kType), settings(s), ring(std::max<size_t>(4, s.bufferSize & ~size_t{3})) {}
    NEXUS_MessageSettings settings;
    std::vector<uint8_t> ring;
    size_t read = 0;
    size_t filled = 0;
    uint64_t released = 0;
    uint64_t overflows = 0;
    uint64_t crcErrors = 0;
    bool started = false;
    NEXUS_MessageStartSettings start{};
};

namespace {

constexpr size_t kDefaultBufferSize = 4096;

void OnWorldChange(const sim::Change& change);

struct Messages {
    std::mutex m;
    std::vector<NEXUS_Message*> open;
};

Messages& M() {
    static Messages* s = [] {
        auto* ms = new Messages;
        sim::OnReset([ms] {
            std::vector<NEXUS_Message*> open;
            {
                std::lock_guard<std::mutex> g(ms->m);
                open.swap(ms->open);
            }
            for (NEXUS_Message* m : open)
                sim::Destroy(m);
        });
        sim::World::Get().Watch(OnWorldChange);
        return ms;
    }();
    return *s;
}

const bool kWatching = (M(), true);

// Under the module lock.
bool Write(NEXUS_Message& m, const uint8_t* bytes, size_t n) {
    if (n > m.ring.size() - m.filled) {
        ++m.overflows;
        return false;
    }
    size_t at = (m.read + m.filled) % m.ring.size();
    for (size_t i = 0; i < n; ++i) {
        m.ring[at] = bytes[i];
        at = at + 1 == m.ring.size() ? 0 : at + 1;
    }
    m.filled += n;
    return true;
}

bool WriteSection(NEXUS_Message& m, const std::vector<uint8_t>& section) {
    std::vector<uint8_t> padded = section;
    padded.resize((section.size() + 3) & ~size_t{3}, 0xFF);
    return Write(m, padded.data(), padded.size());
}

size_t FilterByte(size_t position) { return position < 2 ? position : position + 1; }

// Tables that only ever come in long form: PAT, CAT, PMT, NIT, SDT, EIT and the ATSC PSIP
// tables (MGT, VCTs, RRT, EIT, ETT, STT, DCC). One of them without the syntax indicator has a
// damaged header, and its CRC would go unchecked.
bool AlwaysLongForm(uint8_t tableId) {
    return tableId <= 0x02 || tableId == 0x40 || tableId == 0x41 || tableId == 0x42 || tableId == 0x46 ||
           (tableId >= 0x4E && tableId <= 0x6F) || (tableId >= 0xC7 && tableId <= 0xCD) || tableId == 0xD3 ||
           tableId == 0xD4;
}

// A section with the syntax indicator carries a CRC-32 over all its bytes; the chip drops one
// whose CRC does not check, or a long-form table arriving in short form, unless the filter was
// started without the check.
bool CrcPasses(const NEXUS_Message& m, const std::vector<uint8_t>& section) {
    if (m.start.psiCrcDisabled || section.size() < 2)
        return true;
    if (!(section[1] & 0x80))
        return !AlwaysLongForm(section[0]);
    return section.size() >= 7 && sim::nexus::Crc32Mpeg(section.data(), section.size()) == 0;
}

// Hands a whole section to every started message whose channel carries the PID (on the band,
// when one is given); the data-ready notices of those that took it come back.
std::vector<NEXUS_CallbackDesc> Deliver(std::optional<NEXUS_ParserBand> band, uint16_t pid,
                                        const std::vector<uint8_t>& section) {
    std::vector<NEXUS_CallbackDesc> ready;
    Messages& ms = M();
    std::lock_guard<std::mutex> g(ms.m);
    for (NEXUS_Message* m : ms.open) {
        NEXUS_ParserBand channelBand = 0;
        uint16_t channelPid = 0;
        if (!m->started || !sim::nexus::PidChannelOf(m->start.pidChannel, &channelBand, &channelPid) ||
            channelPid != pid || (band && channelBand != *band))
            continue;
        if (!sim::nexus::MessageFilterPasses(m->start.filter, section.data(), section.size()))
            continue;
        if (!CrcPasses(*m, section)) {
            ++m->crcErrors;
            continue;
        }
        if (WriteSection(*m, section))
            ready.push_back(m->settings.dataReady);
    }
    return ready;
}

// A section on the air reaches every started message whose channel carries its PID; this
// runs on the driver thread, which tells the readers at once.
void OnWorldChange(const sim::Change& change) {
    if (change.what != sim::Change::What::Section)
        return;
    const auto section = sim::World::Get().TakeSection(static_cast<uint16_t>(change.key));
    if (!section)
        return;
    for (const NEXUS_CallbackDesc& d : Deliver(std::nullopt, static_cast<uint16_t>(change.key), *section))
        if (d.callback)
            d.callback(d.context, d.param);
}

template <class F> auto With(NEXUS_MessageHandle handle, F f) -> decltype(f(*handle)) {
    std::lock_guard<std::mutex> g(M().m);
    auto* m = sim::Check<NEXUS_Message>(handle);
    if (!m)
        return decltype(f(*handle)){};
    return f(*m);
}

} // namespace

extern "C" {

void NEXUS_Message_GetDefaultSettings(NEXUS_MessageSettings* settings) {
    if (settings)
        *settings = NEXUS_MessageSettings{kDefaultBufferSize, 4096, {nullptr, nullptr, 0}};
}

NEXUS_MessageHandle NEXUS_Message_Open(const NEXUS_MessageSettings* settings) {
    if (sim::Enter("NEXUS_Message_Open", nullptr, settings ? std::to_string(settings->bufferSize) : std::string()))
        return nullptr;
    if (!settings)
        return nullptr;
    auto* m = new NEXUS_Message(*settings);
    sim::Adopt(m);
    std::lock_guard<std::mutex> g(M().m);
    M().open.push_back(m);
    return m;
}

void NEXUS_Message_Close(NEXUS_MessageHandle handle) {
    sim::Log("NEXUS_Message_Close", handle);
    {
        std::lock_guard<std::mutex> g(M().m);
        auto* m = sim::Check<NEXUS_Message>(handle);
        if (!m)
            return;
        auto& open = M().open;
        open.erase(std::remove(open.begin(), open.end(), m), open.end());
    }
    sim::Destroy(handle);
}

void NEXUS_Message_GetDefaultStartSettings(NEXUS_MessageHandle, NEXUS_MessageStartSettings* settings) {
    if (!settings)
        return;
    *settings = NEXUS_MessageStartSettings{};
    // Every position compares nothing and asks for no difference.
    std::memset(settings->filter.mask, 0xFF, sizeof settings->filter.mask);
    std::memset(settings->filter.exclusion, 0xFF, sizeof settings->filter.exclusion);
}

NEXUS_Error NEXUS_Message_Start(NEXUS_MessageHandle handle, const NEXUS_MessageStartSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Message_Start", handle))
        return rc;
    if (!settings || !sim::IsLive(settings->pidChannel, "PidChannel"))
        return NEXUS_INVALID_PARAMETER;
    return With(handle, [&](NEXUS_Message& m) -> NEXUS_Error {
        if (m.started)
            return NEXUS_NOT_AVAILABLE;
        m.start = *settings;
        m.started = true;
        m.read = 0;
        m.filled = 0;
        return NEXUS_SUCCESS;
    }) ;
}

void NEXUS_Message_Stop(NEXUS_MessageHandle handle) {
    sim::Log("NEXUS_Message_Stop", handle);
    With(handle, [](NEXUS_Message& m) {
        m.started = false;
        return 0;
    });
}

NEXUS_Error NEXUS_Message_GetBuffer(NEXUS_MessageHandle handle, const void** buffer, size_t* length) {
    if (int rc = sim::Enter("NEXUS_Message_GetBuffer", handle))
        return rc;
    if (!buffer || !length)
        return NEXUS_INVALID_PARAMETER;
    const bool live = With(handle, [&](NEXUS_Message& m) {
        *buffer = m.ring.data() + m.read;
        *length = std::min(m.filled, m.ring.size() - m.read);
        return true;
    });
    return live ? NEXUS_SUCCESS : NEXUS_INVALID_PARAMETER;
}

NEXUS_Error NEXUS_Message_ReadComplete(NEXUS_MessageHandle handle, size_t amount) {
    if (int rc = sim::Enter("NEXUS_Message_ReadComplete", handle, std::to_string(amount)))
        return rc;
    return With(handle, [&](NEXUS_Message& m) -> NEXUS_Error {
        if (amount > m.filled) {
            sim::Log("NEXUS_Message_ReadComplete refused", &m, std::to_string(amount));
            return NEXUS_INVALID_PARAMETER;
        }
        m.read = (m.read + amount) % m.ring.size();
        m.filled -= amount;
        m.released += amount;
        return NEXUS_SUCCESS;
    });
}

} // extern "C"

namespace sim::nexus {

std::vector<NEXUS_MessageHandle> OpenMessages() {
    std::lock_guard<std::mutex> g(M().m);
    return {M().open.begin(), M().open.end()};
}

bool MessageStarted(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.started; });
}

NEXUS_MessageStartSettings MessageStartSettingsOf(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.start; });
}

size_t MessageRingSize(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.ring.size(); });
}

size_t MessageFilled(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.filled; });
}

uint64_t MessageReleased(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.released; });
}

uint64_t MessageOverflows(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.overflows; });
}

uint64_t MessageCrcErrors(NEXUS_MessageHandle handle) {
    return With(handle, [](NEXUS_Message& m) { return m.crcErrors; });
}

void DeliverBandSection(NEXUS_ParserBand band, uint16_t pid, const std::vector<uint8_t>& section) {
    for (const NEXUS_CallbackDesc& d : Deliver(band, pid, section))
        sim::PostCallback(d);
}

uint32_t Crc32Mpeg(const uint8_t* bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

bool MessagePlaceAt(NEXUS_MessageHandle handle, size_t offset) {
    return With(handle, [&](NEXUS_Message& m) {
        if (m.filled || offset >= m.ring.size())
            return false;
        m.read = offset;
        return true;
    });
}

namespace {
bool WriteAndNotify(NEXUS_MessageHandle handle, bool notify, bool (*write)(NEXUS_Message&, const std::vector<uint8_t>&),
                    const std::vector<uint8_t>& bytes) {
    NEXUS_CallbackDesc ready{};
    const bool ok = With(handle, [&](NEXUS_Message& m) {
        ready = m.settings.dataReady;
        return write(m, bytes);
    });
    if (ok && notify)
        sim::PostCallback(ready);
    return ok;
}
} // namespace

bool MessageWrite(NEXUS_MessageHandle handle, const std::vector<uint8_t>& bytes, bool notify) {
    return WriteAndNotify(handle, notify,
                          [](NEXUS_Message& m, const std::vector<uint8_t>& b) { return Write(m, b.data(), b.size()); },
                          bytes);
}

bool MessageWriteSection(NEXUS_MessageHandle handle, const std::vector<uint8_t>& section, bool notify) {
    return WriteAndNotify(handle, notify, WriteSection, section);
}

void MessageNotify(NEXUS_MessageHandle handle) {
    NEXUS_CallbackDesc ready{};
    if (With(handle, [&](NEXUS_Message& m) {
            ready = m.settings.dataReady;
            return true;
        }))
        sim::PostCallback(ready);
}

bool MessageFilterPasses(const NEXUS_MessageFilter& filter, const uint8_t* section, size_t length) {
    bool wantsDifference = false, differs = false;
    for (size_t p = 0; p < NEXUS_MESSAGE_FILTER_SIZE; ++p) {
        const size_t at = FilterByte(p);
        const uint8_t data = at < length ? section[at] : 0;
        const uint8_t diff = data ^ filter.coefficient[p];
        if (diff & ~filter.mask[p])
            return false;
        const uint8_t excluded = static_cast<uint8_t>(~filter.exclusion[p]);
        wantsDifference |= excluded != 0;
        differs |= (diff & excluded) != 0;
    }
    return !wantsDifference || differs;
}

} // namespace sim::nexus
