// The PIN dialogs: the entry of the stored PIN before a protected screen or action (its type
// says which PIN, where a right PIN leads and where Back returns), and the entry of a new PIN
// twice. Both go through PinCode: stored PINs are salted digests, and no PIN is traced.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/EntryControls.h"

namespace NonMenuSystem {

// Which stored PIN a type compares with.
enum class PinSource : uint8_t { Parental, ThreeD, ParentalElseThreeD };

struct EnterPinRow {
    int32_t type;
    PinSource pin;
    bool setStates; // false: NextState and PrevState stay as they are
    const XClass* next;
    const XClass* prev;
};

// One row per type 0 to 12, in type order.
const EnterPinRow& EnterPinType(int32_t type);
inline constexpr int32_t kEnterPinTypes = 13;

class EnterPinDialog : public RDXWidgetClass {
    JQ_CLASS(EnterPinDialog, RDXWidgetClass)
public:
    EnterPinDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void ClearAll(XObject* sender) override;
    void EnterNextState(XObject* sender) override;
    void EnterPrevState(XObject* sender) override;

    void CheckPassword(XObject* sender);
    int32_t GetNextStateType() const;
    int32_t GetPrevStateType() const;

    int32_t OnGetEnterPinType() const { return EnterPinType_; }
    void OnSetEnterPinType(int32_t value);

    SkinBin::PinEntry* Entry() { return &entry_; }
    Views::Text* Prompt() { return &prompt_; }

private:
    SkinBin::PinEntry entry_{this, 0};
    Views::Text prompt_{this, 0};
    int32_t EnterPinType_{};
    // The value read from the settings (digest or older plain form); never shown or traced.
    XStringField StoredPin_{};
    const char* storedKey_{};
};

class ChangePinDialog : public BorderWidgetClass {
    JQ_CLASS(ChangePinDialog, BorderWidgetClass)
public:
    ChangePinDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    void FirstPassword(XObject* sender);
    void CheckPassword(XObject* sender);

    int32_t OnGetChangePinType() const { return ChangePinType_; }
    void OnSetChangePinType(int32_t value);

    SkinBin::PinEntry* FirstEntry() { return &first_; }
    SkinBin::PinEntry* SecondEntry() { return &second_; }
    Views::Text* Title() { return &title_; }

private:
    Views::Rectangle background_{this, 0};
    SkinBin::PinEntry first_{this, 0};
    SkinBin::PinEntry second_{this, 0};
    Views::Text title_{this, 0};
    Views::Text newLabel_{this, 0};
    Views::Text confirmLabel_{this, 0};
    XStringField FirstPin_{};
    int32_t ChangePinType_{};
};

// Opens the message bar of type and centres it over the form.
class DirectMessageBar;
DirectMessageBar* ShowMessageOver(WidgetClass* form, int32_t type);

} // namespace NonMenuSystem
