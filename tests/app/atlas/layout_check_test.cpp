// The layout check on made-up view trees: each fault it names, and the look-alikes it passes.
#include "tests/app/atlas/layout_check.h"

#include "kit/units/Forms/Ctrl.h"
#include "kit/units/Forms/Form.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"
#include "kit/units/Core/Root.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace {

class LayoutCheck : public runtime_test::RuntimeTest {
protected:
    // A control at (x, y) in the form: with a caption when text is given (without a font, as a
    // control whose look was never set up), and a coloured bar when painted.
    Forms::Ctrl* AddCtrl(int32_t y, const char* text, bool painted) {
        auto* c = JqNew<Forms::Ctrl>();
        c->OnSetBounds(JqNewRect(10, y, 130, y + 28));
        form_->Add(c, 0);
        if (text) {
            auto* t = JqNew<Views::Text>();
            t->OnSetBounds(JqNewRect(5, 0, 115, 28));
            t->OnSetString(JqNewStringAnsi(text));
            c->Add(t, 0);
        }
        if (painted) {
            auto* r = JqNew<Views::Rectangle>();
            r->OnSetBounds(JqNewRect(0, 0, 120, 28));
            r->OnSetColor(XColor{40, 60, 80, 255});
            c->Add(r, 0);
        }
        return c;
    }
    std::vector<std::string> Findings() {
        return atlas_test::LayoutFindings(root_, std::vector<uint32_t>(960 * 540));
    }
    void SetUp() override {
        RuntimeTest::SetUp();
        root_ = Lock(JqNew<Core::Root>());
        root_->OnSetBounds(JqNewRect(0, 0, 960, 540));
        form_ = JqNew<Forms::Form>();
        form_->OnSetBounds(JqNewRect(100, 100, 400, 300));
        root_->Add(form_, 0);
    }
    Core::Root* root_{};
    Forms::Form* form_{};
};

// A control with a caption that draws no pixel (its cells invisible) is named; a painted one,
// and an empty row of a list with nothing to show, are not.
TEST_F(LayoutCheck, ControlWithACaptionDrawnWithNothing) {
    AddCtrl(10, "V-1", false);
    AddCtrl(50, "V-2", true);
    AddCtrl(90, nullptr, false);
    const std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_NE(findings[0].find("control drawn with nothing: Forms::Ctrl \"V-1\" at (110,110)-(230,138)"),
              std::string::npos)
        << findings[0];
}

} // namespace
