// The input lists over the stand-in's ten sources: which rows may be chosen, selecting an input
// by OK or 500 ms after the last Input key, and the labelling rows' choices, skip and typed
// labels stored per source.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/ListForm/InputLists.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;

// Fixture for the input lists. Tests find a source by type with IndexOfType and use the same index
// for its row, so the rows must stand in the order of the valid sources.
class InputListsTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
    }
    ListForm::InputItem* Row(ListForm::ListClass* l, size_t i) {
        return static_cast<ListForm::InputItem*>(l->Items()[i]);
    }
    // Gives the position of the first source of the type, not its id; GetSourceId turns one into
    // the other. The -1 for a missing type must be caught before it is used as a row index, which
    // the tests do with ASSERT_GE.
    int32_t IndexOfType(int32_t type) {
        for (int32_t i = 0; i < w_->GetValidSourceNum(); ++i)
            if (w_->GetSourceType(w_->GetSourceId(i)) == type)
                return i;
        return -1;
    }
};

TEST_F(InputListsTest, LockedAndSkippedInputsCannotBeChosenButTunersCan) {
    const int32_t tuner = IndexOfType(1), hdmi = IndexOfType(5);
    ASSERT_GE(tuner, 0);
    ASSERT_GE(hdmi, 0);
    auto* list = Open<ListForm::ExternalInputList>();
    const int32_t n = w_->GetValidSourceNum();
    EXPECT_EQ(list->OnGetItemNum(), std::min(n, 10));
    EXPECT_EQ(Ascii(Row(list, size_t(hdmi))->OnGetText()), Ascii(w_->GetSourceName(w_->GetSourceId(hdmi))));
    EXPECT_FALSE(Row(list, size_t(hdmi))->OnGetIsDisabled());

    w_->OnSetInputLock(1);
    w_->SetSourceDisable(w_->GetSourceId(tuner), 1);
    // The lock and the skip were set while the list was open. Initialize makes it work out again
    // which rows are disabled.
    list->Initialize(nullptr);
    Settle();
    EXPECT_TRUE(list->IsInputLocked);
    EXPECT_TRUE(Row(list, size_t(hdmi))->OnGetIsDisabled()) << "locked input";
    EXPECT_TRUE(Row(list, size_t(tuner))->OnGetIsDisabled()) << "skipped tuner";
    // The input lock stays on here, so the tuner's row can be enabled only if the lock does not
    // count for tuners.
    w_->SetSourceDisable(w_->GetSourceId(tuner), 0);
    list->Initialize(nullptr);
    Settle();
    EXPECT_FALSE(Row(list, size_t(tuner))->OnGetIsDisabled()) << "the input lock never locks a tuner";
}

TEST_F(InputListsTest, OkSelectsTheFocusedInputAndExits) {
    auto* list = Open<ListForm::ExternalInputList>();
    list->OnSetOnExit(rec->Slot());
    const int32_t before = w_->GetCurrentSource(0);
    Press(Core::KeyCode::Down);
    auto* row = JqCast<ListForm::InputItem>(list->OnGetFocus());
    ASSERT_TRUE(row);
    // Makes sure that Down reached another input; otherwise OK would switch nothing and the check
    // below would prove little.
    ASSERT_NE(row->SourceId, before);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentSource(0), row->SourceId);
    EXPECT_EQ(rec->count, 1);
}

// A row shown disabled (input lock on, or a skipped input) is not chosen; but OK on the input
// already shown still closes the list.
TEST_F(InputListsTest, OkOnTheDisabledInputAlreadyShownOnlyCloses) {
    const int32_t hdmi = IndexOfType(5), tuner = IndexOfType(1);
    ASSERT_GE(hdmi, 0);
    ASSERT_GE(tuner, 0);
    // Put on the screen before the lock is turned on, which makes this input both the current one
    // and a disabled row.
    w_->SetSource(0, w_->GetSourceId(hdmi));
    w_->OnSetInputLock(1);
    auto* list = Open<ListForm::ExternalInputList>();
    list->OnSetOnExit(rec->Slot());
    Settle();
    // Focus is set directly, because the arrow keys pass over disabled rows.
    list->OnSetFocus(Row(list, size_t(hdmi)));
    ASSERT_TRUE(Row(list, size_t(hdmi))->OnGetIsDisabled());
    // Forgets the source switch made in the setup, so the count below covers only the OK key.
    sim::ClearCalls();
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(rec->count, 1) << "closes";
    EXPECT_EQ(Calls("HGL_SetSource"), 0) << "and switches nothing";
    // Another disabled input is still not chosen.
    w_->SetSourceDisable(w_->GetSourceId(tuner), 1);
    list->Initialize(nullptr);
    Settle();
    list->OnSetFocus(Row(list, size_t(tuner)));
    ASSERT_TRUE(Row(list, size_t(tuner))->OnGetIsDisabled());
    Press(Core::KeyCode::Ok);
    // Unchanged from before: this OK neither closes the list nor switches the source.
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(sim::hgl::CurrentSource(0), w_->GetSourceId(hdmi));
}

TEST_F(InputListsTest, InputKeyStepsDownAndSelectsOnceAfterRest) {
    auto* list = Open<ListForm::ExternalInputList>();
    const int32_t start = list->GetIndexOf(JqCast<Forms::Ctrl>(list->OnGetFocus()));
    sim::ClearCalls();
    for (int i = 0; i < 3; ++i) {
        Press(Core::KeyCode::Input);
        // 300 ms is under the 500 ms limit, so each key starts the rest again. The last 300 and
        // the 200 after the loop make up the 500.
        Wait(300);
    }
    EXPECT_EQ(Calls("HGL_SetSource"), 0);
    Wait(200);
    EXPECT_EQ(Calls("HGL_SetSource"), 1);
    auto* row = JqCast<ListForm::InputItem>(list->OnGetFocus());
    // The Input key wraps at the end: starting on row 8 of 10, three steps end on (8 + 3) % 10 =
    // 1.
    EXPECT_EQ(list->GetIndexOf(row), (start + 3) % list->OnGetItemNum());
    EXPECT_EQ(sim::hgl::CurrentSource(0), row->SourceId);
    Wait(1000);
    EXPECT_EQ(Calls("HGL_SetSource"), 1) << "one shot";
}

TEST_F(InputListsTest, FocusSkipsDisabledRows) {
    w_->OnSetInputLock(1); // every input but the tuners is disabled
    auto* list = Open<ListForm::ExternalInputList>();
    for (int i = 0; i < 4; ++i) {
        Press(Core::KeyCode::Down);
        auto* row = JqCast<ListForm::InputItem>(list->OnGetFocus());
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->OnGetIsDisabled());
    }
}

TEST_F(InputListsTest, LabelRowsStepChoicesSkipAndTakeATypedLabel) {
    auto* list = Open<ListForm::InputLabelingList>();
    list->OnSetFocusMove(rec->Slot());
    // Run again after the slot is set, so that the rows get it too.
    list->Initialize(nullptr);
    Settle();
    auto* row = JqCast<ListForm::InputLabelingItem>(list->OnGetFocus());
    ASSERT_TRUE(row);
    const int32_t id = row->SourceId;
    EXPECT_EQ(Ascii(row->LabelView()->OnGetString()), "--");
    // Choice 0 is no label, shown as "--", 1 is "Air" and 2 is cable. Two Rights and two Lefts
    // therefore end on no label again.
    Press(Core::KeyCode::Right);
    EXPECT_EQ(Ascii(w_->GetSourceLabel(id)), "Air");
    Press(Core::KeyCode::Right);
    EXPECT_EQ(Ascii(w_->GetSourceLabel(id)), Ascii(ListForm::Text(Strings::SID_CABLE)));
    Press(Core::KeyCode::Left);
    Press(Core::KeyCode::Left);
    EXPECT_EQ(JqGetStringLength(w_->GetSourceLabel(id)), 0) << "no label removes the key";
    Press(Core::KeyCode::Left); // wraps to the last preset
    EXPECT_EQ(row->OnGetLabelOptionIndex(), 8);
    Press(ListForm::Keys::Red);
    EXPECT_TRUE(w_->GetSourceDisable(id));
    // Two Rights, three Lefts and one Red make six.
    EXPECT_EQ(rec->count, 6) << "each key reports the focus move";

    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_LABEL_CHANGE;
    auto* s = JqNew<Structures::RefString>();
    s->Value = JqNewStringAnsi("Den");
    m->MessageData = s;
    MainApp::TheMessageAgent()->Dispatch(m, nullptr);
    EXPECT_EQ(Ascii(w_->GetSourceCustomLabel(id)), "Den");
    // The presets end at 8, so the typed label is added as choice 9 and chosen at once, which
    // raises the number of choices to 10.
    EXPECT_EQ(row->OnGetLabelOptionIndex(), 9);
    EXPECT_EQ(row->LabelNum, 10);
    Press(Core::KeyCode::Right); // past the custom choice: back to none
    EXPECT_EQ(row->OnGetLabelOptionIndex(), 0);
    // From choice 0, Left now wraps to 9 instead of 8. The typed text was kept while no label was
    // chosen, so "Den" comes back.
    Press(Core::KeyCode::Left);
    EXPECT_EQ(Ascii(w_->GetSourceLabel(id)), "Den");
    list->Close();
}

} // namespace
