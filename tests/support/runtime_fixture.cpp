/*
 * Puts the runtime's process-wide hooks under a test's control in SetUp and hands them back in
 * TearDown. Output and time live in file-level variables because the hooks are plain functions.
 */
#include "tests/support/runtime_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace runtime_test {

namespace {
std::string g_output;
// SetUp leaves this as the previous test left it, so a test that relies on absolute times calls
// SetClock first.
uint32_t g_clock = 0;

void CaptureOutput(const char* text, size_t length) {
    g_output.append(text, length);
}
[[noreturn]] void ThrowPanic(const char* text) {
    throw Panic(text);
}
uint32_t FakeClock() {
    return g_clock;
}
} // namespace

void RuntimeTest::SetUp() {
    JqSetPanicHandler(&ThrowPanic);
    JqSetOutput(&CaptureOutput);
    JqSetTicksSource(&FakeClock);
    JqSetMarkAudit(true);
    ApplyCollectorStress();
    g_output.clear();
}

void RuntimeTest::TearDown() {
    // The test's last state is checked too, while what it locked is still live.
    if (JqGetCollectorStress()) {
        // A panic is thrown as an exception here; catching it records a failure and lets the
        // cleanup below go on.
        try {
            JqCheckMarks();
        } catch (const Panic& p) {
            ADD_FAILURE() << p.what();
        }
    }
    for (XObject* o : locked_)
        JqUnlockObject(o);
    locked_.clear();
    JqSetLanguage(0);
    JqSetStyles(0);
    // The locks must be gone by now, or the objects they hold would survive this collection and
    // fail the next check.
    JqReclaimMemory();
    EXPECT_EQ(JqGetObjects(), nullptr) << "the final collection leaves no object";
    EXPECT_FALSE(JqAnyPendingSignals());
    JqSetCollectorStress(0);
    JqSetAllocator(nullptr, nullptr);
    JqSetOutput(nullptr);
    JqSetTicksSource(nullptr);
    JqSetPanicHandler(nullptr);
}

void RuntimeTest::Unlock(XObject* obj) {
    JqUnlockObject(obj);
    // Erases one entry for one unlock, so an object locked twice still gets its second unlock in
    // TearDown.
    auto it = std::find(locked_.begin(), locked_.end(), obj);
    if (it != locked_.end())
        locked_.erase(it);
}

std::string RuntimeTest::TakeOutput() {
    std::string s;
    s.swap(g_output);
    return s;
}

void RuntimeTest::SetClock(uint32_t ms) {
    g_clock = ms;
}
void RuntimeTest::AdvanceClock(uint32_t ms) {
    g_clock += ms;
}
uint32_t RuntimeTest::Clock() {
    return g_clock;
}

std::u16string Text(XString s) {
    return s ? std::u16string(s) : std::u16string();
}

XString S(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

void ApplyCollectorStress() {
    // Unset or non-numeric text gives 0, the value TearDown also uses to end stress mode.
    const char* period = std::getenv("TV_GC_STRESS");
    JqSetCollectorStress(period ? uint32_t(std::strtoul(period, nullptr, 10)) : 0);
}

int CountObjects() {
    int n = 0;
    for (XObject* o = JqGetObjects(); o; o = o->NextObject())
        ++n;
    return n;
}

} // namespace runtime_test
