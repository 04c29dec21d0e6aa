/*
 * Reads and writes the middleware's rating region tables through HGL calls, using the object's own
 * Region, Dimension and Level as the position that most calls work at. LoadRRTArray copies the
 * block flags into the matrix and ApplyRRTArray writes back the differences; both move Dimension
 * and Level and leave them on the last cell visited. NumDimensions bounds both walks, so
 * GetRegionInfo or GetRegionInfoEx has to succeed for the region first.
 */
#include "app/SkinBin/DynamicRatingData.h"

#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_locks.h"

#include <algorithm>

JQ_CLASS_TABLE(SkinBin::ClosedCaptionService, "SkinBin::ClosedCaptionService")
JQ_CLASS_TABLE(SkinBin::RRT_Array, "SkinBin::RRT_Array")
JQ_CLASS_TABLE(SkinBin::UsAlternateRatingInfo, "SkinBin::UsAlternateRatingInfo")
JQ_CLASS_TABLE(SkinBin::DynamicRatingData, "SkinBin::DynamicRatingData")

namespace SkinBin {

namespace {

XString Text(const char (&field)[HGL_RATING_TEXT_SIZE]) {
    // The parameter is a reference to an array, so sizeof gives the whole field's size and not
    // that of a pointer.
    return ::Wrapper::FieldText(field, sizeof field);
}

} // namespace

void UsAlternateRatingInfo::Mark() {
    // Passes the full 120 slots, not just the first Count.
    JqMarkObjects(Dimensions, kMaxDimensions);
    XObject::Mark();
}

void DynamicRatingData::Mark() {
    JqMarkObject(Matrix);
    XObject::Mark();
}

int32_t DynamicRatingData::GetRatingRegionId() {
    char name[HGL_RATING_TEXT_SIZE] = {};
    int32_t dimensions = 0;
    // Only the result code counts; the name and dimension count are dropped and the object's
    // fields stay as they were.
    return HGL_GetRatingRegionInfo(kDownloadableRegion, name, &dimensions) == 0 ? kDownloadableRegion : 0;
}

int32_t DynamicRatingData::GetRegionInfo() {
    char name[HGL_RATING_TEXT_SIZE] = {};
    int32_t dimensions = 0;
    const bool ok = HGL_GetRatingRegionInfo(Region, name, &dimensions) == 0;
    RegionName = ok ? Text(name) : nullptr;
    IsValid = ok ? 1 : 0;
    // A failed read or a negative count gives 0, so later walks over the dimensions do nothing.
    NumDimensions = ok ? std::max(dimensions, 0) : 0;
    return NumDimensions;
}

int32_t DynamicRatingData::GetRegionInfoEx() {
    char name[HGL_RATING_TEXT_SIZE] = {};
    int32_t dimensions = 0, version = 0;
    const bool ok = HGL_GetRatingRegionInfoEx(Region, name, &dimensions, &version) == 0;
    RegionName = ok ? Text(name) : nullptr;
    IsValid = ok ? 1 : 0;
    NumDimensions = ok ? std::max(dimensions, 0) : 0;
    RegionVersion = ok ? version : 0;
    return NumDimensions;
}

int32_t DynamicRatingData::SetRatingRegionEnable(int32_t region, bool enable) {
    JqTrace("%s%b", u"******************************set DRRT to ", enable);
    // Region 0, which GetRatingRegionId returns for an unknown region, makes no middleware call.
    return region != 0 ? HGL_SetRatingRegion(region, enable ? 1 : 0) : 0;
}

int32_t DynamicRatingData::ResetRegion() {
    JqTrace("%s%i", u"Reset Region", Region);
    // Matrix is not touched here; it keeps its flags until it is loaded again.
    return HGL_ResetRatingRegion(Region);
}

void DynamicRatingData::GetDimensionInfo() {
    char name[HGL_RATING_TEXT_SIZE] = {};
    int32_t graduated = 0, levels = 0;
    const bool ok = HGL_GetRatingDimensionInfo(Region, Dimension, name, &graduated, &levels) == 0;
    DimensionName = ok ? Text(name) : nullptr;
    IsGraduated = ok && graduated > 0 ? 1 : 0;
    NumLevels = ok ? std::max(levels, 0) : 0;
}

void DynamicRatingData::GetLevelInfo() {
    char abbrev[HGL_RATING_TEXT_SIZE] = {}, text[HGL_RATING_TEXT_SIZE] = {};
    const bool ok = HGL_GetRatingLevelInfo(Region, Dimension, Level, abbrev, text) == 0;
    LevelName = ok ? Text(abbrev) : nullptr;
    LevelText = ok ? Text(text) : nullptr;
}

int32_t DynamicRatingData::GetRatingLevel() {
    int32_t blocked = 0;
    // A level that cannot be read counts as not blocked.
    IsBlocked = HGL_GetRatingLevel(Region, Dimension, Level, &blocked) == 0 && blocked != 0 ? 1 : 0;
    return IsBlocked;
}

int32_t DynamicRatingData::SetRatingLevel(bool block) {
    IsBlocked = block ? 1 : 0;
    // IsGraduated comes from the last GetDimensionInfo, so that must have run for this Dimension.
    // IsBlocked already holds the new flag, whatever the call returns.
    return HGL_SetRatingLevel(Region, Dimension, Level, IsBlocked, IsGraduated);
}

bool DynamicRatingData::InMatrix(int32_t dimension, int32_t level) const {
    // The level is checked against the array's width only, because NumLevels describes just the
    // dimension read last.
    return Matrix && dimension >= 0 && dimension < NumDimensions && dimension < RRT_Array::kDimensions &&
           level >= 0 && level < RRT_Array::kLevels;
}

void DynamicRatingData::SetRRTArray(int32_t dimension, int32_t level, int32_t value) {
    if (InMatrix(dimension, level))
        Matrix->Blocked[dimension][level] = value != 0 ? 1 : 0;
}

int32_t DynamicRatingData::GetRRTArray(int32_t dimension, int32_t level) const {
    return InMatrix(dimension, level) ? Matrix->Blocked[dimension][level] : 0;
}

int32_t DynamicRatingData::MatrixDimensions() const {
    // A region reporting 300 dimensions is walked up to 255.
    return std::min(NumDimensions, RRT_Array::kDimensions);
}

int32_t DynamicRatingData::MatrixLevels() {
    // Works on the current Dimension, so callers set that first. It also refreshes IsGraduated,
    // which SetRatingLevel needs in ApplyRRTArray.
    GetDimensionInfo();
    return std::min(NumLevels, RRT_Array::kLevels);
}

void DynamicRatingData::LoadRRTArray() {
    if (!Matrix)
        Matrix = JqNew<RRT_Array>();
    MaxLevels = 0;
    for (int32_t d = 0; d < MatrixDimensions(); ++d) {
        Dimension = d;
        const int32_t levels = MatrixLevels();
        // Dimensions with 4, 7 and 5 levels leave 7 here.
        MaxLevels = std::max(MaxLevels, levels);
        for (int32_t l = 0; l < levels; ++l) {
            Level = l;
            Matrix->Blocked[d][l] = uint8_t(GetRatingLevel());
        }
    }
}

void DynamicRatingData::ApplyRRTArray() {
    if (!Matrix)
        return;
    for (int32_t d = 0; d < MatrixDimensions(); ++d) {
        Dimension = d;
        const int32_t levels = MatrixLevels();
        for (int32_t l = 0; l < levels; ++l) {
            Level = l;
            const uint8_t wanted = Matrix->Blocked[d][l];
            // An unreadable level reads as 0, so it is written only when the matrix wants it
            // blocked.
            if (GetRatingLevel() != wanted)
                SetRatingLevel(wanted != 0);
        }
    }
}

} // namespace SkinBin
