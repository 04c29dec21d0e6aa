/*
 * Provides the rows of the quick menu pages and the page class that moves among them. LoadItem
 * copies an option's present state from the option database into a row, and the two Select
 * variants write a change back and then signal their listeners. Rows that lead elsewhere go
 * through OpenFromQuick, which swaps the page for a new state. Each item's Refresh starts with the
 * base layout and then divides the width between caption and value, measuring both in the
 * caption's current font.
 */
#include "app/QuickMenu/QuickItems.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/RowSplit.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"

namespace QuickMenu {

JQ_CLASS_TABLE(QuickMenuClass, "QuickMenu::QuickMenuClass")
JQ_CLASS_TABLE(QuickMenuItem, "QuickMenu::QuickMenuItem")
JQ_CLASS_TABLE(QuickOptionItem, "QuickMenu::QuickOptionItem")
JQ_CLASS_TABLE(QuickOptionItemSelect, "QuickMenu::QuickOptionItemSelect")
JQ_CLASS_TABLE(QuickSliderItem, "QuickMenu::QuickSliderItem")
JQ_CLASS_TABLE(QuickSliderItemSelect, "QuickMenu::QuickSliderItemSelect")

using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {
constexpr XColor kDisabledText = Colors::CBOptionBg;
// An item's width as built; a wider item keeps its value, arrows and slider this far from its
// right edge and gives the caption the rest.
constexpr int32_t kItemWidth = 336;
// Where an option item's value begins as built ("Background Music" whole in the focused font).
constexpr int32_t kOptionSplit = 193;

// The caption's box from x 15 to right, as high as the item: its text centred in the focus bar.
void PlaceCaption(Views::Text* caption, int32_t right, int32_t h) {
    // A right edge below 15 is raised to 15, so a value that takes all the room leaves an empty
    // caption box, not an inverted one.
    caption->OnSetBounds(JqNewRect(15, 0, std::max(15, right), h));
}

// Both helpers give 0 without a font, so a layout made before a font is set still works out, just
// without text widths.
int32_t WordSpace(Resources::Font* font) { return font ? font->GetGlyphAdvance(u' ').X : 0; }
int32_t TextWidth(Resources::Font* font, XString s) { return font ? font->GetTextWidth(s, 0, 0) : 0; }
} // namespace

// ---------------------------------------------------------------------------------------------
// QuickMenuClass

QuickMenuClass::QuickMenuClass(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetFrameWidth(0);
}

// Up and Down wrap around the ends and reset the time-out. The Quick key goes back to the previous
// state, and other events go to the base class.
XObject* QuickMenuClass::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        switch (key->Code) {
        case Core::KeyCode::Down:
            if (!SelectNext())
                SelectFirst();
            JqSignal(JqSlot<&KeyRoutingForm::ResetTimeout>(this), this);
            return this;
        case Core::KeyCode::Up:
            if (!SelectPrev())
                SelectLast();
            JqSignal(JqSlot<&KeyRoutingForm::ResetTimeout>(this), this);
            return this;
        case Core::KeyCode::Quick:
            JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
            return this;
        default: break;
        }
    }
    return RDXWidgetClass::HandleEvent(event);
}

// Replaces page by the state next, carrying value and the quick-menu open mode. The page's own
// class is noted as the previous one, so that the new state knows where it came from. Without an
// owner nothing happens and the page stays open.
void OpenFromQuick(NonMenuSystem::WidgetClass* page, const XClass* next, int32_t value) {
    NonMenuSystem::NonMenuSystem* owner = page->OnGetNonMenuSystem();
    if (!owner)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = value;
    p->OpenMode = Constants::MSG_FROM_QUICKMENU;
    SubSystem::State* s = SubSystem::NewState(next, p);
    s->PrevClass = page->JqGetClass();
    // The owner was fetched and the state built while the page was still open; only then is it
    // closed and the change made.
    page->Close();
    owner->ChangeState(s);
}

void QuickMenuClass::DoActivate(XObject* sender) {
    auto* item = JqCast<QuickMenuItem>(sender);
    // Rows without a next state and disabled rows are ignored even if their activation reaches
    // this point.
    if (!item || !item->OnGetNextState() || item->OnGetIsDisabled())
        return;
    OpenFromQuick(this, item->OnGetNextState(), item->OnGetOptionType());
}

// Fills a row from its option and gives it the slot to signal when the user is active. A null
// item, or one with option type 0, is left untouched, so callers can pass rows without checking
// them. An option that is not found leaves a choice row's value as it was, but the reset slot is
// still set.
void LoadItem(QuickMenuItem* item, XSlot reset) {
    if (!item || !item->OnGetOptionType())
        return;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(item->OnGetOptionType());
    if (auto* choice = JqCast<QuickOptionItem>(item)) {
        if (option) {
            OptionDatabase::OptionCourier* courier = OptionDatabase::ReadChoice(option, choice);
            choice->OptionCount = option->OnGetNum();
            choice->OnSetValue(option->Value);
            choice->OptionIndex = option->Index;
            if (courier)
                choice->OnSetValueString(courier->Text);
        }
        choice->OnSetOnResetTimeout(reset);
    } else if (auto* slider = JqCast<QuickSliderItem>(item)) {
        if (OptionDatabase::SliderCourier* c = OptionDatabase::ReadSlider(option, slider)) {
            // The range must be in place before the value, because OnSetValue clamps to it. With
            // the built range of 0 to 100, a stored -20 of an option that runs from -50 to 50
            // would otherwise show as 0.
            slider->OnSetMax(c->OnGetMax());
            slider->OnSetMin(c->OnGetMin());
            slider->OnSetStep(c->OnGetStep());
            slider->OnSetValue(option->Index);
        }
        slider->OnSetOnResetTimeout(reset);
    }
}

void QuickMenuClass::LoadSettings() {
    // Controls that are not QuickMenuItems become null in the cast, and LoadItem passes over them.
    for (int32_t i = 0; i < ItemCount; ++i)
        LoadItem(JqCast<QuickMenuItem>(GetCtrlAt(i)), JqSlot<&KeyRoutingForm::ResetTimeout>(this));
}

// ---------------------------------------------------------------------------------------------
// QuickMenuItem

QuickMenuItem::QuickMenuItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 336, 26));
    OnSetText(JqNewStringAnsi("Text"));
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    OnSetDisabled_TextColor(kDisabledText);
    Resources::Font* plain = Res<Resources::Font>(Fonts::EPGListFont0);
    OnSetDisabled_TextFont(plain);
    OnSetNonfocused_TextFont(plain);
    OnSetFocused_TextFont(Res<Resources::Font>(Fonts::MediumFont));
    // The highlight lies behind the frame, image, background and caption.
    Restack(IconView(), -4);
    OnSetIcon(Res<Resources::Bitmap>(Bitmaps::InputListSource0));
    IconView()->OnSetAlignH(1);
    IconView()->OnSetAlignV(1);
    IconView()->OnSetAutoSize(false);
    IconView()->OnSetBounds(JqNewRect(11, 0, 90, 30));
    // The focus bar is drawn as a frame, so that it spans an item of any width.
    OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::EPG_ChanButtonFocus));
    RectangleView()->OnSetVisible(false);
    CaptionView()->OnSetBounds(JqNewRect(0, 0, 180, 30));
    OnSetTextAlignH(0);
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    // Ok activates a plain item; the option and slider items set this to None in their own
    // constructors, which run later.
    OnSetActivateKey(Core::KeyCode::Ok);
}

// Activates only with a target object in the slot and while enabled. Other events return null
// directly, without going to IconButton.
XObject* QuickMenuItem::HandleEvent(Core::Event* event) {
    if (IsActivationKey(event) && OnGetOnActivate().Object && !OnGetIsDisabled()) {
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    return nullptr;
}

void QuickMenuItem::RefreshCtrlState(uint16_t state) {
    IconButton::RefreshCtrlState(state);
    // A disabled item can still hold the focus. This comes after the base call so that the
    // disabled colour has the last word over the focused one.
    if (state == ::Button::States::Focused && OnGetIsDisabled())
        CaptionView()->OnSetColor(kDisabledText);
}

void QuickMenuItem::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    IconView()->OnSetBounds(JqGetRectORect(OnGetBounds()));
    // The bar as high as its bitmap, centred in the item.
    const XRect r = JqGetRectORect(OnGetBounds());
    // An item 28 high gets its bar from 2 to 26, one 26 high from 1 to 25.
    const int32_t bar = 24, top = (JqGetRectH(r) - bar) / 2;
    FrameView()->OnSetBounds(JqNewRect(0, top, r.X2, top + bar));
    // Only the height changes here; the right edge is kept, and the option and slider items then
    // set their own after calling this method.
    PlaceCaption(CaptionView(), CaptionView()->OnGetBounds().X2, JqGetRectH(OnGetBounds()));
}

// ---------------------------------------------------------------------------------------------
// QuickOptionItem

QuickOptionItem::QuickOptionItem(XObject* owner, intptr_t arg) : QuickMenuItem(owner, arg) {
    valueText_.OnSetBounds(JqNewRect(180, 0, 355, 25));
    valueText_.OnSetAlignH(1);
    valueText_.OnSetAlignV(1);
    valueText_.OnSetEllipsis(true);
    leftArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::ToggleButtonLeftArrow));
    leftArrow_.OnSetBounds(JqNewRect(300, 10, 313, 20));
    leftArrow_.OnSetAutoSize(true);
    leftArrow_.OnSetVisible(false);
    rightArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::ToggleButtonRightArrow));
    rightArrow_.OnSetBounds(JqNewRect(318, 9, 326, 17));
    rightArrow_.OnSetAlignH(2);
    rightArrow_.OnSetAutoSize(true);
    rightArrow_.OnSetVisible(false);
    Add(&valueText_, 0);
    Add(&leftArrow_, 0);
    Add(&rightArrow_, 0);
    OnSetValueString(JqNewStringAnsi("Value"));
    OnSetActivateKey(Core::KeyCode::None);
}

void QuickOptionItem::Mark() {
    JqMarkObject(&valueText_);
    JqMarkObject(&leftArrow_);
    JqMarkObject(&rightArrow_);
    JqMarkSlot(OnResetTimeout_);
    QuickMenuItem::Mark();
}

void QuickOptionItem::OnSetValueString(XString value) {
    // The layout is asked for again only when the number of characters changes, so going from
    // "Off" to "Low" replaces the text and keeps the split.
    const bool resized = JqGetStringLength(value) != JqGetStringLength(ValueString_);
    ValueString_ = value;
    valueText_.OnSetString(value);
    if (resized)
        PostRefresh(); // the caption's room follows the value's
}

// The value keys get the first look at the event; what they do not take is handled as for a plain
// item.
XObject* QuickOptionItem::HandleEvent(Core::Event* event) {
    if (XObject* taken = ::Button::HandleValueKeys(this, event))
        return taken;
    return QuickMenuItem::HandleEvent(event);
}

void QuickOptionItem::HandleFocus(bool focused) {
    QuickMenuItem::HandleFocus(focused);
    leftArrow_.OnSetVisible(focused);
    rightArrow_.OnSetVisible(focused);
}

void QuickOptionItem::RefreshCtrlState(uint16_t state) {
    QuickMenuItem::RefreshCtrlState(state);
    if (state == ::Button::States::Focused) {
        // HandleFocus shows the arrows on focus alone; here a disabled item loses them again, as
        // its value cannot be toggled.
        leftArrow_.OnSetVisible(!OnGetIsDisabled());
        rightArrow_.OnSetVisible(!OnGetIsDisabled());
    }
}

void QuickOptionItem::Refresh(XObject* sender) {
    QuickMenuItem::Refresh(sender);
    const XRect r = JqGetRectORect(OnGetBounds());
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    // The value sits between its arrows; the caption ends a word space before the left one, and
    // the split moves from where it is built as far as the longer of the two needs.
    const XRect la = leftArrow_.OnGetBounds();
    const XRect ra = rightArrow_.OnGetBounds();
    // The same margin is used on both sides, so that the centred value lies midway between the
    // limits. With arrows 13 and 8 wide it is max(18, 16) + 2 = 20.
    const int32_t arrowLeft = 5, margin = std::max(arrowLeft + JqGetRectW(la), 8 + JqGetRectW(ra)) + 2;
    Resources::Font* font = CaptionView()->OnGetFont();
    const int32_t gap = WordSpace(font);
    // The second argument is the split at which the caption just fits, the third the one at which
    // the value just fits. At width 336 with a margin of 20, a caption of 150, a word space of 5
    // and a value of 90 give 165 and 206, so the built 193 suits both.
    const int32_t split = RowSplit(kOptionSplit + w - kItemWidth,
                                   15 + TextWidth(font, OnGetText()) + gap - arrowLeft,
                                   w - TextWidth(font, ValueString_) - 2 * margin);
    PlaceCaption(CaptionView(), split + arrowLeft - gap, h);
    valueText_.OnSetBounds(JqNewRect(split + margin, 0, w - margin, JqGetRectH(valueText_.OnGetBounds())));
    leftArrow_.OnSetBounds(JqSetRectOrigin(la, JqNewPoint(split + arrowLeft, (h - JqGetRectH(la)) / 2)));
    rightArrow_.OnSetBounds(JqSetRectOrigin(ra, JqNewPoint(w - 8 - JqGetRectW(ra), (h - JqGetRectH(ra)) / 2)));
    // The value takes over the caption's font and colour, which follow the item's state. This is
    // also why its width was measured in the caption's font above.
    valueText_.OnSetFont(CaptionView()->OnGetFont());
    valueText_.OnSetColor(CaptionView()->OnGetColor());
}

// ---------------------------------------------------------------------------------------------
// QuickOptionItemSelect

QuickOptionItemSelect::QuickOptionItemSelect(XObject* owner, intptr_t arg) : QuickOptionItem(owner, arg) {}

void QuickOptionItemSelect::Mark() {
    JqMarkSlot(OnValueChanged_);
    QuickOptionItem::Mark();
}

XObject* QuickOptionItemSelect::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        for (bool increase : {false, true}) {
            // A toggle key is taken and resets the time-out even on a disabled item; only the
            // change itself is held back.
            if (key->Code == (increase ? ToggleIncreaseKey_ : ToggleDecreaseKey_)) {
                if (!OnGetIsDisabled())
                    ToggleOption(increase);
                JqSignal(OnGetOnResetTimeout(), this);
                return this;
            }
        }
    }
    return QuickOptionItem::HandleEvent(event);
}

// Steps the index with wrap-around: of 4 choices, 3 goes up to 0 and 0 goes down to 3. The option
// is then written and the shown value and text are read back from it, so the row shows what the
// option holds. OptionCount must have been loaded before, as LoadItem does.
void QuickOptionItemSelect::ToggleOption(bool increase) {
    if (increase)
        OptionIndex = OptionIndex >= OptionCount - 1 ? 0 : OptionIndex + 1;
    else
        OptionIndex = OptionIndex < 1 ? OptionCount - 1 : OptionIndex - 1;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType());
    if (option) {
        // A refused write (the set's OSD lock) leaves the shown choice on the stored one.
        if (!OptionDatabase::WriteIndex(option, OptionIndex, this))
            OptionIndex = option->Index;
        OnSetValue(option->Value);
        // The data is fetched again before the courier is read, since the text shown is taken from
        // that courier.
        option->GetData(this);
        if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
            OnSetValueString(c->Text);
    }
    // Sent after a refused write or for an option not found as well, so a listener should read the
    // state and not assume that it changed.
    JqSignal(OnValueChanged_, this);
}

// ---------------------------------------------------------------------------------------------
// QuickSliderItem

QuickSliderItem::QuickSliderItem(XObject* owner, intptr_t arg) : QuickMenuItem(owner, arg) {
    valueText_.OnSetBounds(JqNewRect(164, 2, 194, 26));
    valueText_.OnSetAlignH(2);
    valueText_.OnSetAutoSize(true);
    valueText_.OnSetAlignV(1);
    valueText_.OnSetEllipsis(true);
    valueText_.OnSetString(JqNewStringAnsi("0"));
    slider_.OnSetBounds(JqNewRect(200, 7, 322, 19));
    Add(&valueText_, 0);
    Add(&slider_, 0);
    // Set directly and not through OnSetValueString, so the digits keep the "0" given above until
    // a value is set.
    ValueString_ = JqNewStringAnsi("Value");
    OnSetMax(100);
    OnSetMin(0);
    OnSetActivateKey(Core::KeyCode::None);
}

void QuickSliderItem::Mark() {
    JqMarkObject(&valueText_);
    JqMarkObject(&slider_);
    JqMarkSlot(OnResetTimeout_);
    QuickMenuItem::Mark();
}

void QuickSliderItem::OnSetValueString(XString value) {
    const bool resized = JqGetStringLength(value) != JqGetStringLength(ValueString_);
    ValueString_ = value;
    valueText_.OnSetString(value);
    if (resized)
        PostRefresh(); // the caption's room follows the value's
}

// This and the next two setters keep the item's copy and the slider's in step. None of them clamps
// the present value again, so a new range takes effect on it at the next OnSetValue.
void QuickSliderItem::OnSetMax(int32_t v) {
    Max_ = v;
    slider_.OnSetMax(v);
}
void QuickSliderItem::OnSetMin(int32_t v) {
    Min_ = v;
    slider_.OnSetMin(v);
}
void QuickSliderItem::OnSetStep(int32_t v) {
    Step_ = v;
    slider_.OnSetStep(v);
}

void QuickSliderItem::OnSetValue(int32_t v) {
    // The digits and the slider both get the clamped value: with a range of 0 to 100, 130 is kept
    // and shown as 100.
    Value_ = v < Min_ ? Min_ : v > Max_ ? Max_ : v;
    OnSetValueString(JqNewStringInt(Value_, 0));
    slider_.OnSetValue(Value_);
}

XObject* QuickSliderItem::HandleEvent(Core::Event* event) {
    if (XObject* taken = ::Button::HandleValueKeys(this, event))
        return taken;
    return QuickMenuItem::HandleEvent(event);
}

void QuickSliderItem::HandleFocus(bool focused) {
    QuickMenuItem::HandleFocus(focused);
}

void QuickSliderItem::Refresh(XObject* sender) {
    QuickMenuItem::Refresh(sender);
    const XRect r = JqGetRectORect(OnGetBounds());
    // Everything moves with the right edge: an item 350 wide has a shift of 14, which puts the
    // slider at 214 to 336 and the end of the digits at 208.
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r), shift = w - kItemWidth;
    // The digits end 6 before the slider, both as far from the right edge as built; the caption
    // ends two word spaces before the digits, so that the two do not read as one phrase.
    const XRect s = slider_.OnGetBounds();
    slider_.OnSetBounds(JqNewRect(200 + shift, s.Y1, 322 + shift, s.Y2));
    Resources::Font* font = CaptionView()->OnGetFont();
    const int32_t digitsRight = 194 + shift;
    PlaceCaption(CaptionView(), digitsRight - TextWidth(font, ValueString_) - 2 * WordSpace(font), h);
    const XRect v = valueText_.OnGetBounds();
    // The box keeps its width and is placed by its right edge, so longer numbers grow towards the
    // caption.
    valueText_.OnSetBounds(JqNewRect(digitsRight - JqGetRectW(v), 0, digitsRight, h));
    valueText_.OnSetFont(CaptionView()->OnGetFont());
    valueText_.OnSetColor(CaptionView()->OnGetColor());
}

// ---------------------------------------------------------------------------------------------
// QuickSliderItemSelect

QuickSliderItemSelect::QuickSliderItemSelect(XObject* owner, intptr_t arg) : QuickSliderItem(owner, arg) {
    // Changes start in the inner slider and reach the item through this slot; DoValueChanged then
    // brings the digits and the stored option into line.
    Slider()->OnSetOnValueChanged(JqSlot<&QuickSliderItemSelect::DoValueChanged>(this));
}

void QuickSliderItemSelect::Mark() {
    JqMarkSlot(OnValueChanged_);
    QuickSliderItem::Mark();
}

void QuickSliderItemSelect::HandleFocus(bool focused) {
    QuickSliderItem::HandleFocus(focused);
    // Passes the focus on to the inner slider so that it gets the keys. A disabled item passes on
    // none, which keeps its value from being moved.
    if (focused)
        OnSetFocus(OnGetIsDisabled() ? nullptr : Slider());
}

// Takes the slider's new value, shows it and stores it as the option's index, the same field
// LoadItem reads a slider from. The time-out reset and the listeners come last, so a listener runs
// after the write has been tried.
void QuickSliderItemSelect::DoValueChanged(XObject*) {
    const int32_t v = Slider()->OnGetValue();
    OnSetValue(v);
    OptionDatabase::WriteIndex(OptionDatabase::FindOption(OnGetOptionType()), v, this);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->MarkOptionChange(OnGetOptionType());
    JqSignal(OnGetOnResetTimeout(), this);
    JqSignal(OnValueChanged_, this);
}

} // namespace QuickMenu
