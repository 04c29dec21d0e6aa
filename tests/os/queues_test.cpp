#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/os/os_fixture.h"

namespace os_test {
namespace {

class QueueTest : public OsTest {
protected:
    void TearDown() override {
        if (q_) {
            EXPECT_EQ(NoltCore_QueueDelete(q_), NOLTCORE_SUCCESS);
        }
        OsTest::TearDown();
    }
    NoltCore_QueueHandle Make(uint32_t depth, uint32_t words) {
        q_ = NoltCore_QueueCreate(0x51, depth, words);
        return q_;
    }
    int Post(uint32_t value) { return NoltCore_QueuePost(q_, &value); }
    // The next one-word message, or -1 when the wait failed.
    int64_t Take(uint32_t timeout = 0) {
        uint32_t value = 0;
        if (NoltCore_QueueWait(q_, &value, timeout) != NOLTCORE_SUCCESS)
            return -1;
        return value;
    }

    NoltCore_QueueHandle q_ = nullptr;
};

// A queue holds exactly depth messages, one slot of the ring always stays free.
TEST_F(QueueTest, HoldsDepthMessagesThenRefuses) {
    for (uint32_t depth : {1u, 3u, 50u}) {
        SCOPED_TRACE(depth);
        ASSERT_NE(Make(depth, 1), nullptr);
        for (uint32_t i = 0; i < depth; ++i)
            ASSERT_EQ(Post(i), NOLTCORE_SUCCESS);
        EXPECT_EQ(Post(999), NOLTCORE_FAILURE); // full: the message is lost
        EXPECT_EQ(Take(), 0);
        EXPECT_EQ(Post(depth), NOLTCORE_SUCCESS);
        for (uint32_t i = 1; i <= depth; ++i)
            EXPECT_EQ(Take(), i);
        EXPECT_EQ(Take(), -1);
        ASSERT_EQ(NoltCore_QueueDelete(q_), NOLTCORE_SUCCESS);
        q_ = nullptr;
    }
}

TEST_F(QueueTest, OrderSurvivesTheRingWrapping) {
    const uint32_t depth = 3;
    ASSERT_NE(Make(depth, 1), nullptr);
    uint32_t next = 0, expected = 0;
    for (uint32_t i = 0; i < 2 * (depth + 1); ++i) {
        ASSERT_EQ(Post(next++), NOLTCORE_SUCCESS);
        ASSERT_EQ(Take(), expected++);
    }
    // Full and drained across the wrap point, twice.
    for (int round = 0; round < 2; ++round) {
        for (uint32_t i = 0; i < depth; ++i)
            ASSERT_EQ(Post(next++), NOLTCORE_SUCCESS);
        for (uint32_t i = 0; i < depth; ++i)
            ASSERT_EQ(Take(), expected++);
    }
}

TEST_F(QueueTest, MessagesAreCopiedWhole) {
    ASSERT_NE(Make(4, 123), nullptr);
    std::array<uint32_t, 123> in{}, out{};
    for (uint32_t i = 0; i < in.size(); ++i)
        in[i] = 0xA5000000u + i;
    ASSERT_EQ(NoltCore_QueuePost(q_, in.data()), NOLTCORE_SUCCESS);
    in.fill(0); // the queue holds no pointer of the caller
    ASSERT_EQ(NoltCore_QueueWait(q_, out.data(), 0), NOLTCORE_SUCCESS);
    EXPECT_EQ(out[0], 0xA5000000u);
    EXPECT_EQ(out[122], 0xA5000000u + 122);
}

TEST_F(QueueTest, EmptyQueueTimesOut) {
    ASSERT_NE(Make(2, 1), nullptr);
    uint32_t value;
    auto start = Clock::now();
    EXPECT_EQ(NoltCore_QueueWait(q_, &value, 0), NOLTCORE_TIMEOUT);
    EXPECT_LT(MsSince(start), 100);
    start = Clock::now();
    EXPECT_EQ(NoltCore_QueueWait(q_, &value, 120), NOLTCORE_TIMEOUT);
    EXPECT_GE(MsSince(start), 120);
}

TEST_F(QueueTest, ResetDropsQueuedMessages) {
    ASSERT_NE(Make(5, 1), nullptr);
    Post(1);
    Post(2);
    EXPECT_EQ(NoltCore_QueueReset(q_), NOLTCORE_SUCCESS);
    EXPECT_EQ(Take(), -1);
    EXPECT_EQ(Post(3), NOLTCORE_SUCCESS);
    EXPECT_EQ(Take(), 3);
}

void NeverCalled(void*) {
    ADD_FAILURE() << "the drop function is not called";
}

TEST_F(QueueTest, ResizeWithMessagesQueuedGivesAnEmptyRingOfTheNewShape) {
    ASSERT_NE(Make(2, 1), nullptr);
    Post(1);
    Post(2);
    ASSERT_EQ(NoltCore_QueueResize(q_, 3, 5, NeverCalled), NOLTCORE_SUCCESS);
    std::array<uint32_t, 5> msg{}, out{};
    EXPECT_EQ(NoltCore_QueueWait(q_, out.data(), 0), NOLTCORE_TIMEOUT); // old messages dropped
    for (uint32_t i = 0; i < 3; ++i) {
        msg.fill(i);
        ASSERT_EQ(NoltCore_QueuePost(q_, msg.data()), NOLTCORE_SUCCESS);
    }
    EXPECT_EQ(NoltCore_QueuePost(q_, msg.data()), NOLTCORE_FAILURE);
    ASSERT_EQ(NoltCore_QueueWait(q_, out.data(), 0), NOLTCORE_SUCCESS);
    EXPECT_EQ(out, (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    ASSERT_EQ(NoltCore_QueueWait(q_, out.data(), 0), NOLTCORE_SUCCESS);
    EXPECT_EQ(out, (std::array<uint32_t, 5>{1, 1, 1, 1, 1}));
}

TEST_F(QueueTest, ResizeWithoutMemoryLeavesTheQueueAsItWas) {
    ASSERT_NE(Make(2, 1), nullptr);
    Post(7);
    noltcore::FailAllocation(0);
    EXPECT_EQ(NoltCore_QueueResize(q_, 10, 4, nullptr), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_QueueResize(q_, 0xFFFFFFFFu, 4, nullptr), NOLTCORE_FAILURE); // ring too big to count
    EXPECT_EQ(Take(), 7);
    EXPECT_EQ(Post(8), NOLTCORE_SUCCESS);
    EXPECT_EQ(Post(9), NOLTCORE_SUCCESS);
    EXPECT_EQ(Post(10), NOLTCORE_FAILURE); // still depth 2
}

// Deleting a queue that still holds messages frees everything (the leak check sees the ring).
TEST_F(QueueTest, DeleteWithMessagesQueued) {
    ASSERT_NE(Make(4, 2), nullptr);
    const uint32_t msg[3] = {1, 2, 3};
    NoltCore_QueuePost(q_, msg);
    NoltCore_QueueResize(q_, 8, 3, nullptr);
    NoltCore_QueuePost(q_, msg);
    EXPECT_EQ(NoltCore_QueueDelete(q_), NOLTCORE_SUCCESS);
    q_ = nullptr;
}

TEST_F(QueueTest, CreateRefusesUnusableShapesAndRunsOutOfMemoryCleanly) {
    EXPECT_EQ(NoltCore_QueueCreate(1, 4, 0), nullptr);           // no message words
    EXPECT_EQ(NoltCore_QueueCreate(1, 0xFFFFFFFFu, 1), nullptr); // ring size past 32 bits
    for (int skip : {0, 1}) {                                    // the header, then the ring
        noltcore::FailAllocation(skip);
        EXPECT_EQ(NoltCore_QueueCreate(1, 4, 1), nullptr) << skip;
    }
    noltcore::FailAllocation(-1);
    EXPECT_NE(Make(4, 1), nullptr);
}

TEST_F(QueueTest, NullHandlesAndBuffers) {
    uint32_t value = 0;
    EXPECT_EQ(NoltCore_QueuePost(nullptr, &value), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_QueueWait(nullptr, &value, 0), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_QueueReset(nullptr), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_QueueResize(nullptr, 1, 1, nullptr), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_QueueDelete(nullptr), NOLTCORE_FAILURE);
    ASSERT_NE(Make(1, 1), nullptr);
    EXPECT_EQ(NoltCore_QueuePost(q_, nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_QueueWait(q_, nullptr, 0), NOLTCORE_INVALID_PARAMETER);
}

TEST_F(QueueTest, WaiterWakesForAMessagePostedWhileItWaits) {
    ASSERT_NE(Make(50, 1), nullptr);
    for (uint32_t timeout : {10000u, NOLTCORE_WAIT_FOREVER}) {
        std::promise<void> waiting;
        auto w = waiting.get_future();
        auto got = std::async(std::launch::async, [&] {
            waiting.set_value();
            return Take(timeout);
        });
        ASSERT_TRUE(Ready(w));
        EXPECT_EQ(Post(42), NOLTCORE_SUCCESS);
        ASSERT_TRUE(Ready(got));
        EXPECT_EQ(got.get(), 42);
    }
}

// Several posters and waiters on one queue: every accepted message comes out exactly once.
TEST_F(QueueTest, ConcurrentPostersAndWaiters) {
    ASSERT_NE(Make(8, 1), nullptr);
    constexpr uint32_t kPosters = 3, kPerPoster = 500, kWaiters = 2;
    std::vector<std::atomic<int>> seen(kPosters * kPerPoster);
    std::atomic<uint32_t> taken{0};
    std::vector<std::thread> threads;
    for (uint32_t w = 0; w < kWaiters; ++w)
        threads.emplace_back([&] {
            uint32_t v;
            while (taken.load() < kPosters * kPerPoster)
                if (NoltCore_QueueWait(q_, &v, 20) == NOLTCORE_SUCCESS) {
                    seen[v].fetch_add(1);
                    taken.fetch_add(1);
                }
        });
    for (uint32_t p = 0; p < kPosters; ++p)
        threads.emplace_back([&, p] {
            for (uint32_t i = 0; i < kPerPoster; ++i) {
                const uint32_t v = p * kPerPoster + i;
                while (NoltCore_QueuePost(q_, &v) != NOLTCORE_SUCCESS)
                    std::this_thread::yield(); // full: the poster decides, here it retries
            }
        });
    for (auto& t : threads)
        t.join();
    for (uint32_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i].load(), 1) << i;
}

} // namespace
} // namespace os_test
