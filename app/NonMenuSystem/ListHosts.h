// The screens that host or are opened by the lists and are built with their own units later:
// registered classes of their own names (see Placeholders.h) with the fields the lists use.
// Each line goes when its screen is built.
#pragma once

#include "app/NonMenuSystem/Placeholders.h"
#include "app/Structures.h"
#include "kit/runtime/jqgc.h"

// clang-format off
#define TV_LIST_HOSTS(X)                                                                                     \
    X(ParentalLocks, RRTDimensionDialog, ::Placeholders::Screen, 0, 0x20, )                                   \
    X(ParentalLocks, RRTLevelDialog, ::Placeholders::Screen, 0, 0x20, )
// clang-format on

TV_LIST_HOSTS(TV_PLACEHOLDER)
