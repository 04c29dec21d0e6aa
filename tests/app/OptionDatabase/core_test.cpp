// The option database core: id decoding, the default and table mappings, steps and the
// write that the binding's OSD lock refuses.
#include "tests/app/OptionDatabase/option_fixture.h"

namespace option_test {
namespace {

using namespace OptionDatabase;

TEST_F(OptionTest, IdsDecodeToModuleAndItem) {
    struct Case {
        uint32_t id;
        bool found;
    } cases[] = {
        {0x00000000, false}, {0x05000000, false}, {0x80000000, false}, {0x88000000, false},
        {0x0100001E, false}, {0x02000013, false}, {0x03000020, false}, {0x0400000E, false},
        {0x01FFFFFF, false}, {0x81000020, false}, {0x82000008, false}, {0x8300001E, false},
        {0x84000019, false}, {0x85000013, false}, {0x8600000C, false}, {0x8700001C, false},
        {0xFF000000, false}, {0x01000000, true},  {0x0100001D, true},  {0x02000012, true},
        {0x0300001F, true},  {0x0400000D, true},  {0x81000000, true},  {0x8100001F, true},
        {0x82000007, true},  {0x8300001D, true},  {0x84000018, true},  {0x85000012, true},
        {0x8600000B, true},  {0x8700001B, true},
    };
    for (const Case& c : cases) {
        OptionDataClass* o = Option(c.id);
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << std::hex << c.id;
            continue;
        }
        ASSERT_NE(o, nullptr) << std::hex << c.id;
        EXPECT_EQ(o, Module(c.id)->Item(ItemOf(c.id))) << std::hex << c.id;
        EXPECT_EQ(uint32_t(o->Id), c.id);
    }
    // The base class alone knows no product ids.
    auto* base = Lock(JqNew<OptionDatabase::OptionDatabaseClass>());
    EXPECT_EQ(base->GetOptionData(int32_t(0x81000000)), nullptr);
    EXPECT_NE(base->GetOptionData(0x01000000), nullptr);
    // One id is always the same object, which keeps the last choice.
    EXPECT_TRUE(WriteIndex(Option(0x85000012), 1, nullptr));
    EXPECT_EQ(Option(0x85000012)->Index, 1);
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
