#pragma once

#include <glm/glm.hpp>

#include "scenery/ElementosAleatorios.h"
#include "scenery/RoadsidePath.h"

namespace velorun {

class GroundHeights;

// How each category of roadside scenery stands: how far from the road's centre line it
// keeps, the room it needs, and how steep the ground under its footprint may be.
class RoadsideFooting {
  public:
    using Category = ElementosAleatorios::Category;

    static float clearance(Category category);
    static float radius(Category category);
    // Sets at.y to the lowest ground under the footprint round `at`; false where there is no
    // ground or it drops too much across the footprint. Without a ground mesh things stand
    // just below the road.
    static bool groundUnder(const GroundHeights* ground, Category category,
                            const RoadsidePath::Frame& frame, glm::vec3& at);
};

}  // namespace velorun
