// The player base's transport keys and the playback record's texts; the media dialog event's
// class check.
#include "app/MessageDialogs/MediaDialogs.h"
#include "app/Overlay/Player.h"
#include "kit/units/Core/Event.h"
#include "tests/support/runtime_fixture.h"

namespace media_test {
namespace {

class PlayerTest : public runtime_test::RuntimeTest {};

// Hands the key straight to the player, with no root or focus path between. A null result means
// that the player did not take it.
XObject* Key(Overlay::Player* player, uint16_t code, bool down = true) {
    auto* key = JqNew<Core::KeyEvent>();
    key->Initialize(code, down);
    return player->HandleEvent(key);
}

TEST_F(PlayerTest, TrickPlayKeysStepTheSpeedAndWrapToNormal) {
    auto* player = JqNew<Overlay::Player>();
    struct Case {
        uint16_t key;
        std::vector<int32_t> speeds; // after each press from speed 0
    };
    // Keys 55 and 54 step through speeds 1 to 3 in the two directions, 57 and 56 through 4 to 6.
    // The fourth press returns to normal: key 56 gives -4, -5, -6, then 0.
    const Case cases[] = {
        {55, {1, 2, 3, 0}}, {54, {-1, -2, -3, 0}}, {57, {4, 5, 6, 0}}, {56, {-4, -5, -6, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The cases share one player, so speed and state are put back first. Starting from paused
        // proves that the key press itself sets the state to playing.
        player->OnSetSpeed(0);
        player->OnSetState(Overlay::Player::kPaused);
        for (int32_t speed : c.speeds) {
            EXPECT_EQ(Key(player, c.key), player);
            EXPECT_EQ(player->Speed, speed);
            EXPECT_EQ(player->State, Overlay::Player::kPlaying);
        }
    }
}

TEST_F(PlayerTest, KeysChangeStateAndSayWhetherTheyAreTaken) {
    auto* player = JqNew<Overlay::Player>();
    struct Case {
        uint16_t key;
        bool down;
        bool taken;
        uint16_t state;
    };
    // The rows run in order on one player, and the state carries over. Releasing key 50 is not
    // taken and leaves the 7 that the row before it reached.
    const Case cases[] = {
        {50, true, true, 1},  {51, true, true, 2},   {53, true, true, 7},  {50, true, true, 1},
        {2, true, true, 7},   {50, false, false, 7}, {4, true, true, 7},   {80, true, false, 7},
        {41, true, false, 7}, {104, true, false, 7}, {103, true, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The state is set by hand here, so the expected 7 does not depend on the earlier rows.
        if (c.key == 80)
            player->OnSetState(Overlay::Player::kPlaying);
        EXPECT_EQ(Key(player, c.key, c.down) != nullptr, c.taken);
        EXPECT_EQ(player->State, c.state);
    }
}

TEST_F(PlayerTest, TimesAndProgress) {
    struct Case {
        uint32_t seconds;
        const char* text;
    };
    // Hours do not wrap at a day and may take three digits: 360000 / 3600 is 100. 3725 seconds are
    // 1 hour, 2 minutes and 5 seconds.
    for (const Case& c :
         {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3725, "01:02:05"}, Case{360000, "100:00:00"}})
        EXPECT_EQ(runtime_test::Text(Overlay::FormatTime(c.seconds)),
                  std::u16string(c.text, c.text + std::char_traits<char>::length(c.text)));
    auto* info = JqNew<Overlay::PlaybackInfo>();
    EXPECT_EQ(info->Info.RepeatMode, 1);
    struct Progress {
        uint32_t elapsed, total, percent;
    };
    // The percentage is cut, not rounded: 119 of 120 gives 99. A finished title gives 0 rather
    // than 100, and a total of 0 also gives 0. The last pair checks that multiplying by 100 does
    // not overflow 32 bits.
    for (const Progress& p : {Progress{30, 120, 25}, Progress{119, 120, 99}, Progress{120, 120, 0},
                              Progress{5, 0, 0}, Progress{4000000000u, 4200000000u, 95}}) {
        info->Info.ElapsedTime = p.elapsed;
        info->Info.TotalTime = p.total;
        EXPECT_EQ(info->GetProgress(), p.percent) << p.elapsed << "/" << p.total;
    }
    EXPECT_NE(TakeOutput().find("ChapterTime Invalid!"), std::string::npos);
}

TEST_F(PlayerTest, TheMediaDialogEventNamesOnlyMediaDialogs) {
    using namespace MessageDialogs;
    for (const XClass* cls : {&MediaErrorDialog::JqClass, &MediaInvalidFileFormatDialog::JqClass,
                              &MediaNotSuppAudioCodecDialog::JqClass, &MediaNotSuppAudioSampDialog::JqClass,
                              &MediaNotSuppAudioBitRateDialog::JqClass}) {
        // The code, sub-code and first string must come back as they were given, and the second
        // string, never set here, stays null.
        auto* e = JqNew<MediaEvent>();
        e->Initialize(cls, 3, 4, JqNewStringAnsi("file.mp3"));
        EXPECT_EQ(e->OnGetType(), cls);
        EXPECT_EQ(e->OnGetCode(), 3);
        EXPECT_EQ(e->OnGetSubCode(), 4);
        EXPECT_EQ(runtime_test::Text(e->OnGetString0()), u"file.mp3");
        EXPECT_EQ(e->OnGetString1(), nullptr);
    }
    auto* e = JqNew<MediaEvent>();
    // A form class outside the media dialogs halts just as a null class does.
    EXPECT_PANIC(e->Initialize(&Forms::Form::JqClass, 0, 0, nullptr), "Invalid dialog type");
    EXPECT_PANIC(e->Initialize(nullptr, 0, 0, nullptr), "Invalid dialog type");
}

} // namespace
} // namespace media_test
