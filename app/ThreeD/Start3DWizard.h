// The 3D start wizard: an invisible form that every 3D step hands back to. The class of the form
// it was opened from picks the next step; it opens that step's form and closes, within the pass
// (one branch waits one pass for the 3D state to be applied).
#pragma once

#include "app/NonMenuSystem/Widgets.h"

namespace ThreeD {

class Start3DWizard : public NonMenuSystem::WidgetClass {
    JQ_CLASS(Start3DWizard, NonMenuSystem::WidgetClass)
public:
    Start3DWizard(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Closes and opens the step decided, with NextStateParam, as a screen of its own (no way back).
    void EnterNextState(XObject* sender) override;

    void CheckNextState();
    // Applies the 3D state, then decides again.
    void PostCheckState(XObject* sender = nullptr);

    // The value handed to the next form: message, confirm or PIN-dialog type.
    int32_t NextStateParam = 0;
};

} // namespace ThreeD
