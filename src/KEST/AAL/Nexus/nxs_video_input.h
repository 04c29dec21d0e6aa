// What the analog and HDMI inputs share when they describe a picture to the source manager.
#pragma once

#include <cstdint>

// The library frame-rate code of a refresh rate in Hz, by bins.
uint32_t nxs_frame_rate_of_refresh(double hz);
// The library aspect-ratio code of a picture size: 4:3 up to 1.50, 16:9 from 1.78, and in
// between whichever is nearer by the middle rule; 0 for a zero frame height.
uint32_t nxs_aspect_of_size(uint32_t width, uint32_t frameHeight);
