/*
 * Images built in memory go through JpegEncoder, and a separate libjpeg decoder reads the result
 * back, so size, row order and colour are checked on real JPEG data. The encode and decode helpers
 * wrap the two directions, and libjpeg's fatal errors come back as a false ok flag instead of
 * ending the test process. Lossy colours are compared with wide margins, while quality settings
 * are compared by size or exact bytes.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Random.h"
#include "platform/render/JpegEncoder.h"

namespace velorun {
namespace {

struct Decoded {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// base must stay the first member: libjpeg hands back only a pointer to it, which onDecodeError
// casts to the whole struct.
struct DecodeErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, and its default handler exits the process, so this
// jumps back into decodeInto.
void onDecodeError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecodeErrors*>(info->err)->jump, 1);
}

// Plain libjpeg, independent of the encoder under test.
bool decodeInto(const std::vector<std::uint8_t>& bytes, Decoded& out) {
    jpeg_decompress_struct info;
    DecodeErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onDecodeError;
    // A fatal error lands here with 1. The jump skips destructors, so the code below must not
    // create locals that need one; the pixel vector belongs to the caller.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // This has to sit between reading the header, which sets a default, and starting
    // decompression, which fixes the output size and component count.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.components = info.output_components;
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * out.components);
    // jpeg_read_scanlines advances output_scanline itself, so each pass points row at the next
    // unfilled row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgb.data() +
                       static_cast<std::size_t>(info.output_scanline) * out.width * out.components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// A failed decode may leave sizes already filled in, so check ok before the other fields.
Decoded decode(const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    d.ok = decodeInto(bytes, d);
    return d;
}

// Top half red, bottom half blue (texture rows run bottom-up).
Texture redOverBlue(int w, int h) {
    Texture t(w, h, {0, 0, 255, 255});
    for (int y = h / 2; y < h; ++y) {
        for (int x = 0; x < w; ++x) t.setPixel(x, y, {255, 0, 0, 255});
    }
    return t;
}

// Noise compresses badly, so quality shows clearly in the size, and the fixed seed repeats the
// same pixels.
Texture noise(int w, int h) {
    Random random;
    random.seed(7);
    Texture t(w, h);
    for (auto& p : t.mutablePixels()) {
        p = glm::u8vec4(random.range(0, 256), random.range(0, 256), random.range(0, 256), 255);
    }
    return t;
}

std::vector<std::uint8_t> encode(const Texture& t, int quality = JpegEncoder::kDefaultQuality) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(JpegEncoder::encode(t, bytes, error, quality)) << error;
    return bytes;
}

TEST(JpegEncoderTest, DecodesToTheSameSizeWithTheTopRowFirst) {
    constexpr int kW = 97;  // odd sizes cross the 8x8 and 16x16 block edges
    constexpr int kH = 61;
    Decoded d = decode(encode(redOverBlue(kW, kH)));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, kW);
    EXPECT_EQ(d.height, kH);
    ASSERT_EQ(d.components, 3);
    // Row 5, column 5 starts at byte (5 * 97 + 5) * 3 = 1470. Row 56 is used for the bottom; both
    // lie well away from the colour edge at row 31.
    const std::uint8_t* top = &d.rgb[(5 * kW + 5) * 3];
    const std::uint8_t* bottom = &d.rgb[((kH - 5) * kW + 5) * 3];
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
}

TEST(JpegEncoderTest, QualityTradesSizeAndDefaultsToSeventyFive) {
    Texture image = noise(64, 64);
    EXPECT_GT(encode(image, 95).size(), encode(image, 20).size());
    std::vector<std::uint8_t> byDefault;
    std::string error;
    // Called directly because the encode helper always passes a quality, which would bypass the
    // encoder's own default.
    ASSERT_TRUE(JpegEncoder::encode(image, byDefault, error));
    EXPECT_EQ(byDefault, encode(image, 75));
    EXPECT_EQ(encode(image, 0), encode(image, 1));      // clamped
    EXPECT_EQ(encode(image, 500), encode(image, 100));  // clamped
}

TEST(JpegEncoderTest, WritesAndOverwritesAFile) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("velorun-jpeg-" + std::to_string(::getpid()) + ".jpg");
    std::string error;
    ASSERT_TRUE(JpegEncoder::writeFile(path, redOverBlue(40, 30), error)) << error;
    // The second image differs in size, so decoding 20 by 10 shows that it replaced the first.
    ASSERT_TRUE(JpegEncoder::writeFile(path, redOverBlue(20, 10), error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    Decoded d = decode(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 20);
    EXPECT_EQ(d.height, 10);
    std::filesystem::remove(path);
}

TEST(JpegEncoderTest, FailuresComeBackAsMessages) {
    std::string error;
    // Starting with bytes in the vector shows that a failed encode empties it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(JpegEncoder::encode(Texture(), bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(JpegEncoder::writeFile("/nonexistent-dir/x/Shot.jpg", redOverBlue(8, 8), error));
    EXPECT_NE(error.find("Shot.jpg"), std::string::npos);
}

}  // namespace
}  // namespace velorun
