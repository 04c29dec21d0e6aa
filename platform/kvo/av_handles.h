// Owners of FFmpeg's frames and packets for the media file readers and writers.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace kvo::media {

struct Frame {
    AVFrame* p = av_frame_alloc();
    ~Frame() { av_frame_free(&p); }
};
struct Packet {
    AVPacket* p = av_packet_alloc();
    ~Packet() { av_packet_free(&p); }
};

} // namespace kvo::media
