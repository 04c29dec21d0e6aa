// A debug tuning server for the loader test: it notes that it was run and which interface
// callback it was given, and the test waits for that.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
std::mutex gM;
std::condition_variable gCv;
int gRuns = 0;
bool gCallbackGiven = false;
} // namespace

extern "C" {

__attribute__((visibility("default"))) void LibBBS_SetInterfaceCallback(void* (*)(void)) {
    std::lock_guard<std::mutex> g(gM);
    gCallbackGiven = true;
}

__attribute__((visibility("default"))) int ServerMain(void) {
    std::lock_guard<std::mutex> g(gM);
    ++gRuns;
    gCv.notify_all();
    return 0;
}

// The number of runs once at least one happened, or 0 when the time ran out.
__attribute__((visibility("default"))) int BbsTestWaitForRun(int timeoutMs, int* callbackGiven) {
    std::unique_lock<std::mutex> l(gM);
    gCv.wait_for(l, std::chrono::milliseconds(timeoutMs), [] { return gRuns > 0; });
    *callbackGiven = gCallbackGiven ? 1 : 0;
    return gRuns;
}
}
