// The stand-in's files of the timers and schedules: what one set wrote, the next one reads; a
// damaged file falls back to its backup, and where both are damaged at most the damaged record
// is lost; a write that fails is reported to the caller.
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_timers.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/sim.h"
#include "os/nvram.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>

namespace {

constexpr const char* kTimers = "/hgl_timers.dat";
constexpr const char* kSchedules = "/db_schedules.dat";
constexpr int32_t kIds[] = {3, 7, 9};

// The files' layouts: a header frame and a frame per record.
struct TimerHeader {
    char magic[8];
    uint32_t count;
};
struct TimerEntry {
    int32_t id;
    HGL_TIMER_RECORD record;
};
struct ScheduleHeader {
    char magic[8];
    uint32_t checkedOut;
    int32_t nextScheduleId;
    uint32_t count;
};
constexpr size_t kFrame = 6; // length word and check sequence

using testing_support::ReadBytes;
using testing_support::WriteBytes;

class TimerStoreTest : public testing::Test {
protected:
    void SetUp() override { sim::Reset(); }
    void TearDown() override { sim::Reset(); }

    // Timers 3, 7 and 9 with durations 1003, 1007, 1009 and a schedule each, written through the
    // calls; then the set is off.
    void Keep() {
        ASSERT_TRUE(sim::hgl::UseTimerStores(dir_.path()));
        for (int32_t id : kIds) {
            HGL_TIMER_RECORD r{};
            r.startTime.year = 124, r.startTime.mon = 2, r.startTime.mday = 4, r.startTime.hour = 20;
            r.duration = 1000 + id;
            ASSERT_EQ(HGL_SetTimer(id, &r), 0);
            DB_SCHEDULED_DATA d{}; // as the binding makes it from the timer
            d.year = 124, d.mon = 2, d.mday = 4, d.hour = 20, d.duration = 1000 + id;
            std::snprintf(d.title, sizeof d.title, "Show %d", id);
            ASSERT_EQ(DB_Insert_Scheduled_Data(id, &d), 0);
            ASSERT_EQ(DB_CheckOut_Timer(id), 0);
        }
        sim::Reset();
    }

    // The ids whose timer and schedule came back.
    std::set<int32_t> Timers() {
        std::set<int32_t> ids;
        for (int32_t id = 0; id < HGL_MAX_SCHEDULES; ++id) {
            HGL_TIMER_RECORD r{};
            if (sim::hgl::TimerRecord(id, &r)) {
                EXPECT_EQ(r.duration, 1000 + id);
                ids.insert(id);
            }
        }
        return ids;
    }
    std::set<int32_t> Schedules() {
        std::set<int32_t> ids;
        for (const DB_SCHEDULED_SHOW& s : sim::db::Schedules()) {
            EXPECT_EQ(s.duration, 1000 + s.timerId);
            EXPECT_EQ(std::string(s.title), "Show " + std::to_string(s.timerId));
            ids.insert(s.timerId);
        }
        return ids;
    }

    testing_support::TempDir dir_;
};

TEST_F(TimerStoreTest, KeptTimersAndSchedulesComeBackAfterAReset) {
    ASSERT_TRUE(sim::hgl::UseTimerStores(dir_.path()));
    sim::hgl::FillFreeTimerSlots();
    HGL_TIMER_RECORD r{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &r));
    r.duration = 1234;
    r.startTime = {0, 0, 20, 4, 2, 124, 0, 0, 0};
    ASSERT_EQ(HGL_SetTimer(7, &r), 0);
    DB_SCHEDULED_DATA d{};
    d.year = 124, d.mon = 2, d.mday = 4, d.hour = 20, d.duration = 1234, d.major = r.major, d.minor = r.minor;
    std::snprintf(d.title, sizeof d.title, "News");
    ASSERT_EQ(DB_Insert_Scheduled_Data(7, &d), 0);
    ASSERT_EQ(DB_CheckOut_Timer(7), 0);

    sim::Reset(); // the set is off: nothing in memory, no file in use
    HGL_TIMER_RECORD none{};
    EXPECT_FALSE(sim::hgl::TimerRecord(7, &none));
    EXPECT_TRUE(sim::db::Schedules().empty());

    ASSERT_TRUE(sim::hgl::UseTimerStores(dir_.path()));
    HGL_TIMER_RECORD back{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &back));
    EXPECT_EQ(back.duration, 1234);
    ASSERT_TRUE(sim::hgl::TimerRecord(31, &back)) << "every slot was kept";
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_STREQ(sim::db::Schedules()[0].title, "News");
    EXPECT_TRUE(sim::db::CheckedOut(7));
    // A new schedule gets an id of its own, after the kept one.
    ASSERT_EQ(DB_Insert_Scheduled_Data(8, &d), 0);
    EXPECT_GT(sim::db::Schedules()[1].scheduleId, sim::db::Schedules()[0].scheduleId);
}

// One damage done to a store's file (and, unless backupWhole, to its backup the same way).
struct Damage {
    const char* name;
    bool backupWhole;
    std::set<int32_t> lost;
    // Changes the file's bytes; record n starts at RecordAt(n).
    std::function<void(std::vector<char>&, const std::function<size_t(size_t)>&)> apply;
};

// The frame of a record as the store writes it.
template <class T> std::vector<char> Frame(const T& record) {
    std::vector<char> f;
    nvram::PutFrame(&f, &record, sizeof record);
    return f;
}

// The damage table, applied to both stores: a record is replaced by frame(n, record n).
// frame(SIZE_MAX, "count") is the header frame with a count of 5.
std::vector<Damage> Damages(size_t recordSize,
                            const std::function<std::vector<char>(size_t n, const char* bad)>& frame) {
    auto replace = [=](size_t n, const char* bad) {
        return [=](std::vector<char>& b, const std::function<size_t(size_t)>& at) {
            const std::vector<char> f = frame(n, bad);
            std::copy(f.begin(), f.end(), b.begin() + std::ptrdiff_t(n == SIZE_MAX ? 0 : at(n)));
        };
    };
    return {
        {"a byte short, backup whole", true, {}, [](auto& b, auto&) { b.pop_back(); }},
        {"a byte short", false, {9}, [](auto& b, auto&) { b.pop_back(); }},
        {"a flipped byte", false, {7}, [=](auto& b, auto& at) { b[at(1) + 4 + recordSize / 2] ^= 0x10; }},
        {"a flipped byte in the header", false, {}, [](auto& b, auto&) { b[6] ^= 0x01; }},
        {"a wrong count", false, {}, replace(SIZE_MAX, "count")},
        {"duplicate ids", false, {9}, replace(2, "duplicate")},
        {"a duration of -1", false, {7}, replace(1, "duration -1")},
        {"a duration of 2^31-1", false, {7}, replace(1, "duration max")},
        {"a record of 0xFF", false, {7}, replace(1, "0xff")},
        {"a year of 2^31-1", false, {7}, replace(1, "year max")},
    };
}

// Damages the file (and its backup) of the store, loads it again, and checks what came back.
void Check(const std::string& path, const Damage& d, size_t headerSize, size_t recordSize,
           const std::function<bool()>& load, const std::function<std::set<int32_t>()>& kept) {
    SCOPED_TRACE(std::string(path.substr(path.rfind('/'))) + ": " + d.name);
    const std::vector<char> whole = ReadBytes(path);
    std::vector<char> damaged = whole;
    d.apply(damaged, [=](size_t n) { return kFrame + headerSize + n * (kFrame + recordSize); });
    WriteBytes(path, damaged);
    WriteBytes(nvram::BackupName(path), d.backupWhole ? whole : damaged);
    EXPECT_FALSE(load()) << "the damage is reported";
    std::set<int32_t> expected(std::begin(kIds), std::end(kIds));
    for (int32_t id : d.lost)
        expected.erase(id);
    EXPECT_EQ(kept(), expected);
    // The store was written again as it now stands: the next start finds it whole.
    sim::Reset();
    EXPECT_TRUE(load());
    EXPECT_EQ(kept(), expected);
    sim::Reset();
    WriteBytes(path, whole);
    WriteBytes(nvram::BackupName(path), whole);
}

TEST_F(TimerStoreTest, DamageToTheTimerFileLosesAtMostTheDamagedRecord) {
    ASSERT_NO_FATAL_FAILURE(Keep());
    const std::string path = dir_.path() + kTimers;
    auto frame = [](size_t n, const char* bad) {
        if (n == SIZE_MAX) {
            const TimerHeader h{{'T', 'V', 'T', 'I', 'M', 'E', 'R', '2'}, 5};
            return Frame(h);
        }
        TimerEntry e{kIds[n], {}};
        e.record.duration = 1000 + kIds[n];
        if (!std::strcmp(bad, "duplicate"))
            e.id = kIds[n - 1], e.record.duration = 1000 + kIds[n - 1];
        else if (!std::strcmp(bad, "duration -1"))
            e.record.duration = -1;
        else if (!std::strcmp(bad, "duration max"))
            e.record.duration = INT32_MAX;
        else if (!std::strcmp(bad, "0xff"))
            std::memset(&e.record, 0xFF, sizeof e.record);
        else if (!std::strcmp(bad, "year max"))
            e.record.startTime.year = INT32_MAX;
        return Frame(e);
    };
    for (const Damage& d : Damages(sizeof(TimerEntry), frame))
        Check(path, d, sizeof(TimerHeader), sizeof(TimerEntry),
              [this] { return sim::hgl::UseTimerStore(dir_.path()); }, [this] { return Timers(); });
}

TEST_F(TimerStoreTest, DamageToTheScheduleFileLosesAtMostTheDamagedRecord) {
    ASSERT_NO_FATAL_FAILURE(Keep());
    const std::string path = dir_.path() + kSchedules;
    ASSERT_TRUE(sim::db::UseStore(dir_.path()));
    const std::vector<DB_SCHEDULED_SHOW> shows = sim::db::Schedules();
    ASSERT_EQ(shows.size(), 3u);
    sim::Reset();
    auto frame = [&shows](size_t n, const char* bad) {
        if (n == SIZE_MAX) {
            const ScheduleHeader h{{'T', 'V', 'S', 'C', 'H', 'E', 'D', '2'}, 0x288, 100, 5};
            return Frame(h);
        }
        DB_SCHEDULED_SHOW s = shows[n];
        if (!std::strcmp(bad, "duplicate"))
            s.scheduleId = shows[n - 1].scheduleId;
        else if (!std::strcmp(bad, "duration -1"))
            s.duration = -1;
        else if (!std::strcmp(bad, "duration max"))
            s.duration = INT32_MAX;
        else if (!std::strcmp(bad, "0xff"))
            std::memset(&s, 0xFF, sizeof s);
        else if (!std::strcmp(bad, "year max"))
            s.timerId = INT32_MAX; // a schedule has no year: a timer id that names no timer
        return Frame(s);
    };
    for (const Damage& d : Damages(sizeof(DB_SCHEDULED_SHOW), frame))
        Check(path, d, sizeof(ScheduleHeader), sizeof(DB_SCHEDULED_SHOW),
              [this] { return sim::db::UseStore(dir_.path()); }, [this] { return Schedules(); });
    // Without its header the checked-out ids are those of the timers with a schedule.
    std::vector<char> b = ReadBytes(path);
    b[6] ^= 0x01;
    WriteBytes(path, b);
    WriteBytes(nvram::BackupName(path), b);
    EXPECT_FALSE(sim::db::UseStore(dir_.path()));
    for (int32_t id : kIds)
        EXPECT_TRUE(sim::db::CheckedOut(id)) << id;
}

TEST_F(TimerStoreTest, AFolderInTheFilesPlaceIsReportedAtTheNextWrite) {
    ASSERT_NO_FATAL_FAILURE(Keep());
    for (const char* file : {kTimers, kSchedules}) {
        const std::string path = dir_.path() + file;
        ASSERT_EQ(std::remove(path.c_str()), 0);
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    }
    EXPECT_FALSE(sim::hgl::UseTimerStores(dir_.path()));
    EXPECT_EQ(Timers(), std::set<int32_t>(std::begin(kIds), std::end(kIds))) << "from the backup";
    EXPECT_EQ(Schedules(), std::set<int32_t>(std::begin(kIds), std::end(kIds)));
    HGL_TIMER_RECORD r{};
    r.duration = 1005;
    EXPECT_EQ(HGL_SetTimer(5, &r), HGL_TIMER_NOT_KEPT);
    DB_SCHEDULED_DATA d{};
    d.year = 124, d.duration = 1005;
    EXPECT_EQ(DB_Insert_Scheduled_Data(5, &d), DB_NOT_KEPT);
    EXPECT_EQ(DB_CheckOut_Timer(5), DB_NOT_KEPT);
    EXPECT_EQ(DB_Delete_Scheduled_Event_Via_Starttime(INT32_MIN), 0) << "nothing deleted, nothing written";
}

TEST_F(TimerStoreTest, NothingChangedWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(Keep());
    ASSERT_TRUE(sim::hgl::UseTimerStores(dir_.path()));
    // A write replaces a file: it gets a new inode.
    auto inode = [this](const char* file) {
        struct stat st {};
        EXPECT_EQ(::stat((dir_.path() + file).c_str(), &st), 0);
        return st.st_ino;
    };
    const ino_t timers = inode(kTimers), schedules = inode(kSchedules);
    HGL_TIMER_RECORD r{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &r));
    ASSERT_EQ(HGL_SetTimer(7, &r), 0);
    ASSERT_EQ(DB_Delete_Scheduled_Event_Via_Starttime(INT32_MIN), 0);
    ASSERT_EQ(DB_CheckIn_Timer(0), 0); // not checked out
    EXPECT_EQ(inode(kTimers), timers);
    EXPECT_EQ(inode(kSchedules), schedules);
    r.duration = 1234;
    ASSERT_EQ(HGL_SetTimer(7, &r), 0);
    EXPECT_NE(inode(kTimers), timers);
}

TEST_F(TimerStoreTest, AScheduleThatMissedItsTimersChangeFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(Keep());
    // The timer was written, and the power went before its schedule was.
    const std::vector<char> schedules = ReadBytes(dir_.path() + kSchedules);
    ASSERT_TRUE(sim::hgl::UseTimerStores(dir_.path()));
    HGL_TIMER_RECORD r{};
    ASSERT_TRUE(sim::hgl::TimerRecord(7, &r));
    r.duration = 2007;
    r.major = 5, r.minor = 1;
    ASSERT_EQ(HGL_SetTimer(7, &r), 0);
    sim::Reset();
    WriteBytes(dir_.path() + kSchedules, schedules);
    WriteBytes(nvram::BackupName(dir_.path() + kSchedules), schedules);

    EXPECT_FALSE(sim::hgl::UseTimerStores(dir_.path())) << "the mend is reported";
    for (const DB_SCHEDULED_SHOW& s : sim::db::Schedules()) {
        EXPECT_EQ(s.duration, s.timerId == 7 ? 2007 : 1000 + s.timerId);
        if (s.timerId == 7) {
            EXPECT_EQ(s.major * 100 + s.minor, 501);
        }
        EXPECT_EQ(std::string(s.title), "Show " + std::to_string(s.timerId)) << "the texts stay";
    }
    sim::Reset();
    EXPECT_TRUE(sim::hgl::UseTimerStores(dir_.path())) << "mended for good";
}

} // namespace
