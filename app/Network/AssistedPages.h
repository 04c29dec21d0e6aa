// The assisted and manual wireless setup: the question before joining a network without
// encryption.
#pragma once

#include "app/Network/NetworkWidget.h"

namespace Network {

class WirelessAdvancedDialog;

// "Do you wish to configure without encryption?": Yes joins through the screen that asked, No
// shows it again.
class CheckNoEncryption : public NetworkWidgetClass {
    JQ_CLASS(CheckNoEncryption, NetworkWidgetClass)
public:
    CheckNoEncryption(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void EnterNextState(XObject* sender) override;
    void EnterPrevState(XObject* sender) override;
    void DoActivate(XObject* sender);

    SkinBin::OptionButton* Button() { return &button_; }
    XObject* Opener() const { return opener_; }

private:
    SkinBin::OptionButton button_{this, 0};
    // The access-point page or the manual wireless dialog that asked.
    XObject* opener_ = nullptr;
};

} // namespace Network
