// The two-step rating editor over a downloaded region: dimension and level rows, toggling in
// the block array (graduated and plain scales), and the write to the middleware when the
// level screen is confirmed or left, refused under the OSD lock.
#include "app/ListForm/RatingLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Storage/PersistentData.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;

// Checks reads the check boxes on screen and Stored reads the simulated middleware, so comparing
// the two shows whether a toggle was only displayed or also written.
class RatingListsTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        MainApp::ThePersistentData()->Initialize(JqNewStringAnsi(dir_.file("ratings.dat").c_str()));
    }
    // Region 5: a graduated age scale of four levels, a plain content scale of two whose second
    // level has no name, and a dimension without a name.
    void Download() {
        sim::hgl::RatingRegion region;
        region.name = "Test";
        // The number after each name is 1 for the graduated scale and 0 for a plain one; each
        // level then pairs its short caption with its long help text.
        region.dimensions = {
            {"Age", 1, {{"G", "General"}, {"PG", "Guidance"}, {"14", "Teens"}, {"18", "Adults"}}, {}},
            {"Content", 0, {{"V", "Violence"}, {"", ""}}, {}},
            {"", 0, {{"X", "X"}}, {}},
        };
        sim::hgl::SetRatingRegionTable(5, region);
        // The number stored here has to match the table slot filled above, and Stored queries the
        // same region 5.
        MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("RRTRegion"), 5);
    }
    // Dimension is set inside the callback handed to OpenPrepared, not on the list it returns, so
    // the rows are built for the wanted dimension.
    ListForm::RDXRRTLevelList* Levels(int32_t dimension) {
        return OpenPrepared<ListForm::RDXRRTLevelList>(
            [&](ListForm::RDXRRTLevelList* list) { list->Dimension = dimension; });
    }
    // The cast is unchecked: l must hold RDXRRTLevelItem rows and i must be a valid index.
    static ListForm::RDXRRTLevelItem* Row(ListForm::ListClass* l, size_t i) {
        return static_cast<ListForm::RDXRRTLevelItem*>(l->Items()[i]);
    }
    // The captions of the enabled level rows (check boxes, not list items), in order.
    static std::vector<std::string> Captions(ListForm::ListClass* l) {
        // Controls of another type give a null cast and are skipped, as are disabled rows, so a
        // list with eight row controls but two levels yields two captions.
        std::vector<std::string> out;
        for (Forms::Ctrl* c : l->Items())
            if (auto* b = JqCast<::Button::CheckBox>(c); b && b->OnGetEnabled())
                out.push_back(Ascii(b->OnGetText()));
        return out;
    }
    // One character for each row the list counts, 'x' when checked. Rows beyond the scale's levels
    // count too, which is why grid tests cut the result to the first four.
    static std::string Checks(ListForm::ListClass* l) {
        std::string s;
        for (int32_t i = 0; i < l->OnGetItemNum(); ++i)
            s += static_cast<::Button::CheckBox*>(l->Items()[size_t(i)])->OnGetIsChecked() ? 'x' : '.';
        return s;
    }
    static std::string Stored(int32_t dimension, int32_t levels) {
        std::string s;
        for (int32_t i = 0; i < levels; ++i)
            s += sim::hgl::RatingLevelBlocked(5, dimension, i) ? 'x' : '.';
        return s;
    }
    // OK on level row i (the check box toggles, then the list hears of it).
    void Toggle(ListForm::ListClass* l, int32_t i) {
        // The key press goes to the focused control, so the row must take the focus first.
        l->OnSetFocus(l->Items()[size_t(i)]);
        Press(Core::KeyCode::Ok);
        Settle();
    }
};

TEST_F(RatingListsTest, WithoutARegionBothListsAreEmpty) {
    auto* dims = Open<ListForm::RDXRRTDimensionList>();
    EXPECT_EQ(dims->OnGetItemNum(), 0);
    EXPECT_EQ(JqGetRectH(dims->OnGetBounds()), 0);
    auto* levels = Levels(0);
    EXPECT_EQ(levels->OnGetItemNum(), 0);
    // With no region there is nothing to write, and that counts as success.
    EXPECT_TRUE(levels->ApplyRRT());
}

TEST_F(RatingListsTest, RowsShowTheRegionWithStandInNames) {
    Download();
    auto* dims = Open<ListForm::RDXRRTDimensionList>();
    EXPECT_EQ(Shown(dims), (std::vector<std::string>{"Age", "Content", "Dim 2"}));
    // A full list is eight rows of 28 without gaps, 224 high; three dimensions leave 224 - 140 =
    // 84.
    EXPECT_EQ(JqGetRectH(dims->OnGetBounds()), 224 - 5 * (0 + 28)) << "five missing rows";
    auto* content = Levels(1);
    EXPECT_EQ(Captions(content), (std::vector<std::string>{"V", "None"}));
    EXPECT_EQ(Ascii(Row(content, 0)->OnGetLevelHelp()), "Violence");
    // Six rows of 32 with five gaps of 6 make 222; two levels leave 222 - 152 = 70, which is two
    // rows and one gap.
    EXPECT_EQ(JqGetRectH(content->OnGetBounds()), 222 - 4 * (6 + 32));
}

TEST_F(RatingListsTest, TogglingFollowsTheScaleAndIsWrittenAtOnce) {
    Download();
    Open<ListForm::RDXRRTDimensionList>();
    auto* age = Levels(0);
    sim::ClearCalls();
    Toggle(age, 1);
    EXPECT_EQ(Checks(age), ".xxx") << "blocking a graduated level blocks the stricter ones";
    EXPECT_EQ(Stored(0, 4), ".xxx") << "each toggle reaches the middleware";
    // Level 2 is blocked at this point, so this toggle frees levels 0 to 2 and turns ".xxx" into
    // "...x".
    Toggle(age, 2);
    EXPECT_EQ(Checks(age), "...x") << "unblocking frees the milder ones";
    EXPECT_EQ(Stored(0, 4), "...x");

    auto* content = Levels(1);
    Toggle(content, 1);
    EXPECT_EQ(Checks(content), ".x") << "a plain scale changes the one level";

    // Leaving the screen writes again; the age scale edited earlier must survive that write
    // alongside the content scale.
    Press(Core::KeyCode::Exit);
    EXPECT_EQ(Stored(0, 4), "...x");
    EXPECT_EQ(Stored(1, 2), ".x");
}

TEST_F(RatingListsTest, TheOsdLockRefusesTheWritesKeepingTheRows) {
    Download();
    Open<ListForm::RDXRRTDimensionList>();
    auto* age = Levels(0);
    w_->SetOSDLock(true);
    Toggle(age, 3);
    EXPECT_FALSE(age->ApplyRRT());
    Press(Core::KeyCode::Exit);
    EXPECT_EQ(Stored(0, 4), "....") << "refused";
    Settle();
    EXPECT_EQ(Checks(age), "...x") << "the viewer's choice stays on screen";
    w_->SetOSDLock(false);
    // The refused choice was kept, so applying again after the unlock writes it without another
    // toggle.
    EXPECT_TRUE(age->ApplyRRT());
    EXPECT_EQ(Stored(0, 4), "...x");

    // Reopening loads what the middleware holds.
    Open<ListForm::RDXRRTDimensionList>();
    EXPECT_EQ(Checks(Levels(0)), "...x");
}

TEST_F(RatingListsTest, DimensionListFocusesTheDimensionLastEdited) {
    Download();
    auto* dims = JqNew<ListForm::RDXRRTDimensionList>();
    // FocusDimension must be set before Initialize, so the list is put together by hand here.
    // Index 2 is the unnamed dimension, shown as "Dim 2".
    dims->FocusDimension = 2;
    form->Add(dims, 0);
    form->OnSetFocus(dims);
    dims->Initialize(nullptr);
    Settle();
    EXPECT_EQ(Focused(dims), "Dim 2");
}

TEST_F(RatingListsTest, ARowFromAnOlderLoadChangesNothing) {
    Download();
    Open<ListForm::RDXRRTDimensionList>();
    auto* content = Levels(1);
    // The region is replaced by one whose content scale has a single level.
    sim::hgl::RatingRegion smaller;
    smaller.dimensions = {{"Age", 1, {{"G", "G"}}, {}}, {"Content", 0, {{"V", "V"}}, {}}};
    sim::hgl::SetRatingRegionTable(5, smaller);
    // The row for level 1 is still on screen, but the new content scale ends at level 0. The box
    // is checked directly and SetRatingBlock called by hand, and the array cell must stay 0.
    Row(content, 1)->OnSetIsChecked(true);
    content->OnSetFocus(content->Items()[1]);
    content->SetRatingBlock(content->Items()[1]);
    EXPECT_EQ(ListForm::RatingRecord()->GetRRTArray(1, 1), 0);
}

TEST_F(RatingListsTest, GridFitsTheRegionAndShowsEachColumnsLevels) {
    Download();
    auto* grid = Open<ListForm::RRTDimensionList>();
    ASSERT_EQ(grid->OnGetItemNum(), 3);
    const XRect b = grid->OnGetBounds();
    // Five columns fill 634; three dimensions leave 634 - 252 = 382.
    EXPECT_EQ(JqGetRectW(b), 634 - 2 * 126) << "two missing columns";
    // The longest scale sets the height: Age has four of the eight possible levels, so 280 - 128 =
    // 152.
    EXPECT_EQ(JqGetRectH(b), 280 - 4 * 32) << "at most four levels";
    EXPECT_TRUE(grid->OnGetVisible());
    auto* age = static_cast<ListForm::RRTDimensionItem*>(grid->Items()[0]);
    auto* content = static_cast<ListForm::RRTDimensionItem*>(grid->Items()[1]);
    EXPECT_EQ(Ascii(age->OnGetText()), "Age");
    EXPECT_EQ(Captions(age->Levels()), (std::vector<std::string>{"G", "PG", "14", "18"}));
    EXPECT_EQ(Captions(content->Levels()), (std::vector<std::string>{"V", "None"}));
    EXPECT_EQ(content->Levels()->OnGetItemNum(), 8) << "rows past the levels exist, hidden";

    // Down walks the levels; on the last one it is left to the screen, Up on the first stays.
    auto* levels = content->Levels();
    grid->OnSetFocus(content);
    auto* down = JqNew<Core::KeyEvent>();
    down->Code = Core::KeyCode::Down;
    down->Down = true;
    ASSERT_EQ(FocusIndex(levels), 0);
    // The event is handed over directly to see the result: the list returns itself when it used
    // the key and null when it leaves the key to others.
    EXPECT_EQ(levels->HandleEvent(down), levels);
    EXPECT_EQ(FocusIndex(levels), 1);
    EXPECT_EQ(levels->HandleEvent(down), nullptr);
    EXPECT_EQ(FocusIndex(levels), 1);
    EXPECT_EQ(Ascii(grid->GetButtonHelp()), "") << "the focused level has no long text";
    content->Levels()->OnSetFocus(content->Levels()->Items()[0]);
    EXPECT_EQ(Ascii(grid->GetButtonHelp()), "Violence");
}

TEST_F(RatingListsTest, GridWithoutARegionIsHidden) {
    auto* grid = Open<ListForm::RRTDimensionList>();
    EXPECT_EQ(grid->OnGetItemNum(), 0);
    EXPECT_FALSE(grid->OnGetVisible());
}

TEST_F(RatingListsTest, GridTogglesInTheArrayAndWritesOnApplyUnlessLocked) {
    Download();
    auto* grid = Open<ListForm::RRTDimensionList>();
    auto* age = static_cast<ListForm::RRTDimensionItem*>(grid->Items()[0])->Levels();
    // Clears the calls logged while opening, so the count below covers the toggle alone.
    sim::ClearCalls();
    Toggle(age, 2);
    EXPECT_EQ(Checks(age).substr(0, 4), "..xx");
    // Unlike the level list, the grid holds toggles in the array until ApplyRRT.
    EXPECT_EQ(Calls("HGL_SetRatingLevel"), 0);
    w_->SetOSDLock(true);
    EXPECT_FALSE(grid->ApplyRRT());
    EXPECT_EQ(Stored(0, 4), "....");
    EXPECT_EQ(Checks(age).substr(0, 4), "..xx");
    w_->SetOSDLock(false);
    EXPECT_TRUE(grid->ApplyRRT());
    EXPECT_EQ(Stored(0, 4), "..xx");
}

} // namespace
