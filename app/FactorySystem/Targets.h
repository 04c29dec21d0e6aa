// The forms that factory commands ask the factory subsystem to open but that are built with
// their own units later: each is a registered class of its own name that opens a plain panel
// naming itself. Each line goes when its screen is built.
#pragma once

#include "app/NonMenuSystem/InputDialogs.h"
#include "app/NonMenuSystem/Placeholders.h"
#include "app/NonMenuSystem/VolumeBars.h"

// clang-format off
#define TV_FACTORY_PLACEHOLDERS(X)                                                                           \
    X(FactorySystem, SmallMessage, ::Placeholders::Screen, 0, 0x800, )                                       \
    X(FactorySystem, LargeMessage, ::Placeholders::Screen, 0, 0x800, )                                       \
    X(MenuSystem, PictureMenu, ::Placeholders::MenuScreen, 0x1000151, 0x8, )                                 \
    X(MenuSystem, SoundMenu, ::Placeholders::MenuScreen, 0x1000152, 0x8, )                                   \
    X(MenuSystem, AdvancedPictureMenu, ::Placeholders::MenuScreen, 0x1001511, 0x8, )                         \
    X(MenuSystem, AdvancedSoundSettingsMenu, ::Placeholders::MenuScreen, 0x1001521, 0x8, )                   \
    X(MenuSystem, AVConnectionMenu, ::Placeholders::MenuScreen, 0x1001546, 0x8, )                            \
    X(MenuSystem, DigitalCCMenu, ::Placeholders::MenuScreen, 0x1155111, 0x8, )
// clang-format on

TV_FACTORY_PLACEHOLDERS(TV_PLACEHOLDER)
