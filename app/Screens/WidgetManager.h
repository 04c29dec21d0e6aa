// The list of the screens open now: which are open (by WinID or WinID group), closing by
// layer, and the layer rule (a new form closes the open one of its layer and stacks below the
// open forms of higher layers in the same parent).
#pragma once

#include "app/Controls/Primitives.h"
#include "app/Common/Structures.h"

namespace WidgetManager {

class WidgetManager : public Structures::DuLinkList {
    JQ_CLASS(WidgetManager, Structures::DuLinkList)
public:
    using DuLinkList::DuLinkList;
    void Mark() override;

    virtual void InsertForm(Primitives::KeyRoutingForm* form);
    virtual void DeleteForm(Primitives::KeyRoutingForm* form);
    Primitives::KeyRoutingForm* FindForm(int32_t winId);
    bool HasWidget(const Structures::ArrayInt* ids);
    bool HasWidgetExcept(const Structures::ArrayInt* ids);
    bool HasWidgetInGroup(int32_t winId);
    void CloseLayers(int32_t mask);
    void DumpForms();

    // Layer rule against one listed form.
    void Visit1(XObject* arg, Structures::DuLinkNode* node) override;
    // Closes the listed form when its layer shares a bit with the RefInt mask.
    void Visit2(XObject* arg, Structures::DuLinkNode* node) override;
    void Visit3(XObject* arg, Structures::DuLinkNode* node) override;
    // A RefInt key matches the form with that WinID.
    bool MatchCriteria(XObject* nodeData, XObject* criteria) override;

private:
    Primitives::KeyRoutingForm* anchor_{};
};

} // namespace WidgetManager
