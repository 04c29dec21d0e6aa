// Factory and service mode on the whole simulated set: discrete codes from the middleware open
// the service adjustment menu and the status check screen, the remote works them, and the
// status check prints its rows on the factory serial console.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Overlays.h"
#include "app/FactorySystem/SerialConsole.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/MainAppSingletons.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/SkinBin/Wrapper.h"
#include "app/WidgetManager.h"
#include "app/WinIDs.h"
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

} // namespace
