// The screens that host or are opened by the lists and are built with their own units later:
// registered classes of their own names (see Placeholders.h) with the fields the lists use.
// Each line goes when its screen is built.
#pragma once

#include "app/NonMenuSystem/Placeholders.h"
#include "app/Structures.h"
#include "kit/runtime/jqgc.h"

// clang-format off
#define TV_LIST_HOSTS(X)
// clang-format on

TV_LIST_HOSTS(TV_PLACEHOLDER)
