/*
 * Combines colour, state tint and state alpha into the drawn colour.
 */
#include "platform/ui/UiGraphic.h"

namespace velorun {

glm::vec4 UiGraphic::drawColor() const {
    glm::vec4 c = color_ * stateTint_;
    c.a *= stateAlpha_;
    return c;
}

}  // namespace velorun
