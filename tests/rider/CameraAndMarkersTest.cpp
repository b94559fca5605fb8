/*
 * Drives the follow camera, the marker arrow, the simplified rider, the frame-rate label and the
 * splash through a real engine, with no window or input involved. A test builds objects in the
 * engine's world, wires the public fields, then steps time by hand and reads the results back.
 * Components do their setup lookups during stepping, so fields such as a camera target or a
 * waypoint group are assigned before the first step. Expected values follow from the frame length,
 * so changing that length shifts the frame counts and tolerances below.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "art/ArrowMarkerModel.h"
#include "art/SplashModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/animation/VertexClip.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "rider/BikeArrow.h"
#include "rider/CamController.h"
#include "rider/FPS.h"
#include "rider/SimplifiedController.h"
#include "rider/SplashEffect.h"

namespace velorun {
namespace {

// Seconds per step, which makes 50 steps a second; loop bounds such as 50 * 20 below are therefore
// seconds of simulated time.
constexpr float kFrame = 0.02f;

void run(Engine& engine, int frames, float frame = kFrame) {
    for (int i = 0; i < frames; ++i) engine.step(frame);
}

// ---- follow camera --------------------------------------------------------------------------

TEST(CamController, FieldOfViewByScreenShape) {
    struct Case {
        int width, height;
        float fov;
    };
    // The cases bracket the switch by width over height: 1024x768 is 1.33 and gets the wide 72
    // degree view, while 1400x1000 is 1.4 and already gets 60. Portrait, at 0.56, falls on the 72
    // side.
    for (const Case c : {Case{1280, 720, 60.0f}, Case{1024, 768, 72.0f}, Case{1400, 1000, 60.0f},
                         Case{720, 1280, 72.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine engine;
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        GameObject& o = engine.world().createObject("Main Camera");
        Camera& camera = o.addComponent<Camera>();
        o.addComponent<CamController>();
        engine.step(kFrame);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fov);
    }
    // Again after a resolution change.
    Engine engine;
    GameObject& o = engine.world().createObject("Main Camera");
    Camera& camera = o.addComponent<Camera>();
    auto& follow = o.addComponent<CamController>();
    engine.step(kFrame);
    engine.screen().width = 800;
    engine.screen().height = 600;
    // Called directly with no step in between, so the new field of view must come from this call
    // alone; 800 by 600 is 1.33 again.
    follow.CalculateRatio();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 72.0f);
}

// A camera at the origin following a tilted anchor ten units ahead. The two rates are set after
// the component is added but before any step, so the first frame already uses them.
struct CameraRig {
    CameraRig(float diffX, float diffY) {
        World& w = engine.world();
        target = &w.createObject("Anchor").transform();
        target->setPosition({0.0f, 2.0f, 10.0f});
        target->setEulerAngles({12.0f, 40.0f, 25.0f});
        GameObject& o = w.createObject("Main Camera");
        o.addComponent<Camera>();
        follow = &o.addComponent<CamController>();
        follow->target = target;
        follow->diffX = diffX;
        follow->diffY = diffY;
        camera = &o.transform();
    }
    // Declared first so it exists before the constructor body creates objects in it. The raw
    // pointers below refer to objects in this engine's world and must not outlive the rig.
    Engine engine;
    Transform* target = nullptr;
    Transform* camera = nullptr;
    CamController* follow = nullptr;
};

// The share of the gap closed in a frame is rate times frame time. A rate of 0 leaves the camera
// at the origin for good, and 1 / 0.02 = 50 gives a share of exactly 1, so a single step lands on
// the target.
TEST(CamController, StillWithoutARateAndSnapsWithAFullOne) {
    CameraRig still(0.0f, 0.0f);
    run(still.engine, 30);
    EXPECT_EQ(still.camera->position(), glm::vec3(0.0f));

    CameraRig snap(1.0f / kFrame, 1.0f / kFrame);
    run(snap.engine, 1);
    EXPECT_NEAR(glm::length(snap.camera->position() - snap.target->position()), 0.0f, 1e-4f);
}

TEST(CamController, TrailsPositionPitchAndHeadingButNeverRoll) {
    // The rates differ on purpose. Position follows diffY: 5 * 0.02 = 0.1 of the 10 units in z
    // gives 1.0 after one frame, where diffX would give 0.8.
    CameraRig rig(4.0f, 5.0f);
    run(rig.engine, 1);
    // A tenth of the way per 0.02 s frame at 5 per second.
    EXPECT_NEAR(rig.camera->position().z, 1.0f, 1e-3f);
    run(rig.engine, 200);
    EXPECT_NEAR(glm::length(rig.camera->position() - rig.target->position()), 0.0f, 1e-3f);
    const glm::vec3 e = rig.camera->eulerAngles();
    EXPECT_NEAR(e.x, 12.0f, 0.05f);
    EXPECT_NEAR(e.y, 40.0f, 0.05f);
    // The anchor rolls by 25 degrees but the camera must stay level. A tiny negative roll reads as
    // almost 360, so the distance to the nearer end of the circle is compared.
    EXPECT_NEAR(std::min(e.z, 360.0f - e.z), 0.0f, 0.05f);
}

// ---- marker arrow ---------------------------------------------------------------------------

TEST(BikeArrow, BobsBetweenItsEndsWithoutReachingThemAndSpins) {
    Engine engine;
    GameObject& marker = ArrowMarkerModel::spawn(engine.world(), engine.resources());
    auto& arrow = marker.addComponent<BikeArrow>();
    EXPECT_EQ(arrow.dir, 1);
    engine.step(kFrame);
    ASSERT_NE(arrow.arrowTransform, nullptr);
    const float up = arrow.upPos->position().y;
    const float down = arrow.downPos->position().y;
    float highest = -1e9f, lowest = 1e9f;
    int reversals = 0;
    int dir = arrow.dir;
    // The local up axis is perpendicular to the spin axis, so it sweeps the full turning angle;
    // the local x axis would not move at all.
    const glm::vec3 axis0 = arrow.arrowTransform->up();
    for (int i = 0; i < 50 * 20; ++i) {
        engine.step(kFrame);
        const float y = arrow.arrowTransform->position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        if (arrow.dir != dir) {
            ++reversals;
            // dir still holds the direction before the flip, so this picks the end the arrow was
            // heading for. It turns round within half a unit of that end, yet the checks after the
            // loop require that it stays strictly short of it.
            const float end = dir == 1 ? up : down;
            EXPECT_LT(std::abs(y - end), 0.5f);
            dir = arrow.dir;
        }
    }
    EXPECT_GE(reversals, 4);
    EXPECT_LT(highest, up);
    EXPECT_GT(lowest, down);
    // 30 degrees a second about its own x: after 20 s it has turned 600 degrees.
    const float turned = glm::degrees(
        std::acos(std::clamp(glm::dot(axis0, arrow.arrowTransform->up()), -1.0f, 1.0f)));
    // acos reports 0 to 180 degrees only, so the 240 degrees left after one full turn appear as
    // 120. The clamp stops rounding from pushing the dot product past 1, where acos would return
    // NaN.
    EXPECT_NEAR(turned, 120.0f, 1.0f);  // 600 = 720 - 120
}

// Two steps are taken so that both the setup and a later update run with the lookup having failed.
TEST(BikeArrow, WithoutItsChildrenItStandsStill) {
    Engine engine;
    GameObject& marker = engine.world().createObject("Marker");
    auto& arrow = marker.addComponent<BikeArrow>();
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(arrow.arrowTransform, nullptr);
}

// ---- simplified rider -----------------------------------------------------------------------

struct LoopRig {
    // Lays the points on a circle of radius 30, with headings a quarter turn past their angle so
    // that they point along the circle. With 8 points, number 2 is at 90 degrees: position (30, 0,
    // 0), heading 180.
    explicit LoopRig(int points) {
        World& w = engine.world();
        group = &w.createObject("Loop");
        for (int i = 0; i < points; ++i) {
            const float a =
                glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(points));
            GameObject& p = w.createObject("P" + std::to_string(i), group);
            p.transform().setPosition({30.0f * std::sin(a), 0.0f, 30.0f * std::cos(a)});
            p.transform().setEulerAngles({0.0f, glm::degrees(a) + 90.0f, 0.0f});
        }
        GameObject& rider = w.createObject("Rider");
        rider.transform().setPosition({-5.0f, 0.0f, 0.0f});
        GameObject& model = w.createObject("Model", &rider);
        anim = &model.addComponent<VertexAnimation>();
        // The clips hold one frame with one vertex, since the tests look at the name of the
        // playing clip and not at its shape.
        for (const char* name : {"Normal", "Sprint"}) {
            auto clip = std::make_shared<VertexClip>();
            clip->name = name;
            clip->frames.push_back({glm::vec3(0.0f)});
            anim->addClip(clip);
        }
        controller = &rider.addComponent<SimplifiedController>();
        controller->waypointObject = &group->transform();
    }
    Engine engine;
    GameObject* group = nullptr;
    VertexAnimation* anim = nullptr;
    SimplifiedController* controller = nullptr;
};

TEST(SimplifiedController, LoopsItsGroupAboveSixWithTheClipForItsSpeed) {
    LoopRig rig(8);
    SimplifiedController& c = *rig.controller;
    run(rig.engine, 1);
    ASSERT_EQ(c.waypointArray.size(), 8u);
    EXPECT_EQ(c.current, 1);
    EXPECT_GE(c.speed, 6.0f);
    EXPECT_LE(c.speed, 8.0f);
    EXPECT_GE(c.maxSpeed, 11.0f);
    EXPECT_LE(c.maxSpeed, 15.0f);
    EXPECT_LE(std::abs(c.offset), 2.4f);
    int laps = 0;
    int last = c.current;
    bool sprinted = false;
    for (int i = 0; i < 50 * 60; ++i) {
        run(rig.engine, 1);
        EXPECT_GE(c.speed, 6.0f);
        EXPECT_LE(c.speed, c.maxSpeed);
        EXPECT_LE(std::abs(c.offset), 2.4f);
        EXPECT_EQ(rig.anim->clipName(), c.speed < 8.0f ? "Normal" : "Sprint");
        // Without this flag the clip check above could pass on a rider that stayed below 8 and
        // played Normal throughout.
        sprinted = sprinted || c.speed >= 8.0f;
        // The index drops only when it wraps from the last point to the first, so a drop marks one
        // trip round the loop.
        if (c.current < last) ++laps;
        last = c.current;
    }
    EXPECT_TRUE(sprinted);
    EXPECT_GE(laps, 3);  // 188 units a lap at 6 to 15 units/s for a minute
}

// With one point the next index wraps back to 0, so the rider keeps steering for the same place.
TEST(SimplifiedController, OnePointIsCircledForever) {
    LoopRig rig(1);
    SimplifiedController& c = *rig.controller;
    const glm::vec3 point = rig.group->transform().child(0).position();
    float furthest = 0.0f;
    for (int i = 0; i < 50 * 30; ++i) {
        run(rig.engine, 1);
        EXPECT_EQ(c.current, 0);
        // The first five seconds are left out because the rider starts about 30.4 units away, at
        // (-5, 0, 0) with the point at (0, 0, 30).
        if (i > 50 * 5)
            furthest = std::max(furthest, glm::length(c.transform().position() - point));
    }
    EXPECT_LT(furthest, 40.0f);  // stays around the point
}

// The last case matters most: 0.95 + 0.1 would overshoot, so the result stops on the target.
TEST(SimplifiedController, StepsTowardsItsTargetsAtAFixedRate) {
    EXPECT_FLOAT_EQ(SimplifiedController::stepTowards(1.0f, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(SimplifiedController::stepTowards(0.0f, 1.0f, 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(SimplifiedController::stepTowards(0.0f, -1.0f, 0.1f), -0.1f);
    EXPECT_FLOAT_EQ(SimplifiedController::stepTowards(0.95f, 1.0f, 0.1f), 1.0f);
}

// ---- frame-rate read-out --------------------------------------------------------------------

TEST(FPS, StartsFromZeroAndSettlesOnTheFrameTime) {
    Engine engine;
    GameObject& o = engine.world().createObject("FPS");
    auto& label = o.addComponent<UiText>();
    auto& fps = o.addComponent<FPS>();
    fps.dataLabel = &label;
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.0f);
    engine.step(0.02f);
    // The smoothed value moves a tenth of the remaining gap per frame: 0.002 first, then 0.002 +
    // 0.1 * 0.018 = 0.0038.
    EXPECT_NEAR(fps.deltaTime, 0.002f, 1e-6f);  // a tenth of the way
    engine.step(0.02f);
    EXPECT_NEAR(fps.deltaTime, 0.0038f, 1e-6f);
    run(engine, 200, 0.02f);
    EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-6f);
    EXPECT_EQ(label.text(), "20.0 ms (50 fps)");
}

// ---- splash ---------------------------------------------------------------------------------

TEST(SplashEffect, BurstsFallsBackAndClearsItselfAway) {
    EXPECT_FLOAT_EQ(SplashEffect::sizeAt(0.0f), SplashEffect::kFirstScale);
    EXPECT_FLOAT_EQ(SplashEffect::sizeAt(SplashEffect::kBurstSeconds), 1.0f);
    EXPECT_FLOAT_EQ(SplashEffect::sizeAt(SplashEffect::kLifeSeconds), 0.0f);
    Engine engine;
    GameObject& splash = SplashModel::spawn(engine.world(), engine.resources());
    splash.addComponent<SplashEffect>();
    // The splash destroys its own object, so the reference must not be used later; the handle can
    // still be resolved and gives null once the object is gone. It is alive after 0.2 s and gone
    // by 1.4 s.
    const Handle h = splash.handle();
    run(engine, 10);
    EXPECT_NE(engine.world().resolve(h), nullptr);
    run(engine, 60);
    EXPECT_EQ(engine.world().resolve(h), nullptr);
}

}  // namespace
}  // namespace velorun
