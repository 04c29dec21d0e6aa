// The icon carousel design of the two top menu levels: a row of five large icons along the
// bottom of the screen (Left and Right turn it along an arc) and, above it, a row of smaller
// icons for the pages of the focused icon. OK on a large icon lowers its row and gives the small
// row the focus; Down or Back on the small row raises the large row again.
#pragma once

#include "app/Controls/Button.h"
#include "app/MenuSystem/Carousel.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

class SecondaryMenu;

// The look of an icon by its place: 0 and 1 the outer and inner side slots, 2 the middle,
// 3 the selected item of a row without the focus, 4 the focused item.
class CarouselIcon : public ::Button::IconButton {
    JQ_CLASS(CarouselIcon, ::Button::IconButton)
public:
    CarouselIcon(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetText(XString value) override;

    int32_t OnGetImageSize() const { return ImageSize_; }
    virtual void OnSetImageSize(int32_t size);
    bool OnGetTextUp() const { return TextUp_; }
    void OnSetTextUp(bool value);
    BUTTON_STORED(int32_t, OptionType)

    Views::MultilineText* Caption() { return &caption_; }

protected:
    // Text alpha and caption offset of each size.
    virtual uint8_t SizeAlpha(int32_t) const { return 255; }
    virtual int32_t CaptionOffset(int32_t) const { return 0; }
    // The small and large fonts and the icon's place in the item.
    void SetUpIcon(XRect icon);
    // The smallest size whose caption takes the large font.
    virtual int32_t LargeTextSize() const { return 2; }
    Views::MultilineText caption_{this, 0};

private:
    int32_t ImageSize_ = 0;
    bool TextUp_ = false;
    int32_t OptionType_ = 0;
};

class MainMenuItem : public CarouselIcon {
    JQ_CLASS(MainMenuItem, CarouselIcon)
public:
    MainMenuItem(XObject* owner, intptr_t arg);

    void HandleFocus(bool focused) override;
    void RefreshCtrlState(uint16_t state) override;
    void OnSetImageSize(int32_t size) override;

    void StartAnimation();
    void StopAnimation(XObject* sender = nullptr);
    bool OnGetAnimationEndless() const { return AnimationEndless_; }
    void OnSetAnimationEndless(bool value);
    uint8_t AnimationStopped = 1;

    static constexpr int32_t kLastFrame = 15;

protected:
    uint8_t SizeAlpha(int32_t size) const override;
    int32_t CaptionOffset(int32_t size) const override;

private:
    bool AnimationEndless_ = false;
};

class SecondaryMenuItem : public CarouselIcon {
    JQ_CLASS(SecondaryMenuItem, CarouselIcon)
public:
    SecondaryMenuItem(XObject* owner, intptr_t arg);
    void HandleFocus(bool focused) override;

protected:
    uint8_t SizeAlpha(int32_t size) const override;
    int32_t CaptionOffset(int32_t) const override { return 0; }
    int32_t LargeTextSize() const override { return 3; }
};

// What both rows share: the show effect from the rest row, the shift between the raised and the
// lowered place, the sizes by slot, the appearance messages and the stored menu index.
class IconRow : public CarouselMenu {
    JQ_CLASS(IconRow, CarouselMenu)
public:
    static constexpr int32_t kShowFrames = 5;
    static constexpr int32_t kShiftFrames = 5;
    static constexpr int32_t kMaxSlots = 7;

    IconRow(XObject* owner, intptr_t arg);
    void Mark() override;

    void Close() override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleMessage(Structures::Message* message) override;
    void DoTimeout(XObject* sender) override;
    // Down or Back on the row.
    virtual void LeaveRow() {}

    // Starts the shift of the row between its two places; value names the row that takes the
    // focus at its end (1 the large row, 2 the small row), flag 1 lowers.
    void StartMoveItemsPos(int32_t value, bool lower);
    void ShiftEndSlot(XObject* sender);
    void ShowTriggerSlot(XObject* sender);
    void ShowEndSlot(XObject* sender);
    void StopEffects();
    // Each item's look from its slot (the focused one keeps its own).
    void SetItemSizeByPos();

    bool Lowered = false;

protected:
    virtual XPoint RestOrigin(int32_t) const { return XPoint{}; }
    virtual XPoint RaisedOrigin(int32_t) const { return XPoint{}; }
    virtual XPoint LoweredOrigin(int32_t) const { return XPoint{}; }
    virtual void OnShifted() {}
    XPoint SlotOrigin(int32_t slot) const override { return Lowered ? LoweredOrigin(slot) : RaisedOrigin(slot); }
    bool IsCarouselItem(Forms::Ctrl* ctrl) const override { return JqCast<CarouselIcon>(ctrl); }
    // The current item stands in the middle slot.
    int32_t CurrentSlotShift() const override { return SlotCount / 2; }
    void CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) override;

    // The items, the spare and the slots of the row as Initialize lays them out; the show
    // effect runs when show is set, else the row appears in place.
    void LayOut(Forms::Ctrl* spare, bool show);
    CarouselIcon* ItemAtSlot(int32_t slot) { return JqCast<CarouselIcon>(ControlAt(PositionIndexToItemIndex(slot))); }

    SkinBin::MenuEffect* effects_[kMaxSlots]{};
    int32_t shiftValue_ = 0;
};

class MainMenu : public IconRow {
    JQ_CLASS(MainMenu, IconRow)
public:
    static constexpr int32_t kItems = 5;

    MainMenu(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* item) override;
    void DoFocus(XObject* item) override;
    void Close() override;
    void LeaveRow() override;

    void LaunchSecondaryMenu(XObject* sender = nullptr);
    void CloseSecondaryMenu();
    void DoActivateWallpaper(XObject* item);

    MainMenuItem* Item(int32_t i) { return &items_[i]; }
    Views::Image* BgLine() { return &bgLine_; }
    SecondaryMenu* Secondary = nullptr;

protected:
    XPoint RestOrigin(int32_t slot) const override;
    XPoint RaisedOrigin(int32_t slot) const override;
    XPoint LoweredOrigin(int32_t slot) const override;
    XRect ItemRect() const override { return JqNewRect(0, 0, 100, 214); }
    void OnShifted() override;

private:
    Views::Image background_{this, 0};
    Views::Image bgLine_{this, 0};
    MainMenuItem items_[kItems + 1]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

// One item of a small row: caption, icon, next state, value handed to the opened page.
struct SecondaryRow {
    const XStringVariant* caption;
    const XResourceVariant* icon;
    const XClass* next;
    int32_t optionType;
};

class SecondaryMenu : public IconRow {
    JQ_CLASS(SecondaryMenu, IconRow)
public:
    static constexpr int32_t kMaxItems = 5;

    SecondaryMenu(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* item) override;
    void DoFocus(XObject* item) override;
    void LeaveRow() override;

    SecondaryMenuItem* Item(int32_t i) { return i >= 0 && i < ItemsNum ? &items_[i] : nullptr; }
    // The row spans the screen: the controller's page origin does not apply.
    void OnSetBounds(XRect value) override { IconRow::OnSetBounds(JqSetRectOrigin(value, XPoint{})); }

protected:
    // The page's items in order.
    void Build(const SecondaryRow* rows, int32_t count);
    // Opens the item's page with param, the large row hidden and this row too.
    void OpenPage(SecondaryMenuItem* item, XObject* param);
    XPoint RestOrigin(int32_t slot) const override;
    XPoint RaisedOrigin(int32_t slot) const override;
    XPoint LoweredOrigin(int32_t slot) const override;
    XRect ItemRect() const override { return JqNewRect(0, 0, 120, 180); }
    int32_t SlotLeft(int32_t slot) const;

private:
    SecondaryMenuItem items_[kMaxItems + 1]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

class SettingsMenu : public SecondaryMenu {
    JQ_CLASS(SettingsMenu, SecondaryMenu)
public:
    SettingsMenu(XObject* owner, intptr_t arg);
};

class TimerMenu : public SecondaryMenu {
    JQ_CLASS(TimerMenu, SecondaryMenu)
public:
    TimerMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* item) override;
};

class MediaPlayerMenu : public SecondaryMenu {
    JQ_CLASS(MediaPlayerMenu, SecondaryMenu)
public:
    MediaPlayerMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class NetworkMenu : public SecondaryMenu {
    JQ_CLASS(NetworkMenu, SecondaryMenu)
public:
    NetworkMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void HandleMessage(Structures::Message* message) override;
    void RefreshGrayout();
    void LaunchYahoo(XObject* item);
};

} // namespace MenuSystem
