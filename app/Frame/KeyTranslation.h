// Remote-key translation: raw remote and front-panel codes (0 to 278) to Core key codes, and
// the rules that keep stale, relayed and key-up events away from the GUI.
#pragma once

#include <cstdint>
#include <sys/time.h>

namespace KeyTranslation {

inline constexpr int32_t TableSize = 279;
inline constexpr int32_t FirstFrontPanelCode = 255; // "Power"
inline constexpr int32_t LastFrontPanelCode = 261;  // "Input"
inline constexpr int32_t FrontPanelMenuCode = 260;
inline constexpr int32_t IgnoredCode = 253;
// A key that waited longer than this in the buffer is dropped, not acted on late.
inline constexpr long MaxAgeMicroseconds = 100000;
// The age limit in use: MaxAgeMicroseconds unless a test narrowed it to see keys dropped (0
// restores the product's limit).
void SetMaxAge(long microseconds);
long MaxAge();

// The Core key code of a raw code; 0 for no key and for codes outside 0 to 278.
uint16_t RawToCore(int32_t raw);
bool IsFrontPanel(int32_t raw);
// The name the factory overlay shows for a front-panel key; null for other codes.
const char* FrontPanelName(int32_t raw);
// True when a key stamped at stamp is too old at now; a key stamped in the future is kept.
bool IsTooOld(const timeval& now, const timeval& stamp);

} // namespace KeyTranslation
