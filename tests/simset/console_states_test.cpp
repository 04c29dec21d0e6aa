// Every console line in every power state of the set (standby, first-time setup, TV, a screen
// open) either acts or is refused with one line: none halts the GUI or leaves the console
// waiting.
#include "app/Frame/FrameState.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frame_test::FrameSet;

// One line per verb at least, with the words that reach its different paths. "PNG" is replaced
// by a file of the test's folder.
const char* const kLines[] = {
    "help", "help keys", "help events", "help nothing", "# a comment", "bogus line", "",
    "key menu", "key info", "key guide", "key ok", "key down", "key exit", "key back", "key red", "key play",
    "key pause", "key stop", "key record", "key 5", "key input", "key menu up", "key 300", "key nokey",
    "event channel-acquired 0 5 1", "event source-acquired 0 29", "event 9999", "event wakeup x",
    "command 4", "command 3", "command 4", "command 77 1 2",
    "factory 0x40E21032", "factory 0x40EEFB04", "factory 0x40E21032", "factory 0x40EE03FC", "factory x",
    "scan on-air", "scan pace 0", "scan hold 2", "scan nothing", "scan refuse 1", "scan on-air", "scan",
    "media insert nosuch", "media remove nosuch", "media server add home", "media server-gone home",
    "media network-lost", "media renderer photo nosuch.png", "media renderer radio x",
    "media controller add 00:11:22:33:44:55 phone", "media",
    "page MenuSystem::SetupMenu", "page MenuSystem::NoSuchPage", "page",
    // A page of the root menu's own tree named while the root menu holds its page.
    "key exit", "key menu", "idle", "page MenuSystem::ReraScreenSaverMenu", "idle", "key ok", "key right", "key exit",
    "guide-data scan", "guide-data login", "guide-data nothing",
    "play photo", "play music", "play movie", "play photo nosuch.png", "play photo-renderer",
    "play music-renderer", "play movie-renderer", "play radio", "play",
    "dialog MediaPlayer::MediaServerSetupDialog", "dialog Nothing",
    "record disk on", "record timeshift on", "record advance 5", "record timeshift off", "record format silent",
    "record format 0", "record speed 0 25", "record disk off", "record timeshift on", "record",
    "wifi ap off HomeNet", "wifi ap on HomeNet", "wifi ap off Nowhere", "wifi join fail", "wifi join ok",
    "wifi delay 50 80", "wifi delay -1", "wifi",
    "clock advance 2", "clock run", "clock stop", "clock advance 0", "clock",
    "png PNG", "png --osd PNG", "png a b c", "flips on", "flips off", "flips", "wait 1", "wait -1",
    "idle", "idle now", "until window MenuSystem::SetupMenu 100", "until window 0x1000001 100",
    "until text", "until window", "until", "screen", "screen all", "answers on", "answers off", "answers",
    "answers maybe",
};

// The lines that change the power state are the states' own steps.
const std::set<std::string> kPowerVerbs = {"standby", "poweron", "quit"};

// The verbs that help names, first word of each entry line.
std::set<std::string> HelpVerbs() {
    std::set<std::string> verbs;
    std::istringstream in(sim::console::Help(""));
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
            verbs.insert(line.substr(2, line.find(' ', 2) - 2));
    return verbs;
}

TEST(ConsoleStates, EveryVerbHasLinesInTheTable) {
    qmv::AddGuiConsoleVerbs();
    std::set<std::string> table;
    for (const char* line : kLines)
        table.insert(std::string(line).substr(0, std::string(line).find(' ')));
    for (const std::string& verb : HelpVerbs())
        EXPECT_TRUE(table.count(verb) || kPowerVerbs.count(verb)) << "no line of " << verb << " in the table";
}

enum class State { Standby, Setup, Tv, ScreenOpen };

// A halt is the end of the test process, with the panic's text.
[[noreturn]] void HaltIsAFailure(const char* text) {
    std::fprintf(stderr, "the GUI halted: %s\n", text);
    std::fflush(stderr);
    std::_Exit(3);
}

TEST(ConsoleStates, EveryLineActsOrIsRefusedInEveryPowerState) {
    qmv::AddGuiConsoleVerbs();
    JqSetPanicHandler(&HaltIsAFailure);
    const struct {
        State state;
        const char* name;
    } states[] = {
        {State::Standby, "standby"}, {State::Setup, "first-time setup"}, {State::Tv, "TV"},
        {State::ScreenOpen, "the menu open"},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        testing_support::TempDir content;
        FrameSet set;
        sim::set::Options options;
        options.middlewareStandby = true;
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.keysDropped = qmv::KeysDropped;
        if (s.state != State::Setup) {
            ASSERT_TRUE(set.StoreSetupDone());
        }
        ASSERT_TRUE(set.Start(options, [&] {
            sim::world::Load();
            ASSERT_TRUE(sim::world::WriteContent(content.path()));
            sim::kvo::SetContentRoot(content.path());
        }));
        sim::kvo::StartWorker();
        if (s.state == State::Standby)
            ASSERT_TRUE(sim::set::Standby());
        else
            ASSERT_TRUE(set.Event(3, {1}) && set.RunUntilIdle());
        if (s.state == State::ScreenOpen) {
            ASSERT_EQ(sim::console::RunLine("key menu"), sim::console::LineResult::Done);
        }
        for (const char* text : kLines) {
            std::string line = text;
            if (line.find("PNG") != std::string::npos)
                line.replace(line.find("PNG"), 3, content.file("screen.png"));
            std::fprintf(stderr, "%s: %s\n", s.name, line.c_str()); // a halt names its line
            std::string error;
            EXPECT_NE(sim::console::RunLine(line, &error), sim::console::LineResult::Quit) << line;
            // A line that ran out of time waited for a GUI that no longer answers.
            EXPECT_EQ(error.find("in time"), std::string::npos) << line << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << line << ": one line, not " << error;
        }
        EXPECT_EQ(sim::set::IsOn(), s.state != State::Standby);
        if (sim::set::IsOn()) {
            EXPECT_TRUE(set.RunUntilIdle()) << "the GUI does not answer any more";
        }
        sim::kvo::StopWorker();
        EXPECT_TRUE(set.Stop());
        sim::kvo::SetContentRoot("");
    }
    JqSetPanicHandler(nullptr);
}

// The world's answers, off and on again by console line: off, a join of a network out of reach
// is taken as made and no answer comes; on, it fails as the world's answer says.
std::mutex g_joinLock;
std::condition_variable g_joinAnswered;
std::vector<int32_t> g_joinAnswers;

void OnJoinAnswer(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    if (event != sim::hgl::kEventWlanConnectComplete || size < 4)
        return;
    int32_t status = -1;
    std::memcpy(&status, payload, 4);
    std::lock_guard<std::mutex> l(g_joinLock);
    g_joinAnswers.push_back(status);
    g_joinAnswered.notify_all();
}

TEST(ConsoleStates, AnswersLineTurnsTheWorldsOwnAnswersOffAndOn) {
    qmv::AddGuiConsoleVerbs();
    sim::Reset();
    ASSERT_EQ(HGL_SubscribeEventClient(OnJoinAnswer, 0), 0);
    HGL_WLAN_AP home{};
    std::snprintf(home.ssid, sizeof home.ssid, "%s", "HomeNet");
    sim::hgl::SetDeviceState(1, 1, 0); // the wireless interface is there
    sim::hgl::SetScanResults({home});
    auto joinNowhere = [] {
        HGL_WLAN_QuitNetwork();
        HGL_WLAN_JOIN join{};
        std::snprintf(join.ssid, sizeof join.ssid, "%s", "Nowhere");
        EXPECT_EQ(HGL_WLAN_JoinNetwork(&join), 0);
        int8_t state = -1;
        HGL_WLAN_AP status{};
        EXPECT_EQ(HGL_WLAN_StatusEx(&state, &status), 0);
        return state == 1;
    };
    std::string error;
    ASSERT_EQ(sim::console::RunLine("answers off", &error), sim::console::LineResult::Done);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(joinNowhere()) << "with the answers off, a join is taken as made";
    ASSERT_EQ(sim::console::RunLine("answers on", &error), sim::console::LineResult::Done);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(joinNowhere()) << "the world knows no such network";
    {
        std::unique_lock<std::mutex> l(g_joinLock);
        EXPECT_TRUE(g_joinAnswered.wait_for(l, std::chrono::seconds(10), [] { return !g_joinAnswers.empty(); }));
        EXPECT_EQ(g_joinAnswers, std::vector<int32_t>{sim::hgl::kWlanNoAccessPoint}) << "one answer, from the world";
    }
    sim::hgl::SetWlanAnswers(false);
    sim::Reset();
    EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
    HGL_UnsubscribeEventClient(OnJoinAnswer, 0);
}

} // namespace
