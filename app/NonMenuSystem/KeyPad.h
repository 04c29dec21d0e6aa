// The on-screen key pad: an edit line with a caret, four pages of keys (upper case, lower case,
// digits, symbols) walked with the arrows and typed with OK, digits straight from the remote,
// and the accented variants of the letter just typed. What was typed goes to the screen that
// opened the key pad and to no other: it may be a Wi-Fi key or a WPS PIN.
#pragma once

#include "app/Controls/ButtonSpinner.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"

namespace NonMenuSystem {

class KeyPad;

namespace KeyPages {
inline constexpr uint8_t Upper = 1, Lower = 2, Digits = 4, Symbols = 8, Latin = 16;
} // namespace KeyPages

// One key of the grid.
class KeyPadButton : public SkinBin::Button {
    JQ_CLASS(KeyPadButton, SkinBin::Button)
public:
    KeyPadButton(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;

    int32_t Index = 0;
};

// A page indicator: its icon fills it, its caption and frames stay hidden.
class KeyPadModeButton : public ::Button::IconButton {
    JQ_CLASS(KeyPadModeButton, ::Button::IconButton)
public:
    KeyPadModeButton(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
};

class KeyPadEditButton : public ::Button::TextEdit {
    JQ_CLASS(KeyPadEditButton, ::Button::TextEdit)
public:
    KeyPadEditButton(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void CursorSlot(XObject* sender);

    int32_t OnGetCursorPos() const { return CursorPos_; }
    // Clamped to the text; leaves the Latin page when it is shown.
    void OnSetCursorPos(int32_t value);
    bool OnGetIsLatinMode() const { return IsLatinMode_; }
    void OnSetIsLatinMode(bool value);
    BUTTON_STORED(XSlot, OnRefreshArrows)
    BUTTON_STORED(XSlot, OnExitLatinMode)
    bool HiddenLeft() const { return HiddenLeft_; }
    bool HiddenRight() const { return HiddenRight_; }

    // The text with sub put in at the caret, or the character before the caret replaced.
    void InsertAtCursor(XString sub);
    void ReplaceBeforeCursor(XString sub);

    Views::Text* Line() { return &line_; }
    Views::Rectangle* Caret() { return &caret_; }
    Views::Text* Preview() { return &preview_; }
    Core::Timer* BlinkTimer() { return &blink_; }

private:
    void PlacePreview();

    bool IsLatinMode_{};
    bool HiddenRight_{};
    bool HiddenLeft_{};
    int32_t LeftMargin_{6};
    int32_t RightMargin_{6};
    int32_t CursorPos_{};
    Views::Rectangle field_{this, 0};
    Views::Text line_{this, 0};
    Views::Rectangle caret_{this, 0};
    Core::Timer blink_{this, 0};
    Views::Rectangle previewBg_{this, 0};
    Views::Text preview_{this, 0};
    XSlot OnRefreshArrows_{};
    XSlot OnExitLatinMode_{};
};

class KeyboardForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(KeyboardForm, Primitives::KeyRoutingForm)
public:
    KeyboardForm(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;

    uint8_t OnGetKeyboardMode() const { return KeyboardMode_; }
    // Loads the page of the mode (plus Latin: the variants of the last typed letter).
    void OnSetKeyboardMode(uint8_t value);
    XString GetItemLabel(int32_t key) const;
    void LoadKeyboard();
    void RemoveAllButtons();
    // Leaves the Latin page, or enters it for a letter with variants; whether it switched.
    bool SwitchLatinMode();
    void SelectWrap(int32_t key);
    void DoActivate(XObject* sender);
    BUTTON_STORED(XSlot, FocusMove)

    bool Typed() const { return typed_; }
    void ClearTyped() { typed_ = false; }
    int32_t KeyCount() const { return count_; }
    int32_t LastTyped() const { return lastTyped_; }
    // The key of index i on the shown page, or null.
    KeyPadButton* Key(int32_t i) const;

private:
    uint8_t KeyboardMode_{KeyPages::Upper};
    bool typed_{};
    int32_t count_{};
    int32_t lastTyped_{};
    XSlot FocusMove_{};
};

class KeyPad : public BorderWidgetClass {
    JQ_CLASS(KeyPad, BorderWidgetClass)
public:
    static constexpr int32_t kPages = 4;

    KeyPad(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;

    void UpdateHelp(bool latin);
    void SwitchKeyboardMode();
    void ExitLatinMode(XObject* sender);
    void RefreshArrows(XObject* sender);
    // Tells the opener: with the text on Done, without it on Exit.
    void NotifyLabelChanged(bool withText);

    int32_t OnGetMaxLabelLength() const { return MaxLabelLength_; }
    void OnSetMaxLabelLength(int32_t value);
    XString OnGetLabelString() const { return edit_.OnGetTextString(); }
    void OnSetLabelString(XString value);
    int32_t OnGetCursorPos() const { return edit_.OnGetCursorPos(); }
    void OnSetCursorPos(int32_t value);
    uint8_t OnGetKeyboardMode() const { return KeyboardMode_; }
    void OnSetKeyboardMode(uint8_t value) { KeyboardMode_ = value; }
    bool OnGetIsLatinMode() const { return IsLatinMode_; }
    void OnSetIsLatinMode(bool value);
    bool LatinEnabled() const { return LatinEnabled_; }

    KeyboardForm* Keyboard() { return &keyboard_; }
    KeyPadEditButton* Edit() { return &edit_; }
    KeyPadModeButton* ModeButton(int32_t i) { return &modes_[i]; }
    Views::Image* LeftArrow() { return &leftArrow_; }
    Views::Image* RightArrow() { return &rightArrow_; }

private:
    void ShowPageIcons();

    bool LatinEnabled_{true};
    bool IsLatinMode_{};
    uint8_t KeyboardMode_{KeyPages::Upper};
    KeyPadModeButton modes_[kPages]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    KeyPadEditButton edit_{this, 0};
    int32_t MaxLabelLength_{100};
    XStringField OriginalLabel_{};
    KeyboardForm keyboard_{this, 0};
    Views::Image leftArrow_{this, 0};
    Views::Image rightArrow_{this, 0};
    int32_t CursorPos_{};
};

// The Latin variants of a letter index (0 'a' .. 25 'z'): the number of keys of its Latin page
// (the plain letter first; 0 for a letter without variants) and the text of key i.
int32_t LatinVariantCount(int32_t letter);
XString LatinVariant(int32_t letter, int32_t key, bool upper);

} // namespace NonMenuSystem
