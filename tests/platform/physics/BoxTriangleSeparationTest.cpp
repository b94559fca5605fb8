/*
 * Checks the quick verdicts of BoxTriangleSeparation::classify against a slow reference built from
 * plain geometry. One test runs a table of hand-made triangles with known verdicts; the other
 * draws random boxes and triangles and compares each definite verdict with exactlyTouches. An
 * Unsure verdict from the random run is not compared, only limited in number. The box is centred
 * on the origin, lies along the axes and is given by its half extents.
 */
#include <gtest/gtest.h>

#include <LinearMath/btMinMax.h>

#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/physics/BoxTriangleSeparation.h"
#include "platform/physics/TriangleDistance.h"

namespace velorun {
namespace {

using Verdict = BoxTriangleSeparation::Verdict;
constexpr btScalar kReach = btScalar(0.08);  // a box's and a triangle's default margins

// The exact answer, worked out apart from the separating axes: they meet when an edge of
// one pierces the other or a corner of the triangle is in the box; else the distance is the
// least over corner-to-shape and edge-to-edge pairs.
btScalar pointToBox(const btVector3& half, const btVector3& p) {
    // Clamping each coordinate gives the nearest point of the solid box, so a point inside is its
    // own nearest point and the distance is 0. With half.x = 6, the point (7, 0, 0) clamps to (6,
    // 0, 0), at distance 1.
    const btVector3 clamped(btClamped(p.x(), -half.x(), half.x()),
                            btClamped(p.y(), -half.y(), half.y()),
                            btClamped(p.z(), -half.z(), half.z()));
    return p.distance(clamped);
}

// Finds the nearest points as fractions s and t along the two segments. Both segments need a
// length: e is a divisor every time, a whenever t leaves 0 to 1.
btScalar segmentToSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    const btScalar c = d1.dot(r), b = d1.dot(d2), denom = a * e - b * b;
    // For parallel segments denom is about 0 and cannot be divided by; s = 0 will do as a start,
    // since t is worked out from s next.
    btScalar s = denom > btScalar(1e-12)
                     ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1))
                     : btScalar(0);
    btScalar t = (b * s + f) / e;
    // Pinning t to an end moves the nearest point on the first segment, so s is solved again. For
    // (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5 and becomes 0, s is 0.5 and the
    // distance 1.
    if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
    }
    return (p1 + d1 * s).distance(p2 + d2 * t);
}

bool segmentHitsBox(const btVector3& half, const btVector3& p, const btVector3& q) {
    // Starting from 0 and 1 keeps the overlap within the segment, not the endless line through it.
    btScalar enter = 0, leave = 1;
    for (int k = 0; k < 3; ++k) {
        const btScalar d = q[k] - p[k];
        // Such a segment runs along this pair of faces: it is outside them for its whole length,
        // or this axis sets no limit. Either way the division by d is avoided.
        if (btFabs(d) < btScalar(1e-9)) {
            if (btFabs(p[k]) > half[k]) return false;
            continue;
        }
        btScalar t0 = (-half[k] - p[k]) / d, t1 = (half[k] - p[k]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = btMax(enter, t0);
        leave = btMin(leave, t1);
    }
    // From x = -20 to 20 with half.x = 6, the x faces give 0.35 and 0.65. A hit needs some stretch
    // that lies between all three pairs of faces.
    return enter <= leave;
}

bool segmentHitsTriangle(const btVector3& p, const btVector3& q, const btVector3& a,
                         const btVector3& b, const btVector3& c) {
    const btVector3 n = (b - a).cross(c - a);
    const btScalar dp = n.dot(p - a), dq = n.dot(q - a);
    // dp and dq tell which side of the triangle's plane each end is on. Equal values mean a
    // segment parallel to the plane or a triangle without area, and would make the next division
    // one by zero.
    if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0) || dp == dq) return false;
    const btVector3 x = p + (q - p) * (dp / (dp - dq));
    // The crossing point is inside when it lies on the same side of all three edges; a zero counts
    // as inside, so hitting an edge or corner is a hit.
    const btScalar s0 = n.dot((b - a).cross(x - a)), s1 = n.dot((c - b).cross(x - b)),
                   s2 = n.dot((a - c).cross(x - c));
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool exactlyTouches(const btVector3& half, const btVector3& a, const btVector3& b,
                    const btVector3& c) {
    const btVector3 corners[3] = {a, b, c};
    std::vector<btVector3> boxCorners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sign on x, y and z: i = 5 is (+x, -y, +z).
        boxCorners.emplace_back(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                                i & 4 ? half.z() : -half.z());
    }
    std::vector<std::pair<btVector3, btVector3>> boxEdges;
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Going only from a clear bit to the corner with that bit set gives each of the 12
            // edges once.
            if (!(i & bit)) boxEdges.emplace_back(boxCorners[i], boxCorners[i | bit]);
        }
    }
    btScalar nearest = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = corners[i];
        const btVector3& q = corners[(i + 1) % 3];
        if (segmentHitsBox(half, p, q)) return true;
        nearest = btMin(nearest, pointToBox(half, p));
        for (const auto& [from, to] : boxEdges) {
            nearest = btMin(nearest, segmentToSegment(p, q, from, to));
        }
    }
    for (const auto& [from, to] : boxEdges) {
        if (segmentHitsTriangle(from, to, a, b, c)) return true;
    }
    for (const btVector3& corner : boxCorners) {
        nearest = btMin(nearest, TriangleDistance::closestPoint(corner, a, b, c).distance(corner));
    }
    // Shapes that do not meet still count as touching when the gap is within the margin.
    return nearest <= kReach;
}

struct Case {
    const char* what;
    btVector3 a, b, c;
    Verdict expected;
};

TEST(BoxTriangleSeparation, SettlesClearCasesAndLeavesTheEdgeOfTouching) {
    const btVector3 half(6, 1.5f, 2.25f);  // a car's reach
    const Case cases[] = {
        {"road crossing the box", {-20, 0, -20}, {20, 0, -20}, {0, 0, 20}, Verdict::Touching},
        {"corner inside the box", {1, 1, 1}, {30, 1, 1}, {1, 30, 1}, Verdict::Touching},
        {"far below", {-20, -5, -20}, {20, -5, -20}, {0, -5, 20}, Verdict::Apart},
        {"beside, beyond the reach", {6.2f, -1, 0}, {6.2f, 1, 0}, {9, 0, 1}, Verdict::Apart},
        {"within the reach", {6.05f, -1, 0}, {6.05f, 1, 0}, {9, 0, 1}, Verdict::Unsure},
        {"tilted past an edge", {7, 3, -5}, {7, 3, 5}, {4, 5, 0}, Verdict::Apart},
        {"flat sliver through it", {-20, 0, 0}, {20, 0, 0}, {0, 0, 0}, Verdict::Unsure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxTriangleSeparation::classify(half, c.a, c.b, c.c, kReach), c.expected)
            << c.what;
    }
}

TEST(BoxTriangleSeparation, AgreesWithTheExactAnswerWheneverItAnswers) {
    Random random;
    // A fixed seed lets the case number in a failure be reached again.
    random.seed(7);
    int answered = 0;
    constexpr int kTriangles = 20000;
    for (int i = 0; i < kTriangles; ++i) {
        const btVector3 half(random.range(0.2f, 6.0f), random.range(0.2f, 2.0f),
                             random.range(0.2f, 3.0f));
        // Around the box's surface, so near misses and grazes are common.
        auto corner = [&] {
            return btVector3(random.range(-8.0f, 8.0f), random.range(-4.0f, 4.0f),
                             random.range(-5.0f, 5.0f));
        };
        const btVector3 a = corner(), b = corner(), c = corner();
        const Verdict v = BoxTriangleSeparation::classify(half, a, b, c, kReach);
        if (v == Verdict::Unsure) continue;
        ++answered;
        ASSERT_EQ(v == Verdict::Touching, exactlyTouches(half, a, b, c)) << "case " << i;
    }
    // Only a thin band is left to the exact test.
    EXPECT_GT(answered, kTriangles * 9 / 10);
}

}  // namespace
}  // namespace velorun
