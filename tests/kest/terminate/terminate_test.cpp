// Tear-down while an HDMI notice is calling into the library: terminate must not hold the
// interface mutex while it waits for the notice, nor free what the notice still uses.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/Nexus/nxs_hdmi_input.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;
using kest_test::Signal;

constexpr int32_t kHdmi1Source = 15;
constexpr const char* kNoticeDone = "test.notice_done";

struct HeldNotice {
    Signal checked;     // the first notice has passed the initialised check
    Signal terminating; // tear-down has reached the hold point
    std::atomic<bool> released{false};
    std::atomic<KEST_RESULT> lockResult{-1};
    std::atomic<uint32_t> noSignal{0};
    std::atomic<int> count{0};
};
std::atomic<HeldNotice*> gHeld{nullptr};

// Stands between the receiver's notices and the library. The first notice passes the
// initialised check as KEST_MuteAudio does, before tear-down starts, and takes the mutex
// only once tear-down is under way; then every notice goes on into the library.
void OnHdmiInfo(void* context, KEST_HDMI_INFO* info) {
    HeldNotice* h = gHeld.load();
    if (h && h->count++ == 0) {
        h->noSignal = info->video.noSignal;
        KestCall call;
        call.Path(KEST_MAIN_PATH).Initialised();
        h->checked.Set();
        h->released = h->terminating.Wait();
        h->lockResult = call.Lock();
    }
    Hdmi_InfoNotifyCallback(context, info);
    sim::Log(kNoticeDone);
}

// Joins at scope exit, so that a failed assertion does not leave a thread running.
class Joined {
public:
    template <class F> explicit Joined(F f) : t_(std::move(f)) {}
    ~Joined() { Join(); }
    void Join() {
        if (t_.joinable())
            t_.join();
    }

private:
    std::thread t_;
};

struct HoldPoint {
    const char* name;
    const char* op;     // recorder operation at which tear-down lets the notice go
    std::string detail; // its detail
};

void PrintTo(const HoldPoint& h, std::ostream* os) {
    *os << h.op << " " << h.detail;
}

class TerminateDuringNotice : public KestTest, public ::testing::WithParamInterface<HoldPoint> {
protected:
    ComponentRecorder recorder{true};
    HeldNotice held;

    void SetUp() override {
        KestTest::SetUp();
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        const KEST_SOURCE hdmi{nullptr, kHdmi1Source, 0};
        ASSERT_EQ(KEST_SetSource(KEST_MAIN_PATH, &hdmi, 1), KEST_SUCCESS);
        Plug(true);
        sim::Pump();
        ASSERT_EQ(__atomic_load_n(&pHdmiInfoCallback, __ATOMIC_ACQUIRE), &Hdmi_InfoNotifyCallback);
        ASSERT_EQ(__atomic_load_n(&bHdmiStart, __ATOMIC_ACQUIRE), 1u);
        gHeld = &held;
        __atomic_store_n(&pHdmiInfoCallback, &OnHdmiInfo, __ATOMIC_RELEASE);
    }
    void TearDown() override {
        KestTest::TearDown();
        sim::Pump();
        sim::SetDelivery(sim::Delivery::Thread);
        gHeld = nullptr;
    }
    static void Plug(bool plugged) {
        sim::HdmiSource src;
        src.port = 0;
        src.plugged = plugged;
        src.format = 32;
        src.width = 1920;
        src.height = 1080;
        src.audioFsCode = 2;
        sim::World::Get().SetHdmiSource(src);
    }
};

TEST_P(TerminateDuringNotice, TheNoticeGetsNotInitialisedAndEndsBeforeTheReceiverIsClosed) {
    recorder.OnOp(GetParam().op, GetParam().detail, [this] { held.terminating.Set(); });
    // The unplug's notices come on a driver thread of their own.
    Plug(false);
    Joined driver([] { sim::Pump(); });
    ASSERT_TRUE(held.checked.Wait());

    EXPECT_EQ(KEST_Terminate(), KEST_SUCCESS);
    driver.Join();

    EXPECT_TRUE(held.released) << "tear-down never reached " << GetParam().op << " " << GetParam().detail;
    EXPECT_EQ(held.noSignal, 1u) << "the notice that mutes the sound";
    EXPECT_EQ(held.lockResult, KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(gpKEST, nullptr);

    // The receiver's close waited for the notices and did not give up on them: the last one
    // ended before the component after the receiver was closed, and so before the monitor
    // went whose event mutex it uses.
    const std::vector<sim::Call> calls = sim::Calls();
    const std::string hdmiClose = kest_test::Hex(static_cast<uint32_t>(component_hdmi_input.id));
    size_t done = calls.size(), receiverClosed = calls.size(), nextClose = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == kNoticeDone)
            done = i;
        else if (calls[i].name == "aal.close" && calls[i].args == hdmiClose)
            receiverClosed = i;
        else if (calls[i].name == "aal.close" && receiverClosed < i && nextClose == calls.size())
            nextClose = i;
    }
    ASSERT_LT(done, calls.size()) << "no notice reached the library";
    ASSERT_LT(receiverClosed, calls.size());
    ASSERT_LT(nextClose, calls.size());
    EXPECT_LT(done, nextClose);
}

INSTANTIATE_TEST_SUITE_P(
    HoldPoints, TerminateDuringNotice,
    ::testing::Values(HoldPoint{"WhileThePathsStop", "stop", "HDMI_INPUT"},
                      HoldPoint{"WhileTheReceiverCloses", "close",
                                kest_test::Hex(static_cast<uint32_t>(component_hdmi_input.id))}),
    [](const ::testing::TestParamInfo<HoldPoint>& i) { return std::string(i.param.name); });

} // namespace
