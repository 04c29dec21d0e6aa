/*
 * Stores PINs as salted SHA-256 texts, checks typed digits against them and imposes a wait after
 * repeated wrong tries. Store writes the form that MatchesDigest takes apart, and both go through
 * DigestHex, so a change to one side alone leaves stored PINs that no longer match. Attempt is the
 * counted check: it asks WaitLeftMs first, then compares, then updates the count kept in the
 * settings store; Check compares without counting. The end of a running wait lives in a
 * process-wide list, one record per key.
 */
#include "app/Storage/PinCode.h"

#include "app/Storage/Sha256.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqtimer.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace PinCode {
namespace {

constexpr size_t kSaltBytes = 16;
// A stored text is this, the salt in hex, a "$" and the digest in hex: 7 + 32 + 1 + 64 = 104
// characters, which fits the 128-byte buffer in Ascii.
constexpr const char* kScheme = "sha256$";

// The 8-bit form of a stored value; digests are plain ASCII, anything longer is not ours.
std::string Ascii(XString s) {
    char buf[128] = {};
    if (!s || JqGetStringLength(s) >= int32_t(sizeof buf))
        return {};
    JqStringToAnsi(s, buf, sizeof buf, '?');
    std::string out(buf, strnlen(buf, sizeof buf));
    // A plain memset could be dropped as a dead store, and the text would stay on the stack.
    OPENSSL_cleanse(buf, sizeof buf);
    return out;
}

// The four digits of a valid PIN, else false.
bool Digits(XString s, char out[kPinLength]) {
    if (!IsValid(s))
        return false;
    for (int32_t i = 0; i < kPinLength; ++i)
        out[i] = char(s[i]);
    return true;
}

// False when no random bytes are to be had: a PIN is then not stored rather than stored weakly.
bool RandomSalt(uint8_t* salt) {
    return RAND_bytes(salt, int(kSaltBytes)) == 1;
}

std::string DigestHex(const uint8_t* salt, size_t saltSize, const char digits[kPinLength]) {
    Sha256::Hasher h;
    h.Update(salt, saltSize);
    h.Update(digits, kPinLength);
    const Sha256::Digest d = h.Final();
    return Sha256::Hex(d.data(), d.size());
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Equal texts, in a time that does not depend on where they differ.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
    return diff == 0;
}

bool MatchesDigest(const std::string& stored, const char digits[kPinLength]) {
    const size_t scheme = std::strlen(kScheme);
    if (stored.compare(0, scheme, kScheme) != 0)
        return false;
    const size_t sep = stored.find('$', scheme);
    if (sep == std::string::npos)
        return false;
    const std::string saltHex = stored.substr(scheme, sep - scheme);
    // Two hex digits make a byte, and at most 128 digits keep the loop within the 64 bytes of
    // salt; the length need not be kSaltBytes.
    if (saltHex.empty() || saltHex.size() % 2 != 0 || saltHex.size() > 2 * 64)
        return false;
    uint8_t salt[64];
    for (size_t i = 0; i < saltHex.size() / 2; ++i) {
        const int hi = HexValue(saltHex[2 * i]), lo = HexValue(saltHex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The digits 3 and f give 3 << 4 | 15, that is 63.
        salt[i] = uint8_t(hi << 4 | lo);
    }
    return SameText(DigestHex(salt, saltHex.size() / 2, digits), stored.substr(sep + 1));
}

} // namespace

bool IsValid(XString digits) {
    if (!digits || JqGetStringLength(digits) != kPinLength)
        return false;
    for (int32_t i = 0; i < kPinLength; ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return false;
    return true;
}

bool Matches(XString stored, XString typed) {
    char digits[kPinLength];
    if (!Digits(typed, digits))
        return false;
    bool ok;
    // Four plain digits cannot be mistaken for the digest form, which begins with the scheme. An
    // empty stored text fits neither and matches no PIN.
    if (IsValid(stored)) {
        // The older plain form.
        char old[kPinLength];
        Digits(stored, old);
        ok = SameText(std::string(old, kPinLength), std::string(digits, kPinLength));
        OPENSSL_cleanse(old, sizeof old);
    } else {
        ok = MatchesDigest(Ascii(stored), digits);
    }
    OPENSSL_cleanse(digits, sizeof digits);
    return ok;
}

bool Store(PersistentData::PersistentData* store, const char* key, XString typed) {
    char digits[kPinLength];
    if (!store || !key || !Digits(typed, digits))
        return false;
    uint8_t salt[kSaltBytes];
    const bool salted = RandomSalt(salt);
    const std::string value =
        salted ? kScheme + Sha256::Hex(salt, sizeof salt) + "$" + DigestHex(salt, sizeof salt, digits) : "";
    OPENSSL_cleanse(digits, sizeof digits);
    // The salted flag is tested first because PutString answers 0 for an empty value, which would
    // pass for a stored PIN.
    return salted && store->PutString(JqNewStringAnsi(key), JqNewStringAnsi(value.c_str())) == 0;
}

bool Check(PersistentData::PersistentData* store, const char* key, XString digits) {
    return store && key && Matches(store->GetString(JqNewStringAnsi(key)), digits);
}

bool IsSet(PersistentData::PersistentData* store, const char* key) {
    return store && key && JqGetStringLength(store->GetString(JqNewStringAnsi(key))) > 0;
}

// ---------------------------------------------------------------------------------------------
// Wrong PINs in a row

namespace {

constexpr int32_t kFreeTries = 5;
constexpr int64_t kFirstWaitMs = 30 * 1000;
constexpr int64_t kLongestWaitMs = 60 * 60 * 1000;
constexpr int32_t kMostCounted = 1000; // past the longest wait; keeps the count from overflowing

XString CountKey(const char* key) {
    return JqNewStringAnsi((std::string(key) + "Failures").c_str());
}

int32_t Failures(PersistentData::PersistentData* store, const char* key) {
    // A stored count that is negative or too large is brought into 0 to 1000, and a missing store
    // or key counts as no failures.
    return store && key ? std::clamp(store->GetInteger(CountKey(key)), 0, kMostCounted) : 0;
}

int64_t NowMs() {
    const XTicks t = GetClockTicks();
    return int64_t(uint64_t(t.High) << 32 | t.Low);
}

int64_t WaitFor(int32_t failures) {
    if (failures < kFreeTries)
        return 0;
    int64_t ms = kFirstWaitMs;
    // 5 failures wait 30 s, 6 wait 60 s, 11 wait 1920 s; at 12 the doubling reaches 3840 s and the
    // longest wait of 3600 s applies.
    for (int32_t i = kFreeTries; i < failures && ms < kLongestWaitMs; ++i)
        ms *= 2;
    return std::min(ms, kLongestWaitMs);
}

// When the wait of a count ends. It is kept in memory only: after a restart (another store) the
// count alone is known and its wait starts again in full, so switching off never shortens it.
struct Wait {
    PersistentData::PersistentData* store = nullptr;
    std::string key;
    int32_t failures = 0;
    int64_t endMs = 0;
};

Wait& WaitOf(PersistentData::PersistentData* store, const char* key, int32_t failures) {
    static std::vector<Wait> waits;
    auto it = std::find_if(waits.begin(), waits.end(), [&](const Wait& w) { return w.key == key; });
    if (it == waits.end())
        it = waits.insert(waits.end(), Wait{nullptr, key, -1, 0});
    // A running wait keeps its end while store and count stay the same, so asking again does not
    // prolong it. The null store and -1 of a fresh record match no real call, so it is filled in
    // here.
    if (it->store != store || it->failures != failures)
        *it = Wait{store, key, failures, NowMs() + WaitFor(failures)};
    return *it;
}

int64_t WaitLeftMs(PersistentData::PersistentData* store, const char* key) {
    const int32_t failures = Failures(store, key);
    if (failures < kFreeTries)
        return 0;
    return std::max<int64_t>(0, WaitOf(store, key, failures).endMs - NowMs());
}

} // namespace

Verdict Attempt(PersistentData::PersistentData* store, const char* key, XString stored, XString digits) {
    // A refused try is neither compared nor counted, so typing during a wait does not lengthen it.
    if (WaitLeftMs(store, key) > 0)
        return Verdict::Refused;
    const bool right = Matches(stored, digits);
    const int32_t failures = right ? 0 : std::min(Failures(store, key) + 1, kMostCounted);
    // A right PIN with a count of 0 writes nothing, which spares a save on the usual path.
    if (store && key && (failures != 0 || Failures(store, key) != 0))
        store->PutInteger(CountKey(key), failures);
    if (failures >= kFreeTries)
        WaitOf(store, key, failures); // the wait starts now
    return right ? Verdict::Right : Verdict::Wrong;
}

int32_t WaitSeconds(PersistentData::PersistentData* store, const char* key) {
    // Rounded up: 1 ms left gives 1, and 0 comes only when no wait is left.
    return int32_t((WaitLeftMs(store, key) + 999) / 1000);
}

XString WaitText(int32_t seconds) {
    return Strings::WithNumber(JqGetVariantOfString(&Strings::SID_MSG_PIN_WAIT), seconds);
}

} // namespace PinCode
