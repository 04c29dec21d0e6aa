// The media library's decoded thumbnails, kept per medium so that a page or a folder the
// viewer comes back to shows at once: by file, size asked and the file's size and time (a
// changed file is decoded anew), the least recently used dropped beyond a limit in bytes, and
// a medium's all dropped when it goes.
#pragma once

#include "platform/kvo/media_file.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kvo {

struct ThumbKey {
    std::string medium; // the medium's URI
    std::string file;
    int width = 0, height = 0;
    uint64_t size = 0;
    int64_t time = 0;
};

class ThumbCache {
public:
    static constexpr size_t kDefaultLimit = 24u << 20;

    // The thumbnail kept (an empty image for a file found unsound); null when none is.
    std::shared_ptr<const media::Image> Find(const ThumbKey& key);
    void Keep(const ThumbKey& key, std::shared_ptr<const media::Image> image);
    void DropMedium(const std::string& medium);
    void Clear();
    void SetLimit(size_t bytes);
    size_t Bytes() const;
    size_t Count() const;

private:
    struct Entry {
        std::string id;
        std::string medium;
        std::shared_ptr<const media::Image> image;
        size_t bytes = 0;
    };
    void Trim();
    void Erase(std::list<Entry>::iterator it);

    mutable std::mutex lock_;
    std::list<Entry> order_; // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
    size_t limit_ = kDefaultLimit;
};

} // namespace kvo
