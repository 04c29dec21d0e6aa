/*
 * Implements the rows of a settings page, from a plain line that can be activated to rows that
 * toggle a choice, move a slider, step a number or take typed digits. A key event is offered to
 * the most derived row first and handed to its base class when not used; a non-null result means
 * it was taken. A change goes through the option record found by the row's option type and on into
 * the variable bound to it, before value-change signals go out. Layout is redone in Refresh, where
 * each class calls its base first and then divides the width between caption and value.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/SettingsItems.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/SubMenu.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/RowSplit.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

using MenuSystem_SubMenuItem = MenuSystem::SubMenuItem;
// The alias gives the macro a name without "::", while the string keeps the qualified class name.
// A new row class defined here needs the same pair of lines.
JQ_CLASS_TABLE(MenuSystem_SubMenuItem, "MenuSystem::SubMenuItem")
using MenuSystem_SubMenuItemValue = MenuSystem::SubMenuItemValue;
JQ_CLASS_TABLE(MenuSystem_SubMenuItemValue, "MenuSystem::SubMenuItemValue")
using MenuSystem_SubMenuItemValueSelect = MenuSystem::SubMenuItemValueSelect;
JQ_CLASS_TABLE(MenuSystem_SubMenuItemValueSelect, "MenuSystem::SubMenuItemValueSelect")
using MenuSystem_SubMenuItemAdjust = MenuSystem::SubMenuItemAdjust;
JQ_CLASS_TABLE(MenuSystem_SubMenuItemAdjust, "MenuSystem::SubMenuItemAdjust")
using MenuSystem_AdjustItemSlider = MenuSystem::AdjustItemSlider;
JQ_CLASS_TABLE(MenuSystem_AdjustItemSlider, "MenuSystem::AdjustItemSlider")
using MenuSystem_AdjustItemSliderSelect = MenuSystem::AdjustItemSliderSelect;
JQ_CLASS_TABLE(MenuSystem_AdjustItemSliderSelect, "MenuSystem::AdjustItemSliderSelect")
using MenuSystem_AdjustItemArrow = MenuSystem::AdjustItemArrow;
JQ_CLASS_TABLE(MenuSystem_AdjustItemArrow, "MenuSystem::AdjustItemArrow")
using MenuSystem_AdjustItemArrowSelect = MenuSystem::AdjustItemArrowSelect;
JQ_CLASS_TABLE(MenuSystem_AdjustItemArrowSelect, "MenuSystem::AdjustItemArrowSelect")
using MenuSystem_ChannelSetItem = MenuSystem::ChannelSetItem;
JQ_CLASS_TABLE(MenuSystem_ChannelSetItem, "MenuSystem::ChannelSetItem")
using MenuSystem_VolumeSetItem = MenuSystem::VolumeSetItem;
JQ_CLASS_TABLE(MenuSystem_VolumeSetItem, "MenuSystem::VolumeSetItem")
using MenuSystem_TimerSetItem = MenuSystem::TimerSetItem;
JQ_CLASS_TABLE(MenuSystem_TimerSetItem, "MenuSystem::TimerSetItem")

namespace MenuSystem {

namespace {

// The caption and value boxes of a row of height h: the text is centred in them, and without the
// two pixels of the focused frame's lower border its ink (capitals to descenders) sits inside
// the frame, clear of its border.
XRect TextBox(int32_t x1, int32_t x2, int32_t h) { return JqNewRect(x1, 0, x2, h - 2); }

Resources::Bitmap* Bitmap(const XResourceVariant* v) { return JqLoadResource<Resources::Bitmap>(v); }

// Lets through key presses alone: a key release or another kind of event gives null, and the
// callers then leave it to their base class.
Core::KeyEvent* KeyDown(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

// Relies on the ten digit codes being consecutive.
bool IsDigit(uint16_t code) {
    return code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit9;
}

void MarkChange(int32_t optionId) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->MarkOptionChange(optionId);
}

// The help texts of the digit-entry rows, normal and while typing.
XString DigitHelp(bool typing);

// The value half of a value or numeric row, before its first layout.
void SetUpValueText(Views::Text& text) {
    text.OnSetBounds(JqNewRect(299, 0, 482, 25));
    text.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    // Alignment 1 centres the value; the slider row switches to 2, which puts the digits at the
    // right edge of their box.
    text.OnSetAlignH(1);
    text.OnSetAlignV(1);
    text.OnSetEllipsis(true);
}

// The two arrows around the value, hidden until the row has the focus.
void SetUpArrows(Views::Image& left, Views::Image& right, int32_t rightAlignV, XRect rightBounds) {
    left.OnSetBitmap(Bitmap(&Bitmaps::OptionButtonLeftArrow));
    left.OnSetBounds(JqNewRect(300, 10, 313, 20));
    left.OnSetAutoSize(true);
    left.OnSetVisible(false);
    right.OnSetBitmap(Bitmap(&Bitmaps::OptionButtonRightArrow));
    right.OnSetAlignH(2);
    right.OnSetAlignV(rightAlignV);
    right.OnSetBounds(rightBounds);
    right.OnSetAutoSize(true);
    right.OnSetVisible(false);
}

// The caption ends at captionRight (by default the row's middle); the value text goes to
// valueBounds and follows the caption's font and colour.
void SplitWithCaption(SubMenuItem* row, Views::Text& value, XRect valueBounds, int32_t captionRight = -1) {
    const XRect c = row->CaptionView()->OnGetBounds();
    if (captionRight < 0)
        captionRight = JqGetRectW(row->OnGetBounds()) / 2;
    // The max keeps the box from having a negative width when the split falls left of the
    // caption's start.
    row->CaptionView()->OnSetBounds(JqNewRect(c.X1, c.Y1, std::max(c.X1, captionRight), c.Y2));
    row->CaptionView()->OnSetAutoSize(false);
    row->CaptionView()->OnSetEllipsis(true); // a longer caption ends in "..." before the value
    value.OnSetBounds(valueBounds);
    // Font and colour are set only when they differ, so a repeated layout does not call the
    // setters again for nothing.
    if (value.OnGetFont() != row->CaptionView()->OnGetFont())
        value.OnSetFont(row->CaptionView()->OnGetFont());
    if (value.OnGetColor() != row->CaptionView()->OnGetColor())
        value.OnSetColor(row->CaptionView()->OnGetColor());
}


// A caption and a value between two arrows: the left arrow arrowLeft after the split, the right
// one 7 before the row's end, the value between them and centred on them, the caption ending a
// word space before the left arrow, arrows shown or not (so that the focus does not cut it anew).
// A long caption moves the split (by default the middle) right, up to where the value still
// shows whole; a long value moves it left, as far as the caption allows.
void SplitBetweenArrows(SubMenuItem* row, Views::Text& value, XString valueString, Views::Image& left,
                        Views::Image& right, int32_t arrowLeft) {
    const XRect r = row->OnGetBounds();
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    const XRect la = left.OnGetBounds();
    const XRect ra = right.OnGetBounds();
    // The same margin is taken on both sides, sized for the wider need, so that the value stays
    // centred between the arrows. With arrows 13 wide and arrowLeft 19 it is max(19 + 13, 7 + 13)
    // + 2 = 34; in a row 490 wide split at 245 the value box then runs from 279 to 456.
    const int32_t margin = std::max(arrowLeft + JqGetRectW(la), 7 + JqGetRectW(ra)) + 2;
    int32_t split = w / 2, gap = 0;
    // Without a font nothing can be measured, so the split stays in the middle and no word space
    // is kept.
    if (Resources::Font* font = row->CaptionView()->OnGetFont()) {
        gap = font->GetGlyphAdvance(u' ').X;
        // The split at which the caption just fits. It is the captionRight formula below solved
        // for split: a caption starting at 7, 250 wide, with a gap of 6 and arrowLeft 19 needs 7 +
        // 250 + 6 - 19 = 244. Change the two together.
        const int32_t captionNeeds =
            row->CaptionView()->OnGetBounds().X1 + font->GetTextWidth(row->OnGetText(), 0, 0) + gap - arrowLeft;
        // The last argument is the furthest right the split can go with the value still whole: for
        // w = 490, a value 100 wide and a margin of 34 it is 490 - 100 - 68 = 322. The value is
        // measured in the caption's font because SplitWithCaption gives it that font.
        split = RowSplit(w / 2, captionNeeds, w - font->GetTextWidth(valueString, 0, 0) - 2 * margin);
    }
    SplitWithCaption(row, value, TextBox(split + margin, w - margin, h), split + arrowLeft - gap);
    // Only the origins move; the arrows keep their own size and are centred in the row's height.
    left.OnSetBounds(JqSetRectOrigin(la, JqNewPoint(split + arrowLeft, (h - JqGetRectH(la)) / 2)));
    right.OnSetBounds(JqSetRectOrigin(ra, JqNewPoint(w - JqGetRectW(ra) - 7, (h - JqGetRectH(ra)) / 2)));
}
} // namespace

bool WriteChoice(int32_t optionId, int32_t index, XObject* sender) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(optionId);
    if (!option)
        return false;
    // The order matters: Id2Value derives Value from Index, and Value is what goes to the bound
    // variable. An option with nothing bound still counts as written, so false means that no
    // option has this id.
    option->Index = index;
    option->Id2Value(sender);
    if (option->OnGetRefValue().Object)
        JqOnSetInt32(option->OnGetRefValue(), option->Value);
    return true;
}

void AddEntry(SubMenuItem* row, Core::Group* entry) {
    // The entry starts disabled and hidden, and SwitchEditMode turns both on when typing begins.
    // The cast is needed because a plain Group is not a Ctrl and is then merely hidden.
    if (auto* ctrl = JqCast<Forms::Ctrl>(entry))
        ctrl->OnSetEnabled(false);
    entry->OnSetVisible(false);
    row->Add(entry, 0);
    row->OnSetHelpString(DigitHelp(false));
    row->OnSetHelpMask(HelpMasks::Digits);
}

// Opens or closes a row's digit entry. The entry is enabled and shown before it gets the focus,
// and the signal comes last, so that its receivers find focus, help text and mask already
// switched. There is no test for an unchanged mode, so each call signals; callers store their own
// edit flag beforehand.
void SwitchEditMode(SubMenuItem* row, Core::Group* entry, bool on, XSlot changed) {
    if (auto* ctrl = JqCast<Forms::Ctrl>(entry))
        ctrl->OnSetEnabled(on);
    entry->OnSetVisible(on);
    row->OnSetFocus(on ? entry : nullptr);
    row->OnSetHelpMask(on ? HelpMasks::Typing : HelpMasks::Digits);
    row->OnSetHelpString(DigitHelp(on));
    JqSignal(changed, row);
}

// ---------------------------------------------------------------------------------------------
// SubMenuItem

XString SubMenuItem::HelpTexts(std::initializer_list<const XStringVariant*> ids) {
    // Null marks that nothing has been added yet, so the first text gets no comma in front of it;
    // an empty list returns null.
    XString out = nullptr;
    for (const XStringVariant* id : ids)
        out = out ? JqConcatString(JqConcatString(out, JqNewStringAnsi(",")), JqGetVariantOfString(id))
                  : JqGetVariantOfString(id);
    return out;
}

namespace {
// The middle text is the one that changes: Enter while typing, Edit otherwise.
XString DigitHelp(bool typing) {
    XString a = JqGetVariantOfString(&Strings::SID_INPUT);
    XString b = JqGetVariantOfString(typing ? &Strings::SID_ENTER : &Strings::SID_EDIT);
    XString c = JqGetVariantOfString(&Strings::SID_BACK);
    const XString comma = JqNewStringAnsi(",");
    return JqConcatString(JqConcatString(JqConcatString(JqConcatString(a, comma), b), comma), c);
}
} // namespace

SubMenuItem::SubMenuItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 490, 25));
    OnSetText(JqNewStringAnsi("SubMenuItem"));
    OnSetTextAlignH(0);
    CaptionView()->OnSetBounds(JqNewRect(15, 0, 360, 25));
    OnSetDisabled_BackgroundColor(Colors::DisableBgColor);
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetDefault_BackgroundColor(Colors::DefaultBgColor);
    OnSetDefault_TextColor(Colors::DefaultTextColor);
    OnSetNonfocused_BackgroundColor(Colors::StandardBgColor);
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_BackgroundColor(Colors::HighlightBgColor);
    OnSetFocused_TextColor(Colors::HighlightTextColor);
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    OnSetDisabled_TextFont(font);
    OnSetDefault_TextFont(font);
    OnSetNonfocused_TextFont(font);
    OnSetFocused_TextFont(font);
    OnSetHelpString(HelpTexts({&Strings::SID_ENTER, &Strings::SID_BACK}));
    OnSetHelpMask(HelpMasks::Plain);
}

// Shared by the value and adjust rows. They give up the activation key and show a frame bitmap per
// state, so the four background fills set by the SubMenuItem constructor are replaced with an
// empty colour.
void SubMenuItem::UseOptionButtonBitmaps() {
    OnSetActivateKey(Core::KeyCode::None);
    const XColor none{};
    OnSetDisabled_BackgroundColor(none);
    OnSetDefault_BackgroundColor(none);
    OnSetNonfocused_BackgroundColor(none);
    OnSetFocused_BackgroundColor(none);
    OnSetDisabled_Bitmap(Bitmap(&Bitmaps::OptionButtonNonFocused));
    OnSetDefault_Bitmap(Bitmap(&Bitmaps::OptionButtonNonFocused));
    OnSetNonfocused_Bitmap(Bitmap(&Bitmaps::OptionButtonNonFocused));
    OnSetFocused_Bitmap(Bitmap(&Bitmaps::OptionButtonFocused));
    OnSetHelpString(HelpTexts({&Strings::SID_EDIT, &Strings::SID_BACK}));
    OnSetHelpMask(HelpMasks::Value);
}

XObject* SubMenuItem::HandleEvent(Core::Event* event) {
    if (!IsActivationKey(event))
        return nullptr;
    // A disabled row, or one with no slot set, does not signal but still takes the key, so the
    // press goes no further.
    if (OnGetOnActivate().Object && !OnGetIsDisabled())
        JqSignal(OnGetOnActivate(), this);
    return this;
}

MenuItemCourier* SubMenuItem::GetData(MenuItemCourier* courier) {
    // A caller may pass a courier to be refilled; with null a new one is made. SetData reads back
    // the same four fields, so a field added here belongs there too.
    if (!courier)
        courier = JqNew<MenuItemCourier>();
    courier->Caption = OnGetText();
    courier->HelpString = HelpString_;
    courier->Value1 = UserData1;
    courier->Value2 = UserData2;
    return courier;
}

void SubMenuItem::SetData(MenuItemCourier* courier) {
    if (!courier)
        return;
    OnSetText(courier->Caption);
    HelpString_ = courier->HelpString;
    UserData1 = courier->Value1;
    UserData2 = courier->Value2;
}

// Derived rows build on the caption box left here: SplitBetweenArrows takes its left edge as the
// start of the caption when it works out the split.
void SubMenuItem::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    // The caption's left edge moves in; its box spans the row's height, so that the text's ink
    // (capitals to descenders) sits inside a focused row's frame, clear of its border.
    const XRect c = CaptionView()->OnGetBounds();
    // A left-aligned caption starts at 7 instead of the constructor's 15; with another alignment
    // the edge stays where it was.
    const int32_t left = OnGetTextAlignH() == 0 ? 7 : c.X1;
    CaptionView()->OnSetBounds(TextBox(left, c.X2, JqGetRectH(OnGetBounds())));
}

void SubMenuItem::RefreshCtrlState(uint16_t state) {
    // The base class goes first so that the colour for a focused but disabled row is the last one
    // set.
    IconButton::RefreshCtrlState(state);
    if (state == ::Button::States::Focused && OnGetIsDisabled())
        CaptionView()->OnSetColor(Colors::FocusDisableTextColor);
}

// ---------------------------------------------------------------------------------------------
// SubMenuItemValue

SubMenuItemValue::SubMenuItemValue(XObject* owner, intptr_t arg) : SubMenuItem(owner, arg) {
    // Has to come after the SubMenuItem constructor, whose colours, help text and help mask it
    // replaces.
    UseOptionButtonBitmaps();
    SetUpValueText(ValueText);
    OnSetValueString(JqNewStringAnsi("Value"));
    SetUpArrows(LeftArrow, RightArrow, 1, JqNewRect(354, 5, 367, 15));
    Add(&ValueText, 0);
    Add(&LeftArrow, 0);
    Add(&RightArrow, 0);
}

// Marks the slot this class adds and leaves the inherited ones to the base class. A new slot field
// needs its own JqMarkSlot line, here as in the other rows' Mark methods.
void SubMenuItemValue::Mark() {
    JqMarkSlot(OnResetTimeout_);
    SubMenuItem::Mark();
}

void SubMenuItemValue::OnSetValueString(XString value) {
    // Lengths are compared before the old string is replaced. Going from "Off" to "Low" keeps the
    // layout, while "Off" to "On" asks for a new one.
    const bool resized = JqGetStringLength(value) != JqGetStringLength(ValueString_);
    ValueString_ = value;
    ValueText.OnSetString(value);
    if (resized)
        PostRefresh(); // the caption's room follows the value's
}

XObject* SubMenuItemValue::HandleEvent(Core::Event* event) {
    // The button's value keys come first; the activation test of the plain row sees only what they
    // leave.
    if (XObject* taken = ::Button::HandleValueKeys(this, event))
        return taken;
    return SubMenuItem::HandleEvent(event);
}

void SubMenuItemValue::HandleFocus(bool focused) {
    SubMenuItem::HandleFocus(focused);
    LeftArrow.OnSetVisible(focused && !OnGetIsDisabled());
    RightArrow.OnSetVisible(focused && !OnGetIsDisabled());
}

// HandleFocus sets the arrows when the focus moves; this covers a row that is enabled or disabled
// while it already has the focus.
void SubMenuItemValue::RefreshCtrlState(uint16_t state) {
    SubMenuItem::RefreshCtrlState(state);
    if (state == ::Button::States::Focused) {
        LeftArrow.OnSetVisible(!OnGetIsDisabled());
        RightArrow.OnSetVisible(!OnGetIsDisabled());
    }
}

// The base class colours the caption, and the value text is a separate view that has to be given
// the same colour.
void SubMenuItemValue::OnSetTextColor(XColor value) {
    SubMenuItem::OnSetTextColor(value);
    ValueText.OnSetColor(value);
}

void SubMenuItemValue::Refresh(XObject* sender) {
    SubMenuItem::Refresh(sender);
    // The left arrow stands 19 after the split here, against 7 in the arrow rows.
    SplitBetweenArrows(this, ValueText, ValueString_, LeftArrow, RightArrow, 19);
}

// ---------------------------------------------------------------------------------------------
// SubMenuItemValueSelect

SubMenuItemValueSelect::SubMenuItemValueSelect(XObject* owner, intptr_t arg) : SubMenuItemValue(owner, arg) {}

void SubMenuItemValueSelect::Mark() {
    JqMarkSlot(OnValueChanged_);
    SubMenuItemValue::Mark();
}

XObject* SubMenuItemValueSelect::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        // A key of 0 means that none is assigned and never matches. The decrease key is tried
        // first, so it wins if both are set to the same code.
        for (bool increase : {false, true}) {
            const uint16_t k = increase ? ToggleIncreaseKey_ : ToggleDecreaseKey_;
            if (k && k == key->Code) {
                // On a disabled row the key changes nothing, yet it is taken and still restarts
                // the timeout.
                if (!OnGetIsDisabled())
                    ToggleOption(increase);
                JqSignal(OnGetOnResetTimeout(), this);
                return this;
            }
        }
    }
    return SubMenuItemValue::HandleEvent(event);
}

// Makes ValueIndex the current choice and shows its text. With write false the bound variable is
// left alone, but the option record itself still takes the new index and value, since the text is
// fetched through it. Returns false, with the row unchanged, when the option is not found.
bool SubMenuItemValueSelect::ApplyIndex(bool write) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType());
    if (!option)
        return false;
    option->Index = ValueIndex;
    option->Id2Value(this);
    OnSetValue(option->Value);
    if (write && option->OnGetRefValue().Object)
        JqOnSetInt32(option->OnGetRefValue(), option->Value);
    // GetData comes after the index and value are set, because the text read from the courier
    // below has to belong to the new choice.
    option->GetData(this);
    if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
        OnSetValueString(c->Text);
    return true;
}

void SubMenuItemValueSelect::ToggleOption(bool increase) {
    // With no choice or a single one there is nothing to toggle to, and neither a write nor a
    // signal happens.
    if (ChoiceCount < 2)
        return;
    // Wraps at both ends: with 4 choices, increasing from 3 gives 0 and decreasing from 0 gives 3.
    // Comparing with >= and <= also brings an index outside the range back in, such as 9 to 0 on
    // an increase.
    if (increase)
        ValueIndex = ValueIndex >= ChoiceCount - 1 ? 0 : ValueIndex + 1;
    else
        ValueIndex = ValueIndex <= 0 ? ChoiceCount - 1 : ValueIndex - 1;
    ApplyIndex(true);
    MarkChange(OnGetOptionType());
    JqSignal(OnValueChanged_, this);
}

// ---------------------------------------------------------------------------------------------
// SubMenuItemAdjust

SubMenuItemAdjust::SubMenuItemAdjust(XObject* owner, intptr_t arg) : SubMenuItem(owner, arg) {
    UseOptionButtonBitmaps();
    SetUpValueText(ValueText);
    ValueString_ = JqNewStringAnsi("Value");
    Add(&ValueText, 0);
}

void SubMenuItemAdjust::Mark() {
    JqMarkSlot(OnResetTimeout_);
    SubMenuItem::Mark();
}

void SubMenuItemAdjust::OnSetValueString(XString v) {
    ValueString_ = v;
    ValueText.OnSetString(v);
}

void SubMenuItemAdjust::OnSetValue(int32_t v) {
    // Clamps to the range, so with 0 to 100 a value of 130 becomes 100 and -5 becomes 0. The
    // limits have to be set before the value, as they are applied at this moment.
    Value_ = v > Max_ ? Max_ : v < Min_ ? Min_ : v;
    OnSetValueString(JqNewStringInt(Value_, 0));
}

XObject* SubMenuItemAdjust::HandleEvent(Core::Event* event) {
    if (XObject* taken = ::Button::HandleValueKeys(this, event))
        return taken;
    return SubMenuItem::HandleEvent(event);
}

void SubMenuItemAdjust::OnSetTextColor(XColor value) {
    SubMenuItem::OnSetTextColor(value);
    ValueText.OnSetColor(value);
}

void SubMenuItemAdjust::Refresh(XObject* sender) {
    SubMenuItem::Refresh(sender);
    const XRect r = OnGetBounds();
    // Gives the value the right half of the row; the slider and arrow rows start from this and
    // divide it further.
    SplitWithCaption(this, ValueText, TextBox(JqGetRectW(r) / 2, JqGetRectW(r), JqGetRectH(r)));
}

// ---------------------------------------------------------------------------------------------
// AdjustItemSlider, AdjustItemSliderSelect

AdjustItemSlider::AdjustItemSlider(XObject* owner, intptr_t arg) : SubMenuItemAdjust(owner, arg) {
    OnSetValueString(JqNewStringAnsi("0"));
    slider_.OnSetBounds(JqNewRect(293, 3, 479, 23));
    slider_.OnSetBgFrameBitmap(Bitmap(&Bitmaps::SliderBgFrame));
    slider_.OnSetIndicatorFrameBitmap(Bitmap(&Bitmaps::SliderIndicator));
    slider_.OnSetMax(100);
    Add(&slider_, 0);
}

// The row and its slider each hold the range, step and value. The setters here write both, so that
// the row's clamping and the slider work with the same numbers.
void AdjustItemSlider::OnSetMax(int32_t v) {
    SubMenuItemAdjust::OnSetMax(v);
    slider_.OnSetMax(v);
}
void AdjustItemSlider::OnSetMin(int32_t v) {
    SubMenuItemAdjust::OnSetMin(v);
    slider_.OnSetMin(v);
}
void AdjustItemSlider::OnSetStep(int32_t v) {
    SubMenuItemAdjust::OnSetStep(v);
    slider_.OnSetStep(v);
}
void AdjustItemSlider::OnSetValue(int32_t v) {
    // Has to be read before the base call, which replaces the string.
    const int32_t length = JqGetStringLength(OnGetValueString());
    SubMenuItemAdjust::OnSetValue(v);
    // Passes on the clamped value, not v: with a maximum of 100, setting 250 puts the slider at
    // 100.
    slider_.OnSetValue(OnGetValue());
    // The caption's room follows the value's length.
    if (JqGetStringLength(OnGetValueString()) != length)
        PostRefresh();
}

void AdjustItemSlider::Refresh(XObject* sender) {
    SubMenuItemAdjust::Refresh(sender);
    const XRect r = OnGetBounds();
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    if (SliderVisible_) {
        const XRect v = ValueText.OnGetBounds();
        // The digits get a box 43 wide and the slider starts 5 after it. In a row of 490 by 25
        // with a slider 20 high, the digits lie at 245 to 288 and the slider at 293 to 479, from 3
        // down to 23, which matches the constructor's bounds.
        ValueText.OnSetBounds(JqNewRect(v.X1, v.Y1, v.X1 + 43, v.Y2));
        ValueText.OnSetAlignH(2);
        // The caption ends a word space before the value's digits, right-aligned in their box, so
        // that a long one shows whole beside a short value ("Horloge d'echantillonnage" and "0").
        Resources::Font* font = CaptionView()->OnGetFont();
        Resources::Font* digits = ValueText.OnGetFont();
        if (font && digits) {
            const XRect c = CaptionView()->OnGetBounds();
            const int32_t space = std::max(font->GetGlyphAdvance(u' ').X, digits->GetGlyphAdvance(u' ').X);
            // Measured back from the right edge of the digits' box: with that edge at 288, digits
            // 10 wide and a space of 6, the caption may run to 272, which is 27 past the middle of
            // a row 490 wide.
            const int32_t right = v.X1 + 43 - digits->GetTextWidth(OnGetValueString(), 0, 0) - space;
            CaptionView()->OnSetBounds(JqNewRect(c.X1, c.Y1, std::max(c.X1, right), c.Y2));
        }
        const int32_t sh = JqGetRectH(slider_.OnGetBounds());
        const int32_t top = (h - sh) / 2 + 1;
        slider_.OnSetBounds(JqNewRect(v.X1 + 43 + 5, top, w - 11, top + sh));
        slider_.OnSetVisible(true);
    } else {
        // Without the slider the value keeps the whole right half from the base class, and the
        // centring undoes the right alignment of an earlier layout that showed the slider.
        slider_.OnSetVisible(false);
        ValueText.OnSetAlignH(1);
    }
    // Chosen anew at each layout, since both the disabled state and the middle-point setting
    // decide which frame is drawn.
    const bool grey = OnGetIsDisabled();
    slider_.OnSetBgFrameBitmap(Bitmap(grey ? (SliderMiddlePoint_ ? &Bitmaps::GraySliderBgFrame
                                                                 : &Bitmaps::GraySliderBgFrameNoY)
                                           : (SliderMiddlePoint_ ? &Bitmaps::SliderBgFrame
                                                                 : &Bitmaps::SliderBgFrameNoY)));
    slider_.OnSetIndicatorFrameBitmap(Bitmap(grey ? &Bitmaps::GraySliderIndicator : &Bitmaps::SliderIndicator));
}

AdjustItemSliderSelect::AdjustItemSliderSelect(XObject* owner, intptr_t arg) : AdjustItemSlider(owner, arg) {
    OnSetValueString(JqNewStringAnsi("0"));
    Slider()->OnSetOnValueChanged(JqSlot<&AdjustItemSliderSelect::DoValueChanged>(this));
}

void AdjustItemSliderSelect::Mark() {
    JqMarkSlot(OnValueChanged_);
    AdjustItemSlider::Mark();
}

// Hands the focus on to the slider, so that it gets the keys; on a disabled row no child is
// focused and the slider cannot be moved.
void AdjustItemSliderSelect::HandleFocus(bool focused) {
    AdjustItemSlider::HandleFocus(focused);
    if (focused)
        OnSetFocus(OnGetIsDisabled() ? nullptr : Slider());
}

void AdjustItemSliderSelect::DoValueChanged(XObject*) {
    // The slider has already moved by itself, so the number is read back from it. WriteChoice
    // takes it as a choice index, which means the stored value is whatever Id2Value makes of that
    // position.
    const int32_t v = Slider()->OnGetValue();
    ValueText.OnSetString(JqNewStringInt(v, 0));
    WriteChoice(OnGetOptionType(), v, this);
    MarkChange(OnGetOptionType());
    JqSignal(OnGetOnResetTimeout(), this);
    // Signalled after the write, so that a listener that looks at the option finds the new value.
    JqSignal(OnValueChanged_, this);
}

// ---------------------------------------------------------------------------------------------
// AdjustItemArrow, AdjustItemArrowSelect

AdjustItemArrow::AdjustItemArrow(XObject* owner, intptr_t arg) : SubMenuItemAdjust(owner, arg) {
    SetUpArrows(LeftArrow, RightArrow, 0, JqNewRect(430, 0, 478, 48));
    Add(&LeftArrow, 0);
    Add(&RightArrow, 0);
}

// An arrow shows that the value can still move that way: in a range of 0 to 100, 100 shows the
// left arrow, 0 the right one and 50 both. Without the focus neither is shown.
void AdjustItemArrow::RefreshArrow() {
    if (!IsFocused()) {
        LeftArrow.OnSetVisible(false);
        RightArrow.OnSetVisible(false);
        return;
    }
    if (OnGetValue() >= OnGetMax()) {
        LeftArrow.OnSetVisible(true);
        RightArrow.OnSetVisible(false);
        return;
    }
    RightArrow.OnSetVisible(true);
    LeftArrow.OnSetVisible(OnGetValue() != OnGetMin());
}

void AdjustItemArrow::HandleFocus(bool focused) {
    SubMenuItemAdjust::HandleFocus(focused);
    RefreshArrow();
}

void AdjustItemArrow::OnSetValue(int32_t v) {
    SubMenuItemAdjust::OnSetValue(v);
    // Follows the base call because the arrows depend on the clamped value.
    RefreshArrow();
}

void AdjustItemArrow::Refresh(XObject* sender) {
    SubMenuItemAdjust::Refresh(sender);
    // With both arrows 7 from their ends and 13 wide, the margin is 7 + 13 + 2 = 22, which leaves
    // the value more room than in the toggle rows.
    SplitBetweenArrows(this, ValueText, OnGetValueString(), LeftArrow, RightArrow, 7);
}

void AdjustItemArrowSelect::Mark() {
    JqMarkSlot(OnValueChanged_);
    AdjustItemArrow::Mark();
}

XObject* AdjustItemArrowSelect::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    // Left and right are caught before the base class can treat them as value keys; everything
    // else goes on to it.
    if (!key || (key->Code != Core::KeyCode::Left && key->Code != Core::KeyCode::Right))
        return AdjustItemArrow::HandleEvent(event);
    if (!OnGetIsDisabled()) {
        // OnSetValue does the clamping, so a step of 5 from 98 with a maximum of 100 ends at 100.
        // At the limit the number stays the same but is written and signalled again.
        OnSetValue(OnGetValue() + (key->Code == Core::KeyCode::Right ? OnGetStep() : -OnGetStep()));
        if (WriteChoice(OnGetOptionType(), OnGetValue(), this))
            JqSignal(OnValueChanged_, this);
    }
    JqSignal(OnGetOnResetTimeout(), this);
    return this;
}

// ---------------------------------------------------------------------------------------------
// ChannelSetItem

ChannelSetItem::ChannelSetItem(XObject* owner, intptr_t arg) : SubMenuItemValueSelect(owner, arg) {
    ChannelEdit.OnSetBounds(JqNewRect(313, -2, 423, 28));
    ChannelEdit.OnSetTextColor(Colors::White);
    ChannelEdit.OnSetNonfocused_TextColor(Colors::DefaultTextColor);
    ChannelEdit.OnSetFocused_TextColor(Colors::HighlightTextColor);
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    ChannelEdit.OnSetNonfocused_TextFont(font);
    ChannelEdit.OnSetFocused_TextFont(font);
    ChannelEdit.OnSetMaxLength(7);
    ChannelEdit.OnSetSupportDot(true);
    // The dash typed between the two channel numbers must be the same separator that
    // DoChannelNumChanged passes to the channel lookup.
    ChannelEdit.OnSetDotString(JqNewStringAnsi("-"));
    ChannelEdit.OnSetEditModeEnabled(true);
    // Activating the entry finishes the typing, while each change of its text merely restarts the
    // row's timeout.
    ChannelEdit.OnSetOnActivate(JqSlot<&ChannelSetItem::DoChannelNumChanged>(this));
    ChannelEdit.OnSetTextChanged(JqSlot<&ChannelSetItem::DoResetTimeout>(this));
    AddEntry(this, &ChannelEdit);
}

void ChannelSetItem::Mark() {
    JqMarkSlot(OnChannelEditChanged_);
    SubMenuItemValueSelect::Mark();
}

// Passes the entry's signal on with the row as sender, so that the receiver sees the row and not
// the edit inside it.
void ChannelSetItem::DoResetTimeout(XObject*) { JqSignal(OnGetOnResetTimeout(), this); }

void ChannelSetItem::OnSetIsChannelEdit(bool on) {
    IsChannelEdit_ = on;
    // The entry lies over the value, so text and arrows make way for it; afterwards the arrows
    // return only if the row still has the focus. This precedes SwitchEditMode, whose signal
    // should find the row complete.
    ValueText.OnSetVisible(!on);
    LeftArrow.OnSetVisible(!on && IsFocused());
    RightArrow.OnSetVisible(!on && IsFocused());
    SwitchEditMode(this, &ChannelEdit, on, OnChannelEditChanged_);
}

XObject* ChannelSetItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (IsDigit(key->Code)) {
            if (OnGetIsDisabled()) {
                DoResetTimeout(this);
                return this;
            }
            // The entry is opened and emptied before the key is handed to it, so the digit that
            // started the typing becomes its first character.
            OnSetIsChannelEdit(true);
            ChannelEdit.ClearText();
            ChannelEdit.HandleEvent(key);
            return this;
        }
        // Exit is caught only during typing, where it drops the typed text and keeps the old
        // value. Otherwise it goes to the base class.
        if (key->Code == Core::KeyCode::Exit && IsChannelEdit_) {
            OnSetIsChannelEdit(false);
            DoResetTimeout(this);
            return this;
        }
    }
    return SubMenuItemValueSelect::HandleEvent(event);
}

void ChannelSetItem::HandleFocus(bool focused) {
    // Typing ends before the base class handles the lost focus, so the base class has the last
    // word and hides the arrows that closing the entry may have shown.
    if (!focused && IsChannelEdit_)
        OnSetIsChannelEdit(false);
    SubMenuItemValueSelect::HandleFocus(focused);
}

void ChannelSetItem::DoChannelNumChanged(XObject*) {
    // The entry closes first, so on each early return below the row is back to showing its
    // previous channel.
    OnSetIsChannelEdit(false);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const XString typed = ChannelEdit.OnGetTextString();
    Structures::VirtualChannel* ch = w->GetVirtualChannelByString(typed, JqNewStringAnsi("-"));
    if (!ch || !w->IsChannelExist(ch->Major, ch->Minor))
        return;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType());
    if (!option)
        return;
    // Works the opposite way to ApplyIndex: the value comes from the typed channel, and Val2Id
    // then finds the index for it. ValueIndex takes that index so that the next toggle starts from
    // the typed channel.
    option->Value = ::Wrapper::UniteChannelNum(ch->Major, ch->Minor);
    if (option->OnGetRefValue().Object)
        JqOnSetInt32(option->OnGetRefValue(), option->Value);
    option->Val2Id(this);
    ValueIndex = option->Index;
    OnSetValueString(typed);
}

// ---------------------------------------------------------------------------------------------
// VolumeSetItem

VolumeSetItem::VolumeSetItem(XObject* owner, intptr_t arg) : AdjustItemArrowSelect(owner, arg) {
    NumberEdit.OnSetOnNumChanged(JqSlot<&VolumeSetItem::DoNumberChanged>(this));
    // Besides the timeout slot the number entry gets one for cancelling, so unlike the channel row
    // this one has no Exit case in HandleEvent.
    AddDigitEntry(this, &NumberEdit, JqSlot<&VolumeSetItem::DoResetTimeout>(this),
                  JqSlot<&VolumeSetItem::DoCancelChange>(this));
}

void VolumeSetItem::Mark() {
    JqMarkSlot(OnIsEditChanged_);
    AdjustItemArrowSelect::Mark();
}

void VolumeSetItem::DoResetTimeout(XObject*) { JqSignal(OnGetOnResetTimeout(), this); }

void VolumeSetItem::OnSetIsNumberEdit(bool on) {
    IsNumberEdit_ = on;
    ValueText.OnSetVisible(!on);
    SwitchEditMode(this, &NumberEdit, on, OnIsEditChanged_);
    // The arrows are settled after the switch. They are hidden outright during typing, because
    // RefreshArrow would show them on a focused row; on leaving, it works them out from focus and
    // value.
    if (on) {
        LeftArrow.OnSetVisible(false);
        RightArrow.OnSetVisible(false);
    } else {
        RefreshArrow();
    }
}

XObject* VolumeSetItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event); key && IsDigit(key->Code)) {
        if (OnGetIsDisabled()) {
            DoResetTimeout(this);
            return this;
        }
        OnSetIsNumberEdit(true);
        // The entry is refreshed before it receives the key, so that this digit is entered after
        // the refresh and not affected by it.
        NumberEdit.RefreshButtons();
        NumberEdit.HandleEvent(key);
        return this;
    }
    return AdjustItemArrowSelect::HandleEvent(event);
}

void VolumeSetItem::HandleFocus(bool focused) {
    // Closing the entry calls RefreshArrow; the base class calls it again after handling the
    // focus, which settles the arrows.
    if (!focused && IsNumberEdit_)
        OnSetIsNumberEdit(false);
    AdjustItemArrowSelect::HandleFocus(focused);
}

void VolumeSetItem::DoNumberChanged(XObject*) {
    OnSetIsNumberEdit(false);
    const int32_t n = NumberEdit.GetNum();
    // Typing the current number again closes the entry without a write or a signal.
    if (n == OnGetValue())
        return;
    OnSetValue(n);
    // Writes the number as clamped by OnSetValue: with a maximum of 100, a typed 150 is stored as
    // 100.
    WriteChoice(OnGetOptionType(), OnGetValue(), this);
    JqSignal(OnGetOnValueChanged(), this);
}

void VolumeSetItem::DoCancelChange(XObject*) { OnSetIsNumberEdit(false); }

// ---------------------------------------------------------------------------------------------
// TimerSetItem

TimerSetItem::TimerSetItem(XObject* owner, intptr_t arg) : SubMenuItemValueSelect(owner, arg) {
    TimeEdit.OnSetOnTimeChanged(JqSlot<&TimerSetItem::DoTimeChanged>(this));
    AddDigitEntry(this, &TimeEdit, JqSlot<&TimerSetItem::DoResetTimeout>(this),
                  JqSlot<&TimerSetItem::DoCancelChange>(this));
}

void TimerSetItem::Mark() {
    JqMarkSlot(OnIsEditChanged_);
    SubMenuItemValueSelect::Mark();
}

void TimerSetItem::DoResetTimeout(XObject*) { JqSignal(OnGetOnResetTimeout(), this); }

// Unlike the channel and volume rows, this one leaves the value text and arrows as they are while
// the time entry is open.
void TimerSetItem::OnSetIsTimeEdit(bool on) {
    IsTimeEdit_ = on;
    SwitchEditMode(this, &TimeEdit, on, OnIsEditChanged_);
}

XObject* TimerSetItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event); key && (key->Code == Core::KeyCode::Ok || IsDigit(key->Code))) {
        if (OnGetIsDisabled()) {
            DoResetTimeout(this);
            return this;
        }
        OnSetIsTimeEdit(true);
        TimeEdit.RefreshButtons();
        // A digit is passed on as the first one typed. The Ok that opens the entry is not passed
        // on, so the row restarts the timeout itself.
        if (key->Code != Core::KeyCode::Ok)
            return TimeEdit.HandleEvent(key);
        DoResetTimeout(this);
        return this;
    }
    return SubMenuItemValueSelect::HandleEvent(event);
}

void TimerSetItem::HandleFocus(bool focused) {
    // The base class may go first here because closing the time entry does not touch the arrows.
    SubMenuItemValueSelect::HandleFocus(focused);
    if (!focused && IsTimeEdit_)
        OnSetIsTimeEdit(false);
}

void TimerSetItem::ToggleOption(bool increase) {
    if (ChoiceCount < 2)
        return;
    // Steps move to multiples of IndexStep_, which must not be 0. With a step of 30, index 47
    // leaves r = 17: up gives 47 + 30 - 17 = 60, and down gives 30. From 60 exactly, down takes a
    // full step to 30.
    const int32_t r = ValueIndex % IndexStep_;
    if (increase) {
        ValueIndex = ValueIndex + IndexStep_ - r;
        if (ValueIndex > ChoiceCount - 1)
            ValueIndex = MinIndex_;
    } else {
        ValueIndex = r ? ValueIndex - r : ValueIndex - IndexStep_;
        // The wrap goes to the last choice even when it is not a multiple of the step: with 100
        // choices that is 99, and the next decrease gives 90. Upwards, 90 would become 120 and
        // wraps to MinIndex_.
        if (ValueIndex < MinIndex_)
            ValueIndex = ChoiceCount - 1;
    }
    // ApplyValue_ decides whether the choice reaches the bound variable or is just shown; a typed
    // time follows the same setting.
    ApplyIndex(ApplyValue_);
    JqSignal(OnGetOnValueChanged(), this);
}

void TimerSetItem::DoTimeChanged(XObject*) {
    OnSetIsTimeEdit(false);
    // Checked before ValueIndex changes, so that the index does not move away from the value shown
    // when there is no option.
    if (!OptionDatabase::FindOption(OnGetOptionType()))
        return;
    // A typed time past the last choice takes the last choice.
    int32_t index = TimeEdit.GetTimeIndex();
    if (index > ChoiceCount - 1)
        index = ChoiceCount - 1;
    // The lower limit is applied here. The index is not rounded to IndexStep_, so a typed time may
    // lie between two steps until ToggleOption brings it back to a multiple.
    ValueIndex = index < MinIndex_ ? MinIndex_ : index;
    ApplyIndex(ApplyValue_);
}

// Closes the entry without reading it, so index and value stay as they were.
void TimerSetItem::DoCancelChange(XObject*) { OnSetIsTimeEdit(false); }

} // namespace MenuSystem
