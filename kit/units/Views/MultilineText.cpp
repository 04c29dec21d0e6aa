#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

JQ_CLASS_TABLE(Views::MultilineText, "Views::MultilineText")

namespace Views {

namespace {

constexpr char16_t kLineFeed = 10;

// One record of the wrapped-text string: {length, used, characters, [line feed]}.
struct WrappedLine {
    int32_t start{}; // index of the first character in the string
    uint16_t used{};
    std::u16string text;
    bool lineFeed{};
};

std::vector<WrappedLine> ParseLines(XString s) {
    std::vector<WrappedLine> lines;
    const int32_t n = JqGetStringLength(s);
    if (n < 1)
        return lines;
    const int32_t count = s[0];
    int32_t i = 1;
    while (int32_t(lines.size()) < count && MultilineText::IsRecord(s, n, i)) {
        WrappedLine line;
        line.start = i + 2;
        line.used = s[i + 1];
        line.text.assign(s + i + 2, s + i + s[i]);
        if (!line.text.empty() && line.text.back() == kLineFeed) {
            line.text.pop_back();
            line.lineFeed = true;
        }
        i += s[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

XString BuildLines(const std::vector<WrappedLine>& lines) {
    if (lines.empty())
        return nullptr;
    std::u16string out(1, char16_t(lines.size()));
    for (const WrappedLine& l : lines) {
        out += char16_t(2 + l.text.size() + (l.lineFeed ? 1 : 0));
        out += char16_t(l.used);
        out += l.text;
        if (l.lineFeed)
            out += kLineFeed;
    }
    return JqNewStringN(out.data(), out.size());
}

XString Dots() {
    return JqNewStringAnsi("...");
}

} // namespace

void MultilineText::Mark() {
    for (const Wrap& w : wraps_)
        JqMarkObject(w.font);
    Text::Mark();
}

XString MultilineText::Wrapped(Resources::Font* font, XString text, int32_t width) {
    for (const Wrap& w : wraps_)
        if (w.font == font && w.width == width && w.text && JqCompString(w.text, text) == 0)
            return w.lines;
    Wrap& w = wraps_[nextWrap_];
    nextWrap_ = (nextWrap_ + 1) % kWraps;
    w.font = font;
    w.width = width;
    w.text = JqNewStringN(text, JqGetStringLength(text));
    w.lines = font->WrapMultilineText(text, 0, width, 65535);
    return w.lines;
}

int32_t MultilineText::LinePitch() const {
    Resources::Font* f = OnGetFont();
    return f ? f->OnGetAscent() + f->OnGetDescent() + f->OnGetExtLeading() : 0;
}

int32_t MultilineText::BlockHeight(int32_t lines) const {
    Resources::Font* f = OnGetFont();
    return lines * LinePitch() + OnGetShadow() - (f ? f->OnGetExtLeading() : 0);
}

int32_t MultilineText::LineCount() const {
    XString d = DisplayString();
    return JqGetStringLength(d) > 0 ? d[0] : 0;
}

void MultilineText::WrapString() {
    // Lines cut to the height (ellipsis on a text not sized to them) are worked out again.
    if (fittingWidth_ == JqGetRectW(OnGetBounds()) && (!OnGetEllipsis() || OnGetAutoSize()))
        return;
    SetDisplay(nullptr);
    bottomEllipsis_ = false;
    Resources::Font* font = OnGetFont();
    XString text = OnGetString();
    if (JqGetStringLength(text) == 0 || !font)
        return;
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    XString wrapped = Wrapped(font, text, w);
    SetDisplay(wrapped);
    if (!OnGetEllipsis() || OnGetAutoSize() || JqGetStringLength(wrapped) == 0)
        return;

    std::vector<WrappedLine> lines = ParseLines(wrapped);
    const int32_t pitch = LinePitch(), s = OnGetShadow();
    const int32_t n = int32_t(lines.size());
    const int32_t block = BlockHeight(n);
    int32_t top = 0;
    if (OnGetAlignV() == 1)
        top = (h - block) / 2;
    else if (OnGetAlignV() == 2)
        top = h - block;
    int32_t skipped = 0; // no line may start above the view
    if (top < 0 && pitch > 0)
        skipped = std::max(1, (-top + pitch - 1) / pitch);
    if (h < pitch + s || skipped >= n || pitch <= 0) {
        SetDisplay(nullptr);
        return;
    }
    const int32_t shown = std::min(std::max(1, (h - s) / pitch), n - skipped);
    const int32_t dots = font->GetTextWidth(Dots(), 0, 0);
    auto fits = [&](const std::u16string& t) {
        XString ts = JqNewStringN(t.data(), t.size());
        return font->GetTextWidth(ts, 0, 0) + dots + s <= w;
    };
    std::vector<WrappedLine> visible(lines.begin() + skipped, lines.begin() + skipped + shown);
    if (skipped + shown < n) {
        WrappedLine& last = visible.back();
        while (!last.text.empty() && !fits(last.text))
            last.text.pop_back();
        last.text += u"...";
        bottomEllipsis_ = true;
    }
    if (skipped > 0) {
        WrappedLine& first = visible.front();
        while (!first.text.empty() && !fits(first.text))
            first.text.erase(0, 1);
        first.text.insert(0, u"...");
    }
    SetDisplay(BuildLines(visible));
}

void MultilineText::AdjustBounds() {
    if (!OnGetFont() || JqGetStringLength(DisplayString()) < 2)
        return;
    const XRect b = OnGetBounds();
    const int32_t block = BlockHeight(LineCount());
    const XPoint at = AlignCell(b, XPoint{0, block}, 0, OnGetAlignV());
    const std::optional<int32_t> outer = std::exchange(fittingWidth_, JqGetRectW(b));
    OnSetBounds(JqNewRect(b.X1, at.Y, b.X2, at.Y + block));
    fittingWidth_ = outer;
}

void MultilineText::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    Resources::Font* font = OnGetFont();
    XString display = DisplayString();
    if (!font || JqGetStringLength(display) < 2)
        return;
    const std::vector<WrappedLine> lines = ParseLines(display);
    const int32_t n = int32_t(lines.size());
    const XRect r = JqMoveRectPos(OnGetBounds(), offset);
    clip = JqIntersectRect(clip, r);
    const int32_t pitch = LinePitch(), s = OnGetShadow();
    const uint16_t alignH = OnGetAlignH();
    int32_t y = AlignCell(r, XPoint{0, BlockHeight(n)}, 0, OnGetAlignV()).Y;
    int32_t i = 0;
    for (; i < n && y + pitch + s <= clip.Y1; ++i)
        y += pitch;
    for (; i < n && y < clip.Y2; ++i, y += pitch) {
        const WrappedLine& line = lines[i];
        const int32_t count = int32_t(line.text.size());
        if (count == 0)
            continue;
        const bool followed = i + 1 < n || bottomEllipsis_;
        const int32_t justify =
            alignH == kAlignJustified && !line.lineFeed && followed ? JqGetRectW(r) - s : 0;
        canvas->DrawTextEx(clip, XPoint{LineX(r, display, line.start, count), y + font->OnGetAscent()},
                           justify, OnGetColor(), OnGetShadowColor(), s, font, display, line.start, count,
                           OnGetMode());
    }
}

int32_t MultilineText::LineX(XRect r, XString display, int32_t start, int32_t count) {
    const uint16_t alignH = OnGetAlignH();
    if (alignH != 1 && alignH != 2)
        return r.X1;
    const int32_t w = OnGetFont()->GetTextWidth(display, start, count) + OnGetShadow();
    return AlignCell(r, XPoint{w, 0}, alignH, 0).X;
}

bool MultilineText::IsRecord(XString s, int32_t length, int32_t p) {
    return p >= 1 && p + 1 < length && s[p] >= 2 && p + s[p] <= length;
}

XRect MultilineText::DrawnArea() {
    Resources::Font* font = OnGetFont();
    const XString display = DisplayString();
    const int32_t length = JqGetStringLength(display);
    if (!font || length < 2)
        return XRect{};
    const XRect r = OnGetBounds();
    if (OnGetAlignH() == kAlignJustified)
        return r;
    // Every line, also those the bounds cut off: the boxes are cut to the bounds.
    const int32_t lines = display[0], pitch = LinePitch();
    int32_t y = AlignCell(r, XPoint{0, BlockHeight(lines)}, 0, OnGetAlignV()).Y + font->OnGetAscent();
    XRect area{};
    for (int32_t i = 0, p = 1; i < lines && IsRecord(display, length, p); ++i, p += display[p], y += pitch) {
        const int32_t start = p + 2;
        int32_t count = display[p] - 2;
        if (count > 0 && display[start + count - 1] == kLineFeed)
            --count;
        if (count > 0)
            area =
                JqUnionRect(area, RunArea(display, start, count, XPoint{LineX(r, display, start, count), y}));
    }
    return area;
}

} // namespace Views
