/*
 * Moves a set-up screen on to its next one; subsystem and next state are taken from the widget
 * before it closes, then the state is changed.
 */
#include "app/MediaPlayer/SetupParts.h"

#include "app/NonMenuSystem/NonMenuSystem.h"

namespace MediaPlayer::SetupParts {

bool WalkOn(NonMenuSystem::WidgetClass* widget) {
    NonMenuSystem::NonMenuSystem* n = widget ? widget->OnGetNonMenuSystem() : nullptr;
    if (!n || !widget->OnGetNextState())
        return false;
    SubSystem::State* next = SubSystem::NewState(widget->OnGetNextState());
    widget->Close();
    n->ChangeState(next);
    return true;
}

} // namespace MediaPlayer::SetupParts
