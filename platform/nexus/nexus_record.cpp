#include "platform/nexus/nexus_record.h"

#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

struct NEXUS_Recpump : sim::Object {
    static constexpr const char* kType = "Recpump";
    explicit NEXUS_Recpump(int index) : sim::Object(kType, index) {}
};

struct NEXUS_FileRecord : sim::Object {
    static constexpr const char* kType = "FileRecord";
    NEXUS_FileRecord(std::string data, std::string index, NEXUS_FifoRecord* fifo)
        : sim::Object(kType), data(std::move(data)), index(std::move(index)), fifo(fifo) {}
    std::string data, index;
    NEXUS_FifoRecord* fifo; // the FIFO this file belongs to, if any
};

struct NEXUS_FifoRecord : sim::Object {
    static constexpr const char* kType = "FifoRecord";
    NEXUS_FifoRecord() : sim::Object(kType) {}
    NEXUS_FifoRecordSettings settings{};
    NEXUS_FileRecord* file = nullptr;
};

struct NEXUS_Record : sim::Object {
    static constexpr const char* kType = "Record";
    NEXUS_Record() : sim::Object(kType) {}
    NEXUS_RecordSettings settings{};
    int pidChannels = 0;
    bool started = false;
    NEXUS_PlaybackHandle playback = nullptr;
};

namespace {

struct Records {
    std::mutex m;
    NEXUS_Recpump* recpump[NEXUS_NUM_RECPUMPS] = {};
    NEXUS_Record* last = nullptr;
    int files = 0;
    NEXUS_FilePosition first{}, lastPosition{};
    std::string names;
};

Records& R() {
    static Records* r = [] {
        auto* s = new Records;
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->last = nullptr;
            s->first = s->lastPosition = NEXUS_FilePosition{};
            s->names.clear();
        });
        return s;
    }();
    return *r;
}

const bool kReady = (R(), true);

} // namespace

extern "C" {

NEXUS_RecpumpHandle NEXUS_Recpump_Open(unsigned index, const void*) {
    if (sim::Enter("NEXUS_Recpump_Open", nullptr, std::to_string(index)))
        return nullptr;
    std::lock_guard<std::mutex> g(R().m);
    if (index >= NEXUS_NUM_RECPUMPS || R().recpump[index])
        return nullptr;
    auto* p = new NEXUS_Recpump(static_cast<int>(index));
    sim::Adopt(p);
    R().recpump[index] = p;
    return p;
}

void NEXUS_Recpump_Close(NEXUS_RecpumpHandle recpump) {
    sim::Log("NEXUS_Recpump_Close", recpump);
    if (!sim::Check<NEXUS_Recpump>(recpump))
        return;
    {
        std::lock_guard<std::mutex> g(R().m);
        for (NEXUS_Recpump*& p : R().recpump)
            if (p == recpump)
                p = nullptr;
    }
    sim::Destroy(recpump);
}

NEXUS_RecordHandle NEXUS_Record_Create(void) {
    if (sim::Enter("NEXUS_Record_Create"))
        return nullptr;
    auto* r = new NEXUS_Record;
    sim::Adopt(r);
    std::lock_guard<std::mutex> g(R().m);
    R().last = r;
    return r;
}

void NEXUS_Record_Destroy(NEXUS_RecordHandle record) {
    sim::Log("NEXUS_Record_Destroy", record);
    if (!sim::Check<NEXUS_Record>(record))
        return;
    {
        std::lock_guard<std::mutex> g(R().m);
        if (R().last == record)
            R().last = nullptr;
    }
    sim::Destroy(record);
}

void NEXUS_Record_GetSettings(NEXUS_RecordHandle record, NEXUS_RecordSettings* settings) {
    sim::Log("NEXUS_Record_GetSettings", record);
    sim::ReadSettings(R().m, sim::Check<NEXUS_Record>(record), &NEXUS_Record::settings, settings);
}

NEXUS_Error NEXUS_Record_SetSettings(NEXUS_RecordHandle record, const NEXUS_RecordSettings* settings) {
    if (int rc = sim::Enter("NEXUS_Record_SetSettings", record))
        return rc;
    return sim::StoreSettings(
        R().m, sim::Check<NEXUS_Record>(record), &NEXUS_Record::settings, settings,
        [](const NEXUS_RecordSettings& s) { return sim::Check<NEXUS_Recpump>(s.recpump); });
}

void NEXUS_Record_GetDefaultPidChannelSettings(NEXUS_RecordPidChannelSettings* settings) {
    if (settings)
        *settings = NEXUS_RecordPidChannelSettings{};
}

NEXUS_Error NEXUS_Record_AddPidChannel(NEXUS_RecordHandle record, NEXUS_PidChannelHandle pidChannel,
                                       const NEXUS_RecordPidChannelSettings* settings) {
    const std::string args = settings ? std::to_string(settings->pidType) + "," + std::to_string(settings->indexed) +
                                            "," + std::to_string(settings->codec)
                                      : "default";
    if (int rc = sim::Enter("NEXUS_Record_AddPidChannel", record, args))
        return rc;
    auto* r = sim::Check<NEXUS_Record>(record);
    if (!r || !sim::nexus::PidChannelOf(pidChannel, nullptr, nullptr))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    ++r->pidChannels;
    return NEXUS_SUCCESS;
}

void NEXUS_Record_RemoveAllPidChannels(NEXUS_RecordHandle record) {
    sim::Log("NEXUS_Record_RemoveAllPidChannels", record);
    if (auto* r = sim::Check<NEXUS_Record>(record)) {
        std::lock_guard<std::mutex> g(R().m);
        r->pidChannels = 0;
    }
}

NEXUS_Error NEXUS_Record_Start(NEXUS_RecordHandle record, NEXUS_FileRecordHandle file) {
    if (int rc = sim::Enter("NEXUS_Record_Start", record))
        return rc;
    auto* r = sim::Check<NEXUS_Record>(record);
    if (!r || !sim::Check<NEXUS_FileRecord>(file))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    r->started = true;
    return NEXUS_SUCCESS;
}

void NEXUS_Record_Stop(NEXUS_RecordHandle record) {
    sim::Log("NEXUS_Record_Stop", record);
    if (auto* r = sim::Check<NEXUS_Record>(record)) {
        std::lock_guard<std::mutex> g(R().m);
        r->started = false;
    }
}

NEXUS_Error NEXUS_Record_GetStatus(NEXUS_RecordHandle record, NEXUS_RecordStatus* status) {
    if (int rc = sim::Enter("NEXUS_Record_GetStatus", record))
        return rc;
    auto* r = sim::Check<NEXUS_Record>(record);
    if (!r || !status)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    *status = NEXUS_RecordStatus{r->started ? 188u * 1024 : 0u, 0, 0};
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_Record_AddPlayback(NEXUS_RecordHandle record, NEXUS_PlaybackHandle playback) {
    if (int rc = sim::Enter("NEXUS_Record_AddPlayback", record))
        return rc;
    auto* r = sim::Check<NEXUS_Record>(record);
    if (!r || !playback)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    r->playback = playback;
    return NEXUS_SUCCESS;
}

NEXUS_Error NEXUS_Record_RemovePlayback(NEXUS_RecordHandle record, NEXUS_PlaybackHandle playback) {
    if (int rc = sim::Enter("NEXUS_Record_RemovePlayback", record))
        return rc;
    auto* r = sim::Check<NEXUS_Record>(record);
    if (!r)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    if (r->playback == playback)
        r->playback = nullptr;
    return NEXUS_SUCCESS;
}

NEXUS_FileRecordHandle NEXUS_FileRecord_OpenPosix(const char* dataFileName, const char* indexFileName) {
    const std::string names = std::string(dataFileName ? dataFileName : "null") + "," +
                              (indexFileName ? indexFileName : "null");
    if (sim::Enter("NEXUS_FileRecord_OpenPosix", nullptr, names))
        return nullptr;
    if (!dataFileName || !indexFileName)
        return nullptr;
    auto* f = new NEXUS_FileRecord(dataFileName, indexFileName, nullptr);
    sim::Adopt(f);
    std::lock_guard<std::mutex> g(R().m);
    ++R().files;
    R().names = names;
    return f;
}

void NEXUS_FileRecord_Close(NEXUS_FileRecordHandle file) {
    sim::Log("NEXUS_FileRecord_Close", file);
    auto* f = sim::Check<NEXUS_FileRecord>(file);
    if (!f)
        return;
    NEXUS_FifoRecord* fifo = f->fifo;
    {
        std::lock_guard<std::mutex> g(R().m);
        --R().files;
    }
    sim::Destroy(f);
    if (fifo)
        sim::Destroy(fifo);
}

NEXUS_FifoRecordHandle NEXUS_FifoRecord_Create(const char* dataFileName, const char* indexFileName) {
    const std::string names = std::string(dataFileName ? dataFileName : "null") + "," +
                              (indexFileName ? indexFileName : "null");
    if (sim::Enter("NEXUS_FifoRecord_Create", nullptr, names))
        return nullptr;
    if (!dataFileName || !indexFileName)
        return nullptr;
    auto* fifo = new NEXUS_FifoRecord;
    fifo->file = new NEXUS_FileRecord(dataFileName, indexFileName, fifo);
    sim::Adopt(fifo);
    sim::Adopt(fifo->file);
    std::lock_guard<std::mutex> g(R().m);
    ++R().files;
    R().names = names;
    return fifo;
}

void NEXUS_FifoRecord_GetSettings(NEXUS_FifoRecordHandle fifo, NEXUS_FifoRecordSettings* settings) {
    sim::Log("NEXUS_FifoRecord_GetSettings", fifo);
    sim::ReadSettings(R().m, sim::Check<NEXUS_FifoRecord>(fifo), &NEXUS_FifoRecord::settings, settings);
}

NEXUS_Error NEXUS_FifoRecord_SetSettings(NEXUS_FifoRecordHandle fifo, const NEXUS_FifoRecordSettings* settings) {
    if (int rc = sim::Enter("NEXUS_FifoRecord_SetSettings", fifo))
        return rc;
    return sim::StoreSettings(R().m, sim::Check<NEXUS_FifoRecord>(fifo), &NEXUS_FifoRecord::settings,
                              settings);
}

NEXUS_FileRecordHandle NEXUS_FifoRecord_GetFile(NEXUS_FifoRecordHandle fifo) {
    sim::Log("NEXUS_FifoRecord_GetFile", fifo);
    auto* f = sim::Check<NEXUS_FifoRecord>(fifo);
    return f ? f->file : nullptr;
}

NEXUS_Error NEXUS_FifoRecord_GetPosition(NEXUS_FifoRecordHandle fifo, NEXUS_FilePosition* first,
                                         NEXUS_FilePosition* last) {
    if (int rc = sim::Enter("NEXUS_FifoRecord_GetPosition", fifo))
        return rc;
    if (!sim::Check<NEXUS_FifoRecord>(fifo))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(R().m);
    if (first)
        *first = R().first;
    if (last)
        *last = R().lastPosition;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim::nexus {

RecordState LastRecord() {
    std::lock_guard<std::mutex> g(R().m);
    const NEXUS_Record* r = R().last;
    return r ? RecordState{true, r->started, r->pidChannels, r->playback != nullptr} : RecordState{};
}

int OpenRecpumps() {
    std::lock_guard<std::mutex> g(R().m);
    int n = 0;
    for (const NEXUS_Recpump* p : R().recpump)
        n += p != nullptr;
    return n;
}

int OpenFiles() {
    std::lock_guard<std::mutex> g(R().m);
    return R().files;
}

void SetFifoPosition(const NEXUS_FilePosition& first, const NEXUS_FilePosition& last) {
    std::lock_guard<std::mutex> g(R().m);
    R().first = first;
    R().lastPosition = last;
}

std::string LastFileNames() {
    std::lock_guard<std::mutex> g(R().m);
    return R().names;
}

} // namespace sim::nexus
