/*
 * Lays out a column of menu items in slots and turns it one item at a time. SetUpCarousel prepares
 * the slots and effects, PlaceItems fills the slots from the current index, and Turn starts a move
 * by giving each visible item an effect. One extra effect, at index FirstSlot + SlotCount, carries
 * the entering item and also calls MoveTriggerSlot during the move and MoveEndSlot after it. A
 * move steps the current index only at its very end, so until then slots map to items by the old
 * index, and the clean-up relies on that.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/Carousel.h"

#include "app/Screens/Agent.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/SkinBin/Wrapper.h"

using MenuSystem_CarouselMenu = MenuSystem::CarouselMenu;
JQ_CLASS_TABLE(MenuSystem_CarouselMenu, "MenuSystem::CarouselMenu")

namespace MenuSystem {

namespace {
constexpr int32_t kMoveFrames = 6;
constexpr int32_t kMovePeriod = 50;

// Corrects by one n at most, so i must lie between -n and 2n - 1: with n = 8, -1 becomes 7 and 9
// becomes 1.
int32_t Wrap(int32_t i, int32_t n) {
    if (i < 0)
        i += n;
    else if (i >= n)
        i -= n;
    return i;
}

void Show(Forms::Ctrl* c, uint16_t mode, int32_t opacity) {
    c->OnSetMode(mode);
    c->OnSetOpacity(opacity);
}
} // namespace

CarouselMenu::CarouselMenu(XObject* owner, intptr_t arg) : MenuClass(owner, arg) {}

void CarouselMenu::Mark() {
    for (auto* e : MoveEffects)
        JqMarkObject(e);
    JqMarkObject(spare_);
    JqMarkObject(entering_);
    JqMarkObject(leaving_);
    MenuClass::Mark();
}

CarouselMenu::~CarouselMenu() {
    if (Animating_)
        qmv::NoteMenuMoving(false);
}

void CarouselMenu::OnSetAnimating(bool value) {
    // A repeated value must stop here, because starts and ends are counted in pairs and a second
    // start would leave the count raised.
    if (value == Animating_)
        return;
    Animating_ = value;
    qmv::NoteMenuMoving(value);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        value ? w->StartAnimation() : w->StopAnimation();
}

MenuSystem* CarouselMenu::Controller() const { return JqCast<MenuSystem>(OnGetMenuSystem()); }

// Walks the children and counts only those that are a Forms::Ctrl, so other views do not shift the
// index but an additional control does. A negative or too large index gives null.
Forms::Ctrl* CarouselMenu::ControlAt(int32_t index) {
    int32_t i = 0;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* c = JqCast<Forms::Ctrl>(v))
            if (i++ == index)
                return c;
    return nullptr;
}

void CarouselMenu::SetUpCarousel(Forms::Ctrl* spare) {
    spare_ = nullptr;
    // With the default 6 slots, 4 items shrink the column to 4 slots and need the spare, while 8
    // items keep 6 slots and always have a hidden item to bring in.
    if (SlotCount >= ItemsNum) {
        SlotCount = ItemsNum;
        if (spare) {
            RestackTop(spare);
            spare_ = spare;
        }
    } else if (spare && spare->OwnerGroup() == this) {
        // An unneeded spare has to leave the group, or ControlAt would count it among the items.
        Remove(spare);
    }
    FirstSlot = 0;
    for (int32_t i = 0; i < ItemsNum; ++i)
        if (Forms::Ctrl* c = ControlAt(i))
            c->OnSetVisible(false);
    if (spare_)
        spare_->OnSetVisible(false);
    // One effect more than there are slots: the last one moves the entering item. The second test
    // keeps the index inside the seven-element array.
    for (int32_t s = 0; s <= SlotCount && s < 7; ++s) {
        auto* e = JqNew<SkinBin::MenuEffect>();
        e->OnSetBegin(0);
        e->OnSetPeriod(kMovePeriod);
        e->OnSetFactor(2);
        MoveEffects[s] = e;
    }
}

void CarouselMenu::PlaceItems() {
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s)
        DefineItemBounds(PositionIndexToItemIndex(s), s);
}

void CarouselMenu::CloseColumn(bool keepCurrent) {
    // The qualified name bypasses virtual dispatch, so a subclass may call CloseColumn from its
    // own Close without recursing.
    CarouselMenu::Close();
    if (MenuSystem* m = Controller())
        m->SetMenuIndex(MenuLevel, keepCurrent ? OnGetCurrentItemIndex() : 1);
    MainApp::TheMessageAgent()->UnRegister(this);
    StopAnimating();
}

int32_t CarouselMenu::PositionIndexToItemIndex(int32_t slot) const {
    if (ItemsNum < 1)
        return 0;
    // The current index is 1-based and the result 0-based. With 8 items, current index 1 and a
    // shift of 1, slot 0 gives -1, wrapped to item 7, and slot 1 gives item 0.
    const int32_t k = CurrentItemIndex_ > 0 ? CurrentItemIndex_ - 1 : 0;
    return Wrap(k + slot - FirstSlot - CurrentSlotShift(), ItemsNum);
}

void CarouselMenu::DefineItemBounds(int32_t index, int32_t slot) {
    Forms::Ctrl* c = ControlAt(index);
    if (!c || !IsCarouselItem(c))
        return;
    c->OnSetBounds(SlotRect(slot));
    c->OnSetOpacity(255);
    c->OnSetVisible(true);
}

void CarouselMenu::ApplyCurrentItemIndex() {
    if (CurrentItemIndex_ >= 1)
        if (Forms::Ctrl* c = ControlAt(CurrentItemIndex_ - 1))
            OnSetFocus(c);
}

void CarouselMenu::StartMove() {
    entering_ = leaving_ = nullptr;
    // The effects are set up first because this loop also finds the entering and leaving items
    // that the later frames fade.
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s)
        DefineItemMoveEffect(PositionIndexToItemIndex(s), s);
    MoveFrame = 0;
    OnMoveStarts();
    OnSetAnimating(true);
}

bool CarouselMenu::Turn(uint16_t code) {
    if (Animating_)
        return false;
    // No item holds the focus while the column slides; MoveEndSlot gives it to the new current
    // item.
    OnSetFocus(nullptr);
    MoveBackward = code == Core::KeyCode::Up;
    StartMove();
    return true;
}

void CarouselMenu::DefineItemMoveEffect(int32_t index, int32_t slot) {
    Forms::Ctrl* item = ControlAt(index);
    SkinBin::MenuEffect* e = MoveEffects[slot];
    if (!item || !e)
        return;
    auto slide = [this](SkinBin::MenuEffect* fx, Forms::Ctrl* c, int32_t from, int32_t to) {
        fx->OnSetActor(JqRef<&Core::Group::OnGetBounds, &Core::Group::OnSetBounds>(c));
        fx->OnSetMode(0);
        fx->OnSetNoOfFrames(kMoveFrames);
        fx->OnSetStartValue(SlotRect(from));
        fx->OnSetEndValue(SlotRect(to));
    };
    slide(e, item, slot, MoveBackward ? slot + 1 : slot - 1);
    // Only one slot per move gets here: the last one going backward, the first one going forward.
    // It settles both ends of the column at once.
    if (slot == LeavingSlot()) {
        leaving_ = item;
        // The item entering at the other end.
        Forms::Ctrl* entering = nullptr;
        if (ItemsNum == SlotCount) {
            entering = spare_;
            if (entering)
                CopyToSpare(entering, item);
        } else if (MoveBackward) {
            entering = ControlAt(Wrap(PositionIndexToItemIndex(FirstSlot) - 1, ItemsNum));
        } else {
            // With 8 items in 6 slots and item 4 in the last slot, item 5 enters here.
            entering = ControlAt(Wrap(PositionIndexToItemIndex(FirstSlot + SlotCount - 1) + 1, ItemsNum));
        }
        SkinBin::MenuEffect* extra = MoveEffects[FirstSlot + SlotCount];
        if (entering && extra) {
            entering_ = entering;
            if (MoveBackward)
                slide(extra, entering, -1, 0);
            else
                slide(extra, entering, SlotCount, SlotCount - 1);
            // Placed before it shows: where a hidden item was last is not redrawn.
            entering->OnSetBounds(extra->OnGetStartValue());
            Show(entering, 1, 0);
            entering->OnSetVisible(true);
            extra->OnSetOnTrigger(JqSlot<&CarouselMenu::MoveTriggerSlot>(this));
            extra->OnSetOnFinished(JqSlot<&CarouselMenu::MoveEndSlot>(this));
            extra->OnSetEnabled(true);
        }
    }
    e->OnSetEnabled(true);
}

void CarouselMenu::MoveTriggerSlot(XObject* sender) {
    // The frame just drawn: 0 is the start position, 6 the end.
    auto* extra = JqCast<SkinBin::MenuEffect>(sender);
    MoveFrame = extra ? extra->FrameCounter() : MoveFrame + 1;
    // The clamp keeps both opacities in range: at frame 6 the leaving item is at 15 and the
    // entering one at 255, while a frame 7 would give -25 and 295.
    if (MoveFrame > kMoveFrames)
        MoveFrame = kMoveFrames;
    if (leaving_)
        Show(leaving_, 1, 255 - 40 * MoveFrame);
    if (entering_)
        Show(entering_, 1, 40 * MoveFrame + 15);
    // From the first step on, every item of the column moves: one area to redraw, not one for
    // each item's band.
    if (const XRect area = MoveArea(); MoveFrame > 0 && !JqIsRectEmpty(area))
        Invalidate(area);
}

void CarouselMenu::MoveEndSlot(XObject*) {
    OnSetAnimating(false);
    if (SkinBin::MenuEffect* extra = MoveEffects[FirstSlot + SlotCount])
        extra->OnSetEnabled(false);
    // Must run before StepCurrentIndex, since the slots have to resolve to the same items that
    // StartMove gave their effects.
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s)
        DefineItemMoveEnd(PositionIndexToItemIndex(s), s);
    // A real entering item stays in the column and gets its final place here. The spare does not:
    // the item it copied takes over that place in DefineItemMoveEnd.
    if (entering_ && entering_ != spare_) {
        entering_->OnSetBounds(SlotRect(MoveBackward ? 0 : SlotCount - 1));
        Show(entering_, 0, 255);
    }
    entering_ = leaving_ = nullptr;
    StepCurrentIndex();
    ApplyCurrentItemIndex();
}

void CarouselMenu::StepCurrentIndex() {
    int32_t next = MoveBackward ? CurrentItemIndex_ - 1 : CurrentItemIndex_ + 1;
    if (next < 1)
        next = ItemsNum;
    else if (next > ItemsNum)
        next = 1;
    CurrentItemIndex_ = next;
    LastItemIndex = next;
}

void CarouselMenu::DefineItemMoveEnd(int32_t index, int32_t slot) {
    if (MoveEffects[slot])
        MoveEffects[slot]->OnSetEnabled(false);
    Forms::Ctrl* item = ControlAt(index);
    if (!item)
        return;
    // For the leaving item this is a place just outside the column, corrected below when the item
    // has to reappear at the other end.
    item->OnSetBounds(SlotRect(MoveBackward ? slot + 1 : slot - 1));
    if (slot == LeavingSlot()) {
        if (ItemsNum == SlotCount) {
            // With 4 items in 4 slots going forward, the item from slot 0 is put in slot 3,
            // exactly where the spare ended, and the spare can vanish unnoticed.
            item->OnSetBounds(SlotRect(MoveBackward ? 0 : SlotCount - 1));
            if (spare_)
                spare_->OnSetVisible(false);
        } else {
            item->OnSetVisible(false);
        }
    }
    Show(item, 0, 255);
}

} // namespace MenuSystem
