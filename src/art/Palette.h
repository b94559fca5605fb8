/*
 * A table of compile-time RGBA constants with channels from 0 to 1, grouped by what they paint.
 * Single colours are read by name, and variants sit in arrays read by index, so reordering an
 * array recolours whatever picks from it by number. Only water and foam have an alpha below 1.
 * Being static constexpr, the members are implicitly inline, so the header can be included in many
 * source files without duplicate definitions.
 */
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace velorun {

// The art kit's colours in one place, so the whole world keeps one look: saturated but soft
// hues that still read on a small screen in bright light.
class Palette {
  public:
    // Opaque unless an alpha is given, and values are not clamped. The constants below spell out
    // glm::vec4 because a member function cannot be called in a constant expression until its
    // class is complete.
    static constexpr glm::vec4 rgb(float r, float g, float b, float a = 1.0f) {
        return {r, g, b, a};
    }

    // Road and ground.
    static constexpr glm::vec4 asphalt = glm::vec4(0.30f, 0.31f, 0.34f, 1.0f);
    // More than 0.5 above asphalt in every channel, so the line stands out by brightness and not
    // by hue alone.
    static constexpr glm::vec4 roadLine = glm::vec4(0.96f, 0.96f, 0.92f, 1.0f);
    static constexpr glm::vec4 shoulder = glm::vec4(0.66f, 0.61f, 0.52f, 1.0f);
    static constexpr glm::vec4 grass = glm::vec4(0.47f, 0.70f, 0.31f, 1.0f);
    // With ordinary alpha blending, 0.82 lets 18 percent of what lies behind show through; drawn
    // without blending, the alpha has no visible effect.
    static constexpr glm::vec4 water = glm::vec4(0.22f, 0.55f, 0.80f, 0.82f);
    // Lighter than water in every channel and slightly more opaque, so it still shows where the
    // two overlap.
    static constexpr glm::vec4 foam = glm::vec4(0.90f, 0.96f, 1.00f, 0.85f);

    // Vegetation.
    static constexpr glm::vec4 bark = glm::vec4(0.46f, 0.32f, 0.22f, 1.0f);
    // Valid indices are 0 to 2. The second tint is the brightest green and the third the darkest.
    static constexpr std::array<glm::vec4, 3> leaves = {glm::vec4(0.32f, 0.62f, 0.26f, 1.0f),
                                                        glm::vec4(0.45f, 0.69f, 0.24f, 1.0f),
                                                        glm::vec4(0.26f, 0.52f, 0.30f, 1.0f)};
    // Less green than any of the leaf tints, which keeps the two kinds of foliage apart.
    static constexpr glm::vec4 pine = glm::vec4(0.17f, 0.44f, 0.31f, 1.0f);

    // People.
    static constexpr std::array<glm::vec4, 4> skins = {
        glm::vec4(0.97f, 0.80f, 0.68f, 1.0f), glm::vec4(0.88f, 0.66f, 0.50f, 1.0f),
        glm::vec4(0.66f, 0.46f, 0.32f, 1.0f), glm::vec4(0.43f, 0.30f, 0.22f, 1.0f)};
    // Use size() rather than a literal 8 when picking one. If an index is wrapped by the size,
    // adding an entry changes which shirt a given number gets.
    static constexpr std::array<glm::vec4, 8> shirts = {
        glm::vec4(0.90f, 0.22f, 0.20f, 1.0f), glm::vec4(0.20f, 0.45f, 0.85f, 1.0f),
        glm::vec4(0.98f, 0.80f, 0.18f, 1.0f), glm::vec4(0.25f, 0.70f, 0.40f, 1.0f),
        glm::vec4(0.95f, 0.55f, 0.15f, 1.0f), glm::vec4(0.62f, 0.35f, 0.78f, 1.0f),
        glm::vec4(0.96f, 0.96f, 0.96f, 1.0f), glm::vec4(0.20f, 0.75f, 0.80f, 1.0f)};
    static constexpr std::array<glm::vec4, 3> trousers = {glm::vec4(0.22f, 0.27f, 0.42f, 1.0f),
                                                          glm::vec4(0.55f, 0.47f, 0.36f, 1.0f),
                                                          glm::vec4(0.18f, 0.18f, 0.20f, 1.0f)};
    // Runs from dark to light, the reverse of skins.
    static constexpr std::array<glm::vec4, 3> hair = {glm::vec4(0.16f, 0.11f, 0.08f, 1.0f),
                                                      glm::vec4(0.55f, 0.38f, 0.18f, 1.0f),
                                                      glm::vec4(0.85f, 0.72f, 0.42f, 1.0f)};
    // Not pure black: a zero channel stays zero under any light multiplied onto it, which would
    // hide the shading.
    static constexpr glm::vec4 dark = glm::vec4(0.10f, 0.10f, 0.12f, 1.0f);
    static constexpr glm::vec4 sock = glm::vec4(0.97f, 0.97f, 0.97f, 1.0f);
    static constexpr glm::vec4 lens = glm::vec4(0.08f, 0.10f, 0.16f, 1.0f);

    // Bikes: frame paint by bike number 1-5 (index 0-4) and a matching accent.
    static constexpr std::array<glm::vec4, 5> bikePaint = {
        glm::vec4(0.86f, 0.16f, 0.15f, 1.0f), glm::vec4(0.13f, 0.40f, 0.86f, 1.0f),
        glm::vec4(0.99f, 0.78f, 0.10f, 1.0f), glm::vec4(0.93f, 0.94f, 0.96f, 1.0f),
        glm::vec4(0.13f, 0.13f, 0.15f, 1.0f)};
    // Must keep the length and order of bikePaint, as entry i belongs to paint i. Bike 3 reads
    // index 2 in both, a near-black accent on yellow, and bike 5 reads index 4, bright green on
    // near-black.
    static constexpr std::array<glm::vec4, 5> bikeAccent = {
        glm::vec4(0.95f, 0.93f, 0.88f, 1.0f), glm::vec4(0.95f, 0.95f, 0.97f, 1.0f),
        glm::vec4(0.12f, 0.12f, 0.14f, 1.0f), glm::vec4(0.88f, 0.14f, 0.18f, 1.0f),
        glm::vec4(0.45f, 0.95f, 0.22f, 1.0f)};
    static constexpr glm::vec4 tyre = glm::vec4(0.12f, 0.12f, 0.13f, 1.0f);
    static constexpr glm::vec4 tanWall = glm::vec4(0.78f, 0.62f, 0.40f, 1.0f);
    static constexpr glm::vec4 metal = glm::vec4(0.74f, 0.76f, 0.80f, 1.0f);
    static constexpr glm::vec4 saddleBrown = glm::vec4(0.45f, 0.27f, 0.15f, 1.0f);

    // Cars: the four body paints.
    static constexpr std::array<glm::vec4, 4> carPaint = {
        glm::vec4(0.82f, 0.13f, 0.12f, 1.0f), glm::vec4(0.16f, 0.36f, 0.76f, 1.0f),
        glm::vec4(0.93f, 0.93f, 0.91f, 1.0f), glm::vec4(0.96f, 0.74f, 0.16f, 1.0f)};
    // Opaque despite the name, as are lens and windowGlass, so these surfaces need no blending or
    // back-to-front sorting.
    static constexpr glm::vec4 glass = glm::vec4(0.18f, 0.26f, 0.36f, 1.0f);
    static constexpr glm::vec4 headlight = glm::vec4(1.00f, 0.97f, 0.82f, 1.0f);
    static constexpr glm::vec4 taillight = glm::vec4(0.85f, 0.08f, 0.08f, 1.0f);

    // Buildings.
    static constexpr std::array<glm::vec4, 6> housePaint = {
        glm::vec4(0.96f, 0.91f, 0.78f, 1.0f), glm::vec4(0.97f, 0.96f, 0.93f, 1.0f),
        glm::vec4(0.88f, 0.60f, 0.45f, 1.0f), glm::vec4(0.98f, 0.86f, 0.55f, 1.0f),
        glm::vec4(0.72f, 0.83f, 0.90f, 1.0f), glm::vec4(0.93f, 0.74f, 0.71f, 1.0f)};
    static constexpr glm::vec4 roofTile = glm::vec4(0.72f, 0.32f, 0.22f, 1.0f);
    static constexpr glm::vec4 roofSlate = glm::vec4(0.36f, 0.39f, 0.45f, 1.0f);
    static constexpr glm::vec4 wood = glm::vec4(0.58f, 0.40f, 0.25f, 1.0f);
    static constexpr glm::vec4 trim = glm::vec4(0.97f, 0.97f, 0.95f, 1.0f);
    static constexpr glm::vec4 brick = glm::vec4(0.66f, 0.36f, 0.28f, 1.0f);
    // Lighter than the car glass in every channel.
    static constexpr glm::vec4 windowGlass = glm::vec4(0.30f, 0.45f, 0.60f, 1.0f);

    // Event dressing.
    static constexpr glm::vec4 startArch = glm::vec4(0.12f, 0.62f, 0.74f, 1.0f);
    // Red is the strongest channel here and the weakest in startArch, so the two arches differ
    // clearly in hue.
    static constexpr glm::vec4 finishArch = glm::vec4(0.86f, 0.16f, 0.20f, 1.0f);
    static constexpr glm::vec4 marker = glm::vec4(0.90f, 0.12f, 0.12f, 1.0f);
    static constexpr glm::vec4 arrow = glm::vec4(1.00f, 0.82f, 0.10f, 1.0f);
    static constexpr glm::vec4 boardFrame = glm::vec4(0.42f, 0.44f, 0.48f, 1.0f);
    // Valid indices are 0 to 3.
    static constexpr std::array<glm::vec4, 4> tents = {
        glm::vec4(0.96f, 0.52f, 0.12f, 1.0f), glm::vec4(0.22f, 0.62f, 0.36f, 1.0f),
        glm::vec4(0.18f, 0.46f, 0.86f, 1.0f), glm::vec4(0.98f, 0.82f, 0.20f, 1.0f)};
};

}  // namespace velorun
