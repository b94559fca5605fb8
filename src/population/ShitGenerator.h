#pragma once

#include "platform/Component.h"

namespace velorun {

// The obstacle spawner. Placeholder until obstacles are placed: the level generator only
// switches its object on or off by stage type.
class ShitGenerator : public ComponentOf<ShitGenerator> {};

}  // namespace velorun
