#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace velorun {

// One road of a race scene as the data gives it: the route slot it fills, its waypoint
// positions in riding order, which way its waypoints face (towards the next point, or the
// previous one for a road ridden backwards) and whether its last point leads to its first.
struct RaceRoute {
    int slot = 0;
    bool facingBack = false;
    bool closed = false;
    std::vector<glm::vec3> points;
    // A fork: where a point has one, riders on the right half of the road ride to it instead
    // of the point (written <P ...><Alt x y z/></P>); indexed like `points`.
    std::vector<std::optional<glm::vec3>> alternatives;
};

}  // namespace velorun
