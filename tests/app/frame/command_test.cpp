// The command thread: payload length gates, the streaming commands and their replies, and the
// GUI-internal events it posts.
#include "app/Frame/CommandTask.h"
#include "app/Frame/EventBridge.h"
#include "app/Frame/FrameState.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/directfb_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

using sim::hgl::Payload;

// An event copied out of the GUI buffer, so that it outlives the message it came in. An id of 0
// stands for no event.
struct Posted {
    uint32_t id = 0;
    std::vector<uint8_t> payload;
};

// Runs the real command thread between its two ends: a test sends through the callback the service
// manager uses, the thread takes the command off the queue, and what it posts is read back from a
// private event buffer.
class Commands : public ::testing::Test {
protected:
    // The order matters: the simulators are cleared first, and the GUI buffer and the queue are in
    // place before the thread that uses them starts.
    void SetUp() override {
        sim::Reset();
        IDirectFB* dfb = testing_support::RequireDirectFB();
        ASSERT_EQ(dfb->CreateEventBuffer(dfb, &buf), DFB_OK);
        qmv::SetGuiBuffer(buf);
        ASSERT_TRUE(qmv::OpenCommandQueue());
        thread = std::thread([] { qmv::command_task(nullptr); });
    }
    // The thread is ended and joined before its queue and buffer go. A test that has already
    // joined it leaves it not joinable, and no second terminate is sent.
    void TearDown() override {
        if (thread.joinable()) {
            Send(NUSK_COMMAND_TERMINATE);
            thread.join();
        }
        qmv::CloseCommandQueue();
        qmv::SetGuiBuffer(nullptr);
        // Events a test left unread still hold their messages, so they are drawn out through Next,
        // which frees them, before the buffer is released.
        while (Next(0).id) {
        }
        buf->Release(buf);
    }
    void Send(int32_t command, const std::vector<uint8_t>& data = {}) {
        // An empty payload goes as a null pointer with size 0. A result of 0 means the command was
        // accepted.
        ASSERT_EQ(qmv::tvCommandCallback(0, command, data.empty() ? nullptr : data.data(), uint32_t(data.size())),
                  0);
    }
    // The next GUI event posted by the thread (id 0 when none came in time).
    Posted Next(int timeoutMs = 2000) {
        Posted p;
        DFBEvent ev;
        // The loop's wake-ups carry nothing: past them.
        do {
            if (buf->WaitForEventWithTimeout(buf, 0, unsigned(timeoutMs)) != DFB_OK)
                return p;
            if (buf->GetEvent(buf, &ev) != DFB_OK || ev.clazz != DFEC_USER)
                return p;
        } while (ev.user.type == qmv::kUserEventWakeUp);
        auto* m = static_cast<EventMessage*>(ev.user.data);
        p.id = m->Id;
        // The bytes are copied before the message is freed, as its payload goes with it.
        if (m->Payload)
            p.payload.assign(static_cast<uint8_t*>(m->Payload), static_cast<uint8_t*>(m->Payload) + m->Size);
        qmv::FreeEventMessage(m);
        return p;
    }
    // What command posts, in order, up to a sentinel command that always posts 91.
    std::vector<uint32_t> PostedBy(int32_t command, const std::vector<uint8_t>& data) {
        // One thread takes the commands in order, so once 91 arrives the command before it is
        // finished and its flags, replies and simulator calls can be checked at once. A time-out
        // (id 0) ends the list too, so a missing sentinel does not hang the test.
        Send(command, data);
        Send(16);
        std::vector<uint32_t> ids;
        for (Posted p = Next(); p.id && p.id != 91; p = Next())
            ids.push_back(p.id);
        return ids;
    }
    // Only report codes 3 and 5 count here, kept in the order they were sent.
    std::vector<sim::nusk::Report> StreamingReplies() {
        std::vector<sim::nusk::Report> out;
        for (auto& r : sim::nusk::Reports())
            if (r.code == 3 || r.code == 5)
                out.push_back(r);
        return out;
    }

    IDirectFBEventBuffer* buf = nullptr;
    std::thread thread;
};

// The GUI loop may be in its idle wait when the set goes off: the terminate command ends that
// wait, so that the loop's last pass comes at once.
TEST_F(Commands, TerminateEndsTheGuiLoopsWait) {
    Send(NUSK_COMMAND_TERMINATE);
    // Joining here makes the checks below run after the thread's last act. The buffer is then read
    // directly, because Next would skip the very wake-up this test looks for.
    thread.join();
    EXPECT_EQ(qmv::g_jqRunning, 0);
    DFBEvent ev;
    ASSERT_EQ(buf->GetEvent(buf, &ev), DFB_OK) << "nothing ends the loop's wait";
    EXPECT_EQ(ev.clazz, DFEC_USER);
    EXPECT_EQ(ev.user.type, qmv::kUserEventWakeUp);
}

TEST_F(Commands, LengthGates) {
    // Pairs on either side of a limit: command 8 is dropped at 511 bytes and posts 87 at 512;
    // command 12 needs 4 bytes, and its first word chooses 88 (nonzero) or 89 (zero). Command 15
    // accepts no payload or 1028 bytes, but not 1027. The unknown command 99 posts nothing.
    const struct {
        int32_t command;
        size_t size;
        int32_t firstWord;
        std::vector<uint32_t> posted;
    } cases[] = {
        {8, 511, 0, {}},      {8, 512, 0x41, {87}}, {12, 3, 1, {}},       {12, 4, 1, {88}},
        {12, 4, 0, {89}},     {15, 1027, 2, {}},    {15, 0, 0, {90}},     {15, 1028, 2, {90}},
        {15, 1028, 1, {90}},  {17, 0, 0, {92}},     {21, 0, 0, {110}},    {99, 8, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> data(c.size, 0);
        // Payloads under 4 bytes cannot hold the word and stay zero, so firstWord has no effect
        // there.
        if (c.size >= 4)
            std::memcpy(data.data(), &c.firstWord, 4);
        EXPECT_EQ(PostedBy(c.command, data), c.posted) << c.command << " with " << c.size << " bytes";
    }
}

TEST_F(Commands, TextsAreCopiedTerminated) {
    std::vector<uint8_t> text(600, 'x'); // no zero anywhere
    Send(8, text);
    Posted p = Next();
    ASSERT_EQ(p.id, 87u);
    // 600 characters are cut to 255 and a terminator, which fills the 256 bytes.
    ASSERT_EQ(p.payload.size(), 256u);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(p.payload.data())), 255u);

    std::vector<uint8_t> notice(1100, 'n');
    std::memcpy(notice.data(), Payload({2}).Bytes().data(), 4);
    Send(15, notice);
    p = Next();
    ASSERT_EQ(p.id, 90u);
    // The 292 bytes are a 4-byte word, a 32-byte text at offset 4 and a 256-byte text at offset
    // 36, each text giving up its last byte to the terminator.
    ASSERT_EQ(p.payload.size(), 292u);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&p.payload[4])), 31u);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&p.payload[36])), 255u);

    const std::string key = "LANGUAGE_1";
    // The key is sent without its terminator, so reading it back as a C string relies on the one
    // added to the copy.
    Send(20, std::vector<uint8_t>(key.begin(), key.end()));
    p = Next();
    ASSERT_EQ(p.id, 108u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.payload.data())), key);
}

TEST_F(Commands, CaptionCommandSuspendsAndLifts) {
    qmv::g_suspendCCRendering = 0;
    PostedBy(7, Payload({1}).Bytes());
    EXPECT_EQ(qmv::g_suspendCCRendering, 1);
    EXPECT_EQ(sim::hgl::Value("EnableCaptionRender"), 0);
    PostedBy(7, Payload({0}).Bytes());
    EXPECT_EQ(qmv::g_suspendCCRendering, 0);
}

TEST_F(Commands, DisableBeforeAnyEnableOnlyReplies) {
    EXPECT_TRUE(PostedBy(NUSK_COMMAND_DISABLE_STREAMING, {}).empty());
    auto replies = StreamingReplies();
    ASSERT_EQ(replies.size(), 1u);
    // The first word of the reply tells the two commands apart: 0 for disable, 1 for enable.
    EXPECT_EQ(replies[0].data, Payload({0, 0}).Bytes());
    EXPECT_TRUE(sim::CallNames("HGL_SetSource").empty());
}

TEST_F(Commands, EnableThenDisableSwitchesSourcesAndFlushes) {
    qmv::gTVProcessKeysandEvents = 0;
    HGL_SetSource(0, 5);
    HGL_SetBack2TVSourceID(3);
    // Enabling moves from source 5 to the remembered 3 and posts 109; disabling posts 86 ahead of
    // its 109.
    EXPECT_EQ(PostedBy(NUSK_COMMAND_ENABLE_STREAMING, {}), std::vector<uint32_t>{109});
    EXPECT_EQ(qmv::gTVProcessKeysandEvents, 1);
    EXPECT_TRUE(sim::nusk::ResourceLocked());
    int32_t source = 0;
    HGL_GetCurrentSource(0, &source);
    EXPECT_EQ(source, 3); // back to the remembered source

    // Set before the disable command, which picks the source from the launched application. The
    // remembered source must stay 3 although the current one becomes 24.
    sim::nusk::SetLaunchedAppId(0, 5);
    EXPECT_EQ(PostedBy(NUSK_COMMAND_DISABLE_STREAMING, {}), (std::vector<uint32_t>{86, 109}));
    EXPECT_EQ(qmv::gTVProcessKeysandEvents, 0);
    EXPECT_EQ(qmv::gKeyEventFlushMarkerFound, 0);
    EXPECT_FALSE(sim::nusk::ResourceLocked());
    int32_t back = 0;
    HGL_GetBack2TVSourceID(&back);
    EXPECT_EQ(back, 3);
    HGL_GetCurrentSource(0, &source);
    EXPECT_EQ(source, 24); // the multimedia source for application 5
    EXPECT_EQ(sim::nusk::Tv101Notices(), (std::vector<int32_t>{1, 0}));
    auto replies = StreamingReplies();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].data, Payload({1, 0}).Bytes());
    EXPECT_EQ(replies[1].data, Payload({0, 0}).Bytes());
}

TEST_F(Commands, EnableKeepsTheSourceWhenNoneRememberedOrStandbyMode2) {
    // Either condition alone keeps the source: nothing remembered (-1) in mode 0, or source 4
    // remembered in mode 2. The calls are cleared per round so that one round's calls cannot count
    // in the next.
    for (auto [back, mode] : {std::pair{-1, 0}, {4, 2}}) {
        sim::ClearCalls();
        HGL_SetBack2TVSourceID(back);
        sim::nusk::SetStandbyMode(mode);
        EXPECT_EQ(PostedBy(NUSK_COMMAND_ENABLE_STREAMING, {}), std::vector<uint32_t>{109});
        EXPECT_TRUE(sim::CallNames("HGL_SetSource").empty());
    }
}

TEST_F(Commands, LockFailureRepliesAndReportsUnlessBusy) {
    // Lock result 7 gives the code 3 reply and then a code 5 report; result 1, the busy case,
    // gives the reply alone. In both, no GUI event is posted. The reset drops the reports of the
    // round before.
    for (auto [rc, code5] : {std::pair{7, true}, {1, false}}) {
        sim::nusk::Reset();
        sim::nusk::SetLockResult(rc);
        EXPECT_TRUE(PostedBy(NUSK_COMMAND_ENABLE_STREAMING, {}).empty());
        auto replies = StreamingReplies();
        ASSERT_EQ(replies.size(), code5 ? 2u : 1u);
        EXPECT_EQ(replies[0].code, 3);
        EXPECT_EQ(replies[0].data, Payload({1, 0}).Bytes());
        if (code5) {
            EXPECT_EQ(replies[1].code, 5);
        }
    }
}

// The service manager may call back while a power-on cycle takes its queue away: the command
// is refused and its copy freed, never posted into a deleted queue (ASan shows the latter).
TEST(CommandQueue, CommandsDuringTheTearDownAreRefusedCleanly) {
    // No command thread runs in this test, so an accepted command stays queued until the close.
    ASSERT_TRUE(qmv::OpenCommandQueue());
    EXPECT_EQ(qmv::tvCommandCallback(0, 16, nullptr, 0), 0);
    qmv::CloseCommandQueue(); // frees the queued copy
    EXPECT_NE(qmv::tvCommandCallback(0, 16, nullptr, 0), 0);
    qmv::CloseCommandQueue(); // nothing left to take away

    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::thread service([&] {
        // A payload is sent so that the racing calls have data to copy, unlike the empty command
        // above.
        const uint8_t data[4] = {1, 0, 0, 0};
        while (!stop)
            if (qmv::tvCommandCallback(0, 7, data, sizeof data) != 0)
                ++refused;
    });
    for (int cycle = 0; cycle < 300; ++cycle) {
        ASSERT_TRUE(qmv::OpenCommandQueue());
        qmv::CloseCommandQueue();
    }
    // The last cycle left the queue closed and the service thread is still calling, so a refusal
    // must come even if the cycles met none. Stopping it earlier could leave the count at 0 and
    // this loop without an end.
    while (refused == 0) // at least one command met a closed queue
        std::this_thread::yield();
    stop = true;
    service.join();
}

} // namespace
