// Network::WirelessAdvancedDialog: the manual wireless entry. The viewer picks the connecting
// mode, authentication and encryption in option dialogs and types the network name and key on the
// key pad; OK builds the join request and hands it to the binding.
#pragma once

#include "app/Network/Buttons.h"
#include "app/Network/FramedDialogs.h"
#include "kit/units/Views/Text.h"

namespace Structures {
class Message;
class WLAN_Connection;
} // namespace Structures

namespace Network {

class WirelessAdvancedDialog : public NetworkConfirmDialog {
    JQ_CLASS(WirelessAdvancedDialog, NetworkConfirmDialog)
public:
    static constexpr int kRows = 5;
    enum Row { ConnectMode, Authentication, Encryption, NetworkName, Password };

    WirelessAdvancedDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void EnterPrevState(XObject* sender) override;
    // An error screen comes back to a new manual dialog, not to the assisted access-point page.
    void EnterNextState(XObject* sender) override;
    Forms::Ctrl* SelectUpper() override;
    void DoActivate(XObject* sender) override;

    // -1 in Normal mode, the pair's method in Manual mode, 6 in Discovery mode.
    int32_t GetSecurityMethod() const;
    Structures::WLAN_Connection* GetConnection() const;
    // The OK action: the join, or the screen that says why there is none. Called back with the
    // no-encryption question as sender once an open network is confirmed.
    void ConnectAp(XObject* sender);
    // Hides the dialog and asks whether to join without encryption.
    void CheckNoEncryption();
    // Shown again after the question, with the focus.
    void UndoCancel();
    // 1 taken, 2 name too long, 3 key refused; applies to the focused row.
    int32_t UpdateLabel(XString text);
    void LoadOptionItem(OptionButton* button);
    void DoValueChange(XObject* sender);
    void RefreshGrayout();
    // The next list page shows the last scan again.
    void DoCleanup();

    OptionButton* RowButton(Row row) { return &buttons_[row]; }
    Views::Text* RowLabel(Row row) { return &labels_[row]; }
    XString OnGetKeyPhrase() const { return KeyPhrase_; }

private:
    Views::Text labels_[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    OptionButton buttons_[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    XStringField KeyPhrase_{};
};

} // namespace Network
