// The downloadable rating region of the Ratings Locks page: the list of the region's dimensions
// and, for one dimension, the list of its levels with a lock each.
#pragma once

#include "app/ListForm/RatingLists.h"
#include "app/NonMenuSystem/Widgets.h"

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

} // namespace ParentalLocks
