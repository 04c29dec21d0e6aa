// The system-information list over the binding's holder: its 45 shared lines, scrolling that
// wraps without re-reading the values, lines without an action, and the caption/value split.
#include "app/ListForm/SystemInfoList.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;

class SystemInfoListTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        sim::hgl::SetFirmwareVersion("KRV.242.20.14");
    }
    ListForm::SystemInfoList* Open() {
        auto* list = JqNew<ListForm::SystemInfoList>();
        list->OnSetOnActivateOption(rec->Slot());
        form->Add(list, 0);
        form->OnSetFocus(list);
        list->Initialize(nullptr);
        Settle();
        return list;
    }
    // The text of the n-th line on show (the shared lines carry no row of their own).
    static std::string Line(ListForm::SystemInfoList* list, size_t n) { return Shown(list).at(n); }
};

TEST_F(SystemInfoListTest, ShowsTheHoldersLines) {
    auto* list = Open();
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 45);
    EXPECT_EQ(list->OnGetItemNum(), 10);
    EXPECT_EQ(Line(list, 0), "Miscellaneous Info");
    EXPECT_EQ(Line(list, 1).rfind("  Build Version: ", 0), 0u) << Line(list, 1);
    EXPECT_EQ(Line(list, 4), "");
    // The rows are the holder's own records, not copies.
    SkinBin::SystemInfo* holder = w_->OnGetSystemInfo();
    EXPECT_EQ(list->OnGetDataSource()->GetItemData(&ListForm::SystemInfoList::JqClass, 0), holder->GetRow(0));
}

TEST_F(SystemInfoListTest, ScrollingWrapsAndKeepsTheValuesOfItsOpening) {
    auto* list = Open();
    const std::string build = Line(list, 1);
    Press(Core::KeyCode::Up); // from the first line to the last
    Settle();
    EXPECT_EQ(Cursor(list), 44);
    EXPECT_EQ(Focused(list).rfind("  Free Space: ", 0), 0u) << Focused(list);

    sim::hgl::SetFirmwareVersion("KRV.300.1.1");
    Press(Core::KeyCode::Down);
    Settle();
    EXPECT_EQ(Cursor(list), 0);
    EXPECT_EQ(Focused(list), "Miscellaneous Info");
    EXPECT_EQ(Line(list, 1), build);
    Press(40); // page down
    Settle();
    EXPECT_EQ(Cursor(list), 10);

    list->Initialize(nullptr); // opening again reads the values afresh, from the first line
    Settle();
    EXPECT_EQ(Focused(list), "Miscellaneous Info");
    EXPECT_NE(Line(list, 1), build);
}

TEST_F(SystemInfoListTest, OkOnALineIsTakenAndDoesNothing) {
    auto* list = Open();
    EXPECT_NE(Press(Core::KeyCode::Ok), nullptr);
    EXPECT_EQ(rec->count, 0);
    EXPECT_EQ(Cursor(list), 0);
}

TEST_F(SystemInfoListTest, LineSplitsAtItsFirstColon) {
    struct Case {
        const char* shown;
        const char* caption;
        const char* value;
    };
    const Case cases[] = {
        {"  IP Addr: 10.0.0.2", "  IP Addr: ", "10.0.0.2"},
        {"  System Time: 10: 42", "  System Time: ", "10: 42"},
        {"Network", "Network", ""},
    };
    auto* item = Lock(JqNew<ListForm::SystemInfoItem>());
    for (const Case& c : cases) {
        item->OnSetText(JqNewStringAnsi(c.shown));
        auto* line = JqCast<ListForm::SystemInfoCourier>(item->GetData(nullptr));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Ascii(line->Caption), c.caption);
        EXPECT_EQ(Ascii(line->Value), c.value);
        item->OnSetText(nullptr);
        item->SetData(line); // and joins again
        EXPECT_EQ(Ascii(item->OnGetText()), c.shown);
    }
}

} // namespace
