#pragma once

#include "platform/Component.h"

namespace velorun {

// Marks its panel for the publisher's overlay; it reports no screen state of its own.
class MainPanel : public ComponentOf<MainPanel> {};

}  // namespace velorun
