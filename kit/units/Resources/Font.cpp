/*
 * Loads an engine font from a record, copies its metrics into fields once, and passes text
 * measurement and wrapping on to the engine. The glyph queries share one pattern: load the glyph,
 * copy two numbers out, free it. The font belongs to this object from constructor to destructor,
 * and when loading fails the object stays usable with zero metrics.
 */
#include "kit/units/Resources/Font.h"

#include "kit/runtime/jqstring.h"

JQ_CLASS_TABLE(Resources::Font, "Resources::Font")

namespace Resources {

namespace {

// A null string is the empty text.
const char16_t* Text(XString s) { return s ? s : u""; }

} // namespace

Font::Font(XObject* owner, intptr_t record) : Core::Resource(owner, record) {
    const auto* r = reinterpret_cast<const GenFontResource*>(record);
    if (!r)
        return;
    font_ = GenLoadFont(r);
    if (!font_)
        return;
    Ascent_ = font_->Ascent;
    Descent_ = font_->Descent;
    ExtLeading_ = font_->Leading;
}

Font::~Font() {
    if (font_)
        GenFreeFont(font_);
    font_ = nullptr;
}

XPoint Font::GetGlyphAdvance(char16_t c) {
    // The character test comes before the load, so character 0 never reaches the engine.
    GenGlyph* g = font_ && c ? GenLoadGlyph(font_, c) : nullptr;
    if (!g)
        return {};
    // Copied out first, because the glyph is gone after GenFreeGlyph.
    const XPoint p{g->AdvanceX, g->AdvanceY};
    GenFreeGlyph(g);
    return p;
}

XPoint Font::GetGlyphSize(char16_t c) {
    GenGlyph* g = font_ && c ? GenLoadGlyph(font_, c) : nullptr;
    if (!g)
        return {};
    const XPoint p{g->Width, g->Height};
    GenFreeGlyph(g);
    return p;
}

XPoint Font::GetGlyphOrigin(char16_t c) {
    GenGlyph* g = font_ && c ? GenLoadGlyph(font_, c) : nullptr;
    if (!g)
        return {};
    const XPoint p{g->OriginX, g->OriginY};
    GenFreeGlyph(g);
    return p;
}

int32_t Font::GetTextWidth(XString s, int32_t start, int32_t count) {
    if (!font_)
        return 0;
    return GenGetTextWidth(font_, Text(s), start, count);
}

XRect Font::GetTextRectEx(XString s, int32_t start, int32_t count) {
    // Starts inverted, left beyond right; without a font the caller gets exactly this rectangle
    // back.
    GenRect r{65535, 65535, -65535, -65535};
    if (font_)
        GenGetTextSize(font_, Text(s), start, count, &r);
    return {r.X1, r.Y1, r.X2, r.Y2};
}

XRect Font::GetTextRect(XString s) { return GetTextRectEx(s, 0, 0); }

XString Font::WrapMultilineText(XString s, int32_t start, int32_t maxWidth, int32_t maxHeight) {
    if (!font_)
        return nullptr;
    uint16_t* record = GenCreateMultilineText(font_, Text(s), start, maxWidth, maxHeight);
    if (!record)
        return nullptr;
    // The words up to the closing 0 word become the string's characters.
    size_t words = 1;
    // Word 0 holds the line count, and each line opens with a length that counts itself. For {2,
    // 3,a,b, 2,c, 0} words goes 1, 4, 6, so six words are taken and the closing 0 at index 6 is
    // left out.
    for (uint16_t line = 0; line < record[0]; ++line)
        words += record[words];
    XString result = record[0] ? JqNewStringN(reinterpret_cast<const char16_t*>(record), words) : nullptr;
    GenFreeMultilineText(record);
    return result;
}

void Font::OnSetAscent(int32_t) { JqPanicAnsi("The property 'Ascent' is READ ONLY."); }
void Font::OnSetDescent(int32_t) { JqPanicAnsi("The property 'Descent' is READ ONLY."); }
void Font::OnSetExtLeading(int32_t) { JqPanicAnsi("The property 'ExtLeading' is READ ONLY."); }

} // namespace Resources
