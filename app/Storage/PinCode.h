// The set's PINs (the parental PIN and the 3D PIN) are credentials: each is kept in the settings
// as "sha256$<salt hex>$<digest hex>", the SHA-256 of a 16-byte random salt followed by the four
// digits. A value of the older plain form (exactly four decimal digits) is still accepted and
// gives way to the digest form at the next store. Nothing here traces or prints a PIN, and
// every check of a typed PIN goes through Attempt, which holds off guessing.
#pragma once

#include <cstdint>

#include "app/Storage/PersistentData.h"
#include "kit/runtime/jq.h"

namespace PinCode {

// Settings keys of the two PINs.
inline constexpr const char* kParentalPinKey = "Password";
inline constexpr const char* k3DPinKey = "PIN3D";

inline constexpr int32_t kPinLength = 4;

// True for exactly four decimal digits.
bool IsValid(XString digits);
// Stores the digest form of digits under key; false (and nothing written) without a store, for
// anything but four decimal digits, or when the store refuses.
bool Store(PersistentData::PersistentData* store, const char* key, XString digits);
// True when digits match the PIN stored under key; false without a store or PIN.
bool Check(PersistentData::PersistentData* store, const char* key, XString digits);
// True when a PIN is stored under key (its value is not empty).
bool IsSet(PersistentData::PersistentData* store, const char* key);
// The check against a value read from the settings earlier (digest or older plain form).
bool Matches(XString stored, XString digits);

// Wrong PINs in a row. Each PIN's count is kept in the settings beside it, so standby and power
// loss keep it; from the fifth wrong PIN on, PINs for that key are refused unchecked for a wait
// of 30 s that doubles with each further wrong PIN, up to an hour. A right PIN clears the count.
enum class Verdict : uint8_t { Right, Wrong, Refused };
// The check of digits typed for the PIN kept under key, whose stored value (read earlier, as the
// screens do) is given; Refused while a wait runs, when nothing is checked or counted.
Verdict Attempt(PersistentData::PersistentData* store, const char* key, XString stored, XString digits);
// Whole seconds until PINs for key are taken again; 0 when they are taken now.
int32_t WaitSeconds(PersistentData::PersistentData* store, const char* key);
// What a PIN screen shows while PINs are refused: the text with the seconds left.
XString WaitText(int32_t seconds);

} // namespace PinCode
