#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/Texture.h"

namespace velorun {

// Image files on disk: PNG for screenshots, and reading PNG or JPEG back (tests,
// tools). Textures keep rows bottom-up; files store them top-down.
class ImageFile {
  public:
    static bool writePng(const std::filesystem::path& path, const Texture& image,
                         std::string& error);
    // PNG, JPEG and the other formats stb_image reads; nullopt with a message on failure.
    static std::optional<Texture> read(const std::filesystem::path& path, std::string& error);
};

}  // namespace velorun
