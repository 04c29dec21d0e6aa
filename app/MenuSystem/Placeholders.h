// Pages of the root menu tree that are built with their own screens later: each is a registered
// root-tree page of its own name that shows that name, so that the root menu's items and the
// class comparisons that name it work today. Each line goes when its page is built.
#pragma once

#include "app/MenuSystem/SubMenu.h"

namespace MenuSystem {

class PlaceholderPage : public ReraSubMenu {
    JQ_CLASS(PlaceholderPage, ReraSubMenu)
public:
    PlaceholderPage(XObject* owner, intptr_t arg);

protected:
    void Name(const char* name);
};

} // namespace MenuSystem

#define TV_MENU_PLACEHOLDER(Class)                                                                           \
    namespace MenuSystem {                                                                                   \
    class Class : public PlaceholderPage {                                                                   \
        JQ_CLASS(Class, PlaceholderPage)                                                                     \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg) : PlaceholderPage(owner, arg) { Name("MenuSystem::" #Class); }   \
    };                                                                                                       \
    }

#define TV_MENU_PLACEHOLDERS(X) X(NetworkSetupMenu)

TV_MENU_PLACEHOLDERS(TV_MENU_PLACEHOLDER)
