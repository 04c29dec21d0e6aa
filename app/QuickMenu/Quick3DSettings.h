// The 3D page of the quick menu: rows that open the 3D and 2D format choices, adjust the
// 2D-to-3D depth through the adjustment bar and swap the left and right image in place; rows
// that make no sense for the current 3D state, source or running application are greyed.
#pragma once

#include "app/NonMenuSystem/Widgets.h"

namespace QuickMenu {

class QuickMenuItem;

class Quick3DSettings : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(Quick3DSettings, NonMenuSystem::BorderWidgetClass)
public:
    static constexpr int32_t kRows = 4;

    Quick3DSettings(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // A row's OnActivate: opens its next state in quick-menu mode.
    void DoActivate(XObject* item);

    QuickMenuItem* Row(int32_t i);
};

} // namespace QuickMenu
