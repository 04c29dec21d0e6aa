// The middleware's store of what it keeps across power loss: kept settings come back, a damaged
// or torn store is refused whole with one message (the set keeps its defaults), a save cut short
// leaves the old file, a failed save is answered, nothing unchanged is written, and a factory
// reset clears it.
#include "platform/hgl/hgl_locks.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "os/nvram.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr const char* kFile = "/hgl_settings.dat";

using testing_support::ReadBytes;
using testing_support::WriteBytes;
size_t Lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

class MiddlewareStoreTest : public testing::Test {
protected:
    void SetUp() override { sim::Reset(); }
    void TearDown() override {
        nvram::SetStepHook(nullptr);
        sim::Reset();
    }
    std::string Path() const { return dir_.path() + kFile; }

    // A viewer's changes: picture, sound, captions, a lock, the tuner and channel, a name.
    void Change() {
        ASSERT_EQ(HGL_SetBrightness(0, 61), 0);
        ASSERT_EQ(HGL_SetBass(42), 0);
        ASSERT_EQ(HGL_SetCaptionDecodeMode(3), 0);
        ASSERT_EQ(HGL_SetUsMovieRating(4, 1, 0), 0);
        ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
        ASSERT_EQ(HGL_SetChannel(0, 4, 1), 0);
        char name[40] = "Kitchen";
        ASSERT_EQ(HGL_SetChannelName(4, 1, name), 0);
        ASSERT_EQ(HGL_SetVideoFreezeState(1), 0); // of the moment: not kept
    }
    // Whether the changes are what the set holds.
    void ExpectChanged(bool changed) {
        EXPECT_EQ(sim::hgl::Value("Brightness"), changed ? 61 : 50);
        EXPECT_EQ(sim::hgl::Value("Bass"), changed ? 42 : 50);
        EXPECT_EQ(sim::hgl::Value("CaptionDecodeMode"), changed ? 3 : 2);
        EXPECT_EQ(sim::hgl::RatingBlocked("UsMovie", 4), changed);
        EXPECT_EQ(sim::hgl::CurrentMedium(), changed ? HGL_MEDIUM_ANTENNA : HGL_MEDIUM_CABLE);
        std::string name;
        for (const auto& c : sim::hgl::Channels(HGL_MEDIUM_ANTENNA))
            if (c.major == 4 && c.minor == 1)
                name = c.name;
        EXPECT_EQ(name, changed ? "Kitchen" : "WTV-HD");
    }
    // The set is off and on again: nothing in memory, the store read anew.
    bool Restart() {
        sim::Reset();
        return sim::hgl::UseStore(dir_.path());
    }

    testing_support::TempDir dir_;
};

TEST_F(MiddlewareStoreTest, KeptSettingsComeBackAfterARestart) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    ASSERT_NO_FATAL_FAILURE(Change());
    EXPECT_TRUE(Restart());
    ExpectChanged(true);
    EXPECT_EQ(sim::hgl::Value("VideoFreezeState"), 0) << "the state of the moment is not kept";
}

TEST_F(MiddlewareStoreTest, ADamagedOrTornStoreIsRefusedWholeWithOneMessage) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    ASSERT_NO_FATAL_FAILURE(Change());
    const std::vector<char> whole = ReadBytes(Path());
    // A row record: its kind word, the row's name in 48 bytes, key, value.
    auto row = [](const char* name, int32_t key, int32_t value) {
        std::vector<char> r(4 + 48 + 8, 0);
        r[0] = 1;
        std::memcpy(&r[4], name, std::strlen(name));
        std::memcpy(&r[52], &key, 4);
        std::memcpy(&r[56], &value, 4);
        std::vector<char> frame;
        nvram::PutFrame(&frame, r.data(), r.size());
        return frame;
    };
    // The set's clock: its kind word, daylight saving, the seconds it is ahead of the broadcast.
    auto clock = [](int64_t ahead) {
        char r[16] = {10};
        std::memcpy(&r[8], &ahead, 8);
        std::vector<char> frame;
        nvram::PutFrame(&frame, r, sizeof r);
        return frame;
    };
    // A wireless network whose name fills its field with no end.
    auto unnamed = [] {
        char r[4 + sizeof(HGL_WLAN_JOIN)] = {11};
        std::memset(&r[4], 'x', 33);
        std::vector<char> frame;
        nvram::PutFrame(&frame, r, sizeof r);
        return frame;
    };
    auto append = [&](std::vector<char> frame) {
        return [frame](std::vector<char>& b) { b.insert(b.end(), frame.begin(), frame.end()); };
    };
    const struct {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"torn: cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"a byte short", [](std::vector<char>& b) { b.pop_back(); }},
        {"a flipped byte", [](std::vector<char>& b) { b[b.size() / 3] ^= 0x04; }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"a setting it does not keep", append(row("VideoFreezeState", 0, 1))},
        {"a setting of no such name", append(row("Nonsense", 0, 1))},
        {"a byte setting out of range", append(row("ParentalLocksMask", 0, 300))},
        {"a window setting of no window", append(row("Contrast", 7, 1))},
        {"a clock centuries ahead", append(clock(int64_t(1) << 40))},
        {"a wireless network name without its end", append(unnamed())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> damaged = whole;
        c.damage(damaged);
        WriteBytes(Path(), damaged);
        WriteBytes(nvram::BackupName(Path()), damaged);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Restart());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(said), 1u) << said;
        EXPECT_NE(said.find("defaults"), std::string::npos) << said;
        ExpectChanged(false);
    }
    // A damaged file with its backup whole: the backup's settings, and the file mended.
    std::vector<char> damaged = whole;
    damaged[damaged.size() / 3] ^= 0x04;
    WriteBytes(Path(), damaged);
    WriteBytes(nvram::BackupName(Path()), whole);
    EXPECT_FALSE(Restart());
    ExpectChanged(true);
    EXPECT_EQ(ReadBytes(Path()), whole);
}

// A kill during a save stops it at some step: the file holds the old settings or the new ones.
TEST_F(MiddlewareStoreTest, ASaveCutShortLeavesTheOldFileAndIsAnswered) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    ASSERT_EQ(HGL_SetContrast(0, 70), 0);
    const std::vector<char> before = ReadBytes(Path());
    for (nvram::Step step : {nvram::Step::CreateTemp, nvram::Step::Write, nvram::Step::Sync, nvram::Step::Close,
                             nvram::Step::Rename}) {
        static nvram::Step failing;
        failing = step;
        nvram::SetStepHook([](nvram::Step s) { return s == failing ? EIO : 0; });
        EXPECT_EQ(HGL_SetContrast(0, 20), HGL_NOT_KEPT) << int(step);
        nvram::SetStepHook(nullptr);
        EXPECT_EQ(ReadBytes(Path()), before) << int(step);
        struct stat st {};
        EXPECT_NE(::stat(nvram::TempName(Path()).c_str(), &st), 0) << "no temporary file is left";
        ASSERT_EQ(HGL_SetContrast(0, 70), 0);
    }
    EXPECT_TRUE(Restart());
    EXPECT_EQ(sim::hgl::Value("Contrast"), 70);
}

TEST_F(MiddlewareStoreTest, NothingChangedWritesNothing) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    ASSERT_EQ(HGL_SetTreble(60), 0);
    auto inode = [this] {
        struct stat st {};
        EXPECT_EQ(::stat(Path().c_str(), &st), 0);
        return st.st_ino;
    };
    const ino_t first = inode();
    ASSERT_EQ(HGL_SetTreble(60), 0);
    ASSERT_EQ(HGL_SetVideoFreezeState(1), 0);
    EXPECT_EQ(inode(), first);
    ASSERT_EQ(HGL_SetTreble(61), 0);
    EXPECT_NE(inode(), first);
}

TEST_F(MiddlewareStoreTest, FactoryResetClearsWhatIsKept) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    ASSERT_NO_FATAL_FAILURE(Change());
    ASSERT_EQ(HGL_Reset(0), 0);
    ExpectChanged(false);
    EXPECT_TRUE(Restart());
    ExpectChanged(false);
}

// The wireless network joined last is kept with its key, in a store only the set can read and
// no listing shows, and joined again at power-on; a factory reset forgets it.
TEST_F(MiddlewareStoreTest, AJoinedWirelessNetworkIsJoinedAgainAfterARestart) {
    auto world = [] {
        sim::hgl::SetDeviceState(1, 1, 0);
        HGL_WLAN_AP ap{};
        std::snprintf(ap.ssid, sizeof ap.ssid, "HomeNet");
        sim::hgl::SetScanResults({ap});
        sim::hgl::SetAccessPointKey("HomeNet", "homenet1234");
    };
    auto joined = [] {
        int8_t state = -1;
        HGL_WLAN_AP status{};
        EXPECT_EQ(HGL_WLAN_StatusEx(&state, &status), 0);
        return state == 1 ? std::string(status.ssid) : std::string();
    };
    world();
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    HGL_WLAN_JOIN join{};
    std::snprintf(join.ssid, sizeof join.ssid, "HomeNet");
    std::snprintf(join.key, sizeof join.key, "homenet1234");
    join.keyLength = 11, join.security = 4;
    ASSERT_EQ(HGL_WLAN_JoinNetwork(&join), 0);
    ASSERT_EQ(joined(), "HomeNet");

    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(nvram::BackupName(Path()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const std::string& line : sim::hgl::KeptLines())
        EXPECT_EQ(line.find("homenet1234"), std::string::npos) << line;

    sim::Reset();
    world();
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    EXPECT_EQ(joined(), "HomeNet");
    EXPECT_STREQ(sim::hgl::KeptWirelessNetwork().key, "homenet1234");

    // The access point's key changed meanwhile: the kept one no longer joins.
    sim::Reset();
    world();
    sim::hgl::SetAccessPointKey("HomeNet", "changed-key");
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    EXPECT_EQ(joined(), "");

    ASSERT_EQ(HGL_Reset(0), 0);
    EXPECT_EQ(sim::hgl::KeptWirelessNetwork().ssid[0], 0);
}

} // namespace
