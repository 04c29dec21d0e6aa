// GUI strings: reference-counted 16-bit strings, the string operations, string constants
// in compressed blocks with their cache, language variants and the language switch.
//
// Lifetime: a string made at run time has count 0 and is freed at the end of the loop pass
// (the collector) unless a variable retains it. Locals hold strings unretained; object
// fields are XStringField, which retains on assignment and releases on destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "kit/runtime/jqcore.h"

// A string's count saturates here: a saturated string is never freed.
inline constexpr uint16_t JqStringCountMax = 0xFFFF;

// ---------------------------------------------------------------------------------------------
// Reference counting

// Stores s in *var: when *var holds another string, releases that one and retains s.
void JqRetainString(XString* var, XString s);
void JqReleaseString(XString* var); // releases *var and sets it to null
void JqReleaseStrings(XString* vars, size_t count);
uint16_t JqGetStringCount(XString s); // the count word (0 for null)

// A string field of a GUI object: assignment retains, destruction releases.
class XStringField {
public:
    XStringField() = default;
    ~XStringField() { JqReleaseString(&s_); }
    XStringField(const XStringField&) = delete;
    XStringField& operator=(const XStringField& other) { return *this = other.s_; }
    XStringField& operator=(XString s) {
        JqRetainString(&s_, s);
        return *this;
    }
    operator XString() const { return s_; }
    XString Get() const { return s_; }
    // For JqReleaseStrings and friends.
    XString* Address() { return &s_; }

private:
    XString s_{};
};

// ---------------------------------------------------------------------------------------------
// Queries (null counts as empty)

int32_t JqGetStringLength(XString s);
int32_t JqCompString(XString a, XString b); // -1, 0, 1 by unsigned 16-bit characters
// Character at index; index == length gives 0. Panics "String index is out of range".
char16_t JqGetStringChar(XString s, int32_t index);
int32_t JqStringFindChar(XString s, char16_t c, int32_t start); // -1 when none / bad start
int32_t JqStringFind(XString s, XString sub, int32_t start);    // -1 when none / bad start
char16_t JqGetCharUpper(char16_t c);                            // 'a'-'z' only
char16_t JqGetCharLower(char16_t c);                            // 'A'-'Z' only
// Writes at most size - 1 characters as bytes (above 255: substitute), then a 0 byte.
// Returns the bytes written including the 0; size below 1 (or a null buffer) writes nothing.
int32_t JqStringToAnsi(XString s, char* buffer, int32_t size, char substitute);
// The UTF-8 form of s, for a name that goes out (a path to open, a name to join). A surrogate
// pair is its one character; a lone surrogate is written as U+FFFD.
std::string JqStringToUtf8(XString s);
// The same into a fixed field: whole characters only, at most size - 1 bytes, then a 0 byte.
// Returns the bytes written including the 0; size below 1 (or a null buffer) writes nothing.
int32_t JqStringToUtf8(XString s, char* buffer, int32_t size);

// ---------------------------------------------------------------------------------------------
// Operations returning a string: a result equal to an input is that input itself; any other
// result is a new heap string with count 0 (null when empty). Out of memory panics
// "Can not create a string. Out of memory".

XString JqConcatString(XString a, XString b);
XString JqConcatStrings(std::initializer_list<XString> parts); // the parts in order
XString JqConcatStringChar(XString s, char16_t c);             // unchanged for c == 0
XString JqConcatCharString(char16_t c, XString s);             // unchanged for c == 0
XString JqStringInsert(XString s, XString sub, int32_t index); // index clamped to 0..length
XString JqStringRemove(XString s, int32_t index, int32_t count);
XString JqStringMiddle(XString s, int32_t index, int32_t count);
XString JqStringLeft(XString s, int32_t count);
XString JqStringRight(XString s, int32_t count);
XString JqGetStringUpper(XString s); // always new ('a'-'z' mapped)
XString JqGetStringLower(XString s);
XString JqNewString(const char16_t* text);                 // a copy of a zero-terminated text
XString JqNewStringN(const char16_t* text, size_t length); // a copy of length characters
XString JqNewStringAnsi(const char* text);                 // one character per byte 0-255
// Outside text (file, folder and device names, metadata, network and channel names) is UTF-8:
// decoded here and nowhere else. A character beyond 16 bits becomes a surrogate pair; a bad or
// cut sequence, an overlong form or an encoded surrogate each become U+FFFD. The N form reads at most `bytes` bytes and
// stops at a 0 byte, for fixed-size record fields.
XString JqNewStringUtf8(const char* text);
XString JqNewStringUtf8N(const char* text, size_t bytes);
XString JqNewStringChar(char16_t c, int32_t count);
XString JqNewStringInt(int32_t value, int32_t digits);                    // "%0*d", digits limited to 0..32
XString JqNewStringUInt(uint32_t value, int32_t digits);                  // "%0*u"
XString JqNewStringFloat(double value, int32_t width, int32_t precision); // "%0*.*f", 0..32 each
// Overwrites one character of a string the caller has just built; returns s.
// Panics "String index is out of range" unless 0 <= index < length.
XString JqSetStringChar(XString s, int32_t index, char16_t c);

// ---------------------------------------------------------------------------------------------
// String constants

// A compressed string block: u32 LE unpacked size, then the LZW code stream in 16-bit LE
// words. Bytes gives the length of Data so the decoder never reads beyond it.
struct XStringBlock {
    const uint8_t* Data;
    uint32_t Bytes;
};

// One string constant: its block and the index of its first character in the unpacked
// data, in 16-bit units (record start + 2).
struct XStringConst {
    const XStringBlock* Block;
    uint16_t Index;
};

// The string of the constant; unpacks its block into the cache on first use. A constant
// whose index lies outside its block gives null.
XString JqLoadString(const XStringConst& c);

// ---------------------------------------------------------------------------------------------
// Language variants

template <class T> struct XVariant;
// One language's value of a variant constant.
template <class T> struct XVariantEntry {
    XLangId Lang;
    T Value;
};
// Style-variant pair; the list ends with a pair of mask 0 (which always matches).
template <class T> struct XVariantStyle {
    XStylesSet Mask;
    const XVariant<T>* Variant; // null: stop at the current one
};
// A variant constant: entries in any order, the default (language 0) always present.
template <class T> struct XVariant {
    const XVariantEntry<T>* Entries;
    int32_t Count;
    const XVariantStyle<T>* Styles; // null in every constant of the system
};
using XStringVariant = XVariant<XStringConst>;

XLangId JqGetLanguage();
XStylesSet JqGetStyles();
// Stores the language and re-initialises every object when it changed.
void JqSetLanguage(XLangId lang);
// Stores the styles; objects are not re-initialised.
void JqSetStyles(XStylesSet styles);

// The value for the current language (else the default entry); null for a null constant.
template <class T> const T* JqGetVariantOf(const XVariant<T>* v) {
    const T* matched = nullptr;
    const T* fallback = nullptr;
    const XLangId lang = JqGetLanguage();
    const XStylesSet styles = JqGetStyles();
    while (v) {
        for (int32_t i = 0; i < v->Count; ++i) {
            if (v->Entries[i].Lang == lang)
                matched = &v->Entries[i].Value;
            if (v->Entries[i].Lang == 0)
                fallback = &v->Entries[i].Value;
        }
        const XVariantStyle<T>* s = v->Styles;
        if (!s)
            break;
        while (s->Mask != 0 && (s->Mask & styles) == 0)
            ++s;
        v = s->Variant;
    }
    return matched ? matched : fallback;
}

// The string of the current language's entry; null for a null constant.
XString JqGetVariantOfString(const XStringVariant* v);

// ---------------------------------------------------------------------------------------------
// Collector hooks

// Frees heap strings with count 0; then, above the 64 KiB budget, idle cache blocks from
// the least recently used on (blocks holding a retained string stay).
void JqDisposeStrings();
// Frees every idle cache block.
void JqClearStringCache();

// Budget of the cache of unpacked blocks, in bytes including the 16-byte entry headers.
inline constexpr size_t JqStringCacheBudget = 65536;
// Bytes the cache holds now (entry sizes: unpacked size + 16 each).
size_t JqGetStringCacheSize();
// True when the block's unpacked data is in the cache.
bool JqIsStringBlockCached(const XStringBlock* block);
// Number of live heap strings.
size_t JqCountHeapStrings();
