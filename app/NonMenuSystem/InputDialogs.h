// The input selection dialogs: the "Inputs" list of the input key, and the list of the
// HDMI-CEC devices behind one HDMI input, opened from it. Each fits its height to its rows and
// keeps its time-out alive while the viewer moves in the list.
#pragma once

#include "app/ListForm/InputLists.h"
#include "app/NonMenuSystem/Widgets.h"

namespace NonMenuSystem {

// Shrinks a dialog by one row pitch (interval + 28) for each item control the list left empty.
void FitDialogToList(WidgetClass* dialog, const ListForm::ListClass* list);

class ExternalInputDialog : public RDXWidgetClass {
    JQ_CLASS(ExternalInputDialog, RDXWidgetClass)
public:
    ExternalInputDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void HandleFocus(bool focused) override;

    ListForm::ExternalInputList list{this, 0};

private:
    bool registered_{};
};

class CecInputDialog : public WidgetClass {
    JQ_CLASS(CecInputDialog, WidgetClass)
public:
    CecInputDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    Views::Image bottomFrame{this, 0};
    Views::Image topFrame{this, 0};
    ListForm::CecInputList list{this, 0};
};

} // namespace NonMenuSystem
