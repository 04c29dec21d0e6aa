// The binding's caption and rating holders: a caption service choice, the current programme's
// downloadable ratings, and SkinBin::DynamicRatingData, the holder of one region of the
// downloadable rating region table with its block matrix (the edit buffer of the rating
// screens: nothing reaches the middleware until ApplyRRTArray).
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

namespace SkinBin {

// A caption service: type 0 basic, 1 advanced; number counted from 0.
class ClosedCaptionService : public XObject {
    JQ_CLASS(ClosedCaptionService, XObject)
public:
    using XObject::XObject;
    int32_t Type = 0;
    int32_t Number = 0;
};

// Block flags by dimension and level; rows past the region's dimensions and columns past a
// dimension's levels stay unused.
class RRT_Array : public XObject {
    JQ_CLASS(RRT_Array, XObject)
public:
    using XObject::XObject;
    static constexpr int32_t kDimensions = 255;
    static constexpr int32_t kLevels = 100;
    uint8_t Blocked[kDimensions][kLevels] = {};
};

// The rating dimensions the current programme carries.
class UsAlternateRatingInfo : public XObject {
    JQ_CLASS(UsAlternateRatingInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    static constexpr int32_t kMaxDimensions = 120;
    int32_t Count = 0;
    Structures::RRTDimensionData* Dimensions[kMaxDimensions] = {};
};

class DynamicRatingData : public XObject {
    JQ_CLASS(DynamicRatingData, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // The downloadable region.
    static constexpr int32_t kDownloadableRegion = 5;

    // 5 when the middleware knows the downloadable region, else 0.
    int32_t GetRatingRegionId();
    // Name, valid flag and dimension count of the current region; the count.
    int32_t GetRegionInfo();
    // The same with the region's version.
    int32_t GetRegionInfoEx();
    int32_t SetRatingRegionEnable(int32_t region, bool enable);
    int32_t ResetRegion();
    void SetRegionDimension(int32_t region, int32_t dimension) {
        Region = region;
        Dimension = dimension;
    }
    void SetLevel(int32_t level) { Level = level; }
    void GetDimensionInfo();
    void GetLevelInfo();
    int32_t GetRatingLevel();
    int32_t SetRatingLevel(bool block);

    // One flag of the matrix, within the region's dimensions and the matrix; reads 0 outside.
    void SetRRTArray(int32_t dimension, int32_t level, int32_t value);
    int32_t GetRRTArray(int32_t dimension, int32_t level) const;
    // Reads every level's block flag into the matrix (made when missing).
    void LoadRRTArray();
    // Writes the levels whose flag in the matrix differs from the middleware's.
    void ApplyRRTArray();

    uint8_t IsBlocked = 0;
    uint8_t IsValid = 0;
    uint8_t IsGraduated = 0;
    int32_t Region = 0;
    int32_t Dimension = 0;
    int32_t Level = 0;
    XStringField RegionName{};
    int32_t NumDimensions = 0;
    XStringField DimensionName{};
    int32_t NumLevels = 0;
    XStringField LevelName{};
    XStringField LevelText{};
    int32_t RegionVersion = 0;
    int32_t MaxLevels = 0;
    RRT_Array* Matrix = nullptr;

private:
    // The dimensions and, per dimension, the levels that the matrix holds.
    int32_t MatrixDimensions() const;
    int32_t MatrixLevels();
    bool InMatrix(int32_t dimension, int32_t level) const;
};

} // namespace SkinBin
