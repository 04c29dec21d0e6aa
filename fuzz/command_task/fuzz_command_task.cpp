// Fuzzes the TV-service command thread: a run of commands with payloads of any size, queued
// through the service manager's callback and served by the thread's loop up to the
// terminate command. What the thread posts to the GUI is checked command by command: a
// command posts its GUI event only when its payload is long enough, a text it passes on is
// the payload's bytes up to their zero, bounded and terminated inside the posted copy, and
// nothing is posted for a command the thread does not know.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/Frame/CommandTask.h"
#include "app/Frame/EventBridge.h"
#include "app/Frame/FrameState.h"
#include "fuzz/support/posted_messages.h"
#include "os/NoltCore.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk.h"

using fuzz_support::Check;

namespace {

struct Command {
    int32_t id;
    std::vector<uint8_t> data;
};

struct Expected {
    uint32_t id;
    std::vector<uint8_t> payload;
};

int32_t FirstWord(const std::vector<uint8_t>& d) {
    int32_t v = 0;
    if (d.size() >= 4)
        std::memcpy(&v, d.data(), 4);
    return v;
}

// Writes the text at d[from] into the zeroed field out[at..at + max): at most max - 1 bytes
// of it, never past the data, so the field stays terminated.
void PutText(std::vector<uint8_t>& out, size_t at, size_t max, const std::vector<uint8_t>& d, size_t from) {
    for (size_t i = 0; i + 1 < max && from + i < d.size() && d[from + i]; ++i)
        out[at + i] = d[from + i];
}

// What the thread must post for one command (the streaming commands are checked apart).
std::vector<Expected> PostsOf(const Command& c) {
    const size_t n = c.data.size();
    switch (c.id) {
    case 8:
        if (n < 512)
            return {};
        {
            std::vector<uint8_t> text(256);
            PutText(text, 0, 256, c.data, 0);
            return {{87, text}};
        }
    case 12:
        if (n < 4)
            return {};
        return {{FirstWord(c.data) == 1 ? 88u : 89u, {}}};
    case 15:
        if (n == 0 || (n >= 1028 && FirstWord(c.data) != 2))
            return {{90, {}}};
        if (n < 1028)
            return {};
        {
            std::vector<uint8_t> notice(292);
            notice[0] = 2;
            PutText(notice, 4, 32, c.data, 4);
            PutText(notice, 36, 256, c.data, 516);
            return {{90, notice}};
        }
    case 16:
        return {{91, {}}};
    case 17:
        return {{92, {}}};
    case 20: {
        std::vector<uint8_t> key;
        for (size_t i = 0; i < n && c.data[i]; ++i)
            key.push_back(c.data[i]);
        key.push_back(0);
        return {{108, key}};
    }
    case 21:
        return {{110, {}}};
    default:
        return {};
    }
}

std::vector<uint8_t> PayloadOf(const EventMessage* m) {
    const auto* p = static_cast<const uint8_t*>(m->Payload);
    return p ? std::vector<uint8_t>(p, p + m->Size) : std::vector<uint8_t>{};
}

bool IsStreamingState(const EventMessage* m, int32_t state) {
    return m->Id == qmv::EVENT_TV101_STATE && m->Size == 4 && FirstWord(PayloadOf(m)) == state;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Commands: id byte, 16-bit size, then that many bytes (cut at the input's end).
    std::vector<Command> commands;
    for (size_t at = 0; at + 3 <= size && commands.size() < 8;) {
        Command c;
        c.id = data[at] % 24;
        size_t n = size_t(data[at + 1] | data[at + 2] << 8) % 1100;
        at += 3;
        n = std::min(n, size - at);
        c.data.assign(data + at, data + at + n);
        at += n;
        commands.push_back(std::move(c));
    }
    if (commands.empty())
        return 0;

    sim::Reset();
    fuzz_support::PostedMessages posted;
    qmv::gTVProcessKeysandEvents = 1;
    qmv::gKeyEventFlushMarkerFound = 1;
    Check(qmv::OpenCommandQueue(), "command queue");
    for (const Command& c : commands)
        Check(qmv::tvCommandCallback(0, c.id, c.data.empty() ? nullptr : c.data.data(),
                                     uint32_t(c.data.size())) == 0,
              "queueing a command");
    Check(qmv::tvCommandCallback(0, NUSK_COMMAND_TERMINATE, nullptr, 0) == 0, "queueing terminate");
    qmv::command_task(nullptr);
    qmv::CloseCommandQueue(); // frees what a terminate in the middle left behind

    const auto& got = posted.Messages();
    size_t next = 0;
    bool streaming = false;
    for (const Command& c : commands) {
        if (c.id == NUSK_COMMAND_TERMINATE)
            break;
        if (c.id == NUSK_COMMAND_DISABLE_STREAMING) {
            // Once streaming was enabled, every disable posts the flush marker, then the
            // streaming state 0; the flag stays set.
            if (next < got.size() && got[next]->Id == qmv::EVENT_FLUSH_MARKER) {
                Check(streaming && got[next]->Size == 0, "flush marker while not streaming");
                Check(next + 1 < got.size() && IsStreamingState(got[next + 1], 0), "streaming state 0");
                next += 2;
            } else {
                Check(!streaming, "streaming not ended");
            }
            continue;
        }
        if (c.id == NUSK_COMMAND_ENABLE_STREAMING) {
            // Posted when the resource was taken.
            if (next < got.size() && IsStreamingState(got[next], 1)) {
                ++next;
                streaming = true;
            }
            continue;
        }
        for (const Expected& e : PostsOf(c)) {
            Check(next < got.size(), "a command's event is missing");
            const EventMessage* m = got[next++];
            Check(m->Cookie == 0 && m->Id == e.id, "a command posted another event");
            Check(PayloadOf(m) == e.payload, "posted payload differs from the command's text");
        }
    }
    Check(next == got.size(), "posted more than the commands ask for");
    return 0;
}
