#include "scenes/SceneRegistry.h"

#include "platform/Engine.h"
#include "platform/World.h"

namespace velorun {

void SceneRegistry::registerAll(SceneCatalog& catalog) {
    // The menu is still empty: the camera and its panels come with the menu.
    catalog.add(kMenuIndex, std::string(kMenu), [](Engine& engine) {
        engine.world().createObject("Main Camera").setTag("MainCamera");
    });
}

}  // namespace velorun
