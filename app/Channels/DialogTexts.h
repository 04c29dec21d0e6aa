// The texts the channel dialogs share: a string id's text, a count, and the one-line text view
// of the dialogs (medium font, centred vertically).
#pragma once

#include "app/Resources/Colors.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "kit/units/Views/Text.h"

namespace Channels::Texts {

inline XString Str(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}

inline XString Decimal(int32_t v) {
    return JqNewStringInt(v, 0);
}

inline void InfoText(Views::Text* t, XString text, XColor color = Colors::DialogInfoTextColor) {
    t->OnSetFont(NonMenuSystem::Parts::Res<Resources::Font>(Fonts::MediumFont));
    t->OnSetColor(color);
    t->OnSetAlignV(1);
    t->OnSetString(text);
}

inline void InfoText(Views::Text* t, const XStringVariant& id) {
    InfoText(t, Str(id));
}

inline void InfoText(Views::Text* t, XRect bounds, XColor color, XString text) {
    t->OnSetBounds(bounds);
    InfoText(t, text, color);
}

} // namespace Channels::Texts
