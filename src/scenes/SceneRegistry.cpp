#include "scenes/SceneRegistry.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/RaceSceneBuilder.h"

namespace velorun {

namespace {

void addShape(World& world, const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 position,
              glm::vec4 color) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setMaterial(0, std::make_shared<Material>(name, color));
}

// Something to look at until the menu's own scenery arrives: ground, a strip
// of road, three boxes, the sun.
void addPlaceholderBackdrop(World& world, GameObject& camera) {
    camera.addComponent<Camera>();
    camera.transform().setPosition({0.0f, 3.0f, -9.0f});
    camera.transform().lookAt(glm::vec3(0.0f, 1.0f, 4.0f));
    GameObject& sun = world.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    addShape(world, "Ground", MeshPrimitives::plane({200.0f, 200.0f}), {0, 0, 0},
             {0.36f, 0.62f, 0.3f, 1});
    addShape(world, "Road", MeshPrimitives::plane({6.0f, 200.0f}), {0, 0.02f, 0},
             {0.35f, 0.35f, 0.38f, 1});
    addShape(world, "Red Box", MeshPrimitives::box({2, 2, 2}), {-4, 1, 4}, {0.85f, 0.2f, 0.2f, 1});
    addShape(world, "Yellow Box", MeshPrimitives::box({1.5f, 3, 1.5f}), {4.5f, 1.5f, 8},
             {0.95f, 0.8f, 0.2f, 1});
    addShape(world, "Blue Box", MeshPrimitives::box({1, 1, 1}), {1, 0.5f, 1},
             {0.2f, 0.4f, 0.9f, 1});
}

}  // namespace

void SceneRegistry::registerAll(SceneCatalog& catalog) {
    // The menu is still empty: the camera and its panels come with the menu.
    catalog.add(kMenuIndex, std::string(kMenu), [](Engine& engine) {
        GameObject& camera = engine.world().createObject("Main Camera");
        camera.setTag("MainCamera");
        addPlaceholderBackdrop(engine.world(), camera);
    });
    for (int index = RaceSceneBuilder::kFirstRaceScene; index <= RaceSceneBuilder::kLastRaceScene;
         ++index) {
        catalog.add(index, RaceSceneBuilder::sceneName(index),
                    [index](Engine& engine) { RaceSceneBuilder::build(engine, index); });
    }
}

}  // namespace velorun
