// What the network screens share: the binding's network holder and texts by id.
#pragma once

#include "app/Fonts.h"
#include "app/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/runtime/jqresource.h"
#include "kit/runtime/jqstring.h"
#include "kit/units/Resources/Font.h"

namespace Network {

inline SkinBin::NetworkSetup* Holder() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? &w->Network : nullptr;
}

inline XString Text(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}

// The font of the network screens' texts.
inline Resources::Font* MediumFont() {
    return JqLoadResource<Resources::Font>(&Fonts::MediumFont);
}

} // namespace Network
