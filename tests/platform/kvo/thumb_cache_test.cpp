// The media library's thumbnails kept: the least recently used go beyond the limit, a changed
// file or another size is another entry, and a medium's go with it.
#include "platform/kvo/thumb_cache.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kvo::ThumbCache;
using kvo::ThumbKey;

std::shared_ptr<const kvo::media::Image> Thumb(int w, int h) {
    auto img = std::make_shared<kvo::media::Image>();
    img->width = w, img->height = h;
    img->argb.assign(size_t(w) * size_t(h), 0xFF000000u);
    return img;
}
ThumbKey Key(const std::string& medium, const std::string& file, int64_t time = 1) {
    return ThumbKey{medium, file, 112, 84, 5000, time};
}

TEST(ThumbCacheTest, TheLeastRecentlyUsedGoBeyondTheLimit) {
    ThumbCache cache;
    const auto one = Thumb(112, 84); // 37,632 bytes of pixels
    cache.SetLimit(3 * 38500);
    for (const char* f : {"a", "b", "c"})
        cache.Keep(Key("usb", f), one);
    EXPECT_EQ(cache.Count(), 3u);
    ASSERT_NE(cache.Find(Key("usb", "a")), nullptr); // a is used again: b is now the oldest
    cache.Keep(Key("usb", "d"), one);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find(Key("usb", "b")), nullptr);
    EXPECT_NE(cache.Find(Key("usb", "a")), nullptr);
    EXPECT_LE(cache.Bytes(), size_t(3 * 38500));
    // Kept again under its key, a thumbnail is one entry.
    cache.Keep(Key("usb", "d"), one);
    EXPECT_EQ(cache.Count(), 3u);
    cache.SetLimit(0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(ThumbCacheTest, AChangedFileAnotherSizeOrAnotherMediumIsNotFoundAndAMediumGoesWhole) {
    ThumbCache cache;
    cache.Keep(Key("usb", "a"), Thumb(112, 84));
    cache.Keep(Key("sd", "a"), Thumb(112, 84));
    cache.Keep(Key("usb", "bad"), Thumb(0, 0)); // a file found unsound is kept as such
    EXPECT_EQ(cache.Find(Key("usb", "a", 2)), nullptr) << "the file changed";
    ThumbKey bigger = Key("usb", "a");
    bigger.width = 160, bigger.height = 120;
    EXPECT_EQ(cache.Find(bigger), nullptr);
    ASSERT_NE(cache.Find(Key("usb", "bad")), nullptr);
    EXPECT_TRUE(cache.Find(Key("usb", "bad"))->argb.empty());
    cache.DropMedium("usb");
    EXPECT_EQ(cache.Find(Key("usb", "a")), nullptr);
    EXPECT_EQ(cache.Find(Key("usb", "bad")), nullptr);
    EXPECT_NE(cache.Find(Key("sd", "a")), nullptr);
    EXPECT_EQ(cache.Count(), 1u);
}

} // namespace
