// Views tests: DirectFB on the set's panel, bitmap resources made from pixel arrays, and
// a root with its screen canvas whose pixels the tests read back.
#pragma once

#include <memory>
#include <vector>

#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"
#include "tests/kit/GE/ge_fixture.h"
#include "tests/kit/units_core/kit_test.h"

namespace kit_test {

class ViewTest : public KitTest {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        KitTest::SetUp();
    }

    // A bitmap resource of w x h pixels given row by row, cut into frames.
    Resources::Bitmap* MakeBitmap(int32_t w, int32_t h, const std::vector<uint32_t>& pixels,
                                  int32_t frameW = 0, int32_t frameH = 0, int32_t delay = 0) {
        auto rec = std::make_unique<Record>();
        rec->stream = ge_test::PackLiterals(ge_test::PixelBytes(pixels));
        rec->record = GenBitmapResource{w,
                                        h,
                                        rec->stream.data(),
                                        0,
                                        frameW ? frameW : w,
                                        frameH ? frameH : h,
                                        delay,
                                        uint32_t(rec->stream.size())};
        auto* b = JqNew<Resources::Bitmap>(reinterpret_cast<intptr_t>(&rec->record));
        records_.push_back(std::move(rec));
        return b;
    }
    // A bitmap filled with one colour.
    Resources::Bitmap* Solid(int32_t w, int32_t h, uint32_t argb, int32_t frameW = 0, int32_t frameH = 0,
                             int32_t delay = 0) {
        return MakeBitmap(w, h, std::vector<uint32_t>(size_t(w) * h, argb), frameW, frameH, delay);
    }

    // The ARGB pixel of a canvas.
    static uint32_t At(Graphics::Canvas* canvas, int x, int y) {
        return testing_support::ReadPixel(canvas->GetBitmap()->Surface, x, y);
    }

private:
    struct Record {
        std::vector<uint8_t> stream;
        GenBitmapResource record{};
    };
    std::vector<std::unique_ptr<Record>> records_;
};

// Opaque colours of the scenes.
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr XColor kRedColor{255, 0, 0, 255};
inline constexpr XColor kGreenColor{0, 255, 0, 255};
inline constexpr XColor kBlueColor{0, 0, 255, 255};

} // namespace kit_test
