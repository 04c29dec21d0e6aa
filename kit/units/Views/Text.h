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
    // The part of the bounds (owner coordinates) that drawing the display string can touch:
    // its glyphs' boxes where the layout puts them, with the shadow. Empty when nothing is
    // drawn; all of the bounds for justified text, whose glyphs spread over the width, and for
    // a text sized to itself, which covers most of them.
    virtual XRect DrawnArea();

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
    // The box of count (> 0) characters of s from start drawn with the pen at pen, shadow
    // included, cut to the bounds (empty when no glyph has pixels).
    XRect RunArea(XString s, int32_t start, int32_t count, XPoint pen) const;

private:
    // Where the pen starts (on the baseline) to draw the display string in r.
    XPoint Pen(XRect r) const;

    // While a new string fits the bounds to itself: the bounds are not redrawn whole, since the
    // view draws nothing outside the text's own boxes.
    bool fitting_{};

    // What the drawn area depends on.
    struct Layout {
        XString display{};
        Resources::Font* font{};
        XRect bounds{};
        int32_t shadow{};
        uint16_t alignH{};
        uint16_t alignV{};
        bool autoSize{};
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    Layout CurrentLayout() const;
    // The drawn area worked out when the string last changed and the layout it belongs to: the
    // next change starts from it rather than measuring the old text again. The string and the
    // font are held, so that no other one takes their address while they are remembered.
    Layout drawnFor_{};
    XStringField drawnDisplay_{};
    XRect drawn_{};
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
    XRect DrawnArea() override;

    // Lines of the display string.
    int32_t LineCount() const;
    // A whole line record of a wrapped-text string of length characters starts at p:
    // {step, used, characters, [line feed]}.
    static bool IsRecord(XString s, int32_t length, int32_t p);

protected:
    // The left end of a line of count characters from start in r, by the horizontal alignment.
    int32_t LineX(XRect r, XString display, int32_t start, int32_t count);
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
