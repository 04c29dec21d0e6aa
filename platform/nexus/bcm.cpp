/*
 * Simulates the board's event, CEC and analog audio calls by recording what is handed to them, so
 * that the functions in sim can read it back. Console lines go the other way: ConsoleLine passes
 * them to the callbacks subscribed earlier. All state sits in one object behind a mutex, and a
 * simulator reset empties it.
 */
#include "platform/nexus/bcm.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/nexus/sim.h"

namespace {

struct Subscriber {
    int event;
    BCM_EventCallback callback;
    uintptr_t user;
    std::string name;
};

struct Bcm {
    std::mutex m;
    std::vector<Subscriber> subscribers;
    std::vector<std::array<uint32_t, 4>> cec;
    std::map<uint32_t, uint32_t> analogAudio;
};

// Created once and never freed, because the reset hook registered here keeps a pointer to it.
Bcm& TheBcm() {
    static Bcm* b = [] {
        auto* bcm = new Bcm;
        sim::OnReset([bcm] {
            std::lock_guard<std::mutex> g(bcm->m);
            bcm->subscribers.clear();
            bcm->cec.clear();
            bcm->analogAudio.clear();
        });
        return bcm;
    }();
    return *b;
}

} // namespace

extern "C" {

int BCM_SubscribeEvent(int event, BCM_EventCallback callback, uintptr_t user, const char* name) {
    if (int rc = sim::Enter("BCM_SubscribeEvent", nullptr, std::to_string(event) + "," + (name ? name : "")))
        return rc;
    if (!callback)
        return 6;
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    // Event and callback alone identify a subscription; the same pair with another user word or
    // name is still refused.
    for (const Subscriber& s : b.subscribers)
        if (s.event == event && s.callback == callback)
            return 6;
    b.subscribers.push_back(Subscriber{event, callback, user, name ? name : ""});
    return 0;
}

int BCM_UnsubscribeEvent(int event, BCM_EventCallback callback) {
    if (int rc = sim::Enter("BCM_UnsubscribeEvent", nullptr, std::to_string(event)))
        return rc;
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    for (auto it = b.subscribers.begin(); it != b.subscribers.end(); ++it) {
        if (it->event == event && it->callback == callback) {
            // Erasing invalidates the iterator, so the loop ends here; one match is enough, since
            // subscribing admits no duplicates.
            b.subscribers.erase(it);
            return 0;
        }
    }
    return 6;
}

int BCM_HdmiCecMsgWrite(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) {
    if (int rc = sim::Enter("BCM_HdmiCecMsgWrite", nullptr,
                            std::to_string(word0) + "," + std::to_string(word1) + "," + std::to_string(word2) +
                                "," + std::to_string(word3)))
        return rc;
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    b.cec.push_back({word0, word1, word2, word3});
    return 0;
}

int BCM_SetAnalogAudioState(uint32_t path, void* record) {
    if (int rc = sim::Enter("BCM_SetAnalogAudioState", nullptr, std::to_string(path)))
        return rc;
    if (!record)
        return 1;
    // Copies just the first four bytes, which the caller must provide; memcpy makes no demand on
    // the record's alignment.
    uint32_t mode;
    std::memcpy(&mode, record, sizeof mode);
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    // A later call for the same path replaces the earlier word.
    b.analogAudio[path] = mode;
    return 0;
}

} // extern "C"

namespace sim {

bool ConsoleLine(const std::string& line, std::string* after) {
    // The subscribers are copied under the lock and called without it, so a callback may subscribe
    // or unsubscribe without deadlock. Such a change counts from the next line on; this round
    // keeps its list.
    std::vector<Subscriber> now;
    {
        Bcm& b = TheBcm();
        std::lock_guard<std::mutex> g(b.m);
        for (const Subscriber& s : b.subscribers)
            if (s.event == BCM_EVENT_CONSOLE)
                now.push_back(s);
    }
    // A writable copy shared by all callbacks, so each sees the edits of those before it. It has
    // room for the line and its terminator: "help" gives 5 bytes, and an edit must fit in them.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    bool consumed = false;
    for (const Subscriber& s : now) {
        if (s.callback(BCM_EVENT_CONSOLE, s.user, buffer.data()) == 0) {
            consumed = true;
            break;
        }
    }
    // Read up to the first NUL, so a callback can shorten the line; it is filled in whether or not
    // the line was consumed.
    if (after)
        *after = std::string(buffer.data());
    return consumed;
}

int BcmSubscribers(int event) {
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Subscriber& s : b.subscribers)
        n += s.event == event;
    return n;
}

std::vector<std::array<uint32_t, 4>> CecMessages() {
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    return b.cec;
}

std::optional<uint32_t> AnalogAudioState(uint32_t path) {
    Bcm& b = TheBcm();
    std::lock_guard<std::mutex> g(b.m);
    // Uses find so that asking about an unknown path leaves no entry behind.
    auto it = b.analogAudio.find(path);
    return it == b.analogAudio.end() ? std::nullopt : std::optional(it->second);
}

} // namespace sim
