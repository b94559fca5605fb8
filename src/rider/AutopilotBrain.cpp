/*
 * Turns the rider's position, heading and speed and the points ahead into accelerate, brake and
 * steer, keeping nothing between calls. Steering takes a point along the line, shifts it past the
 * nearest hazard and follows the sign of the heading error; speed is judged separately from the
 * bends of the route. Lengths and angles are measured with height left out, so hills do not affect
 * them.
 */
#include "rider/AutopilotBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorun {

namespace {
constexpr float kDegenerate = 1e-5f;

glm::vec3 flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

// From +Z to +X the sine is 1 and the cosine 0, giving +90. Neither vector needs normalising,
// since their lengths scale both terms alike; a vertical or zero vector has no heading and gives
// 0.
float AutopilotBrain::headingChange(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 a = flat(from);
    glm::vec3 b = flat(to);
    if (glm::length(a) < kDegenerate || glm::length(b) < kDegenerate) return 0.0f;
    // +Y turns +Z toward +X: a right turn on the level.
    float sine = a.z * b.x - a.x * b.z;
    float cosine = glm::dot(a, b);
    return glm::degrees(std::atan2(sine, cosine));
}

// Walks the legs, using up distance: with 5 to go and legs of 3 and 4, 2 remain for the second leg
// and the point lies halfway along it. A route that is too short gives its last point, an empty
// one the start.
glm::vec3 AutopilotBrain::aimPoint(const glm::vec3& from, std::span<const glm::vec3> route,
                                   float distance) {
    glm::vec3 at = from;
    for (const glm::vec3& next : route) {
        float leg = glm::length(flat(next - at));
        if (leg >= distance && leg > kDegenerate) return at + (next - at) * (distance / leg);
        distance -= leg;
        at = next;
    }
    return at;
}

// A bend must be turned in the time it takes to reach it, so speed is turn rate times distance
// over angle. At 50 degrees per second the margin leaves 30; a 30 degree bend 10 units off then
// allows 10 units per second. Each bend is measured from the present heading, not from the leg
// before.
float AutopilotBrain::safeSpeed(const Rider& rider, std::span<const glm::vec3> route) {
    float turnRate = glm::radians(rider.rotationSpeed) * kTurnMargin;
    float best = std::numeric_limits<float>::max();
    glm::vec3 at = rider.position;
    float travelled = 0.0f;
    for (std::size_t i = 0; i < route.size(); ++i) {
        glm::vec3 leg = route[i] - at;
        // The first leg is left out because travelled is still 0 there, which would make any bend
        // demand a speed of 0.
        if (i > 0) {
            // Turning onto this leg must be done within the distance up to its start.
            float bend = std::abs(headingChange(rider.forward, leg));
            if (bend > kIgnoredBend) {
                best = std::min(best, turnRate * travelled / glm::radians(bend));
            }
        }
        travelled += glm::length(flat(leg));
        at = route[i];
    }
    // With no bend found best is still the largest float, so decide keeps accelerating.
    return std::max(best, kLowestTargetSpeed);
}

glm::vec3 AutopilotBrain::dodge(const Rider& rider, const glm::vec3& aim,
                                std::span<const glm::vec3> obstacles,
                                std::span<const glm::vec3> cars) {
    glm::vec3 line = flat(aim - rider.position);
    float length = glm::length(line);
    if (length < kDegenerate) return aim;
    glm::vec3 along = line / length;
    glm::vec3 right(along.z, 0.0f, -along.x);
    float nearest = kAvoidRange;  // the one met first decides
    float shift = 0.0f;
    auto consider = [&](std::span<const glm::vec3> things, float clearance) {
        for (const glm::vec3& o : things) {
            glm::vec3 to = flat(o - rider.position);
            float ahead = glm::dot(to, along);
            float side = glm::dot(to, right);
            // Skips what is well behind, what is no nearer than the hazard already chosen, and
            // what the line clears anyway. For one 0.5 to the right with a clearance of 2.1 the
            // shift is -1.6, leaving it 2.1 from the moved line.
            if (ahead <= -kAlongside || ahead >= nearest || std::abs(side) >= clearance) continue;
            nearest = ahead;
            // Pass on the side the rider already leans to, the shorter way round.
            shift = side > 0.0f ? side - clearance : side + clearance;
        }
    };
    // Both passes share nearest, so a car replaces the chosen obstacle only if it is met sooner.
    consider(obstacles, kClearance);
    consider(cars, kCarClearance);
    return aim + right * std::clamp(shift, -kMaxDodge, kMaxDodge);
}

AutopilotBrain::Decision AutopilotBrain::decide(const Rider& rider,
                                                std::span<const glm::vec3> route,
                                                std::span<const glm::vec3> obstacles,
                                                std::span<const glm::vec3> cars,
                                                std::span<const glm::vec3> line) {
    Decision d;
    if (route.empty()) return d;
    // At 12 units per second this looks 6 ahead; below 10 the minimum of 5 holds, so the aim stays
    // clear of the rider.
    float reach = std::max(kMinAimDistance, rider.speed * kAimSecondsAhead);
    const std::span<const glm::vec3> steerAlong = line.empty() ? route : line;
    glm::vec3 aim = dodge(rider, aimPoint(rider.position, steerAlong, reach), obstacles, cars);
    float error = headingChange(rider.forward, aim - rider.position);
    if (error > kSteerDeadBand) d.steer = 1;
    if (error < -kSteerDeadBand) d.steer = -1;

    float target = safeSpeed(rider, route);
    // Inside the band neither control is held, which stops them alternating: for a target of 10 it
    // brakes above 10.4 and accelerates below 9.6.
    if (rider.speed > target + kSpeedBand) {
        d.brake = true;
    } else if (rider.speed < target - kSpeedBand) {
        d.accelerate = true;
    }
    return d;
}

}  // namespace velorun
