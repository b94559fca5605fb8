#pragma once

#include <glm/glm.hpp>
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

    // A bake posed but not yet filled in: `bake` has its materials and its mesh, without
    // vertices, and no clips. fill() works the mesh and the clips out from the part meshes and
    // the poses taken, touching nothing else, so it may run on another thread while the world
    // goes on; nothing may read the mesh or the clips before it is done.
    class Posed {
      public:
        // A part as posed in one frame.
        struct Part {
            std::shared_ptr<const Mesh> mesh;
            glm::mat4 toRoot;
            const void* id;  // the part's renderer, only compared: did this part move?
        };

        Bake bake;
        void fill();

      private:
        friend class RivalBody;
        std::shared_ptr<Mesh> mesh_;
        bool packFrames_ = false;  // the clips keep their frames as the GPU takes them
        std::vector<std::vector<Part>> frames_;  // every clip's frames, in order
        std::vector<std::size_t> groups_;  // the sub-mesh of each part's sub-mesh, first frame
    };

    // Bakes the model once in a scratch tree under `scratchParent`, then removes the tree.
    static Bake bake(World& world, Resources& resources, int bike,
                     const RiderModel::Materials& materials, GameObject& scratchParent);
    // The part of bake() that needs the world: poses the scratch tree frame by frame.
    static Posed pose(World& world, Resources& resources, int bike,
                      const RiderModel::Materials& materials, GameObject& scratchParent);
    // The model object "Model" under `parent`: one renderer and a VertexAnimation holding the
    // clips, showing the first frame of "MontarBici" until a clip is played.
    static GameObject& spawn(World& world, const Bake& bake, GameObject& parent);
    // Gives a spawned model the bake's clips, for a model spawned before its bake was filled.
    static void addClips(GameObject& model, const Bake& bake);
};

}  // namespace velorun
