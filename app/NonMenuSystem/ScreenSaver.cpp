/*
 * Fills the screen with a stored colour while a logo fades and jumps, and offers the pad of
 * swatches that chooses the colour. The two sides meet in one persistent string: SelectSlot writes
 * it, the window's Initialize turns it back into a colour, and the pad's HandleFocus turns it back
 * into a swatch. The animation is driven by the fades themselves: the end of one calls MoveSlot0,
 * which starts the other, with a flag telling which one ended. The logo helpers get that flag and
 * the fades as parameters, so they hold no state of their own.
 */
#include "app/NonMenuSystem/ScreenSaver.h"

#include <cstdlib>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using NonMenuScreenSaverWindow = NonMenuSystem::ScreenSaverWindow;
using NonMenuColorPad = NonMenuSystem::ColorPad;
JQ_CLASS_TABLE(NonMenuScreenSaverWindow, "NonMenuSystem::ScreenSaverWindow")
JQ_CLASS_TABLE(NonMenuColorPad, "NonMenuSystem::ColorPad")

namespace NonMenuSystem {

using Parts::Res;

namespace {
// Null without a store. Both callers test the length before they use the text, so a missing store
// and an empty entry end the same way.
XString ReadColor() {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    return store ? store->GetString(JqNewStringAnsi(kScreenSaverColorKey)) : nullptr;
}

// -1 stands for both a position past the end and a character that isn't 0 to 9, so callers need
// one test for either.
int32_t Digit(XString s, int32_t i) {
    if (i >= JqGetStringLength(s))
        return -1;
    const char16_t c = JqGetStringChar(s, i);
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

// Reads exactly three digits from position at; one bad digit makes the whole component -1. "018"
// runs through 0, 1 and 18. The result can be as high as 999, so the limit of 255 is left to the
// caller.
int32_t Component(XString s, int32_t at) {
    int32_t v = 0;
    for (int32_t i = at; i < at + 3; ++i) {
        const int32_t d = Digit(s, i);
        if (d < 0)
            return -1;
        v = v * 10 + d;
    }
    return v;
}

// One row digit, one column digit and three components of three digits: 1 + 1 + 9.
constexpr int32_t kStoredLength = 11;
} // namespace

// Row 1, column 1 of the palette, {254, 159, 18}, becomes "11254159018". Row and column must stay
// below 10: a second digit would shift the components away from the fixed positions 2, 5 and 8
// where the parser reads them. Alpha isn't stored.
XString ScreenSaverColorValue(int32_t row, int32_t column, XColor color) {
    XString s = JqNewStringInt(row, 1);
    s = JqConcatString(s, JqNewStringInt(column, 1));
    s = JqConcatString(s, JqNewStringInt(color.Red, 3));
    s = JqConcatString(s, JqNewStringInt(color.Green, 3));
    return JqConcatString(s, JqNewStringInt(color.Blue, 3));
}

bool ParseScreenSaverColor(XString value, XColor* color) {
    // Characters after the eleventh are ignored, and the row and column digits aren't checked
    // here.
    if (JqGetStringLength(value) < kStoredLength)
        return false;
    // All three are read and tested before the first write, which is what leaves color untouched
    // on failure. Alpha is never written, so the caller's value survives.
    const int32_t r = Component(value, 2), g = Component(value, 5), b = Component(value, 8);
    if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255)
        return false;
    color->Red = uint8_t(r);
    color->Green = uint8_t(g);
    color->Blue = uint8_t(b);
    return true;
}

// The result is X = column, Y = row, the reverse of the order in the string. Each falls back
// separately: "74" gives column 4 in row 0, since there is no row 7.
XPoint ScreenSaverColorSwatch(XString value) {
    const int32_t row = Digit(value, 0), column = Digit(value, 1);
    return XPoint{column >= 0 && column < ColorPad::kColumns ? column : 0,
                  row >= 0 && row < ColorPad::kRows ? row : 0};
}

// ---------------------------------------------------------------------------------------------
// ScreenSaverWindow

ScreenSaverWindow::ScreenSaverWindow(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&logo_, 0);
    Add(&prompt_, 0);
    moveTimer_.OnSetPeriod(80);
    moveTimer_.OnSetEnabled(false);
    moveTimer_.OnSetOnTrigger(JqSlot<&ScreenSaverWindow::MoveSlot>(this));
    auto* logo = Res<Resources::Bitmap>(Bitmaps::ScreenSaverLogo);
    logo_.OnSetBitmap(logo);
    // The size follows the loaded frame, and 168 by 59 serves when the bitmap can't be had. With
    // that size the logo starts at 110, 100, 278, 159.
    const XPoint size = logo ? logo->OnGetFrameSize() : XPoint{168, 59};
    logo_.OnSetBounds(JqSetRectOrigin(JqNewRect(0, 0, size.X, size.Y), kLogoHome));
    // This also starts the fade-out at once, which agrees with fadeOutNow_ starting as true; the
    // two have to match or the first step would take the wrong branch.
    SetUpLogoFades(logo_, fadeIn_, fadeOut_, JqSlot<&ScreenSaverWindow::MoveSlot0>(this),
                   JqSlot<&ScreenSaverWindow::HoldSlot>(this));
    Parts::SetText(&prompt_, JqNewRect(50, 50, 320, 100), JqGetVariantOfString(&Strings::SID_PRESS_ANY_BUTTON),
                   Colors::StandardTextColor, Fonts::ExtraLargeFont);
    prompt_.OnSetVisible(false);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(JqNewPoint(0, 0));
    OnSetIsShortcut(true);
}

void ScreenSaverWindow::Mark() {
    JqMarkObject(&moveTimer_);
    JqMarkObject(&logo_);
    JqMarkObject(&fadeIn_);
    JqMarkObject(&fadeOut_);
    JqMarkObject(&prompt_);
    WidgetClass::Mark();
}

void ScreenSaverWindow::ReInit() {
    WidgetClass::ReInit();
    prompt_.OnSetString(JqGetVariantOfString(&Strings::SID_PRESS_ANY_BUTTON));
}

// Runs the wrapper's animation mode and applies the stored colour. animating_ is set only after a
// real StartAnimation, so that Close knows whether there is something to stop.
void ScreenSaverWindow::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper()) {
        w->StartAnimation();
        animating_ = true;
    }
    const XString stored = ReadColor();
    if (JqGetStringLength(stored) == 0)
        return;
    JqTrace("%s%s", u"get Color ", stored);
    // Starts from the present background colour because the parser fills in red, green and blue
    // only; alpha is carried over from here.
    XColor c = Background()->OnGetColor();
    // A short or out-of-range value keeps the background colour.
    if (ParseScreenSaverColor(stored, &c))
        Background()->OnSetColor(c);
}

// The flag is cleared before the stop, so a second Close doesn't stop the animation twice. Both
// fades are switched off so that neither goes on to move the logo of a closed window.
void ScreenSaverWindow::Close() {
    if (animating_) {
        animating_ = false;
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->StopAnimation();
    }
    fadeIn_.OnSetEnabled(false);
    fadeOut_.OnSetEnabled(false);
    WidgetClass::Close();
}

// Takes any key press, whichever key it is, and passes other events to the base class. With
// ReturnOnKey the previous state is entered. Without it the subsystem ends the saver, provided
// this window is still the one it holds as its screen saver; otherwise the window just closes
// itself.
XObject* ScreenSaverWindow::HandleEvent(Core::Event* event) {
    if (!Parts::KeyDown(event))
        return WidgetClass::HandleEvent(event);
    if (!ReturnOnKey) {
        NonMenuSystem* n = OnGetNonMenuSystem();
        if (n && n->ScreenSaver() == this)
            n->ExitScreenSaver();
        else
            Close();
    } else {
        JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
    }
    return this;
}

// Both effects drive the same opacity property, so only one may be enabled at a time. A fade lasts
// about 1.6 seconds (32 frames of 50 ms). Callers must start their fadingOut flag as true, because
// the fade-out is the one enabled here.
void SetUpLogoFades(Views::Image& logo, Effects::Int32Effect& fadeIn, Effects::Int32Effect& fadeOut,
                    XSlot done, XSlot held) {
    const XRef opacity = JqRef<&Views::Image::OnGetOpacity, &Views::Image::OnSetOpacity>(&logo);
    for (Effects::Int32Effect* e : {&fadeIn, &fadeOut}) {
        e->OnSetActor(opacity);
        e->OnSetOnHeld(held);
        e->OnSetNoOfFrames(32);
        e->OnSetPeriod(50);
        e->OnSetOnFinished(done);
        e->SetLooping(true); // each fade's end starts the next
    }
    fadeIn.OnSetStartValue(0);
    fadeIn.OnSetEndValue(255);
    fadeIn.OnSetEnabled(false);
    fadeOut.OnSetStartValue(255);
    fadeOut.OnSetEndValue(0);
    fadeOut.OnSetEnabled(true);
}

// Called when a fade ends. fadingOut still names the fade that has just ended and is flipped here:
// false means the fade-in is over and the logo must now fade out, true means it has vanished and
// may move.
void StepWanderingLogo(Views::Image& logo, Effects::Int32Effect& fadeIn, Effects::Int32Effect& fadeOut,
                       bool& fadingOut, XPoint area) {
    if (!fadingOut) {
        fadingOut = true;
        fadeOut.OnSetEnabled(true);
        fadeIn.OnSetEnabled(false);
        logo.OnSetOpacity(255);
        return;
    }
    fadingOut = false;
    fadeOut.OnSetEnabled(false);
    fadeIn.OnSetEnabled(true);
    // Opacity goes to 0 before the bounds change, so the jump itself isn't seen.
    logo.OnSetOpacity(0);
    const XRect b = logo.OnGetBounds();
    // A logo as large as the area stays at the left or top edge.
    const int32_t spanX = area.X - JqGetRectW(b), spanY = area.Y - JqGetRectH(b);
    // Drawn in two declarators because the order in which the arguments of one call are evaluated
    // is unspecified; this way the first number goes to X and the second to Y.
    const int32_t r1 = std::rand(), r2 = std::rand();
    // The span test also prevents a modulo by zero. A 168 by 59 logo in a 960 by 540 area has
    // spans of 792 and 481, so X falls in 0 to 791 and Y in 0 to 480.
    logo.OnSetBounds(JqSetRectOrigin(b, JqNewPoint(spanX > 0 ? r1 % spanX : 0, spanY > 0 ? r2 % spanY : 0)));
}

// Called both when a fade is held and when it is let go, and Held() tells which. away carries the
// place and opacity from the first call to the second, so the caller must keep the same object for
// both. A sender that isn't an effect is ignored.
void HoldWanderingLogo(Views::Image& logo, XObject* fade, HeldLogo& away) {
    auto* e = JqCast<Effects::Effect>(fade);
    if (!e)
        return;
    if (e->Held()) {
        away = {logo.OnGetBounds(), logo.OnGetOpacity()};
        logo.OnSetBounds(JqSetRectOrigin(away.bounds, kLogoHome));
        logo.OnSetOpacity(255);
    } else {
        logo.OnSetBounds(away.bounds);
        logo.OnSetOpacity(away.opacity);
    }
}

// Both fades end here. The area is the window's present size, so the logo stays inside the window
// if its bounds change.
void ScreenSaverWindow::MoveSlot0(XObject*) {
    StepWanderingLogo(logo_, fadeIn_, fadeOut_, fadeOutNow_, JqGetRectSize(OnGetBounds()));
}

// ---------------------------------------------------------------------------------------------
// ColorPad

const XColor ColorPad::kPalette[kRows][kColumns] = {
    {{235, 235, 235, 255}, {217, 217, 217, 255}, {170, 170, 170, 255}, {128, 128, 128, 255}, {85, 85, 85, 255},
     {43, 43, 43, 255}, {17, 17, 17, 255}},
    {{212, 25, 0, 255}, {254, 159, 18, 255}, {249, 255, 21, 255}, {146, 227, 52, 255}, {93, 207, 189, 255},
     {69, 121, 247, 255}, {146, 88, 232, 255}},
    {{167, 22, 5, 255}, {204, 131, 22, 255}, {201, 200, 24, 255}, {115, 177, 42, 255}, {62, 155, 140, 255},
     {57, 97, 190, 255}, {116, 71, 184, 255}},
    {{121, 18, 10, 255}, {153, 102, 27, 255}, {152, 146, 24, 255}, {83, 126, 33, 255}, {31, 103, 92, 255},
     {44, 73, 133, 255}, {87, 53, 137, 255}},
    {{76, 15, 15, 255}, {102, 73, 31, 255}, {102, 91, 25, 255}, {52, 76, 23, 255}, {0, 51, 43, 255},
     {32, 49, 76, 255}, {57, 36, 89, 255}},
};

// Lays the swatches out row by row, 32 pixels square and 40 apart. Row 1, column 2 is buttons_[9]
// at 100, 60, 132, 92. Swatch() and the arrow keys rely on this index order.
ColorPad::ColorPad(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 380, 300));
    OnSetIsShortcut(true);
    OnSetHasCaption(false);
    OnSetFrameWidth(0);
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = 0; c < kColumns; ++c) {
            auto* b = JqNew<SkinBin::ColorButton>();
            buttons_[r * kColumns + c] = b;
            Add(b, 0);
            b->OnSetBounds(JqNewRect(20 + 40 * c, 20 + 40 * r, 52 + 40 * c, 52 + 40 * r));
            b->OnSetColor(kPalette[r][c]);
            b->OnSetOnActivate(JqSlot<&ColorPad::SelectSlot>(this));
        }
    OnSetFocus(buttons_[0]);
}

// The swatches are created with JqNew and held by plain pointers, so they have to be marked here,
// unlike members the base class knows of.
void ColorPad::Mark() {
    for (SkinBin::ColorButton* b : buttons_)
        JqMarkObject(b);
    RDXWidgetClass::Mark();
}

void ColorPad::ReInit() {
    RDXWidgetClass::ReInit();
    for (SkinBin::ColorButton* b : buttons_)
        if (b)
            b->ReInit();
}

// The stored value is read again whenever the pad gains focus. CurrentButton_ and the focus are
// set together, so the arrow keys go on from the stored swatch: "11254159018" selects row 1,
// column 1, which is buttons_[8].
void ColorPad::HandleFocus(bool focused) {
    RDXWidgetClass::HandleFocus(focused);
    if (!focused)
        return;
    const XString stored = ReadColor();
    JqTrace("%s%s", u"get ScreenSaver Color ", stored);
    if (JqGetStringLength(stored) == 0) {
        OnSetFocus(buttons_[0]);
        return;
    }
    CurrentButton_ = ScreenSaverColorSwatch(stored);
    OnSetFocus(Swatch(CurrentButton_.Y, CurrentButton_.X));
}

XObject* ColorPad::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // The range test relies on the four arrow codes lying next to each other, from Up to Right.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return RDXWidgetClass::HandleEvent(event);
    int32_t row = CurrentButton_.Y, column = CurrentButton_.X;
    // Left and Right walk this running index and wrap through the rows: Right from row 0, column 6
    // (index 6) leads to row 1, column 0, and from index 34 back to 0. Up and Down stop at the top
    // and bottom rows.
    const int32_t at = row * kColumns + column, last = kRows * kColumns - 1;
    switch (key->Code) {
    case Core::KeyCode::Down:
        row = row < kRows - 1 ? row + 1 : row;
        break;
    case Core::KeyCode::Up:
        row = row > 0 ? row - 1 : row;
        break;
    case Core::KeyCode::Left:
        row = (at == 0 ? last : at - 1) / kColumns, column = (at == 0 ? last : at - 1) % kColumns;
        break;
    case Core::KeyCode::Right:
        row = (at == last ? 0 : at + 1) / kColumns, column = (at == last ? 0 : at + 1) % kColumns;
        break;
    }
    CurrentButton_ = XPoint{column, row};
    OnSetFocus(Swatch(row, column));
    // The key is used up here and doesn't reach the base class, so the time-out is restarted by
    // hand.
    RestartTimeOut();
    return this;
}

// The colour comes from the sender but the position from CurrentButton_, so the two must name the
// same swatch; the arrow keys and HandleFocus keep them in step.
void ColorPad::SelectSlot(XObject* sender) {
    auto* swatch = JqCast<SkinBin::ColorButton>(sender);
    if (!swatch)
        return;
    const XString value = ScreenSaverColorValue(CurrentButton_.Y, CurrentButton_.X, swatch->OnGetColor());
    JqTrace("%s%s", u"Save ScreenSaver Color ", value);
    if (PersistentData::PersistentData* store = MainApp::ThePersistentData())
        store->PutString(JqNewStringAnsi(kScreenSaverColorKey), value);
    // Sent after the value is stored, so that a receiver reading the setting finds the new colour.
    // It goes out even when there is no store.
    MainApp::TheMessageAgent()->Send(Constants::MSG_OPTION_CHANGE, nullptr);
    JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
}

} // namespace NonMenuSystem
