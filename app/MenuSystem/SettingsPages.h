// The settings pages of the picture, sound, setup, preferences and applications trees.
#pragma once

#include "app/MenuSystem/ApplicationPages.h"
#include "app/MenuSystem/DisplayPages.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/MenuSystem/SoundPages.h"
