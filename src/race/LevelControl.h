#pragma once

#include "platform/Component.h"

namespace velorun {

class World;

// Carries the level number from the menu (or one race) into the next race scene, on the
// object "LevelPersistentControl" that survives scene loads. No behaviour of its own.
class LevelControl : public ComponentOf<LevelControl> {
  public:
    static constexpr const char* kObjectName = "LevelPersistentControl";

    // The hand-off of the world, made (and kept across loads) when there is none yet.
    static LevelControl& ensure(World& world);
    // The hand-off of the world, or nullptr.
    static LevelControl* find(const World& world);

    int level = 0;
};

}  // namespace velorun
