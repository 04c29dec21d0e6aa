/*
 * Exercises the binding's channel calls: turning numbers into text and back, editing rings and
 * names, looking up channel information, and starting scans. Most tests put channels into the
 * simulator, call w_ and then compare either the answer or the recorded middleware calls. Recorded
 * calls matter where the answer alone cannot show that nothing was sent, as with repeated adds or
 * edits under the lock. Lookups that find nothing differ in their result: an unknown channel gives
 * null, while the current channel always comes back as an object in these tests.
 */
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// A minor of 0 is left out unless the first argument is true; a minor of 3 is shown either way. A
// negative major gives dashes, whatever the minor.
TEST_F(BindingTest, ChannelNumberTexts) {
    EXPECT_EQ(Text(w_->GetChannelNumberStr(false, 7, 0)), u"7");
    EXPECT_EQ(Text(w_->GetChannelNumberStr(true, 7, 0)), u"7-0");
    EXPECT_EQ(Text(w_->GetChannelNumberStr(false, 7, 3)), u"7-3");
    EXPECT_EQ(Text(w_->GetChannelNumberStr(false, -2, 3)), u"---");
}

TEST_F(BindingTest, ChannelsFromText) {
    struct Case {
        const char* text;
        int32_t major, minor;
    } cases[] = {{"12-3", 12, 3}, {"12-", 12, 0}, {"-3", -3, 0}, {"7", 7, 0}, {"", 0, 0}};
    // A separator at the very start is read as a minus sign, so "-3" is major -3 and not minor 3.
    // A missing part, or an empty text, counts as 0.
    for (const auto& c : cases) {
        auto* v = w_->GetVirtualChannelByString(S(c.text), S("-"));
        EXPECT_EQ(v->Major, c.major) << c.text;
        EXPECT_EQ(v->Minor, c.minor) << c.text;
    }
    EXPECT_EQ(Wrapper::Wrapper::String2Int(S("-12")), -12);
    // 4294967297 is 2 to the 32nd plus 1, so only the 1 remains.
    EXPECT_EQ(Wrapper::Wrapper::String2Int(S("4294967297")), 1) << "wraps at 32 bits";
    Wrapper::Wrapper::String2Int(S(std::string(300, '9').c_str())); // no overflow trap under UBSan
}

// All channels are moved to physical 5 so that one add covers the whole map. The second add finds
// them in the ring and sends nothing, which keeps the call count at one per channel. Removal also
// sends one call per channel.
TEST_F(BindingTest, PhysicalChannelsAreAddedOnce) {
    auto channels = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    for (auto& c : channels)
        c.physical = 5;
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, channels);
    w_->AddPhysicalChannelsToRing(3, 5);
    w_->AddPhysicalChannelsToRing(3, 5);
    EXPECT_EQ(Calls("HGL_AddChannelToRing").size(), channels.size());
    EXPECT_TRUE(w_->IsChannelInRing(3, 5, 1));
    w_->RemovePhysicalChannelsFromRing(3, 5);
    EXPECT_FALSE(w_->IsChannelInRing(3, 5, 1));
    EXPECT_EQ(Calls("HGL_RemoveChannelFromRing").size(), channels.size());
}

TEST_F(BindingTest, RingEditsAreRefusedUnderTheLock) {
    auto* c = JqNew<Structures::VirtualChannel>();
    c->Major = 5;
    c->Minor = 1;
    // Added before the lock is set, so the later removal has a real entry to remove and would send
    // a call if it were not refused.
    EXPECT_EQ(w_->AddChannelToRing(2, c), 0);
    EXPECT_TRUE(w_->IsChannelInRing(2, 5, 1));
    w_->SetOSDLock(true);
    sim::ClearCalls();
    w_->RemoveChannelFromRing(2, c);
    w_->SetChannelName(c, S("x"));
    EXPECT_TRUE(Calls("HGL_RemoveChannelFromRing").empty());
    EXPECT_TRUE(Calls("HGL_SetChannelName").empty());
}

// The name is cut on the way in: 36 of the 40 characters are read back.
TEST_F(BindingTest, ChannelNamesAreCutTo36) {
    auto* c = JqNew<Structures::VirtualChannel>();
    c->Major = 5;
    c->Minor = 1;
    w_->SetChannelName(c, S(std::string(40, 'k').c_str()));
    EXPECT_EQ(Text(w_->GetChannelInfo(5, 1)->Name), std::u16string(36, u'k'));
}

TEST_F(BindingTest, ChannelInformation) {
    auto* d = w_->GetChannelInfo(5, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Valid, 1);
    EXPECT_EQ(d->Digital, 1);
    EXPECT_EQ(w_->GetChannelInfo(99, 9), nullptr);
    EXPECT_TRUE(w_->IsChannelExist(3, 0));
    EXPECT_FALSE(w_->IsDigitalChannel(3, 0));
    auto* none = w_->GetCurrentChannelInfo();
    EXPECT_EQ(none->Major, -2) << "the tuner shows no channel yet";
    // Both windows leave the tuner; with no tuner window to ask, the answer is the placeholder
    // name instead of a channel.
    HGL_SetSource(0, 15);
    HGL_SetSource(1, 16);
    auto* noTuner = w_->GetCurrentChannelInfo();
    EXPECT_EQ(Text(noTuner->Name), u"Channel Name");
}

// With false, a listed channel is given with its minor after a dot, even the negative one: 7 and
// -2 make "7.-2". With true only the major is given, and 8, which is not in the list, comes back
// as it was entered.
TEST_F(BindingTest, SingleDigitChannels) {
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {[] {
                              sim::hgl::Channel c;
                              c.major = 7;
                              c.minor = -2;
                              return c;
                          }()});
    EXPECT_EQ(Text(w_->VerifySingleDigitChannel(7, false)), u"7.-2");
    EXPECT_EQ(Text(w_->VerifySingleDigitChannel(7, true)), u"7");
    EXPECT_EQ(Text(w_->VerifySingleDigitChannel(8, false)), u"8");
}

// Scan arguments are passed on in their order, with true and false as 1 and 0. Starting the full
// scan also sends one display call; the single-channel scan goes to a different middleware
// function.
TEST_F(BindingTest, ScansAndQueries) {
    w_->StartChannelScan(1, true, false, true, 0, 0);
    EXPECT_EQ(Calls("BCM_DisplayChannelNumber"), std::vector<std::string>{"BCM_DisplayChannelNumber 2 0 0"});
    EXPECT_EQ(Calls("HGL_StartChannelScan"), std::vector<std::string>{"HGL_StartChannelScan 1 1 0 1 0 0"});
    w_->StartSingleChannelScan(33, 1, 1, 1, 0, 0);
    EXPECT_EQ(Calls("HGL_StartChannelDiscovery"),
              std::vector<std::string>{"HGL_StartChannelDiscovery 33 1 1 1 0 0"});
    EXPECT_EQ(w_->GetSignalStrength(), 70);
    sim::hgl::SetValue("SignalQuality", 10);
    EXPECT_TRUE(w_->IsCHLowSignal());
    // The quality was just set to 10, so the 70 below cannot be that value: a failing quality read
    // does not disturb the strength answer.
    sim::FailAlways("HGL_GetSignalQuality", 1);
    EXPECT_EQ(w_->GetSignalStrength(), 70);
    sim::FailAlways("HGL_GetNumAudioServices", 1);
    EXPECT_EQ(w_->HasAlternateAudio(), 0);
}

TEST_F(BindingTest, ScanSettingsAreKept) {
    auto* store = WithStore();
    w_->OnSetAddDigital(1);
    // The value 2 shows that the setting is kept as a number and not reduced to on or off.
    w_->OnSetAdditiveScan(2);
    EXPECT_EQ(store->GetInteger(S("AddDigital")), 1);
    EXPECT_EQ(w_->OnGetAdditiveScan(), 2);
}

} // namespace
} // namespace binding_test
