#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Prefs;
class Texture;

// The rules of the kit view: pattern arrows that wrap, copying colours between jersey and
// shorts, and saving the kit to the profile for tokens or after a video.
class KitDesigner {
  public:
    static constexpr int kMaillotPatterns = 10;
    static constexpr int kCulotePatterns = 7;
    static constexpr int kSavePrice = 500;
    static constexpr int kPickerGrid = 512;  // the colour image is read in this many cells a side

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

    // The grid cell under a point of the colour image, the point measured from the image's
    // lower-left corner in the same units as its size. An empty image gives cell 0, 0.
    static glm::ivec2 pickerCell(glm::vec2 local, glm::vec2 size);
    // The image's pixel at a cell; an image of another size than the grid is addressed as the
    // texture wraps (repeating, or clamped to its edges).
    static glm::u8vec4 pickerPixel(const Texture& image, glm::ivec2 cell);
};

}  // namespace velorun
