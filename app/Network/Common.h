// What the network screens share: the binding's network holder and texts by id.
#pragma once

#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/runtime/jqresource.h"
#include "kit/runtime/jqstring.h"
#include "kit/units/Resources/Font.h"

namespace Core {
class Event;
class Group;
} // namespace Core
namespace Views {
class Border;
class Rectangle;
class Text;
} // namespace Views
namespace Button {
class ButtonClass;
}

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

// Asks the overlays' controller to show (1) or hide (0) its waiting circle.
void ShowWaitingCircle(int32_t value);
// Hands a standby event on to the standby screens, so that standby still happens over a
// screen that stopped what it waited for.
void PassOnStandby(Core::Event* event);
// Greys a control out (not enabled, disabled look) or back.
void SetGreyed(::Button::ButtonClass* control, bool greyed);
// The small notice boxes: box of size with its fill of colour under a thin border round it, and
// the text over both.
void LayOutNoticeBox(Core::Group* box, Views::Rectangle* fill, Views::Border* border, Views::Text* text,
                     XPoint size, XColor colour);

// An option of the option database as a row shows it: its choice count, the current value's
// choice and that choice's label. The value is read or written through ref, or through the
// option's own property when ref has no object.
struct OptionChoice {
    int32_t count = 0;
    int32_t index = 0;
    XString text = nullptr;
};
bool ReadOption(int32_t id, XObject* sender, XRef ref, OptionChoice& out);
bool WriteOption(int32_t id, XObject* sender, XRef ref, int32_t index, OptionChoice& out);

// One "*" per character: keys and PINs are never shown.
XString Asterisks(int32_t count);

} // namespace Network
