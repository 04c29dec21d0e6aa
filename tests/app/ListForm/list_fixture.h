// List tests: the controls fixture (DirectFB on the set's panel, a root with a focused form,
// slot recorders) with the font engine, a small list family of the tests' own whose rows are
// "row 0", "row 1", ..., and the application's binding on the middleware stand-in for the
// lists over options and holders.
#pragma once

#include <string>
#include <vector>

#include "app/ListForm/ListClass.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world_sim.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/temp_dir.h"

namespace list_test {

// A list of `rows` rows on five recycled items.
class RowList : public ListForm::ListClass {
    JQ_CLASS(RowList, ListForm::ListClass)
public:
    RowList(XObject* owner, intptr_t arg);
    int32_t GetItemsNum() override { return rows; }
    int32_t GetFocusItemIndex() override { return focusRow; }
    // Its rows are its own: the getter table knows only the product's lists.
    XObject* GetItemData(int32_t offset) override;

    int32_t rows = 12;
    int32_t focusRow = 0;
};

// A channel of the stand-in's channel map (in ring 0, and in the rings of the further bits).
sim::hgl::Channel Ch(int32_t major, int32_t minor, bool digital, const char* name, int32_t physical = 9,
                     uint32_t rings = 1);

class ListFormTest : public controls_test::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test list in the form, focused and initialised on focusRow, with its reload drained.
    RowList* MakeList(int32_t rows, int32_t focusRow = 0);
    // The application's binding, with its settings in the test's folder.
    SkinBin::Wrapper* Binding();
    // A product list in the form, focused and initialised with owner as its parent (the form
    // without one), with its reload drained.
    template <class L> L* Open(Core::Group* owner = nullptr) {
        return OpenPrepared<L>([](L*) {}, owner);
    }
    // The same, with prepare(list) run before the list is initialised.
    template <class L, class Prepare> L* OpenPrepared(Prepare prepare, Core::Group* owner = nullptr) {
        auto* list = JqNew<L>();
        prepare(list);
        form->Add(list, 0);
        form->OnSetFocus(list);
        auto* param = JqNew<Primitives::KeyRoutingParameter>();
        param->Owner = owner ? owner : form;
        list->Initialize(param);
        Settle();
        return list;
    }
    // Lets the manual clock run on and the loop take the timers.
    static void Wait(uint32_t ms);
    // How often the stand-ins were called by that name since the last clear.
    static int Calls(const char* name);

    // The captions of the enabled item controls, in order.
    static std::vector<std::string> Shown(ListForm::ListClass* list);
    // The caption of the focused item ("" without one).
    static std::string Focused(ListForm::ListClass* list);
    // True when the items show rows n, n + 1, ... in order.
    static bool Consecutive(ListForm::ListClass* list);
    static int32_t Cursor(ListForm::ListClass* list) { return list->OnGetDataSource()->OnGetCursor(); }
    static int32_t FocusIndex(ListForm::ListClass* list) {
        return list->GetIndexOf(JqCast<Forms::Ctrl>(list->OnGetFocus()));
    }

    SkinBin::Wrapper* w_ = nullptr;
    testing_support::TempDir dir_;
};

} // namespace list_test
