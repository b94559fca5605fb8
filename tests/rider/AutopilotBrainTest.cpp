#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "rider/AutopilotBrain.h"
#include "rider/SpeedModel.h"
#include "rider/SteeringInput.h"
#include "shared/Route.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kReachRadiusSquared = 16.0f;  // the rider's waypoint advance
constexpr std::size_t kLookahead = 8;

TEST(AutopilotBrain, HeadingChangeIsPositiveToTheRight) {
    EXPECT_NEAR(AutopilotBrain::headingChange({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(AutopilotBrain::headingChange({0, 0, 1}, {-1, 0, 0}), -90.0f, 1e-3f);
    EXPECT_NEAR(AutopilotBrain::headingChange({0, 0, 1}, {0, 5, 3}), 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(AutopilotBrain::headingChange({0, 0, 1}, {0, 0, -1})), 180.0f, 1e-3f);
}

TEST(AutopilotBrain, AimsAlongTheRouteAndSteersTowardIt) {
    const std::vector<glm::vec3> route{{0, 0, 10}, {10, 0, 10}};
    glm::vec3 aim = AutopilotBrain::aimPoint({0, 0, 0}, route, 12.0f);
    EXPECT_NEAR(aim.x, 2.0f, 1e-4f);
    EXPECT_NEAR(aim.z, 10.0f, 1e-4f);
    EXPECT_EQ(AutopilotBrain::aimPoint({0, 0, 0}, route, 100.0f), route.back());

    AutopilotBrain::Rider rider{{0, 0, 0}, {0, 0, 1}, 8.0f, 41.0f};
    EXPECT_EQ(AutopilotBrain::decide(rider, std::vector<glm::vec3>{{3, 0, 6}}).steer, 1);
    EXPECT_EQ(AutopilotBrain::decide(rider, std::vector<glm::vec3>{{-3, 0, 6}}).steer, -1);
    EXPECT_EQ(AutopilotBrain::decide(rider, std::vector<glm::vec3>{{0, 0, 30}}).steer, 0);
}

TEST(AutopilotBrain, PedalsOnStraightsAndBrakesBeforeATightBend) {
    std::vector<glm::vec3> straight{{0, 0, 20}, {0, 0, 40}, {0, 0, 60}};
    AutopilotBrain::Rider rider{{0, 0, 0}, {0, 0, 1}, 10.0f, 41.0f};
    AutopilotBrain::Decision open = AutopilotBrain::decide(rider, straight);
    EXPECT_TRUE(open.accelerate);
    EXPECT_FALSE(open.brake);

    std::vector<glm::vec3> hairpin{{0, 0, 6}, {6, 0, 6}, {6, 0, 0}};
    rider.speed = 14.0f;
    AutopilotBrain::Decision bend = AutopilotBrain::decide(rider, hairpin);
    EXPECT_TRUE(bend.brake);
    EXPECT_FALSE(bend.accelerate);
    EXPECT_FALSE(AutopilotBrain::decide(rider, {}).accelerate);
}

// A pickup beside a straight road bends the line the rider steers along, not his speed: he
// heads for it and keeps pedalling (braking for such a detour cost half his speed).
TEST(AutopilotBrain, SteersForAPickupWithoutBrakingForIt) {
    const std::vector<glm::vec3> road{{0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {0, 0, 16}, {0, 0, 20}};
    std::vector<glm::vec3> line = road;
    line[0] = {2.4f, 0, 5};  // the bottle, off the road's centre, close ahead
    AutopilotBrain::Rider rider{{0, 0, 0}, {0, 0, 1}, 10.0f, 41.0f};
    const AutopilotBrain::Decision d = AutopilotBrain::decide(rider, road, {}, {}, line);
    EXPECT_EQ(d.steer, 1);
    EXPECT_TRUE(d.accelerate);
    EXPECT_FALSE(d.brake);
    // Without a line of its own the rider keeps to the road; taken as the road, the bend back
    // from the bottle is too tight at this speed.
    EXPECT_EQ(AutopilotBrain::decide(rider, road).steer, 0);
    EXPECT_TRUE(AutopilotBrain::decide(rider, line).brake);
}

// Distance on the level from p to the closed polyline.
float distanceToLoop(const std::vector<glm::vec3>& loop, const glm::vec3& p) {
    float best = 1e9f;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        glm::vec3 a = loop[i];
        glm::vec3 b = loop[(i + 1) % loop.size()];
        glm::vec3 ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        glm::vec3 q = a + ab * t - p;
        best = std::min(best, std::sqrt(q.x * q.x + q.z * q.z));
    }
    return best;
}

struct Lap {
    float worstDeviation = 0.0f;
    int waypointsPassed = 0;
};

// A bike with the first-run figures ridden by the brain around a loop, the way
// the rider moves: forward at speed, turn at the bike's rate, speed by pedals.
Lap rideLoop(const std::vector<glm::vec3>& loop, float seconds) {
    const float accelRate = 1.0f;
    const float topSpeed = 10.0f;
    const float rotationSpeed = 41.0f;
    glm::vec3 position = loop.back();
    glm::vec3 toFirst = glm::normalize(loop.front() - position);
    float yaw = std::atan2(toFirst.x, toFirst.z);
    float speed = 0.0f;
    int current = 0;
    Lap lap;
    for (float t = 0.0f; t < seconds; t += kFrame) {
        glm::vec3 d = loop[static_cast<std::size_t>(current)] - position;
        if (glm::dot(d, d) < kReachRadiusSquared) {
            current = Route::advance(current, static_cast<int>(loop.size()));
            ++lap.waypointsPassed;
        }
        glm::vec3 ahead[kLookahead];
        for (std::size_t i = 0; i < kLookahead; ++i) {
            ahead[i] = loop[static_cast<std::size_t>(
                Route::wrap(current + static_cast<int>(i), static_cast<int>(loop.size())))];
        }
        glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
        AutopilotBrain::Decision act =
            AutopilotBrain::decide({position, forward, speed, rotationSpeed}, ahead);
        position += forward * speed * kFrame;
        if (act.brake) speed = SpeedModel::brake(speed, accelRate, 0.0f, kFrame);
        speed = SpeedModel::pedal(speed, accelRate, 0.0f, topSpeed, false, act.accelerate, kFrame);
        yaw += glm::radians(SteeringInput::turnDegrees(act.steer, 0.0f, 0, rotationSpeed, kFrame));
        lap.worstDeviation = std::max(lap.worstDeviation, distanceToLoop(loop, position));
    }
    return lap;
}

TEST(AutopilotBrain, RidesABendyLoopStayingOnTheRoad) {
    // Long straights, a right-angle corner, a chicane and a hairpin, 8 units between points.
    std::vector<glm::vec3> loop;
    for (int i = 0; i <= 10; ++i) loop.push_back({0, 0, 8.0f * i});
    for (int i = 1; i <= 6; ++i) loop.push_back({8.0f * i, 0, 80});
    loop.push_back({52, 0, 86});
    loop.push_back({56, 0, 92});
    loop.push_back({52, 0, 98});
    for (int i = 1; i <= 4; ++i) loop.push_back({48.0f - 8.0f * i, 0, 98});
    loop.push_back({12, 0, 96});
    loop.push_back({10, 0, 90});
    for (int i = 1; i <= 8; ++i) loop.push_back({16, 0, 90.0f - 8.0f * i});
    loop.push_back({14, 0, 20});
    loop.push_back({12, 0, -8});
    loop.push_back({4, 0, -10});

    Lap lap = rideLoop(loop, 240.0f);
    // The road is 6 units wide around the line.
    EXPECT_LT(lap.worstDeviation, 3.0f);
    EXPECT_GT(lap.waypointsPassed, static_cast<int>(2 * loop.size()));
}

}  // namespace
}  // namespace velorun

namespace velorun {
namespace {

TEST(AutopilotBrain, DodgesWhatIsInTheWayOnly) {
    AutopilotBrain::Rider rider{{0, 0, 0}, {0, 0, 1}, 8.0f, 41.0f};
    const glm::vec3 aim{0, 0, 5};
    const struct {
        glm::vec3 obstacle;
        float shiftedX;  // where the aim goes sideways
    } cases[] = {
        {{0.5f, 0, 10}, 0.5f - 2.1f},    // a little right of the line: pass it on the left
        {{-0.5f, 0, 10}, -0.5f + 2.1f},  // a little left: pass on the right
        {{0.5f, 0, -1}, 0.5f - 2.1f},    // still alongside
        {{0, 0, -5}, 0.0f},              // behind
        {{0, 0, 30}, 0.0f},              // too far to matter yet
        {{2.5f, 0, 10}, 0.0f},           // already clear to the side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.obstacle.x << "," << c.obstacle.z);
        glm::vec3 o[] = {c.obstacle};
        EXPECT_NEAR(AutopilotBrain::dodge(rider, aim, o).x, c.shiftedX, 1e-4f);
    }
    // The nearest one in the way decides.
    glm::vec3 two[] = {{-0.2f, 0, 15}, {0.4f, 0, 8}};
    EXPECT_NEAR(AutopilotBrain::dodge(rider, aim, two).x, 0.4f - 2.1f, 1e-4f);
}

TEST(AutopilotBrain, RidesAroundObstaclesOnTheLine) {
    std::vector<glm::vec3> route;
    for (int i = 0; i < 80; ++i) route.push_back({0, 0, 8.0f * i});
    std::vector<glm::vec3> obstacles;
    for (int i = 1; i < 12; ++i) obstacles.push_back({(i % 3 - 1) * 0.6f, 0, 45.0f * i});
    glm::vec3 position{0, 0, 0};
    float yaw = 0.0f;
    float speed = 8.0f;
    int current = 1;
    float closest = 1e9f;
    float widest = 0.0f;
    for (float t = 0.0f; t < 60.0f; t += kFrame) {
        if (glm::distance(position, route[static_cast<std::size_t>(current)]) < 4.0f) ++current;
        if (current + 8 >= static_cast<int>(route.size())) break;
        glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
        std::span<const glm::vec3> ahead(route.data() + current, 8);
        AutopilotBrain::Decision act =
            AutopilotBrain::decide({position, forward, speed, 41.0f}, ahead, obstacles);
        position += forward * speed * kFrame;
        yaw += glm::radians(SteeringInput::turnDegrees(act.steer, 0.0f, 0, 41.0f, kFrame));
        for (const glm::vec3& o : obstacles)
            closest = std::min(closest, glm::distance(o, position));
        widest = std::max(widest, std::abs(position.x));
    }
    EXPECT_GT(closest, 0.9f);
    EXPECT_LT(widest, 3.0f);  // still on a 6-unit road
}

}  // namespace
}  // namespace velorun
