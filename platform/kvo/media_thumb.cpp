#include "platform/kvo/media_thumb.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace kvo::media {

namespace {

// A progressive JPEG of endless scans would hold a reader up: no camera writes this many.
constexpr int kMaxScans = 256;

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void Fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Warnings (corrupt data, a cut file) are counted, and fail the decode: a picture with grey
// blocks is not shown as sound.
void Message(j_common_ptr cinfo, int level) {
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void Progress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        Fail(cinfo);
}

// The scale (1/8 .. 1/1) whose decode of width x height still covers the fit into maxWidth x
// maxHeight.
int Reduction(int width, int height, int maxWidth, int maxHeight) {
    const double scale = std::min({1.0, double(maxWidth) / width, double(maxHeight) / height});
    int denom = 8;
    while (denom > 1 && (width / double(denom) < width * scale || height / double(denom) < height * scale))
        denom /= 2;
    return denom;
}

// The picture fitted into maxWidth x maxHeight (never enlarged): a decode's reduction is a
// power of two, the cell is not.
bool Fitted(Image&& decoded, int maxWidth, int maxHeight, Image* out) {
    const int ow = decoded.width, oh = decoded.height;
    const double scale = std::min({1.0, double(maxWidth) / ow, double(maxHeight) / oh});
    const int fw = std::max(1, int(ow * scale + 0.5)), fh = std::max(1, int(oh * scale + 0.5));
    if (fw == ow && fh == oh) {
        *out = std::move(decoded);
        return true;
    }
    Image fitted;
    fitted.width = fw;
    fitted.height = fh;
    fitted.argb.assign(size_t(fw) * size_t(fh), 0);
    int dw = 0, dh = 0;
    Fit(decoded, fitted.argb.data(), fw, fh, fw, &dw, &dh);
    if (dw != fw || dh != fh)
        return false;
    *out = std::move(fitted);
    return true;
}

// Decodes the JPEG of the source (bytes, or the file when bytes is null) fitted into maxWidth x
// maxHeight as the picture is stored (the caller turns it); false for anything unsound.
bool DecodeJpeg(const unsigned char* bytes, size_t size, std::FILE* file, int maxWidth, int maxHeight,
                Image* out) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    std::vector<uint32_t> pixels;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = Fail;
    errors.mgr.emit_message = Message;
    progress.progress_monitor = Progress;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    if (bytes)
        jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
    else
        jpeg_stdio_src(&cinfo, file);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        Fail(reinterpret_cast<j_common_ptr>(&cinfo));
    const int w = int(cinfo.image_width), h = int(cinfo.image_height);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels)
        Fail(reinterpret_cast<j_common_ptr>(&cinfo));
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(Reduction(w, h, maxWidth, maxHeight));
    cinfo.out_color_space = JCS_EXT_BGRA; // ARGB words on a little-endian machine
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    const int ow = int(cinfo.output_width), oh = int(cinfo.output_height);
    pixels.resize(size_t(ow) * size_t(oh));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[size_t(cinfo.output_scanline) * size_t(ow)]);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    const bool sound = errors.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    if (!sound)
        return false;
    Image decoded;
    decoded.width = ow;
    decoded.height = oh;
    decoded.argb = std::move(pixels);
    for (uint32_t& p : decoded.argb)
        p |= 0xFF000000u;
    return Fitted(std::move(decoded), maxWidth, maxHeight, out);
}

bool IsJpeg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char magic[2] = {};
    return in.read(reinterpret_cast<char*>(magic), 2) && magic[0] == 0xFF && magic[1] == 0xD8;
}

// What the EXIF record says: the way up, and the camera's own small JPEG (checked to lie
// within the record and to start as a JPEG does).
struct ExifParts {
    int orientation = 1;
    std::vector<unsigned char> thumbnail;
};

ExifParts ReadParts(const std::string& path) {
    ExifParts parts;
    std::unique_ptr<ExifData, void (*)(ExifData*)> data(exif_data_new_from_file(path.c_str()),
                                                        exif_data_unref);
    if (!data)
        return parts;
    if (ExifEntry* e = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        e && e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2) {
        const int o = exif_get_short(e->data, exif_data_get_byte_order(data.get()));
        if (o >= 1 && o <= 8)
            parts.orientation = o;
    }
    // An APP1 segment holds at most 64 KB; libexif keeps the thumbnail's bytes in the record.
    if (data->data && data->size >= 4 && data->size <= 0xFFFF && data->data[0] == 0xFF &&
        data->data[1] == 0xD8)
        parts.thumbnail.assign(data->data, data->data + data->size);
    return parts;
}

// The box to decode into as the picture is stored: turned by a quarter, it swaps.
void StoredBox(int orientation, int* width, int* height) {
    if (orientation >= 5)
        std::swap(*width, *height);
}

bool DecodeFile(const std::string& path, int maxWidth, int maxHeight, Image* out) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    return f && DecodeJpeg(nullptr, 0, f.get(), maxWidth, maxHeight, out);
}

} // namespace

bool DecodeJpegScaled(const std::string& path, int maxWidth, int maxHeight, Image* out) {
    *out = Image{};
    if (maxWidth < 1 || maxHeight < 1 || !IsJpeg(path))
        return false;
    const ExifParts parts = ReadParts(path);
    StoredBox(parts.orientation, &maxWidth, &maxHeight);
    Image stored;
    if (!DecodeFile(path, maxWidth, maxHeight, &stored))
        return false;
    *out = Orient(stored, parts.orientation);
    return true;
}

ThumbFrom DecodeThumbnail(const std::string& path, int width, int height, Image* out) {
    *out = Image{};
    if (width < 1 || height < 1)
        return ThumbFrom::None;
    if (!IsJpeg(path))
        return DecodePicture(path, width, height, out) ? ThumbFrom::Whole : ThumbFrom::None;
    const ExifParts parts = ReadParts(path);
    int w = width, h = height;
    StoredBox(parts.orientation, &w, &h);
    Image stored;
    ThumbFrom from = ThumbFrom::None;
    // The camera's thumbnail, where it is not enlarged to fill the cell.
    Image camera;
    if (!parts.thumbnail.empty() &&
        DecodeJpeg(parts.thumbnail.data(), parts.thumbnail.size(), nullptr, kMaxSide, kMaxSide, &camera) &&
        (camera.width >= w || camera.height >= h) && Fitted(std::move(camera), w, h, &stored))
        from = ThumbFrom::Exif;
    else if (DecodeFile(path, w, h, &stored))
        from = ThumbFrom::Scaled;
    else
        return ThumbFrom::None;
    *out = Orient(stored, parts.orientation);
    return from;
}

} // namespace kvo::media
