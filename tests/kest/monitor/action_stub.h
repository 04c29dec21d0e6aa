// Stands in for the components' actions once the library is up: every action is recorded
// with its words, and a test may answer a code (fill the caller's records, return a code).
// The components stay open as KEST_Init left them; only their action entry is replaced.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "src/KEST/AAL/aal.h"

namespace kest_test {

struct SeenAction {
    AAL_ACTION code;
    uintptr_t w[AAL_ACTION_PARAM_WORDS];
};

class ActionStub {
public:
    using Answer = std::function<KEST_RESULT(uintptr_t* words)>;

    ActionStub() {
        Instance() = this;
        for (int i = 0; i <= AAL_NUM_COMPONENTS; ++i)
            saved_[i] = component_table[i];
        for (int i = 0; component_table[i]; ++i) {
            copies_[i] = *component_table[i];
            copies_[i].action = Act;
            component_table[i] = &copies_[i];
        }
    }
    ~ActionStub() {
        for (int i = 0; i <= AAL_NUM_COMPONENTS; ++i)
            component_table[i] = saved_[i];
        Instance() = nullptr;
    }
    ActionStub(const ActionStub&) = delete;
    ActionStub& operator=(const ActionStub&) = delete;

    void On(AAL_ACTION code, Answer answer) {
        std::lock_guard<std::mutex> g(m_);
        answers_[code] = std::move(answer);
    }
    std::vector<SeenAction> Seen(AAL_ACTION code) {
        std::lock_guard<std::mutex> g(m_);
        std::vector<SeenAction> out;
        for (const SeenAction& a : seen_)
            if (a.code == code)
                out.push_back(a);
        return out;
    }
    std::vector<AAL_ACTION> Codes() {
        std::lock_guard<std::mutex> g(m_);
        std::vector<AAL_ACTION> out;
        for (const SeenAction& a : seen_)
            out.push_back(a.code);
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> g(m_);
        seen_.clear();
    }
    // Waits until an action with this code has been seen `count` times.
    bool WaitFor(AAL_ACTION code, size_t count, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> g(m_);
        return cv_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] {
            size_t n = 0;
            for (const SeenAction& a : seen_)
                n += a.code == code;
            return n >= count;
        });
    }

private:
    static ActionStub*& Instance() {
        static ActionStub* s = nullptr;
        return s;
    }
    static KEST_RESULT Act(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* param) {
        ActionStub& s = *Instance();
        Answer answer;
        {
            std::lock_guard<std::mutex> g(s.m_);
            SeenAction a{code, {}};
            for (int i = 0; i < AAL_ACTION_PARAM_WORDS; ++i)
                a.w[i] = param[i];
            s.seen_.push_back(a);
            auto it = s.answers_.find(code);
            if (it != s.answers_.end())
                answer = it->second;
        }
        s.cv_.notify_all();
        return answer ? answer(param) : 0;
    }

    AAL_COMPONENT* saved_[AAL_NUM_COMPONENTS + 1] = {};
    AAL_COMPONENT copies_[AAL_NUM_COMPONENTS] = {};
    std::mutex m_;
    std::condition_variable cv_;
    std::map<AAL_ACTION, Answer> answers_;
    std::vector<SeenAction> seen_;
};

} // namespace kest_test
