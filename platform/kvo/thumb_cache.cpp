/*
 * Holds decoded images in a list ordered by last use, with an index from each key's text to its
 * list node and a running total of bytes. A lookup or an insertion puts its entry at the front,
 * and eviction takes from the back. One mutex guards all of it: the public methods lock it, while
 * Trim and Erase count on it being held.
 */
#include "platform/kvo/thumb_cache.h"

namespace kvo {

namespace {
// The separators keep neighbouring numbers apart: without the 'x', 11 by 2 and 1 by 12 would both
// read 112.
std::string Id(const ThumbKey& k) {
    return k.medium + '\n' + k.file + '\n' + std::to_string(k.width) + 'x' + std::to_string(k.height) + '\n' +
           std::to_string(k.size) + '@' + std::to_string(k.time);
}
// What an entry costs beside its pixels (its record, its key, the allocator's rounding).
constexpr size_t kEntryCost = 256;
} // namespace

std::shared_ptr<const media::Image> ThumbCache::Find(const ThumbKey& key) {
    std::lock_guard g(lock_);
    auto it = index_.find(Id(key));
    if (it == index_.end())
        return nullptr;
    // Splicing relinks the node in place, so the iterator stored in index_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->image;
}

void ThumbCache::Keep(const ThumbKey& key, std::shared_ptr<const media::Image> image) {
    if (!image)
        return;
    std::lock_guard g(lock_);
    const std::string id = Id(key);
    if (auto it = index_.find(id); it != index_.end())
        Erase(it->second);
    // Taken before image is moved from below; 160 by 90 pixels cost 57600 bytes plus the id and
    // 256.
    const size_t bytes = image->argb.size() * sizeof(uint32_t) + id.size() + kEntryCost;
    order_.push_front({id, key.medium, std::move(image), bytes});
    index_[id] = order_.begin();
    bytes_ += bytes;
    Trim();
}

void ThumbCache::DropMedium(const std::string& medium) {
    std::lock_guard g(lock_);
    for (auto it = order_.begin(); it != order_.end();) {
        // Taken first, because Erase frees the node that it points to.
        auto next = std::next(it);
        if (it->medium == medium)
            Erase(it);
        it = next;
    }
}

void ThumbCache::Clear() {
    std::lock_guard g(lock_);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

void ThumbCache::SetLimit(size_t bytes) {
    std::lock_guard g(lock_);
    limit_ = bytes;
    Trim();
}

size_t ThumbCache::Bytes() const {
    std::lock_guard g(lock_);
    return bytes_;
}

size_t ThumbCache::Count() const {
    std::lock_guard g(lock_);
    return order_.size();
}

// An entry larger than the limit evicts everything, itself included.
void ThumbCache::Trim() {
    while (bytes_ > limit_ && !order_.empty())
        Erase(std::prev(order_.end()));
}

void ThumbCache::Erase(std::list<Entry>::iterator it) {
    // The list node goes last, since its bytes and id are still read here.
    bytes_ -= it->bytes;
    index_.erase(it->id);
    order_.erase(it);
}

} // namespace kvo
