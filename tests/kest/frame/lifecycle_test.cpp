// Start-up, tear-down and start-up again of the library, and the faults around them.
#include <mutex>
#include <thread>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/bcm.h"
#include "platform/nexus/nexus_audio_module.h"
#include "src/KEST/kest_dmx.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;
using kest_test::Signal;

// Starts, stops and restarts the library and checks what these steps build, close or undo. The
// tests read the global block, the platform's client and subscriber counts, and the operations
// logged for the components. That log is read through static functions, while the recorder object
// injects failures and hooks. Two tests run a call and a tear-down on separate threads and fix
// their order with Signal, since the outcome depends on who owns the mutex.
class Lifecycle : public KestTest {
protected:
    // GoogleTest builds the fixture object before SetUp and destroys it after TearDown, so the
    // recorder is in place for all starts and stops in between.
    ComponentRecorder recorder;
};

TEST_F(Lifecycle, InitBuildsTheBlockAndOpensEveryComponentInTableOrder) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    ASSERT_NE(gpKEST, nullptr);
    ASSERT_NE(gpConfigNb, nullptr);
    EXPECT_EQ(gpKEST->initialized, 1u);
    // 249 is bits 0 and 3 to 7; the clear bits 1 and 2 match the two output slots left without an
    // owner below.
    EXPECT_EQ(Path(0)->destinationMask, 249u);
    EXPECT_EQ(Path(1)->destinationMask, 0u);
    for (uint32_t p = 0; p < 2; ++p) {
        EXPECT_EQ(Path(p)->thisPath, p);
        EXPECT_EQ(Path(p)->audioState, KEST_STATE_IDLE);
        EXPECT_EQ(Path(p)->videoState, KEST_STATE_IDLE);
        EXPECT_EQ(Path(p)->info.audioWord, 0x100000u);
    }
    EXPECT_EQ(Path(0)->videoFeatureMask, 335u);
    EXPECT_EQ(Path(1)->videoFeatureMask, 271u);
    EXPECT_EQ(gpKEST->outputSlot[0].width, 1920);
    // The main path holds the main window and the audio outputs; PIP and secondary are free.
    for (int s = 0; s < KEST_NUM_OUTPUT_SLOTS; ++s)
        EXPECT_EQ(gpKEST->outputSlot[s].ownerPath, (s == 1 || s == 2) ? -1 : 0) << "slot " << s;
    EXPECT_EQ(gpKEST->dmxHandle, 7u);
    EXPECT_EQ(gpConfigNb->si[0].size[0], 71424u);
    EXPECT_EQ(gpConfigNb->playbackState, 3u);
    EXPECT_EQ(gpKEST->platformHandle, pNexusPlatform);
    EXPECT_EQ(sim::NrmClients(), 2); // the framework's and the record component's own
    EXPECT_EQ(sim::BcmSubscribers(BCM_EVENT_CONSOLE), 1);
    EXPECT_TRUE(sim::tuzk::Initialised());
    EXPECT_EQ(sim::AudioRampSteps().muteRampStep, 2560u);
    EXPECT_EQ(sim::AudioRampSteps().volumeRampStep, 2560u);

    // open then init of each record, in table order; ac3enc (0x1d) is never opened.
    std::vector<std::string> expected;
    // The table ends with a null entry. Comparing whole lists checks order and count together.
    for (int i = 0; component_table[i]; ++i)
        expected.push_back(kest_test::Hex(static_cast<uint32_t>(component_table[i]->id)));
    EXPECT_EQ(ComponentRecorder::Ops("open"), expected);
    EXPECT_EQ(ComponentRecorder::Ops("init"), expected);
    // Each source configuration's connector goes to the analog video decoder.
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_AVDC_SET_CONNECTOR).size(), size_t{RUQ_NUM_SOURCE_CONFIGS});
}

TEST_F(Lifecycle, SecondInitKeepsThePathsAndRereadsTheTunables) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    KEST_CONTEXT* block = gpKEST;
    // Leaves a mark in the path record that a rebuilt block would have lost.
    ASSERT_EQ(KEST_UpdateBlockedInfo(0, 1), KEST_SUCCESS);
    setenv("bdtv_aft_delay", "333", 1);
    EXPECT_EQ(KEST_Init(), KEST_SUCCESS);
    // Removed at once, or a KEST_Init in a later test would read 333 as well.
    unsetenv("bdtv_aft_delay");
    EXPECT_EQ(g_aftDelay, 333);
    // The global outlives this test, and the tunables tests expect the default of 200.
    g_aftDelay = 200;
    EXPECT_EQ(gpKEST, block);
    EXPECT_EQ(Path(0)->blocked, 1u);
    EXPECT_EQ(ComponentRecorder::Ops("open").size(), size_t{AAL_NUM_COMPONENTS});
}

TEST_F(Lifecycle, TerminateClosesEverythingAndInitWorksAgain) {
    EXPECT_EQ(KEST_Terminate(), KEST_SUCCESS) << "not started: nothing to do";
    // The second round shows that the first tear-down left nothing behind that blocks a start.
    for (int round = 0; round < 2; ++round) {
        // Needed in both rounds, because KEST_Terminate lets go of the platform record that
        // KEST_Init works with.
        kest_test::ProvidePlatform();
        // The counts below cover a single round, so the calls of the round before must go.
        sim::ClearCalls();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
        EXPECT_EQ(gpKEST, nullptr);
        EXPECT_EQ(gpConfigNb, nullptr);
        EXPECT_EQ(pNexusPlatform, nullptr) << "the framework releases the platform record";
        EXPECT_EQ(sim::NrmClients(), 0);
        EXPECT_EQ(sim::BcmSubscribers(BCM_EVENT_CONSOLE), 0);
        EXPECT_EQ(ComponentRecorder::Ops("terminate").size(), size_t{AAL_NUM_COMPONENTS});
        EXPECT_EQ(ComponentRecorder::Ops("close").size(), size_t{AAL_NUM_COMPONENTS});
        EXPECT_EQ(hVdc, nullptr);
        uint32_t mask = 0;
        EXPECT_EQ(KEST_GetDestination(0, &mask), KEST_ERR_NOT_INITIALIZED);
        EXPECT_EQ(KEST_GetDestination(2, &mask), KEST_ERR_INVALID_PATH);
    }
}

TEST_F(Lifecycle, TerminateStopsBothPathsBeforeClosingTheComponents) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    KEST_SOURCE composite{nullptr, 3, 0};
    // Gives path 0 a running source, so that the tear-down has something to stop.
    ASSERT_EQ(kest_source_change_state_machine(Path(0), &composite, nullptr, 3, 1, 0), KEST_SUCCESS);
    sim::ClearCalls();
    ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
    std::vector<std::string> order;
    for (const sim::Call& c : sim::Calls())
        if (c.name == "aal.stop" || c.name == "aal.disconnect" || c.name == "aal.terminate")
            order.push_back(c.name);
    ASSERT_FALSE(order.empty());
    // Of the three names kept, a stop comes first, so no component was disconnected or terminated
    // before it.
    EXPECT_EQ(order.front(), "aal.stop");
    EXPECT_EQ(order.back(), "aal.terminate");
    EXPECT_EQ(sim::ruq::AudioSource(0), -1) << "the stopped path has no audio source";
}

struct OpenFailure {
    const char* op;     // "open" or "init"
    const char* record; // component id
    KEST_RESULT rc;
};

class InitFailure : public Lifecycle, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(InitFailure, InitFailsAndUndoesWhatItDid) {
    const OpenFailure f = GetParam();
    recorder.FailOp(f.op, f.record, f.rc);
    EXPECT_EQ(KEST_Init(), f.rc);
    EXPECT_EQ(gpKEST, nullptr);
    EXPECT_EQ(sim::NrmClients(), 0);
    EXPECT_EQ(sim::BcmSubscribers(BCM_EVENT_CONSOLE), 0);
    // Every record that opened was closed again; none after the failing one opened.
    const auto opens = ComponentRecorder::Ops("open");
    const auto closes = ComponentRecorder::Ops("close");
    const auto terminates = ComponentRecorder::Ops("terminate");
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(opens.back(), f.record);
    const bool failedOpened = std::string(f.op) == "init";
    // A record that failed in init was already open and needs its close; one that failed in open
    // does not. A failure at the third record gives 3 opens, with 3 closes for init or 2 for open.
    EXPECT_EQ(closes.size(), opens.size() - (failedOpened ? 0 : 1));
    // The failing record did not finish its init, so it is not terminated in either case: 2 in the
    // same example.
    EXPECT_EQ(terminates.size(), opens.size() - 1);
    uint32_t mask = 0;
    EXPECT_EQ(KEST_GetDestination(0, &mask), KEST_ERR_NOT_INITIALIZED);

    // A code of 0 lifts the failure, which would otherwise hit the second start too.
    recorder.FailOp(f.op, f.record, 0);
    EXPECT_EQ(KEST_Init(), KEST_SUCCESS) << "a later start succeeds";
}

INSTANTIATE_TEST_SUITE_P(Components, InitFailure,
                         ::testing::Values(OpenFailure{"open", "0x1", 12}, OpenFailure{"open", "0x3", 12},
                                           OpenFailure{"init", "0x6", 15}, OpenFailure{"open", "0x24", 12}));

TEST_F(Lifecycle, TerminateWaitsForTheCallInsideTheMutex) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    Signal inside, terminating;
    std::vector<std::string> order;
    std::mutex orderMutex;
    auto note = [&](const char* what) {
        std::lock_guard<std::mutex> g(orderMutex);
        order.push_back(what);
    };
    // The caller owns the mutex before the terminator exists, and call stays in scope until after
    // the note, so "call done" has to be entered first.
    std::thread caller([&] {
        KestCall call;
        ASSERT_EQ(call.Path(0).Initialised().Lock(), KEST_SUCCESS);
        inside.Set();
        ASSERT_TRUE(terminating.Wait());
        // Still ours: tear-down waits for the mutex before it touches anything.
        call.PathRecord(0)->blocked = 1;
        note("call done");
    });
    ASSERT_TRUE(inside.Wait());
    std::thread terminator([&] {
        terminating.Set();
        KEST_Terminate();
        note("terminated");
    });
    caller.join();
    terminator.join();
    EXPECT_EQ(order, (std::vector<std::string>{"call done", "terminated"}));
}

TEST_F(Lifecycle, CallWaitingForTheMutexDuringTerminateGetsNotInitialised) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    Signal holding, closing;
    KEST_RESULT lateResult = -1;
    // The caller has passed the unlocked check and holds the block when tear-down starts.
    std::thread caller([&] {
        KestCall call;
        call.Path(0).Initialised();
        holding.Set();
        ASSERT_TRUE(closing.Wait());
        // The flag is clear by now, so Lock must look at it again once it has the mutex; relying
        // on the earlier unlocked check would let the call work on a block that is being torn
        // down.
        lateResult = call.Lock();
    });
    ASSERT_TRUE(holding.Wait());
    // Tear-down closes the components with the flag already clear and the mutex held.
    bool once = false;
    // Runs inside KEST_Terminate on the main thread, so the caller is let go while tear-down is
    // still under way. The once flag limits the signal to the first run of the hook.
    recorder.OnOp("terminate", "0x1", [&] {
        if (!once)
            closing.Set();
        once = true;
    });
    KEST_Terminate();
    caller.join();
    EXPECT_EQ(lateResult, KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(gpKEST, nullptr);
}

// The host's demultiplexer wrappers hand out the library's own instance 0 under a reference
// of their own: giving it back, even once too often, leaves the library's reference alone.
TEST_F(KestTest, TheHostsDemuxReferenceLeavesTheLibrarysOwn) {
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    uint32_t h = 0;
    ASSERT_EQ(KEST_DMX_Init(&h), KEST_SUCCESS);
    EXPECT_EQ(h, gpKEST->dmxHandle);
    EXPECT_EQ(KEST_DMX_Terminate(h), KEST_SUCCESS);
    EXPECT_EQ(KEST_DMX_Terminate(h), KEST_ERR_FAILURE) << "the host holds no reference any more";
    DmxTidFilter f = 0;
    // Opening a filter through the library's handle shows that the instance outlived both
    // terminate calls above.
    EXPECT_EQ(DMX_OpenTidFilter(gpKEST->dmxHandle, 0, 0x100, 0x42, &f), KEST_SUCCESS);
    EXPECT_EQ(DMX_CloseTidFilter(gpKEST->dmxHandle, f), KEST_SUCCESS);
}

TEST(KestMutex, WrappersReportMissingMutexes) {
    pthread_mutex_t m;
    // POSIX wants a mutex initialised before use and unlocked before it is destroyed, which sets
    // this order.
    ASSERT_EQ(Kest_CreateMutex(&m), KEST_SUCCESS);
    EXPECT_EQ(Kest_LockMutex(&m), KEST_SUCCESS);
    EXPECT_EQ(Kest_UnlockMutex(&m), KEST_SUCCESS);
    EXPECT_EQ(Kest_DestroyMutex(&m), KEST_SUCCESS);
    EXPECT_EQ(Kest_LockMutex(nullptr), KEST_ERR_FAILURE);
    EXPECT_EQ(Kest_UnlockMutex(nullptr), KEST_ERR_FAILURE);
    EXPECT_EQ(Kest_DestroyMutex(nullptr), KEST_ERR_FAILURE);
}

} // namespace
