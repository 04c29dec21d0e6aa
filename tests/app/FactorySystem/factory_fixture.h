// The factory command interpreter on the stand-ins: a fresh interpreter, a recording sleeper
// and a manual monotonic clock, a scripted shell, and the serial console on a pseudo-terminal.
#pragma once

#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/SerialConsole.h"
#include "tests/support/binding/binding_fixture.h"
#include "tests/support/serial_pty.h"

#include <map>
#include <string>
#include <vector>

namespace factory_test {

// Shell steps as scripted: exit status and output by the command's exact text (unscripted:
// status 0, no output); every command kept in order.
class FakeRunner : public FactorySystem::CommandRunner {
public:
    struct Script {
        int status = 0;
        std::string output;
        bool started = true;
    };
    int Run(const std::string& command) override {
        commands.push_back(command);
        const Script s = Find(command);
        return s.started ? s.status : -1;
    }
    bool Read(const std::string& command, std::string* output, size_t max) override {
        commands.push_back(command);
        const Script s = Find(command);
        if (!s.started)
            return false;
        *output = s.output.substr(0, max);
        return true;
    }
    Script Find(const std::string& command) const {
        auto it = scripts.find(command);
        return it == scripts.end() ? Script{} : it->second;
    }
    std::map<std::string, Script> scripts;
    std::vector<std::string> commands;
};

class FactoryTest : public binding_test::BindingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One code through the interpreter: its return value, the result in r_.
    int Send(uint32_t code, uint32_t flag = 0, const std::string& text = {});
    void EnterFactoryMode() { ASSERT_EQ(Send(FactorySystem::TheSettings().entryCode), 1); }
    std::string ResultText() const { return std::string(r_.Text, strnlen(r_.Text, sizeof r_.Text)); }
    static std::vector<std::string> Calls(const std::string& prefix) { return sim::CallNames(prefix, true); }
    // A call made whose name and arguments begin with the text.
    static bool Made(const std::string& call) {
        for (const std::string& c : sim::CallNames({}, true))
            if (c.rfind(call, 0) == 0)
                return true;
        return false;
    }

    FactoryCommandResult r_{};
    FakeRunner runner_;
    testing_support::SerialPty serial_;
    static std::vector<uint32_t> sleeps_;
    static int64_t now_;
};

} // namespace factory_test
