#pragma once

#include <future>
#include <memory>
#include <vector>

#include "art/RiderModel.h"
#include "population/RivalBody.h"

namespace velorun {

class GameObject;
class Resources;
class World;

// Rival models spawned while a scene is built, each bake posed in the world at once (in the
// order of the calls) and filled on a worker; finish() before anything plays, copies or
// draws one.
class RivalBakes {
  public:
    // Poses the bake under `scratchParent` and spawns its model under `parent`, still
    // without vertices or clips.
    GameObject& spawn(World& world, Resources& resources, int bike,
                      const RiderModel::Materials& materials, GameObject& scratchParent,
                      GameObject& parent);
    // Waits for every fill and gives each model its clips.
    void finish();

  private:
    struct Pending {
        GameObject* model = nullptr;
        std::shared_ptr<RivalBody::Posed> posed;
        std::future<void> filled;  // none when it was filled in place
    };
    std::vector<Pending> pending_;
};

}  // namespace velorun
