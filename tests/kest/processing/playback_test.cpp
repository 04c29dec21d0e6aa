// Host sounds: clips from the host tables played on the host playback, one per request.
#include <vector>

#include "platform/nexus/nexus_audio_playback.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_audio_playback.h"
#include "tests/kest/kest_fixture.h"
#include "tests/kest/processing/processing_fixture.h"

namespace {

using processing_test::CallCount;
using processing_test::WaitUntil;

// Requests host sounds through AAL actions and checks what reached the simulated host playback:
// start settings, number of commits and committed bytes. The clips are built here and handed over
// by the table function defined here. A request returns before its sound has played, so the tests
// wait on recorded driver calls or property reads before they look at results. Fixture setup has
// to initialise the library and set the enable before a clip can play.
constexpr AAL_ACTION kPlay = 0x20000001;
constexpr AAL_ACTION kSetEnable = 0x20000006;
constexpr AAL_ACTION kLeftVolume = 0x20000002;
constexpr AAL_ACTION kGetSettings = 0x20000004;

// Builds a 48-byte header followed by the given number of sample bytes. The header carries the
// channel count at byte 22, the rate in little-endian order from byte 24 and the bit depth at byte
// 34. For 48000 (0xBB80) the rate bytes are 80 BB 00 00.
std::vector<uint8_t> Clip(uint32_t rate, uint32_t samples) {
    std::vector<uint8_t> wav(48 + samples, 0);
    wav[22] = 2;
    for (int i = 0; i < 4; ++i)
        wav[24 + i] = static_cast<uint8_t>(rate >> (8 * i));
    wav[34] = 16;
    // Values run from 1 to 200 and repeat, so a sample byte is never zero and can't be mistaken
    // for padding.
    for (uint32_t i = 0; i < samples; ++i)
        wav[48 + i] = static_cast<uint8_t>(1 + i % 200);
    return wav;
}

// The host tables: table 0 entry 1 a short sound, 2 a long one, 3 no samples at all.
const std::vector<uint8_t> kShort = Clip(48000, 1000);
// 10000 sample bytes take three 4096-byte buffers: 4096 + 4096 + 1808.
const std::vector<uint8_t> kLong = Clip(32000, 10000);
const std::vector<uint8_t> kHeaderOnly = Clip(44100, 0);

} // namespace

// Entries point into the static vectors above, so the data stays valid for the whole run. Entry 0
// is left as the caller passed it, and so is every entry of a table other than 0, yet the result
// is still 0.
extern "C" int RUQ_GetHostAudioTable(int32_t table, RUQ_HOST_AUDIO_ENTRY* entries) {
    if (table != 0)
        return 0;
    entries[1] = {kShort.data(), static_cast<uint32_t>(kShort.size())};
    entries[2] = {kLong.data(), static_cast<uint32_t>(kLong.size())};
    entries[3] = {kHeaderOnly.data(), static_cast<uint32_t>(kHeaderOnly.size())};
    return 0;
}

namespace {

class PlaybackTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), 0);
        ASSERT_NE(hPlaybackHost, nullptr);
        // Without this, requests are dropped, as the test that clears the enable shows.
        ASSERT_EQ(aal::Action(kSetEnable, 1), 0);
    }
    NEXUS_AudioPlaybackHandle Host() const { return static_cast<NEXUS_AudioPlaybackHandle>(hPlaybackHost); }
    // Requests the sound and waits until it has played to its end.
    void PlayAndWait(uint32_t index, size_t stopsBefore) {
        // stopsBefore is the number of Stop calls already recorded. The wait ends when the count
        // passes it, so 0 waits for the first clip of a test.
        ASSERT_EQ(aal::Action(kPlay, 0, index), 0);
        ASSERT_TRUE(WaitUntil([&] { return CallCount("NEXUS_AudioPlayback_Stop") > stopsBefore; }));
    }
};

TEST_F(PlaybackTest, AClipThatFitsOneBufferIsCommittedOnceZeroPadded) {
    PlayAndWait(1, 0);
    const NEXUS_AudioPlaybackStartSettings start = sim::nexus::AudioPlaybackStartSettings(Host());
    EXPECT_EQ(start.sampleRate, 48000u);
    EXPECT_TRUE(start.stereo);
    EXPECT_EQ(start.bitsPerSample, 16u);
    EXPECT_EQ(sim::nexus::AudioPlaybackCommits(Host()), 1);
    const std::vector<uint8_t> played = sim::nexus::AudioPlaybackCommitted(Host());
    ASSERT_EQ(played.size(), 4096u);
    EXPECT_EQ(std::vector<uint8_t>(played.begin(), played.begin() + 1000),
              std::vector<uint8_t>(kShort.begin() + 48, kShort.end()));
    // 1000 sample bytes leave 4096 - 1000 = 3096 bytes of the buffer, which must be zero.
    EXPECT_EQ(std::vector<uint8_t>(played.begin() + 1000, played.end()), std::vector<uint8_t>(3096, 0));
}

TEST_F(PlaybackTest, ALongClipIsFedBufferByBuffer) {
    PlayAndWait(2, 0);
    EXPECT_EQ(sim::nexus::AudioPlaybackStartSettings(Host()).sampleRate, 32000u);
    EXPECT_EQ(sim::nexus::AudioPlaybackCommits(Host()), 3);
    const std::vector<uint8_t> played = sim::nexus::AudioPlaybackCommitted(Host());
    EXPECT_EQ(std::vector<uint8_t>(played.begin(), played.begin() + 10000),
              std::vector<uint8_t>(kLong.begin() + 48, kLong.end()));
}

TEST_F(PlaybackTest, RequestsOutOfTheTablesOrWithoutSamplesAreDropped) {
    // Entry 3 holds a header without samples, and entry 0 is not filled by the table function. A
    // dropped request still returns 0.
    for (uintptr_t index : {uintptr_t{64}, uintptr_t{3}, uintptr_t{0}})
        ASSERT_EQ(aal::Action(kPlay, 0, index), 0);
    ASSERT_EQ(aal::Action(kPlay, 3, 1), 0); // no table 3
    PlayAndWait(1, 0);
    // One Start after five requests, at the short clip's rate, shows that the four before it
    // started nothing.
    EXPECT_EQ(CallCount("NEXUS_AudioPlayback_Start"), 1u);
    EXPECT_EQ(sim::nexus::AudioPlaybackStartSettings(Host()).sampleRate, 48000u);
}

TEST_F(PlaybackTest, PropertyFortyFiveOfTheMainPathRefusesSounds) {
    ASSERT_EQ(TUZK_SetPathProperty(Path(KEST_MAIN_PATH), kAudioPlaybackBlockProperty, 1), 0);
    // Taken before the request, so that a higher count later proves the property was read on
    // behalf of this request.
    const uint64_t reads = sim::tuzk::PropertyReads(kAudioPlaybackBlockProperty);
    ASSERT_EQ(aal::Action(kPlay, 0, 2), 0);
    // The property may be cleared only after it has been read; cleared earlier, the long clip
    // could find it at 0 and play.
    ASSERT_TRUE(WaitUntil([&] { return sim::tuzk::PropertyReads(kAudioPlaybackBlockProperty) > reads; }));
    ASSERT_EQ(TUZK_SetPathProperty(Path(KEST_MAIN_PATH), kAudioPlaybackBlockProperty, 0), 0);
    PlayAndWait(1, 0);
    EXPECT_EQ(CallCount("NEXUS_AudioPlayback_Start"), 1u);
    EXPECT_EQ(sim::nexus::AudioPlaybackStartSettings(Host()).sampleRate, 48000u);
}

TEST_F(PlaybackTest, ClearingTheEnableEndsARunningClipAndTerminateJoinsTheThread) {
    sim::nexus::SetAudioPlaybackHeld(true); // nothing plays: the clip waits for room
    ASSERT_EQ(aal::Action(kPlay, 0, 2), 0);
    ASSERT_TRUE(WaitUntil([] { return CallCount("NEXUS_AudioPlayback_WriteComplete") > 0; }));
    ASSERT_EQ(aal::Action(kSetEnable, 0), 0);
    ASSERT_TRUE(WaitUntil([] { return CallCount("NEXUS_AudioPlayback_Stop") > 0; }));
    // The whole clip needs three commits, so fewer show that it was cut off.
    EXPECT_LT(sim::nexus::AudioPlaybackCommits(Host()), 3);
    // A request while disabled is dropped; then the library stops with the thread waiting.
    ASSERT_EQ(aal::Action(kPlay, 0, 1), 0);
    EXPECT_EQ(KEST_Terminate(), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioPlayback_Start"), 1u);
}

TEST_F(PlaybackTest, SettingsGoToBothPlaybacks) {
    ASSERT_EQ(aal::Action(kLeftVolume, -300), 0);
    uint32_t mute = 9, left = 0, right = 9;
    ASSERT_EQ(aal::Action(kGetSettings, &mute, &left, &right), 0);
    // The level comes back through an unsigned word, so it is cast to get -300 again.
    EXPECT_EQ(static_cast<int32_t>(left), -300);
    NEXUS_AudioPlaybackSettings host;
    NEXUS_AudioPlayback_GetSettings(Host(), &host);
    EXPECT_EQ(host.leftVolume, -300);
    sim::Fail("NEXUS_AudioPlayback_SetSettings", 1, 9);
    EXPECT_EQ(aal::Action(kLeftVolume, -100), KEST_ERR_UNSUPPORTED);
}

} // namespace
