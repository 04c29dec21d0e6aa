#include "app/Primitives.h"
#include "app/SkinBin/WidgetManager.h"
#include "app/WinIDs.h"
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
    // "g<on>" for a graphics report, "<kind>:<on>" for an input-OSD report, in order; then cleared.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& r : sim::nusk::Reports()) {
            int32_t w[2] = {};
            std::memcpy(w, r.data.data(), std::min(r.data.size(), sizeof w));
            if (r.code == 7)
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

} // namespace
} // namespace binding_test
