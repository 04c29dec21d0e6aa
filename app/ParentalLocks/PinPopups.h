// The PIN popups over blocked content: the popup over a locked channel or programme, and the
// temporary unblock asked for from the lock message. A right parental PIN lifts the locks for the
// moment (the binding restores them at the next channel or source change) and closes the popup.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/EntryControls.h"

namespace ParentalLocks {

class ChannelLockEnterPin : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(ChannelLockEnterPin, NonMenuSystem::RDXWidgetClass)
public:
    ChannelLockEnterPin(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    // The entry's completion: the fourth digit checks the PIN.
    void CheckPassword(XObject* sender);

    SkinBin::PinEntry* Entry() { return &entry_; }
    Views::Text* Message() { return &message_; }

private:
    // Without a stored PIN nothing typed can match: the popup then lets the viewer leave.
    bool WithoutPin() const { return JqGetStringLength(StoredPin_) == 0; }

    Views::Text message_{this, 0};
    SkinBin::PinEntry entry_{this, 0};
    // The settings value read when the popup opened (digest form); never shown or traced.
    XStringField StoredPin_{};
};

class TempUnlock : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(TempUnlock, NonMenuSystem::BorderWidgetClass)
public:
    TempUnlock(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;

    // The activation of Cancel and Done.
    void ButtonSlot(XObject* sender);

    SkinBin::PinEntry* Entry() { return &entry_; }
    SkinBin::Button* CancelButton() { return &cancel_; }
    SkinBin::Button* DoneButton() { return &done_; }

private:
    Views::Text prompt_{this, 0};
    SkinBin::PinEntry entry_{this, 0};
    SkinBin::Button cancel_{this, 0};
    SkinBin::Button done_{this, 0};
    Views::Text status_{this, 0};
};

} // namespace ParentalLocks
