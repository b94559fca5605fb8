#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Prefs;

// The rules of the kit view: pattern arrows that wrap, copying colours between jersey and
// shorts, and saving the kit to the profile for tokens or after a video.
class KitDesigner {
  public:
    static constexpr int kMaillotPatterns = 10;
    static constexpr int kCulotePatterns = 7;
    static constexpr int kSavePrice = 500;

    struct Kit {
        int maillot = 1;  // jersey pattern 1..kMaillotPatterns
        int culote = 1;   // shorts pattern 1..kCulotePatterns
        glm::vec4 maillot1{0.0f, 0.0f, 0.0f, 1.0f};
        glm::vec4 maillot2{1.0f};
        glm::vec4 culote1{0.0f, 0.0f, 0.0f, 1.0f};
        glm::vec4 culote2{1.0f};
    };

    // Pattern arrows; a pattern outside 1..count is brought back into it first.
    static int previous(int pattern, int count);
    static int next(int pattern, int count);

    static void copyCulote(Kit& kit);   // jersey takes the shorts colours
    static void copyMaillot(Kit& kit);  // shorts take the jersey colours

    static bool canPay(const Prefs& prefs);
    // Takes the price and saves; with too few tokens nothing is written and false comes back.
    static bool payAndSave(Prefs& prefs, const Kit& kit);
    // Writes the colours as colour strings and the two pattern numbers.
    static void save(Prefs& prefs, const Kit& kit);
};

}  // namespace velorun
