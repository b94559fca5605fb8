#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace velorun {

// The meshes of the garage bikes, in the spaces BikeModel places them: the frame in bike
// space, the fork about the steering pivot, wheels about their axle, cranks about the bottom
// bracket and each pedal about its crank end.
class BikeMeshes {
  public:
    static std::shared_ptr<Mesh> frame(int number);
    static std::shared_ptr<Mesh> fork(int number);
    static std::shared_ptr<Mesh> wheel(int number, bool front);
    static std::shared_ptr<Mesh> cranks();
    static std::shared_ptr<Mesh> pedal(bool right);
};

}  // namespace velorun
