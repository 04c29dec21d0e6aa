#include "kit/units/Views/Text.h"

#include <algorithm>

#include "kit/GE/GenText.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Shapes.h"

JQ_CLASS_TABLE(Views::Text, "Views::Text")

namespace Views {

namespace {
XString Dots() {
    return JqNewStringAnsi("...");
}

// The box of count (> 0) characters' glyphs from start, relative to the pen. A run drawn before
// keeps it with its mask; only a new one is measured glyph by glyph.
XRect InkBox(Resources::Font* font, XString s, int32_t start, int32_t count) {
    if (GenFont* f = font->GetFont()) {
        const GenTextMask* kept = GenFindTextMask({f->Key, s + start, count, -1});
        if (kept && kept->Coverage)
            return JqNewRect(kept->X, kept->Y, kept->X + kept->Width, kept->Y + kept->Height);
    }
    return font->GetTextRectEx(s, start, count);
}
} // namespace

Text::Text(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    color_ = kOpaqueWhite;
    shadowColor_ = XColor{0, 0, 0, 64};
}

void Text::Mark() {
    JqMarkObject(font_);
    JqMarkObject(drawnFor_.font);
    View::Mark();
}

int32_t Text::LineHeight() const {
    return font_ ? font_->OnGetAscent() + font_->OnGetDescent() + shadow_ : 0;
}

void Text::Refit() {
    if (autoSize_ && font_ && JqGetStringLength(string_) > 0)
        AdjustBounds();
}

void Text::WrapString() {
    display_ = string_.Get();
    if (JqGetStringLength(string_) == 0 || !font_ || !ellipsis_ || autoSize_)
        return;
    const int32_t n = JqGetStringLength(string_);
    const int32_t w = font_->GetTextWidth(string_, 0, 0) + shadow_;
    const int32_t room = JqGetRectW(bounds_);
    if (w <= room)
        return;
    const int32_t e = font_->GetTextWidth(Dots(), 0, 0);
    int32_t need = alignH_ == 1 ? w + 2 * e : w + e;
    int32_t first = 0, end = n; // the kept characters [first, end)
    auto advance = [&](int32_t i) { return font_->GetGlyphAdvance(JqGetStringChar(string_, i)).X; };
    while (need > room && first < end) {
        if (alignH_ == 1) {
            need -= advance(first++);
            if (first < end)
                need -= advance(--end);
        } else if (alignH_ == 2) {
            need -= advance(first++);
        } else {
            need -= advance(--end);
        }
    }
    XString kept = JqStringMiddle(string_, first, end - first);
    if (first > 0)
        kept = JqConcatString(Dots(), kept);
    if (end < n)
        kept = JqConcatString(kept, Dots());
    display_ = kept;
}

void Text::AdjustBounds() {
    if (!font_ || JqGetStringLength(display_) == 0)
        return;
    const int32_t h = LineHeight();
    const int32_t w =
        alignH_ == kAlignJustified ? JqGetRectW(bounds_) : font_->GetTextWidth(display_, 0, 0) + shadow_;
    const XPoint at = AlignCell(bounds_, XPoint{w, h}, alignH_, alignV_);
    OnSetBounds(JqNewRect(at.X, at.Y, at.X + w, at.Y + h));
}

XPoint Text::Pen(XRect r) const {
    // Only a centred or right-aligned text is placed by its width (a look-up of its glyphs).
    const int32_t tw = alignH_ == 1 || alignH_ == 2 ? font_->GetTextWidth(display_, 0, 0) : 0;
    const XPoint at = AlignCell(r, XPoint{tw + shadow_, LineHeight()}, alignH_, alignV_);
    return XPoint{at.X, at.Y + font_->OnGetAscent()};
}

void Text::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    const XString display = display_;
    if (!font_ || !display || !display[0]) // empty: nothing to draw (no need to count it)
        return;
    const XRect r = JqMoveRectPos(bounds_, offset);
    clip = JqIntersectRect(clip, r);
    const int32_t justify = alignH_ == kAlignJustified ? JqGetRectW(r) - shadow_ : 0;
    canvas->DrawTextEx(clip, Pen(r), justify, color_, shadowColor_, shadow_, font_, display, 0, 0,
                       OnGetMode());
}

XRect Text::RunArea(XString s, int32_t start, int32_t count, XPoint pen) const {
    const XRect ink = InkBox(font_, s, start, count);
    if (JqIsRectEmpty(ink))
        return XRect{};
    // Every shadow copy lies 0 to Shadow pixels right of and below the text.
    const XRect box = JqIntersectRect(
        JqNewRect(pen.X + ink.X1, pen.Y + ink.Y1, pen.X + ink.X2 + shadow_, pen.Y + ink.Y2 + shadow_),
        bounds_);
    return JqIsRectEmpty(box) ? XRect{} : box;
}

XRect Text::DrawnArea() {
    const int32_t n = JqGetStringLength(display_);
    if (!font_ || n == 0)
        return XRect{};
    if (alignH_ == kAlignJustified || autoSize_)
        return bounds_;
    return RunArea(display_, 0, n, Pen(bounds_));
}

void Text::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void Text::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    if (JqGetRectSize(old) != JqGetRectSize(value))
        WrapString();
    if (!fitting_)
        InvalidateRect(JqUnionRect(old, value), true);
    else if (OwnerGroup())
        OwnerGroup()->Rearrange(this);
}

Text::Layout Text::CurrentLayout() const {
    return Layout{display_, font_, bounds_, shadow_, alignH_, alignV_, autoSize_};
}

// The pixels that change are those the old text drew and those the new one draws: the rest of
// the bounds shows what lies behind before and after.
void Text::OnSetString(XString value) {
    if (JqCompString(value, string_) == 0)
        return;
    const bool shown = OnGetVisible() && OwnerGroup();
    XRect before{};
    if (shown)
        before = CurrentLayout() == drawnFor_ ? drawn_ : DrawnArea();
    string_ = value;
    WrapString();
    fitting_ = true;
    Refit();
    fitting_ = false;
    if (!shown)
        return;
    drawn_ = DrawnArea();
    drawnFor_ = CurrentLayout();
    drawnDisplay_ = display_.Get();
    const XRect changed = JqUnionRect(before, drawn_);
    if (!JqIsRectEmpty(changed))
        InvalidateRect(changed, false);
}

void Text::OnSetFont(Resources::Font* value) {
    if (value == font_)
        return;
    font_ = value;
    WrapString();
    Refit();
    InvalidateView();
}

void Text::OnSetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    WrapString();
    if (value)
        Refit();
    InvalidateView();
}

void Text::OnSetShadow(int32_t value) {
    value = std::clamp(value, 0, 3);
    if (value == shadow_)
        return;
    shadow_ = value;
    WrapString();
    Refit();
    InvalidateView();
}

void Text::OnSetEllipsis(bool value) {
    if (value == ellipsis_)
        return;
    ellipsis_ = value;
    WrapString();
    InvalidateView();
}

void Text::OnSetAlignH(uint32_t value) {
    if (uint16_t(value) == alignH_)
        return;
    alignH_ = uint16_t(value);
    if (ellipsis_ && !autoSize_)
        WrapString();
    InvalidateView();
}

void Text::OnSetAlignV(uint32_t value) {
    if (uint16_t(value) == alignV_)
        return;
    alignV_ = uint16_t(value);
    if (ellipsis_ && !autoSize_)
        WrapString();
    InvalidateView();
}

void Text::OnSetColor(XColor value) {
    if (!JqCompColor(value, color_))
        return;
    color_ = value;
    InvalidateView();
}

void Text::OnSetShadowColor(XColor value) {
    if (!JqCompColor(value, shadowColor_))
        return;
    shadowColor_ = value;
    InvalidateView();
}

} // namespace Views
