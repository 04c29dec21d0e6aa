#include "platform/hgl/hgl_apps_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

using runtime_test::Text;

HGL_CEC_DEVICE_INFO Device(uint8_t address, bool connected, int32_t source, const char* name = "") {
    HGL_CEC_DEVICE_INFO d{};
    d.logicalAddress = address;
    d.physical[0] = 1;
    d.physical[1] = address;
    std::strncpy(d.name, name, sizeof d.name);
    d.connected = connected ? 1 : 0;
    d.source = source;
    return d;
}

int32_t Control(int32_t control) {
    return sim::hgl::Value("HdmiCecControl", control);
}

class HdmiCecTest : public BindingTest {
protected:
    SkinBin::HdmiCecData& cec() { return w_->HdmiCec; }
};

TEST_F(HdmiCecTest, DefaultLabelsByLogicalAddress) {
    const struct {
        int32_t address;
        std::u16string english, french, spanish;
    } cases[] = {
        {0, u"TV", u"TV", u"TV"},
        {1, u"Recorder 1", u"Graveur 1", u"Grabadora 1"},
        {9, u"Recorder 3", u"Graveur 3", u"Grabadora 3"},
        {10, u"Tuner 4", u"Syntoniseur 4", u"Sintonizador 4"},
        {11, u"Player 3", u"Lecteur 3", u"Reproductor 3"},
        {5, u"Audio System", u"Système audio", u"Sistema de audio"},
        {13, u"Reserved 2", u"Réservé 2", u"Reservado 2"},
        {14, u"Unknown", u"Inconnu", u"Desconocido"},
        {15, u"", u"", u""},
        {-1, u"", u"", u""},
    };
    for (const auto& c : cases) {
        JqSetLanguage(0);
        EXPECT_EQ(Text(SkinBin::HdmiCecData::GetCECDeviceDefaultLabel(c.address)), c.english) << c.address;
        JqSetLanguage(1);
        EXPECT_EQ(Text(SkinBin::HdmiCecData::GetCECDeviceDefaultLabel(c.address)), c.french) << c.address;
        JqSetLanguage(2);
        EXPECT_EQ(Text(SkinBin::HdmiCecData::GetCECDeviceDefaultLabel(c.address)), c.spanish) << c.address;
    }
    JqSetLanguage(0);
}

TEST_F(HdmiCecTest, DeckKeysSendTheirOperands) {
    const struct {
        int32_t key, operand;
    } cases[] = {{39, 2}, {40, 1}, {51, 37}, {53, 3}, {58, 9}, {59, 5}, {41, 36}, {-5, 36}};
    for (const auto& c : cases) {
        cec().SetCecDeckControl(c.key);
        EXPECT_EQ(Control(HGL_CEC_CNTL_DECK), c.operand) << "key " << c.key;
    }
}

TEST_F(HdmiCecTest, DeviceNamesDefaultWhenEmptyAndStayInTheirField) {
    HGL_CEC_DEVICE_INFO full = Device(4, true, 15);
    std::memset(full.name, 'A', sizeof full.name); // no zero inside the field
    full.connected = 1;
    sim::hgl::SetCecDevice(4, full);
    sim::hgl::SetCecDevice(8, Device(8, true, 15, ""));
    sim::hgl::SetCecDevice(1, Device(1, true, 16, "BluRay"));

    EXPECT_EQ(Text(cec().GetDevInfoByLogic(4)->Name), std::u16string(15, u'A'));
    EXPECT_EQ(Text(cec().GetDevInfoByLogic(8)->Name), u"Player 2");
    EXPECT_EQ(Text(cec().GetDevInfoByLogic(1)->Name), u"BluRay");

    sim::Fail("HGL_GetCecDevInfo", 1, 1);
    Structures::CECDeviceInfo* failed = cec().GetDevInfoByLogic(3);
    EXPECT_EQ(failed->Kind, 3) << "only the logical address survives a failed read";
    EXPECT_EQ(failed->DeviceByte, 0);
    EXPECT_EQ(failed->RequestedId, 0);
    EXPECT_EQ(Text(failed->Name), u"Tuner 1");
}

TEST_F(HdmiCecTest, DeviceListRebuildDropsUnpluggedDevices) {
    sim::hgl::SetCecDevice(1, Device(1, true, 15, "Recorder"));
    sim::hgl::SetCecDevice(4, Device(4, true, 15));
    sim::hgl::SetCecDevice(5, Device(5, true, 16, "AVR"));
    sim::hgl::SetCecDevice(8, Device(8, false, 15, "Off"));

    cec().InitDevList();
    EXPECT_EQ(cec().Count, 3);
    EXPECT_EQ(cec().GetDevNumBySrcId(15), 2);
    ASSERT_NE(cec().GetDevInfoBySrcId(15, 1), nullptr);
    EXPECT_EQ(Text(cec().GetDevInfoBySrcId(15, 1)->Name), u"Player 1");
    EXPECT_EQ(cec().GetDevInfoBySrcId(15, 2), nullptr);
    EXPECT_EQ(cec().GetDevInfoBySrcId(15, -1), nullptr);
    EXPECT_EQ(cec().IsAudioDeviceConnected(), 1);

    sim::hgl::SetCecDevice(4, Device(4, false, 15));
    sim::hgl::SetCecDevice(5, Device(5, false, 16, "AVR"));
    cec().InitDevList();
    EXPECT_EQ(cec().Count, 1);
    EXPECT_EQ(cec().GetDevNumBySrcId(15), 1);
    EXPECT_EQ(cec().GetDevNumBySrcId(16), 0) << "a slot past the new count is not counted again";
    EXPECT_EQ(cec().IsAudioDeviceConnected(), 0);
}

TEST_F(HdmiCecTest, ScanLimitIsBoundByTheList) {
    for (uint8_t a = 1; a < 16; ++a)
        sim::hgl::SetCecDevice(a, Device(a, true, 15));
    cec().ScanLimit = 1;
    cec().InitDevList();
    EXPECT_EQ(cec().Count, 0);
    EXPECT_TRUE(Calls("HGL_GetCecDevInfo").empty());

    cec().ScanLimit = 100;
    cec().InitDevList();
    EXPECT_EQ(cec().Count, 15);
    EXPECT_EQ(Calls("HGL_GetCecDevInfo").size(), 15u) << "addresses 1 to 15 only";
}

TEST_F(HdmiCecTest, DeviceOfASourceOnlyOnHdmiWithControlOn) {
    sim::hgl::SetSources({{0, 1}, {15, 5}, {18, 10}});
    sim::hgl::SetCecSourceDevice(0, Device(4, true, 0, "Box"));
    sim::hgl::SetCecSourceDevice(15, Device(4, true, 99, ""));
    sim::hgl::SetCecSourceDevice(18, Device(3, false, 18, "Off"));

    EXPECT_EQ(cec().IsCecDeviceConnected(15), nullptr) << "control off";
    w_->OnSetEnableMIREL(1);
    EXPECT_EQ(cec().IsCecDeviceConnected(0), nullptr) << "a tuner source has no CEC device";
    EXPECT_EQ(cec().IsCecDeviceConnected(18), nullptr) << "not connected";
    Structures::CECDeviceInfo* d = cec().IsCecDeviceConnected(15);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Valid, 1);
    EXPECT_EQ(d->RequestedId, 15) << "the source asked, not the one reported";
    EXPECT_EQ(Text(d->Name), u"Player 1");
}

TEST_F(HdmiCecTest, ControlPropertiesSendTheirControls) {
    w_->OnSetAmplifierVolume(300);
    EXPECT_EQ(Control(HGL_CEC_CNTL_AUDIO_VOLUME), 44);
    EXPECT_EQ(w_->OnGetAmplifierVolume(), 44);

    sim::ClearCalls();
    w_->OnSetSpeakerPreference(5);
    EXPECT_EQ(Calls("HGL_HdmiCec_Set"),
              (std::vector<std::string>{"HGL_HdmiCec_Set 9 1", "HGL_HdmiCec_Set 16 1"}))
        << "audio control before the return channel";
    EXPECT_EQ(w_->OnGetSpeakerPreference(), 1);
    w_->OnSetQuickSpeakerPreference(1);
    EXPECT_EQ(sim::hgl::Value("HdmiCecQuick", HGL_CEC_CNTL_AUDIO_CONTROL), 1);
    EXPECT_EQ(sim::hgl::Value("HdmiCecQuick", HGL_CEC_CNTL_ARC_REQUEST), 1);
    sim::hgl::SetValue("HdmiCecQuick", 7, HGL_CEC_CNTL_AUDIO_STATUS);
    EXPECT_EQ(w_->OnGetQuickSpeakerPreference(), 1) << "read from the audio status";

    w_->OnSetAmplifierMute(3);
    EXPECT_EQ(Control(HGL_CEC_CNTL_AUDIO_MUTE), 1);
    w_->OnSetAutoStandby(2);
    EXPECT_EQ(w_->OnGetAutoStandby(), 1);
    w_->OnSetTVAutoPower(0);
    EXPECT_EQ(w_->OnGetTVAutoPower(), 0);

    sim::ClearCalls();
    w_->OnSetEnableMIREL(1);
    EXPECT_EQ(sim::hgl::Value("HdmiCec"), 1);
    EXPECT_EQ(Calls("HGL_HdmiCec_Set"), std::vector<std::string>{"HGL_HdmiCec_Set 18 0"}) << "discovery";
    sim::ClearCalls();
    w_->OnSetEnableMIREL(0);
    EXPECT_EQ(sim::hgl::Value("HdmiCec"), 0);
    EXPECT_TRUE(Calls("HGL_HdmiCec_Set").empty());
}

TEST_F(HdmiCecTest, LinkListIsBitFourOfTheListMask) {
    w_->OnSetMIRELLinkList(1);
    EXPECT_EQ(w_->OnGetMIRELLinkList(), 0) << "nothing to keep it in without a store";
    PersistentData::PersistentData* store = WithStore();
    store->PutInteger(JqNewStringAnsi("CBListMask"), 0x21);
    w_->OnSetMIRELLinkList(1);
    EXPECT_EQ(store->GetInteger(JqNewStringAnsi("CBListMask")), 0x31);
    EXPECT_EQ(w_->OnGetMIRELLinkList(), 1);
    w_->OnSetMIRELLinkList(0);
    EXPECT_EQ(store->GetInteger(JqNewStringAnsi("CBListMask")), 0x21);
    EXPECT_EQ(w_->OnGetMIRELLinkList(), 0);
}

TEST_F(HdmiCecTest, MenuLanguageCodes) {
    const std::pair<int32_t, const char*> cases[] = {{0, "eng"}, {1, "spa"}, {2, "fre"}, {7, "eng"}};
    for (const auto& [language, code] : cases) {
        w_->SetHdmiCecLanguage(language);
        EXPECT_EQ(sim::hgl::UILanguage(), code) << language;
    }
}

TEST_F(HdmiCecTest, SpeakerAndClockUpdateDefaults) {
    EXPECT_EQ(w_->SetSpeaker(false), 0);
    EXPECT_EQ(w_->GetSpeaker(), 0);
    sim::Fail("HGL_GetSpeaker", 1, 1);
    EXPECT_EQ(w_->GetSpeaker(), 1) << "a failed read means the speakers are on";

    EXPECT_EQ(w_->SetAutoTimeUpdate(2), 0);
    EXPECT_EQ(w_->GetAutoTimeUpdate(), 2);
    sim::Fail("HGL_GetAutoTimeUpdate", 1, 1);
    EXPECT_EQ(w_->GetAutoTimeUpdate(), 0);

    w_->SetOSDLock(true);
    sim::ClearCalls();
    w_->SetSpeaker(true);
    w_->SetAutoTimeUpdate(1);
    EXPECT_TRUE(Calls("HGL_Set").empty()) << "both are refused under the OSD lock";
    w_->SetOSDLock(false);
}

} // namespace
} // namespace binding_test
