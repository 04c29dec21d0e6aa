// Skinned-control tests: the controls fixture (DirectFB on the set's panel, a root with a
// focused form, slot recorders), the font engine on DejaVu, and a small option module with
// one three-choice option whose value lives in the module.
#pragma once

#include <string>
#include <vector>

#include "app/OptionDatabase/OptionDatabase.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/kit/GE/ge_fixture.h"

namespace skin_test {

using namespace controls_test;

// Item 0: "Mode" with choices "Off", "Low", "High" and values 10 to 12 (offset 10).
// Item 1: an option whose get-data leaves something that is not a list courier.
class TestModule : public OptionDatabase::OptionModuleClass {
    JQ_CLASS(TestModule, OptionDatabase::OptionModuleClass)
public:
    TestModule(XObject* owner, intptr_t arg);
    void Mark() override;
    OptionDatabase::OptionDataClass* GetOptionData(int32_t index) override;

    int32_t OnGetSetting() const { return setting; }
    void OnSetSetting(int32_t value) {
        setting = value;
        writes.push_back(value);
    }
    void MakeCourier(XObject* sender);
    void MakeOther(XObject* sender);

    OptionDatabase::OptionDataClass mode{this, 0};
    OptionDatabase::OptionDataClass other{this, 0};
    int32_t setting = 11;
    std::vector<int32_t> writes;
};

inline constexpr int32_t kModeOption = 0x01000000;
inline constexpr int32_t kOtherOption = 0x01000001;

class SkinTest : public ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The option database singleton with the test module in slot 1.
    TestModule* module{};
};

} // namespace skin_test
