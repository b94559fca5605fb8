/*
 * Checks how much of a filled or sprite image reaches the draw list, and where. Each test puts an
 * image on a scene's canvas, lets UiPainter build a UiDrawList for the scene's screen, and
 * inspects the resulting geometry. coverage() reduces the triangles to a total area and a bounding
 * box, which together pin down a fill without fixing how it is cut into triangles. Pixel figures
 * rest on a 1280x720 screen with y pointing up, where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestScene.h"

namespace velorun {
namespace {

using uitest::UiScene;

// Area covered by the list's triangles, and their bounds.
struct Coverage {
    // Summed triangle by triangle, so overlapping triangles count twice and show up as too much
    // area.
    float area = 0.0f;
    // The bounds start inverted so that the first vertex sets both; an empty list leaves them
    // inverted with zero area.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Coverage coverage(const UiDrawList& list) {
    Coverage c;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position;
        const glm::vec2 b = v[idx[i + 1]].position;
        const glm::vec2 d = v[idx[i + 2]].position;
        // Twice the signed area, positive for counter-clockwise corners with y up. Zero is
        // accepted too, so a fill may contain a degenerate triangle.
        const float cross = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        EXPECT_GE(cross, 0.0f) << "triangle " << i / 3 << " is clockwise";
        c.area += 0.5f * std::abs(cross);
        for (glm::vec2 p : {a, b, d}) {
            c.min = glm::min(c.min, p);
            c.max = glm::max(c.max, p);
        }
    }
    return c;
}

// One fill setting and the part it should show. Both measures are needed: the radial eighth and
// the radial quarter from the bottom have the same bounds and differ only in area.
struct FillCase {
    const char* name;
    UiImage::FillMethod method;
    UiImage::FillOrigin origin;
    bool clockwise;
    float amount;
    float areaFraction;
    glm::vec2 min;  // bounds, fractions of the rectangle
    glm::vec2 max;
};

TEST(UiImageTest, FillAmountShowsThatPart) {
    using M = UiImage::FillMethod;
    using O = UiImage::FillOrigin;
    // The radial eighth is the triangle between the centre, the bottom middle and the lower left
    // corner: 0.5 * 100 * 50 = 2500 pixels, an eighth of 20000. On screen that corner lies about
    // 63 degrees from straight down, not 45.
    const FillCase cases[] = {
        {"radial quarter from bottom",
         M::Radial360,
         O::Bottom,
         true,
         0.25f,
         0.25f,
         {0, 0},
         {0.5f, 0.5f}},
        {"radial quarter counter-clockwise",
         M::Radial360,
         O::Bottom,
         false,
         0.25f,
         0.25f,
         {0.5f, 0},
         {1, 0.5f}},
        {"radial half from top", M::Radial360, O::Top, true, 0.5f, 0.5f, {0.5f, 0}, {1, 1}},
        {"radial three quarters from left",
         M::Radial360,
         O::Left,
         true,
         0.75f,
         0.75f,
         {0, 0},
         {1, 1}},
        {"radial eighth", M::Radial360, O::Bottom, true, 0.125f, 0.125f, {0, 0}, {0.5f, 0.5f}},
        {"horizontal from left", M::Horizontal, O::Left, true, 0.3f, 0.3f, {0, 0}, {0.3f, 1}},
        {"horizontal from right", M::Horizontal, O::Right, true, 0.3f, 0.3f, {0.7f, 0}, {1, 1}},
        {"vertical from bottom", M::Vertical, O::Bottom, true, 0.6f, 0.6f, {0, 0}, {1, 0.6f}},
        {"vertical from top", M::Vertical, O::Top, true, 0.6f, 0.6f, {0, 0.4f}, {1, 1}},
        {"full", M::Radial360, O::Bottom, true, 1.0f, 1.0f, {0, 0}, {1, 1}},
    };
    // A non-square rectangle: fills are fractions of the rectangle, not of angles on screen.
    const glm::vec2 rectMin(540, 310);
    const glm::vec2 rectSize(200, 100);
    for (const FillCase& c : cases) {
        // A new scene per case, so that no fill setting or image carries over from the one before.
        UiScene scene;
        UiImage& image = scene.ui.panel("Energy", scene.canvas.gameObject(),
                                        UiPlacement::centered({0, 0}, rectSize), {1, 1, 1, 1});
        image.setType(UiImage::Type::Filled);
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillClockwise(c.clockwise);
        image.setFillAmount(c.amount);
        UiPainter painter;
        UiDrawList list;
        painter.build(scene.world, scene.engine.screen(), list);
        const Coverage cov = coverage(list);
        EXPECT_NEAR(cov.area, c.areaFraction * rectSize.x * rectSize.y, 0.5f) << c.name;
        // Fractions become pixels here: "vertical from top" has min.y 0.4, so its lower edge is
        // 310 + 0.4 * 100 = 350.
        const glm::vec2 lo = rectMin + c.min * rectSize;
        const glm::vec2 hi = rectMin + c.max * rectSize;
        EXPECT_NEAR(cov.min.x, lo.x, 1e-3f) << c.name;
        EXPECT_NEAR(cov.min.y, lo.y, 1e-3f) << c.name;
        EXPECT_NEAR(cov.max.x, hi.x, 1e-3f) << c.name;
        EXPECT_NEAR(cov.max.y, hi.y, 1e-3f) << c.name;
    }
}

TEST(UiImageTest, FillAmountIsClampedAndEmptyDrawsNothing) {
    UiScene scene;
    UiImage& image = scene.ui.panel("Bar", scene.canvas.gameObject(), UiPlacement::fill());
    image.setType(UiImage::Type::Filled);
    image.setFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    // NaN compares false with everything, so a plain range check could let it through; the setter
    // has to turn it into 0. That zero is also the amount the build below draws.
    image.setFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0.0f);
    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    EXPECT_TRUE(list.indices().empty());
}

TEST(UiImageTest, SpriteUvsAndPreservedAspect) {
    UiScene scene;
    auto texture = std::make_shared<Texture>(64, 32);
    UiSprite sprite{texture, {0.5f, 0.0f, 0.5f, 1.0f}};  // right half: 32x32 texels, square
    UiImage& image = scene.ui.image("Icon", scene.canvas.gameObject(),
                                    UiPlacement::centered({0, 0}, {200, 100}), sprite);
    // The square sprite is limited by the height of the 200x100 rectangle, so it shrinks to
    // 100x100 and leaves 50 pixels free on either side.
    image.setPreserveAspect(true);
    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, texture.get());
    const Coverage cov = coverage(list);
    EXPECT_EQ(cov.min, glm::vec2(590, 310));  // 100x100, centred
    EXPECT_EQ(cov.max, glm::vec2(690, 410));
    // Vertices 0 and 2 are opposite corners of the quad, so these two checks fix the whole texture
    // region: x from 0.5 to 1, y from 0 to 1.
    EXPECT_EQ(list.vertices()[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(list.vertices()[2].uv, glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace velorun
