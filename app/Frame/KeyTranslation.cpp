#include "app/Frame/KeyTranslation.h"

#include <array>
#include <atomic>

namespace KeyTranslation {
namespace {

// Ranges of the remote's raw codes mapped element by element onto Core codes.
struct Range {
    int16_t firstRaw;
    int16_t lastRaw;
    uint16_t firstCore;
};

constexpr Range kRanges[] = {
    {2, 2, 80},      {3, 3, 63},      {6, 6, 38},      {7, 7, 77},      {8, 8, 83},      {9, 18, 10},
    {19, 19, 44},    {20, 20, 1},     {21, 21, 66},    {23, 23, 3},     {24, 24, 79},    {25, 25, 45},
    {26, 26, 110},   {27, 28, 21},    {29, 29, 54},    {30, 31, 6},     {32, 33, 4},     {34, 35, 46},
    {36, 36, 84},    {37, 38, 36},    {39, 39, 89},    {40, 40, 70},    {42, 42, 76},    {46, 46, 97},
    {49, 49, 95},    {54, 54, 90},    {55, 56, 92},    {58, 58, 94},    {61, 61, 81},    {62, 62, 73},
    {75, 75, 65},    {76, 76, 98},    {77, 77, 64},    {78, 78, 63},    {79, 79, 98},    {91, 91, 99},
    {92, 92, 65},    {102, 102, 50},  {103, 103, 53},  {104, 104, 51},  {107, 108, 39},  {109, 110, 58},
    {111, 111, 52},  {112, 113, 20},  {114, 114, 23},  {115, 115, 22},  {119, 119, 48},  {121, 123, 102},
    {133, 133, 2},   {134, 134, 41},  {136, 161, 105}, {162, 187, 132}, {188, 188, 2},   {190, 204, 160},
    {205, 205, 44},  {206, 224, 176}, {229, 230, 195}, {255, 255, 80},  {256, 257, 46},  {258, 259, 36},
    {260, 260, 3},   {261, 261, 83},  {262, 262, 96},  {263, 263, 91},  {265, 265, 87},  {266, 266, 86},
    {267, 267, 104}, {268, 270, 101}, {272, 272, 88},  {273, 274, 8},   {275, 276, 99},  {277, 277, 94},
    {278, 278, 101},
};

constexpr std::array<uint16_t, TableSize> MakeTable() {
    std::array<uint16_t, TableSize> t{};
    for (const Range& r : kRanges)
        for (int raw = r.firstRaw; raw <= r.lastRaw; ++raw)
            t[raw] = uint16_t(r.firstCore + (raw - r.firstRaw));
    return t;
}

constexpr std::array<uint16_t, TableSize> kTable = MakeTable();

constexpr const char* kFrontPanelNames[] = {"Power", "Vol+", "Vol-", "CH+", "CH-", "Menu", "Input"};

} // namespace

uint16_t RawToCore(int32_t raw) { return raw >= 0 && raw < TableSize ? kTable[raw] : 0; }

bool IsFrontPanel(int32_t raw) { return raw >= FirstFrontPanelCode && raw <= LastFrontPanelCode; }

const char* FrontPanelName(int32_t raw) {
    return IsFrontPanel(raw) ? kFrontPanelNames[raw - FirstFrontPanelCode] : nullptr;
}

namespace {
std::atomic<long> g_maxAge{MaxAgeMicroseconds};
} // namespace

void SetMaxAge(long microseconds) {
    g_maxAge = microseconds > 0 ? microseconds : MaxAgeMicroseconds;
}

long MaxAge() {
    return g_maxAge;
}

bool IsTooOld(const timeval& now, const timeval& stamp) {
    const int64_t age = (int64_t(now.tv_sec) - int64_t(stamp.tv_sec)) * 1000000 + (now.tv_usec - stamp.tv_usec);
    return age > g_maxAge;
}

} // namespace KeyTranslation
