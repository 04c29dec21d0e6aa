// The simple file reader: whole text files and the partial reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Resources/SimpleFileReader.h"
#include "tests/app/settings/settings_fixture.h"

namespace settings_test {
namespace {

// Writes small files with known bytes into the test's folder and reads them back whole or in part.
// A partial read reports its byte count through GetNumReadByte, which is shared state that the
// next read overwrites, so it must be asked for right after the call. In these tests only mode 0
// returns a string; the other modes return null and leave just the count.
class SimpleFileReaderTest : public RuntimeTest {
protected:
    XString Path(const char* name) { return S(dir_.file(name).c_str()); }
};

TEST_F(SimpleFileReaderTest, LoadStringFromFileKeepsTheFirst256KiB) {
    std::string text(300000, 'x');
    text[0] = 'a';
    // Index 262143 is the last of 256 * 1024 = 262144 characters, so a limit one too short would
    // lose the z.
    text[262143] = 'z';
    WriteFile(dir_.file("licence.txt"), text);
    XString s = LoadStringFromFile(Path("licence.txt"));
    ASSERT_EQ(JqGetStringLength(s), 262144);
    EXPECT_EQ(JqGetStringChar(s, 0), u'a');
    EXPECT_EQ(JqGetStringChar(s, 262143), u'z');
    EXPECT_EQ(GetFileLength(Path("licence.txt")), 300000);

    WriteFile(dir_.file("latin1.txt"), "caf\xE9\n");
    XString latin = LoadStringFromFile(Path("latin1.txt"));
    // Each byte becomes one character, with no UTF-8 decoding: 0xE9 stays a single character and
    // the length is 5.
    ASSERT_EQ(JqGetStringLength(latin), 5);
    EXPECT_EQ(JqGetStringChar(latin, 3), char16_t(0xE9));

    EXPECT_EQ(LoadStringFromFile(Path("missing")), nullptr);
    EXPECT_EQ(LoadStringFromFile(nullptr), nullptr);
    EXPECT_EQ(GetFileLength(Path("missing")), 0);
    EXPECT_EQ(GetFileLength(nullptr), 0);
}

// Mode 1 looks at the run of high bytes at the end and mode 2 at the one at the start; an odd run
// loses one byte. B0 41 42 in mode 2 starts with a run of one, so 3 bytes become 2. Mode 7 trims
// nothing.
TEST_F(SimpleFileReaderTest, PartialReadModes) {
    struct Case {
        std::string bytes;
        int32_t mode;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {"\x41\xB0\xA1\xB0", 1, 3},                         // trailing run of three: the last byte is dropped
        {"\x41\xB0\xA1", 1, 3},                             // a whole two-byte character at the end stays
        {"\x41\x42", 1, 2},         {"\xB0\x41\x42", 2, 2}, // leading run of one
        {"\xB0\xA1\x41", 2, 3},     {"\x41\xB0\xA1\xB0", 7, 4}, {"", 1, 0},
    };
    for (const auto& c : cases) {
        WriteFile(dir_.file("part"), c.bytes);
        EXPECT_EQ(ReadFromFile(Path("part"), 0, 100, c.mode), nullptr);
        EXPECT_EQ(GetNumReadByte(), c.count) << c.mode << " " << c.bytes.size();
    }
}

TEST_F(SimpleFileReaderTest, PartialReadAsSixteenBitCharacters) {
    // The length is given because the bytes include zeros, which would end a plain C string early.
    WriteFile(dir_.file("utf16"), std::string("\x48\x00\x69\x00\x3A\x04\x21", 7));
    XString s = ReadFromFile(Path("utf16"), 0, 100, 0);
    EXPECT_EQ(GetNumReadByte(), 7);
    ASSERT_EQ(JqGetStringLength(s), 4); // the odd last byte is a character of its own
    EXPECT_EQ(JqGetStringChar(s, 0), u'H');
    // The low byte comes first, so 3A 04 reads as 0x043A.
    EXPECT_EQ(JqGetStringChar(s, 2), char16_t(0x043A));
    EXPECT_EQ(JqGetStringChar(s, 3), char16_t(0x21));

    // Offset and count are in bytes, so 2 and 2 cover just the second character.
    XString part = ReadFromFile(Path("utf16"), 2, 2, 0);
    EXPECT_EQ(GetNumReadByte(), 2);
    ASSERT_EQ(JqGetStringLength(part), 1);
    EXPECT_EQ(JqGetStringChar(part, 0), u'i');
}

TEST_F(SimpleFileReaderTest, PartialReadOutOfRange) {
    WriteFile(dir_.file("f"), "abcdef");
    EXPECT_EQ(ReadFromFile(Path("f"), 0, 3, 9), nullptr);
    EXPECT_EQ(GetNumReadByte(), 3);
    struct Case {
        const char* name;
        int32_t offset;
        int32_t count;
        int32_t read;
    };
    const std::vector<Case> cases = {
        {"f", 4, 100, 2}, {"f", 100, 10, 0}, {"f", -1, 10, 0}, {"f", 0, -5, 0}, {"missing", 0, 10, 0},
    };
    for (const auto& c : cases) {
        // Leaves 3 in the shared count, so a failed read that did not set it to 0 would show.
        ReadFromFile(Path("f"), 0, 3, 9); // leaves a count behind
        EXPECT_EQ(ReadFromFile(Path(c.name), c.offset, c.count, 9), nullptr);
        EXPECT_EQ(GetNumReadByte(), c.read) << c.name << " " << c.offset << " " << c.count;
    }
    // Ten bytes more than the buffer holds, so the count must stop at the buffer size whatever was
    // asked for.
    std::string big(kSimpleFileReaderBufferSize + 10, 'q');
    WriteFile(dir_.file("big"), big);
    ReadFromFile(Path("big"), 0, INT32_MAX, 0);
    EXPECT_EQ(GetNumReadByte(), kSimpleFileReaderBufferSize);
    AllocBuffer();
    FreeBuffer();
}

} // namespace
} // namespace settings_test
