// The buddy allocator: its map after splits and merges, best fit, the refused frees and the
// accounting.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "src/KEST/kest_memory_pool.h"

namespace {

constexpr uint8_t kUsed = KEST_MEMORY_POOL_USED;

class BuddyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(kest_MemoryPoolInitialize(&pool_, 0x1234, 16384), 0); }
    void TearDown() override {
        if (pool_)
            kest_MemoryPoolTerminate(pool_);
    }
    void* Alloc(uint32_t size) {
        void* p = nullptr;
        EXPECT_EQ(kest_MemAlloc(pool_, &p, size), 0) << size;
        return p;
    }
    uint32_t BlockOf(const void* p) const {
        return static_cast<uint32_t>((static_cast<const uint8_t*>(p) - pool_->storage) / 128);
    }
    std::vector<uint8_t> Map() const { return {pool_->map, pool_->map + pool_->blockCount}; }
    // The first byte of every free block: {block, order}.
    std::vector<std::pair<uint32_t, uint32_t>> FreeBlocks() const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t i = 0; i < pool_->blockCount; ++i)
            if (!(pool_->map[i] & kUsed))
                out.emplace_back(i, pool_->map[i]);
        return out;
    }
    KEST_MEMORY_POOL* pool_ = nullptr;
};

TEST_F(BuddyTest, FreshPoolMapHoldsTheOrderOfEveryAlignedPosition) {
    EXPECT_EQ(pool_->magic, KEST_MEMORY_POOL_MAGIC);
    EXPECT_EQ(pool_->owner, 0x1234u);
    ASSERT_EQ(pool_->blockCount, 128u);
    const std::vector<uint8_t> map = Map();
    const std::vector<uint8_t> head = {13,        kUsed | 7, kUsed | 8, kUsed | 7,
                                       kUsed | 9, kUsed | 7, kUsed | 8, kUsed | 7};
    EXPECT_EQ(std::vector<uint8_t>(map.begin(), map.begin() + 8), head);
    EXPECT_EQ(map[32], kUsed | 12);
    EXPECT_EQ(map[64], 13);
    EXPECT_EQ(FreeBlocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 13}, {64, 13}}));
}

TEST_F(BuddyTest, SmallAllocationSplitsDownAndFreeMergesBack) {
    const std::vector<uint8_t> fresh = Map();
    void* p = Alloc(100);
    EXPECT_EQ(p, pool_->storage);
    EXPECT_EQ(pool_->map[0], kUsed | 7);
    EXPECT_EQ(FreeBlocks(), (std::vector<std::pair<uint32_t, uint32_t>>{
                                {1, 7}, {2, 8}, {4, 9}, {8, 10}, {16, 11}, {32, 12}, {64, 13}}));
    EXPECT_EQ(kest_MemFree(pool_, p), 0);
    EXPECT_EQ(Map(), fresh);
}

TEST_F(BuddyTest, RequestsTakeTheSmallestFittingBlock) {
    struct Case {
        uint32_t size;
        int rc;
        uint32_t granted; // the order of the block
    };
    const Case cases[] = {{0, 0, 7}, {128, 0, 7}, {129, 0, 8}, {4096, 0, 12}, {8192, 0, 13}, {8193, 5, 0}};
    for (const Case& c : cases) {
        KEST_MEMORY_POOL* pool = nullptr;
        ASSERT_EQ(kest_MemoryPoolInitialize(&pool, 0, 8192), 0);
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(kest_MemAlloc(pool, &p, c.size), c.rc) << c.size;
        if (c.rc == 0)
            EXPECT_EQ(pool->map[0], kUsed | c.granted) << c.size;
        else
            EXPECT_EQ(p, nullptr);
        kest_MemoryPoolTerminate(pool);
    }
}

TEST_F(BuddyTest, BestFitPrefersTheLowestOfTheSmallestAndAnyFree128) {
    // Leave free 512-byte blocks at 4 and 8 (and larger ones above) by taking the rest.
    void* a = Alloc(128); // 0
    void* b = Alloc(128); // 1
    void* c = Alloc(256); // 2
    ASSERT_EQ(BlockOf(c), 2u);
    void* d = Alloc(512); // 4
    void* e = Alloc(512); // 8
    void* f = Alloc(512); // 12
    ASSERT_EQ(BlockOf(f), 12u);
    kest_MemFree(pool_, e);
    kest_MemFree(pool_, d);
    void* g = Alloc(300);
    EXPECT_EQ(BlockOf(g), 4u);
    kest_MemFree(pool_, g);
    kest_MemFree(pool_, b); // a free 128 at 1
    void* h = Alloc(100);
    EXPECT_EQ(BlockOf(h), 1u);
    kest_MemFree(pool_, a);
    kest_MemFree(pool_, c);
    kest_MemFree(pool_, f);
    kest_MemFree(pool_, h);
    EXPECT_EQ(FreeBlocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 13}, {64, 13}}));
}

TEST_F(BuddyTest, FreesOfAnythingButALiveBlockStartAreRefusedAndChangeNothing) {
    void* big = Alloc(256);   // blocks 0 and 1
    void* small = Alloc(128); // block 2
    void* freed = Alloc(128); // block 3, freed below
    ASSERT_EQ(kest_MemFree(pool_, freed), 0);
    const std::vector<uint8_t> before = Map();
    uint8_t* s = pool_->storage;
    const struct {
        const char* what;
        void* address;
    } cases[] = {
        {"null", nullptr},
        {"below the storage", s - 1},
        {"first byte after the storage", s + pool_->size},
        {"inside a block", static_cast<uint8_t*>(big) + 64},
        {"second half of a 256-byte block", static_cast<uint8_t*>(big) + 128},
        {"a free block", s + 128 * 8},
        {"a second free", freed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kest_MemFree(pool_, c.address), KEST_MEMORY_POOL_BAD_ADDRESS) << c.what;
        EXPECT_EQ(Map(), before) << c.what;
    }
    EXPECT_EQ(kest_MemFree(pool_, small), 0);
    EXPECT_EQ(kest_MemFree(pool_, big), 0);
    EXPECT_EQ(FreeBlocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 13}, {64, 13}}));
}

TEST_F(BuddyTest, AccountingStartsAtZeroAndFollowsLiveBlocks) {
    EXPECT_EQ(pool_->totalWaste, 0u);
    EXPECT_EQ(pool_->usageTotal, 0u);
    pool_->accounting = 1;
    pool_->accountingFlags =
        KEST_MEMORY_POOL_ACCOUNT_PROFILE | KEST_MEMORY_POOL_ACCOUNT_WASTE | KEST_MEMORY_POOL_ACCOUNT_USAGE;
    void* a = Alloc(100);
    void* b = Alloc(300);
    void* c = Alloc(5000);
    uint32_t counted = 0;
    for (uint32_t n : pool_->usageProfile)
        counted += n;
    EXPECT_EQ(counted, 0u); // 100 and above have no counter
    EXPECT_EQ(pool_->totalWaste, 28u + 212u + 3192u);
    EXPECT_EQ(pool_->usageTotal, 128u + 512u + 8192u);
    void* d = Alloc(50);
    EXPECT_EQ(pool_->usageProfile[50], 1u);
    for (void* p : {a, b, c, d})
        EXPECT_EQ(kest_MemFree(pool_, p), 0);
    EXPECT_EQ(pool_->totalWaste, 0u);
    EXPECT_EQ(pool_->usageTotal, 0u);
}

TEST(BuddyPoolTest, BadSizesAndRecordsGetTheirCodes) {
    KEST_MEMORY_POOL* pool = reinterpret_cast<KEST_MEMORY_POOL*>(1);
    EXPECT_EQ(kest_MemoryPoolInitialize(&pool, 0, 12288), KEST_MEMORY_POOL_BAD_ADDRESS);
    EXPECT_EQ(pool, nullptr);
    EXPECT_EQ(kest_MemoryPoolInitialize(&pool, 0, 0), KEST_MEMORY_POOL_BAD_ADDRESS);
    EXPECT_EQ(kest_MemoryPoolInitialize(nullptr, 0, 8192), KEST_MEMORY_POOL_BAD_ADDRESS);

    ASSERT_EQ(kest_MemoryPoolInitialize(&pool, 0, 8192), 0);
    void* p = nullptr;
    EXPECT_EQ(kest_MemAlloc(pool, nullptr, 16), KEST_MEMORY_POOL_BAD_ADDRESS);
    ASSERT_EQ(kest_MemoryPoolTerminate(pool), 0);
    // The record is gone: every call on it is refused without reading it.
    EXPECT_EQ(kest_MemoryPoolTerminate(pool), KEST_MEMORY_POOL_BAD_POOL);
    EXPECT_EQ(kest_MemAlloc(pool, &p, 16), KEST_MEMORY_POOL_BAD_POOL);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(kest_MemFree(pool, p), KEST_MEMORY_POOL_BAD_ADDRESS);
    EXPECT_EQ(kest_MemAlloc(nullptr, &p, 16), KEST_MEMORY_POOL_BAD_POOL);
}

TEST(BuddyPoolTest, ThreadsShareOnePool) {
    KEST_MEMORY_POOL* pool = nullptr;
    ASSERT_EQ(kest_MemoryPoolInitialize(&pool, 0, 64 * 1024), 0);
    auto work = [pool](uint32_t size) {
        for (int i = 0; i < 500; ++i) {
            void* p = nullptr;
            if (kest_MemAlloc(pool, &p, size) == 0) {
                EXPECT_EQ(kest_MemFree(pool, p), 0);
            }
        }
    };
    std::thread a(work, 100), b(work, 3000), c(work, 700);
    a.join();
    b.join();
    c.join();
    for (uint32_t i = 0; i < pool->blockCount; i += 64)
        EXPECT_EQ(pool->map[i], 13) << i;
    kest_MemoryPoolTerminate(pool);
}

} // namespace
