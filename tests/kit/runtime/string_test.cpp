// Strings: reference counts, the operations, constants, the cache and language variants.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

#include <functional>
#include <optional>

#include "tools/strpack/strpack.h"

namespace runtime_test {
namespace {

using StringTest = RuntimeTest;

// An empty string that is not null: the count word, then the terminator.
char16_t g_emptyStorage[2] = {0, 0};
// A string pointer points to the first character, with the count in the word just before it. Here
// the first character is the terminator, so the length is 0 while the pointer is not null.
XString const kEmpty = g_emptyStorage + 1;

TEST_F(StringTest, OperationTable) {
    // No field retains these strings. They last through the table because nothing in this test
    // calls JqReclaimMemory.
    XString abcdef = S("abcdef");
    XString abc = S("abc");
    struct Case {
        const char* what;
        // The operation is stored and not run while the table is built, so each one runs in the
        // loop beside its own checks.
        std::function<XString()> op;
        std::optional<std::u16string> text; // nullopt: the result is null
        XString same = nullptr;             // when set, the result is this very string
    };
    // A range starting below 0 loses the part before the string. Remove at -1 with count 3 covers
    // -1, 0 and 1, so "abcdef" loses "ab"; middle at -2 with count 5 keeps 0 to 2, "abc". An empty
    // result is null, and an operation that changes nothing returns its input. The digits of a
    // number count the sign too: -5 with 3 gives "-05". They are limited to 32, so 40 gives 31
    // zeros and the 7.
    const Case cases[] = {
        {"concat null + s is s", [&] { return JqConcatString(nullptr, abc); }, u"abc", abc},
        {"concat s + empty is s", [&] { return JqConcatString(abc, kEmpty); }, u"abc", abc},
        {"concat", [&] { return JqConcatString(abc, abcdef); }, u"abcabcdef"},
        {"concat char 0", [&] { return JqConcatStringChar(abc, 0); }, u"abc", abc},
        {"concat char", [&] { return JqConcatStringChar(abc, u'x'); }, u"abcx"},
        {"char concat", [&] { return JqConcatCharString(u'x', abc); }, u"xabc"},
        {"char concat to null", [&] { return JqConcatCharString(u'x', nullptr); }, u"x"},
        {"insert empty", [&] { return JqStringInsert(abc, nullptr, 1); }, u"abc", abc},
        {"insert into empty", [&] { return JqStringInsert(nullptr, abc, 5); }, u"abc", abc},
        {"insert", [&] { return JqStringInsert(abc, S("XY"), 1); }, u"aXYbc"},
        {"insert clamps low", [&] { return JqStringInsert(abc, S("X"), -4); }, u"Xabc"},
        {"insert clamps high", [&] { return JqStringInsert(abc, S("X"), 9); }, u"abcX"},
        {"remove all", [&] { return JqStringRemove(abc, 0, 3); }, std::nullopt},
        {"remove count 0", [&] { return JqStringRemove(abc, 1, 0); }, u"abc", abc},
        {"remove negative index", [&] { return JqStringRemove(abcdef, -1, 3); }, u"cdef"},
        {"remove cut at end", [&] { return JqStringRemove(abcdef, 4, 10); }, u"abcd"},
        {"remove past end", [&] { return JqStringRemove(abcdef, 9, 2); }, u"abcdef", abcdef},
        {"middle negative index", [&] { return JqStringMiddle(abcdef, -2, 5); }, u"abc"},
        {"middle at length", [&] { return JqStringMiddle(abcdef, 6, 1); }, std::nullopt},
        {"middle whole", [&] { return JqStringMiddle(abcdef, 0, 99); }, u"abcdef", abcdef},
        {"middle count 0", [&] { return JqStringMiddle(abcdef, 2, 0); }, std::nullopt},
        {"middle", [&] { return JqStringMiddle(abcdef, 2, 3); }, u"cde"},
        {"left all", [&] { return JqStringLeft(abc, 3); }, u"abc", abc},
        {"left 0", [&] { return JqStringLeft(abc, 0); }, std::nullopt},
        {"left", [&] { return JqStringLeft(abcdef, 2); }, u"ab"},
        {"right", [&] { return JqStringRight(abcdef, 2); }, u"ef"},
        {"right negative", [&] { return JqStringRight(abcdef, -1); }, std::nullopt},
        {"upper is new", [&] { return JqGetStringUpper(S("aZ1\xe9")); }, u"AZ1\u00e9"},
        {"lower", [&] { return JqGetStringLower(S("aZ1")); }, u"az1"},
        {"upper of empty", [&] { return JqGetStringUpper(nullptr); }, std::nullopt},
        {"new string", [&] { return JqNewString(u"\u20ac1"); }, u"\u20ac1"},
        {"new empty string", [&] { return JqNewString(u""); }, std::nullopt},
        {"ansi keeps bytes", [&] { return JqNewStringAnsi("\xe9x"); }, u"\u00e9x"},
        {"ansi empty", [&] { return JqNewStringAnsi(""); }, std::nullopt},
        {"char count", [&] { return JqNewStringChar(u'z', 3); }, u"zzz"},
        {"char count 0", [&] { return JqNewStringChar(u'z', 0); }, std::nullopt},
        {"int -5 with 3 digits", [&] { return JqNewStringInt(-5, 3); }, u"-05"},
        {"int digits below 0", [&] { return JqNewStringInt(42, -3); }, u"42"},
        {"int digits above 32", [&] { return JqNewStringInt(7, 40); }, std::u16string(31, u'0') + u"7"},
        {"uint", [&] { return JqNewStringUInt(4294967295u, 12); }, u"004294967295"},
        {"float", [&] { return JqNewStringFloat(-2.5, 7, 2); }, u"-002.50"},
        {"float width and precision limited", [&] { return JqNewStringFloat(1.0, 0, 40); },
         u"1." + std::u16string(32, u'0')},
    };
    for (const Case& c : cases) {
        XString r = c.op();
        // Null and empty text are different results here, so null is compared as a pointer and
        // never read as text.
        if (c.text)
            EXPECT_EQ(Text(r), *c.text) << c.what;
        else
            EXPECT_EQ(r, nullptr) << c.what;
        if (c.same) {
            EXPECT_EQ(r, c.same) << c.what << ": the input itself";
        } else if (r) {
            // Changing strings in place would also change them for their other holders, so a
            // changed result must not be the input.
            EXPECT_NE(r, abc) << c.what;
        }
    }
}

TEST_F(StringTest, QueryTable) {
    XString ab = S("ab");
    // For comparison, null and the empty string are equal, although their pointers differ.
    EXPECT_EQ(JqCompString(nullptr, kEmpty), 0);
    EXPECT_EQ(JqCompString(S("a"), ab), -1);
    EXPECT_EQ(JqCompString(ab, S("a")), 1);
    EXPECT_EQ(JqCompString(S("\u00ff"), JqNewString(u"\u0100")), -1) << "unsigned 16-bit";
    EXPECT_EQ(JqGetStringLength(nullptr), 0);
    EXPECT_EQ(JqGetStringLength(ab), 2);
    // Reading at the length is allowed and gives the terminator. One further panics, as does any
    // negative index.
    EXPECT_EQ(JqGetStringChar(ab, 2), 0);
    EXPECT_EQ(JqGetStringChar(ab, 1), u'b');
    EXPECT_PANIC(JqGetStringChar(ab, 3), "String index is out of range");
    EXPECT_PANIC(JqGetStringChar(ab, -1), "String index is out of range");
    // Writing is stricter than reading: index 2 is the terminator of "ab", and overwriting it
    // would leave the string without an end.
    EXPECT_PANIC(JqSetStringChar(ab, 2, u'x'), "String index is out of range");
    EXPECT_EQ(Text(JqSetStringChar(ab, 0, u'x')), u"xb");

    XString hay = S("abcabc");
    EXPECT_EQ(JqStringFindChar(hay, u'c', 3), 5);
    // A start at the length or below 0 finds nothing and gives -1. It does not panic as the
    // character access does.
    EXPECT_EQ(JqStringFindChar(hay, u'c', 6), -1);
    EXPECT_EQ(JqStringFindChar(hay, u'c', -1), -1);
    EXPECT_EQ(JqStringFind(hay, S("bc"), 2), 4);
    EXPECT_EQ(JqStringFind(hay, nullptr, 3), 3);
    EXPECT_EQ(JqStringFind(hay, nullptr, 6), -1) << "a bad start wins over an empty substring";
    // "cab" begins at 2, before the start at 3, so it is not found.
    EXPECT_EQ(JqStringFind(hay, S("cab"), 3), -1);
    EXPECT_EQ(JqGetCharUpper(u'q'), u'Q');
    // '[' comes right after 'Z' in the character set, so it would change if the test for capitals
    // went one too far.
    EXPECT_EQ(JqGetCharLower(u'['), u'[');
}

TEST_F(StringTest, ToAnsi) {
    char buf[8];
    // The filler makes a written terminator visible.
    memset(buf, 'x', sizeof buf);
    // The result counts the terminator, so a buffer of one byte gives 1 and an empty string.
    EXPECT_EQ(JqStringToAnsi(S("abc"), buf, 1, '?'), 1);
    EXPECT_EQ(buf[0], 0);
    // The euro sign has no single byte and becomes '?', while U+00E9 keeps its value as byte E9.
    // Four characters and the terminator make 5.
    EXPECT_EQ(JqStringToAnsi(JqNewString(u"a\u20ac\u00e9b"), buf, 8, '?'), 5);
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of \xe9.
    EXPECT_STREQ(buf, "a?\xe9"
                      "b");
    // Three characters and the terminator fill the 4 bytes, and the rest of the text is dropped.
    EXPECT_EQ(JqStringToAnsi(S("abcdef"), buf, 4, '?'), 4);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(JqStringToAnsi(nullptr, buf, 8, '?'), 1);
    // With no room at all, not even a terminator is written and the result is 0. The same holds
    // for a null buffer.
    EXPECT_EQ(JqStringToAnsi(S("a"), buf, 0, '?'), 0);
    EXPECT_EQ(JqStringToAnsi(S("a"), nullptr, 8, '?'), 0);
}

TEST_F(StringTest, Utf8DecodesOutsideTextAndReplacesWhatDoesNotFit) {
    // A valid beginning that is cut off becomes one U+FFFD as a whole: E6 9D before 'A' gives one,
    // and 'A' is kept. Bytes that cannot belong to a valid sequence count one by one, so the
    // surrogate ED A0 80 gives three and the overlong C0 AF E0 80 AF gives five. Octal escapes end
    // after three digits, where a hex escape would swallow a following letter from a to f.
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"Latin", "Caf\xc3\xa9 No\xc3\xabl", u"Caf\u00e9 No\u00ebl"},
        {"Cyrillic", "\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0",
         u"\u041c\u043e\u0441\u043a\u0432\u0430"},
        {"Japanese", "\xe6\x9d\xb1\xe4\xba\xac", u"\u6771\u4eac"},
        {"beyond 16 bits: a surrogate pair", "a\xf0\x9f\x8e\265b", u"a\U0001F3B5b"}, // octal where a letter follows
        {"cut four-byte sequence", "a\xf0\x9f\x8e", u"a\ufffd"},
        {"stray continuation", "a\200b", u"a\ufffdb"},
        {"Latin-1 byte", "\307a", u"\ufffda"},
        {"cut sequence keeps the next character", "\xe6\235A", u"\ufffdA"},
        {"cut at the end", "ab\xe6\x9d", u"ab\ufffd"},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", u"\ufffd\ufffd\ufffd\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XString s = JqNewStringUtf8(c.bytes.c_str());
        // The text is built with the reported length, so a wrong length fails even when the
        // characters are right.
        EXPECT_EQ(std::u16string(s, size_t(JqGetStringLength(s))), c.text);
    }
    EXPECT_EQ(JqNewStringUtf8(""), nullptr);
    EXPECT_EQ(JqNewStringUtf8(nullptr), nullptr);
    // A fixed field without its 0 byte is read only as far as its size.
    const char field[4] = {'a', '\xc3', '\xa9', 'z'};
    // The size of 3 ends the field right after the two bytes of U+00E9, so the 'z' behind them
    // must not appear.
    XString f = JqNewStringUtf8N(field, 3);
    EXPECT_EQ(std::u16string(f, size_t(JqGetStringLength(f))), u"a\u00e9");
}

TEST_F(StringTest, Utf8EncodesNamesGoingOutWithWholeCharactersOnly) {
    const std::string name = "\xd0\x96 \xe6\x9d\xb1\xe4\xba\xac \xc3\xa0";
    EXPECT_EQ(JqStringToUtf8(JqNewStringUtf8(name.c_str())), name);
    // A high surrogate with nothing after it is not a character and goes out as EF BF BD, the
    // bytes of U+FFFD.
    const char16_t lone[] = {u'a', 0xD800, 0};
    EXPECT_EQ(JqStringToUtf8(JqNewString(lone)), "a\xef\xbf\xbd");
    // Both halves are present but in the wrong order, so they do not join and each one is
    // replaced.
    const char16_t lowFirst[] = {0xDE00, 0xD83D, 0};
    EXPECT_EQ(JqStringToUtf8(JqNewString(lowFirst)), "\xef\xbf\xbd\xef\xbf\xbd");
    // A character beyond 16 bits (an emoji in a file name) goes out as it came in.
    const std::string emoji = "\xf0\x9f\x98\x80 party \xf0\x9f\x8e\x89.avi";
    EXPECT_EQ(JqStringToUtf8(JqNewStringUtf8(emoji.c_str())), emoji);
    char pair[6];
    // 'a', the four bytes of the emoji and the terminator need 6 bytes. With 5, only 'a' and the
    // terminator are written, which is the result of 2.
    EXPECT_EQ(JqStringToUtf8(JqNewStringUtf8("a\xf0\x9f\x98\x80"), pair, 5), 2) << "a pair goes whole or not at all";
    EXPECT_STREQ(pair, "a");
    EXPECT_EQ(JqStringToUtf8(JqNewStringUtf8("a\xf0\x9f\x98\x80"), pair, 6), 6);
    EXPECT_STREQ(pair, "a\xf0\x9f\x98\x80");
    EXPECT_EQ(JqStringToUtf8(XString(nullptr)), "");
    char buf[6];
    memset(buf, 'x', sizeof buf);
    // "a" and the first CJK character fill 4 of 5 bytes; the second would not fit whole.
    EXPECT_EQ(JqStringToUtf8(JqNewString(u"a\u6771\u4eac"), buf, 6), 5);
    EXPECT_STREQ(buf, "a\xe6\x9d\xb1");
    // 'a', three bytes and the terminator would need 5, so with 4 the output ends after 'a'.
    EXPECT_EQ(JqStringToUtf8(JqNewString(u"a\u6771"), buf, 4), 2);
    EXPECT_STREQ(buf, "a");
    EXPECT_EQ(JqStringToUtf8(JqNewString(u"a"), buf, 0), 0);
    EXPECT_EQ(JqStringToUtf8(JqNewString(u"a"), nullptr, 4), 0);
}

TEST_F(StringTest, RetainCountsAndSaturates) {
    XString s = S("held");
    XString a = nullptr, b = nullptr;
    // The holder is passed by address: retaining stores the string in it and adds one to the
    // string's count.
    JqRetainString(&a, s);
    // Counting the same holder again would leave the count one too high for good, since it
    // releases only once.
    JqRetainString(&a, s); // already held: no change
    JqRetainString(&b, s);
    EXPECT_EQ(JqGetStringCount(s), 2);
    // The release also sets the holder to null, so the holder cannot give up the same string
    // twice.
    JqReleaseString(&a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(JqGetStringCount(s), 1);
    JqReleaseStrings(&b, 1);
    EXPECT_EQ(JqGetStringCount(s), 0);

    // 70000 holders: the count stops at 0xFFFF and the string is never freed afterwards.
    XString big = S("popular");
    std::vector<XString> holders(70000, nullptr);
    for (XString& h : holders)
        JqRetainString(&h, big);
    // At the maximum the true number of holders is no longer known. Releases therefore leave the
    // count alone, since lowering it could reach 0 while some holders remain.
    EXPECT_EQ(JqGetStringCount(big), JqStringCountMax);
    for (XString& h : holders)
        JqReleaseString(&h);
    EXPECT_EQ(JqGetStringCount(big), JqStringCountMax);
    const size_t before = JqCountHeapStrings();
    JqReclaimMemory();
    // The count of "held" went back to 0, so the collection takes it. "popular" stays, although
    // its last holder has let go.
    EXPECT_EQ(JqCountHeapStrings(), before - 1) << "only the unheld 'held' is freed";
    EXPECT_EQ(Text(big), u"popular");
}

TEST_F(StringTest, FieldRetainsAndReleases) {
    Node* n = Lock(JqNew<Node>());
    XString s = S("x");
    n->name = s;
    EXPECT_EQ(JqGetStringCount(s), 1);
    // An assignment gives up the old string and retains the new one, so the count of "x" drops to
    // 0 without an explicit release.
    n->name = S("y");
    EXPECT_EQ(JqGetStringCount(s), 0);
    n->name = nullptr;
    EXPECT_EQ(n->name.Get(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Constants and the cache

struct Block {
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> idx;
    // This points into bytes, and At() hands out its address, which is also how the cache knows
    // the block. A Block must therefore stay in place while its constants are in use.
    XStringBlock block{};
    explicit Block(const std::vector<std::u16string>& texts) {
        // PackBlock fills idx with the position of each text's first character, counted in 16-bit
        // words of the unpacked data.
        bytes = strpack::PackBlock(texts, &idx);
        block = {bytes.data(), uint32_t(bytes.size())};
    }
    XStringConst At(size_t i) const { return {&block, idx[i]}; }
};

TEST_F(StringTest, ConstantsPointIntoTheCachedBlock) {
    Block b({u"one", u"", u"three"});
    XString one = JqLoadString(b.At(0));
    EXPECT_EQ(Text(one), u"one");
    EXPECT_EQ(Text(JqLoadString(b.At(2))), u"three");
    // The same pointer shows that the text was not copied or unpacked a second time.
    EXPECT_EQ(JqLoadString(b.At(0)), one) << "unpacked once";
    EXPECT_EQ(JqGetStringLength(JqLoadString(b.At(1))), 0);
    // Records of 3 + length words and the final {0, 0}, plus the 16-byte entry header.
    EXPECT_EQ(JqGetStringCacheSize(), 2 * ((3 + 3) + 3 + (3 + 5) + 2) + 16u);
    // A retained constant counts in its record, not on the heap.
    Node* n = Lock(JqNew<Node>());
    n->name = one;
    EXPECT_EQ(JqGetStringCount(one), 1);
    // An index that is not the first character of a record gives null.
    EXPECT_EQ(JqLoadString({&b.block, uint16_t(b.idx[0] + 1)}), nullptr);
    EXPECT_EQ(JqLoadString({&b.block, 0}), nullptr);
    EXPECT_EQ(JqLoadString({&b.block, 60000}), nullptr);
    EXPECT_EQ(JqLoadString({nullptr, 2}), nullptr);
}

TEST_F(StringTest, CorruptBlocksGiveNoStrings) {
    // The data starts with its unpacked size in four bytes, and here only two are present.
    const uint8_t tooShort[] = {8, 0};
    const XStringBlock shortBlock{tooShort, sizeof tooShort};
    EXPECT_EQ(JqLoadString({&shortBlock, 2}), nullptr);
    // Claims 4 GiB from two code words: nothing of that size is reserved.
    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x02};
    const XStringBlock hugeBlock{huge, sizeof huge};
    EXPECT_EQ(JqLoadString({&hugeBlock, 2}), nullptr);
    // The claimed size must not be what gets reserved or charged to the cache.
    EXPECT_LT(JqGetStringCacheSize(), 100000u);
}

TEST_F(StringTest, CountsOfAnUnpackedBlockStartAtZero) {
    // A record whose count word is not 0 in the data must not look retained for ever.
    const std::vector<uint16_t> records = {3 + 2, 7, u'o', u'k', 0, 0, 0};
    // The size goes first, low byte ahead: 2 * 7 = 14 bytes once unpacked.
    std::vector<uint8_t> bytes = {uint8_t(2 * records.size()), 0, 0, 0};
    const std::vector<uint8_t> codes =
        strpack::LzwEncode(reinterpret_cast<const uint8_t*>(records.data()), 2 * records.size());
    bytes.insert(bytes.end(), codes.begin(), codes.end());
    const XStringBlock block{bytes.data(), uint32_t(bytes.size())};
    XString ok = JqLoadString({&block, 2});
    EXPECT_EQ(Text(ok), u"ok");
    EXPECT_EQ(JqGetStringCount(ok), 0);
    // If the 7 had been kept, the block would look pinned and survive this call. Its removal shows
    // that the count was set to 0 on unpacking.
    JqClearStringCache();
    EXPECT_FALSE(JqIsStringBlockCached(&block));
}

TEST_F(StringTest, CacheTrimsOldestIdleBlocksAndKeepsPinnedOnes) {
    Node* n = Lock(JqNew<Node>());
    // Ten blocks of about 7000 bytes: 70000 bytes in the cache.
    std::vector<std::unique_ptr<Block>> blocks;
    // Each block takes 2 * (3490 + 3 + 2) + 16 = 7006 bytes, so all ten need 70060.
    for (int i = 0; i < 10; ++i)
        blocks.push_back(
            std::make_unique<Block>(std::vector<std::u16string>{std::u16string(3490, char16_t(u'a' + i))}));
    for (auto& b : blocks)
        ASSERT_NE(JqLoadString(b->At(0)), nullptr);
    EXPECT_GT(JqGetStringCacheSize(), JqStringCacheBudget);
    // The two loads change the order of age to 2, 3 and so on up to 9, then 0 and 1. Without the
    // second one, block 1 would be the first to go.
    n->name = JqLoadString(blocks[0]->At(0)); // the oldest is pinned (and now most recent)
    JqLoadString(blocks[1]->At(0));           // block 1 is recent again; 2 is the oldest idle
    // Not trimmed while loading, only at collection time.
    EXPECT_GT(JqGetStringCacheSize(), JqStringCacheBudget);
    JqReclaimMemory();
    EXPECT_LE(JqGetStringCacheSize(), JqStringCacheBudget);
    EXPECT_TRUE(JqIsStringBlockCached(&blocks[0]->block));
    EXPECT_TRUE(JqIsStringBlockCached(&blocks[1]->block));
    // Dropping block 2 alone brings the cache down to 63054 bytes, which is within the budget.
    // Trimming stops there, so block 3 stays, idle as it is.
    EXPECT_FALSE(JqIsStringBlockCached(&blocks[2]->block));
    EXPECT_TRUE(JqIsStringBlockCached(&blocks[3]->block));

    // Every block pinned: the cache stays above the budget.
    std::vector<std::unique_ptr<XStringField>> pins;
    // Loading also unpacks block 2 again, so all ten are cached and pinned before the next
    // collection.
    for (auto& b : blocks) {
        pins.push_back(std::make_unique<XStringField>());
        *pins.back() = JqLoadString(b->At(0));
    }
    JqReclaimMemory();
    EXPECT_GT(JqGetStringCacheSize(), JqStringCacheBudget);
    pins.clear();
    // Clearing ignores the budget and drops each block that no holder pins. Block 0 stays because
    // the node's name still points into it.
    JqClearStringCache();
    EXPECT_EQ(JqGetStringCacheSize(), 2 * (3490 + 3 + 2) + 16u) << "only the block the node pins";
}

TEST_F(StringTest, VariantsFallBackToTheDefaultLanguage) {
    Block en({u"Enter", u"Only"}), fr({u"Entrer"}), es({u"Entrar"});
    // The default entry comes last here and a matching language wins over it, so the lookup may
    // not simply take the first entry or language 0.
    const XVariantEntry<XStringConst> enterEntries[] = {{1, fr.At(0)}, {2, es.At(0)}, {0, en.At(0)}};
    const XStringVariant enter{enterEntries, 3, nullptr};
    const XVariantEntry<XStringConst> onlyEntries[] = {{2, es.At(0)}, {0, en.At(1)}};
    const XStringVariant englishAndSpanish{onlyEntries, 2, nullptr};

    EXPECT_EQ(Text(JqGetVariantOfString(&enter)), u"Enter");
    JqSetLanguage(1);
    EXPECT_EQ(Text(JqGetVariantOfString(&enter)), u"Entrer");
    // There is no entry for language 1, so the text comes from language 0, not from the Spanish
    // entry that stands first.
    EXPECT_EQ(Text(JqGetVariantOfString(&englishAndSpanish)), u"Only");
    JqSetLanguage(2);
    EXPECT_EQ(Text(JqGetVariantOfString(&englishAndSpanish)), u"Entrar");
    EXPECT_EQ(JqGetVariantOfString(nullptr), nullptr);

    // A style list switches to another constant while the style is set.
    const XVariantEntry<XStringConst> altEntries[] = {{0, en.At(1)}};
    const XStringVariant alt{altEntries, 1, nullptr};
    // Mask 8 leads to alt while that style is set, and the pair with mask 0 ends the list.
    const XVariantStyle<XStringConst> styles[] = {{8, &alt}, {0, nullptr}};
    const XStringVariant styled{enterEntries, 3, styles};
    JqSetLanguage(0);
    EXPECT_EQ(Text(JqGetVariantOfString(&styled)), u"Enter");
    // The language is still 0, so the new text comes from the style alone: alt has "Only" as its
    // default.
    JqSetStyles(8);
    EXPECT_EQ(Text(JqGetVariantOfString(&styled)), u"Only");
}

} // namespace
} // namespace runtime_test
