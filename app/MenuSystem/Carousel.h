// The wrapping carousel that the root menu and the root-tree pages share: a column of slots,
// the current item in a fixed slot, and a six-frame move on Up and Down in which every visible
// item slides one slot, the item leaving one end fades out and the entering one fades in. When
// every item is on screen a spare item plays the entering copy of the leaving one.
#pragma once

#include "app/SkinBin/MenuEffect.h"
#include "app/Screens/SubSystem.h"

namespace MenuSystem {

class MenuSystem;

class CarouselMenu : public SubSystem::MenuClass {
    JQ_CLASS(CarouselMenu, SubSystem::MenuClass)
public:
    CarouselMenu(XObject* owner, intptr_t arg);
    ~CarouselMenu() override; // a menu collected during its move ends the move's count
    void Mark() override;

    // A plain stored value: neither read from nor moving the focus.
    void OnSetCurrentItemIndex(int32_t index) override { CurrentItemIndex_ = index; }
    int32_t OnGetCurrentItemIndex() override { return CurrentItemIndex_; }

    bool OnGetAnimating() const { return Animating_; }
    // Also counts in the binding's running animations, so that the loop polls fast meanwhile.
    void OnSetAnimating(bool value);

    int32_t PositionIndexToItemIndex(int32_t slot) const;
    void DefineItemBounds(int32_t index, int32_t slot);
    // Every visible item at the bounds of its slot.
    void PlaceItems();
    void StartMove();
    // Up (4) or Down (5): a move one item on; false when it is swallowed by a running move.
    bool Turn(uint16_t code);
    void MoveTriggerSlot(XObject* sender);
    void MoveEndSlot(XObject* sender);
    // Focuses the control at CurrentItemIndex - 1.
    void ApplyCurrentItemIndex();

    // The control at a 0-based index of the form's controls, or null.
    Forms::Ctrl* ControlAt(int32_t index);
    // The menu subsystem when it is known.
    MenuSystem* Controller() const;

    bool MoveBackward = false;
    SkinBin::MenuEffect* MoveEffects[7]{};
    int32_t SlotCount = 6;
    int32_t FirstSlot = 0;
    int32_t MoveFrame = 0;

protected:
    // Slot geometry of the subclass: origins of slots -1 .. 6, the item rectangle, and the slot
    // of the current item (root 1, pages 0).
    virtual XPoint SlotOrigin(int32_t) const { return XPoint{}; }
    virtual XRect ItemRect() const { return XRect{}; }
    virtual int32_t CurrentSlotShift() const { return 0; }
    // The spare becomes a copy of the leaving item.
    virtual void CopyToSpare(Forms::Ctrl*, Forms::Ctrl*) {}
    // What closes when a move starts (the page beside the column or the pop-up).
    virtual void OnMoveStarts() {}
    virtual bool IsCarouselItem(Forms::Ctrl*) const { return false; }
    // What a frame of the move redraws besides the items' own areas (in the menu's coordinates).
    virtual XRect MoveArea() const { return XRect{}; }

    // The layout part of Initialize: the spare, the effects and the first bounds.
    void SetUpCarousel(Forms::Ctrl* spare);
    // The common part of Close: the controller keeps the current index as the level's index
    // (1 when not keepCurrent), the message agent lets the menu go and a running move ends.
    void CloseColumn(bool keepCurrent);
    void StopAnimating() {
        if (Animating_)
            OnSetAnimating(false);
    }
    void DefineItemMoveEffect(int32_t index, int32_t slot);
    void DefineItemMoveEnd(int32_t index, int32_t slot);
    XRect SlotRect(int32_t slot) const { return JqSetRectOrigin(ItemRect(), SlotOrigin(slot)); }
    int32_t LeavingSlot() const { return MoveBackward ? FirstSlot + SlotCount - 1 : FirstSlot; }
    // Steps the current index one item on, with wrap-around.
    void StepCurrentIndex();

    Forms::Ctrl* spare_{};
    Forms::Ctrl* entering_{};
    Forms::Ctrl* leaving_{};

private:
    int32_t CurrentItemIndex_ = 0;
    bool Animating_ = false;
};

} // namespace MenuSystem
