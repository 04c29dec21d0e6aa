// Factory command records, 28 bytes each, one after another through the interpreter: every
// code, text and flag, in and out of factory mode. The shell steps are scripted with the
// fuzzer's own bytes, so that the test file and the tools' output are outside input too.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/SerialConsole.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/nexus/sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>

namespace {

using fuzz_support::Check;

// Every shell step answers with the same bytes; the mount of the first candidate succeeds.
class Runner : public FactorySystem::CommandRunner {
public:
    int Run(const std::string&) override { return status; }
    bool Read(const std::string&, std::string* output, size_t max) override {
        *output = text.substr(0, max);
        return started;
    }
    std::string text;
    int status = 0;
    bool started = true;
};

Runner g_runner;
int64_t g_now = 0;

bool Terminated(const char* field, size_t size) {
    return std::memchr(field, 0, size) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietStdout();
    sim::Reset();
    FactorySystem::SetSerialDevice("/dev/null"); // not a terminal: every open is refused
    FactorySystem::SetCommandRunner(&g_runner);
    FactorySystem::SetSleeper([](uint32_t) {});
    FactorySystem::SetClock([] { return g_now; });
    // The test file only has to exist: its words come from the shell's answer.
    static char dir[] = "/tmp/factory-fuzz-XXXXXX";
    if (!mkdtemp(dir))
        fuzz_support::Fail("no temporary folder");
    FactorySystem::TheSettings().mountPoint = dir;
    const std::string file = std::string(dir) + "/wlan_test.txt";
    if (FILE* f = std::fopen(file.c_str(), "w"))
        std::fclose(f);
    std::atexit([] {
        std::remove((std::string(dir) + "/wlan_test.txt").c_str());
        rmdir(dir);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kRecord = sizeof(FactoryCommandRecord);
    if (size < 1)
        return 0;
    FactorySystem::ResetInterpreter();
    // The first byte counts the records; the bytes after them script the shell's answers.
    const size_t records = std::min<size_t>(data[0], (size - 1) / kRecord);
    ++data, --size;
    g_runner.text.assign(reinterpret_cast<const char*>(data + records * kRecord), size - records * kRecord);
    g_runner.status = g_runner.text.empty() ? 0 : g_runner.text[0] & 1;
    g_runner.started = g_runner.text.size() != 1;
    for (size_t i = 0; i < records; ++i) {
        FactoryCommandRecord record;
        std::memcpy(&record, data + i * kRecord, kRecord);
        FactoryCommandResult result;
        std::memset(&result, 0xA5, sizeof result);
        const int rc = FactoryCommandProcess(&record, &result);
        Check(rc == 0 || rc == 1, "interpreter answer");
        Check(result.Kind >= 0 && result.Kind <= 4, "result kind");
        if (result.Kind == 2)
            Check(Terminated(result.Text, 32), "value name not terminated in its 32 bytes");
        if (result.Kind == 4)
            Check(Terminated(result.Text, sizeof result.Text), "message not terminated");
        Check(Terminated(FactorySystem::State().msg_wlan, sizeof FactorySystem::State().msg_wlan),
              "report not terminated");
        Check(bInFactoryMode == 0 || bInFactoryMode == 1, "factory mode flag");
        g_now += 1000;
    }
    Check(uart_fd == -1, "serial port left open");
    return 0;
}
