// The on-screen key pad and the input labelling dialog that opens it, and the system information
// and licence dialogs.
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "kit/units/Resources/Bitmap.h"
#include "app/NonMenuSystem/InputLabeling.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/ruq/ruq_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"
#include "tests/support/temp_dir.h"

#include <cstring>
#include <fstream>

namespace binding_test {

// A registered screen that did not open the key pad.
class Bystander : public MessageKeeper {
    // A class entry of its own makes this screen a different message target from its base,
    // although it records messages in the same way.
    JQ_CLASS(Bystander, MessageKeeper)
public:
    using MessageKeeper::MessageKeeper;
};

} // namespace binding_test

// Stands outside the namespace with the full name, like the table of its base class.
JQ_CLASS_TABLE(binding_test::Bystander, "binding_test::Bystander")

namespace binding_test {
namespace {

using namespace NonMenuSystem;
namespace K = Core::KeyCode;

// Keeps accented letters whole. Ascii would cut "Ÿ" (U+0178) down to the single byte 0x78, which
// reads as "x".
std::string Utf8(XString s) {
    return JqStringToUtf8(s);
}

// Adds a second registered screen to the message log of the base fixture. The log plays the
// opener, and the bystander shows whether a message went to more than its target.
class KeyPadTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        bystander_ = Lock(JqNew<Bystander>());
        MainApp::TheMessageAgent()->Register(bystander_);
    }
    void TearDown() override {
        // Unregistered while the base fixture's controllers are still open, in the reverse order
        // of SetUp.
        MainApp::TheMessageAgent()->UnRegister(bystander_);
        DialogTest::TearDown();
    }
    // Opens the key pad as the keeper's screen would: the keeper's class is the opener.
    KeyPad* OpenPad(int32_t max, const char* text = "", uint8_t flag = 0) {
        // Value carries the longest text allowed, Text the starting text, and a Flag of 1 switches
        // the Latin key off.
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = max;
        p->Text = JqNewStringAnsi(text);
        p->Flag = flag;
        SubSystem::State* s = SubSystem::NewState(&KeyPad::JqClass, p);
        // The reason for not using OpenState, which sets no opener: the key pad sends its result
        // to this class, so the log receives it.
        s->PrevClass = &MessageKeeper::JqClass;
        auto* pad = JqCast<KeyPad>(n_->ChangeState(s));
        Pass();
        return pad;
    }
    static std::string Focused(KeyPad* pad) {
        auto* k = JqCast<KeyPadButton>(pad->Keyboard()->OnGetFocus());
        // An empty text means that the focus is not on a key.
        return k ? Utf8(k->OnGetText()) : "";
    }
    static int32_t FocusIndex(KeyPad* pad) {
        auto* k = JqCast<KeyPadButton>(pad->Keyboard()->OnGetFocus());
        // -1 means that the focus is not on a key.
        return k ? k->Index : -1;
    }
    // Focuses key i of the page by the arrows from the first key, then types it with OK.
    static void TypeKey(KeyPad* pad, int32_t i) {
        // Rows hold seven keys, so i / 7 is the row. Key 24 from key 0 takes three Downs to 21 and
        // three Rights to 24. The key must exist on the page and the starting column in its row,
        // or the loops do not end: Down from 20 wraps to 6, past the short row 21-26.
        while (FocusIndex(pad) / 7 < i / 7)
            Press(pad, {K::Down});
        while (FocusIndex(pad) / 7 > i / 7)
            Press(pad, {K::Up});
        // Right wraps within the row, so a key to the left of the focus is reached as well.
        while (FocusIndex(pad) != i)
            Press(pad, {K::Right});
        Press(pad, {K::Ok});
    }
    static std::string Text(KeyPad* pad) { return Utf8(pad->OnGetLabelString()); }

    Bystander* bystander_ = nullptr;
};

TEST_F(KeyPadTest, PagesCycleWithTheModeKeyAndShowTheirKeys) {
    KeyPad* pad = OpenPad(20);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_KeyPad), pad);
    EXPECT_EQ(pad->OnGetLayer(), 0x80);
    struct Page {
        uint8_t mode;
        int32_t keys;
        const char* first;
        const char* last;
        int32_t icon; // the page indicator that shows its focus variant
    };
    // The modes are single bits, in the order in which the mode key visits them. The fifth entry
    // repeats the first to show that the cycle closes.
    const Page pages[] = {{1, 27, "A", " ", 0}, {2, 27, "a", " ", 1}, {4, 10, "1", "0", 2}, {8, 33, "!", " ", 3},
                          {1, 27, "A", " ", 0}};
    const XResourceVariant* focusIcons[] = {&Bitmaps::KeyPadUpperAFocus, &Bitmaps::KeyPadLowerAFocus,
                                            &Bitmaps::KeyPadNumFocus, &Bitmaps::KeyPadSymbolFocus};
    for (const Page& p : pages) {
        SCOPED_TRACE(int(p.mode));
        KeyboardForm* kb = pad->Keyboard();
        EXPECT_EQ(kb->OnGetKeyboardMode(), p.mode);
        EXPECT_EQ(kb->KeyCount(), p.keys);
        ASSERT_NE(kb->Key(0), nullptr);
        EXPECT_EQ(Utf8(kb->Key(0)->OnGetText()), p.first);
        EXPECT_EQ(Utf8(kb->Key(p.keys - 1)->OnGetText()), p.last);
        // One past the last key gives null, so the count and the keys agree.
        EXPECT_EQ(kb->Key(p.keys), nullptr);
        EXPECT_EQ(FocusIndex(pad), 0);
        // Compares both ways: the indicator of the current page has its focus icon and the other
        // three do not.
        for (int32_t i = 0; i < KeyPad::kPages; ++i)
            EXPECT_EQ(pad->ModeButton(i)->OnGetIcon() == JqLoadResource<Resources::Bitmap>(focusIcons[i]),
                      i == p.icon);
        Press(pad, {21});
    }
    // The symbol page holds the printable punctuation in code order.
    Press(pad, {21, 21});
    std::string symbols;
    for (int32_t i = 0; i < 33; ++i)
        symbols += Utf8(pad->Keyboard()->Key(i)->OnGetText());
    // 32 punctuation marks and the space as the last key.
    EXPECT_EQ(symbols, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ ");
}

TEST_F(KeyPadTest, ArrowsWrapWithinTheRowAndTheColumn) {
    KeyPad* pad = OpenPad(20);
    // The upper-case page: rows 0-6, 7-13, 14-20 and the short row 21-26.
    struct Case {
        int32_t from;
        int32_t key;
        int32_t to;
    };
    // The last row has six keys, so 26 wraps right to 21. Column 6 has no key in that row, so Down
    // from 20 goes to 6 and Up from 6 goes to 20. Elsewhere a vertical step is 7, such as 24 to
    // 17.
    const Case cases[] = {
        {6, K::Right, 0},  {0, K::Left, 6},   {26, K::Right, 21}, {21, K::Left, 26}, {21, K::Down, 0},
        {0, K::Up, 21},    {20, K::Down, 6},  {6, K::Up, 20},     {10, K::Down, 17}, {24, K::Up, 17},
        {13, K::Right, 7}, {15, K::Left, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        // The focus is set directly, so a case does not depend on where the one before it ended.
        pad->Keyboard()->OnSetFocus(pad->Keyboard()->Key(c.from));
        Press(pad, {c.key});
        EXPECT_EQ(FocusIndex(pad), c.to);
    }
}

TEST_F(KeyPadTest, LatinPageReplacesTheLetterBeforeTheCaret) {
    KeyPad* pad = OpenPad(20);
    // Key 23 asks for the variants of the letter before the caret. With no letter there the page
    // stays, which shows in its 27 keys.
    Press(pad, {23});
    EXPECT_EQ(pad->Keyboard()->KeyCount(), 27) << "nothing typed yet: no Latin page";
    Press(pad, {21}); // lower case
    TypeKey(pad, 4);  // "e"
    ASSERT_EQ(Text(pad), "e");
    Press(pad, {23});
    KeyboardForm* kb = pad->Keyboard();
    ASSERT_EQ(kb->KeyCount(), 5);
    std::string keys;
    for (int32_t i = 0; i < 5; ++i)
        keys += Utf8(kb->Key(i)->OnGetText());
    // The plain letter comes first, so it can be picked again without a change.
    EXPECT_EQ(keys, "eèéêë");
    EXPECT_TRUE(pad->OnGetIsLatinMode());
    Press(pad, {21});
    EXPECT_EQ(kb->KeyCount(), 5) << "the mode key is ignored on the Latin page";
    // Two steps from the first key reach index 2, the "é". It takes the place of the "e", so the
    // text stays one character long and the caret stays at 1.
    Press(pad, {K::Right, K::Right, K::Ok});
    EXPECT_EQ(Text(pad), "é");
    EXPECT_EQ(pad->OnGetCursorPos(), 1);
    EXPECT_EQ(kb->OnGetKeyboardMode(), KeyPages::Lower) << "back on the lower-case page";
    EXPECT_EQ(Focused(pad), "e");
    EXPECT_FALSE(pad->OnGetIsLatinMode());

    // Upper-case Y offers Y and the upper-case y with diaeresis.
    Press(pad, {21, 21, 21}); // digits, symbols, upper case
    // The letters lie in alphabetical order from key 0, so 24 is "Y".
    TypeKey(pad, 24);
    Press(pad, {23});
    ASSERT_EQ(kb->KeyCount(), 2);
    EXPECT_EQ(Utf8(kb->Key(0)->OnGetText()), "Y");
    EXPECT_EQ(Utf8(kb->Key(1)->OnGetText()), "Ÿ");
    // Moving the caret leaves the Latin page and keeps the letter.
    Press(pad, {58});
    EXPECT_EQ(kb->OnGetKeyboardMode(), KeyPages::Upper);
    EXPECT_EQ(Text(pad), "éY");

    // No variants: "b"; the digit page never has any.
    TypeKey(pad, 1);
    Press(pad, {23});
    EXPECT_EQ(kb->OnGetKeyboardMode(), KeyPages::Upper);
    // From upper case, two presses pass lower case and reach the digits.
    Press(pad, {21, 21});
    TypeKey(pad, 0);
    Press(pad, {23});
    EXPECT_EQ(kb->OnGetKeyboardMode(), KeyPages::Digits);
}

TEST_F(KeyPadTest, LatinKeyIsOffWhenTheOpenerSaysSo) {
    KeyPad* pad = OpenPad(20, "", 1);
    EXPECT_FALSE(pad->LatinEnabled());
    Press(pad, {21});
    TypeKey(pad, 4);
    // The "e" just typed has variants, so staying on the lower-case page is due to the flag alone.
    Press(pad, {23});
    EXPECT_EQ(pad->Keyboard()->OnGetKeyboardMode(), KeyPages::Lower);
}

TEST_F(KeyPadTest, TextStopsAtTheMaximumAndEditsAtTheCaret) {
    KeyPad* pad = OpenPad(4, "ab");
    EXPECT_EQ(pad->OnGetCursorPos(), 2) << "the caret starts behind the text";
    // Two places are left of the four: "1" and "2" fill them and "3" is dropped.
    Digits(pad, "123");
    EXPECT_EQ(Text(pad), "ab12") << "digits stop at the maximum";
    // The grid's focus is still on its first key, so this tries to add an "A" to a full text.
    Press(pad, {K::Ok});
    EXPECT_EQ(Text(pad), "ab12") << "so does the key grid";
    Press(pad, {K::LetterSmallA + 2});
    EXPECT_EQ(Text(pad), "ab12") << "and so do the remote's keyboard keys";
    // From the caret at 4, two steps left give 2, and the erase takes the "b" at index 1 and
    // leaves the caret at 1.
    Press(pad, {58, 58, 20});
    EXPECT_EQ(Text(pad), "a12") << "erase takes the character before the caret";
    EXPECT_EQ(pad->OnGetCursorPos(), 1);
    Press(pad, {39, 20});
    EXPECT_EQ(Text(pad), "a12") << "nothing before the caret at the start";
    // The erase made room for one character again, so the same key that was refused before now
    // types.
    Press(pad, {K::Ok}); // "A" at the start
    EXPECT_EQ(Text(pad), "Aa12");
    // The caret stands at 1 behind the new "A". These two keys bring it to 4, the length of the
    // text.
    Press(pad, {40, 59});
    EXPECT_EQ(pad->OnGetCursorPos(), 4) << "never past the end";
}

TEST_F(KeyPadTest, DoneAndExitTellTheOpenerOnly) {
    // 22 is Done and 41 is Exit. Both close the key pad and send one message, and they differ in
    // whether it carries a text.
    for (int32_t key : {22, 41}) {
        SCOPED_TRACE(key);
        // The logs add up over the rounds, so both are emptied before the counts of this round.
        log_->seen.clear();
        bystander_->seen.clear();
        KeyPad* pad = OpenPad(10, "");
        if (key == 22) {
            Press(pad, {21}); // lower case
            TypeKey(pad, 0);
            Digits(pad, "7");
        }
        Press(pad, {key});
        EXPECT_EQ(Shown(WinIDs::WIN_ID_KeyPad), nullptr);
        ASSERT_EQ(log_->Count(Constants::MSG_LABEL_CHANGE), 1);
        // Reads the last message seen, so the label change must be the last one to reach the log.
        auto* text = JqCast<Structures::RefString>(log_->seen.back().data);
        if (key == 22) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(Ascii(text->Value.Get()), "a7");
        } else {
            EXPECT_EQ(text, nullptr) << "Exit sends no text";
        }
        EXPECT_EQ(bystander_->Count(Constants::MSG_LABEL_CHANGE), 0) << "never a broadcast";
    }
    // Done on an empty text still sends a text, and a key pad without an opener tells nobody.
    log_->seen.clear();
    // The result is an object even for an empty text, so an opener can tell Done from Exit by null
    // alone.
    Press(OpenPad(10), {22});
    ASSERT_EQ(log_->Count(Constants::MSG_LABEL_CHANGE), 1);
    EXPECT_NE(JqCast<Structures::RefString>(log_->seen.back().data), nullptr);
    log_->seen.clear();
    // Open goes through OpenState, which names no opener, so there is no class to send the result
    // to.
    Press(Open<KeyPad>(10), {22});
    EXPECT_EQ(log_->Count(Constants::MSG_LABEL_CHANGE), 0);
    EXPECT_EQ(bystander_->Count(Constants::MSG_LABEL_CHANGE), 0);
}

TEST_F(KeyPadTest, KeysKeepItOpenAndItsTimeOutSendsNothing) {
    KeyPad* pad = OpenPad(10);
    // 5 s, then keys, then another 5 s: the pad outlives its 6 s because the count starts again at
    // a key. The 1.5 s that follow make 6.5 s since the last key.
    Wait(5000);
    Digits(pad, "4");
    Press(pad, {K::Right});
    Wait(5000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_KeyPad), pad);
    Wait(1500);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_KeyPad), nullptr) << "6 s without a key";
    EXPECT_EQ(log_->Count(Constants::MSG_LABEL_CHANGE), 0) << "only Done and Exit report";
}

TEST_F(KeyPadTest, LabellingDialogTakesATypedLabelFromItsKeyPad) {
    auto* d = Open<InputLabelingDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_InputLabelingDialog), d);
    ListForm::InputLabelingList* list = d->List();
    const int32_t rows = list->OnGetItemNum();
    ASSERT_GT(rows, 0);
    const int32_t step = list->OnGetItemInterval() + 26;
    // With as many rows as the list can hold, the height is 292.
    EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 292 - (list->MaxItemNum - rows) * step)
        << "one row step shorter per unused row";

    // Taken before the key pad opens, since the new label must land in the row that was focused
    // then.
    auto* row = JqCast<ListForm::InputLabelingItem>(list->OnGetFocus());
    ASSERT_NE(row, nullptr);
    // The dialog reads key 21 as a request for the key pad. On the key pad itself the same code
    // changes the page.
    Press(d, {21}); // green: a label of the viewer's own
    auto* pad = JqCast<KeyPad>(Shown(WinIDs::WIN_ID_KeyPad));
    ASSERT_NE(pad, nullptr);
    // The dialog names itself as the opener, which is how the typed label finds its way back to
    // it.
    EXPECT_EQ(pad->OnGetPrevState(), &InputLabelingDialog::JqClass);
    EXPECT_EQ(pad->OnGetMaxLabelLength(), 10);
    TypeKey(pad, 3); // "D"
    Press(pad, {22});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_KeyPad), nullptr);
    // The label is both stored as the row's own and shown in it.
    EXPECT_EQ(Ascii(row->OnGetCustomLabel()), "D");
    EXPECT_EQ(Ascii(row->OnGetLabelText()), "D");
    EXPECT_EQ(n_->OnGetFocus(), d) << "the dialog has the focus again";
    EXPECT_EQ(bystander_->Count(Constants::MSG_LABEL_CHANGE), 0);

    // Exit from a second key pad keeps the label.
    Press(d, {21});
    pad = JqCast<KeyPad>(Shown(WinIDs::WIN_ID_KeyPad));
    ASSERT_NE(pad, nullptr);
    // Types a letter first, so that Exit has something to drop. The row must still say "D" and not
    // "E".
    TypeKey(pad, 4);
    Press(pad, {41});
    EXPECT_EQ(Ascii(row->OnGetCustomLabel()), "D");
    EXPECT_EQ(n_->OnGetFocus(), d);

    // Moving through the rows keeps the dialog open past its time-out.
    Wait(10000);
    Press(d, {K::Down});
    Wait(10000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_InputLabelingDialog), d);
    Wait(5000);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_InputLabelingDialog), nullptr) << "15 s without a key";

    d = Open<InputLabelingDialog>();
    Press(d, {41});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_InputLabelingDialog), nullptr);
    EXPECT_EQ(ShownClass(&MenuSystem::ReraInputMenu::JqClass), nullptr) << "back to the menus, not a new page";
}

// ---------------------------------------------------------------------------------------------
// System information and licences

TEST_F(DialogTest, HiddenCodeOpensTheDynamicContrastPageOnFourDigitBoundariesOnly) {
    struct Case {
        const char* typed;
        bool opens;
    };
    // Digits are taken in groups of four. "16180" reads as 1618 and a lone 0, so the code inside
    // it does not count, while "16186180" reads as 1618 and 6180 and opens the page. "618" is an
    // incomplete group.
    const Case cases[] = {{"6180", true}, {"16180", false}, {"16186180", true}, {"618", false}, {"61816180", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A case must start with no digits pending. The lone 0 of "16180", carried over, would
        // split the next case into 0161, 8618 and 0.
        auto* d = Open<SystemInfoDialog>();
        ASSERT_NE(d, nullptr);
        Digits(d, c.typed);
        Pass();
        EXPECT_EQ(ShownClass(&MenuSystem::DeepconMenu::JqClass) != nullptr, c.opens);
        // The same flag is checked from the other side: the dialog leaves when the page opens and
        // stays otherwise.
        EXPECT_EQ(ShownClass(&SystemInfoDialog::JqClass) == nullptr, c.opens);
        // Leaves the screen empty for the next case. The page sits under the menu controller, so
        // it is looked up and closed separately if it is still there.
        MainApp::TheWidgetManager()->CloseLayers(-1);
        if (auto* page = ShownClass(&MenuSystem::DeepconMenu::JqClass))
            page->Close();
        Pass();
    }
}

TEST_F(DialogTest, SystemInformationShowsModelAndVersionAndLeavesWithOk) {
    // Zeroed first, so the fields not set here are empty.
    RUQ_MODEL_INFO info{};
    std::strcpy(info.modelName, "TV55X1");
    // The model and version are set before the opening, so that the dialog finds them when it
    // fills its lines.
    sim::ruq::SetModelInfo(info);
    sim::hgl::SetFirmwareVersion("1.2.3");
    auto* d = Open<SystemInfoDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ascii(d->Line(7)->OnGetString()), "Model Name: TV55X1");
    EXPECT_EQ(Ascii(d->Line(8)->OnGetString()), "Software Version: 1.2.3");
    EXPECT_EQ(Ascii(d->OnGetCaption()), "System Information");
    // With the previous state it has from its opening, OK leads to the setup page.
    Press(d, {K::Ok});
    EXPECT_EQ(ShownClass(&SystemInfoDialog::JqClass), nullptr);
    EXPECT_NE(ShownClass(&MenuSystem::SetupMenu::JqClass), nullptr) << "back to the setup page";

    d = Open<SystemInfoDialog>();
    // Removes the state to return to, so OK can only close the dialog.
    d->OnSetPrevState(nullptr);
    Press(d, {K::Ok});
    EXPECT_EQ(ShownClass(&SystemInfoDialog::JqClass), nullptr) << "no previous screen: every screen closes";
}

TEST_F(DialogTest, FramedSystemInformationMovesBetweenListAndOk) {
    auto* d = Open<RDXSystemInfoDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->List()->OnGetItemNum(), 0);
    EXPECT_EQ(d->OnGetFocus(), d->List());
    // Right and Left carry the focus between the two controls, and OK closes the dialog from the
    // button, as the sequence below does.
    Press(d, {K::Right});
    EXPECT_EQ(d->OnGetFocus(), d->OkButton());
    Press(d, {K::Left});
    EXPECT_EQ(d->OnGetFocus(), d->List());
    Press(d, {K::Right, K::Ok});
    EXPECT_EQ(ShownClass(&RDXSystemInfoDialog::JqClass), nullptr);

    // The mode says who opened the dialog. It sets both the previous and the next state to the
    // quick menu, so leaving the dialog returns there.
    d = Open<RDXSystemInfoDialog>(0, Constants::MSG_FROM_QUICKMENU);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetPrevState(), &QuickMenu::QuickMenu::JqClass);
    EXPECT_EQ(d->OnGetNextState(), &QuickMenu::QuickMenu::JqClass);
    Press(d, {K::Right, K::Ok});
    EXPECT_NE(ShownClass(&QuickMenu::QuickMenu::JqClass), nullptr) << "back to the quick menu";
}

TEST_F(DialogTest, LicenceTextComesFromItsFileAtEveryOpening) {
    testing_support::TempDir dir;
    const std::string path = dir.file("licences.txt");
    // The path is held by the class and not by a dialog, so it stays in force for later openings
    // until it is set again.
    SoftwareLicencesDialog::SetLicenceFile(path);
    {
        // The block closes the stream, which puts the text on disk before the dialog reads the
        // file.
        std::ofstream out(path);
        for (int i = 0; i < 60; ++i)
            out << "Line " << i << " of the licence text\n";
    }
    auto* d = Open<SoftwareLicencesDialog>();
    ASSERT_NE(d, nullptr);
    // rfind from position 0 tests the beginning alone: 0 means that the text starts with the first
    // line.
    EXPECT_EQ(Ascii(d->Text()->OnGetString()).rfind("Line 0 of", 0), 0u);
    Press(d, {K::Ok});
    EXPECT_EQ(ShownClass(&SoftwareLicencesDialog::JqClass), nullptr);
    EXPECT_NE(ShownClass(&MenuSystem::SetupMenu::JqClass), nullptr);

    // The path changes between two openings. An empty page in the second shows that the text of
    // the first was not kept.
    SoftwareLicencesDialog::SetLicenceFile(dir.file("missing.txt"));
    d = Open<SoftwareLicencesDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(JqGetStringLength(d->Text()->OnGetString()), 0) << "a missing file shows an empty page";
    SoftwareLicencesDialog::SetLicenceFile("");
    // Compares the last 21 characters, the length of the expected ending, so the folder in front
    // of it may differ between machines.
    EXPECT_EQ(SoftwareLicencesDialog::LicenceFile().substr(SoftwareLicencesDialog::LicenceFile().size() - 21),
              "/KOVA/eula-KR260U.txt");
}

} // namespace
} // namespace binding_test
