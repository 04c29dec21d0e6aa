// The ambient-light picture tables: eight tables of signed 16-bit offsets, each indexed
// [model type 0-12][film 0/1][3D 0/1][backlight level 0-100]. The table file gives some rows;
// the generator fills the rest.
//
// Table file: one row per line, tab-separated: TABLE MODEL CONTENT VALUES, or TABLE "zero".
//   TABLE    RGain GGain BGain DCGain Color Tint Sharpness SSR
//   MODEL    a model type 0 to 12, or "all" for a table that is the same for every model
//   CONTENT  video or film
//   VALUES   comma-separated: 11 values for the levels 0, 10, ..., 100, or (for a model other
//            than 0) 2 values, the model's video ends at levels 0 and 100
// Filling: levels between two given ones lie on the straight line between them (rounded to
// the nearest). A model without its own row is model 0's row mapped linearly onto the model's
// ends; ends not given lie on the line between the nearest models that give them (model 0's
// are its video row's) and beyond the last one are the last one's; film rows take the map of
// their model's video ends. The 3D rows repeat the 2D rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/tool.h"

namespace lumigen {

inline constexpr int kTables = 8;
inline constexpr int kModels = 13;
inline constexpr int kLevels = 101;
inline constexpr int kEntries = kModels * 2 * 2 * kLevels;

// In the order of the adjustment's output record after the backlight.
inline constexpr const char* kTableNames[kTables] = {"RGain", "GGain", "BGain",     "DCGain",
                                                     "Color", "Tint",  "Sharpness", "SSR"};

inline constexpr int Index(int model, int film, int threeD, int level) {
    return model * 404 + film * 202 + threeD * 101 + level;
}

using Table = std::vector<int16_t>; // kEntries values

// Every table filled from the table file; false with "line N: why" or the missing row.
bool Build(const std::string& content, std::array<Table, kTables>* tables, std::string* error);
// The header and source of the tables as Lumisense_<TABLE> in namespace unit.
tool::Generated Generate(const std::array<Table, kTables>& tables, const std::string& unit,
                         const std::string& includePath);

} // namespace lumigen
