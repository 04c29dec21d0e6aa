/*
 * Runs a private Xvfb for a test and talks to it as an ordinary X client. The server is forked
 * with a pipe on which it reports the display number it took, and that number becomes the display
 * name a client then connects to. The client finds a window by title among the root's children,
 * woken by the root's window events, and the handle it returns is what the size, capture and close
 * calls take. Waits with a time limit share one deadline helper, so repeated polls use up a single
 * allowance.
 */
#include "tests/platform/sim/window/xserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace window_test {
namespace {

Display* D(void* p) {
    return static_cast<Display*>(p);
}

// Xlib's default handler ends the process on an error; with this one the failed call just returns
// its failure value.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

// Never negative, because poll takes a negative time-out as wait for ever.
int Remaining(Clock::time_point deadline) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ms > 0 ? int(ms) : 0;
}

// Empty PATH entries are skipped. With "/usr/bin:/bin" the entries span 0 to 8 and 9 to 13; then
// at is 14, past the size, and the loop ends.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (end > at && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = end + 1;
    }
    return {};
}

// The pointers lead into args itself, so args must outlive the result and its strings must not
// change meanwhile.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv = Argv(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool XServer::Start(std::string* why) {
    const std::string xvfb = FindProgram("Xvfb");
    int fds[2];
    if (xvfb.empty() || pipe2(fds, O_CLOEXEC) != 0) {
        *why = xvfb.empty() ? "Xvfb is not installed" : "no pipe";
        return false;
    }
    std::vector<std::string> args = {xvfb, "-displayfd",   "3",         "-screen",
                                     "0",  "2048x1152x24", "-nolisten", "tcp"};
    std::vector<char*> argv = Argv(args);
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb ends with the test even when a time-out kills the test.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(fds[1], 3); // this copy stays open in Xvfb
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    // With the parent's write end closed, an Xvfb that dies early gives end of file at once
    // instead of using up the 30 s.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        *why = "Xvfb did not start";
        return false;
    }
    // Xvfb writes the number of the display it found free once it takes connections there.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // Reads byte by byte up to the newline: "99" and a newline give number "99" and display ":99".
    for (char c = 0; c != '\n';) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, Remaining(deadline)) <= 0 || read(fds[0], &c, 1) != 1)
            break;
        if (c >= '0' && c <= '9')
            number += c;
    }
    close(fds[0]);
    struct stat st {};
    if (number.empty() || stat(("/tmp/.X11-unix/X" + number).c_str(), &st) != 0) {
        *why = "Xvfb gave no display in 30 s";
        return false;
    }
    display_ = ":" + number;
    return true;
}

XServer::~XServer() {
    // Also ends a server whose Start failed after the fork. The check matters: kill with pid -1
    // would signal every process it may.
    if (pid_ > 0) {
        kill(pid_, SIGTERM); // Xvfb removes its socket and lock file
        waitpid(pid_, nullptr, 0);
    }
}

XClient::XClient(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    XSetErrorHandler(IgnoreXErrors); // a window that went away answers with an error
    if (dpy_)
        XSelectInput(D(dpy_), DefaultRootWindow(D(dpy_)), SubstructureNotifyMask);
}

XClient::~XClient() {
    if (dpy_)
        XCloseDisplay(D(dpy_));
}

// Looks only at direct children of the root, and the title must match exactly.
XWindow XClient::Find(const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    XWindow found = 0;
    if (!XQueryTree(D(dpy_), DefaultRootWindow(D(dpy_)), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(D(dpy_), children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(D(dpy_), children[i], &a) && a.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

XWindow XClient::WaitWindow(const std::string& title, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (XWindow w = Find(title))
            return w;
        // Windows made or mapped below the root wake the wait.
        pollfd p{ConnectionNumber(D(dpy_)), POLLIN, 0};
        // XPending comes first because Xlib may already have read events into its own queue, where
        // poll on the socket can't see them.
        if (XPending(D(dpy_)) == 0 && poll(&p, 1, Remaining(deadline)) <= 0)
            return 0;
        while (XPending(D(dpy_))) {
            XEvent ev;
            XNextEvent(D(dpy_), &ev);
        }
    }
}

bool XClient::Size(XWindow w, int* width, int* height) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(D(dpy_), w, &a))
        return false;
    *width = a.width, *height = a.height;
    return true;
}

std::vector<uint32_t> XClient::Capture(XWindow w, int width, int height) {
    XImage* image = XGetImage(D(dpy_), w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    std::vector<uint32_t> px;
    if (!image)
        return px;
    px.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return px;
}

void XClient::SetAutoRepeat(bool on) {
    if (on)
        XAutoRepeatOn(D(dpy_));
    else
        XAutoRepeatOff(D(dpy_));
    // Waits until the server has handled the change, so keys sent afterwards over another
    // connection meet the new setting.
    XSync(D(dpy_), False);
}

void XClient::RequestClose(XWindow w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(D(dpy_), "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(D(dpy_), "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(D(dpy_), w, False, NoEventMask, &ev);
    XFlush(D(dpy_));
}

} // namespace window_test
