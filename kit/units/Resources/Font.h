// Resources::Font: a GE font loaded from a compiled font record, with its metrics and the
// text measurements and wrapping the views lay out with.
#pragma once

#include "kit/GE/GenFont.h"
#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqresource.h"

namespace Resources {

class Font : public Core::Resource {
    JQ_CLASS(Font, Core::Resource)
public:
    // record: a GenFontResource, or 0.
    Font(XObject* owner, intptr_t record);
    ~Font() override;

    // The engine font, or null.
    GenFont* GetFont() const { return font_; }

    // Of one character's glyph; (0, 0) without a font, for character 0 or without a glyph.
    XPoint GetGlyphAdvance(char16_t c);
    XPoint GetGlyphSize(char16_t c);
    XPoint GetGlyphOrigin(char16_t c);

    // Starts are clamped to the string; count 0 means the rest.
    int32_t GetTextWidth(XString s, int32_t start, int32_t count);
    XRect GetTextRectEx(XString s, int32_t start, int32_t count);
    XRect GetTextRect(XString s);
    // The multiline text record of the string as a string of its words (empty: no lines).
    XString WrapMultilineText(XString s, int32_t start, int32_t maxWidth, int32_t maxHeight);

    int32_t OnGetAscent() const { return Ascent_; }
    void OnSetAscent(int32_t value);
    int32_t OnGetDescent() const { return Descent_; }
    void OnSetDescent(int32_t value);
    int32_t OnGetExtLeading() const { return ExtLeading_; }
    void OnSetExtLeading(int32_t value);

private:
    int32_t Ascent_{};
    int32_t Descent_{};
    GenFont* font_{};
    int32_t ExtLeading_{};
};

} // namespace Resources
