/*
 * Builds the dialogs for downloadable ratings: a list of dimensions, a list of one dimension's
 * levels, and an editor for the levels of the dimensions. A dimension number travels between the
 * first two as a UserRefInt in the opening parameter, and each copies it into its list before the
 * list is initialised. Going back from the levels sends the number along again, so that the
 * dimension list can focus it. The editor leaves the changes to its list until Done calls
 * ApplyRRT.
 */
#include "app/ParentalLocks/DownloadableRatings.h"

#include <cstdio>

#include "app/Common/Constants.h"
#include "app/Resources/Colors.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/ParentalLocks/CombinedRatings.h"
#include "app/ParentalLocks/LockParts.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using ParentalLocksRRTDimensionDialog = ParentalLocks::RRTDimensionDialog;
using ParentalLocksRRTLevelDialog = ParentalLocks::RRTLevelDialog;
JQ_CLASS_TABLE(ParentalLocksRRTDimensionDialog, "ParentalLocks::RRTDimensionDialog")
JQ_CLASS_TABLE(ParentalLocksRRTLevelDialog, "ParentalLocks::RRTLevelDialog")
using ParentalLocksEditDynamicRatings = ParentalLocks::EditDynamicRatings;
JQ_CLASS_TABLE(ParentalLocksEditDynamicRatings, "ParentalLocks::EditDynamicRatings")

namespace ParentalLocks {

namespace {

// Initialises the list with the dialog as its owner, then shortens the dialog by the rows the list
// does not show.
void InitializeList(NonMenuSystem::RDXWidgetClass* dialog, ListForm::ListClass* list, int32_t rowHeight) {
    // The list gets a fresh parameter that carries only the owner, not the dialog's own one.
    // Whatever the list needs from the dialog's parameter must therefore be stored in it before
    // this call.
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = dialog;
    list->Initialize(p);
    // Example: with room for 8 rows, 5 items, an interval of 2 and a row height of 28, 3 rows are
    // missing and the bottom edge moves up by 3 * 30 = 90. With as many items as rows, or more,
    // the height stays as it is.
    const int32_t missing = list->MaxItemNum - list->GetItemsNum();
    if (missing > 0) {
        const XRect b = dialog->OnGetBounds();
        dialog->OnSetBounds(JqSetRectY2(b, b.Y2 - missing * (list->OnGetItemInterval() + rowHeight)));
    }
}

// The list at the frame's left edge, 6 pixels below the caption divider.
void PlaceList(NonMenuSystem::RDXWidgetClass* dialog, ListForm::ListClass* list) {
    // Both callers set the frame width to 0, so the list starts at x 0; a divider ending at 40
    // puts its top at 46.
    const XRect d = dialog->Divider()->OnGetBounds();
    list->OnSetBounds(JqSetRectOrigin(list->OnGetBounds(), JqNewPoint(dialog->OnGetFrameWidth(), d.Y2 + 6)));
}

// Gives null when there is no parameter. The callers then leave the list's own dimension value
// untouched.
SkinBin::UserRefInt* RefOf(Primitives::KeyRoutingParameter* param) {
    return param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RRTDimensionDialog

RRTDimensionDialog::RRTDimensionDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list_, 0);
    // A little wider than the set's, so that the caption fits in the font here.
    OnSetBounds(JqNewRect(0, 0, 366, 350));
    OnSetCaption(JqGetVariantOfString(&Strings::RatingLocksMenuRRTDefaultName));
    OnSetFrameWidth(0);
    OnSetIsShortcut(true);
    OnSetPrevState(&MenuSystem::ReraRatingsLocksMenu::JqClass);
    OnSetFocus(&list_);
}

void RRTDimensionDialog::Mark() {
    // The list is a member of the dialog, so the dialog has to pass the mark on to it. A further
    // member object needs its own line here.
    JqMarkObject(&list_);
    RDXWidgetClass::Mark();
}

void RRTDimensionDialog::ReInit() {
    RDXWidgetClass::ReInit();
    list_.ReInit();
}

void RRTDimensionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // Must come before InitializeList, which initialises the list and so needs FocusDimension in
    // place. RRTLevelDialog::EnterPrevState sends such a reference on the way back.
    if (SkinBin::UserRefInt* ref = RefOf(param))
        list_.FocusDimension = ref->Value;
    InitializeList(this, &list_, 28);
}

void RRTDimensionDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    // The position is worked out from the divider's bounds, so it follows the base refresh, which
    // may lay the divider out anew.
    PlaceList(this, &list_);
}

// ---------------------------------------------------------------------------------------------
// RRTLevelDialog

RRTLevelDialog::RRTLevelDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list_, 0);
    OnSetBounds(JqNewRect(0, 0, 288, 350));
    OnSetFrameWidth(0);
    OnSetPrevState(&RRTDimensionDialog::JqClass);
    OnSetFocus(&list_);
}

void RRTLevelDialog::Mark() {
    JqMarkObject(&list_);
    RDXWidgetClass::Mark();
}

void RRTLevelDialog::ReInit() {
    RDXWidgetClass::ReInit();
    list_.ReInit();
}

void RRTLevelDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The dimension has to be known before the list is initialised, and the caption below uses it
    // as well.
    if (SkinBin::UserRefInt* ref = RefOf(param))
        list_.Dimension = ref->Value;
    InitializeList(this, &list_, 32);
    SkinBin::DynamicRatingData* r = ListForm::RatingRecord();
    XString name = nullptr;
    if (r) {
        // The order matters: the dimension is selected within the record's current region, then
        // its info is fetched, and only then is DimensionName read.
        r->SetRegionDimension(r->Region, list_.Dimension);
        r->GetDimensionInfo();
        name = r->DimensionName;
    }
    // Covers a dimension without a name and also a missing record, where name is still null.
    // Dimension 2 gives "Dim 2"; the longest 32-bit number needs 16 characters with the prefix and
    // the terminator, so 24 are enough.
    if (JqGetStringLength(name) == 0) {
        char text[24];
        std::snprintf(text, sizeof text, "Dim %d", int(list_.Dimension));
        name = JqNewStringAnsi(text);
    }
    OnSetCaption(name);
}

void RRTLevelDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    PlaceList(this, &list_);
}

void RRTLevelDialog::EnterPrevState(XObject*) {
    // The dialog closes in any case; without a menu system object or a previous state it stops
    // there. The code below still reads the list and the trigger flags after Close.
    Close();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n || !OnGetPrevState())
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = list_.Dimension;
    // The new dialog is told where this one was opened from. The menu is tested first, so it wins
    // if the quick menu flag is set too.
    ref->OpenMode = OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM
                    : QuickMenuReturn()  ? Constants::MSG_FROM_QUICKMENU
                                         : Constants::MSG_FROM_NONMENUSYSTEM;
    n->ChangeState(SubSystem::NewState(OnGetPrevState(), ref));
}

// ---------------------------------------------------------------------------------------------
// EditDynamicRatings

EditDynamicRatings::EditDynamicRatings(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&rect_, 0);
    Add(&help_, 0);
    Add(&list_, 0);
    Add(&reset_, 0);
    Add(&done_, 0);
    // The help strip: rectangle and text share the rows from 313 to 341, 6 pixels below the list,
    // and the text is indented by 6.
    rect_.OnSetBounds(JqNewRect(7, 313, 641, 341));
    rect_.OnSetColor(Colors::StandardBgColor);
    NonMenuSystem::Parts::SetText(&help_, JqNewRect(13, 313, 641, 341), JqNewStringAnsi("Help"),
                                  Colors::StandardTextColor);
    help_.OnSetAlignV(1);
    list_.OnSetBounds(JqNewRect(7, 27, 641, 307));
    // A focus change in the list updates the help through a posted signal, while the buttons below
    // call UpdateRRTHelp directly.
    list_.OnSetOnFocusOption(JqSlot<&EditDynamicRatings::PostUpdateRRTHelp>(this));
    list_.OnSetFocusMove(JqSlot<&EditDynamicRatings::DoFocusMove>(this));
    struct Row {
        SkinBin::Button* button;
        XRect bounds;
        const XStringVariant* text;
        XSlot action;
    };
    // Both buttons are 140 wide with a gap of 20. Done starts at 174 and Reset ends at 474, which
    // leaves 174 on either side of the 648 wide dialog.
    for (const Row& r : {Row{&reset_, JqNewRect(334, 346, 474, 374), &Strings::SID_RESET_BUTTON,
                             JqSlot<&EditDynamicRatings::DoReset>(this)},
                         Row{&done_, JqNewRect(174, 346, 314, 374), &Strings::SID_DONE,
                             JqSlot<&EditDynamicRatings::DoApplyRRT>(this)}}) {
        r.button->OnSetBounds(r.bounds);
        r.button->OnSetText(JqGetVariantOfString(r.text));
        r.button->OnSetHelpString(nullptr);
        r.button->OnSetOnActivate(r.action);
        r.button->OnSetOnFocus(JqSlot<&EditDynamicRatings::UpdateRRTHelp>(this));
    }
    OnSetBounds(JqNewRect(0, 0, 648, 380));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_EDIT_ALTERNATE_RATINGS));
    OnSetPrevState(&EditRatingLimits::JqClass);
    // An empty slot, so no time-out handler is attached to this page.
    OnSetOnTimeOut(XSlot{});
    OnSetFocus(&list_);
}

void EditDynamicRatings::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&rect_, &help_, &list_, &reset_, &done_})
        JqMarkObject(v);
    BorderWidgetClass::Mark();
}

void EditDynamicRatings::ReInit() {
    BorderWidgetClass::ReInit();
    help_.ReInit();
    list_.ReInit();
    reset_.ReInit();
    done_.ReInit();
}

void EditDynamicRatings::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    list_.Initialize(nullptr);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40300, NonMenuSystem::Parts::HelpTexts(
                                   {&Strings::SID_SELECT, &Strings::SID_ENTER, &Strings::SID_BACK}));
    JqIdleSignal(JqSlot<&EditDynamicRatings::UpdateRRTHelp>(this));
}

void EditDynamicRatings::UpdateRRTHelp(XObject* sender) {
    // The buttons have no help text, so focus on one of them clears the line. With any other
    // sender, null included, the text comes from the list.
    help_.OnSetString(sender == &reset_ || sender == &done_ ? nullptr : list_.GetButtonHelp());
}

void EditDynamicRatings::PostUpdateRRTHelp(XObject*) {
    JqPostSignal(JqSlot<&EditDynamicRatings::UpdateRRTHelp>(this));
}

// Moving the focus within the list counts as use of the page and starts the waiting time again.
void EditDynamicRatings::DoFocusMove(XObject*) {
    RestartTimeOut();
}

void EditDynamicRatings::DoApplyRRT(XObject*) {
    list_.ApplyRRT();
}

void EditDynamicRatings::DoReset(XObject*) {
    // Changes no level itself; it hands over to the confirmation dialog.
    OpenResetConfirm(this, 38);
}

XObject* EditDynamicRatings::HandleEvent(Core::Event* event) {
    // Arrow movement is tried first, and an event it takes is reported as handled by this page.
    // The rest goes to the base class.
    return MoveByArrow(this, event) ? this : BorderWidgetClass::HandleEvent(event);
}

} // namespace ParentalLocks
