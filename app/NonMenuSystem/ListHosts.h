// The screens that host or are opened by the lists and are built with their own units later:
// registered classes of their own names (see Placeholders.h) with the fields the lists use.
// Each line goes when its screen is built.
#pragma once

#include "app/NonMenuSystem/Placeholders.h"
#include "app/Structures.h"
#include "kit/runtime/jqgc.h"

// clang-format off
#define TV_LIST_HOSTS(X)                                                                                     \
    X(Channels, ChannelOptionDialog, ::Placeholders::Screen, 0x2000026, 0x20, )                               \
    X(NonMenuSystem, CecInputDialog, ::Placeholders::Screen, 0x200000D, 0x40, )
// clang-format on

TV_LIST_HOSTS(TV_PLACEHOLDER)
