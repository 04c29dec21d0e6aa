#include "platform/kvo/media_sound.h"

#include "platform/kvo/av_handles.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace kvo::media {

namespace {
// A file is given this long for each read, so that a damaged one cannot hold the sound up.
constexpr auto kPatience = std::chrono::seconds(2);
constexpr int kMinRate = 4000, kMaxRate = 384000; // the sample rates of sound files
} // namespace

struct SoundReader::Impl {
    std::string path;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resample = nullptr;
    int stream = -1;
    bool ended = false;
    uint64_t skip = 0;          // frames still to drop before the position asked for
    uint64_t position = 0;      // frames handed out or dropped, from the start of the sound
    std::vector<int16_t> ready; // converted, not yet read
    size_t readyAt = 0;
    std::chrono::steady_clock::time_point deadline{};
    int decoded = 0, refused = 0; // frames decoded, packets the decoder refused before any

    static int Passed(void* self) {
        return std::chrono::steady_clock::now() > static_cast<Impl*>(self)->deadline ? 1 : 0;
    }
    ~Impl() { Close(); }
    void Close() {
        swr_free(&resample);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream = -1;
        ended = false;
        skip = position = 0;
        decoded = refused = 0;
        ready.clear();
        readyAt = 0;
        path.clear();
    }
    bool Open(const std::string& file, uint32_t atMs) {
        Close();
        QuietLibraries();
        deadline = std::chrono::steady_clock::now() + kPatience;
        if (!(format = avformat_alloc_context()))
            return false;
        format->interrupt_callback = {&Impl::Passed, this};
        if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
            format = nullptr; // freed by the failed open
            return false;
        }
        if (avformat_find_stream_info(format, nullptr) < 0)
            return false;
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder || !(codec = avcodec_alloc_context3(decoder)) ||
            avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0)
            return false;
        codec->thread_count = 1;
        // A rate or a channel count no sound has is a damaged header: it would ask for vast buffers.
        if (avcodec_open2(codec, decoder, nullptr) != 0 || codec->sample_rate < kMinRate ||
            codec->sample_rate > kMaxRate || codec->ch_layout.nb_channels < 1 || codec->ch_layout.nb_channels > 8)
            return false;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(resample) < 0)
            return false;
        // Seek to the key point before the position; the frames up to it are decoded and dropped.
        const AVStream* s = format->streams[stream];
        const int64_t target = av_rescale_q(int64_t(atMs), AVRational{1, 1000}, s->time_base);
        if (atMs > 0 && av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) >= 0)
            avcodec_flush_buffers(codec);
        else if (atMs > 0)
            av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD); // from the start, dropping up to it
        position = 0;
        skip = uint64_t(atMs) * kSoundRate / 1000;
        path = file;
        return true;
    }
    // Converts the frame; the first one after the seek sets where the sound stands.
    void Take(const AVFrame* f, bool first) {
        if (first && f->pts != AV_NOPTS_VALUE) {
            const AVStream* s = format->streams[stream];
            const int64_t at = std::max<int64_t>(0, av_rescale_q(f->pts, s->time_base, AVRational{1, kSoundRate}));
            const uint64_t wanted = position + skip;
            position = uint64_t(at);
            skip = wanted > position ? wanted - position : 0;
        }
        if (f->nb_samples < 1 || f->nb_samples > kMaxRate)
            return; // no frame of a sound holds more than a second
        const int room = swr_get_out_samples(resample, f->nb_samples);
        if (room <= 0 || room > 4 * kSoundRate)
            return;
        std::vector<int16_t> out(size_t(room) * 2);
        uint8_t* planes[] = {reinterpret_cast<uint8_t*>(out.data())};
        const int got = swr_convert(resample, planes, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        ++decoded;
        if (got > 0)
            ready.insert(ready.end(), out.begin(), out.begin() + got * 2);
    }
    // The frames the resampler still holds at the end of the sound.
    void Flush() {
        std::vector<int16_t> out(size_t(4096) * 2);
        uint8_t* planes[] = {reinterpret_cast<uint8_t*>(out.data())};
        const int got = swr_convert(resample, planes, 4096, nullptr, 0);
        if (got > 0)
            ready.insert(ready.end(), out.begin(), out.begin() + got * 2);
    }
    // Decodes on until some frames are ready or the sound ends.
    bool Fill(bool& first) {
        Packet pkt;
        Frame f;
        deadline = std::chrono::steady_clock::now() + kPatience;
        while (!ended && readyAt >= ready.size()) {
            ready.clear();
            readyAt = 0;
            while (avcodec_receive_frame(codec, f.p) == 0) {
                Take(f.p, first);
                first = false;
                av_frame_unref(f.p);
            }
            if (readyAt < ready.size())
                break;
            const int rc = av_read_frame(format, pkt.p);
            if (rc < 0) {
                avcodec_send_packet(codec, nullptr); // the decoder's last frames
                while (avcodec_receive_frame(codec, f.p) == 0) {
                    Take(f.p, first);
                    first = false;
                    av_frame_unref(f.p);
                }
                Flush();
                ended = true;
                break;
            }
            if (pkt.p->stream_index == stream && avcodec_send_packet(codec, pkt.p) < 0 && decoded == 0 &&
                ++refused > 50)
                ended = true; // nothing of it decodes
            av_packet_unref(pkt.p);
        }
        return readyAt < ready.size();
    }
    bool seeking = true; // the next frame decoded is the first after the seek
    size_t Read(int16_t* out, size_t frames) {
        size_t done = 0;
        while (done < frames && codec) {
            if (readyAt >= ready.size() && !Fill(seeking))
                break;
            const size_t have = (ready.size() - readyAt) / 2;
            const size_t drop = size_t(std::min<uint64_t>(skip, have));
            readyAt += drop * 2;
            skip -= drop;
            position += drop;
            const size_t n = std::min(frames - done, (ready.size() - readyAt) / 2);
            std::memcpy(out + done * 2, ready.data() + readyAt, n * 2 * sizeof(int16_t));
            readyAt += n * 2;
            done += n;
            position += n;
        }
        return done;
    }
};

SoundReader::SoundReader() : impl_(std::make_unique<Impl>()) {}
SoundReader::~SoundReader() = default;

bool SoundReader::Open(const std::string& path, uint32_t atMs) {
    impl_->seeking = true;
    if (impl_->Open(path, atMs))
        return true;
    impl_->Close();
    return false;
}

void SoundReader::Close() { impl_->Close(); }

size_t SoundReader::Read(int16_t* out, size_t frames) { return impl_->Read(out, frames); }

const std::string& SoundReader::Path() const { return impl_->path; }

uint64_t SoundReader::PositionMs() const { return (impl_->position + impl_->skip) * 1000 / kSoundRate; }

void ApplyVolume(int16_t* samples, size_t count, int volume, int maxVolume, bool muted) {
    int v = std::clamp(volume, 0, 100);
    if (maxVolume >= 0)
        v = std::min(v, maxVolume);
    if (muted || v == 0) {
        std::fill(samples, samples + count, int16_t(0));
        return;
    }
    const int64_t gain = int64_t(v) * v; // of 100 * 100
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(int64_t(samples[i]) * gain / 10000);
}

} // namespace kvo::media
