// The root: its three screen areas and their merging, the update with even X edges, the
// modal stack, the keyboard form kept in front, and the key events' characters.
#include "kit/units/Forms/Form.h"
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;

// Every test here starts from a locked 960 x 540 root. MakeRoot has already called Update on it,
// so an area list read by a test holds only what that test invalidated.
class RootTest : public KitTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because it brings up the runtime and empties the log before
        // MakeRoot allocates anything.
        KitTest::SetUp();
        root = MakeRoot();
    }
    ProbeRoot* root{};
};

TEST_F(RootTest, OverlappingAreasAreUnited) {
    root->Invalidate(JqNewRect(0, 0, 10, 10));
    // Both rectangles cover x and y from 5 to 10, so the list keeps their union, 0 to 20 each way,
    // as a single area.
    root->Invalidate(JqNewRect(5, 5, 20, 20));
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{0, 0, 20, 20}}));
    root->Invalidate(JqNewRect(1000, 0, 1100, 10)); // wholly outside
    root->Invalidate(JqNewRect(-50, 530, 5, 600));  // cut to the root
    // The rectangle starting at x 1000 lies past the right edge at 960 and adds nothing. The other
    // loses its parts left of 0 and below 540, and stays separate because it does not overlap the
    // first area.
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{0, 0, 20, 20}, {0, 530, 5, 540}}));
}

TEST_F(RootTest, FourthAreaMergesTheNearestCentres) {
    root->Invalidate(JqNewRect(0, 0, 10, 10));
    root->Invalidate(JqNewRect(950, 0, 960, 10));
    root->Invalidate(JqNewRect(0, 530, 10, 540));
    // This is a fourth area for three places. The centres are (5, 5), (955, 5), (5, 535) and (955,
    // 535), so the left pair and the right pair are both 530 apart. The left pair is the one that
    // merges, into a strip as high as the root.
    root->Invalidate(JqNewRect(950, 530, 960, 540));
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{0, 0, 10, 540}, {950, 0, 960, 10}, {950, 530, 960, 540}}));
    // A new area nearest to an existing one is united into it.
    root->Invalidate(JqNewRect(940, 20, 945, 25));
    // The new centre, about (942, 22), is nearest to the top right area's (955, 5). Their union
    // runs from x 940 to 960 and y 0 to 25, so it also covers the gap between them.
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{0, 0, 10, 540}, {940, 0, 960, 25}, {950, 530, 960, 540}}));
}

TEST_F(RootTest, UpdateWidensToEvenEdgesAndClears) {
    root->Invalidate(JqNewRect(3, 0, 7, 5));
    // The left edge 3 goes down to 2 and the right edge 7 up to 8, so no dirty pixel is lost. The
    // Y edges stay as they are, even the odd 5.
    EXPECT_EQ(root->Update(), (XRect{2, 0, 8, 5}));
    // The first Update emptied the list, so a second one without a new Invalidate returns an empty
    // rectangle.
    EXPECT_EQ(root->Update(), (XRect{0, 0, 0, 0}));
    EXPECT_EQ(root->AreaCount(), 0);
}

TEST_F(RootTest, BackgroundFollowsTheBounds) {
    EXPECT_EQ(root->FirstChild(), root->Background());
    EXPECT_EQ(root->Background()->OnGetMode(), 0);
    EXPECT_EQ(root->Background()->OnGetColor(), (XColor{0, 0, 0, 0}));
    root->OnSetBounds(JqNewRect(0, 0, 640, 480));
    EXPECT_EQ(root->Background()->OnGetBounds(), (XRect{0, 0, 640, 480}));
    // No call in the test gives the root the focus: it counts as focused by itself, and the focus
    // path of its children starts there.
    EXPECT_TRUE(root->IsFocused());
    EXPECT_EQ(root->GetRoot(), root);
}

// A form that logs its focus, modality and end.
class ModalProbe : public Forms::Form {
    JQ_CLASS(ModalProbe, Forms::Form)
public:
    ModalProbe(XObject* owner, intptr_t arg) : Forms::Form(owner, arg) {}
    // Returning nullptr refuses the event, so it travels on and the log also shows who is asked
    // next.
    XObject* HandleEvent(Core::Event*) override {
        Log().push_back(name);
        return nullptr;
    }
    void HandleFocus(bool focused) override {
        // The base class runs first so that the form keeps its own focus behaviour; the log entry
        // only comes on top.
        Forms::Form::HandleFocus(focused);
        Log().push_back(name + (focused ? "+" : "-"));
    }
    // SetData and GetData log their calls so that a test can see when modal data is handed over. A
    // modal state begun or ended with null data leaves no such entry in the tests below.
    XObject* SetData(XObject* data) override {
        Log().push_back(name + ".set");
        return data;
    }
    XObject* GetData(XObject* data) override {
        Log().push_back(name + ".get");
        return data;
    }
    void Ended(XObject*) { Log().push_back(name + ".end"); }
    std::string name;
};

// The end slot is bound to the form itself, so ".end" appears in the same log as the focus changes
// and their order can be compared. The form is returned unlocked: a test that collects must hand
// it to the root first.
ModalProbe* NewModal(const char* name) {
    auto* f = JqNew<ModalProbe>();
    f->name = name;
    f->OnSetOnEndModal(JqSlot<&ModalProbe::Ended>(f));
    return f;
}

// A keyboard form "kb" registered with the root and added to it.
ModalProbe* AddKeyboard(Core::Root* root) {
    ModalProbe* keyboard = NewModal("kb");
    root->Add(keyboard, 0);
    root->AttachKeyboard(keyboard, nullptr);
    return keyboard;
}

TEST_F(RootTest, ModalFormBlocksTheFocusPath) {
    ProbeGroup* screen = PGroup("screen");
    root->Add(screen, 0);
    root->OnSetFocus(screen);
    ModalProbe* dialog = NewModal("dialog");
    dialog->OnSetVisible(false);
    root->Add(dialog, 0);
    // Hidden and at the very back, the dialog can only pass the checks below if BeginModal both
    // raises and shows it.
    root->RestackBack(dialog);
    TakeLog();
    root->BeginModal(dialog, nullptr);
    // The old holder loses the focus before the modal form gains it.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"screen-", "dialog+"}));
    EXPECT_EQ(root->LastChild(), dialog); // restacked to the top
    EXPECT_TRUE(dialog->OnGetVisible());  // shown while modal
    // The dialog refuses the key, then the root's own handler refuses it too, hence the null
    // result.
    EXPECT_EQ(root->DispatchEvent(Key(1)), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dialog", "root"})); // the screen sees nothing
    root->EndModal(nullptr);
    // The slot runs between the two focus changes: the dialog has already lost the focus, and the
    // screen does not have it back yet.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dialog-", "dialog.end", "screen+"}));
    // The form was hidden before it became modal, and ending restores that state.
    EXPECT_FALSE(dialog->OnGetVisible());
}

TEST_F(RootTest, EndingAFormBelowTheTopKeepsTheTopFocused) {
    ModalProbe* lower = NewModal("lower");
    ModalProbe* upper = NewModal("upper");
    root->Add(lower, 0);
    root->Add(upper, 0);
    XObject* data = JqNew<Core::Event>();
    root->BeginModal(lower, data);
    root->BeginModal(upper, nullptr);
    RunPass();
    JqReclaimMemory(); // the modal form keeps its data
    TakeLog();
    EXPECT_EQ(lower->ModalData(), data);
    root->EndModalOf(lower, data);
    // Ending the lower form with non-null data reads the data back before the end slot runs. There
    // are no focus entries, because upper stays on top and keeps the focus throughout.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lower.get", "lower.end"}));
    EXPECT_TRUE(upper->IsFocused());
    EXPECT_EQ(root->ModalForm(), upper);
    // With lower taken out of the stack, upper is the only modal form left and links to nothing.
    EXPECT_EQ(upper->ModalLink(), nullptr);
    EXPECT_PANIC(root->EndModalOf(lower, nullptr), "The form is not modal.");
    root->EndModal(nullptr);
    EXPECT_EQ(root->ModalForm(), nullptr);
}

TEST_F(RootTest, ModalMisuseHalts) {
    ModalProbe* form = NewModal("f");
    root->Add(form, 0);
    // None of these refused calls changes the root, so the valid BeginModal and AttachKeyboard
    // further down still succeed.
    EXPECT_PANIC(root->BeginModal(nullptr, nullptr), "No form to obtain the modal state.");
    EXPECT_PANIC(root->EndModal(nullptr), "No modal form active");
    EXPECT_PANIC(root->EndModalOf(nullptr, nullptr), "No form to end the modal state.");
    EXPECT_PANIC(root->DetachKeyboard(nullptr), "No 'virtual keyboard' to detach.");
    EXPECT_PANIC(root->AttachKeyboard(nullptr, nullptr), "No form to serve as the 'virtual keyboard'.");
    root->BeginModal(form, nullptr);
    EXPECT_PANIC(root->BeginModal(form, nullptr), "The form is already modal.");
    // The two roles exclude each other both ways: a modal form cannot become the keyboard, and
    // below a keyboard form cannot become modal.
    EXPECT_PANIC(root->AttachKeyboard(form, nullptr), "The form is already modal.");
    ModalProbe* keyboard = NewModal("kb");
    root->AttachKeyboard(keyboard, nullptr);
    EXPECT_PANIC(root->AttachKeyboard(NewModal("x"), nullptr),
                 "The 'virtual keyboard' form is already registered.");
    EXPECT_PANIC(root->BeginModal(keyboard, nullptr), "The form serves as the 'virtual keyboard'.");
}

TEST_F(RootTest, KeyboardFormStaysInFrontAndTakesKeysFirst) {
    ModalProbe* keyboard = AddKeyboard(root);
    ProbeGroup* a = PGroup("a");
    root->Add(a, 0);
    // The group was added after the keyboard form and still ends up behind it.
    EXPECT_EQ(root->LastChild(), keyboard);
    EXPECT_EQ(keyboard->PrevSibling(), a);
    ProbeGroup* b = PGroup("b");
    root->AddBehind(b, nullptr);
    root->RestackTop(a);
    // RestackTop puts a directly behind the keyboard form. Moving b up by five places then stops
    // at the same limit, which gives background, a, b, keyboard.
    root->Restack(b, 5);
    EXPECT_EQ(Children(root), (std::vector<Core::View*>{root->Background(), a, b, keyboard}));
    root->RestackBehind(a, nullptr);
    EXPECT_EQ(Children(root), (std::vector<Core::View*>{root->Background(), b, a, keyboard}));
    root->OnSetFocus(keyboard); // never the focus child
    EXPECT_EQ(root->OnGetFocus(), nullptr);
    root->OnSetFocus(a);
    TakeLog();
    root->DispatchEvent(Key(1));
    // The keyboard form is asked before the focus path, and since each probe refuses, the key goes
    // on to a and finally to the root.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"kb", "a", "root"}));
    root->DetachKeyboard(nullptr);
    EXPECT_EQ(root->KeyboardForm(), nullptr);
}

// The view directly behind the keyboard form hands the focus to its next sibling when it leaves:
// that is the keyboard form, which never takes it, so the leaving view must lose it all the same.
TEST_F(RootTest, AViewLeavingFromBehindTheKeyboardFormLosesTheFocus) {
    AddKeyboard(root);
    ProbeGroup* removed = PGroup("removed");
    root->Add(removed, 0);
    root->OnSetFocus(removed);
    root->Remove(removed);
    EXPECT_EQ(root->OnGetFocus(), nullptr);
    TakeLog();
    root->DispatchEvent(Key(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"kb", "root"})); // nothing for the removed view

    auto* disabled = JqNew<Forms::Ctrl>();
    root->Add(disabled, 0);
    root->OnSetFocus(disabled);
    // Without this check the null focus expected after disabling would prove nothing, as it could
    // have been null all along.
    ASSERT_EQ(root->OnGetFocus(), disabled);
    disabled->OnSetEnabled(false);
    EXPECT_EQ(root->OnGetFocus(), nullptr);
    EXPECT_FALSE(disabled->IsFocused());
}

// A keyboard form need not be in the tree: the root's registration alone keeps it alive.
TEST_F(RootTest, KeyboardFormOutsideTheTreeOutlivesCollections) {
    // The form is attached but never added, so no parent holds it when the collection runs.
    root->AttachKeyboard(NewModal("kb"), nullptr);
    RunPass();
    JqReclaimMemory();
    TakeLog();
    root->DispatchEvent(Key(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"kb", "root"}));
}

TEST_F(RootTest, LanguageChangeIsBroadcast) {
    root->Add(Probe("screen"), 0);
    // The probe does not have the focus, so its entry can only come from a broadcast to the
    // children, which runs before the root's own handler.
    root->OnSetLanguage(1);
    EXPECT_EQ(JqGetLanguage(), 1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"screen", "root"}));
    root->OnSetLanguage(1); // unchanged: nothing
    root->OnSetStyles(4);
    EXPECT_EQ(root->OnGetStyles(), 4u);
    // Exactly one more round is in the log. It belongs to the style change, because setting the
    // same language again sent nothing.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"screen", "root"}));
}

TEST(KeyEventTest, CodesCarryTheirCharacters) {
    // The digits run from code 10 to 19, capitals from 105 to 130 and small letters from 132 to
    // 157. Code 109 is four past 105 and so gives 'E', while 131, between the two alphabets, gives
    // 0.
    const std::vector<std::pair<uint16_t, char16_t>> table = {
        {10, u'0'},  {19, u'9'},  {44, u'.'},  {105, u'A'}, {130, u'Z'},     {132, u'a'}, {157, u'z'},
        {160, u'/'}, {163, u' '}, {165, u'@'}, {174, u'?'}, {175, 0},        {176, u'-'}, {183, u'\\'},
        {186, 0},    {187, u'"'}, {188, u'_'}, {1, 0},      {110 - 1, u'E'}, {189, 0},    {131, 0},
    };
    for (auto [code, ch] : table)
        EXPECT_EQ(Core::KeyCodeToChar(code), ch) << "code " << code;
}

TEST_F(RootTest, KeyEventInitialize) {
    Core::KeyEvent* e = Key(163, false);
    EXPECT_EQ(e->Code, 163);
    EXPECT_FALSE(e->Down);
    // Initialize derives the character from the code alone, so a released key carries it as well.
    EXPECT_EQ(e->CharCode, u' ');
}

} // namespace

JQ_CLASS_TABLE(ModalProbe, "Test::ModalProbe")
