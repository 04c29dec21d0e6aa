// The GUI runtime in one include: objects and classes, the collector, strings, slots and
// signals, timers, resources and the value types.
#pragma once

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqstring.h"
#include "kit/runtime/jqtimer.h"
#include "kit/runtime/jqresource.h"
