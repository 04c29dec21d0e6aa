// Shared fixtures of the AV library tests: the library on the driver-layer stand-in, and a
// recorder that stands between the component framework and every component of the table,
// writing each operation into the stand-in's call log (so it interleaves with the driver
// calls) and injecting failures or hooks per operation. The components open, close and
// answer their names as they are; the path operations and actions stop at the recorder
// unless it forwards them, so the framework's own behaviour is what a test sees.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/sim.h"
#include "platform/ruq/ruq_sim.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest.h"
#include "src/KEST/kest_internal.h"

namespace kest_test {

inline const char* const kInstanceNames[] = {
    "FE", "FE1", "STC", "VDC", "VDC1", "ADC_SPK", "ADC_SPDIF", "OUTPUT_SPEAKERS", "OUTPUT_SUBW", "OUTPUT_LINEOUT",
    "OUTPUT_HEADPHONE", "OUTPUT_SPDIF", "OUTPUT_ARC", "WINDOW0", "WINDOW1", "WINDOW2", "DISP", "DISP1", "RF_ADC",
    "HDMI_INPUT", "AVDC", "AADC", "InputBand", "PB0", "PB1", "PID_VIDEO", "PID_AUDIO", "PID_PCR", "PID_VIDEO1",
    "PID_AUDIO1", "PID_PCR1", "GFX2D", "EQUALIZER", "AUTOLEVEL", "SRS", "STUDIO", "ADV", "ABX", "PL2", "AC3_ENC",
    "TRU_VOLUME", "AUDIO_CAPTURE", "AUDIO_PLAYBACK", "AUDIO_PLAYBACK_HOST", "MIXER", "IMAGE", "I2SI"};

inline std::string Hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%x", v);
    return b;
}

class ComponentRecorder {
public:
    explicit ComponentRecorder(bool forward = false) : forward_(forward) {
        Instance() = this;
        for (int i = 0; component_table[i]; ++i) {
            originals_[i] = component_table[i];
            wrappers_[i] = *component_table[i];
            AAL_COMPONENT& w = wrappers_[i];
            w.init = Init;
            w.terminate = Terminate;
            w.open = Open;
            w.close = Close;
            w.start = Start;
            w.stop = Stop;
            w.connect = Connect;
            w.disconnect = Disconnect;
            w.config = Config;
            w.action = Action;
            byWrapper_[&w] = originals_[i];
            component_table[i] = &w;
        }
    }
    // The library's threads read the table without a lock: they end before it is restored.
    ~ComponentRecorder() {
        KEST_Terminate();
        for (auto& [i, original] : originals_)
            component_table[i] = original;
        Instance() = nullptr;
    }
    ComponentRecorder(const ComponentRecorder&) = delete;
    ComponentRecorder& operator=(const ComponentRecorder&) = delete;

    // The details of the recorded operations op ("start", "connect", "open" ...) in order.
    static std::vector<std::string> Ops(const std::string& op) {
        std::vector<std::string> out;
        for (const sim::Call& c : sim::Calls())
            if (c.name == "aal." + op)
                out.push_back(c.args);
        return out;
    }

    // The recorded actions with this code, as "code word0"; components add actions of their
    // own, so tests look at the codes they mean.
    static std::vector<std::string> Actions(AAL_ACTION code) {
        std::vector<std::string> out;
        const std::string prefix = Hex(code) + " ";
        for (const std::string& a : Ops("action"))
            if (a.compare(0, prefix.size(), prefix) == 0)
                out.push_back(a);
        return out;
    }

    // The operation answers rc instead of reaching the component.
    void FailOp(const std::string& op, const std::string& detail, KEST_RESULT rc) {
        std::lock_guard<std::mutex> g(m_);
        failures_[op + " " + detail] = rc;
    }
    // Runs before the operation reaches the component.
    void OnOp(const std::string& op, const std::string& detail, std::function<void()> hook) {
        std::lock_guard<std::mutex> g(m_);
        hooks_[op + " " + detail] = std::move(hook);
    }

private:
    static ComponentRecorder*& Instance() {
        static ComponentRecorder* r = nullptr;
        return r;
    }
    static ComponentRecorder& R() { return *Instance(); }

    AAL_COMPONENT* Original(AAL_COMPONENT* c) {
        auto it = byWrapper_.find(c);
        return it == byWrapper_.end() ? c : it->second;
    }

    static std::string NameOf(AAL_COMPONENT* original, AAL_HANDLE handle) {
        if (!original->gethandle)
            return "?";
        for (const char* n : kInstanceNames)
            if (original->gethandle(n) == handle && handle)
                return n;
        return "?";
    }

    KEST_RESULT Note(const std::string& op, const std::string& detail) {
        sim::Log(("aal." + op).c_str(), nullptr, detail);
        std::function<void()> hook;
        KEST_RESULT rc = 0;
        {
            std::lock_guard<std::mutex> g(m_);
            auto h = hooks_.find(op + " " + detail);
            if (h != hooks_.end())
                hook = h->second;
            auto f = failures_.find(op + " " + detail);
            if (f != failures_.end())
                rc = f->second;
        }
        if (hook)
            hook();
        return rc;
    }

    static KEST_RESULT Lifecycle(const char* op, AAL_COMPONENT* self,
                                 KEST_RESULT (*AAL_COMPONENT::*member)(AAL_COMPONENT*)) {
        AAL_COMPONENT* o = R().Original(self);
        if (KEST_RESULT rc = R().Note(op, Hex(static_cast<uint32_t>(o->id))))
            return rc;
        return o->*member ? (o->*member)(o) : 0;
    }
    static KEST_RESULT Init(AAL_COMPONENT* s) { return Lifecycle("init", s, &AAL_COMPONENT::init); }
    static KEST_RESULT Terminate(AAL_COMPONENT* s) { return Lifecycle("terminate", s, &AAL_COMPONENT::terminate); }
    static KEST_RESULT Open(AAL_COMPONENT* s) { return Lifecycle("open", s, &AAL_COMPONENT::open); }
    static KEST_RESULT Close(AAL_COMPONENT* s) { return Lifecycle("close", s, &AAL_COMPONENT::close); }

    static KEST_RESULT Start(AAL_COMPONENT* s, AAL_HANDLE h, const char* name, void* info) {
        AAL_COMPONENT* o = R().Original(s);
        if (KEST_RESULT rc = R().Note("start", name))
            return rc;
        if (!R().forward_)
            return 0;
        return o->start ? o->start(o, h, name, info) : 0;
    }
    static KEST_RESULT Stop(AAL_COMPONENT* s, AAL_HANDLE h, const char* name, void* info) {
        AAL_COMPONENT* o = R().Original(s);
        if (KEST_RESULT rc = R().Note("stop", name))
            return rc;
        if (!R().forward_)
            return 0;
        return o->stop ? o->stop(o, h, name, info) : 0;
    }
    static KEST_RESULT Config(AAL_COMPONENT* s, AAL_HANDLE h, void* info) {
        AAL_COMPONENT* o = R().Original(s);
        if (KEST_RESULT rc = R().Note("config", NameOf(o, h)))
            return rc;
        if (!R().forward_)
            return 0;
        return o->config ? o->config(o, h, info) : 0;
    }
    static KEST_RESULT Join(const char* op, AAL_COMPONENT* src, AAL_HANDLE hs, AAL_COMPONENT* sink, AAL_HANDLE hk,
                            void* info, bool connect) {
        AAL_COMPONENT* os = R().Original(src);
        AAL_COMPONENT* ok = R().Original(sink);
        if (KEST_RESULT rc = R().Note(op, NameOf(os, hs) + ">" + NameOf(ok, hk)))
            return rc;
        if (!R().forward_)
            return 0;
        auto fn = connect ? ok->connect : ok->disconnect;
        return fn ? fn(os, hs, ok, hk, info) : 0;
    }
    static KEST_RESULT Connect(AAL_COMPONENT* a, AAL_HANDLE ha, AAL_COMPONENT* b, AAL_HANDLE hb, void* info) {
        return Join("connect", a, ha, b, hb, info, true);
    }
    static KEST_RESULT Disconnect(AAL_COMPONENT* a, AAL_HANDLE ha, AAL_COMPONENT* b, AAL_HANDLE hb, void* info) {
        return Join("disconnect", a, ha, b, hb, info, false);
    }
    static KEST_RESULT Action(AAL_COMPONENT* s, AAL_ACTION code, uintptr_t* param) {
        AAL_COMPONENT* o = R().Original(s);
        if (KEST_RESULT rc = R().Note("action", Hex(code) + " " + std::to_string(param[0])))
            return rc;
        if (!R().forward_)
            return 0;
        return o->action ? o->action(o, code, param) : 0;
    }

    bool forward_;
    std::map<int, AAL_COMPONENT*> originals_;
    AAL_COMPONENT wrappers_[AAL_NUM_COMPONENTS] = {};
    std::map<AAL_COMPONENT*, AAL_COMPONENT*> byWrapper_;
    std::mutex m_;
    std::map<std::string, KEST_RESULT> failures_;
    std::map<std::string, std::function<void()>> hooks_;
};

// A one-shot signal between two threads, waited on with a time-out.
class Signal {
public:
    void Set() {
        std::lock_guard<std::mutex> g(m_);
        set_ = true;
        cv_.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> l(m_);
        return cv_.wait_for(l, std::chrono::seconds(10), [this] { return set_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool set_ = false;
};

// The middleware's side of a subscription: counts the events and wakes the waiting test at
// each. Subscribe with Callback and the counter's address as the user word.
struct EventCounter {
    std::mutex m;
    std::condition_variable cv;
    int count = 0;

    static void Callback(uint32_t, uint32_t, void*, uintptr_t user) {
        auto* self = reinterpret_cast<EventCounter*>(user);
        {
            std::lock_guard<std::mutex> g(self->m);
            ++self->count;
        }
        self->cv.notify_all();
    }
    uintptr_t User() { return reinterpret_cast<uintptr_t>(this); }
    int Count() {
        std::lock_guard<std::mutex> g(m);
        return count;
    }
};

// The host's part before start: the platform configuration the framework releases at close.
inline void ProvidePlatform() {
    if (pNexusPlatform)
        return;
    auto* config = static_cast<NEXUS_PlatformConfiguration*>(BKNI_Malloc(sizeof(NEXUS_PlatformConfiguration)));
    NEXUS_Platform_GetConfiguration(config);
    pNexusPlatform = config;
}

// Every test starts from a stopped library on a fresh stand-in, and leaves it so.
class KestTest : public ::testing::Test {
protected:
    void SetUp() override {
        KEST_Terminate();
        sim::Reset();
        bADCDelay = 0;
        AudioPostProcessing_Path = 0;
        bExternalAnalogDemod = 0;
        ProvidePlatform();
    }
    void TearDown() override {
        // The event thread may still report steps until terminate has joined it.
        KEST_Terminate();
        kest_step_observer = nullptr;
        if (pNexusPlatform) {
            BKNI_Free(pNexusPlatform);
            pNexusPlatform = nullptr;
        }
    }
    static KEST_PATH* Path(uint32_t p) { return &gpKEST->path[p]; }
};

} // namespace kest_test
