// The media set-up screens' fixture: the network screens' fixture (the overlays' and the menus'
// controllers side by side on the binding stand-in) with the media library stand-in over a
// content root in the test's folder, driven pass by pass on the manual clock.
#pragma once

#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/DeviceName.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MenuSystem/SettingsItems.h"
#include "kit/units/Core/Root.h"
#include "platform/kvo/kvo.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/Network/network_fixture.h"
#include "tests/support/media_files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace binding_test {

class MediaSetupTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::kvo::Reset();
        sim::kvo::SetContentRoot(content_.path());
        SkinBin::Wrapper::SetContentRoot(content_.path());
        KvoInit(nullptr, 1, 0, 0);
        // The screens' binding dispatches into the recording root; the media wrapper has one
        // of its own.
        W()->OnSetRoot(root_);
        MainApp::TheMediaWrapper()->Initialize(Lock(JqNew<Core::Root>()));
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
        sim::kvo::Reset();
        globalKvo = nullptr;
        W()->OnSetRoot(nullptr);
        SkinBin::Wrapper::SetContentRoot("");
        NetworkScreensTest::TearDown();
    }
    void Press(Core::Group* at, int32_t code) { NetworkScreensTest::Press(at, code); }
    void Press(Core::Group* at, std::initializer_list<int32_t> codes) {
        for (int32_t c : codes)
            Press(at, c);
    }
    template <class T> T* OpenPage() {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        auto* page = JqCast<T>(menu_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return page;
    }
    // The library's calls that begin with prefix, in order.
    static std::vector<std::string> KvoCalls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& c : sim::kvo::Calls())
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    // A PNG of that size at path.
    static void Png(const std::string& path, int width, int height) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << testing_support::PngBytes(width, height);
    }
    // The viewer's own wallpaper, as the browsers' set-as-wallpaper leaves it.
    static void UserWallpaper() { Png(sim::kvo::WallpaperFile(), 40, 20); }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }

    testing_support::TempDir content_;
};

} // namespace binding_test
