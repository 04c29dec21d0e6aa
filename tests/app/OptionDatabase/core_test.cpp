// The option database core: id decoding, the default and table mappings, steps and the
// write that the binding's OSD lock refuses.
#include "tests/app/OptionDatabase/option_fixture.h"

namespace option_test {
namespace {

using namespace OptionDatabase;

TEST_F(OptionTest, IdsDecodeToModuleAndItem) {
    struct Case {
        uint32_t id;
        int32_t module, item; // module 0: no option
    } cases[] =
        {
            {0x00000000, 0, 0},  {0x05000000, 0, 0},  {0x80000000, 0, 0},  {0x0100001E, 0, 0},
            {0x02000013, 0, 0},  {0x03000020, 0, 0},  {0x0400000E, 0, 0},  {0x01FFFFFF, 0, 0},
            {0x81000000, 0, 0}, // no product module in this slot yet
            {0x01000000, 1, 0},  {0x0100001D, 1, 29}, {0x02000012, 2, 18}, {0x03000000, 3, 0},
            {0x0300001F, 3, 31}, {0x04000000, 4, 0},  {0x0400000D, 4, 13},
        };
    for (const Case& c : cases) {
        OptionDataClass* o = Option(c.id);
        if (c.module == 0) {
            EXPECT_EQ(o, nullptr) << std::hex << c.id;
            continue;
        }
        auto* module = static_cast<TableModule*>(db_->OnGetModule(c.module));
        ASSERT_NE(o, nullptr) << std::hex << c.id;
        EXPECT_EQ(o, module->Item(c.item)) << std::hex << c.id;
        EXPECT_EQ(uint32_t(o->Id), c.id);
    }
    // The base class alone knows no product ids.
    auto* base = Lock(JqNew<OptionDatabase::OptionDatabaseClass>());
    EXPECT_EQ(base->GetOptionData(int32_t(0x81000000)), nullptr);
    EXPECT_NE(base->GetOptionData(0x01000000), nullptr);
}

TEST_F(OptionTest, DefaultMappingUsesTheOffset) {
    OptionDataClass* o = Lock(JqNew<OptionDataClass>());
    o->OnSetOffset(50);
    o->Value = 0;
    o->Val2Id(nullptr);
    EXPECT_EQ(o->Index, -50);
    o->Index = 50;
    o->Id2Value(nullptr);
    EXPECT_EQ(o->Value, 100);
}

TEST_F(OptionTest, StepsWrapAndStayInsideTheChoices) {
    struct Case {
        int32_t index, num;
        bool forward;
        int32_t next;
    } cases[] = {
        {1, 2, true, 0},  {0, 2, false, 1}, {0, 3, true, 1},
        {2, 3, false, 1}, {3, 3, true, 0}, // one past the choices ("Unsupported") goes to the first
        {4, 4, false, 3},                  // and backwards to the last
        {9, 4, false, 3}, {-5, 4, true, 0}, {-5, 4, false, 3},
        {0, 0, false, 0}, {0, 0, true, 0},  {-1, 0, false, -1}, // no choices: no step
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepIndex(c.index, c.num, c.forward), c.next)
            << c.index << " of " << c.num << (c.forward ? " forward" : " backward");
}

TEST_F(OptionTest, TableMappingWithoutMatchKeepsTheIndex) {
    struct Case {
        uint32_t id;
        int32_t known, knownIndex, unknown;
    } cases[] = {
        {0x03000002, 0, 4, 8},            // time zone: Samoa is not in the eight-zone table
        {0x0300001F, 10, 5, 4},           // screen saver: 4 minutes is no choice
        {0x03000010, 0x0000AB, 4, 0x123}, // caption colour
    };
    for (const Case& c : cases) {
        SetProperty(c.id, c.known);
        Read(c.id);
        EXPECT_EQ(Option(c.id)->Index, c.knownIndex) << std::hex << c.id;
        SetProperty(c.id, c.unknown);
        Read(c.id);
        EXPECT_EQ(Option(c.id)->Index, c.knownIndex) << std::hex << c.id;
    }
    // An index outside the table leaves the value to write as it was.
    OptionDataClass* o = Option(0x03000002);
    o->Value = 77;
    o->Index = 8;
    o->Id2Value(nullptr);
    EXPECT_EQ(o->Value, 77);
}

TEST_F(OptionTest, LabelsOutsideTheSetAreEmpty) {
    // A property outside the choices reads as an index outside the labels: no text, no crash.
    SetProperty(0x02000000, 7);
    EXPECT_EQ(Read(0x02000000), "");
    OptionDataClass* o = Option(0x02000000);
    o->Index = -1;
    o->GetData(nullptr);
    EXPECT_EQ(Ascii(JqCast<OptionCourier>(o->Courier)->Text), "");
}

TEST_F(OptionTest, ItemFunctionsIgnoreOtherSenders) {
    OptionDataClass* o = Option(0x01000000);
    o->Courier = nullptr;
    JqSignal(o->OnGetDoGetData(), Lock(JqNew<OptionCourier>()));   // not an option
    JqSignal(o->OnGetDoGetData(), Lock(JqNew<OptionDataClass>())); // an option of no module
    EXPECT_EQ(o->Courier, nullptr);
}

TEST_F(OptionTest, WriteUnderTheOsdLockChangesNothingAndIsTraced) {
    SetProperty(0x02000000, 1);
    Read(0x02000000);
    TakeOutput();
    sim::ClearCalls();
    w_->SetOSDLock(true);
    OptionDataClass* o = Option(0x02000000);
    EXPECT_FALSE(WriteIndex(o, 2, nullptr));
    EXPECT_EQ(o->Index, 1);
    EXPECT_NE(TakeOutput().find("OSD is locked"), std::string::npos);
    EXPECT_TRUE(Calls("HGL_SetMTS").empty());
    // A property the binding keeps in its settings is refused as well.
    const int32_t scan = Property(0x03000018);
    EXPECT_FALSE(WriteIndex(Option(0x03000018), 1 - scan, nullptr));
    EXPECT_EQ(Property(0x03000018), scan);
    w_->SetOSDLock(false);
    EXPECT_EQ(Property(0x02000000), 1);
    EXPECT_TRUE(WriteIndex(o, 2, nullptr));
    EXPECT_EQ(Property(0x02000000), 2);
}

TEST_F(OptionTest, WriteRefusesAnIndexOutsideTheChoices) {
    SetProperty(0x02000000, 1);
    for (int32_t index : {-1, 3, 100})
        EXPECT_FALSE(WriteIndex(Option(0x02000000), index, nullptr)) << index;
    EXPECT_EQ(Property(0x02000000), 1);
    // Through the binding's list-dialog entry as well.
    w_->SetRefValueFromIndex(0x02000000, 5);
    EXPECT_EQ(Property(0x02000000), 1);
    w_->SetRefValueFromIndex(0x02000000, 0);
    EXPECT_EQ(Property(0x02000000), 0);
}

TEST_F(OptionTest, CouriersOfTheOtherKindAreNotShown) {
    EXPECT_EQ(ReadChoice(Option(0x01000001), nullptr), nullptr); // a slider
    EXPECT_EQ(ReadSlider(Option(0x01000000), nullptr), nullptr); // a choice
    EXPECT_EQ(ReadChoice(nullptr, nullptr), nullptr);
    EXPECT_FALSE(WriteIndex(nullptr, 0, nullptr));
}

} // namespace
} // namespace option_test
