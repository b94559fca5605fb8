#pragma once

#include <LinearMath/btVector3.h>

namespace velorun {

// The point of a triangle closest to a point, for the sphere tests that would otherwise
// run GJK or Bullet's contact generation on every triangle of a road.
class TriangleDistance {
  public:
    // Ericson's regions; a degenerate triangle is taken as its longest edge.
    static btVector3 closestPoint(const btVector3& p, const btVector3& a, const btVector3& b,
                                  const btVector3& c);

  private:
    static btVector3 onSegment(const btVector3& from, const btVector3& along, btScalar part,
                               btScalar whole);
    static btVector3 onLongestEdge(const btVector3& p, const btVector3& a, const btVector3& b,
                                   const btVector3& c);
};

}  // namespace velorun
