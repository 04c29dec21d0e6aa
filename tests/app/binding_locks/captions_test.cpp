/*
 * Checks the closed caption settings of the wrapper against a simulated middleware. The tests
 * write through the wrapper's setters, then compare three views: the value the simulator holds,
 * the calls it recorded, and what the getter or the wrapper's field returns. Much of the checking
 * is about numbering, since modes count from 0, services and keys from 1, and digital keys pack a
 * type and a number together. The rest covers fallbacks on failed calls, the OSD lock, the reset
 * and the sample caption.
 */
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

using W = SkinBin::Wrapper;
using sim::hgl::SetValue;
using sim::hgl::Value;

// One caption style: its property number in the middleware, a function that binds its getter and
// setter to a wrapper, and the value a reset must write. The function is a plain pointer, so the
// lambda that fills it may not capture anything.
struct StyleRow {
    const char* name;
    int32_t index;
    XRef (*ref)(W*);
    int32_t reset;
};

// Builds the label and both accessor names from one token, so a row cannot pair the getter of one
// style with the setter of another.
#define STYLE(Name, Index, Reset)                                                                            \
    {                                                                                                        \
#Name, Index, [](W * w) { return JqRef<&W::OnGet##Name, &W::OnSet##Name>(w); }, Reset                \
    }
// The colour 0xFF000000 does not fit a signed 32-bit number, and braces refuse a narrowing
// constant, hence the cast; it is stored as -16777216.
const StyleRow kStyles[] = {
    STYLE(CC708_WinJustification, 0, 4), STYLE(CC708_WinColor, 1, int32_t(0xFF000000u)),
    STYLE(CC708_WinOpacity, 2, 4),       STYLE(CC708_FontSize, 3, 3),
    STYLE(CC708_FontStyle, 4, 7),        STYLE(CC708_EdgeColor, 5, int32_t(0xFF000000u)),
    STYLE(CC708_EdgeType, 6, 6),         STYLE(CC708_FontColor, 7, int32_t(0xFF000000u)),
    STYLE(CC708_FontOpacity, 8, 4),      STYLE(CC708_BgColor, 9, int32_t(0xFF000000u)),
    STYLE(CC708_BgOpacity, 10, 4),
};
#undef STYLE

TEST_F(BindingTest, CaptionStylesGoToTheirPropertyNumbersAndReadOneOnFailure) {
    for (const StyleRow& r : kStyles) {
        const XRef ref = r.ref(w_);
        // Each style gets its own value, for example 23 for CC708_FontSize at index 3, so a write
        // to the wrong property number shows.
        JqOnSet<int32_t>(ref, 20 + r.index);
        EXPECT_EQ(Value("AdvancedCaptionProperty", r.index), 20 + r.index) << r.name;
        EXPECT_EQ(JqOnGet<int32_t>(ref), 20 + r.index) << r.name;
    }
    sim::FailAlways("HGL_GetAdvancedCaptionProperty", 1);
    // The last values written were 20 to 30, so reading 1 shows that a failed call does not fall
    // back on the stored value.
    for (const StyleRow& r : kStyles)
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 1) << r.name;
}

TEST_F(BindingTest, CaptionGettersFallBackToTheirDefaults) {
    for (const char* call : {"HGL_GetCaptionRenderState", "HGL_GetCaptionDecodeMode",
                             "HGL_GetPreferredBasicCaptionService", "HGL_GetPreferredAdvancedCaptionService",
                             "HGL_GetBasicCaptionProperty", "HGL_GetCurrentCaptionService"})
        sim::FailAlways(call, 1);
    EXPECT_EQ(w_->OnGetClosedCaptionState(), 0);
    EXPECT_EQ(w_->OnGetCCPreference(), 1);
    // Modes count from 0 and keys from 1: this fallback of 2 is the same service as the key 3
    // expected below.
    EXPECT_EQ(w_->OnGetBasicCCMode(), 2);
    EXPECT_EQ(w_->OnGetAdvancedCCMode(), 0);
    EXPECT_EQ(w_->GetBasicCaptionProperty(3), 0);
    // Render state unknown (0, not hidden): the key shows the default basic service.
    EXPECT_EQ(w_->OnGetCCKey(), 3);
    // Even when the call fails the result is an object with type 0 and number 0, not null.
    const SkinBin::ClosedCaptionService* s = w_->GetCaptionService();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Type, 0);
    EXPECT_EQ(s->Number, 0);
}

TEST_F(BindingTest, ServiceChangeKeepsTheRenderStateAndCountsFromOne) {
    // Runs with captions shown (1) and hidden (2). In the second pass the mode is already 3, yet
    // the calls are expected again: an equal value is not skipped.
    for (int32_t state : {1, 2}) {
        SetValue("CaptionRenderState", state, 0);
        sim::ClearCalls();
        w_->OnSetBasicCCMode(3);
        EXPECT_EQ(Value("PreferredBasicCaptionService"), 4);
        EXPECT_EQ(w_->OnGetBasicCCMode(), 3);
        // The change is wrapped in two render state calls: first 0, then the state found before.
        // For state 2 that is "0 0" followed by "0 2", so hidden captions stay hidden.
        EXPECT_EQ(Calls("HGL_SetCaptionRenderState"),
                  (std::vector<std::string>{"HGL_SetCaptionRenderState 0 0",
                                            "HGL_SetCaptionRenderState 0 " + std::to_string(state)}));
        EXPECT_EQ(Value("CaptionRenderState", 0), state);
    }
    w_->OnSetAdvancedCCMode(0);
    EXPECT_EQ(Value("PreferredAdvancedCaptionService"), 1);
    EXPECT_EQ(w_->OnGetAdvancedCCMode(), 0);
}

TEST_F(BindingTest, OsdLockRefusesServiceChangesButNotTheRenderState) {
    w_->SetOSDLock(true);
    w_->OnSetBasicCCMode(5);
    w_->OnSetCC708_FontSize(2);
    w_->OnSetCCPreference(3);
    EXPECT_EQ(w_->BasicCCMode, 5) << "the field keeps the value";
    EXPECT_EQ(w_->CC708_FontSize, 2);
    // The shortened name covers the basic and the advanced setter alike.
    EXPECT_TRUE(Calls("HGL_SetPreferred").empty());
    EXPECT_TRUE(Calls("HGL_SetAdvancedCaptionProperty").empty());
    EXPECT_TRUE(Calls("HGL_SetCaptionDecodeMode").empty());
    // The pair of render state calls around a service change must be left out too, not just the
    // change itself.
    EXPECT_TRUE(Calls("HGL_SetCaptionRenderState").empty());
    // The lock is still on here, and the state must reach the middleware all the same.
    w_->OnSetClosedCaptionState(2);
    EXPECT_EQ(Value("CaptionRenderState", 0), 2);
}

TEST_F(BindingTest, CCKeyDigitalSelectsTypeAndNumber) {
    // Keys 1 to 4 are type 0 with the same number. From 5 on the type is 1 and the number is the
    // key less 4, so key 7 gives service 3.
    const struct {
        int32_t key;
        int32_t type, number; // middleware numbers
    } kCases[] = {{1, 0, 1}, {4, 0, 4}, {5, 1, 1}, {7, 1, 3}, {10, 1, 6}};
    for (const auto& c : kCases) {
        // Hidden again before each key, so that every case has to switch the captions on itself.
        SetValue("CaptionRenderState", 2, 0);
        w_->OnSetCCKeyDigital(c.key);
        const HGL_CAPTION_SERVICE s = sim::hgl::CurrentCaptionService(0);
        EXPECT_EQ(s.type, c.type) << c.key;
        EXPECT_EQ(s.number, c.number) << c.key;
        EXPECT_EQ(Value("CaptionRenderState", 0), 1) << "hidden captions are switched on";
        EXPECT_EQ(w_->OnGetCCKeyDigital(), c.key);
    }
    // 0 hides and leaves the service; a negative key changes only the field.
    sim::ClearCalls();
    w_->OnSetCCKeyDigital(0);
    EXPECT_EQ(Value("CaptionRenderState", 0), 2);
    // 6 is what key 10, the last case of the loop, selected.
    EXPECT_EQ(sim::hgl::CurrentCaptionService(0).number, 6);
    EXPECT_TRUE(Calls("HGL_SetCaptionService").empty());
    EXPECT_EQ(w_->OnGetCCKeyDigital(), 0);
    sim::ClearCalls();
    w_->OnSetCCKeyDigital(-1);
    EXPECT_EQ(w_->CCKeyDigital, -1);
    EXPECT_TRUE(Calls("HGL_Set").empty());
}

TEST_F(BindingTest, CCKeyAnalogPicksTheBasicService) {
    SetValue("CaptionRenderState", 2, 0);
    w_->OnSetCCKey(3);
    // The key is the service number as it stands, while OnSetBasicCCMode adds one to its value.
    EXPECT_EQ(Value("PreferredBasicCaptionService"), 3);
    EXPECT_EQ(Value("CaptionRenderState", 0), 1);
    EXPECT_EQ(w_->OnGetCCKey(), 3);
    w_->OnSetCCKey(0);
    EXPECT_EQ(Value("CaptionRenderState", 0), 2);
    EXPECT_EQ(w_->OnGetCCKey(), 0) << "hidden captions read 0 whatever service is preferred";
    EXPECT_EQ(w_->CCKey, 0);
}

TEST_F(BindingTest, ResetClosedCaptionRestoresEveryDefaultOnTheMainWindow) {
    // The reset must write to window 0 even when another window is current; with CurrentWindow
    // left at 0 the two could not be told apart.
    w_->CurrentWindow = 1;
    SetValue("CaptionRenderState", 1, 0);
    SetValue("PreferredBasicCaptionService", 4);
    SetValue("PreferredAdvancedCaptionService", 5);
    w_->ResetClosedCaption();
    for (const StyleRow& r : kStyles)
        EXPECT_EQ(Value("AdvancedCaptionProperty", r.index), r.reset) << r.name;
    EXPECT_EQ(Value("CaptionRenderState", 0), 2);
    EXPECT_EQ(Value("PreferredBasicCaptionService"), 1);
    EXPECT_EQ(Value("PreferredAdvancedCaptionService"), 1);
    EXPECT_EQ(Value("CaptionDecodeMode"), 2);

    // Drops the output so far, so that the messages found below come from the second reset.
    TakeOutput();
    for (const char* call : {"HGL_SetCaptionRenderState", "HGL_SetPreferredBasicCaptionService",
                             "HGL_SetPreferredAdvancedCaptionService", "HGL_SetCaptionDecodeMode"})
        sim::Fail(call, 1, 1);
    // All four messages are expected from this one call, so a failed step must not end the reset
    // early.
    w_->ResetClosedCaption();
    const std::string out = TakeOutput();
    for (const char* line :
         {"Failed to reset RenderState to default\n", "Failed to reset PreferredBasic to default\n",
          "Failed to reset PreferredAdvanced to default\n", "Failed to reset DecodeMode to default\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST_F(BindingTest, CaptionServiceInfoOfPresentAndMissingServices) {
    sim::hgl::SetCaptionServices({{true, 3, "spa", true, false}, {false, 1, "eng", false, true}});
    // The second argument counts from 0, so 2 finds service 3. Any type other than 0, here 7, asks
    // for the digital kind.
    const Structures::CaptionServiceInfo* adv = w_->GetCaptionServiceInfo(7, 2);
    ASSERT_NE(adv, nullptr);
    EXPECT_EQ(Text(adv->Language), u"spa");
    EXPECT_EQ(adv->EasyReader, 1);
    EXPECT_EQ(adv->NextFlag, 0);
    const Structures::CaptionServiceInfo* basic = w_->GetCaptionServiceInfo(0, 0);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->NextFlag, 1);
    // These two mix the kind of one service with the number of the other: both must match, or the
    // result is null.
    EXPECT_EQ(w_->GetCaptionServiceInfo(1, 0), nullptr);
    EXPECT_EQ(w_->GetCaptionServiceInfo(0, 2), nullptr);
}

TEST_F(BindingTest, SampleCaptionStaysInsideItsBuffer) {
    const struct {
        const char* text;
        const char* sent;
    } kCases[] = {{"ABC123", "ABC123"}, {"", ""}, {"0123456789ABCDEFGHIJ", "0123456789ABCDE"}};
    for (const auto& c : kCases) {
        ASSERT_EQ(w_->ShowSampleCCText(true, S(c.text), 350, 50), 0) << c.text;
        const sim::hgl::SampleCaption s = sim::hgl::LastSampleCaption();
        // The whole buffer is compared, so the bytes after the text must be zero as well. The
        // 20-character sample is cut to 15.
        uint8_t expected[HGL_SAMPLE_CAPTION_SIZE] = {};
        std::memcpy(expected, c.sent, std::strlen(c.sent));
        EXPECT_EQ(std::memcmp(s.bytes, expected, sizeof expected), 0) << c.text;
        EXPECT_EQ(s.length, int32_t(std::strlen(c.sent)));
        EXPECT_EQ(s.show, 1);
        EXPECT_EQ(s.x, 350);
        EXPECT_EQ(s.y, 50);
    }
    // Hiding needs no text, so null is accepted here.
    w_->ShowSampleCCText(false, nullptr, 350, 50);
    EXPECT_EQ(sim::hgl::LastSampleCaption().show, 0);
    w_->SetOSDLock(true);
    w_->ShowSampleCCText(true, S("ABC123"), 350, 50);
    // Three samples and one hide make four calls; the one under the lock must not arrive.
    EXPECT_EQ(sim::hgl::LastSampleCaption().calls, 4);
}

} // namespace
} // namespace binding_test
