// The colours of the per-colour tuning, by the middleware's colour index.
#pragma once

#include <cstdint>

namespace SkinBin {

inline constexpr int32_t PRISM_TUNE_3D_INDEX_RED = 0;
inline constexpr int32_t PRISM_TUNE_3D_INDEX_GREEN = 1;
inline constexpr int32_t PRISM_TUNE_3D_INDEX_BLUE = 2;
inline constexpr int32_t PRISM_TUNE_3D_INDEX_YELLOW = 3;
inline constexpr int32_t PRISM_TUNE_3D_INDEX_MAGENTA = 4;
inline constexpr int32_t PRISM_TUNE_3D_INDEX_CYAN = 5;

} // namespace SkinBin
