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
// An MP3 of two seconds with the tags title, artist and album and, as its front cover, a
// coverWidth x coverHeight picture (none for 0).
std::string TaggedSongBytes(const std::string& title, const std::string& artist, const std::string& album,
                            int coverWidth, int coverHeight);
// A WAV (8 kHz, mono) of that many seconds, silent but for a loud tone from fromMs to toMs: where
// a reader stands in it shows in the samples.
std::string ToneWav(uint32_t seconds, uint32_t fromMs, uint32_t toMs);
// A small movie of that many seconds (".avi", ".mp4", ".mkv").
std::string MovieBytes(uint32_t seconds, const std::string& extension = ".avi");

} // namespace testing_support
