// The sound the set's loudspeakers take: read from a play position on, in any format the
// library plays, with the set's volume, its cap and mute applied; a file without sound reads
// as none.
#include "platform/kvo/media_sound.h"
#include "platform/kvo/media_write.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using namespace kvo::media;

// The loudest sample of frames [from, to).
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from * 2; i < std::min(to * 2, s.size()); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

constexpr size_t kFramesPerMs = kSoundRate / 1000;

TEST(MediaSoundTest, ReadsFromThePlayPositionOn) {
    testing_support::TempDir dir;
    const std::string path = dir.file("tone.wav");
    std::ofstream(path, std::ios::binary) << testing_support::ToneWav(3, 1000, 2000);
    SoundReader reader;
    const struct {
        uint32_t atMs;
        uint32_t toneFromMs, toneToMs; // of the next second read, relative to atMs
    } cases[] = {{0, 1000, 1000}, {500, 500, 1000}, {1000, 0, 1000}, {1700, 0, 300}, {2500, 1000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atMs);
        ASSERT_TRUE(reader.Open(path, c.atMs));
        EXPECT_EQ(reader.PositionMs(), c.atMs);
        std::vector<int16_t> s(kSoundRate * 2);
        const size_t got = reader.Read(s.data(), kSoundRate);
        EXPECT_EQ(got, std::min<size_t>(kSoundRate, (3000 - c.atMs) * kFramesPerMs));
        EXPECT_EQ(reader.PositionMs(), c.atMs + got / kFramesPerMs);
        // A few ms either side of an edge are the resampler's.
        const size_t from = c.toneFromMs * kFramesPerMs, to = c.toneToMs * kFramesPerMs, edge = 5 * kFramesPerMs;
        if (from > edge) {
            EXPECT_LT(Peak(s, 0, from - edge), 200);
        }
        if (to > from + 2 * edge) {
            EXPECT_GT(Peak(s, from + edge, to - edge), 15000);
        }
        if (to + edge < got) {
            EXPECT_LT(Peak(s, to + edge, got), 200);
        }
    }
    // Read on to the end: then nothing more.
    ASSERT_TRUE(reader.Open(path, 2900));
    std::vector<int16_t> s(kSoundRate * 2);
    EXPECT_EQ(reader.Read(s.data(), kSoundRate), 100 * kFramesPerMs);
    EXPECT_EQ(reader.Read(s.data(), kSoundRate), 0u);
}

TEST(MediaSoundTest, CompressedSongsReadFromAPositionAndFilesWithoutSoundDoNot) {
    testing_support::TempDir dir;
    for (const char* ext : {".mp3", ".flac", ".m4a"}) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file(std::string("song") + ext);
        ASSERT_TRUE(WriteSong(path, 3.0, {}));
        SoundReader reader;
        ASSERT_TRUE(reader.Open(path, 1500));
        std::vector<int16_t> s(100 * kFramesPerMs * 2);
        EXPECT_EQ(reader.Read(s.data(), 100 * kFramesPerMs), 100 * kFramesPerMs);
        EXPECT_GT(Peak(s, 0, 100 * kFramesPerMs), 1000) << "the tone plays at 1.5 s";
        // A coder's own delay puts the position a few ms off.
        EXPECT_NEAR(double(reader.PositionMs()), 1600.0, 40.0);
    }
    const struct {
        const char* name;
        std::string bytes;
    } silent[] = {
        {"random.mp3", std::string(4096, '\x5a')},
        {"empty.wav", ""},
        {"header.wav", testing_support::ToneWav(1, 0, 1000).substr(0, 30)},
        {"picture.mp3", testing_support::PngBytes(16, 16)},
        {"pictures only.avi", testing_support::MovieBytes(2)},
        {"one hertz.wav", WavBytes(std::vector<int16_t>(100, 1000), 1)}, // a header no sound has
    };
    for (const auto& f : silent) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.file(f.name);
        std::ofstream(path, std::ios::binary) << f.bytes;
        SoundReader reader;
        std::vector<int16_t> s(480 * 2);
        if (reader.Open(path, 0)) { // a header the demuxer takes: it yields no sound
            EXPECT_EQ(reader.Read(s.data(), 480), 0u);
        }
        EXPECT_EQ(reader.Read(s.data(), 480), 0u);
    }
}

TEST(MediaSoundTest, VolumeItsCapAndMuteScaleTheSamples) {
    const struct {
        int volume, cap;
        bool muted;
        int16_t from, to;
    } cases[] = {
        {100, -1, false, 20000, 20000}, {50, -1, false, 20000, 5000}, {10, -1, false, -20000, -200},
        {100, 30, false, 20000, 1800},  {20, 80, false, 20000, 800},  {100, 0, false, 20000, 0},
        {0, -1, false, 20000, 0},       {100, -1, true, 20000, 0},    {150, -1, false, -32768, -32768},
        {-5, -1, false, 20000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " " << c.cap << " " << c.muted);
        int16_t s[4] = {c.from, c.from, 0, c.from};
        ApplyVolume(s, 4, c.volume, c.cap, c.muted);
        EXPECT_EQ(s[0], c.to);
        EXPECT_EQ(s[2], 0);
        EXPECT_EQ(s[3], c.to);
    }
}

} // namespace
