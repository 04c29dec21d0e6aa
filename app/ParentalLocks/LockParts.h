// Small pieces the parental-lock screens share: the plain arrow-key moves and the reset
// confirmation that takes a grid's place.
#pragma once

#include <cstdint>

#include "app/NonMenuSystem/Widgets.h"

namespace ParentalLocks {

// Up, Down, Left and Right (codes 4 to 7) move the focus the form's own way and restart the
// time-out; false for any other event.
bool MoveByArrow(NonMenuSystem::WidgetClass* widget, Core::Event* event);

// Closes the widget and opens the confirm dialog of the given type from the menus, the widget
// as the state to return to. Nothing happens without the controller.
void OpenResetConfirm(NonMenuSystem::WidgetClass* widget, int32_t type);

} // namespace ParentalLocks
