/*
 * Sets up a common error page in AssistedSetupSecureError, with its help, timeout and the pages
 * around it; the four derived classes run that constructor first and then replace the text.
 * Initialize can afterwards redirect the page to the manual route, judging by the caption its
 * opener passed. The assisted targets set in the constructor stand when no UserRefInt arrives.
 */
#include "app/Network/ErrorPages.h"

#include "app/Network/Common.h"
#include "app/Network/AssistedPages.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"

JQ_CLASS_TABLE(Network::AssistedSetupSecureError, "Network::AssistedSetupSecureError")
JQ_CLASS_TABLE(Network::AssistedSetupInvalidName, "Network::AssistedSetupInvalidName")
JQ_CLASS_TABLE(Network::AssistedSetupInvalidWEPKey, "Network::AssistedSetupInvalidWEPKey")
JQ_CLASS_TABLE(Network::AssistedSetupInvalidWPAKey, "Network::AssistedSetupInvalidWPAKey")
JQ_CLASS_TABLE(Network::AssistedSetupNoApFound, "Network::AssistedSetupNoApFound")

namespace Network {

AssistedSetupSecureError::AssistedSetupSecureError(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 470, 130));
    OnSetCaption(Text(Strings::SID_ASSISTED_SETUP));
    OnSetInfo(Text(Strings::SID_WIFI_ENCRYPTION_MISMATCH));
    InfoView()->OnSetAlignV(1);
    SetHelp({&Strings::SID_ENTER}, Help::Enter);
    OnSetTimeOutValue(kIdleTimeOut);
    OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::EnterPrevState>(this));
    OnSetNextState(&AssistedSetup_ApInfo::JqClass);
    OnSetPrevState(&AssistedSetup_ApInfo::JqClass);
    OnSetShowWaiting(0);
}

void AssistedSetupSecureError::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    if (!p)
        return;
    OnSetCaption(p->Text);
    // The translated texts are compared, so an opener on the manual route must pass the same
    // string resource in the current language. A different caption is still shown, but the page
    // then returns to AssistedSetup_ApInfo.
    if (JqCompString(p->Text, Text(Strings::SID_MANUAL_SETUP)) == 0) {
        OnSetNextState(&ManualSetup_ApInfo::JqClass);
        OnSetPrevState(&ManualSetup_ApInfo::JqClass);
    }
}

AssistedSetupInvalidName::AssistedSetupInvalidName(XObject* owner, intptr_t arg)
    : AssistedSetupSecureError(owner, arg) {
    OnSetInfo(Text(Strings::SID_INPUT_LABEL_ERROR_2));
}

AssistedSetupInvalidWEPKey::AssistedSetupInvalidWEPKey(XObject* owner, intptr_t arg)
    : AssistedSetupSecureError(owner, arg) {
    OnSetInfo(Text(Strings::SID_WIFI_STRING_ERROR_WEP));
    // Its rule takes four lines: the page grows by one line so that none is cut.
    OnSetBounds(JqNewRect(0, 0, 470, 152));
    // The text box grows by the same 22 as the page (130 to 152) while its other edges stay put.
    // The two numbers belong together: change one and the other must follow.
    const XRect info = InfoView()->OnGetBounds();
    InfoView()->OnSetBounds(JqNewRect(info.X1, info.Y1, info.X2, info.Y2 + 22));
}

AssistedSetupInvalidWPAKey::AssistedSetupInvalidWPAKey(XObject* owner, intptr_t arg)
    : AssistedSetupSecureError(owner, arg) {
    OnSetInfo(Text(Strings::SID_WIFI_STRING_ERROR_WPA));
}

AssistedSetupNoApFound::AssistedSetupNoApFound(XObject* owner, intptr_t arg) : AssistedSetupSecureError(owner, arg) {
    OnSetInfo(Text(Strings::SID_WIFI_AP_NOT_FOUND));
}

} // namespace Network
