// The pages that tell why a join could not be made; OK, back and their minute all return to the
// access-point page they came from (the manual one when opened with its caption).
#pragma once

#include "app/Network/NetworkWidget.h"
#include "app/Network/Security.h"

namespace Network {

class AssistedSetupSecureError : public NetworkWidgetClass {
    JQ_CLASS(AssistedSetupSecureError, NetworkWidgetClass)
public:
    AssistedSetupSecureError(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class AssistedSetupInvalidName : public AssistedSetupSecureError {
    JQ_CLASS(AssistedSetupInvalidName, AssistedSetupSecureError)
public:
    AssistedSetupInvalidName(XObject* owner, intptr_t arg);
};

class AssistedSetupInvalidWEPKey : public AssistedSetupSecureError {
    JQ_CLASS(AssistedSetupInvalidWEPKey, AssistedSetupSecureError)
public:
    AssistedSetupInvalidWEPKey(XObject* owner, intptr_t arg);
};

class AssistedSetupInvalidWPAKey : public AssistedSetupSecureError {
    JQ_CLASS(AssistedSetupInvalidWPAKey, AssistedSetupSecureError)
public:
    AssistedSetupInvalidWPAKey(XObject* owner, intptr_t arg);
};

class AssistedSetupNoApFound : public AssistedSetupSecureError {
    JQ_CLASS(AssistedSetupNoApFound, AssistedSetupSecureError)
public:
    AssistedSetupNoApFound(XObject* owner, intptr_t arg);
};

// A typed name or key that was not taken (result of CheckLabel) sends page on to the page that
// says why: the invalid-name page, or the invalid WEP or WPA key page as wep() tells. Answers
// whether it did.
template <class Wep> bool ShowLabelRefusal(NonMenuSystem::WidgetClass* page, int32_t result, Wep wep) {
    switch (result) {
    case Label::NameTooLong:
        page->OnSetNextState(&AssistedSetupInvalidName::JqClass);
        break;
    case Label::KeyRefused:
        page->OnSetNextState(wep() ? static_cast<const XClass*>(&AssistedSetupInvalidWEPKey::JqClass)
                                   : &AssistedSetupInvalidWPAKey::JqClass);
        break;
    default:
        return false;
    }
    page->EnterNextState(page);
    return true;
}

} // namespace Network
