#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "scenery/ElementosAleatorios.h"

namespace velorun {

class GameObject;
class World;

// The template objects of the roadside categories, built from the art kit once per scene and
// shared by every dressed road: an inactive holder "RoadsideTemplates" with one group child
// per category (its children are that category's templates) and the town-house pieces.
// Country houses mix the kit's farmhouses and cottages with town houses that a HouseBuilder
// raises where they are copied; bungalows are the kit's timber bungalows; parked cars are
// static and untagged so the race never takes them for traffic.
class RoadsideTemplates {
  public:
    static constexpr std::string_view kHolderName = "RoadsideTemplates";
    static constexpr std::string_view kPiecesName = "HousePieces";
    static constexpr std::array<std::string_view, ElementosAleatorios::kCategoryCount> kGroupNames =
        {"CasasCampo", "VallasPubli", "Coches",        "Personas",
         "Arboles",    "Bungalows",   "TiendasCampana"};
    static constexpr int kTownHouses = 2;
    static constexpr float kTallTreeScale = 1.35f;

    struct Set {
        GameObject* holder = nullptr;
        std::array<std::vector<GameObject*>, ElementosAleatorios::kCategoryCount> objects;
        std::vector<std::shared_ptr<Material>> housePaints;
        std::vector<std::shared_ptr<Material>> boardFaces;
    };

    // The scene's set, built on first use.
    static Set obtain(World& world, Resources& resources);

  private:
    static void build(World& world, Resources& resources, GameObject& holder);
    static Set read(GameObject& holder, Resources& resources);
};

}  // namespace velorun
