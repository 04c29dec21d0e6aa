// The whole application on the simulated set, driven by remote keys: typed digits tune the
// typed channel, and the input key opens the input list in which OK selects a source.
#include "app/ListForm/InputLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world_sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kDigit0 = 9, kDot = 19, kOk = 20, kInput = 8, kDown = 33, kChannelUp = 37, kInfo = 24,
                  kVolumeUp = 34, kMute = 36;

// Null means that no such form is open. The calls below sit in WaitUntil predicates, where null
// reads as not open yet or as closed already.
Primitives::KeyRoutingForm* Shown(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId);
}

// A failed read gives -1, so that it is not taken for a volume of 0.
int32_t Volume() {
    int32_t v = -1;
    return HGL_GetVolume(&v) == 0 ? v : -1;
}

// Normal TV on cable 5-1.
void StartWatching(FrameSet& set) {
    // The finished set-up has to be stored before the start, because the wake-up chooses between
    // normal TV and first-time set-up by it. A failed ASSERT leaves only this helper, which is why
    // the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start());
    ASSERT_TRUE(set.Event(3, {1})); // wake-up, reason power
    ASSERT_TRUE(set.RunUntilIdle());
    HGL_SetChannel(0, 5, 1);
    // Lets the change to 5-1 work itself out before a test sends its first key.
    ASSERT_TRUE(set.RunUntilIdle());
}

TEST(WholeApplicationOverlayKeys, DigitsAndOkTuneTheTypedChannel) {
    FrameSet set;
    ASSERT_NO_FATAL_FAILURE(StartWatching(set));
    // Digit codes follow one another from kDigit0, so digit 1 is 9 + 1 = 10. This first digit
    // opens the entry, and the test waits for it before typing the rest.
    ASSERT_TRUE(set.Key(kDigit0 + 1));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_ChannelEntry) != nullptr; }));
    // Types 0, dot and 1 after the leading 1, which makes "10-1".
    for (int32_t raw : {kDigit0, kDot, kDigit0 + 1})
        ASSERT_TRUE(set.Key(raw));
    ASSERT_TRUE(set.WaitUntil([] {
        // The cast gives null as long as the entry is not shown, so the predicate stays false
        // instead of reading its text.
        auto* e = JqCast<NonMenuSystem::ChannelEntry>(Shown(WinIDs::WIN_ID_ChannelEntry));
        return e && JqCompString(e->number.OnGetTextString(), JqNewStringAnsi("10-1")) == 0;
    }));
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 5) << "nothing is tuned while typing";
    ASSERT_TRUE(set.Key(kOk));
    // Keys take effect some time after they are sent, so the test waits for the major number and
    // only then reads the minor one.
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::CurrentChannel(0).major == 10; }));
    EXPECT_EQ(sim::hgl::CurrentChannel(0).minor, 1);
    EXPECT_TRUE(set.Stop());
}

TEST(WholeApplicationOverlayKeys, ChannelUpTunesAtOnceAndTheBannerNamesTheChannelOnceTheEntryHasGone) {
    FrameSet set;
    ASSERT_NO_FATAL_FAILURE(StartWatching(set));
    // Starts from 8-0, whose next channel up in the ring is 10-1, the numbers checked below.
    HGL_SetChannel(0, 8, 0);
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(set.Key(kChannelUp));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_ChannelEntry) != nullptr; }));
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::CurrentChannel(0).major == 10; }));
    // The entry closes when surf mode ends without a key; the acquisition parked meanwhile
    // then brings the banner with the channel's name.
    ASSERT_TRUE(set.WaitUntil(
        [] {
            auto* banner = JqCast<NonMenuSystem::InfoBanner>(Shown(WinIDs::WIN_ID_InfoBanner));
            // The entry has to be gone and the banner filled at the same moment. Basic() is tested
            // before its name is read, since the banner can exist without it. The limit is raised
            // to 20000 because the entry closes by itself here, with no key to hurry it.
            return !Shown(WinIDs::WIN_ID_ChannelEntry) && banner && banner->Basic() &&
                   JqGetStringLength(banner->Basic()->channelName.OnGetString()) > 0;
        },
        20000));
    EXPECT_EQ(sim::hgl::CurrentChannel(0).minor, 1);
    EXPECT_TRUE(set.Stop());
}

TEST(WholeApplicationOverlayKeys, InputKeyOpensTheInputListAndOkSelectsTheFocusedSource) {
    FrameSet set;
    ASSERT_NO_FATAL_FAILURE(StartWatching(set));
    ASSERT_TRUE(set.Key(kInput));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_ExternalInputDialog) != nullptr; }));
    // The rows are filled a pass after the dialog opened.
    int32_t first = -1;
    // The focused row is null until the rows are there, so the dialog alone does not end the wait.
    // The source id is stored by the same evaluation that ends it.
    ASSERT_TRUE(set.WaitUntil([&] {
        auto* d = JqCast<NonMenuSystem::ExternalInputDialog>(Shown(WinIDs::WIN_ID_ExternalInputDialog));
        auto* row = d ? JqCast<ListForm::InputItem>(d->list.OnGetFocus()) : nullptr;
        first = row ? row->SourceId : -1;
        return row != nullptr;
    }));
    EXPECT_EQ(first, sim::hgl::CurrentSource(0)) << "the list opens on the input on screen";
    ASSERT_TRUE(set.Key(kDown));
    int32_t chosen = -1;
    // The old row can still have the focus when the first checks run, so the wait asks for a valid
    // id that differs from first.
    ASSERT_TRUE(set.WaitUntil([&] {
        auto* d = JqCast<NonMenuSystem::ExternalInputDialog>(Shown(WinIDs::WIN_ID_ExternalInputDialog));
        auto* row = d ? JqCast<ListForm::InputItem>(d->list.OnGetFocus()) : nullptr;
        chosen = row ? row->SourceId : -1;
        return chosen >= 0 && chosen != first;
    }));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(set.WaitUntil([&] { return sim::hgl::CurrentSource(0) == chosen; }));
    // The source change and the closing of the dialog are waited for separately, so neither has to
    // be complete when the other is seen.
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_ExternalInputDialog) == nullptr; }));
    EXPECT_TRUE(set.Stop());
}

TEST(WholeApplicationOverlayKeys, VolumeAndMuteShowTheirBarsAndChangeTheSound) {
    FrameSet set;
    ASSERT_NO_FATAL_FAILURE(StartWatching(set));
    // Read before the key is sent, so that the expected value is exactly one step above it.
    const int32_t before = Volume();
    ASSERT_TRUE(set.Key(kVolumeUp));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_VolumeBar) != nullptr; }));
    ASSERT_TRUE(set.WaitUntil([&] { return Volume() == before + 1; }));
    ASSERT_TRUE(set.Key(kMute));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_MuteBar) != nullptr; }));
    ASSERT_TRUE(set.WaitUntil([] {
        int32_t on = 0;
        // A return value of 0 means that the read worked; only then does the flag count.
        return HGL_GetMute(&on) == 0 && on != 0;
    }));
    EXPECT_TRUE(set.Stop());
}

TEST(WholeApplicationOverlayKeys, InfoShowsTheBannerAndTheNextInfoClosesItOnAnAnalogChannel) {
    FrameSet set;
    ASSERT_NO_FATAL_FAILURE(StartWatching(set));
    // Moves from 5-1 to the analog channel that this case is about.
    HGL_SetChannel(0, 8, 0);
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(set.Key(kInfo));
    ASSERT_TRUE(set.WaitUntil([] {
        auto* banner = JqCast<NonMenuSystem::InfoBanner>(Shown(WinIDs::WIN_ID_InfoBanner));
        // A banner can also open because of the channel change. Asking for the info-key flag makes
        // sure that this one came from the key, so that the next press is the one that closes it.
        return banner && banner->OnGetInfoKeyPressed() && banner->Basic();
    }));
    ASSERT_TRUE(set.Key(kInfo));
    ASSERT_TRUE(set.WaitUntil([] { return Shown(WinIDs::WIN_ID_InfoBanner) == nullptr; }));
    EXPECT_TRUE(set.Stop());
}

} // namespace
