// The simulated set's console lines that open a screen of the GUI directly: a settings page by
// its class, a guide-data screen that no key reaches, and a full-screen player on a file of the
// USB stick. Each runs outside the GUI thread and answers "" when the screen was asked for, else
// what was wrong with the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qmv {

std::string OpenSettingsPageLine(const std::vector<std::string>& words);

inline constexpr const char* kGuideDataArguments = "scan|login|country|zip|medium|provider";
std::string OpenGuideDataScreenLine(const std::vector<std::string>& words);

// The screen atlas's straight way to the players, as the media browser opens them when a file
// is chosen.
inline constexpr const char* kPlayerArguments =
    "photo|music|movie [FILE] | photo-renderer|music-renderer|movie-renderer";
std::string OpenPlayerLine(const std::vector<std::string>& words);

// The words from `first` on, joined by blanks: a line's last argument, which may hold spaces
// (a file or a device name). Empty when there are none.
std::string WordsFrom(const std::vector<std::string>& words, size_t first);

} // namespace qmv
