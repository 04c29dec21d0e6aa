/*
 * Registers the placeholder page class and the pages listed in TV_MENU_PLACEHOLDERS, and gives
 * each of them one inert row and a name that serves as both caption and row text.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/Placeholders.h"

using MenuSystem_PlaceholderPage = MenuSystem::PlaceholderPage;
JQ_CLASS_TABLE(MenuSystem_PlaceholderPage, "MenuSystem::PlaceholderPage")

#define TV_MENU_PLACEHOLDER_TABLE(Class)                                                                     \
    using MenuSystem_##Class = MenuSystem::Class;                                                            \
    JQ_CLASS_TABLE(MenuSystem_##Class, "MenuSystem::" #Class)
TV_MENU_PLACEHOLDERS(TV_MENU_PLACEHOLDER_TABLE)

namespace MenuSystem {

namespace {
// The one row of a stand-in page: it leads nowhere.
constexpr RootRow kRows[] = {{nullptr, nullptr, 0, RowFlags::Link}};
} // namespace

PlaceholderPage::PlaceholderPage(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) { AddRows(kRows, 1); }

// Derived constructors call this after the base constructor has added the row; the null check
// covers a page without row 0.
void PlaceholderPage::Name(const char* name) {
    OnSetLabelstring(JqNewStringAnsi(name));
    if (ReraSubMenuItem* row = Row(0))
        row->OnSetText(JqNewStringAnsi(name));
}

} // namespace MenuSystem
