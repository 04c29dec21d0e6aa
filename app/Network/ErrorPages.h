// The pages that tell why a join could not be made; OK, back and their minute all return to the
// access-point page they came from (the manual one when opened with its caption).
#pragma once

#include "app/Network/NetworkWidget.h"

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

} // namespace Network
