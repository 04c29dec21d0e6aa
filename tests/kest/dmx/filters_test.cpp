// Filter banks: handles, range checks, shared PID filters and the instance lifecycle.
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/Nexus/nxs_message.h"
#include "tests/kest/dmx/dmx_fixture.h"

namespace dmx_test {
namespace {

size_t MessageChannels() {
    size_t n = 0;
    for (const auto& c : sim::nexus::OpenPidChannels())
        n += c.forMessages ? 1 : 0;
    return n;
}

TEST_F(DmxTest, TwoFiltersOnOnePidShareItsDriverChannel) {
    const DmxTidFilter a = Open(0x200, 0x42), b = Open(0x200, 0x43);
    EXPECT_EQ(MessageChannels(), 0u);
    ASSERT_EQ(DMX_StartTidFilter(handle_, a), KEST_SUCCESS);
    EXPECT_EQ(MessageChannels(), 1u);
    ASSERT_EQ(DMX_StartTidFilter(handle_, b), KEST_SUCCESS);
    EXPECT_EQ(MessageChannels(), 1u);
    EXPECT_EQ(sim::nexus::MessageStartSettingsOf(MessageOf(a)).pidChannel,
              sim::nexus::MessageStartSettingsOf(MessageOf(b)).pidChannel);
    ASSERT_EQ(DMX_StopTidFilter(handle_, a), KEST_SUCCESS);
    EXPECT_EQ(MessageChannels(), 1u);
    ASSERT_EQ(DMX_StopTidFilter(handle_, b), KEST_SUCCESS);
    EXPECT_EQ(MessageChannels(), 0u);
    EXPECT_EQ(DMX_StopTidFilter(handle_, b), DMX_ERR_ALREADY_STOPPED);
    EXPECT_EQ(DMX_CloseTidFilter(handle_, a), KEST_SUCCESS);
    EXPECT_EQ(DMX_CloseTidFilter(handle_, b), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenMessages().empty());
}

TEST_F(DmxTest, ThirtyThirdSectionFilterOfABankIsRefused) {
    for (int i = 0; i < DMX_NUM_SECTION_FILTERS; ++i)
        Open(static_cast<uint16_t>(0x300 + i % 4), static_cast<uint8_t>(i));
    DmxTidFilter f = 0;
    EXPECT_EQ(DMX_OpenTidFilter(handle_, 0, 0x300, 0x70, &f), DMX_ERR_NO_ENTRY);
    // The other bank has its own tables.
    EXPECT_EQ(DMX_OpenTidFilter(handle_, 1, 0x300, 0x70, &f), KEST_SUCCESS);
}

TEST_F(DmxTest, ArgumentsOutOfRangeGetTheirCodes) {
    DmxTidFilter f = 0;
    uint8_t m[16] = {}, v[16] = {}, x[16] = {};
    const DmxTidFilter open = Open(0x100, 0x42);
    struct Row {
        const char* what;
        KEST_RESULT got, want;
    } rows[] = {
        {"handle without its tag", DMX_OpenTidFilter(0x206, 0, 0x100, 0x42, &f), DMX_ERR_BAD_HANDLE},
        {"instance above 3", DMX_OpenTidFilter(4 * 256 + 7, 0, 0x100, 0x42, &f), DMX_ERR_BAD_INSTANCE},
        {"instance not initialised", DMX_OpenTidFilter(3 * 256 + 7, 0, 0x100, 0x42, &f), KEST_ERR_NOT_INITIALIZED},
        {"bank 2", DMX_OpenTidFilter(handle_, 2, 0x100, 0x42, &f), KEST_ERR_FAILURE},
        {"no out handle", DMX_OpenTidFilter(handle_, 0, 0x100, 0x42, nullptr), KEST_ERR_FAILURE},
        {"mask of 16 bytes", DMX_SetTidFilterMaskEx(handle_, open, m, v, x, 16), KEST_ERR_FAILURE},
        {"no mask", DMX_SetTidFilterMaskEx(handle_, open, nullptr, v, x, 7), KEST_ERR_FAILURE},
        {"no filter", DMX_StartTidFilter(handle_, 0), DMX_ERR_NOT_IN_USE},
        {"filter of another instance", DMX_StartTidFilter(handle_, open ^ (uintptr_t{1} << 26)), DMX_ERR_NOT_IN_USE},
        {"made-up filter", DMX_StartTidFilter(handle_, 0x4000FFFF), DMX_ERR_NOT_IN_USE},
        {"PID filter on parser band 2", DMX_CreatePidFilter(handle_, 2, 0, 0, &f, nullptr), KEST_ERR_FAILURE},
        {"index 4", DMX_Initialize(4, nullptr, 2, 2, 2, 0), KEST_ERR_FAILURE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.what;
    uint32_t h = 0;
    EXPECT_EQ(DMX_Initialize(4, &h, 2, 2, 2, 0), DMX_ERR_BAD_INSTANCE);
}

TEST_F(DmxTest, ClosedFilterHandleIsRefusedEvenWhenItsEntryIsReused) {
    const DmxTidFilter first = Open(0x100, 0x42);
    ASSERT_EQ(DMX_CloseTidFilter(handle_, first), KEST_SUCCESS);
    const DmxTidFilter second = Open(0x100, 0x42);
    EXPECT_NE(first, second);
    EXPECT_EQ(DMX_StartTidFilter(handle_, first), DMX_ERR_NOT_IN_USE);
    EXPECT_EQ(DMX_CloseTidFilter(handle_, first), DMX_ERR_NOT_IN_USE);
    EXPECT_EQ(DMX_RegisterCallback(handle_, first, nullptr, 0), DMX_ERR_NOT_IN_USE);
    EXPECT_EQ(DMX_StartTidFilter(handle_, second), KEST_SUCCESS);
}

TEST_F(DmxTest, MaskBytesFollowTheTableIdAndValuesAreMaskedInPlace) {
    const DmxTidFilter f = Open(0x100, 0x42);
    uint8_t m[7] = {0x0F, 0, 0, 0xFF}, v[7] = {0xAB, 0xCD, 0, 0x12}, x[7] = {0xF1, 0, 0, 0};
    ASSERT_EQ(DMX_SetTidFilterMask(handle_, f, m, v, x), KEST_SUCCESS);
    EXPECT_EQ(v[0], 0x0B);
    EXPECT_EQ(v[1], 0x00);
    EXPECT_EQ(x[0], 0x01);
    const dmx::SectionFilter& s = SectionOf(f);
    EXPECT_EQ(s.mask[0], 0xFF);
    EXPECT_EQ(s.value[0], 0x42);
    EXPECT_EQ(s.mask[1], 0x0F);
    EXPECT_EQ(s.value[4], 0x12);
    EXPECT_EQ(s.exclusion[1], 0x01);
}

TEST_F(DmxTest, SetPidReopensTheChannelOfARunningFilterOnly) {
    uintptr_t f = 0;
    ASSERT_EQ(DMX_CreatePidFilter(handle_, 1, 0, 0, &f, nullptr), KEST_SUCCESS);
    EXPECT_EQ((f >> 16) & 0x1F, 1u) << "the parser band in bits 16 to 20";
    ASSERT_EQ(DMX_SetPid(handle_, f, 0x31, 0), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
    ASSERT_EQ(DMX_StartPidFilter(handle_, f), KEST_SUCCESS);
    ASSERT_EQ(sim::nexus::OpenPidChannels().size(), 1u);
    EXPECT_EQ(sim::nexus::OpenPidChannels()[0].band, 1u);
    ASSERT_EQ(DMX_SetPid(handle_, f, 0x32, 0), KEST_SUCCESS);
    ASSERT_EQ(sim::nexus::OpenPidChannels().size(), 1u);
    EXPECT_EQ(sim::nexus::OpenPidChannels()[0].pid, 0x32);
    ASSERT_EQ(DMX_SetPid(handle_, f, KEST_NO_PID, 0), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
    ASSERT_EQ(DMX_DestroyPidFilter(handle_, f), KEST_SUCCESS);
}

TEST_F(DmxTest, DestroyingARunningPidFilterClosesItsChannel) {
    uintptr_t f = 0;
    ASSERT_EQ(DMX_CreatePidFilter(handle_, 0, 0, 0, &f, nullptr), KEST_SUCCESS);
    ASSERT_EQ(DMX_SetPid(handle_, f, 0x44, 0), KEST_SUCCESS);
    ASSERT_EQ(DMX_StartPidFilter(handle_, f), KEST_SUCCESS);
    ASSERT_EQ(sim::nexus::OpenPidChannels().size(), 1u);
    ASSERT_EQ(DMX_DestroyPidFilter(handle_, f), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
    EXPECT_EQ(DMX_StartPidFilter(handle_, f), DMX_ERR_NOT_IN_USE) << "the destroyed filter's handle is refused";
}

TEST_F(DmxTest, DriverFailureOnStartLeavesTheFilterStopped) {
    const DmxTidFilter f = Open(0x100, 0x42);
    sim::Fail("NEXUS_Message_Start", 1, 2);
    EXPECT_EQ(DMX_StartTidFilter(handle_, f), KEST_ERR_FAILURE);
    EXPECT_TRUE(SectionOf(f).stopped);
    EXPECT_EQ(DMX_StartTidFilter(handle_, f), KEST_SUCCESS);
}

TEST_F(DmxTest, WrappersCheckTheirArguments) {
    uint32_t h = 0;
    EXPECT_EQ(KEST_DMX_Init(&h), KEST_SUCCESS);
    EXPECT_EQ(h, 7u);
    EXPECT_EQ(KEST_DMX_Terminate(0), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(KEST_DMX_CloseTidFilter(handle_, 0), KEST_ERR_INVALID_MODE);
    KEST_DMX_TID_REQUEST update{handle_, nullptr, 0, 0};
    EXPECT_EQ(KEST_DMX_SetTidFilter(&update), KEST_ERR_INVALID_MODE);

    uint8_t m[7] = {}, v[7] = {}, x[7] = {};
    KEST_DMX_TID_PARAMS params{0x101, 0x42, 9, m, v, x, nullptr};
    KEST_DMX_TID_REQUEST open{handle_, &params, 0, 1};
    EXPECT_EQ(KEST_DMX_SetTidFilter(&open), KEST_ERR_INVALID_MODE) << "no callback";
    ASSERT_NE(open.filter, 0u) << "the filter stays open";
    EXPECT_TRUE(SectionOf(open.filter).stopped);
    EXPECT_EQ(KEST_DMX_CloseTidFilter(handle_, open.filter), KEST_ERR_FAILURE) << "stop fails: not started";

    params.callback = Record;
    KEST_DMX_TID_REQUEST good{handle_, &params, 0, 1};
    ASSERT_EQ(KEST_DMX_SetTidFilter(&good), KEST_SUCCESS);
    EXPECT_FALSE(SectionOf(good.filter).stopped);
    EXPECT_EQ(KEST_DMX_CloseTidFilter(handle_, good.filter), KEST_SUCCESS);
    EXPECT_EQ(DMX_CloseTidFilter(handle_, open.filter), KEST_SUCCESS);
    EXPECT_EQ(KEST_DMX_Terminate(h), KEST_SUCCESS) << "gives back the reference its init took";
}

// ---- Instances with their section task.

class DmxTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        component_fe.open(&component_fe);
    }
    void TearDown() override {
        component_fe.close(&component_fe);
        sim::Reset();
    }
};

struct Latch {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
        std::lock_guard<std::mutex> g(m);
        open = true;
        cv.notify_all();
    }
    bool Wait(int ms) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return open; });
    }
};

Latch* gEntered = nullptr;
Latch* gRelease = nullptr;
KEST_RESULT gCallResult = -1;

void BlockingCallback(uint32_t dmxHandle, DmxTidFilter filter, const DMX_SECTION_DELIVERY*) {
    gEntered->Open();
    gRelease->Wait(5000);
    gCallResult = DMX_StopTidFilter(dmxHandle, filter);
}

TEST_F(DmxTaskTest, LastTerminateEndsTheTaskWhileACallbackStillNeedsTheLock) {
    Latch entered, release;
    gEntered = &entered;
    gRelease = &release;
    uint32_t h = 0;
    ASSERT_EQ(DMX_Initialize(0, &h, 2, 2, 2, 1), KEST_SUCCESS);
    DmxTidFilter f = 0;
    ASSERT_EQ(DMX_OpenTidFilter(h, 0, 0x100, 0x42, &f), KEST_SUCCESS);
    ASSERT_EQ(DMX_RegisterCallback(h, f, BlockingCallback, 0), KEST_SUCCESS);
    ASSERT_EQ(DMX_StartTidFilter(h, f), KEST_SUCCESS);
    auto m = reinterpret_cast<NEXUS_MessageHandle>(gpDMX->instance[0].bank[0].section[0].message);
    ASSERT_TRUE(sim::nexus::MessageWriteSection(m, Section(0x42, 12)));
    ASSERT_TRUE(entered.Wait(5000)) << "the section reached the callback through the task";

    auto done = std::async(std::launch::async, [h] { return DMX_Terminate(h); });
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the task is still in its callback";
    release.Open();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "no deadlock";
    EXPECT_EQ(done.get(), KEST_SUCCESS);
    EXPECT_EQ(gCallResult, KEST_ERR_NOT_INITIALIZED) << "the callback's call found the instance going";
    EXPECT_EQ(gpDMX, nullptr);
    EXPECT_TRUE(sim::nexus::OpenMessages().empty()) << "the open filter went back to the driver";
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
}

TEST_F(DmxTaskTest, MultiOpenInstanceLivesUntilItsLastTerminate) {
    uint32_t h = 0, again = 0;
    ASSERT_EQ(DMX_Initialize(1, &h, 2, 2, 2, 1), KEST_SUCCESS);
    ASSERT_EQ(DMX_Initialize(1, &again, 2, 2, 2, 1), KEST_SUCCESS);
    EXPECT_EQ(h, again);
    uint32_t other = 0;
    ASSERT_EQ(DMX_Initialize(3, &other, 2, 2, 2, 0), KEST_SUCCESS);
    EXPECT_EQ(DMX_Initialize(3, &other, 2, 2, 2, 1), DMX_ERR_BAD_INSTANCE) << "not opened for several users";
    EXPECT_EQ(DMX_SetControlWord(other), DMX_ERR_NO_TASKS);
    EXPECT_EQ(DMX_SetControlWord(h), KEST_SUCCESS);
    ASSERT_EQ(DMX_Terminate(h), KEST_SUCCESS);
    DmxTidFilter f = 0;
    EXPECT_EQ(DMX_OpenTidFilter(h, 0, 0x100, 0x42, &f), KEST_SUCCESS);
    ASSERT_EQ(DMX_Terminate(h), KEST_SUCCESS);
    EXPECT_EQ(DMX_OpenTidFilter(h, 0, 0x100, 0x42, &f), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(DMX_Terminate(h), KEST_ERR_NOT_INITIALIZED);
    EXPECT_NE(gpDMX, nullptr) << "instance 3 still holds the block";
    ASSERT_EQ(DMX_Terminate(other), KEST_SUCCESS);
    EXPECT_EQ(gpDMX, nullptr);
}

TEST_F(DmxTaskTest, ConfigureResizesTheSectionQueue) {
    uint32_t h = 0;
    ASSERT_EQ(DMX_Initialize(0, &h, 2, 2, 2, 1), KEST_SUCCESS);
    const KEST_DMX_CONFIGURE_REQUEST request{h, 16};
    EXPECT_EQ(KEST_DMX_Configure(&request), KEST_SUCCESS);
    EXPECT_EQ(gpDMX->instance[0].queueDepth, 16u);
    const KEST_DMX_CONFIGURE_REQUEST bad{h, 0};
    EXPECT_EQ(KEST_DMX_Configure(&bad), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(DMX_Terminate(h), KEST_SUCCESS);
}

} // namespace
} // namespace dmx_test
