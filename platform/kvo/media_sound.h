// The sound of a song or a movie as the set's loudspeakers take it: 16-bit stereo at 48 kHz,
// read on from a play position, and the set's volume applied to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kvo::media {

inline constexpr int kSoundRate = 48000; // frames a second; a frame is two samples, left and right

class SoundReader {
public:
    SoundReader();
    ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    // Opens the file's first sound stream at atMs; false (and closed) for a file without a sound
    // that can be decoded.
    bool Open(const std::string& path, uint32_t atMs);
    void Close();
    // Up to frames frames into out (interleaved); fewer at the end of the sound, 0 after it
    // or when nothing is open.
    size_t Read(int16_t* out, size_t frames);
    const std::string& Path() const;
    // The play position of the next frame read.
    uint64_t PositionMs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Scales count samples by the set's volume (0..100, at most maxVolume when that is not
// negative) on a squared curve, as loudness is heard; silence when muted or at 0.
void ApplyVolume(int16_t* samples, size_t count, int volume, int maxVolume, bool muted);

} // namespace kvo::media
