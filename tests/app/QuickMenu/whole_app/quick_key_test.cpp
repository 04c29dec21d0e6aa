// The whole application on the simulated set: the Quick key opens the quick menu of the
// context on screen, over TV and over an HDMI input, and its item opens a quick page.
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/QuickMenu/QuickPages.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// These codes enter at the remote control's end and are translated on the way, so they differ from
// the key codes that pages handle.
constexpr int32_t kQuickKey = 119, kOkKey = 20; // raw remote codes

// Null while no quick menu is open, which lets the waits below test for both opening and closing.
QuickMenu::QuickMenu* Shown() {
    return JqCast<QuickMenu::QuickMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_QuickMenu));
}

std::vector<std::string> Captions(Forms::Form* page) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < page->GetCount(); ++i) {
        // The cast is unchecked, so the page may hold only buttons.
        XString s = static_cast<Button::ButtonClass*>(page->GetCtrlAt(i))->OnGetText();
        std::string t;
        for (int32_t k = 0; k < JqGetStringLength(s); ++k)
            t += char(JqGetStringChar(s, k));
        out.push_back(t);
    }
    return out;
}

// Keys are handled by the running application, so each one is followed by a wait for its effect,
// and screens are read inside WithGui. The menu must be closed before the source changes, or the
// next Quick key would close it instead of opening the HDMI one.
TEST(WholeApplicationQuickMenu, QuickKeyOpensTheContextOverTvAndOverAnInput) {
    FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start());
    ASSERT_TRUE(set.Event(3, {1})); // wake-up, reason power
    ASSERT_TRUE(set.Event(19, {0, 5, 1}));
    ASSERT_TRUE(set.RunUntilIdle());

    ASSERT_TRUE(set.Key(kQuickKey));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() != nullptr; }));
    set.WithGui([&] {
        QuickMenu::QuickMenu* q = Shown();
        EXPECT_EQ(q->QuickType, 1);
        EXPECT_EQ(Captions(q), (std::vector<std::string>{"PICTURE", "SOUND", "Scale Window", "System Info",
                                                          "Timeshift Duration"}));
    });

    // The Quick key again closes it.
    ASSERT_TRUE(set.Key(kQuickKey));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == nullptr; }));

    set.WithGui([&] { ASSERT_EQ(MainApp::TheWrapper()->SetSource(0, 15), 0); }); // HDMI
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(set.Key(kQuickKey));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() != nullptr; }));
    set.WithGui([&] {
        // Timeshift Duration belongs to the tuner, so HDMI shows four items.
        EXPECT_EQ(Captions(Shown()), (std::vector<std::string>{"PICTURE", "SOUND", "Scale Window", "System Info"}));
    });

    ASSERT_TRUE(set.Key(kOkKey)); // PICTURE
    // Looks up the focus afresh on each call and gives null until the picture page has it, so it
    // serves both as the wait condition and as access to the page.
    auto picture = [&] {
        auto* n = reinterpret_cast<Core::Group*>(set.Root()->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem());
        return JqCast<QuickMenu::PictureMenu>(n->OnGetFocus());
    };
    ASSERT_TRUE(set.WaitUntil([&] { return picture() != nullptr; }));
    set.WithGui([&] {
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_TRUE(picture()->QuickMenuReturn());
    });
    EXPECT_TRUE(set.Stop());
}

} // namespace
