#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace velorun {

// JPEG through libjpeg-turbo (alpha is dropped). Quality 1..100; the default,
// 75, is the usual encoder default.
class JpegEncoder {
  public:
    static constexpr int kDefaultQuality = 75;
    static constexpr int kMinQuality = 1;
    static constexpr int kMaxQuality = 100;

    // Encodes into `out` (replacing its contents); false with a message on failure.
    static bool encode(const Texture& image, std::vector<std::uint8_t>& out, std::string& error,
                       int quality = kDefaultQuality);
    // Encodes and writes the file, replacing an existing one.
    static bool writeFile(const std::filesystem::path& path, const Texture& image,
                          std::string& error, int quality = kDefaultQuality);
};

}  // namespace velorun
