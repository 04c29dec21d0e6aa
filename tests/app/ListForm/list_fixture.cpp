#include "tests/app/ListForm/list_fixture.h"

#include "app/Frame/MainAppSingletons.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "tests/kit/GE/ge_fixture.h"
#include "tests/kit/units_core/kit_test_classes.inc"

JQ_CLASS_TABLE(controls_test::Recorder, "controls_test::Recorder")
JQ_CLASS_TABLE(list_test::RowList, "list_test::RowList")

namespace list_test {

RowList::RowList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    MaxItemNum = 5;
    OnSetItemClass(&ListForm::ListItem::JqClass);
}

XObject* RowList::GetItemData(int32_t offset) {
    ListForm::ListDataSource* source = OnGetDataSource();
    if (!source)
        return nullptr;
    const int32_t row = source->OnGetCursor() + offset;
    if (row < 0 || row >= source->OnGetNum())
        return nullptr;
    auto* courier = JqNew<ListForm::ListCourier>();
    courier->Text = JqNewStringAnsi(("row " + std::to_string(row)).c_str());
    courier->DataIndex = row;
    return courier;
}

sim::hgl::Channel Ch(int32_t major, int32_t minor, bool digital, const char* name, int32_t physical,
                     uint32_t rings) {
    sim::hgl::Channel c;
    c.major = major;
    c.minor = minor;
    c.digital = digital;
    c.name = name;
    c.physical = physical;
    c.rings = rings;
    return c;
}

void ListFormTest::SetUp() {
    ControlsTest::SetUp();
    ge_test::StartFontEngine();
}

void ListFormTest::TearDown() {
    w_ = nullptr;
    ControlsTest::TearDown();
    sim::Reset();
}

RowList* ListFormTest::MakeList(int32_t rows, int32_t focusRow) {
    auto* list = JqNew<RowList>();
    list->rows = rows;
    list->focusRow = focusRow;
    form->Add(list, 0);
    form->OnSetFocus(list);
    list->Initialize(nullptr);
    Settle();
    return list;
}

SkinBin::Wrapper* ListFormTest::Binding() {
    if (w_)
        return w_;
    sim::Reset();
    sim::hgl::SetAutoAcquire(false);
    w_ = Lock(MainApp::TheWrapper());
    w_->OnSetRoot(root);
    w_->Initialize();
    auto* store = Lock(JqNew<PersistentData::PersistentData>());
    store->Initialize(JqNewStringAnsi(dir_.file("APP_NVRAM.dat").c_str()));
    w_->OnSetPersistentData(store);
    sim::ClearCalls();
    return w_;
}

void ListFormTest::Wait(uint32_t ms) {
    AdvanceClock(ms);
    JqProcessTimers();
    Settle();
}

int ListFormTest::Calls(const char* name) {
    int n = 0;
    for (const auto& c : sim::Calls())
        n += c.name == name;
    return n;
}

std::vector<std::string> ListFormTest::Shown(ListForm::ListClass* list) {
    std::vector<std::string> out;
    for (Forms::Ctrl* c = list->GetFirstCtrl(); c; c = list->GetNextCtrl(c))
        out.push_back(Ascii(static_cast<ListForm::ListItem*>(c)->OnGetText()));
    return out;
}

std::string ListFormTest::Focused(ListForm::ListClass* list) {
    auto* item = JqCast<ListForm::ListItem>(list->OnGetFocus());
    return item ? Ascii(item->OnGetText()) : "";
}

bool ListFormTest::Consecutive(ListForm::ListClass* list) {
    int32_t expected = -1;
    for (Forms::Ctrl* c = list->GetFirstCtrl(); c; c = list->GetNextCtrl(c)) {
        const int32_t row = static_cast<ListForm::ListItem*>(c)->OnGetDataIndex();
        if (expected != -1 && row != expected)
            return false;
        expected = row + 1;
    }
    return true;
}

} // namespace list_test
