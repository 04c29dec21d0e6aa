/*
 * Runs push buttons, icon buttons and check boxes whose look follows their state. The state
 * setters store a value and post a refresh; Refresh then picks one state from focus, disabled and
 * default, and RefreshCtrlState copies that state's bitmap, font and colours into the current
 * properties. Button's own setters hand these on to its views, and its Refresh lays the views out
 * afterwards. During a refresh the derived classes run the base step first, since their part works
 * on what it has set.
 */
#include "app/Controls/Button.h"

#include "app/Controls/Cursor.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

namespace Button {

// Inside the namespace: in the class scope of the definitions "Button" names the class.
JQ_CLASS_TABLE(ButtonClass, "Button::ButtonClass")
JQ_CLASS_TABLE(Button, "Button::Button")
JQ_CLASS_TABLE(IconButton, "Button::IconButton")
JQ_CLASS_TABLE(CheckBox, "Button::CheckBox")

// ---------------------------------------------------------------------------------------------
// ButtonClass

void ButtonClass::Mark() {
    JqMarkObject(BackgroundBitmap_);
    JqMarkObject(TextFont_);
    JqMarkObject(FocusFrame_);
    JqMarkObject(Navigator_);
    JqMarkObject(Disabled_Bitmap_);
    JqMarkObject(Default_Bitmap_);
    JqMarkObject(Nonfocused_Bitmap_);
    JqMarkObject(Focused_Bitmap_);
    JqMarkObject(Disabled_TextFont_);
    JqMarkObject(Default_TextFont_);
    JqMarkObject(Nonfocused_TextFont_);
    JqMarkObject(Focused_TextFont_);
    KeyRoutingCtrl::Mark();
}

XObject* ButtonClass::HandleEvent(Core::Event* event) {
    // A disabled button answers none to the activation key; other events still go to
    // KeyRoutingCtrl.
    if (IsDisabled_ && IsActivationKey(event))
        return nullptr;
    return KeyRoutingCtrl::HandleEvent(event);
}

void ButtonClass::HandleFocus(bool focused) {
    KeyRoutingCtrl::HandleFocus(focused);
    PostRefresh();
}

// Focus outranks disabled, and disabled outranks default: a disabled button that has the focus
// gets the focused look.
void ButtonClass::Refresh(XObject*) {
    if (IsFocused()) {
        if (FocusFrame_) {
            FocusFrame_->OnSetClientBounds(OnGetBounds());
            FocusFrame_->OnSetVisible(true);
        }
        if (Navigator_) {
            Navigator_->OnSetClientBounds(OnGetBounds());
            Navigator_->OnSetVisible(true);
            Navigator_->OnSetUp(OnGetUp());
            Navigator_->OnSetDown(OnGetDown());
            Navigator_->OnSetLeft(OnGetLeft());
            Navigator_->OnSetRight(OnGetRight());
        }
        RefreshCtrlState(States::Focused);
        return;
    }
    if (FocusFrame_)
        FocusFrame_->OnSetVisible(false);
    if (Navigator_)
        Navigator_->OnSetVisible(false);
    // Selected is for a default button that its group holds as its focus while the button itself
    // is not focused, since the branch above has dealt with that case.
    uint16_t state = States::Normal;
    if (IsDisabled_)
        state = States::Disabled;
    else if (IsDefault_ && OwnerGroup() && OwnerGroup()->OnGetFocus() == this)
        state = States::Selected;
    RefreshCtrlState(state);
}

void ButtonClass::RefreshCtrlState(uint16_t state) {
    struct Look {
        Resources::Bitmap* bitmap;
        XColor textColor;
        Resources::Font* font;
        XColor background;
    };
    Look look{};
    switch (state) {
    case States::Disabled:
        look = {Disabled_Bitmap_, Disabled_TextColor_, Disabled_TextFont_, Disabled_BackgroundColor_};
        break;
    case States::Normal:
        look = {Nonfocused_Bitmap_, Nonfocused_TextColor_, Nonfocused_TextFont_, Nonfocused_BackgroundColor_};
        break;
    case States::Selected:
        look = {Default_Bitmap_, Default_TextColor_, Default_TextFont_, Default_BackgroundColor_};
        break;
    case States::Focused:
        look = {Focused_Bitmap_, Focused_TextColor_, Focused_TextFont_, Focused_BackgroundColor_};
        break;
    default:
        return;
    }
    // These overwrite the current properties at each refresh, so a lasting change of look belongs
    // in the fields of the state. A bitmap or font left null for a state is passed on as null.
    OnSetBackgroundBitmap(look.bitmap);
    OnSetTextColor(look.textColor);
    OnSetTextFont(look.font);
    OnSetBackgroundColor(look.background);
}

void ButtonClass::OnSetIsDisabled(bool value) {
    if (value == IsDisabled_)
        return;
    IsDisabled_ = value;
    PostRefresh();
}

void ButtonClass::OnSetIsDefault(bool value) {
    if (value == IsDefault_)
        return;
    IsDefault_ = value;
    PostRefresh();
}

// ---------------------------------------------------------------------------------------------
// Button

Button::Button(XObject* owner, intptr_t arg) : ButtonClass(owner, arg) {
    TextAlignH_ = 1;
    frame_.OnSetBounds(JqNewRect(30, 30, 130, 130));
    image_.OnSetBounds(JqNewRect(0, 0, 200, 150));
    rect_.OnSetBounds(JqNewRect(150, 20, 250, 120));
    rect_.OnSetColor(XColor{});
    caption_.OnSetBounds(JqNewRect(30, 30, 130, 50));
    caption_.OnSetAlignH(1);
    caption_.OnSetAlignV(1);
    caption_.OnSetColor(XColor{});
    // Later views lie in front: the coloured fill covers frame and image, and the caption comes on
    // top.
    Add(&frame_, 0);
    Add(&image_, 0);
    Add(&rect_, 0);
    Add(&caption_, 0);
}

void Button::Mark() {
    JqMarkObject(&frame_);
    JqMarkObject(&image_);
    JqMarkObject(&rect_);
    JqMarkObject(&caption_);
    ButtonClass::Mark();
}

void Button::ReInit() {
    ButtonClass::ReInit();
    frame_.ReInit();
    image_.ReInit();
    rect_.ReInit();
    caption_.ReInit();
}

void Button::OnSetBounds(XRect value) {
    const XPoint old = JqGetRectSize(OnGetBounds());
    ButtonClass::OnSetBounds(value);
    // The views' bounds start at 0,0 inside the button, so a mere move leaves their layout valid.
    if (JqGetRectSize(value) != old)
        PostRefresh();
}

void Button::OnSetText(XString value) {
    ButtonClass::OnSetText(value);
    if (JqCompString(caption_.OnGetString(), value) != 0)
        caption_.OnSetString(value);
}

void Button::OnSetTextFont(Resources::Font* value) {
    ButtonClass::OnSetTextFont(value);
    if (caption_.OnGetFont() != value)
        caption_.OnSetFont(value);
}

void Button::OnSetTextColor(XColor value) {
    ButtonClass::OnSetTextColor(value);
    if (caption_.OnGetColor() != value)
        caption_.OnSetColor(value);
}

void Button::OnSetBackgroundColor(XColor value) {
    ButtonClass::OnSetBackgroundColor(value);
    if (rect_.OnGetColor() != value)
        rect_.OnSetColor(value);
}

void Button::OnSetTextAlignH(uint32_t value) {
    TextAlignH_ = uint16_t(value);
    caption_.OnSetAlignH(value);
}

void Button::OnSetBackgroundBitmap(Resources::Bitmap* value) {
    ButtonClass::OnSetBackgroundBitmap(value);
    if (!value) {
        frame_.OnSetBitmap(nullptr);
        image_.OnSetBitmap(nullptr);
        return;
    }
    // The bitmap the frame view already shows stays there alone: the image view lies in
    // front of the frame and would cover it.
    if (frame_.OnGetBitmap() == value)
        return;
    const XPoint fs = value->OnGetFrameSize();
    // The frame view takes a cell that divides into three equal parts each way: 48 by 48 goes
    // there, while 50 by 48 goes to the image view, as 50 % 3 is 2. Refresh relies on the same
    // thirds.
    if (fs.X % 3 == 0 && fs.Y % 3 == 0)
        frame_.OnSetBitmap(value);
    else
        image_.OnSetBitmap(value);
}

void Button::RefreshCtrlState(uint16_t state) {
    // Comes first because it can give the frame view its bitmap, which the test below looks for.
    ButtonClass::RefreshCtrlState(state);
    if (!UseBgImageFrame_ || !frame_.OnGetBitmap())
        return;
    // The frames of a state bitmap: focused, normal, disabled, selected.
    switch (state) {
    case States::Normal:
        frame_.OnSetFrameNumber(1);
        break;
    case States::Disabled:
        frame_.OnSetFrameNumber(2);
        break;
    case States::Selected:
        frame_.OnSetFrameNumber(3);
        break;
    case States::Focused:
        frame_.OnSetFrameNumber(0);
        break;
    default:
        break;
    }
}

void Button::Refresh(XObject* sender) {
    // Settles the state first, so that the bitmap measured below is the one for the new state.
    ButtonClass::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XRect all = JqNewRect(0, 0, size.X, size.Y);
    // Each view's bounds in one step: a view that changes bounds records its area again, and a
    // caption that changes size wraps its text again.
    XRect background = all;
    if (Resources::Bitmap* b = frame_.OnGetBitmap()) {
        // Inside the frame's cell, not the whole bitmap: a state bitmap holds four cells.
        const XPoint e = b->OnGetFrameSize();
        // Leaves the outer thirds of the cell free for the border: a 200 by 60 button with a 48 by
        // 48 cell gets a fill from 16,16 to 184,44.
        background = JqNewRect(e.X / 3, e.Y / 3, size.X - e.X / 3, size.Y - e.Y / 3);
    }
    rect_.OnSetBounds(background);
    image_.OnSetBounds(all);
    frame_.OnSetBounds(all);
    caption_.OnSetBounds(CaptionBounds(size));
}

XRect Button::CaptionBounds(XPoint size) {
    const XRect all = JqNewRect(0, 0, size.X, size.Y);
    // Alignment 0 starts the caption TextGap_ from the left edge: with a gap of 10, a button 200
    // wide gives it 10 to 200. Other alignments use the full width.
    return TextAlignH_ == 0 ? JqSetRectX1(all, TextGap_) : all;
}

// ---------------------------------------------------------------------------------------------
// IconButton

IconButton::IconButton(XObject* owner, intptr_t arg) : Button(owner, arg) {
    icon_.OnSetBounds(JqNewRect(10, 10, 58, 58));
    icon_.OnSetAutoSize(true);
    // Added after the base's views, so the icon lies in front of them, the caption included.
    Add(&icon_, 0);
    CaptionView()->OnSetAutoSize(true);
}

void IconButton::Mark() {
    JqMarkObject(Default_Icon_);
    JqMarkObject(Icon_);
    JqMarkObject(Disabled_Icon_);
    JqMarkObject(Nonfocused_Icon_);
    JqMarkObject(Focused_Icon_);
    JqMarkObject(&icon_);
    Button::Mark();
}

void IconButton::ReInit() {
    Button::ReInit();
    icon_.ReInit();
}

// The icon follows the same choice as the bitmap; a state without an icon clears the one shown,
// and an unknown state leaves it.
void IconButton::RefreshCtrlState(uint16_t state) {
    Button::RefreshCtrlState(state);
    switch (state) {
    case States::Normal:
        OnSetIcon(Nonfocused_Icon_);
        break;
    case States::Disabled:
        OnSetIcon(Disabled_Icon_);
        break;
    case States::Selected:
        OnSetIcon(Default_Icon_);
        break;
    case States::Focused:
        OnSetIcon(Focused_Icon_);
        break;
    default:
        break;
    }
}

void IconButton::OnSetIcon(Resources::Bitmap* value) {
    Icon_ = value;
    if (icon_.OnGetBitmap() != value)
        icon_.OnSetBitmap(value);
}

void IconButton::Refresh(XObject* sender) {
    // Runs first because the state it applies may change the icon, whose size is read below.
    Button::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XPoint icon = JqGetRectSize(icon_.OnGetBounds());
    // Centres the icon: 48 by 48 in a button of 200 by 150 has its origin at 76,51. An icon larger
    // than the button gets a negative origin and sticks out on both sides.
    icon_.OnSetBounds(
        JqSetRectOrigin(icon_.OnGetBounds(), XPoint{(size.X - icon.X) / 2, (size.Y - icon.Y) / 2}));
}

// ---------------------------------------------------------------------------------------------
// CheckBox

void CheckBox::Mark() {
    JqMarkObject(UnCheck_Bitmap_);
    JqMarkObject(Checked_Bitmap_);
    IconButton::Mark();
}

// Gives all four states the same bitmap, so the right one shows whichever state Refresh picks;
// icons set for single states are overwritten. An equal value is not skipped, so a repeated call
// takes up bitmaps replaced since. The activation signal is left to HandleEvent.
void CheckBox::OnSetIsChecked(bool value) {
    IsChecked_ = value;
    Resources::Bitmap* icon = value ? Checked_Bitmap_ : UnCheck_Bitmap_;
    OnSetDefault_Icon(icon);
    OnSetDisabled_Icon(icon);
    OnSetNonfocused_Icon(icon);
    OnSetFocused_Icon(icon);
    PostRefresh();
}

XObject* CheckBox::HandleEvent(Core::Event* event) {
    if (!OnGetIsDisabled() && IsActivationKey(event)) {
        // Toggles before the signal so that its receiver reads the new value.
        OnSetIsChecked(!IsChecked_);
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    // The activation key of a disabled box also comes this way, and ButtonClass::HandleEvent
    // answers none to it.
    return IconButton::HandleEvent(event);
}

} // namespace Button
