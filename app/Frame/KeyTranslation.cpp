/*
 * Turns raw key codes into Core key codes through a table built at compile time from a list of
 * ranges, so a lookup is one bounds test and one array read. Front-panel codes are a sub-range
 * with their own names. The age test compares two time stamps against a limit held in an atomic;
 * apart from that limit nothing here changes at run time.
 */
#include "app/Frame/KeyTranslation.h"

#include "kit/units/Core/Event.h"

#include <array>
#include <atomic>

namespace KeyTranslation {
namespace {

namespace K = Core::KeyCode;

// Ranges of the remote's raw codes mapped element by element onto Core codes.
struct Range {
    int16_t firstRaw;
    int16_t lastRaw;
    uint16_t firstCore;
};

// Each range counts up from its first Core code: raw 12 lies in {9, 18, Digit0} and gives Digit0 +
// 3. A range is therefore only right while the Core codes behind firstCore are consecutive in the
// same order.
constexpr Range kRanges[] = {
    {2, 2, K::Power},
    {3, 3, K::Tv},
    {6, 6, K::PictureMode},
    {7, 7, K::PictureSize},
    {8, 8, K::Input},
    {9, 18, K::Digit0},
    {19, 19, K::Dot},
    {20, 20, K::Ok},
    {21, 21, K::Guide},
    {23, 23, K::Menu},
    {24, 24, K::Info},
    {25, 25, K::CloseAll},
    {26, 26, K::NextPageAlt},
    {27, 28, K::Green},
    {29, 29, K::Rewind},
    {30, 31, K::Left},
    {32, 33, K::Up},
    {34, 35, K::VolumeUp},
    {36, 36, K::Mute},
    {37, 38, K::ChannelUp},
    {39, 39, K::Freeze},
    {40, 40, K::Audio},
    {42, 42, K::Captions},
    {46, 46, K::Sleep},
    {49, 49, K::ThreeD},
    {54, 54, K::Remote90},
    {55, 56, K::Remote92},
    {58, 58, K::OutputMode},
    {61, 61, K::Factory},
    {62, 62, K::Remote73},
    {75, 75, K::Remote65},
    {76, 76, K::Remote98},
    {77, 77, K::Remote64},
    {78, 78, K::Tv},
    {79, 79, K::Remote98},
    {91, 91, K::PreviousPage},
    {92, 92, K::Remote65},
    {102, 102, K::Play},
    {103, 103, K::Stop},
    {104, 104, K::Pause},
    {107, 108, K::PageUp},
    {109, 110, K::ScrollUp},
    {111, 111, K::Record},
    {112, 113, K::Red},
    {114, 114, K::Yellow},
    {115, 115, K::Blue},
    {119, 119, K::Quick},
    {121, 123, K::YouTube},
    {133, 133, K::CloseAllAlt},
    {134, 134, K::Exit},
    {136, 161, K::LetterA},
    {162, 187, K::LetterSmallA},
    {188, 188, K::CloseAllAlt},
    {190, 204, K::FirstPunctuation},
    {205, 205, K::Dot},
    {206, 224, K::Dash},
    {229, 230, K::Remote195},
    {255, 255, K::Power},
    {256, 257, K::VolumeUp},
    {258, 259, K::ChannelUp},
    {260, 260, K::Menu},
    {261, 261, K::Input},
    {262, 262, K::PanelLock},
    {263, 263, K::Remote91},
    {265, 265, K::Remote87},
    {266, 266, K::MarkRecall},
    {267, 267, K::ClearScreens},
    {268, 270, K::NotAvailable},
    {272, 272, K::Remote88},
    {273, 274, K::Remote8},
    {275, 276, K::PreviousPage},
    {277, 277, K::OutputMode},
    {278, 278, K::NotAvailable},
};

// Raw codes in no range, such as 22, keep the 0 that means no key. A range reaching past 278 would
// index outside the array, which stops the compilation.
constexpr std::array<uint16_t, TableSize> MakeTable() {
    std::array<uint16_t, TableSize> t{};
    for (const Range& r : kRanges)
        for (int raw = r.firstRaw; raw <= r.lastRaw; ++raw)
            t[raw] = uint16_t(r.firstCore + (raw - r.firstRaw));
    return t;
}

constexpr std::array<uint16_t, TableSize> kTable = MakeTable();

// In the order of raw codes 255 to 261, since FrontPanelName indexes by the distance from 255: 257
// gives "Vol-".
constexpr const char* kFrontPanelNames[] = {"Power", "Vol+", "Vol-", "CH+", "CH-", "Menu", "Input"};

} // namespace

uint16_t RawToCore(int32_t raw) { return raw >= 0 && raw < TableSize ? kTable[raw] : 0; }

bool IsFrontPanel(int32_t raw) { return raw >= FirstFrontPanelCode && raw <= LastFrontPanelCode; }

const char* FrontPanelName(int32_t raw) {
    return IsFrontPanel(raw) ? kFrontPanelNames[raw - FirstFrontPanelCode] : nullptr;
}

namespace {
// Atomic, so that the limit may be changed while another thread is testing keys.
std::atomic<long> g_maxAge{MaxAgeMicroseconds};
} // namespace

void SetMaxAge(long microseconds) {
    g_maxAge = microseconds > 0 ? microseconds : MaxAgeMicroseconds;
}

long MaxAge() {
    return g_maxAge;
}

bool IsTooOld(const timeval& now, const timeval& stamp) {
    // Microseconds, widened before the multiplication. From 9 s 900000 to 10 s 50000 it is 1000000
    // - 850000 = 150000, too old for a limit of 100000; an age equal to the limit is still
    // accepted.
    const int64_t age = (int64_t(now.tv_sec) - int64_t(stamp.tv_sec)) * 1000000 + (now.tv_usec - stamp.tv_usec);
    return age > g_maxAge;
}

} // namespace KeyTranslation
