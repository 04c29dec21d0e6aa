// The 3D dialogs of the overlays: the mode choice (for the 3D key and for a detected 3D signal),
// the 3D and 2D format choices, the important-information text, the safety start message and
// the small banner of the resulting picture mode. They write the viewer's choices into the
// binding's 3D state and hand back to the start wizard, which decides what follows.
#pragma once

#include "app/Controls/Button.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/TextForm.h"

namespace ThreeD {

// The buttons of the format dialogs: light text in the medium font, at the bottom.
class IconButton : public ::Button::IconButton {
    JQ_CLASS(IconButton, ::Button::IconButton)
public:
    IconButton(XObject* owner, intptr_t arg);
};

// The base of the mode and format choices: a bordered panel with a message, a row of buttons
// that Left and Right walk round, and OnExit for the exit keys.
class SelectMode : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(SelectMode, NonMenuSystem::BorderWidgetClass)
public:
    SelectMode(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    XSlot OnGetOnExit() const { return OnExit_; }
    void OnSetOnExit(XSlot value) { OnExit_ = value; }

    Views::MultilineText* MessageView() { return &message_; }
    int32_t ButtonCount() const { return count_; }
    ::Button::IconButton* ButtonAt(int32_t i) const { return i >= 0 && i < count_ ? buttons_[i] : nullptr; }

protected:
    // A button of the row, left to right: placed, its icons set, OK and focus wired.
    void AddButton(::Button::IconButton* button, XRect bounds, const XResourceVariant& icon,
                   const XResourceVariant& focusedIcon, XSlot onActivate, XSlot onFocus = {});
    // Focuses the row's button and restarts the time-out.
    void FocusButton(int32_t index);

private:
    void MoveFocus(int32_t step);

    Views::MultilineText message_{this, 0};
    XSlot OnExit_{};
    ::Button::IconButton* buttons_[3]{};
    int32_t count_ = 0;
};

// The 3D key's question: 2D converted to 3D, or 3D.
class SelectMode_Button : public SelectMode {
    JQ_CLASS(SelectMode_Button, SelectMode)
public:
    SelectMode_Button(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void SelectModeSlot(XObject* sender);

    ::Button::IconButton* ThreeDButton() { return &threeD_; }
    ::Button::IconButton* TwoDTo3DButton() { return &twoDTo3D_; }

private:
    ::Button::IconButton twoDTo3D_{this, 0};
    ::Button::IconButton threeD_{this, 0};
};

// A detected 3D signal's question: 3D or 2D. It never times out; the exit keys choose 2D.
class SelectMode_Flag : public SelectMode {
    JQ_CLASS(SelectMode_Flag, SelectMode)
public:
    SelectMode_Flag(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void SelectModeSlot(XObject* sender);

    ::Button::IconButton* ThreeDButton() { return &threeD_; }
    ::Button::IconButton* TwoDButton() { return &twoD_; }

private:
    ::Button::IconButton threeD_{this, 0};
    ::Button::IconButton twoD_{this, 0};
};

// The 3D format: the picture follows the focused button (one pass later).
class SelectFormat : public SelectMode {
    JQ_CLASS(SelectFormat, SelectMode)
public:
    SelectFormat(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void SelectFormatSlot(XObject* sender);
    void ExitSlot(XObject* sender);

    ::Button::IconButton* SideBySide() { return &sideBySide_; }
    ::Button::IconButton* TopAndBottom() { return &topAndBottom_; }

private:
    IconButton sideBySide_{this, 0};
    IconButton topAndBottom_{this, 0};
};

// The 2D picture of a 3D signal: native, or one half of side by side or top and bottom. The
// half the input does not carry can take the focus but changes nothing.
class Select2DFormat : public SelectMode {
    JQ_CLASS(Select2DFormat, SelectMode)
public:
    Select2DFormat(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void SelectFormatSlot(XObject* sender);

    bool IsDisabled(int32_t index) const { return index >= 0 && index < 3 && disabled_[index]; }

private:
    IconButton native_{this, 0};
    IconButton sideBySide_{this, 0};
    IconButton topAndBottom_{this, 0};
    bool disabled_[3]{};
};

// The health and safety notes: a scrolling text and "Display this message every time?".
class ImportantInfoDialog : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(ImportantInfoDialog, NonMenuSystem::BorderWidgetClass)
public:
    ImportantInfoDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateHelp();

    SkinBin::TextForm* TextView() { return &text_; }
    SkinBin::OptionButton* OptionView() { return &option_; }

private:
    // Opened from the 3D settings page rather than by the wizard.
    bool FromPage() const;

    Views::Rectangle back_{this, 0};
    SkinBin::TextForm text_{this, 0};
    SkinBin::ScrollBar bar_{this, 0};
    SkinBin::OptionButton option_{this, 0};
    Views::Text label_{this, 0};
};

// The safety message before 3D viewing; its time-out continues as OK does.
class StartMessage : public NonMenuSystem::WidgetClass {
    JQ_CLASS(StartMessage, NonMenuSystem::WidgetClass)
public:
    StartMessage(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

private:
    Views::Image image_{this, 0};
    Views::MultilineText text_{this, 0};
};

// The banner of the picture mode now shown: 3D, 2D converted to 3D, or 2D.
class DisplayMode : public NonMenuSystem::WidgetClass {
    JQ_CLASS(DisplayMode, NonMenuSystem::WidgetClass)
public:
    DisplayMode(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    Views::Image* ImageView() { return &image_; }

private:
    Views::Image image_{this, 0};
};

} // namespace ThreeD
