// Fuzzes the media library's file readers: the first byte chooses what the file claims to be
// (its extension), the rest is the file. Whatever the bytes, a reader ends, a picture and its
// thumbnail are either refused (and nothing handed out) or decoded within the size asked, and a
// song's or movie's tags stay within their bound and a movie's size within the bounds, and the
// loudspeakers' reader hands out no more sound than asked and then ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/kvo/media_file.h"
#include "platform/kvo/media_sound.h"
#include "platform/kvo/media_thumb.h"

using fuzz_support::Check;
using namespace kvo::media;

namespace {

const char* const kExtensions[] = {".jpg", ".png", ".gif", ".bmp", ".mp3", ".wav", ".flac", ".m4a", ".ogg", ".mp4", ".avi", ".mkv"};
std::string gBase;

void Cleanup() {
    for (const char* ext : kExtensions)
        ::unlink((gBase + ext).c_str());
}

void CheckTags(const Info& info) {
    for (const std::string* t : {&info.title, &info.artist, &info.album, &info.genre, &info.year, &info.track})
        Check(t->size() <= kMaxTag, "a tag beyond its bound");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gBase = fuzz_support::ScratchDir() + "/media_file_fuzz." + std::to_string(getpid());
    std::atexit(Cleanup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::string path = gBase + kExtensions[data[0] % std::size(kExtensions)];
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "creating the file");
    Check(std::fwrite(data + 1, 1, size - 1, f) == size - 1, "writing the file");
    std::fclose(f);
    const Kind kind = KindOf(path);
    const Info info = Read(path, kind);
    CheckTags(info);
    if (kind == Kind::Picture) {
        Image img;
        const bool ok = DecodePicture(path, 160, 120, &img);
        Check(ok || img.argb.empty(), "a refused picture handed out pixels");
        Check(!ok || (img.width >= 1 && img.width <= 160 && img.height >= 1 && img.height <= 120),
              "a picture beyond the size asked");
        Check(!ok || img.argb.size() == size_t(img.width) * size_t(img.height), "pixels and size differ");
        Check(!ok || info.ok, "decoded a picture whose header was refused");
        // The thumbnail: from the EXIF record's own JPEG, a reduced decode, or the whole picture.
        Image thumb;
        const bool shown = DecodeThumbnail(path, 112, 84, &thumb) != ThumbFrom::None;
        Check(shown || thumb.argb.empty(), "a refused thumbnail handed out pixels");
        Check(!shown || (thumb.width >= 1 && thumb.width <= 112 && thumb.height >= 1 && thumb.height <= 84),
              "a thumbnail beyond the size asked");
        Check(!shown || thumb.argb.size() == size_t(thumb.width) * size_t(thumb.height), "pixels and size differ");
    }
    if (kind == Kind::Music || kind == Kind::Video) {
        SoundReader sound;
        if (sound.Open(path, data[0] % 2 ? 0 : 700)) {
            int16_t frames[2 * 512];
            for (int i = 0; i < 64; ++i) {
                const size_t got = sound.Read(frames, 512);
                Check(got <= 512, "more sound than asked");
                if (got == 0)
                    break;
            }
        }
    }
    if (kind == Kind::Video && info.ok) {
        Check(info.width >= 1 && info.width <= kMaxSide && info.height >= 1 && info.height <= kMaxSide,
              "a movie beyond the bounds");
        Image frame;
        if (DecodeFrame(path, 500, 64, 48, &frame))
            Check(frame.width <= 64 && frame.height <= 48, "a frame beyond the size asked");
    }
    return 0;
}
