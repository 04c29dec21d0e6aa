// Test and simulator controls of the middleware stand-in: captions, ratings and parental locks. Not part
// of the middleware interface; product code includes platform/hgl/hgl_locks.h only.
#pragma once

#include "platform/hgl/hgl_locks.h"

#include <optional>
#include <string>
#include <vector>

namespace sim::hgl {

// ---- Captions
struct CaptionService {
    bool advanced = false;
    int32_t number = 1; // 1-based
    std::string language = "eng";
    bool easyReader = false;
    bool wideAspect = false;
};
// The services the programme carries (all windows); none after a reset.
void SetCaptionServices(const std::vector<CaptionService>& services);
// The current service of a window ({0, 1} after a reset).
HGL_CAPTION_SERVICE CurrentCaptionService(int32_t window);
struct SampleCaption {
    int calls = 0;
    uint8_t show = 0;
    uint8_t bytes[HGL_SAMPLE_CAPTION_SIZE] = {};
    int32_t length = 0, x = 0, y = 0;
};
SampleCaption LastSampleCaption();

// ---- Rating blocks by kind ("UsAge", "UsChild", "UsMovie", "Canada") and their two keys
// (the movie rating has one; the other is 0).
bool RatingBlocked(const std::string& kind, int32_t a, int32_t b = 0);
void SetRatingBlocked(const std::string& kind, int32_t a, int32_t b, bool blocked);
// Every block written, as the middleware's store keeps them ("UsAge", "UsChild", "UsMovie",
// "Canada"); setting them writes no store.
struct KeptRatingBlock {
    std::string rating;
    int32_t a = 0, b = 0;
    bool blocked = false;
};
std::vector<KeptRatingBlock> KeptRatingBlocks();
void SetKeptRatingBlocks(const std::vector<KeptRatingBlock>& blocks);
// The codes of the preferred-language calls since the reset, in call order.
std::vector<std::string> PreferredRatingLanguages();

// ---- The current programme's rating (none after a reset: the call fails).
struct ChannelRating {
    int32_t usRating = 0, canadaRating = 0;
    std::vector<HGL_RATING_DIMENSION_ENTRY> entries;
    bool withoutArray = false;            // answers entries == null
    std::optional<int32_t> reportedCount; // numDimensions when set, else the number of entries
    // The programme's rating as the block table addresses it (kind empty: none).
    std::string blockKind;
    int32_t blockA = 0, blockB = 0;
};
void SetChannelRating(const ChannelRating& rating);
void ClearChannelRating();

// ---- What the set presents: a window's picture and sound are blocked while the locks are in
// force (parental locks state other than 1) and its channel is locked or the current programme's
// rating is blocked.
bool ContentBlocked(int32_t window);

// ---- Rating regions
struct RatingLevel {
    std::string abbrev, text;
    bool blocked = false;
};
struct RatingDimension {
    std::string name;
    int32_t graduated = 0;
    std::vector<RatingLevel> levels;
    std::optional<int32_t> reportedLevels; // the level count when set, else the number of levels
};
struct RatingRegion {
    std::string name;
    int32_t version = 0;
    std::vector<RatingDimension> dimensions;
    std::optional<int32_t> reportedDimensions; // the dimension count when set, else the number
};
void SetRatingRegionTable(int32_t id, const RatingRegion& region);
bool RatingLevelBlocked(int32_t region, int32_t dimension, int32_t level);

} // namespace sim::hgl
