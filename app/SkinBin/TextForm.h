// A scrolling text page: a form around one multi-line text view sized to its whole text,
// scrolled by lines, pages and columns from the remote. The text view finds the first line
// to draw from where it last drew, so long texts scroll without walking every line above.
#pragma once

#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Views/Text.h"

namespace SkinBin {

class MultilineText : public Views::MultilineText {
    JQ_CLASS(MultilineText, Views::MultilineText)
public:
    MultilineText(XObject* owner, intptr_t arg) : Views::MultilineText(owner, arg) {}

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;

    static constexpr int32_t kTableSize = 100;

private:
    // A starting point: the block's top and a line's y when it was drawn, and that line's
    // record (its index in the display string; 0 = none).
    struct Start {
        int32_t top;
        int32_t y;
        int32_t record;
    };
    void Forget();

    int32_t lastTop_{};
    int32_t lastY_{};
    int32_t lastRecord_{};
    int32_t tops_[kTableSize]{};
    int32_t lineYs_[kTableSize]{};
    int32_t records_[kTableSize]{};
    // The display string the starting points belong to.
    XStringField drawn_{};
};

class TextForm : public Forms::ScrollForm {
    JQ_CLASS(TextForm, Forms::ScrollForm)
public:
    TextForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;

    // The form's bounds moved to the origin.
    XRect GetTextViewArea();

    uint16_t OnGetPageDownKey() const { return PageDownKey_; }
    void OnSetPageDownKey(uint32_t value) { PageDownKey_ = uint16_t(value); }
    uint16_t OnGetPageUpKey() const { return PageUpKey_; }
    void OnSetPageUpKey(uint32_t value) { PageUpKey_ = uint16_t(value); }
    uint16_t OnGetAlignH() const { return AlignH_; }
    void OnSetAlignH(uint32_t value);
    Resources::Font* OnGetFont() const { return Font_; }
    void OnSetFont(Resources::Font* value);
    XString OnGetString() const { return String_; }
    void OnSetString(XString value);
    XColor OnGetColor() const { return Color_; }
    void OnSetColor(XColor value);
    int32_t OnGetShadow() const { return Shadow_; }
    // Clamped to 0 .. 3.
    void OnSetShadow(int32_t value);
    XColor OnGetShadowColor() const { return ShadowColor_; }
    void OnSetShadowColor(XColor value);
    XSlot OnGetOnResetTimeout() const { return OnResetTimeout_; }
    void OnSetOnResetTimeout(XSlot value) { OnResetTimeout_ = value; }

    MultilineText* TextView() { return &text_; }

private:
    // Scrolls and tells whether the position moved.
    bool Moved(void (ScrollForm::*scroll)(int32_t, int32_t), int32_t dx, int32_t dy);

    uint16_t PageDownKey_{};
    uint16_t PageUpKey_{};
    uint16_t AlignH_{};
    MultilineText text_{this, 0};
    Resources::Font* Font_{};
    XStringField String_{};
    XColor Color_{};
    int32_t Shadow_{};
    XColor ShadowColor_{};
    XSlot OnResetTimeout_{};
};

} // namespace SkinBin
