// The browsers' shared frame and exits: size, path and removal texts, the volume keys clamped at
// both ends, mute, and leaving the media player from a browser opened on a USB stick.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {

// The plain TEST cases call the text helpers directly, with no set running, while the BrowserTest
// cases work on a powered-on set. PlainBrowser adds next to nothing to MediaPlayerTemplate, so the
// behaviour seen through it is the template's own. Those cases start with OpenBrowser, then act by
// remote key or simulator call from the test thread and look at the outcome inside set.WithGui.
constexpr int32_t kBrowseWin = WinIDs::WIN_ID_PhotoMultiView;

// A photo browser without a list of its own.
class PlainBrowser : public MediaPlayer::MediaPlayerTemplate {
    JQ_CLASS(PlainBrowser, MediaPlayer::MediaPlayerTemplate)
public:
    PlainBrowser(XObject* owner, intptr_t arg) : MediaPlayerTemplate(owner, arg) {
        // The tests find the browser by this window ID: Gone(kBrowseWin) is how they learn that it
        // has closed.
        OnSetWinID(kBrowseWin);
        MediaFilter = MediaPlayer::kPhotoFilter;
    }
    // Counts the template's requests instead of filling a list, so a test can tell that the
    // template asked for one.
    void UpdateMediaList() override { ++listUpdates; }
    int listUpdates = 0;
};

} // namespace media_player_test

// The namespace is closed around this line because the macro stands at global scope and takes the
// qualified name.
JQ_CLASS_TABLE(media_player_test::PlainBrowser, "media_player_test::PlainBrowser")

namespace media_player_test {
namespace {

// Narrows each character to one byte, so it suits ASCII texts only; the French and Spanish cases
// below go through JqStringToUtf8 instead.
std::string Str(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

TEST(BrowserTexts, FileSizeByUnitWithGroupedDigits) {
    // The top two bits of the word choose the unit (0 Byte, 1 KB, 2 MB) and the rest is the
    // number, printed without rescaling: (1 << 30) | 1245 reads 1,245KB, and 1048575 with unit 0
    // stays in bytes. The word -1 gives an empty text.
    const struct {
        int32_t word;
        const char* text;
    } cases[] = {
        {0, "File Size: 0Byte"},
        {999, "File Size: 999Byte"},
        {1000, "File Size: 1,000Byte"},
        {1048575, "File Size: 1,048,575Byte"},
        {int32_t((1u << 30) | 1245u), "File Size: 1,245KB"},
        {int32_t((2u << 30) | 3u), "File Size: 3MB"},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(MediaPlayer::FileSizeText(c.word)), c.text) << c.word;
    // In French and Spanish the digits are grouped as those languages group them, never as a
    // decimal mark would be read.
    const struct {
        int language;
        int32_t word;
        const char* text;
    } translated[] = {
        {1, 1048575, "Taille du fichier: 1\u00A0048\u00A0575 octets"},
        {1, int32_t((1u << 30) | 1245u), "Taille du fichier: 1\u00A0245 Ko"},
        {2, 1048575, "Tamaño del archivo: 1.048.575 bytes"},
        {2, int32_t((2u << 30) | 3u), "Tamaño del archivo: 3 MB"},
    };
    for (const auto& c : translated) {
        JqSetLanguage(c.language);
        EXPECT_EQ(JqStringToUtf8(MediaPlayer::FileSizeText(c.word)), c.text) << c.language << " " << c.word;
    }
    // The language set in the loop outlasts it, and other tests expect English texts. The loop
    // uses EXPECT, which does not return on failure, so this line is reached even after a
    // mismatch.
    JqSetLanguage(0);
}

TEST(BrowserTexts, FolderPathIsOneSlashPerLevelAndTheLastName) {
    // The slashes come from the level argument, not from the path: level 3 gives three slashes
    // before the last name, and the bare name "Holiday" with level 1 still gets its one.
    EXPECT_EQ(Str(MediaPlayer::FolderPathText(JqNewStringAnsi("/media/usba/Trips/2024/Holiday"), 3)),
              "///Holiday");
    EXPECT_EQ(Str(MediaPlayer::FolderPathText(JqNewStringAnsi("Holiday"), 1)), "/Holiday");
    // Level 0 yields a null string, not an empty one, and so does a null path.
    EXPECT_EQ(MediaPlayer::FolderPathText(JqNewStringAnsi("/media/usba/Trips"), 0), nullptr);
    EXPECT_EQ(MediaPlayer::FolderPathText(nullptr, 2), nullptr);
}

TEST(BrowserTexts, RemovedDeviceMatchesWholePathComponentsOnly) {
    // The name must fill a component from slash to slash or to the end: "usba" is only a prefix of
    // "usbab" and a suffix of "xusba", so neither matches. An empty name matches nothing.
    const struct {
        const char* uri;
        const char* name;
        bool match;
    } cases[] = {
        {"/media/usba", "usba", true},   {"/media/usba/Trips", "usba", true}, {"/media/usbab", "usba", false},
        {"/media/xusba", "usba", false}, {"dms://TV", "TV", true},            {"dms://TV Set", "TV", false},
        {"/media/usba", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaPlayer::UriHasComponent(JqNewStringAnsi(c.uri), JqNewStringAnsi(c.name)), c.match)
            << c.uri << " " << c.name;
}

class BrowserTest : public MediaPlayerTest {
protected:
    // A set with one USB stick and the browser opened on it as the device chooser opens it.
    void OpenBrowser() {
        File("usba/Trips/a.jpg");
        File("usba/b.jpg");
        PowerOn();
        set.WithGui([&] {
            // Stands in for the chooser's selection: index 0 is the only stick, and PrevStateClass
            // names the chooser although none was opened.
            auto* p = JqNew<MediaPlayer::SelectedParam>();
            p->MediumIndex = 0;
            p->PrevStateClass = &MediaPlayer::MediaDeviceSelectDialog::JqClass;
            browser_ = JqCast<PlainBrowser>(Nms()->ChangeState(SubSystem::NewState(&PlainBrowser::JqClass, p)));
        });
        ASSERT_NE(browser_, nullptr);
        // The browse data can arrive after ChangeState has returned, so the wait is made outside
        // WithGui, before a test looks at the browser.
        ASSERT_TRUE(WaitUntil([&] { return MainApp::TheMediaWrapper()->IsBrowseDataReady(); }));
    }
    // Dereferenced only inside WithGui, and no longer once the browser is gone.
    PlainBrowser* browser_ = nullptr;
};

TEST_F(BrowserTest, OpensTheMediumOnTheMediaSource) {
    OpenBrowser();
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        EXPECT_EQ(w->GetCurrentSource(0), MediaPlayer::kMediaSource);
        EXPECT_EQ(w->MediaPrevStateClass, &MediaPlayer::MediaDeviceSelectDialog::JqClass);
        EXPECT_TRUE(w->IsAnimating());
        EXPECT_NE(MainApp::TheMediaWrapper()->GetCurMedium(), nullptr);
        EXPECT_EQ(Ansi(browser_->PathText()->OnGetString()), "/");
        EXPECT_TRUE(browser_->PathText()->OnGetVisible());
        // Only a lower bound: how often the template asks for the list while opening is left free.
        EXPECT_GT(browser_->listUpdates, 0);
    });
}

TEST_F(BrowserTest, VolumeKeysClampAtBothEndsAndMuteTogglesTheText) {
    OpenBrowser();
    const struct {
        int32_t start;
        int32_t key;
        int32_t after;
    } cases[] = {{0, kVolUp, 1}, {100, kVolDown, 99}, {99, kVolUp, 100}, {100, kVolUp, 100}, {0, kVolDown, 0}};
    for (const auto& c : cases) {
        // Sets the starting volume directly, so that no case depends on the one before: 99 goes up
        // to 100, and 100 then stays at 100.
        set.WithGui([&] { MainApp::TheWrapper()->OnSetVolume(c.start); });
        ASSERT_TRUE(Press(c.key));
        set.WithGui([&] {
            EXPECT_EQ(MainApp::TheWrapper()->OnGetVolume(), c.after) << c.start;
            EXPECT_EQ(Ansi(browser_->VolumeText()->OnGetString()), "Volume: " + std::to_string(c.after));
            EXPECT_TRUE(browser_->VolumeText()->OnGetVisible());
            EXPECT_TRUE(browser_->VolumeTimer()->OnGetEnabled());
            // The browser shows the volume in its own text, so the usual volume bar must not open
            // as well.
            EXPECT_EQ(Form(WinIDs::WIN_ID_VolumeBar), nullptr);
        });
    }
    constexpr int32_t kMute = 36; // raw code of the mute key
    ASSERT_TRUE(Press(kMute));
    set.WithGui([&] {
        EXPECT_EQ(Ansi(browser_->VolumeText()->OnGetString()), "Mute");
        EXPECT_TRUE(browser_->VolumeText()->OnGetVisible());
        EXPECT_NE(MainApp::TheWrapper()->OnGetMute(), 0);
    });
    // The second press hides the text at once and stops the timer; it does not bring the volume
    // text back.
    ASSERT_TRUE(Press(kMute));
    set.WithGui([&] {
        EXPECT_FALSE(browser_->VolumeText()->OnGetVisible());
        EXPECT_FALSE(browser_->VolumeTimer()->OnGetEnabled());
        EXPECT_EQ(MainApp::TheWrapper()->OnGetMute(), 0);
    });
}

TEST_F(BrowserTest, ExitLeavesThePlayerAndSwitchesBackgroundMusicOff) {
    OpenBrowser();
    // Switched on first, since otherwise the check for 0 after Exit would prove nothing.
    set.WithGui([&] { MainApp::TheWrapper()->OnSetBackgroundMusicOnOff(1); });
    ASSERT_TRUE(Press(kExit));
    ASSERT_TRUE(Gone(kBrowseWin));
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        EXPECT_EQ(w->OnGetBackgroundMusicOnOff(), 0);
        EXPECT_NE(w->GetCurrentSource(0), MediaPlayer::kMediaSource);
        EXPECT_FALSE(w->IsAnimating());
        EXPECT_EQ(MainApp::TheMediaWrapper()->GetCurMedium(), nullptr);
    });
}

TEST_F(BrowserTest, RemovingTheStickClosesTheBrowserWithANotice) {
    OpenBrowser();
    ASSERT_TRUE(sim::kvo::RemoveMedium("usba"));
    ASSERT_TRUE(Gone(kBrowseWin));
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_DirectMessageBar));
    set.WithGui([&] {
        auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Form(WinIDs::WIN_ID_DirectMessageBar));
        // The same type that media_flow_test.cpp names kDeviceRemovedMessage.
        EXPECT_EQ(bar->OnGetMessageType(), 21u);
        EXPECT_FALSE(MainApp::TheWrapper()->IsAnimating());
    });
}

} // namespace
} // namespace media_player_test
