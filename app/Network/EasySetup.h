// The push-button and PIN setup: the waiting pages (Network::EasySetupPBC, Network::EasySetupPIN)
// that wait for the WPS join's result with the cancel question over them, and the complete pages
// that show the new connection.
#pragma once

#include "app/Network/NetworkWidget.h"
#include "app/Network/ScanDialog.h"

namespace Structures {
class WLAN_Info;
}

namespace Network {

// What both waiting pages share: busy from the start, a result word of -1 (waiting), 0 (failed)
// or 1 (found), the 2000 ms after a find, and the WPS join quit on cancel.
class WpsWaitPage : public NetworkWidgetClass {
    JQ_CLASS(WpsWaitPage, NetworkWidgetClass)
public:
    WpsWaitPage(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    void DoCancel() override;
    void DoTimeout(XObject* sender);

protected:
    int32_t Result() const { return result_; }
    void SetResult(int32_t value);
    // The texts of a failure and of a find; the complete page.
    virtual const XStringVariant& FailureText() const;
    virtual const XStringVariant& FoundText() const;
    virtual const XClass* CompletePage() const;

private:
    int32_t result_ = -1;
};

class EasySetupPBC : public WpsWaitPage {
    JQ_CLASS(EasySetupPBC, WpsWaitPage)
public:
    EasySetupPBC(XObject* owner, intptr_t arg);
    int32_t OnGetAP_Num() const { return Result(); }
    void OnSetAP_Num(int32_t value) { SetResult(value); }

protected:
    const XStringVariant& FailureText() const override;
    const XStringVariant& FoundText() const override;
    const XClass* CompletePage() const override;
};

class EasySetupPIN : public WpsWaitPage {
    JQ_CLASS(EasySetupPIN, WpsWaitPage)
public:
    EasySetupPIN(XObject* owner, intptr_t arg);
    int32_t OnGetAP_Status() const { return Result(); }
    void OnSetAP_Status(int32_t value) { SetResult(value); }

protected:
    const XStringVariant& FailureText() const override;
    const XStringVariant& FoundText() const override;
    const XClass* CompletePage() const override;
};

// "Wireless configuration is complete.": shows the connection read on entry in a form that only
// shows; OK returns to Wireless Setup.
class EasySetup_ApInfo : public NetworkWidgetClass {
    JQ_CLASS(EasySetup_ApInfo, NetworkWidgetClass)
public:
    EasySetup_ApInfo(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    Structures::WLAN_Info* Status() const { return status_; }
    ApInfo* Form() { return &form_; }

protected:
    // The page's size and the form's place.
    void Place(XRect bounds, XRect form);

private:
    Structures::WLAN_Info* status_ = nullptr;
    ApInfo form_{this, 0};
};

class EasySetup_PINApInfo : public EasySetup_ApInfo {
    JQ_CLASS(EasySetup_PINApInfo, EasySetup_ApInfo)
public:
    EasySetup_PINApInfo(XObject* owner, intptr_t arg);
};

class AssistedSetup_ApConnected : public EasySetup_ApInfo {
    JQ_CLASS(AssistedSetup_ApConnected, EasySetup_ApInfo)
public:
    AssistedSetup_ApConnected(XObject* owner, intptr_t arg);
};

class ManualSetup_ApConnected : public EasySetup_ApInfo {
    JQ_CLASS(ManualSetup_ApConnected, EasySetup_ApInfo)
public:
    ManualSetup_ApConnected(XObject* owner, intptr_t arg);
};

} // namespace Network
