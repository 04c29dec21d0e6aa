// Small helpers the dialogs share: resources by constant, the help-bar text of several string
// ids, a text view set up in one call, the width a text needs, and the key-down test.
#pragma once

#include <initializer_list>

#include "app/Resources/Fonts.h"
#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Text.h"

namespace NonMenuSystem::Parts {

template <class T> T* Res(const XResourceVariant& v) {
    return JqLoadResource<T>(&v);
}

// The texts joined by "," as the help bar takes them.
inline XString HelpTexts(std::initializer_list<const XStringVariant*> ids) {
    XString s = nullptr;
    bool first = true;
    for (const XStringVariant* id : ids) {
        if (!first)
            s = JqConcatString(s, JqNewString(u","));
        s = JqConcatString(s, JqGetVariantOfString(id));
        first = false;
    }
    return s;
}

inline void SetText(Views::Text* t, XRect bounds, XString text, XColor color,
                    const XResourceVariant& font = Fonts::MediumFont) {
    t->OnSetBounds(bounds);
    t->OnSetFont(Res<Resources::Font>(font));
    t->OnSetColor(color);
    t->OnSetString(text);
}

// The width the text's string needs in its font, with a few pixels to spare (a text exactly as
// wide as its box would be cut to an ellipsis); 0 without a font or a string.
inline int32_t FittingWidth(Views::Text* t) {
    Resources::Font* font = t->OnGetFont();
    return font && t->OnGetString() ? font->GetTextWidth(t->OnGetString(), 0, 0) + 4 : 0;
}

// A centred text wider than its box: the box grows about its centre to the width the text needs
// (the set's font is wider than some columns were drawn for).
inline void FitAboutCentre(Views::Text* t) {
    const XRect b = t->OnGetBounds();
    const int32_t need = FittingWidth(t);
    if (need > JqGetRectW(b)) {
        const int32_t mid = (b.X1 + b.X2) / 2;
        t->OnSetBounds(JqNewRect(mid - need / 2, b.Y1, mid - need / 2 + need, b.Y2));
    }
}

// The key-down event, or null for any other event.
inline Core::KeyEvent* KeyDown(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

} // namespace NonMenuSystem::Parts
