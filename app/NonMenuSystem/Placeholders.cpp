/*
 * Gives the placeholder panels their size, caption, ids and launch value. The class tables at the
 * top are expanded from the same TV_PLACEHOLDERS list that declares the classes, so one entry
 * yields both.
 */
#include "app/NonMenuSystem/Placeholders.h"

#include "app/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(Placeholders::Screen, "Placeholders::Screen")
JQ_CLASS_TABLE(Placeholders::MenuScreen, "Placeholders::MenuScreen")

#define TV_PLACEHOLDER_TABLE(Unit, Class, Base, WinId, LayerBits, Extra)                                     \
    using Unit##_##Class##_t = ::Unit::Class;                                                                \
    JQ_CLASS_TABLE(Unit##_##Class##_t, #Unit "::" #Class)
TV_PLACEHOLDERS(TV_PLACEHOLDER_TABLE)

namespace Placeholders {

Screen::Screen(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 540, 150));
}

void Screen::Name(const char* name, int32_t winId, int32_t layer) {
    OnSetCaption(JqNewStringAnsi(name));
    OnSetWinID(winId);
    OnSetLayer(layer);
}

void Screen::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // A null param, or data of another type, leaves Value at what it held before.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        Value = p->Value;
}

MenuScreen::MenuScreen(XObject* owner, intptr_t arg) : Screen(owner, arg) {
    OnSetSubSystemClass(&MenuSystem::MenuSystem::JqClass);
    // Replaces the bounds the Screen constructor has just set: still 540 by 150, but with its
    // corner at 210, 177.
    OnSetBounds(JqNewRect(210, 177, 750, 327));
}

} // namespace Placeholders
