// Fuzzes the simple file reader over text files: the rest of the input is the file (or,
// with the flag bit, that content repeated past the reader's 256 KiB buffer), read whole as
// 8-bit text and in a window (offset, count, mode). The length is the file's; the whole
// read is the file's bytes up to the first zero; a window never holds more than the
// request, the buffer or what the file has from the offset on, its characters are the
// file's bytes there, and a multi-byte character is never cut at the window's edge.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Resources/SimpleFileReader.h"
#include "fuzz/support/fuzz_support.h"
#include "kit/runtime/jq.h"

using fuzz_support::Check;

namespace {

std::string gPath;

void WriteFile(const std::vector<uint8_t>& bytes) {
    const int fd = ::open(gPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0, "creating the file");
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + at, bytes.size() - at);
        Check(w > 0, "writing the file");
        at += size_t(w);
    }
    ::close(fd);
}

int32_t Word(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

std::u16string Text(XString s) {
    return s ? std::u16string(s, size_t(JqGetStringLength(s))) : std::u16string();
}

// Bytes with the top bit set at the start (or end) of b[0..n).
size_t HighRun(const std::vector<uint8_t>& b, size_t from, size_t n, bool fromEnd) {
    size_t run = 0;
    while (run < n && (b[from + (fromEnd ? n - 1 - run : run)] & 0x80))
        ++run;
    return run;
}

void Cleanup() {
    ::unlink(gPath.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = fuzz_support::ScratchDir() + "/text_file_fuzz." + std::to_string(getpid());
    std::atexit(Cleanup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9)
        return 0;
    const int32_t mode = data[0] & 3;
    const bool large = (data[0] & 0xE4) == 0xE4; // seldom: every such input writes 256 KiB
    // Offsets and counts near the file's size, with a few far beyond or below it.
    const int32_t offset = (data[0] & 8) ? Word(data + 1) : Word(data + 1) % 600;
    const int32_t count = (data[0] & 16) ? Word(data + 5) : Word(data + 5) % 700;
    std::vector<uint8_t> file(data + 9, data + size);
    if (large && !file.empty()) {
        const size_t piece = file.size();
        file.resize((size_t(kSimpleFileReaderBufferSize) / piece + 2) * piece);
        for (size_t at = piece; at < file.size(); at += piece)
            std::memcpy(file.data() + at, data + 9, piece);
    }
    WriteFile(file);
    const XString path = JqNewStringAnsi(gPath.c_str());

    Check(GetFileLength(path) == int32_t(file.size()), "file length");

    const auto kept =
        file.begin() + std::ptrdiff_t(std::min(file.size(), size_t(kSimpleFileReaderBufferSize)));
    const std::u16string whole(file.begin(), std::find(file.begin(), kept, 0));
    Check(Text(LoadStringFromFile(path)) == whole, "whole text differs from the file");

    const XString window = ReadFromFile(path, offset, count, mode);
    const int32_t got = GetNumReadByte();
    if (offset < 0) {
        Check(window == nullptr && got == 0, "a read before the file's start");
    } else {
        const size_t from = size_t(offset);
        const size_t avail = from < file.size() ? file.size() - from : 0;
        const size_t n = std::min({avail, size_t(std::max(count, 0)), size_t(kSimpleFileReaderBufferSize)});
        size_t want = n;
        if (mode == 1 && HighRun(file, from, n, true) % 2 == 1)
            --want;
        if (mode == 2 && HighRun(file, from, n, false) % 2 == 1)
            --want;
        Check(got == int32_t(want), "bytes read differ from what the window holds");
        if (mode == 0) {
            std::u16string chars;
            for (size_t i = 0; i < n; i += 2) {
                const char16_t c = char16_t(file[from + i] | (i + 1 < n ? file[from + i + 1] << 8 : 0));
                if (c == 0)
                    break;
                chars += c;
            }
            Check(Text(window) == chars, "window characters differ from the file");
        } else {
            Check(window == nullptr, "a string from a byte-counting mode");
        }
    }
    JqReclaimMemory();
    return 0;
}
