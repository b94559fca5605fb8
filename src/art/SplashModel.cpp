/*
 * Builds the splash as one static mesh and places it in the world. mesh computes foam ring, spikes
 * and drops from radius and height, registerAssets files it with a transparent foam material, and
 * spawn registers both before looking them up, then hangs the crown under an empty root that
 * callers can move and turn.
 */
#include "art/SplashModel.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr int kSpikes = 10;
constexpr int kDrops = 7;

}  // namespace

std::shared_ptr<Mesh> SplashModel::mesh() {
    MeshBuilder b("Splash");
    // A low ring of foam where the water was broken.
    b.torus({0, 0.05f, 0}, {0, 1, 0}, radius * 0.75f, 0.12f, 18, 5);
    for (int k = 0; k < kSpikes; ++k) {
        float a = 6.2831853f * static_cast<float>(k) / kSpikes;
        glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        // The angle grows by 36 degrees per spike, so a * 2.5 grows by 90 and the sine's size
        // alternates between 0 and 1: spikes are in turn 0.91 and 1.3 high. Another kSpikes would
        // break this pattern.
        float tall = height * (0.7f + 0.3f * std::abs(std::sin(a * 2.5f)));
        glm::vec3 base = out * (radius * 0.7f);
        glm::vec3 tip = out * radius + glm::vec3(0, tall, 0);
        b.cone(base, tip, 0.12f, 0.0f, 5);
    }
    for (int k = 0; k < kDrops; ++k) {
        float a = 6.2831853f * (static_cast<float>(k) + 0.5f) / kDrops;
        // Heights cycle through 1.365, 1.56 and 1.755, all above the tallest spike.
        glm::vec3 p(std::cos(a) * radius * 1.15f, height * (1.05f + 0.15f * (k % 3)),
                    std::sin(a) * radius * 1.15f);
        b.sphere(p, glm::vec3(0.07f + 0.02f * (k % 2)), 3, 6);
    }
    return b.finish();
}

void SplashModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Splash", Palette::foam, Material::Shading::Transparent);
    ArtAssets::mesh(resources, "Splash", [] { return mesh(); });
}

GameObject& SplashModel::spawn(World& world, Resources& resources, GameObject* parent) {
    registerAssets(resources);
    GameObject& splash = ArtAssets::empty(world, "Splash", parent);
    GameObject& crown =
        ArtAssets::part(world, std::string(crownName), &splash, resources.get<Mesh>("Splash"),
                        {resources.get<Material>("Splash")});
    // Turning by -90 degrees about X takes the mesh's +Y to -Z; a root turned by +90 takes it back
    // to +Y.
    crown.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    return splash;
}

}  // namespace velorun
