/*
 * Finds the LevelControl by its object's name, or makes one on an object kept across scene loads;
 * ensure tries find first, so repeated calls share the same hand-off.
 */
#include "race/LevelControl.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace velorun {

LevelControl* LevelControl::find(const World& world) {
    GameObject* holder = world.find(kObjectName);
    return holder ? holder->getComponent<LevelControl>() : nullptr;
}

LevelControl& LevelControl::ensure(World& world) {
    if (LevelControl* existing = find(world)) return *existing;
    GameObject& holder = world.createObject(kObjectName);
    holder.dontDestroyOnLoad();
    return holder.addComponent<LevelControl>();
}

}  // namespace velorun
