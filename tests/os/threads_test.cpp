/*
 * Runs the thread, semaphore and mutex calls against real threads, checking their answers and, for
 * the waits, their timing. Thread entries get the address of an object on the test's stack and
 * report through promises in it, so a test waits on the matching future or joins before it goes
 * on. MutexTest adds a second thread that holds the mutex, because a time-out can be seen only
 * while another thread owns it. Time checks are strict at the low end, at least 150 ms for a 150
 * ms wait, and loose at the high end, under 100 ms for a zero wait.
 */
#include <climits>
#include <thread>
#include <unistd.h>

#include "tests/os/os_fixture.h"

namespace os_test {
namespace {

using ThreadTest = OsTest;

// The argument is both the channel and the message: the promise receives its own address, so
// comparing the result with &ran proves the pointer arrived unchanged.
void* Echo(void* arg) {
    static_cast<std::promise<void*>*>(arg)->set_value(arg);
    return nullptr;
}

TEST_F(ThreadTest, NamesReachTheMonitorStoreAndAnyPriorityIsAccepted) {
    struct Case {
        const char* name; // null: NoltCore_ThreadCreate
        int32_t priority;
        const char* stored;
    } cases[] = {{"kest_event", 40, "kest_event"},
                 {nullptr, 70, "unspecified"},
                 {"lowest", INT32_MIN, "lowest"},
                 {"highest", INT32_MAX, "highest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::promise<void*> ran;
        // A null name selects the call without a name, so the second row runs
        // NoltCore_ThreadCreate with priority 70 and expects the store to say "unspecified".
        NoltCore_ThreadHandle t = c.name ? NoltCore_ThreadCreateNamed(c.name, Echo, &ran, c.priority)
                                         : NoltCore_ThreadCreate(Echo, &ran, c.priority);
        ASSERT_NE(t, nullptr);
        // Echo may already have run by now; the promise keeps the value, so taking the future late
        // loses nothing.
        auto f = ran.get_future();
        ASSERT_TRUE(Ready(f));
        EXPECT_EQ(f.get(), &ran); // entry got the caller's argument
        EXPECT_EQ(NoltCore_ThreadJoin(t), NOLTCORE_SUCCESS);
        // Looked up after the join, so the store must keep a name beyond the end of its thread.
        EXPECT_EQ(sim::board::ThreadName(reinterpret_cast<unsigned long>(t)), c.stored);
    }
}

TEST_F(ThreadTest, MissingEntryCreatesNothing) {
    EXPECT_EQ(NoltCore_ThreadCreateNamed("none", nullptr, nullptr, 0), nullptr);
}

TEST_F(ThreadTest, InfoIdAndPriorityCalls) {
    NoltCore_ThreadHandle self = nullptr;
    EXPECT_EQ(NoltCore_ThreadGetInfo(&self), NOLTCORE_SUCCESS);
    // The handle is the pthread_t itself, which is why GetID below gives back the value it was
    // passed.
    EXPECT_EQ(self, reinterpret_cast<NoltCore_ThreadHandle>(pthread_self()));
    EXPECT_EQ(NoltCore_ThreadGetID(self), self);
    EXPECT_EQ(NoltCore_ThreadGetInfo(nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_ThreadSetPriority(self, 12345), NOLTCORE_SUCCESS);
}

// SIGSTOP would stop every thread of the process, so suspension is refused.
TEST_F(ThreadTest, SuspendIsUnsupportedResumeIsHarmless) {
    NoltCore_ThreadHandle self = nullptr;
    NoltCore_ThreadGetInfo(&self);
    EXPECT_EQ(NoltCore_ThreadSuspend(self), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_ThreadSuspend(nullptr), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_ThreadResume(self), NOLTCORE_SUCCESS);
    EXPECT_EQ(NoltCore_ThreadResume(nullptr), NOLTCORE_SUCCESS);
}

// Signals its promise when the thread's stack is unwound, however the thread ends.
struct EndSignal {
    // Not owned: the promise must outlive the stack frame that holds this object.
    std::promise<void>* ended;
    // Cancelling a thread under glibc unwinds its C++ frames, so this runs for a cancelled thread
    // as well as for a plain return.
    ~EndSignal() { ended->set_value(); }
};

struct Blocked {
    std::promise<void> started, ended;
};

void* BlockForEver(void* arg) {
    auto* b = static_cast<Blocked*>(arg);
    // Built before started is set, so whoever sees started knows that ending the thread will set
    // ended.
    EndSignal signal{&b->ended};
    b->started.set_value();
    for (;;)
        pause(); // a cancellation point
}

TEST_F(ThreadTest, DestroyCancelsAnotherThreadAndWaitsForIt) {
    Blocked b;
    auto started = b.started.get_future();
    auto ended = b.ended.get_future();
    NoltCore_ThreadHandle t = NoltCore_ThreadCreateNamed("blocked", BlockForEver, &b, 0);
    ASSERT_NE(t, nullptr);
    // Without this wait the cancel could come before the entry has built its EndSignal, and ended
    // would stay unset.
    ASSERT_TRUE(Ready(started));
    EXPECT_EQ(NoltCore_ThreadDestroy(t), NOLTCORE_SUCCESS);
    // The join is done: the thread has already ended.
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

struct SelfEnd {
    std::promise<void> ended;
    bool returned = false;
};

void* DestroySelf(void* arg) {
    auto* s = static_cast<SelfEnd*>(arg);
    EndSignal signal{&s->ended};
    // A null handle stands for the calling thread, so the next line runs only if the call wrongly
    // comes back.
    NoltCore_ThreadDestroy(nullptr);
    s->returned = true;
    return nullptr;
}

TEST_F(ThreadTest, DestroyOfNullEndsTheCallerWithoutReturning) {
    SelfEnd s;
    auto ended = s.ended.get_future();
    ASSERT_NE(NoltCore_ThreadCreate(DestroySelf, &s, 0), nullptr);
    ASSERT_TRUE(Ready(ended));
    // ended is set during unwinding, after any write to returned, so this plain bool can be read
    // without a race.
    EXPECT_FALSE(s.returned);
}

using SemTest = OsTest;

TEST_F(SemTest, NullHandles) {
    EXPECT_EQ(NoltCore_SemLock(nullptr, 0), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_SemUnlock(nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_SemDestroy(nullptr), NOLTCORE_INVALID_PARAMETER);
}

TEST_F(SemTest, CountsAndTimeOuts) {
    NoltCore_SemHandle s = NoltCore_SemCreate(2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(NoltCore_SemLock(s, 0), NOLTCORE_SUCCESS);
    // The second of the two counts is still free, so even an endless wait returns at once.
    EXPECT_EQ(NoltCore_SemLock(s, NOLTCORE_WAIT_FOREVER), NOLTCORE_SUCCESS);

    auto start = Clock::now();
    EXPECT_EQ(NoltCore_SemLock(s, 0), NOLTCORE_TIMEOUT); // try, sleep 0 ms, try again
    EXPECT_LT(MsSince(start), 100);

    start = Clock::now();
    EXPECT_EQ(NoltCore_SemLock(s, 150), NOLTCORE_TIMEOUT);
    EXPECT_GE(MsSince(start), 150);

    // Raises the count from 0 to 1, which the 150 ms lock then takes instead of timing out.
    EXPECT_EQ(NoltCore_SemUnlock(s), NOLTCORE_SUCCESS);
    EXPECT_EQ(NoltCore_SemLock(s, 150), NOLTCORE_SUCCESS);
    EXPECT_EQ(NoltCore_SemDestroy(s), NOLTCORE_SUCCESS);
}

TEST_F(SemTest, CountGivenByAnotherThreadEndsTheWait) {
    for (uint32_t timeout : {5000u, NOLTCORE_WAIT_FOREVER}) {
        NoltCore_SemHandle s = NoltCore_SemCreate(0);
        ASSERT_NE(s, nullptr);
        // The unlock may come before or during the wait; the semaphore keeps the count, so both
        // orders succeed.
        std::thread giver([&] { NoltCore_SemUnlock(s); });
        EXPECT_EQ(NoltCore_SemLock(s, timeout), NOLTCORE_SUCCESS);
        // Joined before the destroy, so the giver is out of SemUnlock when the handle goes.
        giver.join();
        EXPECT_EQ(NoltCore_SemDestroy(s), NOLTCORE_SUCCESS);
    }
}

TEST_F(SemTest, CreateWithoutMemoryGivesNull) {
    noltcore::FailAllocation(0);
    EXPECT_EQ(NoltCore_SemCreate(1), nullptr);
}

class MutexTest : public OsTest {
protected:
    void SetUp() override {
        OsTest::SetUp();
        ASSERT_EQ(BKNI_CreateMutex(&m_), BERR_SUCCESS);
    }
    void TearDown() override {
        // Still joinable means the test did not call ReleaseHeld(). The holder must let go before
        // the mutex is destroyed, and destroying a joinable std::thread would end the process.
        if (holder_.joinable()) {
            release_.set_value();
            holder_.join();
        }
        BKNI_DestroyMutex(m_);
        OsTest::TearDown();
    }
    // Another thread takes the mutex and keeps it until ReleaseHeld().
    void HoldElsewhere() {
        std::promise<void> held;
        auto f = held.get_future();
        // A promise hands out its future once, so a test can call HoldElsewhere() only once. The
        // mutex is released by the thread that took it.
        holder_ = std::thread([this, &held, r = release_.get_future()]() mutable {
            BKNI_AcquireMutex(m_);
            held.set_value();
            r.wait();
            BKNI_ReleaseMutex(m_);
        });
        ASSERT_TRUE(Ready(f));
    }
    // Call once, after HoldElsewhere(): a second set_value would throw. The join leaves holder_
    // not joinable, so TearDown skips its own release.
    void ReleaseHeld() {
        release_.set_value();
        holder_.join();
    }

    BKNI_MutexHandle m_ = nullptr;
    std::promise<void> release_;
    std::thread holder_;
};

TEST_F(MutexTest, FreeMutexIsTakenWhateverTheTimeOut) {
    EXPECT_EQ(NoltCore_MutexLockTimeout(nullptr, 0), NOLTCORE_INVALID_PARAMETER);
    for (uint32_t timeout : {0u, 250u, NOLTCORE_WAIT_FOREVER}) {
        EXPECT_EQ(NoltCore_MutexLockTimeout(m_, timeout), NOLTCORE_SUCCESS);
        // Frees the mutex so that the next time-out also starts from an unowned one.
        BKNI_ReleaseMutex(m_);
    }
}

TEST_F(MutexTest, HeldMutexTimesOut) {
    HoldElsewhere();
    auto start = Clock::now();
    EXPECT_EQ(NoltCore_MutexLockTimeout(m_, 0), BERR_TIMEOUT); // the kernel interface's busy answer
    EXPECT_LT(MsSince(start), 100);

    start = Clock::now();
    EXPECT_EQ(NoltCore_MutexLockTimeout(m_, 150), NOLTCORE_TIMEOUT);
    EXPECT_GE(MsSince(start), 150);
}

TEST_F(MutexTest, MutexReleasedDuringTheWaitIsTaken) {
    HoldElsewhere();
    // ReleaseHeld() runs on a third thread so that this one can already be waiting; a release that
    // comes first gives the same answer.
    std::thread releaser([this] { ReleaseHeld(); });
    EXPECT_EQ(NoltCore_MutexLockTimeout(m_, 10000), NOLTCORE_SUCCESS);
    releaser.join();
    BKNI_ReleaseMutex(m_);
}

} // namespace
} // namespace os_test
