// The settings pages of the picture, sound, setup, preferences and applications trees.
#pragma once

#include "app/MenuSystem/ApplicationPages.h"
#include "app/MenuSystem/DisplayPages.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/MenuSystem/SoundPages.h"

#include <string_view>

namespace MenuSystem {

// The settings pages by class name ("MenuSystem::PictureMenu"); null for any other name.
const XClass* SettingsPageClass(std::string_view name);
// Opens the page as the menus open a page handed to them, as from a menu page; false for a
// name that is no settings page. On the GUI thread.
bool OpenSettingsPage(std::string_view name);

} // namespace MenuSystem
