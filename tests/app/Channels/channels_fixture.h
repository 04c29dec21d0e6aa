// The channel screens' fixture: the whole application on the simulated set with its setup done,
// live TV, the scan stand-in scripted, and the screens opened as a menu item opens them.
#pragma once

#include "app/Channels/ManualTuning.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_scan_sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace channels_test {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kExit = 25, kBack = 134, kLeft = 30, kRight = 31, kUp = 32, kDown = 33,
                  kFpMenu = 260, kDigit0 = 9, kPageUp = 107, kPageDown = 108;

inline sim::hgl::Channel Ch(int32_t major, int32_t minor, int32_t rf, bool digital = true) {
    sim::hgl::Channel c;
    c.major = major, c.minor = minor, c.physical = rf, c.digital = digital;
    return c;
}

class ChannelsTest : public ::testing::Test {
protected:
    // A set whose setup is done, on live TV, with the scan script; more runs with the settings.
    void PowerOn(const sim::hgl::ScanScript& script, const std::function<void()>& more = {}) {
        ASSERT_TRUE(set.Start({}, [&] {
            ASSERT_TRUE(MainApp::StoreCompletedSetup()); // scans add analog and digital channels
            if (more)
                more();
            sim::hgl::SetScanScript(script);
        }));
        ASSERT_TRUE(set.Event(3, {1}));
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    // Opens a dialog as a menu item does.
    void OpenFromMenu(const XClass* cls) {
        set.WithGui([&] {
            NonMenuSystem::NonMenuSystem* nms = set.Root()->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
            auto* p = JqNew<SkinBin::UserRefInt>();
            p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
            nms->ChangeState(SubSystem::NewState(cls, p));
        });
    }
    void PowerOnWith(const sim::hgl::ScanScript& script, const std::function<void()>& more = {}) {
        PowerOn(script, more);
        OpenFromMenu(&Channels::AutoTuningConfirmDialog::JqClass);
        ASSERT_TRUE(Shows(0x2000021));
    }
    // Generous: the collector stress run makes every step slow.
    template <class P> bool WaitUntil(P done, int timeoutMs = 60000) { return set.WaitUntil(done, timeoutMs); }
    static Primitives::KeyRoutingForm* Form(int32_t winId) { return MainApp::TheWidgetManager()->FindForm(winId); }
    bool Shows(int32_t winId) { return WaitUntil([&] { return Form(winId) != nullptr; }); }
    static std::string Text(Views::Text* t) {
        char buf[128] = {};
        JqStringToAnsi(t->OnGetString(), buf, sizeof buf, 0);
        return buf;
    }

    FrameSet set;
};

} // namespace channels_test
