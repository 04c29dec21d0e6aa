// The row kinds of the root-tree page tables and the way a page is built from its table.
#pragma once

#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/AdjustmentBars.h"

#include <cstddef>
#include <initializer_list>

// The class record of a page of this family.
#define TV_ROOT_PAGE_TABLE(Class)                                                                            \
    using MenuSystem_##Class = MenuSystem::Class;                                                            \
    JQ_CLASS_TABLE(MenuSystem_##Class, "MenuSystem::" #Class)

namespace MenuSystem::Rows {

// The current choice; OK or Right opens the option pop-up.
constexpr RootRow Value(const XStringVariant* caption, int32_t option) {
    return {caption, &ReraOptionMenu::JqClass, option, RowFlags::Value};
}
// The option's slider; OK opens the framed adjustment bar with the menus hidden.
constexpr RootRow Slider(const XStringVariant* caption, int32_t option) {
    return {caption, &NonMenuSystem::AdjustmentBarRDX::JqClass, option,
            RowFlags::Slider | RowFlags::HideMenu};
}
// The option's slider, moved in place by Left and Right.
constexpr RootRow InlineSlider(const XStringVariant* caption, int32_t option) {
    return {caption, nullptr, option, RowFlags::Slider | RowFlags::Select};
}
// Another page of the tree.
constexpr RootRow Page(const XStringVariant* caption, const XClass* next, int32_t param = 0) {
    return {caption, next, param, RowFlags::Link};
}
// A screen of another subsystem over the hidden menus, handed the number.
constexpr RootRow Dialog(const XStringVariant* caption, const XClass* next, int32_t param = 0) {
    return {caption, next, param, RowFlags::HideMenu};
}
// Leads nowhere.
constexpr RootRow Inert(const XStringVariant* caption) {
    return {caption, nullptr, 0, RowFlags::Link};
}

} // namespace MenuSystem::Rows

namespace MenuSystem {

// What a root-tree page sets on its base besides its rows.
struct RootPage {
    const XStringVariant* caption;
    const XStringVariant* captionPart; // joined to the caption by " - " when set
    const XClass* prev;
    int32_t level;
};

template <size_t N> void BuildRootPage(ReraSubMenu* page, const RootPage& info, const RootRow (&rows)[N]) {
    page->SetCaption(info.caption, info.captionPart);
    page->OnSetPrevState(info.prev);
    page->MenuLevel = info.level;
    page->AddRows(rows, int32_t(N));
}

// Takes the rows of the given table numbers out of the page; ItemsNum counts the rows left.
void TrimRows(ReraSubMenu* page, std::initializer_list<int32_t> numbers);

// After the shown rows changed: the carousel slots hold the first ItemsNum rows, the rest hide.
void LayOutShownRows(ReraSubMenu* page);

// The control of a settings page at a table number (from 1), of the row class T.
template <class T> T* RowOf(Core::Group* page, int32_t number) {
    for (Core::View* v = page->FirstChild(); v; v = v->NextSibling())
        if (auto* c = JqCast<Forms::Ctrl>(v); c && --number == 0)
            return JqCast<T>(c);
    return nullptr;
}

// The source type of the main picture: tuner sources are types 1 and 12.
bool MainSourceIsTuner();

} // namespace MenuSystem
