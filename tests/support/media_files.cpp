/*
 * Builds media files in memory for tests. Songs and movies need a writer that works on a path, so
 * they go through Cached, which has the file written in a temporary folder and keeps its bytes;
 * PNGs and tone WAVs are built directly on each call.
 */
#include "tests/support/media_files.h"

#include "platform/kvo/media_write.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

namespace testing_support {

namespace {

// The bytes of a file that make writes, once per key and process.
std::string Cached(const std::string& key, const std::string& extension,
                   const std::function<bool(const std::string&)>& make) {
    // Held while the file is made as well, so two threads asking for the same key don't both write
    // it. For that reason make must not call Cached itself.
    static std::mutex lock;
    static std::map<std::string, std::string> files;
    std::lock_guard g(lock);
    if (auto it = files.find(key); it != files.end())
        return it->second;
    TempDir dir;
    const std::string path = dir.file("file" + extension);
    // A failed write gives an empty string and is not stored, so the next request tries again.
    if (!make(path))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return files[key] = bytes.str();
}

} // namespace

std::string PngBytes(int width, int height) {
    return kvo::media::EncodePng(kvo::media::Gradient(width, height, 0xFF4070A0, 0xFF102030));
}

std::string SongBytes(uint32_t seconds, const std::string& extension) {
    // Length and extension both go into the key: five seconds of ".wav" is kept as "song5.wav",
    // apart from "song5.mp3".
    return Cached("song" + std::to_string(seconds) + extension, extension, [&](const std::string& path) {
        return kvo::media::WriteSong(path, seconds, {});
    });
}

std::string TaggedSongBytes(const std::string& title, const std::string& artist, const std::string& album,
                            int coverWidth, int coverHeight) {
    // The line breaks keep neighbouring tags apart: title "ab" with artist "c" must not share a
    // key with "a" and "bc".
    const std::string key = "tagged" + title + "\n" + artist + "\n" + album + "\n" +
                            std::to_string(coverWidth) + "x" + std::to_string(coverHeight);
    return Cached(key, ".mp3", [&](const std::string& path) {
        kvo::media::Tags tags{title, artist, album, "", "", "", {}};
        // Both sides must be positive, otherwise the song is written without a cover.
        if (coverWidth > 0 && coverHeight > 0)
            tags.cover = kvo::media::Gradient(coverWidth, coverHeight, 0xFFE04020, 0xFF402010);
        return kvo::media::WriteSong(path, 2.0, tags);
    });
}

std::string ToneWav(uint32_t seconds, uint32_t fromMs, uint32_t toMs) {
    const uint32_t rate = 8000;
    std::vector<int16_t> pcm(size_t(seconds) * rate);
    for (uint32_t i = 0; i < pcm.size(); ++i) {
        const uint32_t ms = i * 1000 / rate;
        // The sign flips every 8 samples, so a period is 16 samples and 8000 / 16 gives 500 Hz.
        // toMs is exclusive: 1000 to 2000 fills samples 8000 to 15999.
        pcm[i] = ms >= fromMs && ms < toMs ? (i / 8 % 2 ? 20000 : -20000) : 0; // a 500 Hz square
    }
    return kvo::media::WavBytes(pcm, int(rate));
}

std::string MovieBytes(uint32_t seconds, const std::string& extension) {
    return Cached("movie" + std::to_string(seconds) + extension, extension, [&](const std::string& path) {
        return kvo::media::WriteMovie(path, seconds, 64, 48, 2, "");
    });
}

} // namespace testing_support
