#include "app/Network/AssistedPages.h"

#include "app/Network/Common.h"
#include "app/Network/WirelessAdvanced.h"
#include "app/NonMenuSystem/Placeholders.h"
#include "app/Strings.h"

JQ_CLASS_TABLE(Network::CheckNoEncryption, "Network::CheckNoEncryption")

namespace Network {

namespace {

constexpr int32_t kYesNoOption = 0x03000017;

} // namespace

// ---------------------------------------------------------------------------------------------
// CheckNoEncryption

CheckNoEncryption::CheckNoEncryption(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&button_, 0);
    OnSetBounds(JqNewRect(0, 0, 420, 140));
    OnSetLayer(0x80);
    OnSetTimeOutValue(kIdleTimeOut);
    OnSetOnTimeOut(JqSlot<&CheckNoEncryption::EnterPrevState>(this));
    OnSetCaption(Text(Strings::SID_MANUAL_SETUP));
    OnSetInfo(Text(Strings::SID_WIFI_NO_ENCRYPTION_CONFIRM));
    SetHelp({&Strings::SID_EDIT, &Strings::SID_ENTER, &Strings::SID_BACK}, Help::SelectEnterBack);
    button_.OnSetBounds(JqNewRect(50, 93, 370, 125));
    button_.OnSetOptionType(kYesNoOption);
    button_.OnSetOnActivate(JqSlot<&CheckNoEncryption::DoActivate>(this));
    button_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    OnSetFocus(&button_);
}

void CheckNoEncryption::Mark() {
    JqMarkObject(&button_);
    JqMarkObject(opener_);
    NetworkWidgetClass::Mark();
}

void CheckNoEncryption::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    XObject* data = param ? param->Data : nullptr;
    if (auto* page = JqCast<AssistedSetup_ApInfo>(data)) {
        opener_ = page;
    } else if (auto* dialog = JqCast<WirelessAdvancedDialog>(data)) {
        OnSetCaption(dialog->OnGetCaption());
        opener_ = dialog;
    }
}

void CheckNoEncryption::DoActivate(XObject*) {
    if (button_.CurrentIndex() == 1)
        EnterPrevState(this);
    else
        EnterNextState(this);
}

void CheckNoEncryption::EnterNextState(XObject*) {
    Close();
    if (auto* dialog = JqCast<WirelessAdvancedDialog>(opener_)) {
        dialog->UndoCancel();
        dialog->ConnectAp(this);
    }
}

void CheckNoEncryption::EnterPrevState(XObject*) {
    Close();
    if (auto* dialog = JqCast<WirelessAdvancedDialog>(opener_))
        dialog->UndoCancel();
}

} // namespace Network
