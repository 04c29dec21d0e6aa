// The video memory pool: two regions filled from their start and emptied as a whole.
#include <gtest/gtest.h>

#include "src/KEST/kest.h"
#include "src/KEST/kest_memory_pool.h"

namespace {

constexpr uintptr_t kBase = 0x40000000;

class VideoPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mm_PoolInit(0, kBase), 0); }
};

TEST_F(VideoPoolTest, InitSplitsTheAreaIntoTwoRegions) {
    EXPECT_EQ(mm_PoolGetBase(), kBase);
    EXPECT_EQ(mm_PoolGetSize(1), 14155776u);
    EXPECT_EQ(mm_PoolGetSize(2), 20369408u);
    EXPECT_EQ(mm.base[1], kBase + 14155776u);
    EXPECT_EQ(mm_PoolGetUsage(1), 0u);
    for (uint32_t region : {0u, 3u}) {
        EXPECT_EQ(mm_PoolGetSize(region), 4u);
        EXPECT_EQ(mm_PoolGetUsage(region), 4u);
        EXPECT_EQ(mm_PoolFree(region), 4);
        uintptr_t a = 0, h = 0;
        EXPECT_EQ(mm_PoolAlloc(&a, &h, 16, 0, region), 4);
    }
}

TEST_F(VideoPoolTest, AllocationsAlignAndAFreeEmptiesTheRegion) {
    uintptr_t a = 0, h = 0;
    ASSERT_EQ(mm_PoolAlloc(&a, &h, 4097, 0, 1), 0);
    EXPECT_EQ(a, kBase);
    ASSERT_EQ(mm_PoolAlloc(&a, &h, 100, 4096, 1), 0);
    EXPECT_EQ(a, kBase + 8192);
    EXPECT_EQ(mm_PoolGetUsage(1), 8192u + 100u);
    EXPECT_EQ(mm_PoolFree(1), 0);
    EXPECT_EQ(mm_PoolGetUsage(1), 0u);
}

TEST_F(VideoPoolTest, BlocksMayRunIntoRegionTwoButNotPastTheArea) {
    uintptr_t a = 0, h = 0;
    // The main window's block starts in region 1 and runs on into region 2.
    ASSERT_EQ(mm_PoolAlloc(&a, &h, 34000896, 4096, 1), 0);
    EXPECT_EQ(a, kBase);
    EXPECT_EQ(mm_PoolAlloc(&a, &h, KEST_MM_POOL_SIZE - 34000896 + 1, 0, 1), KEST_ERR_RESOURCE);
    EXPECT_EQ(mm_PoolGetUsage(1), 34000896u);
    EXPECT_EQ(mm_PoolAlloc(&a, &h, 20369408, 0, 2), 0);
    EXPECT_EQ(mm_PoolAlloc(&a, &h, 1, 0, 2), KEST_ERR_RESOURCE);
    EXPECT_EQ(mm_PoolAlloc(&a, &h, UINT32_MAX, 0, 2), KEST_ERR_RESOURCE);
}

TEST_F(VideoPoolTest, RegionOneResizesOnlyOnceRegionTwoIsEmpty) {
    EXPECT_EQ(mm_PoolReSize(1, 4096), KEST_ERR_FAILURE);
    EXPECT_EQ(mm_PoolReSize(2, 0), 0);
    EXPECT_EQ(mm_PoolReSize(1, 4096), 0);
    EXPECT_EQ(mm_PoolGetSize(1), 4096u);
    EXPECT_EQ(mm_PoolGetUsage(1), 4096u);
    EXPECT_EQ(mm.base[1], kBase + 14155776u); // region 2 never moves
    EXPECT_EQ(mm_PoolReSize(3, 1), 4);
}

} // namespace
