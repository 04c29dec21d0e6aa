/*
 * Puts the factory interpreter on a fake command runner, clock, sleeper and serial line before
 * each test and unhooks the first three afterwards.
 */
#include "tests/app/FactorySystem/factory_fixture.h"

#include <cstring>

namespace factory_test {

// Static, because the lambdas in SetUp() capture nothing; the values outlive a test, so SetUp()
// resets both.
std::vector<uint32_t> FactoryTest::sleeps_;
int64_t FactoryTest::now_ = 0;

void FactoryTest::SetUp() {
    BindingTest::SetUp();
    FactorySystem::ResetInterpreter();
    FactorySystem::TheSettings() = FactorySystem::Settings{};
    FactorySystem::TheSettings().mountPoint = dir_.path() + "/wlan";
    FactorySystem::SetSerialDevice(serial_.SlavePath());
    FactorySystem::SetCommandRunner(&runner_);
    sleeps_.clear();
    now_ = 1000000;
    FactorySystem::SetSleeper([](uint32_t ms) { sleeps_.push_back(ms); });
    FactorySystem::SetClock([] { return now_; });
}

// The runner is a member of the fixture, so its pointer must be withdrawn before the fixture is
// destroyed.
void FactoryTest::TearDown() {
    FactorySystem::SetCommandRunner(nullptr);
    FactorySystem::SetSleeper(nullptr);
    FactorySystem::SetClock(nullptr);
    FactorySystem::ResetInterpreter();
    BindingTest::TearDown();
}

int FactoryTest::Send(uint32_t code, uint32_t flag, const std::string& text) {
    FactoryCommandRecord record{};
    record.Code = code;
    record.Flag = flag;
    // Longer text is cut to the field and then has no terminating zero.
    std::memcpy(record.Text, text.data(), std::min(text.size(), sizeof record.Text));
    std::memset(&r_, 0x5A, sizeof r_); // the interpreter must clear it
    return FactoryCommandProcess(&record, &r_);
}

} // namespace factory_test
