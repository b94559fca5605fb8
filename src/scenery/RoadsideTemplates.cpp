/*
 * Builds the scenery templates under one inactive holder on the first request and finds that
 * holder again on later ones. Group children are created in category order before anything fills
 * them, because both filling and reading reach them by child index. A built holder and a found one
 * then go through the same reading step, which collects the object pointers from the hierarchy and
 * the materials from the resources.
 */
#include "scenery/RoadsideTemplates.h"

#include <string>

#include "art/BillboardModel.h"
#include "art/CarModel.h"
#include "art/HouseModel.h"
#include "art/PersonModel.h"
#include "art/TentModel.h"
#include "art/TreeModel.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/HousePieces.h"

namespace velorun {

namespace {

using Category = ElementosAleatorios::Category;

// HouseModel variants: kind v % 3 (2 is the bungalow), roof by v / 3.
constexpr std::array<int, 4> kCountryHouses = {0, 1, 3, 4};
// Both leave 2 when divided by 3, so they are the bungalow kind, with roofs 0 and 1.
constexpr std::array<int, 2> kBungalows = {2, 5};
// Town houses: floors above the ground floor, [min, max).
constexpr std::array<std::array<int, 2>, RoadsideTemplates::kTownHouses> kTownFloors = {
    {{1, 3}, {0, 2}}};

void makeStatic(GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->setStatic(true);
}

// Recurses through the children, since a tag left on a nested part would still mark it.
void untag(GameObject& root) {
    root.setTag("Untagged");
    for (Transform* child : root.transform().children()) untag(child->gameObject());
}

// The enumerator's value is the child index, so kGroupNames must keep the order of the Category
// enum.
GameObject& group(const GameObject& holder, Category c) {
    return holder.transform().child(static_cast<std::size_t>(c)).gameObject();
}

}  // namespace

RoadsideTemplates::Set RoadsideTemplates::obtain(World& world, Resources& resources) {
    GameObject* holder = world.findIncludingInactive(kHolderName);
    // A holder with fewer children than there are categories counts as unbuilt, which keeps the
    // indexed child lookups in range.
    if (!holder || holder->transform().childCount() < kGroupNames.size()) {
        holder = &world.createObject(std::string(kHolderName));
        holder->setActive(false);
        build(world, resources, *holder);
    }
    return read(*holder, resources);
}

void RoadsideTemplates::build(World& world, Resources& resources, GameObject& holder) {
    for (std::string_view name : kGroupNames) world.createObject(std::string(name), &holder);
    // Created after the groups so that it doesn't shift their indices; the reading loop stops
    // before it.
    GameObject& pieceGroup = world.createObject(std::string(kPiecesName), &holder);

    GameObject& houses = group(holder, Category::CasasCampo);
    for (int v : kCountryHouses) HouseModel::spawn(world, resources, v, &houses);
    const HousePieces::Templates pieces = HousePieces::spawnTemplates(world, resources, pieceGroup);
    // The upper bound is exclusive: {1, 3} allows one or two floors above the ground floor, {0, 2}
    // none or one.
    for (const auto& floors : kTownFloors) {
        HousePieces::spawnHouse(world, resources, pieces, houses, floors[0], floors[1]);
    }

    BillboardModel::spawn(world, resources, 0, &group(holder, Category::VallasPubli));

    GameObject& cars = group(holder, Category::Coches);
    for (int paint = 0; paint < CarModel::paintCount; ++paint) {
        GameObject& car = CarModel::spawn(world, resources, paint, &cars);
        makeStatic(car);
        untag(car);
    }

    GameObject& people = group(holder, Category::Personas);
    for (int v = 0; v < PersonModel::variantCount; ++v)
        PersonModel::spawn(world, resources, v, &people);

    GameObject& trees = group(holder, Category::Arboles);
    for (int v = 0; v < TreeModel::variantCount; ++v) {
        TreeModel::spawn(world, resources, v, &trees);
        // Each variant goes in twice, normal then enlarged, so variant v sits at 2v and its tall
        // twin at 2v + 1.
        TreeModel::spawn(world, resources, v, &trees)
            .transform()
            .setLocalScale(glm::vec3(kTallTreeScale));
    }

    GameObject& bungalows = group(holder, Category::Bungalows);
    for (int v : kBungalows) HouseModel::spawn(world, resources, v, &bungalows);

    GameObject& tents = group(holder, Category::TiendasCampana);
    for (int v = 0; v < TentModel::variantCount; ++v) TentModel::spawn(world, resources, v, &tents);
}

RoadsideTemplates::Set RoadsideTemplates::read(GameObject& holder, Resources& resources) {
    Set set;
    set.holder = &holder;
    for (std::size_t c = 0; c < kGroupNames.size(); ++c) {
        for (Transform* t : holder.transform().child(c).children()) {
            set.objects[c].push_back(&t->gameObject());
        }
    }
    set.housePaints = HousePieces::paints(resources);
    BillboardModel::registerAssets(resources);
    for (int d = 0; d < BillboardModel::designCount; ++d) {
        // A design without a material is skipped, so boardFaces may be shorter than designCount
        // and its indices need not match design numbers.
        if (auto m = resources.get<Material>(BillboardModel::faceName(d))) {
            set.boardFaces.push_back(m);
        }
    }
    return set;
}

}  // namespace velorun
