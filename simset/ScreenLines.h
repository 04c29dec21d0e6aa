// The simulated set's console lines that open a screen of the GUI directly: a settings page by
// its class, a guide-data screen that no key reaches, and a full-screen player on a file of the
// USB stick. Each runs outside the GUI thread and answers "" when the screen was asked for, else
// what was wrong with the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qmv {

inline constexpr const char* kPageLineUsage =
    "page NAME                open a settings page by its class name (MenuSystem::SetupMenu)";
std::string OpenSettingsPageLine(const std::vector<std::string>& words);

inline constexpr const char* kGuideDataLineUsage = "guide-data scan|login|country|zip|medium|provider";
std::string OpenGuideDataScreenLine(const std::vector<std::string>& words);

// The screen atlas's straight way to the players, as the media browser opens them when a file
// is chosen.
inline constexpr const char* kPlayerLineUsage =
    "play photo|music|movie [FILE]: the player on FILE (else the first file) of the USB stick's "
    "Photos, Music or Movies folder; play photo-renderer|music-renderer|movie-renderer: the "
    "renderer-fed screen as a renderer start opens it";
std::string OpenPlayerLine(const std::vector<std::string>& words);

// The words from `first` on, joined by blanks: a line's last argument, which may hold spaces
// (a file or a device name). Empty when there are none.
std::string WordsFrom(const std::vector<std::string>& words, size_t first);

} // namespace qmv
