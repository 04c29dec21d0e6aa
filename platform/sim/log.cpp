/*
 * Puts a pipe in place of standard output and standard error, and a reader thread writes each line
 * from it to the original output, stamped with the seconds since Start. Start saves both
 * descriptors and Stop puts them back; the two take no lock and share the globals below. Line
 * filters a single text and needs neither of them.
 */
#include "platform/sim/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace sim::log {
namespace {

// Messages that a set without stored settings prints on its first power-on.
const char* const kFirstBoot[] = {"Backup unusable", "Try to recover from"};
const char kFirstBootNote[] = "  (normal on a fresh set: no settings stored yet)";
std::atomic<bool> g_fresh{false};

int g_out = -1; // the terminal or file the log writes to
int g_savedErr = -1;
int g_pipe[2] = {-1, -1};
std::thread g_reader;
std::chrono::steady_clock::time_point g_start;

// write may take only part of the text, hence the loop; on an error the rest is dropped.
void WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

void Emit(const std::string& text, bool colour) {
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", t);
    // Goes to the saved descriptor, as printing to stdout would feed the line back into the pipe.
    WriteAll(g_out, stamp + Line(text, colour) + "\n");
}

void Read(bool colour) {
    std::string pending;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(g_pipe[0], buf, sizeof buf);
        if (n <= 0)
            break;
        pending.append(buf, size_t(n));
        size_t at;
        while ((at = pending.find('\n')) != std::string::npos) {
            Emit(pending.substr(0, at), colour);
            pending.erase(0, at + 1);
        }
    }
    // A last line without a line break is still shown.
    if (!pending.empty())
        Emit(pending, colour);
}

} // namespace

void SetFreshSet(bool fresh) {
    g_fresh = fresh;
}

std::string Line(const std::string& text, bool colour) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!colour && text[i] == '\033' && i + 1 < text.size() && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';'))
                ++j;
            // Without colour "\033[1;32mOK" becomes "OK"; a sequence cut off by the end of the
            // text is kept.
            if (j < text.size()) {
                i = j; // the final letter of the sequence
                continue;
            }
        }
        if (text[i] != '\r')
            out += text[i];
    }
    if (g_fresh)
        for (const char* m : kFirstBoot)
            if (out.find(m) != std::string::npos)
                return out + kFirstBootNote;
    return out;
}

bool Start() {
    // g_out tells whether the log runs, and is tested first so that a second Start does not
    // overwrite the open pipe.
    if (g_out >= 0 || pipe(g_pipe) != 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const bool colour = isatty(STDOUT_FILENO) == 1;
    g_out = dup(STDOUT_FILENO);
    g_savedErr = dup(STDERR_FILENO);
    g_start = std::chrono::steady_clock::now();
    dup2(g_pipe[1], STDOUT_FILENO);
    dup2(g_pipe[1], STDERR_FILENO);
    // The two copies are the only write ends left; with this one open the reader would never see
    // the end.
    close(g_pipe[1]);
    g_pipe[1] = -1;
    // Unbuffered, so that each write reaches the pipe in the order the program made it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    g_reader = std::thread(Read, colour);
    return true;
}

void Stop() {
    if (g_out < 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(g_out, STDOUT_FILENO); // the pipe's last writers go: the reader sees its end
    dup2(g_savedErr, STDERR_FILENO);
    // Joining before both descriptors are restored would wait for ever.
    g_reader.join();
    close(g_pipe[0]);
    close(g_out);
    close(g_savedErr);
    g_out = g_savedErr = -1;
}

} // namespace sim::log
