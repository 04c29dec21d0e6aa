// The whole application on the simulated set, for tests and benchmarks: starts app_main on a
// thread, powers the set on, injects remote keys and middleware events, runs the GUI until it
// is idle, gives access to the objects under the GUI mutex, and stops everything again.
#pragma once

#include <sys/time.h>

#include "app/Frame/FrameState.h"
#include "app/Frame/KeyTranslation.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppTask.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk_sim.h"
#include "platform/sim/set.h"
#include "app/Storage/PersistentData.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace frame_test {

// The first view of class T (or a subclass) in the group's tree, depth first.
template <class T> T* Find(Core::Group* group) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (auto* t = JqCast<T>(v))
            return t;
        if (auto* t = Find<T>(JqCast<Core::Group>(v)))
            return t;
    }
    return nullptr;
}

// The first view of exactly that class in the group's tree, depth first.
inline Core::View* FindOfClass(Core::Group* group, const XClass* cls) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (v->JqGetClass() == cls)
            return v;
        if (Core::View* t = FindOfClass(JqCast<Core::Group>(v), cls))
            return t;
    }
    return nullptr;
}

class FrameSet {
public:
    // Brings the set up and powers it on; false when DirectFB or the GUI did not come up.
    // prepare runs after the stand-ins' reset, before the power-on (a world, stored settings).
    bool Start(const sim::set::Options& options = {}, const std::function<void()>& prepare = {}) {
        sim::Reset();
        // The root opens the settings file at every power-on: keep it in the test's folder.
        PersistentData::SetStorageRoot(storage_.path());
        if (prepare)
            prepare();
        auto& timing = qmv::GetTiming();
        timing.ctvWaitMs = 100;
        timing.ctvSettleMs = 0;
        // The console's key lines go as Key's do, once the GUI is at rest, and fail for a key
        // the GUI dropped.
        sim::set::Options o = options;
        if (!o.guiStill)
            o.guiStill = qmv::WaitGuiStill;
        if (!o.keysDropped)
            o.keysDropped = qmv::KeysDropped;
        if (!sim::set::Start(o))
            return false;
        g_dfb = sim::set::DirectFB();
        g_zelk_mutex = sim::set::GuiMutex();
        runtime_test::ApplyCollectorStress(); // before the GUI thread exists
        ClockOffset() = 0;
        JqSetTicksSource(&ShiftedTicks);
        app_ = std::thread([] { qmv::app_main(); });
        started_ = true;
        return sim::set::PowerOn(10000) && RunUntilIdle();
    }

    // Starts the set as after a completed first-time setup and wakes it into normal TV.
    bool StartInTv(const sim::set::Options& options = {}) {
        return StoreSetupDone() && Start(options) && Event(3, {1}) && RunUntilIdle(); // wake-up, reason power
    }

    // Terminate, standby, and the end of app_main; the watchdog and monitor threads end too
    // (they are started once per process, so a later Start runs without them).
    // DirectFB stays up for the next Start in this process: releasing and creating it again
    // races with its own dispatch thread, so every start of the set in one process shares one
    // DirectFB, which the process's end releases.
    bool Stop() {
        if (!started_)
            return true;
        bool ok = sim::set::Standby(10000);
        sim::set::Shutdown();
        app_.join();
        JqSetCollectorStress(0);
        qmv::StopServiceThreads();
        started_ = false;
        g_zelk_mutex = nullptr;
        g_dfb = nullptr;
        sim::set::Stop(/*releaseDirectFB=*/false);
        PersistentData::SetStorageRoot("");
        JqSetTicksSource(nullptr);
        return ok;
    }

    // Moves the GUI's millisecond clock on: its timers run out as if the time had passed, at
    // its next pass (at most half a second away while a timer is armed); wait for their effect.
    void AdvanceClock(uint32_t ms) { ClockOffset() += ms; }

    ~FrameSet() { Stop(); }

    // A remote key sent as the console sends it, once the GUI is at rest (nothing left to work
    // off, no effect or animation running): the GUI waits for it and reads it at once, well within
    // the product's 100 ms age limit (measured from the window's stamp at the post). False when
    // the GUI did not come to rest or did not read it in time, and when it dropped the key.
    bool Key(int32_t raw, int timeoutMs = 60000) {
        if (!RunUntilIdle(timeoutMs) || (sim::set::IsOn() && !qmv::WaitGuiStill(timeoutMs)))
            return false;
        const long dropped = qmv::KeysDropped();
        return sim::set::PostKey(raw, true) && sim::set::WaitKeysRead(timeoutMs) &&
               qmv::KeysDropped() == dropped;
    }
    // A key posted at once, whatever the GUI is doing (as a held key's repeats pile up): for the
    // benchmarks that time the GUI from the post. The GUI drops it when it waited too long.
    bool PostKey(int32_t raw) { return sim::set::PostKey(raw, true); }
    bool Event(uint32_t number, const std::vector<int32_t>& words = {}) {
        return sim::set::RaiseEvent(number, words);
    }

    // True once every injected event has been handled: the GUI read every key posted (a window's
    // key reaches the GUI's buffer late, through DirectFB's dispatch thread), the outside threads
    // delivered their events, and while the GUI mutex is held (the GUI handles events under it)
    // nothing but the wake-up posted last is left in the GUI buffer.
    bool RunUntilIdle(int timeoutMs = 5000) {
        return sim::set::WaitKeysRead(timeoutMs) && sim::hgl::WaitDelivered(timeoutMs) &&
               sim::nusk::WaitDelivered(timeoutMs) && qmv::WaitGuiBufferIdle(timeoutMs);
    }

    // A posted key reaches the GUI's buffer through DirectFB's own thread, so an idle GUI does not
    // yet mean it was seen: runs until done() holds (checked under the GUI mutex) or the time is up.
    template <class P> bool WaitUntil(P done, int timeoutMs = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!RunUntilIdle(timeoutMs))
                return false;
            bool ok = false;
            WithGui([&] { ok = done(); });
            if (ok)
                return true;
            std::this_thread::yield();
        }
        return false;
    }

    // Runs f while holding the GUI mutex (the GUI thread is between its critical sections).
    template <class F> void WithGui(F f) {
        OS_SemId m = sim::set::GuiMutex();
        OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
        f();
        OS_SemGive(m);
    }

    // Stores the setup step of a first-time setup completed on an earlier power-on (normal TV at
    // wake-up) in the settings file; the middleware keeps its defaults, the world's channel maps,
    // not what the setup's pages and scan leave (the atlas starts from those). False when the
    // settings file could not take it.
    bool StoreSetupDone() {
        PersistentData::SetStorageRoot(storage_.path());
        return MainApp::StoreCompletedSetup();
    }

    // The folder that holds the set's storage (settings file) of this test.
    const std::string& StorageFolder() const { return storage_.path(); }

    MainApp::Root* Root() const { return JqCast<MainApp::Root>(rootObject); }

private:
    static std::atomic<uint32_t>& ClockOffset() {
        static std::atomic<uint32_t> offset{0};
        return offset;
    }
    static uint32_t ShiftedTicks() {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return uint32_t(uint64_t(tv.tv_sec) * 1000 + uint64_t(tv.tv_usec) / 1000) + ClockOffset().load();
    }

    testing_support::TempDir storage_;
    std::thread app_;
    bool started_ = false;
};

} // namespace frame_test
