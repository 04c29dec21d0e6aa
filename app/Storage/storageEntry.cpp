/*
 * Turns one settings entry into a text line and back, and guards the whole file with a 16-bit
 * check sequence. Saving composes lines and takes the checksum over them; loading verifies that
 * checksum first and then extracts the entries line by line. Composing refuses whatever extracting
 * could not give back, because the format has no escapes.
 */
#include "app/Storage/storageEntry.h"

#include <array>
#include <cstring>
#include <string_view>

#include "kit/runtime/jqstring.h"
#include "os/nvram.h"

uint16_t StorageFoldFcs(uint16_t fcs, const uint8_t* bytes, size_t count) {
    return nvram::FoldFcs(fcs, bytes, count);
}

uint16_t CalculateChecksum(const uint8_t* bytes, int32_t count) {
    if (!bytes || count < 1) {
        return 0;
    }
    // The cast cuts the complement, which is computed as an int, back to 16 bits.
    return static_cast<uint16_t>(~StorageFoldFcs(nvram::kFcsStart, bytes, static_cast<size_t>(count)));
}

int32_t VerifyChecksum(const uint8_t* bytes, int32_t count, uint16_t stored) {
    // For an empty body the fold stays at its start, 0xFFFF, whose complement is 0. The 0 that
    // CalculateChecksum gives for no bytes therefore verifies here.
    uint16_t fcs = nvram::kFcsStart;
    if (bytes && count > 0) {
        fcs = StorageFoldFcs(fcs, bytes, static_cast<size_t>(count));
    }
    // Low byte first, the order in which the file carries it; swapped bytes would not fold to the
    // good value.
    const uint8_t tail[2] = {static_cast<uint8_t>(stored & 0xFF), static_cast<uint8_t>(stored >> 8)};
    fcs = StorageFoldFcs(fcs, tail, 2);
    return fcs == kStorageGoodFcs ? kStorageOk : kStorageChecksum;
}

// A "]" in the key or a ">" in the value would end that part early when read back.
bool StorableEntry(std::string_view key, std::string_view value) {
    return key.find_first_of("]\n") == std::string_view::npos &&
           value.find_first_of(">\n") == std::string_view::npos;
}

int32_t ComposeKeyValue(char* buffer, size_t size, const char* key, const char* value) {
    size_t k = key ? std::strlen(key) : 0, v = value ? std::strlen(value) : 0;
    // The line and its terminating zero must both fit.
    if (!buffer || size < 1 || k == 0 || v == 0 || size < k + v + kStorageLineFrame + 1 ||
        !StorableEntry(key, value)) {
        return kStorageCompose;
    }
    // The zeros left behind the line feed end the string. Key "a" with value "b" makes the 8 bytes
    // "[a]=<b>" and LF, so size must be at least 9.
    std::memset(buffer, 0, size);
    char* p = buffer;
    *p++ = '[';
    std::memcpy(p, key, k);
    p += k;
    std::memcpy(p, "]=<", 3);
    p += 3;
    std::memcpy(p, value, v);
    p += v;
    *p++ = '>';
    *p = '\n';
    return kStorageOk;
}

int32_t ExtractKeyValue(const char* line, size_t size, std::string* key, std::string* value) {
    if (!line || !key || !value) {
        return kStorageParse;
    }
    // The view ends at a zero byte or at size, so the piece needs no terminator.
    std::string_view s(line, strnlen(line, size));
    size_t open = s.find('[');
    if (open == std::string_view::npos) {
        return kStorageParse;
    }
    size_t close = s.find(']', open + 1);
    if (close == std::string_view::npos || close == open + 1) {
        return kStorageParse;
    }
    // "=<" after the key, and a value of at least one byte before its ">".
    if (s.substr(close + 1, 2) != "=<" || close + 3 >= s.size() || s[close + 3] == '>') {
        return kStorageParse;
    }
    // For "[a]=<b>" close is 2, the value starts at 5 and end is 6, which gives one byte of key
    // and one of value.
    size_t end = s.find('>', close + 3);
    if (end == std::string_view::npos) {
        return kStorageParse;
    }
    key->assign(s.substr(open + 1, close - open - 1));
    value->assign(s.substr(close + 3, end - close - 3));
    return kStorageOk;
}

std::string ConvertXStringToAnsi(XString s) {
    int32_t length = JqGetStringLength(s);
    if (length <= 0) {
        return {};
    }
    // One byte more than the text, for the terminating zero the conversion writes; the resize
    // below takes it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    JqStringToAnsi(s, text.data(), length + 1, '?');
    text.resize(static_cast<size_t>(length));
    return text;
}
