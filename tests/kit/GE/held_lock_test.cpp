// The locks runs of drawing keep: a source's lock for reading outlives its run, and every way a
// surface goes to DirectFB or to other code ends it first; frames drawn in runs give the pixels
// of the same drawing without them.
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using ge_test::Diff;

constexpr int kW = 41, kH = 23;

class HeldLockTest : public ge_test::BitmapTest {
protected:
    // Whether other code can lock the surface now: DirectFB refuses a second lock of a surface.
    static bool FreeToLock(GenBitmap* b) {
        void* data = nullptr;
        int pitch = 0;
        if (b->Surface->Lock(b->Surface, DSLF_READ, &data, &pitch) != DFB_OK)
            return false;
        b->Surface->Unlock(b->Surface);
        return true;
    }
    // A run that draws from the source, which then stays locked.
    static void DrawFrom(GenBitmap* destination, GenBitmap* source) {
        GenBeginDrawing();
        GenCopyBitmap(destination, nullptr, source, 1, 1, 0, 0, 9, 7, 1, 255);
        GenEndDrawing();
    }
};

TEST_F(HeldLockTest, SourceLockOutlivesTheRunUntilTheSurfaceIsHandedOn) {
    struct Case {
        const char* what;
        std::function<void(GenBitmap* source, GenBitmap* other)> act;
    };
    const Case cases[] = {
        {"ended", [](GenBitmap* s, GenBitmap*) { GenEndLock(s->Surface); }},
        {"every lock ended", [](GenBitmap*, GenBitmap*) { GenEndHeldLocks(); }},
        {"written outside a run",
         [](GenBitmap* s, GenBitmap*) { GenFillRectangle(s, nullptr, 0xFF112233u, 0, 0, 3, 3, 0); }},
        {"drawn into by a run",
         [](GenBitmap* s, GenBitmap*) {
             GenBeginDrawing();
             GenFillRectangle(s, nullptr, 0x80FF0000u, 0, 0, 5, 5, 1);
             GenEndDrawing();
         }},
        {"copied onto itself (DirectFB's blit)",
         [](GenBitmap* s, GenBitmap*) {
             GenBeginDrawing();
             GenCopyBitmap(s, nullptr, s, 4, 4, 0, 0, 5, 5, 0, 255);
             GenEndDrawing();
         }},
        {"stretched by DirectFB",
         [](GenBitmap* s, GenBitmap* o) {
             GenBeginDrawing();
             GenScaleBitmap(o, nullptr, s, 0, 0, 20, 12, 0, 0, 9, 7, 0, 255);
             GenEndDrawing();
         }},
    };
    GenBitmap* other = New(kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenBitmap* source = New(kW, kH);
        Paint(source, 3, false);
        DrawFrom(other, source);
        EXPECT_FALSE(FreeToLock(source)); // kept for the next frame
        EXPECT_TRUE(FreeToLock(other));   // a destination's lock ends with the run
        c.act(source, other);
        EXPECT_TRUE(FreeToLock(source));
        EXPECT_TRUE(FreeToLock(other));
    }
    GenEndHeldLocks();
}

// Frames of a scene drawn from more sources than the runs keep locks for, some of them written
// between the frames, drawn into, blitted by DirectFB or freed, against the same frames drawn
// without runs.
TEST_F(HeldLockTest, FramesInRunsMatchFramesWithout) {
    constexpr int kSources = 45;
    auto frames = [&](bool inRuns) {
        std::vector<GenBitmap*> sources;
        for (int i = 0; i < kSources; ++i) {
            sources.push_back(GenCreateBitmap(7 + i % 5, 5 + i % 3, 0));
            Paint(sources.back(), 50 + uint32_t(i), i % 3 == 0);
        }
        GenBitmap* screen = New(kW, kH);
        std::vector<std::vector<uint32_t>> shots;
        for (int frame = 0; frame < 6; ++frame) {
            if (inRuns)
                GenBeginDrawing();
            GenFillRectangle(screen, nullptr, 0xFF203040u, 0, 0, kW, kH, 0);
            // Each frame draws from a window of the sources that moves by 10: the runs end
            // their oldest locks to make room.
            for (int k = 0; k < 36; ++k) {
                const int i = (frame * 10 + k) % kSources;
                if (!sources[size_t(i)])
                    continue;
                GenCopyBitmap(screen, nullptr, sources[size_t(i)], (k * 7) % kW - 3, (k * 5) % kH - 2, 0, 0,
                              9, 7, k % 2, uint8_t(k % 4 == 0 ? 160 : 255));
            }
            if (inRuns && frame % 2 == 1)
                GenBeginDrawing(); // a nested run draws into a source, which is drawn from again
            GenFillRectangle(sources[size_t(frame)], nullptr, 0x80FF0000u, 1, 1, 4, 3, 1);
            GenCopyBitmap(screen, nullptr, sources[size_t(frame)], 30, 2, 0, 0, 7, 5, 1, 255);
            if (inRuns && frame % 2 == 1)
                GenEndDrawing();
            GenCopyBitmap(sources[20], nullptr, sources[20], 2, 1, 0, 0, 4, 4, 0, 255); // DirectFB's blit
            GenCopyBitmap(screen, nullptr, sources[20], 15, 15, 0, 0, 9, 7, 0, 255);
            if (frame == 3) {
                GenFreeBitmap(sources[12]); // freed while a run may hold it
                sources[12] = nullptr;
            }
            if (inRuns)
                GenEndDrawing();
            // Written between frames.
            GenFillRectangle(sources[size_t(40 + frame % 5)], nullptr, 0xFF00FF00u, 0, 0, 2, 2, 0);
            shots.push_back(Pixels(screen));
        }
        GenEndHeldLocks();
        for (GenBitmap* b : sources)
            if (b) {
                EXPECT_TRUE(FreeToLock(b));
                GenFreeBitmap(b);
            }
        EXPECT_TRUE(FreeToLock(screen));
        return shots;
    };
    const auto plain = frames(false), run = frames(true);
    ASSERT_EQ(plain.size(), run.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(run[i], plain[i]) << "frame " << i << ": " << Diff(run[i], plain[i], kW);
}

} // namespace
