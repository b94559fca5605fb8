#include "art/PersonModel.h"

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr std::size_t kSkin = 0;
constexpr std::size_t kShirt = 1;
constexpr std::size_t kTrousers = 2;
constexpr std::size_t kHair = 3;
constexpr std::size_t kShoes = 4;
constexpr int kSegments = 6;

using Ring = MeshBuilder::Ring;

Ring ring(float y, float hw, float hd, float v, float x = 0.0f, float z = 0.0f) {
    return {{x, y, z}, {hw, 0, 0}, {0, 0, hd}, v};
}

void limb(MeshBuilder& b, const glm::vec3& from, const glm::vec3& to, float r0, float r1) {
    b.cone(from, to, r0, r1, kSegments);
}

}  // namespace

std::shared_ptr<Mesh> PersonModel::mesh(bool cheering) {
    MeshBuilder b(cheering ? "Person-Cheering" : "Person-Standing");
    MeshBuilder::LoftOptions o;
    o.segments = kSegments;
    b.submesh(kTrousers);
    for (float side : {-1.0f, 1.0f}) {
        limb(b, {side * 0.1f, 0.95f, 0}, {side * 0.11f, 0.1f, 0}, 0.085f, 0.06f);
    }
    const Ring hips[] = {ring(0.85f, 0.19f, 0.12f, 0.0f), ring(1.0f, 0.19f, 0.12f, 1.0f)};
    b.loft(hips, o);
    b.submesh(kShoes);
    for (float side : {-1.0f, 1.0f}) b.box({side * 0.11f, 0.05f, 0.05f}, {0.11f, 0.1f, 0.26f});
    b.submesh(kShirt);
    const Ring body[] = {ring(0.98f, 0.19f, 0.12f, 0.0f), ring(1.2f, 0.2f, 0.13f, 0.4f),
                         ring(1.42f, 0.22f, 0.13f, 0.8f), ring(1.5f, 0.12f, 0.08f, 1.0f)};
    b.loft(body, o);
    // Arms: hanging, or raised in a V when cheering.
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 shoulder(side * 0.22f, 1.42f, 0);
        glm::vec3 elbow =
            cheering ? glm::vec3(side * 0.36f, 1.72f, 0.05f) : glm::vec3(side * 0.27f, 1.16f, 0.0f);
        glm::vec3 hand =
            cheering ? glm::vec3(side * 0.45f, 2.0f, 0.08f) : glm::vec3(side * 0.29f, 0.9f, 0.05f);
        b.submesh(kShirt);
        limb(b, shoulder, elbow, 0.06f, 0.05f);
        b.submesh(kSkin);
        limb(b, elbow, hand, 0.045f, 0.04f);
        b.sphere(hand, glm::vec3(0.05f), 3, 6);
    }
    b.submesh(kSkin);
    b.cylinder({0, 1.46f, 0}, {0, 1.56f, 0}, 0.05f, kSegments);
    b.sphere({0, 1.66f, 0.01f}, {0.1f, 0.12f, 0.11f}, 5, kSegments);
    b.submesh(kHair);
    b.sphere({0, 1.7f, -0.012f}, {0.108f, 0.1f, 0.115f}, 4, kSegments);
    return b.finish();
}

void PersonModel::registerAssets(Resources& resources) {
    for (std::size_t i = 0; i < Palette::skins.size(); ++i) {
        ArtAssets::material(resources, "Person-Skin-" + std::to_string(i + 1), Palette::skins[i]);
    }
    for (std::size_t i = 0; i < Palette::shirts.size(); ++i) {
        ArtAssets::material(resources, "Person-Shirt-" + std::to_string(i + 1), Palette::shirts[i]);
    }
    for (std::size_t i = 0; i < Palette::trousers.size(); ++i) {
        ArtAssets::material(resources, "Person-Trousers-" + std::to_string(i + 1),
                            Palette::trousers[i]);
    }
    for (std::size_t i = 0; i < Palette::hair.size(); ++i) {
        ArtAssets::material(resources, "Person-Hair-" + std::to_string(i + 1), Palette::hair[i]);
    }
    ArtAssets::material(resources, "Person-Shoes", Palette::dark);
    ArtAssets::mesh(resources, "Person-Standing", [] { return mesh(false); });
    ArtAssets::mesh(resources, "Person-Cheering", [] { return mesh(true); });
}

GameObject& PersonModel::spawn(World& world, Resources& resources, int variant,
                               GameObject* parent) {
    registerAssets(resources);
    const int v = ((variant % variantCount) + variantCount) % variantCount;
    auto pick = [&](const char* prefix, std::size_t count, int salt) {
        return resources.get<Material>(std::string(prefix) +
                                       std::to_string((v * salt + v / 3) % count + 1));
    };
    ArtAssets::MaterialList materials = {pick("Person-Skin-", Palette::skins.size(), 1),
                                         pick("Person-Shirt-", Palette::shirts.size(), 5),
                                         pick("Person-Trousers-", Palette::trousers.size(), 7),
                                         pick("Person-Hair-", Palette::hair.size(), 3),
                                         resources.get<Material>("Person-Shoes")};
    return ArtAssets::part(world, "Person", parent,
                           resources.get<Mesh>(v % 2 == 0 ? "Person-Standing" : "Person-Cheering"),
                           std::move(materials), {0, 0, 0}, true);
}

}  // namespace velorun
