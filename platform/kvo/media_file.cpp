/*
 * Classifies media files, reads their properties and turns pictures, covers and movie frames into
 * packed ARGB images. For a picture, Read takes the size from the header bytes and the orientation
 * from EXIF without decoding; for music and movies it opens the container and picks a stream. The
 * decode functions share one path: Container opens the file under a deadline, Decoder opens a
 * codec on a stream, a sound frame is taken from it, and Convert scales that frame through
 * swscale. DecodePicture depends on Read's result and turns the image last, so sizes before that
 * step are in stored orientation and sizes after it are as seen. Nothing is kept between calls
 * except KindOf's constant tables; each call opens and closes the file itself.
 */
#include "platform/kvo/media_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <libexif/exif-data.h>

#include "platform/kvo/av_handles.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>

namespace kvo::media {

namespace {

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII names would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Extension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "/a.b/song" has no extension, while
    // "/a.b/Song.MP3" gives ".mp3".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(path.substr(dot));
}

// A file is given this long to open and to yield what is asked of it.
constexpr auto kPatience = std::chrono::seconds(3);

// A fixed point in time, set when the object is made, so opening, probing and reading all draw on
// the same three seconds. Passed has the shape of libavformat's interrupt callback, where a
// nonzero answer makes blocking I/O give up.
struct Deadline {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now() + kPatience;
    static int Passed(void* self) {
        return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->at ? 1 : 0;
    }
};

// Owns the demuxer context. The context keeps the address of the deadline member, so a Container
// must stay where it was made and must not be copied.
struct Container {
    AVFormatContext* ctx = nullptr;
    Deadline deadline;
    ~Container() { avformat_close_input(&ctx); }
    bool Open(const std::string& path) {
        QuietLibraries();
        // Allocated by hand rather than by avformat_open_input, because the interrupt callback
        // must be in place before the open starts reading.
        ctx = avformat_alloc_context();
        if (!ctx)
            return false;
        ctx->interrupt_callback = {&Deadline::Passed, &deadline};
        if (avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0) {
            ctx = nullptr; // freed by the failed open
            return false;
        }
        return true;
    }
};

// Owns a codec context for one stream. When Open fails halfway, the destructor still frees
// whatever had been allocated, so callers just drop the object.
struct Decoder {
    AVCodecContext* ctx = nullptr;
    int lowres = 0; // the reduction the decoder gives (2^lowres)
    ~Decoder() { avcodec_free_context(&ctx); }
    bool Open(const AVStream* stream, int reduce = 0) {
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec || !(ctx = avcodec_alloc_context3(codec)) ||
            avcodec_parameters_to_context(ctx, stream->codecpar) < 0)
            return false;
        // The codec itself refuses frames above this pixel count, before memory is taken for them.
        // EXPLODE in the next line makes detected damage an error instead of a patched-up frame.
        ctx->max_pixels = kMaxPixels;
        ctx->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_EXPLODE;
        ctx->thread_count = 1;
        lowres = std::min(reduce, int(codec->max_lowres));
        // The field must tell what the decoder really does, since DecodePicture works out the
        // expected frame size from it; a refused option therefore sets it back to 0. The option
        // has to be set before avcodec_open2.
        if (lowres > 0 && av_opt_set_int(ctx, "lowres", lowres, 0) < 0)
            lowres = 0;
        return avcodec_open2(ctx, codec, nullptr) == 0;
    }
};


// A frame counts as sound when its size is within the limits and the decoder flagged no damage.
// The positive sizes also guard the divisions by width and height in the callers.
bool Sound(const AVFrame* f) {
    return f->width > 0 && f->height > 0 && f->width <= kMaxSide && f->height <= kMaxSide &&
           !(f->flags & AV_FRAME_FLAG_CORRUPT) && f->decode_error_flags == 0;
}

// Decodes the stream's frames until one at or after pts (the first frame for AV_NOPTS_VALUE);
// the last sound frame before the end when none is that late.
bool DecodeUntil(Container& c, int stream, Decoder& d, int64_t pts, Frame& out) {
    Packet pkt;
    Frame f;
    bool got = false;
    // Drains every frame the decoder has ready and answers true once one is late enough. Earlier
    // frames replace each other in out, so the latest sound one is at hand if the stream ends
    // first.
    auto take = [&]() {
        while (avcodec_receive_frame(d.ctx, f.p) == 0) {
            if (!Sound(f.p)) {
                av_frame_unref(f.p);
                continue;
            }
            // av_frame_move_ref overwrites its target without releasing it, so the frame held from
            // the round before must be let go first.
            av_frame_unref(out.p);
            av_frame_move_ref(out.p, f.p);
            got = true;
            if (pts == AV_NOPTS_VALUE || out.p->best_effort_timestamp >= pts)
                return true;
        }
        return false;
    };
    // Packets of other streams are read and dropped. A negative result is the end of the file, a
    // read error or the passed deadline; all three lead on to the draining below.
    while (av_read_frame(c.ctx, pkt.p) >= 0) {
        const bool ours = pkt.p->stream_index == stream;
        const int sent = ours ? avcodec_send_packet(d.ctx, pkt.p) : 0;
        // The decoder holds its own reference to the data it accepted, so the packet can be
        // released here, before the result is looked at, on every path.
        av_packet_unref(pkt.p);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return false;
        if (ours && take())
            return true;
    }
    // An empty packet tells the decoder that no more input comes, which releases frames it held
    // back for reordering. The result of take is not needed: got is set whenever out holds a
    // frame.
    avcodec_send_packet(d.ctx, nullptr);
    take();
    return got;
}

// Rounds to the nearest pixel but never to 0: a 10000 x 3 picture scaled by 0.01 becomes 100 x 1.
int ToFitted(int side, double scale) { return std::max(1, int(side * scale + 0.5)); }

// A picture buffer as swscale wants it: lines aligned and padded, and spare zero rows below, so
// that its vector code, which reads and writes past a line's end, touches only our zeros. On a
// bare buffer it read the bytes after the picture, and the edge pixels of a scaled picture
// changed from run to run.
class PaddedBgra {
public:
    PaddedBgra(int width, int height)
        : pitch_((width * 4 + 63) / 64 * 64 + 64),
          bytes_(static_cast<uint8_t*>(av_mallocz(size_t(pitch_) * size_t(height + 4)))), width_(width),
          height_(height) {}
    ~PaddedBgra() { av_free(bytes_); }
    PaddedBgra(const PaddedBgra&) = delete;
    PaddedBgra& operator=(const PaddedBgra&) = delete;
    // Must be asked before any line is used, because the constructor reports a failed allocation
    // in no other way.
    bool ok() const { return bytes_ != nullptr; }
    uint8_t* line(int y) const { return bytes_ + size_t(y) * size_t(pitch_); }
    int pitch() const { return pitch_; }
    // Copies height rows of width pixels from (to) a picture whose rows are pitch pixels apart.
    void From(const uint32_t* src, int pitch) {
        // Here the caller's pitch counts pixels, whereas pitch_ counts bytes, hence the factor 4
        // on the width alone. The padding is not copied over and stays zero.
        for (int y = 0; y < height_; ++y)
            std::memcpy(line(y), src + size_t(y) * size_t(pitch), size_t(width_) * 4);
    }
    void To(uint32_t* dst, int pitch) const {
        for (int y = 0; y < height_; ++y)
            std::memcpy(dst + size_t(y) * size_t(pitch), line(y), size_t(width_) * 4);
    }

private:
    // Declared before bytes_ on purpose: members are initialised in this order, and the allocation
    // is computed from pitch_.
    int pitch_;
    uint8_t* bytes_;
    int width_, height_;
};

// Scales planes of (width x height, format) into dst, ARGB of w x h with rows pitch pixels apart;
// false when swscale cannot.
bool Scale(const uint8_t* const planes[4], const int pitches[4], int width, int height, AVPixelFormat format,
           uint32_t* dst, int w, int h, int pitch) {
    // swscale writes into this padded buffer and never into dst directly. dst is touched only
    // after the whole picture was scaled, so a false answer leaves it as it was; Fit relies on
    // that to keep its area cleared.
    PaddedBgra out(w, h);
    SwsContext* sws = out.ok() ? sws_getContext(width, height, format, w, h, AV_PIX_FMT_BGRA, SWS_AREA, nullptr,
                                                nullptr, nullptr)
                               : nullptr;
    if (!sws)
        return false;
    uint8_t* outPlanes[4] = {out.line(0), nullptr, nullptr, nullptr};
    const int outPitch[4] = {out.pitch(), 0, 0, 0};
    const int rows = sws_scale(sws, planes, pitches, 0, height, outPlanes, outPitch);
    sws_freeContext(sws);
    // sws_scale answers the number of output rows written; anything but the full height is a
    // failure.
    if (rows != h)
        return false;
    out.To(dst, pitch);
    return true;
}

// Converts a decoded frame (the decoder's frames are padded as swscale wants) to ARGB of
// width x height.
bool Convert(const AVFrame* f, int width, int height, Image* out) {
    out->width = width;
    out->height = height;
    out->argb.assign(size_t(width) * size_t(height), 0);
    if (!Scale(f->data, f->linesize, f->width, f->height, AVPixelFormat(f->format), out->argb.data(), width, height,
               width)) {
        *out = Image{};
        return false;
    }
    return true;
}

// Width and height of a PNG, GIF, BMP or JPEG from its header; nothing for a file that is none.
std::optional<std::pair<int, int>> HeaderSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[32] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const auto n = in.gcount();
    // The top byte is widened to uint32_t before the shift, as shifting a value of 128 or more by
    // 24 would overflow int. The result is never negative.
    auto be32 = [&](int o) { return int64_t(uint32_t(h[o]) << 24 | h[o + 1] << 16 | h[o + 2] << 8 | h[o + 3]); };
    auto le16 = [&](int o) { return int64_t(h[o] | h[o + 1] << 8); };
    auto le32 = [&](int o) {
        return int64_t(int32_t(uint32_t(h[o]) | uint32_t(h[o + 1]) << 8 | uint32_t(h[o + 2]) << 16 |
                               uint32_t(h[o + 3]) << 24));
    };
    int64_t w = -1, hh = -1;
    // The first chunk of a PNG is IHDR, its name at byte 12, width at 16 and height at 20. That is
    // why 24 bytes must have been read.
    if (n >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
        w = be32(16), hh = be32(20);
    } else if (n >= 10 && (std::memcmp(h, "GIF87a", 6) == 0 || std::memcmp(h, "GIF89a", 6) == 0)) {
        w = le16(6), hh = le16(8);
    } else if (n >= 26 && h[0] == 'B' && h[1] == 'M') {
        // BMP sizes are signed, and a negative height means rows stored from the top down, so its
        // magnitude counts. A negative width is left to the range check at the end.
        w = le32(18), hh = std::abs(le32(22));
    } else if (n >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
        // JPEG: walk the segments to the frame header.
        in.clear();
        in.seekg(2);
        unsigned char seg[9];
        // Each round reads a marker and its length. The count bounds the walk through a file made
        // of countless tiny segments.
        for (int guard = 0; guard < 4096 && in.read(reinterpret_cast<char*>(seg), 4); ++guard) {
            if (seg[0] != 0xFF)
                break;
            const int len = seg[2] << 8 | seg[3];
            // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic coding conditioning), which share the range but hold no size.
            if (seg[1] >= 0xC0 && seg[1] <= 0xCF && seg[1] != 0xC4 && seg[1] != 0xC8 && seg[1] != 0xCC) {
                if (!in.read(reinterpret_cast<char*>(seg), 5))
                    break;
                // The five bytes are the sample precision, then height, then width: 08 0B B8 0F A0
                // gives 3000 high and 4000 wide.
                w = seg[3] << 8 | seg[4], hh = seg[1] << 8 | seg[2];
                break;
            }
            if (len < 2)
                break;
            // The length includes its own two bytes, already read, so a length of 16 skips 14. A
            // length below 2 would step backwards, hence the check before.
            in.seekg(len - 2, std::ios::cur);
        }
    }
    // The initial -1 of an unrecognised file ends up here as well. Both sides are bounded before
    // they are multiplied, so the product cannot overflow.
    if (w < 1 || hh < 1 || w > kMaxSide || hh > kMaxSide || w * hh > kMaxPixels)
        return std::nullopt;
    return std::make_pair(int(w), int(hh));
}

std::string Cut(const char* text) {
    std::string s = text ? text : "";
    if (s.size() > kMaxTag) {
        size_t n = kMaxTag;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts
        // at byte 1023, byte 1024 continues it, so n steps back to 1023 and the whole character is
        // dropped. s[n] exists because the text is longer than n.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n; // not inside a character
        s.resize(n);
    }
    // Text of nothing but blanks becomes empty, which is what lets the fallbacks for artist and
    // date taken come into play.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

std::string Tag(const AVFormatContext* c, const AVStream* s, const char* key) {
    // The container's tags win over the stream's, even when the container's value is empty. The
    // stream's are asked only where the container lacks the key.
    const AVDictionaryEntry* e = av_dict_get(c->metadata, key, nullptr, 0);
    if (!e && s)
        e = av_dict_get(s->metadata, key, nullptr, 0);
    return e ? Cut(e->value) : std::string();
}

// The digits the text starts with ("2019-05-01" gives "2019", "3/12" gives "3").
std::string Leading(const std::string& s, size_t most) {
    size_t n = 0;
    while (n < s.size() && n < most && std::isdigit(static_cast<unsigned char>(s[n])))
        ++n;
    return s.substr(0, n);
}

void ReadExif(const std::string& path, Info& info) {
    std::ifstream in(path, std::ios::binary);
    unsigned char magic[2] = {};
    // Every early return leaves info at its defaults, so a picture without EXIF keeps orientation
    // 1.
    if (!in.read(reinterpret_cast<char*>(magic), 2) || magic[0] != 0xFF || magic[1] != 0xD8)
        return; // EXIF is read from JPEG only
    in.close();
    ExifData* data = exif_data_new_from_file(path.c_str());
    if (!data)
        return;
    auto text = [&](ExifIfd ifd, ExifTag tag) {
        ExifEntry* e = exif_content_get_entry(data->ifd[ifd], tag);
        if (!e)
            return std::string();
        char buf[256] = {};
        // One byte less than the buffer is offered, so the last one stays 0 and the text is
        // terminated whatever its length.
        exif_entry_get_value(e, buf, sizeof buf - 1);
        return Cut(buf);
    };
    info.make = text(EXIF_IFD_0, EXIF_TAG_MAKE);
    info.model = text(EXIF_IFD_0, EXIF_TAG_MODEL);
    std::string taken = text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    if (taken.empty())
        taken = text(EXIF_IFD_0, EXIF_TAG_DATE_TIME);
    // "YYYY:MM:DD HH:MM:SS" as the set writes dates.
    if (taken.size() == 19 && taken[4] == ':' && taken[7] == ':' && taken[10] == ' ') {
        taken[4] = taken[7] = '-';
        taken[10] = 'T';
        info.taken = taken;
    }
    // Read as a raw number, since the text form is a description. Format, count and size are
    // checked first because exif_get_short reads two bytes without knowing how many there are; the
    // byte order comes from the EXIF block itself.
    if (ExifEntry* e = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        e && e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2) {
        const int o = exif_get_short(e->data, exif_data_get_byte_order(data));
        if (o >= 1 && o <= 8)
            info.orientation = o;
    }
    exif_data_unref(data);
}

// The stream of the kind asked (a video stream that is a cover picture does not count).
int FindStream(const AVFormatContext* c, AVMediaType type) {
    // The first stream that passes every test wins. One without a decoder or with impossible
    // parameters is passed over, so that a later usable stream can still be chosen; -1 means none
    // was found.
    for (unsigned i = 0; i < c->nb_streams; ++i) {
        const AVStream* s = c->streams[i];
        if (s->codecpar->codec_type != type || (s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (!avcodec_find_decoder(s->codecpar->codec_id))
            continue;
        if (type == AVMEDIA_TYPE_AUDIO && (s->codecpar->sample_rate <= 0 || s->codecpar->ch_layout.nb_channels <= 0))
            continue;
        if (type == AVMEDIA_TYPE_VIDEO && (s->codecpar->width <= 0 || s->codecpar->height <= 0 ||
                                           s->codecpar->width > kMaxSide || s->codecpar->height > kMaxSide))
            continue;
        return int(i);
    }
    return -1;
}

// The image formats a picture may be read as, whatever its name says.
bool PictureCodec(AVCodecID id) {
    return id == AV_CODEC_ID_PNG || id == AV_CODEC_ID_MJPEG || id == AV_CODEC_ID_GIF || id == AV_CODEC_ID_BMP;
}

} // namespace

Image Orient(const Image& s, int orientation) {
    if (orientation <= 1 || orientation > 8)
        return s;
    // Orientations 5 to 8 exchange the axes, so the result's width is the source's height.
    const bool swap = orientation >= 5;
    Image d;
    d.width = swap ? s.height : s.width;
    d.height = swap ? s.width : s.height;
    d.argb.resize(s.argb.size());
    const int w = s.width, h = s.height;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            // The loop runs over the result and looks up the source pixel for each place. For 6, a
            // quarter turn clockwise, the result's top left (0, 0) comes from (0, h - 1), the
            // source's bottom left.
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            default: break;
            }
            d.argb[size_t(y) * size_t(d.width) + size_t(x)] = s.argb[size_t(sy) * size_t(w) + size_t(sx)];
        }
    return d;
}

Kind KindOf(const std::string& path) {
    static const std::set<std::string> music = {".mp3", ".wav", ".aac", ".m4a", ".wma", ".flac", ".ogg"};
    static const std::set<std::string> picture = {".jpg", ".jpeg", ".png", ".gif", ".bmp"};
    static const std::set<std::string> video = {".mp4", ".mkv", ".avi", ".mpg", ".mpeg", ".ts", ".mov", ".wmv"};
    // Only the name is looked at, in lower case; whether the content fits is found out by Read and
    // the decoders.
    const std::string ext = Extension(path);
    if (music.count(ext))
        return Kind::Music;
    if (picture.count(ext))
        return Kind::Picture;
    if (video.count(ext))
        return Kind::Video;
    return Kind::Other;
}

Info Read(const std::string& path, Kind kind) {
    Info info;
    if (kind == Kind::Picture) {
        // For a picture, ok means a recognised header with a size within the limits. Pixel data is
        // not looked at, so decoding may still fail.
        const auto size = HeaderSize(path);
        if (!size)
            return info;
        ReadExif(path, info);
        const bool swap = info.orientation >= 5;
        info.width = swap ? size->second : size->first;
        info.height = swap ? size->first : size->second;
        info.ok = true;
        return info;
    }
    if (kind != Kind::Music && kind != Kind::Video)
        return info;
    Container c;
    if (!c.Open(path) || avformat_find_stream_info(c.ctx, nullptr) < 0)
        return info;
    const int index = FindStream(c.ctx, kind == Kind::Music ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO);
    if (index < 0)
        return info;
    const AVStream* s = c.ctx->streams[index];
    int64_t us = c.ctx->duration;
    // The container's duration is already in microseconds. Failing that, the stream's is converted
    // from its own time base: 441000 ticks of 1/44100 are 10000000 us, thus 10000 ms. With neither
    // known the duration is 0 and the file still counts as readable.
    if (us == AV_NOPTS_VALUE || us <= 0)
        us = s->duration != AV_NOPTS_VALUE ? av_rescale_q(s->duration, s->time_base, AVRational{1, 1000000}) : 0;
    info.durationMs = uint32_t(std::clamp<int64_t>(us / 1000, 0, INT32_MAX));
    info.title = Tag(c.ctx, s, "title");
    info.artist = Tag(c.ctx, s, "artist");
    if (info.artist.empty())
        info.artist = Tag(c.ctx, s, "album_artist");
    info.album = Tag(c.ctx, s, "album");
    info.genre = Tag(c.ctx, s, "genre");
    info.year = Leading(Tag(c.ctx, s, "date"), 4);
    info.track = Leading(Tag(c.ctx, s, "track"), 6);
    if (const AVCodecDescriptor* d = avcodec_descriptor_get(s->codecpar->codec_id))
        info.codec = d->name;
    if (kind == Kind::Video) {
        info.width = s->codecpar->width;
        info.height = s->codecpar->height;
        // The average rate is preferred and the stream's base rate stands in when it is unknown.
        // 30000/1001 gives about 29.97; a zero denominator gives 0 instead of a division by zero.
        const AVRational r = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
        info.fps = r.den > 0 ? av_q2d(r) : 0;
    }
    info.ok = true;
    return info;
}

bool DecodePicture(const std::string& path, int maxWidth, int maxHeight, Image* out) {
    *out = Image{};
    const Info info = Read(path, Kind::Picture);
    if (!info.ok || maxWidth < 1 || maxHeight < 1)
        return false;
    const double scale = std::min({1.0, double(maxWidth) / info.width, double(maxHeight) / info.height});
    // A much smaller picture is asked of the decoder where it offers one (JPEG).
    int lowres = 0;
    // Halves as long as the reduced picture is still no smaller than the target. A photo stored
    // 4000 x 3000 with orientation 6 is seen as 3000 x 4000; into 800 x 600 the scale is 0.15, and
    // 0.3 and 0.6 pass but 1.2 does not, so lowres is 2.
    while (lowres < 3 && scale * (1 << (lowres + 1)) <= 1.0)
        ++lowres;
    Container c;
    if (!c.Open(path) || c.ctx->nb_streams < 1 || !PictureCodec(c.ctx->streams[0]->codecpar->codec_id))
        return false;
    Decoder d;
    Frame f;
    if (!d.Open(c.ctx->streams[0], lowres) || !DecodeUntil(c, 0, d, AV_NOPTS_VALUE, f))
        return false;
    // The frame must be the picture the header announced (or its reduced decode).
    const bool swap = info.orientation >= 5;
    // info holds the size as seen, while the frame comes as stored, so the exchange is undone
    // here. In the example above the header is 4000 x 3000 again and a decode at lowres 2 must
    // give 1000 x 750, rounded up where it does not divide evenly.
    const int headerWidth = swap ? info.height : info.width, headerHeight = swap ? info.width : info.height;
    if (f.p->width != AV_CEIL_RSHIFT(headerWidth, d.lowres) || f.p->height != AV_CEIL_RSHIFT(headerHeight, d.lowres))
        return false;
    Image raw;
    // Scaling comes before turning, so the target is given in stored orientation: 600 x 450 in the
    // example, which Orient then makes 450 x 600. Turning the small image also touches fewer
    // pixels.
    if (!Convert(f.p, swap ? ToFitted(info.height, scale) : ToFitted(info.width, scale),
                 swap ? ToFitted(info.width, scale) : ToFitted(info.height, scale), &raw))
        return false;
    *out = Orient(raw, info.orientation);
    return true;
}

bool DecodeCover(const std::string& path, int maxWidth, int maxHeight, Image* out) {
    *out = Image{};
    if (maxWidth < 1 || maxHeight < 1)
        return false;
    Container c;
    if (!c.Open(path) || avformat_find_stream_info(c.ctx, nullptr) < 0)
        return false;
    for (unsigned i = 0; i < c.ctx->nb_streams; ++i) {
        AVStream* s = c.ctx->streams[i];
        // The demuxer hands a cover over as a ready packet on its stream, so no packets need to be
        // read from the file.
        if (!(s->disposition & AV_DISPOSITION_ATTACHED_PIC) || !PictureCodec(s->codecpar->codec_id) ||
            s->attached_pic.size <= 0)
            continue;
        Decoder d;
        Frame f;
        if (!d.Open(s) || avcodec_send_packet(d.ctx, &s->attached_pic) < 0)
            continue;
        // Ends the input at once, so that a decoder which holds its frame back gives it out now.
        avcodec_send_packet(d.ctx, nullptr);
        // A damaged cover does not end the search; the next attached picture is tried. Once a
        // sound frame is found, though, the result of Convert is final.
        if (avcodec_receive_frame(d.ctx, f.p) != 0 || !Sound(f.p))
            continue;
        const double scale = std::min({1.0, double(maxWidth) / f.p->width, double(maxHeight) / f.p->height});
        return Convert(f.p, ToFitted(f.p->width, scale), ToFitted(f.p->height, scale), out);
    }
    return false;
}

bool DecodeFrame(const std::string& path, uint32_t atMs, int maxWidth, int maxHeight, Image* out) {
    *out = Image{};
    if (maxWidth < 1 || maxHeight < 1)
        return false;
    Container c;
    if (!c.Open(path) || avformat_find_stream_info(c.ctx, nullptr) < 0)
        return false;
    const int index = FindStream(c.ctx, AVMEDIA_TYPE_VIDEO);
    if (index < 0)
        return false;
    AVStream* s = c.ctx->streams[index];
    Decoder d;
    if (!d.Open(s))
        return false;
    // The time is turned into stream ticks, counted from the stream's own start: 1500 ms at
    // 1/90000 is 135000, plus start_time where the stream does not begin at 0.
    int64_t pts = av_rescale_q(int64_t(atMs), AVRational{1, 1000}, s->time_base);
    if (s->start_time != AV_NOPTS_VALUE)
        pts += s->start_time;
    // Lands on a key frame at or before the position, since later frames cannot be decoded without
    // it; DecodeUntil then runs forward to pts. The decoder has had no packet yet, so it needs no
    // flush.
    if (atMs > 0)
        av_seek_frame(c.ctx, index, pts, AVSEEK_FLAG_BACKWARD);
    Frame f;
    if (!DecodeUntil(c, index, d, pts, f))
        return false;
    // No cap of 1.0 here, so small movies are enlarged: 640 x 480 into 1920 x 1080 gives min(3,
    // 2.25) and a frame of 1440 x 1080.
    const double scale = std::min(double(maxWidth) / f.p->width, double(maxHeight) / f.p->height);
    return Convert(f.p, std::min(maxWidth, ToFitted(f.p->width, scale)), std::min(maxHeight, ToFitted(f.p->height, scale)),
                   out);
}

void Fit(const Image& src, uint32_t* dst, int width, int height, int pitch, int* drawnWidth, int* drawnHeight) {
    // Clearing comes first, so every early return leaves a blank area and a drawn size of 0 x 0.
    // Words between width and pitch are not touched.
    for (int y = 0; y < height; ++y)
        std::fill_n(dst + size_t(y) * size_t(pitch), width, 0u);
    *drawnWidth = *drawnHeight = 0;
    if (src.width < 1 || src.height < 1 || width < 1 || height < 1)
        return;
    const double scale = std::min({1.0, double(width) / src.width, double(height) / src.height});
    const int w = std::min(width, ToFitted(src.width, scale)), h = std::min(height, ToFitted(src.height, scale));
    // Half the spare room goes above and to the left: 400 x 300 in an area of 800 x 600 starts at
    // (200, 150).
    uint32_t* at = dst + size_t((height - h) / 2) * size_t(pitch) + size_t((width - w) / 2);
    // A picture that needs no scaling is copied row by row, which keeps its pixels exact and needs
    // no extra buffer.
    if (w == src.width && h == src.height) {
        for (int y = 0; y < h; ++y)
            std::memcpy(at + size_t(y) * size_t(pitch), &src.argb[size_t(y) * size_t(src.width)], size_t(w) * 4);
    } else {
        PaddedBgra in(src.width, src.height);
        if (!in.ok())
            return;
        in.From(src.argb.data(), src.width);
        const uint8_t* planes[4] = {in.line(0), nullptr, nullptr, nullptr};
        const int pitches[4] = {in.pitch(), 0, 0, 0};
        if (!Scale(planes, pitches, src.width, src.height, AV_PIX_FMT_BGRA, at, w, h, pitch))
            return;
    }
    *drawnWidth = w;
    *drawnHeight = h;
}

} // namespace kvo::media
