// A virtual X server for one test (Xvfb, on a display number it picks itself) and a client
// connection that finds, captures and closes windows. Kept apart from the GUI's headers, whose
// names Xlib's would clash with.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace window_test {

using XWindow = unsigned long;
using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, 0 once it has passed.
int Remaining(Clock::time_point deadline);
// The path of a program on PATH; empty when it is not installed.
std::string FindProgram(const std::string& name);
// Runs a program from PATH to its end; its exit code, or -1 when it did not run.
int RunProgram(std::vector<std::string> args);
// argv (or envp) over the strings, null-terminated.
std::vector<char*> Argv(std::vector<std::string>& args);

class XServer {
public:
    // Starts Xvfb and waits until it takes connections; false with the reason.
    bool Start(std::string* why);
    ~XServer();
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    bool Connected() const { return dpy_ != nullptr; }

    // Waits until a mapped top-level window has that title; 0 on time-out.
    XWindow WaitWindow(const std::string& title, int timeoutMs);
    // The window's size; false when it is gone.
    bool Size(XWindow w, int* width, int* height);
    // The window's pixels as 0xRRGGBB words, row by row; empty when it could not be read.
    std::vector<uint32_t> Capture(XWindow w, int width, int height);
    // The X server's key repeat for held keys, on or off.
    void SetAutoRepeat(bool on);
    // Asks the window to close, as the desktop's close button does.
    void RequestClose(XWindow w);

private:
    XWindow Find(const std::string& title);
    void* dpy_;
};

} // namespace window_test
