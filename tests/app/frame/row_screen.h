// A screen of the atlas open on the whole application, for tests and benchmarks: the set started
// as the simulated set starts (the world, its content, the media library's thread), then the
// row's scenario and its shown lines run by the console.
#pragma once

#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace frame_test {

class RowScreen {
public:
    explicit RowScreen(const std::string& name) {
        qmv::AddGuiConsoleVerbs();
        std::vector<sim::atlas::Row> rows;
        if (!sim::atlas::ReadTable(sim::atlas::TablePath(), &rows, &error_))
            return;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == name; });
        if (row == rows.end()) {
            error_ = "no atlas row " + name;
            return;
        }
        sim::set::Options options;
        options.middlewareStandby = true;
        // As the simulated set waits: a key goes once the media library has answered too, so
        // that a scenario's keys always find the screen they were written for.
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.guiStill = qmv::WaitSetStill;
        options.holdAnimations = qmv::HoldLoopingAnimations;
        const bool started = set_.Start(options, [&] {
            sim::world::Load();
            sim::world::WriteContent(content_.path());
            sim::kvo::SetContentRoot(content_.path());
            if (row->start == "setup-done")
                set_.StoreSetupDone();
        });
        if (!started) {
            error_ = "the simulated set did not start";
            return;
        }
        sim::kvo::StartWorker();
        worker_ = true;
        std::vector<std::string> lines = row->scenario;
        for (const std::string& l : sim::atlas::ShownLines(*row))
            lines.push_back(l);
        for (const std::string& line : lines)
            if (sim::console::RunLine(line, &error_) != sim::console::LineResult::Done || !error_.empty()) {
                error_ = line + ": " + error_;
                return;
            }
        if (!set_.RunUntilIdle()) {
            error_ = "the screen did not settle";
            return;
        }
        window_ = row->window;
        open_ = true;
    }

    // The media library's thread stops before the set does.
    ~RowScreen() {
        if (worker_)
            sim::kvo::StopWorker();
        set_.Stop();
        sim::kvo::SetContentRoot("");
    }

    // False with Error() saying why when the screen did not open.
    bool Open() const { return open_; }
    const std::string& Error() const { return error_; }
    // The class of the row's form; empty for none.
    const std::string& Window() const { return window_; }
    FrameSet& Set() { return set_; }

private:
    testing_support::TempDir content_;
    FrameSet set_;
    bool worker_ = false;
    bool open_ = false;
    std::string window_;
    std::string error_;
};

} // namespace frame_test
