// The screens of other units that the menu pages open by class.
#pragma once

#include "app/MediaPlayer/MediaPlayer.h"
#include "app/NonMenuSystem/Backlight.h"
#include "app/NonMenuSystem/InputLabeling.h"
#include "app/NonMenuSystem/Placeholders.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/ThreeD/Dialogs.h"
#include "app/ThreeD/Pages.h"
#include "app/Update/Dialogs.h"
#include "app/Channels/AutoTuning.h"
#include "app/Channels/ChannelDialogs.h"
#include "app/Channels/GuideScan.h"
#include "app/Channels/ManualTuning.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/NonMenuSystem/ChBrowser.h"
