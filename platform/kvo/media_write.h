// Makes media files through the same libraries the media library reads them with: the
// simulated stick's demo content and the tests' files. Every call is quick for the small sizes
// the set uses (a few hundred pixels, a few seconds).
#pragma once

#include "platform/kvo/media_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::media {

// A width x height picture: a vertical gradient from top to bottom with a marker block in its
// top-left corner (so that a turned picture shows which way it was turned).
Image Gradient(int width, int height, uint32_t top, uint32_t bottom);

// What a photo's EXIF record says.
struct Exif {
    std::string make, model;
    std::string taken; // "YYYY:MM:DD HH:MM:SS"
    int orientation = 1;
};

// The picture as PNG file bytes; empty on failure.
std::string EncodePng(const Image& image);
// As JPEG file bytes, with an EXIF record when exif is given (holding the camera's own small
// JPEG when thumbnail is not empty); empty on failure.
std::string EncodeJpeg(const Image& image, const Exif* exif = nullptr, const std::string& thumbnail = {});

struct Tags {
    std::string title, artist, album, genre, year, track;
    Image cover{}; // the front cover, none when empty
};
// A song of seconds of tones, with its tags, in the format of the file's extension (.mp3,
// .flac, .m4a, .ogg, .wav); false when it could not be written. The cover goes into an MP3
// as its ID3 picture, a JPEG, and is left out of the other formats.
bool WriteSong(const std::string& path, double seconds, const Tags& tags, double hz = 440);
// A movie of seconds at fps frames of width x height, a moving bar over a colour that changes
// with time, MPEG-4 video in the container of the extension (.mp4, .avi, .mkv); false on failure.
bool WriteMovie(const std::string& path, double seconds, int width, int height, int fps, const std::string& title);
// A WAV file's bytes: 16-bit mono PCM samples at rate.
std::string WavBytes(const std::vector<int16_t>& samples, int rate);

} // namespace kvo::media

namespace kvo::media {

// Files a stick may bring that no reader may trust: a name (its extension says what it claims
// to be) and its bytes. Each is unsupported, and none may crash or hold up a reader.
struct Damaged {
    std::string name;
    std::string bytes;
};
std::vector<Damaged> DamagedFiles();

} // namespace kvo::media
