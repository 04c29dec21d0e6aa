// The LZW decoder against hand-made streams and against the packer's encoder.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/runtime/jqresource.h"
#include "tools/strpack/strpack.h"

namespace {

// Packs codes LSB-first into 16-bit LE words at the given widths, plus two padding words.
std::vector<uint8_t> Stream(const std::vector<std::pair<unsigned, unsigned>>& codes, bool pad = true) {
    // Bits wait in acc, lowest first, until 16 of them make a word. At 9 bits each, 256 then 'a'
    // (97) give acc = 256 + 97 * 512 = 0xC300 with 18 bits, so bytes 00 C3 go out and 2 zero bits
    // stay. Codes are not masked: one that needs more than its width would spill into the code
    // after it.
    std::vector<uint8_t> out;
    uint64_t acc = 0;
    unsigned bits = 0;
    auto word = [&](uint16_t w) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    };
    for (auto [code, width] : codes) {
        acc |= uint64_t(code) << bits;
        bits += width;
        // At most 15 bits are left over between codes, so with widths up to 12 acc holds no more
        // than 27 bits.
        while (bits >= 16) {
            word(uint16_t(acc));
            acc >>= 16;
            bits -= 16;
        }
    }
    // The last 1 to 15 bits still take a whole word, with zeros above them.
    if (bits)
        word(uint16_t(acc));
    if (pad) {
        word(0);
        word(0);
    }
    return out;
}

// A fixed width of nine is right only until code 511 is defined. These short lists define a few
// entries from 258 up, so the decoder keeps reading 9 bits.
std::vector<std::pair<unsigned, unsigned>> NineBit(std::initializer_list<unsigned> codes) {
    std::vector<std::pair<unsigned, unsigned>> v;
    for (unsigned c : codes)
        v.push_back({c, 9});
    return v;
}

std::string Decode(const std::vector<uint8_t>& s, size_t bound = 100000) {
    // The decoder gets a buffer of the full bound and the string is then cut to the count it
    // returns, so a comparison checks length as well as bytes.
    std::string out(bound, '\0');
    const size_t n = JqDecompress(s.data(), s.size(), reinterpret_cast<uint8_t*>(out.data()), bound);
    out.resize(n);
    return out;
}

// 256 resets the dictionary, 257 ends the data and 258 is the first free code. In the first case
// 'b' defines 258 as "ab", so 258 adds "ab" and gives "abab". In the KwKwK case 258 is used while
// it is being defined: it is the previous text plus its own first byte, "aa", which gives "aaa".
// After the reset in the middle, 258 stands for "cd" and no longer for "ab".
TEST(LzwDecoder, HandMadeStreams) {
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> codes;
        std::string expected;
    } cases[] = {
        {"dictionary code", NineBit({256, 'a', 'b', 258, 257}), "abab"},
        {"KwKwK: the code being defined", NineBit({256, 'a', 258, 257}), "aaa"},
        {"no leading reset", NineBit({'a', 'b', 258, 257}), "abab"},
        {"reset in the middle", NineBit({256, 'a', 'b', 256, 'c', 'd', 258, 257}), "abcdcd"},
        {"code above the next free one ends the data", NineBit({256, 'a', 'b', 300, 'c', 257}), "ab"},
        {"dictionary code with no previous code ends the data", NineBit({256, 258, 'a', 257}), ""},
        {"same after a reset", NineBit({256, 'a', 256, 258, 257}), "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(Stream(c.codes)), c.expected) << c.what;
    // No end code and no padding: the decoder stops at the end of its input.
    EXPECT_EQ(Decode(Stream(NineBit({256, 'x', 'y'}), false)), "xy");
}

TEST(LzwDecoder, WidthGrowsAfterCode511IsDefined) {
    // 255 byte codes define 258..511; the next code is read at 10 bits.
    std::vector<std::pair<unsigned, unsigned>> codes{{256, 9}};
    std::string expected;
    // The first byte code has no predecessor and defines nothing, so 255 codes make 254 entries,
    // 258 to 511. Since 7 is odd, the 255 byte values all differ, and a wrong pair in entry 511
    // would show.
    for (unsigned i = 0; i < 255; ++i) {
        const unsigned byte = (i * 7) % 256;
        codes.push_back({byte, 9});
        expected += char(byte);
    }
    // 511 = {code 254's byte, first byte of code 255}.
    codes.push_back({511, 10});
    expected += expected[253];
    expected += expected[254];
    codes.push_back({257, 10});
    EXPECT_EQ(Decode(Stream(codes)), expected);
}

TEST(LzwDecoder, StopsAtTheOutputBound) {
    // The whole text is "abab". A bound of 3 cuts the expansion of 258 after its first byte, so
    // the limit has to hold inside an entry and not just between codes.
    const std::vector<uint8_t> s = Stream(NineBit({256, 'a', 'b', 258, 257}));
    EXPECT_EQ(Decode(s, 3), "aba");
    EXPECT_EQ(JqDecompress(s.data(), s.size(), nullptr, 10), 0u);
}

TEST(LzwDecoder, StreamThatMissesItsResetEndsWhenTheDictionaryIsFull) {
    // Byte codes only, at the widths the decoder expects, past the 3838 entries.
    std::vector<std::pair<unsigned, unsigned>> codes{{256, 9}};
    // These two follow the decoder's own state, so that each code is written at the width it will
    // be read with.
    unsigned width = 9, next = 258;
    for (int i = 0; i < 4000; ++i) {
        codes.push_back({'q', width});
        // The first byte after the reset defines no entry, and nothing is defined past 4095.
        if (i > 0 && next < 4096) {
            // True when next is all ones: 511, 1023, 2047 or 4095. The code that defines 511 is
            // still 9 bits wide and the one after it 10. At 4095 the width is already 12 and stays
            // there.
            if (((next + 1) & next) == 0 && width < 12)
                ++width;
            ++next;
        }
    }
    codes.push_back({257, width});
    // 3838 definitions fit; the code that would define 4096 ends the data unwritten.
    EXPECT_EQ(Decode(Stream(codes)).size(), 3839u);
}

TEST(LzwDecoder, RowsWithSkipAndBound) {
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<uint8_t> s = strpack::LzwEncode(data.data(), data.size());
    // Skip 0 writes what the plain decoder writes.
    std::vector<uint8_t> plain(12), rows(12);
    EXPECT_EQ(JqDecompress(s.data(), s.size(), plain.data(), plain.size()), 12u);
    // The last three arguments are the row width, the gap after a row and the number of rows: 3
    // rows of 4 bytes take all 12.
    EXPECT_EQ(JqDecompressWithOffset(s.data(), s.size(), rows.data(), 4, 0, 3), 12u);
    EXPECT_EQ(rows, plain);
    // Rows of 4 with a 2-byte gap; only two rows are written.
    std::vector<uint8_t> surface(12, 0xEE);
    EXPECT_EQ(JqDecompressWithOffset(s.data(), s.size(), surface.data(), 4, 2, 2), 8u);
    EXPECT_EQ(surface, (std::vector<uint8_t>{1, 2, 3, 4, 0xEE, 0xEE, 5, 6, 7, 8, 0xEE, 0xEE}));
}

TEST(LzwRoundTrip, EncoderAndDecoderAgree) {
    // A fixed seed gives the same text and noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The edge cases are no input, a single byte, and a long run, where LZW keeps using the code
    // it is just defining.
    std::vector<std::vector<uint8_t>> inputs = {{}, {'a'}, std::vector<uint8_t>(5000, 'z')};
    std::vector<uint8_t> all;
    // No pair of bytes repeats here, so the encoder finds nothing to replace by a dictionary code.
    for (int i = 0; i < 256; ++i)
        all.push_back(uint8_t(i));
    inputs.push_back(all);
    // Random text over a small alphabet fills the dictionary several times (resets).
    std::vector<uint8_t> text(200000);
    for (uint8_t& b : text)
        b = uint8_t('a' + rng() % 6);
    inputs.push_back(text);
    std::vector<uint8_t> noise(30000);
    for (uint8_t& b : noise)
        b = uint8_t(rng());
    inputs.push_back(noise);
    for (const auto& in : inputs) {
        const std::vector<uint8_t> codes = strpack::LzwEncode(in.data(), in.size());
        // The 16 spare bytes let a decoder that runs on return a larger count. With an exact
        // buffer the bound would hide it.
        std::vector<uint8_t> out(in.size() + 16, 0xAA);
        const size_t n = JqDecompress(codes.data(), codes.size(), out.data(), out.size());
        out.resize(n);
        EXPECT_EQ(out, in) << "input of " << in.size() << " bytes";
    }
}

TEST(StrpackTable, ParsesRowsAndRejectsBadOnes) {
    std::vector<strpack::Row> rows;
    std::string error;
    ASSERT_TRUE(strpack::ParseTable("# comment\n\nSID_OK\tOK\tD'accord\tVale\n"
                                    "SID_TAB\ta\\tb\\u20AC\n"
                                    "SID_ES\tYes\t\tS\xc3\xad\n",
                                    &rows, &error))
        << error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text[strpack::kFrench], u"D'accord");
    EXPECT_EQ(rows[1].text[strpack::kDefault], u"a\tb\u20ac");
    EXPECT_FALSE(rows[1].has[strpack::kFrench]);
    // An empty column counts as no text, yet it keeps its place, so the Spanish text after it is
    // not taken for French.
    EXPECT_FALSE(rows[2].has[strpack::kFrench]);
    EXPECT_EQ(rows[2].text[strpack::kSpanish], u"S\u00ed");

    // The messages are compared in full. Their line numbers start at 1, and the length limit is
    // tried in each of the three text columns.
    const struct {
        std::string table;
        const char* error;
    } bad[] = {
        {"A\tx\nA\ty\n", "line 2: 'A' appears twice"},
        {"9x\ty\n", "line 1: '9x' is not an identifier"},
        {"A\n", "line 1: expected an id and one to three texts separated by tabs"},
        {"A\tx\\q\n", "line 1: unknown escape \\q"},
        {"A\t\xff\n", "line 1: bad UTF-8"},
        {"A\t\\u00\n", "line 1: \\u needs four hex digits"},
        {"A\t" + std::string(60001, 'x') + "\n", "line 1: text too long for a string block"},
        {"A\tx\t" + std::string(60001, 'x') + "\n", "line 1: text too long for a string block"},
        {"A\tx\t\t" + std::string(60001, 'x') + "\n", "line 1: text too long for a string block"},
    };
    // Only the first 40 characters are shown on failure, since some tables hold 60001 of them.
    for (const auto& b : bad) {
        EXPECT_FALSE(strpack::ParseTable(b.table, &rows, &error)) << b.table.substr(0, 40);
        EXPECT_EQ(error, b.error);
    }
}

TEST(StrpackTable, GeneratesOneConstantPerRowWithItsLanguages) {
    std::vector<strpack::Row> rows;
    std::string error;
    ASSERT_TRUE(strpack::ParseTable("SID_A\tA\tA-fr\nSID_B\tB\t\tB-es\n", &rows, &error));
    const strpack::Generated g = strpack::Generate(rows, "Strings", "gen/Strings.h");
    EXPECT_NE(
        g.header.find(
            "namespace Strings {\nextern const XStringVariant SID_A;\nextern const XStringVariant SID_B;\n"),
        std::string::npos);
    EXPECT_NE(g.source.find("#include \"gen/Strings.h\""), std::string::npos);
    // Each language has its own block, and the number after it is the index of the text's first
    // character. A block's first text starts at 2, after two words of record header.
    EXPECT_NE(g.source.find("SID_AEntries[] = {{0, {&Default0, 2}}, {1, {&French0, 2}}, };"),
              std::string::npos);
    // "A" takes a record of 3 + 1 words, so "B" in the same block starts at 2 + 4 = 6. There is no
    // entry for language 1, because the row has no French text.
    EXPECT_NE(g.source.find("SID_BEntries[] = {{0, {&Default0, 6}}, {2, {&Spanish0, 2}}, };"),
              std::string::npos);
}

} // namespace
