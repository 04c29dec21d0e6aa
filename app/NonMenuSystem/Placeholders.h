// Screens that the overlays open but that are built with their own units later: each is a
// registered class of its own name that opens a plain panel naming itself, so that the states
// and class comparisons that name it work today. Each line goes when its screen is built.
#pragma once

#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Structures.h"

namespace Placeholders {

// A framed panel whose caption is the class name.
class Screen : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(Screen, NonMenuSystem::RDXWidgetClass)
public:
    Screen(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    // The launch value (a UserRefInt's value; -1 without one).
    int32_t Value = -1;

protected:
    void Name(const char* name, int32_t winId, int32_t layer);
};

// The same, as a page of the menu subsystem (opened by it, placed at the page origin).
class MenuScreen : public Screen {
    JQ_CLASS(MenuScreen, Screen)
public:
    MenuScreen(XObject* owner, intptr_t arg);
};

} // namespace Placeholders

#define TV_PLACEHOLDER(Unit, Class, Base, WinId, LayerBits, Extra)                                           \
    namespace Unit {                                                                                         \
    class Class : public Base {                                                                              \
        JQ_CLASS(Class, Base)                                                                                \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg) : Base(owner, arg) { Name(#Unit "::" #Class, WinId, LayerBits); } \
        Extra                                                                                                \
    };                                                                                                       \
    }

// clang-format off
#define TV_PLACEHOLDERS(X)                                                                                   \

// clang-format on

TV_PLACEHOLDERS(TV_PLACEHOLDER)
