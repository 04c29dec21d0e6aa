// The set's PINs (the parental PIN and the 3D PIN) are credentials: each is kept in the settings
// as "sha256$<salt hex>$<digest hex>", the SHA-256 of a 16-byte random salt followed by the four
// digits. A value of the older plain form (exactly four decimal digits) is still accepted and
// gives way to the digest form at the next store. Nothing here traces or prints a PIN.
#pragma once

#include <cstdint>

#include "app/PersistentData.h"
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

} // namespace PinCode
