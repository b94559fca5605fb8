/*
 * Moves images between Texture and files through stb, turning the row order over in both
 * directions. Failures come back as a message in error, with false or nullopt as the result.
 */
#include "platform/render/ImageFile.h"

#include <cstring>
#include <vector>

#include "platform/render/PixelReadback.h"

// stb's implementation lives in this one translation unit.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_GIF
#define STBI_NO_PSD
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace velorun {

namespace {
constexpr int kChannels = 4;
}

bool ImageFile::writePng(const std::filesystem::path& path, const Texture& image,
                         std::string& error) {
    if (image.width() <= 0 || image.height() <= 0) {
        error = "the image is empty";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    PixelReadback::rowsTopDown(image, rgba);
    // Bytes from one row to the next; the rows are packed without padding.
    const int stride = image.width() * kChannels;
    if (!stbi_write_png(path.string().c_str(), image.width(), image.height(), kChannels,
                        rgba.data(), stride)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<Texture> ImageFile::read(const std::filesystem::path& path, std::string& error) {
    int w = 0;
    int h = 0;
    int channelsInFile = 0;
    // Asks for four channels whatever the file holds, so the copy below has one layout to handle;
    // stb fills a missing alpha with 255.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channelsInFile, kChannels);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = "cannot read " + path.string() + ": " + (reason ? reason : "unknown error");
        return std::nullopt;
    }
    Texture image(w, h);
    image.setName(path.filename().string());
    auto& pixels = image.mutablePixels();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * kChannels;
    for (int row = 0; row < h; ++row) {
        // The target offset counts pixels and the source offset counts bytes. In an image 3 rows
        // high, file row 0 lands in texture row 2.
        std::memcpy(pixels.data() + static_cast<std::size_t>(h - 1 - row) * w,
                    data + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    // stb owns this memory, so it is released only after the last row has been copied.
    stbi_image_free(data);
    return image;
}

}  // namespace velorun
