// The option value list over the application's own options: one row per choice, the focus on
// the current choice, OK writing the chosen value into the binding.
#include "app/ListForm/OptionList.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;
using Rows = std::vector<std::string>;

constexpr int32_t kRatingBlocking = 0x03000009; // "Off", "Off until standy", "On"
constexpr int32_t kYesNo = 0x03000017;          // no property: opens on "No"
constexpr int32_t kNoSuchOption = 0x03000070;

class OptionListTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
    }
    // An option list opened as its dialog opens it: the option id in the parameter.
    ListForm::OptionList* Open(int32_t id) {
        auto* list = JqNew<ListForm::OptionList>();
        list->OnSetOnValueChanged(rec->Slot());
        form->Add(list, 0);
        form->OnSetFocus(list);
        auto* param = JqNew<Primitives::KeyRoutingParameter>();
        auto* ref = JqNew<SkinBin::UserRefInt>();
        ref->Value = id;
        param->Owner = form;
        param->Data = ref;
        list->Initialize(param);
        Settle();
        return list;
    }
    static int32_t Property(int32_t id) {
        return JqOnGetInt32(OptionDatabase::FindOption(id)->OnGetRefValue());
    }
    static XPoint Size(Core::Group* v) { return JqGetRectSize(v->OnGetBounds()); }
};

TEST_F(OptionListTest, FewChoicesShowAllRowsOnTheCurrentOne) {
    JqOnSetInt32(OptionDatabase::FindOption(kRatingBlocking)->OnGetRefValue(), 2);
    auto* list = Open(kRatingBlocking);
    EXPECT_EQ(list->OnGetOptionType(), kRatingBlocking);
    EXPECT_EQ(list->OnGetDataSource()->OnGetParam(), kRatingBlocking);
    EXPECT_EQ(list->OnGetItemNum(), 3);
    EXPECT_EQ(Size(list), (XPoint{190, 85})); // 3 x 29 - 2 high
    EXPECT_EQ(Shown(list), (Rows{"Off", "Off until standy", "On"}));
    EXPECT_EQ(Focused(list), "On");
    EXPECT_EQ(Size(list->Items()[0]), (XPoint{150, 27}));
    EXPECT_EQ(list->Items()[0]->OnGetBounds().X1, 20);
    EXPECT_EQ(list->Items()[1]->OnGetBounds().Y1, 29);
    // The arrows sit at the right edge.
    EXPECT_EQ(list->PrevArrow()->OnGetBounds(), JqNewRect(170, -4, 190, 16));
    EXPECT_EQ(list->NextArrow()->OnGetBounds(), JqNewRect(170, 69, 190, 89));
}

TEST_F(OptionListTest, ManyChoicesScrollUnderSixRowsAndWrap) {
    w_->OnSetTimeZone(7);
    auto* list = Open(ListForm::kTimeZoneOption);
    EXPECT_EQ(list->OnGetItemNum(), 6);
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 9);
    EXPECT_EQ(Size(list), (XPoint{254, 172}));
    EXPECT_EQ(Size(list->Items()[0]), (XPoint{214, 27}));
    EXPECT_EQ(Focused(list), "Newfoundland (CAN)");
    EXPECT_TRUE(Consecutive(list));

    Press(Core::KeyCode::Down);
    Press(Core::KeyCode::Down); // past the last zone: back to the first
    Settle();
    EXPECT_EQ(Cursor(list), 0);
    Press(Core::KeyCode::Up);
    Settle();
    EXPECT_EQ(Cursor(list), 8);
    EXPECT_TRUE(Consecutive(list));
    EXPECT_EQ(w_->OnGetTimeZone(), 7) << "moving writes nothing";
}

TEST_F(OptionListTest, OkWritesTheChoiceAndAlwaysSignals) {
    JqOnSetInt32(OptionDatabase::FindOption(kRatingBlocking)->OnGetRefValue(), 0);
    auto* list = Open(kRatingBlocking);
    Press(Core::KeyCode::Down);
    Press(Core::KeyCode::Down);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(Property(kRatingBlocking), 2);
    EXPECT_EQ(rec->senders, (std::vector<XObject*>{list}));
    Press(Core::KeyCode::Ok); // unchanged: written and signalled again
    EXPECT_EQ(rec->count, 2);

    // The binding refuses writes under its OSD lock; the list still signals.
    w_->SetOSDLock(true);
    Press(Core::KeyCode::Up);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(Property(kRatingBlocking), 2);
    EXPECT_EQ(rec->count, 3);
    w_->SetOSDLock(false);

    list->DoActivate(list); // not an item: nothing written
    EXPECT_EQ(Property(kRatingBlocking), 2);
    EXPECT_EQ(rec->count, 4);
}

TEST_F(OptionListTest, OptionWithoutPropertyChangesOnlyItself) {
    auto* list = Open(kYesNo);
    EXPECT_EQ(Shown(list), (Rows{"Yes", "No"}));
    EXPECT_EQ(Focused(list), "No");
    Press(Core::KeyCode::Up);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(OptionDatabase::FindOption(kYesNo)->Value, 0);
    EXPECT_EQ(rec->count, 1);
}

TEST_F(OptionListTest, UnknownOptionHasNoRowsAndNoHeight) {
    auto* list = Open(kNoSuchOption);
    EXPECT_EQ(list->OnGetItemNum(), 0);
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 0);
    EXPECT_EQ(Size(list), (XPoint{190, 0}));
    EXPECT_TRUE(Shown(list).empty());
    list->DoActivate(list->Items()[0]);
    EXPECT_EQ(rec->count, 1);
}

TEST_F(OptionListTest, RowBeyondTheChoicesStaysEmpty) {
    auto* source = Lock(JqNew<ListForm::ListDataSource>());
    source->OnSetParam(kRatingBlocking);
    source->OnSetNum(5); // more rows than the option has choices
    source->OnSetCursor(4);
    ListForm::ListCourier* row = source->GetItemData(&ListForm::OptionList::JqClass, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->DataIndex, 4);
    EXPECT_EQ(Ascii(row->Text), "");
}

} // namespace
