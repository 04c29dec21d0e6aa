// The music and movie players over the simulated USB stick: playback of the chosen file with its
// banner, the ways out, the transport keys (seek while paused, previous), the "Unsupported File"
// bar and its skip, the animation count, the wandering logo, and the renderer-fed screens.
#include "tests/app/MediaPlayers/players_fixture.h"

#include "app/Resources/Bitmaps.h"

namespace players_test {
namespace {

using MediaPlayer::MovieFullScreenPlay;
using MediaPlayer::MovieFullScreenPlayDMR;
using MediaPlayer::MusicFullScreenPlay;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class PlayersScreensTest : public PlayersTest {
public:
    void Songs() {
        File("stick/Music/a.wav", Wav(20));
        File("stick/Music/b.wav", Wav(20));
        File("stick/Music/c.wav", Wav(20));
    }
    template <class T> T* Find() const {
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == &T::JqClass)
                return static_cast<T*>(v);
        return nullptr;
    }
};

TEST_F(PlayersScreensTest, MusicPlaysTheChosenSongWithItsBannerAndReturnsToTheListAtTheEnd) {
    Songs();
    Browse("Music", 1);
    const int32_t before = W()->AnimationCount;
    auto* player = Play<MusicFullScreenPlay>(Row("c.wav"));
    ASSERT_TRUE(IsOpen(player));
    EXPECT_TRUE(player->IsFocused());
    EXPECT_EQ(W()->GetCurrentSource(0), W()->GetExtSourceId());
    EXPECT_TRUE(EndsWith(sim::kvo::PlayingUri(), "/Music/c.wav"));
    EXPECT_EQ(W()->AnimationCount, before + 2);
    MediaPlayer::MovieMusicFullViewBanner* banner = player->OnGetBanner();
    ASSERT_TRUE(IsOpen(banner));
    EXPECT_EQ(Ansi(banner->TitleText()->OnGetString()), "Title: c.wav");
    EXPECT_EQ(Ansi(banner->CounterText()->OnGetString()), "3/3");
    EXPECT_EQ(banner->NavStatus, 1);
    sim::kvo::Advance(5000);
    Run(0);
    EXPECT_EQ(Ansi(banner->ElapsedText()->OnGetString()), "00:00:05");
    EXPECT_EQ(Ansi(banner->TotalText()->OnGetString()), "00:00:20");
    EXPECT_EQ(banner->ProgressBar()->OnGetValue(), 25);
    // The last song ends: the library stops and the player leaves to the list.
    sim::kvo::Advance(15000);
    Run(0);
    EXPECT_FALSE(IsOpen(player));
    EXPECT_FALSE(IsOpen(banner));
    auto* list = Find<MediaPlayer::MusicListView>();
    ASSERT_NE(list, nullptr);
    list->Close();
    EXPECT_EQ(W()->AnimationCount, before);
    EXPECT_FALSE(W()->OnGetIsInDmrPlay());
}

TEST_F(PlayersScreensTest, ExitPaths) {
    File("usb1/Movies/a.avi", testing_support::MovieBytes(3));
    File("usb2/Movies/b.avi", testing_support::MovieBytes(3));
    Start();
    ASSERT_EQ(m_->GetMediumCount(), 2);
    struct Case {
        const char* what;
        void (*act)(PlayersScreensTest&);
        bool closes, stopped, browser, sourceBack;
        int32_t bar;
    };
    // The playing stick goes last: it does not come back.
    const Case cases[] = {
        {"exit", [](PlayersScreensTest& t) { t.Press(41); }, true, true, true, false, -1},
        {"stop key", [](PlayersScreensTest& t) { t.Press(53); }, true, true, true, false, -1},
        {"back", [](PlayersScreensTest& t) { t.Press(45); }, true, true, false, true, -1},
        {"leave media", [](PlayersScreensTest& t) { t.Press(2); }, true, true, false, true, -1},
        {"standby",
         [](PlayersScreensTest& t) {
             t.root_->DispatchEvent(JqNew<Events::HGL_EVENT_STANDBY>());
             t.Run(0);
         },
         true, true, false, false, -1},
        {"other stick removed",
         [](PlayersScreensTest& t) {
             sim::kvo::RemoveMedium("usb2");
             t.Run(0);
         },
         false, false, false, false, -1},
        {"stick removed",
         [](PlayersScreensTest& t) {
             sim::kvo::RemoveMedium("usb1");
             t.Run(0);
         },
         true, true, false, true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W()->SetSource(0, 0);
        const int32_t tv = W()->GetCurrentSource(0);
        ASSERT_NE(tv, W()->GetExtSourceId());
        Browse("Movies", 3);
        const int stops = Commands(5);
        auto* player = Play<MovieFullScreenPlay>(Row("a.avi"));
        ASSERT_TRUE(IsOpen(player));
        c.act(*this);
        EXPECT_EQ(!IsOpen(player), c.closes);
        EXPECT_EQ(Commands(5) > stops, c.stopped);
        EXPECT_EQ(Find<MediaPlayer::MovieListView>() != nullptr, c.browser);
        EXPECT_EQ(W()->GetCurrentSource(0), c.sourceBack ? tv : W()->GetExtSourceId());
        EXPECT_EQ(BarType(), c.bar);
        MainApp::TheWidgetManager()->CloseLayers(-1);
        if (IsOpen(player))
            player->Close();
        Run(0);
    }
}

TEST_F(PlayersScreensTest, UnsupportedMovieShowsTheBarAndIsSkippedUnlessItRepeats) {
    File("stick/Movies/a.avi", "");
    File("stick/Movies/b.avi", testing_support::MovieBytes(3));
    struct Case {
        int32_t repeatSetting;
        bool skipped;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.repeatSetting);
        W()->OnSetMovie_Repeat(c.repeatSetting);
        Browse("Movies", 3);
        auto* player = Play<MovieFullScreenPlay>(Row("a.avi"));
        EXPECT_EQ(player->PlaybackWarnBar(), nullptr);
        Run(499);
        EXPECT_EQ(player->PlaybackWarnBar(), nullptr);
        Run(1);
        ASSERT_NE(player->PlaybackWarnBar(), nullptr);
        EXPECT_TRUE(IsOpen(player->PlaybackWarnBar()));
        EXPECT_EQ(Ansi(player->PlaybackWarnBar()->OnGetMessageInfo()), "Unsupported File");
        Run(2000);
        EXPECT_EQ(player->PlaybackWarnBar() == nullptr, c.skipped);
        EXPECT_EQ(EndsWith(sim::kvo::PlayingUri(), "/Movies/b.avi"), c.skipped);
        player->Close();
        Run(0);
    }
}

TEST_F(PlayersScreensTest, PauseFastForwardAndRewindActOnThePlayPosition) {
    File("stick/Movies/a.avi", testing_support::MovieBytes(30));
    Browse("Movies", 3);
    Play<MovieFullScreenPlay>(Row("a.avi"));
    auto where = [] {
        KvoPlaybackInfo info{};
        KvoGuiPlaybackGetInfo(globalKvo, &info);
        return std::vector<uint32_t>{info.NavStatus, info.PlayRate, info.ElapsedTime};
    };
    const struct {
        int32_t key; // 0: none, the clock only
        uint32_t ms;
        std::vector<uint32_t> then; // status, rate, elapsed s
    } steps[] = {
        {0, 2000, {1, 1, 2}},   {59, 1000, {3, 2, 4}}, {59, 1000, {3, 4, 8}}, {50, 1000, {1, 1, 9}},
        {51, 5000, {2, 1, 9}},  {50, 1000, {1, 1, 10}}, {58, 1000, {4, 2, 8}}, {0, 5000, {1, 1, 0}},
        {0, 1500, {1, 1, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        if (step.key)
            Press(step.key);
        sim::kvo::Advance(step.ms);
        Run(0);
        EXPECT_EQ(where(), step.then);
    }
}

// The loudspeakers take the playing song at its play position, at the volume, its cap and mute,
// and nothing while it is paused or after it ends.
TEST_F(PlayersScreensTest, TheLoudspeakersPlayTheSongAtItsPositionAndVolume) {
    File("stick/Music/tone.wav", testing_support::ToneWav(4, 2000, 3000));
    Browse("Music", 1);
    Play<MusicFullScreenPlay>(Row("tone.wav"));
    auto peak = [](int volume, bool muted) {
        std::vector<int16_t> s(4800 * 2); // 100 ms
        sim::kvo::SoundAt(s.data(), 4800, volume, muted);
        int p = 0;
        for (int16_t v : s)
            p = std::max(p, std::abs(int(v)));
        return p;
    };
    const struct {
        int32_t key;   // 0: none
        uint32_t atMs; // the clock moved to
        int volume;
        bool muted;
        int cap; // the renderer's cap (100: none)
        int low, high; // the loudest sample heard
    } steps[] = {
        {0, 500, 100, false, 100, 0, 200},      // before the tone
        {0, 2200, 100, false, 100, 15000, 26000}, // in it: a jump of the clock is followed
        {0, 2400, 50, false, 100, 3700, 6600},  {0, 2500, 100, true, 100, 0, 0},
        {0, 2600, 100, false, 30, 1300, 2400}, {51, 2700, 100, false, 100, 0, 0}, // paused
        {50, 2800, 100, false, 100, 15000, 26000}, {0, 3500, 100, false, 100, 0, 200},
        {0, 5000, 100, false, 100, 0, 0}, // the end: nothing plays
    };
    uint32_t now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        KvoDmrSetMaxVolume(globalKvo, step.cap);
        if (step.key)
            Press(step.key);
        sim::kvo::Advance(step.atMs - now);
        now = step.atMs;
        Run(0);
        const int p = peak(step.volume, step.muted);
        EXPECT_GE(p, step.low);
        EXPECT_LT(p, std::max(step.high, 1));
    }
}

TEST_F(PlayersScreensTest, SeekWhilePausedFollowsTheLastPress) {
    File("stick/Movies/a.avi", testing_support::MovieBytes(30));
    Browse("Movies", 3);
    auto* player = Play<MovieFullScreenPlay>(Row("a.avi"));
    sim::kvo::Advance(10000);
    Run(0);
    Press(51);
    MediaPlayer::MovieMusicFullViewBanner* banner = player->OnGetBanner();
    ASSERT_EQ(banner->NavStatus, 2);
    EXPECT_EQ(banner->Info()->Info.ElapsedTime, 10u);
    Press(6);
    Run(150);
    Press(6);
    EXPECT_EQ(player->SeekTime, 8u);
    EXPECT_EQ(Ansi(banner->ElapsedText()->OnGetString()), "00:00:08");
    const int seeks = Commands(38);
    Run(399);
    EXPECT_EQ(Commands(38), seeks);
    Run(1);
    ASSERT_EQ(Commands(38), seeks + 1);
    EXPECT_EQ(sim::kvo::Commands().back().b, 8);
    EXPECT_EQ(player->SeekStep, 1u);
    // Right two seconds before the end: one before, the end itself, then no further.
    banner->Info()->Info.ElapsedTime = 28;
    for (uint32_t want : {29u, 30u, 30u}) {
        Press(7);
        EXPECT_EQ(player->SeekTime, want);
    }
    // Left at the start leaves the target but a seek still follows.
    Run(400);
    banner->Info()->Info.ElapsedTime = 0;
    player->SeekTime = 5;
    const int before = Commands(38);
    Press(6);
    EXPECT_EQ(player->SeekTime, 5u);
    Run(400);
    EXPECT_EQ(Commands(38), before + 1);
}

TEST_F(PlayersScreensTest, PreviousRestartsWithinTwoSecondsItSteps) {
    Songs();
    Browse("Music", 1);
    auto* player = Play<MusicFullScreenPlay>(Row("b.wav"));
    auto restarts = [] {
        int n = 0;
        for (const auto& c : sim::kvo::Commands())
            n += c.command == 38 && c.a == 2 && c.b == 0;
        return n;
    };
    Press(39);
    EXPECT_EQ(restarts(), 1);
    Run(1000);
    Press(39);
    EXPECT_EQ(Commands(23), 1);
    EXPECT_TRUE(EndsWith(sim::kvo::PlayingUri(), "/Music/a.wav"));
    for (int i = 0; i < 2; ++i) {
        Run(3000);
        Press(39);
    }
    EXPECT_EQ(restarts(), 3);
    EXPECT_EQ(Commands(23), 1);
    player->Close();
    // With repeat one the item restarts every time.
    W()->OnSetMusic_Repeat(2);
    Browse("Music", 1);
    player = Play<MusicFullScreenPlay>(Row("b.wav"));
    const int r = restarts();
    Press(39);
    Press(39);
    EXPECT_EQ(restarts(), r + 2);
    EXPECT_EQ(Commands(23), 1);
}

TEST_F(PlayersScreensTest, ASecondCloseLeavesOtherAnimationHoldersAlone) {
    Songs();
    Browse("Music", 1);
    W()->StartAnimation(); // another holder
    const int32_t before = W()->AnimationCount;
    auto* player = Play<MusicFullScreenPlay>(Row("a.wav"));
    EXPECT_EQ(W()->AnimationCount, before + 2);
    player->Close();
    player->Close();
    Press(41);
    EXPECT_EQ(W()->AnimationCount, before);
    W()->StopAnimation();
}

TEST_F(PlayersScreensTest, TheLogoWandersWithinTheScreen) {
    Songs();
    Browse("Music", 1);
    auto* player = Play<MusicFullScreenPlay>(Row("a.wav"));
    Views::Image* logo = player->Logo();
    logo->OnSetAutoSize(false);
    logo->OnSetBounds(JqNewRect(110, 100, 278, 159));
    for (int i = 0; i < 200; ++i) {
        player->MoveSlot0(nullptr);
        const XRect b = logo->OnGetBounds();
        ASSERT_GE(b.X1, 0);
        ASSERT_GE(b.Y1, 0);
        ASSERT_LE(b.X2, 960);
        ASSERT_LE(b.Y2, 540);
        if (player->LogoFadingOut) {
            ASSERT_EQ(logo->OnGetOpacity(), 255); // a fade-in ended
        }
    }
    // A logo as large as the screen stays at its corner.
    logo->OnSetBounds(JqNewRect(0, 0, 960, 540));
    player->LogoFadingOut = true;
    player->MoveSlot0(nullptr);
    EXPECT_EQ(logo->OnGetBounds(), JqNewRect(0, 0, 960, 540));
    // The fade-in now running ends on the clock (32 frames 50 ms apart) fully opaque.
    EXPECT_FALSE(player->LogoFadingOut);
    Run(1700);
    EXPECT_TRUE(player->LogoFadingOut);
    EXPECT_EQ(logo->OnGetOpacity(), 255);
}

// A picture taken once the logo has jumped and fades in (its first frame clear) still shows it
// whole at its first place; let go, the logo is back where it was and fades on.
TEST_F(PlayersScreensTest, AHeldPictureShowsTheLogoWholeAtItsFirstPlace) {
    Songs();
    Browse("Music", 1);
    auto* player = Play<MusicFullScreenPlay>(Row("a.wav"));
    Views::Image* logo = player->Logo();
    const XRect home = logo->OnGetBounds();
    Run(1700); // the first fade-out has ended
    ASSERT_FALSE(player->LogoFadingOut);
    const XRect away = logo->OnGetBounds();
    const int32_t opacity = logo->OnGetOpacity();
    ASSERT_LT(opacity, 255);
    Effects::HoldLooping(true);
    EXPECT_EQ(logo->OnGetBounds(), home);
    EXPECT_EQ(logo->OnGetOpacity(), 255);
    Effects::HoldLooping(false);
    EXPECT_EQ(logo->OnGetBounds(), away);
    EXPECT_EQ(logo->OnGetOpacity(), opacity);
    EXPECT_TRUE(player->FadeIn()->OnGetEnabled());
}

TEST_F(PlayersScreensTest, RendererMovieHandsOverToThePhotoScreenAndLeavesAfterAStop) {
    Start();
    auto* movie = JqCast<MovieFullScreenPlayDMR>(
        n_->ChangeState(SubSystem::NewState(&MovieFullScreenPlayDMR::JqClass)));
    Run(0);
    ASSERT_TRUE(IsOpen(movie));
    EXPECT_TRUE(W()->OnGetIsInDmrPlay());
    ASSERT_NE(movie->DmrStartBar(), nullptr);
    EXPECT_EQ(Ansi(movie->DmrStartBar()->OnGetMessageInfo()),
              "Media playback from a remote server is starting.");
    EXPECT_FALSE(movie->OnGetBanner()->OnGetVisible());
    auto dmr = [&](uint16_t kind, uint16_t state) {
        auto* e = JqNew<Events::DMRStatusEvent>();
        e->Code1 = kind;
        e->Code2 = state;
        root_->Broadcast(e);
        Run(0);
    };
    dmr(11, 3); // the renderer plays a video: nothing changes
    EXPECT_TRUE(IsOpen(movie));
    dmr(10, 3); // now a picture
    EXPECT_FALSE(IsOpen(movie));
    auto* photo = Find<MediaPlayer::PhotoSingleViewDMR>();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(W()->OnGetIsInDmrPlay());
    // A stop request: the screen leaves 3 s later unless the renderer plays again.
    dmr(10, 4);
    Run(2999);
    EXPECT_TRUE(IsOpen(photo));
    Run(1);
    EXPECT_FALSE(IsOpen(photo));
    EXPECT_FALSE(W()->OnGetIsInDmrPlay());
}

} // namespace
} // namespace players_test
