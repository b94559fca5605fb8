/*
 * Assembles a house under `parent` from template pieces: a ground storey, a random number of upper
 * storeys and a roof. The floorHeight field carries the stacking, rising after each upper storey
 * so that the roof lands on the last one. Paints are drawn as indices and resolved by paintAt().
 * Combining comes last because it needs the finished group.
 */
#include "scenery/HouseBuilder.h"

#include "scenery/BatchRegroup.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatcher.h"

namespace velorun {

namespace {

void setPaint(GameObject& piece, const std::shared_ptr<Material>& paint) {
    // No paint leaves the template's own material in place; paintAt() returns null for an index
    // outside the list.
    if (!paint) return;
    if (auto* renderer = piece.getComponent<MeshRenderer>()) renderer->setMaterial(0, paint);
}

}  // namespace

void HouseBuilder::start() {
    BuildHouse();
}

int HouseBuilder::drawPaint() {
    return random().range(0, static_cast<int>(b1Materials.size()));
}

std::shared_ptr<Material> HouseBuilder::paintAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= b1Materials.size()) return nullptr;
    return b1Materials[static_cast<std::size_t>(index)];
}

void HouseBuilder::storey(const GameObject& quarter, float height,
                          const std::shared_ptr<Material>& paint, bool placeAtHeight) {
    const Transform& origin = *parent;
    for (int k = 0; k < kPiecesPerStorey; ++k) {
        GameObject& piece = world().instantiate(quarter, origin.position(), origin.rotation(),
                                                &parent->gameObject());
        if (placeAtHeight) piece.transform().setLocalPosition({0.0f, height, 0.0f});
        // The first copy is skipped, so k = 1 to 3 map to kMirrors 0 to 2.
        if (k > 0) piece.transform().setLocalScale(kMirrors[static_cast<std::size_t>(k - 1)]);
        setPaint(piece, paint);
    }
}

void HouseBuilder::BuildHouse() {
    if (!parent || !b1Bajo || !b1Planta || !b1Tejado) {
        Log::error("HouseBuilder on {}: needs a parent and the three pieces", gameObject().name());
        return;
    }
    const int a = drawPaint();
    storey(*b1Bajo, 0.0f, paintAt(a), false);

    // The upper limit is exclusive: 0 and 1 always give no upper floors, 1 and 4 give one to
    // three.
    const int floors = random().range(minFloors, maxFloors);
    const int h = drawPaint();
    for (int n = 0; n < floors; ++n) {
        storey(*b1Planta, static_cast<float>(floorHeight), paintAt(h), true);
        // Starting from 3 with two floors, the storeys stand at 3 and 6 and the roof at 9.
        floorHeight += kStoreyHeight;
    }

    const int r = drawPaint();
    GameObject& roof = world().instantiate(*b1Tejado, parent->position(), parent->rotation(),
                                           &parent->gameObject());
    roof.transform().setLocalPosition({0.0f, static_cast<float>(floorHeight), 0.0f});
    setPaint(roof, paintAt(r));

    // A house that BatchRegroup will fold is not combined here.
    if (!BatchRegroup::willFold(gameObject())) StaticBatcher::combine(parent->gameObject());
}

bool HouseBuilder::runOperation(std::string_view op) {
    return dispatch<HouseBuilder>(op, {{"BuildHouse", &HouseBuilder::BuildHouse}});
}

void HouseBuilder::remap(const CloneMap& map) {
    if (parent) parent = &map.map(&parent->gameObject())->transform();
}

}  // namespace velorun
