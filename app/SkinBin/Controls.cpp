/*
 * Gives the generic buttons, check boxes, progress bars, focus frames and scroll bar the look of
 * this skin. Constructors load bitmaps, fonts and colours and set starting bounds; the Refresh
 * overrides run the base layout first and then adjust single views. Classes with embedded child
 * views pass Mark and ReInit on to them. OptionButton goes further: it is tied by id to an entry
 * of the option database, steps its value on key presses and shows the resulting text.
 */
#include "app/SkinBin/Controls.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

namespace SkinBin {

JQ_CLASS_TABLE(Button, "SkinBin::Button")
JQ_CLASS_TABLE(OptionButton, "SkinBin::OptionButton")
JQ_CLASS_TABLE(CheckBoxButton, "SkinBin::CheckBoxButton")
JQ_CLASS_TABLE(CheckBoxWithCaption, "SkinBin::CheckBoxWithCaption")
JQ_CLASS_TABLE(ColorButton, "SkinBin::ColorButton")
JQ_CLASS_TABLE(Progress, "SkinBin::Progress")
JQ_CLASS_TABLE(ProgressRDX, "SkinBin::ProgressRDX")
JQ_CLASS_TABLE(FocusFrame, "SkinBin::FocusFrame")
JQ_CLASS_TABLE(CBFocusFrame, "SkinBin::CBFocusFrame")
JQ_CLASS_TABLE(Navigator, "SkinBin::Navigator")
JQ_CLASS_TABLE(ScrollBar, "SkinBin::ScrollBar")

namespace {

Resources::Bitmap* LoadBitmap(const XResourceVariant& bitmap) {
    return JqLoadResource<Resources::Bitmap>(&bitmap);
}

Resources::Font* MediumFont() {
    return JqLoadResource<Resources::Font>(&Fonts::MediumFont);
}

// Two language texts joined by ",", the form the help bar splits.
XString HelpPair(const XStringVariant& first, const XStringVariant& second) {
    // The comma is the separator, so a comma inside either text would give the help bar an extra
    // part.
    return JqConcatString(JqConcatStringChar(JqGetVariantOfString(&first), u','),
                          JqGetVariantOfString(&second));
}

// The text colours and fonts the option rows share.
void ApplyOptionLook(::Button::ButtonClass* b) {
    // Four states get their own colour but share one font, so focus does not change the lettering
    // of a row.
    b->OnSetDisabled_TextColor(Colors::DisableTextColor);
    b->OnSetNonfocused_TextColor(Colors::StandardTextColor);
    b->OnSetFocused_TextColor(Colors::HighlightTextColor);
    b->OnSetDefault_TextColor(Colors::DefaultTextColor);
    Resources::Font* font = MediumFont();
    b->OnSetDisabled_TextFont(font);
    b->OnSetNonfocused_TextFont(font);
    b->OnSetFocused_TextFont(font);
    b->OnSetDefault_TextFont(font);
}

void InitImage(Views::Image& view, Resources::Bitmap* bitmap, XRect bounds) {
    view.OnSetBitmap(bitmap);
    view.OnSetBounds(bounds);
    view.OnSetAutoSize(true);
}

// Both progress bars own two such rectangles. They start invisible and add nothing to the picture
// until something shows them.
void InitHiddenRectangles(Views::Rectangle& a, XRect ra, Views::Rectangle& b, XRect rb) {
    for (Views::Rectangle* r : {&a, &b}) {
        r->OnSetVisible(false);
        r->OnSetColor(XColor{});
    }
    a.OnSetBounds(ra);
    b.OnSetBounds(rb);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Button

Button::Button(XObject* owner, intptr_t arg) : ::Button::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 110, 27));
    // The caption here and the help text below are placeholders for the owner to replace.
    OnSetText(JqNewStringAnsi("Text"));
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    OnSetNonfocused_Bitmap(LoadBitmap(Bitmaps::DialogButtonNonfocus));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::DialogButtonFocus));
    OnSetDisabled_TextFont(MediumFont());
    OnSetNonfocused_TextFont(MediumFont());
    // The focused caption uses a different font from the other states, unlike the option rows.
    OnSetFocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    OnSetHelpString(JqNewStringAnsi("Help"));
}

void Button::Refresh(XObject* sender) {
    ::Button::Button::Refresh(sender);
    // This has to follow the base refresh, which could otherwise overwrite the caption's top edge
    // of 2.
    CaptionView()->OnSetBounds(JqSetRectY1(CaptionView()->OnGetBounds(), 2));
}

// ---------------------------------------------------------------------------------------------
// OptionButton

OptionButton::OptionButton(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 490, 25));
    OnSetText(JqNewStringAnsi("SubMenuItem"));
    ApplyOptionLook(this);
    OnSetNonfocused_Icon(LoadBitmap(Bitmaps::SelectButtonNonFocused));
    OnSetFocused_Icon(LoadBitmap(Bitmaps::SelectButtonFocused));
    // Hidden but still in use: Refresh takes bounds, font and colour for the value text from the
    // caption view, so this view must keep being laid out.
    CaptionView()->OnSetVisible(false);
    OnSetHelpString(HelpPair(Strings::SID_ENTER, Strings::SID_BACK));
    OnSetHelpMask(0x40200);

    // Both arrows stay hidden until HandleFocus shows them.
    leftArrow_.OnSetVisible(false);
    InitImage(leftArrow_, LoadBitmap(Bitmaps::OptionButtonLeftArrow), JqNewRect(0, 10, 13, 20));
    rightArrow_.OnSetVisible(false);
    rightArrow_.OnSetAlignH(2);
    rightArrow_.OnSetAlignV(1);
    InitImage(rightArrow_, LoadBitmap(Bitmaps::OptionButtonRightArrow), JqNewRect(470, 10, 483, 20));
    Add(&leftArrow_, 0);
    Add(&rightArrow_, 0);

    // A starting position; Refresh replaces it with the bounds of the caption.
    valueText_.OnSetBounds(JqNewRect(160, 0, 260, 20));
    valueText_.OnSetFont(MediumFont());
    valueText_.OnSetAlignH(1);
    valueText_.OnSetAlignV(1);
    Add(&valueText_, 0);
    OnSetValueString(JqNewStringAnsi("Value"));
    // HandleEvent compares against these two fields, not against fixed keys, so changing them
    // changes which keys step the value.
    ToggleIncreaseKey_ = Core::KeyCode::Right;
    ToggleDecreaseKey_ = Core::KeyCode::Left;
}

// The three views are embedded, and the two slots may refer to listeners, so both kinds are
// reported to the collector before the base marks its own. A new member of either kind needs a
// line here.
void OptionButton::Mark() {
    JqMarkObject(&leftArrow_);
    JqMarkObject(&rightArrow_);
    JqMarkObject(&valueText_);
    JqMarkSlot(OnResetTimeout_);
    JqMarkSlot(OnValueChanged_);
    IconButton::Mark();
}

// An embedded view added to the class has to be listed here as well as in Mark.
void OptionButton::ReInit() {
    IconButton::ReInit();
    leftArrow_.ReInit();
    rightArrow_.ReInit();
    valueText_.ReInit();
}

void OptionButton::OnSetValueString(XString value) {
    ValueString_ = value;
    valueText_.OnSetString(value);
}

// Looks the option up by id on each call and keeps no pointer. Callers test for null, which stands
// for a button without a known option.
OptionDatabase::OptionDataClass* OptionButton::Option() {
    return OptionDatabase::FindOption(OptionType_);
}

// Writes the text straight to the view, so ValueString_ keeps what OnSetValueString last stored.
// If the option's courier is of another kind, the old text stays and the result is false.
bool OptionButton::ShowCourier(OptionDatabase::OptionDataClass* option) {
    auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
    if (!courier)
        return false;
    valueText_.OnSetString(courier->Text);
    return true;
}

void OptionButton::OnSetOptionType(int32_t id) {
    // The id is kept even if no option is found; num_ and index_ then hold their earlier values.
    OptionType_ = id;
    OptionDatabase::OptionDataClass* option = Option();
    if (!option)
        return;
    num_ = option->OnGetNum();
    const bool shown = OptionDatabase::ReadChoice(option, this) != nullptr;
    // Copied after ReadChoice so that it follows whatever the read left in the option. If the read
    // gives no choice, caption and value text stay as they were.
    index_ = option->Index;
    if (shown) {
        CaptionView()->OnSetString(option->OnGetName());
        ShowCourier(option);
    }
}

// Moves one choice up or down, writes it to the bound option and updates the text.
void OptionButton::ToggleOption(bool up) {
    // An option without choices has no index to step to and writes nothing; the owner still
    // hears of the key, as for an unbound button.
    if (num_ >= 1) {
        const int32_t next = OptionDatabase::StepIndex(index_, num_, up);
        if (OptionDatabase::OptionDataClass* option = Option()) {
            // A refused write leaves the setting, and the button shows what the set holds.
            if (OptionDatabase::WriteIndex(option, next, this)) {
                index_ = next;
                // The option is read again after the write, before ShowCourier takes the text from
                // its courier.
                option->GetData(this);
            } else {
                OptionDatabase::ReadChoice(option, this);
                index_ = option->Index;
            }
            ShowCourier(option);
        } else {
            // With choices but no option found, the button just counts its own index and writes
            // nothing.
            index_ = next;
        }
    }
    // Also raised after a refused write, so a listener should read the setting rather than assume
    // that it changed.
    JqSignal(OnValueChanged_, this);
}

XObject* OptionButton::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Only the press counts; the release goes to the base class. Excluding None keeps a toggle key
    // set to None from matching a key event without a code.
    if (key && key->Down && key->Code != Core::KeyCode::None &&
        (key->Code == ToggleDecreaseKey_ || key->Code == ToggleIncreaseKey_)) {
        // If both fields hold the same key, it counts as a decrease.
        ToggleOption(key->Code != ToggleDecreaseKey_);
        JqSignal(OnResetTimeout_, this);
        return this;
    }
    return IconButton::HandleEvent(event);
}

void OptionButton::HandleFocus(bool focused) {
    IconButton::HandleFocus(focused);
    leftArrow_.OnSetVisible(focused);
    rightArrow_.OnSetVisible(focused);
}

// Lays the value text over the hidden caption and puts the arrows 7 pixels inside its left and
// right ends, centred in height. In a row 25 high, an arrow 10 high gets Y = (25 - 10) / 2 = 7.
void OptionButton::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    Views::Text* caption = CaptionView();
    const XRect c = caption->OnGetBounds();
    valueText_.OnSetBounds(c);
    const int32_t h = JqGetRectH(OnGetBounds());
    const XRect l = leftArrow_.OnGetBounds(), r = rightArrow_.OnGetBounds();
    leftArrow_.OnSetBounds(JqSetRectOrigin(l, XPoint{c.X1 + 7, (h - JqGetRectH(l)) / 2}));
    rightArrow_.OnSetBounds(JqSetRectOrigin(r, XPoint{c.X2 - JqGetRectW(r) - 7, (h - JqGetRectH(r)) / 2}));
    // Font and colour follow the state the base class has just given the caption. They are set
    // only when different, so an unchanged refresh leaves the view alone.
    if (valueText_.OnGetFont() != caption->OnGetFont())
        valueText_.OnSetFont(caption->OnGetFont());
    if (valueText_.OnGetColor() != caption->OnGetColor())
        valueText_.OnSetColor(caption->OnGetColor());
}

// ---------------------------------------------------------------------------------------------
// Check boxes

CheckBoxButton::CheckBoxButton(XObject* owner, intptr_t arg) : CheckBox(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 27, 27));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::CheckBoxButtonFocus));
    // One check bitmap serves both icon states and the checked state; the empty box is the
    // unchecked bitmap.
    Resources::Bitmap* check = LoadBitmap(Bitmaps::CheckBoxCheck);
    OnSetNonfocused_Icon(check);
    OnSetFocused_Icon(check);
    OnSetUnCheck_Bitmap(LoadBitmap(Bitmaps::CheckBox));
    OnSetChecked_Bitmap(check);
    CaptionView()->OnSetVisible(false);
    OnSetHelpString(HelpPair(Strings::SID_SELECT_DESELECT, Strings::SID_BACK));
    OnSetHelpMask(0x40200);
}

CheckBoxWithCaption::CheckBoxWithCaption(XObject* owner, intptr_t arg) : CheckBoxButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 170, 27));
    OnSetText(JqNewStringAnsi("Caption"));
    ApplyOptionLook(this);
    // The base constructor has hidden the caption, so it is turned on again here.
    CaptionView()->OnSetVisible(true);
    OnSetTextAlignH(0);
    CaptionView()->OnSetEllipsis(true);
    OnSetIsChecked(false);
}

void CheckBoxWithCaption::Refresh(XObject* sender) {
    CheckBoxButton::Refresh(sender);
    // The box is pinned to a 27-pixel square at the left, whatever the width of the control. The
    // caption then starts at 27 + 6 = 33, so changing the square moves the text with it.
    FrameView()->OnSetBounds(JqNewRect(0, 0, 27, 27));
    Views::Image* icon = IconView();
    icon->OnSetBounds(JqSetRectOrigin(icon->OnGetBounds(), XPoint{5, icon->OnGetBounds().Y1}));
    Views::Text* caption = CaptionView();
    XRect c = JqSetRectX1(caption->OnGetBounds(), FrameView()->OnGetBounds().X2 + 6);
    caption->OnSetBounds(JqSetRectY1(c, 2));
}

void CheckBoxWithCaption::RefreshCtrlState(uint16_t state) {
    CheckBoxButton::RefreshCtrlState(state);
    // A disabled box can still receive the focus state. The base call comes first, and its text
    // colour is then replaced so that the box keeps looking disabled.
    if (state == ::Button::States::Focused && OnGetIsDisabled())
        OnSetTextColor(Colors::DisableTextColor);
}

// ---------------------------------------------------------------------------------------------
// ColorButton

ColorButton::ColorButton(XObject* owner, intptr_t arg) : ::Button::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 32, 32));
    OnSetNonfocused_Bitmap(LoadBitmap(Bitmaps::PinButtonNonfocus));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::PinButtonFocus));
    // A starting size; Refresh fits the rectangle to the button.
    colorRect_.OnSetBounds(JqNewRect(0, 0, 80, 30));
    Add(&colorRect_, 0);
    OnSetColor(Colors::Red);
    BorderWidth_ = 5;
}

void ColorButton::Mark() {
    JqMarkObject(&colorRect_);
    ::Button::Button::Mark();
}

void ColorButton::ReInit() {
    ::Button::Button::ReInit();
    colorRect_.ReInit();
}

// Keeps the stored colour and the rectangle in step; assigning Color_ alone would not change what
// is drawn.
void ColorButton::OnSetColor(XColor value) {
    Color_ = value;
    colorRect_.OnSetColor(value);
}

void ColorButton::Refresh(XObject* sender) {
    ::Button::Button::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const int32_t b = BorderWidth_;
    // Leaves a border on all four sides: a 32 by 32 button with border 5 gets the rectangle 5, 5,
    // 27, 27. Each side must be longer than twice the border, or the edges cross.
    colorRect_.OnSetBounds(JqNewRect(b, b, size.X - b, size.Y - b));
}

// ---------------------------------------------------------------------------------------------
// Progress bars

Progress::Progress(XObject* owner, intptr_t arg) : ::Progress::Progress(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 186, 20));
    OnSetValue(50);
    // The knob form works with the image views, while ProgressRDX uses the fill form and the frame
    // views.
    OnSetStretchIndicator(::Progress::kKnob);
    OnSetBgImageBitmap(LoadBitmap(Bitmaps::SliderBgFrame));
    BgImageView()->OnSetAlignH(1);
    BgImageView()->OnSetAlignV(1);
    OnSetIndicatorTopLeft(XPoint{4, 1});
    OnSetIndicatorBottomRight(XPoint{4, 0});
    OnSetIndicatorImageBitmap(LoadBitmap(Bitmaps::SliderIndicator));
    IndicatorImageView()->OnSetAlignH(1);
    IndicatorImageView()->OnSetAlignV(1);
    IndicatorImageView()->OnSetAutoSize(true);
    InitHiddenRectangles(rect1_, JqNewRect(0, 0, 200, 15), rect2_, JqNewRect(0, 0, 110, 20));
    Add(&rect1_, 0);
    Add(&rect2_, 0);
}

void Progress::Mark() {
    JqMarkObject(&rect1_);
    JqMarkObject(&rect2_);
    ::Progress::Progress::Mark();
}

void Progress::ReInit() {
    ::Progress::Progress::ReInit();
    rect1_.ReInit();
    rect2_.ReInit();
}

ProgressRDX::ProgressRDX(XObject* owner, intptr_t arg) : ::Progress::Progress(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 200, 12));
    OnSetValue(50);
    OnSetStretchIndicator(::Progress::kFill);
    OnSetBgFrameBitmap(LoadBitmap(Bitmaps::SliderGroove));
    OnSetIndicatorFrameBitmap(LoadBitmap(Bitmaps::SliderIndicatorRed));
    // Groove and indicator are both drawn with all four edges.
    for (Views::Frame* f : {BgFrameView(), IndicatorFrameView()}) {
        f->OnSetDrawLeftEdge(true);
        f->OnSetDrawBottomEdge(true);
        f->OnSetDrawRightEdge(true);
        f->OnSetDrawUpperEdge(true);
    }
    BgFrameView()->OnSetBounds(JqNewRect(0, 0, 186, 20));
    IndicatorFrameView()->OnSetBounds(JqNewRect(83, 3, 98, 15));
    // The image views belong to the knob form, so they are hidden here and leave the drawing to
    // the frames.
    for (Views::Image* image : {BgImageView(), IndicatorImageView()}) {
        image->OnSetVisible(false);
        image->OnSetAlignH(1);
        image->OnSetAlignV(1);
    }
    BgImageView()->OnSetBounds(JqNewRect(70, 50, 256, 70));
    IndicatorImageView()->OnSetAutoSize(true);
    InitHiddenRectangles(rect1_, JqNewRect(50, 50, 250, 65), rect2_, JqNewRect(110, 60, 220, 80));
    Add(&rect1_, 0);
    Add(&rect2_, 0);
}

void ProgressRDX::Mark() {
    JqMarkObject(&rect1_);
    JqMarkObject(&rect2_);
    ::Progress::Progress::Mark();
}

void ProgressRDX::ReInit() {
    ::Progress::Progress::ReInit();
    rect1_.ReInit();
    rect2_.ReInit();
}

void ProgressRDX::Refresh(XObject* sender) {
    ::Progress::Progress::Refresh(sender);
    Views::Frame* f = IndicatorFrameView();
    // The indicator takes the full height of the control; its width and place remain as the base
    // refresh set them from the value.
    f->OnSetBounds(JqSetRectH(f->OnGetBounds(), JqGetRectH(OnGetBounds())));
}

// ---------------------------------------------------------------------------------------------
// Focus decorations

FocusFrame::FocusFrame(XObject* owner, intptr_t arg) : Cursor::FocusFrame(owner, arg) {
    OnSetClientBounds(JqNewRect(0, 0, 77, 77));
}

void FocusFrame::Refresh(XObject* sender) {
    Cursor::FocusFrame::Refresh(sender);
    const XRect f = FrameView()->OnGetBounds();
    // Widens the frame by one pixel on each side and leaves its height: a width of 77 becomes -1
    // to 78. The origin is set outright, so the position from the base is not kept.
    FrameView()->OnSetBounds(JqNewRect(-1, 0, JqGetRectW(f) + 1, JqGetRectH(f)));
}

// Derives from the general cursor frame, not from the FocusFrame above, and so does not get its
// widening.
CBFocusFrame::CBFocusFrame(XObject* owner, intptr_t arg) : Cursor::FocusFrame(owner, arg) {
    OnSetFrameBitmap(LoadBitmap(Bitmaps::ChBrowserCursor));
    OnSetClientBounds(JqNewRect(0, 0, 130, 40));
    OnSetBorderWidth(4);
}

Navigator::Navigator(XObject* owner, intptr_t arg) : Cursor::Navigator(owner, arg) {
    OnSetUpBitmap(LoadBitmap(Bitmaps::BaseColorAdjustUpArrow));
    OnSetDownBitmap(LoadBitmap(Bitmaps::BaseColorAdjustDownArrow));
    OnSetClientBounds(JqNewRect(0, 0, 50, 25));
    // Both arrows are on at the start; an owner that reaches an end has to switch one off.
    OnSetUp(true);
    OnSetDown(true);
}

// ---------------------------------------------------------------------------------------------
// ScrollBar

ScrollBar::ScrollBar(XObject* owner, intptr_t arg) : Forms::ScrollBar(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 16, 331));
    InitImage(background_, LoadBitmap(Bitmaps::ScrollBackground), JqNewRect(0, 0, 16, 331));
    InitImage(up_, LoadBitmap(Bitmaps::ScrollUp), JqNewRect(0, 0, 16, 16));
    // 315 is the bar height of 331 less the arrow height of 16, the same sum OnSetBounds repeats
    // for other heights.
    InitImage(down_, LoadBitmap(Bitmaps::ScrollDown), JqNewRect(0, 315, 16, 331));
    InitImage(tracker_, LoadBitmap(Bitmaps::ScrollBar), JqNewRect(0, 100, 16, 180));
    Add(&background_, 0);
    Add(&up_, 0);
    Add(&down_, 0);
    Add(&tracker_, 0);
}

void ScrollBar::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&up_);
    JqMarkObject(&down_);
    JqMarkObject(&tracker_);
    Forms::ScrollBar::Mark();
}

void ScrollBar::ReInit() {
    Forms::ScrollBar::ReInit();
    background_.ReInit();
    up_.ReInit();
    down_.ReInit();
    tracker_.ReInit();
}

void ScrollBar::OnSetBounds(XRect value) {
    const XPoint old = JqGetRectSize(OnGetBounds());
    Forms::ScrollBar::OnSetBounds(value);
    // A plain move needs no work, because the child views are placed relative to the bar.
    if (JqGetRectSize(value) == old)
        return;
    const XRect d = down_.OnGetBounds();
    // Keeps the down arrow at the lower end: a bar 200 high puts a 16-pixel arrow at 184. The
    // tracker is not moved here and waits for the next ArrangeTracker.
    down_.OnSetBounds(JqSetRectOrigin(d, XPoint{d.X1, JqGetRectH(value) - JqGetRectH(d)}));
}

// Places the tracker between the arrows for a scroll position. pos is not clamped, so it has to
// lie between 0 and content - page to keep the tracker off the arrows.
void ScrollBar::ArrangeTracker(int32_t pos, int32_t page, int32_t content) {
    const XRect t = tracker_.OnGetBounds();
    const int32_t arrow = JqGetRectH(up_.OnGetBounds());
    int32_t top = arrow;
    // With no content, no page or content that just fits, the tracker rests under the up arrow.
    // The last test also prevents a division by zero below.
    if (content != 0 && page != 0 && content != page) {
        const int32_t travel = JqGetRectH(OnGetBounds()) - 2 * arrow - JqGetRectH(t);
        // The travel is stretched so that the largest pos, content - page, reaches its end. Bar
        // 331, arrows 16 and tracker 80 give travel 219; with page 100 and content 400 span is
        // 292, and pos 300 gives top 16 + 219 = 235, where the tracker ends at 315, touching the
        // down arrow. The product is taken in 64 bits because long content could overflow 32.
        const int32_t span = int32_t(int64_t(travel) * content / (content - page));
        top = arrow + int32_t(double(pos) * span / content);
    }
    tracker_.OnSetBounds(JqSetRectOrigin(t, XPoint{t.X1, top}));
}

} // namespace SkinBin
