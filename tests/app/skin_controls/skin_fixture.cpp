/*
 * Installs a two-item option module in slot 1 of the application's option database for a test and
 * takes it out again afterwards. The database finds an item through GetOptionData, and the item's
 * get-data slot then leaves a courier in the option that sent the signal.
 */
#include "tests/app/skin_controls/skin_fixture.h"

#include "app/Frame/MainAppSingletons.h"
#include "tests/kit/units_core/kit_test_classes.inc"

JQ_CLASS_TABLE(controls_test::Recorder, "controls_test::Recorder")
JQ_CLASS_TABLE(skin_test::TestModule, "skin_test::TestModule")

namespace skin_test {

namespace {
const char* const kLabels[] = {"Off", "Low", "High"};
}

TestModule::TestModule(XObject* owner, intptr_t arg) : OptionModuleClass(owner, arg) {
    mode.OnSetName(JqNewStringAnsi("Mode"));
    mode.OnSetNum(3);
    // The choice index is the setting less this offset: 12 shows choice 2, "High", and stepping to
    // choice 0 writes 10.
    mode.OnSetOffset(10);
    mode.OnSetRefValue(JqRef<&TestModule::OnGetSetting, &TestModule::OnSetSetting>(this));
    mode.OnSetDoGetData(JqSlot<&TestModule::MakeCourier>(this));
    other.OnSetName(JqNewStringAnsi("Other"));
    other.OnSetNum(2);
    other.OnSetDoGetData(JqSlot<&TestModule::MakeOther>(this));
}

void TestModule::Mark() {
    // The options are members of the module, unknown to its base class, so the marking has to be
    // passed on to them here.
    JqMarkObject(&mode);
    JqMarkObject(&other);
    OptionModuleClass::Mark();
}

OptionDatabase::OptionDataClass* TestModule::GetOptionData(int32_t index) {
    return index == 0 ? &mode : index == 1 ? &other : nullptr;
}

void TestModule::MakeCourier(XObject* sender) {
    auto* option = JqCast<OptionDatabase::OptionDataClass>(sender);
    // An index outside the three labels leaves Courier untouched and keeps the array access below
    // in range.
    if (!option || option->Index < 0 || option->Index > 2)
        return;
    auto* courier = JqNew<OptionDatabase::OptionCourier>();
    courier->Text = JqNewStringAnsi(kLabels[option->Index]);
    option->Courier = courier;
}

void TestModule::MakeOther(XObject* sender) {
    if (auto* option = JqCast<OptionDatabase::OptionDataClass>(sender))
        option->Courier = JqNew<OptionDatabase::OptionDataClass>();
}

void SkinTest::SetUp() {
    ControlsTest::SetUp();
    ge_test::StartFontEngine();
    auto* db = Lock(MainApp::TheOptionDB());
    module = JqNew<TestModule>();
    db->OnSetModule(1, module);
}

void SkinTest::TearDown() {
    // Empties the slot before the base tear-down, so the database no longer refers to this test's
    // module.
    MainApp::TheOptionDB()->OnSetModule(1, nullptr);
    ControlsTest::TearDown();
}

} // namespace skin_test
