// The string-block packer.
#include "tools/strpack/strpack.h"

#include <map>
#include <set>
#include <sstream>

namespace strpack {

namespace {

// Packs codes LSB-first into 16-bit LE words, as the decoder reads them.
class BitWriter {
public:
    void Put(unsigned code, unsigned width) {
        acc_ |= uint64_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 16) {
            Word(uint16_t(acc_));
            acc_ >>= 16;
            bits_ -= 16;
        }
    }
    std::vector<uint8_t> Finish() {
        if (bits_ > 0)
            Word(uint16_t(acc_));
        acc_ = 0;
        bits_ = 0;
        // The decoder reads ahead of the end code.
        Word(0);
        Word(0);
        return std::move(out_);
    }

private:
    void Word(uint16_t w) {
        out_.push_back(uint8_t(w));
        out_.push_back(uint8_t(w >> 8));
    }
    std::vector<uint8_t> out_;
    uint64_t acc_ = 0;
    unsigned bits_ = 0;
};

// The decoder's width and next free code, which lag one code behind the encoder's own
// dictionary: it defines an entry only when the code after it arrives.
class DecoderView {
public:
    void Emit(BitWriter& w, unsigned code) {
        w.Put(code, width_);
        if (code == 256) {
            width_ = 9;
            next_ = 258;
            hasPrev_ = false;
            return;
        }
        if (hasPrev_) {
            if (((next_ + 1) & next_) == 0 && width_ < 12)
                ++width_;
            ++next_;
        }
        hasPrev_ = true;
    }

private:
    unsigned width_ = 9;
    unsigned next_ = 258;
    bool hasPrev_ = false;
};

// The encoder resets when its next free code reaches this, well before the decoder's
// dictionary (one entry behind) could pass 4095.
constexpr unsigned kResetAt = 4094;

} // namespace

std::vector<uint8_t> LzwEncode(const uint8_t* data, size_t size) {
    BitWriter out;
    DecoderView dec;
    dec.Emit(out, 256);
    if (size > 0) {
        std::map<std::pair<unsigned, uint8_t>, unsigned> dict;
        unsigned next = 258;
        unsigned w = data[0];
        for (size_t i = 1; i < size; ++i) {
            const uint8_t c = data[i];
            auto it = dict.find({w, c});
            if (it != dict.end()) {
                w = it->second;
                continue;
            }
            dec.Emit(out, w);
            if (next < kResetAt) {
                dict[{w, c}] = next++;
            } else {
                dec.Emit(out, 256);
                dict.clear();
                next = 258;
            }
            w = c;
        }
        dec.Emit(out, w);
    }
    dec.Emit(out, 257);
    return out.Finish();
}

std::vector<uint16_t> BuildRecords(const std::vector<std::u16string>& texts, std::vector<uint16_t>* indices) {
    std::vector<uint16_t> words;
    if (indices)
        indices->clear();
    for (const std::u16string& t : texts) {
        if (indices)
            indices->push_back(uint16_t(words.size() + 2));
        words.push_back(uint16_t(3 + t.size()));
        words.push_back(0);
        words.insert(words.end(), t.begin(), t.end());
        words.push_back(0);
    }
    words.push_back(0);
    words.push_back(0);
    return words;
}

std::vector<uint8_t> PackBlock(const std::vector<std::u16string>& texts, std::vector<uint16_t>* indices) {
    const std::vector<uint16_t> words = BuildRecords(texts, indices);
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() * 2);
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    const uint32_t size = uint32_t(bytes.size());
    std::vector<uint8_t> block = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16),
                                  uint8_t(size >> 24)};
    const std::vector<uint8_t> codes = LzwEncode(bytes.data(), bytes.size());
    block.insert(block.end(), codes.begin(), codes.end());
    return block;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One field: UTF-8 with escapes into UTF-16.
bool DecodeField(const std::string& f, std::u16string* out, std::string* why) {
    out->clear();
    for (size_t i = 0; i < f.size();) {
        uint32_t cp = uint8_t(f[i]);
        if (cp == '\\') {
            if (i + 1 >= f.size())
                return *why = "a backslash ends the field", false;
            const char e = f[i + 1];
            i += 2;
            if (e == 't')
                cp = '\t';
            else if (e == 'n')
                cp = '\n';
            else if (e == '\\')
                cp = '\\';
            else if (e == 'u') {
                if (i + 4 > f.size())
                    return *why = "\\u needs four hex digits", false;
                cp = 0;
                for (int k = 0; k < 4; ++k) {
                    const int h = HexValue(f[i + size_t(k)]);
                    if (h < 0)
                        return *why = "\\u needs four hex digits", false;
                    cp = cp << 4 | uint32_t(h);
                }
                i += 4;
                if (cp == 0)
                    return *why = "a text cannot hold character 0", false;
            } else {
                return *why = std::string("unknown escape \\") + e, false;
            }
            out->push_back(char16_t(cp));
            continue;
        }
        size_t n = cp < 0x80 ? 1 : (cp >> 5) == 6 ? 2 : (cp >> 4) == 14 ? 3 : (cp >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > f.size())
            return *why = "bad UTF-8", false;
        if (n > 1) {
            cp &= 0x3F >> (n - 1);
            for (size_t k = 1; k < n; ++k) {
                const uint8_t b = uint8_t(f[i + k]);
                if ((b & 0xC0) != 0x80)
                    return *why = "bad UTF-8", false;
                cp = cp << 6 | (b & 0x3F);
            }
        }
        i += n;
        if (cp > 0xFFFF)
            return *why = "characters above U+FFFF do not fit a 16-bit text", false;
        out->push_back(char16_t(cp));
    }
    return true;
}

} // namespace

bool ParseTable(const std::string& content, std::vector<Row>* rows, std::string* error) {
    rows->clear();
    std::set<std::string> ids;
    return tool::ReadLines(content, error, [&](int number, const std::string& line, std::string* why) {
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        auto fail = [why](const std::string& text) { return *why = text, false; };
        if (fields.size() < 2 || fields.size() > 1 + kLanguages)
            return fail("expected an id and one to three texts separated by tabs");
        Row row;
        row.id = fields[0];
        row.line = number;
        if (!tool::CheckName(row.id, &ids, why))
            return false;
        for (size_t k = 1; k < fields.size(); ++k) {
            if (!DecodeField(fields[k], &row.text[k - 1], why))
                return false;
            row.has[k - 1] = k == 1 || !fields[k].empty();
        }
        // Every language: a longer text would wrap the block's 16-bit steps.
        for (const std::u16string& text : row.text)
            if (text.size() > 60000)
                return fail("text too long for a string block");
        rows->push_back(std::move(row));
        return true;
    });
}

Generated Generate(const std::vector<Row>& rows, const std::string& unit, const std::string& includePath,
                   size_t blockBytes) {
    static const char* const kNames[kLanguages] = {"Default", "French", "Spanish"};
    struct Ref {
        int block;
        uint16_t index;
    };
    std::vector<std::vector<Ref>> refs(rows.size(), std::vector<Ref>(kLanguages, Ref{-1, 0}));
    std::ostringstream blocks;

    for (int lang = 0; lang < kLanguages; ++lang) {
        int blockNo = 0;
        std::vector<std::u16string> texts;
        std::vector<size_t> owners;
        size_t bytes = 4;
        auto flush = [&] {
            if (texts.empty())
                return;
            std::vector<uint16_t> indices;
            const std::vector<uint8_t> block = PackBlock(texts, &indices);
            const std::string name = std::string(kNames[lang]) + std::to_string(blockNo);
            blocks << "const uint8_t " << name << "Data[" << block.size() << "] = {";
            for (size_t i = 0; i < block.size(); ++i)
                blocks << (i % 24 == 0 ? "\n    " : " ") << unsigned(block[i]) << ",";
            blocks << "\n};\nconst XStringBlock " << name << "{" << name << "Data, sizeof " << name
                   << "Data};\n\n";
            for (size_t i = 0; i < owners.size(); ++i)
                refs[owners[i]][size_t(lang)] = {blockNo, indices[i]};
            ++blockNo;
            texts.clear();
            owners.clear();
            bytes = 4;
        };
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].has[lang])
                continue;
            const size_t need = 2 * (rows[r].text[lang].size() + 3);
            if (!texts.empty() && bytes + need > blockBytes)
                flush();
            texts.push_back(rows[r].text[lang]);
            owners.push_back(r);
            bytes += need;
        }
        flush();
    }

    std::ostringstream h, s;
    h << "// Generated by strpack; do not edit.\n#pragma once\n\n#include \"kit/runtime/jqstring.h\"\n\n"
      << "namespace " << unit << " {\n";
    for (const Row& r : rows)
        h << "extern const XStringVariant " << r.id << ";\n";
    h << "} // namespace " << unit << "\n";

    s << "// Generated by strpack; do not edit.\n#include \"" << includePath
      << "\"\n\n#include <cstdint>\n#include <iterator>\n\n"
      << "namespace {\n\n"
      << blocks.str();
    for (size_t r = 0; r < rows.size(); ++r) {
        s << "const XVariantEntry<XStringConst> " << rows[r].id << "Entries[] = {";
        for (int lang = 0; lang < kLanguages; ++lang) {
            const Ref ref = refs[r][size_t(lang)];
            if (ref.block >= 0)
                s << "{" << lang << ", {&" << kNames[lang] << ref.block << ", " << ref.index << "}}, ";
        }
        s << "};\n";
    }
    s << "\n} // namespace\n\nnamespace " << unit << " {\n";
    for (const Row& r : rows)
        s << "const XStringVariant " << r.id << "{" << r.id << "Entries, int32_t(std::size(" << r.id
          << "Entries)), nullptr};\n";
    s << "} // namespace " << unit << "\n";
    return {h.str(), s.str()};
}

} // namespace strpack
