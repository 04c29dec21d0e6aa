// Shell steps through the board's process calls.
#include "app/FactorySystem/Interpreter.h"
#include "platform/nexus/bcm_factory.h"

namespace FactorySystem {

namespace {

class BoardRunner : public CommandRunner {
public:
    int Run(const std::string& command) override {
        FILE* f = BCM_syscall_popen(command.c_str(), "r");
        if (!f)
            return -1;
        char sink[256];
        while (fread(sink, 1, sizeof sink, f) > 0) {
        }
        return BCM_syscall_pclose(f);
    }
    bool Read(const std::string& command, std::string* output, size_t max) override {
        FILE* f = BCM_syscall_popen(command.c_str(), "r");
        if (!f)
            return false;
        output->clear();
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            if (output->size() < max)
                output->append(buffer, std::min(n, max - output->size()));
        BCM_syscall_pclose(f);
        return true;
    }
};

} // namespace

CommandRunner& BoardCommandRunner() {
    static BoardRunner runner;
    return runner;
}

} // namespace FactorySystem
