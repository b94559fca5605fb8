#include "platform/physics/BoxTriangleSeparation.h"

#include <LinearMath/btMinMax.h>

namespace velorun {

namespace {
// Cross products shorter than this (parallel edges) add no axis of their own.
constexpr btScalar kMinAxisLength2 = btScalar(1e-12);
}  // namespace

btScalar BoxTriangleSeparation::gapAlong(const btVector3& axis, const btVector3& halfExtents,
                                         const btVector3& a, const btVector3& b,
                                         const btVector3& c) {
    const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    const btScalar lo = btMin(pa, btMin(pb, pc));
    const btScalar hi = btMax(pa, btMax(pb, pc));
    const btScalar radius = halfExtents.dot(axis.absolute());
    return btMax(lo - radius, -radius - hi);
}

BoxTriangleSeparation::Verdict BoxTriangleSeparation::classify(const btVector3& halfExtents,
                                                               const btVector3& a,
                                                               const btVector3& b,
                                                               const btVector3& c, btScalar reach) {
    // A gap along a unit axis is a lower bound of the distance; the largest decides.
    const btScalar apartBeyond = reach + kSlack;
    btScalar widest = -BT_LARGE_FLOAT;
    for (int k = 0; k < 3; ++k) {
        btVector3 axis(0, 0, 0);
        axis[k] = 1;
        widest = btMax(widest, gapAlong(axis, halfExtents, a, b, c));
        if (widest > apartBeyond) return Verdict::Apart;
    }
    const btVector3 edges[3] = {b - a, c - b, a - c};
    const btVector3 normal = edges[0].cross(edges[1]);
    const btScalar normalLength2 = normal.length2();
    if (normalLength2 > kMinAxisLength2) {
        widest = btMax(widest, gapAlong(normal / btSqrt(normalLength2), halfExtents, a, b, c));
        if (widest > apartBeyond) return Verdict::Apart;
    }
    for (const btVector3& edge : edges) {
        for (int k = 0; k < 3; ++k) {
            btVector3 boxAxis(0, 0, 0);
            boxAxis[k] = 1;
            const btVector3 axis = boxAxis.cross(edge);
            const btScalar length2 = axis.length2();
            if (!(length2 > kMinAxisLength2)) continue;
            widest = btMax(widest, gapAlong(axis / btSqrt(length2), halfExtents, a, b, c));
            if (widest > apartBeyond) return Verdict::Apart;
        }
    }
    // No axis separates them with room to spare: they overlap (a flat triangle has no
    // normal of its own to test, so it is left to the exact test).
    if (normalLength2 > kMinAxisLength2 && widest < -kSlack) return Verdict::Touching;
    return Verdict::Unsure;
}

}  // namespace velorun
