// The two pages that guard the Locks page with the parental PIN: one asks for the stored PIN,
// the other for a new PIN twice. Both open beside the root column like any root-tree page and
// show PIN fields instead of rows.
#pragma once

#include "app/MenuSystem/SubMenu.h"
#include "app/SkinBin/EntryControls.h"

namespace MenuSystem {

// The common part: the fields' keys, the way back and the way on.
class PinPage : public ReraSubMenu {
    JQ_CLASS(PinPage, ReraSubMenu)
public:
    PinPage(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Mark() override;
    // Left on an empty field: the page steps back as on key 41.
    void EnterPrevState(XObject* sender = nullptr);
    void EnterNextState();

protected:
    // Parent, the type from the launch value, no rows; the type's caption, level and states.
    void InitializePage(Primitives::KeyRoutingParameter* param, int32_t& type);
    void SetUpField(SkinBin::PinEntry& field, XRect bounds, XSlot complete);
    void SetUpLabel(Views::Text& label, XRect bounds, const XStringVariant* text);
    void ShowMessage(const XStringVariant* text);

    Views::MultilineText message_{this, 0};
};

class EnterPinMenu : public PinPage {
    JQ_CLASS(EnterPinMenu, PinPage)
public:
    EnterPinMenu(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void CheckPassword(XObject* sender);

    BUTTON_STORED(int32_t, EnterPinType)
    SkinBin::PinEntry* Field() { return &field_; }
    Views::Text* Message() { return &message_; }

private:
    SkinBin::PinEntry field_{this, 0};
    Views::Text label_{this, 0};
    XStringField StoredPin{};
    int32_t EnterPinType_ = 0;
};

class ChangePinMenu : public PinPage {
    JQ_CLASS(ChangePinMenu, PinPage)
public:
    ChangePinMenu(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void FirstPassword(XObject* sender);
    void CheckPassword(XObject* sender);

    BUTTON_STORED(int32_t, ChangePinType)
    SkinBin::PinEntry* FirstField() { return &first_; }
    SkinBin::PinEntry* SecondField() { return &second_; }
    Views::Text* Message() { return &message_; }

private:
    SkinBin::PinEntry first_{this, 0};
    SkinBin::PinEntry second_{this, 0};
    Views::Text firstLabel_{this, 0};
    Views::Text secondLabel_{this, 0};
    XStringField FirstPin{};
    int32_t ChangePinType_ = 0;
};

} // namespace MenuSystem
