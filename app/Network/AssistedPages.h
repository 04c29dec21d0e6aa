// The assisted and manual wireless setup: the access-point page with key entry and the join, the
// question before joining a network without encryption, and the pages that show the finished
// connection.
#pragma once

#include "app/Network/NetworkWidget.h"
#include "app/Network/ScanDialog.h"

namespace Structures {
class Message;
}

namespace Network {

class WirelessAdvancedDialog;

// One access point: name and key typed on the key pad, security chosen in the form; Done joins.
class AssistedSetup_ApInfo : public NetworkWidgetClass {
    JQ_CLASS(AssistedSetup_ApInfo, NetworkWidgetClass)
public:
    AssistedSetup_ApInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void EnterPrevState(XObject* sender) override;

    // Hides the page and opens the key pad with at most maxLength characters.
    void ShowKeyboard(int32_t maxLength, XString text);
    // Done, and the no-encryption question's Yes: the join, or the page that says why not.
    void ConnectAp(XObject* sender);
    // Hides the page and asks whether to join without encryption.
    void CheckNoEncryption();
    // Busy while the join runs (36 s), else idle with the minute that closes every screen.
    void ConfigScan(bool busy);
    void ScanTimeout(XObject* sender);
    void UpdateHelp(XObject* sender);
    // The list page shows the same list again.
    virtual void DoCleanup();

    ApInfo* Form() { return &form_; }
    SkinBin::Button* DoneButton() { return &done_; }

protected:
    // The form shows rec, or a blank access point.
    void LoadForm(Structures::WLAN_Info* rec);

private:
    ApInfo form_{this, 0};
    SkinBin::Button done_{this, 0};
};

// The same page started blank, for a network that was not scanned.
class ManualSetup_ApInfo : public AssistedSetup_ApInfo {
    JQ_CLASS(ManualSetup_ApInfo, AssistedSetup_ApInfo)
public:
    ManualSetup_ApInfo(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Back goes to Wireless Setup and keeps no list.
    void DoCleanup() override {}
};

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

// Hides opener and asks the question; the answer goes back to opener.
void AskNoEncryption(NonMenuSystem::WidgetClass* opener);

} // namespace Network
