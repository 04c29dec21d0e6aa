/*
 * A dialog that sets the backlight for eleven steps of ambient light, drawn as a curve. It has two
 * modes, switched by OK through OnSetInAdjusting: while watching, a timer keeps reading the light
 * sensor into the meter; while adjusting, the timer stops and the sliders and buttons appear. A
 * moved slider is written at once, pulls its neighbours along so that the curve never falls, and
 * has the curve redrawn. The levels held in saved_ are what Cancel goes back to, and they are
 * renewed each time the dialog returns to watching.
 */
#include "app/NonMenuSystem/Backlight.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

using NonMenuBacklightAdjustSlider = NonMenuSystem::BacklightAdjustSlider;
using NonMenuBacklightAdjustmentProDialog = NonMenuSystem::BacklightAdjustmentProDialog;
JQ_CLASS_TABLE(NonMenuBacklightAdjustSlider, "NonMenuSystem::BacklightAdjustSlider")
JQ_CLASS_TABLE(NonMenuBacklightAdjustmentProDialog, "NonMenuSystem::BacklightAdjustmentProDialog")

namespace NonMenuSystem {

namespace {
using Parts::Res;

// Left edges of the sliders. With a width of 14 the middle lies 7 further right, at 121, 146, 172
// and so on, within a pixel of the curve points at 120 + 26 * k. Move one set and the other has to
// follow.
constexpr int32_t kSliderX[BacklightAdjustmentProDialog::kLevels] = {114, 139, 165, 191, 217, 243,
                                                                    268, 294, 320, 346, 372};
// Top of the sensor range; ReadAmbient clamps to it before scaling to percent.
constexpr int32_t kSensorMax = 1023;
constexpr int32_t kBacklightOption = 0x81000002;
// Colour words as 0xAABBGGRR.
constexpr XColor kWatchingCurve{0x17, 0x56, 0x8C, 0xFF};
constexpr XColor kAdjustingCurve{0xCC, 0xCC, 0xCC, 0xFF};
// The travel of the slider's point: from this far below the top to as far above the bottom.
constexpr int32_t kPointInset = 7;

// Can be null, so callers test the result or fall back to 0.
SkinBin::Wrapper* Binding() {
    return MainApp::TheWrapper();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// BacklightAdjustSlider

BacklightAdjustSlider::BacklightAdjustSlider(XObject* owner, intptr_t arg) : Progress(owner, arg) {
    Add(&highlight_, 0);
    Add(&track_, 0);
    Add(&point_, 0);
    track_.OnSetColor(Colors::StandardTextColor);
    highlight_.OnSetColor(Colors::HighlightBgColor);
    highlight_.OnSetVisible(false);
    // Auto size keeps the bounds of the point equal to its bitmap; Refresh relies on that size to
    // work out the travel.
    point_.OnSetAutoSize(true);
    point_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::Point));
    OnSetBounds(JqNewRect(0, 0, 14, 144));
    OnSetMin(0);
    OnSetMax(100);
    OnSetStep(1);
    OnSetIncreaseKey(Core::KeyCode::Up);
    OnSetDecreaseKey(Core::KeyCode::Down);
    OnSetValue(50);
}

void BacklightAdjustSlider::Mark() {
    JqMarkObject(&track_);
    JqMarkObject(&highlight_);
    JqMarkObject(&point_);
    Progress::Mark();
}

// Focus swaps the bitmap of the point, which may change its size, so a refresh is posted to place
// it again.
void BacklightAdjustSlider::HandleFocus(bool focused) {
    Progress::HandleFocus(focused);
    highlight_.OnSetVisible(focused);
    point_.OnSetBitmap(Res<Resources::Bitmap>(focused ? Bitmaps::FocusedPoint : Bitmaps::Point));
    PostRefresh();
}

void BacklightAdjustSlider::Refresh(XObject* sender) {
    Progress::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    highlight_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    track_.OnSetBounds(JqNewRect(size.X / 2 - 1, kPointInset, size.X / 2 + 1, size.Y - kPointInset));
    const XPoint p = JqGetRectSize(point_.OnGetBounds());
    // Neither a slider too short for its point nor an empty value range may upset the sum: travel
    // stops at 0 and the divisor is at least 1.
    const int32_t travel = std::max(size.Y - 2 * kPointInset - p.Y, 0);
    const int32_t range = std::max(OnGetMax() - OnGetMin(), 1);
    // The maximum sits at the top, so the distance is counted down from it. With a 144 high
    // slider, a point 10 high and limits 0 to 100, travel is 120 and value 75 gives 7 + 25 * 120 /
    // 100 = 37.
    const int32_t y = kPointInset + (OnGetMax() - OnGetValue()) * travel / range;
    point_.OnSetBounds(JqSetRectOrigin(point_.OnGetBounds(), XPoint{(size.X - p.X) / 2, y}));
}

// ---------------------------------------------------------------------------------------------
// BacklightAdjustmentProDialog

BacklightAdjustmentProDialog::BacklightAdjustmentProDialog(XObject* owner, intptr_t arg)
    : BorderWidgetClass(owner, arg) {
    Add(&background_, 0);
    Add(&curve_, 0);
    Add(&ambientLabel_, 0);
    Add(&meter_, 0);
    for (BacklightAdjustSlider& s : sliders_)
        Add(&s, 0);
    Add(&cancel_, 0);
    Add(&reset_, 0);
    Add(&controlLabel_, 0);
    Add(&title_, 0);
    Add(&highlight_, 0);
    Add(&levelText_, 0);
    Add(&top_, 0);
    Add(&bottom_, 0);

    // The points span 260 x 130 from (120, 86); the box holds their marks around them.
    curve_.OnSetBounds(
        JqNewRect(120 - kCurveMargin, 86 - kCurveMargin, 120 + 260 + kCurveMargin, 86 + 130 + kCurveMargin));
    curve_.Background()->OnSetVisible(false);
    Parts::SetText(&ambientLabel_, JqNewRect(120, 240, 380, 262), JqGetVariantOfString(&Strings::SID_AMBIENT_LIGHT),
                   Colors::DialogInfoTextColor);
    meter_.OnSetBounds(JqNewRect(120, 267, 380, 287));
    meter_.OnSetBgFrameBitmap(Res<Resources::Bitmap>(Bitmaps::ScanSliderBackground));
    meter_.OnSetIndicatorFrameBitmap(Res<Resources::Bitmap>(Bitmaps::ScanSliderIndicator));
    meter_.OnSetStretchIndicator(::Progress::kFill);
    meter_.OnSetMin(0);
    meter_.OnSetMax(100);
    // With no keys assigned the meter is a pure display; its value comes from ReadAmbient.
    meter_.OnSetIncreaseKey(Core::KeyCode::None);
    meter_.OnSetDecreaseKey(Core::KeyCode::None);
    meter_.OnSetValue(50);
    for (int32_t i = 0; i < kLevels; ++i) {
        BacklightAdjustSlider& s = sliders_[i];
        // Level ties the slider to its step of ambient light; SetBacklightControlLevel uses it as
        // the index to write to. The slider's own constructor set 50 before the slots below were
        // connected, so that starting value is not written out.
        s.Level = i;
        s.OnSetBounds(JqNewRect(kSliderX[i], 79, kSliderX[i] + 14, 223));
        s.OnSetOnFocus(JqSlot<&BacklightAdjustmentProDialog::DoFocus>(this));
        s.OnSetOnValueChanged(JqSlot<&BacklightAdjustmentProDialog::SetBacklightControlLevel>(this));
    }
    struct ButtonRow {
        SkinBin::Button* button;
        XRect bounds;
        const XStringVariant* text;
        XSlot action;
    };
    for (const ButtonRow& b : {ButtonRow{&cancel_, JqNewRect(395, 148, 485, 178), &Strings::SID_CANCEL,
                                         JqSlot<&BacklightAdjustmentProDialog::CancelSlot>(this)},
                               ButtonRow{&reset_, JqNewRect(395, 186, 485, 216), &Strings::SID_RESET_BUTTON,
                                         JqSlot<&BacklightAdjustmentProDialog::ResetSlot>(this)}}) {
        b.button->OnSetBounds(b.bounds);
        b.button->OnSetText(JqGetVariantOfString(b.text));
        b.button->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::SelectButtonFocused));
        b.button->OnSetTextAlignH(1);
        b.button->OnSetActivateKey(Core::KeyCode::Ok);
        b.button->OnSetOnActivate(b.action);
        b.button->OnSetOnFocus(JqSlot<&BacklightAdjustmentProDialog::DoFocus>(this));
    }
    // Right-aligned: wide to the left for a long word on a line of its own ("commande").
    Parts::SetText(&controlLabel_, JqNewRect(16, 110, 104, 190),
                   JqGetVariantOfString(&Strings::SID_CONTROL_LEVEL), Colors::StandardTextColor,
                   Fonts::SmallestFont);
    controlLabel_.OnSetAlignH(2);
    Parts::SetText(&title_, JqNewRect(160, 40, 320, 80), JqGetVariantOfString(&Strings::SID_BACKLIGHT_CONTROL_LEVEL),
                   Colors::StandardTextColor, Fonts::SmallestFont);
    title_.OnSetAlignH(1);
    highlight_.OnSetBounds(JqNewRect(330, 45, 380, 75));
    highlight_.OnSetColor(Colors::HighlightBgColor);
    Parts::SetText(&levelText_, JqNewRect(330, 45, 380, 75), JqNewStringAnsi("---"), Colors::StandardTextColor);
    levelText_.OnSetAlignH(1);
    levelText_.OnSetAlignV(1);
    Parts::SetText(&top_, JqNewRect(54, 77, 104, 98), JqNewStringAnsi("100"), Colors::StandardTextColor);
    Parts::SetText(&bottom_, JqNewRect(54, 206, 104, 227), JqNewStringAnsi("0"), Colors::StandardTextColor);
    top_.OnSetAlignH(2);
    bottom_.OnSetAlignH(2);
    // The button that Left and Right lead to from the ends of the slider row. It starts as Cancel
    // and follows the user's last Up or Down between the two.
    LastButton_ = &cancel_;
    timer_.OnSetBegin(kSensorPeriod);
    // No repeat period: each trigger runs GetLightSensor, which arms the timer again for the next
    // reading.
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&BacklightAdjustmentProDialog::GetLightSensor>(this));

    OnSetBounds(JqNewRect(0, 0, 500, 300));
    OnSetWidgetOrigin(JqNewPoint(5, 235));
    OnSetWinID(WinIDs::WIN_ID_BacklightAdjustmentProDialog);
    OnSetPrevState(&MenuSystem::AutoBrightnessSensorMenu::JqClass);
    OnSetCaption(JqGetVariantOfString(&Strings::SID_BACKLIGHT_ADJ_PRO));
}

void BacklightAdjustmentProDialog::Mark() {
    for (Core::View* v : {static_cast<Core::View*>(&background_), static_cast<Core::View*>(&curve_),
                          static_cast<Core::View*>(&ambientLabel_), static_cast<Core::View*>(&meter_),
                          static_cast<Core::View*>(&cancel_), static_cast<Core::View*>(&reset_),
                          static_cast<Core::View*>(&controlLabel_), static_cast<Core::View*>(&title_),
                          static_cast<Core::View*>(&highlight_), static_cast<Core::View*>(&levelText_),
                          static_cast<Core::View*>(&top_), static_cast<Core::View*>(&bottom_)})
        JqMarkObject(v);
    for (BacklightAdjustSlider& s : sliders_)
        JqMarkObject(&s);
    JqMarkObject(&timer_);
    BorderWidgetClass::Mark();
}

void BacklightAdjustmentProDialog::ReInit() {
    BorderWidgetClass::ReInit();
    ambientLabel_.ReInit();
    cancel_.ReInit();
    reset_.ReInit();
    controlLabel_.ReInit();
    title_.ReInit();
    levelText_.ReInit();
}

// Turns a raw reading into whole percent, rounded down: 512 gives 51200 / 1023 = 50 and 1023 gives
// 100. Without a wrapper the result is 0.
int32_t BacklightAdjustmentProDialog::ReadAmbient() {
    SkinBin::Wrapper* w = Binding();
    const int32_t reading = std::clamp(w ? w->GetLightSensor() : 0, 0, kSensorMax);
    return reading * 100 / kSensorMax;
}

void BacklightAdjustmentProDialog::Write(int32_t level, int32_t value) {
    if (SkinBin::Wrapper* w = Binding())
        w->SetBacklightAdjustment(level, value);
}

// Sliders and ambient level are loaded before the mode is set, because entering the watching mode
// draws the curve from the slider values and starts the sensor timer.
void BacklightAdjustmentProDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    SkinBin::Wrapper* w = Binding();
    for (int32_t i = 0; i < kLevels; ++i) {
        sliders_[i].OnSetValue(w ? w->GetBacklightAdjustment(i) : 0);
        // Read back from the slider, so saved_ holds the value that the slider kept.
        saved_[i] = sliders_[i].OnGetValue();
    }
    AmbientLevel_ = uint16_t(ReadAmbient());
    meter_.OnSetValue(AmbientLevel_);
    OnSetInAdjusting(false);
}

// Switches between watching and adjusting. The posted refresh shows or hides the controls for the
// new mode, as Refresh takes their state from InAdjusting_.
void BacklightAdjustmentProDialog::OnSetInAdjusting(bool value) {
    InAdjusting_ = value;
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
    NonMenuSystem* n = OnGetNonMenuSystem();
    if (!value) {
        if (n)
            n->UpdateHelp(0x10040200, Parts::HelpTexts({&Strings::SID_ADJUST, &Strings::SID_BACK}));
        timer_.OnSetEnabled(true);
        timer_.Activate();
        // Returning to watching accepts the current levels: from now on Cancel leads back to these
        // and no longer to the ones before.
        for (int32_t i = 0; i < kLevels; ++i)
            saved_[i] = sliders_[i].OnGetValue();
        // The sliders and buttons are about to be hidden and disabled, so none of them may keep
        // the focus.
        OnSetFocus(nullptr);
        UpdateCurve(kWatchingCurve, true);
        return;
    }
    if (n)
        n->UpdateHelp(0x10000024, Parts::HelpTexts({&Strings::SID_SELECT, &Strings::SID_ADJUST}));
    // While the user adjusts, the ambient level stays as last read and the meter stands still.
    timer_.OnSetEnabled(false);
    Refresh(this); // the sliders can take the focus once they are enabled
    // Starts at the slider nearest to the present light, rounding to tens: 44 percent selects
    // slider 4, 47 selects 5, and 100 selects 10, the last.
    OnSetFocus(&sliders_[std::min((AmbientLevel_ + 5) / 10, kLevels - 1)]);
    UpdateCurve(kAdjustingCurve, true);
}

void BacklightAdjustmentProDialog::GetLightSensor(XObject*) {
    timer_.Activate();
    AmbientLevel_ = uint16_t(ReadAmbient());
    meter_.OnSetValue(AmbientLevel_);
}

// Shows the level of the newly focused slider. The buttons use the same slot, and as they have no
// level the text becomes dashes.
void BacklightAdjustmentProDialog::DoFocus(XObject* sender) {
    auto* s = JqCast<BacklightAdjustSlider>(sender);
    levelText_.OnSetString(s ? JqNewStringInt(s->OnGetValue(), 0) : JqNewStringAnsi("---"));
}

void BacklightAdjustmentProDialog::SetBacklightControlLevel(XObject* sender) {
    auto* s = JqCast<BacklightAdjustSlider>(sender);
    if (!s)
        return;
    // Written before the focus is tested, so a changed slider reaches the wrapper whether or not
    // the user moved it directly.
    Write(s->Level, s->OnGetValue());
    if (SkinBin::Wrapper* w = Binding())
        w->MarkOptionChange(kBacklightOption);
    // Only the focused slider pulls the others along. A slider moved by RefreshAllLevels stops
    // here, so it cannot start another round.
    if (OnGetFocus() != s)
        return;
    levelText_.OnSetString(JqNewStringInt(s->OnGetValue(), 0));
    RestartTimeOut();
    InvalidateView();
    RefreshAllLevels(s->Level);
}

// Keeps the levels from falling as the light rises: lower steps are cut down to the new value and
// higher ones raised to it. With levels 0, 10, 20 up to 100, setting slider 5 to 75 lifts 6 and 7
// to 75 and leaves 8 at 80; setting it to 25 lowers 3 and 4 to 25 and leaves 2 at 20.
void BacklightAdjustmentProDialog::RefreshAllLevels(int32_t i) {
    if (i < 0 || i >= kLevels)
        return;
    const int32_t v = sliders_[i].OnGetValue();
    for (int32_t j = 0; j < kLevels; ++j) {
        BacklightAdjustSlider& s = sliders_[j];
        if ((j < i && s.OnGetValue() > v) || (j > i && s.OnGetValue() < v)) {
            s.OnSetValue(v);
            Write(j, v);
        }
    }
    UpdateCurve(kAdjustingCurve, true);
}

// Rebuilds the curve from the slider values. Count, points, line mode and colour are all in place
// before CreateCurve is called.
void BacklightAdjustmentProDialog::UpdateCurve(XColor color, bool linear) {
    curve_.OnSetPointNum(kLevels);
    for (int32_t k = 0; k < kLevels; ++k)
        curve_.SetPoint(
            k, XPoint{kCurveMargin + 26 * k, kCurveMargin + (100 - sliders_[k].OnGetValue()) * 13 / 10});
    curve_.OnSetLinear(linear);
    curve_.OnSetColor(color);
    curve_.CreateCurve(0.6, 8);
}

// The wrapper restores its levels first and the sliders then read them back; without a wrapper
// they go to 0. saved_ is not touched, so Cancel can still undo the reset until adjusting ends.
void BacklightAdjustmentProDialog::ResetSlot(XObject*) {
    SkinBin::Wrapper* w = Binding();
    if (w)
        w->ResetBacklightAdjustment();
    for (int32_t i = 0; i < kLevels; ++i)
        sliders_[i].OnSetValue(w ? w->GetBacklightAdjustment(i) : 0);
    UpdateCurve(kAdjustingCurve, true);
}

// Brings back the levels in saved_ and does not change the mode itself. While a button has the
// focus, slider changes made here end at the focus test in SetBacklightControlLevel, so the
// restored levels do not push one another.
void BacklightAdjustmentProDialog::CancelSlot(XObject*) {
    SkinBin::Wrapper* w = Binding();
    for (int32_t i = 0; i < kLevels; ++i) {
        sliders_[i].OnSetValue(saved_[i]);
        // Only what changed is written back.
        if (w && w->GetBacklightAdjustment(i) != saved_[i])
            w->SetBacklightAdjustment(i, saved_[i]);
    }
    UpdateCurve(kAdjustingCurve, true);
}

// Applies the mode to the controls. Sliders and buttons are disabled as well as hidden, so that
// they cannot take the focus while watching; meter, curve and the other labels stay in both modes.
void BacklightAdjustmentProDialog::Refresh(XObject* sender) {
    BorderWidgetClass::Refresh(sender);
    for (BacklightAdjustSlider& s : sliders_) {
        s.OnSetVisible(InAdjusting_);
        s.OnSetEnabled(InAdjusting_);
    }
    for (SkinBin::Button* b : {&cancel_, &reset_}) {
        b->OnSetVisible(InAdjusting_);
        b->OnSetEnabled(InAdjusting_);
    }
    for (Core::View* v : {static_cast<Core::View*>(&title_), static_cast<Core::View*>(&highlight_),
                          static_cast<Core::View*>(&levelText_)})
        v->OnSetVisible(InAdjusting_);
    background_.OnSetBitmap(
        Res<Resources::Bitmap>(InAdjusting_ ? Bitmaps::BacklightAdjustingBg : Bitmaps::BacklightAdjustResultBg));
    background_.OnSetBounds(InAdjusting_ ? JqNewRect(112, 83, 388, 227) : JqNewRect(118, 83, 382, 219));
}

// Compares addresses, so a button or a null focus gives -1. HandleEvent uses that to tell the
// sliders from everything else.
int32_t BacklightAdjustmentProDialog::IndexOf(Core::View* control) const {
    for (int32_t i = 0; i < kLevels; ++i)
        if (control == &sliders_[i])
            return i;
    return -1;
}

XObject* BacklightAdjustmentProDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key)
        return BorderWidgetClass::HandleEvent(event);
    InvalidateView();
    const int32_t code = key->Code;
    // Keys that are not for moving around the dialog go to the base class before any focus is
    // changed.
    if (code > Core::KeyCode::Right || code == Core::KeyCode::None || code == Core::KeyCode::CloseAllAlt ||
        code == Core::KeyCode::Menu)
        return BorderWidgetClass::HandleEvent(event);
    Core::View* focus = OnGetFocus();
    const bool onButton = focus == &cancel_ || focus == &reset_;
    const int32_t index = IndexOf(focus);
    if (code == Core::KeyCode::Ok) {
        OnSetInAdjusting(!InAdjusting_);
    } else if (InAdjusting_) {
        switch (code) {
        case Core::KeyCode::Up:
        case Core::KeyCode::Down:
            // On a button, Up and Down swap between Cancel and Reset and remember the choice. On a
            // slider they move no focus here.
            if (onButton) {
                LastButton_ = focus == &cancel_ ? &reset_ : &cancel_;
                OnSetFocus(LastButton_);
            }
            break;
        case Core::KeyCode::Left:
            // Left and Right walk a ring made of the sliders and one button. Left from slider 0
            // goes to LastButton_, and Left again to slider 10; Right goes the other way round. An
            // index of -1 with the focus elsewhere also ends up at LastButton_.
            if (focus == LastButton_)
                OnSetFocus(&sliders_[kLevels - 1]);
            else if (index > 0)
                OnSetFocus(&sliders_[index - 1]);
            else
                OnSetFocus(LastButton_);
            break;
        case Core::KeyCode::Right:
            if (focus == LastButton_)
                OnSetFocus(&sliders_[0]);
            else if (index == kLevels - 1 || index < 0)
                OnSetFocus(LastButton_);
            else
                OnSetFocus(&sliders_[index + 1]);
            break;
        default: break;
        }
    }
    // A key that got this far counts as used, even if it moved nothing, as an arrow key does while
    // watching. It keeps the dialog open for another full time-out.
    RestartTimeOut();
    return this;
}

} // namespace NonMenuSystem
