// Pictures decoded as small as they are shown: a photo's thumbnail from the one its camera
// stored in the EXIF record where that covers the cell, else from the JPEG decoded at an
// eighth, a quarter or a half of its size; other formats as a whole picture. Files from a
// medium are untrusted: sizes and the EXIF thumbnail's bounds are checked before decoding.
#pragma once

#include "platform/kvo/media_file.h"

#include <string>

namespace kvo::media {

// Where a thumbnail came from.
enum class ThumbFrom { None, Exif, Scaled, Whole };

// The picture fitted into width x height (never enlarged), the right way up; None (and out
// empty) for a file that is no sound picture.
ThumbFrom DecodeThumbnail(const std::string& path, int width, int height, Image* out);

// A JPEG file decoded at the least scale that still covers its fit into maxWidth x maxHeight,
// then fitted and turned the right way up; false for a file that is no sound JPEG.
bool DecodeJpegScaled(const std::string& path, int maxWidth, int maxHeight, Image* out);

} // namespace kvo::media
