// The media library's reading of files from a medium: what a file holds (its tags, its length,
// a picture's size and EXIF record) and its pictures and movie frames decoded into memory. Files
// come from a stick and are untrusted: every reader bounds what it reads and answers "cannot"
// for anything it does not fully understand. Nothing here touches the GUI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::media {

enum class Kind { Music, Picture, Video, Other };

// By extension: the kinds a medium's browser lists.
Kind KindOf(const std::string& path);

// The largest picture decoded (either side, and in all); larger ones are unsupported.
inline constexpr int kMaxSide = 16384;
inline constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;
// A tag's text is cut to this many bytes (at a character's start).
inline constexpr size_t kMaxTag = 1024;

struct Info {
    bool ok = false; // the file is of its kind and can be played or shown
    uint32_t durationMs = 0;
    // Tags as the file gives them (UTF-8 as far as the file is honest; cut to kMaxTag).
    std::string title, artist, album, genre, year, track;
    // Pictures and movies.
    int width = 0, height = 0; // as a person sees it (EXIF orientation applied)
    std::string codec;
    double fps = 0;
    // Photos (EXIF).
    std::string make, model, taken; // taken as "YYYY-MM-DDTHH:MM:SS"
    int orientation = 1;            // EXIF 1..8
};

// Reads what the file holds as a file of that kind; ok false when it is none.
Info Read(const std::string& path, Kind kind);

// ARGB words, width x height, rows packed.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// Decodes a picture fitted into maxWidth x maxHeight (never enlarged), turned the right way
// up by its EXIF orientation; false (and out empty) for a file that is no sound picture.
bool DecodePicture(const std::string& path, int maxWidth, int maxHeight, Image* out);
// A song's embedded cover picture, fitted into maxWidth x maxHeight (never enlarged); false
// when the file has none that is a sound picture.
bool DecodeCover(const std::string& path, int maxWidth, int maxHeight, Image* out);
// The movie's frame at atMs (the first one from it on, else the last), fitted into maxWidth x
// maxHeight as a screen shows a movie (enlarged too); false when none.
bool DecodeFrame(const std::string& path, uint32_t atMs, int maxWidth, int maxHeight, Image* out);

// Turns an image by the EXIF orientation (1..8) so that it reads as a person sees it.
Image Orient(const Image& s, int orientation);

// Draws src fitted into a width x height ARGB area of pitch words (never enlarged), centred,
// the rest cleared; answers the size drawn.
void Fit(const Image& src, uint32_t* dst, int width, int height, int pitch, int* drawnWidth, int* drawnHeight);

} // namespace kvo::media
