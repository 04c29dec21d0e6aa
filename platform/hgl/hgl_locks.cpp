#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_rows.h"

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/sim.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace {

std::mutex g_lock;
constexpr int32_t kAllContents = 0x1111111, kNoContent = 1;
std::vector<sim::hgl::CaptionService> g_services;
HGL_CAPTION_SERVICE g_current[2] = {{0, 1}, {0, 1}};
sim::hgl::SampleCaption g_sample;
std::map<std::tuple<std::string, int32_t, int32_t>, bool> g_blocks;
std::vector<std::string> g_languages;
bool g_hasRating = false;
sim::hgl::ChannelRating g_rating;
std::map<int32_t, sim::hgl::RatingRegion> g_regions;

void ResetLocks() {
    std::lock_guard<std::mutex> l(g_lock);
    g_services.clear();
    g_current[0] = g_current[1] = {0, 1};
    g_sample = {};
    g_blocks.clear();
    g_languages.clear();
    g_hasRating = false;
    g_rating = {};
    g_regions.clear();
}

struct Registrar {
    Registrar() { sim::OnReset(ResetLocks); }
} g_registrar;

// A text into a fixed field, cut to leave its zero.
void CopyText(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

int SetBlock(const char* call, const char* kind, int32_t a, int32_t b, std::initializer_list<int64_t> args,
             uint8_t block) {
    if (int rc = sim::Enter(call, nullptr, sim::ArgText(args)))
        return rc;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_blocks[{kind, a, b}] = block != 0;
        // A TV rating written with every content flag is the rating as a whole, read back with none.
        if (b == kAllContents && (std::strcmp(kind, "UsAge") == 0 || std::strcmp(kind, "UsChild") == 0))
            g_blocks[{kind, a, kNoContent}] = block != 0;
    }
    return sim::hgl::StoreChanged() ? 0 : HGL_NOT_KEPT;
}

int GetBlock(const char* call, const char* kind, int32_t a, int32_t b, std::initializer_list<int64_t> args,
             uint8_t* blocked) {
    if (int rc = sim::Enter(call, nullptr, sim::ArgText(args)))
        return rc;
    if (!blocked)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    auto it = g_blocks.find({kind, a, b});
    *blocked = it != g_blocks.end() && it->second ? 1 : 0;
    return 0;
}

int32_t Reported(const std::optional<int32_t>& reported, size_t actual) {
    return reported ? *reported : int32_t(actual);
}

// The dimension of a region, or null (under g_lock).
sim::hgl::RatingDimension* Dimension(int32_t region, int32_t dimension) {
    auto r = g_regions.find(region);
    if (r == g_regions.end() || dimension < 0 || size_t(dimension) >= r->second.dimensions.size())
        return nullptr;
    return &r->second.dimensions[size_t(dimension)];
}

sim::hgl::RatingLevel* Level(int32_t region, int32_t dimension, int32_t level) {
    sim::hgl::RatingDimension* d = Dimension(region, dimension);
    if (!d || level < 0 || size_t(level) >= d->levels.size())
        return nullptr;
    return &d->levels[size_t(level)];
}

int RegionInfo(const char* call, int32_t region, char* name, int32_t* dimensions, int32_t* version) {
    if (int rc = sim::Enter(call, nullptr, sim::ArgText({region})))
        return rc;
    if (!name || !dimensions)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    auto r = g_regions.find(region);
    if (r == g_regions.end())
        return HGL_ERROR;
    CopyText(name, HGL_RATING_TEXT_SIZE, r->second.name);
    *dimensions = Reported(r->second.reportedDimensions, r->second.dimensions.size());
    if (version)
        *version = r->second.version;
    return 0;
}

} // namespace

extern "C" {

int HGL_GetCurrentCaptionService(int32_t window, HGL_CAPTION_SERVICE* service) {
    if (int rc = sim::Enter("HGL_GetCurrentCaptionService", nullptr, sim::ArgText({window})))
        return rc;
    if (!service || window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *service = g_current[window];
    return 0;
}

int HGL_SetCaptionService(int32_t window, int32_t type, int32_t number) {
    if (int rc = sim::Enter("HGL_SetCaptionService", nullptr, sim::ArgText({window, type, number})))
        return rc;
    if (window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    g_current[window] = {type, number};
    return 0;
}

int HGL_GetCaptionServiceInfo(int32_t window, const HGL_CAPTION_SERVICE_REQUEST* request,
                              HGL_CAPTION_SERVICE_INFO* info) {
    if (int rc = sim::Enter(
            "HGL_GetCaptionServiceInfo", nullptr,
            sim::ArgText({window, request ? request->advanced : -1, request ? request->number : -1})))
        return rc;
    if (!request || !info)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    for (const auto& s : g_services) {
        if (s.advanced == (request->advanced != 0) && s.number == request->number) {
            std::memset(info, 0, sizeof *info);
            CopyText(info->language, sizeof info->language, s.language);
            info->easyReader = s.easyReader ? 1 : 0;
            info->wideAspect = s.wideAspect ? 1 : 0;
            return 0;
        }
    }
    return HGL_ERROR;
}

int HGL_ShowAdvancedSampleCaptionText(uint8_t show, const char text[HGL_SAMPLE_CAPTION_SIZE], int32_t length,
                                      int32_t x, int32_t y) {
    if (int rc = sim::Enter("HGL_ShowAdvancedSampleCaptionText", nullptr, sim::ArgText({show, length, x, y})))
        return rc;
    if (!text || length < 0 || length >= HGL_SAMPLE_CAPTION_SIZE)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    ++g_sample.calls;
    g_sample.show = show;
    std::memcpy(g_sample.bytes, text, HGL_SAMPLE_CAPTION_SIZE);
    g_sample.length = length;
    g_sample.x = x;
    g_sample.y = y;
    return 0;
}

int HGL_SetUsAgeRating(int32_t level, int32_t content, uint8_t block, uint8_t graduation) {
    return SetBlock("HGL_SetUsAgeRating", "UsAge", level, content, {level, content, block, graduation},
                    block);
}
int HGL_GetUsAgeRating(int32_t level, int32_t content, uint8_t* blocked) {
    return GetBlock("HGL_GetUsAgeRating", "UsAge", level, content, {level, content}, blocked);
}
int HGL_SetUsChildRating(int32_t rating, int32_t content, uint8_t block, uint8_t graduation) {
    return SetBlock("HGL_SetUsChildRating", "UsChild", rating, content, {rating, content, block, graduation},
                    block);
}
int HGL_GetUsChildRating(int32_t rating, int32_t content, uint8_t* blocked) {
    return GetBlock("HGL_GetUsChildRating", "UsChild", rating, content, {rating, content}, blocked);
}
int HGL_SetUsMovieRating(int32_t rating, uint8_t block, uint8_t graduation) {
    return SetBlock("HGL_SetUsMovieRating", "UsMovie", rating, 0, {rating, block, graduation}, block);
}
int HGL_GetUsMovieRating(int32_t rating, uint8_t* blocked) {
    return GetBlock("HGL_GetUsMovieRating", "UsMovie", rating, 0, {rating}, blocked);
}
int HGL_SetCanadaLevel(int32_t system, int32_t level, uint8_t block, uint8_t graduation) {
    return SetBlock("HGL_SetCanadaLevel", "Canada", system, level, {system, level, block, graduation}, block);
}
int HGL_GetCanadaLevel(int32_t system, int32_t level, uint8_t* blocked) {
    return GetBlock("HGL_GetCanadaLevel", "Canada", system, level, {system, level}, blocked);
}

int HGL_SetChannelLock(int32_t major, int32_t minor, uint8_t lock) {
    if (int rc = sim::Enter("HGL_SetChannelLock", nullptr, sim::ArgText({major, minor, lock})))
        return rc;
    // The lock lives in the world's channel map of the current medium.
    int32_t medium = HGL_MEDIUM_CABLE;
    HGL_GetMedium(&medium);
    // (-1, -1) addresses every channel of the map.
    const bool all = major == -1 && minor == -1;
    std::vector<sim::hgl::Channel> map = sim::hgl::Channels(medium);
    bool found = false;
    for (auto& c : map) {
        if (all || (c.major == major && c.minor == minor)) {
            c.locked = lock != 0;
            found = true;
        }
    }
    if (!found && !all)
        return HGL_ERROR;
    sim::hgl::SetChannels(medium, map);
    return 0;
}

int HGL_SetPreferredRatingLanguage(const char* code) {
    const std::string text = code ? std::string(code, strnlen(code, 8)) : std::string();
    if (int rc = sim::Enter("HGL_SetPreferredRatingLanguage", nullptr, text))
        return rc;
    if (!code)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    g_languages.push_back(text);
    return 0;
}

int HGL_GetCurrentChannelRatingInfo(int32_t window, HGL_CHANNEL_RATING_INFO** info) {
    if (int rc = sim::Enter("HGL_GetCurrentChannelRatingInfo", nullptr, sim::ArgText({window})))
        return rc;
    if (!info)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_hasRating)
        return HGL_ERROR;
    const size_t n = g_rating.withoutArray ? 0 : g_rating.entries.size();
    const size_t bytes = sizeof(HGL_CHANNEL_RATING_INFO) + n * sizeof(HGL_RATING_DIMENSION_ENTRY);
    auto* record = static_cast<HGL_CHANNEL_RATING_INFO*>(BKNI_Malloc(bytes));
    if (!record)
        return HGL_ERROR;
    std::memset(record, 0, bytes);
    record->usRating = g_rating.usRating;
    record->canadaRating = g_rating.canadaRating;
    record->numDimensions = Reported(g_rating.reportedCount, g_rating.entries.size());
    record->numEntries = int32_t(n);
    if (!g_rating.withoutArray) {
        record->entries = reinterpret_cast<HGL_RATING_DIMENSION_ENTRY*>(record + 1);
        std::copy(g_rating.entries.begin(), g_rating.entries.end(), record->entries);
    }
    *info = record;
    return 0;
}

int HGL_GetRatingRegionInfo(int32_t region, char name[HGL_RATING_TEXT_SIZE], int32_t* dimensions) {
    return RegionInfo("HGL_GetRatingRegionInfo", region, name, dimensions, nullptr);
}

int HGL_GetRatingRegionInfoEx(int32_t region, char name[HGL_RATING_TEXT_SIZE], int32_t* dimensions,
                              int32_t* version) {
    if (!version)
        return HGL_ERROR;
    return RegionInfo("HGL_GetRatingRegionInfoEx", region, name, dimensions, version);
}

int HGL_GetRatingDimensionInfo(int32_t region, int32_t dimension, char name[HGL_RATING_TEXT_SIZE],
                               int32_t* graduated, int32_t* levels) {
    if (int rc = sim::Enter("HGL_GetRatingDimensionInfo", nullptr, sim::ArgText({region, dimension})))
        return rc;
    if (!name || !graduated || !levels)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    const sim::hgl::RatingDimension* d = Dimension(region, dimension);
    if (!d)
        return HGL_ERROR;
    CopyText(name, HGL_RATING_TEXT_SIZE, d->name);
    *graduated = d->graduated;
    *levels = Reported(d->reportedLevels, d->levels.size());
    return 0;
}

int HGL_GetRatingLevelInfo(int32_t region, int32_t dimension, int32_t level,
                           char abbrev[HGL_RATING_TEXT_SIZE], char text[HGL_RATING_TEXT_SIZE]) {
    if (int rc = sim::Enter("HGL_GetRatingLevelInfo", nullptr, sim::ArgText({region, dimension, level})))
        return rc;
    if (!abbrev || !text)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    const sim::hgl::RatingLevel* v = Level(region, dimension, level);
    if (!v)
        return HGL_ERROR;
    CopyText(abbrev, HGL_RATING_TEXT_SIZE, v->abbrev);
    CopyText(text, HGL_RATING_TEXT_SIZE, v->text);
    return 0;
}

int HGL_GetRatingLevel(int32_t region, int32_t dimension, int32_t level, int32_t* blocked) {
    if (int rc = sim::Enter("HGL_GetRatingLevel", nullptr, sim::ArgText({region, dimension, level})))
        return rc;
    if (!blocked)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    const sim::hgl::RatingLevel* v = Level(region, dimension, level);
    if (!v)
        return HGL_ERROR;
    *blocked = v->blocked ? 1 : 0;
    return 0;
}

int HGL_SetRatingLevel(int32_t region, int32_t dimension, int32_t level, uint8_t block, uint8_t graduated) {
    if (int rc = sim::Enter("HGL_SetRatingLevel", nullptr,
                            sim::ArgText({region, dimension, level, block, graduated})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    sim::hgl::RatingLevel* v = Level(region, dimension, level);
    if (!v)
        return HGL_ERROR;
    v->blocked = block != 0;
    return 0;
}

} // extern "C"

namespace sim::hgl {

void SetCaptionServices(const std::vector<CaptionService>& services) {
    std::lock_guard<std::mutex> l(g_lock);
    g_services = services;
}

HGL_CAPTION_SERVICE CurrentCaptionService(int32_t window) {
    std::lock_guard<std::mutex> l(g_lock);
    return g_current[window == 1 ? 1 : 0];
}

SampleCaption LastSampleCaption() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_sample;
}

bool RatingBlocked(const std::string& kind, int32_t a, int32_t b) {
    std::lock_guard<std::mutex> l(g_lock);
    auto it = g_blocks.find({kind, a, b});
    return it != g_blocks.end() && it->second;
}

std::vector<KeptRatingBlock> KeptRatingBlocks() {
    std::lock_guard<std::mutex> l(g_lock);
    std::vector<KeptRatingBlock> kept;
    for (const auto& [at, blocked] : g_blocks)
        kept.push_back({std::get<0>(at), std::get<1>(at), std::get<2>(at), blocked});
    return kept;
}
void SetKeptRatingBlocks(const std::vector<KeptRatingBlock>& blocks) {
    std::lock_guard<std::mutex> l(g_lock);
    g_blocks.clear();
    for (const KeptRatingBlock& b : blocks)
        g_blocks[{b.rating, b.a, b.b}] = b.blocked;
}
void SetRatingBlocked(const std::string& kind, int32_t a, int32_t b, bool blocked) {
    std::lock_guard<std::mutex> l(g_lock);
    g_blocks[{kind, a, b}] = blocked;
}

std::vector<std::string> PreferredRatingLanguages() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_languages;
}

void SetChannelRating(const ChannelRating& rating) {
    std::lock_guard<std::mutex> l(g_lock);
    g_rating = rating;
    g_hasRating = true;
}

void ClearChannelRating() {
    std::lock_guard<std::mutex> l(g_lock);
    g_rating = {};
    g_hasRating = false;
}

void SetRatingRegionTable(int32_t id, const RatingRegion& region) {
    std::lock_guard<std::mutex> l(g_lock);
    g_regions[id] = region;
}

bool ContentBlocked(int32_t window) {
    if (Value("ParentalLocksState") == 1)
        return false;
    const HGL_VIRTUAL_CHANNEL current = CurrentChannel(window);
    for (const Channel& c : Channels(CurrentMedium()))
        if (c.major == current.major && c.minor == current.minor && c.locked)
            return true;
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_hasRating || g_rating.blockKind.empty())
        return false;
    auto it = g_blocks.find({g_rating.blockKind, g_rating.blockA, g_rating.blockB});
    return it != g_blocks.end() && it->second;
}

bool RatingLevelBlocked(int32_t region, int32_t dimension, int32_t level) {
    std::lock_guard<std::mutex> l(g_lock);
    const RatingLevel* v = Level(region, dimension, level);
    return v && v->blocked;
}

} // namespace sim::hgl
