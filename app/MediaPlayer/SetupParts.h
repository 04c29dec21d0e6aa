// Small pieces the media set-up screens share.
#pragma once

#include "kit/runtime/jqresource.h"
#include "kit/units/Core/Event.h"

#include <initializer_list>

namespace NonMenuSystem {
class WidgetClass;
}

namespace MediaPlayer::SetupParts {

inline Core::KeyEvent* KeyDown(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

// The help bar's texts of string ids, joined by ",".
inline XString HelpList(std::initializer_list<const XStringVariant*> ids) {
    XString out = nullptr;
    for (const XStringVariant* id : ids)
        out = out ? JqConcatString(JqConcatStringChar(out, u','), JqGetVariantOfString(id))
                  : JqGetVariantOfString(id);
    return out;
}

// Closes the widget and opens its next screen without a parameter; false (and nothing done)
// without a non-menu subsystem or a next screen.
bool WalkOn(NonMenuSystem::WidgetClass* widget);

} // namespace MediaPlayer::SetupParts
