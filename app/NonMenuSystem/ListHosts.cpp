/*
 * Registers a class table for each entry of TV_LIST_HOSTS; with the list empty, the expansion
 * produces nothing.
 */
#include "app/NonMenuSystem/ListHosts.h"

#include "kit/runtime/jqgc.h"

#define TV_LIST_HOST_TABLE(Unit, Class, Base, WinId, LayerBits, Extra)                                       \
    using Unit##_##Class##_t = ::Unit::Class;                                                                \
    JQ_CLASS_TABLE(Unit##_##Class##_t, #Unit "::" #Class)
TV_LIST_HOSTS(TV_LIST_HOST_TABLE)
