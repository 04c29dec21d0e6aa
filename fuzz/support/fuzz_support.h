// Shared pieces of the fuzz targets: a broken invariant aborts with its reason, and the
// frame's chatter goes to /dev/null.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz_support {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

// The frame prints a line for nearly every event; the fuzzer's own report is on stderr.
inline void QuietStdout() {
    if (!std::freopen("/dev/null", "w", stdout))
        Fail("cannot silence standard output");
}

// Where a target writes its scratch files: tmpfs where there is one (a save there costs no disk
// sync), else $TMPDIR or /tmp.
inline std::string ScratchDir() {
    if (access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

} // namespace fuzz_support
