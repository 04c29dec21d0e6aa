// The players' fixture: the overlays' controller in a root that offers every broadcast to the
// media wrapper first (as the application root does), the media library stand-in over a content
// root of fixture folders (the simulated USB stick), and the screens opened as the browser opens
// them. Driven pass by pass on the manual clock, the library answering in every pass.
#pragma once

#include "app/Frame/FrameState.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/MediaPlayer/ListViews.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "kit/units/Core/Root.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"
#include "tests/support/media_files.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace players_test {

class PlayersRoot : public Core::Root {
    JQ_CLASS(PlayersRoot, Core::Root)
public:
    using Core::Root::Root;
    XObject* Broadcast(Core::Event* event) override {
        if (XObject* taken = Media::TheWrapper()->HandleEvent(event))
            return taken;
        return Core::Root::Broadcast(event);
    }
};

inline std::string Ansi(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

class PlayersTest : public binding_test::OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        sim::kvo::Reset();
        sim::kvo::SetContentRoot(dir_.path() + "/content");
        std::filesystem::create_directories(dir_.path() + "/content");
    }
    void TearDown() override {
        LeaveFocusChain();
        sim::kvo::Reset(); // lets go of the rows of answers still due before the final collection
        OverlaysTest::TearDown();
        rootObject = nullptr;
        globalKvo = nullptr;
    }

public:
    // A file below the content root ("stick/Music/a.mp3"); a size 0 file cannot be played.
    void File(const std::string& path, const std::string& bytes = "x") {
        const std::filesystem::path p = std::filesystem::path(dir_.path()) / "content" / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Png(int width, int height) { return testing_support::PngBytes(width, height); }
    // Starts the library over the folders written so far, with the controller in the root's
    // focus chain.
    void Start() {
        root_ = Lock(JqNew<PlayersRoot>());
        root_->Add(host_, 0);
        root_->OnSetFocus(host_);
        rootObject = root_;
        JoinFocusChain();
        m_ = Media::TheWrapper();
        m_->KvoInitialize(1, 1, 0); // player and renderer
        m_->Initialize(root_);
        Run(0);
    }
    // Browses folder of the first medium as the browser does for the media kind (1 music,
    // 2 photo, 3 movie); the medium's top for an empty folder name.
    void Browse(const std::string& folder, uint16_t format) {
        if (!root_)
            Start();
        m_->RequestBrowseMedium(0, format);
        Run(0);
        if (folder.empty())
            return;
        const int32_t row = Row(folder);
        ASSERT_GE(row, 0) << folder;
        m_->RequestBrowseFolder(m_->GetMediaItem(row)->Uri, format);
        Run(0);
    }
    static std::string Wav(uint32_t seconds) { return testing_support::SongBytes(seconds); }
    // The row of the entry titled title in the folder browsed.
    int32_t Row(const std::string& title) {
        for (int32_t i = 0; i < m_->GetMediaItemCount(); ++i)
            if (Ansi(m_->GetMediaItem(i)->Title) == title)
                return i;
        return -1;
    }
    // Opens the screen of class T as a browser does (launch record with the row).
    template <class T> T* Play(int32_t row) {
        auto* p = JqNew<MediaPlayer::SelectedParam>();
        p->ItemIndex = row;
        auto* s = SubSystem::NewState(&T::JqClass, p);
        auto* f = JqCast<T>(n_->ChangeState(s));
        Run(0);
        return f;
    }
    // ms of GUI time, a millisecond at a time, the world's clock going on with it and the
    // library answering in every pass.
    void Run(uint32_t ms) {
        auto pass = [] {
            JqProcessTimers();
            while (JqProcessSignals()) {
            }
        };
        pass();
        while (sim::kvo::Pump())
            pass();
        for (uint32_t i = 0; i < ms; ++i) {
            AdvanceClock(1);
            sim::kvo::Advance(1);
            pass();
            while (sim::kvo::Pump())
                pass();
        }
    }
    // A remote key through the root, as the set delivers it.
    void Press(int32_t code) {
        root_->DispatchEvent(Key(code));
        Run(0);
    }
    void Status(uint16_t code, int32_t s0 = 0, int32_t s1 = 0, int32_t s2 = 0, int32_t s3 = 0) {
        auto* e = JqNew<Events::StatusEvent>();
        e->Code = code;
        e->SubCode0 = s0;
        e->SubCode1 = s1;
        e->SubCode2 = s2;
        e->SubCode3 = s3;
        root_->Broadcast(e);
        Run(0);
    }
    static bool IsOpen(Core::View* v) { return v && v->OwnerGroup(); }
    static int Commands(int32_t command) {
        int n = 0;
        for (const auto& c : sim::kvo::Commands())
            n += c.command == command;
        return n;
    }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }

    PlayersRoot* root_ = nullptr;
    Media::MediaWrapper* m_ = nullptr;
};

} // namespace players_test
