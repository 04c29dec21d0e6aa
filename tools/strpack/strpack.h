// The string-block packer: turns source tables of texts into the GUI runtime's compressed
// string blocks (LZW, decoded by JqDecompress) and the C++ constants that name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/tool.h"

namespace strpack {

// LZW code stream for the runtime's decoder: a leading reset (256), codes of 9 to 12 bits
// at the width the decoder has when it reads them, a reset before the dictionary would
// pass code 4095, the end code (257) and two zero words of padding; 16-bit LE words.
std::vector<uint8_t> LzwEncode(const uint8_t* data, size_t size);

// Unpacked block data: one record {u16 step = 3 + length, u16 0, characters, 0} per text,
// then the final {0, 0} record. indices receives each text's first-character index.
std::vector<uint16_t> BuildRecords(const std::vector<std::u16string>& texts, std::vector<uint16_t>* indices);

// A whole string block: u32 LE unpacked size, then the code stream.
std::vector<uint8_t> PackBlock(const std::vector<std::u16string>& texts, std::vector<uint16_t>* indices);

// Languages of a table row, in column order.
enum Language { kDefault = 0, kFrench = 1, kSpanish = 2, kLanguages = 3 };

struct Row {
    std::string id; // a C++ identifier, unique in the table
    std::u16string text[kLanguages];
    bool has[kLanguages] = {}; // the default text is always there
    int line = 0;
};

// Table format, UTF-8, one row per line: id, default text, French text, Spanish text,
// separated by tabs; the last two may be missing or empty (then the default is used).
// Escapes: \t \n \\ \uXXXX. Empty lines and lines starting with '#' are skipped.
bool ParseTable(const std::string& content, std::vector<Row>* rows, std::string* error);

using tool::Generated;

// The header declares one XStringVariant per row in namespace `unit`; the source holds the
// blocks (about blockBytes of unpacked data each, per language) and the constants.
// includePath is how the source includes the header.
Generated Generate(const std::vector<Row>& rows, const std::string& unit, const std::string& includePath,
                   size_t blockBytes = 8192);

} // namespace strpack
