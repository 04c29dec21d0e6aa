/*
 * Converts between 32-bit ARGB words in memory and PNG files through libpng. SaveSurfacePng locks
 * a surface and passes its pixels to SavePng, which writes them row by row; ReadPng does the
 * reverse with libpng's simplified API.
 */
#include "platform/sim/png_dump.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace sim {

bool SavePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch) {
    // A pitch below four bytes per pixel would make the rows overlap.
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // The destroy call accepts null structures, so one branch covers both failures.
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    // Made before setjmp, so that a jump back skips no destructor and the buffer is freed on
    // return.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    // A failing libpng call below jumps back here with a non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The pitch counts bytes and may include padding, hence the step through a byte pointer.
    for (int y = 0; y < height; ++y) {
        const uint32_t* src =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < width; ++x) {
            // The word 0x80FF0000 becomes the bytes FF 00 00 80.
            const uint32_t p = src[x];
            row[x * 4 + 0] = (p >> 16) & 0xFF;
            row[x * 4 + 1] = (p >> 8) & 0xFF;
            row[x * 4 + 2] = p & 0xFF;
            row[x * 4 + 3] = (p >> 24) & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show only here.
    return std::fclose(f) == 0;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA; // ARGB words on a little-endian machine
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    // Stride 0 means tightly packed rows, matching the size of px.
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The caller's outputs change only after a complete read.
    argb->swap(px);
    *width = int(image.width), *height = int(image.height);
    return true;
}

bool SaveSurfacePng(const std::string& path, IDirectFBSurface* surface) {
    if (!surface)
        return false;
    int w = 0, h = 0;
    if (surface->GetSize(surface, &w, &h) != DFB_OK)
        return false;
    void* data = nullptr;
    int pitch = 0;
    if (surface->Lock(surface, DSLF_READ, &data, &pitch) != DFB_OK)
        return false;
    // The result is kept so that the surface is unlocked after a failed write too.
    const bool ok = SavePng(path, static_cast<const uint32_t*>(data), w, h, pitch);
    surface->Unlock(surface);
    return ok;
}

} // namespace sim
