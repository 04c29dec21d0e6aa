// The screens that factory commands ask the factory subsystem to open.
#pragma once

#include "app/FactorySystem/Overlays.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/InputDialogs.h"
#include "app/NonMenuSystem/VolumeBars.h"
