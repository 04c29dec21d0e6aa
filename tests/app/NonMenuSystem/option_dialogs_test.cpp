// The option choosers on the binding stand-in: the direct-key selector, the picture-size
// chooser (3D and PC rules) and the option value list pop-up.
#include "app/Resources/Colors.h"
#include "app/OptionDatabase/OptionData.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

namespace binding_test {

// An opener that notes whether the dialog was still open when told of the chosen value.
class ValueListener : public XObject {
    JQ_CLASS(ValueListener, XObject)
public:
    using XObject::XObject;
    void Changed(XObject* sender) {
        ++calls;
        auto* d = JqCast<::NonMenuSystem::OptionDialog>(sender);
        // Closing takes the dialog out of its group, so a null OwnerGroup here would mean that the
        // opener was told too late. A sender that is no OptionDialog also leaves the flag false.
        openWhenTold = d && d->OwnerGroup() != nullptr;
    }
    int calls = 0;
    bool openWhenTold = false;
};

} // namespace binding_test

JQ_CLASS_TABLE(binding_test::ValueListener, "binding_test::ValueListener")

namespace binding_test {
namespace {

using namespace NonMenuSystem;

constexpr int32_t kPictureSize = int32_t(0x8100001C);
constexpr int32_t kPictureMode = int32_t(0x8100001B);
constexpr int32_t kRoomLighting = int32_t(0x81000004); // Off, Auto, Incandescent, Fluorescent

class OptionDialogsTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        // Selectors apply a choice when it gets the focus, so without the joined chain the moves
        // in these tests would write nothing.
        JoinFocusChain();
    }
    void TearDown() override {
        LeaveFocusChain();
        OverlaysTest::TearDown();
    }
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    // Opens T with the option id as its launch value (ids of the product modules are negative).
    template <class T> T* OpenOn(int32_t id) {
        // The fixture's Open passes no parameter at all for a negative value with mode 0, which
        // would lose an id such as 0x81000004, so the parameter is built here.
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = id;
        auto* f = JqCast<T>(n_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return f;
    }
    static int SizeWrites() {
        return int(Calls("HGL_SetViewMode").size() + Calls("HGL_SetPreferredViewMode").size());
    }
    // Zero-based place of the focused control in the form's control order, or -1 when no control
    // of the form has the focus.
    static int32_t FocusedPosition(Forms::Form* f) {
        int32_t i = 0;
        for (Forms::Ctrl* c = f->GetFirstCtrl(); c; c = f->GetNextCtrl(c), ++i)
            if (c == f->OnGetFocus())
                return i;
        return -1;
    }
    static PictureSizeItem* Item(Forms::Form* f, int32_t index) {
        Forms::Ctrl* c = f->GetFirstCtrl();
        for (int32_t i = 0; c && i < index; ++i)
            c = f->GetNextCtrl(c);
        return JqCast<PictureSizeItem>(c);
    }
    // The size in force, as the picture-size option reads it.
    static int32_t SizeValue() {
        OptionDatabase::OptionDataClass* o = OptionDatabase::FindOption(kPictureSize);
        o->Initialize(nullptr);
        return JqOnGetInt32(o->OnGetRefValue());
    }
};

TEST_F(OptionDialogsTest, SelectorAppliesTheFocusedChoiceAtOnceAndWraps) {
    // 3 is the last of the four values, so the first step with key 5 must wrap to position 0 and
    // the step back with key 4 must return to 3.
    W()->OnSetRoomLighting(3);
    auto* d = OpenOn<OptionDialogWithCaption>(kRoomLighting);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ChoiceCount(), 4);
    EXPECT_EQ(FocusedPosition(d), 3) << "on the choice in force";
    EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 4 * 27 + 64);
    EXPECT_EQ(d->HandleEvent(Key(5)), d);
    Pass();
    EXPECT_EQ(FocusedPosition(d), 0);
    EXPECT_EQ(W()->OnGetRoomLighting(), 0) << "applied while moving";
    d->HandleEvent(Key(4));
    Pass();
    EXPECT_EQ(W()->OnGetRoomLighting(), 3);
    EXPECT_EQ(d->HandleEvent(Key(77)), nullptr) << "the picture-size key travels on";
    EXPECT_EQ(d->HandleEvent(Key(1)), d);
    EXPECT_EQ(d->OwnerGroup(), nullptr);
}

TEST_F(OptionDialogsTest, DirectKeyStepsOnlyItsOwnSelector) {
    EXPECT_NE(n_->HandleEvent(Key(77)), nullptr); // the picture-size key opens its selector
    Pass();
    auto* size = JqCast<OptionDialogWithCaption>(Shown(WinIDs::WIN_ID_PictureSizeDialog));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->OnGetOptionType(), kPictureSize);
    ASSERT_GT(size->ChoiceCount(), 1);
    const int32_t before = FocusedPosition(size);
    sim::ClearCalls();
    EXPECT_EQ(size->HandleEvent(Key(77)), size);
    Pass();
    // The starting place depends on the size in force, so the modulo covers a start on the last
    // choice: with 4 choices, 3 becomes (3 + 1) % 4 = 0.
    EXPECT_EQ(FocusedPosition(size), (before + 1) % size->ChoiceCount());
    EXPECT_EQ(SizeWrites(), 1);
    n_->ClearAll();
    Pass();
    auto* mode = OpenOn<OptionDialogWithCaption>(kPictureMode);
    ASSERT_NE(mode, nullptr);
    // The same dialog class shows the picture mode here, but its option is not the picture size,
    // so key 77 is left untaken instead of stepping the list.
    EXPECT_EQ(mode->HandleEvent(Key(77)), nullptr);
}

TEST_F(OptionDialogsTest, UnknownOptionGivesAnEmptySelectorOfTheLeastHeight) {
    auto* d = OpenOn<OptionDialogWithCaption>(0x7F000001);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetFirstCtrl(), nullptr);
    // The height is 27 for each choice plus 64, so no choices give 64. The movement key below is
    // still taken although there is nothing to move to.
    EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 64);
    EXPECT_EQ(JqCompString(d->OnGetCaption(), JqNewStringAnsi("View Mode")), 0);
    EXPECT_EQ(d->HandleEvent(Key(5)), d);
}

TEST_F(OptionDialogsTest, PictureSizeWrapsAndDoesNotRewriteTheSizeInForce) {
    W()->OnSetPreferViewMode(SkinBin::Wrapper::VIEW_MODE_AUTO_MASK); // the option is the view mode
    OptionDatabase::OptionDataClass* o = OptionDatabase::FindOption(kPictureSize);
    o->Initialize(nullptr);
    // Starting on the last index, count - 1, makes the next key 5 wrap to 0. The write is done
    // before ClearCalls so that it does not count as one of the dialog's.
    OptionDatabase::WriteIndex(o, o->OnGetNum() - 1, nullptr); // the last size
    sim::ClearCalls();
    auto* d = Open<PictureSizeDialog>();
    ASSERT_NE(d, nullptr);
    ASSERT_GT(d->ChoiceCount(), 1);
    EXPECT_EQ(FocusedPosition(d), d->ChoiceCount() - 1);
    EXPECT_EQ(SizeWrites(), 0) << "the size in force is not written again";
    EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 27 * d->ChoiceCount() + 64);
    d->HandleEvent(Key(5));
    Pass();
    EXPECT_EQ(FocusedPosition(d), 0);
    EXPECT_EQ(SizeWrites(), 1);
    EXPECT_EQ(SizeValue(), 0);
    d->HandleEvent(Key(4));
    Pass();
    EXPECT_EQ(FocusedPosition(d), d->ChoiceCount() - 1);
}

TEST_F(OptionDialogsTest, InThreeDOnlyTheNativeSizeCanBeChosen) {
    W()->Setup3D.Mode = 2;
    auto* d = Open<PictureSizeDialog>();
    ASSERT_NE(d, nullptr);
    ASSERT_GT(d->ChoiceCount(), 1);
    OptionDatabase::OptionDataClass* o = OptionDatabase::FindOption(kPictureSize);
    int enabled = 0;
    for (int32_t i = 0; i < d->ChoiceCount(); ++i) {
        // The option turns each list index into its stored value; just the index whose value is 0
        // may be enabled, and the count after the loop proves that there is exactly one.
        o->Index = i;
        o->Id2Value(nullptr);
        EXPECT_EQ(Item(d, i)->OnGetIsDisabled(), o->Value != 0) << i;
        enabled += !Item(d, i)->OnGetIsDisabled();
    }
    EXPECT_EQ(enabled, 1);
    // Focusing a disabled size writes nothing and shows it greyed.
    d->OnSetFocus(Item(d, 0));
    Pass();
    sim::ClearCalls();
    d->HandleEvent(Key(5));
    Pass();
    EXPECT_EQ(SizeWrites(), 0);
    EXPECT_EQ(Item(d, 1)->OnGetTextColor(), Colors::CBOptionBg);
}

TEST_F(OptionDialogsTest, OnAPcInputThePreferredModesUpperBitsAreKept) {
    W()->SetSource(0, 21); // VGA
    W()->OnSetPreferViewMode(0x0302);
    auto* d = Open<PictureSizeDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->PcSource());
    OptionDatabase::OptionDataClass* o = OptionDatabase::FindOption(kPictureSize);
    // Walks down until the focused choice stores 7; the bound of ChoiceCount steps stops the loop
    // if no choice does.
    for (int32_t step = 0; step < d->ChoiceCount(); ++step) {
        o->Index = FocusedPosition(d);
        o->Id2Value(nullptr);
        if (o->Value == 7)
            break;
        d->HandleEvent(Key(5));
        Pass();
    }
    // Only the low byte follows the choice: 0x0302 keeps its 0x03 and takes 7 in place of 2.
    EXPECT_EQ(W()->GetPreferViewMode(), 0x0307);
}

TEST_F(OptionDialogsTest, ValueListToldTheOpenerBeforeItClosesAndExitOnlyCloses) {
    W()->OnSetRoomLighting(1);
    auto* listener = Lock(JqNew<ValueListener>());
    auto* d = OpenOn<OptionDialog>(kRoomLighting);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetOptionType(), kRoomLighting);
    EXPECT_EQ(d->list.OnGetItemNum(), 4);
    d->OnSetOnValueChanged(JqSlot<&ValueListener::Changed>(listener));
    d->DispatchEvent(Key(5));
    Pass();
    d->DispatchEvent(Key(1));
    Pass();
    EXPECT_EQ(W()->OnGetRoomLighting(), 2);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(listener->openWhenTold);
    EXPECT_EQ(d->OwnerGroup(), nullptr);

    auto* e = OpenOn<OptionDialog>(kRoomLighting);
    ASSERT_NE(e, nullptr);
    // A previous class is set so that a return to it would be possible; the exit key must close
    // the list without opening it.
    e->OnSetPrevState(&OptionDialogWithCaption::JqClass);
    EXPECT_EQ(e->HandleEvent(Key(41)), e);
    Pass();
    EXPECT_EQ(e->OwnerGroup(), nullptr);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_PictureSizeDialog), nullptr) << "no previous screen";
}

} // namespace
} // namespace binding_test
