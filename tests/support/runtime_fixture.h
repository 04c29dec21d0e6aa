// Fixture of the runtime's tests: panics throw, output and the clock are under the test's
// control, marking is audited, and every test ends with a collection over an empty root set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/runtime/jq.h"

namespace runtime_test {

// What the panic handler throws: the whole printed panic text.
struct Panic : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Expects statement to panic with exactly this message.
#define EXPECT_PANIC(statement, message)                                                                     \
    do {                                                                                                     \
        std::string _text;                                                                                   \
        try {                                                                                                \
            statement;                                                                                       \
        } catch (const runtime_test::Panic& p) {                                                             \
            _text = p.what();                                                                                \
        }                                                                                                    \
        EXPECT_EQ(_text, std::string("\nPANIC: ") + (message) + "\nSystem halted\n");                        \
    } while (0)

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Locks obj for the test; TearDown unlocks it.
    template <class T> T* Lock(T* obj) {
        JqLockObject(obj);
        locked_.push_back(obj);
        return obj;
    }
    void Unlock(XObject* obj);

    // Everything printed through JqPrint since the last call.
    std::string TakeOutput();

    // The fake millisecond clock.
    static void SetClock(uint32_t ms);
    static void AdvanceClock(uint32_t ms);
    static uint32_t Clock();

private:
    std::vector<XObject*> locked_;
};

// A u16string of a runtime string (null gives "").
std::u16string Text(XString s);
// A heap string of an ASCII text.
XString S(const char* ascii);

int CountObjects();

// Turns the collector's stress mode on for this test when the environment asks for it:
// TV_GC_STRESS=N checks the marks after every Nth object creation and at every loop pass.
void ApplyCollectorStress();

} // namespace runtime_test
