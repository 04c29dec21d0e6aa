/*
 * Small on-screen bars that change one option in place. The launch parameter carries the option
 * id; Initialize hands it to OnSetOptionType, which loads the caption, the range or choice text
 * and the option's current index. Left and Right, or the overlay's own toggle keys, then move that
 * index, and a move is written through OptionDatabase, marked on the wrapper and restarts the
 * time-out. Closing by key or by time-out goes through EnterPrevState: the bordered bars launch
 * the previous state with the closing key, the framed one returns to the menu. Bounds set in the
 * constructors are starting values that Refresh replaces from the current size.
 */
#include "app/NonMenuSystem/AdjustmentBars.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuAdjusterBase = NonMenuSystem::AdjusterBase;
using NonMenuAdjustmentBar = NonMenuSystem::AdjustmentBar;
using NonMenuAdjustmentBarTint = NonMenuSystem::AdjustmentBarTint;
using NonMenuAdjustmentBarRDX = NonMenuSystem::AdjustmentBarRDX;
using NonMenuNoSliderAdjustmentBar = NonMenuSystem::NoSliderAdjustmentBar;
using NonMenuToggleOptionOverlay = NonMenuSystem::ToggleOptionOverlay;
JQ_CLASS_TABLE(NonMenuAdjusterBase, "NonMenuSystem::AdjusterBase")
JQ_CLASS_TABLE(NonMenuAdjustmentBar, "NonMenuSystem::AdjustmentBar")
JQ_CLASS_TABLE(NonMenuAdjustmentBarTint, "NonMenuSystem::AdjustmentBarTint")
JQ_CLASS_TABLE(NonMenuAdjustmentBarRDX, "NonMenuSystem::AdjustmentBarRDX")
JQ_CLASS_TABLE(NonMenuNoSliderAdjustmentBar, "NonMenuSystem::NoSliderAdjustmentBar")
JQ_CLASS_TABLE(NonMenuToggleOptionOverlay, "NonMenuSystem::ToggleOptionOverlay")

namespace NonMenuSystem {

namespace {

using OptionDatabase::FindOption;
using OptionDatabase::OptionDataClass;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
Resources::Font* Fnt(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}
// Yields the event for a key press and null for a release or any other event, so the handlers
// below pass those on to their base class.
Core::KeyEvent* DownKey(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}
// Null when there is no parameter and when its data is of another type. The bars then skip
// OnSetOptionType, keep option id 0 and show their placeholder texts.
SkinBin::UserRefInt* LaunchValue(Primitives::KeyRoutingParameter* param) {
    return param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
}
// The "0" stands there until an option is loaded. The slider bars pass 2 to set the number against
// the right edge, next to the slider; the steppers pass 1 to centre it between their arrows.
void ValueText(Views::Text& v, XRect r, uint32_t alignH) {
    v.OnSetBounds(r);
    v.OnSetFont(Fnt(Fonts::MediumFont));
    v.OnSetColor(Colors::StandardTextColor);
    v.OnSetAlignH(alignH);
    v.OnSetAlignV(1);
    v.OnSetString(JqNewStringAnsi("0"));
}
// Auto size gives the image the measure of its bitmap. The Refresh methods read that width and
// height back to place the arrows, so it has to stay on.
void Arrow(Views::Image& v, const XResourceVariant& bmp) {
    v.OnSetBitmap(Bmp(bmp));
    v.OnSetAutoSize(true);
}
// The slider background by the launch parameter's flag byte.
void SliderBackground(Progress::ProgressClass& slider, Primitives::KeyRoutingParameter* param) {
    // A launch without a value object counts as a zero flag and gets the NoY frame. Either way
    // this replaces the frame set by SliderLook, so Initialize has to run it after the
    // constructor's styling.
    const SkinBin::UserRefInt* p = LaunchValue(param);
    slider.OnSetBgFrameBitmap(Bmp(p && p->Flag ? Bitmaps::BlueSliderBgFrame : Bitmaps::BlueSliderBgFrameNoY));
}
void SliderLook(Progress::ProgressClass& slider) {
    slider.OnSetBgFrameBitmap(Bmp(Bitmaps::BlueSliderBgFrame));
    slider.OnSetIndicatorFrameBitmap(Bmp(Bitmaps::BlueSliderIndicator));
    slider.OnSetIncreaseKey(Core::KeyCode::Right);
    slider.OnSetDecreaseKey(Core::KeyCode::Left);
}

// Loads a slider option: its caption and range; the position is the option's index.
OptionDataClass* LoadSlider(int32_t id, XObject* sender, OptionDatabase::SliderCourier** courier) {
    OptionDataClass* option = FindOption(id);
    *courier = OptionDatabase::ReadSlider(option, sender);
    // The option comes back only together with a courier, so a caller that has tested the option
    // may use the courier without a test of its own.
    return *courier ? option : nullptr;
}

// Loads a slider option into a slider and its value text; the option, or null when it is
// unknown or no slider. The bar shows and moves the option's index, not its raw value.
OptionDataClass* LoadSliderBar(int32_t id, XObject* sender, Progress::ProgressClass& slider, Views::Text& value) {
    OptionDatabase::SliderCourier* courier = nullptr;
    OptionDataClass* option = LoadSlider(id, sender, &courier);
    if (!option)
        return nullptr;
    // The range goes in before the position, so that the index is not measured against the limits
    // left from the constructor or from an earlier option.
    slider.OnSetMax(courier->OnGetMax());
    slider.OnSetMin(courier->OnGetMin());
    slider.OnSetStep(courier->OnGetStep());
    value.OnSetString(JqNewStringInt(option->Index, 0));
    slider.OnSetValue(option->Index);
    return option;
}

// Writes a slider position through the option, selects the white-balance test patterns while
// their window is shown, and marks the option as changed.
void WriteSliderIndex(int32_t id, int32_t index, XObject* sender) {
    // The wrapper can be null: the pattern and the change mark are then left out, but the index is
    // still written.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const uint32_t u = uint32_t(id);
    if (w && w->OnGetWB_WindowDisplay()) {
        // The id picks the pattern by range: 0x0100000B selects 13, 0x0100000E selects 18, and
        // 0x01000010 leaves the current pattern alone. The pattern is chosen before the new index
        // is written.
        if (u >= 0x0100000A && u <= 0x0100000C)
            w->SetTestPattern(13);
        else if (u >= 0x0100000D && u <= 0x0100000F)
            w->SetTestPattern(18);
    }
    if (OptionDataClass* option = FindOption(id))
        OptionDatabase::WriteIndex(option, index, sender);
    if (w)
        w->MarkOptionChange(id);
}

// Places a strip of height h in the vertical middle of a row, one pixel lower than the exact half.
// A 12 high slider in a 25 high bar gives (25 - 12) / 2 + 1 = 7, so it runs from 7 to 19. If x2
// lies left of x1, as in a very narrow bar, the width becomes zero instead of negative.
XRect Centred(XRect within, int32_t x1, int32_t x2, int32_t h) {
    const int32_t y = within.Y1 + (JqGetRectH(within) - h) / 2 + 1;
    return JqNewRect(x1, y, std::max(x1, x2), y + h);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AdjusterBase

AdjusterBase::AdjusterBase(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    OnSetLayer(0x40);
    OnSetWidgetOrigin(XPoint{10, 504});
    // A time-out leaves by the same route as a key. Neither closing flag is set then, so the page
    // that reopens receives key code 0.
    OnSetOnTimeOut(JqSlot<&WidgetClass::EnterPrevState>(this));
}

// The flag is set before the signal because EnterPrevState reads it to choose the key it hands
// back. OK and Exit set no flag. Other presses, and all releases, go to the base class.
XObject* AdjusterBase::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event)) {
        switch (key->Code) {
        case Core::KeyCode::Up:
            LeftByUp_ = true;
            break;
        case Core::KeyCode::Down:
            LeftByDown_ = true;
            break;
        case Core::KeyCode::Ok:
        case Core::KeyCode::Exit:
            break;
        default: return BorderWidgetClass::HandleEvent(event);
        }
        JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
        return this;
    }
    return BorderWidgetClass::HandleEvent(event);
}

// Closes first, then relaunches the previous state. Without a previous state or an owning
// NonMenuSystem the bar just closes and no state is entered.
void AdjusterBase::EnterPrevState(XObject*) {
    Close();
    NonMenuSystem* owner = OnGetNonMenuSystem();
    if (!OnGetPrevState() || !owner)
        return;
    // The page takes the key that closed the bar, so that its focus moves on as if pressed there.
    auto* p = JqNew<SkinBin::UserRefInt>();
    // Down gives 5, Up gives 4, and OK, Exit or a time-out gives 0. Down is tested first and would
    // win if both flags were set.
    const uint16_t code = LeftByDown_ ? 5 : LeftByUp_ ? 4 : 0;
    p->PendingKey = JqNew<Core::KeyEvent>()->Initialize(code, true);
    // Tells the reopened page where it was entered from. A menu launch takes precedence:
    // QuickMenuReturn counts only when the bar was not opened by the menu, and with neither the
    // page gets the plain non-menu mode.
    p->OpenMode = !OnGetMenuTriggered() && QuickMenuReturn() ? Constants::MSG_FROM_QUICKMENU
                  : OnGetMenuTriggered()                      ? Constants::MSG_FROM_MENUSYSTEM
                                                              : Constants::MSG_FROM_NONMENUSYSTEM;
    owner->ChangeState(SubSystem::NewState(OnGetPrevState(), p));
}

// ---------------------------------------------------------------------------------------------
// AdjustmentBar

AdjustmentBar::AdjustmentBar(XObject* owner, intptr_t arg) : AdjusterBase(owner, arg) {
    Add(&slider, 0);
    Add(&value, 0);
    SliderLook(slider);
    // The blue frame is the track, drawn to the slider's size: the skin's fixed-size track image
    // would stand past the ends of the bar's slim slider and be cut there.
    slider.OnSetBgImageBitmap(nullptr);
    // Connects the slider to the option: from here on a change of its value reaches DoValueChanged
    // and is written out.
    slider.OnSetOnValueChanged(JqSlot<&AdjustmentBar::DoValueChanged>(this));
    ValueText(value, JqNewRect(245, 3, 288, 25), 2);
    OnSetBounds(JqNewRect(0, 0, 490, 25));
    OnSetWinID(WinIDs::WIN_ID_AdjustmentBar);
    OnSetFocus(&slider);
}

// The views are members embedded in the bar, so they are marked here one by one, before the base
// marks its own. A view added to the class needs its own line here; the other Mark methods follow
// the same pattern.
void AdjustmentBar::Mark() {
    JqMarkObject(&slider);
    JqMarkObject(&value);
    AdjusterBase::Mark();
}

// The option is loaded before the background is chosen; the frame depends on the launch flag
// alone, so it is set even when the id is unknown.
void AdjustmentBar::Initialize(Primitives::KeyRoutingParameter* param) {
    AdjusterBase::Initialize(param);
    if (SkinBin::UserRefInt* p = LaunchValue(param))
        OnSetOptionType(p->Value);
    SliderBackground(slider, param);
}

// The id is stored even when no slider option is found for it. Caption, range and number then stay
// as they were.
void AdjustmentBar::OnSetOptionType(int32_t id) {
    OptionType_ = id;
    if (OptionDataClass* option = LoadSliderBar(id, this, slider, value))
        OnSetCaption(option->OnGetName());
}

// Called by the slider after it has moved. The slider's own value is read back, so text and option
// get the position it really took, and the time-out starts anew with each change.
void AdjustmentBar::DoValueChanged(XObject*) {
    value.OnSetString(JqNewStringInt(slider.OnGetValue(), 0));
    WriteSliderIndex(OptionType_, slider.OnGetValue(), this);
    RestartTimeOut();
}

// Left and Right go straight to the slider wherever the focus is; its change signal then leads to
// DoValueChanged. Everything else is left to AdjusterBase, where Up, Down, OK and Exit close the
// bar.
XObject* AdjustmentBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event))
        if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right)
            return slider.HandleEvent(key);
    return AdjusterBase::HandleEvent(event);
}

// The caption takes the left half, number and slider the right. At 490 x 25 half is 245: the
// number spans 245 to 285 and the slider 293 to 479, 12 high.
void AdjustmentBar::Refresh(XObject* sender) {
    AdjusterBase::Refresh(sender);
    const XRect b = JqGetRectORect(OnGetBounds());
    const int32_t half = JqGetRectW(b) / 2;
    CaptionText()->OnSetBounds(JqNewRect(18, 3, half, b.Y2));
    value.OnSetBounds(JqNewRect(half, b.Y1, half + 40, b.Y2));
    slider.OnSetBounds(Centred(b, half + 48, b.X2 - 11, 12));
}

// The swatches mark the two ends of the slider. Each border shares the bounds of its swatch, and
// Refresh must keep the pairs together.
AdjustmentBarTint::AdjustmentBarTint(XObject* owner, intptr_t arg) : AdjustmentBar(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&leftSwatch, &leftBorder, &rightSwatch, &rightBorder})
        Add(v, 0);
    leftSwatch.OnSetColor(XColor{0x73, 0x3E, 0x59, 0xFF});
    rightSwatch.OnSetColor(XColor{0x08, 0x78, 0x03, 0xFF});
    for (Views::Border* b : {&leftBorder, &rightBorder}) {
        b->OnSetWidth(1);
        b->OnSetColor(Colors::DialogBorder);
    }
    value.OnSetBounds(JqNewRect(245, 4, 268, 24));
}

void AdjustmentBarTint::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&leftSwatch, &leftBorder, &rightSwatch, &rightBorder})
        JqMarkObject(v);
    AdjustmentBar::Mark();
}

// Starts from the layout of the base bar and narrows it, so the base Refresh has to come first. At
// 490 wide the number keeps 245 to 268, the slider shrinks to 298 to 460, and the 10 x 10 swatches
// stand at 278 and 470, ten pixels clear of either end.
void AdjustmentBarTint::Refresh(XObject* sender) {
    AdjustmentBar::Refresh(sender);
    const XRect b = JqGetRectORect(OnGetBounds());
    const XRect v = value.OnGetBounds();
    value.OnSetBounds(JqNewRect(v.X1, v.Y1, v.X1 + 23, v.Y2));
    const int32_t x1 = v.X1 + 23 + 30, x2 = b.X2 - 30;
    slider.OnSetBounds(Centred(b, x1, x2, 12));
    const XRect left = Centred(b, x1 - 20, x1 - 10, 10), right = Centred(b, x2 + 10, x2 + 20, 10);
    leftSwatch.OnSetBounds(left);
    leftBorder.OnSetBounds(left);
    rightSwatch.OnSetBounds(right);
    rightBorder.OnSetBounds(right);
}

// ---------------------------------------------------------------------------------------------
// AdjustmentBarRDX

AdjustmentBarRDX::AdjustmentBarRDX(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&slider, 0);
    Add(&value, 0);
    SliderLook(slider);
    slider.OnSetPositionMode(1);
    // Set before the change slot is connected, so this starting position cannot reach
    // DoValueChanged and be written to an option.
    slider.OnSetValue(20);
    slider.OnSetOnValueChanged(JqSlot<&AdjustmentBarRDX::DoValueChanged>(this));
    ValueText(value, JqNewRect(200, 12, 240, 32), 2);
    OnSetBounds(JqNewRect(0, 0, 480, 40));
    OnSetWidgetOrigin(XPoint{30, 470});
    OnSetWinID(WinIDs::WIN_ID_AdjustmentBar);
    OnSetLayer(0x40);
    OnSetHasCaption(false);
    OnSetOnTimeOut(JqSlot<&WidgetClass::EnterPrevState>(this));
    OnSetFocus(&slider);
}

void AdjustmentBarRDX::Mark() {
    JqMarkObject(&slider);
    JqMarkObject(&value);
    RDXWidgetClass::Mark();
}

void AdjustmentBarRDX::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    if (SkinBin::UserRefInt* p = LaunchValue(param))
        OnSetOptionType(p->Value);
    SliderBackground(slider, param);
}

void AdjustmentBarRDX::OnSetOptionType(int32_t id) {
    OptionType_ = id;
    if (OptionDataClass* option = LoadSliderBar(id, this, slider, value))
        OnSetCaption(option->OnGetName());
}

// Does what the plain bar does and then announces the change. The message goes out after the
// write, so a receiver that reads the option finds the new index.
void AdjustmentBarRDX::DoValueChanged(XObject*) {
    value.OnSetString(JqNewStringInt(slider.OnGetValue(), 0));
    WriteSliderIndex(OptionType_, slider.OnGetValue(), this);
    RestartTimeOut();
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_OPTION_CHANGE;
    MainApp::TheMessageAgent()->Dispatch(m, nullptr);
}

// Here only OK and Exit close the bar; Up and Down fall through to the base class instead of
// returning to the page as navigation keys.
XObject* AdjustmentBarRDX::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event)) {
        if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right)
            return slider.HandleEvent(key);
        if (key->Code == Core::KeyCode::Ok || key->Code == Core::KeyCode::Exit) {
            JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
            return this;
        }
    }
    return RDXWidgetClass::HandleEvent(event);
}

// Goes back through ReturnToMenu and passes no key along, unlike the bordered bars.
void AdjustmentBarRDX::EnterPrevState(XObject*) {
    Close();
    ReturnToMenu();
}

void AdjustmentBarRDX::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    const XRect b = JqGetRectORect(OnGetBounds());
    // The constructor turned the frame's own caption off, so the text is placed and made visible
    // here, after the base Refresh, as the left part of the row. At 480 x 40 the slider runs from
    // 248 to 469 and from 15 to 27 in height.
    CaptionText()->OnSetBounds(JqNewRect(12, 0, 196, b.Y2));
    CaptionText()->OnSetVisible(true);
    value.OnSetBounds(JqNewRect(200, b.Y1, 240, b.Y2));
    slider.OnSetBounds(Centred(b, 248, b.X2 - 11, 12));
}

// ---------------------------------------------------------------------------------------------
// NoSliderAdjustmentBar

NoSliderAdjustmentBar::NoSliderAdjustmentBar(XObject* owner, intptr_t arg) : AdjusterBase(owner, arg) {
    Add(&value, 0);
    Add(&leftArrow, 0);
    Add(&rightArrow, 0);
    ValueText(value, JqNewRect(270, 2, 370, 22), 1);
    Arrow(leftArrow, Bitmaps::ToggleButtonLeftArrow);
    Arrow(rightArrow, Bitmaps::ToggleButtonRightArrow);
    OnSetValueString(JqNewStringAnsi("Value"));
    OnSetBounds(JqNewRect(0, 0, 490, 25));
    OnSetWinID(0);
}

void NoSliderAdjustmentBar::Mark() {
    JqMarkObject(&value);
    JqMarkObject(&leftArrow);
    JqMarkObject(&rightArrow);
    AdjusterBase::Mark();
}

// Keeps the string as well as showing it, so that OnGetValueString agrees with the text on screen.
void NoSliderAdjustmentBar::OnSetValueString(XString s) {
    ValueString_ = s;
    value.OnSetString(s);
}

void NoSliderAdjustmentBar::Initialize(Primitives::KeyRoutingParameter* param) {
    AdjusterBase::Initialize(param);
    if (SkinBin::UserRefInt* p = LaunchValue(param))
        OnSetOptionType(p->Value);
}

// The limits are stored before OnSetValue runs, since it clamps against them. An unknown id, or
// one that is no slider option, leaves limits and value unchanged.
void NoSliderAdjustmentBar::OnSetOptionType(int32_t id) {
    OptionType_ = id;
    OptionDatabase::SliderCourier* courier = nullptr;
    OptionDataClass* option = LoadSlider(id, this, &courier);
    if (!option)
        return;
    OnSetCaption(option->OnGetName());
    Max_ = courier->OnGetMax();
    Min_ = courier->OnGetMin();
    Step_ = courier->OnGetStep();
    OnSetValue(option->Index);
}

// Holds the value within Min_ and Max_ and hides the arrow that points past a limit. With limits 0
// and 10, 12 becomes 10 and hides the right arrow, -1 becomes 0 and hides the left one, and 4
// shows both. This shows the value but writes nothing; HandleEvent does the writing.
void NoSliderAdjustmentBar::OnSetValue(int32_t v) {
    const int32_t atLeast = std::max(v, Min_);
    if (v > Max_ || atLeast == Max_) {
        Value_ = Max_;
        leftArrow.OnSetVisible(true);
        rightArrow.OnSetVisible(false);
    } else {
        Value_ = atLeast;
        leftArrow.OnSetVisible(Value_ != Min_);
        rightArrow.OnSetVisible(true);
    }
    OnSetValueString(JqNewStringInt(Value_, 0));
}

XObject* NoSliderAdjustmentBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event))
        if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right) {
            // The step may overshoot because OnSetValue clamps it: from 9 with step 2 and maximum
            // 10 the value becomes 10. The write below uses Value_, the clamped result, and
            // happens even if a limit stopped the move.
            OnSetValue(key->Code == Core::KeyCode::Right ? Value_ + Step_ : Value_ - Step_);
            WriteSliderIndex(OptionType_, Value_, this);
            RestartTimeOut();
            return this;
        }
    return AdjusterBase::HandleEvent(event);
}

void NoSliderAdjustmentBar::Refresh(XObject* sender) {
    AdjusterBase::Refresh(sender);
    const XRect b = JqGetRectORect(OnGetBounds());
    const int32_t half = JqGetRectW(b) / 2;
    CaptionText()->OnSetBounds(JqNewRect(18, 0, half, b.Y2));
    // The arrows keep their own size and just move. For arrows 12 wide in a 490 wide bar they
    // stand at 245 to 257 and 468 to 480, with the number between them from 261 to 464.
    const XRect l = leftArrow.OnGetBounds(), r = rightArrow.OnGetBounds();
    leftArrow.OnSetBounds(Centred(b, half, half + JqGetRectW(l), JqGetRectH(l)));
    value.OnSetBounds(JqNewRect(half + JqGetRectW(l) + 4, b.Y1, b.X2 - JqGetRectW(r) - 14, b.Y2));
    rightArrow.OnSetBounds(Centred(b, b.X2 - JqGetRectW(r) - 10, b.X2 - 10, JqGetRectH(r)));
}

// ---------------------------------------------------------------------------------------------
// ToggleOptionOverlay

ToggleOptionOverlay::ToggleOptionOverlay(XObject* owner, intptr_t arg) : AdjusterBase(owner, arg) {
    Add(&caption, 0);
    Add(&value, 0);
    Add(&leftArrow, 0);
    Add(&rightArrow, 0);
    caption.OnSetBounds(JqNewRect(15, 0, 360, 25));
    caption.OnSetFont(Fnt(Fonts::MediumFont));
    caption.OnSetColor(Colors::StandardTextColor);
    caption.OnSetAlignV(1);
    ValueText(value, JqNewRect(439, 0, 622, 25), 1);
    value.OnSetEllipsis(true);
    value.OnSetString(JqNewStringAnsi("Value"));
    Arrow(leftArrow, Bitmaps::ToggleButtonLeftArrow);
    Arrow(rightArrow, Bitmaps::ToggleButtonRightArrow);
    OnSetBounds(JqNewRect(0, 0, 490, 26));
    OnSetWinID(WinIDs::WIN_ID_ToggleOptionOverlay);
}

void ToggleOptionOverlay::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&caption, &value, &leftArrow, &rightArrow})
        JqMarkObject(v);
    AdjusterBase::Mark();
}

void ToggleOptionOverlay::Initialize(Primitives::KeyRoutingParameter* param) {
    AdjusterBase::Initialize(param);
    if (SkinBin::UserRefInt* p = LaunchValue(param))
        OnSetOptionType(p->Value);
    // num_ is filled by OnSetOptionType, so this test must follow it. With no choice or a single
    // one there is nothing to step to and both arrows are hidden.
    const bool arrows = num_ >= 2;
    leftArrow.OnSetVisible(arrows);
    rightArrow.OnSetVisible(arrows);
}

void ToggleOptionOverlay::OnSetOptionType(int32_t id) {
    OptionType_ = id;
    OptionDataClass* option = FindOption(id);
    if (!option)
        return;
    OptionDatabase::OptionCourier* courier = OptionDatabase::ReadChoice(option, this);
    // Count and index are taken even if no courier came back, so stepping still works; caption and
    // text then keep their former content.
    num_ = option->OnGetNum();
    index_ = option->Index;
    if (!courier)
        return;
    caption.OnSetString(option->OnGetName());
    value.OnSetString(courier->Text);
}

// Steps the choice and writes it at once. The key press restarts the time-out even when there are
// no choices.
void ToggleOptionOverlay::ToggleOption(bool forward) {
    RestartTimeOut();
    // Without choices nothing steps and nothing is written.
    if (num_ < 1)
        return;
    index_ = OptionDatabase::StepIndex(index_, num_, forward);
    if (OptionDataClass* option = FindOption(OptionType_)) {
        OptionDatabase::WriteIndex(option, index_, this);
        // The text is not derived from the index: the option is read again after the write and its
        // courier supplies the words to show.
        option->GetData(this);
        if (auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier))
            value.OnSetString(courier->Text);
    }
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->MarkOptionChange(OptionType_);
}

XObject* ToggleOptionOverlay::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event)) {
        const int32_t code = key->Code;
        // A toggle key of 0 means that direction has no key; without the first test a key event
        // with code 0 would match it.
        if (ToggleDecreaseKey_ && code == ToggleDecreaseKey_) {
            ToggleOption(false);
            return this;
        }
        if (ToggleIncreaseKey_ && code == ToggleIncreaseKey_) {
            ToggleOption(true);
            return this;
        }
        // These two keys step forward on their own option alone and go to the base class on any
        // other. The id is compared as unsigned because values with the top bit set are negative
        // in an int32_t.
        if ((code == Core::KeyCode::Audio && uint32_t(OptionType_) == 0x82000007) ||
            (code == Core::KeyCode::Captions && uint32_t(OptionType_) == 0x85000011)) {
            ToggleOption(true);
            return this;
        }
    }
    return AdjusterBase::HandleEvent(event);
}

void ToggleOptionOverlay::Refresh(XObject* sender) {
    AdjusterBase::Refresh(sender);
    const XRect b = JqGetRectORect(OnGetBounds());
    const int32_t half = JqGetRectW(b) / 2;
    caption.OnSetBounds(JqNewRect(15, 0, half, b.Y2));
    // The overlay draws its own multi-line caption, so the inherited one is hidden after the base
    // Refresh to keep the two from overlapping.
    CaptionText()->OnSetVisible(false);
    const XRect l = leftArrow.OnGetBounds(), r = rightArrow.OnGetBounds();
    leftArrow.OnSetBounds(Centred(b, half, half + JqGetRectW(l), JqGetRectH(l)));
    value.OnSetBounds(JqNewRect(half + JqGetRectW(l) + 4, b.Y1, b.X2 - JqGetRectW(r) - 14, b.Y2));
    rightArrow.OnSetBounds(Centred(b, b.X2 - JqGetRectW(r) - 10, b.X2 - 10, JqGetRectH(r)));
}

} // namespace NonMenuSystem
