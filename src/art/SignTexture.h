#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace velorun {

// Painted faces: roadside advertising boards, arch banners, flags and small signs. Brands on
// the boards are the game's own inventions.
class SignTexture {
  public:
    static constexpr int billboardDesigns = 6;
    static constexpr int flagDesigns = 6;

    // A 2:1 advertising board (256 x 128); designs wrap round.
    static std::shared_ptr<Texture> billboard(int design);
    // A 4:1 banner (256 x 64) with the word centred; checkered ends when asked.
    static std::shared_ptr<Texture> banner(std::string_view text, glm::vec4 background,
                                           glm::vec4 lettering, bool checkeredEnds);
    // A 3:2 flag (96 x 64); designs wrap round.
    static std::shared_ptr<Texture> flag(int design);
    // A square sign (64 x 64) with a short text on a bordered plate.
    static std::shared_ptr<Texture> plate(std::string_view text, glm::vec4 background,
                                          glm::vec4 lettering);

    static glm::u8vec4 toBytes(const glm::vec4& colour);
};

}  // namespace velorun
