#include "app/Controls/Primitives.h"
#include "app/SkinBin/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

class WidgetStatusTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        sim::nusk::Reset();
        widgets_ = Lock(JqNew<SkinBin::WidgetManager>());
    }
    Primitives::KeyRoutingForm* Open(int32_t winId) {
        auto* f = Lock(JqNew<Primitives::KeyRoutingForm>());
        f->OnSetWinID(winId);
        widgets_->InsertForm(f);
        while (JqProcessSignals()) {
        }
        return f;
    }
    void Close(Primitives::KeyRoutingForm* f) {
        widgets_->DeleteForm(f);
        while (JqProcessSignals()) {
        }
    }
    // "s<on>" side bar, "g<on>" graphics, "<code>:<on>" input OSD, in order; then cleared.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& r : sim::nusk::Reports()) {
            int32_t w[2] = {};
            std::memcpy(w, r.data.data(), std::min(r.data.size(), sizeof w));
            if (r.code == 6)
                out.push_back("s" + std::to_string(w[0]));
            else if (r.code == 7)
                out.push_back("g" + std::to_string(w[0]));
            else if (r.code == 8)
                out.push_back(std::to_string(w[1]) + ":" + std::to_string(w[0]));
        }
        sim::nusk::Reset();
        return out;
    }
    SkinBin::WidgetManager* widgets_ = nullptr;
};

TEST_F(WidgetStatusTest, VolumeBarAloneIsGraphicsOnly) {
    auto* bar = Open(WinIDs::WIN_ID_VolumeBar);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1:0", "g1"}));
    Close(bar);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1:0", "g0"}));
}

TEST_F(WidgetStatusTest, MenuOverChannelEntryAndTheLastClose) {
    auto* entry = Open(WinIDs::WIN_ID_ChannelEntry);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"10:1", "g1"}));
    auto* menu = Open(0x01000005);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"g1", "9:1"})) << "the entry is still open: no kind-3 off";
    Close(menu);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"9:0", "10:1", "g1"}));
    Close(entry);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"10:0", "g0"}));
}

TEST_F(WidgetStatusTest, OneUpdatePerPass) {
    auto* a = Lock(JqNew<Primitives::KeyRoutingForm>());
    a->OnSetWinID(WinIDs::WIN_ID_InfoBanner);
    auto* b = Lock(JqNew<Primitives::KeyRoutingForm>());
    b->OnSetWinID(WinIDs::WIN_ID_MuteBar);
    widgets_->InsertForm(a);
    widgets_->InsertForm(b);
    while (JqProcessSignals()) {
    }
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1:1", "g1"}));
}

TEST_F(WidgetStatusTest, ReportsAreTracedAndRefusalsPrinted) {
    struct Case {
        bool input; // else a graphics report
        int32_t arg;
        bool on;
        int answer;
        const char *report, *trace, *error;
    } cases[] = {
        {false, 1, true, 1, "s1", "Reporting SideBar Up", nullptr},
        {false, 1, false, 0, "s0", "Reporting SideBar Down", "Error in sending sidebar status to NUSK!"},
        {false, 0, true, 1, "g1", "Reporting Floater Up", nullptr},
        {false, 0, false, 0, "g0", "Reporting Floater Down",
         "Error in sending floating graphics status to NUSK!"},
        {true, 3, true, 1, "10:1", "Reporting Input OSD", nullptr},
        {true, 2, false, 0, "9:0", "Reporting Input OSD", "Error sending input osd status to NUSK!"},
    };
    for (const auto& c : cases) {
        TakeOutput();
        const int32_t code = c.input ? 8 : c.arg ? 6 : 7;
        sim::nusk::SetReportAnswer(code, c.answer);
        const int32_t answer = c.input ? SkinBin::Wrapper::ReportInputOSDStatus(c.arg, c.on)
                                       : SkinBin::Wrapper::ReportGraphicsStatus(c.arg, c.on);
        EXPECT_EQ(answer, c.answer) << c.trace;
        EXPECT_EQ(Reports(), (std::vector<std::string>{c.report})) << c.trace;
        const std::string out = TakeOutput();
        EXPECT_NE(out.find(c.trace), std::string::npos) << out;
        if (c.error)
            EXPECT_NE(out.find(c.error), std::string::npos) << out;
        else
            EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    }
}

} // namespace
} // namespace binding_test
