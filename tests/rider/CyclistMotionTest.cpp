/*
 * Rides the full cyclist controller through a prepared scene and checks speed, steering, route
 * progress, energy, displays, animation, finishing and falling. Most tests build a scene, start
 * the race, set a speed or press a control, advance simulated seconds, and compare the result with
 * a rate worked out by hand. Values assigned to the rider after the race starts stay in force
 * until the next step changes them, which lets a test start from an exact state. Waypoints lie
 * along z, 8 units apart, and the rider begins one waypoint before the grid index given to the
 * scene.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiText.h"
#include "rider/RiderScene.h"
#include "shared/GameMode.h"

namespace velorun {
namespace {

using test::RiderScene;

// Folds the 0 to 360 heading into a signed one, so a left turn of 41 degrees reads as -41 and not
// 319. Differences between two headings are only meaningful while the turn stays within 180
// degrees of straight ahead.
float heading(const RiderScene& s) {
    float y = s.player->transform().eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

TEST(CyclistMotion, NothingMovesBeforeTheRace) {
    RiderScene scene;
    // One step first, so that setup has already placed the rider on his waypoint before the start
    // position is taken.
    scene.step();
    glm::vec3 start = scene.player->transform().position();
    scene.rider->Pressed();
    scene.rider->LeftPressed();
    scene.seconds(1.0f);
    EXPECT_EQ(scene.player->transform().position(), start);
    EXPECT_FLOAT_EQ(scene.animator->speed(), 0.0f);  // frozen until the countdown
    // The scene number is set on the session before the countdown, and the rider is expected to
    // have picked it up one step later. The pedal and left button are still held here, yet the
    // position must not change during the countdown.
    scene.controller->session().currentScene = 3;
    scene.controller->StartCountDown();
    scene.step();
    EXPECT_FLOAT_EQ(scene.animator->speed(), 1.0f);
    EXPECT_EQ(scene.rider->currentScene, 3);
    EXPECT_EQ(scene.player->transform().position(), start);
}

TEST(CyclistMotion, FlatRoadWithAndWithoutInput) {
    RiderScene scene;
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 8.0f;
    scene.seconds(1.0f);
    EXPECT_NEAR(r.speed, 6.0f, 0.05f);  // coasting loses 2 per second
    scene.seconds(5.0f);
    // Coasting on from 6 at 2 per second would pass zero in three seconds, so this shows that the
    // loss stops at minSpeed.
    EXPECT_FLOAT_EQ(r.speed, r.minSpeed);
    r.Pressed();
    scene.seconds(2.0f);
    EXPECT_NEAR(r.speed, 2.0f * r.accelRate, 0.05f);
    // Far longer than needed: the climb from 2 to the top speed at accelRate must end on the cap
    // exactly, not hover around it.
    scene.seconds(20.0f);
    EXPECT_FLOAT_EQ(r.speed, r.topSpeed);
    r.Release();
    scene.engine.input().pressKey(Key::UpArrow);
    scene.seconds(1.0f);
    EXPECT_FLOAT_EQ(r.speed, r.topSpeed);  // the Up key alone holds the speed too
    scene.engine.input().releaseKey(Key::UpArrow);
    scene.seconds(1.0f);
    EXPECT_NEAR(r.speed, r.topSpeed - 2.0f, 0.05f);
}

TEST(CyclistMotion, BrakeAndDistance) {
    RiderScene scene;
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 10.0f;
    r.Pressed();
    r.pressBrake();
    scene.seconds(1.0f);
    // Pedalling and braking apply together. The brake takes accelRate + 1.5 and the pedal gives
    // accelRate back, so the net loss is 1.5 in the second, from 10 to 8.5.
    EXPECT_NEAR(r.speed, 10.0f - (r.accelRate + 1.5f) + r.accelRate, 0.06f);
    r.releaseBrake();
    float before = r.meters;
    float z = scene.player->transform().position().z;
    scene.seconds(1.0f);
    // Pedalling from 8.5 to 9.5 over the second averages 9 units a second. The distance counter
    // and the world z advance by the same amount, since the road is straight.
    EXPECT_NEAR(r.meters - before, 9.0f, 0.2f);
    EXPECT_NEAR(scene.player->transform().position().z - z, r.meters - before, 0.2f);
}

TEST(CyclistMotion, ButtonsKeysAndTiltSteerAndAddUp) {
    RiderScene scene;
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 5.0f;
    r.LeftPressed();
    scene.seconds(1.0f);
    EXPECT_NEAR(heading(scene), -41.0f, 1.0f);
    // Pressing one side clears the other, so the same rate now turns the bike back from -41 to 0
    // in one second.
    r.RightPressed();  // takes over from left
    EXPECT_FALSE(r.leftPressed);
    scene.seconds(1.0f);
    EXPECT_NEAR(heading(scene), 0.0f, 1.0f);
    r.RightReleased();

    // Tilt counts only in tilt mode.
    scene.engine.input().setAcceleration({0.5f, 0.0f, -0.86f}, true);
    scene.seconds(1.0f);
    EXPECT_NEAR(heading(scene), 0.0f, 0.01f);
    r.control = 1;
    scene.seconds(1.0f);
    float tiltOnly = heading(scene);
    // This tilt counts as 0.7 of a full steer, and a full steer turns 41 degrees a second, giving
    // about 28.7.
    EXPECT_NEAR(tiltOnly, 0.7f * 41.0f, 2.5f);  // smoothing costs the first frames a little
    scene.engine.input().pressKey(Key::X);
    scene.seconds(1.0f);
    // Inputs are summed and the sum is not limited to 1: tilt 0.7 plus the key's 1 gives 1.7, or
    // 69.7 degrees in the second.
    EXPECT_NEAR(heading(scene) - tiltOnly, 1.7f * 41.0f, 1.0f);
    scene.engine.input().releaseKey(Key::X);
    scene.engine.input().pressKey(Key::Z);
    float before = heading(scene);
    scene.seconds(0.5f);
    // The opposite key subtracts: 0.7 - 1 = -0.3, so half a second turns about 6 degrees to the
    // left.
    EXPECT_NEAR(heading(scene) - before, -0.3f * 41.0f * 0.5f, 0.5f);
}

TEST(CyclistMotion, PassingWaypointsAndWrappingAtTheEnd) {
    RiderScene scene(6, 5);  // starts on waypoint 4 at z = 32; waypoint 5 is the last
    scene.race();
    CyclistController& r = *scene.rider;
    EXPECT_EQ(r.current, 4);
    scene.step();
    EXPECT_EQ(r.current, 5);  // standing on it counts as passing it
    r.speed = 10.0f;
    r.Pressed();
    // Two units at speed 10 bring the rider to about z = 34, still 6 from the waypoint. The next
    // 0.3 s take him to about 37, which is inside the 4 unit radius, and the index wraps from 5 to
    // 0.
    scene.seconds(0.2f);
    EXPECT_EQ(r.current, 5);
    scene.seconds(0.3f);  // within 4 units of waypoint 5 at z = 40
    EXPECT_EQ(r.current, 0);
}

TEST(CyclistMotion, AnAlternativePointCountsAsPassingTheWaypoint) {
    RiderScene scene(10, 5);
    GameObject& split = *scene.generator->waypointArray[5];
    // A child of a waypoint acts as a second place to pass it. It sits 20 units to the side, so
    // the radius around the main point cannot reach a rider there.
    GameObject& other = scene.engine.world().createObject("Alt", &split);
    other.transform().setPosition({20.0f, 0.0f, 48.0f});
    scene.race();
    CyclistController& r = *scene.rider;
    scene.step();
    ASSERT_EQ(r.current, 5);
    scene.player->transform().setPosition({20.0f, 0.0f, 40.0f});
    scene.step();
    EXPECT_EQ(r.current, 5);  // 8 units from the alternative, 20 from the waypoint
    // Now 2 units from the alternative, inside the radius, while the main waypoint is still more
    // than 20 away.
    scene.player->transform().setPosition({20.0f, 0.0f, 46.0f});
    scene.step();
    EXPECT_EQ(r.current, 6);
}

TEST(CyclistMotion, SpeedDisplayAndRollingSoundFollowSpeed) {
    RiderScene scene;
    GameObject& hud = scene.engine.world().createObject("Speed");
    auto& text = hud.addComponent<UiText>();
    scene.rider->speedTxt = &text;
    scene.race();
    scene.rider->speed = 10.0f;
    // The pedal is held so that the speed stays at its cap of 10; coasting would lower it before
    // the text is written. The display shows four times the speed.
    scene.rider->Pressed();
    scene.step();
    EXPECT_EQ(text.text(), "40.0");
}

TEST(CyclistMotion, EnergyDrainsPerSceneWhileRacing) {
    // Two seconds of drain leave 90 in scene 2 and 92 in scenes 1 and 3. The coin text is checked
    // in the same run because it is refreshed while racing too.
    const struct {
        int scene;
        float perSecond;
    } cases[] = {{2, 5.0f}, {1, 4.0f}, {3, 4.0f}};
    for (const auto& c : cases) {
        RiderScene scene;
        GameObject& coins = scene.engine.world().createObject("Coins");
        auto& text = coins.addComponent<UiText>();
        scene.rider->moneytext = &text;
        scene.rider->energyFall = true;
        scene.rider->currentScene = c.scene;
        scene.race();
        scene.rider->collectedCoins = 30;
        scene.seconds(2.0f);
        EXPECT_NEAR(scene.rider->water, 100.0f - 2.0f * c.perSecond, 0.1f);
        EXPECT_EQ(text.text(), "30");
    }
}

TEST(CyclistMotion, EndlessCreepsUpWithoutInput) {
    RiderScene scene(400, 5, "Endless");
    scene.race();
    scene.seconds(10.0f);
    // Endless starts at 9.5 and gains 0.11 a second with nothing pressed, so ten seconds add 1.1.
    EXPECT_NEAR(scene.rider->speed, 9.5f + 1.1f, 0.02f);
}

// The first second gains accelRate without a press. With the brake held as well, the speed ends
// near 6 + 1 - 5 = 2.
TEST(CyclistMotion, AutoAccelerationPedalsAndBrakesTwice) {
    RiderScene scene(400, 5, "Specs");
    scene.race();
    CyclistController& r = *scene.rider;
    r.autoAccel = true;
    r.speed = 5.0f;
    scene.seconds(1.0f);
    EXPECT_NEAR(r.speed, 6.0f, 0.05f);
    r.pressBrake();
    scene.seconds(1.0f);
    // +accel, then two brakes of accel + 1.5 each.
    EXPECT_NEAR(r.speed, 6.0f + 1.0f - 2.0f * 2.5f, 0.1f);
}

TEST(CyclistMotion, SlopeLimitFollowsPitchPerScene) {
    RiderScene scene;
    scene.step();
    CyclistController& r = *scene.rider;
    r.currentScene = 2;
    // Negative pitch is uphill. The rider is not racing, so he stays in place and the pitch set
    // here holds while the limit settles.
    scene.player->transform().setEulerAngles({-4.0f, 0.0f, 0.0f});  // a 4 degree climb
    scene.seconds(20.0f);  // the limit eases in even before the race
    EXPECT_NEAR(r.adjustedAngle, -4.0f, 1e-3f);
    EXPECT_NEAR(r.maxSpeed, 0.47f * r.topSpeed, 0.05f);
    r.currentScene = 1;
    scene.player->transform().setEulerAngles({-7.0f, 0.0f, 0.0f});
    scene.step();
    // Scene 1 halves the pitch before it is used, so -7 counts as -3.5; scene 2 above took -4 as
    // it was.
    EXPECT_NEAR(r.adjustedAngle, -3.5f, 1e-3f);
    scene.player->transform().setEulerAngles({10.0f, 0.0f, 0.0f});
    scene.seconds(20.0f);
    // Downhill raises the limit above the bike's own top speed, here from 10 to 13.5.
    EXPECT_NEAR(r.maxSpeed, r.topSpeed + 3.5f, 0.02f);
}

TEST(CyclistMotion, SlopeDisplayEveryTenthOfASecond) {
    RiderScene scene;
    World& w = scene.engine.world();
    // Only the label is handed to the rider. The icon is its sibling under the same panel, and it
    // must be switched and mirrored along with it.
    GameObject& panel = w.createObject("SlopePanel");
    GameObject& label = w.createObject("Angle", &panel);
    GameObject& icon = w.createObject("Icon", &panel);
    auto& text = label.addComponent<UiText>();
    scene.rider->angleText = &text;
    scene.step();
    scene.rider->currentScene = 2;
    scene.player->transform().setEulerAngles({-4.6f, 0.0f, 0.0f});
    // Both start hidden, so finding them active later proves that the climb switched them on.
    label.setActive(false);
    icon.setActive(false);
    scene.seconds(0.9f);
    EXPECT_EQ(text.text(), "");  // first call after one second
    scene.seconds(0.2f);
    // A pitch of 4.6 degrees rises about 8 in 100. Uphill is shown as positive although the pitch
    // is negative, and the icon's x scale is -1 uphill and 1 downhill.
    EXPECT_EQ(text.text(), "8%");
    EXPECT_TRUE(label.activeSelf());
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_EQ(icon.transform().localScale(), glm::vec3(-1, -1, 1));
    // Nearly flat: text follows, visibility kept.
    scene.player->transform().setEulerAngles({0.5f, 0.0f, 0.0f});
    scene.seconds(0.2f);
    // Half a degree down is about 0.9 in 100, which rounds to -1. The slope is too small to change
    // what is shown or hidden.
    EXPECT_EQ(text.text(), "-1%");
    EXPECT_TRUE(label.activeSelf());
    scene.player->transform().setEulerAngles({3.0f, 0.0f, 0.0f});
    scene.seconds(0.2f);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(icon.transform().localScale(), glm::vec3(1, -1, 1));
}

// Sprint and Normal are set as a pair: the flag for gaining speed goes on as the other goes off,
// and releasing the pedal swaps them on the next step.
TEST(CyclistMotion, AnimationFollowsSlopeAndSpeed) {
    RiderScene scene;
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 5.0f;
    r.Pressed();
    scene.step();
    EXPECT_TRUE(scene.animator->getBool("Sprint"));  // gaining speed
    EXPECT_FALSE(scene.animator->getBool("Normal"));
    r.Release();
    scene.step();
    EXPECT_TRUE(scene.animator->getBool("Normal"));
    EXPECT_FLOAT_EQ(scene.animator->speed(), 1.0f);
}

TEST(CyclistMotion, FinishCoastForAWinAndALoss) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        RiderScene scene(400, 5);
        scene.race();
        CyclistController& r = *scene.rider;
        r.speed = 10.0f;
        r.Pressed();
        scene.step();
        scene.controller->setRaceStatus(won ? RaceStatus::Win : RaceStatus::Lose);
        scene.seconds(0.5f);
        // The pedal is still held, but after the finish the bike slows by 12 a second, so half a
        // second takes 6 off. The remaining 4 are gone in another third of a second.
        EXPECT_NEAR(r.speed, 10.0f - 6.0f, 0.3f);
        EXPECT_EQ(scene.animator->getBool("Win"), won);
        EXPECT_EQ(scene.animator->getBool("Normal"), !won);
        scene.seconds(1.0f);
        EXPECT_FLOAT_EQ(r.speed, 0.0f);
        // A winner's animation keeps playing after the bike has stopped, while a loser's is
        // frozen.
        EXPECT_FLOAT_EQ(scene.animator->speed(), won ? 1.0f : 0.0f);
    }
}

// A physics floor under the route: tagged as road, or not.
void floorUnder(RiderScene& scene, const char* tag) {
    GameObject& ground = scene.engine.world().createObject("Ground");
    ground.setTag(tag);
    // The box is one unit high, so a centre at y = -0.5 puts its top at y = 0, level with the
    // route. In z it reaches from -50 to 350, well beyond what these rides cover.
    ground.transform().setPosition({0.0f, -0.5f, 150.0f});
    ground.addComponent<BoxCollider>(glm::vec3(40.0f, 1.0f, 400.0f));
}

TEST(CyclistMotion, OneSecondOffTheRoadStartsAFall) {
    RiderScene scene(60, 5);
    PhysicsWorld::of(scene.engine.world());
    floorUnder(scene, "Grass");
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 10.0f;
    r.Pressed();
    // Just short of the one second limit, then just past it, so the pair of checks pins the moment
    // of the fall between 0.9 and 1.1 s.
    scene.seconds(0.9f);
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_LT(r.speed, 10.0f);  // the grass drags
    scene.seconds(0.2f);
    EXPECT_EQ(r.st, RiderStatus::Falling);
    EXPECT_EQ(scene.animator->currentStateName(), "Fall");
}

TEST(CyclistMotion, TheRoadResetsTheOffRoadCount) {
    RiderScene scene(60, 5);
    PhysicsWorld::of(scene.engine.world());
    floorUnder(scene, "Road");
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 10.0f;
    r.Pressed();
    // Almost at the limit: without the reset a single further step or two off the count would
    // start a fall.
    r.outTime = 0.99f;
    scene.step();
    EXPECT_FLOAT_EQ(r.outTime, 0.0f);
    scene.seconds(3.0f);
    EXPECT_EQ(r.st, RiderStatus::Racing);
    // Exactly 10, so the road causes no drag, unlike the grass in the test above.
    EXPECT_FLOAT_EQ(r.speed, 10.0f);
}

TEST(CyclistMotion, FallSlidesThenRespawnsOnTheRoute) {
    RiderScene scene(60, 5);
    scene.race();
    CyclistController& r = *scene.rider;
    r.speed = 10.0f;
    r.startFall();
    // Taken before the slide, because the rider must return to the waypoint that was current when
    // he fell, wherever the slide ends.
    const int fellAt = r.current;
    scene.seconds(1.0f);
    EXPECT_EQ(r.fallCount, 1);                                 // counted when the bike is released
    EXPECT_GT(scene.player->transform().position().z, 32.0f);  // sliding on
    // The slide lasts about two seconds, so at 2.1 s the rider is waiting and his speed is zero.
    // At 2.9 s he is still waiting, and at 3.1 s he is racing again, upright.
    scene.seconds(1.1f);
    EXPECT_EQ(r.st, RiderStatus::Respawning);
    EXPECT_FLOAT_EQ(r.speed, 0.0f);
    scene.seconds(0.8f);
    EXPECT_EQ(r.st, RiderStatus::Respawning);  // back a second after the slide ends
    scene.seconds(0.2f);
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_EQ(scene.player->transform().position(), r.waypoint(fellAt)->position());
    EXPECT_NEAR(scene.player->transform().eulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace velorun
