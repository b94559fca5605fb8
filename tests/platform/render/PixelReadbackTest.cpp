/*
 * Checks the helpers that cut, clean and reorder pixels read back from the screen, and the PNG
 * files written from such images. Most tests use a texture whose pixels store their own
 * coordinates, so a result tells where each pixel came from. Row 0 is the bottom row of a texture,
 * while files and top-row crops count from the other end, and several tests guard that turn.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/render/ImageFile.h"
#include "platform/render/PixelReadback.h"

namespace velorun {
namespace {

// Pixel (x, y) holds (x, y, 0, 255) so every crop can be checked by value.
Texture coordinates(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        // Coordinates are stored in bytes, so this pattern is unambiguous up to 256 pixels a side.
        for (int x = 0; x < w; ++x) t.setPixel(x, y, glm::u8vec4(x, y, 0, 255));
    }
    return t;
}

struct CropCase {
    const char* name;
    glm::ivec4 asked;     // x, y, w, h
    glm::ivec4 expected;  // what remains inside the 10 x 8 source
};

class CropTest : public ::testing::TestWithParam<CropCase> {};

TEST_P(CropTest, KeepsThePixelsOfTheClippedRectangle) {
    const CropCase& c = GetParam();
    Texture out =
        PixelReadback::crop(coordinates(10, 8), c.asked.x, c.asked.y, c.asked.z, c.asked.w);
    // The size is asserted first, so the loops stay inside the result. For an empty result they do
    // not run, and the expected x and y go unchecked.
    ASSERT_EQ(out.width(), c.expected.z);
    ASSERT_EQ(out.height(), c.expected.w);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            ASSERT_EQ(out.pixel(x, y), glm::u8vec4(c.expected.x + x, c.expected.y + y, 0, 255));
        }
    }
}

// The rectangle is cut at both ends. From x = 6 a width of 10 would reach 16, so 4 columns remain
// of 10; from x = -3 a width of 5 covers -3 to 1, so columns 0 and 1 remain. A rectangle wholly
// outside has no size, and a negative width becomes 0 while the height of 2 stays.
INSTANTIATE_TEST_SUITE_P(Rectangles, CropTest,
                         ::testing::Values(CropCase{"Inside", {2, 3, 4, 2}, {2, 3, 4, 2}},
                                           CropCase{"Whole", {0, 0, 10, 8}, {0, 0, 10, 8}},
                                           CropCase{
                                               "PastTheTopRight", {6, 5, 10, 10}, {6, 5, 4, 3}},
                                           CropCase{"BelowTheOrigin", {-3, -2, 5, 4}, {0, 0, 2, 2}},
                                           CropCase{"Outside", {20, 20, 3, 3}, {10, 8, 0, 0}},
                                           CropCase{"NegativeSize", {1, 1, -4, 2}, {1, 1, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top 3 of 8 rows are rows 5 to 7, so row 0 of the crop is source row 5. Asking for 50 rows
// gives the 8 there are.
TEST(PixelReadbackTest, TopRowsAreTheLastRowsOfTheTexture) {
    Texture top = PixelReadback::cropTopRows(coordinates(10, 8), 3);
    ASSERT_EQ(top.width(), 10);
    ASSERT_EQ(top.height(), 3);
    EXPECT_EQ(top.pixel(0, 0), glm::u8vec4(0, 5, 0, 255));
    EXPECT_EQ(top.pixel(9, 2), glm::u8vec4(9, 7, 0, 255));
    EXPECT_EQ(PixelReadback::cropTopRows(coordinates(10, 8), 50).height(), 8);
    EXPECT_EQ(PixelReadback::cropRows(coordinates(10, 8), 2, 1).pixel(4, 0),
              glm::u8vec4(4, 2, 0, 255));
}

// A pixel is replaced when all four channels are zero, and the return value counts the
// replacements. The two near misses differ from that in alpha or in colour alone.
TEST(PixelReadbackTest, OnlyFullyTransparentBlackIsReplaced) {
    Texture t(3, 1, {0, 0, 0, 0});
    t.setPixel(1, 0, {0, 0, 0, 1});  // almost transparent: kept
    t.setPixel(2, 0, {9, 9, 9, 0});  // transparent but coloured: kept
    EXPECT_EQ(PixelReadback::replaceTransparent(t, {10, 20, 30, 255}), 1u);
    EXPECT_EQ(t.pixel(0, 0), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(t.pixel(1, 0), glm::u8vec4(0, 0, 0, 1));
    EXPECT_EQ(t.pixel(2, 0), glm::u8vec4(9, 9, 9, 0));
}

TEST(PixelReadbackTest, RowsTopDownPutsTheLastRowFirst) {
    std::vector<std::uint8_t> bytes;
    PixelReadback::rowsTopDown(coordinates(2, 3), bytes);
    // Two by three pixels of four bytes make 24. Byte 1 is the first pixel's y, and bytes 20 and
    // 21 are the x and y of the last pixel.
    ASSERT_EQ(bytes.size(), 2u * 3u * 4u);
    EXPECT_EQ(bytes[1], 2);                 // first pixel in the file is (0, 2)
    EXPECT_EQ(bytes[bytes.size() - 4], 1);  // last one is (1, 0)
    EXPECT_EQ(bytes[bytes.size() - 3], 0);
}

TEST(PixelReadbackTest, ColoursBecomeRoundedClampedBytes) {
    // 0.5 * 255 is 127.5, which rounds up to 128; cutting off the fraction would give 127. Values
    // outside 0 to 1 are held at the ends.
    EXPECT_EQ(PixelReadback::toBytes({0.5f, 1.5f, -1.0f, 1.0f}), glm::u8vec4(128, 255, 0, 255));
}

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndOrientation) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("velorun-png-" + std::to_string(::getpid()) + ".png");
    Texture image = coordinates(5, 4);
    // The other pixels are opaque, so this one shows whether alpha survives, and whether the red
    // is kept at 255 instead of being scaled by it.
    image.setPixel(0, 0, {255, 0, 0, 128});
    std::string error;
    ASSERT_TRUE(ImageFile::writePng(path, image, error)) << error;
    auto back = ImageFile::read(path, error);
    // Removed before the result is checked, since a failed assertion would leave the test and the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 4);
    EXPECT_EQ(back->pixels(), image.pixels());
}

TEST(ImageFileTest, FailuresComeBackAsMessages) {
    std::string error;
    EXPECT_FALSE(ImageFile::read("/nonexistent/none.png", error));
    EXPECT_NE(error.find("none.png"), std::string::npos);
    // Cleared so that text left by the failed read cannot pass for a message from the write.
    error.clear();
    EXPECT_FALSE(ImageFile::writePng("/nonexistent/dir/shot.png", coordinates(2, 2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageFile::writePng("/tmp/empty.png", Texture(), error));
}

}  // namespace
}  // namespace velorun
