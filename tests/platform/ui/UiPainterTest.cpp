/*
 * Checks what UiPainter puts in the draw list for whole widget trees: drawing order, batching,
 * safe-area handling, control tints and triangle winding. Each test arranges widgets in a UiScene,
 * builds the list, and reads it back through the index buffer. The helpers rely on every widget
 * here drawing plain quads of six indices, so quad n starts at index 6n and its position in the
 * list is its depth, later quads covering earlier ones. Several tests build into the same list
 * again after changing the widgets, which has to give only the new state.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiToggle.h"

namespace velorun {
namespace {

using uitest::UiScene;

// The colour of each quad drawn, in drawing order.
std::vector<glm::u8vec4> quadColours(const UiDrawList& list) {
    // One colour stands for a quad: the vertex behind the first of its six indices is read, the
    // other corners are not compared.
    std::vector<glm::u8vec4> out;
    for (std::size_t i = 0; i < list.indices().size(); i += 6) {
        out.push_back(list.vertices()[list.indices()[i]].color);
    }
    return out;
}

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

TEST(UiPainterTest, DrawsCanvasesInSortOrderAndChildrenOverParents) {
    UiScene scene;
    Canvas& top = scene.ui.canvas("Top", 10);
    // Created before the red and green panels but expected last, because its canvas has the higher
    // sort order. Creation order across canvases must not decide what lies on top.
    scene.ui.panel("Popup", top.gameObject(), UiPlacement::fill(), kBlue);
    UiImage& back = scene.ui.panel("Back", scene.canvas.gameObject(), UiPlacement::fill(), kRed);
    scene.ui.panel("Front", back.gameObject(), UiPlacement::fill(), kGreen);
    UiImage& hidden =
        scene.ui.panel("Hidden", scene.canvas.gameObject(), UiPlacement::fill(), kGrey);
    // An inactive object must add no quad at all; a grey entry in the colours below would give it
    // away.
    hidden.gameObject().setActive(false);

    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    EXPECT_EQ(quadColours(list),
              (std::vector<glm::u8vec4>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}));
    // Plain colours share one batch.
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, nullptr);

    // Rebuilding replaces the previous frame.
    back.gameObject().setActive(false);
    painter.build(scene.world, scene.engine.screen(), list);
    EXPECT_EQ(quadColours(list), (std::vector<glm::u8vec4>{{0, 0, 255, 255}}));
}

// The bounds of the quad at `index`, in screen pixels.
std::pair<glm::vec2, glm::vec2> quadBounds(const UiDrawList& list, std::size_t index) {
    // Inverted start values, replaced by the first corner. The caller must know that quad `index`
    // exists, since the lookup is not range-checked.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t k = 0; k < 6; ++k) {
        const glm::vec2 p = list.vertices()[list.indices()[index * 6 + k]].position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

// A notch: the backdrop filling the canvas still covers the whole screen, while what lies on
// it keeps to the safe area.
TEST(UiPainterTest, ABackdropFillingTheCanvasReachesUnderTheInsets) {
    UiScene scene;
    Screen& screen = scene.engine.screen();
    screen.width = 2340;
    screen.height = 1080;
    // Insets in the order left, top, right, bottom. They leave x from 120 to 2340 - 96 = 2244 and
    // a height of 1080 - 60 = 1020.
    screen.safeArea = {120, 0, 96, 60};
    UiImage& scrim = scene.ui.panel("Scrim", scene.canvas.gameObject(), UiPlacement::fill(), kRed);
    // The card fills the scrim, not the canvas, so it shows that only the drawn backdrop grows to
    // the screen edges: the rectangle its children are laid out in stays within the safe area.
    scene.ui.panel("Card", scrim.gameObject(), UiPlacement::fill(), kGreen);
    scene.ui.panel("Corner", scene.canvas.gameObject(),
                   UiPlacement::at(UiAlignment::LowerLeft, {0, 0}, {10, 10}), kBlue);

    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, screen, list);
    // Stops the test here if a quad is missing, because quadBounds below would otherwise read past
    // the indices.
    ASSERT_EQ(quadColours(list).size(), 3u);
    const auto [scrimLo, scrimHi] = quadBounds(list, 0);
    const auto [cardLo, cardHi] = quadBounds(list, 1);
    const auto [cornerLo, cornerHi] = quadBounds(list, 2);
    constexpr float kNear = 0.01f;
    EXPECT_NEAR(scrimLo.x, 0.0f, kNear);
    EXPECT_NEAR(scrimHi.x, 2340.0f, kNear);
    EXPECT_NEAR(cardLo.x, 120.0f, kNear);
    EXPECT_NEAR(cardHi.x, 2244.0f, kNear);
    EXPECT_NEAR(cornerLo.x, 120.0f, kNear);
    EXPECT_NEAR(scrimHi.y - scrimLo.y, 1080.0f, kNear);
    EXPECT_NEAR(cardHi.y - cardLo.y, 1020.0f, kNear);
}

TEST(UiPainterTest, ControlLooksAreTinted) {
    UiScene scene;
    UiButton& pay = scene.ui.button("Pay-1", scene.canvas.gameObject(),
                                    UiPlacement::centered({0, 0}, {200, 100}), "", kGrey);
    pay.setInteractable(false);
    UiToggle& toggle = scene.ui.toggle("Sound", scene.canvas.gameObject(),
                                       UiPlacement::centered({0, 200}, {200, 60}), "", false);
    toggle.setTints(UiSelectable::kNormalTint, UiSelectable::kPressedTint,
                    UiSelectable::kDisabledTint);

    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    const auto colours = quadColours(list);
    // Disabled button: grey times the disabled tint; the toggle's box without its checkmark.
    ASSERT_EQ(colours.size(), 2u);
    // Grey is 0.5, or 127.5 in bytes, so 99 means the disabled tint scales colour by about 0.78;
    // alpha drops from 255 to 128, about half.
    EXPECT_EQ(colours[0], glm::u8vec4(99, 99, 99, 128));
    EXPECT_EQ(colours[1], UiGeometry::toBytes(UiBuilder::kButtonColor));

    // The next build must pick up both changes: the button returns to its untinted grey, where
    // 127.5 rounds up to 128, and the toggle gains a checkmark as the third quad.
    pay.setInteractable(true);
    toggle.setIsOn(true);
    painter.build(scene.world, scene.engine.screen(), list);
    EXPECT_EQ(quadColours(list).size(), 3u);
    EXPECT_EQ(quadColours(list)[0], glm::u8vec4(128, 128, 128, 255));
}

TEST(UiPainterTest, TurnedWidgetsStayCounterClockwise) {
    UiScene scene;
    UiImage& icon = scene.ui.panel("Icon", scene.canvas.gameObject(),
                                   UiPlacement::centered({0, 0}, {100, 100}), kRed);
    icon.transform().setLocalEulerAngles({0, 0, 45});
    // Mirroring one axis reverses the order of the corners, so the painter has to restore the
    // winding; the rotation alone would not.
    icon.transform().setLocalScale({-1, 1, 1});
    UiPainter painter;
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    ASSERT_EQ(list.indices().size(), 6u);
    for (std::size_t i = 0; i < 6; i += 3) {
        const glm::vec2 a = list.vertices()[list.indices()[i]].position;
        const glm::vec2 b = list.vertices()[list.indices()[i + 1]].position;
        const glm::vec2 c = list.vertices()[list.indices()[i + 2]].position;
        // Strictly positive, so a triangle collapsed to a line fails as well.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
    }
    // A diamond around the centre: the top corner is straight above it.
    float top = 0;
    for (const auto& v : list.vertices()) top = std::max(top, v.position.y);
    // The centre is at y = 360 and half the diagonal of a 100-pixel square is 50 * sqrt(2), so the
    // top corner lies at about 430.71.
    EXPECT_NEAR(top, 360 + 50 * std::sqrt(2.0f), 1e-3f);
}

}  // namespace
}  // namespace velorun
