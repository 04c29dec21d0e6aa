// Reference-counted strings, the string operations and the cache of unpacked string blocks.
#include "kit/runtime/jqstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqresource.h"
#include "os/utf8.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Heap strings: {next, padding, u16 count} then the characters and a 0; the count word sits
// right before the first character, as in a block record.

struct HeapString {
    HeapString* next;
    char16_t pad[3];
    char16_t count;
};
static_assert(sizeof(HeapString) == 16);

HeapString* g_strings = nullptr;
size_t g_heapStrings = 0;

char16_t* CharsOf(HeapString* h) {
    return reinterpret_cast<char16_t*>(h + 1);
}

// A new heap string of length characters (not yet filled), count 0.
XString NewHeap(size_t length) {
    if (length > (SIZE_MAX - sizeof(HeapString)) / 2 - 1)
        JqPanicAnsi("Can not create a string. Out of memory");
    auto* h = static_cast<HeapString*>(JqAlloc(sizeof(HeapString) + 2 * (length + 1)));
    if (!h)
        JqPanicAnsi("Can not create a string. Out of memory");
    h->next = g_strings;
    h->count = 0;
    g_strings = h;
    ++g_heapStrings;
    jq_internal::NoteCreation(sizeof(HeapString) + 2 * (length + 1));
    XString s = CharsOf(h);
    s[length] = 0;
    return s;
}

size_t Len(XString s) {
    size_t n = 0;
    if (s)
        while (s[n])
            ++n;
    return n;
}

// A new string made of up to three pieces; null when they are all empty.
XString Build(const char16_t* a, size_t na, const char16_t* b = nullptr, size_t nb = 0,
              const char16_t* c = nullptr, size_t nc = 0) {
    if (na + nb + nc == 0)
        return nullptr;
    XString s = NewHeap(na + nb + nc);
    if (na)
        memcpy(s, a, 2 * na);
    if (nb)
        memcpy(s + na, b, 2 * nb);
    if (nc)
        memcpy(s + na + nb, c, 2 * nc);
    return s;
}

void Acquire(XString s) {
    if (s && s[-1] != JqStringCountMax)
        ++s[-1];
}

// A saturated count stays: the string may have more holders than the count can tell.
void Release(XString s) {
    if (s && s[-1] != JqStringCountMax && s[-1] != 0)
        --s[-1];
}

[[noreturn]] void IndexOutOfRange() {
    JqPanicAnsi("String index is out of range");
}

// ---------------------------------------------------------------------------------------------
// Cache of unpacked blocks, most recently used first. An entry is one allocation: the header,
// the unpacked data, then one bit per 16-bit word marking the records' starts.

struct CacheEntry {
    CacheEntry* next; // toward less recent
    CacheEntry* prev; // toward more recent
    size_t size;      // unpacked size + 16, as the budget counts it
    const XStringBlock* block;
    size_t words; // 16-bit words of unpacked data
    char16_t* Data() { return reinterpret_cast<char16_t*>(this + 1); }
    uint8_t* Starts() { return reinterpret_cast<uint8_t*>(Data() + words); }
    bool IsStart(size_t w) { return w < words && (Starts()[w / 8] >> (w % 8) & 1); }
};

CacheEntry* g_cacheFirst = nullptr;
CacheEntry* g_cacheLast = nullptr;
size_t g_cacheSize = 0;

void Unlink(CacheEntry* e) {
    (e->prev ? e->prev->next : g_cacheFirst) = e->next;
    (e->next ? e->next->prev : g_cacheLast) = e->prev;
    e->next = e->prev = nullptr;
}

void PushFront(CacheEntry* e) {
    e->prev = nullptr;
    e->next = g_cacheFirst;
    (g_cacheFirst ? g_cacheFirst->prev : g_cacheLast) = e;
    g_cacheFirst = e;
}

// Calls f(record start) for each well-formed record: step of at least 3 that stays inside
// the data and ends in a 0 character. The walk stops at the final {0, 0} record or at the
// first malformed one.
template <class F> void WalkRecords(const char16_t* data, size_t words, F f) {
    size_t pos = 0;
    while (pos + 2 < words) {
        const size_t step = data[pos];
        if (step < 3 || pos + step > words || data[pos + step - 1] != 0)
            break;
        f(pos);
        pos += step;
    }
}

bool IsIdle(CacheEntry* e) {
    bool idle = true;
    char16_t* d = e->Data();
    WalkRecords(d, e->words, [&](size_t pos) { idle = idle && d[pos + 1] == 0; });
    return idle;
}

void FreeEntry(CacheEntry* e) {
    Unlink(e);
    g_cacheSize -= e->size;
    JqFree(e);
}

// The most a stream can produce: every code of 9 bits or more writes at most 3839 bytes.
size_t MaxUnpacked(size_t codeBytes) {
    return codeBytes * 8 / 9 * 3839;
}

CacheEntry* Unpack(const XStringBlock* block) {
    const uint8_t* p = block->Data;
    size_t unpacked = 0;
    size_t codeBytes = 0;
    if (p && block->Bytes >= 4) {
        unpacked = size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
        codeBytes = block->Bytes - 4;
        // A size the codes cannot produce is corrupt; do not reserve memory for it.
        unpacked = std::min(unpacked, MaxUnpacked(codeBytes));
    }
    const size_t words = (unpacked + 1) / 2;
    const size_t bytes = sizeof(CacheEntry) + 2 * words + (words + 7) / 8;
    auto* e = static_cast<CacheEntry*>(JqAlloc(bytes));
    if (!e)
        JqPanicAnsi("Can not create a string. Out of memory");
    memset(static_cast<void*>(e), 0, bytes);
    e->size = unpacked + 16;
    e->block = block;
    e->words = words;
    char16_t* d = e->Data();
    if (unpacked)
        JqDecompress(p + 4, codeBytes, reinterpret_cast<uint8_t*>(d), unpacked);
    // Whatever the data holds, every string ends inside it.
    if (words)
        d[words - 1] = 0;
    uint8_t* starts = e->Starts();
    // The counts count this cache's holders: a count word that the data brings along would
    // pin the block for ever.
    WalkRecords(d, words, [&](size_t pos) {
        starts[pos / 8] |= uint8_t(1u << (pos % 8));
        d[pos + 1] = 0;
    });
    PushFront(e);
    g_cacheSize += e->size;
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reference counting

void JqRetainString(XString* var, XString s) {
    if (!var || *var == s)
        return;
    Release(*var);
    Acquire(s);
    *var = s;
}

void JqReleaseString(XString* var) {
    if (!var)
        return;
    Release(*var);
    *var = nullptr;
}

void JqReleaseStrings(XString* vars, size_t count) {
    for (size_t i = 0; vars && i < count; ++i)
        JqReleaseString(&vars[i]);
}

uint16_t JqGetStringCount(XString s) {
    return s ? uint16_t(s[-1]) : 0;
}

// ---------------------------------------------------------------------------------------------
// Queries

int32_t JqGetStringLength(XString s) {
    return int32_t(std::min<size_t>(Len(s), INT32_MAX));
}

int32_t JqCompString(XString a, XString b) {
    static const char16_t empty[1] = {0};
    const char16_t* x = a ? a : empty;
    const char16_t* y = b ? b : empty;
    for (;; ++x, ++y) {
        if (*x != *y)
            return uint16_t(*x) < uint16_t(*y) ? -1 : 1;
        if (*x == 0)
            return 0;
    }
}

char16_t JqGetStringChar(XString s, int32_t index) {
    const int32_t len = JqGetStringLength(s);
    if (index < 0 || index > len)
        IndexOutOfRange();
    return index == len ? 0 : s[index];
}

int32_t JqStringFindChar(XString s, char16_t c, int32_t start) {
    const int32_t len = JqGetStringLength(s);
    if (start < 0 || start >= len)
        return -1;
    for (int32_t i = start; i < len; ++i)
        if (s[i] == c)
            return i;
    return -1;
}

int32_t JqStringFind(XString s, XString sub, int32_t start) {
    const int32_t len = JqGetStringLength(s);
    if (start < 0 || start >= len)
        return -1;
    const int32_t n = JqGetStringLength(sub);
    if (n == 0)
        return start;
    for (int32_t i = start; i + n <= len; ++i)
        if (memcmp(s + i, sub, 2 * size_t(n)) == 0)
            return i;
    return -1;
}

char16_t JqGetCharUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}
char16_t JqGetCharLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

int32_t JqStringToAnsi(XString s, char* buffer, int32_t size, char substitute) {
    if (size < 1 || !buffer)
        return 0;
    const int32_t n = std::min(JqGetStringLength(s), size - 1);
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = s[i] > 255 ? substitute : char(s[i]);
    buffer[n] = 0;
    return n + 1;
}

namespace {
constexpr char16_t kReplacement = 0xFFFD;

bool HighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Appends the UTF-8 form of the character at s[i] (i < n) and moves i past it: a surrogate
// pair is one character of four bytes, a lone half U+FFFD.
void PutUtf8(std::string& out, const char16_t* s, int32_t n, int32_t& i) {
    char32_t c = s[i++];
    if (HighSurrogate(char16_t(c)) && i < n && LowSurrogate(s[i]))
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
        c = kReplacement;
    noltcore::AppendUtf8(out, c);
}

// Decodes one character at text[i] (i < n) and moves i past it. A bad sequence gives U+FFFD
// and is skipped as far as it was a valid beginning (at least one byte), so the byte that
// broke it starts the next character.
char32_t NextUtf8(const uint8_t* text, size_t n, size_t& i) {
    const uint8_t b = text[i++];
    if (b < 0x80)
        return b;
    size_t more = 0;
    char32_t code = 0;
    uint8_t lo = 0x80, hi = 0xBF; // the range the second byte must lie in
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1, code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2, code = b & 0x0F;
        lo = b == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        hi = b == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3, code = b & 0x07;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kReplacement;
    }
    for (size_t k = 0; k < more; ++k) {
        if (i >= n || text[i] < (k == 0 ? lo : 0x80) || text[i] > (k == 0 ? hi : 0xBF))
            return kReplacement;
        code = code << 6 | (text[i++] & 0x3F);
    }
    return code;
}
} // namespace

std::string JqStringToUtf8(XString s) {
    std::string out;
    const int32_t n = JqGetStringLength(s);
    out.reserve(size_t(n));
    for (int32_t i = 0; i < n;)
        PutUtf8(out, s, n, i);
    return out;
}

int32_t JqStringToUtf8(XString s, char* buffer, int32_t size) {
    if (size < 1 || !buffer)
        return 0;
    const int32_t n = JqGetStringLength(s);
    int32_t used = 0;
    std::string one;
    for (int32_t i = 0; i < n;) {
        one.clear();
        PutUtf8(one, s, n, i);
        if (used + int32_t(one.size()) > size - 1)
            break;
        std::memcpy(buffer + used, one.data(), one.size());
        used += int32_t(one.size());
    }
    buffer[used] = 0;
    return used + 1;
}

// ---------------------------------------------------------------------------------------------
// Operations

XString JqConcatString(XString a, XString b) {
    const size_t na = Len(a), nb = Len(b);
    if (nb == 0)
        return a;
    if (na == 0)
        return b;
    return Build(a, na, b, nb);
}

XString JqConcatStrings(std::initializer_list<XString> parts) {
    XString out = nullptr;
    for (XString p : parts)
        out = JqConcatString(out, p);
    return out;
}

XString JqConcatStringChar(XString s, char16_t c) {
    if (c == 0)
        return s;
    return Build(s, Len(s), &c, 1);
}

XString JqConcatCharString(char16_t c, XString s) {
    if (c == 0)
        return s;
    return Build(&c, 1, s, Len(s));
}

XString JqStringInsert(XString s, XString sub, int32_t index) {
    const size_t n = Len(s), m = Len(sub);
    if (m == 0)
        return s;
    if (n == 0)
        return sub;
    const size_t at = size_t(std::clamp<int64_t>(index, 0, int64_t(n)));
    return Build(s, at, sub, m, s + at, n - at);
}

XString JqStringRemove(XString s, int32_t index, int32_t count) {
    const int64_t len = JqGetStringLength(s);
    int64_t i = index, c = count;
    if (i < 0) {
        c += i;
        i = 0;
    }
    c = std::min(c, len - i);
    if (c < 1)
        return s;
    if (c == len)
        return nullptr;
    return Build(s, size_t(i), s + i + c, size_t(len - i - c));
}

XString JqStringMiddle(XString s, int32_t index, int32_t count) {
    const int64_t len = JqGetStringLength(s);
    int64_t i = index, c = count;
    if (i < 0) {
        c += i;
        i = 0;
    }
    if (i >= len)
        return nullptr;
    c = std::min(c, len - i);
    if (i == 0 && c == len)
        return s;
    if (c <= 0)
        return nullptr;
    return Build(s + i, size_t(c));
}

XString JqStringLeft(XString s, int32_t count) {
    const int32_t len = JqGetStringLength(s);
    if (count >= len)
        return s;
    if (count <= 0)
        return nullptr;
    return Build(s, size_t(count));
}

XString JqStringRight(XString s, int32_t count) {
    const int32_t len = JqGetStringLength(s);
    if (count >= len)
        return s;
    if (count <= 0)
        return nullptr;
    return Build(s + (len - count), size_t(count));
}

namespace {
template <class F> XString Mapped(XString s, F f) {
    const size_t n = Len(s);
    XString r = Build(s, n);
    for (size_t i = 0; i < n; ++i)
        r[i] = f(r[i]);
    return r;
}
} // namespace

XString JqGetStringUpper(XString s) {
    return Mapped(s, JqGetCharUpper);
}
XString JqGetStringLower(XString s) {
    return Mapped(s, JqGetCharLower);
}

XString JqNewString(const char16_t* text) {
    size_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return Build(text, n);
}

XString JqNewStringN(const char16_t* text, size_t length) {
    return text ? Build(text, length) : nullptr;
}

XString JqNewStringAnsi(const char* text) {
    const size_t n = text ? strlen(text) : 0;
    if (n == 0)
        return nullptr;
    XString s = NewHeap(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = uint8_t(text[i]);
    return s;
}

namespace {
XString DecodeUtf8(const char* text, size_t n) {
    const auto* u = reinterpret_cast<const uint8_t*>(text);
    std::u16string chars; // never more characters than bytes
    chars.reserve(n);
    for (size_t i = 0; i < n;) {
        const char32_t c = NextUtf8(u, n, i);
        if (c > 0xFFFF) { // a pair of surrogates; never more than the four bytes it came from
            chars.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            chars.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            chars.push_back(char16_t(c));
        }
    }
    return Build(chars.data(), chars.size());
}
} // namespace

XString JqNewStringUtf8N(const char* text, size_t bytes) {
    return text ? DecodeUtf8(text, strnlen(text, bytes)) : nullptr;
}

XString JqNewStringUtf8(const char* text) {
    return text ? DecodeUtf8(text, strlen(text)) : nullptr;
}

XString JqNewStringChar(char16_t c, int32_t count) {
    if (count < 1)
        return nullptr;
    XString s = NewHeap(size_t(count));
    std::fill(s, s + count, c);
    return s;
}

namespace {
int32_t Limit32(int32_t v) {
    return std::clamp(v, 0, 32);
}
} // namespace

XString JqNewStringInt(int32_t value, int32_t digits) {
    char buf[48];
    snprintf(buf, sizeof buf, "%0*d", Limit32(digits), value);
    return JqNewStringAnsi(buf);
}

XString JqNewStringUInt(uint32_t value, int32_t digits) {
    char buf[48];
    snprintf(buf, sizeof buf, "%0*u", Limit32(digits), value);
    return JqNewStringAnsi(buf);
}

XString JqNewStringFloat(double value, int32_t width, int32_t precision) {
    // The largest double has 309 integer digits; with sign, point and 32 decimals this fits.
    char buf[400];
    snprintf(buf, sizeof buf, "%0*.*f", Limit32(width), Limit32(precision), value);
    return JqNewStringAnsi(buf);
}

XString JqSetStringChar(XString s, int32_t index, char16_t c) {
    if (index < 0 || index >= JqGetStringLength(s))
        IndexOutOfRange();
    s[index] = c;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Constants and the cache

XString JqLoadString(const XStringConst& c) {
    if (!c.Block)
        return nullptr;
    CacheEntry* e = g_cacheFirst;
    while (e && e->block != c.Block)
        e = e->next;
    if (e) {
        if (e != g_cacheFirst) {
            Unlink(e);
            PushFront(e);
        }
    } else {
        e = Unpack(c.Block);
    }
    // Only the first character of a record is a string: its count word is the record's.
    if (c.Index < 2 || !e->IsStart(c.Index - 2u))
        return nullptr;
    return e->Data() + c.Index;
}

XString JqGetVariantOfString(const XStringVariant* v) {
    const XStringConst* c = JqGetVariantOf(v);
    return c ? JqLoadString(*c) : nullptr;
}

void JqDisposeStrings() {
    for (HeapString** link = &g_strings; *link;) {
        HeapString* h = *link;
        if (h->count == 0) {
            *link = h->next;
            JqFree(h);
            --g_heapStrings;
        } else {
            link = &h->next;
        }
    }
    for (CacheEntry* e = g_cacheLast; e && g_cacheSize > JqStringCacheBudget;) {
        CacheEntry* more = e->prev;
        if (IsIdle(e))
            FreeEntry(e);
        e = more;
    }
}

void JqClearStringCache() {
    for (CacheEntry* e = g_cacheLast; e;) {
        CacheEntry* more = e->prev;
        if (IsIdle(e))
            FreeEntry(e);
        e = more;
    }
}

size_t JqGetStringCacheSize() {
    return g_cacheSize;
}
bool JqIsStringBlockCached(const XStringBlock* block) {
    for (CacheEntry* e = g_cacheFirst; e; e = e->next)
        if (e->block == block)
            return true;
    return false;
}

size_t JqCountHeapStrings() {
    return g_heapStrings;
}
