/*
 * Builds two pop-up panels, each around a list that does the row work. In both, Initialize sets up
 * the list first and then cuts the panel's height to the rows in use, and Refresh places the
 * pieces from the bounds that result. The list reports back through two slots: a focus move resets
 * the panel's time-out, and the list's exit runs the panel's Exit. The first panel also registers
 * with the message agent while it is open, so that cached events reach it as messages.
 */
#include "app/NonMenuSystem/InputDialogs.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"

using NonMenuExternalInputDialog = NonMenuSystem::ExternalInputDialog;
using NonMenuCecInputDialog = NonMenuSystem::CecInputDialog;
JQ_CLASS_TABLE(NonMenuExternalInputDialog, "NonMenuSystem::ExternalInputDialog")
JQ_CLASS_TABLE(NonMenuCecInputDialog, "NonMenuSystem::CecInputDialog")

namespace NonMenuSystem {

namespace {
constexpr int32_t kRowHeight = 28;
}

// Only the bottom edge moves, so the dialog keeps its top left corner. With an interval of 2 and
// three unused item controls, 3 * (2 + 28) = 90 comes off the height. The cut starts from the
// current bounds; a full list changes nothing.
void FitDialogToList(WidgetClass* dialog, const ListForm::ListClass* list) {
    const int32_t empty = list->MaxItemNum - list->OnGetItemNum();
    if (empty <= 0)
        return;
    const XRect b = dialog->OnGetBounds();
    dialog->OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2, b.Y2 - (list->OnGetItemInterval() + kRowHeight) * empty));
}

// ---------------------------------------------------------------------------------------------
// ExternalInputDialog

ExternalInputDialog::ExternalInputDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&list, 0);
    OnSetFocus(&list);
    OnSetBounds(JqNewRect(0, 0, 370, 410));
    OnSetWinID(WinIDs::WIN_ID_ExternalInputDialog);
    Background()->OnSetVisible(false);
    OnSetWidgetOrigin(XPoint{60, 60});
    OnSetCaption(JqGetVariantOfString(&Strings::SID_INPUTS));
    OnSetFrameWidth(0);
    list.OnSetFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    list.OnSetOnExit(JqSlot<&WidgetClass::Exit>(this));
}

void ExternalInputDialog::Mark() {
    JqMarkObject(&list);
    RDXWidgetClass::Mark();
}

// The list must be initialized before the fit, which reads its item count. registered_ keeps a
// repeated Initialize from registering the dialog twice; Close clears it again.
void ExternalInputDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    list.Initialize(nullptr);
    FitDialogToList(this, &list);
    if (!registered_)
        MainApp::TheMessageAgent()->Register(this);
    registered_ = true;
}

void ExternalInputDialog::Close() {
    RDXWidgetClass::Close();
    if (registered_)
        MainApp::TheMessageAgent()->UnRegister(this);
    registered_ = false;
}

// Unpacks a cached event and dispatches it here as an ordinary one. A null message, another id or
// data that is not an event is ignored.
void ExternalInputDialog::HandleMessage(Structures::Message* message) {
    if (message && message->MessageId == Constants::MSG_EVENT_CACHED)
        if (auto* event = JqCast<Core::Event>(message->MessageData))
            DispatchEvent(event);
}

void ExternalInputDialog::HandleFocus(bool focused) {
    RDXWidgetClass::HandleFocus(focused);
    // The time-out runs only while the dialog is in front (not under the device dialog).
    SetTimeout(focused);
}

void ExternalInputDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    const int32_t f = OnGetFrameWidth();
    list.OnSetBounds(JqSetRectOrigin(list.OnGetBounds(), XPoint{f + 11, Divider()->OnGetBounds().Y2 + 6}));
}

// ---------------------------------------------------------------------------------------------
// CecInputDialog

CecInputDialog::CecInputDialog(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&bottomFrame, 0);
    Add(&topFrame, 0);
    Add(&list, 0);
    OnSetFocus(&list);
    OnSetBounds(JqNewRect(0, 0, 250, 181));
    OnSetWinID(WinIDs::WIN_ID_CecInputDialog);
    OnSetLayer(0x40);
    Background()->OnSetVisible(false);
    OnSetWidgetOrigin(XPoint{378, 234});
    // The frames keep the dialog's width whatever the size of their pictures.
    bottomFrame.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::CECListBottomFrame));
    bottomFrame.OnSetBounds(JqNewRect(0, 163, 250, 170));
    topFrame.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::CECListTopFrame));
    topFrame.OnSetBounds(JqNewRect(0, 0, 250, 7));
    list.OnSetFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    list.OnSetOnExit(JqSlot<&WidgetClass::Exit>(this));
}

void CecInputDialog::Mark() {
    JqMarkObject(&bottomFrame);
    JqMarkObject(&topFrame);
    JqMarkObject(&list);
    WidgetClass::Mark();
}

// The base gets the parameter as the caller sent it. Only then is Owner overwritten with this
// dialog, in the caller's own object if there is one, so that the list is handed its panel as
// owner.
void CecInputDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    Primitives::KeyRoutingParameter* own = param ? param : JqNew<Primitives::KeyRoutingParameter>();
    own->Owner = this;
    list.Initialize(own);
    FitDialogToList(this, &list);
}

// Stacks the parts from the current height, which FitDialogToList may have cut. At the full 181
// with frames 7 high, the bottom frame sits at 174 and the background fills 7 to 174; the list
// starts at 6, one pixel over the top frame.
void CecInputDialog::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    const int32_t top = JqGetRectH(topFrame.OnGetBounds());
    const int32_t bottom = JqGetRectH(bottomFrame.OnGetBounds());
    topFrame.OnSetBounds(JqSetRectOrigin(topFrame.OnGetBounds(), XPoint{0, 0}));
    bottomFrame.OnSetBounds(JqSetRectOrigin(bottomFrame.OnGetBounds(), XPoint{0, h - bottom}));
    const XRect bg = Background()->OnGetBounds();
    Background()->OnSetBounds(JqNewRect(bg.X1, top, bg.X2, h - bottom));
    list.OnSetBounds(JqSetRectOrigin(list.OnGetBounds(), XPoint{0, top - 1}));
}

} // namespace NonMenuSystem
