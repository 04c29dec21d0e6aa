// Frame copies whose source point lies before the frame: the copy moves right and down by
// the part cut off, and stays inside the chosen frame.
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

namespace {

uint32_t Code(int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A; }

class FrameCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::CaptureOutput();
        dst_ = GenCreateBitmap(64, 48, 0);
        src_ = GenCreateBitmap(40, 20, 0); // 4 x 2 frames of 10 x 10
        ASSERT_NE(dst_, nullptr);
        ASSERT_NE(src_, nullptr);
        void* base = GenLockMemory(src_->Surface);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                *GenPixelAt(src_, base, x, y) = Code(x, y);
        GenUnlockMemory(src_->Surface);
        src_->FrameWidth = 10;
        src_->FrameHeight = 10;
    }
    void TearDown() override {
        GenFreeBitmap(src_);
        GenFreeBitmap(dst_);
        JqSetOutput(nullptr);
    }
    uint32_t At(int x, int y) const { return testing_support::ReadPixel(dst_->Surface, x, y); }
    int Changed() const {
        int n = 0;
        for (int y = 0; y < dst_->Height; ++y)
            for (int x = 0; x < dst_->Width; ++x)
                n += At(x, y) != 0u;
        return n;
    }

    GenBitmap* dst_ = nullptr;
    GenBitmap* src_ = nullptr;
};

TEST_F(FrameCutTest, NegativeSourcePointShiftsTheCopy) {
    // Frame 5 starts at (10, 10); the source point (-3, -2) moves the copy to (23, 22).
    GenCopyBitmapFrame(dst_, nullptr, src_, 5, 20, 20, -3, -2, 64, 48, 0, 255);
    EXPECT_EQ(At(23, 22), Code(10, 10));
    EXPECT_EQ(At(32, 31), Code(19, 19));
    EXPECT_EQ(Changed(), 100); // exactly the one frame
}

TEST_F(FrameCutTest, NothingLeftDrawsNothing) {
    GenCopyBitmapFrame(dst_, nullptr, src_, 1, 0, 0, -10, 0, 10, 10, 0, 255); // cut to no width
    GenCopyBitmapFrame(dst_, nullptr, src_, 1, 0, 0, 0, 10, 10, 10, 0, 255);  // past the frame's foot
    EXPECT_EQ(Changed(), 0);
}

} // namespace
