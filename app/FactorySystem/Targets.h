// The forms that factory commands ask the factory subsystem to open but that are built with
// their own units later: each is a registered class of its own name that opens a plain panel
// naming itself. Each line goes when its screen is built.
#pragma once

#include "app/FactorySystem/Overlays.h"
#include "app/NonMenuSystem/InputDialogs.h"
#include "app/NonMenuSystem/Placeholders.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/VolumeBars.h"

// clang-format off
#define TV_FACTORY_PLACEHOLDERS(X)                                                                           \
// clang-format on

TV_FACTORY_PLACEHOLDERS(TV_PLACEHOLDER)
