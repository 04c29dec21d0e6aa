// Every screen of the atlas table opens from a fresh set by its scenario and shows what its row
// expects: its window with its text, its region drawn, its pixels; the same picture at any load;
// and every screen class the application holds has a row.
#include "simset/ConsoleVerbs.h"
#include "simset/SetupDone.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Controls/Primitives.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/canvas.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "tests/app/atlas/language_check.h"
#include "tests/app/atlas/layout_check.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

using frame_test::FrameSet;

std::vector<sim::atlas::Row> Table() {
    std::vector<sim::atlas::Row> rows;
    std::string error;
    EXPECT_TRUE(sim::atlas::ReadTable(sim::atlas::TablePath(), &rows, &error)) << error;
    return rows;
}

// The OSD layer as the set saves it, as ARGB words.
std::vector<uint32_t> Osd(const std::string& path) {
    if (!sim::set::SaveScreen(path, true))
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    if (image.width != 960 || image.height != 540 || !png_image_finish_read(&image, nullptr, px.data(), 0, nullptr))
        return {};
    return px;
}

// Layout findings that stand for a reason: the row, what its findings name, why, and the menu
// language they stand in (every one when none). An entry that names no finding of its row
// fails: drop it once the screen is mended.
std::vector<std::string> LeftStanding(const std::string& row, int language) {
    struct Left {
        const char* row;
        const char* names;
        const char* why;
        const char* language = nullptr; // in that menu language only; in every one when none
    };
    static const std::vector<Left> kLeft = {
    };
    std::vector<std::string> left;
    for (const auto& l : kLeft)
        if (row == l.row && (!l.language || l.language == std::string(sim::atlas::kLanguageCodes[language])))
            left.push_back(l.names);
    return left;
}

// The simulated set as tvgui runs it: console lines wait for the GUI as they do there.
sim::set::Options SetOptions() {
    sim::set::Options options;
    options.middlewareStandby = true;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitSetStill;
    options.holdAnimations = qmv::HoldLoopingAnimations;
    return options;
}

// The files a set keeps, by their paths below a folder.
using Files = std::map<std::string, std::vector<char>>;

Files FilesBelow(const std::string& folder) {
    Files files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), folder).string()] =
                testing_support::ReadBytes(e.path().string());
    return files;
}

void WriteBelow(const std::string& folder, const Files& files) {
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        testing_support::WriteBytes(path.string(), bytes);
    }
}

// What a set past its first-time setup keeps: its settings folder and its non-volatile store.
struct KeptFiles {
    Files settings, nvram;
};

// The menu language option's number (0 English, 1 Spanish, 2 French) of a language of the table.
int32_t MenuLanguage(int language) {
    return language == 1 ? 2 : language == 2 ? 1 : 0;
}

// A set as the simulated set runs a row: the world, its USB stick, the store below its own
// non-volatile folder, the media library's thread; kept (when given) is what it starts from.
// End() stops it and checks that none of its objects outlive it, so that the next set in this
// process starts with none of them (its media wrapper would take the library as started and not
// start it).
class RowSet {
public:
    // False (with a failure) when the set did not come up.
    bool Start(const std::function<void()>& prepare = {}, const KeptFiles* kept = nullptr) {
        bool ok = false;
        [&] {
            ASSERT_TRUE(set.Start(SetOptions(), [&] {
                sim::world::Load();
                ASSERT_TRUE(sim::world::WriteContent(content_.path()));
                sim::kvo::SetContentRoot(content_.path());
                if (kept) {
                    WriteBelow(set.StorageFolder(), kept->settings);
                    WriteBelow(nvram_.path(), kept->nvram);
                }
                ASSERT_TRUE(sim::hgl::UseStore(nvram_.path()));
                ASSERT_TRUE(sim::hgl::UseTimerStores(nvram_.path()));
                sim::kvo::UseStore(nvram_.path());
                if (prepare)
                    prepare();
            }));
            ok = true;
        }();
        if (!ok)
            return false;
        sim::kvo::StartWorker();
        worker_ = true;
        return true;
    }

    // The media library's thread stops before the set does.
    void End() {
        if (worker_)
            sim::kvo::StopWorker();
        worker_ = false;
        EXPECT_TRUE(set.Stop());
        // What the GUI asked of the media library after its worker stopped is never answered, and
        // each such answer holds its objects through the GUI's last collection: they are dropped
        // and collected here.
        sim::kvo::Reset();
        JqReclaimMemory();
        EXPECT_EQ(JqGetObjects(), nullptr) << "objects of this set outlive it";
        sim::kvo::SetContentRoot("");
        sim::kvo::UseStore("");
    }

    ~RowSet() {
        if (worker_)
            sim::kvo::StopWorker();
    }

    KeptFiles Kept() const { return {FilesBelow(set.StorageFolder()), FilesBelow(nvram_.path())}; }

    FrameSet set;

private:
    testing_support::TempDir content_, nvram_;
    bool worker_ = false;
};

// What the simulated set's setup-done start keeps in the language: a fresh set answers its own
// first-time setup on a first power-on and goes to standby. Walked once per test process and
// language; every row of that start then begins from a copy.
const KeptFiles* SetupDone(int language) {
    // A walk that failed fails once, not again for every row.
    static std::map<int, std::optional<KeptFiles>> walked;
    if (auto it = walked.find(language); it != walked.end())
        return it->second ? &*it->second : nullptr;
    std::optional<KeptFiles>& kept = walked[language];
    SCOPED_TRACE("the setup-done start");
    RowSet s;
    if (!s.Start([&] {
            if (language > 0) {
                ASSERT_TRUE(MainApp::StoreMenuLanguage(MenuLanguage(language)));
            }
        }))
        return nullptr;
    std::string error = "the set did not wake";
    // The wake-up, reason power: the fresh set opens its first-time setup.
    const bool done = s.set.Event(3, {1}) && qmv::CompleteFirstTimeSetup(MenuLanguage(language), &error) &&
                      sim::set::Standby();
    EXPECT_TRUE(done) << error;
    s.End();
    if (done) {
        kept = s.Kept();
        // A setup with nothing in the store would start the rows from the middleware's defaults.
        EXPECT_TRUE(kept->nvram.count("hgl_settings.dat")) << "the setup left nothing in the middleware's store";
    }
    return kept ? &*kept : nullptr;
}

// Opens the row's screen on a fresh set (or one past its setup, as the simulated set starts it),
// checks what the row expects and gives the screen as a viewer sees it (empty when the set is off
// or a check stopped early). In French or Spanish (language 1, 2) the set starts in that menu
// language (stored, or picked on a fresh set's first page) and the row's text is looked for in
// that language.
std::vector<uint32_t> OpenAndCheck(const sim::atlas::Row& row, int language = 0) {
    const std::string name =
        language ? row.name + " (" + sim::atlas::kLanguageCodes[language] + ")" : row.name;
    SCOPED_TRACE("screen " + name);
    std::vector<uint32_t> picture;
    qmv::AddGuiConsoleVerbs(); // the lines tvgui adds
    const KeptFiles* kept = nullptr;
    if (row.start == "setup-done" && !(kept = SetupDone(language)))
        return picture;
    RowSet rowSet;
    FrameSet& set = rowSet.set;
    const bool started = rowSet.Start(
        [&] {
            // The option numbers the menu languages 0 English, 1 Spanish, 2 French.
            if (sim::atlas::StoresLanguage(row, language)) {
                ASSERT_TRUE(MainApp::StoreMenuLanguage(MenuLanguage(language)));
            }
        },
        kept);
    if (!started)
        return picture;
    [&] {
        for (const std::string& line : sim::atlas::Script(row, language)) {
            std::string error;
            ASSERT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
            ASSERT_EQ(error, "") << line;
        }
        EXPECT_EQ(sim::set::IsOn(), !row.off);
        if (!sim::set::IsOn())
            return;
        ASSERT_TRUE(sim::set::WaitStill());
        if (!row.window.empty())
            set.WithGui([&] {
                // The window must be shown with its text: another screen in its place fails.
                const std::vector<qmv::ShownForm> forms = qmv::ShownForms();
                const qmv::ShownForm* form = qmv::FindShown(forms, row.window);
                std::string shown;
                for (const auto& f : forms)
                    shown += std::string(" ") + f.cls->Name;
                ASSERT_NE(form, nullptr) << row.window << " is not shown; shown:" << shown;
                const std::string text = sim::atlas::TextIn(row, language);
                EXPECT_TRUE(text.empty() || qmv::Shows(*form, text))
                    << row.window << " does not show \"" << text << "\"";
            });
        // The picture as the png line takes it: endless animations at their first frame.
        sim::set::HoldAnimations(true);
        ASSERT_TRUE(sim::set::WaitStill());
        testing_support::TempDir dir;
        const std::vector<uint32_t> osd = Osd(dir.file("osd.png"));
        ASSERT_EQ(osd.size(), 960u * 540u);
        auto at = [&](int x, int y) { return osd[size_t(y) * 960 + size_t(x)]; };
        if (row.clear) {
            for (uint32_t p : osd)
                ASSERT_EQ(p >> 24, 0u) << "the OSD is not clear";
        }
        if (row.hasRegion) {
            bool drawn = false;
            const auto& r = row.region;
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, 540) && !drawn; ++y)
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, 960) && !drawn; ++x)
                    drawn = (at(x, y) >> 24) != 0;
            EXPECT_TRUE(drawn) << "nothing drawn in the region";
        }
        for (const auto& p : row.pixels)
            EXPECT_EQ(at(p.x, p.y), p.argb) << "pixel " << p.x << "," << p.y;
        set.WithGui([&] {
            atlas_test::CheckLayout(name, set.Root(), osd, LeftStanding(row.name, language));
            atlas_test::CheckLanguage(name, set.Root(), language);
        });
        const sim::Canvas screen = sim::set::Screen();
        picture.assign(screen.Pixels(), screen.Pixels() + size_t(screen.Width()) * size_t(screen.Height()));
    }();
    rowSet.End();
    return picture;
}

// The table in shards, one test process each, so that the walk runs in parallel and no shard
// comes near the suite's time-out as the table grows.
constexpr int kShards = 8;

// TV_ATLAS_ROWS=name,name... walks only those rows (while a screen is being mended); unset, every
// row.
bool Walked(const sim::atlas::Row& row) {
    const char* only = std::getenv("TV_ATLAS_ROWS");
    if (!only || !*only)
        return true;
    const std::string list = std::string(",") + only + ",";
    return list.find("," + row.name + ",") != std::string::npos;
}

class ScreenAtlas : public ::testing::TestWithParam<int> {};

TEST_P(ScreenAtlas, EveryScreenOfTheTableAppears) {
    const auto rows = Table();
    ASSERT_GT(rows.size(), size_t(kShards));
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kShards)
        if (Walked(rows[i]))
            OpenAndCheck(rows[i]);
}

INSTANTIATE_TEST_SUITE_P(Shard, ScreenAtlas, ::testing::Range(0, kShards));

// Every row again on a French and on a Spanish set: the window with its text in that language,
// and the layout check (longer texts must still fit). The pictures are not compared here.
class ScreenAtlasInLanguage : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ScreenAtlasInLanguage, EveryScreenShowsItsLanguageAndFits) {
    const auto [language, shard] = GetParam();
    const auto rows = Table();
    for (size_t i = size_t(shard); i < rows.size(); i += kShards)
        if (Walked(rows[i]))
            OpenAndCheck(rows[i], language);
}

INSTANTIATE_TEST_SUITE_P(Language, ScreenAtlasInLanguage,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Range(0, kShards)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(sim::atlas::kLanguageCodes[std::get<0>(info.param)]) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The texts of the shown form of the class (ASCII, others as '?'), all in one line; "" when it is
// not shown. Call under the GUI mutex.
std::string TextsOf(const std::string& window) {
    const std::vector<qmv::ShownForm> forms = qmv::ShownForms();
    const qmv::ShownForm* form = qmv::FindShown(forms, window);
    std::string all;
    for (const std::string& t : form ? form->texts : std::vector<std::string>{})
        all += "|" + t;
    return all.empty() ? all : all + "|";
}

// Runs the console lines; false (with a failure) at the first that fails.
bool RunLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string error;
        if (sim::console::RunLine(line, &error) != sim::console::LineResult::Done || !error.empty()) {
            ADD_FAILURE() << line << ": " << error;
            return false;
        }
    }
    return true;
}

// Starts a set past its first-time setup in the language, stored as the viewer left it; false
// (with a failure) when it did not come up.
bool StartInLanguage(RowSet& rowSet, int language) {
    qmv::AddGuiConsoleVerbs();
    const KeptFiles* kept = SetupDone(language);
    if (!kept) {
        ADD_FAILURE() << "the setup-done start failed";
        return false;
    }
    return rowSet.Start(
        [&] {
            if (language > 0) {
                ASSERT_TRUE(MainApp::StoreMenuLanguage(MenuLanguage(language)));
            }
        },
        kept);
}

// The viewer picks French under Menu Language in the settings menu: the open page, its choices
// and the banner that comes next read French at once.
TEST(MenuLanguage, TheChoiceReachesTheOpenPageItsChoicesAndTheBanner) {
    RowSet rowSet;
    FrameSet& set = rowSet.set;
    ASSERT_TRUE(StartInLanguage(rowSet, 0));
    ASSERT_TRUE(
        RunLines({"event wakeup 1", "event channel-acquired 0 5 1", "until window NonMenuSystem::InfoBanner",
                  "key exit", "key menu", "key down", "key down", "key down", "key ok",
                  "until window MenuSystem::ReraSettingsMenu", "key down", "key down", "key down", "key down",
                  "key ok", "until window MenuSystem::ReraOptionMenu"}));
    set.WithGui([] {
        EXPECT_NE(TextsOf("MenuSystem::ReraSettingsMenu").find("|Menu Language|English|"), std::string::npos);
        EXPECT_EQ(TextsOf("MenuSystem::ReraOptionMenu"), "|English|Spanish|French|");
    });
    // Each choice the focus reaches is taken at once: Spanish, then French.
    ASSERT_TRUE(RunLines({"key down", "key down", "idle"}));
    set.WithGui([] {
        EXPECT_EQ(JqGetLanguage(), 1);
        const std::string page = TextsOf("MenuSystem::ReraSettingsMenu");
        EXPECT_NE(page.find("|Réglages|"), std::string::npos) << page;
        EXPECT_NE(page.find("|Langue des menus|Français|"), std::string::npos) << page;
        EXPECT_EQ(TextsOf("MenuSystem::ReraOptionMenu"), "|Anglais|Espagnol|Français|");
        EXPECT_NE(TextsOf("MenuSystem::ReraMainMenu"), "") << "the root menu stays open";
    });
    // Out of the menu, the next channel's banner.
    ASSERT_TRUE(
        RunLines({"key exit", "key exit", "key exit", "key ch+", "until window NonMenuSystem::InfoBanner"}));
    set.WithGui([] {
        const std::string banner = TextsOf("NonMenuSystem::InfoBanner");
        EXPECT_NE(banner.find("Synt. "), std::string::npos) << banner;
    });
    rowSet.End();
}

// On a French set, the recording timer's editor and the warning before a timer records read
// French: their titles, labels, values and buttons, and the warning names the timer's channel.
TEST(MenuLanguage, TheRecordTimerAndTheTimerWarningReadFrench) {
    RowSet rowSet;
    FrameSet& set = rowSet.set;
    ASSERT_TRUE(StartInLanguage(rowSet, 1));
    ASSERT_TRUE(RunLines({"event wakeup 1", "event channel-acquired 0 5 1",
                          "until window NonMenuSystem::InfoBanner", "key menu", "key down", "key down",
                          "key down", "key down", "key down", "key down", "key ok", "key ok", "key down",
                          "key ok", "until window Record::RecordTimerDialog 20000", "idle"}));
    set.WithGui([] {
        const std::string editor = TextsOf("Record::RecordTimerDialog");
        for (const char* french : {"|Minuterie d'enregistrement|", "|Signal:|",
                                   "|Options de minuterie:|", "|Fin:|", "|À l'heure|", "|OK|"})
            EXPECT_NE(editor.find(french), std::string::npos) << french << " in " << editor;
        for (const char* english : {"Record Schedule Timer", "Medium", "Timer Options", "End:", "On Time"})
            EXPECT_EQ(editor.find(english), std::string::npos) << english << " in " << editor;
    });
    // The warning about an enabled timer of cable 5-1 on the first tuner.
    HGL_TIMER_RECORD timer{};
    timer.enabled = 1;
    timer.source = 0, timer.major = 5, timer.minor = 1, timer.duration = 1800, timer.timesType = 4;
    sim::hgl::SetTimer(2, timer);
    ASSERT_TRUE(RunLines({"key exit", "event timer-record-warning 2",
                          "until window NonMenuSystem::ConfirmMultiOptionDialog", "idle"}));
    set.WithGui([] {
        const std::string warning = TextsOf("NonMenuSystem::ConfirmMultiOptionDialog");
        EXPECT_EQ(warning,
                  "|Avis d'enregistrement programmé|L'enregistrement du canal 5-1 du syntoniseur 1 "
                  "commencera dans 15 secondes. Voulez-vous vraiment démarrer cet enregistrement? Si vous "
                  "choisissez Non, cet enregistrement sera annulé.|Oui|Non|");
    });
    rowSet.End();
}

// Busy threads on every core but one, for as long as it lives: the machine under load.
class Load {
public:
    Load() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                uint64_t x = 1;
                while (!stop_.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005u + 1442695040888963407u;
                sink_ += x;
            });
    }
    ~Load() {
        stop_ = true;
        for (auto& t : threads_)
            t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

// Rows whose screens move as they open (the carousel's turn and its icons' fade, a slide-in page,
// the player's banner fade, the music player's logo that fades without end, a list filled by the
// media library's thread, a slide show that waits for the set's clock, a scan that reports from
// the middleware's thread): drawn once on an idle machine and once with every core busy, the
// pictures are the same to the byte.
TEST(ScreenAtlasLoad, TheSamePictureAtAnyLoad) {
    const std::vector<std::string> sample = {"root-menu-settings", "page-settings",    "page-date-time",
                                             "banner",             "player-movie",     "player-music",
                                             "player-music-renderer", "media-movie-list",
                                             "player-photo-slideshow", "setup-scan"};
    for (const sim::atlas::Row& row : Table()) {
        if (std::find(sample.begin(), sample.end(), row.name) == sample.end())
            continue;
        const std::vector<uint32_t> quiet = OpenAndCheck(row);
        std::vector<uint32_t> loaded;
        {
            Load load;
            loaded = OpenAndCheck(row);
        }
        ASSERT_EQ(quiet.size(), 960u * 540u) << row.name;
        size_t differ = 0;
        for (size_t i = 0; i < quiet.size() && i < loaded.size(); ++i)
            differ += quiet[i] != loaded[i];
        EXPECT_EQ(loaded.size(), quiet.size()) << row.name;
        EXPECT_EQ(differ, 0u) << row.name << ": pixels that differ under load";
    }
}

// A picture is taken once the GUI is at rest, and at rest means drawn: a change made from outside
// the GUI's passes (a picture's hold of the endless animations, which wakes nobody) is not at rest
// before the root drew it, however long the loop takes to come round to it. The loop takes an event
// and draws in two turns of the GUI mutex; held here, it cannot draw, so the test does not depend on
// the machine's speed.
TEST(ScreenAtlasRest, AChangeIsAtRestOnlyOnceItIsOnTheScreen) {
    FrameSet set;
    ASSERT_TRUE(set.Start(SetOptions()));
    ASSERT_TRUE(sim::set::WaitStill());
    const sim::Canvas before = sim::set::Screen();
    set.WithGui([&] {
        ASSERT_TRUE(qmv::GuiWorkedOff());
        // The screen's background takes another colour.
        XColor c = set.Root()->Background()->OnGetColor();
        c.Red = uint8_t(c.Red + 0x80);
        c.Alpha = 0xFF;
        set.Root()->Background()->OnSetColor(c);
        EXPECT_FALSE(qmv::GuiWorkedOff()) << "at rest with the change not drawn";
    });
    ASSERT_TRUE(sim::set::WaitStill());
    set.WithGui([&] { EXPECT_TRUE(qmv::GuiWorkedOff()); });
    const sim::Canvas after = sim::set::Screen();
    ASSERT_EQ(after.Width() * after.Height(), before.Width() * before.Height());
    EXPECT_FALSE(std::equal(after.Pixels(), after.Pixels() + size_t(after.Width()) * size_t(after.Height()),
                            before.Pixels()))
        << "the screen saved at rest does not show the change";
    EXPECT_TRUE(set.Stop());
}

// The screen classes that have no row, each with the reason.
const std::map<std::string, std::string>& NoRow() {
    // Nothing opens the icon carousel (the Menu key opens the root menu), and only it opens its rows.
    static const std::string kCarousel = "a level of the icon carousel, which nothing opens";
    static const std::string k3DHandler =
        "opened only by the overlays' 3D report and 3D key handler, which nothing calls (the key table does "
        "not take the 3D key, and no event reaches the handler)";
    static const std::map<std::string, std::string> kNoRow = {
        {"Primitives::KeyRoutingForm", "the base of every form"},
        {"Channels::ChannelListDialog", "a base of screen classes, never shown itself"},
        {"Channels::ChannelsDialogClass", "a base of screen classes, never shown itself"},
        {"Channels::EPGInfoForm", "the programme details inside the guide"},
        {"Channels::EPGSetupDialogClass", "a base of screen classes, never shown itself"},
        {"Channels::MiniGuideForm", "a part of the mini guide"},
        {"Channels::ProgramForm", "the programme rows inside the mini guide"},
        {"FactorySystem::WidgetClass", "a base of screen classes, never shown itself"},
        {"InitialSetup::HelpBar", "the key help bar under a setup step"},
        {"InitialSetup::InitialSetupDialog", "a base of screen classes, never shown itself"},
        {"ListForm::AccessPointList", "a list inside a screen that has its row"},
        {"ListForm::ApListBase", "a list inside a screen that has its row"},
        {"ListForm::BGMList", "a list inside a screen that has its row"},
        {"ListForm::CBCECList", "a list inside a screen that has its row"},
        {"ListForm::CBChannelList", "a list inside a screen that has its row"},
        {"ListForm::CBFavoritesList", "a list inside a screen that has its row"},
        {"ListForm::CBHistoryList", "a list inside a screen that has its row"},
        {"ListForm::CBInputList", "a list inside a screen that has its row"},
        {"ListForm::CBListClass", "a list inside a screen that has its row"},
        {"ListForm::CecInputList", "a list inside a screen that has its row"},
        {"ListForm::ChannelListBase", "a list inside a screen that has its row"},
        {"ListForm::ChannelLockList", "a list inside a screen that has its row"},
        {"ListForm::ChannelOptionList", "a list inside a screen that has its row"},
        {"ListForm::EPGChannelList", "a list inside a screen that has its row"},
        {"ListForm::EPGProgramList", "a list inside a screen that has its row"},
        {"ListForm::ExternalInputList", "a list inside a screen that has its row"},
        {"ListForm::GridView", "a list inside a screen that has its row"},
        {"ListForm::GuideListBase", "a list inside a screen that has its row"},
        {"ListForm::InputLabelingList", "a list inside a screen that has its row"},
        {"ListForm::ListClass", "a list inside a screen that has its row"},
        {"ListForm::ManualChannelList", "a list inside a screen that has its row"},
        {"ListForm::MasterChannelList", "a list inside a screen that has its row"},
        {"ListForm::MediaArrowList", "a list inside a screen that has its row"},
        {"ListForm::MediaContentList", "a list inside a screen that has its row"},
        {"ListForm::MediaControllerList", "a list inside a screen that has its row"},
        {"ListForm::MediaServerList", "a list inside a screen that has its row"},
        {"ListForm::MediumDeviceList", "a list inside a screen that has its row"},
        {"ListForm::MiniGuideList", "a list inside a screen that has its row"},
        {"ListForm::OptionList", "a list inside a screen that has its row"},
        {"ListForm::PhotoGridView", "a list inside a screen that has its row"},
        {"ListForm::RDXAccessPointList", "a list inside a screen that has its row"},
        {"ListForm::RDXRRTDimensionList", "a list inside a screen that has its row"},
        {"ListForm::RDXRRTLevelList", "a list inside a screen that has its row"},
        {"ListForm::RRTDimensionList", "a list inside a screen that has its row"},
        {"ListForm::RRTLevelList", "a list inside a screen that has its row"},
        {"ListForm::RecordListBase", "a list inside a screen that has its row"},
        {"ListForm::RecordedShowsList", "a list inside a screen that has its row"},
        {"ListForm::ScheduledRecordList", "a list inside a screen that has its row"},
        {"ListForm::SystemInfoList", "a list inside a screen that has its row"},
        {"MediaPlayer::AutoPowerOnSettingDialog",
         "no step of the renderer set-up names it as its next or previous state (the maximum-volume step goes "
         "straight back to the renderer page), and no other screen opens it"},
        {"MediaPlayer::MediaListViewTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerBannerTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerConfirmDialog", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerConfirmDialogTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerDialogTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerFullScreenTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaPlayerTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MediaSetupPage", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MovieMusicFullPlayTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::MovieMusicFullViewBanner", "the movie player's banner, shown in its rows"},
        {"MediaPlayer::MusicFullViewBanner", "the music player's banner, shown in its rows"},
        {"MediaPlayer::PhotoFrameMenuTemplate", "a base of screen classes, never shown itself"},
        {"MediaPlayer::PhotoFullViewBanner", "the photo viewer's banner, shown in its rows"},
        {"MediaPlayer::PreviewMenuTemplate", "a base of screen classes, never shown itself"},
        {"MenuSystem::CarouselMenu", "a base of screen classes, never shown itself"},
        {"MenuSystem::IconRow", "a base of screen classes, never shown itself"},
        {"MenuSystem::MainMenu", kCarousel},
        {"MenuSystem::MediaPlayerMenu", kCarousel},
        {"MenuSystem::NetworkMenu", kCarousel},
        {"MenuSystem::PinPage", "a base of screen classes, never shown itself"},
        {"MenuSystem::ReraOptionMenu", "the option pop-up beside a root-menu page, shown in the page rows"},
        {"MenuSystem::ReraSubMenu", "a base of screen classes, never shown itself"},
        {"MenuSystem::SecondaryMenu", "a base of screen classes, never shown itself"},
        {"MenuSystem::SettingsMenu", "a base of screen classes, never shown itself"},
        {"MenuSystem::TablePage", "a base of screen classes, never shown itself"},
        {"MenuSystem::ThirdMenu", "a base of screen classes, never shown itself"},
        {"MenuSystem::TimerMenu", "a base of screen classes, never shown itself"},
        {"Network::AddressSetupPage", "a base of screen classes, never shown itself"},
        {"Network::ApInfo", "the access point details inside the set-up pages"},
        {"Network::ApListPage", "a base of screen classes, never shown itself"},
        {"Network::EntryDialog", "a base of screen classes, never shown itself"},
        {"Network::NetworkConfirmDialog", "a base of screen classes, never shown itself"},
        {"Network::NetworkWidgetClass", "a base of screen classes, never shown itself"},
        {"Network::RDXNetworkWidgetClass", "a base of screen classes, never shown itself"},
        {"Network::WInfo_ApInfo", "the access point details inside the wireless information page"},
        {"Network::WpsWaitPage", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::AdjusterBase", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::BannerBasicInfo", "a part of the channel banner"},
        {"NonMenuSystem::BannerEPGInfo", "a part of the channel banner"},
        {"NonMenuSystem::BannerForm", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::BannerHDMIInfo", "a part of the channel banner"},
        {"NonMenuSystem::BannerMiscInfo", "a part of the channel banner"},
        {"NonMenuSystem::BorderWidgetClass", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::ClockStepper", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::ConfirmOneOptionDialog", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::ConfirmOptionDialog", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::HelpBar", "the key help bar under a screen"},
        {"NonMenuSystem::KeyboardForm", "the keyboard inside the key pad"},
        {"NonMenuSystem::RDXWidgetClass", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::VolumeMuteBar", "a base of screen classes, never shown itself"},
        {"NonMenuSystem::WidgetClass", "a base of screen classes, never shown itself"},
        {"ParentalLocks::LinearRatingsDialog", "a base of screen classes, never shown itself"},
        {"ParentalLocks::USARatings", "the rating grid inside the rating-limit editor"},
        {"PinEntry::PinEntry", "the PIN field inside the PIN screens"},
        {"Primitives::KeyRoutingListForm", "a base of screen classes, never shown itself"},
        {"Primitives::KeyRoutingScrollForm", "a base of screen classes, never shown itself"},
        {"QuickMenu::PlayerControlMenu",
         "its item \"HDMI-CEC Player Control\" stands in the quick menu's TV and widget-engine contexts, but the "
         "menu's item filter always drops it; no other screen, key or message opens it"},
        {"QuickMenu::Quick3DSettings", "its item \"3D Settings\" stands in no context of the quick menu's item "
                                       "table, and the item filter drops it as well; nothing else opens it"},
        {"QuickMenu::QuickMenuClass", "a base of screen classes, never shown itself"},
        {"Record::EPGInfoForm", "the programme details inside the recording lists"},
        {"Record::RecordConfirmDialog", "a base of screen classes, never shown itself"},
        {"Record::RecordListDialog", "a base of screen classes, never shown itself"},
        {"Record::RecordProgressDialog", "a base of screen classes, never shown itself"},
        {"Record::RecordStatusDialog", "a base of screen classes, never shown itself"},
        {"SkinBin::PinEntry", "the PIN field inside the PIN screens"},
        {"SubSystem::MenuClass", "a base of screen classes, never shown itself"},
        {"ThreeD::DisplayMode", "opened by the 3D start wizard, by the 3D mode choice for a detected "
                                "signal (its 2D choice) and by the overlays' 3D report and 3D key handler, none "
                                "of which any path reaches (see the wizard)"},
        {"ThreeD::Select2DFormat", "opened only by the quick menu's 3D page, which no path opens"},
        {"ThreeD::SelectFormat", "opened only by the 3D start wizard and the quick menu's 3D page, neither of "
                                 "which any path opens"},
        {"ThreeD::SelectMode", "a base of screen classes, never shown itself"},
        {"ThreeD::SelectMode_Button", k3DHandler},
        {"ThreeD::SelectMode_Flag", k3DHandler},
        {"ThreeD::Start3DWizard",
         "an invisible step form, opened by the overlays' 3D report and 3D key handler, by the 3D-detected "
         "message bar, which only that handler shows, by the viewing-lock 3D PIN dialog, which only the wizard "
         "opens, and by the 3D dialogs when the wizard or that handler opened them (opened from the 3D "
         "settings page, the information dialog returns there)"},
        {"ThreeD::StartMessage", "opened only by the 3D start wizard, which no path opens"},
        {"Update::UpdatingDialog",
         "opened only by the upgrade confirmation, which follows the checking message's result event (and "
         "the upgrade question) or the USB update event; the GUI receives neither: no middleware event "
         "number carries the update service's events and no screen builds them, so neither a key nor an "
         "event line raises them"},
    };
    return kNoRow;
}

// Every form class the application holds that a viewer can see has a row, unless NoRow gives
// the reason; a reason for a class that has a row or is gone is stale.
TEST(ScreenAtlasTable, EveryScreenClassHasARow) {
    std::set<std::string> shown;
    for (const sim::atlas::Row& row : Table())
        shown.insert(row.window);
    std::set<std::string> screens;
    for (const XClass* cls : JqRegisteredClasses())
        if (JqCastClass(cls, &Primitives::KeyRoutingForm::JqClass))
            screens.insert(cls->Name);
    ASSERT_GT(screens.size(), 100u) << "the class records are not listed";
    std::string missing;
    for (const std::string& s : screens)
        if (!shown.count(s) && !NoRow().count(s))
            missing += "\n  " + s;
    EXPECT_EQ(missing, "") << "screen classes without a row:";
    for (const auto& [cls, why] : NoRow()) {
        EXPECT_FALSE(shown.count(cls)) << cls << " has a row; its reason for none is stale";
        EXPECT_TRUE(screens.count(cls)) << cls << " is no screen class of the application";
    }
}

// A screen that some row opens by keys alone has a key path from live TV: no other row may open
// it by its name, nor reach it through a screen opened by name. A row that opens a screen by name
// says why no key leads there. One line per row that does not.
std::vector<std::string> KeyPathFindings(const std::vector<sim::atlas::Row>& rows) {
    std::set<std::string> byKeys;
    for (const sim::atlas::Row& row : rows)
        if (!row.window.empty() && sim::atlas::OpeningLines(row).empty())
            byKeys.insert(row.window);
    std::vector<std::string> findings;
    for (const sim::atlas::Row& row : rows) {
        const std::vector<std::string> lines = sim::atlas::OpeningLines(row);
        if (lines.empty())
            continue;
        if (row.why.empty())
            findings.push_back(row.name + " opens its screen by a console line without saying why");
        if (byKeys.count(row.window))
            findings.push_back(row.name + " shows " + row.window + " by a console line, which keys reach");
        for (const std::string& line : lines) {
            const std::string screen = line.substr(line.find(' ') + 1);
            if (screen != row.window && byKeys.count(screen))
                findings.push_back(row.name + ": \"" + line + "\" opens " + screen + ", which keys reach");
        }
    }
    return findings;
}

TEST(ScreenAtlasTable, ScreensAKeyReachesOpenByKeys) {
    EXPECT_EQ(KeyPathFindings(Table()), std::vector<std::string>{});
}

TEST(ScreenAtlasTable, KeyPathFindingsNameTheRowsThatSkipAKeyPath) {
    auto row = [](const char* name, const char* scenario, const char* window, const char* why) {
        sim::atlas::Row r;
        r.name = name;
        r.scenario = {scenario};
        r.window = window;
        r.why = why;
        return r;
    };
    const std::vector<sim::atlas::Row> rows = {
        row("keys", "key menu", "MenuSystem::Keyed", ""),
        row("page-keyed", "page MenuSystem::Keyed", "MenuSystem::Keyed", "none"),
        row("through-page", "page MenuSystem::Other", "MenuSystem::Keyed", "none"),
        row("dialog-keyed", "dialog MenuSystem::Keyed", "Network::Shown", "none"),
        row("no-reason", "page MenuSystem::Other", "MenuSystem::Other", ""),
        row("fine", "page MenuSystem::Other", "MenuSystem::Other", "the tree no key opens"),
    };
    EXPECT_EQ(KeyPathFindings(rows),
              (std::vector<std::string>{
                  "page-keyed shows MenuSystem::Keyed by a console line, which keys reach",
                  "through-page shows MenuSystem::Keyed by a console line, which keys reach",
                  "dialog-keyed: \"dialog MenuSystem::Keyed\" opens MenuSystem::Keyed, which keys reach",
                  "no-reason opens its screen by a console line without saying why",
              }));
}

TEST(ScreenAtlasTable, BadRowsAreRefusedWithTheirReason) {
    sim::atlas::Row row;
    std::string error;
    EXPECT_TRUE(sim::atlas::ParseRow(
        "menu\tfresh\tkey menu | key down\tMenuSystem::ReraMainMenu\tSettings - Date\t10,20,300,200\tpixel:5,6=FF112233 | clear",
        &row, &error))
        << error;
    EXPECT_EQ(row.scenario, (std::vector<std::string>{"key menu", "key down"}));
    EXPECT_EQ(row.window, "MenuSystem::ReraMainMenu");
    EXPECT_EQ(row.text, "Settings - Date");
    EXPECT_EQ(sim::atlas::Group(row), "MenuSystem");
    EXPECT_EQ(sim::atlas::ShownLines(row),
              (std::vector<std::string>{"until window MenuSystem::ReraMainMenu 20000", "until text Settings - Date"}));
    EXPECT_TRUE(row.hasRegion && row.region.w == 300 && row.clear);
    ASSERT_EQ(row.pixels.size(), 1u);
    EXPECT_EQ(row.pixels[0].argb, 0xFF112233u);
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"tv\tfresh\tkey menu\t-\t-\t-", "seven tab-separated columns"},
        {"tv\tfresh\tkey menu\t-\t-\t-\tclear\tno key", "only such a row"},
        {"tv\tfresh\tpage MenuSystem::SetupMenu\tMenuSystem::SetupMenu\tSETUP\t-\t-\t ", "says why"},
        {"t v\tfresh\t-\t-\t-\t-\tclear", "the name"},
        {"tv\tlater\t-\t-\t-\t-\tclear", "the start"},
        {"tv\tfresh\t-\t0x1000001\tMenu\t-\t-", "the window"},
        {"tv\tfresh\t-\tMenuSystem::SetupMenu\t \t-\t-", "the text"},
        {"tv\tfresh\t-\t-\tSetup\t-\tclear", "the text"},
        {"tv\tfresh\t-\t-\t-\t-\t-", "without a window"},
        {"tv\tfresh\t-\t-\t-\t1,2,3\tclear", "the region"},
        {"tv\tfresh\t-\t-\t-\t-\tpixel:1=FF", "a pixel"},
        {"tv\tfresh\t-\t-\t-\t-\tshiny", "unknown expectation"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(sim::atlas::ParseRow(c.line, &row, &error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

// A row's text in French and Spanish comes from the text table; a fresh set's scenario first
// picks the language on the setup's first page, a set whose setup is done has it stored.
TEST(ScreenAtlasTable, RowsInFrenchAndSpanish) {
    sim::atlas::Row row;
    row.start = "setup-done";
    const struct {
        const char* text;
        int language;
        const char* shown;
    } cases[] = {
        {"Time Zone", 1, "Fuseau horaire"}, // a text of the table
        {"Time Zone", 2, "Zona horaria"},
        {"Time Zone", 0, "Time Zone"},
        {"Picture - Time Zone", 1, "Image - Fuseau horaire"}, // a title of two
        {"Cable News Now", 1, "Cable News Now"},              // a name, not a text of the table
        {"5-1", 2, "5-1"},                                    // a figure
        {"USB Disk Status", 2, "Estado del disco USB"},       // a title of the table
        {"New PIN:", 1, "Nouveau NIP"},                       // a label, its colon as the language sets it
        {"Please check your settings and try again.", 1, "Vérifiez vos réglages et réessayez."}, // a later line
        {"This channel is locked. Enter PIN Code", 2, "Este canal está bloqueado. Introducir PIN"}, // two sentences
    };
    for (const auto& c : cases) {
        row.text = c.text;
        EXPECT_EQ(sim::atlas::TextIn(row, c.language), c.shown) << c.text << " " << c.language;
    }
    row.scenario = {"scan hold 1", "event wakeup 1", "key ok"};
    row.window = "InitialSetup::TimeZoneDialog";
    row.text = "Time Zone";
    EXPECT_TRUE(sim::atlas::StoresLanguage(row, 1));
    row.start = "fresh";
    EXPECT_FALSE(sim::atlas::StoresLanguage(row, 1));
    EXPECT_EQ(sim::atlas::Script(row, 1),
              (std::vector<std::string>{"scan hold 1", "event wakeup 1", "key down", "key down", "key ok",
                                        "until window InitialSetup::TimeZoneDialog 20000",
                                        "until text Fuseau horaire"}));
    EXPECT_EQ(sim::atlas::Script(row, 2)[3], "key ok"); // Spanish is the second button
}

TEST(ScreenAtlasTable, ContactSheetAndPageShowEveryPictureBySubsystem) {
    testing_support::TempDir dir;
    std::vector<sim::atlas::Row> rows(3);
    rows[0].name = "one", rows[0].start = "fresh", rows[0].window = "MenuSystem::One", rows[0].text = "First";
    rows[1].name = "two", rows[1].start = "setup-done", rows[1].window = "Network::Two", rows[1].text = "Second";
    rows[1].why = "no key & no event";
    rows[2].name = "three", rows[2].start = "fresh", rows[2].window = "MenuSystem::Three", rows[2].text = "Third";
    sim::Canvas red(960, 540, 0xFFFF0000), blue(960, 540, 0xFF0000FF), green(960, 540, 0xFF00FF00);
    ASSERT_TRUE(red.SavePng(dir.file("one.png")));
    ASSERT_TRUE(green.SavePng(dir.file("three.png")));
    std::string error;
    EXPECT_FALSE(sim::atlas::WriteIndex(rows, dir.path(), &error)); // two.png is missing
    EXPECT_NE(error.find("two.png"), std::string::npos);
    ASSERT_TRUE(blue.SavePng(dir.file("two.png")));
    ASSERT_TRUE(sim::atlas::WriteIndex(rows, dir.path(), &error)) << error;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, dir.file("index.png").c_str()));
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    auto at = [&](int x, int y) { return px[size_t(y) * image.width + size_t(x)]; };
    // MenuSystem's two side by side under their heading, then Network's under its own.
    EXPECT_EQ(at(60, 100), 0xFFFF0000u);
    EXPECT_EQ(at(60 + 204, 100), 0xFF00FF00u);
    EXPECT_EQ(at(60, 280), 0xFF0000FFu);
    EXPECT_LT(image.height, 400u);
    std::ifstream page(dir.file("index.html"));
    std::stringstream text;
    text << page.rdbuf();
    const std::string html = text.str();
    for (const char* part : {"src=\"one.png\"", "src=\"two.png\"", "Network::Two", "&ldquo;Second&rdquo;", "id=\"Network\""})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_LT(html.find("three.png"), html.find("two.png")); // grouped, not in table order
    // The one row that opens by a console line is marked with its reason.
    const size_t mark = html.find("opened by a console line: no key &amp; no event");
    EXPECT_NE(mark, std::string::npos);
    EXPECT_EQ(html.find("opened by a console line", mark + 1), std::string::npos);
}

} // namespace
