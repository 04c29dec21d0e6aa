// Views::Text: one line of text in a font, colour and optional shadow, aligned in its
// bounds, shortened with "..." when it does not fit, or sizing its bounds to the text.
// Views::MultilineText wraps its string at the width of its bounds and shortens the
// visible block with "..." at the bottom and, when centred or bottom-aligned, at the top.
// Both draw a display string derived from String by WrapString.
#pragma once

#include "kit/runtime/jqstring.h"
#include "kit/units/Core/View.h"

#include <optional>

namespace Resources {
class Font;
}

namespace Views {

class Text : public Core::View {
    JQ_CLASS(Text, Core::View)
public:
    Text(XObject* owner, intptr_t arg);
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }
    // Fits Bounds to the display string around the alignment point.
    virtual void AdjustBounds();
    // Derives the display string from String.
    virtual void WrapString();

    bool OnGetEllipsis() const { return ellipsis_; }
    void OnSetEllipsis(bool value);
    bool OnGetAutoSize() const { return autoSize_; }
    void OnSetAutoSize(bool value);
    uint16_t OnGetAlignV() const { return alignV_; }
    void OnSetAlignV(uint32_t value);
    uint16_t OnGetAlignH() const { return alignH_; }
    void OnSetAlignH(uint32_t value);
    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);
    Resources::Font* OnGetFont() const { return font_; }
    void OnSetFont(Resources::Font* value);
    XString OnGetString() const { return string_; }
    void OnSetString(XString value);
    XColor OnGetColor() const { return color_; }
    void OnSetColor(XColor value);
    XColor OnGetShadowColor() const { return shadowColor_; }
    void OnSetShadowColor(XColor value);
    int32_t OnGetShadow() const { return shadow_; }
    void OnSetShadow(int32_t value);

    // What is drawn.
    XString DisplayString() const { return display_; }

protected:
    void SetDisplay(XString s) { display_ = s; }
    // AdjustBounds when AutoSize is on, a font is set and the string is not empty.
    void Refit();
    // Height of one line: Ascent + Descent + Shadow.
    int32_t LineHeight() const;

private:
    bool ellipsis_{};
    bool autoSize_{};
    uint16_t alignV_{};
    uint16_t alignH_{};
    XStringField display_{};
    XRect bounds_{};
    Resources::Font* font_{};
    XStringField string_{};
    XColor color_{};
    XColor shadowColor_{};
    int32_t shadow_{};
};

class MultilineText : public Text {
    JQ_CLASS(MultilineText, Text)
public:
    MultilineText(XObject* owner, intptr_t arg) : Text(owner, arg) {}
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void AdjustBounds() override;
    void WrapString() override;

    // Lines of the display string.
    int32_t LineCount() const;

protected:
    // The last shown line was cut and ends in "...": it justifies like a followed line.
    bool BottomEllipsis() const { return bottomEllipsis_; }
    int32_t LinePitch() const;
    int32_t BlockHeight(int32_t lines) const;

private:
    bool bottomEllipsis_{}; // the last shown line was shortened from its end
    // While AdjustBounds fits the bounds to the lines: the width they were wrapped at. While the
    // width stays, so do the lines.
    std::optional<int32_t> fittingWidth_;

    // The lines of a text in a font at a width, from the wraps kept or a new one. A list's details
    // view shows the same few texts again as the focus moves back and forth through the list.
    XString Wrapped(Resources::Font* font, XString text, int32_t width);
    struct Wrap {
        Resources::Font* font{};
        int32_t width{};
        XStringField text{}; // a copy: a string changed in place since is wrapped again
        XStringField lines{};
    };
    static constexpr int32_t kWraps = 8;
    Wrap wraps_[kWraps]{};
    int32_t nextWrap_{}; // the oldest wrap, replaced next
};

// The alignment code of justified text.
inline constexpr uint16_t kAlignJustified = 3;

} // namespace Views
