/*
 * Keeps the list of managed forms and applies the layer rules when one is added. InsertForm first
 * walks the list with Visit1, which closes forms on the same layer and notes in anchor_ the form
 * the new one belongs behind, then inserts and restacks. The search methods compare window ids,
 * and CloseLayers closes forms by layer bits through Visit2.
 */
#include "app/Screens/WidgetManager.h"

JQ_CLASS_TABLE(WidgetManager::WidgetManager, "WidgetManager::WidgetManager")

namespace WidgetManager {

namespace {
Primitives::KeyRoutingForm* FormOf(Structures::DuLinkNode* node) {
    return JqCast<Primitives::KeyRoutingForm>(node->OnGetdata());
}
} // namespace

void WidgetManager::Mark() {
    JqMarkObject(anchor_);
    DuLinkList::Mark();
}

// The walk comes before the insertion, so it normally meets only the earlier forms; the check for
// the added form in Visit1 covers one that is already listed.
void WidgetManager::InsertForm(Primitives::KeyRoutingForm* form) {
    if (!form)
        return;
    anchor_ = nullptr;
    Traverse(form, 1);
    Insert(0, form);
    if (anchor_) {
        Primitives::KeyRoutingForm* anchor = anchor_;
        anchor_ = nullptr;
        // Only when both still sit in that parent; a form not yet added is placed by its opener.
        Core::Group* parent = anchor->OnGetParent();
        if (anchor->OwnerGroup() == parent && form->OwnerGroup() == parent)
            parent->RestackBehind(form, anchor);
    }
}

void WidgetManager::Visit1(XObject* arg, Structures::DuLinkNode* node) {
    auto* added = static_cast<Primitives::KeyRoutingForm*>(arg);
    Primitives::KeyRoutingForm* f = FormOf(node);
    // A form without an owner group is in no view tree, so it is neither closed nor used as an
    // anchor.
    if (!f || f == added || !f->OwnerGroup())
        return;
    if (f->OnGetLayer() == added->OnGetLayer()) {
        f->Close();
        return;
    }
    // Finds the lowest layer above the new one within the same parent: for a new form on layer 2
    // with others on 8 and 4, the anchor ends up as the form on 4. The unsigned comparison ranks a
    // layer with the top bit set highest instead of negative.
    if (uint32_t(added->OnGetLayer()) < uint32_t(f->OnGetLayer()) && added->OnGetParent() &&
        added->OnGetParent() == f->OnGetParent()) {
        if (!anchor_ || uint32_t(anchor_->OnGetLayer()) > uint32_t(f->OnGetLayer()))
            anchor_ = f;
    }
}

void WidgetManager::DeleteForm(Primitives::KeyRoutingForm* form) {
    if (form)
        DeleteData(form);
}

// A RefInt key searches by window id, as FindForm does; the form passed by DeleteForm is no such
// key and uses the base comparison.
bool WidgetManager::MatchCriteria(XObject* nodeData, XObject* criteria) {
    auto* key = JqCast<Structures::RefInt>(criteria);
    auto* form = JqCast<Primitives::KeyRoutingForm>(nodeData);
    if (!key || !form)
        return DuLinkList::MatchCriteria(nodeData, criteria);
    return form->OnGetWinID() == key->Value;
}

Primitives::KeyRoutingForm* WidgetManager::FindForm(int32_t winId) {
    auto* key = JqNew<Structures::RefInt>();
    key->Value = winId;
    Structures::DuLinkNode* node = FindNode(key);
    return node ? FormOf(node) : nullptr;
}

namespace {
bool Contains(const Structures::ArrayInt* ids, int32_t winId) {
    if (!ids)
        return false;
    // At most ten ids are read whatever Count says: 12 is cut to 10, and a negative count reads
    // none.
    const int32_t n = ids->Count < 0 ? 0 : (ids->Count > 10 ? 10 : ids->Count);
    for (int32_t i = 0; i < n; ++i)
        if (ids->Items[i] == winId)
            return true;
    return false;
}
} // namespace

bool WidgetManager::HasWidget(const Structures::ArrayInt* ids) {
    for (int32_t i = 1, n = Length(); i <= n; ++i)
        if (Primitives::KeyRoutingForm* f = FormOf(GetNode(i)))
            if (Contains(ids, f->OnGetWinID()))
                return true;
    return false;
}

// A null id list excludes nothing, so any listed form gives true here, while HasWidget answers
// false for it.
bool WidgetManager::HasWidgetExcept(const Structures::ArrayInt* ids) {
    for (int32_t i = 1, n = Length(); i <= n; ++i)
        if (Primitives::KeyRoutingForm* f = FormOf(GetNode(i)))
            if (!Contains(ids, f->OnGetWinID()))
                return true;
    return false;
}

// The group is the top byte of the window id: 0x05000001 and 0x05000002 both shift down to 5 and
// match.
bool WidgetManager::HasWidgetInGroup(int32_t winId) {
    for (int32_t i = 1, n = Length(); i <= n; ++i)
        if (Primitives::KeyRoutingForm* f = FormOf(GetNode(i)))
            if ((uint32_t(f->OnGetWinID()) >> 24) == (uint32_t(winId) >> 24))
                return true;
    return false;
}

// The mask may name several layers: 6 closes forms on layers 2 and 4, while a form on layer 8
// stays because 8 & 6 is 0. The list is walked from its end.
void WidgetManager::CloseLayers(int32_t mask) {
    auto* key = JqNew<Structures::RefInt>();
    key->Value = mask;
    TraverseBack(key, 2);
}

void WidgetManager::Visit2(XObject* arg, Structures::DuLinkNode* node) {
    auto* mask = static_cast<Structures::RefInt*>(arg);
    Primitives::KeyRoutingForm* f = FormOf(node);
    if (!f || (f->OnGetLayer() & mask->Value) == 0)
        return;
    f->Close();
    // A form whose subsystem did not take it out (closed already, or no subsystem) leaves too.
    DeleteForm(f);
}

void WidgetManager::DumpForms() {
    JqTrace("%s", u"Dump forms in Widget Manager");
    Traverse(nullptr, 3);
}

void WidgetManager::Visit3(XObject*, Structures::DuLinkNode* node) {
    if (Primitives::KeyRoutingForm* f = FormOf(node))
        JqTrace("%s%$%s%i", u"Class", JqClassOf(f), u"WinID", f->OnGetWinID());
}

} // namespace WidgetManager
