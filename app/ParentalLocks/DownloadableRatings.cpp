#include "app/ParentalLocks/DownloadableRatings.h"

#include <cstdio>

#include "app/Constants.h"
#include "app/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Strings.h"

using ParentalLocksRRTDimensionDialog = ParentalLocks::RRTDimensionDialog;
using ParentalLocksRRTLevelDialog = ParentalLocks::RRTLevelDialog;
JQ_CLASS_TABLE(ParentalLocksRRTDimensionDialog, "ParentalLocks::RRTDimensionDialog")
JQ_CLASS_TABLE(ParentalLocksRRTLevelDialog, "ParentalLocks::RRTLevelDialog")

namespace ParentalLocks {

namespace {

// Initialises the list with the dialog as its owner, then shortens the dialog by the rows the list
// does not show.
void InitializeList(NonMenuSystem::RDXWidgetClass* dialog, ListForm::ListClass* list, int32_t rowHeight) {
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = dialog;
    list->Initialize(p);
    const int32_t missing = list->MaxItemNum - list->GetItemsNum();
    if (missing > 0) {
        const XRect b = dialog->OnGetBounds();
        dialog->OnSetBounds(JqSetRectY2(b, b.Y2 - missing * (list->OnGetItemInterval() + rowHeight)));
    }
}

// The list at the frame's left edge, 6 pixels below the caption divider.
void PlaceList(NonMenuSystem::RDXWidgetClass* dialog, ListForm::ListClass* list) {
    const XRect d = dialog->Divider()->OnGetBounds();
    list->OnSetBounds(JqSetRectOrigin(list->OnGetBounds(), JqNewPoint(dialog->OnGetFrameWidth(), d.Y2 + 6)));
}

SkinBin::UserRefInt* RefOf(Primitives::KeyRoutingParameter* param) {
    return param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RRTDimensionDialog

RRTDimensionDialog::RRTDimensionDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list_, 0);
    OnSetBounds(JqNewRect(0, 0, 358, 350));
    OnSetCaption(JqGetVariantOfString(&Strings::RatingLocksMenuRRTDefaultName));
    OnSetFrameWidth(0);
    OnSetIsShortcut(true);
    OnSetPrevState(&MenuSystem::ReraRatingsLocksMenu::JqClass);
    OnSetFocus(&list_);
}

void RRTDimensionDialog::Mark() {
    JqMarkObject(&list_);
    RDXWidgetClass::Mark();
}

void RRTDimensionDialog::ReInit() {
    RDXWidgetClass::ReInit();
    list_.ReInit();
}

void RRTDimensionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    if (SkinBin::UserRefInt* ref = RefOf(param))
        list_.FocusDimension = ref->Value;
    InitializeList(this, &list_, 28);
}

void RRTDimensionDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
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
    if (SkinBin::UserRefInt* ref = RefOf(param))
        list_.Dimension = ref->Value;
    InitializeList(this, &list_, 32);
    SkinBin::DynamicRatingData* r = ListForm::RatingRecord();
    XString name = nullptr;
    if (r) {
        r->SetRegionDimension(r->Region, list_.Dimension);
        r->GetDimensionInfo();
        name = r->DimensionName;
    }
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
    Close();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n || !OnGetPrevState())
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = list_.Dimension;
    ref->OpenMode = OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM
                    : QuickMenuReturn()  ? Constants::MSG_FROM_QUICKMENU
                                         : Constants::MSG_FROM_NONMENUSYSTEM;
    n->ChangeState(SubSystem::NewState(OnGetPrevState(), ref));
}

} // namespace ParentalLocks
