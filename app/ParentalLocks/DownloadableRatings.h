// The downloadable rating region of the Ratings Locks page: the list of the region's dimensions
// and, for one dimension, the list of its levels with a lock each.
#pragma once

#include "app/ListForm/RatingLists.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace ParentalLocks {

class RRTDimensionDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(RRTDimensionDialog, NonMenuSystem::RDXWidgetClass)
public:
    RRTDimensionDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    ListForm::RDXRRTDimensionList* List() { return &list_; }

private:
    ListForm::RDXRRTDimensionList list_{this, 0};
};

class RRTLevelDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(RRTLevelDialog, NonMenuSystem::RDXWidgetClass)
public:
    RRTLevelDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // Back to the dimension list, with this dimension focused.
    void EnterPrevState(XObject* sender) override;

    ListForm::RDXRRTLevelList* List() { return &list_; }

private:
    ListForm::RDXRRTLevelList list_{this, 0};
};

// The editor of every dimension's levels, reached from the combined grid; Done writes the levels.
class EditDynamicRatings : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(EditDynamicRatings, NonMenuSystem::BorderWidgetClass)
public:
    EditDynamicRatings(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    void UpdateRRTHelp(XObject* sender);
    void PostUpdateRRTHelp(XObject* sender);
    void DoFocusMove(XObject* sender);
    void DoApplyRRT(XObject* sender);
    void DoReset(XObject* sender);

    ListForm::RRTDimensionList* List() { return &list_; }
    Views::Text* Help() { return &help_; }
    SkinBin::Button* ResetButton() { return &reset_; }
    SkinBin::Button* DoneButton() { return &done_; }

private:
    Views::Rectangle rect_{this, 0};
    Views::Text help_{this, 0};
    ListForm::RRTDimensionList list_{this, 0};
    SkinBin::Button reset_{this, 0};
    SkinBin::Button done_{this, 0};
};

} // namespace ParentalLocks
