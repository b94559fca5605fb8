#pragma once

#include <LinearMath/btVector3.h>

namespace velorun {

// Whether a box and a triangle come within a reach of each other, told without GJK where
// the separating axes settle it: a gap wider than the reach on one axis keeps them apart,
// an overlap on every axis makes them meet. Only a narrow band either side of touching is
// left to the caller's exact test.
class BoxTriangleSeparation {
  public:
    enum class Verdict { Apart, Touching, Unsure };
    // How far inside either answer a case must be; below it rounding could tip it.
    static constexpr btScalar kSlack = btScalar(1e-3);

    // The box is centred on the origin along the axes with the given half extents; the
    // triangle is in the box's frame.
    static Verdict classify(const btVector3& halfExtents, const btVector3& a, const btVector3& b,
                            const btVector3& c, btScalar reach);

  private:
    // The gap between the two along an axis, in the axis' length: negative when they overlap.
    static btScalar gapAlong(const btVector3& axis, const btVector3& halfExtents,
                             const btVector3& a, const btVector3& b, const btVector3& c);
};

}  // namespace velorun
