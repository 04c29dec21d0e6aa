/*
 * Turns arrow keys into focus moves, and swaps an open widget for a confirm dialog that knows
 * which class to go back to.
 */
#include "app/ParentalLocks/LockParts.h"

#include "app/Common/Constants.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"

namespace ParentalLocks {

bool MoveByArrow(NonMenuSystem::WidgetClass* widget, Core::Event* event) {
    Core::KeyEvent* key = NonMenuSystem::Parts::KeyDown(event);
    // This range test relies on the four arrow codes being consecutive; it also leaves Right as
    // the one code that can reach the default branch below.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return false;
    switch (key->Code) {
    case Core::KeyCode::Up:
        widget->SelectUpper();
        break;
    case Core::KeyCode::Down:
        widget->SelectLower();
        break;
    case Core::KeyCode::Left:
        widget->SelectLeft();
        break;
    default:
        widget->SelectRight();
        break;
    }
    widget->ResetTimeout(widget);
    return true;
}

void OpenResetConfirm(NonMenuSystem::WidgetClass* widget, int32_t type) {
    NonMenuSystem::NonMenuSystem* n = widget->OnGetNonMenuSystem();
    if (!n)
        return;
    // The controller is fetched before this, so a widget without one stays open.
    widget->Close();
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = type;
    p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* s = SubSystem::NewState(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass, p);
    // The way back is stored as a class, not as this closed instance.
    s->PrevClass = widget->JqGetClass();
    n->ChangeState(s);
}

} // namespace ParentalLocks
