/*
 * Stands in for the board's shell and settings: tests script answers through sim::bcm, and the C
 * functions return them and record what they were asked. A command's scripted output becomes a
 * readable temporary stream, whose exit status is kept until the stream is closed. All of this
 * state lives in one object under one lock, and a reset restores the defaults.
 */
#include "platform/nexus/bcm_factory_sim.h"

#include "platform/nexus/sim.h"

#include <map>
#include <mutex>

namespace {

// The defaults serve a command without a script: it starts, prints nothing and exits with 0.
struct Script {
    std::string output;
    int status = 0;
    bool started = true;
};

struct Shell {
    std::mutex lock;
    std::map<std::string, Script> scripts;
    std::vector<std::string> commands;
    std::map<FILE*, int> open; // stream -> exit status
    int32_t speed = 0;
    bool prints = true;  // the board's libraries print on the console
    int32_t group = -1;  // no model group set
    int32_t timeout = 30; // seconds a transfer may take; chosen
};

Shell& TheShell() {
    static Shell* s = [] {
        auto* shell = new Shell;
        // The open streams are left out of the reset, so one opened before it can still be closed
        // and gives its status.
        sim::OnReset([shell] {
            std::lock_guard<std::mutex> l(shell->lock);
            shell->scripts.clear();
            shell->commands.clear();
            shell->speed = 0;
            shell->prints = true;
            shell->group = -1;
            shell->timeout = 30;
        });
        return shell;
    }();
    return *s;
}

} // namespace

extern "C" {

int BCM_ControlPrintf(int32_t on) {
    if (int rc = sim::Enter("BCM_ControlPrintf", nullptr, std::to_string(on)))
        return rc;
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    s.prints = on != 0;
    return 0;
}

int BCM_SetModel(int32_t group) {
    if (int rc = sim::Enter("BCM_SetModel", nullptr, std::to_string(group)))
        return rc;
    // Refusing negative groups keeps -1 free to mean that none is set.
    if (group < 0)
        return 1;
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    s.group = group;
    return 0;
}

FILE* BCM_syscall_popen(const char* command, const char* mode) {
    if (sim::Enter("BCM_syscall_popen", nullptr, command ? command : ""))
        return nullptr;
    if (!command || !mode)
        return nullptr;
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    // Recorded before the script is consulted, so a command scripted not to start is listed too.
    s.commands.emplace_back(command);
    const auto it = s.scripts.find(command);
    const Script script = it == s.scripts.end() ? Script{} : it->second;
    if (!script.started)
        return nullptr;
    // The whole output is written beforehand and the stream rewound, so the caller reads it from
    // the beginning and then meets the end of file. The mode is only checked for null.
    FILE* f = tmpfile();
    if (!f)
        return nullptr;
    fwrite(script.output.data(), 1, script.output.size(), f);
    rewind(f);
    // Keeps the status of this moment; scripting the command again doesn't alter a stream already
    // open.
    s.open[f] = script.status;
    return f;
}

int BCM_syscall_pclose(FILE* stream) {
    sim::Log("BCM_syscall_pclose");
    Shell& s = TheShell();
    int status = -1;
    {
        std::lock_guard<std::mutex> l(s.lock);
        // Only streams from BCM_syscall_popen are closed here; any other pointer gives -1 and is
        // left alone.
        const auto it = s.open.find(stream);
        if (it == s.open.end())
            return -1;
        status = it->second;
        // Forgotten before fclose, since the C library may give the same address to a later
        // stream.
        s.open.erase(it);
    }
    fclose(stream);
    return status;
}

int32_t BCM_HTTP_Speed(const char* endpoint, const char* path, int32_t c) {
    if (int rc = sim::Enter("BCM_HTTP_Speed", nullptr,
                            std::string(endpoint ? endpoint : "") + " " + (path ? path : "") + " " +
                                std::to_string(c)))
        return -rc;
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    return s.speed;
}

// The value is only stored for HttpTimeout to report; it has no influence on the scripted speed.
int BCM_Set_http_timeout(int32_t seconds) {
    if (int rc = sim::Enter("BCM_Set_http_timeout", nullptr, std::to_string(seconds)))
        return rc;
    if (seconds <= 0)
        return 1;
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    s.timeout = seconds;
    return 0;
}

} // extern "C"

namespace sim::bcm {

bool PrintsOn() {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    return s.prints;
}
int32_t ModelGroup() {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    return s.group;
}
int32_t HttpTimeout() {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    return s.timeout;
}

// Replaces any earlier script for the same text; the match is exact, so one extra space makes
// another command.
void SetCommand(const std::string& command, const std::string& output, int status, bool started) {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    s.scripts[command] = Script{output, status, started};
}
// Returns a copy, so the caller can go through it without the lock.
std::vector<std::string> Commands() {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    return s.commands;
}
void SetHttpSpeed(int32_t rate) {
    Shell& s = TheShell();
    std::lock_guard<std::mutex> l(s.lock);
    s.speed = rate;
}

} // namespace sim::bcm
