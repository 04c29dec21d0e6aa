// Video capture dumps for inspection: raw planes, and a BMP picture made from them.
#include "src/KEST/AAL/aal_videobuf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Guards gDumpFolder, which is copied into the returned path while the lock is held.
std::mutex gFolderMutex;
std::string gDumpFolder;

// Both names come to at most 79 characters: 74 plus 5 for "Y.raw", 73 plus 6 for "UV.raw".
constexpr size_t kRawNameMax = 74;   // before "Y.raw"; "UV.raw" takes one less
// Shorter than the limit used when dumping, so a name must fit in 26 characters for its planes to
// be found again.
constexpr size_t kBmpNameMax = 26;   // before "Y.raw" and "UV.raw" of the planes read
constexpr size_t kBmpOutNameMax = 27;
// The 14-byte BMP file header plus the 40-byte info header that Header builds.
constexpr uint32_t kHeaderBytes = 54;

// A dump name is a file name inside the folder: it may not climb out of it.
bool SafeName(const char* name) { return name && !std::strchr(name, '/'); }

std::string Cut(const char* name, size_t max) { return std::string(name, strnlen(name, max)); }

// Low byte first, as BMP requires, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The height is stored as a positive number, which in BMP means the bottom row comes first;
// Videobuf_GenerateBmp writes its rows in that order. The caller must have checked that the total
// size fits in 32 bits.
std::vector<uint8_t> Header(uint32_t width, uint32_t height, uint32_t rowSize) {
    std::vector<uint8_t> h;
    h.reserve(kHeaderBytes);
    h.push_back('B');
    h.push_back('M');
    Put32(h, kHeaderBytes + height * rowSize);
    Put16(h, 0);
    Put16(h, 0);
    Put32(h, kHeaderBytes);
    Put32(h, 40);
    Put32(h, width);
    Put32(h, height);
    Put16(h, 1);
    Put16(h, 24);
    Put32(h, 0);
    Put32(h, height * rowSize);
    for (int i = 0; i < 4; ++i)
        Put32(h, 0); // resolutions and colour counts
    return h;
}

// Copied rather than cast, so the pointer needs no alignment; the word is read in host byte order.
uint32_t Word32(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
// A word holds three 10-bit samples, k = 0 in the lowest bits. Dropping the two low bits scales to
// 8 bits: 1023 becomes 255 and 512 becomes 128.
uint8_t Sample(uint32_t word, int k) { return static_cast<uint8_t>(((word >> (10 * k)) & 0x3FF) >> 2); }

// One BMP row (without padding) from row r of the planes.
void Row8(const uint8_t* y, const uint8_t* uv, uint32_t width, uint32_t pitch, uint8_t* out) {
    // Limits the reads to one row of the plane; pixels beyond the pitch keep the zeros the caller
    // put there.
    const uint32_t n = width < pitch ? width : pitch;
    for (uint32_t i = 0; i < n; ++i) {
        // BMP stores blue, green, red. The samples are copied without colour conversion: blue and
        // red come from the chroma pair, green from luma.
        out[3 * i] = uv[2 * i + 1];
        out[3 * i + 1] = y[i];
        out[3 * i + 2] = uv[2 * i];
    }
}

// Each group takes 4 luma bytes and 8 chroma bytes and gives three pixels, so a pitch of 128 bytes
// covers 96 pixels. Pixels beyond that stay zero.
void Row10(const uint8_t* y, const uint8_t* uv, uint32_t width, uint32_t pitch, uint8_t* out) {
    uint32_t pixel = 0;
    for (uint32_t g = 0; g < pitch / 4 && pixel < width; ++g) {
        const uint32_t luma = Word32(y + 4 * g);
        const uint32_t chroma[2] = {Word32(uv + 8 * g), Word32(uv + 8 * g + 4)};
        for (int j = 0; j < 3 && pixel < width; ++j, ++pixel) {
            // Six chroma samples are spread over two words. For j = 1, c0 = 2 is the last sample
            // of the first word and c1 = 3 the first sample of the second.
            const int c0 = 2 * j, c1 = 2 * j + 1;
            out[3 * pixel] = Sample(chroma[c1 / 3], c1 % 3);
            out[3 * pixel + 1] = Sample(luma, j);
            out[3 * pixel + 2] = Sample(chroma[c0 / 3], c0 % 3);
        }
    }
}

} // namespace

void videobuf_set_dump_folder(const std::string& folder) {
    std::lock_guard<std::mutex> g(gFolderMutex);
    gDumpFolder = folder;
}

std::string videobuf_dump_path(const std::string& file) {
    std::lock_guard<std::mutex> g(gFolderMutex);
    return gDumpFolder.empty() ? file : gDumpFolder + "/" + file;
}

extern "C" {

uint8_t* read_raw_file(const char* path, size_t size) {
    // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
    // requested.
    auto* buffer = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!buffer) {
        std::printf("malloc buffer failed %ld\n", static_cast<long>(size));
        return nullptr;
    }
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        std::printf("ERROR: failed to open file %s for reading!!!\n\r", path ? path : "");
        std::free(buffer);
        return nullptr;
    }
    const size_t got = std::fread(buffer, 1, size, f);
    std::fclose(f);
    // A file shorter than size is a failure, and no partial buffer is returned; extra bytes in a
    // longer file are ignored.
    if (got != size) {
        std::printf("read %s error!\n", path);
        std::free(buffer);
        return nullptr;
    }
    return buffer;
}

int Videobuf_DumpRaw(const char* name, const void* luma, size_t lumaBytes, const void* chroma, size_t chromaBytes) {
    if (!SafeName(name))
        return 0;
    const struct {
        const void* buffer;
        size_t bytes;
        size_t nameMax;
        const char* suffix;
    } planes[] = {{luma, lumaBytes, kRawNameMax, "Y.raw"}, {chroma, chromaBytes, kRawNameMax - 1, "UV.raw"}};
    for (const auto& p : planes) {
        if (!p.buffer)
            continue;
        const std::string file = videobuf_dump_path(Cut(name, p.nameMax) + p.suffix);
        std::printf("Saving buffer %s\n\r", file.c_str());
        FILE* f = std::fopen(file.c_str(), "w+");
        // A plane whose file cannot be opened is skipped and the other is still tried; the return
        // value does not show it.
        if (!f)
            continue;
        std::fwrite(p.buffer, 1, p.bytes, f);
        std::fclose(f);
    }
    return 0;
}

int Videobuf_GenerateBmp(const char* name, uint32_t width, uint32_t height, uint32_t pitch, uint32_t bitDepth) {
    if (!SafeName(name) || (bitDepth != 8 && bitDepth != 10))
        return 0;
    const std::string lumaName = videobuf_dump_path(Cut(name, kBmpNameMax) + "Y.raw");
    const std::string chromaName = videobuf_dump_path(Cut(name, kBmpNameMax) + "UV.raw");
    const std::string outName = videobuf_dump_path((*name ? Cut(name, kBmpOutNameMax) : std::string("image")) + ".bmp");
    std::printf("Videobuf_GenerateBmp(): width=%d, height=%d, pitch=%d, pixelformat=%s, captureformat=%s\n\r",
                static_cast<int>(width), static_cast<int>(height), static_cast<int>(pitch),
                bitDepth == 8 ? "8 bit" : "10 bit", "RGB_444");
    std::printf("Videobuf_GenerateBmp(): Y0raw=%s, UV0raw=%s\n\r", lumaName.c_str(), chromaName.c_str());

    // The header's sizes are 32 bits: a picture beyond them cannot be written.
    const uint64_t rowSize = (uint64_t{width} * 3 + 3) / 4 * 4;
    // The pitch counts luma bytes per row; the chroma plane has two samples per pixel and so takes
    // twice as much.
    const uint64_t lumaBytes = uint64_t{pitch} * height;
    if (rowSize * height + kHeaderBytes > UINT32_MAX || 2 * lumaBytes > SIZE_MAX / 2)
        return 0;
    uint8_t* y = read_raw_file(lumaName.c_str(), static_cast<size_t>(lumaBytes));
    if (!y)
        return 0;
    uint8_t* uv = read_raw_file(chromaName.c_str(), static_cast<size_t>(2 * lumaBytes));
    if (!uv) {
        std::free(y);
        return 0;
    }
    std::printf("Videobuf_GenerateBmp(): pYBuf=0x%p, pUVBuf=0x%p\n\r", static_cast<void*>(y), static_cast<void*>(uv));

    int result = 0;
    if (FILE* f = std::fopen(outName.c_str(), "wb")) {
        const std::vector<uint8_t> header = Header(width, height, static_cast<uint32_t>(rowSize));
        bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
        std::vector<uint8_t> row(static_cast<size_t>(rowSize));
        // Goes from the last row up to row 0, and stops at the first failed write. A height of 0
        // writes the header alone.
        for (uint32_t r = height; ok && r-- > 0;) {
            // Keeps the padding, and any pixels the planes do not cover, from repeating the
            // previous row.
            std::fill(row.begin(), row.end(), 0);
            const uint8_t* yRow = y + size_t{r} * pitch;
            const uint8_t* uvRow = uv + 2 * size_t{r} * pitch;
            if (bitDepth == 8)
                Row8(yRow, uvRow, width, pitch, row.data());
            else
                Row10(yRow, uvRow, width, pitch, row.data());
            ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
        }
        // fclose stands first so that it runs even after a failed write; it also flushes, so an
        // error there makes the result 0.
        ok = std::fclose(f) == 0 && ok;
        result = ok ? 1 : 0;
    } else {
        std::printf("Could not open filename %s for writing.\n", outName.c_str());
    }
    std::free(y);
    std::free(uv);
    return result;
}

} // extern "C"
