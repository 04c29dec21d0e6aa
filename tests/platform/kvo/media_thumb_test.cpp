// Thumbnails decoded as small as they are shown: from the camera's EXIF thumbnail where it
// covers the cell (turned as the picture is), from the JPEG at a reduced scale where it does
// not or is damaged, and other formats whole.
#include "platform/kvo/media_thumb.h"
#include "platform/kvo/media_write.h"
#include "tests/platform/kvo/marker.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace kvo::media;

// The stream is a temporary, so it closes when the statement ends and the bytes are on file before
// a decoder opens the path.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// Pixels lie row by row with no padding. Nothing here checks the range, so a test settles the
// image's size before it asks for a pixel.
uint32_t At(const Image& img, int x, int y) {
    return img.argb[size_t(y) * size_t(img.width) + size_t(x)];
}
// The limits leave room for JPEG loss: 0xFFE02010 has red 224, green 32 and blue 16, well inside
// them.
bool Reddish(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 150 && ((argb >> 8) & 0xFF) < 90 && (argb & 0xFF) < 90;
}
bool Bluish(uint32_t argb) {
    return (argb & 0xFF) > 150 && ((argb >> 16) & 0xFF) < 90;
}

// The picture is blue, the camera's thumbnail red: the colour says which was decoded.
const Image kPicture = Gradient(1600, 1200, 0xFF1020E0, 0xFF1020C0);
const Image kCamera = Gradient(160, 120, 0xFFE02010, 0xFFC02010);

TEST(MediaThumbTest, TheCameraThumbnailIsTakenWhereItCoversTheCellAndTurnedAsThePicture) {
    testing_support::TempDir dir;
    const std::string camera = EncodeJpeg(kCamera);
    // At 64x48 this falls short of a 112x84 result, while the 160x120 one covers it.
    const std::string small = EncodeJpeg(Gradient(64, 48, 0xFFE02010, 0xFFC02010));
    const struct {
        const char* name;
        std::string thumbnail;
        int orientation;
        ThumbFrom from;
        // The size after turning and fitting into 112x84. Orientations 6 and 8 make 1600x1200 into
        // 1200x1600, which height limits: 84/1600 of 1200 gives 63x84.
        int width, height;
        int blockX, blockY; // where the marker lands: 0 left/top, 1 right/bottom
    } cases[] = {
        {"upright", camera, 1, ThumbFrom::Exif, 112, 84, 0, 0},
        {"turned right", camera, 6, ThumbFrom::Exif, 63, 84, 1, 0},
        {"upside down", camera, 3, ThumbFrom::Exif, 112, 84, 1, 1},
        {"too small for the cell", small, 1, ThumbFrom::Scaled, 112, 84, 0, 0},
        {"turned, too small", small, 8, ThumbFrom::Scaled, 63, 84, 0, 1},
        {"none", "", 1, ThumbFrom::Scaled, 112, 84, 0, 0},
        {"cut short", camera.substr(0, camera.size() / 2), 1, ThumbFrom::Scaled, 112, 84, 0, 0},
        {"not a JPEG", "\xFF\xD8\xFF\xE0garbage bytes", 1, ThumbFrom::Scaled, 112, 84, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Exif exif{"Nolt", "Pocket 5", "2023:08:14 16:05:09", c.orientation};
        const std::string path = dir.file(std::string(c.name) + ".jpg");
        Write(path, EncodeJpeg(kPicture, &exif, c.thumbnail));
        Image thumb;
        EXPECT_EQ(DecodeThumbnail(path, 112, 84, &thumb), c.from);
        // A wrong size ends the test here, because the pixel reads below index by it.
        ASSERT_EQ(thumb.width, c.width);
        ASSERT_EQ(thumb.height, c.height);
        const uint32_t middle = At(thumb, thumb.width / 2, thumb.height / 2);
        EXPECT_TRUE(c.from == ThumbFrom::Exif ? Reddish(middle) : Bluish(middle)) << std::hex << middle;
        // The marker shows that the turn went the right way, which size alone cannot: 6 and 8 both
        // give 63x84, but put it top right and bottom left.
        EXPECT_TRUE(kvo_test::MarkerAt(thumb, c.blockX, c.blockY, 2));
    }
}

TEST(MediaThumbTest, OtherFormatsDecodeWholeAndDamagedFilesNotAtAll) {
    testing_support::TempDir dir;
    Write(dir.file("p.png"), EncodePng(Gradient(400, 300, 0xFF1020E0, 0xFF1020C0)));
    // Shared by all decodes below: the first damaged file meets the PNG's pixels in it, so a
    // failed decode has to clear them.
    Image thumb;
    EXPECT_EQ(DecodeThumbnail(dir.file("p.png"), 112, 84, &thumb), ThumbFrom::Whole);
    EXPECT_EQ(thumb.width, 112);
    for (const Damaged& d : DamagedFiles()) {
        SCOPED_TRACE(d.name);
        Write(dir.file(d.name), d.bytes);
        EXPECT_EQ(DecodeThumbnail(dir.file(d.name), 112, 84, &thumb), ThumbFrom::None);
        EXPECT_TRUE(thumb.argb.empty());
        EXPECT_FALSE(DecodeJpegScaled(dir.file(d.name), 960, 540, &thumb));
    }
    // A picture never grows to the cell.
    Write(dir.file("tiny.jpg"), EncodeJpeg(Gradient(40, 30, 0xFF1020E0, 0xFF1020C0)));
    // Scaled names the route taken, not a change of size: 40x30 already fits the cell and stays as
    // it is.
    EXPECT_EQ(DecodeThumbnail(dir.file("tiny.jpg"), 112, 84, &thumb), ThumbFrom::Scaled);
    EXPECT_EQ(thumb.width, 40);
    EXPECT_EQ(thumb.height, 30);
}

} // namespace
