// The settings file's line format, its checksum and the key/value list under the store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Storage/DoubleChain.h"
#include "app/Storage/storageEntry.h"

namespace {

// The pointer is good only as long as the string. Bytes("abc") inside a call works because the
// temporary lives until the whole expression ends; don't keep the result in a variable.
const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(StorageChecksum, AbcVectorAndCheckFold) {
    EXPECT_EQ(CalculateChecksum(Bytes("abc"), 3), 0x9E25);
    // Stored 0x25, 0x9E: the check fold over abc and those bytes ends on the good value.
    const uint8_t file[] = {'a', 'b', 'c', 0x25, 0x9E};
    // Folding the data together with its stored checksum always ends on one constant, so a whole
    // file can be checked in a single pass without splitting off its last two bytes.
    EXPECT_EQ(StorageFoldFcs(0xFFFF, file, sizeof file), kStorageGoodFcs);
    EXPECT_EQ(VerifyChecksum(Bytes("abc"), 3, 0x9E25), kStorageOk);
    // The right bytes in the wrong order must not pass, so the byte order of the stored checksum
    // is part of the format.
    EXPECT_EQ(VerifyChecksum(Bytes("abc"), 3, 0x259E), kStorageChecksum);
    EXPECT_EQ(VerifyChecksum(Bytes("abd"), 3, 0x9E25), kStorageChecksum);
}

TEST(StorageChecksum, EmptyBodyChecksIsZero) {
    // An empty store saves as just its checksum, 00 00, and that verifies.
    EXPECT_EQ(CalculateChecksum(nullptr, 0), 0);
    // With size 0 the pointer doesn't matter: null and a real buffer give the same result.
    EXPECT_EQ(CalculateChecksum(Bytes("x"), 0), 0);
    EXPECT_EQ(VerifyChecksum(nullptr, 0, 0x0000), kStorageOk);
}

TEST(StorageLine, Compose) {
    char buf[kStorageLineSize];
    ASSERT_EQ(ComposeKeyValue(buf, sizeof buf, "Language", "0"), kStorageOk);
    EXPECT_STREQ(buf, "[Language]=<0>\n");

    // Key and value together may hold 514 bytes: a line of 520 with its line feed.
    std::string k(300, 'k'), v(214, 'v');
    ASSERT_EQ(ComposeKeyValue(buf, sizeof buf, k.c_str(), v.c_str()), kStorageOk);
    EXPECT_EQ(std::strlen(buf), kStorageMaxLine);
    EXPECT_EQ(ComposeKeyValue(buf, sizeof buf, k.c_str(), (v + "v").c_str()), kStorageCompose);

    // The refusals follow from how lines are read. The parser rejects an empty key, and a "]" in
    // the key or a ">" in the value would end it early.
    EXPECT_EQ(ComposeKeyValue(buf, sizeof buf, "", "1"), kStorageCompose);
    EXPECT_EQ(ComposeKeyValue(buf, sizeof buf, "a]b", "1"), kStorageCompose);
    EXPECT_EQ(ComposeKeyValue(buf, sizeof buf, "k", "1>2"), kStorageCompose);
    EXPECT_EQ(ComposeKeyValue(buf, sizeof buf, "k", nullptr), kStorageCompose);
    EXPECT_EQ(ComposeKeyValue(nullptr, sizeof buf, "k", "1"), kStorageCompose);
    // "[k]=<1>\n" and its zero need 9 bytes.
    EXPECT_EQ(ComposeKeyValue(buf, 8, "k", "1"), kStorageCompose);
    EXPECT_EQ(ComposeKeyValue(buf, 9, "k", "1"), kStorageOk);
}

// The key runs from the first "[" to a "]", and the value from "=<" to the first ">". In
// "junk[K]=<V>tail" that gives K and V, with the bytes on either side ignored. "[[K]" gives the
// key "[K", because the key starts right after the first bracket.
TEST(StorageLine, Parse) {
    struct Case {
        std::string line;
        int32_t rc;
        const char* key;
        const char* value;
    };
    // A null key and value mark the lines that must be refused. The case with a zero byte passes
    // its length of 9, since the bare literal would be cut at the zero and no longer test it.
    const std::vector<Case> cases = {
        {"[Language]=<0>\n", kStorageOk, "Language", "0"},
        {"junk[K]=<V>tail\n", kStorageOk, "K", "V"},
        {"[K]=<a>b>\n", kStorageOk, "K", "a"}, // cut at the first ">"
        {"[K]=<a]b[c>\n", kStorageOk, "K", "a]b[c"},
        {"[[K]=<V>\n", kStorageOk, "[K", "V"},
        {"[K]=<>\n", kStorageParse, nullptr, nullptr}, // empty value
        {"[]=<V>\n", kStorageParse, nullptr, nullptr}, // empty key
        {"[K]<V>\n", kStorageParse, nullptr, nullptr}, // no "=<"
        {"[K]=V>\n", kStorageParse, nullptr, nullptr},
        {"[K]=<V\n", kStorageParse, nullptr, nullptr}, // no ">"
        {"[K=<V>\n", kStorageParse, nullptr, nullptr}, // no "]"
        {"K]=<V>\n", kStorageParse, nullptr, nullptr}, // no "["
        {"[K]=<", kStorageParse, nullptr, nullptr},
        {std::string("[K]=<\0V>\n", 9), kStorageParse, nullptr, nullptr}, // a zero ends the line
        {"", kStorageParse, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The filler text shows that a refused line leaves both outputs as they were, so a caller
        // never sees a key without its value.
        std::string key = "untouched", value = "untouched";
        EXPECT_EQ(ExtractKeyValue(c.line.data(), c.line.size(), &key, &value), c.rc) << c.line;
        EXPECT_EQ(key, c.key ? c.key : "untouched") << c.line;
        EXPECT_EQ(value, c.value ? c.value : "untouched") << c.line;
    }
    // The size bounds the line even without a zero.
    std::string key, value;
    // Six bytes cover "[K]=<V" and leave out the ">" that follows in memory. Finding it would mean
    // reading past the given size.
    EXPECT_EQ(ExtractKeyValue("[K]=<V>", 6, &key, &value), kStorageParse);
}

std::vector<std::string> Keys(DoubleChain* list) {
    std::vector<std::string> keys;
    const char *k = nullptr, *v = nullptr;
    // The rewinding call answers kDcInvalid even though it does its work, so callers must not take
    // that result for a failed walk.
    EXPECT_EQ(DC_Dump(list, nullptr, nullptr), kDcInvalid);
    while (DC_Dump(list, &k, &v) == kDcOk) {
        keys.push_back(std::string(k) + "=" + v);
    }
    return keys;
}

TEST(DoubleChain, InsertKeepsFirstPlaceAndReplacesInPlace) {
    DoubleChain list;
    EXPECT_EQ(DC_Insert(&list, "Key", "A"), kDcOk);
    EXPECT_EQ(DC_Insert(&list, "Other", "1"), kDcOk);
    // Storing a known key again changes its value only. Key stays ahead of Other and the count
    // stays 2, which keeps the order of lines in a saved file stable.
    EXPECT_EQ(DC_Insert(&list, "Key", "B"), kDcOk);
    EXPECT_EQ(Keys(&list), (std::vector<std::string>{"Key=B", "Other=1"}));
    EXPECT_EQ(DC_GetNum(&list), 2);
    EXPECT_STREQ(DC_Search(&list, "Key"), "B");
    EXPECT_EQ(DC_Search(&list, "Ke"), nullptr); // equal length and bytes only
    EXPECT_EQ(DC_Insert(&list, "", "x"), kDcInvalid);
    EXPECT_EQ(DC_Insert(&list, "x", ""), kDcInvalid);
    EXPECT_EQ(DC_Insert(nullptr, "x", "y"), kDcInvalid);
    EXPECT_EQ(DC_GetNum(&list), 2);
}

TEST(DoubleChain, DeleteAndPrefixDelete) {
    DoubleChain list;
    // The matching entries stand first, in the middle and last, so the prefix delete has to unlink
    // at both ends of the list as well as inside it.
    for (const char* k : {"SrcLabel0", "Language", "SrcLabel1", "Volume", "SrcLabel2"}) {
        DC_Insert(&list, k, "v");
    }
    EXPECT_EQ(DC_Delete(&list, "Nope"), kDcNotFound);
    EXPECT_EQ(DC_Delete(&list, ""), kDcInvalid);
    // An empty prefix would match each key, so it is answered as not found and must not empty the
    // list. A real prefix that matches nothing, such as "Zzz" below, is still a success.
    EXPECT_EQ(DC_AdvanceDelete(&list, ""), kDcNotFound);
    EXPECT_EQ(DC_AdvanceDelete(&list, "SrcLabel"), kDcOk);
    EXPECT_EQ(Keys(&list), (std::vector<std::string>{"Language=v", "Volume=v"}));
    EXPECT_EQ(DC_AdvanceDelete(&list, "Zzz"), kDcOk);
    EXPECT_EQ(DC_Delete(&list, "Language"), kDcOk);
    EXPECT_EQ(Keys(&list), (std::vector<std::string>{"Volume=v"}));
    // What is gone is not found, and comes back as a new entry at the end.
    for (const char* k : {"SrcLabel0", "SrcLabel1", "SrcLabel2", "Language"}) {
        EXPECT_EQ(DC_Search(&list, k), nullptr) << k;
    }
    EXPECT_EQ(DC_Delete(&list, "Language"), kDcNotFound);
    EXPECT_EQ(DC_Insert(&list, "SrcLabel1", "w"), kDcOk);
    EXPECT_EQ(Keys(&list), (std::vector<std::string>{"Volume=v", "SrcLabel1=w"}));
    EXPECT_STREQ(DC_Search(&list, "SrcLabel1"), "w");
    // After a clear, lookups must miss and the list must take new entries, so what the search uses
    // has to be emptied together with the list.
    EXPECT_EQ(DC_Clear(&list), kDcOk);
    EXPECT_EQ(DC_GetNum(&list), 0);
    EXPECT_EQ(DC_Search(&list, "Volume"), nullptr);
    EXPECT_EQ(DC_Insert(&list, "Volume", "7"), kDcOk);
    EXPECT_STREQ(DC_Search(&list, "Volume"), "7");
}

TEST(DoubleChain, WalkSurvivesDeletingTheEntryUnderTheCursor) {
    DoubleChain list;
    DC_Insert(&list, "a", "1");
    DC_Insert(&list, "b", "2");
    DC_Insert(&list, "c", "3");
    const char *k = nullptr, *v = nullptr;
    DC_Dump(&list, nullptr, nullptr);
    // DC_Dump hands out an entry and moves the cursor on before it returns. After "a" the cursor
    // is already on "b", so deleting "b" has to push it to "c", or the next call would read a
    // removed entry.
    ASSERT_EQ(DC_Dump(&list, &k, &v), kDcOk);
    EXPECT_STREQ(k, "a");
    DC_Delete(&list, "b"); // the cursor stands on b
    ASSERT_EQ(DC_Dump(&list, &k, &v), kDcOk);
    EXPECT_STREQ(k, "c");
    EXPECT_EQ(DC_Dump(&list, &k, &v), kDcEnd);
    DC_Clear(&list);
    EXPECT_EQ(DC_Dump(&list, &k, &v), kDcEnd);
}

} // namespace
