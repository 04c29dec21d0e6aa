// Process end: signals to the process group and "reboot" would take the test runner and the
// machine with them, so each step is only recorded and shown to the hook.
#include "platform/board/board.h"
#include "platform/board/board_internal.h"
#include "platform/board/board_sim.h"

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

std::mutex g_lock;
sim::board::ProcessEndHook g_hook = nullptr;
std::vector<std::string> g_steps;

int Step(const std::string& step, bool killsOutright) {
    sim::board::ProcessEndHook hook;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_steps.push_back(step);
        hook = g_hook;
    }
    if (hook)
        hook(step.c_str());
    else if (killsOutright)
        std::_Exit(128 + SIGKILL);
    return 0;
}

} // namespace

extern "C" {

int BOARD_KillProcessGroup(int sig) {
    return Step("killpg " + std::to_string(sig), false);
}
int BOARD_Raise(int sig) {
    return Step("raise " + std::to_string(sig), sig == SIGKILL);
}
int BOARD_KillProcess(int sig) {
    return Step("kill " + std::to_string(sig), sig == SIGKILL);
}
int BOARD_System(const char* command) {
    return Step(std::string("system ") + (command ? command : ""), false);
}

} // extern "C"

namespace sim::board {

void SetProcessEndHook(ProcessEndHook hook) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_hook = hook;
}

std::vector<std::string> ProcessEndSteps() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_steps;
}

namespace detail {
void ResetProcessEnd() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_hook = nullptr;
    g_steps.clear();
}
} // namespace detail

} // namespace sim::board
