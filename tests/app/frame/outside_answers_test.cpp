// What another thread brings the GUI (a middleware event, the media library's answer, a console
// line) is drawn at once: the loop waits for it without holding the GUI mutex, and the thread
// that brings it ends the wait. The loop's time-outs are stretched to ten minutes here, so an
// answer that needed one would never be seen within the test's wait.
#include "simset/ConsoleVerbs.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainApp.h"
#include "app/Screens/WidgetManager.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

namespace {

using frame_test::FrameSet;

constexpr int32_t kStretchedMs = 10 * 60 * 1000;

// Notes, after each flip on the GUI thread, whether the screen shows what is expected.
class ShownWatch {
public:
    explicit ShownWatch(std::function<bool()> shown) : shown_(std::move(shown)) {
        sim::set::OnFrame([this](const sim::Canvas&, int) {
            if (!shown_())
                return;
            std::lock_guard<std::mutex> l(lock_);
            seen_ = true;
            cv_.notify_all();
        });
    }
    ~ShownWatch() { sim::set::OnFrame({}); }
    bool Wait(int timeoutMs) {
        std::unique_lock<std::mutex> l(lock_);
        return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] { return seen_; });
    }

private:
    std::function<bool()> shown_;
    std::mutex lock_;
    std::condition_variable cv_;
    bool seen_ = false;
};

bool FormOpen(int32_t winId) {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    return wm && wm->FindForm(winId);
}

class OutsideAnswers : public testing::Test {
protected:
    void SetUp() override {
        qmv::AddGuiConsoleVerbs();
        sim::kvo::SetContentRoot(content_.path());
        ASSERT_TRUE(set_.StartInTv());
        set_.WithGui([] { MainApp::TheWrapper()->OnSetUSBSDAutoStart(1); });
        // Once the set is at rest (its first passes ran with the product's waits).
        ASSERT_TRUE(set_.RunUntilIdle());
        SetLoopWaits(kStretchedMs, kStretchedMs);
    }
    void TearDown() override {
        SetLoopWaits(qmv::Timing{}.loopTimerWaitMs, qmv::Timing{}.loopIdleWaitMs);
        EXPECT_TRUE(set_.Stop());
        sim::kvo::SetContentRoot("out/content");
    }
    // The running GUI thread reads the waits at each pass.
    static void SetLoopWaits(int32_t timerArmedMs, int32_t idleMs) {
        auto& t = qmv::GetTiming();
        std::atomic_ref(t.loopTimerWaitMs).store(timerArmedMs, std::memory_order_relaxed);
        std::atomic_ref(t.loopIdleWaitMs).store(idleMs, std::memory_order_relaxed);
    }
    testing_support::TempDir content_;
    FrameSet set_;
};

TEST_F(OutsideAnswers, AreOnScreenWithoutTheLoopsTimeOut) {
    struct Case {
        const char* what;
        int32_t winId;                 // the screen that shows the answer
        std::function<bool()> answer; // brings it from this thread
    };
    const Case cases[] = {
        {"a middleware event", 0x2000009, [] { return sim::set::RaiseEvent(105); }}, // USB over-current
        {"a USB stick inserted", 0x2000005,
         [this] {
             std::filesystem::create_directory(content_.path() + "/usb");
             // The media library's thread delivers its answer under the GUI mutex.
             return sim::kvo::InsertMedium("usb") && sim::kvo::Pump() == 1;
         }},
        {"a console line", 0x1000151,
         [] {
             return sim::console::RunLine("page MenuSystem::PictureMenu") == sim::console::LineResult::Done;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool before = true;
        set_.WithGui([&] { before = FormOpen(c.winId); });
        ASSERT_FALSE(before);
        ShownWatch watch([&c] { return FormOpen(c.winId); });
        ASSERT_TRUE(c.answer());
        EXPECT_TRUE(watch.Wait(30 * 1000));
    }
}

} // namespace
