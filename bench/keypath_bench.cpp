// The key path on the whole application: a raw key posted into the screen window until the
// Core::KeyEvent it becomes has been dispatched to the root (microseconds per key).
#include "app/Events.h"
#include "tests/app/frame/frame_fixture.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace {

// Counts the key events that reach it.
class KeyCounter : public Core::Group {
    JQ_CLASS(KeyCounter, Core::Group)
public:
    KeyCounter(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    XObject* DispatchEvent(Core::Event* event) override {
        if (JqCast<Events::HGL_EVENT_KEY>(event)) {
            std::lock_guard<std::mutex> l(lock);
            ++keys;
            cv.notify_all();
        }
        return this;
    }
    static inline std::mutex lock;
    static inline std::condition_variable cv;
    static inline long keys = 0;
};

void BM_KeyPath(benchmark::State& state) {
    frame_test::FrameSet set;
    if (!set.Start()) {
        state.SkipWithError("the simulated set did not start");
        return;
    }
    set.WithGui([&set] {
        auto* counter = JqNew<KeyCounter>();
        set.Root()->Add(counter, 0);
        set.Root()->OnSetFocus(counter);
    });
    for (auto _ : state) {
        long before;
        {
            std::lock_guard<std::mutex> l(KeyCounter::lock);
            before = KeyCounter::keys;
        }
        set.Key(32);
        std::unique_lock<std::mutex> l(KeyCounter::lock);
        if (!KeyCounter::cv.wait_for(l, std::chrono::seconds(2), [before] { return KeyCounter::keys > before; })) {
            state.SkipWithError("a key was lost");
            break;
        }
    }
    set.Stop();
}
BENCHMARK(BM_KeyPath)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

JQ_CLASS_TABLE(KeyCounter, "Bench::KeyCounter")
