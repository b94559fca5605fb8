/*
 * Tests the drawn icons on their own and where the race scene uses them. The first tests read
 * pixels straight from IconTexture: the outline, soft edges, agreement between two ways of
 * sampling, and badges that can be told apart. The later ones load the scene for level 2 and
 * measure the widgets' bounds on the screen, so that award marks keep a gap and a button's label
 * stays clear of its icon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/IconTexture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

// Transparent corners and an opaque middle: a shape, not a filled square.
bool isShape(const Texture& t) {
    // The width gives the last index for both axes, so the texture is taken to be square.
    const int n = t.width() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {n, 0}, {0, n}, {n, n}}) {
        if (t.pixel(x, y).a != 0) return false;
    }
    return t.pixel(t.width() / 2, t.height() / 2).a == 255;
}

// Alpha strictly between clear and opaque somewhere: the edges are antialiased.
bool hasSoftEdges(const Texture& t) {
    for (const auto& p : t.pixels()) {
        // The limits leave out values close to either end, so a pixel of alpha 10 or 250 does not
        // pass for a soft edge.
        if (p.a > 20 && p.a < 235) return true;
    }
    return false;
}

TEST(Icons, EveryIconIsAnAntialiasedShape) {
    using I = IconTexture::Icon;
    for (I icon : {I::Star, I::Cup, I::Coin, I::Padlock, I::Play, I::Note, I::NoteOff}) {
        auto t = IconTexture::make(icon);
        EXPECT_TRUE(isShape(*t)) << IconTexture::name(icon);
        EXPECT_TRUE(hasSoftEdges(*t)) << IconTexture::name(icon);
    }
    // The ring is kept out of the loop above because its middle is clear, which isShape would
    // reject.
    auto ring = IconTexture::make(I::Ring);
    EXPECT_EQ(ring->pixel(IconTexture::kSize / 2, IconTexture::kSize / 2).a, 0) << "an open ring";
    // 15/16 of the way along y on the middle column is 7/8 of the distance from the centre to the
    // edge, a place where the band has to be solid. With a size of 64 that would be pixel (32,
    // 60).
    EXPECT_EQ(ring->pixel(IconTexture::kSize / 2, IconTexture::kSize * 15 / 16).a, 255);
    for (int type = 0; type < IconTexture::kStageTypes; ++type) {
        auto t = IconTexture::stageType(type);
        EXPECT_TRUE(isShape(*t)) << type;
        EXPECT_TRUE(hasSoftEdges(*t)) << type;
    }
}

TEST(Icons, SamplingNearTheShapesGivesTheSameImageAsEveryPixel) {
    using I = IconTexture::Icon;
    using S = IconTexture::Sampling;
    for (I icon : {I::Star, I::Cup, I::Coin, I::Padlock, I::Play, I::Note, I::NoteOff, I::Ring}) {
        // Whole pixel arrays must be equal, with no tolerance. Skipping pixels far from the shapes
        // may save work but may not change one value, not even in the soft edges.
        EXPECT_EQ(IconTexture::make(icon, S::NearShapes)->pixels(),
                  IconTexture::make(icon, S::EveryPixel)->pixels())
            << IconTexture::name(icon);
    }
    for (int type = 0; type < IconTexture::kStageTypes; ++type) {
        EXPECT_EQ(IconTexture::stageType(type, S::NearShapes)->pixels(),
                  IconTexture::stageType(type, S::EveryPixel)->pixels())
            << type;
    }
}

TEST(Icons, StageTypeBadgesDifferFromEachOther) {
    std::vector<std::vector<glm::u8vec4>> seen;
    for (int type = 0; type < IconTexture::kStageTypes; ++type) {
        const auto pixels = IconTexture::stageType(type)->pixels();
        // Comparing each badge only with those already seen still covers every pair once: the
        // third badge meets the first and the second.
        for (const auto& other : seen) EXPECT_NE(pixels, other) << type;
        seen.push_back(pixels);
    }
}

TEST(Icons, TheRaceAwardMarksAreIconsThatDoNotTouch) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    // The level is chosen before the load, since the scene is built for it.
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
    engine.step(1.0f / 60.0f);
    GameObject* camera = engine.world().find(GameController::kObjectName);
    ASSERT_NE(camera, nullptr);
    GameController& race = *camera->getComponent<GameController>();
    for (GameObject* marks : {race.hud.prevStars, race.hud.endStars}) {
        ASSERT_NE(marks, nullptr);
        // Far to the left of any screen, so the first mark passes the gap check whatever its
        // position.
        float lastRight = -1e9f;
        for (std::size_t k = 0; k < 4; ++k) {
            // The children are taken in order and have to run from left to right, because each is
            // compared only with the one before it.
            GameObject& mark = marks->transform().child(k).gameObject();
            auto* image = mark.getComponent<UiImage>();
            ASSERT_NE(image, nullptr) << mark.name();
            ASSERT_TRUE(image->sprite().valid()) << mark.name() << " is drawn as a picture";
            glm::vec2 lo, hi;
            mark.getComponent<UiRect>()->layout().screenBounds(lo, hi);
            // If one mark ends at x = 100, the next has to begin beyond 108. Edges that merely
            // touch fail.
            EXPECT_GT(lo.x, lastRight + 8.0f) << mark.name() << " keeps clear of its neighbour";
            lastRight = hi.x;
        }
    }
}

// On a hidden panel too: the play icon takes the label's colour and the label makes room.
TEST(Icons, VideoButtonsCarryAPlayIconInTheirLabelsColour) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
    for (const char* name : {"ReloadVideo", "NextLevelVideo"}) {
        // The ordinary lookup would miss these buttons, because the panels that hold them are
        // still hidden.
        GameObject* button = engine.world().findIncludingInactive(name);
        ASSERT_NE(button, nullptr) << name;
        Transform* icon = button->transform().find("Icon");
        Transform* label = button->transform().find("Text");
        ASSERT_NE(icon, nullptr) << name;
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(icon->gameObject().getComponent<UiImage>()->color(),
                  label->gameObject().getComponent<UiText>()->color())
            << name;
        glm::vec2 iconLo, iconHi, labelLo, labelHi;
        // The bounds are asked for without running a frame or showing the panel, so the layout has
        // to come out right for hidden widgets too.
        icon->gameObject().getComponent<UiRect>()->layout().screenBounds(iconLo, iconHi);
        label->gameObject().getComponent<UiRect>()->layout().screenBounds(labelLo, labelHi);
        // The label may start exactly where the icon ends, but not before it.
        EXPECT_GE(labelLo.x, iconHi.x) << name;
    }
}

}  // namespace
}  // namespace velorun
