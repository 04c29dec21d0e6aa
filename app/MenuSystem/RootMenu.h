// The root menu the Menu key opens: a column of seven animated icons at the left that turns as a
// wrapping carousel on Up and Down; the page of the focused icon opens beside it as a preview
// and OK or Right moves the focus into that page.
#pragma once

#include "app/Controls/Button.h"
#include "app/MenuSystem/Carousel.h"
#include "app/MenuSystem/SubMenu.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

// Key help types of the root menu's first help icon.
inline constexpr int32_t HelpTypeEnter = 1;
inline constexpr int32_t HelpTypeUpDown = 2;
inline constexpr int32_t HelpTypeLeftRight = 3;

class ReraMainMenuItem : public ::Button::IconButton {
    JQ_CLASS(ReraMainMenuItem, ::Button::IconButton)
public:
    ReraMainMenuItem(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void RefreshCtrlState(uint16_t state) override;

    void StartAnimation();
    void StopAnimation(XObject* sender = nullptr);

    bool OnGetAnimationEndless() const { return AnimationEndless_; }
    void OnSetAnimationEndless(bool value);
    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t value) { OptionType_ = value; }
    bool AnimationStopped = true;

    static constexpr int32_t kLastFrame = 7;

private:
    bool AnimationEndless_ = false;
    int32_t OptionType_ = 0;
};

class ReraMainMenu : public CarouselMenu {
    JQ_CLASS(ReraMainMenu, CarouselMenu)
public:
    ReraMainMenu(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void DoActivate(XObject* item) override;
    void DoFocus(XObject* item) override;
    void DoTimeout(XObject* sender) override;

    void LaunchSecondaryMenu();
    void CloseSecondaryMenu();
    void UpdateHelp(int32_t type);

    ReraMainMenuItem* Item(int32_t i) { return items_[i]; }
    ReraMainMenuItem* LocksItem() { return items_[kLocks]; }
    ReraSubMenu* SecondaryMenu{};

    static constexpr int32_t kItems = 8; // the seven items and the spare
    static constexpr int32_t kLocks = 4;
    static constexpr int32_t kSpare = 7;

protected:
    XPoint SlotOrigin(int32_t slot) const override;
    XRect ItemRect() const override { return JqNewRect(0, 0, 100, 70); }
    int32_t CurrentSlotShift() const override { return 1; }
    void CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) override;
    void ForgetClosedPage();
    void OnMoveStarts() override { CloseSecondaryMenu(); }
    bool IsCarouselItem(Forms::Ctrl* ctrl) const override { return JqCast<ReraMainMenuItem>(ctrl); }
    // The column from the slot above the screen to the one below it.
    XRect MoveArea() const override { return JqUnionRect(SlotRect(-1), SlotRect(SlotCount)); }

private:
    void SetLocksTarget(bool pinStored);

    Views::Rectangle shade_{this, 0};
    Views::Image background_{this, 0};
    ReraMainMenuItem item1_{this, 0};
    ReraMainMenuItem item2_{this, 0};
    ReraMainMenuItem item3_{this, 0};
    ReraMainMenuItem item4_{this, 0};
    ReraMainMenuItem item5_{this, 0};
    ReraMainMenuItem item6_{this, 0};
    ReraMainMenuItem item7_{this, 0};
    ReraMainMenuItem item8_{this, 0};
    Views::Image helpIcon1_{this, 0};
    Views::Image helpIcon2_{this, 0};
    Views::Image helpIcon3_{this, 0};
    // The help words, in the menu language.
    void LoadHelpTexts();
    Views::Text helpText1_{this, 0};
    Views::Text helpText2_{this, 0};
    Views::Text helpText3_{this, 0};
    ReraMainMenuItem* items_[kItems]{&item1_, &item2_, &item3_, &item4_, &item5_, &item6_, &item7_, &item8_};
    PageResources pageResources_ = PageResources::Load();
};

} // namespace MenuSystem
