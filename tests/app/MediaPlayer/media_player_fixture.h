// The media browser's fixture: the whole application on the simulated set with its setup done,
// a content root in the test's folder whose sub-folders are the USB sticks, keys by raw code.
#pragma once

#include "app/Common/Constants.h"
#include "app/ListForm/MediaContentLists.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace media_player_test {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kExit = 25, kBack = 134, kLeft = 30, kRight = 31, kUp = 32, kDown = 33,
                  kVolUp = 34, kVolDown = 35, kPageUp = 107, kPageDown = 108, kMenu = 23,
                  kDigit0 = 9, kRed = 112;

class MediaPlayerTest : public ::testing::Test {
protected:
    // A set in normal TV whose content root is this test's folder.
    void PowerOn() {
        sim::kvo::SetContentRoot(content_.path());
        sim::hgl::SetMediaFiles(sim::kvo::HostFile); // as the simulated set's program does
        ASSERT_TRUE(set.StartInTv());
        sim::kvo::StartWorker();
    }
    void TearDown() override {
        sim::kvo::StopWorker();
        set.Stop();
        sim::hgl::SetMediaFiles(nullptr);
    }
    // Writes a file of the given size below the content root (folders made on the way).
    void File(const std::string& relative, size_t bytes = 16) { Write(relative, std::string(bytes, 'x')); }
    // Writes the bytes as that file (testing_support's real media files).
    void Write(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path p = std::filesystem::path(content_.path()) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Content() const { return content_.path(); }
    NonMenuSystem::NonMenuSystem* Nms() const {
        return set.Root()->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
    }
    // Opens cls as a menu item does (under the GUI mutex).
    Primitives::KeyRoutingForm* OpenFromMenu(const XClass* cls, int32_t value = 0) {
        Primitives::KeyRoutingForm* f = nullptr;
        set.WithGui([&] {
            auto* p = JqNew<SkinBin::UserRefInt>();
            p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
            p->Value = value;
            f = Nms()->ChangeState(SubSystem::NewState(cls, p));
        });
        return f;
    }
    // Generous: the collector stress run makes every step slow.
    template <class P> bool WaitUntil(P done, int timeoutMs = 60000) { return set.WaitUntil(done, timeoutMs); }
    static Primitives::KeyRoutingForm* Form(int32_t winId) { return MainApp::TheWidgetManager()->FindForm(winId); }
    bool Shows(int32_t winId) { return WaitUntil([&] { return Form(winId) != nullptr; }); }
    bool Gone(int32_t winId) { return WaitUntil([&] { return Form(winId) == nullptr; }); }
    bool Press(int32_t raw) { return set.Key(raw) && set.RunUntilIdle(60000); }
    static std::string Ansi(XString s) {
        char buf[256] = {};
        JqStringToAnsi(s, buf, sizeof buf, 0);
        return buf;
    }

    // The open form of exactly this class in the overlays' controller, or null (GUI mutex held).
    template <class T> T* Find() const {
        for (Core::View* v = Nms()->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == &T::JqClass)
                return static_cast<T*>(v);
        return nullptr;
    }
    // The rows of the open browser's list, -1 while it shows none (GUI mutex held).
    template <class T> int32_t Rows() {
        auto* v = Find<T>();
        return v && v->ContentList()->OnGetVisible() ? v->ContentList()->GetItemsNum() : -1;
    }
    // The focused row's text of the open browser (GUI mutex held).
    template <class T> std::string FocusText() {
        auto* v = Find<T>();
        auto* row = v ? JqCast<ListForm::MediaContentListItem>(v->ContentList()->OnGetFocus()) : nullptr;
        return row ? Ansi(row->OnGetText()) : "";
    }
    template <class T> bool ShowsClass() {
        return WaitUntil([&] { return Find<T>() != nullptr; });
    }
    template <class T> bool GoneClass() {
        return WaitUntil([&] { return Find<T>() == nullptr; });
    }

    mutable FrameSet set;
    testing_support::TempDir content_;
};

} // namespace media_player_test
