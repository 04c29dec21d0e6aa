// The simulated set's "setup-done" start leaves what a first-time setup walked by a person's keys
// leaves: the same middleware settings, channel maps, tuner and input, and the same settings file.
#include "app/InitialSetup/ScanPages.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "simset/SetupDone.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using frame_test::FrameSet;

constexpr int32_t kOk = 20, kExit = 25, kDown = 33;

InitialSetup::InitialSetupDialog* Page() {
    return JqCast<InitialSetup::InitialSetupDialog>(MainApp::TheWidgetManager()->FindForm(0x4000000));
}

bool InTv(FrameSet& set) {
    MainApp::Standby* s = set.Root() ? set.Root()->StandbyGroup() : nullptr;
    return s && s->OnGetActiveApp() && !s->OnGetInitialSetup();
}

// What the set keeps: the middleware's kept values and the settings file's entries, one line each.
std::vector<std::string> Kept(FrameSet& set) {
    std::vector<std::string> lines = sim::hgl::KeptLines();
    std::ifstream file(set.StorageFolder() + PersistentData::kSettingsFile, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] == '[')
            lines.push_back("settings file " + line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The lines of a that b lacks.
std::string Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> only;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only));
    std::string text;
    for (const std::string& line : only)
        text += "  " + line + "\n";
    return text;
}

TEST(SetupDone, LeavesWhatASetupByKeysLeaves) {
    qmv::AddGuiConsoleVerbs();
    std::vector<std::string> walked, stored;
    {
        FrameSet set;
        ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
        ASSERT_TRUE(set.Event(3, {1}));
        auto page = [&](const XClass* cls) {
            return set.WaitUntil([&] { return Page() && Page()->JqGetClass() == cls; }, 60000);
        };
        auto press = [&](std::initializer_list<int32_t> keys, const XClass* next) {
            for (int32_t k : keys)
                if (!set.Key(k))
                    return false;
            return page(next);
        };
        ASSERT_TRUE(page(&InitialSetup::LanguageDialog::JqClass));
        ASSERT_TRUE(press({kOk}, &InitialSetup::TimeZoneDialog::JqClass));                 // English
        ASSERT_TRUE(press({kOk}, &InitialSetup::DaylightSavingDialog::JqClass));           // the zone offered
        ASSERT_TRUE(press({kOk}, &InitialSetup::TunerSelectDialog::JqClass));              // No
        ASSERT_TRUE(press({kDown, kOk}, &InitialSetup::RDXAntennaCableDialog::JqClass));   // Tuner2
        ASSERT_TRUE(press({kDown, kOk}, &InitialSetup::AutoTuningConfirmDialog::JqClass)); // Cable
        ASSERT_TRUE(press({kOk}, &InitialSetup::AutoTuningCompleteDialog::JqClass));       // Start Scan
        ASSERT_TRUE(set.Key(kExit));
        ASSERT_TRUE(set.WaitUntil([&] { return InTv(set); }, 60000));
        ASSERT_TRUE(set.RunUntilIdle());
        walked = Kept(set);
    }
    {
        // As tvgui --start setup-done: the set's own setup answered on a first power-on, then a
        // power cycle.
        FrameSet set;
        sim::set::Options options;
        options.middlewareStandby = true;
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.keysDropped = qmv::KeysDropped;
        ASSERT_TRUE(set.Start(options, [] { sim::world::Load(); }));
        ASSERT_TRUE(set.Event(3, {1}));
        std::string error;
        ASSERT_TRUE(qmv::CompleteFirstTimeSetup(0, &error)) << error;
        ASSERT_TRUE(sim::set::Standby());
        ASSERT_TRUE(sim::set::Wake());
        ASSERT_TRUE(set.WaitUntil([&] { return InTv(set); }, 60000));
        ASSERT_TRUE(set.RunUntilIdle());
        stored = Kept(set);
    }
    EXPECT_EQ(walked, stored) << "after the setup by keys only:\n"
                              << Missing(walked, stored) << "after the setup-done start only:\n"
                              << Missing(stored, walked);
}

} // namespace
