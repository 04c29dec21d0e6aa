// Real media files for the tests' simulated sticks, made by the media library's own writers and
// kept per process (the same file is asked for in many tests).
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// A PNG of width x height.
std::string PngBytes(int width, int height);
// A song of that many seconds (a format of the media library's writer: ".wav", ".mp3", ...).
std::string SongBytes(uint32_t seconds, const std::string& extension = ".wav");
// A small movie of that many seconds (".avi", ".mp4", ".mkv").
std::string MovieBytes(uint32_t seconds, const std::string& extension = ".avi");

} // namespace testing_support
