// The media library's file readers on files made through the same libraries: tags in several
// scripts and formats, lengths, EXIF and the way up, movie frames at a time, and the damaged
// files a stick may bring.
#include "platform/kvo/media_file.h"
#include "platform/kvo/media_write.h"
#include "tests/platform/kvo/marker.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using namespace kvo::media;

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before a reader opens it. Binary mode keeps the bytes as given on every platform.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Red, green and blue must each exceed 200 and alpha is ignored. A strong single colour such as
// 0xFFE04020 does not pass, since its green is only 64.
bool Bright(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
}
// Rows lie one after another without padding: at width 320, pixel (160, 30) is entry 30 * 320 +
// 160 = 9760. Nothing is checked here, so a test settles the picture's size before it asks.
uint32_t At(const Image& img, int x, int y) {
    return img.argb[size_t(y) * size_t(img.width) + size_t(x)];
}

TEST(MediaFileTest, SongsKeepTheirTagsInEveryScriptAndTheirLengthInEveryFormat) {
    testing_support::TempDir dir;
    // Accented Latin with a dash outside Latin-1, Cyrillic and Japanese: a reader or writer that
    // assumes one byte per character fails on at least one of them.
    const Tags tags[] = {
        {"Ça plane pour moi – Noël", "Zoë Müller", "Café à Zürich", "Chanson", "1977", "3"},
        {"Калинка", "Хор Александрова", "Русские песни", "Народная", "1998", "12"},
        {"東京の夏", "山田 花子", "夏の歌", "ポップ", "2021", "7"},
    };
    // Numbers the files across both loops, so the 15 songs never overwrite one another.
    int n = 0;
    for (const char* ext : {".mp3", ".flac", ".m4a", ".ogg", ".wav"})
        for (const Tags& t : tags) {
            SCOPED_TRACE(std::string(ext) + " " + t.title);
            const std::string path = dir.file("song" + std::to_string(n++) + ext);
            ASSERT_TRUE(WriteSong(path, 2.0, t));
            const Info info = Read(path, Kind::Music);
            ASSERT_TRUE(info.ok);
            // Lossy formats store sound in whole frames, an MP3 frame being 1152 samples, so the
            // length may differ a little from the two seconds asked for.
            EXPECT_NEAR(int(info.durationMs), 2000, 150);
            EXPECT_EQ(info.title, t.title);
            EXPECT_EQ(info.artist, t.artist);
            EXPECT_EQ(info.album, t.album);
            EXPECT_EQ(info.genre, t.genre);
            EXPECT_EQ(info.year, t.year);
            if (std::string(ext) != ".wav") { // RIFF INFO has no track number
                EXPECT_EQ(info.track, t.track);
            }
        }
}

TEST(MediaFileTest, ASongsCoverArtDecodesFittedAndASongWithoutOneHasNone) {
    testing_support::TempDir dir;
    Tags tags{"Caf\xc3\xa9 del Mar", "Energy 52", "Caf\xc3\xa9 del Mar", "", "", "", {}};
    tags.cover = Gradient(600, 400, 0xFFE04020, 0xFF402010);
    const std::string path = dir.file("covered.mp3");
    ASSERT_TRUE(WriteSong(path, 1.0, tags));
    const Info info = Read(path, Kind::Music);
    ASSERT_TRUE(info.ok) << "the cover is taken for the sound";
    EXPECT_EQ(info.title, tags.title);
    Image art;
    ASSERT_TRUE(DecodeCover(path, 320, 240, &art));
    EXPECT_EQ(art.width, 320);
    // The tighter side decides: 320/600 is less than 240/400, so the height becomes 400 * 320/600
    // = 213.3, cut to 213.
    EXPECT_EQ(art.height, 213);
    // The gradient's red top, not a grey or black stand-in.
    EXPECT_GT((At(art, 160, 30) >> 16) & 0xFF, 0xA0u);
    ASSERT_TRUE(DecodeCover(path, 1000, 1000, &art));
    EXPECT_EQ(art.width, 600) << "never enlarged";
    // Without a cover, or without a file, there is none.
    const std::string bare = dir.file("bare.mp3");
    ASSERT_TRUE(WriteSong(bare, 1.0, {"t", "a", "b", "", "", "", {}}));
    // The image still holds the cover decoded before, so only the return value is tested here.
    EXPECT_FALSE(DecodeCover(bare, 320, 240, &art));
    EXPECT_FALSE(DecodeCover(dir.file("missing.mp3"), 320, 240, &art));
}

TEST(MediaFileTest, ATagOfAMegabyteIsCutAtACharacterAndBadBytesPassToTheTextConversion) {
    testing_support::TempDir dir;
    std::string big;
    // The two characters take 6 bytes, so the loop ends at 1048578 bytes, the first multiple of 6
    // past a megabyte.
    while (big.size() < 1024 * 1024)
        big += "東京";
    const std::string path = dir.file("big.flac");
    // The bytes ff and fe never occur in valid UTF-8. The space after them also ends the hex
    // escape, which would otherwise take the b as another digit.
    ASSERT_TRUE(WriteSong(path, 0.5, {big, "a\xff\xfe b", "", "", "", ""}));
    const Info info = Read(path, Kind::Music);
    ASSERT_TRUE(info.ok);
    EXPECT_LE(info.title.size(), kMaxTag);
    // Stepping back to a character's start costs at most 2 bytes here, so a title much shorter
    // than the limit means too much was cut.
    EXPECT_GT(info.title.size(), kMaxTag - 6);
    // Every character of this title takes 3 bytes, so a length divisible by 3 means that the last
    // one is whole.
    EXPECT_EQ(info.title.size() % 3, 0u) << "cut inside a character";
    EXPECT_EQ(info.artist, "a\xff\xfe b");
}

TEST(MediaFileTest, PhotosReadTheirCameraDateAndOrientationAndDecodeTheRightWayUp) {
    testing_support::TempDir dir;
    const Image picture = Gradient(160, 80, 0xFF202020, 0xFF303030); // white block top-left
    // orientation, where the block lands: 0 left/top, 1 right/bottom (x, y)
    const struct {
        // Orientations 6 and 8 are quarter turns, so 160x80 becomes 80x160; 3 is a half turn and 2
        // a mirror image. 6 and 2 both put the block at the top right, and the size tells them
        // apart.
        int orientation;
        int width, height;
        int blockX, blockY;
    } cases[] = {{1, 160, 80, 0, 0}, {3, 160, 80, 1, 1}, {6, 80, 160, 1, 0}, {8, 80, 160, 0, 1}, {2, 160, 80, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const std::string path = dir.file("p" + std::to_string(c.orientation) + ".jpg");
        const Exif exif{"Nolt", "Pocket 5", "2023:08:14 16:05:09", c.orientation};
        Write(path, EncodeJpeg(picture, &exif));
        const Info info = Read(path, Kind::Picture);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.make, "Nolt");
        EXPECT_EQ(info.model, "Pocket 5");
        // EXIF separates the date with colons and a space; the reader gives it back with dashes
        // and a T.
        EXPECT_EQ(info.taken, "2023-08-14T16:05:09");
        EXPECT_EQ(info.orientation, c.orientation);
        // The size reported is that of the turned picture, not the one stored in the JPEG.
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        Image img;
        ASSERT_TRUE(DecodePicture(path, 960, 540, &img));
        // Must hold before MarkerAt runs, which works out its pixels from the picture's own size.
        ASSERT_EQ(img.width, c.width);
        ASSERT_EQ(img.height, c.height);
        // For orientation 6 this looks at x = 80 - 1 - 4 = 75, y = 4 for the block, and at (4,
        // 155) to make sure that the opposite corner is dark.
        EXPECT_TRUE(kvo_test::MarkerAt(img, c.blockX, c.blockY, 4));
    }
}

TEST(MediaFileTest, APictureLargerThanAskedIsScaledDownOnceAndNeverEnlarged) {
    testing_support::TempDir dir;
    Write(dir.file("big.jpg"), EncodeJpeg(Gradient(2000, 1000, 0xFF204060, 0xFF000000)));
    Write(dir.file("small.png"), EncodePng(Gradient(40, 30, 0xFF204060, 0xFF000000)));
    Image img;
    ASSERT_TRUE(DecodePicture(dir.file("big.jpg"), 160, 120, &img));
    // 160/2000 is smaller than 120/1000, so the width fills the box and the height follows as 80.
    EXPECT_EQ(img.width, 160);
    EXPECT_EQ(img.height, 80);
    ASSERT_TRUE(DecodePicture(dir.file("small.png"), 960, 540, &img));
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 30);
}

TEST(MediaFileTest, MoviesGiveTheirSizeRateLengthAndTheFrameAtATime) {
    testing_support::TempDir dir;
    for (const char* ext : {".mp4", ".avi", ".mkv"}) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file(std::string("clip") + ext);
        ASSERT_TRUE(WriteMovie(path, 2.0, 160, 96, 10, "Holiday"));
        const Info info = Read(path, Kind::Video);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.width, 160);
        EXPECT_EQ(info.height, 96);
        EXPECT_NEAR(info.fps, 10.0, 0.5);
        EXPECT_NEAR(int(info.durationMs), 2000, 200);
        EXPECT_FALSE(info.codec.empty());
        // The bar crosses once a second: at 1.5 s it is in the middle, at 1.0 s at the left.
        Image frame;
        // Half a crossing of 160 pixels puts the bar at about 80. At 10 frames a second it moves
        // 16 pixels a frame, so a sample at 88 allows for half a step.
        ASSERT_TRUE(DecodeFrame(path, 1500, 160, 96, &frame));
        EXPECT_TRUE(Bright(At(frame, 88, 48)));
        // Unlike covers and photos, a movie frame is enlarged to the size asked. All positions
        // double: 88, 48 becomes 176, 96, and the sample at 12 is 6 in the movie's own pixels.
        ASSERT_TRUE(DecodeFrame(path, 1000, 320, 192, &frame)); // enlarged to fit
        ASSERT_EQ(frame.width, 320);
        EXPECT_FALSE(Bright(At(frame, 176, 96)));
        EXPECT_TRUE(Bright(At(frame, 12, 96)));
    }
}

TEST(MediaFileTest, EveryDamagedFileIsUnsupportedQuickly) {
    testing_support::TempDir dir;
    for (const Damaged& d : DamagedFiles()) {
        SCOPED_TRACE(d.name);
        const std::string path = dir.file(d.name);
        Write(path, d.bytes);
        // Started after the file is written, so the limit covers recognising and reading it but
        // not the disk write.
        const auto start = std::chrono::steady_clock::now();
        const Kind kind = KindOf(path);
        // Damaged or not, the file must still be given a kind, because that picks the reader which
        // then has to refuse it.
        ASSERT_NE(kind, Kind::Other);
        Image img;
        if (kind == Kind::Picture)
            EXPECT_FALSE(DecodePicture(path, 960, 540, &img));
        else
            EXPECT_FALSE(Read(path, kind).ok);
        // A refused picture must leave no pixels behind. For songs and movies the image was never
        // passed on, so this holds by itself.
        EXPECT_TRUE(img.argb.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

} // namespace
