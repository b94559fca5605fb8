/*
 * Checks the autopilot and the on-screen hold controls inside a small simulated scene. The
 * autopilot tests lay out waypoints, install the bot, let simulated time pass and then look at the
 * rider's controls, speed and position, and at whether the engine was asked to quit. The last test
 * sends pointer events straight to the hold controls and watches the flags they set on the rider.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"

#include "platform/ui/UiEvent.h"
#include "rider/Autopilot.h"
#include "rider/HoldControl.h"
#include "rider/RiderControls.h"
#include "rider/RiderScene.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using test::RiderScene;

// Bends the straight test route to the right after waypoint 10.
void bendRoute(RiderScene& scene) {
    auto& points = scene.generator->waypointArray;
    glm::vec3 at = points[10]->transform().position();
    float heading = 0.0f;
    for (std::size_t i = 11; i < points.size(); ++i) {
        // Nine steps of 10 degrees, for waypoints 11 to 19, turn the route by 90 degrees from +z
        // to +x. It then runs straight on with the spacing unchanged.
        heading += i < 20 ? 10.0f : 0.0f;
        float r = glm::radians(heading);
        at += glm::vec3(std::sin(r), 0.0f, std::cos(r)) * RiderScene::kSpacing;
        points[i]->transform().setPosition(at);
    }
}

TEST(Autopilot, PressesStartRidesTheRouteAndLeavesByThePanelsMenuButton) {
    RiderScene scene(60, 5);
    bendRoute(scene);
    GameObject& panel = scene.engine.world().createObject("OverPanel");
    // The card and button carry the names the Autopilot class defines and are nested as panel,
    // card, button. The counter on the button shows whether it was really pressed.
    GameObject& card = scene.engine.world().createObject(Autopilot::kEndCard, &panel);
    GameObject& menu = scene.engine.world().createObject(Autopilot::kMenuButton, &card);
    int menuPressed = 0;
    menu.addComponent<UiButton>().onClick().addListener([&menuPressed] { ++menuPressed; });
    panel.setActive(false);
    scene.controller->hud.overPanel = &panel;
    // With both flags on, the bot presses start and later quits. The next test passes false twice
    // and expects neither.
    Autopilot& bot = Autopilot::install(scene.engine.world(), true, true);
    scene.seconds(0.6f);
    EXPECT_EQ(bot.startsPressed(), 1);
    EXPECT_EQ(scene.controller->raceStatus(), RaceStatus::CountDown);
    scene.seconds(3.5f);
    ASSERT_EQ(scene.controller->raceStatus(), RaceStatus::Race);
    scene.seconds(1.0f);
    EXPECT_TRUE(scene.rider->pressed);
    EXPECT_GT(scene.rider->speed, 0.5f);

    // Through the bend: it passes every waypoint on the way.
    scene.seconds(40.0f);
    EXPECT_GT(scene.rider->current, 30);
    glm::vec3 p = scene.player->transform().position();
    // current is the waypoint being headed for, so the one before it was the last reached. Staying
    // within two spacings of it shows that the rider has not strayed from the route.
    glm::vec3 last = scene.rider->waypoint(scene.rider->current - 1)->position();
    EXPECT_LT(glm::distance(p, last), 2.0f * RiderScene::kSpacing);

    // Set by hand, so the test need not ride to the finish line.
    scene.controller->setRaceStatus(RaceStatus::Win);
    scene.step();
    EXPECT_FALSE(scene.rider->pressed);  // lets go when the race ends
    scene.seconds(2.0f);
    panel.setActive(true);
    // The wait counts from the panel appearing, not from the win. By the end of this step the win
    // is 4.9 seconds old and nothing has happened yet; 3.1 seconds after the panel the button has
    // been pressed once.
    scene.seconds(2.9f);
    EXPECT_FALSE(scene.engine.quitRequested());
    EXPECT_EQ(menuPressed, 0);
    scene.seconds(0.2f);
    EXPECT_TRUE(scene.engine.quitRequested());
    EXPECT_EQ(menuPressed, 1);
}

TEST(Autopilot, LeavesTheStartButtonAloneUnlessAsked) {
    RiderScene scene;
    Autopilot& bot = Autopilot::install(scene.engine.world(), false, false);
    scene.seconds(2.0f);
    EXPECT_EQ(bot.startsPressed(), 0);
    EXPECT_EQ(scene.controller->raceStatus(), RaceStatus::Start);
    scene.controller->setRaceStatus(RaceStatus::Lose);
    scene.seconds(12.0f);
    EXPECT_FALSE(scene.engine.quitRequested());
}

TEST(Autopilot, BrakesForATightBend) {
    RiderScene scene(30, 5);
    auto& points = scene.generator->waypointArray;
    // A right-angle corner right ahead of the rider.
    for (std::size_t i = 7; i < points.size(); ++i) {
        // Waypoint 7 lands at x = 8, waypoint 8 at x = 16, and so on, all at z = 48, so the route
        // turns sharply right after waypoint 6.
        points[i]->transform().setPosition({8.0f * static_cast<float>(i - 6), 0.0f, 48.0f});
    }
    Autopilot::install(scene.engine.world(), false, false);
    scene.race();
    scene.rider->speed = 10.0f;
    // Both limits are raised so that the speed of 14 set next lies within them.
    scene.rider->topSpeed = scene.rider->maxSpeed = 14.0f;
    scene.rider->speed = 14.0f;
    // A single step: the bot has to react to the bend in the first one.
    scene.step();
    EXPECT_TRUE(scene.rider->braking);
    EXPECT_FALSE(scene.rider->pressed);
}

TEST(Autopilot, RidesAroundACarOnTheRoad) {
    RiderScene scene(40, 3, "", true);
    World& w = scene.engine.world();
    physics_test::makeRoad(w, 0.0f);
    for (std::size_t i = 0; i < scene.generator->waypointArray.size(); ++i) {
        scene.generator->waypointArray[i]->transform().setPosition(
            {0.0f, 0.0f, -180.0f + RiderScene::kSpacing * static_cast<float>(i)});
    }
    // The car is 1.8 wide around x = 0.3, so it covers x from -0.6 to 1.2. The route runs along x
    // = 0, and a rider who kept to it would hit the car.
    GameObject& car =
        physics_test::makeBox(w, "Car", "Car", {0.3f, 0.7f, -130.0f}, {1.8f, 1.4f, 4.0f});
    Autopilot::install(w, false, false);
    scene.race();
    scene.rider->speed = 8.0f;
    float closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        scene.step();
        glm::vec3 d = scene.player->transform().position() - car.transform().position();
        // Half the car's length is 2.0, and 0.4 more takes in the moments just before and after.
        // Outside that stretch the sideways distance does not matter.
        if (std::abs(d.z) < 2.4f) closest = std::min(closest, std::abs(d.x));  // alongside
    }
    // Needed beside the next check: a rider who never got level with the car would leave closest
    // at 1e9 and pass that one.
    EXPECT_GT(scene.player->transform().position().z, -100.0f);     // got past it
    // Half the car's width plus the rider's capsule radius is the sideways distance between
    // centres at which the two would just touch.
    EXPECT_GT(closest, 0.9f + PlayerRiderBuilder::kCapsuleRadius);  // never touched it
    EXPECT_EQ(scene.rider->st, RiderStatus::Racing);
}

TEST(HoldControl, PressAndReleaseCallTheRiderHandlers) {
    RiderScene scene;
    World& w = scene.engine.world();
    GameObject& accel = w.createObject("AccelZone");
    GameObject& left = w.createObject("Left");
    GameObject& right = w.createObject("Right");
    GameObject& brake = w.createObject("Brake");
    RiderControls::bindAccelerate(accel, *scene.rider);
    RiderControls::bindLeft(left, *scene.rider);
    RiderControls::bindRight(right, *scene.rider);
    RiderControls::bindBrake(brake, *scene.rider);
    scene.step();
    CyclistController& r = *scene.rider;

    auto& zone = *accel.getComponent<HoldControl>();
    zone.pointerDown({10, 10});
    EXPECT_TRUE(r.pressed);
    zone.pointerDown({20, 10});  // a second finger changes nothing
    // Two fingers are down, so the first release leaves one holding and the rider keeps pedalling.
    // Only the second lets go.
    zone.pointerUp();
    EXPECT_TRUE(r.pressed);
    zone.pointerUp();
    EXPECT_FALSE(r.pressed);

    left.getComponent<HoldControl>()->pointerDown({0, 0});
    EXPECT_TRUE(r.leftPressed);
    // The left control has not been released, yet pressing the right one clears its flag: the
    // later press wins, and the rider is not told to steer both ways at once.
    right.getComponent<HoldControl>()->pointerDown({0, 0});
    EXPECT_TRUE(r.rightPressed);
    EXPECT_FALSE(r.leftPressed);
    right.getComponent<HoldControl>()->pointerUp();
    EXPECT_FALSE(r.rightPressed);

    // Hidden while held: released, never stuck on.
    brake.getComponent<HoldControl>()->pointerDown({0, 0});
    EXPECT_TRUE(r.braking);
    // No pointerUp follows, so hiding the object has to trigger the release itself.
    brake.setActive(false);
    EXPECT_FALSE(r.braking);

    // Not usable: no press.
    accel.getComponent<HoldControl>()->setInteractable(false);
    zone.pointerDown({10, 10});
    EXPECT_FALSE(r.pressed);
}

}  // namespace
}  // namespace velorun
