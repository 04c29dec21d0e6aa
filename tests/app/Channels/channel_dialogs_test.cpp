// The manual scan, the channel lock and the channel option dialogs on the simulated set: the
// selector's stepping and typing, the single scan's result, the mass buttons and the keys
// between the buttons and the list.
#include "tests/app/Channels/channels_fixture.h"

namespace {

using namespace channels_test;

constexpr int32_t kManual = 0x2000025, kLists = 0x2000026;

TEST_F(ChannelsTest, ManualScanStepsTypesAndReportsTheNewChannels) {
    sim::hgl::ScanScript script;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(33, 1, 33), Ch(33, 2, 33)};
    PowerOn(script);
    set.WithGui([] { MainApp::TheWrapper()->OnSetAntCableIn(1); });
    OpenFromMenu(&Channels::ManualTuningDialog::JqClass);
    ASSERT_TRUE(Shows(kManual));
    auto dialog = [] { return JqCast<Channels::ManualTuningDialog>(Form(kManual)); };
    int32_t total = 0;
    set.WithGui([&] {
        Channels::ChannelSelectItem* s = dialog()->Selector();
        ASSERT_EQ(s->OnGetMin(), 1) << "cable: 1 to 135";
        ASSERT_EQ(s->OnGetMax(), 135);
        EXPECT_EQ(s->OnGetChNum(), MainApp::TheWrapper()->GetCurrentPhysicalChannel());
        total = dialog()->OnGetTotalChannelsNum();
        EXPECT_EQ(Text(dialog()->StatusText()), "0 New Channels - Total  " + std::to_string(total));
    });
    ASSERT_TRUE(set.Key(kDigit0 + 1)); // a typed 1
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return dialog()->OnGetPhysicalChannel() == 1; }));
    ASSERT_TRUE(set.Key(kLeft)); // below the minimum: the maximum
    ASSERT_TRUE(WaitUntil([&] { return dialog()->OnGetPhysicalChannel() == 135; }));
    set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->CurrentPhysicalChannel, 135) << "written through the option"; });
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(WaitUntil([&] { return dialog()->OnGetPhysicalChannel() == 1; }));

    // Three nines are past the maximum: nothing changes. Two digits and OK take them.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(set.Key(kDigit0 + 9));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return !dialog()->Selector()->OnGetIsChannelEdit(); }));
    set.WithGui([&] { EXPECT_EQ(dialog()->Selector()->OnGetChNum(), 1); });
    ASSERT_TRUE(set.Key(kDigit0 + 3));
    ASSERT_TRUE(set.Key(kDigit0 + 3));
    ASSERT_TRUE(WaitUntil([&] { return dialog()->Selector()->OnGetIsChannelEdit(); }));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([&] { return dialog()->OnGetPhysicalChannel() == 33; }));

    // OK scans channel 33; a second OK before the result starts nothing.
    sim::ClearCalls();
    set.WithGui([&] {
        dialog()->SingleScanSlot(nullptr);
        EXPECT_TRUE(dialog()->Waiting());
        dialog()->SingleScanSlot(nullptr);
    });
    EXPECT_EQ(sim::CallNames("HGL_StartChannelDiscovery", true),
              std::vector<std::string>{"HGL_StartChannelDiscovery 33 1 1 1 0 1"});
    ASSERT_TRUE(WaitUntil([&] { return !dialog()->Waiting(); }));
    set.WithGui([&] {
        EXPECT_EQ(Text(dialog()->StatusText()),
                  "2 New Channels - Total  " + std::to_string(dialog()->OnGetTotalChannelsNum()));
        EXPECT_EQ(dialog()->OnGetTotalChannelsNum(), total + 2);
        EXPECT_EQ(dialog()->List()->OnGetDataSource()->OnGetNum(), 2);
    });

    // A refused scan does not leave the dialog waiting.
    sim::Fail("HGL_StartChannelDiscovery", 1, 5);
    set.WithGui([&] {
        dialog()->SingleScanSlot(nullptr);
        EXPECT_FALSE(dialog()->Waiting());
        EXPECT_TRUE(dialog()->StatusText()->OnGetVisible());
    });
}

TEST_F(ChannelsTest, LockAndOptionDialogsButtonsAndKeys) {
    PowerOn({});
    OpenFromMenu(&Channels::ChannelLockDialog::JqClass);
    ASSERT_TRUE(Shows(kLists));
    auto locks = [] { return JqCast<Channels::ChannelLockDialog>(Form(kLists)); };
    set.WithGui([&] { EXPECT_EQ(locks()->OnGetFocus(), locks()->List()) << "the list at open"; });
    ASSERT_TRUE(set.Key(kLeft)); // from the list to "All"
    ASSERT_TRUE(WaitUntil([&] { return locks()->OnGetFocus() == locks()->AllButton(); }));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(set.RunUntilIdle(60000));
    for (const auto& c : sim::hgl::Channels(sim::hgl::CurrentMedium()))
        EXPECT_TRUE(c.locked) << c.major << "-" << c.minor;
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(WaitUntil([&] { return locks()->OnGetFocus() == locks()->ClearButton(); }));
    ASSERT_TRUE(set.Key(kDown)); // nothing below "Clear"
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(set.RunUntilIdle(60000));
    for (const auto& c : sim::hgl::Channels(sim::hgl::CurrentMedium()))
        EXPECT_FALSE(c.locked) << c.major << "-" << c.minor;
    ASSERT_TRUE(set.Key(kRight)); // to the list; Left comes back to "Clear"
    ASSERT_TRUE(WaitUntil([&] { return locks()->OnGetFocus() == locks()->List(); }));
    ASSERT_TRUE(set.Key(kLeft));
    ASSERT_TRUE(WaitUntil([&] { return locks()->OnGetFocus() == locks()->ClearButton(); }));

    // The option dialog has the same WinID: it replaces the lock dialog.
    OpenFromMenu(&Channels::ChannelOptionDialog::JqClass);
    ASSERT_TRUE(WaitUntil([&] { return JqCast<Channels::ChannelOptionDialog>(Form(kLists)) != nullptr; }));
    auto options = [] { return JqCast<Channels::ChannelOptionDialog>(Form(kLists)); };
    ASSERT_TRUE(set.Key(kLeft));
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(WaitUntil([&] { return options()->OnGetFocus() == options()->ClearButton(); }));
    ASSERT_TRUE(set.Key(kOk)); // every channel out of the ring
    ASSERT_TRUE(set.RunUntilIdle(60000));
    for (const auto& c : sim::hgl::Channels(sim::hgl::CurrentMedium()))
        EXPECT_EQ(c.rings & 1u, 0u) << c.major;
    ASSERT_TRUE(set.Key(kUp));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(set.RunUntilIdle(60000));
    for (const auto& c : sim::hgl::Channels(sim::hgl::CurrentMedium()))
        EXPECT_EQ(c.rings & 1u, 1u) << c.major;
    ASSERT_TRUE(set.Key(kExit));
    ASSERT_TRUE(WaitUntil([&] { return Form(kLists) == nullptr; }));
}

} // namespace
