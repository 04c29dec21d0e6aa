// The product's look over the generic controls: skinned buttons and check boxes, the option
// button that shows and steps one option of the option database, a colour-swatch button,
// two progress-bar skins, focus-frame and navigator skins and a scroll-bar skin. The help
// texts built in the constructors stay in the language of construction.
#pragma once

#include "app/Controls/Button.h"
#include "app/Controls/Cursor.h"
#include "app/Controls/Progress.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace OptionDatabase {
class OptionDataClass;
}

// The help bar's pair of properties.
#define SKIN_HELP_PROPERTIES()                                                                               \
    BUTTON_STORED(XString, HelpString)                                                                       \
    BUTTON_STORED(uint32_t, HelpMask)

namespace SkinBin {

class Button : public ::Button::Button {
    JQ_CLASS(Button, ::Button::Button)
public:
    Button(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
    SKIN_HELP_PROPERTIES()

private:
    XStringField HelpString_{};
    uint32_t HelpMask_{};
};

// Shows the current choice of its option between two arrows (shown while focused) and
// steps it with the toggle keys, writing each step through the option's property.
class OptionButton : public ::Button::IconButton {
    JQ_CLASS(OptionButton, ::Button::IconButton)
public:
    OptionButton(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;

    // Next (up) or previous choice, wrapping; an option without choices keeps its index.
    // OnValueChanged is signalled in every case.
    void ToggleOption(bool up);

    uint16_t OnGetToggleIncreaseKey() const { return ToggleIncreaseKey_; }
    void OnSetToggleIncreaseKey(uint32_t value) { ToggleIncreaseKey_ = uint16_t(value); }
    uint16_t OnGetToggleDecreaseKey() const { return ToggleDecreaseKey_; }
    void OnSetToggleDecreaseKey(uint32_t value) { ToggleDecreaseKey_ = uint16_t(value); }
    SKIN_HELP_PROPERTIES()
    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString value);
    int32_t OnGetOptionType() const { return OptionType_; }
    // Binds the option: reads its choices, index and texts from the option database.
    void OnSetOptionType(int32_t id);
    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(XSlot, OnValueChanged)

    int32_t CurrentIndex() const { return index_; }
    int32_t ChoiceCount() const { return num_; }
    Views::Image* LeftArrow() { return &leftArrow_; }
    Views::Image* RightArrow() { return &rightArrow_; }
    Views::Text* ValueText() { return &valueText_; }

private:
    OptionDatabase::OptionDataClass* Option();
    // The courier's text into the value view; false when the courier is not a list courier.
    bool ShowCourier(OptionDatabase::OptionDataClass* option);

    uint16_t ToggleIncreaseKey_{};
    uint16_t ToggleDecreaseKey_{};
    XStringField HelpString_{};
    uint32_t HelpMask_{};
    Views::Image leftArrow_{this, 0};
    Views::Image rightArrow_{this, 0};
    XStringField ValueString_{};
    int32_t OptionType_{};
    int32_t index_{};
    Views::Text valueText_{this, 0};
    XSlot OnResetTimeout_{};
    XSlot OnValueChanged_{};
    int32_t num_{};
};

class CheckBoxButton : public ::Button::CheckBox {
    JQ_CLASS(CheckBoxButton, ::Button::CheckBox)
public:
    CheckBoxButton(XObject* owner, intptr_t arg);
    SKIN_HELP_PROPERTIES()

private:
    XStringField HelpString_{};
    uint32_t HelpMask_{};
};

class CheckBoxWithCaption : public CheckBoxButton {
    JQ_CLASS(CheckBoxWithCaption, CheckBoxButton)
public:
    CheckBoxWithCaption(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
    // A disabled box keeps its disabled text colour while focused.
    void RefreshCtrlState(uint16_t state) override;
};

class ColorButton : public ::Button::Button {
    JQ_CLASS(ColorButton, ::Button::Button)
public:
    ColorButton(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Refresh(XObject* sender) override;

    XColor OnGetColor() const { return Color_; }
    void OnSetColor(XColor value);
    BUTTON_STORED(int32_t, BorderWidth)

    Views::Rectangle* ColorView() { return &colorRect_; }

private:
    Views::Rectangle colorRect_{this, 0};
    int32_t BorderWidth_{};
    XColor Color_{};
};

class Progress : public ::Progress::Progress {
    JQ_CLASS(Progress, ::Progress::Progress)
public:
    Progress(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

private:
    Views::Rectangle rect1_{this, 0};
    Views::Rectangle rect2_{this, 0};
};

class ProgressRDX : public ::Progress::Progress {
    JQ_CLASS(ProgressRDX, ::Progress::Progress)
public:
    ProgressRDX(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Refresh(XObject* sender) override;

private:
    Views::Rectangle rect1_{this, 0};
    Views::Rectangle rect2_{this, 0};
};

class FocusFrame : public Cursor::FocusFrame {
    JQ_CLASS(FocusFrame, Cursor::FocusFrame)
public:
    FocusFrame(XObject* owner, intptr_t arg);
    // The frame sticks out one pixel left and right of the focused control.
    void Refresh(XObject* sender) override;
};

class CBFocusFrame : public Cursor::FocusFrame {
    JQ_CLASS(CBFocusFrame, Cursor::FocusFrame)
public:
    CBFocusFrame(XObject* owner, intptr_t arg);
};

class Navigator : public Cursor::Navigator {
    JQ_CLASS(Navigator, Cursor::Navigator)
public:
    Navigator(XObject* owner, intptr_t arg);
};

// A bar of images: background, the two arrows and a tracker that slides between them.
class ScrollBar : public Forms::ScrollBar {
    JQ_CLASS(ScrollBar, Forms::ScrollBar)
public:
    ScrollBar(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void OnSetBounds(XRect value) override;
    void ArrangeTracker(int32_t pos, int32_t page, int32_t content) override;

    Views::Image* Background() { return &background_; }
    Views::Image* UpArrow() { return &up_; }
    Views::Image* DownArrow() { return &down_; }
    Views::Image* Tracker() { return &tracker_; }

private:
    Views::Image background_{this, 0};
    Views::Image up_{this, 0};
    Views::Image down_{this, 0};
    Views::Image tracker_{this, 0};
};

} // namespace SkinBin
