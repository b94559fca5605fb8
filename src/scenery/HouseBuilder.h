#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class Material;
class Transform;

// Builds a house of random height from three quarter pieces when its object starts: each
// storey is four copies of one quarter piece mirrored across the house's two vertical
// mid-planes, upper floors are stacked every 3 units, a roof goes on top and the whole group
// is combined for static batching. The ground floor, the upper floors (all one paint) and
// the roof draw their paints separately.
class HouseBuilder : public ComponentOf<HouseBuilder> {
  public:
    static constexpr int kStoreyHeight = 3;
    static constexpr int kDefaultFloorHeight = 3;
    static constexpr int kPiecesPerStorey = 4;
    // Scales of the second to fourth copy of a storey (the first keeps the template's).
    static constexpr std::array<glm::vec3, 3> kMirrors = {
        glm::vec3(-1.0f, 1.0f, 1.0f), glm::vec3(1.0f, 1.0f, -1.0f), glm::vec3(-1.0f, 1.0f, -1.0f)};

    GameObject* b1Bajo = nullptr;           // ground-floor quarter
    GameObject* b1Planta = nullptr;         // upper-floor quarter
    GameObject* b1Tejado = nullptr;         // roof
    int minFloors = 0;                      // upper floors, inclusive
    int maxFloors = 1;                      // upper floors, exclusive
    int floorHeight = kDefaultFloorHeight;  // height of the next upper floor
    std::vector<std::shared_ptr<Material>> b1Materials;
    Transform* parent = nullptr;  // the house origin; pieces go under it

    void start() override;
    void BuildHouse();
    bool runOperation(std::string_view op) override;
    // A house copied with its object builds under the copy.
    void remap(const CloneMap& map) override;

  private:
    // Four mirrored copies of a quarter at a height, painted with one material.
    void storey(const GameObject& quarter, float height, const std::shared_ptr<Material>& paint,
                bool placeAtHeight);
    std::shared_ptr<Material> paintAt(int index) const;
    int drawPaint();
};

}  // namespace velorun
