// Fuzzes the runtime's string blocks. Odd first byte: the rest is a block as stored (size
// word, then LZW codes) and every string index of it is loaded; a string comes only from a
// record's first character, is the block's unpacked characters up to their zero, and ends
// inside the block. Even first byte: the rest gives texts that the packer packs into a
// block; each loads back as it was packed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "kit/runtime/jq.h"
#include "tools/strpack/strpack.h"

using fuzz_support::Check;

namespace {

// The block's unpacked words as stored: the declared size (never more than the codes can
// produce: each code writes at most 3839 bytes), what the codes give, zeros behind it, and
// the last word zero.
std::vector<char16_t> Unpacked(const std::vector<uint8_t>& block) {
    if (block.size() < 4)
        return {};
    size_t declared =
        size_t(block[0]) | size_t(block[1]) << 8 | size_t(block[2]) << 16 | size_t(block[3]) << 24;
    const size_t codeBytes = block.size() - 4;
    declared = std::min(declared, codeBytes * 8 / 9 * 3839);
    std::vector<char16_t> words((declared + 1) / 2);
    if (declared)
        JqDecompress(block.data() + 4, codeBytes, reinterpret_cast<uint8_t*>(words.data()), declared);
    if (!words.empty())
        words.back() = 0;
    return words;
}

// Record starts: {step >= 3, count, characters, 0}, walked until the first malformed one or
// the closing record.
std::vector<bool> RecordStarts(const std::vector<char16_t>& d) {
    std::vector<bool> start(d.size());
    for (size_t pos = 0; pos + 2 < d.size();) {
        const size_t step = d[pos];
        if (step < 3 || pos + step > d.size() || d[pos + step - 1] != 0)
            break;
        start[pos] = true;
        pos += step;
    }
    return start;
}

void StoredBlock(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const XStringBlock block{bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size())};
    const std::vector<char16_t> d = Unpacked(bytes);
    const std::vector<bool> start = RecordStarts(d);
    const size_t last = std::min<size_t>(d.size() + 2, 0xFFFF);
    for (size_t index = 0; index <= last; ++index) {
        const XString s = JqLoadString(XStringConst{&block, uint16_t(index)});
        const bool record = index >= 2 && index - 2 < d.size() && start[index - 2];
        Check((s != nullptr) == record, "a string from no record's first character");
        if (!s)
            continue;
        const size_t len = size_t(JqGetStringLength(s));
        Check(index + len < d.size(), "a string runs past its block");
        Check(std::equal(s, s + len + 1, d.begin() + std::ptrdiff_t(index)),
              "a string differs from its block");
    }
}

void PackedTexts(const uint8_t* data, size_t size) {
    // Texts of 16-bit characters, split at character 0.
    std::vector<std::u16string> texts(1);
    for (size_t i = 0; i + 1 < size && texts.size() < 200; i += 2) {
        const char16_t c = char16_t(data[i] | data[i + 1] << 8);
        if (c == 0)
            texts.emplace_back();
        else
            texts.back() += c;
    }
    std::vector<uint16_t> indices;
    const std::vector<uint8_t> bytes = strpack::PackBlock(texts, &indices);
    Check(indices.size() == texts.size(), "an index per text");
    const XStringBlock block{bytes.data(), uint32_t(bytes.size())};
    for (size_t i = 0; i < texts.size(); ++i) {
        const XString s = JqLoadString(XStringConst{&block, indices[i]});
        const std::u16string back = s ? std::u16string(s, size_t(JqGetStringLength(s))) : std::u16string();
        Check(back == texts[i], "a packed text loads back changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    if (data[0] & 1)
        StoredBlock(data + 1, size - 1);
    else
        PackedTexts(data + 1, size - 1);
    // Blocks are cached by address; the next input's block may live at the same one.
    JqClearStringCache();
    Check(JqGetStringCacheSize() == 0, "a block stayed in the cache");
    return 0;
}
