// The screen saver: a plain colour over the whole screen with the logo fading out, jumping and
// fading in until a key is pressed; and the colour pad that picks that colour from 35 swatches
// and stores it under "ScreenSaverColor" as row, column and three 3-digit components.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Effects/Effect.h"

namespace NonMenuSystem {

inline constexpr const char* kScreenSaverColorKey = "ScreenSaverColor";

// The stored form: row digit, column digit, red, green and blue as three digits each.
XString ScreenSaverColorValue(int32_t row, int32_t column, XColor color);
// The colour of a stored value: false (color untouched) unless it has the 11 characters, the
// nine component characters are digits and every component is below 256.
bool ParseScreenSaverColor(XString value, XColor* color);
// The swatch a stored value names: row 0 to 4 and column 0 to 6 from its first two digits,
// either one 0 when out of range.
XPoint ScreenSaverColorSwatch(XString value);

// The wandering logo of the screen saver and of the music player. The two fades of its opacity
// (32 frames, 50 ms apart; the fade-out runs first) end in done.
void SetUpLogoFades(Views::Image& logo, Effects::Int32Effect& fadeIn, Effects::Int32Effect& fadeOut,
                    XSlot done, XSlot held);
// The end of either fade starts the other; after a fade-out the logo jumps to a random place
// wholly inside area (a logo as large as the area stays at its edge).
void StepWanderingLogo(Views::Image& logo, Effects::Int32Effect& fadeIn, Effects::Int32Effect& fadeOut,
                       bool& fadingOut, XPoint area);
// The wandering logo's first place.
inline constexpr XPoint kLogoHome{110, 100};
// Where the logo was when a picture held its fades.
struct HeldLogo {
    XRect bounds{};
    int32_t opacity{};
};
// A picture shows the held logo whole at its first place, whichever fade and jump it had
// reached; once the fade runs again the logo is back where it was. fade is the held effect.
void HoldWanderingLogo(Views::Image& logo, XObject* fade, HeldLogo& away);

class ScreenSaverWindow : public WidgetClass {
    JQ_CLASS(ScreenSaverWindow, WidgetClass)
public:
    ScreenSaverWindow(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    XObject* HandleEvent(Core::Event* event) override;
    void MoveSlot0(XObject* sender);
    void MoveSlot(XObject*) {}
    void HoldSlot(XObject* fade) { HoldWanderingLogo(logo_, fade, held_); }

    // A key returns to the previous screen (a test from the menus) instead of leaving the saver.
    bool ReturnOnKey{true};

    Views::Image* Logo() { return &logo_; }
    Effects::Int32Effect* FadeIn() { return &fadeIn_; }
    Effects::Int32Effect* FadeOut() { return &fadeOut_; }
    bool FadingOut() const { return fadeOutNow_; }

private:
    bool fadeOutNow_{true};
    bool imageMode_{true};
    bool animating_{};
    Core::Timer moveTimer_{this, 0};
    Views::Image logo_{this, 0};
    int32_t fadeStep_{};
    Effects::Int32Effect fadeIn_{this, 0};
    Effects::Int32Effect fadeOut_{this, 0};
    Views::Text prompt_{this, 0};
    HeldLogo held_{};
};

class ColorPad : public RDXWidgetClass {
    JQ_CLASS(ColorPad, RDXWidgetClass)
public:
    static constexpr int32_t kRows = 5, kColumns = 7;
    static const XColor kPalette[kRows][kColumns];

    ColorPad(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void SelectSlot(XObject* sender);

    XPoint OnGetCurrentButton() const { return CurrentButton_; }
    void OnSetCurrentButton(XPoint value) { CurrentButton_ = value; }
    // (x = column, y = row)
    SkinBin::ColorButton* Swatch(int32_t row, int32_t column) { return buttons_[row * kColumns + column]; }

private:
    SkinBin::ColorButton* buttons_[kRows * kColumns]{};
    XPoint CurrentButton_{};
};

} // namespace NonMenuSystem
