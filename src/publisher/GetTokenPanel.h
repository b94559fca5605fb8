#pragma once

#include "platform/Component.h"

namespace velorun {

// Marks its panel for the publisher's overlay; it reports no screen state of its own.
class GetTokenPanel : public ComponentOf<GetTokenPanel> {};

}  // namespace velorun
