/*
 * Wraps the labelling list in a captioned panel with three column headings. The constructor wires
 * the list to the panel: a focus move resets the time-out, and the list's exit runs ClearAll.
 * Initialize hands the list this panel as its owner and then takes the height of unused rows off
 * the bottom. HandleFocus puts the matching help on the bar, and Close shuts the list before the
 * panel.
 */
#include "app/NonMenuSystem/InputLabeling.h"

#include "app/Resources/Colors.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

using NonMenuInputLabelingDialog = NonMenuSystem::InputLabelingDialog;
JQ_CLASS_TABLE(NonMenuInputLabelingDialog, "NonMenuSystem::InputLabelingDialog")

namespace NonMenuSystem {

namespace {
constexpr XPoint kHeadingAt[3] = {{20, 60}, {174, 60}, {313, 49}};
constexpr XPoint kListAt{11, 84};
// The fixed part of a row's step beyond the list's item interval.
constexpr int32_t kRowHeight = 26;
} // namespace

InputLabelingDialog::InputLabelingDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list_, 0);
    const XStringVariant* titles[3] = {&Strings::SID_INPUT, &Strings::SID_LABEL, &Strings::SID_SKIP};
    for (int32_t i = 0; i < 3; ++i) {
        Views::Text& t = headings_[i];
        Add(&t, 0);
        Parts::SetText(&t, JqNewRect(kHeadingAt[i].X, kHeadingAt[i].Y, kHeadingAt[i].X + 80, kHeadingAt[i].Y + 24),
                       JqGetVariantOfString(titles[i]), Colors::DialogInfoTextColor);
        t.OnSetAutoSize(true);
    }
    OnSetBounds(JqNewRect(0, 0, 450, 360));
    OnSetFrameWidth(0);
    OnSetWinID(WinIDs::WIN_ID_InputLabelingDialog);
    OnSetPrevState(&MenuSystem::ReraInputMenu::JqClass);
    OnSetIsShortcut(true);
    OnSetCaption(JqGetVariantOfString(&Strings::InputMenuInputLabels));
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    list_.OnSetOnExit(JqSlot<&WidgetClass::ClearAll>(this));
    OnSetFocus(&list_);
}

void InputLabelingDialog::Mark() {
    JqMarkObject(&list_);
    for (Views::Text& t : headings_)
        JqMarkObject(&t);
    RDXWidgetClass::Mark();
}

void InputLabelingDialog::ReInit() {
    RDXWidgetClass::ReInit();
    list_.ReInit();
    for (Views::Text& t : headings_)
        t.ReInit();
}

// The list gets a fresh parameter; the caller's goes only to the base. The row count is read after
// list_.Initialize, so the fit comes last: with an interval of 4 and two rows missing, 2 * (4 +
// 26) = 60 comes off, and a bottom edge of 360 moves to 300.
void InputLabelingDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
    const int32_t missing = list_.MaxItemNum - list_.OnGetItemNum();
    if (missing > 0) {
        const XRect b = OnGetBounds();
        OnSetBounds(JqSetRectY2(b, b.Y2 - missing * (list_.OnGetItemInterval() + kRowHeight)));
    }
}

void InputLabelingDialog::HandleFocus(bool focused) {
    RDXWidgetClass::HandleFocus(focused);
    NonMenuSystem* n = OnGetNonMenuSystem();
    // The texts pair with the set mask bits from the lowest up. 0x43004 has bits 2, 12, 13 and 18,
    // the left/right, red, green and return icons, so the four texts must stay in this order.
    if (focused && n)
        n->UpdateHelp(0x43004, Parts::HelpTexts({&Strings::SID_EDIT, &Strings::SID_SKIP, &Strings::SID_USER_INPUT,
                                                 &Strings::SID_BACK}));
}

void InputLabelingDialog::Close() {
    list_.Close();
    RDXWidgetClass::Close();
}

void InputLabelingDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    list_.OnSetBounds(JqSetRectOrigin(list_.OnGetBounds(), kListAt));
}

} // namespace NonMenuSystem
