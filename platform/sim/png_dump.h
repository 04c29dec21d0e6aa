// Saves DirectFB surfaces and raw ARGB pixels as PNG files, and reads them back.
#pragma once

#include <directfb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Writes width x height ARGB pixels (pitch in bytes) as an RGBA PNG; false on any error.
bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch);

// Reads a PNG as width x height ARGB words (straight alpha); false on any error.
bool ReadPng(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height);

// Locks the surface for reading and writes it as PNG; false on any error.
bool SaveSurfacePng(const std::string& path, IDirectFBSurface* surface);

} // namespace sim
