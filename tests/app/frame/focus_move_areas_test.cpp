// The whole application on the simulated set: what a focus move asks to redraw on the guide, a
// settings page and the photo grid, each opened by its atlas row as a viewer opens it. A move
// records only the boxes of what it changes (no strip across the screen for a text that is
// fitted or does not change), the screen drawn from those areas is the screen drawn whole, and
// the guide's two-second refresh of its service marks draws nothing while they stay the same.
// After every key of the guide's programme column its details show the focused programme, in
// the lines a fresh wrap of its description gives.
#include "app/Channels/EPGInfoForm.h"
#include "app/Channels/FullEPG.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/ListForm/GuideLists.h"
#include "kit/GE/GenBitmap.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/directfb_env.h"
#include "tests/app/frame/row_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using frame_test::RowScreen;

constexpr int32_t kOk = 20, kUp = 32, kDown = 33, kLeft = 30, kRight = 31, kBack = 134;

std::vector<XRect> Recorded(Core::Root* root) {
    std::vector<XRect> areas;
    for (int32_t i = 0; i < root->AreaCount(); ++i)
        areas.push_back(root->Area(i));
    return areas;
}

// The screen pixels the areas cover (recorded areas may overlap; the root draws an overlap once).
int64_t Pixels(const std::vector<XRect>& areas) {
    std::vector<bool> covered(960 * 540);
    for (const XRect& r : areas)
        for (int32_t y = std::max(r.Y1, 0); y < std::min(r.Y2, 540); ++y)
            for (int32_t x = std::max(r.X1, 0); x < std::min(r.X2, 960); ++x)
                covered[size_t(y) * 960 + x] = true;
    return std::count(covered.begin(), covered.end(), true);
}

std::string Text(const std::vector<XRect>& areas) {
    std::string s;
    for (const XRect& r : areas)
        s += " (" + std::to_string(r.X1) + "," + std::to_string(r.Y1) + ")-(" + std::to_string(r.X2) + "," +
             std::to_string(r.Y2) + ")";
    return s;
}

bool Inside(const XRect& r, const std::vector<XRect>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const XRect& b) {
        return r.X1 >= b.X1 && r.Y1 >= b.Y1 && r.X2 <= b.X2 && r.Y2 <= b.Y2;
    });
}

std::vector<uint32_t> ScreenPixels(Core::Root* root) {
    return testing_support::ReadPixels(root->ScreenCanvas()->GetBitmap()->Surface);
}

// A key as the loop handles it and the signals it posts: the areas it leaves are still recorded.
void Move(int32_t raw) {
    auto* key = JqNew<Events::HGL_EVENT_KEY>();
    key->Initialize(KeyTranslation::RawToCore(raw), true);
    qmv::DispatchEvent(key);
    while (JqProcessSignals()) {
    }
}

struct MoveCase {
    const char* row;
    int32_t there, back;
    std::vector<XRect> boxes; // what the moves may redraw, in screen pixels
    int64_t maxPixels;        // of one move's recorded areas
};

TEST(WholeApplicationFocusMove, RedrawsWhatItChangesAndNoMore) {
    const MoveCase cases[] = {
        // The two rows, the programme's title, description and time; the service marks stay.
        {"guide-programmes", kDown, kUp,
         {{400, 139, 930, 191}, {389, 361, 940, 424}, {777, 332, 943, 352}},
         28 * 1000 + 31 * 1000 + 4 * 1000},
        // The two rows, their value arrows, and the help bar's buttons (other keys on the row).
        {"settings-picture", kDown, kUp, {{178, 40, 668, 91}, {391, 503, 568, 540}}, 25 * 1000 + 7 * 1000},
        // The two cells, the counter and the name; the resolution keeps its right edge.
        {"media-photo-grid", kRight, kLeft,
         {{38, 82, 288, 178}, {46, 452, 260, 502}, {843, 459, 914, 506}},
         24 * 1000 + 11 * 1000 + 4 * 1000},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.row);
        RowScreen screen(c.row);
        ASSERT_TRUE(screen.Open()) << screen.Error();
        screen.Set().WithGui([&] {
            Core::Root* root = screen.Set().Root();
            ASSERT_TRUE(root);
            root->Update();
            for (int move = 0; move < 4; ++move) {
                const std::string where = "move " + std::to_string(move);
                Move(move % 2 ? c.back : c.there);
                const std::vector<XRect> areas = Recorded(root);
                EXPECT_FALSE(areas.empty()) << where;
                for (const XRect& r : areas)
                    EXPECT_TRUE(Inside(r, c.boxes)) << where << ": an area outside what the move changes:"
                                                    << Text(areas);
                EXPECT_LE(Pixels(areas), c.maxPixels) << where << ":" << Text(areas);
                root->Update();
                const std::vector<uint32_t> moved = ScreenPixels(root);
                root->Invalidate(JqNewRect(0, 0, 960, 540));
                root->Update();
                EXPECT_TRUE(moved == ScreenPixels(root)) << where << ": the areas miss a change";
            }
        });
    }
}

TEST(WholeApplicationFocusMove, TheGuidesDetailsFollowEveryKeyInTheLinesOfAFreshWrap) {
    RowScreen screen("guide-programmes");
    ASSERT_TRUE(screen.Open()) << screen.Error();
    screen.Set().WithGui([&] {
        auto* guide = frame_test::Find<Channels::FullEPGDialog>(qmv::RootForCommands());
        ASSERT_TRUE(guide);
        SkinBin::MultilineText* description = guide->Details()->Description()->TextView();
        // Inside the page both ways, past its end and back past its top, and back and forth.
        const int32_t keys[] = {kDown, kUp,   kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kUp,
                                kUp,   kUp,   kUp,   kUp,   kUp,   kUp,   kUp,   kUp,   kDown, kUp,   kDown};
        int32_t longest = 0;
        for (size_t i = 0; i < std::size(keys); ++i) {
            Move(keys[i]);
            auto* row = JqCast<ListForm::EPGProgramListItem>(guide->ProgramList()->OnGetFocus());
            ASSERT_TRUE(row) << "key " << i;
            char title[128] = {};
            JqStringToAnsi(row->OnGetText(), title, sizeof title, '?');
            SCOPED_TRACE("key " + std::to_string(i) + ": " + title);
            EXPECT_EQ(JqCompString(guide->Details()->OnGetTitle(), row->OnGetText()), 0);
            EXPECT_EQ(JqCompString(description->OnGetString(), row->Description), 0);
            const XString fresh = description->OnGetFont()->WrapMultilineText(
                description->OnGetString(), 0, JqGetRectW(description->OnGetBounds()), 65535);
            EXPECT_EQ(runtime_test::Text(description->DisplayString()), runtime_test::Text(fresh));
            longest = std::max(longest, description->LineCount());
        }
        EXPECT_GT(longest, 1) << "a description of several lines";
    });
}

TEST(WholeApplicationFocusMove, TheGuidesMarksRefreshDrawsOnlyAChange) {
    RowScreen screen("guide-programmes");
    ASSERT_TRUE(screen.Open()) << screen.Error();
    screen.Set().WithGui([&] {
        Core::Root* root = screen.Set().Root();
        auto* guide = frame_test::Find<Channels::FullEPGDialog>(qmv::RootForCommands());
        ASSERT_TRUE(root && guide);
        Channels::EPGInfoForm* details = guide->Details();
        const Channels::ServiceMarks& marks = details->Marks();
        ASSERT_TRUE(marks.definition->OnGetVisible() && marks.lines->OnGetVisible());
        root->Update();
        details->UpdateBanner();
        EXPECT_EQ(root->AreaCount(), 0) << "the same marks:" << Text(Recorded(root));

        // Stereo sound: the audio mark appears, and only its box is drawn.
        HGL_CURRENT_AUDIO_SERVICE_INFO audio{};
        audio.word72 = 2;
        sim::hgl::SetCurrentAudioServiceInfo(0, audio);
        details->UpdateBanner();
        EXPECT_TRUE(marks.audio->OnGetVisible());
        const XRect mark = marks.audio->GetExtent();
        const std::vector<XRect> areas = Recorded(root);
        ASSERT_EQ(areas.size(), 1u) << Text(areas);
        EXPECT_EQ(JqGetRectW(areas[0]), JqGetRectW(mark)) << Text(areas);
        EXPECT_EQ(JqGetRectH(areas[0]), JqGetRectH(mark)) << Text(areas);
        root->Update();
        const std::vector<uint32_t> refreshed = ScreenPixels(root);
        root->Invalidate(JqNewRect(0, 0, 960, 540));
        root->Update();
        EXPECT_TRUE(refreshed == ScreenPixels(root)) << "the mark's area misses a change";
    });
}

// A settings page longer than its eight shown rows scrolls a row at a time to keep the focus
// shown, and back to its top or bottom when the focus wraps; reopened on a row past the first
// eight, it shows that row last and scrolls from there. A move that scrolls redraws the rows
// and the arrows; a move between two shown rows redraws those two rows and the help bar, however
// far the list has scrolled.
TEST(WholeApplicationFocusMove, AScrolledSettingsPageRedrawsWhatScrolledOrTheTwoRows) {
    RowScreen screen("settings-picture");
    ASSERT_TRUE(screen.Open()) << screen.Error();
    screen.Set().WithGui([&] {
        Core::Root* root = screen.Set().Root();
        ASSERT_TRUE(root);
        // The 1-based numbers of the first shown row and of the focused one.
        const auto shown = [&] {
            auto* page = frame_test::Find<MenuSystem::PictureMenu>(qmv::RootForCommands());
            int32_t first = 0, focused = 0, n = 0;
            for (Core::View* v = page ? page->FirstChild() : nullptr; v; v = v->NextSibling()) {
                auto* row = JqCast<Forms::Ctrl>(v);
                if (!row || page->IsExcluded(v))
                    continue;
                ++n;
                if (!first && row->OnGetVisible())
                    first = n;
                if (row == page->OnGetFocus())
                    focused = n;
            }
            return std::pair{first, focused};
        };
        // The shown rows, the rows with the arrows in the page's right margin, the help bar.
        const XRect rows{178, 40, 668, 247}, scrolled{178, 40, 686, 258}, help{391, 503, 568, 540};
        struct Step {
            int32_t key;
            std::pair<int32_t, int32_t> shown;
            bool scrolls;
        };
        int move = 0;
        const auto step = [&](const Step& s) {
            const std::string where = "move " + std::to_string(move++);
            Move(s.key);
            EXPECT_EQ(shown(), s.shown) << where;
            const std::vector<XRect> areas = Recorded(root);
            EXPECT_FALSE(areas.empty()) << where;
            const std::vector<XRect> boxes{s.scrolls ? scrolled : rows, help};
            for (const XRect& r : areas)
                EXPECT_TRUE(Inside(r, boxes)) << where << ": an area outside what the move changes:" << Text(areas);
            EXPECT_LE(Pixels(areas), (s.scrolls ? 102 * 1000 : 25 * 1000) + 7 * 1000) << where << ":" << Text(areas);
            root->Update();
            const std::vector<uint32_t> moved = ScreenPixels(root);
            root->Invalidate(JqNewRect(0, 0, 960, 540));
            root->Update();
            EXPECT_TRUE(moved == ScreenPixels(root)) << where << ": the areas miss a change";
        };
        root->Update();
        for (int i = 0; i < 7; ++i) {
            Move(kDown);
            root->Update();
        }
        ASSERT_EQ(shown(), std::pair(1, 8));
        for (const Step& s : {Step{kDown, {2, 9}, true}, Step{kUp, {2, 8}, false}, Step{kDown, {2, 9}, false},
                              Step{kDown, {3, 10}, true}, Step{kDown, {4, 11}, true}, Step{kUp, {4, 10}, false},
                              Step{kDown, {4, 11}, false}, Step{kDown, {1, 1}, true}, Step{kUp, {4, 11}, true},
                              Step{kUp, {4, 10}, false}, Step{kUp, {4, 9}, false}})
            step(s);
        // Into the advanced settings (row 9) and back: a new page on the remembered row.
        Move(kOk);
        Move(kBack);
        ASSERT_EQ(shown(), std::pair(2, 9));
        root->Update();
        for (int32_t row = 8; row >= 2; --row)
            step({kUp, {2, row}, false});
        step({kUp, {1, 1}, true});
    });
}

} // namespace
