// The product modules' choices built from the set's state: sources, channels, audio tracks,
// caption services and channel-browser lists, on small fixtures of the middleware stand-in.
#include "tests/app/OptionDatabase/option_fixture.h"

#include <set>
#include <vector>

#include "app/Common/Constants.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_sound_sim.h"

namespace option_test {
namespace {

using namespace OptionDatabase;
namespace H = sim::hgl;

class ProductTest : public OptionTest {
protected:
    // The labels the option offers after a read.
    std::vector<std::string> Choices(uint32_t id) {
        Read(id);
        OptionDataClass* o = Option(id);
        std::vector<std::string> out;
        const int32_t keep = o->Index;
        for (int32_t k = 0; k < o->OnGetNum(); ++k) {
            o->Index = k;
            o->GetData(nullptr);
            out.push_back(Ascii(JqCast<OptionCourier>(o->Courier)->Text));
        }
        o->Index = keep;
        return out;
    }
    using Labels = std::vector<std::string>;
    // Shows source type `type` on the main window.
    void Watch(int32_t type, int32_t id = 40) {
        H::SetSources({{id, type}});
        ASSERT_EQ(w_->SetSource(0, id), 0);
    }
    // A tuner showing a digital (or analog) channel.
    void WatchChannel(bool digital) {
        H::SetSources({{0, Constants::HGL_SOURCE_TYPE_RF_TUNER}});
        H::Channel c;
        c.major = 7;
        c.minor = digital ? 1 : 0;
        c.digital = digital;
        H::SetChannels(0, {c});
        H::SetChannels(1, {c});
        ASSERT_EQ(w_->SetSource(0, 0), 0);
        Tune(7, c.minor);
    }
};

TEST_F(ProductTest, PictureModeNeverOffersAuto) {
    EXPECT_EQ(Choices(0x8100001B),
              (Labels{"Sports", "Standard", "Movie 1", "Movie 2", "Store", "Game", "PC"}));
    SetProperty(0x8100001B, 6);
    EXPECT_EQ(Read(0x8100001B), "Game");
    EXPECT_EQ(JqCast<OptionCourier>(Option(0x8100001B)->Courier)->Value, 6);
    SetProperty(0x8100001B, 0); // "Auto" matches nothing: the last choice stays
    EXPECT_EQ(Read(0x8100001B), "Game");
}

TEST_F(ProductTest, PictureSizesFollowTheSource) {
    const Labels video = {"Normal", "Full Screen", "Panoramic", "Zoom1", "Zoom2", "4:3", "Direct"};
    const Labels pc = {"Full Screen", "Normal", "Direct"};
    struct Case {
        int32_t type;
        bool pcSignal, vga640, autoAspect;
        Labels sizes;
        bool preferred; // bound to the preferred view mode
    } cases[] = {
        {Constants::HGL_SOURCE_TYPE_AV_VGA, false, false, true, pc, true},
        {Constants::HGL_SOURCE_TYPE_EXT, true, false, true, video, false},
        {Constants::HGL_SOURCE_TYPE_AV_HDMI, true, true, true, video, false}, // 640 x 480 is video
        {Constants::HGL_SOURCE_TYPE_AV_HDMI, true, true, false, video, true},
        {Constants::HGL_SOURCE_TYPE_AV_HDMI, true, false, true, pc, false},
        {Constants::HGL_SOURCE_TYPE_AV_COMPONENT, false, false, true, video, false},
    };
    for (const Case& c : cases) {
        Watch(c.type);
        HGL_VIDEO_CONTENT_INFO info{};
        info.pcSignal = c.pcSignal;
        info.width = c.vga640 ? 640 : 1024;
        info.height = c.vga640 ? 480 : 768;
        H::SetVideoContent(0, info);
        w_->OnSetAutoAspect(c.autoAspect);
        EXPECT_EQ(Choices(0x8100001C), c.sizes) << "source type " << c.type;
        const XRef preferred = OPTION_PROPERTY(Wrapper::Wrapper, PreferViewMode)(w_);
        EXPECT_EQ(Option(0x8100001C)->OnGetRefValue() == preferred, c.preferred) << "source type " << c.type;
    }
}

TEST_F(ProductTest, PictureInPictureInputsAreTheSelectableEnabledSources) {
    // No source at all: nothing to offer, and a read keeps the option as it was.
    H::SetSources({});
    EXPECT_EQ(Choices(0x8300000F), Labels{});
    EXPECT_EQ(Option(0x8300000F)->OnGetNum(), 0);
    // One source.
    H::SetSources({{15, Constants::HGL_SOURCE_TYPE_AV_HDMI}});
    EXPECT_EQ(Choices(0x8300000F), Labels{Ascii(w_->GetSourceName(15))});
    // Every source type; one the sub window cannot show and one the viewer switched off.
    std::vector<H::Source> all;
    for (int32_t type = 1; type <= 12; ++type)
        all.push_back({type + 100, type});
    H::SetSources(all);
    H::SetValue("SourceSelectable", 0, 105);
    w_->SetSourceDisable(106, 1);
    Labels expected;
    for (int32_t type = 1; type <= 12; ++type)
        if (type != 5 && type != 6)
            expected.push_back(Ascii(w_->GetSourceName(type + 100)));
    EXPECT_EQ(Choices(0x8300000F), expected);
    // A choice writes the source id and reads back.
    EXPECT_TRUE(WriteIndex(Option(0x8300000F), 4, nullptr));
    EXPECT_EQ(Option(0x8300000F)->Value, 107);
    // The on-timer input always offers the first two sources.
    EXPECT_EQ(Option(0x83000008) ? Choices(0x83000008).size() : 0u, 2u);
}

TEST_F(ProductTest, ChannelOptionsShowChannelNumbersOrDashes) {
    H::SetChannels(0, {});
    H::SetChannels(1, {});
    EXPECT_EQ(Choices(0x8300000D), Labels{"---"});
    EXPECT_EQ(Option(0x8300000D)->OnGetNum(), 1);
    EXPECT_EQ(Option(0x8300000D)->Index, 0);

    std::vector<H::Channel> channels(3);
    channels[0].major = 7, channels[0].minor = 0;
    channels[1].major = 7, channels[1].minor = 2;
    channels[2].major = 9, channels[2].minor = 1;
    H::SetChannels(1, channels); // the cable map, the set's input
    EXPECT_EQ(Choices(0x8300000D), (Labels{"7-0", "7-2", "9-1"}));
    // A choice writes the united number; a number not in the table keeps the index.
    OptionDataClass* o = Option(0x8300000D);
    o->Index = 2;
    o->Id2Value(nullptr);
    EXPECT_EQ(o->Value, (9 << 16) | 1);
    o->Value = (50 << 16) | 1;
    o->Val2Id(nullptr);
    EXPECT_EQ(o->Index, 2);
    // Fewer channels than a previous read: no choice indexes past the table.
    H::SetChannels(1, {channels[0]});
    EXPECT_EQ(Choices(0x8300000D), Labels{"7-0"});
}

TEST_F(ProductTest, AudioTracksFollowTheChannel) {
    Watch(Constants::HGL_SOURCE_TYPE_AV_HDMI);
    EXPECT_EQ(Choices(0x82000007), (Labels{"Mono", "Stereo", "SAP"}));
    EXPECT_EQ(Ascii(Option(0x82000007)->OnGetName()), "Analog Audio");

    WatchChannel(true);
    struct Case {
        std::vector<std::string> tracks;
        Labels labels;
    } cases[] = {
        {{}, {"No Track Available"}},
        {{"eng", "", "spa"}, {"eng", "Unknown AC3", "spa"}},
        {std::vector<std::string>(20, "fre"), Labels(16, "fre")},
    };
    for (const Case& c : cases) {
        H::SetAudioServices(0, c.tracks);
        EXPECT_EQ(Choices(0x82000007), c.labels) << c.tracks.size() << " tracks";
        EXPECT_EQ(Ascii(Option(0x82000007)->OnGetName()), "Digital Audio");
    }
    EXPECT_TRUE(WriteIndex(Option(0x82000007), 15, nullptr));
    EXPECT_EQ(w_->OnGetMTSKeyDigital(), 15);
    EXPECT_FALSE(WriteIndex(Option(0x82000007), 16, nullptr)) << "no seventeenth track";

    WatchChannel(false);
    EXPECT_EQ(Choices(0x82000007), (Labels{"Mono", "Stereo", "SAP"}));
}

TEST_F(ProductTest, CaptionServicesFollowTheChannel) {
    Watch(Constants::HGL_SOURCE_TYPE_AV_COMPONENT);
    EXPECT_EQ(Choices(0x85000011), (Labels{"Off", "CC1", "CC2", "CC3", "CC4", "T1", "T2", "T3", "T4"}));

    WatchChannel(true);
    H::SetCaptionServices({});
    EXPECT_EQ(Choices(0x85000011), (Labels{"Off", "CC1", "CC3", "Service 1", "Service 2", "Service 3",
                                           "Service 4", "Service 5", "Service 6"}));
    H::CaptionService cc1, service2;
    cc1.number = 1;
    service2.advanced = true;
    service2.number = 2;
    service2.language = "spa";
    service2.easyReader = true;
    H::SetCaptionServices({cc1, service2});
    EXPECT_EQ(Choices(0x85000011), (Labels{"Off", "English CC1", "Spanish ER"}));
    SetProperty(0x85000011, 6);
    EXPECT_EQ(Read(0x85000011), "Spanish ER");
    SetProperty(0x85000011, 7); // not offered: "Off"
    EXPECT_EQ(Read(0x85000011), "Off");
}

TEST_F(ProductTest, ChannelBrowserListsFollowTheSource) {
    const uint32_t id = 0x84000012;
    WatchChannel(true);
    for (int32_t bit : {0, 2})
        w_->SetCBListStatus(bit, true);
    w_->SetCBListStatus(4, false);
    EXPECT_EQ(Choices(id), (Labels{"History List", "Channels List", "Inputs List", "Favorites List 1",
                                   "Favorites List 2", "Favorites List 3"}));
    w_->SetCBListStatus(4, true);
    EXPECT_EQ(Choices(id)[4], "HDMI-CEC List");
    w_->SetCBListStatus(4, false);

    // An input drops the channel lists; the current list moves to the first one left.
    w_->OnSetCurrentCBList(5);
    Watch(Constants::HGL_SOURCE_TYPE_AV_HDMI);
    EXPECT_EQ(Choices(id), (Labels{"History List", "Inputs List"}));
    EXPECT_EQ(w_->OnGetCurrentCBList(), 0);
    EXPECT_EQ(Read(id), "History List");

    // With no list left the current list stays as it is, and nothing stale is offered.
    w_->OnSetCurrentCBList(2);
    w_->SetCBListStatus(0, false);
    w_->SetCBListStatus(2, false);
    EXPECT_EQ(Choices(id), Labels{});
    EXPECT_EQ(w_->OnGetCurrentCBList(), 2);
    EXPECT_EQ(Read(id), "");
}

TEST_F(ProductTest, AutoInputListsOfferTheValidSources) {
    std::vector<H::Source> sources;
    for (int32_t i = 0; i < 9; ++i)
        sources.push_back({50 + i, i == 0 ? 1 : 5});
    H::SetSources(sources);
    EXPECT_EQ(Choices(0x8500000C).size(), 2u);
    EXPECT_EQ(Choices(0x8500000E).size(), 9u);
    EXPECT_EQ(Choices(0x8500000D).size(), 10u);
    EXPECT_EQ(Choices(0x8500000F).size(), 10u);
    EXPECT_TRUE(WriteIndex(Option(0x8500000E), 1, nullptr));
    EXPECT_EQ(Property(0x8500000E), 51);
    EXPECT_TRUE(WriteIndex(Option(0x8500000D), 1, nullptr));
    EXPECT_EQ(Property(0x8500000D), 50);
    SetProperty(0x8500000F, -1);
    EXPECT_EQ(Read(0x8500000F), "--");
}

TEST_F(ProductTest, LabelsAndValuesOfTheSetupOptions) {
    struct Case {
        uint32_t id;
        int32_t property;
        const char* text;
        int32_t courierValue;
    } cases[] = {
        {0x8300000E, 2, "Off", 0},
        {0x8300000E, 1, "On", 1},
        {0x83000013, 1, "Everyday", 1},
        {0x83000013, 5, "Weekly", 5},
        {0x8300001B, 900, "15 mins delay", 7},
        {0x8300001A, 60, "1 min early", 1},
        {0x83000014, 3, "30 minutes", 3},
        {0x86000001, 2, "New", 2},
        {0x86000001, 3, "Old", 3},
        {0x86000007, 3, "02:00", 3},
        {0x82000000, 0, "", 0},
        {0x84000011, 4, "120 minutes", 4},
    };
    for (const Case& c : cases) {
        SetProperty(c.id, c.property);
        EXPECT_EQ(Read(c.id), c.text) << std::hex << c.id;
        EXPECT_EQ(JqCast<OptionCourier>(Option(c.id)->Courier)->Value, c.courierValue) << std::hex << c.id;
    }
    // The sleep timer's minutes as a clock.
    for (auto [minutes, text] : {std::pair{90, "01 : 30"}, {0, "00 : 00"}, {720, "12 : 00"}}) {
        OptionDataClass* o = Option(0x83000003);
        o->Index = minutes;
        o->GetData(nullptr);
        EXPECT_EQ(Ascii(JqCast<OptionCourier>(o->Courier)->Text), text);
    }
    EXPECT_EQ(Option(0x83000003)->OnGetNum(), 721);
    // The model id carries its value and no text.
    OptionDataClass* model = Option(0x85000010);
    model->Index = 7;
    model->GetData(nullptr);
    EXPECT_EQ(JqCast<OptionCourier>(model->Courier)->Value, 0x41);
    EXPECT_EQ(Ascii(JqCast<OptionCourier>(model->Courier)->Text), "");
    // Choosing "On" writes 1; a sort value of 1 keeps the last choice.
    EXPECT_TRUE(WriteIndex(Option(0x8300000E), 1, nullptr));
    EXPECT_EQ(Property(0x8300000E), 1);
    SetProperty(0x86000001, 1);
    EXPECT_EQ(Read(0x86000001), "Old");
    // The rear shared audio names the shared PC input.
    for (auto [shared, label] : {std::pair{1, "Tintway HD2"}, {0, "PC"}}) {
        w_->OnSetSharedPCInput(shared);
        EXPECT_EQ(Choices(0x85000001), (Labels{label, "HDMI 4"}));
    }
    // The delete question starts at "Yes" every time.
    EXPECT_TRUE(WriteIndex(Option(0x86000000), 1, nullptr));
    EXPECT_EQ(Read(0x86000000), "Yes");
}

TEST_F(ProductTest, ProductSliderRangesComeFromTheBinding) {
    std::vector<Range> ranges = {
        {0x81000001, -50, 50}, {0x81000007, -5, 5},   {0x81000013, 0, 10},   {0x81000014, -5, 5},
        {0x81000015, 10, 100}, {0x81000016, -50, 50}, {0x81000017, -50, 50}, {0x81000018, -50, 50},
        {0x81000019, 1, 5},    {0x8100001A, -15, 15}, {0x8100001D, -2, 2},   {0x82000004, 0, 100},
        {0x83000000, 2, 69},   {0x8300000B, 0, 100},  {0x83000015, -50, 50}, {0x83000016, -50, 50},
        {0x83000017, -100, 0}, {0x83000018, -100, 0}, {0x84000013, 1, 5},    {0x86000008, 0, 100},
    };
    for (uint32_t q = 0; q < 18; ++q)
        ranges.push_back({0x87000000 + q, -15, 15});
    for (uint32_t q = 0x12; q <= 0x1B; ++q)
        ranges.push_back({0x87000000 + q, 0, 255});
    CheckSliderRanges(kProductModules, ranges);
    // The physical channel's range follows the input; the colour axes are 3 x axis + quantity.
    w_->OnSetAntCableIn(1);
    EXPECT_EQ(ReadSlider(Option(0x83000000), nullptr)->OnGetMax(), 135);
    EXPECT_EQ(Option(0x8700000D)->OnGetRefValue(), OPTION_PROPERTY(SkinBin::Wrapper, MagentaSaturation)(w_));
}

} // namespace
} // namespace option_test
