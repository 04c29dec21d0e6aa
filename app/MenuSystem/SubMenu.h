// The pages of the root menu tree: a wrapping carousel of rows beside the root column, each row a
// link, a value row with its option pop-up, a slider row (full-screen or in place) or a colour
// swatch; the option pop-up that lists an option's choices; and the courier the settings rows
// copy their data through.
#pragma once

#include "app/Controls/Button.h"
#include "app/MenuSystem/Carousel.h"
#include "app/SkinBin/Controls.h"
#include "kit/runtime/jqresource.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

class ReraOptionMenu;

class MenuItemCourier : public XObject {
    JQ_CLASS(MenuItemCourier, XObject)
public:
    using XObject::XObject;
    XStringField Caption{};
    XStringField HelpString{};
    int32_t Value1 = 0;
    int32_t Value2 = 0;
};

// What every root-tree page loads for its rows and caption: the slider's groove and indicator,
// the arrow, the row and focused-row fonts. The root menu keeps them while it is open, so that
// the page built anew at each of its moves finds them loaded rather than making them again.
struct PageResources {
    Resources::Bitmap* Groove{};
    Resources::Bitmap* Indicator{};
    Resources::Bitmap* Arrow{};
    Resources::Font* RowFont{};
    Resources::Font* FocusedFont{};

    static PageResources Load();
    void Mark() const;
};

class ReraSubMenuItem : public ::Button::IconButton {
    JQ_CLASS(ReraSubMenuItem, ::Button::IconButton)
public:
    ReraSubMenuItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;
    // The inline slider moved: the option follows at once.
    void DoValueChanged(XObject* sender);

    bool OnGetIsColor() const { return IsColor_; }
    void OnSetIsColor(bool v) { IsColor_ = v, PostRefresh(); }
    BUTTON_STORED(bool, NeedHideMenu)
    bool OnGetIsSelect() const { return IsSelect_; }
    void OnSetIsSelect(bool v);
    bool OnGetIsSlider() const { return IsSlider_; }
    void OnSetIsSlider(bool v);
    bool OnGetIsItemValue() const { return IsItemValue_; }
    void OnSetIsItemValue(bool v) { IsItemValue_ = v, PostRefresh(); }
    int32_t OnGetCaptionGap() const { return CaptionGap_; }
    void OnSetCaptionGap(int32_t v) { CaptionGap_ = v, PostRefresh(); }
    BUTTON_STORED(int32_t, OptionType)
    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString v);
    int32_t OnGetValue() const { return Value_; }
    void OnSetValue(int32_t v);
    int32_t OnGetMin() const { return Min_; }
    void OnSetMin(int32_t v) { Min_ = v, Slider()->OnSetMin(v); }
    int32_t OnGetMax() const { return Max_; }
    void OnSetMax(int32_t v) { Max_ = v, Slider()->OnSetMax(v); }
    BUTTON_STORED(int32_t, CurrentValue)
    BUTTON_STORED(XSlot, OnValueChanged)
    BUTTON_STORED(XSlot, OnResetTimeout)
    int32_t OnGetStep() const { return Step_; }
    void OnSetStep(int32_t v) { Step_ = v, Slider()->OnSetStep(v); }
    BUTTON_STORED(int32_t, HelpType)
    XColor OnGetColor() const { return Color_; }
    void OnSetColor(XColor v) { Color_ = v, swatch_.OnSetColor(v); }

    Views::Text* ValueView() { return &valueText_; }
    // Made at its first use: most rows never show one.
    SkinBin::ProgressRDX* Slider() { return slider_ ? slider_ : MakeSlider(); }
    bool HasSlider() const { return slider_ != nullptr; }
    Views::Image* Arrow() { return &arrow_; }
    Views::Rectangle* Swatch() { return &swatch_; }

private:
    void UpdateHelpType();
    SkinBin::ProgressRDX* MakeSlider();

    bool IsColor_ = false;
    bool NeedHideMenu_ = false;
    bool IsSelect_ = false;
    bool IsSlider_ = false;
    bool IsItemValue_ = false;
    int32_t CaptionGap_ = 5;
    Views::Text valueText_{this, 0};
    int32_t OptionType_ = 0;
    SkinBin::ProgressRDX* slider_{};
    XStringField ValueString_{};
    int32_t Value_ = 0;
    int32_t Min_ = 0;
    int32_t Max_ = 0;
    int32_t CurrentValue_ = 0;
    XSlot OnValueChanged_{};
    XSlot OnResetTimeout_{};
    int32_t Step_ = 0;
    int32_t HelpType_ = 1;
    Views::Image arrow_{this, 0};
    Views::Rectangle swatch_{this, 0};
    XColor Color_{};
};

// Row kinds of a root-tree page's table.
namespace RowFlags {
inline constexpr uint32_t Link = 0;
inline constexpr uint32_t Value = 1;     // current choice text; opens the option pop-up
inline constexpr uint32_t Slider = 2;    // slider and number; opens the adjustment bar
inline constexpr uint32_t Select = 4;    // with Slider: moved in place by Left and Right
inline constexpr uint32_t Color = 8;     // colour swatch
inline constexpr uint32_t HideMenu = 16; // the target is full-screen: the menus hide meanwhile
} // namespace RowFlags

// One row of a root-tree page: caption, target screen, option id (or the number handed to the
// target), kind.
struct RootRow {
    const XStringVariant* caption;
    const XClass* next;
    int32_t option;
    uint32_t flags;
};

class ReraSubMenu : public CarouselMenu {
    JQ_CLASS(ReraSubMenu, CarouselMenu)
public:
    ReraSubMenu(XObject* owner, intptr_t arg);
    void Mark() override;
    // The captions of the page and of its table rows in the new language.
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void DoActivate(XObject* item) override;
    void DoFocus(XObject* item) override;
    void DoTimeout(XObject* sender) override;
    // Refreshes every value and slider row from its option.
    virtual void LoadSettings();

    void LaunchOptionMenu(XObject* sender = nullptr);
    void CloseOptionMenu();

    XString OnGetLabelstring() const { return Labelstring_; }
    void OnSetLabelstring(XString value);
    BUTTON_STORED(bool, NeedAdjustCurrentItemIndex)

    // Adds a row per table line, bound to the page's slots; ItemsNum counts them.
    void AddRows(const RootRow* rows, int32_t count);
    ReraSubMenuItem* Row(int32_t index) { return JqCast<ReraSubMenuItem>(ControlAt(index)); }
    // A row as the table built it, numbered from 1 in table order, shown or not.
    ReraSubMenuItem* BuiltRow(int32_t number) const {
        return number >= 1 && number <= kMaxRows ? Built_[number - 1] : nullptr;
    }
    // Takes a built row out of the page's rows; the page keeps it (and its caption) all the same.
    void RemoveRow(int32_t number);
    // The page caption: one string id, or two joined by " - ".
    void SetCaption(const XStringVariant* first, const XStringVariant* second = nullptr);
    ReraSubMenuItem* SpareRow() { return &spare_; }
    Views::Text* CaptionView() { return &caption_; }

    ReraOptionMenu* OptionMenu{};

protected:
    XPoint SlotOrigin(int32_t slot) const override;
    XRect ItemRect() const override { return JqNewRect(0, 0, 530, 70); }
    int32_t CurrentSlotShift() const override { return 0; }
    void CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) override;
    void OnMoveStarts() override { CloseOptionMenu(); }
    bool IsCarouselItem(Forms::Ctrl* ctrl) const override { return JqCast<ReraSubMenuItem>(ctrl); }

    // The PIN pages replace the page's own start.
    void InitializeAsForm(Primitives::KeyRoutingParameter* param);
    // Left and Exit: back to the root column (level 2) or to the parent page.
    void StepBack();
    void FocusInController(Primitives::KeyRoutingForm* form);

private:
    static constexpr int32_t kMaxRows = 16;

    bool NeedAdjustCurrentItemIndex_ = false;
    ReraSubMenuItem* Built_[kMaxRows]{};
    const RootRow* Table_ = nullptr;
    const XStringVariant* CaptionIds_[2]{};
    ReraSubMenuItem spare_{this, 0};
    Views::Text caption_{this, 0};
    XStringField Labelstring_{};
};

class ReraOptionMenu : public SubSystem::MenuClass {
    JQ_CLASS(ReraOptionMenu, SubSystem::MenuClass)
public:
    ReraOptionMenu(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void ReInit() override;
    void Refresh(XObject* sender) override;
    void DoFocus(XObject* item) override;
    void DoTimeout(XObject* sender) override;

    void LoadingSettings();

    BUTTON_STORED(int32_t, OptionType)
    BUTTON_STORED(int32_t, ItemNum)

private:
    int32_t OptionType_ = 0;
    int32_t ItemNum_ = 0;
    Views::Rectangle background_{this, 0};
    Views::Border frame_{this, 0};
};

} // namespace MenuSystem
