// The settings file's line format and its frame check sequence.
//
// One line per entry: "[" key "]=<" value ">" LF; behind the last line the PPP FCS-16
// (RFC 1662) of all line bytes, least significant byte first. No escaping exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/runtime/jqcore.h"

// Store result codes.
enum : int32_t {
    kStorageOk = 0,
    kStorageNoStore = 1,  // null context, private part or list
    kStorageFile = 2,     // no file name, or the file cannot be opened, written or replaced
    kStorageSize = 3,     // the file's size cannot be read or exceeds the limit
    kStorageCompose = 4,  // a line cannot be composed
    kStorageParse = 5,    // a line cannot be parsed
    kStorageList = 6,     // a list operation failed
    kStorageChecksum = 7, // checksum mismatch (or too short to carry one)
};

// The whole file, lines and checksum.
constexpr size_t kStorageFileLimit = 64000;
// Bytes a line adds around its key and value: "[", "]=<", ">", LF.
constexpr size_t kStorageLineFrame = 6;
// The longest line, line feed included: key and value together hold at most 514 bytes.
constexpr size_t kStorageMaxLine = 520;
constexpr size_t kStorageMaxKeyValue = kStorageMaxLine - kStorageLineFrame;
// A line buffer: the longest line and its terminating zero.
constexpr size_t kStorageLineSize = kStorageMaxLine + 1;
// The loader reads a line in pieces of at most this many bytes.
constexpr size_t kStorageReadPiece = kStorageMaxLine - 1;
// A good file folds, checksum included, to this value.
constexpr uint16_t kStorageGoodFcs = 0xF0B8; // nvram::kGoodFcs

// True when the line of this entry reads back as the same entry: the key holds no "]" and
// the value no ">", and neither holds a line feed.
bool StorableEntry(std::string_view key, std::string_view value);

// "[" key "]=<" value ">" LF and a zero into buffer. kStorageCompose for a missing
// buffer, an empty key or value, an entry that is not storable, or a buffer too small for
// the line and its zero.
int32_t ComposeKeyValue(char* buffer, size_t size, const char* key, const char* value);

// Parses one line of at most size bytes (it also ends at a zero byte). kStorageParse
// when it holds no entry; the outputs are then left alone.
int32_t ExtractKeyValue(const char* line, size_t size, std::string* key, std::string* value);

// The FCS fold without the final complement, from start.
uint16_t StorageFoldFcs(uint16_t fcs, const uint8_t* bytes, size_t count);
// The complemented FCS-16 of the bytes; 0 for a count below 1.
uint16_t CalculateChecksum(const uint8_t* bytes, int32_t count);
// kStorageOk when the bytes and the stored value fold to kStorageGoodFcs.
int32_t VerifyChecksum(const uint8_t* bytes, int32_t count, uint16_t stored);

// The string as 8-bit text (a character above 255 becomes '?'); empty for an empty string.
std::string ConvertXStringToAnsi(XString s);
