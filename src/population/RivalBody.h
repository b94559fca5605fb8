#pragma once

#include <memory>
#include <vector>

#include "art/RiderModel.h"

namespace velorun {

class GameObject;
class Material;
class Mesh;
class Resources;
struct VertexClip;
class World;

// The rival's rider-and-bike model as one mesh with baked clips: the posed parts of a rider
// on a bike are merged into one renderer (one draw per material instead of one per part)
// and the riding poses are baked frame by frame into the clips the rivals play:
// "MontarBici", "Normal", "Sprint", "Final" and "Agacharse". Bakes are shared by every copy.
class RivalBody {
  public:
    struct Bake {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<std::shared_ptr<Material>> overlays;  // per sub-mesh, null for none
        std::vector<std::shared_ptr<const VertexClip>> clips;
    };

    // Bakes the model once in a scratch tree under `scratchParent`, then removes the tree.
    static Bake bake(World& world, Resources& resources, int bike,
                     const RiderModel::Materials& materials, GameObject& scratchParent);
    // The model object "Model" under `parent`: one renderer and a VertexAnimation holding the
    // clips, showing the first frame of "MontarBici" until a clip is played.
    static GameObject& spawn(World& world, const Bake& bake, GameObject& parent);
};

}  // namespace velorun
