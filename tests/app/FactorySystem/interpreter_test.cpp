#include "tests/app/FactorySystem/factory_fixture.h"

#include "app/FactorySystem/Targets.h"
#include "platform/nexus/nexus_gpio.h"
#include "platform/ruq/ruq_sim.h"

#include <cstring>

namespace factory_test {
namespace {

using FactorySystem::State;

// Codes that act only in factory mode: outside it they are unlisted codes (no call, no
// result, still the previous code); inside they act.
TEST_F(FactoryTest, FactoryModeCodesDoNothingOutsideFactoryMode) {
    const uint32_t gated[] = {0x40E20232, 0x40E233FF, 0x40E333CC, 0x40EA01FE, 0xCFA90FFF, 0x40EA00FF,
                              0x40EB817E, 0x40EB0500, 0x40F221DE, 0x40EE31CE, 0x40EEFF00, 0x40EE00FF,
                              0x40EA41BE, 0x40EE9F60};
    for (uint32_t code : gated) {
        sim::ClearCalls();
        EXPECT_EQ(Send(code, 0, "00:11:22:33:44:55"), 1) << std::hex << code;
        EXPECT_EQ(r_.Kind, 0) << std::hex << code;
        const auto calls = sim::Calls();
        EXPECT_TRUE(calls.empty()) << std::hex << code << " " << (calls.empty() ? "" : calls[0].name);
        EXPECT_EQ(State().PreviousRawFactoryCommand, code);
    }
    EnterFactoryMode();
    // Factory mode is entered once for the whole list, so a code that switched it off would make
    // the codes after it fail here.
    for (uint32_t code : gated) {
        sim::ClearCalls();
        Send(code, 0, "00:11:22:33:44:55");
        // A code counts as acting if it leaves a result or makes a call, since not every code does
        // both.
        EXPECT_TRUE(r_.Kind != 0 || !sim::Calls().empty()) << std::hex << code;
    }
}

TEST_F(FactoryTest, CodesThatActWithoutFactoryMode) {
    struct Case {
        uint32_t code;
        int32_t kind;
        const char* call; // a stand-in call the code makes, or null
    } cases[] = {
        {0x40EE30CF, 0, "HGL_SetParentalLocksState 2"},
        {0x40EE3CC3, 0, "RUQ_Led_SetState 11"},
        {0x40BFAB54, 3, nullptr},
        {0x40EE9966, 4, "RUQ_hdmiswitch_SetARC 1 1"},
        {0x40EE7F80, 4, "RUQ_CustomDispatchFactoryCommand 1089372033"},
        {0x40BFF40B, 1, "HGL_SetAdvancedCaptionProperty"},
    };
    for (const auto& c : cases) {
        sim::ClearCalls();
        EXPECT_EQ(Send(c.code), 1) << std::hex << c.code;
        EXPECT_EQ(r_.Kind, c.kind) << std::hex << c.code;
        if (c.call) {
            // Made matches by prefix, so an entry without arguments accepts whatever follows the
            // name. The dispatched number 1089372033 is 0x40EE7F81, one above the code sent.
            EXPECT_TRUE(Made(c.call)) << c.call;
        }
    }
}

TEST_F(FactoryTest, CommandFlagIgnoresTheKeyAndPowerCodes) {
    for (uint32_t code : {0x40BF10EFu, 0x40BF13ECu, 0x40BF7F80u}) {
        sim::ClearCalls();
        // With the flag set the code is still accepted and remembered as the previous one, but it
        // gives no result and does not touch standby.
        EXPECT_EQ(Send(code, 1), 1);
        EXPECT_EQ(r_.Kind, 0);
        EXPECT_TRUE(Calls("HGL_StandbyMode").empty());
        EXPECT_EQ(State().PreviousRawFactoryCommand, code);
    }
    // The same codes with the flag at its default of 0 now act, so the flag alone made the
    // difference.
    Send(0x40BF10EF);
    EXPECT_EQ(r_.Kind, 3);
    EXPECT_EQ(uint32_t(r_.Value), 0x40BF10EFu);
    Send(0x40BF7F80);
    // The log was last cleared before the final flagged code, so this equality also shows that
    // only the unflagged power code reached standby.
    EXPECT_EQ(Calls("HGL_StandbyMode"), std::vector<std::string>{"HGL_StandbyMode 30 0"});
}

TEST_F(FactoryTest, EntryAndExit) {
    RUQ_MODEL_INFO info{};
    info.audioGroup = 0;
    sim::ruq::SetModelInfo(info);
    const uint32_t entry = FactorySystem::TheSettings().entryCode;
    for (int round = 0; round < 2; ++round) { // again while on: every step again
        sim::ClearCalls();
        EXPECT_EQ(Send(entry), 1);
        // The greeting is 27 characters plus CR and LF. Reading it in each round shows that a
        // repeated entry prints it again.
        EXPECT_EQ(serial_.ReadExactly(29), "Hello! Serial is now active\r\n");
        EXPECT_EQ(r_.Kind, 3);
        EXPECT_EQ(uint32_t(r_.Value), entry);
        EXPECT_EQ(bInFactoryMode, 1);
        EXPECT_TRUE(sim::nexus::GpioLevel(75));
        EXPECT_EQ(Calls("BCM_ControlPrintf"), std::vector<std::string>{"BCM_ControlPrintf 0"});
        // Seeded with the opposite of the expected value, so a property read that writes nothing
        // fails the check.
        int32_t mirrored = 0;
        RUQ_GetCustomizedProperty(26, &mirrored);
        EXPECT_EQ(mirrored, 1);
    }
    EXPECT_EQ(sleeps_, (std::vector<uint32_t>{100, 100}));

    sim::ClearCalls();
    EXPECT_EQ(Send(0x40EE03FC), 1);
    EXPECT_EQ(r_.Kind, 3);
    EXPECT_EQ(uint32_t(r_.Value), 0x40EE03FCu);
    EXPECT_EQ(bInFactoryMode, 0);
    EXPECT_FALSE(sim::nexus::GpioLevel(75));
    EXPECT_EQ(Calls("BCM_ControlPrintf"), std::vector<std::string>{"BCM_ControlPrintf 1"});
    EXPECT_EQ(Calls("RUQ_Led_SetState"), std::vector<std::string>{"RUQ_Led_SetState 1"});
    int32_t mirrored = 1;
    RUQ_GetCustomizedProperty(26, &mirrored);
    EXPECT_EQ(mirrored, 0);

    // Leaving while off runs the steps all the same; a set of audio group 3 keeps its prints.
    info.audioGroup = 3;
    sim::ruq::SetModelInfo(info);
    sim::ClearCalls();
    // Called directly, without a code and with the mode already off. The prints now stay untouched
    // although the exit above restored them, so the model info counts at the time of leaving.
    EXPECT_EQ(FactoryCommandExitMMode(), 1);
    EXPECT_TRUE(Calls("BCM_ControlPrintf").empty());
    EXPECT_EQ(Calls("RUQ_Led_SetState"), std::vector<std::string>{"RUQ_Led_SetState 1"});
    EXPECT_EQ(sleeps_.back(), 50u);
}

TEST_F(FactoryTest, LeavingTheModeLetterLeavesFactoryMode) {
    EnterFactoryMode();
    // Setting the letter that stands for factory mode again changes nothing; clearing it with null
    // leaves the mode without any code being sent.
    w_->OnSetFactoryMode(JqNewStringAnsi("M"));
    EXPECT_EQ(bInFactoryMode, 1);
    w_->OnSetFactoryMode(nullptr);
    EXPECT_EQ(bInFactoryMode, 0);
}

TEST_F(FactoryTest, PreviousCodeSkipsTuningAndErrorEnds) {
    EnterFactoryMode();
    Send(0x40EE3CC3);
    EXPECT_EQ(State().PreviousRawFactoryCommand, 0x40EE3CC3u);
    Send(0x40EEF00F); // a tuning command returns its routine's result
    EXPECT_EQ(State().PreviousRawFactoryCommand, 0x40EE3CC3u);
    // The forced failure makes the next code return 0, and a code that ends that way must not
    // replace the previous one.
    sim::FailAlways("HGL_GetVideoPreset", 1);
    EXPECT_EQ(Send(0x40EE42BD), 0);
    EXPECT_EQ(State().PreviousRawFactoryCommand, 0x40EE3CC3u);
    EXPECT_EQ(Send(0x12345678), 1); // unlisted
    EXPECT_EQ(State().PreviousRawFactoryCommand, 0x12345678u);
    EXPECT_EQ(r_.Kind, 0);
}

TEST_F(FactoryTest, WhiteBalanceTargetFollowsTheLastGainCode) {
    EnterFactoryMode();
    Send(0x40E23410); // blue gain 16
    // The gain code carries its value in the low byte, 0x10 or 16. This code steps the remembered
    // target up by one, to 17.
    Send(0x40EE1CE3);
    EXPECT_EQ(ResultText(), "BDRV");
    EXPECT_EQ(r_.Value, 17);
    Send(0xCFA90FFF); // the window pattern keeps the target
    // This code steps by four, from 17 to 21, which works only if the target outlived the window
    // pattern.
    Send(0x40EE1EE1);
    EXPECT_EQ(r_.Value, 21);
    Send(0x40EE3CC3); // any other code clears it
    sim::ClearCalls();
    // With no target left the step code has nothing to adjust: no result and no property write.
    Send(0x40EE1CE3);
    EXPECT_EQ(r_.Kind, 0);
    EXPECT_TRUE(Calls("RUQ_SetCustomizedProperty").empty());
    // Cleared outside factory mode too.
    Send(0x40E333CC);
    // The exit code itself clears the target that the gain code before it had set.
    Send(0x40EE03FC);
    EXPECT_EQ(State().wb_status, 0);
}

TEST_F(FactoryTest, ResultSettersCopyWithinTheirFields) {
    FactoryCommandResult r;
    // Filled with non-zero bytes, so any part of the name field that the setter leaves unwritten
    // shows up below.
    std::memset(&r, 'x', sizeof r);
    FactorySystem::SetResultDisplayValue("RDRV", 7, &r);
    EXPECT_EQ(std::string(r.Text), "RDRV");
    // The rest of the 32-byte name field must be zeroed, not just ended after "RDRV".
    for (size_t i = 4; i < 32; ++i)
        EXPECT_EQ(r.Text[i], 0) << i;
    // 40 characters are cut to 31, which leaves the last byte of the field for the terminator.
    FactorySystem::SetResultDisplayValue(std::string(40, 'n').c_str(), 7, &r);
    EXPECT_EQ(std::string(r.Text), std::string(31, 'n'));
    // A message has a longer limit than a name: 300 characters are cut to 255. The message word
    // 0x30 is stored unchanged in Value.
    FactorySystem::SetResultDisplayMessage(nullptr, std::string(300, 'm').c_str(), 0x30, &r);
    EXPECT_EQ(r.Kind, 4);
    EXPECT_EQ(std::string(r.Text), std::string(255, 'm'));
    EXPECT_EQ(r.Value, 0x30);
}

} // namespace
} // namespace factory_test
