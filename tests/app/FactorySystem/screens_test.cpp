// The factory subsystem's screens and discrete codes on the binding stand-in, driven pass by
// pass on the manual clock, with the factory serial port on a pseudo-terminal.
#include "app/FactorySystem/FactorySystem.h"
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Overlays.h"
#include "app/FactorySystem/SerialConsole.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/VolumeBars.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/Resources/Colors.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/serial_pty.h"

#include <gtest/gtest.h>

JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
namespace {

using FactorySystem::MESSAGE_PARAM_TYPE_TOUCH_KEY;

std::string Text(XString s) {
    char buf[256] = {};
    JqStringToAnsi(s, buf, sizeof buf, '?');
    return buf;
}

bool SameColor(XColor a, XColor b) {
    return a == b;
}

class FactoryScreensTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        FactorySystem::TheSettings() = FactorySystem::Settings{};
        FactorySystem::SetSerialDevice(serial_.SlavePath());
        f_ = Lock(JqNew<FactorySystem::FactorySystem>());
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host_;
        f_->Initialize(p);
        f_->Open();
        Pass();
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        f_->RemoveModeIndicator();
        f_->Close();
        OverlaysTest::TearDown();
    }
    XObject* Command(int32_t kind, int32_t value, const XClass* cls = nullptr, const char* text = "") {
        auto* e = JqNew<Events::HGL_EVENT_FACTORY_COMMAND>();
        e->Kind = kind;
        e->Value = value;
        e->Class = cls;
        e->Text = JqNewStringAnsi(text);
        XObject* handled = f_->HandleEvent(e);
        Pass();
        return handled;
    }
    // The application's binding, which the screens use.
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    XObject* Raw(uint32_t code) { return Command(FactorySystem::FACTORY_COMMAND_RAW, int32_t(code)); }
    FactorySystem::SmallMessage* Message() {
        return JqCast<FactorySystem::SmallMessage>(Shown(WinIDs::WIN_ID_FactoryMessage));
    }
    static XObject* Press(Primitives::KeyRoutingForm* form, int32_t code, int32_t source = 0) {
        auto* k = JqNew<Events::HGL_EVENT_KEY>();
        k->Initialize(uint16_t(code), true);
        k->KeySource = source;
        XObject* r = form->HandleEvent(k);
        Pass();
        return r;
    }
    // The lines written to the serial port since the last call.
    std::vector<std::string> Lines(int timeoutMs = 2000) {
        std::string all = serial_.Read(timeoutMs);
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(all.substr(at, end - at));
        return lines;
    }

    testing_support::SerialPty serial_;
    FactorySystem::FactorySystem* f_ = nullptr;
};

TEST_F(FactoryScreensTest, TheMessageWordSetsTimeOutColoursAndLayer) {
    struct Case {
        uint32_t word;
        XColor text, background;
        int32_t timeOut, layer;
    };
    const Case cases[] = {
        {0x0000, Colors::White, Colors::MenuBgColor, 10000, 0x1000},
        {0x4130, Colors::Red, Colors::Yellow, 3000, 0x1000},
        {0x0F00, Colors::White, Colors::MenuBgColor, 10000, 0x1000}, // entries 8 to 15 are white
        {0x7250, Colors::Green, Colors::Violet, 5000, 0x1000},
    };
    for (const Case& c : cases) {
        Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, int32_t(c.word), &FactorySystem::LargeMessage::JqClass,
                "Line test");
        FactorySystem::SmallMessage* m = Message();
        ASSERT_NE(m, nullptr) << std::hex << c.word;
        EXPECT_EQ(Text(m->MessageText()->OnGetString()), "Line test");
        EXPECT_TRUE(SameColor(m->MessageText()->OnGetColor(), c.text)) << std::hex << c.word;
        EXPECT_TRUE(SameColor(m->Background()->OnGetColor(), c.background)) << std::hex << c.word;
        EXPECT_EQ(m->OnGetTimeOutValue(), c.timeOut) << std::hex << c.word;
        EXPECT_EQ(m->OnGetLayer(), c.layer);
        EXPECT_EQ(m->OnGetBounds().X1, 245); // placed at its origin
    }
    // It closes itself at its time-out.
    Wait(4999);
    EXPECT_NE(Message(), nullptr);
    Wait(2);
    EXPECT_EQ(Message(), nullptr);
    // Kinds other than the two message classes are dropped.
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, 0, &FactorySystem::ValueDisplay::JqClass);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ValueDisplay), nullptr);
}

TEST_F(FactoryScreensTest, ALaterDelayedMessageReplacesTheFirst) {
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, 0x3, &FactorySystem::SmallMessage::JqClass, "first");
    Wait(500);
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, 0x1, &FactorySystem::SmallMessage::JqClass, "second");
    EXPECT_EQ(Message(), nullptr);
    Wait(999);
    EXPECT_EQ(Message(), nullptr);
    Wait(2);
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Text(Message()->MessageText()->OnGetString()), "second");
    Wait(3000);
    EXPECT_EQ(Text(Message()->MessageText()->OnGetString()), "second"); // the first never comes
}

TEST_F(FactoryScreensTest, TouchKeyMessagesShowOnlyInFactoryModeAndSurviveAClearAll) {
    const int32_t touch = int32_t(MESSAGE_PARAM_TYPE_TOUCH_KEY | 0x10);
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, touch, &FactorySystem::SmallMessage::JqClass, "Menu");
    EXPECT_EQ(Message(), nullptr); // normal mode
    f_->ShowModeIndicator(JqNewStringAnsi("S"));
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, touch, &FactorySystem::SmallMessage::JqClass, "Menu");
    EXPECT_EQ(Message(), nullptr); // service mode
    Raw(FactorySystem::TheSettings().entryCode);
    EXPECT_EQ(Command(7, 0), f_); // an unknown kind: handled, nothing shown
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_VALUE, 0x5A, nullptr, "RDRV");
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_MESSAGE, touch, &FactorySystem::SmallMessage::JqClass, "Menu");
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->OnGetLayer(), 0x4000);
    EXPECT_NE(Shown(WinIDs::WIN_ID_ValueDisplay), nullptr); // shown over the current screens
    Wait(1001);
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(FactoryScreensTest, ValueDisplayShowsTheLowByteInHexAndBits) {
    EXPECT_EQ(Command(FactorySystem::FACTORY_COMMAND_DISPLAY_VALUE, 0x1FF, nullptr, "GDRV"), f_);
    auto* v = JqCast<FactorySystem::ValueDisplay>(Shown(WinIDs::WIN_ID_ValueDisplay));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Text(v->NameText()->OnGetString()), "GDRV");
    EXPECT_EQ(Text(v->HexText()->OnGetString()), "FFH");
    EXPECT_EQ(Text(v->BitText()->OnGetString()), "11111111");
    v->OnSetFacValue(0x5A);
    EXPECT_EQ(Text(v->HexText()->OnGetString()), "5AH");
    EXPECT_EQ(Text(v->BitText()->OnGetString()), "01011010");
    EXPECT_EQ(v->OnGetFacValue(), 0x5A);
    for (auto [n, digit] : {std::pair{0, "0"}, {9, "9"}, {10, "A"}, {15, "F"}, {16, "X"}, {-1, "X"}})
        EXPECT_EQ(Text(FactorySystem::Dec2Hex(n)), digit) << n;
}

TEST_F(FactoryScreensTest, ClearAllClosesLayer0x1000AndKeepsTheStatusScreenAndTheIndicator) {
    Raw(FactorySystem::TheSettings().entryCode);
    Raw(FactorySystem::TheSettings().entryCode);
    int indicators = 0;
    for (Core::View* v = f_->FirstChild(); v; v = v->NextSibling())
        indicators += JqCast<FactorySystem::ModeIndicator>(v) != nullptr;
    EXPECT_EQ(indicators, 1);
    ASSERT_NE(f_->OnGetIndicator(), nullptr);
    EXPECT_EQ(Text(f_->OnGetIndicator()->OnGetCaption()), "M");
    EXPECT_EQ(Text(W()->OnGetFactoryMode()), "M");
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ModeIndicator), nullptr); // never a registered screen
    Raw(0x40BFAB54);
    Lines();
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_VALUE, 1, nullptr, "X");
    EXPECT_NE(Shown(WinIDs::WIN_ID_StatusCheck), nullptr);
    f_->ClearAll();
    Pass();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ValueDisplay), nullptr);
    EXPECT_NE(Shown(WinIDs::WIN_ID_StatusCheck), nullptr);
    EXPECT_NE(f_->OnGetIndicator(), nullptr);
    // The service exit code does nothing in factory mode; the factory exit code leaves it and
    // closes the status screen too.
    Raw(0x0040EE1B);
    EXPECT_NE(f_->OnGetIndicator(), nullptr);
    Raw(0x40EE03FC);
    EXPECT_EQ(f_->OnGetIndicator(), nullptr);
    EXPECT_EQ(Text(W()->OnGetFactoryMode()), "");
    EXPECT_EQ(Shown(WinIDs::WIN_ID_StatusCheck), nullptr);
}

TEST_F(FactoryScreensTest, AdjustmentMenuWalksItsItemsAndClampsTheSlider) {
    EXPECT_EQ(Raw(FactorySystem::TheSettings().serviceEntryCode), f_);
    EXPECT_EQ(Text(f_->OnGetIndicator()->OnGetCaption()), "S");
    auto* m = JqCast<FactorySystem::AdjustmentMenu>(Shown(WinIDs::WIN_ID_AdjustmentMenu));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Text(m->NameText()->OnGetString()), "RCUT");
    EXPECT_EQ(Press(m, 37), m); // channel down wraps to the model id
    EXPECT_EQ(Text(m->NameText()->OnGetString()), "MOID");
    EXPECT_EQ(Press(m, 36, 1), m); // front-panel channel up without the reset key held
    EXPECT_EQ(Text(m->NameText()->OnGetString()), "RCUT");
    // Volume up to the top and once more: the position stays at the slider's end.
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(0x87000016));
    ASSERT_NE(option, nullptr);
    OptionDatabase::SliderCourier* slider = OptionDatabase::ReadSlider(option, nullptr);
    ASSERT_NE(slider, nullptr);
    for (int i = 0; i <= slider->OnGetMax() - slider->OnGetMin() + 1; ++i)
        Press(m, 46);
    const int32_t top = m->OnGetFacValue();
    Press(m, 46);
    EXPECT_EQ(m->OnGetFacValue(), top);
    // The write reached the binding: a fresh menu reads the same position.
    m->Close();
    Raw(FactorySystem::TheSettings().serviceEntryCode);
    auto* again = JqCast<FactorySystem::AdjustmentMenu>(Shown(WinIDs::WIN_ID_AdjustmentMenu));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->OnGetFacValue(), top);
    Press(again, 47);
    EXPECT_LT(again->OnGetFacValue(), top);
    // Every key-down is taken; the remote's Menu does not close it, the front panel's does.
    EXPECT_EQ(Press(again, 12), again);
    Press(again, 3, 0);
    EXPECT_NE(Shown(WinIDs::WIN_ID_AdjustmentMenu), nullptr);
    Press(again, 19); // digit 9: the status screen over the menu
    EXPECT_NE(Shown(WinIDs::WIN_ID_StatusCheck), nullptr);
    EXPECT_NE(Shown(WinIDs::WIN_ID_AdjustmentMenu), nullptr);
    EXPECT_TRUE(Lines(200).empty()); // opened without a print
    Press(again, 3, 1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_AdjustmentMenu), nullptr);
}

TEST_F(FactoryScreensTest, FrontPanelMenuWithTheHoldKeyEntersServiceMode) {
    auto* remote = JqNew<Events::HGL_EVENT_KEY>();
    remote->Initialize(3, true);
    EXPECT_EQ(f_->HandleEvent(remote), nullptr); // the remote's Menu is not taken here
    auto* panel = JqNew<Events::HGL_EVENT_KEY>();
    panel->Initialize(3, true);
    panel->KeySource = 1;
    EXPECT_EQ(f_->HandleEvent(panel), f_); // taken, nothing opens in normal mode
    Pass();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_AdjustmentMenu), nullptr);
    sim::hgl::SetValue("ExtOemProperty", 1, HGL_EXT_KEY_HELD_84);
    EXPECT_EQ(f_->HandleEvent(panel), f_);
    Pass();
    EXPECT_EQ(Text(W()->OnGetFactoryMode()), "S");
    EXPECT_NE(Shown(WinIDs::WIN_ID_AdjustmentMenu), nullptr);
}

TEST_F(FactoryScreensTest, StatusCheckShowsAndPrintsItsRows) {
    W()->OnSetSeriesType(1);
    Raw(0x40BFAB54);
    auto* s = JqCast<FactorySystem::StatusCheck>(Shown(WinIDs::WIN_ID_StatusCheck));
    ASSERT_NE(s, nullptr);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "TV Model " + Text(s->RowText(1)));
    EXPECT_EQ(lines[6], "POT  " + Text(s->RowText(28))); // the label's own space and the joint
    EXPECT_EQ(lines[7], "A/D Adjust COMP " + Text(s->RowText(14)));
    EXPECT_EQ(lines[9], "xxx.jpg Default Photo View JPEG");
    EXPECT_EQ(Text(s->RowText(9)), "---------");
    // The close keys; others are taken without effect.
    for (int32_t key : {3, 46, 12})
        EXPECT_EQ(Press(s, key), s);
    EXPECT_NE(Shown(WinIDs::WIN_ID_StatusCheck), nullptr);
    for (int32_t key : {2, 19, 41, 45}) {
        Raw(0x40BFAB54);
        Lines();
        auto* open = Shown(WinIDs::WIN_ID_StatusCheck);
        ASSERT_NE(open, nullptr);
        Press(open, key);
        EXPECT_EQ(Shown(WinIDs::WIN_ID_StatusCheck), nullptr) << key;
    }
}

TEST_F(FactoryScreensTest, StatusCheckRulesAndUnreadValues) {
    EXPECT_EQ(Text(FactorySystem::GetAddressString(0)), "0.0.0.0");
    EXPECT_EQ(Text(FactorySystem::GetAddressString(0xFFFFFFFFu)), "255.255.255.255");
    EXPECT_EQ(Text(FactorySystem::GetAddressString(0x0A000203u)), "10.0.2.3");
    // A failed MAC read and a failed power-on time read show a marker, on screen and on the port.
    sim::FailAlways("HGL_LAN_GetMacAddr", 1);
    sim::FailAlways("HGL_GetPowerOnTime", 1);
    W()->OnSetSeriesType(0);
    Raw(0x40BFAB54);
    auto* s = JqCast<FactorySystem::StatusCheck>(Shown(WinIDs::WIN_ID_StatusCheck));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->RowText(20)), "--");
    EXPECT_EQ(Text(s->RowText(28)), "--");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u); // series type 0: the short print
    EXPECT_EQ(lines[0], "MAC Address --");
    sim::ClearFailures();
}

// A failed read of the wired interface shows the marker for its addresses and DHCP, not the
// zeros of an empty record, on screen and on the port.
TEST_F(FactoryScreensTest, StatusCheckMarksAnUnreadInterface) {
    sim::FailAlways("HGL_LAN_GetIFState", 1);
    W()->OnSetSeriesType(1);
    Raw(0x40BFAB54);
    auto* s = JqCast<FactorySystem::StatusCheck>(Shown(WinIDs::WIN_ID_StatusCheck));
    ASSERT_NE(s, nullptr);
    for (int32_t row : {22, 24, 26})
        EXPECT_EQ(Text(s->RowText(row)), "--") << row;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 18u);
    for (size_t line : {11u, 12u, 13u}) // DHCP, IP address, subnet mask
        EXPECT_EQ(lines[line].substr(lines[line].size() - 3), " --") << lines[line];
    sim::ClearFailures();
}

// Every picture-size code closes the widget engine before it is carried out.
TEST_F(FactoryScreensTest, PictureSizeCodesCloseTheWidgetEngine) {
    W()->LaunchYahooApp(1, false);
    W()->RefreshActiveAppStatus();
    ASSERT_TRUE(W()->IsYahoo());
    for (uint32_t code :
         {0x40BFD1u, 0x40BFCBu, 0x40BFC1u, 0x40BFC2u, 0x40BFC3u, 0x40BE54u, 0x40BE55u, 0x40BE56u}) {
        sim::nusk::Reset();
        EXPECT_EQ(f_->DiscreteKeyNeedHandled(code), 1) << std::hex << code;
        ASSERT_EQ(sim::nusk::Reports().size(), 1u) << std::hex << code;
        EXPECT_EQ(sim::nusk::Reports()[0].code, NUSK_REPORT_TERMINATE_WIDGET) << std::hex << code;
    }
}

TEST_F(FactoryScreensTest, LightSensorPrintsAtOpenAndEveryPollUntilClosed) {
    sim::hgl::SetValue("LightSensor", 70000);
    Raw(0x40EE54AB);
    auto* d = JqCast<FactorySystem::DetectLightSensor>(Shown(WinIDs::WIN_ID_FactoryMessage));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(W()->OnGetAutoBrightnessSensor(), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SEN: 4464"}); // modulo 65536
    EXPECT_EQ(Text(d->MessageText()->OnGetString()), "SEN: 4464");
    sim::hgl::SetValue("LightSensor", 12);
    Wait(1499);
    EXPECT_TRUE(Lines(100).empty());
    Wait(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SEN: 12"});
    Press(d, 46); // keys do not close it
    Wait(1500);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SEN: 12"});
    sim::FailAlways("HGL_GetLightSensor", 1);
    Wait(1500);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SEN: --"});
    sim::ClearFailures();
    f_->ClearAll();
    Pass();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_FactoryMessage), nullptr);
    EXPECT_EQ(uart_fd, -1); // the port was let go
    Wait(3000);
    EXPECT_TRUE(Lines(100).empty());
}

TEST_F(FactoryScreensTest, DiscreteCodeTables) {
    for (auto [code, value] : {std::pair{0x40BE50u, 0}, {0x40BE53u, 7}, {0x40BE56u, 7}, {0x40BE80u, 2}, {0x40BE81u, 0},
                               {0x12345u, 0}})
        EXPECT_EQ(FactorySystem::FactorySystem::Command2Value(code), value) << std::hex << code;
    EXPECT_EQ(f_->Command2SrcId(0x40BF3C), -1); // a listed row that names no source
    EXPECT_EQ(f_->Command2SrcId(0x40BF26), -1); // inside the old 30-slot range, not listed
    EXPECT_FALSE(FactorySystem::FactorySystem::IsSourceCode(0x40BF26));
    EXPECT_EQ(f_->Command2SrcId(0x40BF3D), W()->GetSourceByType(0, 1, 1));
}

TEST_F(FactoryScreensTest, MuteCodesAndInputLock) {
    W()->OnSetMute(1);
    Raw(0x40BE80); // value 2 never equals the state: mutes and shows the bar every time
    EXPECT_NE(JqCast<::NonMenuSystem::CommonMuteBar>(Shown(0x2000010)), nullptr);
    Raw(0x40BE81);
    EXPECT_EQ(W()->OnGetMute(), 0);
    EXPECT_EQ(Shown(0x2000010), nullptr);
    // Under the input lock an HDMI code shows "not available"; the tuner code still selects.
    const int32_t hdmi = W()->GetSourceByType(0, 5, 1);
    const int32_t tuner = W()->GetSourceByType(0, 1, 1);
    ASSERT_GE(hdmi, 0);
    ASSERT_GE(tuner, 0);
    W()->SetSource(0, hdmi);
    Pass();
    W()->OnSetInputLock(1);
    Raw(0x40BF3D);
    EXPECT_EQ(W()->GetCurrentSource(0), tuner);
    Raw(0x40BF24);
    EXPECT_EQ(W()->GetCurrentSource(0), tuner);
    EXPECT_EQ(BarType(), 4);
}

TEST_F(FactoryScreensTest, PictureModeCodeActsOnlyOnAChange) {
    OptionDatabase::OptionDataClass* mode = OptionDatabase::FindOption(int32_t(0x8100001B));
    ASSERT_NE(mode, nullptr);
    mode->Initialize(nullptr);
    const int32_t current = JqOnGetInt32(mode->OnGetRefValue());
    Command(FactorySystem::FACTORY_COMMAND_DISPLAY_VALUE, 1, nullptr, "X");
    const uint32_t same = current == 0 ? 0x40BE50 : current == 1 ? 0x40BFCD : current == 2 ? 0x40BFCE : 0x40BFCF;
    Raw(same);
    EXPECT_NE(Shown(WinIDs::WIN_ID_ValueDisplay), nullptr); // no clear-all
    const uint32_t other = current == 1 ? 0x40BE50 : 0x40BFCD;
    Raw(other);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_ValueDisplay), nullptr);
    EXPECT_EQ(JqOnGetInt32(mode->OnGetRefValue()), FactorySystem::FactorySystem::Command2Value(other));
}

} // namespace
} // namespace binding_test
