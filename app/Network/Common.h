// What the network screens share: the binding's network holder and texts by id.
#pragma once

#include "app/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/runtime/jqstring.h"

namespace Network {

inline SkinBin::NetworkSetup* Holder() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? &w->Network : nullptr;
}

inline XString Text(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}

} // namespace Network
