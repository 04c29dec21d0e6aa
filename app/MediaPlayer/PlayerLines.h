// The simulated set's console line that opens a full-screen player on a file of the USB stick,
// as the media browser does when the file is chosen: the screen atlas's straight way to the
// players, and a quick way to a player when trying one.
#pragma once

#include <string>
#include <vector>

namespace MediaPlayer {

inline constexpr const char* kPlayerLineUsage =
    "play photo|music|movie [FILE]: the player on FILE (else the first file) of the USB stick's "
    "Photos, Music or Movies folder; play photo-renderer|music-renderer|movie-renderer: the "
    "renderer-fed screen as a renderer start opens it";

// "" when the screen was asked for, else what went wrong. Runs outside the GUI thread.
std::string OpenPlayerLine(const std::vector<std::string>& words);

// The words from `first` on, joined by blanks: a media line's last argument, which may hold
// spaces (a file or a device name). Empty when there are none.
std::string WordsFrom(const std::vector<std::string>& words, size_t first);

} // namespace MediaPlayer
