// The dialogs that join a wireless network in one step: WPS push button (Network::WPSPBCDialog),
// WPS PIN enroll with a PIN the set makes (Network::WPSGeneratePinDialog), and the router's WPS
// PIN or an access point's key typed on the key pad (Network::PinEnterDialog). OK hands one
// request to the binding and moves on to the status screen.
#pragma once

#include "app/Network/FramedDialogs.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Structures {
class Message;
}

namespace Network {

class WPSPBCDialog : public NetworkConfirmDialog {
    JQ_CLASS(WPSPBCDialog, NetworkConfirmDialog)
public:
    WPSPBCDialog(XObject* owner, intptr_t arg);
    void ConnectAp(XObject* sender);

protected:
    int32_t WarningMargin() const override { return 100; }
};

// What both PIN dialogs share: an action button beside an entry field labelled "PIN:", and the
// entry that is sent.
class EntryDialog : public NetworkConfirmDialog {
    JQ_CLASS(EntryDialog, NetworkConfirmDialog)
public:
    EntryDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    // The entry row follows the OK button, below a warning of any length.
    void Refresh(XObject* sender) override;

    XString OnGetEntryValue() const { return EntryValue_; }

    SkinBin::Button* ActionButton() { return &action_; }
    Views::Border* EntryBorder() { return &entryBorder_; }
    Views::Text* EntryText() { return &entryText_; }
    Views::Text* EntryLabel() { return &entryLabel_; }

protected:
    int32_t WarningMargin() const override { return 140; }
    // The entry row where it is built: label, field, its frame and the action button.
    void PlaceEntry(XRect label, XRect text, XRect border, XRect action);

    XStringField EntryValue_{};

private:
    SkinBin::Button action_{this, 0};
    Views::Border entryBorder_{this, 0};
    Views::Text entryText_{this, 0};
    Views::Text entryLabel_{this, 0};
};

class WPSGeneratePinDialog : public EntryDialog {
    JQ_CLASS(WPSGeneratePinDialog, EntryDialog)
public:
    WPSGeneratePinDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    void ConnectAp(XObject* sender);
    // A new PIN from the binding, shown with its eight digits.
    void GeneratePin(XObject* sender);
};

class PinEnterDialog : public EntryDialog {
    JQ_CLASS(PinEnterDialog, EntryDialog)
public:
    PinEnterDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;

    void ConnectAp(XObject* sender);
    void ShowKeyboard(XObject* sender);
    // The entry to send; shown as one "*" per character.
    void UpdateLabel(XString text);

    // 1 the router's WPS PIN, any other value an access point's key.
    int32_t PinDialogMode = 1;
};

// Eight decimal digits, leading zeros included.
XString PinText(uint32_t pin);

} // namespace Network
