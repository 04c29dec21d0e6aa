// Factory and service mode on the whole simulated set: discrete codes from the middleware open
// the service adjustment menu and the status check screen, the remote works them, and the
// status check prints its rows on the factory serial console.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Overlays.h"
#include "app/FactorySystem/SerialConsole.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/sim/names.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/serial_pty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using frame_test::FrameSet;

std::string Text(XString s) {
    char buf[128] = {};
    JqStringToAnsi(s, buf, sizeof buf, '?');
    return buf;
}

TEST(FactoryScreens, ServiceModeMenuAndStatusCheckByRemote) {
    testing_support::SerialPty serial;
    FactorySystem::SetSerialDevice(serial.SlavePath());
    FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    const auto code = int32_t(FactorySystem::TheSettings().serviceEntryCode);
    ASSERT_TRUE(set.Event(106, {2, code}));
    ASSERT_TRUE(set.RunUntilIdle());
    int32_t before = 0, step = 0, max = 0;
    set.WithGui([&] {
        OptionDatabase::SliderCourier* slider =
            OptionDatabase::ReadSlider(OptionDatabase::FindOption(int32_t(0x87000016)), nullptr);
        ASSERT_NE(slider, nullptr);
        step = slider->OnGetStep();
        max = slider->OnGetMax();
        auto* m = JqCast<FactorySystem::AdjustmentMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_AdjustmentMenu));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Text(MainApp::TheWrapper()->OnGetFactoryMode()), "S");
        EXPECT_EQ(Text(m->NameText()->OnGetString()), "RCUT");
        before = m->OnGetFacValue();
    });
    // Channel down wraps to the last item and up comes back; volume up raises the value.
    for (const char* key : {"ch-", "ch+", "vol+"})
        ASSERT_TRUE(set.Key(sim::names::KeyCode(key)));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        auto* m = JqCast<FactorySystem::AdjustmentMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_AdjustmentMenu));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Text(m->NameText()->OnGetString()), "RCUT");
        EXPECT_EQ(m->OnGetFacValue(), std::min(before + step, max));
    });
    // The status-check code: the panel opens and its rows go out on the serial console.
    ASSERT_TRUE(set.Event(106, {2, int32_t(0x40BFAB54)}));
    ASSERT_TRUE(set.RunUntilIdle());
    std::string printed;
    set.WithGui([&] {
        auto* s = JqCast<FactorySystem::StatusCheck>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_StatusCheck));
        ASSERT_NE(s, nullptr);
        printed = "MAC Address " + Text(s->RowText(20));
    });
    const std::string out = serial.Read();
    EXPECT_NE(out.find("\r\n"), std::string::npos);
    EXPECT_TRUE(out.find("TV Model ") != std::string::npos || out.find(printed) != std::string::npos) << out;
    // Exit closes the status check screen; the service exit code leaves service mode.
    ASSERT_TRUE(set.Key(sim::names::KeyCode("exit")));
    ASSERT_TRUE(set.Event(106, {2, int32_t(0x0040EE1B)}));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_StatusCheck), nullptr);
        EXPECT_EQ(Text(MainApp::TheWrapper()->OnGetFactoryMode()), "");
    });
    EXPECT_TRUE(set.Stop());
}

} // namespace

namespace {

// The factory reset reaches the factory subsystem as a discrete key as well as through the
// interpreter: outside factory mode neither path resets the set.
TEST(FactoryScreens, DiscreteFactoryResetActsOnlyInFactoryMode) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    auto setupStep = [&] {
        int32_t step = 0;
        set.WithGui([&] { step = MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi("SetupStep")); });
        return step;
    };
    ASSERT_EQ(setupStep(), 9);
    ASSERT_TRUE(set.Event(106, {2, int32_t(0x40EE00FF)}));
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(set.Event(19, {0, 5, 1, 0})); // one more pass for the idle signals
    ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_EQ(setupStep(), 9) << "no reset outside factory mode";
    set.WithGui([&] { EXPECT_NE(set.Root()->StandbyGroup()->OnGetActiveApp(), nullptr); });

    set.WithGui([] { bInFactoryMode = 1; });
    ASSERT_TRUE(set.Event(106, {2, int32_t(0x40EE00FF)}));
    EXPECT_TRUE(set.WaitUntil(
        [&] { return MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi("SetupStep")) == 1; }));
    set.WithGui([] { bInFactoryMode = 0; });
    EXPECT_TRUE(set.Stop());
}

// Factory mode ends with the power cycle, whichever way the set went to standby: after the power-on
// neither the indicator nor the interpreter is in factory mode, and the factory reset does nothing.
TEST(FactoryScreens, FactoryModeEndsAtStandby) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    auto inMode = [&] {
        bool letter = false;
        set.WithGui([&] { letter = Text(MainApp::TheWrapper()->OnGetFactoryMode()) == "M"; });
        return std::pair{letter, bInFactoryMode != 0};
    };
    // As the middleware hands on the jig's entry code: kind 0, then the command record.
    ASSERT_TRUE(set.Event(106, {0, int32_t(FactorySystem::TheSettings().entryCode), 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_EQ(inMode(), std::pair(true, true));

    ASSERT_TRUE(sim::set::Standby());
    ASSERT_TRUE(sim::set::Wake());
    ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_EQ(inMode(), std::pair(false, false));
    EXPECT_EQ(FactorySystem::Acceptance(0x40EE00FF, 0), 1);
    ASSERT_TRUE(set.Event(106, {2, int32_t(0x40EE00FF)}));
    ASSERT_TRUE(set.RunUntilIdle());
    int32_t step = 0;
    set.WithGui([&] { step = MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi("SetupStep")); });
    EXPECT_EQ(step, 9) << "no reset after factory mode ended";
    EXPECT_TRUE(set.Stop());
}

} // namespace

namespace {

// Discrete codes of the production remote on the running set: the antenna/cable codes and the
// light-sensor code change the setting and show its settings page; the picture-size codes write
// the size the code names and show the chooser (on a change); a size the input's list does not
// caption as the code does ("Native" on a video input) is dropped.
TEST(FactoryScreens, DiscreteCodesForTheInputTheSensorAndThePictureSize) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    ASSERT_TRUE(set.Event(19, {0, 5, 1, 0}));
    ASSERT_TRUE(set.RunUntilIdle());
    SkinBin::Wrapper* w = nullptr;
    set.WithGui([&] { w = MainApp::TheWrapper(); });
    auto send = [&](uint32_t code) {
        set.WithGui([] { MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr); });
        return set.Event(106, {2, int32_t(code)}) && set.RunUntilIdle();
    };
    // Under the GUI mutex (WaitUntil holds it while it asks).
    auto shows = [](const XClass* page) {
        Core::View* p = frame_test::Find<MenuSystem::ThirdMenu>(qmv::RootForCommands());
        return p && p->JqGetClass() == page;
    };
    auto showsNow = [&](const XClass* page) {
        bool found = false;
        set.WithGui([&] { found = shows(page); });
        return found;
    };
    int32_t medium = 0;
    set.WithGui([&] { medium = w->OnGetAntCableIn(); });
    ASSERT_TRUE(send(0x40BFB649));
    set.WithGui([&] { EXPECT_EQ(w->OnGetAntCableIn(), 1 - medium) << "antenna and cable swap"; });
    EXPECT_TRUE(set.WaitUntil([&] { return shows(&MenuSystem::SetupMenu::JqClass); }));
    set.WithGui([&] { w->OnSetAntCableIn(1); });
    ASSERT_TRUE(send(0x40EEEC13));
    set.WithGui([&] { EXPECT_EQ(w->OnGetAntCableIn(), 0) << "the antenna code"; });
    EXPECT_TRUE(set.WaitUntil([&] { return shows(&MenuSystem::SetupMenu::JqClass); }));
    ASSERT_TRUE(send(0x40EEEC13));
    EXPECT_FALSE(showsNow(&MenuSystem::SetupMenu::JqClass)) << "already on the antenna: nothing to show";

    for (int32_t preset : {1, 0}) {
        int32_t sensor = 0;
        set.WithGui([&] {
            w->OnSetVideoPreset(preset);
            sensor = w->OnGetAutoBrightnessSensor();
        });
        ASSERT_TRUE(send(0x40EE53AC));
        set.WithGui([&] {
            EXPECT_EQ(w->OnGetAutoBrightnessSensor(), preset ? 1 - sensor : sensor) << "preset " << preset;
        });
        if (preset)
            EXPECT_TRUE(set.WaitUntil([&] { return shows(&MenuSystem::AutoBrightnessSensorMenu::JqClass); }));
        else
            EXPECT_FALSE(showsNow(&MenuSystem::AutoBrightnessSensorMenu::JqClass)) << "not in the first preset";
    }

    // The picture size on the tuner: each size of its list opens the chooser and is the size
    // read back; the size shown now (Full Screen) changes nothing, "Native" is not a caption of
    // its list, and the codes of "Normal" and "Direct" are not available there.
    auto size = [&] {
        int32_t v = -1;
        set.WithGui([&] {
            OptionDatabase::OptionDataClass* o = OptionDatabase::FindOption(int32_t(0x8100001C));
            o->Initialize(nullptr);
            v = JqOnGetInt32(o->OnGetRefValue());
        });
        return v;
    };
    ASSERT_EQ(size(), 1) << "the stand-in's tuner shows Full Screen";
    const struct {
        uint32_t code;
        bool shown;   // the chooser opens
        int32_t size; // and the option reads this size back
    } steps[] = {{0x40BFCB, false, 1}, {0x40BFC1, true, 2},  {0x40BFC2, true, 3},  {0x40BFC3, true, 4},
                 {0x40BE54, true, 5},  {0x40BFCB, true, 1},  {0x40BFD1, false, 1}, {0x40BE55, false, 1},
                 {0x40BE56, false, 1}};
    for (const auto& s : steps) {
        ASSERT_TRUE(send(s.code));
        bool shown = false;
        set.WithGui([&] { shown = MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_PictureSizeDialog); });
        EXPECT_EQ(shown, s.shown) << std::hex << s.code;
        EXPECT_EQ(size(), s.size) << std::hex << s.code;
    }
    EXPECT_TRUE(set.Stop());
}

} // namespace
