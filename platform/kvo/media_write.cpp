/*
 * Builds media in two ways: still pictures, WAV data and damaged samples come back as bytes in
 * memory, while songs and movies are encoded straight into a file at a path. A picture goes
 * through Fill and EncodeStill, and a JPEG may then have an EXIF record spliced into it. Songs and
 * movies share one order of work: choose the container, open the encoder, add streams and
 * metadata, write the header, pass frames through Drain, flush with a null frame, write the
 * trailer. Handles are local to each call, so early returns release them and calls share no state
 * of their own.
 */
#include "platform/kvo/media_write.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/crc.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <libexif/exif-data.h>

#include "platform/kvo/av_handles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kvo::media {

namespace {

// Frees the context on each return path; avcodec_free_context accepts a null context, so an
// Encoder that never got one may also go out of scope.
struct Encoder {
    AVCodecContext* ctx = nullptr;
    ~Encoder() { avcodec_free_context(&ctx); }
};

// Copies the ARGB image into a frame of the encoder's pixel format.
bool Fill(const Image& image, AVFrame* f, AVPixelFormat format) {
    // av_frame_get_buffer sizes the planes from these three fields, so they are set first.
    f->format = format;
    f->width = image.width;
    f->height = image.height;
    if (av_frame_get_buffer(f, 0) < 0)
        return false;
    // Both sides have the same size, so this converts the pixel format and does not resize.
    SwsContext* sws = sws_getContext(image.width, image.height, AV_PIX_FMT_BGRA, image.width, image.height, format,
                                     SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws)
        return false;
    // On a little-endian machine an ARGB word lies in memory as B, G, R, A: 0xFF3060A0 is stored
    // as A0 60 30 FF, which is what AV_PIX_FMT_BGRA reads. Rows follow each other without padding,
    // hence a pitch of four bytes a pixel.
    const uint8_t* in[4] = {reinterpret_cast<const uint8_t*>(image.argb.data()), nullptr, nullptr, nullptr};
    const int pitch[4] = {image.width * 4, 0, 0, 0};
    sws_scale(sws, in, pitch, 0, image.height, f->data, f->linesize);
    sws_freeContext(sws);
    return true;
}

// Encodes one picture as one packet, whose bytes are the whole PNG or JPEG file, so no muxer is
// needed. An empty string means failure.
std::string EncodeStill(AVCodecID id, AVPixelFormat format, const Image& image) {
    QuietLibraries();
    const AVCodec* codec = avcodec_find_encoder(id);
    Encoder e;
    if (!codec || image.width < 1 || image.height < 1 || !(e.ctx = avcodec_alloc_context3(codec)))
        return {};
    e.ctx->width = image.width;
    e.ctx->height = image.height;
    e.ctx->pix_fmt = format;
    // A still has no timing, but a video encoder does not open without a time base.
    e.ctx->time_base = {1, 25};
    e.ctx->flags |= AV_CODEC_FLAG_QSCALE;
    // global_quality is in lambda units, so a quantiser of 3 has to be multiplied by FF_QP2LAMBDA.
    e.ctx->global_quality = FF_QP2LAMBDA * 3;
    Frame f;
    Packet pkt;
    // The null frame ends the input, so an encoder that holds pictures back gives up its packet
    // now instead of asking for more.
    if (avcodec_open2(e.ctx, codec, nullptr) < 0 || !Fill(image, f.p, format) || avcodec_send_frame(e.ctx, f.p) < 0 ||
        avcodec_send_frame(e.ctx, nullptr) < 0 || avcodec_receive_packet(e.ctx, pkt.p) < 0)
        return {};
    return std::string(reinterpret_cast<const char*>(pkt.p->data), size_t(pkt.p->size));
}

// Adds one text tag to the record; an empty value leaves the tag out altogether.
void Ascii(ExifData* d, ExifIfd ifd, ExifTag tag, const std::string& value) {
    if (value.empty())
        return;
    ExifEntry* e = exif_entry_new();
    e->tag = tag;
    e->format = EXIF_FORMAT_ASCII;
    // EXIF counts the closing zero as part of the text: "abc" has 4 components. The copy below
    // leaves that last byte as calloc cleared it.
    e->components = value.size() + 1;
    e->size = unsigned(value.size() + 1);
    e->data = static_cast<unsigned char*>(std::calloc(1, e->size));
    std::memcpy(e->data, value.data(), value.size());
    exif_content_add_entry(d->ifd[ifd], e);
    // The directory took its own reference when the entry was added, so this drops only the local
    // one.
    exif_entry_unref(e);
}

// The EXIF record as the body of a JPEG APP1 segment ("Exif\0\0" and the TIFF structure).
std::string ExifBody(const Exif& x, const std::string& thumbnail) {
    ExifData* d = exif_data_new();
    if (!d)
        return {};
    exif_data_set_byte_order(d, EXIF_BYTE_ORDER_INTEL);
    Ascii(d, EXIF_IFD_0, EXIF_TAG_MAKE, x.make);
    Ascii(d, EXIF_IFD_0, EXIF_TAG_MODEL, x.model);
    Ascii(d, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, x.taken);
    ExifEntry* e = exif_entry_new();
    e->tag = EXIF_TAG_ORIENTATION;
    e->format = EXIF_FORMAT_SHORT;
    e->components = 1;
    e->size = 2;
    e->data = static_cast<unsigned char*>(std::calloc(1, 2));
    // exif_set_short lays out the bytes itself, so its order has to agree with the one set on the
    // record above.
    exif_set_short(e->data, EXIF_BYTE_ORDER_INTEL, ExifShort(x.orientation));
    exif_content_add_entry(d->ifd[EXIF_IFD_0], e);
    exif_entry_unref(e);
    if (!thumbnail.empty()) { // the record frees it
        d->data = static_cast<unsigned char*>(std::malloc(thumbnail.size()));
        // If the allocation fails, the record is still written, only without the thumbnail.
        if (d->data) {
            std::memcpy(d->data, thumbnail.data(), thumbnail.size());
            d->size = static_cast<unsigned int>(thumbnail.size());
        }
    }
    unsigned char* buf = nullptr;
    unsigned int size = 0;
    exif_data_save_data(d, &buf, &size);
    std::string out(reinterpret_cast<const char*>(buf), size);
    // The buffer from exif_data_save_data belongs to the caller and is freed once out holds a
    // copy.
    std::free(buf);
    exif_data_unref(d);
    return out;
}

// Writes sample i of a mono frame, v running from -1 to 1. With one channel the packed and planar
// layouts are the same, so plane 0 serves both. The scales give about the same loudness in each
// format: v = 0.5 becomes 6000 in 16 bits, 6000 * 65536 in 32 bits and 0.185 as a float.
void ToneSample(AVFrame* f, int i, double v) {
    switch (AVSampleFormat(f->format)) {
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
        reinterpret_cast<int16_t*>(f->data[0])[i] = int16_t(v * 12000);
        break;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P:
        reinterpret_cast<int32_t*>(f->data[0])[i] = int32_t(v * 12000 * 65536);
        break;
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP:
        reinterpret_cast<float*>(f->data[0])[i] = float(v * 0.37);
        break;
    default:
        break;
    }
}

// Sends a frame (null: the end) and writes every packet that comes out.
bool Drain(AVFormatContext* oc, AVStream* st, AVCodecContext* ctx, AVFrame* frame) {
    if (avcodec_send_frame(ctx, frame) < 0)
        return false;
    Packet pkt;
    // One frame may yield no packet or several. The loop normally ends when the encoder wants more
    // input or, after the null frame, has nothing left.
    while (avcodec_receive_packet(ctx, pkt.p) == 0) {
        // Writing the header may have changed the stream's time base, so timestamps are converted
        // here. With a stream timed in milliseconds, frame 1 at 25 fps goes from 1 to 40.
        av_packet_rescale_ts(pkt.p, ctx->time_base, st->time_base);
        pkt.p->stream_index = st->index;
        // This call takes over the packet's data and leaves pkt blank, ready for the next round.
        if (av_interleaved_write_frame(oc, pkt.p) < 0)
            return false;
    }
    return true;
}

// Owns the muxer and its open file. The file is closed before the context that points to it is
// freed; a failed write closes the file but does not delete it.
struct Output {
    AVFormatContext* oc = nullptr;
    ~Output() {
        if (oc && oc->pb)
            avio_closep(&oc->pb);
        avformat_free_context(oc);
    }
    // Picks the container by the path's extension; nothing is created on disk yet.
    bool Open(const std::string& path) {
        return avformat_alloc_output_context2(&oc, nullptr, nullptr, path.c_str()) >= 0 && oc;
    }
    // Creates the file and writes the header, so streams, codec parameters and metadata must be
    // complete before this call.
    bool Start(const std::string& path) {
        return avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;
    }
};

std::string Lower(std::string s) {
    // std::tolower is defined only for unsigned char values and EOF; a byte above 0x7F could be
    // negative as a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The result keeps its dot and is in lower case: "Song.MP3" gives ".mp3". A path without a dot
// gives an empty string.
std::string Ext(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : Lower(path.substr(dot));
}

} // namespace

// Sizes below 1 are raised to 1, and the result is opaque whatever alpha top and bottom carry. The
// marker's sides are rounded down, so a picture under 8 pixels wide or high has none.
Image Gradient(int width, int height, uint32_t top, uint32_t bottom) {
    Image img;
    img.width = std::max(1, width);
    img.height = std::max(1, height);
    img.argb.resize(size_t(img.width) * size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        // t runs from 0 in the first row to 1 in the last; a single row takes the top colour,
        // which avoids a division by zero.
        const double t = img.height > 1 ? double(y) / (img.height - 1) : 0;
        uint32_t c = 0xFF000000;
        for (int shift : {16, 8, 0}) {
            const double a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            // Each channel is blended separately and rounded: from 0x30 to 0x10 at t = 0.5 it is
            // 0x20.
            c |= uint32_t(a + (b - a) * t + 0.5) << shift;
        }
        std::fill_n(&img.argb[size_t(y) * size_t(img.width)], img.width, c);
    }
    // The marker: a white block in the top-left eighth.
    for (int y = 0; y < img.height / 8; ++y)
        std::fill_n(&img.argb[size_t(y) * size_t(img.width)], img.width / 8, 0xFFFFFFFFu);
    return img;
}

std::string EncodePng(const Image& image) {
    return EncodeStill(AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA, image);
}

std::string EncodeJpeg(const Image& image, const Exif* exif, const std::string& thumbnail) {
    std::string jpeg = EncodeStill(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, image);
    if (jpeg.size() < 2 || !exif)
        return jpeg;
    const std::string body = ExifBody(*exif, thumbnail);
    // The segment's 16-bit length counts its own two bytes, so the body may have at most 65533. A
    // longer record, as from a large thumbnail, is dropped and the plain JPEG returned.
    if (body.empty() || body.size() + 2 > 0xFFFF)
        return jpeg;
    std::string app1 = "\xFF\xE1";
    // The length is stored high byte first: a body of 1000 bytes gives 1002, written as 03 EA.
    app1 += char((body.size() + 2) >> 8);
    app1 += char((body.size() + 2) & 0xFF);
    app1 += body;
    return jpeg.insert(2, app1); // right after the start-of-image marker
}

bool WriteSong(const std::string& path, double seconds, const Tags& tags, double hz) {
    QuietLibraries();
    const std::string ext = Ext(path);
    // An unknown extension, or an encoder the library was built without, leaves codec null and the
    // call returns false.
    const AVCodec* codec = ext == ".mp3"    ? avcodec_find_encoder_by_name("libmp3lame")
                           : ext == ".flac" ? avcodec_find_encoder(AV_CODEC_ID_FLAC)
                           : ext == ".m4a"  ? avcodec_find_encoder(AV_CODEC_ID_AAC)
                           : ext == ".ogg"  ? avcodec_find_encoder_by_name("libvorbis")
                           : ext == ".wav"  ? avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE)
                                            : nullptr;
    Output out;
    Encoder e;
    if (!codec || !codec->sample_fmts || !out.Open(path) || !(e.ctx = avcodec_alloc_context3(codec)))
        return false;
    const int rate = 22050;
    e.ctx->sample_fmt = codec->sample_fmts[0];
    e.ctx->sample_rate = rate;
    av_channel_layout_default(&e.ctx->ch_layout, 1);
    e.ctx->bit_rate = 48000;
    // One tick is one sample, so a frame's pts is simply the index of its first sample.
    e.ctx->time_base = {1, rate};
    // Some containers, MP4 among them, keep the codec's setup data in their header. The encoder
    // must know this before it is opened.
    if (out.oc->oformat->flags & AVFMT_GLOBALHEADER)
        e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVStream* st = avformat_new_stream(out.oc, nullptr);
    if (!st || avcodec_open2(e.ctx, codec, nullptr) < 0 || avcodec_parameters_from_context(st->codecpar, e.ctx) < 0)
        return false;
    st->time_base = {1, rate};
    AVStream* cover = nullptr;
    // If the cover cannot be encoded, the string is empty and the song is written without one.
    const std::string coverJpeg =
        tags.cover.argb.empty() || ext != ".mp3" ? std::string() : EncodeJpeg(tags.cover);
    if (!coverJpeg.empty()) {
        if (!(cover = avformat_new_stream(out.oc, nullptr)))
            return false;
        // This stream has no encoder, since its data is already a finished JPEG, so its parameters
        // are filled in by hand.
        cover->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        cover->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        cover->codecpar->width = tags.cover.width;
        cover->codecpar->height = tags.cover.height;
        cover->disposition = AV_DISPOSITION_ATTACHED_PIC;
        // The ID3 writer takes the picture's type from this comment text.
        av_dict_set(&cover->metadata, "comment", "Cover (front)", 0);
    }
    const std::pair<const char*, const std::string*> keys[] = {{"title", &tags.title}, {"artist", &tags.artist},
                                                               {"album", &tags.album}, {"genre", &tags.genre},
                                                               {"date", &tags.year},   {"track", &tags.track}};
    for (const auto& [key, value] : keys)
        if (!value->empty())
            av_dict_set(&out.oc->metadata, key, value->c_str(), 0);
    if (!out.Start(path))
        return false;
    if (cover) {
        // The muxer holds the sound back until the picture is written.
        Packet pic;
        if (av_new_packet(pic.p, int(coverJpeg.size())) < 0)
            return false;
        std::memcpy(pic.p->data, coverJpeg.data(), coverJpeg.size());
        pic.p->stream_index = cover->index;
        pic.p->flags |= AV_PKT_FLAG_KEY;
        if (av_write_frame(out.oc, pic.p) < 0)
            return false;
    }
    // frame_size is known only once the encoder is open. PCM reports 0 and takes blocks of 1024:
    // one second in a WAV is 21 full blocks and one of 546 samples.
    const int per = e.ctx->frame_size > 0 ? e.ctx->frame_size : 1024;
    const int64_t total = int64_t(seconds * rate);
    Frame f;
    for (int64_t at = 0; at < total; at += per) {
        // Unref clears the frame's fields along with its buffer, so format, rate and layout are
        // set anew each time. A fresh buffer also leaves alone data the encoder may still hold.
        av_frame_unref(f.p);
        f.p->format = e.ctx->sample_fmt;
        f.p->sample_rate = rate;
        av_channel_layout_copy(&f.p->ch_layout, &e.ctx->ch_layout);
        f.p->nb_samples = int(std::min<int64_t>(per, total - at));
        if ((codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) == 0 && e.ctx->frame_size > 0)
            f.p->nb_samples = per; // the last frame padded with silence
        if (av_frame_get_buffer(f.p, 0) < 0)
            return false;
        for (int i = 0; i < f.p->nb_samples; ++i) {
            const int64_t n = at + i;
            // Each second starts at full level and falls towards 0.4, being 0.7 halfway through.
            // Samples from total on are silent, which fills a padded frame: one second of AAC ends
            // with 546 samples of tone and 478 of zeros.
            const double fade = n < total ? 1.0 - double(n % rate) / rate * 0.6 : 0;
            // The pitch changes every second in a cycle of three, by factors of 1, 1.25 and 1.5:
            // 440, 550 and 660 Hz by default.
            ToneSample(f.p, i, std::sin(2 * M_PI * hz * (1 + (n / rate) % 3 * 0.25) * double(n) / rate) * fade);
        }
        f.p->pts = at;
        if (!Drain(out.oc, st, e.ctx, f.p))
            return false;
    }
    // The encoder may still hold samples, so it is emptied before the trailer completes the file.
    return Drain(out.oc, st, e.ctx, nullptr) && av_write_trailer(out.oc) >= 0;
}

bool WriteMovie(const std::string& path, double seconds, int width, int height, int fps, const std::string& title) {
    QuietLibraries();
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    Output out;
    Encoder e;
    if (!codec || width < 16 || height < 16 || fps < 1 || !out.Open(path) || !(e.ctx = avcodec_alloc_context3(codec)))
        return false;
    // 4:2:0 video halves the colour planes both ways, so odd sizes are rounded down: 321 becomes
    // 320.
    e.ctx->width = width & ~1;
    e.ctx->height = height & ~1;
    e.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    e.ctx->time_base = {1, fps};
    e.ctx->framerate = {fps, 1};
    // One key frame for each second of video.
    e.ctx->gop_size = fps;
    // Without B-frames, packets leave the encoder in display order.
    e.ctx->max_b_frames = 0;
    e.ctx->bit_rate = 300000;
    if (out.oc->oformat->flags & AVFMT_GLOBALHEADER)
        e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVStream* st = avformat_new_stream(out.oc, nullptr);
    if (!st || avcodec_open2(e.ctx, codec, nullptr) < 0 || avcodec_parameters_from_context(st->codecpar, e.ctx) < 0)
        return false;
    st->time_base = e.ctx->time_base;
    st->avg_frame_rate = e.ctx->framerate;
    if (!title.empty())
        av_dict_set(&out.oc->metadata, "title", title.c_str(), 0);
    if (!out.Start(path))
        return false;
    // Part frames are cut off, but at least one is written: 2.5 s at 25 fps gives 62 frames, 0 s
    // gives 1.
    const int frames = std::max(1, int(seconds * fps));
    for (int i = 0; i < frames; ++i) {
        // The colour turns with time; a bar crosses the picture once a second.
        const double t = double(i) / fps;
        // The value stays between 28 and 228, so it fits a byte and cannot spill into the next
        // channel when shifted.
        const auto channel = [&](double phase) { return uint32_t(128 + 100 * std::sin(t * 1.3 + phase)); };
        // The size comes from the encoder, not the arguments, because Fill gives the frame the
        // image's size and the two must agree.
        Image img = Gradient(e.ctx->width, e.ctx->height, 0xFF000000 | channel(0) << 16 | channel(2) << 8 | channel(4),
                             0xFF101010);
        // At t = 0.5 in a picture 320 wide, the bar covers columns 160 to 191. Near the right edge
        // it is clipped, not wrapped.
        const int bar = int(std::fmod(t, 1.0) * e.ctx->width);
        for (int y = e.ctx->height / 3; y < e.ctx->height * 2 / 3; ++y)
            for (int x = bar; x < std::min(e.ctx->width, bar + e.ctx->width / 10); ++x)
                img.argb[size_t(y) * size_t(img.width) + size_t(x)] = 0xFFFFFFFF;
        Frame f;
        if (!Fill(img, f.p, AV_PIX_FMT_YUV420P))
            return false;
        f.p->pts = i;
        if (!Drain(out.oc, st, e.ctx, f.p))
            return false;
    }
    return Drain(out.oc, st, e.ctx, nullptr) && av_write_trailer(out.oc) >= 0;
}

namespace {

// A PNG whose header says width x height over the pixel data of a smaller picture: every
// chunk well formed, the image data short for its size.
std::string PngClaiming(const Image& data, uint32_t width, uint32_t height) {
    std::string png = EncodePng(data);
    // The signature and the IHDR chunk take 33 bytes; a shorter result, such as a failed encode's
    // empty string, has no header to change.
    if (png.size() < 33)
        return png;
    // Width starts at byte 16 and height at byte 20, both high byte first: 640 is 00 00 02 80.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    const auto* table = av_crc_get_table(AV_CRC_32_IEEE_LE);
    // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from byte
    // 12. Without a new CRC a reader could reject the header before it ever looked at the size.
    const uint32_t crc = av_crc(table, 0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(png.data() + 12), 17) ^ 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// The same seed gives the same bytes on each run, so a failure can be repeated. The top byte is
// used because the low bits of such a generator repeat quickly.
std::string Random(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return s;
}

} // namespace

std::vector<Damaged> DamagedFiles() {
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end.
    const std::string gifHeader("GIF89a\x40\x00\x30\x00\xF7\x00\x00", 13);
    const std::string jpeg = EncodeJpeg(Gradient(64, 48, 0xFF3060A0, 0xFF102030));
    // The cases include cut data, names that disagree with their contents, and sizes far beyond
    // the data. The 60000 x 60000 PNG claims 3.6 billion pixels, over 14 GB at four bytes each,
    // from an 8 x 8 picture.
    return {
        {"short rows.png", PngClaiming(Gradient(640, 1, 0xFF808080, 0xFF808080), 640, 360)},
        {"huge.png", PngClaiming(Gradient(8, 8, 0xFF808080, 0xFF808080), 60000, 60000)},
        {"header only.gif", gifHeader},
        {"gif named png.png", "GIF89a" + Random(200, 7)},
        {"huge.gif", std::string("GIF89a\xFF\xFF\xFF\xFF\xF7\x00\x00", 13) + Random(300, 8)},
        {"zero.jpg", ""},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 3)},
        {"sound named photo.bmp", "RIFF" + Random(100, 9)},
        {"random.wav", Random(4096, 10)},
        {"zero.mp3", ""},
        {"header only.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
        {"text.mp4", "simulated movie"},
        {"random.mkv", Random(4096, 11)},
    };
}

std::string WavBytes(const std::vector<int16_t>& samples, int rate) {
    // WAV numbers are stored low byte first: 48000 (0xBB80) in four bytes is 80 BB 00 00.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    const uint32_t data = uint32_t(samples.size() * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes and counts 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header. With 100 samples, data is 200, this field 236 and
    // the file 244 bytes.
    le(wav, 36 + data, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2); // PCM
    le(wav, 1, 2); // mono
    le(wav, uint32_t(rate), 4);
    // Bytes a second, then bytes a frame, then bits a sample; with one 16-bit channel a frame is
    // two bytes.
    le(wav, uint32_t(rate) * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, data, 4);
    for (int16_t v : samples)
        le(wav, uint16_t(v), 2);
    return wav;
}

} // namespace kvo::media
