// The bases of the framed network dialogs that the wireless setup menus open:
// Network::RDXNetworkWidgetClass, a modal framed panel that can show the waiting circle while the
// middleware works and be cancelled, and Network::NetworkConfirmDialog, an OK/Cancel dialog with a
// warning text that runs its action on OK and moves on to the next screen with the network name.
#pragma once

#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/Holders.h"

namespace Network {

class RDXNetworkWidgetClass : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(RDXNetworkWidgetClass, NonMenuSystem::RDXWidgetClass)
public:
    RDXNetworkWidgetClass(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    // Stops what the dialog waits for and closes it; subclasses stop their request first.
    virtual void DoCancel();

    int32_t OnGetShowWaiting() const { return ShowWaiting_; }
    // 1 shows the waiting circle, 0 hides it; below 0 sends nothing.
    void OnSetShowWaiting(int32_t value);
    bool Waiting() const { return ShowWaiting_ == 1; }

private:
    int32_t ShowWaiting_ = -1;
};

class NetworkConfirmDialog : public NonMenuSystem::ConfirmOptionDialog {
    JQ_CLASS(NetworkConfirmDialog, NonMenuSystem::ConfirmOptionDialog)
public:
    NetworkConfirmDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void EnterNextState(XObject* sender) override;
    void OnSetWarningInfo(XString value) override;

    // A child's activation: Cancel signals OnNoSlot, OK runs DoYesMethod.
    virtual void DoActivate(XObject* sender);
    // The OK action, then on to the next screen unless the action already left or hid the
    // dialog (it opened its own next screen, or asks a question over the dialog).
    void DoYesMethod(XObject* sender);

    XSlot OnGetOnYesSlot() const { return OnYesSlot_; }
    void OnSetOnYesSlot(XSlot value) { OnYesSlot_ = value; }
    XSlot OnGetOnNoSlot() const { return OnNoSlot_; }
    void OnSetOnNoSlot(XSlot value) { OnNoSlot_ = value; }
    XString OnGetNetworkName() const { return NetworkName_; }
    void OnSetNetworkName(XString value) { NetworkName_ = value; }

    SkinBin::Button* OkButton() { return &ok_; }
    SkinBin::Button* CancelButton() { return &cancel_; }

protected:
    // What the warning text's height adds to the dialog's, besides the frame and caption row.
    virtual int32_t WarningMargin() const { return 80; }
    // The state change of these dialogs: the open-mode word of this chain, the network name.
    void OpenNext(const XClass* cls, SkinBin::UserRefInt* param);

private:
    void LabelButtons();

    XSlot OnYesSlot_{};
    XSlot OnNoSlot_{};
    SkinBin::Button ok_{this, 0};
    SkinBin::Button cancel_{this, 0};
    XStringField NetworkName_{};
};

} // namespace Network
