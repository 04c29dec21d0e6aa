// The framed panel in which each input gets a label or is marked to be skipped: the labelling
// list does the rows' work (presets, the key pad for a label of the viewer's own, skip); the
// panel adds the headings, the help, the height fitted to the inputs and the way back.
#pragma once

#include "app/ListForm/InputLists.h"
#include "app/NonMenuSystem/Widgets.h"

namespace NonMenuSystem {

class InputLabelingDialog : public RDXWidgetClass {
    JQ_CLASS(InputLabelingDialog, RDXWidgetClass)
public:
    InputLabelingDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void Refresh(XObject* sender) override;

    ListForm::InputLabelingList* List() { return &list_; }
    Views::Text* Heading(int32_t i) { return &headings_[i]; }

private:
    ListForm::InputLabelingList list_{this, 0};
    Views::Text headings_[3]{{this, 0}, {this, 0}, {this, 0}};
};

} // namespace NonMenuSystem
