// Every option of the four base modules, row by row, and their special value mappings.
#include "tests/app/OptionDatabase/option_fixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/Common/Constants.h"
#include "kit/runtime/jqgc.h"

namespace option_test {
namespace {

using namespace OptionDatabase;

// Options the set shows without a caption.
const std::set<uint32_t> kNoCaption = {0x82000000, 0x82000005, 0x83000000, 0x8300001C, 0x8300001D, 0x84000012,
                                       0x84000018, 0x85000010, 0x85000012, 0x86000000, 0x86000009, 0x87000012,
                                       0x87000013, 0x87000014, 0x87000015, 0x01000017, 0x02000012, 0x03000014,
                                       0x03000015, 0x03000016, 0x03000017};
// The selectors that open on one choice at every read, with that choice.
const std::map<uint32_t, int32_t> kResetOnRead = {{0x03000017, 1}, {0x86000000, 0}};
// Properties whose getter reads back something other than what the setter stored: the set's
// own state (the tuned physical channel, the test-pattern source, the amplifier's audio
// status, the mute state as 0 or 1, the current view mode for the preferred one, the media
// library's access control, the time until power-on that a zero minute switches off).
const std::set<uint32_t> kNotReadBack = {0x81000010, 0x81000012, 0x8100001C, 0x82000000,
                                         0x82000006, 0x83000000, 0x8300000C, 0x84000006};
// The model id shows no text.
constexpr uint32_t kModelId = 0x85000010;
// Labels that are empty on purpose: the not-muted state.
const std::set<std::pair<uint32_t, int32_t>> kEmptyLabels = {
    {0x02000012, 0}, {0x82000000, 0}, {0x82000005, 0}};

class EveryOptionTest : public OptionTest {
protected:
    void CheckEveryOption(std::span<const ModuleTable> modules);
};

TEST_F(EveryOptionTest, BaseOptionsDecodeReadBackAndStep) {
    CheckEveryOption(kBaseModules);
}

TEST_F(EveryOptionTest, ProductOptionsDecodeReadBackAndStep) {
    CheckEveryOption(kProductModules);
}

void EveryOptionTest::CheckEveryOption(std::span<const ModuleTable> modules) {
    w_->OnSetSuperResolutionLevel(3); // the edge enhancer switches a level of 1 to 5 on and off
    for (const ModuleTable& m : modules) {
        TableModule* module = Module(m.idBase);
        ASSERT_EQ(module->Count(), int32_t(m.rows.size())) << m.name;
        for (int32_t i = 0; i < int32_t(m.rows.size()); ++i) {
            const uint32_t id = m.idBase | uint32_t(i);
            SCOPED_TRACE(testing::Message() << m.name << " item " << i << " id 0x" << std::hex << id);
            OptionDataClass* o = Option(id);
            ASSERT_EQ(o, module->Item(i));
            EXPECT_EQ(uint32_t(o->Id), id);
            EXPECT_EQ(JqGetStringLength(o->OnGetName()) == 0, kNoCaption.count(id) == 1);
            const bool bound = o->OnGetRefValue().Object != nullptr;
            if (m.rows[size_t(i)].getData == &SliderData) {
                // A slider: both ends of its range go to the property and read back.
                SliderCourier* c = ReadSlider(o, nullptr);
                ASSERT_NE(c, nullptr);
                ASSERT_TRUE(bound);
                EXPECT_LT(c->OnGetMin(), c->OnGetMax());
                for (int32_t position : {c->OnGetMin(), c->OnGetMax()}) {
                    EXPECT_TRUE(WriteIndex(o, position, nullptr));
                    if (kNotReadBack.count(id))
                        continue;
                    ReadSlider(o, nullptr);
                    EXPECT_EQ(o->Index, position);
                }
                continue;
            }
            ASSERT_NE(ReadChoice(o, nullptr), nullptr);
            const int32_t num = o->OnGetNum(); // as the initialisation built it
            ASSERT_GT(num, 0);
            const int32_t start = o->Index;
            if (kNotReadBack.count(id)) {
                for (int32_t k = 0; k < num; ++k) {
                    o->Index = k;
                    o->GetData(nullptr);
                    EXPECT_EQ(JqGetStringLength(JqCast<OptionCourier>(o->Courier)->Text) == 0,
                              kEmptyLabels.count({id, k}) == 1)
                        << "label " << k;
                }
                continue;
            }
            for (int32_t k = 0; k < num; ++k) {
                EXPECT_TRUE(WriteIndex(o, k, nullptr)) << "choice " << k;
                OptionCourier* c = ReadChoice(o, nullptr);
                ASSERT_NE(c, nullptr);
                const auto reset = kResetOnRead.find(id);
                EXPECT_EQ(o->Index, reset != kResetOnRead.end() ? reset->second : k)
                    << "choice " << k << " read back";
                EXPECT_EQ(JqGetStringLength(c->Text) == 0, kEmptyLabels.count({id, k}) == 1 || id == kModelId)
                    << "label " << k;
            }
            if (kResetOnRead.count(id))
                continue;
            // From the last choice a step forward wraps to the first, and back again.
            EXPECT_TRUE(WriteIndex(o, StepIndex(o->Index, num, true), nullptr));
            ReadChoice(o, nullptr);
            EXPECT_EQ(o->Index, 0);
            EXPECT_TRUE(WriteIndex(o, StepIndex(o->Index, num, false), nullptr));
            ReadChoice(o, nullptr);
            EXPECT_EQ(o->Index, num - 1);
            if (start >= 0 && start < num)
                WriteIndex(o, start, nullptr);
        }
    }
}

// The slider ranges of the option tables, against the binding's range table.
TEST_F(OptionTest, SliderRangesComeFromTheBinding) {
    const Range ranges[] = {
        {0x01000001, 0, 100},  {0x01000002, 0, 100},  {0x01000003, -50, 50}, {0x01000004, -50, 50},
        {0x01000005, -50, 50}, {0x01000006, -50, 50}, {0x0100000A, -15, 15}, {0x0100000B, -15, 15},
        {0x0100000C, -15, 15}, {0x0100000D, -15, 15}, {0x0100000E, -15, 15}, {0x0100000F, -15, 15},
        {0x01000011, 0, 10},   {0x01000015, -5, 10},  {0x01000016, -10, 10}, {0x01000017, 0, 100},
        {0x01000018, -5, 5},   {0x01000019, -15, 15}, {0x0100001B, 1, 10},   {0x0100001C, 1, 10},
        {0x02000001, -50, 50}, {0x02000002, -50, 50}, {0x02000003, -50, 50}, {0x02000004, 0, 100},
        {0x02000011, -3, 3},
    };
    CheckSliderRanges(kBaseModules, ranges);
    // In factory mode the step is 4.
    w_->OnSetFactoryMode(JqNewStringAnsi("M"));
    EXPECT_EQ(ReadSlider(Option(0x02000004), nullptr)->OnGetStep(), 4);
}

TEST_F(OptionTest, ChoicesShowTheirPropertyValue) {
    struct Case {
        uint32_t id;
        int32_t property, index;
        const char* text;
        int32_t courierValue;
    } cases[] = {
        {0x01000000, 5, 5, "Store", 5},
        {0x01000007, 1, 1, "Cool1", 1},
        {0x0100001D, 1, 1, "More 3D", 1},
        {0x02000010, 1, 1, "Spanish", 1},
        {0x02000010, 2, 2, "French", 2},
        {0x02000012, 1, 1, "Mute", 1},
        {0x02000012, 0, 0, "", 0},
        {0x03000002, 0, 4, "Alaska", 4},
        {0x0300001E, 8, 8, "Samoa (US)", 8},
        {0x0300001F, 10, 5, "10 minutes", 5},
        {0x0300000F, 0x0000AB, 4, "Blue", 0x0000AB},
        {0x03000012, int32_t(0xFF000000u), 0, "Auto", int32_t(0xFF000000u)},
        {0x03000009, 1, 1, "Off until standy", 1},
        {0x0300001B, 5, 5, "Advanced CS6", 5},
        {0x04000007, 3, 3, "Unsupported", 3},
        {0x04000008, 4, 4, "Unsupported", 4},
        {0x0400000C, 1, 1, "Normal", 1},
        {0x0400000C, 0, 0, "Discovery", 0},
    };
    for (const Case& c : cases) {
        SetProperty(c.id, c.property);
        EXPECT_EQ(Read(c.id), c.text) << std::hex << c.id;
        EXPECT_EQ(Option(c.id)->Index, c.index) << std::hex << c.id;
        EXPECT_EQ(JqCast<OptionCourier>(Option(c.id)->Courier)->Value, c.courierValue) << std::hex << c.id;
    }
}

TEST_F(OptionTest, MappingsBetweenPositionsAndProperties) {
    struct Case {
        uint32_t id;
        int32_t property, position;
    } reads[] = {
        {0x01000003, 0, -50}, {0x01000019, 30, 15}, {0x01000016, 73, 4},
        {0x01000016, 52, 0},  {0x01000016, 47, 0},  {0x01000016, 44, -1},
        {0x02000002, 50, 0},  {0x02000011, 0, -3},  {0x02000001, -20, -20},
    };
    for (const Case& c : reads) {
        SetProperty(c.id, c.property);
        EXPECT_EQ(Position(c.id), c.position) << std::hex << c.id << " property " << c.property;
    }
    struct Write {
        uint32_t id;
        bool slider;
        int32_t index, property;
    } writes[] = {
        {0x01000003, true, 50, 100},
        {0x01000019, true, -15, 0},
        {0x01000016, true, -10, 0},
        {0x01000016, true, 10, 100},
        {0x02000002, true, -50, 0},
        {0x02000011, true, 3, 6},
        {0x01000000, false, 0, 0},
        {0x03000002, false, 0, 5},
        {0x0300001E, false, 2, 2},
        {0x0300001F, false, 4, 5},
        {0x03000010, false, 0, int32_t(0xFF000000u)},
    };
    for (const Write& c : writes) {
        c.slider ? Position(c.id) : (Read(c.id), 0);
        EXPECT_TRUE(WriteIndex(Option(c.id), c.index, nullptr));
        EXPECT_EQ(Property(c.id), c.property) << std::hex << c.id << " index " << c.index;
    }
}

TEST_F(OptionTest, PictureModeWrapsFromPcToTheFirstMode) {
    SetProperty(0x01000000, 7);
    EXPECT_EQ(Read(0x01000000), "PC");
    EXPECT_TRUE(WriteIndex(Option(0x01000000), StepIndex(Option(0x01000000)->Index, 8, true), nullptr));
    EXPECT_EQ(Property(0x01000000), 0);
    EXPECT_EQ(Read(0x01000000), "Lumisense");
}

TEST_F(OptionTest, VerticalPositionFollowsTheSource) {
    const uint32_t id = 0x01000015;
    // Read before any initialisation: the mappings leave the option alone.
    OptionDataClass* o = Option(id);
    o->Value = 33;
    o->Index = 7;
    o->Id2Value(nullptr);
    o->Val2Id(nullptr);
    EXPECT_EQ(o->Value, 33);
    EXPECT_EQ(o->Index, 7);

    // Any source but the PC input: property 11 to 26.
    SetProperty(id, 16);
    EXPECT_EQ(Position(id), 0);
    EXPECT_TRUE(WriteIndex(o, 10, nullptr));
    EXPECT_EQ(Property(id), 26);

    // The PC input: property 40 to 60, or 42 to 58 with format word 13.
    ASSERT_EQ(w_->SetSource(0, 21), 0);
    ASSERT_EQ(w_->GetSourceType(w_->GetCurrentSource(0)), Constants::HGL_SOURCE_TYPE_AV_VGA);
    SetProperty(id, 50);
    EXPECT_EQ(Position(id), 0);
    EXPECT_EQ(o->OnGetOffset(), 10);
    EXPECT_EQ(JqCast<SliderCourier>(o->Courier)->OnGetMin(), -10);
    HGL_VIDEO_CONTENT_INFO info{};
    info.rateIndex = 13;
    sim::hgl::SetVideoContent(0, info);
    EXPECT_EQ(Position(id), 0);
    EXPECT_EQ(o->OnGetOffset(), 8);
    auto* c = JqCast<SliderCourier>(o->Courier);
    EXPECT_EQ(c->OnGetMin(), -8);
    EXPECT_EQ(c->OnGetMax(), 8);
    EXPECT_TRUE(WriteIndex(o, -8, nullptr));
    EXPECT_EQ(Property(id), 42);
}

TEST_F(OptionTest, OptionsWithoutPropertyKeepTheirChoiceInTheOption) {
    // Key ID: a fresh database shows "1"; three steps forward show "4" and leave it for the next reader.
    EXPECT_EQ(Read(0x0400000B), "1");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(WriteIndex(Option(0x0400000B), StepIndex(Option(0x0400000B)->Index, 4, true), nullptr));
    EXPECT_EQ(Read(0x0400000B), "4");
    EXPECT_EQ(Option(0x0400000B)->Value, 3);
    // Sleep Timer shows the last choice made through it.
    EXPECT_EQ(Read(0x03000000), "Off");
    EXPECT_TRUE(WriteIndex(Option(0x03000000), 2, nullptr));
    EXPECT_EQ(Read(0x03000000), "30 mins");
    // The Yes/No selector opens on "No", whatever was chosen before.
    EXPECT_EQ(Read(0x03000017), "No");
    EXPECT_TRUE(WriteIndex(Option(0x03000017), 0, nullptr));
    EXPECT_EQ(Read(0x03000017), "No");
}

TEST_F(OptionTest, UnsupportedNetworkValuesStepBackIntoTheChoices) {
    SetProperty(0x04000007, 3);
    EXPECT_EQ(Read(0x04000007), "Unsupported");
    OptionDataClass* o = Option(0x04000007);
    EXPECT_TRUE(WriteIndex(o, StepIndex(o->Index, o->OnGetNum(), true), nullptr));
    EXPECT_EQ(Read(0x04000007), "Open/Shared");
    SetProperty(0x04000008, 4);
    EXPECT_EQ(Read(0x04000008), "Unsupported");
    o = Option(0x04000008);
    EXPECT_TRUE(WriteIndex(o, StepIndex(o->Index, o->OnGetNum(), false), nullptr));
    EXPECT_EQ(Read(0x04000008), "AES");
}

TEST_F(OptionTest, CaptionsOfTheSharedProperties) {
    // Items 2 and 30 share the time zone, 0 and 16 the caption "MTS"; 11 and 27 keep the basic and
    // advanced caption services apart.
    EXPECT_EQ(Ascii(Option(0x03000002)->OnGetName()), "Time Zone");
    EXPECT_EQ(Ascii(Option(0x0300001E)->OnGetName()), "Time Zone");
    EXPECT_EQ(Ascii(Option(0x02000000)->OnGetName()), "MTS");
    EXPECT_EQ(Ascii(Option(0x02000010)->OnGetName()), "MTS");
    EXPECT_EQ(Ascii(Option(0x01000014)->OnGetName()), "Game Mode");
    EXPECT_EQ(Ascii(Option(0x0400000D)->OnGetName()), "PIN Mode");
    SetProperty(0x0300000B, 2);
    SetProperty(0x0300001B, 4);
    EXPECT_EQ(Read(0x0300000B), "CC3");
    EXPECT_EQ(Read(0x0300001B), "Advanced CS5");
}

TEST_F(OptionTest, CollectionsKeepTheOptionsAndTheirCouriers) {
    SetProperty(0x01000000, 3);
    const std::string shown = Read(0x01000000);
    JqReclaimMemory(); // marking is audited
    auto* c = JqCast<OptionCourier>(Option(0x01000000)->Courier);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Ascii(c->Text), shown);
    EXPECT_EQ(Read(0x01000000), "Movie 1");
}

} // namespace
} // namespace option_test
