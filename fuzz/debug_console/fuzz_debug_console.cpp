// Fuzzes the AV library's debug console with whole command lines, as the board's console
// thread hands them to its subscribers (the command that loads the outside debug server and
// starts its thread is left out). Every line gets an answer: a line that begins with one of
// the library's command names is consumed (0, and only its first character cleared),
// any other line is left as it was for the next subscriber (1). A command whose window
// number or property offset is out of range says so and changes nothing, and only the
// tuzkdbg command changes the message mask.
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest.h"
#include "src/KEST/kest_debug_console.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "invariant broken: %s (line \"%s\")\n", what, line.c_str());
    std::abort();
}

const char* const kNames[] = {
    "tuzkdbg", "videoblank", "audiomute", "applyprop", "recm3d", "volume",   "set_ss",
    "turn_ss", "setapid",    "bbs",       "spr",       "swap",   "statdump", "forcepend",
    "tune",    "dbversion",  "pq",        "dnr",       "anr",    "mad",      "vdelay",
    "vfreeze", "grenable",   "filter",    "game",      "coltmp", "demo",     "cm3d",
    "ui",      "rgbrange",   "dcrdebug",  "setwin",    "getwin",
};

// The first command name the line begins with, or null.
const char* CommandOf(const std::string& line) {
    for (const char* n : kNames)
        if (line.compare(0, std::strlen(n), n) == 0)
            return n;
    return nullptr;
}

// Word i of the line as a number the way the console reads it: words split at white space
// and cut to 127 characters; a missing or malformed one is 0.
long Number(const std::string& line, size_t i) {
    std::vector<std::string> words;
    size_t p = 0;
    while (words.size() < 8) {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p])))
            ++p;
        if (p >= line.size())
            break;
        const size_t start = p;
        while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p])))
            ++p;
        words.push_back(line.substr(start, std::min<size_t>(p - start, 127)));
    }
    if (i >= words.size())
        return 0;
    const char* s = words[i].c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    return end == s || errno == ERANGE ? 0 : v;
}

// Standard output goes into memory, so that each line's answer can be read.
int gOut = -1;

std::string TakeOutput() {
    std::fflush(stdout);
    std::string out;
    const off_t n = lseek(gOut, 0, SEEK_CUR);
    if (n > 0) {
        out.resize(size_t(n));
        if (pread(gOut, out.data(), out.size(), 0) != n)
            Fail("reading the console output", "");
    }
    if (ftruncate(gOut, 0) != 0 || lseek(gOut, 0, SEEK_SET) != 0)
        Fail("clearing the console output", "");
    return out;
}

bool Said(const std::string& out, const char* text) {
    return out.find(text) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gOut = memfd_create("console", 0);
    if (gOut < 0 || std::fflush(stdout) != 0 || dup2(gOut, STDOUT_FILENO) < 0)
        Fail("capturing standard output", "");
    sim::Reset();
    auto* config =
        static_cast<NEXUS_PlatformConfiguration*>(std::calloc(1, sizeof(NEXUS_PlatformConfiguration)));
    NEXUS_Platform_GetConfiguration(config);
    pNexusPlatform = config;
    if (KEST_Init() != KEST_SUCCESS)
        Fail("starting the library", "");
    TakeOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    const char* command = CommandOf(line);
    if (command && std::strcmp(command, "bbs") == 0)
        return 0;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    const uint32_t mask = g_tuzkDbg;

    const int rc = KESTDebugCallback(0, 0, buffer.data());
    const std::string out = TakeOutput();
    const bool calledOut = !sim::Calls().empty();
    sim::ClearCalls();

    if (!command) {
        if (rc != 1)
            Fail("a line of no command was consumed", line);
        if (std::string(buffer.data()) != line)
            Fail("a line left for the next subscriber was changed", line);
        if (g_tuzkDbg != mask)
            Fail("message mask changed", line);
        return 0;
    }
    if (rc != 0 || buffer[0] != '\0')
        Fail("a command line was not consumed", line);
    if (std::memcmp(buffer.data() + 1, line.data() + 1, line.size() - 1) != 0)
        Fail("a consumed line changed beyond its first character", line);
    const std::string name = command;
    if (name != "tuzkdbg" && g_tuzkDbg != mask)
        Fail("message mask changed by another command", line);
    if (name == "tuzkdbg" && !Said(out, "g_tuzkDbg = 0x"))
        Fail("tuzkdbg did not answer", line);
    const long n = Number(line, 1);
    bool refused = false;
    if ((name == "videoblank" || name == "spr") && (n < 0 || n > 2)) {
        refused = true;
        if (!Said(out, "out of range"))
            Fail("a window out of range was not reported", line);
    }
    if ((name == "demo" && static_cast<unsigned long>(n) > 16) ||
        (name == "cm3d" && static_cast<unsigned long>(n) > 5)) {
        refused = true;
        if (!Said(out, "wrong prop param"))
            Fail("a property offset out of range was not reported", line);
    }
    if (refused && calledOut)
        Fail("a refused command reached the drivers", line);
    return 0;
}
