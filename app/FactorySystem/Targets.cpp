#include "app/FactorySystem/Targets.h"

#define TV_FACTORY_PLACEHOLDER_TABLE(Unit, Class, Base, WinId, LayerBits, Extra)                             \
    using Unit##_##Class##_t = ::Unit::Class;                                                                \
    JQ_CLASS_TABLE(Unit##_##Class##_t, #Unit "::" #Class)
TV_FACTORY_PLACEHOLDERS(TV_FACTORY_PLACEHOLDER_TABLE)
