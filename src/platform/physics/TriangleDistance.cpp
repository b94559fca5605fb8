/*
 * Finds the point of a triangle nearest to p, testing the corners first, then the edges, then the
 * inside. Triangles with almost no area are treated as their longest edge.
 */
#include "platform/physics/TriangleDistance.h"

#include <LinearMath/btMinMax.h>

namespace velorun {

btVector3 TriangleDistance::closestPoint(const btVector3& p, const btVector3& a, const btVector3& b,
                                         const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vc = d1 * d4 - d3 * d2;
    // vc is the unnormalised weight of c, and is not positive when p lies on or beyond edge ab.
    // For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, so the result is
    // 4/16 along ab: (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return onSegment(a, ab, d1, d1 - d3);
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return onSegment(a, ac, d2, d2 - d6);
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return onSegment(b, c - b, d4 - d3, (d4 - d3) + (d5 - d6));
    }
    const btScalar sum = va + vb + vc;
    // Avoids dividing by a sum near zero; the negated test catches NaN too.
    if (!(sum > SIMD_EPSILON)) return onLongestEdge(p, a, b, c);
    return a + ab * (vb / sum) + ac * (vc / sum);
}

btVector3 TriangleDistance::onSegment(const btVector3& from, const btVector3& along, btScalar part,
                                      btScalar whole) {
    return whole > 0 ? from + along * (part / whole) : from;
}

btVector3 TriangleDistance::onLongestEdge(const btVector3& p, const btVector3& a,
                                          const btVector3& b, const btVector3& c) {
    const btVector3* from = &a;
    const btVector3* to = &b;
    if (b.distance2(c) > from->distance2(*to)) from = &b, to = &c;
    // Compares with the longer of the first two edges, already held in from and to.
    if (c.distance2(a) > from->distance2(*to)) from = &c, to = &a;
    const btVector3 along = *to - *from;
    const btScalar length2 = along.length2();
    // All three corners coincide, so any of them is the answer.
    if (!(length2 > 0)) return *from;
    const btScalar f = btClamped((p - *from).dot(along) / length2, btScalar(0), btScalar(1));
    return *from + along * f;
}

}  // namespace velorun
