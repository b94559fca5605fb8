/*
 * Checks the layout arithmetic from screen to canvas to rectangle, and back from a screen point to
 * local coordinates. A Canvas turns the screen size and safe area into a scale factor; each UiRect
 * is then placed from its anchors, pivot, position and size within its parent, and layout() yields
 * bounds in screen pixels. Nothing is painted: the tests change the scene's screen or the
 * transforms and query the rectangles directly, without stepping the engine in between, so the
 * answers have to follow the current state. The reference size is 1280x720, where the scale is 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestScene.h"

namespace velorun {
namespace {

using uitest::UiScene;

// One canvas setting and screen size, with the scale expected from comparing the screen with
// 1280x720.
struct ScaleCase {
    const char* name;
    int width;
    int height;
    Canvas::ScaleMode scaleMode;
    Canvas::MatchMode matchMode;
    float match;
    float expected;
};

TEST(CanvasTest, ScaleFactorFollowsTheScreen) {
    using SM = Canvas::ScaleMode;
    using MM = Canvas::MatchMode;
    // At 1920x720 the width ratio is 1.5 and the height ratio 1. A match of 0.5 gives their
    // geometric mean, sqrt(1.5) or about 1.22, not the average 1.25; Expand takes the smaller
    // ratio and Shrink the larger. An empty screen counts as one pixel each way, giving 1/960
    // rather than zero, so later divisions by the scale stay finite.
    const ScaleCase cases[] = {
        {"reference", 1280, 720, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.5f, 1.0f},
        {"double", 2560, 1440, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.5f, 2.0f},
        {"wide, width", 1920, 720, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.0f, 1.5f},
        {"wide, height", 1920, 720, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 1.0f, 1.0f},
        {"wide, half", 1920, 720, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.5f,
         std::sqrt(1.5f)},
        {"wide, expand", 1920, 720, SM::ScaleWithScreenSize, MM::Expand, 0.5f, 1.0f},
        {"wide, shrink", 1920, 720, SM::ScaleWithScreenSize, MM::Shrink, 0.5f, 1.5f},
        {"constant", 2560, 1440, SM::ConstantPixelSize, MM::MatchWidthOrHeight, 0.5f, 1.0f},
        {"empty screen", 0, 0, SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.5f,
         std::sqrt(1.0f / 1280.0f * 1.0f / 720.0f)},
    };
    UiScene scene;
    for (const ScaleCase& c : cases) {
        // The canvas is shared by all cases, so each one sets all three properties, even those its
        // mode ignores.
        scene.canvas.setScaleMode(c.scaleMode);
        scene.canvas.setMatchMode(c.matchMode);
        scene.canvas.setMatchWidthOrHeight(c.match);
        // Passed straight to scaleFactor(); the engine's own screen is left alone.
        Screen screen{c.width, c.height};
        EXPECT_NEAR(scene.canvas.scaleFactor(screen), c.expected, 1e-4f) << c.name;
    }
}

struct RectCase {
    const char* name;
    UiPlacement placement;
    glm::vec2 min720;  // screen bounds at 1280x720
    glm::vec2 max720;
};

// Compares the rectangle's current screen bounds, lower left and upper right, to within a
// thousandth of a pixel. `name` tells which case failed.
void expectBounds(const UiRect& rect, glm::vec2 min, glm::vec2 max, const char* name) {
    glm::vec2 lo, hi;
    rect.layout().screenBounds(lo, hi);
    EXPECT_NEAR(lo.x, min.x, 1e-3f) << name;
    EXPECT_NEAR(lo.y, min.y, 1e-3f) << name;
    EXPECT_NEAR(hi.x, max.x, 1e-3f) << name;
    EXPECT_NEAR(hi.y, max.y, 1e-3f) << name;
}

TEST(UiRectTest, AnchorsPlaceTheRectangleAtBothScreenSizes) {
    // Anchored to the whole top edge, so sizeDelta.x is added to the parent's width: 1280 - 40 =
    // 1240, centred from 20 to 1260. The pivot on the top edge sits 10 below the screen's top, so
    // y runs from 710 down to 650.
    UiPlacement topStrip;
    topStrip.anchorMin = {0.0f, 1.0f};
    topStrip.anchorMax = {1.0f, 1.0f};
    topStrip.pivot = {0.5f, 1.0f};
    topStrip.anchoredPosition = {0.0f, -10.0f};
    topStrip.sizeDelta = {-40.0f, 60.0f};
    // The arguments of stretch() are margins for left, bottom, right and top: 10, 20, 30, 40 gives
    // a maximum of 1280 - 30 = 1250 and 720 - 40 = 680.
    const RectCase cases[] = {
        {"centred", UiPlacement::centered({0, 0}, {200, 100}), {540, 310}, {740, 410}},
        {"centred, offset", UiPlacement::centered({100, -50}, {200, 100}), {640, 260}, {840, 360}},
        {"upper left",
         UiPlacement::at(UiAlignment::UpperLeft, {20, -20}, {100, 50}),
         {20, 650},
         {120, 700}},
        {"lower right",
         UiPlacement::at(UiAlignment::LowerRight, {-10, 10}, {100, 50}),
         {1170, 10},
         {1270, 60}},
        {"stretch with margins", UiPlacement::stretch(10, 20, 30, 40), {10, 20}, {1250, 680}},
        {"top strip", topStrip, {20, 650}, {1260, 710}},
    };
    for (const RectCase& c : cases) {
        UiScene scene;
        UiRect& rect = scene.ui.node("R", scene.canvas.gameObject(), c.placement);
        expectBounds(rect, c.min720, c.max720, c.name);
        // Twice the pixels: the same layout, twice as large.
        scene.engine.screen() = Screen{2560, 1440};
        expectBounds(rect, c.min720 * 2.0f, c.max720 * 2.0f, c.name);
    }
}

// A phone with a notch on the left and a bar at the bottom: the canvas keeps to the rest,
// scaled so that the reference rectangle fits it.
TEST(CanvasTest, TheSafeAreaHoldsTheCanvas) {
    UiScene scene;
    scene.canvas.setMatchMode(Canvas::MatchMode::Expand);
    Screen& screen = scene.engine.screen();
    screen.width = 2340;
    screen.height = 1080;
    screen.safeArea = {132, 0, 96, 63};
    // The insets leave 2340 - 132 - 96 = 2112 by 1080 - 63 = 1017 pixels. The height ratio,
    // 1.4125, is below the width ratio of 1.65, so Expand picks it.
    const float scale = std::min(2112.0f / 1280.0f, 1017.0f / 720.0f);
    EXPECT_NEAR(scene.canvas.scaleFactor(screen), scale, 1e-4f);
    GameObject& root = scene.canvas.gameObject();
    UiRect& corner =
        scene.ui.node("Corner", root, UiPlacement::at(UiAlignment::UpperLeft, {0, 0}, {100, 50}));
    // Sizes are multiplied by the scale but the corner itself stays at the safe area's edge, in
    // pixels: the 100-unit width runs from 132 to 273.25.
    expectBounds(corner, {132, 1080 - 50 * scale}, {132 + 100 * scale, 1080}, "upper left");
    UiRect& low =
        scene.ui.node("Low", root, UiPlacement::at(UiAlignment::LowerRight, {0, 0}, {100, 50}));
    expectBounds(low, {2244 - 100 * scale, 63}, {2244, 63 + 50 * scale}, "lower right");
    UiRect& all = scene.ui.node("All", root, UiPlacement::fill());
    expectBounds(all, {132, 63}, {2244, 1080}, "fill");
    // Insets wider than the screen leave a pixel, not a negative size.
    screen.safeArea = {5000, 0, 5000, 0};
    glm::vec2 lo, hi;
    all.layout().screenBounds(lo, hi);
    EXPECT_GE(hi.x - lo.x, 0.0f);
    EXPECT_LE(hi.x, 2340.0f);
}

TEST(UiRectTest, ChildIsPlacedInsideItsParent) {
    UiScene scene;
    UiRect& parent = scene.ui.node("Parent", scene.canvas.gameObject(),
                                   UiPlacement::centered({0, 0}, {400, 200}));
    // Stretched across the parent's bottom edge and 10 above it. The parent spans (440, 260) to
    // (840, 460), so the bar spans y from 270 to 320 at the full width of 400.
    UiPlacement bottomBar;
    bottomBar.anchorMin = {0.0f, 0.0f};
    bottomBar.anchorMax = {1.0f, 0.0f};
    bottomBar.pivot = {0.5f, 0.0f};
    bottomBar.anchoredPosition = {0.0f, 10.0f};
    bottomBar.sizeDelta = {0.0f, 50.0f};
    UiRect& child = scene.ui.node("Child", parent.gameObject(), bottomBar);
    expectBounds(child, {440, 270}, {840, 320}, "bottom bar");
    EXPECT_EQ(child.size(), glm::vec2(400, 50));

    // A wider screen keeps the child inside its parent, which stays centred.
    scene.engine.screen() = Screen{1920, 720};
    // Both dimensions enter with equal weight: 1920/1280 = 1.5 and 720/720 = 1. The offsets from
    // the centre are those of the first check, such as 270 - 360 = -90, times this scale.
    const float s = std::sqrt(1.5f);
    const glm::vec2 centre(960, 360);
    expectBounds(child, centre + glm::vec2(-200, -90) * s, centre + glm::vec2(200, -40) * s,
                 "bottom bar, wide");
}

TEST(UiRectTest, ScreenPointToLocalPoint) {
    struct Case {
        const char* name;
        glm::vec2 pivot;
        glm::vec3 scale;
        float zDegrees;
        glm::vec2 screen;
        glm::vec2 local;
    };
    // Local points are measured from the pivot in unscaled units. 100 pixels right of the centre
    // at scale 2 is 50 units; 50 pixels right of a mirrored one is -50. After a quarter turn
    // counter-clockwise, 10 pixels right on screen is 10 units down in the rectangle's own axes.
    const Case cases[] = {
        {"centre pivot, centre", {0.5f, 0.5f}, {1, 1, 1}, 0, {640, 360}, {0, 0}},
        {"centre pivot, corner", {0.5f, 0.5f}, {1, 1, 1}, 0, {540, 310}, {-100, -50}},
        {"corner pivot, corner", {0.0f, 0.0f}, {1, 1, 1}, 0, {540, 310}, {0, 0}},
        {"corner pivot, far corner", {0.0f, 0.0f}, {1, 1, 1}, 0, {740, 410}, {200, 100}},
        {"scaled twice", {0.5f, 0.5f}, {2, 2, 1}, 0, {740, 360}, {50, 0}},
        {"mirrored", {0.5f, 0.5f}, {-1, 1, 1}, 0, {690, 360}, {-50, 0}},
        {"turned a quarter", {0.5f, 0.5f}, {1, 1, 1}, 90, {650, 360}, {0, -10}},
    };
    for (const Case& c : cases) {
        UiScene scene;
        UiRect& rect = scene.ui.node("R", scene.canvas.gameObject(),
                                     UiPlacement::centered({0, 0}, {200, 100}));
        rect.setPivot(c.pivot);
        // Keep the rectangle where it was: the pivot sits at the anchored position.
        rect.setAnchoredPosition((c.pivot - glm::vec2(0.5f)) * glm::vec2(200, 100));
        rect.transform().setLocalScale(c.scale);
        rect.transform().setLocalEulerAngles({0, 0, c.zDegrees});
        glm::vec2 local;
        ASSERT_TRUE(rect.screenPointToLocalPoint(c.screen, local)) << c.name;
        EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.name;
    }
}

TEST(UiRectTest, ContainsAndDegenerateScale) {
    UiScene scene;
    UiRect& rect =
        scene.ui.node("R", scene.canvas.gameObject(), UiPlacement::centered({0, 0}, {200, 100}));
    EXPECT_TRUE(rect.contains({640, 360}));
    // The lower left corner itself counts as inside; one pixel past the left edge at 540 or the
    // top edge at 410 does not.
    EXPECT_TRUE(rect.contains({540, 310}));
    EXPECT_FALSE(rect.contains({539, 360}));
    EXPECT_FALSE(rect.contains({640, 411}));

    // With zero scale the whole rectangle collapses to a point and the transform has no inverse.
    // The conversion must report failure instead of dividing by zero, and no point may count as
    // inside, not even the centre.
    rect.transform().setLocalScale({0, 0, 1});
    glm::vec2 local;
    EXPECT_FALSE(rect.screenPointToLocalPoint({640, 360}, local));
    EXPECT_FALSE(rect.contains({640, 360}));
}

}  // namespace
}  // namespace velorun
