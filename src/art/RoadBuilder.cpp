/*
 * Turns a list of waypoints into closely spaced cross-sections of a road and tells where the
 * ground lies at a place along it. The constructor does the lasting work in a fixed order: clean
 * the style and the points, sample the curve, add run-outs to an open road, build frames_, then
 * narrow the terrain in bends, which needs the finished frames. From then on frames_ is only read.
 * surfacePoint() blends two frames, while build() hands the frames to RoadMeshBuilder; both place
 * points through crossSection() and terrainPoint(), so ground queries and meshes share one set of
 * formulas.
 */
#include "art/RoadBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/RoadMeshBuilder.h"
#include "platform/Log.h"
#include "platform/PerlinNoise.h"
#include "platform/Transform.h"

namespace velorun {

namespace {

constexpr float kFoldMargin = 0.8f;  // terrain stops at this share of the bend radius
constexpr float kMinTerrain = 1.0f;
constexpr int kBlurFrames = 3;

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Centripetal Catmull-Rom between p1 and p2: it passes through every control point and does
// not overshoot where waypoints are unevenly spaced.
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t) {
    if (t <= 0.0f) return p1;
    if (t >= 1.0f) return p2;
    // Knots are spaced by the square root of the distance: points 4 m apart lie 2 apart in knots.
    // The floor of 1e-4 keeps an interval at about 0.01 or more, so coincident points don't cause
    // a division by zero below.
    auto knot = [](const glm::vec3& a, const glm::vec3& b) {
        return std::sqrt(std::max(glm::length(b - a), 1e-4f));
    };
    const float t0 = 0.0f, t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    const float u = t1 + (t2 - t1) * t;
    glm::vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
    glm::vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
    glm::vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
    glm::vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
    glm::vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
    return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

float smoothstep01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

RoadBuilder::Style sanitise(RoadBuilder::Style s) {
    s.halfWidth = std::clamp(std::isfinite(s.halfWidth) ? s.halfWidth : 4.0f, 1.0f, 50.0f);
    s.shoulderWidth = std::clamp(s.shoulderWidth, 0.0f, 10.0f);
    s.shoulderDrop = std::clamp(s.shoulderDrop, 0.0f, 1.0f);
    s.centreLineWidth = std::clamp(s.centreLineWidth, 0.01f, 0.5f);
    s.edgeLineWidth = std::clamp(s.edgeLineWidth, 0.01f, 0.5f);
    // Space for the edge line between the centre line and the asphalt edge, less 0.1 m. A half
    // width of 1 with a centre line of 0.5 leaves 0.65, so the inset is at most 0.325. The line
    // width is fitted afterwards because it depends on the clamped inset.
    float room = s.halfWidth - s.centreLineWidth * 0.5f - 0.1f;
    s.edgeLineInset = std::clamp(s.edgeLineInset, 0.01f, std::max(0.01f, room * 0.5f));
    s.edgeLineWidth = std::min(s.edgeLineWidth, std::max(0.01f, room - s.edgeLineInset));
    s.dashLength = std::max(s.dashLength, 0.1f);
    s.gapLength = std::max(s.gapLength, 0.0f);
    s.terrainWidth = std::clamp(s.terrainWidth, 0.0f, 1000.0f);
    s.terrainColumns = std::clamp(s.terrainColumns, 1, 64);
    s.ditchDistance = std::max(s.ditchDistance, 0.1f);
    s.sampleSpacing = std::clamp(s.sampleSpacing, 0.25f, 50.0f);
    s.chunkLength = std::max(s.chunkLength, 10.0f);
    s.textureLength = std::max(s.textureLength, 0.5f);
    s.endExtension = std::clamp(s.endExtension, 0.0f, 1000.0f);
    return s;
}

}  // namespace

RoadBuilder::RoadBuilder(std::vector<Point> waypoints)
    : RoadBuilder(std::move(waypoints), Style()) {}

// Skips points that are not finite or lie within minWaypointStep of the last one kept, as
// coincident points give no direction. With fewer than two left, frames_ stays empty, valid() is
// false and build() returns no meshes.
RoadBuilder::RoadBuilder(std::vector<Point> waypoints, Style style) : style_(sanitise(style)) {
    std::vector<Point> clean;
    clean.reserve(waypoints.size());
    for (const Point& p : waypoints) {
        if (!finite(p.position)) continue;
        if (!clean.empty() && glm::length(p.position - clean.back().position) < minWaypointStep)
            continue;
        clean.push_back(p);
    }
    // curveSamples() joins a loop to its start itself, so a last waypoint that repeats the first
    // would only add a segment of almost no length.
    if (style_.closed && clean.size() > 2 &&
        glm::length(clean.front().position - clean.back().position) < minWaypointStep) {
        clean.pop_back();
    }
    if (clean.size() < 2) {
        Log::error("road needs at least two distinct waypoints, got {}", clean.size());
        return;
    }
    sample(clean);
    limitTerrainInBends();
}

std::vector<RoadBuilder::Point> RoadBuilder::fromWaypoints(
    const std::vector<Transform*>& waypoints) {
    std::vector<Point> points;
    points.reserve(waypoints.size());
    for (const Transform* t : waypoints) {
        if (t) points.push_back({t->position(), t->right()});
    }
    return points;
}

// A point on the smoothed route before it gets its frame.
struct RoadBuilder::Sample {
    glm::vec3 position;
    glm::vec3 right;
    float param;
};

// Each segment is sampled from its start up to, but not including, its end, so a waypoint between
// two segments appears once. param is the segment index plus t: halfway from waypoint 2 to 3 is
// 2.5. A closed loop has one segment more and ends on waypoint 0 again, with param n.
std::vector<RoadBuilder::Sample> RoadBuilder::curveSamples(const std::vector<Point>& points,
                                                           bool closed) const {
    const int n = static_cast<int>(points.size());
    auto control = [&](int i) -> glm::vec3 {
        if (closed) return points[((i % n) + n) % n].position;
        // An open road has no neighbour beyond its ends, so one is mirrored: with waypoints at 0
        // and 10, the point before them is at -10.
        if (i < 0) return 2.0f * points[0].position - points[1].position;
        if (i >= n) return 2.0f * points[n - 1].position - points[n - 2].position;
        return points[i].position;
    };
    auto rightOf = [&](int i) -> glm::vec3 {
        glm::vec3 r = points[((i % n) + n) % n].right;
        return finite(r) && glm::length(r) > 1e-6f ? glm::normalize(r) : glm::vec3(0);
    };
    std::vector<Sample> samples;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p1 = control(i), p2 = control(i + 1);
        const int steps =
            std::max(1, static_cast<int>(std::ceil(glm::length(p2 - p1) / style_.sampleSpacing)));
        for (int k = 0; k < steps; ++k) {
            float t = static_cast<float>(k) / steps;
            samples.push_back({catmullRom(control(i - 1), p1, p2, control(i + 2), t),
                               glm::mix(rightOf(i), rightOf(i + 1), t), static_cast<float>(i) + t});
        }
    }
    // The end: the last waypoint, or the first again to close the loop.
    samples.push_back(
        {control(closed ? 0 : n - 1), rightOf(closed ? 0 : n - 1), static_cast<float>(segments)});
    return samples;
}

void RoadBuilder::addRunOuts(std::vector<Sample>& samples, const std::vector<Point>& points) const {
    // Straight run-outs past both ends, so what stands on an end waypoint has road around it.
    if (style_.endExtension <= 0.0f || samples.size() < 2) return;
    const int steps = static_cast<int>(std::ceil(style_.endExtension / style_.sampleSpacing));
    const std::size_t n = points.size();
    // Copies, not references, because the insert below can move the vector's storage.
    const Sample first = samples.front(), second = samples[1];
    const Sample last = samples.back(), beforeLast = samples[samples.size() - 2];
    const float firstLength =
        std::max(glm::length(points[1].position - points[0].position), minWaypointStep);
    const float lastLength =
        std::max(glm::length(points[n - 1].position - points[n - 2].position), minWaypointStep);
    const glm::vec3 back = glm::normalize(first.position - second.position);
    const glm::vec3 on = glm::normalize(last.position - beforeLast.position);
    std::vector<Sample> before;
    // Farthest first, so that param keeps rising along the samples; frameAt() does a binary search
    // on it. If the first two waypoints are 24 m apart, a 12 m run-out starts at param -0.5.
    for (int j = steps; j >= 1; --j) {
        float d = style_.endExtension * static_cast<float>(j) / steps;
        before.push_back({first.position + back * d, first.right, first.param - d / firstLength});
    }
    samples.insert(samples.begin(), before.begin(), before.end());
    for (int j = 1; j <= steps; ++j) {
        float d = style_.endExtension * static_cast<float>(j) / steps;
        samples.push_back({last.position + on * d, last.right, last.param + d / lastLength});
    }
}

void RoadBuilder::makeFrames(const std::vector<Sample>& samples, bool closed) {
    const int count = static_cast<int>(samples.size());
    frames_.resize(count);
    bool flipped = false;
    float distance = 0.0f;
    for (int k = 0; k < count; ++k) {
        // Forward points from the previous sample to the next. In a closed loop the last sample
        // repeats the first, so both skip over the copy: sample 0 looks back to count - 2 and the
        // last one ahead to 1, which gives them the same axes and hides the joint.
        int prev = k - 1, next = k + 1;
        if (closed) {
            if (prev < 0) prev = count - 2;
            if (next >= count) next = 1;
        } else {
            prev = std::max(prev, 0);
            next = std::min(next, count - 1);
        }
        glm::vec3 f = samples[next].position - samples[prev].position;
        f = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        // The cross-section stands square to the road, keeping the waypoint's bank.
        glm::vec3 r = samples[k].right - f * glm::dot(samples[k].right, f);
        // A right axis that is zero or runs along the road leaves nothing here, so a level one
        // replaces it. On a vertical road that vanishes too, and world X is used.
        if (glm::length(r) < 1e-4f) r = glm::cross(kUp, f);
        if (glm::length(r) < 1e-4f) r = glm::vec3(1, 0, 0);
        r = glm::normalize(r);
        glm::vec3 up = glm::cross(f, r);
        if (up.y < 0.0f) {  // a right axis pointing left: keep the road face up
            r = -r;
            up = -up;
            flipped = true;
        }
        if (k > 0) distance += glm::length(samples[k].position - samples[k - 1].position);
        frames_[k] = {
            samples[k].position, r, up, f, distance, samples[k].param, style_.terrainWidth,
            style_.terrainWidth};
    }
    // Distances count from waypoint 0 (negative along the run-out before it).
    float origin = 0.0f;
    for (const Frame& f : frames_) {
        if (f.param >= 0.0f) {
            origin = f.distance;
            break;
        }
    }
    for (Frame& f : frames_) f.distance -= origin;
    if (flipped) Log::error("road waypoints with right axes pointing left were turned round");
}

void RoadBuilder::sample(const std::vector<Point>& points) {
    // Two points can't enclose an area, so a closed style with only two waypoints is sampled as an
    // open road, run-outs included.
    const bool closed = style_.closed && points.size() > 2;
    std::vector<Sample> samples = curveSamples(points, closed);
    if (!closed) addRunOuts(samples, points);
    makeFrames(samples, closed);
}

void RoadBuilder::limitTerrainInBends() {
    const int count = static_cast<int>(frames_.size());
    if (count < 3 || style_.terrainWidth <= 0.0f) return;
    const float edge = roadHalfWidth();
    std::vector<float> left(count, style_.terrainWidth), right(count, style_.terrainWidth);
    for (int k = 1; k + 1 < count; ++k) {
        float ds = frames_[k + 1].distance - frames_[k - 1].distance;
        if (ds <= 1e-6f) continue;
        // Change of direction per metre, measured along the right axis: about 1 / radius, and
        // positive when turning right. With a radius of 30 m and a road half width of 4.6 m, the
        // inside keeps 0.8 * 30 - 4.6 = 19.4 m of terrain.
        float turn =
            glm::dot(frames_[k + 1].forward - frames_[k - 1].forward, frames_[k].right) / ds;
        if (std::abs(turn) < 1e-6f) continue;
        float limit =
            std::clamp(kFoldMargin / std::abs(turn) - edge, kMinTerrain, style_.terrainWidth);
        (turn > 0.0f ? right : left)[k] = limit;  // turning right: the right side is inside
    }
    // Spread each limit over the stretch its fan of rows covers, then soften it.
    float spacing = length() / std::max(count - 1, 1);
    // Half the terrain width counted in rows: 60 m at a spacing of 2 m reaches 15 rows each way.
    // Every row then takes the smallest limit in that window, since rows near a bend also run into
    // its inside.
    int reach = std::max(
        1, static_cast<int>(std::ceil(style_.terrainWidth / std::max(spacing, 0.1f) * 0.5f)));
    auto spread = [&](const std::vector<float>& in) {
        std::vector<float> out(count);
        for (int k = 0; k < count; ++k) {
            float m = in[k];
            for (int j = std::max(0, k - reach); j <= std::min(count - 1, k + reach); ++j) {
                m = std::min(m, in[j]);
            }
            out[k] = m;
        }
        std::vector<float> soft(count);
        for (int k = 0; k < count; ++k) {
            float sum = 0.0f;
            int used = 0;
            for (int j = std::max(0, k - kBlurFrames); j <= std::min(count - 1, k + kBlurFrames);
                 ++j) {
                sum += out[j];
                ++used;
            }
            // The average smooths the steps but can exceed the limit beside a tight bend, so the
            // smaller of the two is kept.
            soft[k] = std::min(out[k], sum / used);
        }
        return soft;
    };
    left = spread(left);
    right = spread(right);
    for (int k = 0; k < count; ++k) {
        frames_[k].terrainLeft = left[k];
        frames_[k].terrainRight = right[k];
    }
}

// Three zones by distance from the centre: asphalt, a shoulder that falls evenly by shoulderDrop,
// and terrain up to the frame's usable width, past which the point stays on the outer edge. A
// distance of exactly roadHalfWidth() must count as shoulder: terrainPoint() comes back here for
// that edge through outward(), and would recurse without end if it counted as terrain.
glm::vec3 RoadBuilder::crossSection(const Frame& f, float lateral) const {
    const float hw = style_.halfWidth;
    const float edge = roadHalfWidth();
    const float a = std::abs(lateral);
    if (a <= hw) return f.position + f.right * lateral;
    if (a <= edge || style_.terrainWidth <= 0.0f) {
        float t =
            style_.shoulderWidth > 0.0f ? (std::min(a, edge) - hw) / style_.shoulderWidth : 1.0f;
        return f.position + f.right * std::copysign(std::min(a, edge), lateral) -
               f.up * (style_.shoulderDrop * t);
    }
    const float side = lateral > 0.0f ? 1.0f : -1.0f;
    const float width = side > 0.0f ? f.terrainRight : f.terrainLeft;
    return terrainPoint(f, side, std::min(a - edge, width));
}

// Height relative to the road's edge, d metres out. The ditch is deepest at ditchDistance: with
// the default style -0.3 m at 1.5 m, then about -0.22 m at 3 m. All three terms are 0 at d = 0, so
// the terrain meets the shoulder without a step.
float RoadBuilder::terrainHeight(float d, const glm::vec3& at) const {
    const Style& s = style_;
    const float span = std::max(s.terrainWidth, 1.0f);
    const float ditch =
        -s.ditchDepth * (d / s.ditchDistance) * std::exp(1.0f - d / s.ditchDistance);
    const float rise = s.terrainRise * (d / span) * (d / span);
    const float noise = 2.0f * PerlinNoise::sample(at.x * s.noiseScale, at.z * s.noiseScale) - 1.0f;
    return ditch + rise + s.terrainRoughness * smoothstep01(d / span) * noise;
}

// Terrain runs out level even from a banked road, so the right axis is flattened first. If it
// stands upright nothing remains, and the forward direction supplies the side.
RoadBuilder::Outward RoadBuilder::outward(const Frame& f, float side) const {
    glm::vec3 edge = crossSection(f, side * roadHalfWidth());
    glm::vec3 out = side * glm::vec3(f.right.x, 0.0f, f.right.z);
    out = glm::length(out) > 1e-6f ? glm::normalize(out) : side * glm::cross(kUp, f.forward);
    return {edge, out};
}

glm::vec3 RoadBuilder::terrainFoot(const Frame& f, float side, float d) const {
    const Outward o = outward(f, side);
    return o.edge + o.out * d;
}

glm::vec3 RoadBuilder::terrainPoint(const Frame& f, float side, float d) const {
    glm::vec3 p = terrainFoot(f, side, d);
    p.y += terrainHeight(d, p);
    return p;
}

RoadBuilder::Frame RoadBuilder::frameAt(float param) const {
    if (frames_.empty()) return {};
    if (param <= frames_.front().param) return frames_.front();
    if (param >= frames_.back().param) return frames_.back();
    // Finds the first frame past param. The two early returns guarantee that it exists and has one
    // before it. Between params 1.0 and 1.5, asking for 1.25 gives t = 0.5.
    auto it = std::upper_bound(frames_.begin(), frames_.end(), param,
                               [](float p, const Frame& f) { return p < f.param; });
    const Frame& b = *it;
    const Frame& a = *(it - 1);
    float t = (param - a.param) / std::max(b.param - a.param, 1e-6f);
    Frame f = a;
    f.position = glm::mix(a.position, b.position, t);
    f.right = glm::normalize(glm::mix(a.right, b.right, t));
    f.forward = glm::normalize(glm::mix(a.forward, b.forward, t));
    f.up = glm::normalize(glm::cross(f.forward, f.right));
    f.distance = glm::mix(a.distance, b.distance, t);
    f.param = param;
    f.terrainLeft = glm::mix(a.terrainLeft, b.terrainLeft, t);
    f.terrainRight = glm::mix(a.terrainRight, b.terrainRight, t);
    return f;
}

glm::vec3 RoadBuilder::surfacePoint(float param, float lateral) const {
    if (frames_.empty()) return glm::vec3(0.0f);
    return crossSection(frameAt(param), lateral);
}

RoadBuilder::Meshes RoadBuilder::build(std::size_t threads) const {
    return RoadMeshBuilder(*this).build(threads);
}

}  // namespace velorun
