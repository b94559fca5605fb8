/*
 * Fills the catalog with an index, a name and a callback for the menu, the numbered race scenes
 * and the health scene. Registering builds nothing: a scene is built when its callback is run with
 * an engine.
 */
#include "scenes/SceneRegistry.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/HealthSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/RaceSceneBuilder.h"

namespace velorun {

void SceneRegistry::registerAll(SceneCatalog& catalog) {
    catalog.add(kMenuIndex, std::string(kMenu),
                [](Engine& engine) { MenuSceneBuilder::build(engine); });
    for (int index = RaceSceneBuilder::kFirstRaceScene; index <= RaceSceneBuilder::kLastRaceScene;
         ++index) {
        // The index is captured by value, so each callback keeps its own scene number; a reference
        // would dangle once the loop variable is gone.
        catalog.add(index, RaceSceneBuilder::sceneName(index),
                    [index](Engine& engine) { RaceSceneBuilder::build(engine, index); });
    }
    catalog.add(HealthSceneBuilder::kBuildIndex, std::string(HealthSceneBuilder::kName),
                HealthSceneBuilder::build);
}

}  // namespace velorun
