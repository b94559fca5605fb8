/*
 * Builds the bike parts procedurally, from the fixed contact points in BikeModel and the
 * proportions in BikeStyle. Points along the seat tube and the steering axis come from two helpers
 * that take a distance in metres, so tubes, decals, stem and fork stay in line with one another.
 * Each mesh is written into a MeshBuilder one sub-mesh at a time, and the sub-mesh numbers must
 * agree with the material lists in BikeModel::spawn. The frame is built in bike space, while the
 * other parts are built about their own pivots.
 */
#include "art/BikeMeshes.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "art/BikeModel.h"
#include "art/BikeStyle.h"
#include "art/MeshBuilder.h"

namespace velorun {

namespace {

// Frame sub-meshes.
constexpr std::size_t kPaint = 0;
// These indices follow the frame's material list in BikeModel::spawn: paint, accent, dark, metal,
// saddle. Reordering one side alone swaps the colours.
constexpr std::size_t kAccent = 1;
constexpr std::size_t kDark = 2;
constexpr std::size_t kMetal = 3;
constexpr std::size_t kSaddle = 4;
// Wheel sub-meshes.
constexpr std::size_t kTyre = 0;
// The wheel's list in BikeModel::spawn runs tyre, rim, metal, accent, tan wall, so the spokes and
// hub come out in metal.
constexpr std::size_t kRim = 1;
constexpr std::size_t kSpokes = 2;
constexpr std::size_t kWheelAccent = 3;
constexpr std::size_t kTanWall = 4;

constexpr int kTubeSegments = 8;
constexpr int kWheelSegments = 20;
constexpr float kSeatAngle = glm::radians(73.5f);
constexpr float kRake = 0.045f;
constexpr float kTyreRadius = 0.016f;
constexpr float kDropoutSpread = 0.062f;

// The direction has unit length, so t is in metres from the bottom bracket, rising and leaning
// back. For example, t = 0.69 gives y = 0.27 + 0.69 * 0.959, about 0.932, and z about -0.286.
glm::vec3 seatTube(float t) {
    return BikeModel::bottomBracket + t * glm::vec3(0, std::sin(kSeatAngle), -std::cos(kSeatAngle));
}

// A point on the steering axis, t metres up from where it passes the axle height.
glm::vec3 steering(float t) {
    // The axis passes kRake behind the front axle, measured at right angles to the axis.
    // BikeModel::steeringPivot lies on this line at t = 0.52, so a change to the head angle, rake
    // or front axle means working out that constant again.
    float a = glm::radians(BikeModel::headAngleDegrees);
    glm::vec3 forwardOfAxis(0.0f, std::cos(a), std::sin(a));
    return BikeModel::frontAxle - forwardOfAxis * kRake + BikeModel::steeringAxis() * t;
}

void tube(MeshBuilder& b, const glm::vec3& from, const glm::vec3& to, float radius, bool aero) {
    if (aero) {
        b.ellipticTube(from, to, {1, 0, 0}, radius * 0.7f, radius * 1.8f, kTubeSegments);
    } else {
        b.cylinder(from, to, radius, kTubeSegments);
    }
}

// A bent tube through a list of points (bars, fork blades), capped only at its ends.
void bend(MeshBuilder& b, std::initializer_list<glm::vec3> points, float radius) {
    std::vector<glm::vec3> p(points);
    if (p.size() < 2) return;
    std::vector<MeshBuilder::Ring> rings;
    glm::vec3 side(1, 0, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The direction at an inner point is taken from its two neighbours, and at an end from the
        // single segment there. Those two points must differ, or the normalize below divides by
        // zero.
        glm::vec3 d = p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0];
        d = glm::normalize(d);
        // Carry the cross-section round the bend without twisting it.
        glm::vec3 a = side - d * glm::dot(side, d);
        // The previous side vector has no usable part across the tube when the tube runs along it.
        // Handlebars start this way, along X, and take Y instead; a nearly vertical tube takes Z.
        if (glm::length(a) < 1e-4f)
            a = glm::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        a = glm::normalize(a - d * glm::dot(a, d));
        side = a;
        // The last value runs from 0 to 1 by point index, not by length; the size check above
        // keeps its divisor from being zero.
        rings.push_back(
            {p[i], a * radius, glm::cross(d, a) * radius, static_cast<float>(i) / (p.size() - 1)});
    }
    MeshBuilder::LoftOptions o;
    o.segments = 6;
    b.loft(rings, o);
}

void saddle(MeshBuilder& b) {
    b.submesh(kSaddle);
    const glm::vec3 top = BikeModel::saddleTop;
    // The rings are centred 0.02 below the contact height, so the rear ring, with its 0.02
    // half-height, peaks exactly at saddleTop.
    const float y = top.y - 0.02f;
    const MeshBuilder::Ring rings[] = {
        {{0, y, top.z - 0.11f}, {0.066f, 0, 0}, {0, 0.02f, 0}, 0.0f},
        {{0, y + 0.002f, top.z - 0.03f}, {0.055f, 0, 0}, {0, 0.02f, 0}, 0.4f},
        {{0, y, top.z + 0.06f}, {0.024f, 0, 0}, {0, 0.017f, 0}, 0.7f},
        {{0, y - 0.002f, top.z + 0.15f}, {0.014f, 0, 0}, {0, 0.014f, 0}, 1.0f},
    };
    MeshBuilder::LoftOptions o;
    o.segments = 10;
    b.loft(rings, o);
}

void bottle(MeshBuilder& b, const glm::vec3& downFrom, const glm::vec3& downTo, float tubeR) {
    glm::vec3 d = glm::normalize(downTo - downFrom);
    glm::vec3 up(0.0f, d.z, -d.y);  // perpendicular in the bike plane, upward
    // The bottle's radius is 0.033, so an offset of tubeR + 0.036 leaves 3 mm between it and a
    // tube of radius tubeR. Its body covers 0.16 to 0.33 m along the tube and the cap ends at
    // 0.36.
    glm::vec3 base = downFrom + d * 0.16f + up * (tubeR + 0.036f);
    b.submesh(kAccent);
    b.cylinder(base, base + d * 0.17f, 0.033f, 10);
    b.submesh(kDark);
    b.cylinder(base + d * 0.17f, base + d * 0.2f, 0.014f, 8);
}

}  // namespace

std::shared_ptr<Mesh> BikeMeshes::frame(int number) {
    const BikeStyle& s = BikeStyle::of(number);
    MeshBuilder b(BikeModel::materialName(number) + "-Frame");
    b.submesh(kPaint);
    const glm::vec3 bb = BikeModel::bottomBracket;
    const glm::vec3 cluster = seatTube(s.clusterT);
    const glm::vec3 headTop = steering(0.53f);
    const glm::vec3 headBottom = steering(0.36f);
    const glm::vec3 topTubeEnd = steering(s.topTubeHead);
    const glm::vec3 downTubeEnd = steering(0.39f);
    const glm::vec3 stayTop = seatTube(s.stayT);

    // The seat tube runs 2 cm past the cluster, so the top tube joins its side and not its open
    // end.
    tube(b, bb, seatTube(s.clusterT + 0.02f), s.tube, s.aero);
    tube(b, cluster, topTubeEnd, s.tube * (s.aero ? 0.85f : 1.0f), s.aero);
    tube(b, bb, downTubeEnd, s.tube * 1.15f, s.aero);
    b.cylinder(headBottom, headTop, s.tube * 1.25f + 0.003f, kTubeSegments);
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 dropout = BikeModel::rearAxle + glm::vec3(side * kDropoutSpread, 0, 0);
        // Both stays on a side end at the same dropout, kDropoutSpread out from the centre plane,
        // which leaves room for the wheel between them.
        b.cylinder(stayTop + glm::vec3(side * 0.018f, 0, 0), dropout, s.stay, 6);
        b.cylinder(bb + glm::vec3(side * 0.035f, 0, 0), dropout, s.stay * 1.2f, 6);
    }
    b.sphere(bb, glm::vec3(0.034f, 0.034f, 0.034f), 4, 8);  // bottom bracket shell

    // Decals in the accent colour: a band on the down tube and the top of the seat tube.
    b.submesh(kAccent);
    glm::vec3 down = downTubeEnd - bb;
    // The decals are sleeves round the same centre lines, with 2.5 mm more radius so that their
    // surface does not coincide with the paint and flicker.
    tube(b, bb + down * 0.35f, bb + down * 0.68f, s.tube * 1.15f + 0.0025f, s.aero);
    tube(b, seatTube(s.clusterT - 0.09f), seatTube(s.clusterT - 0.02f), s.tube + 0.0025f, s.aero);
    if (s.bottle) bottle(b, bb, downTubeEnd, s.tube * (s.aero ? 2.0f : 1.15f));

    // Seat post and the chain.
    b.submesh(s.aero ? kDark : kMetal);
    // The post starts inside the seat tube and ends at a height of about 0.932, inside the saddle,
    // which hides both ends.
    b.cylinder(seatTube(s.clusterT), seatTube(0.69f), 0.0135f, 8);
    b.submesh(kDark);
    const glm::vec3 chainSide(0.045f, 0, 0);
    // The two runs of chain close in from 0.1 above and below the bottom bracket to 0.04 at the
    // rear axle. The 0.1 falls within the chainring that cranks() makes from 0.085 to 0.105, so
    // resize them together.
    b.cylinder(bb + chainSide + glm::vec3(0, 0.1f, 0),
               BikeModel::rearAxle + chainSide + glm::vec3(0, 0.04f, 0), 0.004f, 4, false);
    b.cylinder(bb + chainSide - glm::vec3(0, 0.1f, 0),
               BikeModel::rearAxle + chainSide - glm::vec3(0, 0.04f, 0), 0.004f, 4, false);
    // Brake calipers behind the seat-stay bridge.
    b.box(stayTop + glm::vec3(0, -0.06f, -0.05f), {0.05f, 0.03f, 0.025f});
    saddle(b);
    return b.finish();
}

std::shared_ptr<Mesh> BikeMeshes::fork(int number) {
    const BikeStyle& s = BikeStyle::of(number);
    MeshBuilder b(BikeModel::materialName(number) + "-Fork");
    // Lets the points below be given in bike space while the finished mesh has its origin at the
    // steering pivot, where BikeModel::spawn places the fork.
    b.transform(MeshBuilder::placement(-BikeModel::steeringPivot));
    // Blades from the crown to the dropouts, bending forward into the rake.
    b.submesh(0);
    // The crown sits 1 cm below the head tube, whose lower end is at 0.36 on the same axis.
    const glm::vec3 crown = steering(0.35f);
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 top = crown + glm::vec3(side * 0.035f, 0, 0);
        glm::vec3 mid = steering(0.16f) + glm::vec3(side * 0.05f, 0, 0.008f);
        glm::vec3 end = BikeModel::frontAxle + glm::vec3(side * 0.05f, 0, 0);
        // The aero blade is two straight elliptic tubes that thin towards the axle, while the
        // round one is a single bent tube of constant radius.
        if (s.aero) {
            tube(b, top, mid, s.stay * 1.4f, true);
            tube(b, mid, end, s.stay * 1.2f, true);
        } else {
            bend(b, {top, mid, end}, s.stay * 1.3f);
        }
    }
    b.box(crown, {0.09f, 0.03f, 0.05f});
    // Stem and bars.
    b.submesh(1);
    const glm::vec3 stemStart = steering(0.55f);
    // This is the middle of both handlebar shapes below, whose coordinates repeat it as plain
    // numbers; move them together.
    const glm::vec3 clamp(0.0f, 0.855f, 0.40f);
    b.cylinder(steering(0.5f), stemStart, 0.017f, 8);
    b.cylinder(stemStart, clamp, 0.016f, 8);
    b.box(crown + glm::vec3(0, 0.0f, 0.045f), {0.05f, 0.03f, 0.025f});  // front caliper
    const float r = 0.0125f;
    if (s.aeroBars) {
        // Bullhorn base bar with the hands' ends at the grip, plus forward extensions.
        bend(b, {{-0.2f, 0.855f, 0.40f}, {0.2f, 0.855f, 0.40f}}, r);
        for (float side : {-1.0f, 1.0f}) {
            bend(b,
                 {{side * 0.2f, 0.855f, 0.40f},
                  {side * 0.215f, 0.87f, 0.47f},
                  {side * 0.21f, 0.885f, 0.53f}},
                 r);
            // Only the extensions use the metal sub-mesh. The switch back to 1 before the arm pad
            // also keeps the other side's bar end dark on the next pass.
            b.submesh(2);
            bend(b,
                 {{side * 0.06f, 0.885f, 0.40f},
                  {side * 0.055f, 0.895f, 0.66f},
                  {side * 0.05f, 0.94f, 0.71f}},
                 0.011f);
            b.submesh(1);
            b.box({side * 0.075f, 0.9f, 0.42f}, {0.07f, 0.02f, 0.09f});  // arm pad
        }
    } else {
        for (float side : {-1.0f, 1.0f}) {
            // Each half of the drop bar starts at the centre, so the two meet inside the stem
            // clamp.
            float x = side * 0.21f;
            bend(b,
                 {{0.0f, 0.855f, 0.40f},
                  {side * 0.17f, 0.855f, 0.40f},
                  {side * 0.205f, 0.857f, 0.425f},
                  {x, 0.862f, 0.46f},
                  {x, 0.84f, 0.53f},
                  {x, 0.78f, 0.55f},
                  {x, 0.73f, 0.50f},
                  {x, 0.722f, 0.42f}},
                 r);
            // The hood encloses BikeModel::handGripRight and its mirror image, so the hands rest
            // on it; move the two together.
            b.box({x, 0.875f, 0.485f}, {0.03f, 0.045f, 0.065f});  // lever hood
        }
    }
    return b.finish();
}

std::shared_ptr<Mesh> BikeMeshes::wheel(int number, bool front) {
    const BikeStyle& s = BikeStyle::of(number);
    MeshBuilder b(BikeModel::materialName(number) + (front ? "-WheelFront" : "-WheelRear"));
    const glm::vec3 axis(1, 0, 0);
    // With a wheel radius of 0.34 the rim's outer edge is at 0.3144. The tyre reaches in to 0.308,
    // so the two overlap and no gap shows.
    const float rimOuter = BikeModel::wheelRadius - kTyreRadius * 1.6f;
    const float rimInner = rimOuter - s.rimDepth;
    b.submesh(kTyre);
    b.torus({0, 0, 0}, axis, BikeModel::wheelRadius - kTyreRadius, kTyreRadius, kWheelSegments, 5);
    if (s.tanWalls) {
        b.submesh(kTanWall);
        b.ring({0, 0, 0}, axis, rimOuter - 0.004f, BikeModel::wheelRadius - kTyreRadius * 0.7f,
               kTyreRadius * 1.5f, kWheelSegments);
    }
    b.submesh(kSpokes);
    b.cylinder({-0.05f, 0, 0}, {0.05f, 0, 0}, 0.012f, 8);  // axle and hub
    b.ring({0, 0, 0}, axis, 0.012f, 0.026f, 0.06f, 8);
    // The cassette spans x from 0.0225 to 0.0475, which takes in the chain line at 0.045 on the
    // frame.
    if (!front) b.ring({0.035f, 0, 0}, axis, 0.015f, 0.045f, 0.025f, 8);  // cassette

    const bool disc = !front && s.discRear;
    const bool triSpoke = front && s.triSpokeFront;
    b.submesh(kRim);
    // A disc fills the space from hub to tyre, so it returns before the open rim and the spokes.
    // Its accent band is 2 mm wider than the disc and stands 1 mm proud on either side.
    if (disc) {
        b.ring({0, 0, 0}, axis, 0.026f, rimOuter, 0.024f, kWheelSegments);
        b.submesh(kWheelAccent);
        b.ring({0, 0, 0}, axis, rimOuter - 0.07f, rimOuter - 0.05f, 0.026f, kWheelSegments);
        return b.finish();
    }
    b.ring({0, 0, 0}, axis, rimInner, rimOuter, 0.022f, kWheelSegments);
    if (triSpoke) {
        b.submesh(kRim);
        for (int k = 0; k < 3; ++k) {
            // The blades point at 90, 210 and 330 degrees from straight up, the first one forward;
            // each runs 5 mm into the rim to close the joint.
            float t = glm::radians(90.0f + 120.0f * k);
            glm::vec3 dir(0, std::cos(t), std::sin(t));
            b.ellipticTube(dir * 0.02f, dir * (rimInner + 0.005f), {1, 0, 0}, 0.008f, 0.03f, 8);
        }
        return b.finish();
    }
    b.submesh(kSpokes);
    // Spokes leave the two hub flanges in turn and meet the rim in the centre plane. An odd count
    // would put the first and last, which are neighbours, on the same flange. A count of 0 skips
    // the loop, and with it the division by s.spokes.
    for (int k = 0; k < s.spokes; ++k) {
        float t = 6.2831853f * static_cast<float>(k) / s.spokes;
        glm::vec3 dir(0, std::cos(t), std::sin(t));
        float flange = (k % 2 == 0 ? 1.0f : -1.0f) * 0.028f;
        b.cylinder(dir * 0.024f + glm::vec3(flange, 0, 0), dir * (rimInner + 0.002f), 0.0022f, 3,
                   false);
    }
    return b.finish();
}

std::shared_ptr<Mesh> BikeMeshes::cranks() {
    MeshBuilder b("Bike-Cranks");
    const glm::vec3 axis(1, 0, 0);
    b.submesh(0);
    b.cylinder({-BikeModel::crankSpread + 0.01f, 0, 0}, {BikeModel::crankSpread - 0.01f, 0, 0},
               0.012f, 8);
    // The right arm points up and the left one down at a crank angle of 0. Their ends are the
    // points where BikeModel::spawn hangs the pedals.
    b.ellipticTube({0.07f, 0, 0}, {BikeModel::crankSpread, BikeModel::crankLength, 0}, {1, 0, 0},
                   0.007f, 0.013f, 8);
    b.ellipticTube({-0.07f, 0, 0}, {-BikeModel::crankSpread, -BikeModel::crankLength, 0}, {1, 0, 0},
                   0.007f, 0.013f, 8);
    b.ring({0.055f, 0, 0}, axis, 0.085f, 0.105f, 0.005f, 20);
    b.submesh(1);
    b.ring({0.052f, 0, 0}, axis, 0.02f, 0.086f, 0.003f, 10);
    return b.finish();
}

// The origin is the crank end and the body extends outwards from it, centred pedalOffset away, so
// it agrees with BikeModel::pedalPosition. There is one sub-mesh, for the single dark material.
std::shared_ptr<Mesh> BikeMeshes::pedal(bool right) {
    MeshBuilder b(right ? "Bike-PedalR" : "Bike-PedalL");
    float side = right ? 1.0f : -1.0f;
    b.cylinder({0, 0, 0}, {side * 0.02f, 0, 0}, 0.006f, 6);
    b.box({side * BikeModel::pedalOffset, 0, 0}, {0.075f, 0.018f, 0.065f});
    return b.finish();
}

}  // namespace velorun
