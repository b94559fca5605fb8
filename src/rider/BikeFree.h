#pragma once

#include "platform/Component.h"

namespace velorun {

// Marks an object as belonging to one of the bikes; it does nothing else.
class BikeFree : public ComponentOf<BikeFree> {};

}  // namespace velorun
