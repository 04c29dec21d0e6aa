// Fuzzes the decoding of bitmap pixels into a surface: rows of a given length with a gap
// after each (the surface's pitch beyond the bitmap), into a buffer of exactly the rows and
// gaps. Odd first byte: the rest is a code stream as stored; the rows hold, in order, what
// the plain decoder gives for the same stream and bound, and the gaps and everything past
// the decoded bytes stay untouched. Even first byte: the rest is pixel data that the
// packer's encoder packs; it decodes back row by row unchanged.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "kit/runtime/jqresource.h"
#include "tools/strpack/strpack.h"

using fuzz_support::Check;

namespace {

constexpr uint8_t kUntouched = 0xA5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    const bool stored = data[0] & 1;
    const size_t row = 1 + data[1] % 96;  // bytes per row
    const size_t gap = data[2] % 24;      // bytes skipped after each row
    const size_t rows = 1 + data[3] % 48; // rows of the bitmap
    const uint8_t* rest = data + 4;
    const size_t restBytes = size - 4;

    std::vector<uint8_t> codes;
    std::vector<uint8_t> pixels;
    if (stored) {
        codes.assign(rest, rest + restBytes);
    } else {
        pixels.assign(rest, rest + std::min(restBytes, row * rows));
        codes = strpack::LzwEncode(pixels.data(), pixels.size());
    }
    const size_t total = rows * row;
    std::vector<uint8_t> surface(total + (rows - 1) * gap, kUntouched);
    const size_t written = JqDecompressWithOffset(codes.empty() ? nullptr : codes.data(), codes.size(),
                                                  surface.data(), row, gap, rows);
    Check(written <= total, "more bytes than the rows hold");

    std::vector<uint8_t> plain(total, kUntouched);
    const size_t plainWritten =
        JqDecompress(codes.empty() ? nullptr : codes.data(), codes.size(), plain.data(), total);
    Check(written == plainWritten, "rows and plain decoding differ in length");
    if (!stored) {
        Check(written == pixels.size(), "packed pixels did not decode whole");
        Check(pixels.empty() || std::memcmp(plain.data(), pixels.data(), pixels.size()) == 0,
              "packed pixels decode changed");
    }
    for (size_t k = 0; k < surface.size(); ++k) {
        const size_t r = k / (row + gap), c = k % (row + gap);
        const size_t byte = r * row + c;
        if (c >= row || byte >= written)
            Check(surface[k] == kUntouched, "a gap or a byte past the data was written");
        else
            Check(surface[k] == plain[byte], "a row differs from the decoded data");
    }
    return 0;
}
