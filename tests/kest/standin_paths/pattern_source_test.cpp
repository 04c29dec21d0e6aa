// The picture generator as a source: selected through the exported interface it feeds its
// own frame into the main window, and its test patterns reach the screen.
#include "platform/nexus/nexus_graphics.h"
#include "platform/nexus/nexus_video_window.h"
#include "src/KEST/AAL/Nexus/nxs_video_image_input.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/kest_fixture.h"

namespace {

constexpr int32_t kPatternSource = 13;
constexpr uint32_t kBlack = 0x80108010, kWhite = 0x80EB80EB;

class PatternSource : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }
    static NEXUS_VideoWindowHandle Main() { return static_cast<NEXUS_VideoWindowHandle>(hWindow0); }
    static bool FrameIs(uint32_t word) {
        uint16_t w = 0, h = 0;
        const std::vector<uint32_t> frame = sim::nexus::ImageInputFrame(&w, &h);
        if (w != 1920 || h != 1080 || frame.size() != 960u * 1080u)
            return false;
        for (uint32_t v : frame)
            if (v != word)
                return false;
        return true;
    }
};

TEST_F(PatternSource, IsShownInTheMainWindowAndTakesPatterns) {
    const KEST_SOURCE pattern{nullptr, kPatternSource, 0};
    ASSERT_EQ(KEST_SetSource(0, &pattern, 1), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::WindowPictureShown(Main()));
    EXPECT_TRUE(FrameIs(kBlack)) << "the generator starts with a black frame";
    EXPECT_EQ(aal::Action(AAL_ACTION_IMAGE_SET_PATTERN, 0, 1), KEST_SUCCESS);
    EXPECT_TRUE(FrameIs(kWhite));
    KEST_SOURCE now{};
    uint32_t transaction = 0;
    EXPECT_EQ(KEST_GetSource(0, &now, &transaction), KEST_SUCCESS);
    EXPECT_EQ(now.sourceId, kPatternSource);
}

} // namespace
