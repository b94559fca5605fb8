#pragma once

#include <LinearMath/btVector3.h>

class btConcaveShape;

namespace velorun {

// The triangles of a mesh shape whose tree boxes overlap a box, in the order Bullet's own
// walk reports them, for tests that need only the first one that answers: Bullet walks the
// whole tree under the box whatever its callback has found.
class MeshTriangles {
  public:
    class Finder {
      public:
        virtual ~Finder() = default;
        // True stops the walk.
        virtual bool found(btVector3* triangle, int partId, int triangleIndex) = 0;
    };

    // The box is in the mesh's frame. True when the finder stopped the walk.
    static bool find(const btConcaveShape& mesh, const btVector3& lo, const btVector3& hi,
                     Finder& finder);
};

}  // namespace velorun
