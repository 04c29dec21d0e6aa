// What the media file readers and writers share of FFmpeg: quiet libraries, owners of frames
// and packets.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <mutex>

namespace kvo::media {

// The libraries' own messages would fill the set's log for every damaged or odd file.
inline void QuietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

struct Frame {
    AVFrame* p = av_frame_alloc();
    ~Frame() { av_frame_free(&p); }
};
struct Packet {
    AVPacket* p = av_packet_alloc();
    ~Packet() { av_packet_free(&p); }
};

} // namespace kvo::media
