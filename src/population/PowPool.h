#pragma once

#include "platform/Component.h"

namespace velorun {

// The power-up spawner. Placeholder until power-ups are placed: the level generator only
// switches its object on or off by stage type.
class PowPool : public ComponentOf<PowPool> {};

}  // namespace velorun
