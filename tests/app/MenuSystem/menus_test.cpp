// The menu controller, the root menu carousel, the root-tree pages and their option pop-up, the
// PIN pages, the settings page base and its rows, on the binding stand-in, pass by pass on the
// manual clock.
#include "app/MenuSystem/Targets.h"
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/RowSplit.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Storage/PersistentData.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/Structures.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MenuSystem/menus_fixture.h"

#include <string>

namespace binding_test {
namespace {

using namespace MenuSystem;

// The literal is above the int32_t maximum, so it is unsigned; the cast turns it into the negative
// int32_t with the same bits before it goes into the brace-initialised row tables.
constexpr int32_t kOnOff = int32_t(0x8300000E); // two choices, Off and On
constexpr int32_t kSleep = int32_t(0x83000003); // minutes 0 to 720

// A settings page of three rows for the base's tests: a plain row, a value row and a time row.
constexpr SettingsRow kRows[] = {
    {nullptr, &SubMenuItem::JqClass, &ReraPictureMenu::JqClass, 0},
    {nullptr, &SubMenuItemValueSelect::JqClass, nullptr, kOnOff},
    {nullptr, &TimerSetItem::JqClass, nullptr, kSleep},
};

// ThirdMenu does the work here; the class adds a window id and a table. The tests find an open
// page by that id, and its focused row is remembered under menu level 3. The base works on the
// static kRows, so each page opened from this class has the same rows in the same order, and
// Nth(page, 0..2) can address them.
class TestSettingsPage : public ThirdMenu {
    JQ_CLASS(TestSettingsPage, ThirdMenu)
public:
    TestSettingsPage(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
        // 0x1000159 is the id that FindForm looks for in the shortcut dialog test below, so the
        // two must change together. The last argument is the row count and has to match kRows; the
        // expected page height depends on it too.
        Build({0x1000159, 3, nullptr, nullptr}, kRows, 3);
    }
};

} // namespace
} // namespace binding_test

using TestSettingsPage_t = binding_test::TestSettingsPage;
// The macro is used at global scope, so the alias gives it a name without "::" for a class that
// sits in an unnamed namespace. That works because the table stands in the same source file as the
// class.
JQ_CLASS_TABLE(TestSettingsPage_t, "binding_test::TestSettingsPage")

namespace binding_test {
namespace {

// ---------------------------------------------------------------------------------------------
// Controller

TEST_F(MenusTest, MenuKeyOpensTheRootMenuAndTogglesItOff) {
    // Press returns the object that took the key, so null means the key was left for someone else.
    // With no menu open, 2 and 45 must come back null; further down, the same 45 is taken because
    // a root menu is there to close.
    EXPECT_EQ(Press(2), nullptr) << "the exit keys pass on without a menu";
    EXPECT_EQ(Press(45), nullptr);
    ReraMainMenu* root = OpenRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_->OnGetFocus(), root);
    EXPECT_EQ(root->OnGetBounds(), JqNewRect(0, 0, 710, 540));
    ASSERT_NE(root->SecondaryMenu, nullptr) << "the first item's page opens beside the column";
    EXPECT_TRUE(JqCast<ReraPictureMenu>(root->SecondaryMenu));
    // The column takes x 0 to 160 and the page starts right after it, inside the root's 710 wide
    // bounds.
    EXPECT_EQ(root->SecondaryMenu->OnGetBounds().X1, 160);
    // Key 3 is a toggle: with the root open it closes it. A test that wants a fresh root therefore
    // has to close the old one before it calls OpenRoot.
    EXPECT_NE(Press(3), nullptr);
    EXPECT_EQ(Root(), nullptr);
    EXPECT_FALSE(m_->MenusOpen());
    EXPECT_NE(OpenRoot(), nullptr);
    EXPECT_NE(Press(45), nullptr);
    EXPECT_EQ(Root(), nullptr);
}

// A bare form with the player's window id and layer is enough to stand for the player: it goes
// into the widget manager's list without being opened. The menu key must come back untaken while
// it is listed, and must work again once it is removed, which shows that the refusal leaves
// nothing behind.
TEST_F(MenusTest, MenuKeyIsRefusedOverTheMediaPlayer) {
    auto* player = Lock(JqNew<Primitives::KeyRoutingForm>());
    player->OnSetWinID(0x12000034);
    player->OnSetLayer(0x20);
    MainApp::TheWidgetManager()->InsertForm(player);
    EXPECT_EQ(Press(3), nullptr);
    EXPECT_EQ(Root(), nullptr);
    MainApp::TheWidgetManager()->DeleteForm(player);
    EXPECT_NE(OpenRoot(), nullptr);
}

TEST_F(MenusTest, LevelIndexesAndTeardown) {
    // Levels 0 and 10 keep nothing: the writes of 7 are dropped and a read gives 1, the first row,
    // so a bad level cannot place the focus on a row that does not exist.
    m_->SetMenuIndex(0, 7);
    m_->SetMenuIndex(10, 7);
    EXPECT_EQ(m_->GetMenuIndex(0), 1);
    EXPECT_EQ(m_->GetMenuIndex(10), 1);
    ReraMainMenu* root = OpenRoot();
    ASSERT_NE(root, nullptr);
    // Two moves down take the column from item 1 to item 3. Level 4 and the colour filter are then
    // set to odd values, so that the teardown has something visible to reset.
    Move(5);
    Move(5);
    m_->SetMenuIndex(4, 5);
    MainApp::TheWrapper()->SetRGBFilter(0x110011);
    EXPECT_NE(Press(41), nullptr) << "Exit on the root tears every menu down";
    EXPECT_EQ(Root(), nullptr);
    // The root level keeps its item while the deeper level 4 falls back to 1.
    EXPECT_EQ(m_->GetMenuIndex(1), 3);
    EXPECT_EQ(m_->GetMenuIndex(4), 1);
    // The store holds the item 0-based while the controller counts from 1, so item 3 is stored as
    // 2.
    EXPECT_EQ(Stored(MenuSystem::MenuSystem::kMainMenuIndexKey), 2);
    EXPECT_EQ(MainApp::TheWrapper()->GetRGBFilter(), 0x111111);
    EXPECT_EQ(OpenRoot()->OnGetCurrentItemIndex(), 3) << "reopens on the same item";
}

// The column has seven items, so a stored 0-based index is good from 0 to 6. One value above and
// one below that range must both open the root on item 1 with the focus in place, instead of
// pointing at no control.
TEST_F(MenusTest, StoredIndexOutsideTheColumnStartsAtTheFirstItem) {
    for (int32_t stored : {40, -5}) {
        MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi(MenuSystem::MenuSystem::kMainMenuIndexKey),
                                                 stored);
        // The controller takes the stored index in when it is initialised, so writing the store
        // alone would not reach it. Closing and initialising again with the same host as owner
        // plays a restart.
        m_->Close();
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host_;
        m_->Initialize(p);
        ReraMainMenu* root = OpenRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->OnGetCurrentItemIndex(), 1) << stored;
        EXPECT_EQ(m_->OnGetFocus(), root);
        // Closes the root again; otherwise OpenRoot in the next round would toggle it off and
        // return null.
        Press(3);
    }
}

// The state names a form of the other controller but is given to the menu controller, which must
// pass it on and return the form opened there. The same form has to be in the state's
// FormInstance. A null state, or one whose class is no form, gives null.
TEST_F(MenusTest, StateOfAnotherSubsystemIsHandedOverOnce) {
    auto* s = SubSystem::NewState(&NonMenuSystem::ExternalInputDialog::JqClass);
    Primitives::KeyRoutingForm* f = m_->ChangeState(s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(s->FormInstance, f);
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0x2000006), f) << "opened by its own subsystem";
    EXPECT_EQ(m_->ChangeState(nullptr), nullptr);
    EXPECT_EQ(m_->ChangeState(SubSystem::NewState(&Structures::RefInt::JqClass)), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Root menu

TEST_F(MenusTest, CarouselTurnsAndWrapsBothWays) {
    ReraMainMenu* root = OpenRoot();
    ASSERT_NE(root, nullptr);
    const XClass* pages[] = {&ReraPictureMenu::JqClass,  &ReraAudioMenu::JqClass, &ReraChannelsMenu::JqClass,
                             &ReraSettingsMenu::JqClass, &ChangePinMenu::JqClass, &ReraMediaMenu::JqClass,
                             &ReraRecordMenu::JqClass};
    for (int32_t step = 1; step <= 7; ++step) {
        Move(5);
        // The expected item after each step, counted from 1: step 1 gives 2, step 6 gives 7, and
        // step 7 gives 7 % 7 + 1 = 1, the wrap. ControlAt and pages count from 0, hence the index
        // - 1 below.
        const int32_t index = step % 7 + 1;
        EXPECT_EQ(root->OnGetCurrentItemIndex(), index);
        EXPECT_EQ(root->OnGetFocus(), root->ControlAt(index - 1));
        EXPECT_FALSE(root->OnGetAnimating());
        // The page of the focused item is open beside the column.
        const bool pageOpen = MainApp::TheWidgetManager()->FindForm(0) || root->SecondaryMenu;
        EXPECT_TRUE(pageOpen);
        if (root->SecondaryMenu) {
            EXPECT_EQ(root->SecondaryMenu->JqGetClass(), pages[index - 1]);
        }
        // The current item sits in slot 1 (y 100), the one before it in slot 0.
        EXPECT_EQ(root->ControlAt(index - 1)->OnGetBounds().Y1, 100);
    }
    // The seven steps ended on item 1 again, so this one Up crosses the upper end.
    Move(4);
    EXPECT_EQ(root->OnGetCurrentItemIndex(), 7) << "Up on the first item wraps to the last";
}

TEST_F(MenusTest, KeysDuringAMoveAreSwallowed) {
    ReraMainMenu* root = OpenRoot();
    // Press runs the signals but does not move the clock, so the move has begun and stays
    // unfinished until Frames. Move would have run it to its end and left nothing to test.
    Press(5);
    ASSERT_TRUE(root->OnGetAnimating());
    EXPECT_TRUE(MainApp::TheWrapper()->IsAnimating()) << "the loop polls fast meanwhile";
    EXPECT_EQ(root->SecondaryMenu, nullptr) << "the page closes while the column moves";
    // The root returns itself for both keys, so they count as taken and go no further. Neither is
    // kept for later: after the 500 ms of Frames the index has gone from 1 to 2, not to 3.
    EXPECT_EQ(Press(5), root);
    EXPECT_EQ(Press(4), root);
    Frames();
    EXPECT_EQ(root->OnGetCurrentItemIndex(), 2) << "one move, no second one queued";
}

// Without a PIN the Locks item leads to the page that sets one, with launch value 1; with a PIN it
// leads to the page that asks for it, with launch value 2. These are the values the PIN page tests
// open the same pages with.
TEST_F(MenusTest, LocksTargetFollowsThePin) {
    ReraMainMenu* root = OpenRoot();
    EXPECT_EQ(root->LocksItem()->OnGetNextState(), &ChangePinMenu::JqClass);
    EXPECT_EQ(root->LocksItem()->OnGetOptionType(), 1);
    Press(3);
    ASSERT_TRUE(
        PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("1357")));
    // The menus read through the application's wrapper, and this fixture's set-up does not give it
    // the settings store. It has to be handed over before the root is opened again.
    MainApp::TheWrapper()->OnSetPersistentData(MainApp::ThePersistentData());
    root = OpenRoot();
    EXPECT_EQ(root->LocksItem()->OnGetNextState(), &EnterPinMenu::JqClass);
    EXPECT_EQ(root->LocksItem()->OnGetOptionType(), 2);
}

// ---------------------------------------------------------------------------------------------
// Root-tree pages

TEST_F(MenusTest, OkEntersThePageAndLeftOrBackGivesTheColumnTheFocus) {
    ReraMainMenu* root = OpenRoot();
    ReraSubMenu* page = root->SecondaryMenu;
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsFocused()) << "a preview without the focus";
    // OK moves the focus from the column to the page that is already open; the loop then checks
    // that leaving changes the focus but keeps the same page object.
    Press(1);
    EXPECT_EQ(m_->OnGetFocus(), page);
    for (int32_t back : {6, 41}) {
        EXPECT_EQ(Press(back), page);
        EXPECT_EQ(m_->OnGetFocus(), root) << back;
        EXPECT_EQ(root->SecondaryMenu, page) << "the page stays open beside the column";
        Press(7); // Right enters as OK does
        EXPECT_EQ(m_->OnGetFocus(), page);
    }
    EXPECT_EQ(Press(5), page) << "a one-row page takes Up and Down without moving";
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1);
}

// The first row has a value and so a pop-up, the second is a link without one. Moving the focus
// between them must open and close the pop-up, and a choice in the pop-up must reach the stored
// option and the row's text at once.
TEST_F(MenusTest, PageRowsLoadTheirOptionsAndThePopUpFollowsTheValueRow) {
    constexpr RootRow rows[] = {
        {nullptr, &ReraOptionMenu::JqClass, kOnOff, RowFlags::Value},
        {nullptr, &ReraRecordMenu::JqClass, 0, RowFlags::Link},
    };
    auto* page = Lock(JqNew<ReraSubMenu>());
    page->AddRows(rows, 2);
    auto* s = SubSystem::NewState(&ReraSubMenu::JqClass);
    // Setting FormInstance makes ChangeState open this prepared page, with the rows just added,
    // and return that same object.
    s->FormInstance = page;
    s->PrevClass = &ReraMainMenu::JqClass;
    ASSERT_EQ(m_->ChangeState(s), page);
    m_->OnSetFocus(page); // the value row takes the focus with its page
    EXPECT_EQ(page->OptionMenu, nullptr) << "the pop-up opens one pass later";
    // The focus change only queued the pop-up. This call runs the first pass, and Pass then drains
    // whatever that pass has queued in turn.
    JqProcessSignals();
    Pass();
    ReraOptionMenu* pop = page->OptionMenu;
    ASSERT_NE(pop, nullptr);
    // The pop-up starts at x 710, where the root's bounds end. Its height is 15 plus 40 for each
    // value: 15 + 2 x 40 = 95, and 15 alone for the empty option tested below.
    EXPECT_EQ(pop->OnGetBounds(), JqNewRect(710, 95, 950, 190)) << "two values: 240 x 95 at its place";
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(kOnOff);
    ASSERT_NE(option, nullptr);
    const int32_t stored = JqOnGetInt32(option->OnGetRefValue());
    const bool wasOn = Text(page->Row(0)->OnGetValueString()) == "On";
    // Items count from 1, so Off is 1 and On is 2. The test reads the state first instead of
    // assuming it; with two values, Down and Up each land on the other one whichever it starts
    // from.
    EXPECT_EQ(pop->OnGetCurrentItemIndex(), wasOn ? 2 : 1) << "the current value is selected";
    Press(1);
    EXPECT_EQ(m_->OnGetFocus(), pop) << "OK on the value row enters the pop-up";
    Press(5);
    EXPECT_EQ(pop->OnGetCurrentItemIndex(), wasOn ? 1 : 2) << "Down, wrapping after the last";
    EXPECT_EQ(Text(page->Row(0)->OnGetValueString()), wasOn ? "Off" : "On")
        << "written at once; the page reloads";
    EXPECT_NE(JqOnGetInt32(option->OnGetRefValue()), stored);
    Press(4);
    EXPECT_EQ(pop->OnGetCurrentItemIndex(), wasOn ? 2 : 1) << "Up, wrapping before the first";
    Press(6);
    EXPECT_EQ(m_->OnGetFocus(), page) << "Left hands the focus back, the pop-up stays";
    EXPECT_EQ(page->OptionMenu, pop);
    Press(5);
    Frames();
    EXPECT_EQ(page->OptionMenu, nullptr) << "a link row closes the pop-up";
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 2);
}

// The page closes after the pop-up was queued but before the queue runs. The queued call must
// notice that its page is gone; otherwise a pop-up would open with no page to own it or close it.
TEST_F(MenusTest, QueuedPopUpOfAClosedPageOpensNothing) {
    constexpr RootRow rows[] = {{nullptr, &ReraOptionMenu::JqClass, kOnOff, RowFlags::Value}};
    auto* page = Lock(JqNew<ReraSubMenu>());
    page->AddRows(rows, 1);
    auto* s = SubSystem::NewState(&ReraSubMenu::JqClass);
    s->FormInstance = page;
    m_->ChangeState(s);
    page->Close();
    JqProcessSignals();
    Pass();
    EXPECT_EQ(page->OptionMenu, nullptr);
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0), nullptr);
}

// An option id with no values must still give a form, with no items and the bare height of 15,
// rather than null.
TEST_F(MenusTest, EmptyOptionGivesAnEmptyPopUp) {
    auto* pop = Open<ReraOptionMenu>(0x7F00FFFF);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->OnGetItemNum(), 0);
    EXPECT_EQ(JqGetRectW(pop->OnGetBounds()), 240);
    EXPECT_EQ(JqGetRectH(pop->OnGetBounds()), 15);
}

// ---------------------------------------------------------------------------------------------
// PIN pages

TEST_F(MenusTest, NewPinIsStoredAsADigestAndLeadsToTheLocksPage) {
    auto* page = Open<ChangePinMenu>(1);
    ASSERT_NE(page, nullptr);
    // Launch value 1 gives level 2, while the test below opens the same page with 3 and gets level
    // 3. The level decides where Back leads.
    EXPECT_EQ(page->MenuLevel, 2);
    EXPECT_EQ(page->OnGetNextState(), &ReraLocksMenu::JqClass);
    // The digits go to the page, which passes them to its focused field. The fourth digit
    // completes a field and moves on by itself, so the second string is the confirmation and no OK
    // key is needed.
    Type(page, "0000");
    Type(page, "0000");
    EXPECT_EQ(Text(page->Message()->OnGetString()), "Please enter a PIN other than \"0000\".");
    // The refused entry must leave nothing in the store, or the Locks item would ask for a PIN
    // that nobody has set.
    EXPECT_FALSE(PinCode::IsSet(MainApp::ThePersistentData(), PinCode::kParentalPinKey));
    Type(page, "1234");
    Type(page, "1243");
    EXPECT_EQ(Text(page->Message()->OnGetString()), "Incorrect PIN code, please try again!");
    EXPECT_EQ(page->OnGetFocus(), page->FirstField()) << "restarts at the first field";
    Type(page, "2468");
    Type(page, "2468");
    const std::string stored = Text(MainApp::ThePersistentData()->GetString(JqNewStringAnsi("Password")));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(stored.rfind("sha256$", 0), 0u) << "never the digits themselves";
    EXPECT_TRUE(
        PinCode::Check(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("2468")));
    // A closed form has no owner group, which is how these tests tell a closed page from one that
    // is still open.
    EXPECT_EQ(page->OwnerGroup(), nullptr);
    auto* locks = JqCast<ReraLocksMenu>(m_->OnGetFocus());
    ASSERT_NE(locks, nullptr);
}

// A wrong PIN must empty the field and keep the page open, so that the next four digits count as a
// new attempt. The right one closes the page and leads on.
TEST_F(MenusTest, WrongPinStaysAndLeftOnAnEmptyFieldStepsBack) {
    ASSERT_TRUE(
        PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("1357")));
    auto* page = Open<EnterPinMenu>(2);
    ASSERT_NE(page, nullptr);
    Type(page, "1111");
    EXPECT_EQ(Text(page->Message()->OnGetString()), "Incorrect PIN code, please try again!");
    EXPECT_EQ(page->Field()->DigitCount(), 0);
    EXPECT_NE(page->OwnerGroup(), nullptr);
    EXPECT_EQ(page->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(5, true)), page) << "Down does nothing";
    Type(page, "1357");
    EXPECT_EQ(page->OwnerGroup(), nullptr) << "the right PIN opens the Locks page";
    // The level-3 change page returns to the Locks page on Back.
    auto* change = Open<ChangePinMenu>(3);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->MenuLevel, 3);
    EXPECT_NE(Text(change->OnGetLabelstring()).find(" - "), std::string::npos) << "Locks - Change PIN";
    // The event goes straight to the page instead of through Press, so the signals have to be run
    // by hand before the result is read.
    change->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(6, true)); // Left on an empty field
    Pass();
    EXPECT_EQ(change->OwnerGroup(), nullptr);
    EXPECT_TRUE(JqCast<ReraLocksMenu>(m_->OnGetFocus()));
}

// ---------------------------------------------------------------------------------------------
// Settings page base and rows

TEST_F(MenusTest, SettingsPageShrinksWrapsAndStepsBackByLevel) {
    auto* page = Open<TestSettingsPage>(0);
    ASSERT_NE(page, nullptr);
    // Each row missing from a full page takes 26 off the height of 258. With three rows, five are
    // missing, which makes eight a full page.
    EXPECT_EQ(page->OnGetBounds(), JqNewRect(160, 0, 686, 128)) << "258 - 5 x 26";
    EXPECT_EQ(m_->OnGetFocus(), page);
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1);
    Press(4);
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 3) << "Up on the first row wraps to the last";
    Press(5);
    EXPECT_EQ(page->OnGetCurrentItemIndex(), 1);
    // Moves to row 2 so that the level's index differs from 1; without this step the check after
    // Exit would pass even if nothing were reset.
    Press(5);
    EXPECT_EQ(Press(41), page);
    EXPECT_EQ(page->OwnerGroup(), nullptr);
    EXPECT_EQ(m_->GetMenuIndex(3), 1) << "Exit forgets the row";
    // Through a row the row is kept for the return.
    page = Open<TestSettingsPage>(0);
    Press(5);
    Press(4);
    Press(1);
    EXPECT_EQ(page->OwnerGroup(), nullptr) << "the plain row opens its target";
}

// The key that closed an editor goes to the page, after the remembered row took the focus: Down
// moves on, while a key the row would take (Right opens or changes it) does nothing there.
TEST_F(MenusTest, PendingKeyGoesToThePageNotToTheFocusedRow) {
    auto* plain = Open<TestSettingsPage>(0);
    // Read from a page opened without a pending key, as the value that each case below must leave
    // alone.
    const int32_t before = JqCast<SubMenuItemValueSelect>(Nth(plain, 1))->ValueIndex;
    plain->Close();
    struct Case {
        uint16_t key;
        int32_t focused; // 0-based row
    } cases[] = {{7, 1}, {0, 1}, {5, 2}, {4, 0}};
    for (const Case& c : cases) {
        // The remembered row is 2 counted from 1, so position 1, the value row, which would take
        // Right for itself. Down then gives position 2 and Up gives 0, while 7 and 0 leave the
        // focus at 1 and the value as it was.
        m_->SetMenuIndex(3, 2);
        auto* v = JqNew<SkinBin::UserRefInt>();
        v->PendingKey = JqNew<Core::KeyEvent>()->Initialize(c.key, true);
        auto* page =
            JqCast<TestSettingsPage>(m_->ChangeState(SubSystem::NewState(&TestSettingsPage::JqClass, v)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->OnGetFocus(), Nth(page, c.focused)) << "key " << c.key;
        EXPECT_EQ(JqCast<SubMenuItemValueSelect>(Nth(page, 1))->ValueIndex, before) << "key " << c.key;
        page->Close();
    }
}

// Left and Right step through the choices and wrap at both ends; with two choices either key gives
// the other one, for example Right from 1 goes to 2 and wraps to 0. A disabled row still returns
// itself, so the key does not travel on to the page, but its value stays.
TEST_F(MenusTest, SelectRowsStepWithWrapAroundAndDisabledRowsSwallow) {
    auto* page = Open<TestSettingsPage>(0);
    auto* row = JqCast<SubMenuItemValueSelect>(Nth(page, 1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChoiceCount, 2);
    struct Case {
        int32_t from, key, to;
    } cases[] = {{0, 7, 1}, {1, 7, 0}, {0, 6, 1}, {1, 6, 0}};
    for (const Case& c : cases) {
        row->ValueIndex = c.from;
        EXPECT_EQ(row->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(c.key), true)), row);
        EXPECT_EQ(row->ValueIndex, c.to) << c.from << " key " << c.key;
        // The step must have been written through: what the option reads back has to equal the
        // value it holds.
        EXPECT_EQ(JqOnGetInt32(OptionDatabase::FindOption(kOnOff)->OnGetRefValue()),
                  OptionDatabase::FindOption(kOnOff)->Value);
    }
    row->OnSetIsDisabled(true);
    row->ValueIndex = 0;
    EXPECT_EQ(row->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(7, true)), row);
    EXPECT_EQ(row->ValueIndex, 0);
    row->ChoiceCount = 1;
    row->OnSetIsDisabled(false);
    row->ToggleOption(true);
    EXPECT_EQ(row->ValueIndex, 0) << "one choice: nothing to step";
}

// The 721 choices are the minutes 0 to 720. A step goes to the next multiple of ten, not ten
// minutes on: 715 gives 720 going up and 710 going down. Past either end it wraps, 720 to 0 and 0
// to 720.
TEST_F(MenusTest, TimeRowStepsByTenMinutes) {
    auto* page = Open<TestSettingsPage>(0);
    auto* row = JqCast<TimerSetItem>(Nth(page, 2));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChoiceCount, 721);
    struct Case {
        int32_t from;
        bool up;
        int32_t to;
    } cases[] = {{715, true, 720}, {720, true, 0}, {0, false, 720}, {715, false, 710}, {710, false, 700}};
    for (const Case& c : cases) {
        row->ValueIndex = c.from;
        row->ToggleOption(c.up);
        EXPECT_EQ(row->ValueIndex, c.to) << c.from << (c.up ? " up" : " down");
    }
    // The last case left 700 minutes, which is 11 x 60 + 40.
    EXPECT_EQ(Text(row->OnGetValueString()), "11 : 40");
    // OK starts typing; losing the focus drops it.
    m_->OnSetFocus(page);
    // The row must hold the focus before OK, because typing ends when the focus leaves it. The
    // help mask follows the edit state, so it has to change back together with it.
    page->OnSetFocus(row);
    row->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(1, true));
    EXPECT_TRUE(row->OnGetIsTimeEdit());
    EXPECT_EQ(row->OnGetHelpMask(), 0x40202);
    page->OnSetFocus(Nth(page, 0));
    EXPECT_FALSE(row->OnGetIsTimeEdit());
    EXPECT_EQ(row->OnGetHelpMask(), 0x40006);
}

// An arrow shows when there is room to step that way, with one exception: when minimum and maximum
// are equal, as in 10..10, the left arrow stays and the right one goes.
TEST_F(MenusTest, ArrowRowsShowTheirArrowsByBoundsAndStepInPlace) {
    auto* row = Lock(JqNew<AdjustItemArrowSelect>());
    auto* form = Lock(JqNew<Forms::Form>());
    form->Add(row, 0);
    form->UpdateFocus(true);
    form->OnSetFocus(row);
    row->OnSetStep(5);
    struct Case {
        int32_t min, max, value;
        bool left, right;
    } cases[] = {{0, 100, 100, true, false},
                 {0, 100, 0, false, true},
                 {0, 100, 50, true, true},
                 {10, 10, 10, true, false},
                 {0, 100, 120, true, false}};
    for (const Case& c : cases) {
        // The bounds go in before the value because the value is clamped against them: 120 with a
        // maximum of 100 becomes 100, and the key checks after the loop start from there.
        row->OnSetMin(c.min);
        row->OnSetMax(c.max);
        row->OnSetValue(c.value);
        EXPECT_EQ(row->LeftArrowView()->OnGetVisible(), c.left) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(row->RightArrowView()->OnGetVisible(), c.right);
    }
    EXPECT_EQ(row->OnGetValue(), 100) << "clamped";
    row->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(7, true));
    EXPECT_EQ(row->OnGetValue(), 100) << "Right at the top stays";
    row->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(6, true));
    EXPECT_EQ(row->OnGetValue(), 95);
    EXPECT_EQ(Text(row->OnGetValueString()), "95");
}

// The caption needs the split at captionNeeds or further right, the value at valueAllows or
// further left. The preferred split holds when it meets both or fails both; if it fails one side,
// it moves towards that side's limit and stops at the other's. So 245 with 350 and 320 gives 320,
// and 245 with 240 and 232 gives 240.
TEST(RowSplit, EachSideGetsWhatTheOtherLeaves) {
    struct Case {
        int32_t preferred, captionNeeds, valueAllows, split;
    } const cases[] = {
        {245, 200, 300, 245}, // both fit at the middle
        {245, 280, 320, 280}, // a long caption moves the split right, far enough
        {245, 350, 320, 320}, // ... but no further than the value allows: the caption is cut
        {245, 194, 232, 232}, // a long value moves it left, far enough
        {245, 240, 232, 240}, // ... but no further than the caption allows: the value is cut
        {245, 260, 230, 245}, // both too long: each keeps its half
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowSplit(c.preferred, c.captionNeeds, c.valueAllows), c.split)
            << c.preferred << " " << c.captionNeeds << " " << c.valueAllows;
}

// The dialog belongs to the other controller, so going back from it has to cross to the menu
// controller and open a new page there, as the old one closed before the dialog came up.
TEST_F(MenusTest, ShortcutDialogOfASettingsPageReopensThePageThatClosedForIt) {
    auto* page = Open<TestSettingsPage>(0);
    ASSERT_NE(page, nullptr);
    // The page opens a reset question as its row would: it closes itself first.
    page->Close();
    Pass();
    auto* ask = JqNew<SkinBin::UserRefInt>();
    ask->Value = 17;
    ask->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    auto* state = SubSystem::NewState(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass, ask);
    // PrevClass is the page that EnterPrevState goes back to. The state carries the class and not
    // the closed page, so the test looks the new one up by its window id.
    state->PrevClass = &TestSettingsPage::JqClass;
    auto* dialog = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(n_->ChangeState(state));
    Pass();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->OnGetIsShortcut());
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(0x1000159), nullptr);
    dialog->EnterPrevState(dialog);
    Pass();
    auto* again = JqCast<TestSettingsPage>(MainApp::TheWidgetManager()->FindForm(0x1000159));
    ASSERT_NE(again, nullptr) << "the page is back";
    EXPECT_EQ(m_->OnGetFocus(), again);
}

} // namespace
} // namespace binding_test
