/*
 * Works out how much of a second colour shows at each texel of a garment's texture, as a white
 * mask with alpha or as an opaque blend of two colours. mask() and bake() both start from
 * coverageGrid(), which asks coverage() for a hard yes or no at texel centres and calls
 * smoothCoverage() only near pattern edges. coverage() brings the coordinates into range and
 * passes them to the jersey or shorts rules. Nothing is kept between calls, and a pattern number
 * out of range draws pattern 1.
 */
#include "art/KitTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velorun {

namespace {

// Entry n - 1 names case n of jerseyCoverage(), so the order here must follow that switch.
constexpr std::array<std::string_view, KitTexture::jerseyPatternCount> kJerseyNames = {
    "Plain", "Stripes", "Hoops", "Chevron", "Dots", "Halves", "Sash", "Yoke", "Checks", "Band"};
// In the order of the cases in shortsCoverage(), again starting from 1.
constexpr std::array<std::string_view, KitTexture::shortsPatternCount> kShortsNames = {
    "Plain", "Side stripe", "Halves", "Hoops", "Lower band", "Dots", "Checks"};

constexpr int kSuperSamples = 3;  // per axis, to soften pattern edges
constexpr float kCollarStart = 0.93f;
constexpr float kGripperEnd = 0.08f;

// std::floor for the small numbers a pattern takes, without the library call (a mask asks
// for it a million times).
float floorOf(float x) {
    // The cast cuts toward zero, which is one too high for negative fractions: -0.25 gives 0 and
    // is corrected to -1. The value must fit in an int.
    const float t = static_cast<float>(static_cast<int>(x));
    return t > x ? t - 1.0f : t;
}

float frac(float x) {
    return x - floorOf(x);
}

// Each period is half colour 2 and half colour 1, so a count of 8 makes 16 bands of 8 texels.
// Round the body the count must be whole, or the bands would not meet at the seam.
bool stripes(float x, float count) {
    return frac(x * count) < 0.5f;
}

// Distance round the body from u to the nearest of the given centres (u wraps at 1).
float ringDistance(float u, float centre) {
    // With u = 0.95 and centre 0 the direct distance is 0.95, but the way across the seam is 0.05.
    // The centre must lie between 0 and 1.
    float d = std::abs(frac(u) - centre);
    return std::min(d, 1.0f - d);
}

bool dots(glm::vec2 uv, float across, float up, float radius) {
    float row = floorOf(uv.y * up);  // v is never below 0
    // Odd rows move half a cell sideways, which staggers the dots.
    float shift = static_cast<float>(static_cast<int>(row) % 2) * 0.5f;
    glm::vec2 cell(frac(uv.x * across + shift) - 0.5f, frac(uv.y * up) - 0.5f);
    // Measured in cells, so the radius is a share of a cell. Cells that are not square, such as
    // 12.8 by 21.3 texels for the jersey, stretch the dots on the texture.
    return glm::length(cell) < radius;
}

bool checks(glm::vec2 uv, float across, float up) {
    // Colour 2 goes where column plus row is even. The count across must be even too, so that the
    // last column differs from the first where they meet at the seam.
    return (static_cast<int>(floorOf(uv.x * across)) + static_cast<int>(floorOf(uv.y * up))) % 2 ==
           0;
}

}  // namespace

int KitTexture::patternCount(Garment garment) {
    return garment == Garment::Jersey ? jerseyPatternCount : shortsPatternCount;
}

int KitTexture::validPattern(Garment garment, int pattern) {
    return pattern >= 1 && pattern <= patternCount(garment) ? pattern : 1;
}

std::string_view KitTexture::patternName(Garment garment, int pattern) {
    // The range check comes before the subtraction, so the index always falls inside the array.
    int p = validPattern(garment, pattern) - 1;
    return garment == Garment::Jersey ? kJerseyNames[p] : kShortsNames[p];
}

std::string KitTexture::textureName(Garment garment, int pattern) {
    return (garment == Garment::Jersey ? "Maillot-" : "Culote-") +
           std::to_string(validPattern(garment, pattern));
}

float KitTexture::coverage(Garment garment, int pattern, glm::vec2 uv) {
    int p = validPattern(garment, pattern);
    // u wraps and v stops at the ends. coverageGrid() depends on this when it asks for centres
    // just outside the square: column -1 reads the last column, and row -1 repeats the lowest
    // edge.
    uv.x = frac(uv.x);
    uv.y = std::clamp(uv.y, 0.0f, 1.0f);
    return garment == Garment::Jersey ? jerseyCoverage(p, uv) : shortsCoverage(p, uv);
}

float KitTexture::jerseyCoverage(int pattern, glm::vec2 uv) {
    const float u = uv.x, v = uv.y;
    bool collar = v > kCollarStart;
    bool on = false;
    switch (pattern) {
        case 1:  // plain body, contrasting collar
            on = collar;
            break;
        case 2:
            on = stripes(u, 8.0f);
            break;
        case 3:
            on = stripes(v, 4.0f);
            break;
        case 4: {  // a V on the chest and its mirror on the back
            float fromCentre = std::min(ringDistance(u, 0.5f), ringDistance(u, 0.0f));
            // The middle of the band is at 0.42 on the front and back centres and climbs to 0.845
            // at the sides, 0.25 away.
            on = std::abs(v - (0.42f + 1.7f * fromCentre)) < 0.1f || collar;
            break;
        }
        case 5:
            on = dots(uv, 10.0f, 6.0f, 0.28f);
            break;
        case 6:
            on = u < 0.5f;
            break;
        case 7: {  // from the right shoulder round to the left hip and back up
            float front = (u - 0.5f) * 4.0f;
            // Adding 1 below 0.25 makes the back one unbroken run from 0.75 to 1.25. Both lines
            // are then at height 0 on the left side and 1 on the right, so the sash has no break
            // where front and back meet.
            float back = ((u < 0.25f ? u + 1.0f : u) - 1.0f) * 4.0f;
            float line = (u >= 0.25f && u < 0.75f) ? 0.5f - 0.5f * front : 0.5f + 0.5f * back;
            on = std::abs(v - line) < 0.13f;
            break;
        }
        case 8:
            on = v > 0.66f;
            break;
        case 9:
            on = checks(uv, 8.0f, 5.0f);
            break;
        case 10:
            on = (v > 0.42f && v < 0.62f) || collar;
            break;
        default:
            break;
    }
    return on ? 1.0f : 0.0f;
}

float KitTexture::shortsCoverage(int pattern, glm::vec2 uv) {
    const float u = uv.x, v = uv.y;
    bool on = false;
    switch (pattern) {
        case 1:  // plain, with the leg grippers in colour 2
            on = v < kGripperEnd;
            break;
        case 2:
            // The centres are the middles of the two legs' halves of u, and each stripe is about
            // 11.5 texels wide.
            on = std::min(ringDistance(u, 0.25f), ringDistance(u, 0.75f)) < 0.045f;
            break;
        case 3:
            on = u < 0.5f;
            break;
        case 4:
            on = stripes(v, 3.0f);
            break;
        case 5:
            on = v < 0.4f;
            break;
        case 6:
            on = dots(uv, 12.0f, 5.0f, 0.27f);
            break;
        case 7:
            on = checks(uv, 8.0f, 4.0f);
            break;
        default:
            break;
    }
    return on ? 1.0f : 0.0f;
}

float KitTexture::smoothCoverage(Garment garment, int pattern, int x, int y) {
    float sum = 0.0f;
    for (int sy = 0; sy < kSuperSamples; ++sy) {
        for (int sx = 0; sx < kSuperSamples; ++sx) {
            // Samples lie at 1/6, 1/2 and 5/6 of the texel, and the result is a number of ninths.
            // For the plain shorts the gripper ends at 10.24 texels, so in row 10 only the lowest
            // three samples are in, giving 1/3.
            glm::vec2 uv((x + (sx + 0.5f) / kSuperSamples) / size,
                         (y + (sy + 0.5f) / kSuperSamples) / size);
            sum += coverage(garment, pattern, uv);
        }
    }
    return sum / (kSuperSamples * kSuperSamples);
}

// Every pattern's shapes are several pixels wide, so a pixel whose centre agrees with the centres
// of its eight neighbours lies wholly inside or outside; only the others are supersampled.
std::vector<float> KitTexture::coverageGrid(Garment garment, int pattern) {
    // One extra texel on each side, so edge texels have eight neighbours as well. Indices are
    // shifted by one to match.
    constexpr int border = size + 2;
    std::vector<float> centres(static_cast<std::size_t>(border) * border);
    for (int y = -1; y <= size; ++y) {
        for (int x = -1; x <= size; ++x) {
            glm::vec2 uv((x + 0.5f) / size, (y + 0.5f) / size);
            centres[static_cast<std::size_t>(y + 1) * border + (x + 1)] =
                coverage(garment, pattern, uv);
        }
    }
    auto centre = [&](int x, int y) {
        return centres[static_cast<std::size_t>(y + 1) * border + (x + 1)];
    };
    std::vector<float> grid(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float c = centre(x, y);
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; ++dy) {
                // Exact comparison works because coverage() returns just 0 or 1. The loops stop at
                // the first neighbour that differs.
                for (int dx = -1; dx <= 1 && uniform; ++dx) uniform = centre(x + dx, y + dy) == c;
            }
            grid[static_cast<std::size_t>(y) * size + x] =
                uniform ? c : smoothCoverage(garment, pattern, x, y);
        }
    }
    return grid;
}

std::shared_ptr<Texture> KitTexture::mask(Garment garment, int pattern) {
    // Starts white and transparent, and only alpha is written below, so the colour stays white
    // even where the pattern is absent.
    auto tex = std::make_shared<Texture>(size, size, glm::u8vec4(255, 255, 255, 0));
    tex->setName(textureName(garment, pattern));
    auto& px = tex->mutablePixels();
    const std::vector<float> grid = coverageGrid(garment, pattern);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Ninths of 255 are never halfway between two whole numbers, so adding a half rounds
        // as lround does.
        px[i].a = static_cast<std::uint8_t>(grid[i] * 255.0f + 0.5f);
    }
    return tex;
}

std::shared_ptr<Texture> KitTexture::bake(Garment garment, int pattern, const glm::vec4& colour1,
                                          const glm::vec4& colour2) {
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName(textureName(garment, pattern) + "-Baked");
    auto& px = tex->mutablePixels();
    const std::vector<float> grid = coverageGrid(garment, pattern);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Clamping before scaling keeps input colours outside 0 to 1 within a byte. Black to white
        // at coverage 1/3 gives 85. The alpha of both inputs is ignored, as 255 is written for
        // every texel.
        glm::vec4 c = glm::clamp(glm::mix(colour1, colour2, grid[i]), 0.0f, 1.0f) * 255.0f;
        px[i] = glm::u8vec4(static_cast<std::uint8_t>(std::lround(c.r)),
                            static_cast<std::uint8_t>(std::lround(c.g)),
                            static_cast<std::uint8_t>(std::lround(c.b)), 255);
    }
    return tex;
}

}  // namespace velorun
