/*
 * Covers what the binding does around sources: freezing the picture, switching and remembering
 * sources, labels and switches in the store, selection rules and the side effects of a source
 * change. Tests act through w_ and check its fields, the simulator's state or the recorded calls.
 * Some call the HGL functions directly to change the set behind the binding's back. Time moves
 * only through Minute(), so the freeze tests count minutes exactly. One test also listens to
 * middleware events through a callback that fills a shared list.
 */
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <mutex>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// The minute before the limit is checked too, so a release that comes early fails as well as one
// that never comes.
TEST_F(BindingTest, FreezeIsReleasedAfterFifteenMinutes) {
    w_->OnSetIsFrozen(true);
    EXPECT_TRUE(w_->OnGetIsFrozen());
    EXPECT_EQ(w_->FreezeRequested, 1);
    for (int i = 0; i < 14; ++i)
        Minute();
    EXPECT_TRUE(w_->OnGetIsFrozen());
    Minute();
    EXPECT_FALSE(w_->OnGetIsFrozen());
    EXPECT_FALSE(w_->FreezeTimer.OnGetEnabled());
}

TEST_F(BindingTest, EarlyUnfreezeStopsTheReleaseTimer) {
    w_->OnSetIsFrozen(true);
    EXPECT_TRUE(w_->FreezeTimer.OnGetEnabled());
    w_->OnSetIsFrozen(false);
    EXPECT_FALSE(w_->FreezeTimer.OnGetEnabled());
    EXPECT_EQ(w_->FreezeRequested, 0);
    // Frozen again by another path: no stale release comes 15 minutes after the first freeze.
    HGL_SetVideoFreezeState(1);
    // The direct middleware call does not start the binding's timer. A timer left over from the
    // first freeze would therefore be the only thing able to release the picture here.
    for (int i = 0; i < 15; ++i)
        Minute();
    EXPECT_TRUE(w_->OnGetIsFrozen());
}

// After 10 and 14 minutes, 24 have passed since the first freeze but only 14 since the second, so
// the picture is still frozen. Had the first period gone on, it would have ended in the fifth
// minute of the second loop.
TEST_F(BindingTest, FreezingAgainRestartsTheFifteenMinutes) {
    w_->OnSetIsFrozen(true);
    for (int i = 0; i < 10; ++i)
        Minute();
    w_->OnSetIsFrozen(true);
    for (int i = 0; i < 14; ++i)
        Minute();
    EXPECT_TRUE(w_->OnGetIsFrozen());
    Minute();
    EXPECT_FALSE(w_->OnGetIsFrozen());
}

// If the middleware refuses the freeze, neither the field nor the timer may change, or the binding
// would later release a freeze that never happened.
TEST_F(BindingTest, FailedFreezeKeepsTheStateAndTheTimer) {
    sim::FailAlways("HGL_SetVideoFreezeState", 2);
    w_->OnSetIsFrozen(true);
    EXPECT_EQ(w_->IsFrozen, 0);
    EXPECT_FALSE(w_->FreezeTimer.OnGetEnabled());
    sim::FailAlways("HGL_GetVideoFreezeState", 2);
    // Set by hand to differ from the simulator, which never froze, so a true answer can only come
    // from the field.
    w_->IsFrozen = 1;
    EXPECT_TRUE(w_->OnGetIsFrozen()) << "a failed read answers the field";
}

// Unlike the main window, a PIP change leaves LastSource at -1. The OSD lock does not hold it back
// either.
TEST_F(BindingTest, PipSourceHasNoLastSourceRule) {
    w_->SetOSDLock(true);
    w_->OnSetPipSource(16);
    int32_t source = -1;
    HGL_GetCurrentSource(1, &source);
    EXPECT_EQ(source, 16);
    EXPECT_EQ(w_->LastSource, -1);
}

TEST_F(BindingTest, ChannelBrowserListsShareOneMask) {
    EXPECT_EQ(w_->GetCBListsNum(), 0);
    w_->OnSetFavoritesList(true);
    EXPECT_FALSE(w_->OnGetFavoritesList()) << "without a store every list reads off";
    auto* store = WithStore();
    w_->OnSetHistoryList(true);
    w_->OnSetFavoritesList(true);
    w_->OnSetInputsList(true);
    // Clearing one list must leave the others' bits alone: history and favourites remain, together
    // bits 0 and 3, which makes the count 2.
    w_->OnSetInputsList(false);
    EXPECT_EQ(store->GetInteger(S("CBListMask")), 0b1001);
    EXPECT_TRUE(w_->OnGetHistoryList());
    EXPECT_FALSE(w_->OnGetAntCableList());
    EXPECT_EQ(w_->GetCBListsNum(), 2);
    // Nine bits are set and eight are counted, so the ninth is ignored.
    store->PutInteger(S("CBListMask"), 0x1FF);
    EXPECT_EQ(w_->GetCBListsNum(), 8) << "bits 0 to 7 count";
}

// Store keys are built from the source id, as in Source15Disable. Setting a null label removes the
// key instead of storing an empty text, and without a store there is no label to return.
TEST_F(BindingTest, SourceSwitchesAndCustomLabels) {
    EXPECT_FALSE(w_->GetSourceDisable(15));
    EXPECT_EQ(w_->GetSourceCustomLabel(15), nullptr);
    auto* store = WithStore();
    w_->SetSourceDisable(15, 1);
    EXPECT_TRUE(w_->GetSourceDisable(15));
    EXPECT_EQ(store->GetInteger(S("Source15Disable")), 1);
    w_->SetSourceCustomLabel(15, S("Game"));
    EXPECT_EQ(Text(w_->GetSourceCustomLabel(15)), u"Game");
    w_->SetSourceCustomLabel(15, nullptr);
    EXPECT_FALSE(store->IsStringExist(S("Source15CustomLabel")));
}

TEST_F(BindingTest, DefaultNamesOfTheLanguageTexts) {
    EXPECT_EQ(Text(w_->GetSourceName(0)), u"Tuner 1");
    EXPECT_EQ(Text(w_->GetSourceName(29)), u"Tuner 2");
    EXPECT_EQ(Text(w_->GetSourceName(12)), u"Component");
    EXPECT_EQ(Text(w_->GetSourceName(13)), u"Tintway HD2");
    EXPECT_EQ(Text(w_->GetSourceName(14)), u"Component 3");
}

std::mutex g_seenLock;
std::vector<std::pair<uint32_t, std::vector<int32_t>>> g_seen; // event, payload words

// Copies the payload as whole 32-bit words; bytes beyond the last full word are dropped. memcpy is
// used because data comes as untyped bytes with no promised alignment. The lock covers only the
// append, since the list is shared with the test body.
void Record(uint32_t, uint32_t event, const void* data, uint32_t size) {
    std::vector<int32_t> words(size / 4);
    std::memcpy(words.data(), data, words.size() * 4);
    std::lock_guard<std::mutex> l(g_seenLock);
    g_seen.emplace_back(event, words);
}

TEST_F(BindingTest, SourceChangeRaisesItsAcquisition) {
    // The list is global and outlives a single test, so old entries would break the count below.
    g_seen.clear();
    sim::hgl::SetAutoAcquire(true);
    ASSERT_EQ(HGL_SubscribeEventClient(Record, 0), 0);
    EXPECT_EQ(w_->SetSource(0, 21), 0);
    // A refused change must raise no event; the count of exactly one checks this too.
    EXPECT_EQ(HGL_SetSource(2, 21), HGL_ERROR) << "two windows only";
    // Delivery has to finish before unsubscribing, or the event could be missed.
    ASSERT_TRUE(sim::hgl::WaitDelivered(2000));
    HGL_UnsubscribeEventClient(Record, 0);
    std::lock_guard<std::mutex> l(g_seenLock);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].first, sim::hgl::kEventSourceAcquired);
    ASSERT_GE(g_seen[0].second.size(), 2u);
    EXPECT_EQ(g_seen[0].second[0], 0) << "window";
    EXPECT_EQ(g_seen[0].second[1], 21) << "source";
}

// Source 5 needs side sharing on, 12 needs it off, and 21 needs rear sharing off. Source 13 is
// refused only when rear sharing is on and the series is 2; each of the two alone leaves it
// selectable. Source 15 stays selectable with everything set.
TEST_F(BindingTest, SharedAudioDecidesWhichSoundsCanBeChosen) {
    struct Case {
        int32_t id, side, rear, series;
        bool selectable;
    } cases[] = {{5, 1, 0, 0, true},  {5, 0, 0, 0, false},  {12, 0, 0, 0, true}, {12, 1, 0, 0, false},
                 {21, 0, 0, 0, true}, {21, 0, 1, 0, false}, {13, 0, 1, 0, true}, {13, 0, 1, 2, false},
                 {13, 0, 0, 2, true}, {15, 1, 1, 2, true}};
    for (const Case& c : cases) {
        // All three settings are written for each case, so none is left over from the case before.
        w_->OnSetSideSharedAudio(c.side);
        w_->OnSetRearSharedAudio(c.rear);
        w_->OnSetSeriesType(c.series);
        EXPECT_EQ(w_->IsAudioSelectedSource(c.id), c.selectable)
            << "source " << c.id << " side " << c.side << " rear " << c.rear << " series " << c.series;
    }
}

TEST_F(BindingTest, SelectableSourcesAndWindowRectangles) {
    EXPECT_TRUE(w_->IsSourceSelectable(0, 15));
    sim::hgl::SetValue("SourceSelectable", 0, 15);
    EXPECT_FALSE(w_->IsSourceSelectable(0, 15));
    sim::FailAlways("HGL_IsSourceSelectable", 2);
    EXPECT_FALSE(w_->IsSourceSelectable(0, 16)) << "a failed query selects nothing";
    // The display call gets a leading 0 in front of the rectangle; the video call passes its four
    // numbers unchanged.
    w_->SetDisplayWindow(10, 20, 300, 200);
    w_->SetVideoWindow(1, 2, 3, 4);
    EXPECT_EQ(Calls("HGL_SetDisplayWindow"),
              std::vector<std::string>{"HGL_SetDisplayWindow 0 10 20 300 200"});
    EXPECT_EQ(Calls("HGL_SetVideoWindow"), std::vector<std::string>{"HGL_SetVideoWindow 1 2 3 4"});
}

// State 1 turns into 2 on a tune as well as on a source change, while state 0 survives a tune.
TEST_F(BindingTest, TunesAndSourceChangesRearmTheParentalLock) {
    w_->SetParentalLocksState(1); // off until standby
    Tune(5, 1);
    EXPECT_EQ(w_->GetParentalLocksState(), 2);
    w_->SetParentalLocksState(1);
    w_->SetSource(0, 15);
    EXPECT_EQ(w_->GetParentalLocksState(), 2);
    w_->SetParentalLocksState(0);
    Tune(3, 0);
    EXPECT_EQ(w_->GetParentalLocksState(), 0) << "only the until-standby state is re-armed";
}

TEST_F(BindingTest, SourceChangeStopsThe3DViewingCountIn2D) {
    w_->Remain3DContinualTime = 5;
    // Choosing the source already shown has to return before the leaving steps, or the count would
    // be lost without any change.
    w_->SetSource(0, 0); // already shown: nothing to leave
    EXPECT_EQ(w_->Remain3DContinualTime, 5);
    w_->SetSource(0, 15);
    EXPECT_EQ(w_->Remain3DContinualTime, 0);
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

TEST_F(BindingTest, SourceIndexAndSearchByType) {
    EXPECT_EQ(w_->GetSourceIndex(16), 3);
    EXPECT_EQ(w_->GetSourceIndex(7), 10) << "an unlisted id gives the number of sources";
    EXPECT_EQ(w_->GetSourceIndex(-1), -1);
    // DVI counts as HDMI; the start is clamped into the list.
    sim::hgl::SetSources({{0, 1}, {15, 5}, {18, 10}, {16, 5}});
    // Source 18 has type 10 but is found as the second match for type 5, after 15 and before 16.
    // Start 99 is clamped to the last entry, so 16 is found; -4 is clamped to the first. Asking
    // for a fourth match among three gives -1, so the search does not wrap round.
    EXPECT_EQ(w_->GetSourceByType(0, 5, 2), 18);
    EXPECT_EQ(w_->GetSourceByType(0, 5, 0), 15) << "nth below 1 counts as 1";
    EXPECT_EQ(w_->GetSourceByType(99, 5, 1), 16);
    EXPECT_EQ(w_->GetSourceByType(-4, 1, 1), 0);
    EXPECT_EQ(w_->GetSourceByType(0, 5, 4), -1);
    sim::hgl::SetSources({});
    EXPECT_EQ(w_->GetSourceByType(0, 5, 1), -1);
    // Unlisted ids give the number of sources, which is 0 for an empty list; callers cannot tell
    // this from the first index.
    EXPECT_EQ(w_->GetSourceIndex(15), 0);
}

// LastSource records the source being left, except when that is the media player or EXT. Going 15,
// 24, 22, 16 therefore keeps 15 throughout.
TEST_F(BindingTest, MediaAndExternalSourcesAreNeverReturnedTo) {
    EXPECT_FALSE(w_->SetLastSource());
    w_->SetSource(0, 15); // from RF 0
    EXPECT_EQ(w_->LastSource, 0);
    w_->SetSource(0, 24); // into the media player
    EXPECT_EQ(w_->LastSource, 15);
    w_->SetSource(0, 22); // media player to EXT: the media player is not kept
    w_->SetSource(0, 16);
    EXPECT_EQ(w_->LastSource, 15);
    EXPECT_TRUE(w_->SetLastSource());
    EXPECT_EQ(w_->GetCurrentSource(0), 15);
    // Going back records the source just left, so a further SetLastSource would return to 16.
    EXPECT_EQ(w_->LastSource, 16);
    Tune(3, 0); // a tune through the tuner window forgets the last source
    EXPECT_EQ(w_->LastSource, -1);
}

} // namespace
} // namespace binding_test
