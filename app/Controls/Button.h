// The push buttons every screen uses for its items: the abstract button with its per-state
// colours, fonts and bitmaps and the shared focus decorations, the button drawn from four
// views, the button with a per-state icon, and the check box. Control state: 0 disabled,
// 1 normal, 2 selected (a default button that is its unfocused group's current item),
// 3 focused.
#pragma once

#include "app/Controls/Primitives.h"
#include "kit/runtime/jqstring.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Resources {
class Bitmap;
class Font;
} // namespace Resources
namespace Cursor {
class FocusFrameClass;
class NavigatorClass;
} // namespace Cursor

// A property whose setter only stores.
#define BUTTON_STORED(Type, Name)                                                                            \
    Type OnGet##Name() const {                                                                               \
        return Name##_;                                                                                      \
    }                                                                                                        \
    void OnSet##Name(Type value) {                                                                           \
        Name##_ = value;                                                                                     \
    }

namespace Button {

namespace States {
inline constexpr uint16_t Disabled = 0;
inline constexpr uint16_t Normal = 1;
inline constexpr uint16_t Selected = 2;
inline constexpr uint16_t Focused = 3;
} // namespace States

class ButtonClass : public Primitives::KeyRoutingCtrl {
    JQ_CLASS(ButtonClass, Primitives::KeyRoutingCtrl)
public:
    ButtonClass(XObject* owner, intptr_t arg) : KeyRoutingCtrl(owner, arg) {}
    void Mark() override;

    // A disabled button lets its activation key pass without firing OnActivate.
    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    // Picks the state and moves the shared decorations to the focused button.
    void Refresh(XObject* sender) override;

    virtual void OnSetText(XString value) { Text_ = value; }
    virtual void OnSetTextFont(Resources::Font* value) { TextFont_ = value; }
    virtual void OnSetTextColor(XColor value) { TextColor_ = value; }
    virtual void OnSetBackgroundColor(XColor value) { BackgroundColor_ = value; }
    virtual void OnSetBackgroundBitmap(Resources::Bitmap* value) { BackgroundBitmap_ = value; }
    virtual void OnSetIsDisabled(bool value);
    // Applies the per-state appearance; any other state changes nothing.
    virtual void RefreshCtrlState(uint16_t state);

    XString OnGetText() const { return Text_; }
    Resources::Font* OnGetTextFont() const { return TextFont_; }
    XColor OnGetTextColor() const { return TextColor_; }
    XColor OnGetBackgroundColor() const { return BackgroundColor_; }
    Resources::Bitmap* OnGetBackgroundBitmap() const { return BackgroundBitmap_; }
    bool OnGetIsDisabled() const { return IsDisabled_; }
    bool OnGetIsDefault() const { return IsDefault_; }
    void OnSetIsDefault(bool value);

    BUTTON_STORED(Cursor::FocusFrameClass*, FocusFrame)
    BUTTON_STORED(Cursor::NavigatorClass*, Navigator)
    BUTTON_STORED(XColor, Disabled_BackgroundColor)
    BUTTON_STORED(Resources::Bitmap*, Disabled_Bitmap)
    BUTTON_STORED(XColor, Disabled_TextColor)
    BUTTON_STORED(Resources::Bitmap*, Default_Bitmap)
    BUTTON_STORED(XColor, Default_BackgroundColor)
    BUTTON_STORED(XColor, Nonfocused_BackgroundColor)
    BUTTON_STORED(Resources::Bitmap*, Nonfocused_Bitmap)
    BUTTON_STORED(XColor, Nonfocused_TextColor)
    BUTTON_STORED(XColor, Focused_BackgroundColor)
    BUTTON_STORED(Resources::Bitmap*, Focused_Bitmap)
    BUTTON_STORED(XColor, Focused_TextColor)
    BUTTON_STORED(Resources::Font*, Disabled_TextFont)
    BUTTON_STORED(Resources::Font*, Default_TextFont)
    BUTTON_STORED(Resources::Font*, Nonfocused_TextFont)
    BUTTON_STORED(Resources::Font*, Focused_TextFont)
    BUTTON_STORED(XColor, Default_TextColor)

private:
    bool IsDisabled_{};
    bool IsDefault_{};
    Resources::Bitmap* BackgroundBitmap_{};
    XColor BackgroundColor_{};
    XColor TextColor_{};
    Resources::Font* TextFont_{};
    XStringField Text_{};
    Cursor::FocusFrameClass* FocusFrame_{};
    Cursor::NavigatorClass* Navigator_{};
    XColor Disabled_BackgroundColor_{};
    Resources::Bitmap* Disabled_Bitmap_{};
    XColor Disabled_TextColor_{};
    Resources::Bitmap* Default_Bitmap_{};
    XColor Default_BackgroundColor_{};
    XColor Nonfocused_BackgroundColor_{};
    Resources::Bitmap* Nonfocused_Bitmap_{};
    XColor Nonfocused_TextColor_{};
    XColor Focused_BackgroundColor_{};
    Resources::Bitmap* Focused_Bitmap_{};
    XColor Focused_TextColor_{};
    Resources::Font* Disabled_TextFont_{};
    Resources::Font* Default_TextFont_{};
    Resources::Font* Nonfocused_TextFont_{};
    Resources::Font* Focused_TextFont_{};
    XColor Default_TextColor_{};
};

class Button : public ButtonClass {
    JQ_CLASS(Button, ButtonClass)
public:
    Button(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void OnSetBounds(XRect value) override;
    void Refresh(XObject* sender) override;
    void OnSetText(XString value) override;
    void OnSetTextFont(Resources::Font* value) override;
    void OnSetTextColor(XColor value) override;
    void OnSetBackgroundColor(XColor value) override;
    // A bitmap whose frame width and height are multiples of 3 goes to the frame view, any
    // other to the image view; none clears both.
    void OnSetBackgroundBitmap(Resources::Bitmap* value) override;
    void RefreshCtrlState(uint16_t state) override;

    BUTTON_STORED(bool, UseBgImageFrame)
    BUTTON_STORED(int32_t, TextGap)
    uint16_t OnGetTextAlignH() const { return TextAlignH_; }
    void OnSetTextAlignH(uint32_t value);

    Views::Frame* FrameView() { return &frame_; }
    Views::Image* ImageView() { return &image_; }
    Views::Rectangle* RectangleView() { return &rect_; }
    Views::Text* CaptionView() { return &caption_; }

protected:
    // Where Refresh lays the caption out in a button of the given size: a row that sets its own
    // column here keeps its caption in place, where setting it after Refresh would move it
    // there and back (the text measured and redrawn each time).
    virtual XRect CaptionBounds(XPoint size);

private:
    bool UseBgImageFrame_{};
    uint16_t TextAlignH_{};
    Views::Frame frame_{this, 0};
    Views::Image image_{this, 0};
    Views::Rectangle rect_{this, 0};
    Views::Text caption_{this, 0};
    int32_t TextGap_{};
};

class IconButton : public Button {
    JQ_CLASS(IconButton, Button)
public:
    IconButton(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;
    virtual void OnSetIcon(Resources::Bitmap* value);
    virtual void OnSetTextAlpha(uint8_t value) { TextAlpha_ = value; }

    uint8_t OnGetTextAlpha() const { return TextAlpha_; }
    Resources::Bitmap* OnGetIcon() const { return Icon_; }
    BUTTON_STORED(Resources::Bitmap*, Default_Icon)
    BUTTON_STORED(Resources::Bitmap*, Disabled_Icon)
    BUTTON_STORED(Resources::Bitmap*, Nonfocused_Icon)
    BUTTON_STORED(Resources::Bitmap*, Focused_Icon)

    Views::Image* IconView() { return &icon_; }

private:
    uint8_t TextAlpha_{};
    Resources::Bitmap* Default_Icon_{};
    Resources::Bitmap* Icon_{};
    Resources::Bitmap* Disabled_Icon_{};
    Resources::Bitmap* Nonfocused_Icon_{};
    Resources::Bitmap* Focused_Icon_{};
    Views::Image icon_{this, 0};
};

class CheckBox : public IconButton {
    JQ_CLASS(CheckBox, IconButton)
public:
    CheckBox(XObject* owner, intptr_t arg) : IconButton(owner, arg) {}
    void Mark() override;

    // The activation key toggles the check and fires OnActivate; a disabled box does neither.
    XObject* HandleEvent(Core::Event* event) override;

    bool OnGetIsChecked() const { return IsChecked_; }
    // Acts also when unchanged: every per-state icon follows the check.
    void OnSetIsChecked(bool value);
    BUTTON_STORED(Resources::Bitmap*, UnCheck_Bitmap)
    BUTTON_STORED(Resources::Bitmap*, Checked_Bitmap)

private:
    bool IsChecked_{};
    Resources::Bitmap* UnCheck_Bitmap_{};
    Resources::Bitmap* Checked_Bitmap_{};
};

} // namespace Button
