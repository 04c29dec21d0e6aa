// Test and simulator controls of the middleware stand-in: picture, backlight and extended properties. Not
// part of the middleware interface; product code includes platform/hgl/hgl_picture.h only.
#pragma once

#include "platform/hgl/hgl_picture.h"

#include <string>

namespace sim::hgl {

// The backlight curve behind extended property 49 and the configuration library's property 49.
// Every preset starts with the same rising curve (20 + 8 x level). Property 50 is a row of the
// scalar table, so its write only shows in the call log; ResetBacklightCurve stands for it.
inline constexpr int32_t kCurvePresets = 9; // middleware presets 0 to 8
inline constexpr int32_t kCurveLevels = 11;
bool ValidCurvePoint(int32_t preset, int32_t level);
int32_t BacklightCurvePoint(int32_t preset, int32_t level); // 0 outside the curve
void SetBacklightCurvePoint(int32_t preset, int32_t level, int32_t value);
void ResetBacklightCurve();
// A path property as stored (default 0).
int32_t PathProperty(int32_t path, int32_t number);
void SetPathProperty(int32_t path, int32_t number, int32_t value);
void SetFirmwareVersion(const std::string& text);
// The record last written to a record property, keyed by its first two words (empty when none).
std::string ExtRecord(int32_t number, int32_t word0, int32_t word1);

} // namespace sim::hgl
